// sides_fixture.cpp: the side-form and template tests' database, login and rows.
#include "support/sides_fixture.h"

#include "appframe/filemanager.h"
#include "debko/dict/tables.h"
#include "runtime/decimal.h"
#include "runtime/strings.h"
#include "suite/globals.h"
#include "suite/request.h"
#include "suite/rights.h"

namespace sides_test {

namespace {
// Prepares the data that customer side forms read, runs those forms and reads back what they show.
// SetUp fills the database and the process's login globals for one user with full rights; tests
// then add rows through small builders that go through sql(), with text wrapped by t().
// FormCaller::open sets up the customer buffer and the request on the session thread, runs the
// form there and hands its response to the test thread. shown(), column() and cells() return
// screen text with the padding removed.
rt::Value t(std::string_view s) {
    return rt::Value::from_text(std::string(s));
}
}  // namespace

void SidesTest::SetUp() {
    ModuleTest::SetUp();
    for (const char* e : {"A", "B"})
        sql("INSERT INTO DBA.QZENTITY (EntityID, Description, SysErrorAccount, Ccy1, Ccy2) "
            "VALUES (?, ?, 0, 'USD', 'EUR')",
            {e, std::string("Entity ") + e});
    suite::rights::Store store;
    ASSERT_TRUE(store.register_declared());
    suite::rights::User user;
    user.login = kLogin;
    user.entity1 = "A";
    user.entity2 = "B";
    user.entities = {"A", "B"};
    ASSERT_TRUE(store.add_user(user, "pw"));
    // Needs the rights registered and the user added above. Tests start from full rights and take
    // single items away with withdraw().
    ASSERT_TRUE(store.grant_all(suite::rights::Grantee::user(kLogin)));
    // Assigned anew for each test, so a value that one test changes does not carry over into the
    // next test of this fixture.
    Glo::CurrentLogin() = kLogin;
    Glo::LOGIN() = kLogin;
    Glo::Entity1() = "A";
    Glo::Entity2() = "B";
    Glo::CurrentEntityID() = "A";
    Glo::CurrentSiteID() = "S1";
    Glo::CCY1() = "USD";
    // These codes are already present in every test; add_currency() is for other ones, as it
    // inserts without looking for an existing row.
    for (const char* c : {"USD", "EUR", "IDR"}) add_currency(c);
}

void SidesTest::sql(std::string_view text, std::initializer_list<rt::Value> params) {
    conn().execute(text, params);
}

long SidesTest::count(std::string_view table, std::string_view where,
                      std::initializer_list<rt::Value> params) {
    // Table and condition become part of the SQL text; only params are bound. count("ARCustomer",
    // "CustID = ?", {"C1"}) asks DBA.ARCustomer for that one customer.
    auto v = conn().query_value(
        "SELECT COUNT(*) FROM DBA." + std::string(table) + " WHERE " + std::string(where), params);
    return v ? static_cast<long>(v->as_int()) : 0;
}

std::string SidesTest::text(std::string_view query, std::initializer_list<rt::Value> params) {
    auto v = conn().query_value(query, params);
    if (!v) return "<none>";
    if (v->is_null()) return "<null>";
    return v->as_text();
}

std::string SidesTest::amount(std::string_view query, std::initializer_list<rt::Value> params) {
    auto v = conn().query_value(query, params);
    if (!v) return "<none>";
    if (v->is_null()) return "<null>";
    // Trimming makes the result independent of the column's scale: 12.5000 and 12.50 both read
    // "12.5".
    return v->as_decimal().trimmed().to_string();
}

void SidesTest::config(std::string_view key, std::string_view value) {
    sql("DELETE FROM DBA.QZCONFIG WHERE ConfigKey = ?", {t(key)});
    sql("INSERT INTO DBA.QZCONFIG (ConfigKey, Code1, Code2, ConfigValue) VALUES (?, 'G', 'G', ?)",
        {t(key), t(value)});
}

void SidesTest::entity_config(std::string_view entity, std::string_view key, std::string_view value) {
    // Matches entity and key together, so the same key set for another entity keeps its value.
    sql("DELETE FROM DBA.QZENTCONFIG WHERE EntityID = ? AND ConfigKey = ?", {t(entity), t(key)});
    sql("INSERT INTO DBA.QZENTCONFIG (EntityID, ConfigKey, ConfigValue) VALUES (?, ?, ?)",
        {t(entity), t(key), t(value)});
}

void SidesTest::withdraw(std::string_view rights_name, std::string_view item) {
    // A failure ends this helper, not the test that called it.
    ASSERT_TRUE(suite::rights::Store().withdraw(suite::rights::Grantee::user(kLogin), rights_name, item));
}

void SidesTest::grant(std::string_view rights_name, std::string_view item) {
    ASSERT_TRUE(suite::rights::Store().grant(suite::rights::Grantee::user(kLogin), rights_name, item));
}

void SidesTest::set_level(int level) {
    ASSERT_TRUE(suite::rights::Store().set_level(kLogin, level));
}

void SidesTest::add_customer(std::string_view id, std::string_view name, std::string_view currency,
                             std::string_view rep) {
    sql("INSERT INTO DBA.ARCustomer (CustID, CustName, CurrencyID, SalesRepID) VALUES (?, ?, ?, ?)",
        {t(id), t(name), t(currency), t(rep)});
}

void SidesTest::add_currency(std::string_view id) {
    sql("INSERT INTO DBA.QZCURRENCY (CurrencyID, Description) VALUES (?, ?)", {t(id), t(id)});
}

void SidesTest::add_country(std::string_view id, std::string_view name) {
    sql("INSERT INTO DBA.QZCOUNTRY (CountryID, Name_) VALUES (?, ?)", {t(id), t(name)});
}

void SidesTest::add_rep(std::string_view id, std::string_view name, bool blocked, bool detail) {
    sql("INSERT INTO DBA.ARSALESREP (SalesRepID, Name_) VALUES (?, ?)", {t(id), t(name)});
    // With detail false there is no detail row at all, and blocked has no effect.
    if (detail)
        sql("INSERT INTO DBA.ARSALESREPDTL (SalesRepID, Blocked) VALUES (?, ?)", {t(id), blocked ? 1 : 0});
}

void SidesTest::add_customer_rep(std::string_view rep, std::string_view customer) {
    // A link row of its own: it neither reads nor changes the SalesRepID that add_customer()
    // stores with the customer.
    sql("INSERT INTO DBA.ARCustSalesRep (SalesRepID, CustID) VALUES (?, ?)", {t(rep), t(customer)});
}

void SidesTest::add_term(std::string_view id, std::string_view description, int days) {
    sql("INSERT INTO DBA.QZTOPID (TOP_ID, Description, Days) VALUES (?, ?, ?)",
        {t(id), t(description), days});
}

void SidesTest::add_customer_term(std::string_view term, std::string_view customer, std::string_view rep,
                                  std::string_view limit) {
    // The limit travels as text and is parsed to a decimal, so "1500.50" is stored without a
    // detour through floating point. It has to be text that Decimal::parse accepts.
    sql("INSERT INTO DBA.ARCustTOPID (TOP_ID, CustID, SalesRepID, CreditLimit) VALUES (?, ?, ?, ?)",
        {t(term), t(customer), t(rep), rt::Value::from_decimal(*rt::Decimal::parse(limit))});
}

void SidesTest::add_order(std::string_view trno, std::string_view customer, std::string_view term) {
    // Counts on for the whole process rather than per test, so Sys never repeats, but its value
    // depends on which tests ran before. Tests should find an order by its TrNo.
    static int sys = 0;
    sql("INSERT INTO DBA.PSTRANSHDR (SiteID, Sys, TrNo, TransCode, CustID, CustBillTo, TOP_ID) "
        "VALUES ('S1', ?, ?, 52, ?, ?, ?)",
        {++sys, t(trno), t(customer), t(customer), t(term)});
}

void SidesTest::add_bank(std::string_view id, std::string_view name) {
    sql("INSERT INTO DBA.CABANKS (BankID, Description) VALUES (?, ?)", {t(id), t(name)});
}

void SidesTest::add_account(std::string_view customer, int no, std::string_view bank,
                            std::string_view account, int status, std::string_view currency) {
    // The bank goes into BankName here, while add_cheque() stores its bank as BankID. The holder
    // is derived: customer "C1" gives "Holder C1".
    sql("INSERT INTO DBA.ARCustomerBank (CustID, No, CurrencyID, BankName, AccountNo, AccountHolder, "
        "Blocked) "
        "VALUES (?, ?, ?, ?, ?, ?, ?)",
        {t(customer), no, t(currency), t(bank), t(account), t("Holder " + std::string(customer)), status});
}

void SidesTest::add_cheque(std::string_view customer, std::string_view bank, std::string_view account,
                           std::string_view cheque) {
    sql("INSERT INTO DBA.CACheckDtl (BankID, AccountNo, ChkNo, CustomerID, Amount1, Cleared) "
        "VALUES (?, ?, ?, ?, 100, 0)",
        {t(bank), t(account), t(cheque), t(customer)});
}

void SidesTest::add_item(std::string_view id, std::string_view description, bool blocked) {
    sql("INSERT INTO DBA.INITEM (ItemID, Description, Blocked) VALUES (?, ?, ?)",
        {t(id), t(description), blocked ? 1 : 0});
}

void SidesTest::add_tax_group(std::string_view id, std::string_view description) {
    sql("INSERT INTO DBA.INTaxGroup (ID, Description) VALUES (?, ?)", {t(id), t(description)});
}

headless::Outcome SidesTest::start(headless::Ui& ui, std::function<void()> procedure) {
    return ui.start([procedure] {
        // Must run inside the lambda, because the procedure runs on the session thread and not on
        // the one calling start().
        suite::use_suite_request_globals();
        procedure();
    });
}

headless::Outcome FormCaller::open(headless::Ui& ui, void (*form)(), rt::BYTE request, std::string customer,
                                   std::function<void()> row, std::function<void()> after) {
    // Cleared before the session starts, so a reused caller does not show the response of its
    // previous form.
    response_ = 0;
    // The lambda keeps a pointer to this caller, which therefore has to live until the procedure
    // has ended.
    return ui.start([this, form, request, customer, row, after] {
        suite::use_suite_request_globals();
        ARCUSTOMER.open();
        // Leaves a blank customer when none is named. Otherwise the key field is filled first,
        // since the fetch by KEY1 takes its value from the buffer.
        ARCUSTOMER.clear();
        if (!customer.empty()) {
            ARC7.CustID = customer;
            ARCUSTOMER.fetch("KEY1");
        }
        // Runs with the customer already fetched, so it can use ARC7, and before the request is
        // set, so nothing it does can disturb the request the form sees.
        if (row) row();
        suite::GLOBALREQUEST() = request;
        form();
        // Taken before after() runs, which may change the global. The member is atomic because
        // this thread writes it while the test thread may read it.
        response_ = suite::GLOBALRESPONSE();
        if (after) after();
        ARCUSTOMER.close();
    });
}

namespace {
std::string bare(std::string_view cell) {
    // A cell of blanks only has no first character to start from, and substr would throw on npos;
    // it becomes "". "  12.50 " becomes "12.50".
    size_t first = cell.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : std::string(rt::clip(cell.substr(first)));
}
}  // namespace

std::string shown(const headless::Ui& ui, std::string_view control) {
    return bare(ui.control(control).value);
}

std::vector<std::string> column(const headless::Ui& ui, std::string_view list, int c) {
    std::vector<std::string> out;
    // A row too short for column c yields "", so entry i still belongs to visible row i.
    for (auto& r : ui.rows(list)) out.push_back(c < static_cast<int>(r.size()) ? bare(r[c]) : std::string());
    return out;
}

}  // namespace sides_test

namespace sides_test {

std::vector<std::vector<std::string>> cells(const headless::Ui& ui, std::string_view list) {
    std::vector<std::vector<std::string>> out;
    for (auto& r : ui.rows(list)) {
        out.emplace_back();
        // Rows keep their own length; unlike column(), nothing is filled in for missing cells.
        for (auto& cell : r) out.back().push_back(bare(cell));
    }
    return out;
}

}  // namespace sides_test
