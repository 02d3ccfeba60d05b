// The customer form as it opens: the priming of a new customer from the saved
// defaults (per login or from ".\AR.INI"), the login and the program's clock;
// automatic codes; the group captions of the group structure; the tabs a new
// customer cannot use; the sales representative tab by the two switches; the
// GPS position. Every case runs on each engine.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "db/database_clock.h"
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

// Opens the customer form with an insert or change request and reads its controls, without saving
// the customer. Five of the six tests run through several cases: settings and rows are written
// first, then a new window opens the form, because the form has to find them when it opens, and
// ?CANCEL ends the case. The GPS test instead keeps one form open and acts in it. Database changes
// last from one case to the next within a test, so the order of cases can matter.
class FormOpening : public FormTest {};

TEST_P(FormOpening, ANewCustomerIsPrimedFromTheDefaultsOfItsStorage) {
    // The register stamp is the database's clock, not the program's.
    rt::Clock::set_for_test(rt::make_date(2025, 7, 1), rt::make_time(8, 0, 0));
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
        // Set before anything is stored: put only hands the value on, and the setting decides
        // whether it goes to the INI file or to the login's values.
        config("RVQ_UserLimited", c.per_login);
        // What "Save as Default" would have left, in the storage of the case.
        auto put = [&](const char* section, const char* key, const char* value) {
            suite::store_remembered_text(key, section, value, suite::kArIni);
        };
        // Both storages are emptied for each case. Otherwise the DE saved by the first case would
        // still be there in the second, which expects Indonesia because no country was saved.
        std::filesystem::remove(ini_dir_ / "ar.ini");
        sql("DELETE FROM DBA.QZPRESERVED");
        put("ID", "CustName", "Saved Name");
        put("ID", "CurrencyID", "EUR");
        // Stored as a number but shown as its choice's text: 0 is expected to read "Normal" on the
        // form.
        put("ID", "CreditStatus", "0");
        put("GROUPING", "GL_GroupID", "DOMESTIC");
        put("Tax_Info", "TaxGroupID", "");
        put("Other_Info", "SalesRepID", "SR02");
        if (c.country) put("ID", "CountryID", c.country);

        // Three days ahead of the program's clock, which stands at 1 July. The form must show
        // 04-07-2025, day first; 01-07-2025 would mean it had asked the wrong clock.
        db::pin_database_clock_for_test(conn(), rt::make_date(2025, 7, 4), rt::make_time(9, 30, 10));
        headless::Ui ui;
        ASSERT_TRUE(open_form(ui, suite::InsertRecord));
        db::shift_database_clock_for_test(0);
        EXPECT_EQ(ui.caption(), "Record Will Be Added");
        EXPECT_EQ(ui.control("?ARC7:CUSTNAME").value, "Saved Name");
        EXPECT_EQ(ui.control("?QZC:CURRENCYID").value, "USD") << "the home currency, whatever was saved";
        EXPECT_EQ(ui.control("?ARC7:TAXGROUPID").value, "A1");
        EXPECT_EQ(ui.control("?ARC7:SALESREPID").value, "SR02");
        EXPECT_EQ(ui.control("?ARC7:REGISTERDATE_DATE").value, "04-07-2025");
        // Only the beginning is compared, so any second from 09:30:10 to 09:30:19 passes and a
        // short delay while opening does no harm.
        EXPECT_THAT(ui.control("?ARC7:REGISTERDATE_TIME").value, ::testing::StartsWith("09:30:1"));
        EXPECT_EQ(ui.control("?ARC7:CREDITSTATUS").value, "Normal");
        EXPECT_EQ(ui.control("?COUNTRYSTR").value, c.expected_country);
        ui.press("?CANCEL");
        EXPECT_TRUE(ui.finished());
    }
    // Reset after the loop and not inside it, since all four cases rely on the program's date
    // differing from the database's.
    rt::Clock::reset();
}

TEST_P(FormOpening, AutomaticCodesTakeTheCodeEntryAwayFromANewCustomerOnly) {
    // Switched on once for both requests, so the difference in the code entry can come only from
    // the request.
    sql("UPDATE DBA.QZSETUPAUTOMATICID SET Autonumber = 1 WHERE masterID = 'ARCustomer'");
    for (auto [request, customer, disabled] :
         {std::tuple{suite::InsertRecord, "", true}, std::tuple{suite::ChangeRecord, "C001", false}}) {
        headless::Ui ui;
        ASSERT_TRUE(open_form(ui, request, customer));
        EXPECT_EQ(ui.control("?ARC7:CUSTID").disabled, disabled) << customer;
        ui.press("?CANCEL");
    }
}

TEST_P(FormOpening, TheGroupStructureNamesTheGroupPromptsAndABlankNameHidesItsList) {
    struct Case {
        const char* name;
        bool row;
        std::vector<std::string> prompts;
        std::vector<bool> hidden;
    };
    const Case cases[] = {
        {"the demo structure: three names, dimension D blank",
         true,
         {"Channel", "Region", "Customer Size", "Group D:"},
         {false, false, false, true}},
        {"no structure row: the window's own prompts",
         false,
         {"Group A:", "Group B:", "Group C:", "Group D:"},
         {false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The row stays deleted for the rest of the test, so the case without a structure has to
        // be the last.
        if (!c.row) sql("DELETE FROM DBA.ARTABLENAMES");
        headless::Ui ui;
        ASSERT_TRUE(open_form(ui, suite::InsertRecord));
        const char* prompts[] = {"?PROMPT:GROUPA", "?PROMPT:GROUPB", "?PROMPT:GROUPC", "?PROMPT:GROUPD"};
        const char* lists[] = {"?GROUPASTR", "?GROUPBSTR", "?GROUPCSTR", "?GROUPDSTR"};
        for (int i = 0; i < 4; ++i) {
            // The two arrays run in step from A to D. A blank name and a missing row differ: with
            // D blank its prompt keeps the window's text and its list is hidden, while without the
            // row all four lists show.
            EXPECT_EQ(ui.control(prompts[i]).text, c.prompts[i]);
            EXPECT_EQ(ui.control(lists[i]).hidden, c.hidden[i]) << lists[i];
        }
        ui.press("?CANCEL");
    }
}

TEST_P(FormOpening, TheTabsOfSavedRowsWaitForANewCustomerToBeSaved) {
    const char* tabs[] = {"?TabCollateral", "?TabDetailAddress", "?TabPaymentTerms", "?TabBankInfo",
                          "?TabTaxGroup"};
    for (auto [request, customer] :
         {std::pair{suite::InsertRecord, ""}, std::pair{suite::ChangeRecord, "C001"}}) {
        headless::Ui ui;
        ASSERT_TRUE(open_form(ui, request, customer));
        // One comparison serves both requests: each tab must be disabled for the insert and
        // enabled for C001.
        for (const char* t : tabs) EXPECT_EQ(ui.control(t).disabled, request == suite::InsertRecord) << t;
        ui.press("?CANCEL");
    }
}

TEST_P(FormOpening, TheSalesRepTabFollowsTheTwoRepresentativeSwitchesOfAChangedCustomer) {
    struct Case {
        const char* multi;
        const char* by_term;
        const char* by_term_limit;
        bool tab_hidden;
        const char* prompt;
        int rep_width, limit_width;
        bool credit_limit_hidden;
    };
    // The tab shows when exactly one of the first two switches is on: 1/0 and 0/1 show it, 0/0 and
    // 1/1 hide it. Only 1/0 changes the prompt to "Default Sales Rep:". The second switch widens
    // the representative column from 0 to 40; the third, tested together with it, widens the limit
    // column to 30 and hides the customer's own credit limit.
    const Case cases[] = {
        {"1", "0", "0", false, "Default Sales Rep:", 0, 0, false},
        {"0", "0", "0", true, "Sales Rep:", 0, 0, false},
        {"1", "1", "0", true, "Sales Rep:", 40, 0, false},
        {"0", "1", "0", false, "Sales Rep:", 40, 0, false},
        {"1", "1", "1", true, "Sales Rep:", 40, 30, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("M ") + c.multi + " S " + c.by_term + " L " + c.by_term_limit);
        config("AR_UseMultiSalesRepCust", c.multi);
        config("AR_UseSalesRepCustTOP", c.by_term);
        config("AR_UseCreLimitTOPInsteadCust", c.by_term_limit);
        headless::Ui ui;
        ASSERT_TRUE(open_form(ui, suite::ChangeRecord, "C001"));
        EXPECT_EQ(ui.control("?TabSalesRep").hidden, c.tab_hidden);
        EXPECT_EQ(ui.control("?PROMPT:SALESREPID").text, c.prompt);
        const auto& columns = ui.control("?LIST:3").columns;
        // Asserted before columns 3 and 4 are read, so that a shorter list ends the test instead
        // of being read past its end.
        ASSERT_EQ(columns.size(), 5u);
        EXPECT_EQ(columns[3].width, c.rep_width);
        EXPECT_EQ(columns[4].width, c.limit_width);
        EXPECT_EQ(ui.control("?ARC7:CREDITLIMIT").hidden, c.credit_limit_hidden);
        ui.press("?CANCEL");
    }
    // A new customer never shows the tab.
    config("AR_UseMultiSalesRepCust", "1");
    // Back to 1/0, the pair that shows the tab for C001 in the first case, so only the insert
    // request can be what hides it here.
    config("AR_UseSalesRepCustTOP", "0");
    headless::Ui ui;
    ASSERT_TRUE(open_form(ui, suite::InsertRecord));
    EXPECT_TRUE(ui.control("?TabSalesRep").hidden);
}

TEST_P(FormOpening, TheGpsPositionShowsAndUpdateGpsTakesTheLatestDocumentsOnYes) {
    headless::Ui ui;
    ASSERT_TRUE(open_form(ui, suite::ChangeRecord, "C002"));
    EXPECT_EQ(ui.control("?LOC:GPSLAT").value, "-6.5950");
    EXPECT_EQ(ui.control("?LOC:GPSLONG").value, "106.8167");
    ui.press("?UPDATEGPS");
    ASSERT_EQ(ui.message().text, "Are you sure to update GPS data?");
    EXPECT_EQ(ui.message().title, "update");
    EXPECT_EQ(ui.message().default_button, "No");
    ui.answer(rt::Button::No);
    // The position must be the same after No; the same button answered with Yes then replaces
    // -6.5950 by -6.6012.
    EXPECT_EQ(ui.control("?LOC:GPSLAT").value, "-6.5950");
    ui.press("?UPDATEGPS");
    ui.answer(rt::Button::Yes);
    EXPECT_EQ(ui.control("?LOC:GPSLAT").value, "-6.6012") << "the demo's latest document of C002";
    EXPECT_EQ(ui.control("?LOC:GPSLONG").value, "106.8060");
}

DEBKO_INSTANTIATE_ENGINES(FormOpening);

}  // namespace
