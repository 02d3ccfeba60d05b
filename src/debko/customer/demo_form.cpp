// demo_form.cpp: demo rows for the customer form and list (see custform.h):
// the settings under which every tab of the form shows, the representatives
// and areas the demo customers name, and GPS positions of customers and of
// their documents; received cheques, cleared and not, for the list's cheque
// side list.
#include <string>
#include <utility>
#include <vector>

#include "debko/customer/custform.h"
#include "suite/dbproc/gps_position.h"
#include "suite/tables/ca_cash.h"
#include "suite/tables/demo.h"

namespace debko::custform {

namespace {

bool exists(db::Connection& conn, const char* sql, std::initializer_list<rt::Value> params) {
    auto v = conn.query_value(sql, params);
    return v && !v->is_null() && v->as_int() > 0;
}

void setting(db::Connection& conn, const char* key, const char* value) {
    if (exists(conn, "SELECT COUNT(*) FROM DBA.QZCONFIG WHERE ConfigKey = ? AND Code1 = 'G' AND Code2 = 'G'",
               {rt::Value(key)}))
        return;
    conn.execute("INSERT INTO DBA.QZCONFIG (ConfigKey, Code1, Code2, ConfigValue) VALUES (?, 'G', 'G', ?)",
                 {rt::Value(key), rt::Value(value)});
}

void position(db::Connection& conn, const char* kind, const std::string& id, rt::LONG sys, const char* lat,
              const char* lon) {
    conn.execute(
        "INSERT INTO DBA.QZGPSPOSITION (RefType, RefID, Sys, Latitude, Longitude) VALUES (?, ?, ?, ?, ?)",
        {rt::Value(kind), rt::Value(id), rt::Value(sys), rt::Value(lat), rt::Value(lon)});
}

}  // namespace

void demo_form(db::Connection& conn) {
    // Every tab of the customer form, the Sales Rep tab of a changed customer
    // with it, and the service history of the customer list.
    for (const char* key :
         {"AR_UseCustBankInReceiveCheck", "AR_UseInvoiceOptionFromMaster", "UseCustomerTaxGroup_",
          "AR_UseMultiSalesRepCust", "AR_UseParentCustomer", "IN_ShowServiceHistory"})
        setting(conn, key, "1");

    // The representatives and areas the demo customers name.
    for (auto [id, name] : {std::pair{"SR01", "Harbour Desk"}, std::pair{"SR02", "Hillside Desk"},
                            std::pair{"SR03", "Export Desk"}}) {
        if (exists(conn, "SELECT COUNT(*) FROM DBA.ARSALESREP WHERE SalesRepID = ?", {rt::Value(id)}))
            continue;
        conn.execute(
            "INSERT INTO DBA.ARSALESREP (SalesRepID, Name_, SpvID, Added_by) VALUES (?, ?, 'S01', 'ADMIN')",
            {rt::Value(id), rt::Value(name)});
        conn.execute("INSERT INTO DBA.ARSALESREPDTL (SalesRepID, Blocked) VALUES (?, 0)", {rt::Value(id)});
    }
    for (auto [id, name] : {std::pair{"E-PORT", "Port City"}, std::pair{"E-HILL", "Hillside"},
                            std::pair{"E-EXPORT", "Export"}, std::pair{"E-BAY", "Bayview"}}) {
        if (exists(conn, "SELECT COUNT(*) FROM DBA.ARAREAE WHERE AreaID = ?", {rt::Value(id)})) continue;
        conn.execute("INSERT INTO DBA.ARAREAE (AreaID, Description, ParentID) VALUES (?, ?, 'HAM')",
                     {rt::Value(id), rt::Value(name)});
        for (const char* entity : {"TRADING", "DISTRIB"})
            conn.execute("INSERT INTO DBA.ARAREAEENTITY (AreaID, EntityID) VALUES (?, ?)",
                         {rt::Value(id), rt::Value(entity)});
    }

    // The demo structure names a third dimension: every demo customer gets a
    // size class, so that it can be saved through the form.
    conn.execute("UPDATE DBA.ARCustomer SET GroupC_ID = 1 WHERE GroupC_ID = 0 OR GroupC_ID IS NULL");

    // The cheque side list shows the uncleared ones only.
    struct Cheque {
        const char* bank;
        const char* account;
        const char* no;
        const char* cust;
        int months_back, day;
        const char* amount;
        rt::SHORT cleared;
    };
    for (const Cheque& q : {Cheque{"NCB", "1100-2200-01", "CHQ-000087", "C001", 2, 15, "980", 1},
                            Cheque{"NCB", "1100-2200-01", "CHQ-000102", "C001", 0, 20, "640.50", 0},
                            Cheque{"HBK", "5500-9000", "CHQ-550011", "C009", 0, 5, "15000", 0}}) {
        suite::CACHECKDTL_Record c;
        c.BankID = q.bank;
        c.AccountNo = q.account;
        c.ChkNo = q.no;
        c.CustomerID = q.cust;
        c.Effective = suite::demo_day(q.months_back, q.day);
        c.Amount1 = suite::demo_amount(q.amount);
        c.Cleared = q.cleared;
        suite::demo_insert(conn, suite::CACHECKDTL_def(), &c);
    }

    // Positions: two customers recorded, and the latest documents of three,
    // which "Update GPS" copies to their customer.
    position(conn, suite::kGpsCustomer, "C001", 0, "-6.1275", "106.8031");
    position(conn, suite::kGpsCustomer, "C002", 0, "-6.5950", "106.8167");
    auto st = conn.prepare(
        "SELECT h.SiteID, h.Sys, h.CustID FROM DBA.RPTransHdr h WHERE h.CustID IN ('C002', 'C003', 'C005') "
        "AND h.Sys = (SELECT MAX(h2.Sys) FROM DBA.RPTransHdr h2 WHERE h2.CustID = h.CustID)");
    int n = 0;
    std::vector<std::pair<std::string, rt::LONG>> documents;
    while (st->step())
        documents.emplace_back(st->column(0).as_text(), static_cast<rt::LONG>(st->column(1).as_int()));
    st.reset();
    const char* lat[] = {"-6.6012", "-6.2088", "-8.4095"};
    const char* lon[] = {"106.8060", "106.8456", "115.1889"};
    for (auto& [site, sys] : documents) {
        position(conn, suite::kGpsDocument, site, sys, lat[n % 3], lon[n % 3]);
        ++n;
    }
}

}  // namespace debko::custform
