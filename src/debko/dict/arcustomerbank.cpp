// arcustomerbank.cpp: declarations of the customer's bank accounts and tax
// groups by item (see arcustomerbank.h).
#include "debko/dict/arcustomerbank.h"

namespace debko {

// Describes a customer's bank accounts and its tax groups by item, both owned by ARCUSTOMER
// through CustID. Each description is built on the first call of its function and registered
// during static initialization.
const af::TableDef& ARCUSTOMERBANK_def() {
    using R = ARCUSTOMERBANK_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("ARCUSTOMERBANK", "ARCB");
        // BankAccount is not flagged unique, so two customers can hold the same account number at
        // the same bank. CustID comes last in it, which puts all holders of one account next to
        // each other.
        d.AF_FIELD(CustID)
            .AF_FIELD(No)
            .AF_FIELD(CurrencyID)
            .AF_FIELD(BankName)
            .AF_FIELD(BankAddress)
            .AF_FIELD(AccountNo)
            .AF_FIELD(AccountHolder)
            .AF_FIELD(Remarks)
            .AF_FIELD(Blocked)
            .key("ARCustomerBank", {"CustID", "No"}, af::kPrimary)
            .key("FK_CABanks", {"BankName"})
            // Who else holds an account: asked on every save.
            .key("BankAccount", {"BankName", "AccountNo", "CustID"})
            .side_of("ARCUSTOMER", {"CustID"})
            .sql_name("ARCustomerBank");
        return d;
    }();
    return def;
}

const af::TableDef& ARCUSTOMERTAXGROUP_def() {
    using R = ARCUSTOMERTAXGROUP_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("ARCUSTOMERTAXGROUP", "ARC16");
        // TaxGroupID stays outside the primary key, so a customer has at most one tax group for an
        // item.
        d.AF_FIELD(CustID)
            .AF_FIELD(ItemID)
            .AF_FIELD(TaxGroupID)
            .AF_FIELD(UserID)
            .key("ASA1343", {"CustID", "ItemID"}, af::kPrimary)
            .key("FK_ARCustomerTaxGroup_REF_INTaxGroup", {"TaxGroupID"})
            .side_of("ARCUSTOMER", {"CustID"})
            .sql_name("ARCustomerTaxGroup");
        return d;
    }();
    return def;
}

namespace {
const af::Register r_bank(ARCUSTOMERBANK_def());
const af::Register r_tax_group(ARCUSTOMERTAXGROUP_def());
}  // namespace

}  // namespace debko
