// varmov.h: the AR movements of the customer statement (VARMOV, prefix vAR5;
// server view DBA.vARMov): one row per AR document header, by its number.
// The statement lists them and makes one current before it opens the
// allocations of a movement; the movement pickers of the open invoices read
// the movement's customer, currency and entity. The statements subsystem
// completes its columns.
#pragma once

#include "appframe/dict.h"
#include "appframe/filemanager.h"

namespace debko {

struct VARMOV_Record {
    rt::CSTRING<16> trno;
    rt::LONG trdate = 0;
    rt::SHORT transcode = 0;
    rt::CSTRING<11> custid;
    rt::CSTRING<11> entityid;
    rt::STRING<3> TransCcy;
    rt::DECIMAL<19, 4> NetAmt;
    rt::STRING<3> NetCcy;  // the currency NetAmt is in
    rt::CSTRING<26> trmanualref;
    rt::CSTRING<26> Remarks;  // "TaxAdj" within on a tax adjustment's movement
};
const af::TableDef& VARMOV_def();

}  // namespace debko

DEBKO_TABLE(VARMOV, debko::VARMOV_Record, vAR5, debko::VARMOV_def);
