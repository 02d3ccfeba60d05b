// ca_cash.cpp: declarations of the cash module's tables (see ca_cash.h).
#include "suite/tables/ca_cash.h"

namespace suite {

// Describes the cash tables to the file manager. Each function builds its definition once, in a
// function-local static filled by a lambda, and returns a reference to that same object, so it is
// ready even when asked for before the registrations at the end have run. A definition ties record
// fields to columns, marks the LONG fields that hold dates, and names the keys. The registrations
// run during static initialisation, in the order they are written.
const af::TableDef& CABANKS_def() {
    using R = CABANKS_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("CABANKS", "CAB");
        d.AF_FIELD(BankID).AF_FIELD(Description).key("KEY1", {"BankID"}, af::kPrimary);
        return d;
    }();
    return def;
}

const af::TableDef& CACONTRAACCLIST_def() {
    using R = CACONTRAACCLIST_Record;
    static const af::TableDef def = [] {
        // ListID alone does not pick one record: a list with accounts 10 and 20 has two rows, told
        // apart by COAID.
        auto d = af::TableDef::of<R>("CACONTRAACCLIST", "CAC5");
        d.AF_FIELD(ListID)
            .AF_FIELD(COAID)
            .AF_FIELD(Description)
            .AF_FIELD(ConnType)
            .AF_FIELD(PmtAlloc_)
            .AF_FIELD(Blocked_)
            .AF_FIELD(AR_TypeID)
            .key("KEY1", {"ListID", "COAID"}, af::kPrimary);
        return d;
    }();
    return def;
}

const af::TableDef& CATRTYPE_def() {
    using R = CATRTYPE_Record;
    static const af::TableDef def = [] {
        // The type code alone is the key, so a code exists once over all sites and entities;
        // SiteID and EntityID are plain columns.
        auto d = af::TableDef::of<R>("CATRTYPE", "CAT1");
        d.AF_FIELD(TrType)
            .AF_FIELD(SiteID)
            .AF_FIELD(Description)
            .AF_FIELD(DocType)
            .AF_FIELD(Numbering)
            .AF_FIELD(COAID)
            .AF_FIELD(XRType)
            .AF_FIELD(System_)
            .AF_FIELD(EntityID)
            .AF_FIELD(LastNo)
            .key("KEY1", {"TrType"}, af::kPrimary);
        return d;
    }();
    return def;
}

const af::TableDef& CACHECKDTL_def() {
    using R = CACHECKDTL_Record;
    static const af::TableDef def = [] {
        // A cheque number is unique only within one bank account here, so number 100 may appear
        // under two accounts. A lookup needs BankID, AccountNo and ChkNo together. KEY_Customer is
        // not unique, since one customer account may have many cheques.
        auto d = af::TableDef::of<R>("CACHECKDTL", "CACD");
        d.AF_FIELD(BankID)
            .AF_FIELD(AccountNo)
            .AF_FIELD(ChkNo)
            .AF_FIELD(CustomerID)
            .AF_DATE(Effective)
            .AF_FIELD(Amount1)
            .AF_FIELD(Cleared)
            .key("KEY1", {"BankID", "AccountNo", "ChkNo"}, af::kPrimary)
            // Whether a customer's account was used, and a customer's cheques.
            .key("KEY_Customer", {"CustomerID", "BankID", "AccountNo"})
            .sql_name("CACheckDtl");
        return d;
    }();
    return def;
}

const af::TableDef& VCACHECKHISTORYAROTD_def() {
    using R = VCACHECKHISTORYAROTD_Record;
    static const af::TableDef def = [] {
        // COALESCE counts a NULL Cleared as 0, so such a cheque is listed, as is one with 0, and
        // one with 1 is left out. A bare Cleared <> 1 would be unknown for NULL and drop the row.
        // The SELECT names the columns of DBA.CACheckDtl itself, so renaming one there means
        // changing this text too.
        auto d = af::TableDef::of<R>("VCACHECKHISTORYAROTD", "vCH2");
        d.AF_FIELD(BankID)
            .AF_FIELD(AccountNo)
            .AF_FIELD(ChkNo)
            .AF_DATE(Effective)
            .AF_FIELD(Amount1)
            .AF_FIELD(CustomerID)
            .key("KEY1", {"BankID", "AccountNo", "ChkNo"}, af::kPrimary)
            .view(
                "SELECT c.BankID AS BankID, c.AccountNo AS AccountNo, c.ChkNo AS ChkNo, "
                "c.Effective AS Effective, c.Amount1 AS Amount1, c.CustomerID AS CustomerID "
                "FROM DBA.CACheckDtl c WHERE COALESCE(c.Cleared, 0) <> 1")
            .sql_name("vCACheckHistoryAROtd");
        return d;
    }();
    return def;
}

const af::TableDef& CACASHACCOUNTS_def() {
    using R = CACASHACCOUNTS_Record;
    static const af::TableDef def = [] {
        // Keyed by the GL account, so an account has at most one row and one CB_ kind.
        auto d = af::TableDef::of<R>("CACASHACCOUNTS", "CAC3");
        d.AF_FIELD(COAID)
            .AF_FIELD(CB_)
            .AF_FIELD(BankDescription)
            .key("KEY1", {"COAID"}, af::kPrimary)
            .sql_name("CACashAccounts");
        return d;
    }();
    return def;
}

const af::TableDef& CATRTYPEUSERS_def() {
    using R = CATRTYPEUSERS_Record;
    static const af::TableDef def = [] {
        // The pair is the key: a type may have many logins and a login many types, but the same
        // pair cannot be entered twice.
        auto d = af::TableDef::of<R>("CATRTYPEUSERS", "CAU");
        d.AF_FIELD(TrType).AF_FIELD(LoginID).key("PK", {"TrType", "LoginID"}, af::kPrimary);
        return d;
    }();
    return def;
}

const af::TableDef& CATRHDR_def() {
    using R = CATRHDR_Record;
    static const af::TableDef def = [] {
        // CATRSys identifies a document only together with SiteID, so two sites may use the same
        // value. TRNo, in contrast, is unique by itself across all sites.
        auto d = af::TableDef::of<R>("CATRHDR", "CAT4");
        d.AF_FIELD(SiteID)
            .AF_FIELD(CATRSys)
            .AF_FIELD(TRNo)
            .AF_FIELD(TrType)
            .AF_DATE(TRDate)
            .AF_FIELD(EntityID)
            .AF_FIELD(PeriodID)
            .AF_FIELD(XRPeriod)
            .AF_FIELD(CustID)
            .AF_FIELD(CurrencyID)
            .AF_FIELD(Amount)
            .AF_FIELD(LoginID)
            .AF_FIELD(DocType)
            .AF_FIELD(Void_)
            .key("KEY1", {"SiteID", "CATRSys"}, af::kPrimary)
            .key("TRNo_", {"TRNo"}, af::kUnique)
            .key("KEY_Customer", {"CustID"})
            .sql_name("CATRHdr");
        return d;
    }();
    return def;
}

const af::TableDef& CATRDTL_def() {
    using R = CATRDTL_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("CATRDTL", "CAT5");
        d.AF_FIELD(SiteID)
            .AF_FIELD(CATRSys)
            .AF_FIELD(CADetSys)
            .AF_FIELD(ListID)
            .AF_FIELD(InvoiceNo)
            .AF_FIELD(SchNo)
            .AF_FIELD(Amount)
            .AF_FIELD(AmountInv)
            .key("KEY1", {"SiteID", "CATRSys", "CADetSys"}, af::kPrimary)
            .key("Invoice_", {"InvoiceNo", "SchNo"})
            .sql_name("CATRDtl");
        return d;
    }();
    return def;
}

const af::TableDef& CACHECKS_def() {
    using R = CACHECKS_Record;
    static const af::TableDef def = [] {
        // ChkNo alone is the key, unlike in CACHECKDTL, where the bank and account belong to it.
        // Receipt_ holds the key of the CATRHDR document and is not unique, so one receipt may
        // have several cheques.
        auto d = af::TableDef::of<R>("CACHECKS", "CACK");
        d.AF_FIELD(ChkNo)
            .AF_FIELD(BankID)
            .AF_FIELD(CustID)
            .AF_FIELD(COAID)
            .AF_DATE(Effective)
            .AF_FIELD(CurrencyID)
            .AF_FIELD(Amount)
            .AF_FIELD(SiteID)
            .AF_FIELD(CATRSys)
            .key("KEY1", {"ChkNo"}, af::kPrimary)
            .key("Receipt_", {"SiteID", "CATRSys"})
            .key("KEY_Customer", {"CustID"})
            .sql_name("CAChecks");
        return d;
    }();
    return def;
}

namespace {
// These objects exist for what their constructors do. A new table needs a line here besides its
// function, and a view must stand below the tables its SELECT reads, as r_uncleared stands below
// r_checks.
const af::Register r_banks(CABANKS_def());
const af::Register r_contra(CACONTRAACCLIST_def());
const af::Register r_trtype(CATRTYPE_def());
const af::Register r_checks(CACHECKDTL_def());
const af::Register r_uncleared(VCACHECKHISTORYAROTD_def());  // after its table
const af::Register r_cash_accounts(CACASHACCOUNTS_def());
const af::Register r_trtype_users(CATRTYPEUSERS_def());
const af::Register r_receipts(CATRHDR_def());
const af::Register r_receipt_lines(CATRDTL_def());
const af::Register r_cheques(CACHECKS_def());
}  // namespace

}  // namespace suite
