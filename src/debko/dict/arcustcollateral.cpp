// arcustcollateral.cpp: declarations of the customer's collateral and further
// addresses (see arcustcollateral.h).
#include "debko/dict/arcustcollateral.h"

namespace debko {

// Describes two tables whose rows are numbered within a customer. Each description is built once,
// on the first call of its function, and both are registered during static initialization. Both
// name ARCUSTOMER as their owner through CustID, which ties their rows to the customer's.
const af::TableDef& ARCUSTCOLLATERAL_def() {
    using R = ARCUSTCOLLATERAL_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("ARCUSTCOLLATERAL", "ARC12");
        // No_ is not unique by itself: customers X and Y may both have a number 1, so CustID must
        // stay in the key.
        d.AF_FIELD(CustID)
            .AF_FIELD(No_)
            .AF_FIELD(Type_)
            .AF_FIELD(Amount)
            .AF_DATE(Expired)
            .AF_FIELD(Remarks)
            .AF_FIELD(Remarks2)
            .AF_FIELD(CurrencyID)
            .AF_FIELD(Ignored)
            .key("KEY1", {"CustID", "No_"}, af::kPrimary)
            .side_of("ARCUSTOMER", {"CustID"})
            .sql_name("ARCustCollateral");
        return d;
    }();
    return def;
}

const af::TableDef& ARCUSTADDRESS_def() {
    using R = ARCUSTADDRESS_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("ARCUSTADDRESS", "ARC13");
        d.AF_FIELD(CustID)
            .AF_FIELD(No_)
            .AF_FIELD(Address)
            .AF_FIELD(PostCode)
            .AF_FIELD(City)
            .AF_FIELD(CountryID)
            .key("KEY1", {"CustID", "No_"}, af::kPrimary)
            .side_of("ARCUSTOMER", {"CustID"})
            .sql_name("ARCustAddress");
        return d;
    }();
    return def;
}

namespace {
// Calling the function here builds the description before it is registered, whatever order the
// source files are initialized in.
const af::Register r_collateral(ARCUSTCOLLATERAL_def());
const af::Register r_address(ARCUSTADDRESS_def());
}  // namespace

}  // namespace debko
