// varmov.cpp: declaration of the statement movements view (see varmov.h).
#include "debko/dict/varmov.h"

namespace debko {

const af::TableDef& VARMOV_def() {
    using R = VARMOV_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("VARMOV", "vAR5");
        d.AF_FIELD(trno)
            .AF_DATE(trdate)
            .AF_FIELD(transcode)
            .AF_FIELD(custid)
            .AF_FIELD(entityid)
            .AF_FIELD(TransCcy)
            .AF_FIELD(NetAmt)
            .AF_FIELD(NetCcy)
            .AF_FIELD(trmanualref)
            .AF_FIELD(Remarks)
            .key("No_", {"trno"}, af::kPrimary)
            .view(
                "SELECT h.TrNo AS trno, h.TrDate AS trdate, h.TransCode AS transcode, h.CustID AS custid, "
                "h.EntityID AS entityid, h.CurrencyID AS TransCcy, h.NetAmt AS NetAmt, h.CurrencyID AS "
                "NetCcy, "
                "h.TrManualRef AS trmanualref, h.Remarks AS Remarks FROM DBA.RPTRANSHDR h")
            .sql_name("vARMov");
        return d;
    }();
    return def;
}

namespace {
const af::Register r_movements(VARMOV_def());
}  // namespace

}  // namespace debko
