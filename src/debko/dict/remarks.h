// remarks.h: the free-text remarks of documents (QZADDITIONALREMARKS, prefix
// QZAR): any number per document, named by its SiteID and Sys and the module
// code in App ("RP" for every document of this module), numbered within it.
// The document forms list them; their remarks form keeps them. A document
// line has its own (QZADDITIONALREMARKSDETAIL, prefix QZAD), by its LineNo as
// well; they go with the line.
#pragma once

#include "appframe/dict.h"
#include "appframe/filemanager.h"

namespace debko {

struct QZADDITIONALREMARKS_Record {
    rt::CSTRING<11> SiteID;
    rt::LONG Sys = 0;
    rt::CSTRING<3> App;
    rt::LONG Number = 0;
    rt::CSTRING<1001> Remarks;
};
const af::TableDef& QZADDITIONALREMARKS_def();

struct QZADDITIONALREMARKSDETAIL_Record {
    rt::CSTRING<11> SiteID;
    rt::LONG Sys = 0;
    rt::LONG LineNo = 0;
    rt::CSTRING<3> App;
    rt::LONG Number = 0;
    rt::CSTRING<1001> Remarks;
};
const af::TableDef& QZADDITIONALREMARKSDETAIL_def();

}  // namespace debko

DEBKO_TABLE(QZADDITIONALREMARKS, debko::QZADDITIONALREMARKS_Record, QZAR, debko::QZADDITIONALREMARKS_def);
DEBKO_TABLE(QZADDITIONALREMARKSDETAIL, debko::QZADDITIONALREMARKSDETAIL_Record, QZAD,
            debko::QZADDITIONALREMARKSDETAIL_def);
