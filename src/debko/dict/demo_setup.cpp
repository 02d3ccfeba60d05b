// demo_setup.cpp: demo transaction types with their users, GL integration
// groups with their accounts in both entities, and collectors (see demo.h).
#include <string>
#include <utility>
#include <vector>

#include "debko/dict/arcollection.h"
#include "debko/dict/arglgroup.h"
#include "debko/dict/demo.h"
#include "debko/dict/rptrtype.h"
#include "suite/tables/demo.h"
#include "suite/tables/gl_ledger.h"
#include "suite/tables/in_inventory.h"

namespace debko {

namespace {

// Sets up what AR documents need before they can be entered and posted: transaction types with
// their users, ledger accounts for each customer group, collectors and journal settings.
// demo_ar_setup runs these four steps in turn; they look up accounts and update entities and
// journal types, so those must exist beforehand. demo_grant_login is a separate step that works on
// the user lists already written. It gives a login the missing rights and then hands over what
// belonged to the demo's placeholder administrator.
struct Type {
    const char* code;
    const char* site;
    const char* entity;
    const char* name;
    const char* numbering;
    int cl;
    short trans;
    short rp;
    short system;
    short use_order;
    short use_project;
    const char* tax;
    const char* users;  // "A" ADMIN, "C" clerk, "K" accountant
};

// The numbering kind and the digit count after it drive demo_take_number: "4" with 4 digits puts
// year and month before a four-digit counter. Documents name these types by code, and their site,
// entity and tax mode repeat what stands here, so a change must be made in both places.
const Type kTypes[] = {
    {"SI", "HQ", "TRADING", "Sales Invoice", "2", 5, 3, 1, 0, 0, 0, "E", "ACK"},
    {"SIO", "HQ", "TRADING", "Sales Invoice from Orders", "4", 4, 3, 1, 0, 1, 0, "E", "ACK"},
    {"SIP", "HQ", "TRADING", "Project Invoice", "2", 6, 3, 1, 0, 0, 1, "E", "ACK"},
    {"SIM", "HQ", "TRADING", "Manual Invoice", "1", 0, 3, 1, 0, 0, 0, "I", "AK"},
    {"NSI", "NORTH", "TRADING", "North Sales Invoice", "2", 5, 3, 1, 0, 0, 0, "E", "ACK"},
    {"DSI", "SOUTH", "DISTRIB", "Distribution Invoice", "3", 4, 3, 1, 0, 0, 0, "E", "AK"},
    {"SR", "HQ", "TRADING", "Sales Return", "2", 5, 4, 1, 0, 0, 0, "E", "ACK"},
    {"PMT", "HQ", "TRADING", "Customer Payment", "5", 5, 14, 1, 0, 0, 0, "N", "ACK"},
    {"DN", "HQ", "TRADING", "Debit Note", "2", 5, 13, 1, 0, 0, 0, "N", "ACK"},
    {"CN", "HQ", "TRADING", "Credit Note", "2", 5, 34, 1, 0, 0, 0, "N", "ACK"},
    {"TXA", "HQ", "TRADING", "Sales Tax Adjustment", "2", 5, 34, 1, 1, 0, 0, "N", "A"},
    {"POS", "HQ", "TRADING", "Point-of-sale Receipt", "2", 6, 3, 0, 1, 0, 0, "I", "A"},
};

const char* login_of(char c) {
    // Any letter other than A and C becomes the accountant, so a new user letter needs its own
    // case here.
    return c == 'A' ? "ADMIN" : c == 'C' ? "clerk" : "accountant";
}

void types(db::Connection& conn) {
    for (const auto& t : kTypes) {
        RPTRTYPE_Record r;
        r.TrType = t.code;
        r.SiteID = t.site;
        r.Description = t.name;
        r.Numbering = t.numbering;
        r.TransCode = t.trans;
        // Invoices (3) and debit notes (13) raise what the customer owes and are debits; returns,
        // payments and credit notes lower it and are credits.
        r.DC = t.trans == 3 || t.trans == 13 ? "D" : "C";
        r.RP_ = t.rp;
        r.AppSetID = "AR1";
        r.System_ = t.system;
        r.XRType = "COM";
        r.XRTypeTax = "TAX";
        r.UseOrder = t.use_order;
        r.CL = t.cl;
        r.TaxCalc = t.tax;
        r.UseProject = t.use_project;
        r.EntityID = t.entity;
        suite::demo_insert(conn, RPTRTYPE_def(), &r);
        // One user row per letter, after the type's own row: "ACK" gives the type three users, "A"
        // just the administrator.
        for (const char* u = t.users; *u; ++u) {
            RPTRTYPEUSERS_Record user;
            user.TrType = t.code;
            user.LoginID = login_of(*u);
            suite::demo_insert(conn, RPTRTYPEUSERS_def(), &user);
        }
    }
}

void gl_groups(db::Connection& conn) {
    for (auto [id, name] :
         {std::pair{"DOMESTIC", "Domestic customers"}, std::pair{"EXPORT", "Export customers"},
          std::pair{"AFFIL", "Affiliated companies"}, std::pair{"STAFF", "Staff purchases"}}) {
        ARGLGROUP_Record r;
        r.ID = id;
        r.Description = name;
        suite::demo_insert(conn, ARGLGROUP_def(), &r);
    }
    // Every account a group names is an unblocked class-2 account of the row's
    // entity; the staff group has no accounts yet.
    auto accounts = [&](const char* group, const char* entity, const char* prefix) {
        // The entity's prefix and a shared number form the account: "TR-" and "1100" give
        // "TR-1100". Both entities' charts must therefore use the same numbers behind their
        // prefixes.
        auto acc = [&](const char* number) { return suite::demo_coaid(conn, std::string(prefix) + number); };
        ARGLGROUPDTL_Record r;
        r.ID = group;
        r.EntityID = entity;
        r.AR_Acc = acc("1100");
        r.AR_TEMPACC = acc("1110");
        r.AR_ADVANCE = acc("1130");
        r.AR_DEFERREDPMT = acc("1120");
        r.Sales_Acc = acc("4000");
        r.SALES_TEMPACC = acc("4010");
        r.SalesReturn_Acc = acc("4100");
        r.SALESRETURN_TEMPACC = acc("4110");
        r.VAT = acc("2300");
        r.AP_PMTSUSPACC = acc("2310");
        r.ITEMDISC_ACC = acc("4200");
        r.INVOICEDISC_ACC = acc("4210");
        r.ITEMDISC_TEMPACC = acc("4220");
        r.INVOICEDISC_TEMPACC = acc("4230");
        r.AP_UNREALIZED = acc("7100");
        r.AR_REALIZED = acc("7110");
        r.CUSTOMERDIFFACC = acc("1190");
        suite::demo_insert(conn, ARGLGROUPDTL_def(), &r);
    };
    // The prefix must belong to the entity beside it, or the row would point to the other entity's
    // accounts. AFFIL gets accounts in TRADING alone.
    accounts("DOMESTIC", "TRADING", "TR-");
    accounts("DOMESTIC", "DISTRIB", "DS-");
    accounts("EXPORT", "TRADING", "TR-");
    accounts("EXPORT", "DISTRIB", "DS-");
    accounts("AFFIL", "TRADING", "TR-");
}

void collectors(db::Connection& conn) {
    // The customers in demo_customers.cpp refer to these ids, so they must stay in step.
    for (auto [id, name] : {std::pair{"COL01", "Anna Berg"}, std::pair{"COL02", "Tomas Reyes"},
                            std::pair{"COL03", "Lena Ward"}}) {
        ARCOLLECTOR_Record r;
        r.CollectorID = id;
        r.Name_ = name;
        suite::demo_insert(conn, ARCOLLECTOR_def(), &r);
    }
}

// The ledger's AR journal types, and each entity's exchange-difference type,
// posting batch and system error account, which posting needs.
void journal_setup(db::Connection& conn) {
    // These are updates and not inserts: a journal type that doesn't exist yet stays missing,
    // without an error.
    conn.execute(
        "UPDATE DBA.GLJOURNALTYPE SET SystemType = 'AR', UFX_ = 0 WHERE JournalType IN ('ARJ', 'ARR')");
    conn.execute("UPDATE DBA.GLJOURNALTYPE SET SystemType = 'AR', UFX_ = 1 WHERE JournalType = 'ARX'");
    // There is no WHERE, so this applies to every entity in the table. The exchange-difference
    // type named here is the one the statement above marks with UFX_ = 1.
    conn.execute("UPDATE DBA.QZENTITY SET AR_UFXType = 'ARX', BatchID = 'AR-MONTH'");
    // The system error account: the entity's rounding account, or its first account.
    auto st =
        conn.prepare("SELECT EntityID, COALESCE(RoundingAccount, 0) FROM DBA.QZENTITY ORDER BY EntityID");
    // The entities are read into memory first, so the updates below don't change the table while
    // the query is still stepping through it.
    std::vector<std::pair<std::string, rt::LONG>> entities;
    while (st->step())
        entities.push_back({st->column(0).as_text(), static_cast<rt::LONG>(st->column(1).as_int())});
    // Taken by reference because the fallback below replaces the account in place.
    for (auto& [entity, account] : entities) {
        if (account == 0) {
            auto any = conn.query_value("SELECT MIN(COAID) FROM DBA.GLCOA WHERE EntityID = ?", {entity});
            // MIN gives NULL when the entity has no accounts at all, and the account then stays 0.
            if (any && !any->is_null()) account = static_cast<rt::LONG>(any->as_int());
        }
        // The condition replaces a missing or zero account and leaves one that was set before.
        conn.execute(
            "UPDATE DBA.QZENTITY SET SysErrorAccount = ? WHERE EntityID = ? AND COALESCE(SysErrorAccount, "
            "0) = 0",
            {account, entity});
    }
}

}  // namespace

void demo_ar_setup(db::Connection& conn) {
    types(conn);
    gl_groups(conn);
    collectors(conn);
    journal_setup(conn);
}

void demo_grant_login(db::Connection& conn, std::string_view login) {
    // Without a login there is nobody to grant to, and going on would write user rows for an empty
    // name.
    if (login.empty()) return;
    rt::Value who(login);
    // What an administrator of the demo may use; rows it has already are kept.
    conn.execute(
        "INSERT INTO DBA.RPTRTYPEUSERS (TrType, LoginID) SELECT t.TrType, ? FROM DBA.RPTRTYPE t "
        "WHERE NOT EXISTS (SELECT 1 FROM DBA.RPTRTYPEUSERS u WHERE u.TrType = t.TrType AND u.LoginID = ?)",
        {who, who});
    conn.execute(
        "INSERT INTO DBA.GLBATCHUSERS (BatchID, LoginID) SELECT b.BatchID, ? FROM DBA.GLBATCH b "
        "WHERE NOT EXISTS (SELECT 1 FROM DBA.GLBATCHUSERS u WHERE u.BatchID = b.BatchID AND u.LoginID = ?)",
        {who, who});
    // A list can appear on several rows, so DISTINCT keeps the same user from being inserted more
    // than once for it.
    conn.execute(
        "INSERT INTO DBA.INRP_CONTRAACCLISTUSERS (ListID, LoginID) SELECT DISTINCT l.ListID, ? "
        "FROM DBA.INRP_CONTRAACCLIST l WHERE NOT EXISTS (SELECT 1 FROM DBA.INRP_CONTRAACCLISTUSERS u "
        "WHERE u.ListID = l.ListID AND u.LoginID = ?)",
        {who, who});
    // The demo's rows name its administrator "ADMIN"; they pass to the login that
    // set the demo up, so that no list of users names a login that does not exist.
    const std::string_view placeholder = suite::kDemoLogins[0];
    // When the login is the placeholder itself there is nothing to hand over, and the deletes
    // below would remove the very rows just granted.
    if (login == placeholder) return;
    rt::Value was(placeholder);
    // Table and column names can't be bound as parameters, so they are joined into the SQL text
    // and must come from the literals below. The logins are bound.
    struct UserList {
        const char* table;
        const char* key;  // what the login is a user of
        const char* login;
    };
    for (const UserList& u :
         {UserList{"RPTRTYPEUSERS", "TrType", "LoginID"}, UserList{"QZTRTYPEUSERS", "TrType", "LoginID"},
          UserList{"CATRTYPEUSERS", "TrType", "LoginID"}, UserList{"GLBATCHUSERS", "BatchID", "LoginID"},
          UserList{"INRP_CONTRAACCLISTUSERS", "ListID", "LoginID"}}) {
        std::string t = std::string("DBA.") + u.table;
        // Renames the placeholder's rows, except where the login already has a row for the same
        // key, since that would make a duplicate. For the lists granted above, the login mostly
        // has its rows by now; for QZTRTYPEUSERS and CATRTYPEUSERS, which weren't granted, this
        // update is what passes the rights on.
        conn.execute("UPDATE " + t + " SET " + u.login + " = ? WHERE " + u.login +
                         " = ? AND NOT EXISTS (SELECT 1 FROM " + t + " o WHERE o." + u.key + " = " + t + "." +
                         u.key + " AND o." + u.login + " = ?)",
                     {who, was, who});
        // Removes the placeholder rows the update had to skip. It must come second, or rights the
        // login doesn't have yet would be lost.
        conn.execute("DELETE FROM " + t + " WHERE " + u.login + " = ?", {was});
    }
    // The same move and delete for the saved settings, written out separately because a setting is
    // identified by three columns instead of one. Where the login has its own setting, that one
    // wins.
    conn.execute(
        "UPDATE DBA.QZPreserved SET UserID = ? WHERE UserID = ? AND NOT EXISTS (SELECT 1 FROM "
        "DBA.QZPreserved o "
        "WHERE o.Module = DBA.QZPreserved.Module AND o.Preserved = DBA.QZPreserved.Preserved AND "
        "o.Section = DBA.QZPreserved.Section AND o.UserID = ?)",
        {who, was, who});
    conn.execute("DELETE FROM DBA.QZPreserved WHERE UserID = ?", {was});
}

}  // namespace debko
