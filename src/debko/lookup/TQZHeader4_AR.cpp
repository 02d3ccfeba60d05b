// TQZHeader4_AR.cpp: picker of the values of the documents' extra header field 4.
// Opened by the invoice, sales, return and adjustment forms from the lookup of that field.
// Writes nothing; a pick leaves the value in the QZHEADER4 buffer (QZH4:ID).
#include "debko/lookup/header_codes.h"
#include "debko/lookup/lookup.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {
const suite::ListWindow kWindow = lookup::code_window("TQZHeader4_AR", QZHEADER4, "QZH4", "@s40");
}  // namespace

void TQZHeader4_AR() {
    lookup::run_header_codes(kWindow, 4, true);
}

}  // namespace debko
