// classification.h: the customer classification's tables: the group structure
// (ARTABLENAMES, one row), the four customer-group tables ARCUSTOMERGROUPA..D and
// the twenty level tables ARGROUPA1..ARGROUPD5. Kept by the classification
// windows; read by the customer master, the collections and the cost-centre list.
// The record prefixes are irregular (ARG3 is level A1, ARG2 level A3 ...); they
// are the dictionary's and are kept as they stand.
#pragma once

#include "appframe/dict.h"
#include "appframe/filemanager.h"

namespace debko {

// The group structure: names of the four dimensions and their twenty levels, and
// each level's cost-centre name (a GLCOSTCENTERNAMES No_, 0 for none).
struct ARTABLENAMES_Record {
    rt::LONG ID = 1;           // a new row is the single row, fetched by the key value 1
    rt::SHORT NoARChecks = 0;  // not 0: collection sheets offer no AR cheques
    rt::CSTRING<2> Reserved;
    rt::CSTRING<26> GROUPA;
    rt::CSTRING<26> GROUPB;
    rt::CSTRING<26> GROUPC;
    rt::CSTRING<26> GROUPD;
    rt::CSTRING<26> A1, A2, A3, A4, A5;
    rt::CSTRING<26> B1, B2, B3, B4, B5;
    rt::CSTRING<26> C1, C2, C3, C4, C5;
    rt::CSTRING<26> D1, D2, D3, D4, D5;
    rt::LONG A1CCNO = 0, A2CCNO = 0, A3CCNO = 0, A4CCNO = 0, A5CCNO = 0;
    rt::LONG B1CCNO = 0, B2CCNO = 0, B3CCNO = 0, B4CCNO = 0, B5CCNO = 0;
    rt::LONG C1CCNO = 0, C2CCNO = 0, C3CCNO = 0, C4CCNO = 0, C5CCNO = 0;
    rt::LONG D1CCNO = 0, D2CCNO = 0, D3CCNO = 0, D4CCNO = 0, D5CCNO = 0;
    rt::CSTRING<6> RealizedJournalType;  // GL journal type of realised exchange differences
};
const af::TableDef& ARTABLENAMES_def();

// A customer group: one value (by ID) of each of the dimension's five levels.
struct ARCUSTOMERGROUPA_Record {
    rt::LONG GroupA_ID = 0;
    rt::CSTRING<41> Description;
    rt::CSTRING<11> Segment01, Segment02, Segment03, Segment04, Segment05;
};
struct ARCUSTOMERGROUPB_Record {
    rt::LONG GroupB_ID = 0;
    rt::CSTRING<41> Description;
    rt::CSTRING<11> Segment01, Segment02, Segment03, Segment04, Segment05;
};
struct ARCUSTOMERGROUPC_Record {
    rt::LONG GroupC_ID = 0;
    rt::CSTRING<41> Description;
    rt::CSTRING<11> Segment01, Segment02, Segment03, Segment04, Segment05;
};
struct ARCUSTOMERGROUPD_Record {
    rt::LONG GroupD_ID = 0;
    rt::CSTRING<41> Description;
    rt::CSTRING<11> Segment01, Segment02, Segment03, Segment04, Segment05;
};
const af::TableDef& ARCUSTOMERGROUPA_def();
const af::TableDef& ARCUSTOMERGROUPB_def();
const af::TableDef& ARCUSTOMERGROUPC_def();
const af::TableDef& ARCUSTOMERGROUPD_def();

// A level value; all twenty level tables share this record.
struct ARGROUP_Record {
    rt::CSTRING<11> ID;
    rt::CSTRING<26> Description;
    rt::LONG CCNo = 0;     // cost-centre name of the level when the value was added
    rt::CSTRING<11> CCID;  // with CCNo the key of GLCOSTCENTER; blank for none
};
const af::TableDef& ARGROUPA1_def();
const af::TableDef& ARGROUPA2_def();
const af::TableDef& ARGROUPA3_def();
const af::TableDef& ARGROUPA4_def();
const af::TableDef& ARGROUPA5_def();
const af::TableDef& ARGROUPB1_def();
const af::TableDef& ARGROUPB2_def();
const af::TableDef& ARGROUPB3_def();
const af::TableDef& ARGROUPB4_def();
const af::TableDef& ARGROUPB5_def();
const af::TableDef& ARGROUPC1_def();
const af::TableDef& ARGROUPC2_def();
const af::TableDef& ARGROUPC3_def();
const af::TableDef& ARGROUPC4_def();
const af::TableDef& ARGROUPC5_def();
const af::TableDef& ARGROUPD1_def();
const af::TableDef& ARGROUPD2_def();
const af::TableDef& ARGROUPD3_def();
const af::TableDef& ARGROUPD4_def();
const af::TableDef& ARGROUPD5_def();

}  // namespace debko

DEBKO_TABLE(ARTABLENAMES, debko::ARTABLENAMES_Record, ART, debko::ARTABLENAMES_def);

DEBKO_TABLE(ARCUSTOMERGROUPA, debko::ARCUSTOMERGROUPA_Record, ARC11, debko::ARCUSTOMERGROUPA_def);
DEBKO_TABLE(ARCUSTOMERGROUPB, debko::ARCUSTOMERGROUPB_Record, ARC8, debko::ARCUSTOMERGROUPB_def);
DEBKO_TABLE(ARCUSTOMERGROUPC, debko::ARCUSTOMERGROUPC_Record, ARC9, debko::ARCUSTOMERGROUPC_def);
DEBKO_TABLE(ARCUSTOMERGROUPD, debko::ARCUSTOMERGROUPD_Record, ARC10, debko::ARCUSTOMERGROUPD_def);

DEBKO_TABLE(ARGROUPA1, debko::ARGROUP_Record, ARG3, debko::ARGROUPA1_def);
DEBKO_TABLE(ARGROUPA2, debko::ARGROUP_Record, ARG4, debko::ARGROUPA2_def);
DEBKO_TABLE(ARGROUPA3, debko::ARGROUP_Record, ARG2, debko::ARGROUPA3_def);
DEBKO_TABLE(ARGROUPA4, debko::ARGROUP_Record, ARG5, debko::ARGROUPA4_def);
DEBKO_TABLE(ARGROUPA5, debko::ARGROUP_Record, ARG6, debko::ARGROUPA5_def);
DEBKO_TABLE(ARGROUPB1, debko::ARGROUP_Record, ARG7, debko::ARGROUPB1_def);
DEBKO_TABLE(ARGROUPB2, debko::ARGROUP_Record, ARG8, debko::ARGROUPB2_def);
DEBKO_TABLE(ARGROUPB3, debko::ARGROUP_Record, ARG9, debko::ARGROUPB3_def);
DEBKO_TABLE(ARGROUPB4, debko::ARGROUP_Record, ARG11, debko::ARGROUPB4_def);
DEBKO_TABLE(ARGROUPB5, debko::ARGROUP_Record, ARG10, debko::ARGROUPB5_def);
DEBKO_TABLE(ARGROUPC1, debko::ARGROUP_Record, ARG13, debko::ARGROUPC1_def);
DEBKO_TABLE(ARGROUPC2, debko::ARGROUP_Record, ARG12, debko::ARGROUPC2_def);
DEBKO_TABLE(ARGROUPC3, debko::ARGROUP_Record, ARG14, debko::ARGROUPC3_def);
DEBKO_TABLE(ARGROUPC4, debko::ARGROUP_Record, ARG15, debko::ARGROUPC4_def);
DEBKO_TABLE(ARGROUPC5, debko::ARGROUP_Record, ARG16, debko::ARGROUPC5_def);
DEBKO_TABLE(ARGROUPD1, debko::ARGROUP_Record, ARG17, debko::ARGROUPD1_def);
DEBKO_TABLE(ARGROUPD2, debko::ARGROUP_Record, ARG18, debko::ARGROUPD2_def);
DEBKO_TABLE(ARGROUPD3, debko::ARGROUP_Record, ARG19, debko::ARGROUPD3_def);
DEBKO_TABLE(ARGROUPD4, debko::ARGROUP_Record, ARG21, debko::ARGROUPD4_def);
DEBKO_TABLE(ARGROUPD5, debko::ARGROUP_Record, ARG20, debko::ARGROUPD5_def);

namespace debko::classification {

// Reads the first row of ARTABLENAMES in key order into ART. False when there is
// none (ART keeps what it held) or when the read failed (ERRORCODE() is then 90
// with the driver's message in FILEERROR()).
bool read_group_structure();

}  // namespace debko::classification
