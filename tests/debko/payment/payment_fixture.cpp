// payment_fixture.cpp: the payment tests' database, login and rows.
#include "payment_fixture.h"

#include "appframe/filemanager.h"
#include "suite/globals.h"
#include "suite/request.h"
#include "suite/rights.h"

namespace payment_test {

// Goes through the decimal parser rather than a double, so amounts such as 1000.30 reach the
// database exactly. The parse result is unwrapped unchecked, so the text must be a well-formed
// number.
rt::Value dec(const char* text) {
    return rt::Value::from_decimal(rt::Decimal::parse(text).value());
}

void PaymentTest::SetUp() {
    ModuleTest::SetUp();
    for (auto [e, home] : {std::pair{"A", "USD"}, std::pair{"B", "USD"}, std::pair{"H", "IDR"}})
        sql("INSERT INTO DBA.QZENTITY (EntityID, Description, SysErrorAccount, Ccy1, Ccy2) VALUES (?, ?, 0, "
            "?, "
            "'EUR')",
            {e, std::string("Entity ") + e, home});
    suite::rights::Store store;
    // The declared lists are registered before the grant, and the user exists before anything is
    // granted to it. A failed assertion leaves SetUp at once, and GoogleTest then skips the test
    // body.
    ASSERT_TRUE(store.register_declared());
    suite::rights::User user;
    user.login = kLogin;
    user.entity1 = "A";
    user.entity2 = "H";
    user.entities = {"A", "B", "H"};
    ASSERT_TRUE(store.add_user(user, "pw"));
    ASSERT_TRUE(store.grant_all(suite::rights::Grantee::user(kLogin)));
    Glo::CurrentLogin() = kLogin;
    // The current entity and both currencies mirror entity A's row above. A test that moves to H
    // has to change CCY1 to IDR as well.
    Glo::CurrentEntityID() = "A";
    Glo::CurrentSiteID() = "S1";
    Glo::CCY1() = "USD";
    Glo::CCY2() = "EUR";
    Glo::ARPicturePrice() = 2;
}

void PaymentTest::sql(std::string_view text, std::initializer_list<rt::Value> params) {
    conn().execute(text, params);
}

// Table and condition are pasted into the statement and only params are bound. A caller may
// therefore add an alias to the table, as in "RPADVALLOCATION a", and use it in the condition.
long PaymentTest::count(std::string_view table, std::string_view where,
                        std::initializer_list<rt::Value> params) {
    auto v = conn().query_value(
        "SELECT COUNT(*) FROM DBA." + std::string(table) + " WHERE " + std::string(where), params);
    return v ? static_cast<long>(v->as_int()) : 0;
}

std::string PaymentTest::text(std::string_view query, std::initializer_list<rt::Value> params) {
    auto v = conn().query_value(query, params);
    // Two different markers keep a missing row and a NULL apart from a stored empty text, which
    // comes back as "".
    if (!v) return "<none>";
    if (v->is_null()) return "<null>";
    return v->as_text();
}

// Deleting first leaves exactly one row for the key, whatever was stored before. The codes 'G',
// 'G' are the ones the tests pass to GETCONFIG when they read a setting back.
void PaymentTest::config(std::string_view key, std::string_view value) {
    sql("DELETE FROM DBA.QZCONFIG WHERE ConfigKey = ?", {std::string(key)});
    sql("INSERT INTO DBA.QZCONFIG (ConfigKey, Code1, Code2, ConfigValue) VALUES (?, 'G', 'G', ?)",
        {std::string(key), std::string(value)});
}

// A failed assertion here returns only from this helper; the calling test is marked failed but
// runs on.
void PaymentTest::withdraw(std::string_view rights_name, std::string_view item) {
    ASSERT_TRUE(suite::rights::Store().withdraw(suite::rights::Grantee::user(kLogin), rights_name, item));
}

void PaymentTest::grant(std::string_view rights_name, std::string_view item) {
    ASSERT_TRUE(suite::rights::Store().grant(suite::rights::Grantee::user(kLogin), rights_name, item));
}

// Parameters bind by position, so their order must follow the columns. Tax is fixed at 0, which is
// why the net amount is passed twice, as Taxable and as NetAmt.
void PaymentTest::header(const Doc& d) {
    sql("INSERT INTO DBA.RPTRANSHDR (SiteID, Sys, TrNo, TransCode, CustID, CurrencyID, EntityID, PeriodID, "
        "XRPeriod, TrDate, Taxable, Tax, NetAmt, Approved, Void_, TaxPmt, IC_, OrderNo, TOP_days, "
        "TrManualRef, TrManualRef2) VALUES (?, ?, ?, ?, ?, ?, ?, 1, ?, '2024-03-01', ?, 0, ?, ?, ?, ?, ?, ?, "
        "30, "
        "'MR', 'OR')",
        {d.site, d.sys, d.trno, d.trans, d.customer, d.currency, d.entity, d.xr_period, dec(d.net),
         dec(d.net), d.approved, d.void_, d.tax_pmt, d.ic, d.order});
}

// Principal and interest are stored as given and are not checked against the amount; a test that
// needs them to add up must pass matching figures.
void PaymentTest::schedule(const char* site, int sys, int no, const char* amount, const char* principal,
                           const char* interest) {
    sql("INSERT INTO DBA.RPPMTSCH (SiteID, Sys, No_, DueDate, Amount, PrincipalAmt, InterestAmt, Remarks) "
        "VALUES (?, ?, ?, '2024-04-01', ?, ?, ?, 'row')",
        {site, sys, no, dec(amount), dec(principal), dec(interest)});
}

// The payer is tied by its document number, while the schedule row is tied by its full key of
// site, sys and number.
void PaymentTest::allocation(const char* payer, const char* site, int sys, int no, const char* amount,
                             const char* principal, const char* interest) {
    sql("INSERT INTO DBA.RPPMTALLOCATION (SiteID, CATRSys, CA_DetSys, No_, TrNo, SchSiteID, SchSys, SchNo_, "
        "Amount, FromMovt, PrincipalAmt, InterestAmt, FormEntry) VALUES ('', 0, 0, 0, ?, ?, ?, ?, ?, 1, ?, "
        "?, 1)",
        {payer, site, sys, no, dec(amount), dec(principal), dec(interest)});
}

void PaymentTest::customer(const char* id, const char* name) {
    sql("INSERT INTO DBA.ARCUSTOMER (CustID, CustName) VALUES (?, ?)", {id, name});
}

// Numbers the line one past the current row count, so the first gets Sys 1 and the second Sys 2.
// This stays unique as long as lines are only added.
void PaymentTest::collection_line(const char* invoice, int schedule_no, int selected) {
    auto n = count("ARCollectionDtl");
    sql("INSERT INTO DBA.ARCollectionDtl (SiteID, Sys, InvoiceNo, SchNo, Selected, Amount) VALUES ('S1', ?, "
        "?, ?, "
        "?, 0)",
        {static_cast<int>(n + 1), invoice, schedule_no, selected});
}

void PaymentTest::rate(int period, const char* home, const char* currency, double r) {
    sql("INSERT INTO DBA.QZXRATE (XRPeriod, Ccy1, Ccy2, Rate) VALUES (?, ?, ?, ?)",
        {period, home, currency, rt::Value::from_real(r)});
}

// The key fields go into the shared view buffer, and the fetch overwrites that buffer. The caller
// gets a copy, so a later call does not change an earlier result.
std::optional<debko::VINVOICETOPAY_Record> PaymentTest::to_pay(const char* site, int sys, int no) {
    vIn3.SiteID = site;
    vIn3.Sys = sys;
    vIn3.No_ = no;
    if (!VINVOICETOPAY.fetch("PK")) return std::nullopt;
    return vIn3;
}

// The request globals are set up inside the lambda because that must happen on the session thread,
// before the procedure runs. The procedure is captured by value and so does not depend on the
// caller's object.
headless::Outcome PaymentTest::start(headless::Ui& ui, std::function<void()> procedure) {
    return ui.start([procedure] {
        suite::use_suite_request_globals();
        procedure();
    });
}

// Strips spaces only; tabs stay. "  A B " gives b = 2 and e = 4, hence "A B". A blank or empty
// text has no first character to find and returns empty before substr is reached.
std::string trimmed(std::string_view s) {
    size_t b = s.find_first_not_of(' ');
    size_t e = s.find_last_not_of(' ');
    return b == std::string_view::npos ? std::string() : std::string(s.substr(b, e - b + 1));
}

// A row with too few cells gives an empty text instead of being skipped, so index i of the result
// is always visible row i. The column number counts from 0.
std::vector<std::string> column(const headless::Ui& ui, std::string_view list, int c) {
    std::vector<std::string> out;
    for (auto& r : ui.rows(list))
        out.push_back(c < static_cast<int>(r.size()) ? trimmed(r[c]) : std::string());
    return out;
}

}  // namespace payment_test
