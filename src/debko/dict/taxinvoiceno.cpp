// taxinvoiceno.cpp: declarations of the tax invoice numbering (see taxinvoiceno.h).
#include "debko/dict/taxinvoiceno.h"

namespace debko {

// Describes the four numbering tables to the dictionary and registers them at program start. Each
// function builds its description once, in a local static on the first call, and returns a
// reference to that same object from then on, so the registrations below and later callers share
// it. EntityID and BranchCode tie the tables together: they lead three of the primary keys and the
// batch table's KEY_Branch, while No_ links a serial to its batch.
const af::TableDef& QZTAXINVOICENO_def() {
    using R = QZTAXINVOICENO_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("QZTAXINVOICENO", "QZT4");
        d.AF_FIELD(EntityID)
            .AF_FIELD(SiteID)
            .AF_FIELD(PrefixStr)
            .AF_FIELD(LastNo)
            .AF_FIELD(AuthorLine1)
            .AF_FIELD(AuthorLine2)
            .AF_FIELD(TaxRegNo)
            .AF_DATE(TaxRegDate)
            .AF_FIELD(TaxID)
            .AF_FIELD(CompanyName)
            .AF_FIELD(CompanyAddress)
            .AF_FIELD(SimpleLastNo)
            .AF_FIELD(BranchCode)
            .key("QZTaxInvoiceNo", {"EntityID", "BranchCode"}, af::kPrimary)
            .sql_name("QZTaxInvoiceNo");
        return d;
    }();
    return def;
}

const af::TableDef& QZTAXINVOICESET_def() {
    using R = QZTAXINVOICESET_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("QZTAXINVOICESET", "QZTIS");
        // TrType is part of the primary key, so an entity may list one type under several
        // branches; KEY_TrType starts from the type to find them.
        d.AF_FIELD(EntityID)
            .AF_FIELD(BranchCode)
            .AF_FIELD(TrType)
            .key("QZTaxInvoiceSet", {"EntityID", "BranchCode", "TrType"}, af::kPrimary)
            .key("KEY_TrType", {"TrType", "EntityID"})
            .sql_name("QZTaxInvoiceSet");
        return d;
    }();
    return def;
}

const af::TableDef& QZTAXINVOICECODE_def() {
    using R = QZTAXINVOICECODE_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("QZTAXINVOICECODE", "QZTC");
        // KEY_Branch is not unique: a branch may hold several batches for one year, told apart by
        // the automatic No_.
        d.AF_FIELD(No_)
            .AF_FIELD(EntityID)
            .AF_FIELD(BranchCode)
            .AF_FIELD(Year)
            .AF_FIELD(Reference)
            .key("PK", {"No_"}, af::kPrimary | af::kAutoNumber)
            .key("KEY_Branch", {"EntityID", "BranchCode", "Year"})
            .sql_name("QZTaxInvoiceCode");
        return d;
    }();
    return def;
}

const af::TableDef& QZNEWTAXINVOICENO_def() {
    using R = QZNEWTAXINVOICENO_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("QZNEWTAXINVOICENO", "QZNT");
        // The primary key leaves No_ out, so two batches of a branch cannot hold the same serial.
        // TaxInvNo is text and sorts as text: "10" comes before "9", so serials follow their
        // numeric order only when equally long.
        d.AF_FIELD(No_)
            .AF_FIELD(EntityID)
            .AF_FIELD(BranchCode)
            .AF_FIELD(TaxInvNo)
            .AF_FIELD(Used_)
            .AF_FIELD(Last_Modified)
            // A serial is issued once to a branch; the free ones are sought in
            // the order of their batch and serial.
            .key("PK", {"EntityID", "BranchCode", "TaxInvNo"}, af::kPrimary)
            .key("KEY_Batch", {"EntityID", "BranchCode", "No_", "TaxInvNo"})
            .key("KEY_TaxInvNo", {"TaxInvNo"})
            // The numbering takes the first free serial of a branch, in order.
            .key("KEY_Free", {"EntityID", "BranchCode", "Used_", "No_", "TaxInvNo"})
            .sql_name("QZNewTaxInvoiceNo");
        return d;
    }();
    return def;
}

namespace {
const af::Register r_numbers(QZTAXINVOICENO_def());
const af::Register r_sets(QZTAXINVOICESET_def());
const af::Register r_codes(QZTAXINVOICECODE_def());
const af::Register r_pool(QZNEWTAXINVOICENO_def());
}  // namespace

}  // namespace debko
