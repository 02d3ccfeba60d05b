// The customer form as it opens: the priming of a new customer from the saved
// defaults (per login or from ".\AR.INI"), the login and the program's clock;
// automatic codes; the group captions of the group structure; the tabs a new
// customer cannot use; the sales representative tab by the two switches; the
// GPS position. Every case runs on each engine.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "debko/customer/test_form_fixture.h"
#include "debko/dict/tables.h"
#include "runtime/date.h"
#include "runtime/ini.h"
#include "suite/config.h"
#include "suite/globals.h"
#include "suite/request.h"
#include "support/db_fixture.h"

namespace {

using custform_test::FormTest;

class FormOpening : public FormTest {};

TEST_P(FormOpening, ANewCustomerIsPrimedFromTheDefaultsOfItsStorage) {
    rt::Clock::set_for_test(rt::make_date(2025, 7, 4), rt::make_time(9, 30, 15));
    struct Case {
        const char* name;
        const char* per_login;
        const char* country;  // saved country, nullptr: never saved
        const char* expected_country;
    };
    const Case cases[] = {
        {"from the INI file, a saved country", "0", "DE", "Germany"},
        {"from the INI file, no country key", "0", nullptr, "Indonesia"},
        {"per login, a saved country", "1", "SG", "Singapore"},
        {"per login, no country saved", "1", nullptr, "Indonesia"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        config("RVQ_UserLimited", c.per_login);
        // What "Save as Default" would have left, in the storage of the case.
        auto put = [&](const char* section, const char* key, const char* value) {
            suite::store_remembered_text(key, section, value, suite::kArIni);
        };
        std::filesystem::remove(ini_dir_ / "ar.ini");
        sql("DELETE FROM DBA.QZPRESERVED");
        put("ID", "CustName", "Saved Name");
        put("ID", "CurrencyID", "EUR");
        put("ID", "CreditStatus", "0");
        put("GROUPING", "GL_GroupID", "DOMESTIC");
        put("Tax_Info", "TaxGroupID", "");
        put("Other_Info", "SalesRepID", "SR02");
        if (c.country) put("ID", "CountryID", c.country);

        headless::Ui ui;
        ASSERT_TRUE(open_form(ui, suite::InsertRecord));
        EXPECT_EQ(ui.caption(), "Record Will Be Added");
        EXPECT_EQ(ui.control("?ARC7:CUSTNAME").value, "Saved Name");
        EXPECT_EQ(ui.control("?QZC:CURRENCYID").value, "USD") << "the home currency, whatever was saved";
        EXPECT_EQ(ui.control("?ARC7:TAXGROUPID").value, "A1");
        EXPECT_EQ(ui.control("?ARC7:SALESREPID").value, "SR02");
        EXPECT_EQ(ui.control("?ARC7:REGISTERDATE_DATE").value, "04-07-2025");
        EXPECT_EQ(ui.control("?ARC7:REGISTERDATE_TIME").value, "09:30:15");
        EXPECT_EQ(ui.control("?ARC7:CREDITSTATUS").value, "Normal");
        EXPECT_EQ(ui.control("?COUNTRYSTR").value, c.expected_country);
        ui.press("?CANCEL");
        EXPECT_TRUE(ui.finished());
    }
    rt::Clock::reset();
}

DEBKO_INSTANTIATE_ENGINES(FormOpening);

}  // namespace
