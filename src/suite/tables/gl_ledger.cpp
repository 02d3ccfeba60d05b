// gl_ledger.cpp: declarations of the general ledger's tables (see gl_ledger.h).
#include "suite/tables/gl_ledger.h"

namespace suite {

// Describes the ledger's tables to the framework: columns, keys and, for journals, the delete that
// carries over to their lines. Each function builds its definition once, on the first call, and
// hands out a reference to that same object afterwards. The Register objects at the end call every
// function during static initialisation, so the definitions are built and registered without any
// caller asking. The order of the fields matters to code that walks them, such as the demo
// inserts, which take column names and bound values from the same list.
const af::TableDef& GLCOA_def() {
    using R = GLCOA_Record;
    // A function-local static is initialised at its first use, so a static object in another
    // source file may call this function early and still get a finished definition.
    static const af::TableDef def = [] {
        // The second name is repeated in the table's DEBKO_TABLE line in the header; keep the two
        // alike when changing either.
        auto d = af::TableDef::of<R>("GLCOA", "GLC7");
        // Code is unique by itself, without the entity, and demo_coaid depends on that: it finds
        // an account by its code alone.
        d.AF_FIELD(COAID)
            .AF_FIELD(Code)
            .AF_FIELD(EntityID)
            .AF_FIELD(LongDesc)
            .AF_FIELD(AccType)
            .AF_FIELD(Blocked)
            .AF_FIELD(SystemAcc_)
            .AF_FIELD(FixedCcy)
            .AF_FIELD(CurrencyID)
            .AF_FIELD(OneCurrency_)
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
        d.AF_FIELD(No_).AF_FIELD(Description).key("KEY1", {"No_"}, af::kPrimary);
        return d;
    }();
    return def;
}

const af::TableDef& GLCOSTCENTER_def() {
    using R = GLCOSTCENTER_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("GLCOSTCENTER", "GLC8");
        // The id is unique only within its number, so a cost centre is identified by both values,
        // and rows that point to one carry CC_No and CC_ID together.
        d.AF_FIELD(CC_No)
            .AF_FIELD(CC_ID)
            .AF_FIELD(Description)
            .AF_FIELD(Closed)
            .key("KEY1", {"CC_No", "CC_ID"}, af::kPrimary);
        return d;
    }();
    return def;
}

const af::TableDef& GLJOURNALTYPE_def() {
    using R = GLJOURNALTYPE_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("GLJOURNALTYPE", "GLJ");
        // Only JournalType is unique; many types may share an approval set, a description or a
        // numbering kind.
        d.AF_FIELD(JournalType)
            .AF_FIELD(AppSetID)
            .AF_FIELD(Description)
            .AF_FIELD(Numbering)
            .AF_FIELD(CL)
            .AF_FIELD(System_)
            .AF_FIELD(Budget_)
            .AF_FIELD(SystemType)
            .AF_FIELD(UFX_)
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
        // One counter for each journal type and sequence set, so every set of a type counts on its
        // own.
        d.AF_FIELD(JournalType)
            .AF_FIELD(SeqSet)
            .AF_FIELD(NextNo)
            .key("KEY1", {"JournalType", "SeqSet"}, af::kPrimary);
        return d;
    }();
    return def;
}

const af::TableDef& GLBATCH_def() {
    using R = GLBATCH_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("GLBATCH", "GLB2");
        d.AF_FIELD(BatchID).AF_FIELD(Description).key("KEY1", {"BatchID"}, af::kPrimary);
        return d;
    }();
    return def;
}

const af::TableDef& GLBATCHUSERS_def() {
    using R = GLBATCHUSERS_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("GLBATCHUSERS", "GLBU");
        // The primary key starts with the batch and serves the question who may use it; Login_
        // serves the opposite one, which batches a login has.
        d.AF_FIELD(BatchID)
            .AF_FIELD(LoginID)
            .key("KEY1", {"BatchID", "LoginID"}, af::kPrimary)
            .key("Login_", {"LoginID"});
        return d;
    }();
    return def;
}

const af::TableDef& GLTRHDR_def() {
    using R = GLTRHDR_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("GLTRHDR", "GLT6");
        // Sys identifies a journal and is numbered automatically, while INDEX_1 is not unique, so
        // JournalNo must not be relied on to find exactly one journal. The cascade names the
        // lines' table and the field Sys that both share; renaming either must be followed here,
        // as these are plain strings.
        d.AF_FIELD(Sys)
            .AF_FIELD(JournalNo)
            .AF_FIELD(JournalType)
            .AF_FIELD(PeriodID)
            .AF_FIELD(EntityID)
            .AF_FIELD(BatchID)
            .AF_FIELD(PostDate)
            .AF_FIELD(Posted)
            .AF_FIELD(PostedBy)
            .AF_FIELD(SourceModule)
            .AF_FIELD(SourceSiteID)
            .AF_FIELD(SourceSys)
            .key("PK", {"Sys"}, af::kPrimary | af::kAutoNumber)
            .key("INDEX_1", {"JournalNo"})
            // NULL sources are distinct on both engines.
            .key("SOURCE_", {"SourceModule", "SourceSiteID", "SourceSys"}, af::kUnique)
            .key("Batch_", {"BatchID"})
            // The period close's question "any journal posted after the last
            // exchange-difference run" reads the last run's date per type.
            .key("Period_Type_Date_", {"PeriodID", "JournalType", "PostDate"})
            // The period close looks for the period's unposted journals.
            .key("Period_Posted_", {"PeriodID", "Posted"})
            .cascade_delete("GLTRDTL", {"Sys"});
        return d;
    }();
    return def;
}

const af::TableDef& GLCOACC_def() {
    using R = GLCOACC_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("GLCOACC", "GLCA");
        d.AF_FIELD(COAID).AF_FIELD(CC_No).key("PK", {"COAID", "CC_No"}, af::kPrimary);
        return d;
    }();
    return def;
}

const af::TableDef& GLTRDTL_def() {
    using R = GLTRDTL_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("GLTRDTL", "GLT7");
        d.AF_FIELD(Sys)
            .AF_FIELD(Line)
            .AF_FIELD(COAID)
            .AF_FIELD(Debit)
            .AF_FIELD(Credit)
            .AF_FIELD(Amount)
            .AF_FIELD(CurrencyID)
            .AF_FIELD(CC_No)
            .AF_FIELD(CC_ID)
            .key("PK", {"Sys", "Line"}, af::kPrimary)
            .key("COAID_", {"COAID"});
        return d;
    }();
    return def;
}

const af::TableDef& GLCOACCDTL_def() {
    using R = GLCOACCDTL_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("GLCOACCDTL", "GLCAD");
        // Extends the key of GLCOACC by the cost-centre id: an account has one row there for each
        // number and here one for each id allowed under that number.
        d.AF_FIELD(COAID).AF_FIELD(CC_No).AF_FIELD(CC_ID).key("PK", {"COAID", "CC_No", "CC_ID"},
                                                              af::kPrimary);
        return d;
    }();
    return def;
}

namespace {
// These objects exist for what their constructors do; nothing reads them by name. The further
// buffers GLCOA2 to GLCOA7 and GLCOA_GIT use the same GLCOA_def, so one registration covers them
// all.
const af::Register r_coa(GLCOA_def());
const af::Register r_cc_names(GLCOSTCENTERNAMES_def());
const af::Register r_cc(GLCOSTCENTER_def());
const af::Register r_journal_type(GLJOURNALTYPE_def());
const af::Register r_numbering(GLNUMBERING_def());
const af::Register r_batch(GLBATCH_def());
const af::Register r_batch_users(GLBATCHUSERS_def());
// Can come before the lines' table, since the cascade refers to GLTRDTL by name and does not call
// its function.
const af::Register r_journals(GLTRHDR_def());
const af::Register r_journal_lines(GLTRDTL_def());
const af::Register r_coa_cc(GLCOACC_def());
// Within one source file these run from top to bottom. A table added above needs its own line here
// to be registered like the others.
const af::Register r_coa_cc_dtl(GLCOACCDTL_def());
}  // namespace

}  // namespace suite
