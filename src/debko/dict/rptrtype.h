// rptrtype.h: the AR transaction types (RPTRTYPE, prefix RPT1), the logins that
// may use each type (RPTRTYPEUSERS, prefix RPU) and the running counters of each
// type and sequence set (RPNUMBERING, prefix RPN). Written by the type, user and
// counter windows of the frame and by the new-number functions; every document
// list and form offers only the types of the login.
#pragma once

#include "appframe/dict.h"
#include "appframe/filemanager.h"

namespace debko {

struct RPTRTYPE_Record {
    rt::CSTRING<6> TrType;
    rt::CSTRING<11> SiteID;
    rt::CSTRING<41> Description;
    rt::STRING<1> Numbering;  // "1" manual, "2" continuous, "3" periodic, "4" YYMM, "5" YYYY
    rt::SHORT TransCode = 0;  // 3, 4, 13, 14, 34
    rt::STRING<1> DC;         // "D" for 3 and 13, "C" for the others
    rt::SHORT RP_ = 0;        // 1 for the types of this module
    rt::CSTRING<11> AppSetID;
    rt::SHORT System_ = 0;  // 1: for documents the system creates
    rt::STRING<5> XRType;
    rt::STRING<5> XRTypeTax;
    rt::SHORT UseOrder = 0;
    rt::LONG CL = 0;  // counter length
    rt::STRING<1> TaxCalc;
    rt::SHORT UseProject = 0;
    rt::CSTRING<11> EntityID;
};
const af::TableDef& RPTRTYPE_def();

struct RPTRTYPEUSERS_Record {
    rt::CSTRING<6> TrType;
    rt::CSTRING<13> LoginID;
};
const af::TableDef& RPTRTYPEUSERS_def();

struct RPNUMBERING_Record {
    rt::CSTRING<6> TrType;
    rt::CSTRING<5> SeqSet;  // empty, the period "0014", yymm "1708" or the year "2017"
    rt::LONG NextNo = 0;
};
const af::TableDef& RPNUMBERING_def();

}  // namespace debko

DEBKO_TABLE(RPTRTYPE, debko::RPTRTYPE_Record, RPT1, debko::RPTRTYPE_def);
DEBKO_TABLE(RPTRTYPEUSERS, debko::RPTRTYPEUSERS_Record, RPU, debko::RPTRTYPEUSERS_def);
DEBKO_TABLE(RPNUMBERING, debko::RPNUMBERING_Record, RPN, debko::RPNUMBERING_def);
