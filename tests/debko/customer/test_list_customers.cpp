// The customer list: which customers a login sees, the panel of the
// highlighted customer (credit status, ignore mark, sales buttons), the
// prospect icon, the open invoices with their total, the service history
// button, the print, inserting a customer from the list, and the saved
// defaults cleared when the list closes. Every case runs on each engine.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "debko/customer/test_form_fixture.h"
#include "debko/dict/tables.h"
#include "runtime/ini.h"
#include "suite/config.h"
#include "suite/crystalrpt.h"
#include "suite/globals.h"
#include "suite/request.h"
#include "suite/tables/report_tables.h"
#include "suite/test_report_support.h"
#include "support/db_fixture.h"

namespace {

using custform_test::FormTest;
using lookups_test::column;
using ::testing::HasSubstr;
using Ids = std::vector<std::string>;

// Drops the leading spaces of a formatted amount, so "   25.01" compares equal to "25.01". In text
// made of spaces alone the search finds nothing and gives npos, and then the whole string is
// erased. Trailing spaces stay.
std::string trimmed(std::string s) {
    s.erase(0, s.find_first_not_of(' ') == std::string::npos ? s.size() : s.find_first_not_of(' '));
    return s;
}

// The cases name customers by code and never by row number, so rows added by a case do not shift
// what it looks at. listed() opens and closes a list of its own, while highlight() works on a list
// the case holds open.
class CustomerList : public FormTest {
  protected:
    // The customers listed, by code.
    Ids listed() {
        // A failed opening is recorded but does not stop the function, so the caller still gets a
        // list of codes to compare. The exit is pressed only while the window still runs.
        headless::Ui ui;
        EXPECT_TRUE(open_list(ui));
        Ids ids = column(ui, 1);
        if (!ui.finished()) ui.press("?EXIT");
        return ids;
    }
    // Highlights the row of a customer in an open list.
    static void highlight(headless::Ui& ui, const std::string& customer) {
        // The codes are read once, before the highlight moves. Rows are picked counting from 1,
        // hence the + 1 on the index. A code that is not listed picks nothing and the earlier row
        // stays highlighted, so the checks after it would then read the wrong customer's panel.
        Ids ids = column(ui, 1);
        for (size_t i = 0; i < ids.size(); ++i)
            if (ids[i] == customer) ui.pick_row("?LIST", static_cast<long>(i) + 1);
    }
};

// Each case opens a fresh list under its own setting and asks one question of the codes found.
// Changes to the tables are not undone between cases: X001 is there for all of them, and the
// EXPORT account deleted by one case is still gone for the cases after it.
TEST_P(CustomerList, ALoginSeesTheCustomersOfItsGroupsAndEntities) {
    sql("INSERT INTO DBA.ARCustomer (CustID, CustName, GL_GroupID, GroupA_ID) VALUES ('X001', 'No group "
        "row', "
        "'DOMESTIC', 77)");
    struct Case {
        const char* name;
        std::function<void()> setting;
        std::function<bool(const Ids&)> holds;
    };
    // The returned function keeps the pointer and not a copy of the text. That holds because the
    // cases pass string literals, which live as long as the program.
    auto has = [](const char* id) {
        return [id](const Ids& ids) { return std::count(ids.begin(), ids.end(), id) > 0; };
    };
    auto lacks = [](const char* id) {
        return [id](const Ids& ids) { return std::count(ids.begin(), ids.end(), id) == 0; };
    };
    const Case cases[] = {
        {"every customer of a group row", [] {}, has("C007")},
        {"never one whose group A has no row", [] {}, lacks("X001")},
        {"the login's range leaves group 1 out", [] { Glo::FromCustGroup() = 2; }, lacks("C001")},
        {"... and keeps group 2", [] { Glo::FromCustGroup() = 2; }, has("C003")},
        {"user limit 1: a GL group without an account in the login's entities",
         [] {
             config("RVQ_Customer_UserLimited", "1");
             // Under user limit 1 a customer needs its GL group to have an account in an entity of
             // the login. Taking away the TRADING row of EXPORT is enough to drop C004 from the
             // list.
             sql("DELETE FROM DBA.ARGLGroupDtl WHERE ID = 'EXPORT' AND EntityID = 'TRADING'");
         },
         lacks("C004")},
        {"user limit 1: one with an account", [] { config("RVQ_Customer_UserLimited", "1"); }, has("C001")},
        {"user limit 2 lists nothing", [] { config("RVQ_Customer_UserLimited", "2"); },
         [](const Ids& ids) { return ids.empty(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Range and limit go back to their neutral values before the case's own setting runs. In
        // the other order the reset would wipe out what the case has just set.
        Glo::FromCustGroup() = 0;
        config("RVQ_Customer_UserLimited", "0");
        c.setting();
        Ids ids = listed();
        EXPECT_TRUE(c.holds(ids)) << ::testing::PrintToString(ids);
    }
}

// Four customers are given or already have different states, and one open list is walked through
// them. Because the same window is used throughout, a control that kept the previous customer's
// state would show up: the ignore mark appears for C003 and must be gone again for C004.
TEST_P(CustomerList, ThePanelFollowsTheHighlightedCustomer) {
    sql("UPDATE DBA.ARCustomer SET CreditStatus = 4 WHERE CustID = 'C004'");
    sql("UPDATE DBA.ARCustomer SET CreditStatus = 2, IgnoreCL_ = 1 WHERE CustID = 'C003'");
    // The two updates together leave C005 as the single customer with status 1, whatever the demo
    // rows held, so exactly one row can be expected to carry the icon.
    sql("UPDATE DBA.ARCustomer SET CustStatus = 1 WHERE CustID = 'C005'");
    sql("UPDATE DBA.ARCustomer SET CustStatus = 0 WHERE CustID <> 'C005'");
    headless::Ui ui;
    ASSERT_TRUE(open_list(ui));
    EXPECT_EQ(ui.caption(), "Customers");
    // Columns count from 0 here, so this is the seventh column.
    EXPECT_EQ(ui.control("?LIST").columns[6].header, "Channel");
    struct Case {
        const char* customer;
        const char* status;
        bool ignore_shown;
        bool sales_disabled;
    };
    for (const Case& c :
         {Case{"C001", "Normal", false, false}, Case{"C003", "Doubthful", true, false},
          Case{"C004", "Need Higher Approval", false, false}, Case{"C007", "Account Closed", false, true}}) {
        SCOPED_TRACE(c.customer);
        highlight(ui, c.customer);
        EXPECT_EQ(ui.control("?Loc:CreditStatus").value, c.status);
        EXPECT_EQ(ui.control("?Ignore").hidden, !c.ignore_shown);
        EXPECT_EQ(ui.control("?SalesHistory").disabled, c.sales_disabled);
        EXPECT_EQ(ui.control("?OutstandingOrder").disabled, c.sales_disabled);
    }
    // The prospect's row draws the icon in column "S", the others none.
    Ids ids = column(ui, 1);
    auto rows = ui.control("?LIST").rows;
    // The loop ends with the shorter of the two lists, so neither index can run past its end. A
    // row with no icons counts as an empty name, the same as a row whose first icon is empty.
    for (size_t i = 0; i < ids.size() && i < rows.size(); ++i) {
        std::string icon = rows[i].icons.empty() ? "" : rows[i].icons[0];
        EXPECT_EQ(icon, ids[i] == "C005" ? "~yes3.ico" : "") << ids[i];
    }
}

// At 2 places 0.004 and 0.003 each round to 0.00, so both lines of INV-K1 are hidden, yet the
// total adds the unrounded amounts: 25.007 shows as 25.01. Summing the visible line alone would
// give 25.00. At 4 places nothing rounds away, and the total reads 25.0070.
TEST_P(CustomerList, TheInvoiceListHidesWhatRoundsToNothingButTheTotalKeepsIt) {
    // K008 owes 0.004 and 0.003 on one invoice and 25 on another, in the home currency.
    sql("INSERT INTO DBA.ARCustomer (CustID, CustName, GL_GroupID, GroupA_ID) VALUES ('K008', 'Crumbs Ltd', "
        "'DOMESTIC', 1)");
    sql("INSERT INTO DBA.RPTRANSHDR (SiteID, Sys, TrNo, TrDate, TransCode, CustID, Approved, Void_, "
        "CurrencyID, "
        "EntityID, TrManualRef) VALUES ('HQ', 9001, 'INV-K1', '2025-01-02', 3, 'K008', 1, 0, 'USD', "
        "'TRADING', 'R-1')");
    sql("INSERT INTO DBA.RPTRANSHDR (SiteID, Sys, TrNo, TrDate, TransCode, CustID, Approved, Void_, "
        "CurrencyID, "
        "EntityID, TrManualRef) VALUES ('HQ', 9002, 'INV-K2', '2025-01-03', 3, 'K008', 1, 0, 'USD', "
        "'TRADING', 'R-2')");
    // Two instalments on one invoice make two lines in the list, which is why INV-K1 is expected
    // twice at 4 places.
    sql("INSERT INTO DBA.RPPMTSCH (SiteID, Sys, No_, Amount) VALUES ('HQ', 9001, 1, 0.004)");
    sql("INSERT INTO DBA.RPPMTSCH (SiteID, Sys, No_, Amount) VALUES ('HQ', 9001, 2, 0.003)");
    sql("INSERT INTO DBA.RPPMTSCH (SiteID, Sys, No_, Amount) VALUES ('HQ', 9002, 1, 25)");
    struct Case {
        rt::SHORT places;
        Ids numbers;
        const char* total;
    };
    for (const Case& c : {Case{2, {"INV-K2"}, "25.01"}, Case{4, {"INV-K1", "INV-K1", "INV-K2"}, "25.0070"}}) {
        SCOPED_TRACE(c.places);
        // The number of places is set before the list opens, and each round closes its list before
        // the next one sets another number.
        Glo::ARPicturePrice() = c.places;
        headless::Ui ui;
        ASSERT_TRUE(open_list(ui));
        highlight(ui, "K008");
        Ids numbers = column(ui, 1, "?LIST2");
        std::sort(numbers.begin(), numbers.end());
        EXPECT_EQ(numbers, c.numbers);
        EXPECT_EQ(trimmed(ui.control("?Loc:InvoiceTotal").value), c.total);
        ui.press("?EXIT");
    }
}

// One choice control switches between the invoice list with its total and the cheque list with its
// total, and each pair is hidden while the other shows. C002 comes after C001 in the same window,
// so its empty list and 0.00 also prove that the cheques of C001 were cleared.
TEST_P(CustomerList, TheChequeSideListShowsTheUnclearedChequesOfTheCustomer) {
    headless::Ui ui;
    ASSERT_TRUE(open_list(ui));
    EXPECT_TRUE(ui.control("?LIST3").hidden);
    EXPECT_TRUE(ui.control("?Loc:CheckTotal").hidden);
    ui.choose("?Loc:Outstanding", "Outstanding Checks");
    EXPECT_TRUE(ui.control("?LIST2").hidden);
    EXPECT_TRUE(ui.control("?Loc:InvoiceTotal").hidden);
    EXPECT_FALSE(ui.control("?Loc:CheckTotal").hidden);
    struct Case {
        const char* customer;
        Ids cheques;
        const char* total;
    };
    for (const Case& c : {Case{"C001", {"CHQ-000101", "CHQ-000102"}, "1,890.50"}, Case{"C002", {}, "0.00"}}) {
        SCOPED_TRACE(c.customer);
        highlight(ui, c.customer);
        Ids cheques = column(ui, 0, "?LIST3");
        // Sorted because the order of the cheques is not what is tested here. The document number
        // is column 0 in this list, but column 1 in the invoice list.
        std::sort(cheques.begin(), cheques.end());
        EXPECT_EQ(cheques, c.cheques);
        EXPECT_EQ(trimmed(ui.control("?Loc:CheckTotal").value), c.total);
    }
}

TEST_P(CustomerList, AnEmptyListShowsNoInvoicesNorChequesOfAnyone) {
    config("RVQ_Customer_UserLimited", "2");
    // Both views must hold rows of some customer. Otherwise the side lists would be empty anyway,
    // and the checks below would pass without showing that a missing highlight filters everything
    // out.
    ASSERT_GT(count("SELECT COUNT(*) FROM DBA.vInvoiceToPay_Ccy1"), 0);
    ASSERT_GT(count("SELECT COUNT(*) FROM DBA.vCACheckHistoryAROtd"), 0);
    headless::Ui ui;
    ASSERT_TRUE(open_list(ui));
    EXPECT_TRUE(column(ui, 1).empty());
    EXPECT_TRUE(column(ui, 1, "?LIST2").empty());
    EXPECT_EQ(trimmed(ui.control("?Loc:InvoiceTotal").value), "0.00");
    ui.choose("?Loc:Outstanding", "Outstanding Checks");
    EXPECT_FALSE(ui.control("?LIST3").hidden);
    EXPECT_TRUE(column(ui, 0, "?LIST3").empty());
    EXPECT_EQ(trimmed(ui.control("?Loc:CheckTotal").value), "0.00");
}

// The doubled quote is SQL's way to write one quote, so the stored code is O'K. It has to reach
// both the filter of the invoice list and the query of the total intact; an unescaped quote would
// end the SQL text early, which the check for a message catches.
TEST_P(CustomerList, TheTotalOfACustomerWithAQuoteInItsCode) {
    sql("INSERT INTO DBA.ARCustomer (CustID, CustName, GL_GroupID, GroupA_ID) VALUES ('O''K', 'Quote Ltd', "
        "'DOMESTIC', 1)");
    sql("INSERT INTO DBA.RPTRANSHDR (SiteID, Sys, TrNo, TrDate, TransCode, CustID, Approved, Void_, "
        "CurrencyID, "
        "EntityID) VALUES ('HQ', 9003, 'INV-Q1', '2025-01-02', 3, 'O''K', 1, 0, 'USD', 'TRADING')");
    sql("INSERT INTO DBA.RPPMTSCH (SiteID, Sys, No_, Amount) VALUES ('HQ', 9003, 1, 12.5)");
    headless::Ui ui;
    ASSERT_TRUE(open_list(ui));
    highlight(ui, "O'K");
    EXPECT_FALSE(ui.has_message()) << ui.message().text;
    EXPECT_EQ(column(ui, 1, "?LIST2"), Ids{"INV-Q1"});
    EXPECT_EQ(trimmed(ui.control("?Loc:InvoiceTotal").value), "12.50");
}

TEST_P(CustomerList, ServiceHistoryShowsOnlyWithItsSetting) {
    for (auto [value, hidden] : {std::pair{"0", true}, std::pair{"", true}, std::pair{"1", false}}) {
        SCOPED_TRACE(value);
        // The empty value stands for a setting that has no row at all, which must hide the button
        // just as "0" does.
        if (*value)
            config("IN_ShowServiceHistory", value);
        else
            sql("DELETE FROM DBA.QZCONFIG WHERE ConfigKey = 'IN_ShowServiceHistory'");
        headless::Ui ui;
        ASSERT_TRUE(open_list(ui));
        EXPECT_EQ(ui.control("?ServiceHistory").hidden, hidden);
        ui.press("?EXIT");
    }
}

TEST_P(CustomerList, ServiceHistoryShowsTheServiceItemsShippedToTheHighlightedCustomer) {
    config("IN_ShowServiceHistory", "1");
    only("TINSERVICEHISTORY", {1});
    headless::Ui ui;
    ASSERT_TRUE(open_list(ui));
    // C001 was shipped a delivery (a service) and chairs; C002's installation is not shipped yet.
    for (auto [customer, items] : {std::pair{"C001", Ids{"SRV-DELIVERY"}}, std::pair{"C002", Ids{}}}) {
        SCOPED_TRACE(customer);
        highlight(ui, customer);
        // The service history opens over the list for the highlighted customer. It has to be
        // closed again, back to the caption "Customers", before the next round can highlight
        // another row.
        ASSERT_TRUE(ui.press("?ServiceHistory"));
        ASSERT_EQ(ui.caption(), "Service History") << ui.message().text;
        EXPECT_EQ(ui.control("?Loc:CustID").value, customer);
        EXPECT_EQ(column(ui, 2), items);
        ui.press("?EXIT");
        ASSERT_EQ(ui.caption(), "Customers");
    }
}

TEST_P(CustomerList, PrintShowsTheCustomerMasterReport) {
    suite::fill_report_demo(conn());
    // Declared ahead of the window, so the folder outlives it and the printed file can still be
    // read below. Both folders must be set before the print is pressed.
    reporttest::TempDir documents;
    suite::set_reports_folder(reporttest::shipped_reports());
    suite::set_documents_folder(documents.path());
    headless::Ui ui;
    ASSERT_TRUE(open_list(ui));
    ASSERT_TRUE(ui.press("?Print"));
    EXPECT_FALSE(ui.has_message()) << ui.message().text;
    ASSERT_EQ(ui.documents().size(), 1u);
    EXPECT_EQ(ui.documents()[0].title, "Master AR Customer");
    EXPECT_EQ(ui.documents()[0].report, "1510031.report");
    std::string pdf = reporttest::pdf_text(ui.documents()[0].path);
    EXPECT_THAT(pdf, HasSubstr("Master AR Customer"));
    EXPECT_THAT(pdf, HasSubstr("Harbour Office Supplies"));
}

// Buttons without their right are hidden, unlike the sales buttons of a closed account, which stay
// visible but disabled. The statement button shows that the others are left alone.
TEST_P(CustomerList, RightsTakeTheListsButtonsAway) {
    only("TARCustomer", {1, 2, 3, 4, 6, 7, 8, 9});  // no "Print", no "Outstanding Order"
    headless::Ui ui;
    ASSERT_TRUE(open_list(ui));
    EXPECT_TRUE(ui.control("?Print").hidden);
    EXPECT_TRUE(ui.control("?OutstandingOrder").hidden);
    EXPECT_FALSE(ui.control("?CustStatement").hidden);
}

TEST_P(CustomerList, ACustomerInsertedFromTheListIsListedWithItsPanel) {
    headless::Ui ui;
    ASSERT_TRUE(open_list(ui));
    ASSERT_TRUE(ui.press("?Insert"));
    EXPECT_EQ(ui.caption(), "Record Will Be Added");
    ui.type("?ARC7:CUSTID", "A000");
    ui.type("?ARC7:CUSTNAME", "Alpha Stores");
    ui.type("?ARC7:CITY", "Seaside");
    // The group choices are made after changing to tab 2, and the representative and collector
    // after changing to tab 5.
    ui.tab("?CURRENTTAB", 2);
    ui.choose("?GROUPASTR", "Direct, office");
    ui.choose("?GROUPBSTR", "Port City");
    ui.choose("?GROUPCSTR", "Small accounts");
    ui.choose("?ARG:DESCRIPTION", "Domestic customers");
    ui.type("?ARC7:AREAID", "E-PORT");
    ui.tab("?CURRENTTAB", 5);
    ui.type("?ARC7:SALESREPID", "SR01");
    ui.type("?ARC7:COLLECTORID", "COL01");
    ui.press("?OK");
    // The caption returns to the list only if the form accepted the record. If it did not, the
    // failure names the control that has the focus, a hint at the entry that was refused.
    ASSERT_EQ(ui.caption(), "Customers") << ui.focused();
    Ids ids = column(ui, 1);
    ASSERT_NE(std::find(ids.begin(), ids.end(), "A000"), ids.end());
    highlight(ui, "A000");
    EXPECT_EQ(ui.control("?ARC7:City").value, "Seaside");
    EXPECT_EQ(ui.control("?ARS5:Name_").value,
              conn().query_value("SELECT Name_ FROM DBA.ARSALESREP WHERE SalesRepID = 'SR01'")->as_text());
    // No credit status was entered above, so this text comes from the value a new customer starts
    // with.
    EXPECT_EQ(ui.control("?Loc:CreditStatus").value, "Normal");
}

// The setting decides where the defaults live: the ini file for "0", the per-login store for "1".
// It is set before anything is stored, so storing and clearing both run under it.
TEST_P(CustomerList, ClosingTheListClearsTheFormsSavedDefaults) {
    for (const char* per_login : {"0", "1"}) {
        SCOPED_TRACE(std::string("RVQ_UserLimited ") + per_login);
        config("RVQ_UserLimited", per_login);
        // The key comes before the section in this call, while the pairs below name the section
        // first. TaxID is not stored here, but is expected to be cleared like the rest.
        suite::store_remembered_text("CustName", "ID", "Kept Name", suite::kArIni);
        suite::store_remembered_text("AreaID", "GROUPING", "E-PORT", suite::kArIni);
        suite::store_remembered_text("DayToCollect", "Other_Info", "3", suite::kArIni);
        headless::Ui ui;
        ASSERT_TRUE(open_list(ui));
        ui.press("?EXIT");
        ASSERT_TRUE(ui.finished());
        bool in_ini = std::string(per_login) == "0";
        for (auto [section, key] :
             {std::pair{"ID", "CustName"}, std::pair{"GROUPING", "AreaID"},
              std::pair{"Other_Info", "DayToCollect"}, std::pair{"Tax_Info", "TaxID"}}) {
            if (in_ini) {
                // Clearing writes an empty value and keeps the key, so its presence is checked
                // apart from its value.
                EXPECT_TRUE(ini_has(section, key)) << key;
                EXPECT_EQ(ini(section, key), "") << key;
            } else {
                EXPECT_EQ(preserved(section, key), "") << key;
            }
        }
    }
}

// TEST_P cases run only for parameters supplied by an instantiation, so this line is what makes
// the cases above run at all.
DEBKO_INSTANTIATE_ENGINES(CustomerList);

}  // namespace
