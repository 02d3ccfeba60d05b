// gl_ledger.cpp: declarations of the general ledger's tables (see gl_ledger.h).
#include "suite/tables/gl_ledger.h"

namespace suite {

const af::TableDef& GLCOA_def() {
    using R = GLCOA_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("GLCOA", "GLC7");
        d.field<&R::COAID>("COAID")
            .field<&R::Code>("Code")
            .field<&R::EntityID>("EntityID")
            .field<&R::LongDesc>("LongDesc")
            .field<&R::AccType>("AccType")
            .field<&R::Blocked>("Blocked")
            .field<&R::SystemAcc_>("SystemAcc_")
            .field<&R::FixedCcy>("FixedCcy")
            .field<&R::CurrencyID>("CurrencyID")
            .field<&R::OneCurrency_>("OneCurrency_")
            .key("KEY1", {"COAID"}, af::kPrimary)
            .key("CODE_", {"Code"}, af::kUnique)
            // The pickers sort the description column through this key.
            .key("FK_GLCOA_REFERENCE_CACASHACCOUNTS", {"LongDesc"})
            .key("Entity_", {"EntityID"});
        return d;
    }();
    return def;
}

const af::TableDef& GLCOSTCENTERNAMES_def() {
    using R = GLCOSTCENTERNAMES_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("GLCOSTCENTERNAMES", "GLC5");
        d.field<&R::No_>("No_").field<&R::Description>("Description").key("KEY1", {"No_"}, af::kPrimary);
        return d;
    }();
    return def;
}

const af::TableDef& GLCOSTCENTER_def() {
    using R = GLCOSTCENTER_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("GLCOSTCENTER", "GLC8");
        d.field<&R::CC_No>("CC_No")
            .field<&R::CC_ID>("CC_ID")
            .field<&R::Description>("Description")
            .field<&R::Closed>("Closed")
            .key("KEY1", {"CC_No", "CC_ID"}, af::kPrimary);
        return d;
    }();
    return def;
}

const af::TableDef& GLJOURNALTYPE_def() {
    using R = GLJOURNALTYPE_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("GLJOURNALTYPE", "GLJ");
        d.field<&R::JournalType>("JournalType")
            .field<&R::AppSetID>("AppSetID")
            .field<&R::Description>("Description")
            .field<&R::Numbering>("Numbering")
            .field<&R::CL>("CL")
            .field<&R::System_>("System_")
            .field<&R::Budget_>("Budget_")
            .key("KEY1", {"JournalType"}, af::kPrimary)
            .key("FK_GLJOURNALTYPE_REF_QZAPPROVALSET", {"AppSetID"})
            .key("KEY_Description", {"Description"})
            .key("KEY_Numbering", {"Numbering"});
        return d;
    }();
    return def;
}

const af::TableDef& GLNUMBERING_def() {
    using R = GLNUMBERING_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("GLNUMBERING", "GLN");
        d.field<&R::JournalType>("JournalType")
            .field<&R::SeqSet>("SeqSet")
            .field<&R::NextNo>("NextNo")
            .key("KEY1", {"JournalType", "SeqSet"}, af::kPrimary);
        return d;
    }();
    return def;
}

const af::TableDef& GLBATCH_def() {
    using R = GLBATCH_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("GLBATCH", "GLB2");
        d.field<&R::BatchID>("BatchID")
            .field<&R::Description>("Description")
            .key("KEY1", {"BatchID"}, af::kPrimary);
        return d;
    }();
    return def;
}

const af::TableDef& GLBATCHUSERS_def() {
    using R = GLBATCHUSERS_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("GLBATCHUSERS", "GLBU");
        d.field<&R::BatchID>("BatchID")
            .field<&R::LoginID>("LoginID")
            .key("KEY1", {"BatchID", "LoginID"}, af::kPrimary)
            .key("Login_", {"LoginID"});
        return d;
    }();
    return def;
}

namespace {
const af::Register r_coa(GLCOA_def());
const af::Register r_cc_names(GLCOSTCENTERNAMES_def());
const af::Register r_cc(GLCOSTCENTER_def());
const af::Register r_journal_type(GLJOURNALTYPE_def());
const af::Register r_numbering(GLNUMBERING_def());
const af::Register r_batch(GLBATCH_def());
const af::Register r_batch_users(GLBATCHUSERS_def());
}  // namespace

}  // namespace suite
