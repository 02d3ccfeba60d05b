// invoice_fixture.cpp: the invoice tests' database, reference rows, login and
// rights (see invoice_fixture.h).
#include "support/invoice_fixture.h"

#include "appframe/filemanager.h"
#include "db/database_clock.h"
#include "debko/dict/procedures.h"
#include "debko/dict/tables.h"
#include "runtime/date.h"
#include "suite/request.h"
#include "suite/rights.h"

namespace invoice_test {

namespace {
// Builds the state an invoice test starts from and takes it down again. SetUp lets the base
// fixture open the database, then pins the clocks, installs a login context, inserts the reference
// rows and ends with the user and her rights. The static helpers all work on the connection from
// conn(), so they are usable only between the base SetUp and TearDown. A test adds its own rows
// with add_invoice and add_line, then hands a procedure to start or open, which run it on the
// session thread of the headless UI.
constexpr const char* kPassword = "pw-for-tests-1";
// Does not own the context: context_ keeps it alive. It is set in SetUp and null again after
// TearDown.
suite::LoginContext* g_login = nullptr;
}  // namespace

// Dereferences g_login unchecked, so call it only while a test is running, not from a table built
// during static initialisation.
suite::LoginContext& InvoiceTest::login() {
    return *g_login;
}

rt::Value InvoiceTest::day(int year, int month, int d) {
    return rt::Value::from_date(rt::make_date(year, month, d));
}

void InvoiceTest::SetUp() {
    // Must come first, because the clock pin and every insert below use the connection that the
    // base fixture opens.
    ModuleTest::SetUp();
    // The program's clock and the database's read the fixture's day.
    rt::Clock::set_for_test(rt::make_date(2024, 3, 15), rt::make_time(10, 0, 0));
    // Same day and time as the program clock above, so a date taken from either side agrees with
    // the other.
    db::pin_database_clock_for_test(conn(), rt::make_date(2024, 3, 15), rt::make_time(10, 0, 0));

    context_ = suite::new_login_context();
    // Held in a member, not a local, so that the scope lasts beyond SetUp until TearDown resets
    // it.
    scope_ = std::make_unique<suite::LoginContextScope>(context_);
    g_login = context_.get();
    context_->CurrentLogin = "ANN";
    context_->CurrentSiteID = "HQ";
    context_->CurrentEntityID = "TRADING";
    // In plain text order HQ and NORTH both lie between A and Z, as do the entities TRADING and
    // DISTRIB.
    context_->SiteID1 = "A";
    context_->SiteID2 = "Z";
    context_->Entity1 = "A";
    context_->Entity2 = "Z";
    // Must match the March row inserted into QZPERIOD below and the PeriodID 24 written by
    // add_invoice.
    context_->CurrentPeriod = 24;
    context_->CCY1 = "USD";
    context_->CCY2 = "EUR";
    context_->DefaultJournalType = "SI";
    context_->ARPicturePrice = 2;
    context_->FromCustGroup = 0;
    context_->ToCustGroup = 999;

    for (auto [id, name] :
         {std::pair{"TRADING", "Harbour Trading"}, std::pair{"DISTRIB", "Harbour Distribution"}})
        sql("INSERT INTO DBA.QZENTITY (EntityID, Description) VALUES (?, ?)", {id, name});
    for (const char* c : {"USD", "EUR", "GBP"})
        sql("INSERT INTO DBA.QZCURRENCY (CurrencyID) VALUES (?)", {c});
    for (const char* t : {"COM", "TAX"})
        sql("INSERT INTO DBA.QZXRTYPE (XRType, Description) VALUES (?, ?)", {t, t});
    sql("INSERT INTO DBA.QZPERIOD (PeriodID, Description, PeriodYear, PeriodMonth, StartDate, EndDate, "
        "ARStatus) "
        "VALUES (23, 'Feb 2024', 2024, 2, ?, ?, 0), (24, 'Mar 2024', 2024, 3, ?, ?, 0)",
        {day(2024, 2, 1), day(2024, 2, 29), day(2024, 3, 1), day(2024, 3, 31)});
    struct Period {
        long id;
        const char* type;
        int month;
    };
    for (const Period& p :
         {Period{6, "COM", 2}, Period{7, "COM", 3}, Period{106, "TAX", 2}, Period{107, "TAX", 3}}) {
        // The last day is the day before the first of the next month: month 2 gives 1 March less
        // 1, 29 February 2024. As month + 1 is passed on directly, this works for months up to 11.
        rt::Value from = day(2024, p.month, 1),
                  to = rt::Value::from_date(rt::make_date(2024, p.month + 1, 1) - 1);
        sql("INSERT INTO DBA.QZXRPERIOD (XRPeriod, Date1, Date2, XRType, Description) VALUES (?, ?, ?, ?, "
            "'p')",
            {p.id, from, to, p.type});
        // The tax periods 106 and 107 go into both tables with the same number and dates; 6 and 7
        // stay in the first one only.
        if (p.id > 100)
            sql("INSERT INTO DBA.QZXRPERIODTAX (XRPeriod, Date1, Date2, XRType, Description) VALUES (?, ?, "
                "?, ?, "
                "'p')",
                {p.id, from, to, p.type});
    }
    struct Rate {
        long period;
        const char* ccy;
        double rate;
    };
    // EUR has a different rate in each period (1.09, 1.1, 1.08, 1.12), so a result shows which
    // period was read. With 1.1, 100 at the rate of period 7 gives 110, against 112 in period 107.
    // GBP has a currency row but no rate in any of the four.
    for (const Rate& r :
         {Rate{6, "USD", 1}, Rate{6, "EUR", 1.09}, Rate{7, "USD", 1}, Rate{7, "EUR", 1.1},
          Rate{106, "USD", 1}, Rate{106, "EUR", 1.08}, Rate{107, "USD", 1}, Rate{107, "EUR", 1.12}})
        sql("INSERT INTO DBA.QZXRATE (XRPeriod, Ccy1, Ccy2, Rate) VALUES (?, 'USD', ?, ?)",
            {r.period, r.ccy, r.rate});

    struct Type {
        const char* code;
        const char* site;
        const char* numbering;
        int use_order, use_project;
        const char* description;
    };
    // The types differ in one respect each from SI: SIM in numbering, SIO in use_order, SIP in
    // use_project, XS in its site. A test can therefore tie a difference in behaviour to one
    // column.
    for (const Type& t :
         {Type{"SI", "HQ", "2", 0, 0, "Sales Invoice"}, Type{"SIM", "HQ", "1", 0, 0, "Manual Invoice"},
          Type{"SIO", "HQ", "2", 1, 0, "Invoice from Orders"},
          Type{"SIP", "HQ", "2", 0, 1, "Project Invoice"}, Type{"XS", "NORTH", "2", 0, 0, "North"}}) {
        sql("INSERT INTO DBA.RPTRTYPE (TrType, SiteID, Description, Numbering, TransCode, DC, RP_, AppSetID, "
            "System_, XRType, XRTypeTax, UseOrder, CL, TaxCalc, UseProject, EntityID) "
            "VALUES (?, ?, ?, ?, 3, 'D', 1, '', 0, 'COM', 'TAX', ?, 5, 'E', ?, 'TRADING')",
            {t.code, t.site, t.description, t.numbering, t.use_order, t.use_project});
        // ANN gets a user row for every type but XS. The string_view makes this a comparison of
        // text; two const char pointers would compare addresses.
        if (std::string_view(t.code) != "XS")
            sql("INSERT INTO DBA.RPTRTYPEUSERS (TrType, LoginID) VALUES (?, 'ANN')", {t.code});
    }

    struct Customer {
        const char* id;
        const char* name;
        const char* currency;
        int blocked;
        const char* parent;
    };
    // C001 is its own parent, C003 has C001 as parent and C002 has none, which covers the three
    // parent cases.
    for (const Customer& c : {Customer{"C001", "Alder Office Supplies", "USD", 0, "C001"},
                              Customer{"C002", "Birch Blocked Ltd", "USD", 1, ""},
                              Customer{"C003", "Cedar Euro GmbH", "EUR", 0, "C001"}})
        sql("INSERT INTO DBA.ARCUSTOMER (CustID, CustName, Address, City, CurrencyID, SalesRepID, GroupA_ID, "
            "BlockAR_, ParentID, InvTaxCode, TaxGroupID, PriceID, GL_GroupID) "
            "VALUES (?, ?, 'Harbour Road 1', 'Portville', ?, 'SR01', 5, ?, ?, '01', 'A2', '', 'DOMESTIC')",
            {c.id, c.name, c.currency, c.blocked, c.parent});
    sql("INSERT INTO DBA.QZTOPID (TOP_ID, Description, Days) VALUES ('NET30', '30 days', 30), "
        "('NET60', '60 days', 60)");
    // C001 has one term with a blank representative and one tied to SR01, C003 has only a blank
    // one, and C002 has no terms.
    sql("INSERT INTO DBA.ARCUSTTOPID (TOP_ID, CustID, SalesRepID) VALUES ('NET30', 'C001', ''), "
        "('NET60', 'C001', 'SR01'), ('NET30', 'C003', '')");
    sql("INSERT INTO DBA.ARSALESREP (SalesRepID, Name_) VALUES ('SR01', 'Sam Reed'), ('SR02', 'Bo Blocked')");
    sql("INSERT INTO DBA.ARSALESREPDTL (SalesRepID, Blocked) VALUES ('SR01', 0), ('SR02', 1)");
    // PRJ-A is the ordinary case. In ASCII the tilde sorts after the letters, which puts group ~X
    // beyond Z, and PRJ-C differs from PRJ-A only in being closed.
    sql("INSERT INTO DBA.QZPROJECTS (ProjectID, Description, GroupID, Closed) VALUES ('PRJ-A', 'Racks', 'A', "
        "0), "
        "('PRJ-X', 'Outside', '~X', 0), ('PRJ-C', 'Closed', 'A', 1)");
    sql("INSERT INTO DBA.QZSETUP (ID, HdrCCMode) VALUES (1, '1')");
    sql("INSERT INTO DBA.INGLGROUP (ID, Description, X) VALUES ('SERVICE', 'Services', 0), "
        "('ADVANCE', 'Advances', 2)");
    sql("INSERT INTO DBA.INITEM (ItemID, Description, ItemType, GL_GroupID, Tax_GroupID, Inventory_Unit, "
        "UnitSetID) "
        "VALUES ('SRV-INSTALL', 'Installation', 3, 'SERVICE', 'VAT10', 'HR', 'HR'), "
        "('SRV-ADV', 'Advance', 3, 'ADVANCE', 'VAT10', 'LOT', 'LOT')");

    suite::rights::Store store;
    ASSERT_TRUE(store.register_declared());
    add_login("ANN");
    // Comes before the withdrawals below, which take single items out of the full set.
    ASSERT_TRUE(store.grant_all(suite::rights::Grantee::user("ANN")));
    // The items that restrict are not held unless a test gives them.
    for (const char* item : {"Restrict TOP", "Restrict SaveTaxNo", "Restrict OtherRef", "Restrict Coll Date",
                             "RestrictTaxStatus"})
        withdraw("ANN", item);
}

void InvoiceTest::TearDown() {
    // The scope ends before g_login is cleared, while context_ still holds the context.
    scope_.reset();
    g_login = nullptr;
    rt::Clock::reset();
    db::shift_database_clock_for_test(0);
    // Comes last because it closes the connection and drops the database.
    ModuleTest::TearDown();
}

void InvoiceTest::sql(std::string_view text, std::initializer_list<rt::Value> params) {
    conn().execute(text, params);
}

// A missing row and a null both give 0, so MAX over an empty table reads as 0. A caller cannot
// tell these from a stored 0.
long InvoiceTest::count(std::string_view text, std::initializer_list<rt::Value> params) {
    auto v = conn().query_value(text, params);
    return v && !v->is_null() ? static_cast<long>(v->as_int()) : 0;
}

std::string InvoiceTest::text(std::string_view sql_text, std::initializer_list<rt::Value> params) {
    auto v = conn().query_value(sql_text, params);
    return v && !v->is_null() ? v->as_text() : std::string();
}

// Deletes before inserting, so a key set twice keeps only the second value. The delete looks at
// the key alone and so also removes rows with other codes.
void InvoiceTest::config(std::string_view key, std::string_view value) {
    sql("DELETE FROM DBA.QZCONFIG WHERE ConfigKey = ?", {std::string(key)});
    sql("INSERT INTO DBA.QZCONFIG (ConfigKey, Code1, Code2, ConfigValue) VALUES (?, 'G', 'G', ?)",
        {std::string(key), std::string(value)});
}

// Numbers headers per site: the first gets Sys 1, and after 1 and 2 comes 3, whatever other sites
// hold. A Sys therefore identifies a header only together with its site.
long InvoiceTest::add_invoice(const InvoiceRow& r) {
    long sys = count("SELECT COALESCE(MAX(Sys), 0) + 1 FROM DBA.RPTRANSHDR WHERE SiteID = ?", {r.site});
    rt::Value date = rt::Value::from_date(r.date ? r.date : rt::make_date(2024, 3, 15));
    // An unset tax date is bound as a default Value, not as day number 0.
    rt::Value tax_date = r.tax_date ? rt::Value::from_date(r.tax_date) : rt::Value();
    // The period is fixed at 24 and the rate periods come from the row, so a February date alone
    // does not move the invoice into February. The customer is bound twice, as CustID and
    // CustSellTo, while CustTaxto comes from tax_to. The totals start at 0 and add_line leaves
    // them so.
    sql("INSERT INTO DBA.RPTRANSHDR (SiteID, Sys, PeriodID, EntityID, XRPeriod, XRPeriodTax, TrNo, TrDate, "
        "TrType, "
        "TransCode, CustID, CustTaxto, CustSellTo, TaxCalc, TaxInvoiceNo, TaxInvoiceDate, SalesRepID, "
        "CurrencyID, "
        "TOP_ID, TOP_days, Approved, Void_, Posted, COAID, OrderNo, TaxStatusRef, FromInvoiceNo, "
        "TaxAdjCreated, "
        "CollectionDate, Taxable, Tax, NetAmt) "
        "VALUES (?, ?, 24, 'TRADING', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'SR01', ?, 'NET30', 30, ?, ?, ?, "
        "?, ?, ?, "
        "?, ?, ?, 0, 0, 0)",
        {r.site,
         sys,
         r.xr_period,
         r.xr_period_tax,
         r.no,
         date,
         r.type,
         r.trans_code,
         r.customer,
         r.tax_to,
         r.customer,
         r.tax_calc,
         r.tax_no,
         tax_date,
         r.currency,
         r.approved,
         r.void_,
         r.posted,
         r.coaid,
         r.order,
         r.tax_status_ref,
         r.from_invoice,
         r.tax_adj_created,
         date});
    return sys;
}

void InvoiceTest::add_line(std::string_view site, long sys, long line_no, std::string_view item,
                           std::string_view shipment, long shipment_line) {
    // Every line has the same amounts: 2 at 50 is 100 gross, less 5 discount is 95 taxable, plus
    // 9.5 tax is 104.5 net. The 2 in InvDiscAmt and the 1 in Rounding do not enter that sum.
    sql("INSERT INTO DBA.RPTRANSDTL (SiteID, Sys, LineNo, TransCode, ItemID, QT, UnitID, UnitPrice, "
        "GrossAmt, "
        "DiscAmt, InvDiscAmt, Rounding, Taxable, TaxAmt, NetAmt, LineType, ShipmentTRNo, ShipmentLineNo, "
        "OrderNo) "
        "VALUES (?, ?, ?, 3, ?, 2, 'HR', 50, 100, 5, 2, 1, 95, 9.5, 104.5, 'T', ?, ?, '')",
        {site, sys, line_no, item, shipment, shipment_line});
}

// Creates the user for site HQ and entity TRADING without granting anything; SetUp grants to ANN
// separately.
void InvoiceTest::add_login(std::string_view login, int level) {
    suite::rights::User u;
    u.login = std::string(login);
    u.first_name = std::string(login);
    u.level = level;
    u.sites = {"HQ"};
    u.entities = {"TRADING"};
    auto outcome = suite::rights::Store().add_user(u, kPassword);
    // A failed ASSERT_TRUE leaves only this helper: the test is marked as failed, but the caller
    // goes on with its next statement.
    ASSERT_TRUE(outcome) << outcome.error;
}

// Works on the rights name fARInvoice only, so items under other names stay as they are.
void InvoiceTest::withdraw(std::string_view login, std::string_view item) {
    auto outcome =
        suite::rights::Store().withdraw(suite::rights::Grantee::user(login), "fARInvoice", std::string(item));
    ASSERT_TRUE(outcome) << outcome.error;
}

void InvoiceTest::start(headless::Ui& ui, std::function<void()> body) {
    ui.start(suite::in_this_context(std::move(body)));
}

void InvoiceTest::open(headless::Ui& ui, rt::BYTE request, long sys, rt::SHORT read_only, std::string site) {
    // Captures by value, because open returns as soon as the procedure waits for input, while the
    // lambda is still running.
    start(ui, [request, sys, read_only, site] {
        // An insert leaves the RPT buffer alone, so sys and site have no effect for it. Other
        // requests set the key fields first, since the fetch by PK reads them.
        if (request != suite::InsertRecord) {
            RPT.SiteID = site;
            RPT.Sys = static_cast<rt::LONG>(sys);
            RPTRANSHDR.fetch("PK");
        }
        suite::GLOBALREQUEST() = request;
        debko::fARInvoice(read_only);
    });
}

}  // namespace invoice_test
