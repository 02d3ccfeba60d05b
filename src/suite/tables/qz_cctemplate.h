// qz_cctemplate.h: the suite's cost-centre allocation templates of a GL account
// (QZCCTPL) and their lines (QZCCTPLDTL: a cost centre and its percentage). The
// cost-centre split of a debit or credit adjustment fills itself from a template;
// the template picker lists them; the suite keeps them.
#pragma once

#include "appframe/dict.h"
#include "appframe/filemanager.h"

namespace suite {

struct QZCCTPL_Record {
    rt::CSTRING<11> TemplateID;
    rt::CSTRING<26> Description;
    rt::LONG COAID = 0;  // the account the template belongs to
};
const af::TableDef& QZCCTPL_def();

struct QZCCTPLDTL_Record {
    rt::CSTRING<11> TemplateID;
    rt::SHORT LineNo = 0;
    rt::LONG CC_No = 0;
    rt::CSTRING<11> CC_ID;
    rt::DECIMAL<9, 4> Pct;  // percent of the amount
    rt::LONG COAID = 0;
};
const af::TableDef& QZCCTPLDTL_def();

}  // namespace suite

DEBKO_TABLE(QZCCTPL, suite::QZCCTPL_Record, QZC5, suite::QZCCTPL_def);
DEBKO_TABLE(QZCCTPLDTL, suite::QZCCTPLDTL_Record, QZC6, suite::QZCCTPLDTL_def);
