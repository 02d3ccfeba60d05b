// demo_settings.cpp: demo rows for the AR settings windows and the GL integration
// groups. Each entity gets the ledger accounts a GL group may name (SystemAcc_ 2),
// an AR contra-account list of open contra accounts (SystemAcc_ 0) and one
// blocked contra account; there are posting batches with their users and the
// setup row, each added only where the suite's demo left it out. Two groups follow:
// "LOCAL" with its accounts in every entity, "EXPORT" in the first entity only,
// so that a new user can complete it in the browser.
#include <string>
#include <vector>

#include "debko/dict/tables.h"
#include "debko/frame/settings.h"
#include "suite/tables/demo.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {

// Fills the tables behind the AR settings and GL group windows with demo rows. For each entity it
// first makes sure of the ledger accounts, then lists the contra accounts and their users; batches
// and the setup row follow, and the groups come last because they look up the accounts by code
// suffix. Most steps test for existing rows before inserting, and the groups are added only while
// their table is empty. One account table drives both the creation of accounts and the filling of
// the group fields, so the two stay in step.
struct DemoAccount {
    const char* field;  // of ARGLGROUPDTL, "" for a contra account
    const char* code;   // after the entity's prefix
    const char* name;
    const char* type;
    rt::SHORT system;
    rt::SHORT blocked;
};

// Each field name must be a column of ARGLGROUPDTL, as group() finds the column by it. Every row
// has system 2 and blocked 0, the same fixed pair group() searches with; a row with other flags
// would be created but not found there.
const DemoAccount kGroupAccounts[] = {
    {"AR_Acc", "1100", "Accounts Receivable", "A", 2, 0},
    {"AR_TEMPACC", "1110", "Receivables in Transit", "A", 2, 0},
    {"AR_DEFERREDPMT", "1120", "Deferred Payments", "A", 2, 0},
    {"AR_ADVANCE", "1130", "Customer Advances", "L", 2, 0},
    {"CUSTOMERDIFFACC", "1190", "Customer Differences", "A", 2, 0},
    {"VAT", "2300", "Sales Tax Payable", "L", 2, 0},
    {"AP_PMTSUSPACC", "2310", "AR Payment Suspense", "L", 2, 0},
    {"Sales_Acc", "4000", "Sales Revenue", "R", 2, 0},
    {"SALES_TEMPACC", "4010", "Sales Not Yet Invoiced", "R", 2, 0},
    {"SalesReturn_Acc", "4100", "Sales Returns", "R", 2, 0},
    {"SALESRETURN_TEMPACC", "4110", "Sales Returns in Transit", "R", 2, 0},
    {"ITEMDISC_ACC", "4200", "Item Discounts", "R", 2, 0},
    {"INVOICEDISC_ACC", "4210", "Invoice Discounts", "R", 2, 0},
    {"ITEMDISC_TEMPACC", "4220", "Item Discounts in Transit", "R", 2, 0},
    {"INVOICEDISC_TEMPACC", "4230", "Invoice Discounts in Transit", "R", 2, 0},
    {"AP_UNREALIZED", "7100", "Unrealised Exchange Gain/Loss", "X", 2, 0},
    {"AR_REALIZED", "7110", "Realised Exchange Gain/Loss", "X", 2, 0},
};
// The field is empty because this account goes to ensure_contra and never to group().
const DemoAccount kContraAccount{"", "6100", "Bad Debt Expense", "X", 0, 0};
// Being listed but blocked, it is refused by ar_contra_account_valid, so the settings windows can
// show that case.
const DemoAccount kBlockedContra{"", "6900", "Old Write-off Account (closed)", "X", 0, 1};

bool exists(db::Connection& conn, std::string_view sql, std::initializer_list<rt::Value> params) {
    return conn.query_value(sql, params).has_value();
}

// Sorted by ID, which decides the entity that all.front() later gives to "EXPORT".
std::vector<std::string> entities(db::Connection& conn) {
    std::vector<std::string> out;
    auto st = conn.prepare("SELECT EntityID FROM DBA.QZENTITY ORDER BY EntityID");
    while (st->step()) out.push_back(st->column_as(0, rt::Value::Kind::Text).as_text());
    return out;
}

// One above the highest ID, so 1 when the table has none. The number is not reserved: the row must
// be inserted before the next call, or both get the same ID.
rt::LONG next_coaid(db::Connection& conn) {
    auto v = conn.query_value("SELECT MAX(COAID) FROM DBA.GLCOA");
    return static_cast<rt::LONG>(v ? v->as_int() : 0) + 1;
}

// The entity's account whose code ends in "-<suffix>", 0 when there is none.
rt::LONG account_of(db::Connection& conn, const std::string& entity, const char* suffix, rt::SHORT system,
                    rt::SHORT blocked) {
    // The suffix "1100" becomes the pattern "%-1100", which finds "TRADING-1100" whatever the
    // prefix is. Where several accounts match, MIN settles on the lowest ID, so repeated calls
    // agree.
    auto v = conn.query_value(
        "SELECT MIN(COAID) FROM DBA.GLCOA WHERE EntityID = ? AND SystemAcc_ = ? AND Blocked = ? AND Code "
        "LIKE ?",
        {rt::Value(entity), rt::Value(system), rt::Value(blocked), rt::Value(std::string("%-") + suffix)});
    return v ? static_cast<rt::LONG>(v->as_int()) : 0;
}

// Returns the ID of the existing or new account, or 0 when neither can be had.
rt::LONG ensure_account(db::Connection& conn, const std::string& entity, const DemoAccount& a) {
    if (rt::LONG id = account_of(conn, entity, a.code, a.system, a.blocked)) return id;
    suite::GLCOA_Record r;
    r.COAID = next_coaid(conn);
    r.Code = entity + "-" + a.code;
    // The code may be taken by an account the search above passed over, for example "TRADING-1100"
    // with Blocked 1. Nothing is inserted then, and the caller gets 0.
    if (exists(conn, "SELECT 1 FROM DBA.GLCOA WHERE Code = ?", {rt::Value(r.Code.str())})) return 0;
    r.EntityID = entity;
    r.LongDesc = a.name;
    r.AccType = a.type;
    r.SystemAcc_ = a.system;
    r.Blocked = a.blocked;
    suite::demo_insert(conn, suite::GLCOA_def(), &r);
    return r.COAID;
}

void ensure_contra(db::Connection& conn, const std::string& entity, const DemoAccount& a, const char* list,
                   const char* description) {
    rt::LONG id = ensure_account(conn, entity, a);
    // Stops without an account, and also when the account is already on any contra list, whatever
    // its ListID.
    if (!id || exists(conn, "SELECT 1 FROM DBA.INRP_CONTRAACCLIST WHERE COAID = ?", {rt::Value(id)})) return;
    // Read back from the ledger because an account found by its suffix may have another prefix
    // than the entity's ID.
    auto code = conn.query_value("SELECT Code FROM DBA.GLCOA WHERE COAID = ?", {rt::Value(id)});
    suite::INRP_CONTRAACCLIST_Record r;
    r.ListID = list;
    r.COAID = id;
    r.Description = description;
    r.Code = code ? code->as_text() : std::string();
    r.Module_ = "AR";
    suite::demo_insert(conn, suite::INRP_CONTRAACCLIST_def(), &r);
    for (auto login : suite::kDemoLogins) {
        // All entities share one ListID, so from the second entity on the logins are normally
        // there already and are skipped.
        if (exists(conn, "SELECT 1 FROM DBA.INRP_CONTRAACCLISTUSERS WHERE ListID = ? AND LoginID = ?",
                   {rt::Value(list), rt::Value(login)}))
            continue;
        suite::INRP_CONTRAACCLISTUSERS_Record u;
        u.ListID = list;
        u.LoginID = login;
        suite::demo_insert(conn, suite::INRP_CONTRAACCLISTUSERS_def(), &u);
    }
}

void batches(db::Connection& conn) {
    // A single existing batch is enough to leave out both the demo batch and its users.
    if (suite::demo_has_rows(conn, suite::GLBATCH_def())) return;
    suite::GLBATCH_Record b;
    b.BatchID = "AR-MAIN";
    b.Description = "AR Daily Postings";
    suite::demo_insert(conn, suite::GLBATCH_def(), &b);
    for (auto login : suite::kDemoLogins) {
        if (login == "clerk") continue;  // the clerk posts nothing
        suite::GLBATCHUSERS_Record u;
        u.BatchID = "AR-MAIN";
        u.LoginID = login;
        suite::demo_insert(conn, suite::GLBATCHUSERS_def(), &u);
    }
}

void setup_row(db::Connection& conn) {
    if (exists(conn, "SELECT 1 FROM DBA.QZSETUP WHERE ID = 1", {})) return;
    suite::QZSETUP_Record s;
    s.ID = 1;
    s.Description = "Demo Company";
    suite::demo_insert(conn, suite::QZSETUP_def(), &s);
}

// Inserts without looking for an existing group, so the caller has to make sure the table is
// empty. Writes one header row and one detail row per entity in the given list.
void group(db::Connection& conn, const char* id, const char* description,
           const std::vector<std::string>& in) {
    ARGLGROUP_Record g;
    g.ID = id;
    g.Description = description;
    suite::demo_insert(conn, ARGLGROUP_def(), &g);
    const af::TableDef& def = ARGLGROUPDTL_def();
    for (const auto& entity : in) {
        ARGLGROUPDTL_Record r;
        r.ID = id;
        r.EntityID = entity;
        for (const auto& a : kGroupAccounts) {
            int f = def.field_index(a.field);
            // Sets the column chosen by name at run time; an entity that lacks the account gets 0
            // in that field.
            def.field_at(f).set(&r, rt::Value::from_int(account_of(conn, entity, a.code, 2, 0)));
        }
        suite::demo_insert(conn, def, &r);
    }
}

}  // namespace

// Accounts must exist before group() runs, or its fields would be filled with 0.
void demo_settings_rows(db::Connection& conn) {
    std::vector<std::string> all = entities(conn);
    for (const auto& entity : all) {
        for (const auto& a : kGroupAccounts) ensure_account(conn, entity, a);
        ensure_contra(conn, entity, kContraAccount, "BADDEBT", "Bad debts written off");
        ensure_contra(conn, entity, kBlockedContra, "OLDWO", "Old write-offs (account closed)");
    }
    batches(conn);
    setup_row(conn);
    // The test for no entities also protects all.front() below, which needs at least one. With
    // three entities "LOCAL" gets three detail rows and "EXPORT" one.
    if (suite::demo_has_rows(conn, ARGLGROUP_def()) || all.empty()) return;
    group(conn, "LOCAL", "Domestic Customers", all);
    group(conn, "EXPORT", "Export Customers", {all.front()});
}

}  // namespace debko
