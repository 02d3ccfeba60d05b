// test_form_fixture.cpp: the customer form tests' database and callers.
#include "debko/customer/test_form_fixture.h"

#include <filesystem>

#include "debko/customer/custform.h"
#include "debko/demo.h"
#include "debko/dict/tables.h"
#include "runtime/ini.h"
#include "suite/config.h"
#include "suite/globals.h"
#include "suite/request.h"
#include "suite/rights.h"

namespace custform_test {

// Builds the state every customer form test starts from, then offers callers that run the form or
// the list inside a headless window and helpers that read back what was stored. The base set-up
// and the demo rows come first, because the login, rights and settings are laid over them. A
// caller clears response_ before it starts the window and fills it when the procedure returns, so
// a test reads the answer only after closing the form.
void FormTest::SetUp() {
    LookupTest::SetUp();
    load_demo_rows();
    login("ANA", "TRADING", "TRADING");
    Glo::CurrentEntityID() = "TRADING";
    Glo::CurrentSiteID() = "HQ";
    Glo::CCY1() = "USD";
    Glo::FromCustGroup() = 0;
    Glo::ToCustGroup() = 9999;
    Glo::ARPicturePrice() = 2;
    // Deleted first, so that ANA is left with exactly one entity whatever rows were loaded before.
    sql("DELETE FROM DBA.LoginEntities WHERE LoginID = 'ANA'");
    sql("INSERT INTO DBA.LoginEntities (LoginID, EntityID) VALUES ('ANA', 'TRADING')");
    for (const char* name : {"FARCustomer", "TARCustomer"}) {
        suite::rights::Store store;
        for (int i = 1; i <= 32; ++i) store.grant(suite::rights::Grantee::user("ANA"), name, i);
    }
    if (count("SELECT COUNT(*) FROM DBA.QZCURRENCY") == 0)
        for (const char* ccy : {"USD", "EUR", "IDR"})
            sql("INSERT INTO DBA.QZCURRENCY (CurrencyID, Description) VALUES (?, ?)", {ccy, ccy});
    if (count("SELECT COUNT(*) FROM DBA.QZENTITY WHERE EntityID = 'TRADING'") == 0)
        sql("INSERT INTO DBA.QZENTITY (EntityID, Description, SysErrorAccount, Ccy1, Ccy2) VALUES "
            "('TRADING', "
            "'Trading', 0, 'USD', 'EUR')");
    config("RVQ_UserLimited", "0");
    config("RVQ_Customer_UserLimited", "0");
}

headless::Outcome FormTest::open_form(headless::Ui& ui, rt::BYTE request, std::string customer) {
    response_ = 0;
    // The customer is captured by value because the form is still open, and the closure still in
    // use, after open_form has returned.
    return ui.start([this, request, customer] {
        suite::use_suite_request_globals();
        // Cleared so that an insert does not start from a record left in the buffer; for a change,
        // the key is then set and the row fetched by it.
        ARCUSTOMER.access().clear();
        if (!customer.empty()) {
            ARC7.CustID = customer;
            ARCUSTOMER.fetch("KEY1");
        }
        suite::GLOBALREQUEST() = request;
        debko::FARCustomer();
        response_ = suite::GLOBALRESPONSE();
    });
}

headless::Outcome FormTest::open_list(headless::Ui& ui) {
    response_ = 0;
    return ui.start([this] {
        suite::use_suite_request_globals();
        suite::GLOBALREQUEST() = 0;
        debko::TARCustomer();
        response_ = suite::GLOBALRESPONSE();
    });
}

void FormTest::only(std::string_view rights_name, std::initializer_list<int> items) {
    suite::rights::Store store;
    auto who = suite::rights::Grantee::user("ANA");
    // Covers items 1 to 32 only. An empty list of items therefore leaves the login none of these.
    for (int i = 1; i <= 32; ++i) store.withdraw(who, rights_name, i);
    for (int i : items) store.grant(who, rights_name, i);
}

std::string FormTest::ini(std::string_view section, std::string_view key) const {
    return rt::ini_get(suite::kArIni, section, key, "");
}

// What an absent entry reads as: no stored value looks like it.
constexpr const char* kAbsent = "\x01?";

bool FormTest::ini_has(std::string_view section, std::string_view key) const {
    return rt::ini_get(suite::kArIni, section, key, kAbsent) != kAbsent;
}

std::string FormTest::preserved(std::string_view section, std::string_view key) {
    // An absent value comes back as the kAbsent marker and not as an empty text, unlike ini().
    return suite::GETPRESERVED("AR", Glo::CurrentLogin(), key, kAbsent, section);
}

std::string FormTest::field(std::string_view customer, std::string_view column) {
    // The column name becomes part of the statement, as it cannot be a bound parameter. A missing
    // row and a null column both read as an empty text.
    auto v = conn().query_value("SELECT " + std::string(column) + " FROM DBA.ARCustomer WHERE CustID = ?",
                                {rt::Value::from_text(std::string(customer))});
    return v && !v->is_null() ? v->as_text() : std::string();
}

void FormTest::sql_text(std::string_view text) {
    conn().execute(text);
}

}  // namespace custform_test
