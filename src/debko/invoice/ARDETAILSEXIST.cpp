// ARDETAILSEXIST.cpp: whether an AR document has lines.
// Called by the invoice form and the adjustment forms before a change of transaction type.
// Reads RPTRANSDTL through the thread's buffer (a found line stays in it); writes nothing.
#include "debko/dict/procedures.h"
#include "debko/dict/tables.h"
#include "runtime/strings.h"

namespace debko {

rt::SHORT ARDETAILSEXIST(std::string_view site, rt::LONG sys) {
    RPT4.SiteID = rt::cut_text(rt::clip(site), 10);
    RPT4.Sys = sys;
    RPT4.LineNo = 0;
    RPTRANSDTL.set("FK_RPTRANSDTL_REF_RPTRANSHDR", 2);
    return RPTRANSDTL.next() ? 1 : 0;
}

}  // namespace debko
