// arcustsides.cpp: declarations of the customer's side tables (see arcustsides.h).
#include "debko/dict/arcustsides.h"

namespace debko {

const af::TableDef& ARCUSTSALESREP_def() {
    using R = ARCUSTSALESREP_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("ARCUSTSALESREP", "ARC15");
        d.AF_FIELD(SalesRepID)
            .AF_FIELD(CustID)
            .key("ARCUSTSALESREP", {"SalesRepID", "CustID"}, af::kPrimary)
            .key("CUST", {"CustID"})
            .key("SalesRep", {"SalesRepID"})
            .side_of("ARCUSTOMER", {"CustID"})
            .sql_name("ARCustSalesRep");
        return d;
    }();
    return def;
}

const af::TableDef& ARCUSTTOPID_def() {
    using R = ARCUSTTOPID_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("ARCUSTTOPID", "ARC17");
        d.AF_FIELD(TOP_ID)
            .AF_FIELD(CustID)
            .AF_FIELD(SalesRepID)
            .AF_FIELD(CreditLimit)
            // The customer and representative make a term once per pair; the
            // pickers' filter looks rows up by representative and customer.
            .key("ARCustTopID", {"TOP_ID", "CustID", "SalesRepID"}, af::kPrimary)
            .key("CUST", {"CustID"})
            .key("SalesRepCust", {"SalesRepID", "CustID"})
            .side_of("ARCUSTOMER", {"CustID"})
            .sql_name("ARCustTOPID");
        return d;
    }();
    return def;
}

namespace {
const af::Register r_salesrep(ARCUSTSALESREP_def());
const af::Register r_topid(ARCUSTTOPID_def());
}  // namespace

}  // namespace debko
