// Printing tax invoices: which invoices the list offers, the report file and
// parameters by format flag, date and entity setting, the buttons by COAID,
// and the copy count the copy prints use.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "debko/tax/tax.h"
#include "runtime/ini.h"
#include "suite/config.h"
#include "suite/crystalrpt.h"
#include "tax_fixture.h"

namespace {

using Params = std::vector<std::pair<std::string, std::string>>;

// The two T invoices are the ones the list shows. Each X invoice fails a condition of the list, so
// a filter that stops working shows up as an extra number.
class TaxReport : public tax_test::TaxTest {
  protected:
    void SetUp() override {
        TaxTest::SetUp();
        add_invoice({.no = "T2006", .tax_date = rt::make_date(2006, 12, 31), .tax_no = "TR-1", .coaid = 1});
        // One day later than T2006, on the other side of the year change that decides the Old_
        // parameter. It sets no coaid and gets the simple buttons, while T2006 with coaid 1 gets
        // the standard ones.
        add_invoice({.no = "T2007", .tax_date = rt::make_date(2007, 1, 1), .tax_no = "TR-2"});
        add_invoice({.no = "X-NOTAX", .tax_calc = "N", .tax_no = "TR-3"});
        add_invoice({.no = "X-NONUMBER"});
        // Five spaces must count as no tax number, just like the number X-NONUMBER leaves out.
        add_invoice({.no = "X-BLANKS", .tax_no = "     "});
        add_invoice({.no = "X-FEB", .tax_no = "TR-4"});
        // The period is moved by SQL after the insert, so X-FEB has a tax number like the listed
        // invoices and is kept out by its PeriodID.
        sql("UPDATE DBA.RPTRANSHDR SET PeriodID = 23 WHERE TrNo = 'X-FEB'");
        add_invoice({.no = "X-TYPE", .type = "XS", .tax_no = "TR-5"});
        add_invoice({.site = "NORTH", .no = "X-SITE", .tax_no = "TR-6"});
        context_->SiteID1 = "HQ";
        context_->SiteID2 = "HQ";
    }
    void open(headless::Ui& ui) {
        start(ui, [] { debko::TTaxReport(); });
    }
    // Index 2 of a list row is the invoice number. The list order is kept, which also pins down
    // the positions the other tests pick: T2006 is row 1 and T2007 row 2.
    std::vector<std::string> numbers(const headless::Ui& ui) {
        std::vector<std::string> out;
        for (const auto& r : ui.rows("?List")) out.push_back(r.at(2));
        return out;
    }
};

TEST_P(TaxReport, OnlyNumberedTaxedInvoicesOfThePeriodSiteAndLoginsTypesAreListed) {
    headless::Ui ui;
    open(ui);
    EXPECT_EQ(ui.caption(), "Print Tax Invoice");
    EXPECT_EQ(numbers(ui), (std::vector<std::string>{"T2006", "T2007"}));
}

// The date decides Old_: 31 December 2006 gives "1" and 1 January 2007 gives "0". Flag 1 changes
// the file name and the parameter names too, from No_ to @No.
TEST_P(TaxReport, TheFileAndParametersFollowTheFlagTheDateAndTheEntitySetting) {
    struct Case {
        const char* what;
        int flag;
        bool multi;
        long row;
        const char* button;
        std::string report;
        Params params;
    } cases[] = {
        {"standard, before 2007",
         0,
         false,
         1,
         "?PrintStd",
         "ARStandardFP.report",
         {{"No_", "T2006"}, {"EntityID_", "TRADING"}, {"Old_", "1"}}},
        {"simple, from 2007",
         0,
         false,
         2,
         "?PrintSimple",
         "ARSimpleFP.report",
         {{"No_", "T2007"}, {"EntityID_", "TRADING"}, {"Old_", "0"}}},
        {"second format",
         1,
         false,
         1,
         "?PrintStd",
         "AR_FStandardFP.report",
         {{"@No", "T2006"}, {"@EntityID", "TRADING"}, {"@Old", "1"}}},
        {"one tax entity",
         0,
         true,
         2,
         "?PrintSimple",
         "ARSimpleFP.report",
         {{"No_", "T2007"}, {"EntityID_", "DISTRIB"}, {"Old_", "0"}}},
    };
    // Set for all the cases, but only the last one, with AR_MultiEntityTax at "1", prints DISTRIB.
    // The others still expect TRADING, so the default entity must have no effect by itself.
    config("AR_DefaultEntityTax", "DISTRIB");
    config("RVQ_UserLimited", "2");  // the flag is per user for any non-zero value
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        config("AR_MultiEntityTax", c.multi ? "1" : "0");
        suite::SETPRESERVED("AR", "ANN", "Tax Report", std::to_string(c.flag), "AR Report Setting");
        headless::Ui ui;
        open(ui);
        ASSERT_TRUE(ui.pick_row("?List", c.row));
        ASSERT_TRUE(ui.press(c.button));
        // Stops the test when nothing was printed, because back() on an empty vector is undefined.
        ASSERT_FALSE(ui.documents().empty());
        EXPECT_EQ(ui.documents().back().report, c.report);
        EXPECT_EQ(ui.documents().back().parameters, c.params);
        EXPECT_FALSE(ui.documents().back().direct);
        ASSERT_TRUE(ui.press("?EXIT"));
    }
}

TEST_P(TaxReport, TheRowsCoaidChoosesTheStandardOrTheSimpleButtons) {
    headless::Ui ui;
    open(ui);
    // Both rows are picked in the same window, so the buttons have to switch as the selection
    // moves and not just once at opening. Row 1 enables the standard controls and disables the
    // simple ones; row 2 does the reverse.
    for (auto [row, standard] : {std::pair{1L, true}, std::pair{2L, false}}) {
        SCOPED_TRACE(row);
        ASSERT_TRUE(ui.pick_row("?List", row));
        for (const char* c : {"?PrintStd", "?PrintStd:Text", "?PrintStdCopy"})
            EXPECT_EQ(ui.control(c).disabled, !standard) << c;
        for (const char* c : {"?PrintSimple", "?PrintSimple:Text", "?PrintSimpleCopy"})
            EXPECT_EQ(ui.control(c).disabled, standard) << c;
    }
}

TEST_P(TaxReport, CopyPrintsUseTheRememberedCount) {
    config("RVQ_UserLimited", "1");
    {
        headless::Ui ui;
        // The count is entered in its own window and nothing is handed to the report windows
        // opened below, so the 3 they print has to come from the stored setting.
        start(ui, [] { debko::NumberOfCopy(); });
        EXPECT_EQ(ui.caption(), "Number Of Copy ");
        ASSERT_TRUE(ui.type("?Loc:Copies", "3"));
        ASSERT_TRUE(ui.press("?OK"));
        EXPECT_TRUE(ui.finished());
    }
    struct Case {
        long row;
        const char* button;
    } cases[] = {{1, "?PrintStdCopy"}, {2, "?PrintSimpleCopy"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        headless::Ui ui;
        open(ui);
        ASSERT_TRUE(ui.pick_row("?List", c.row));
        ASSERT_TRUE(ui.press(c.button));
        ASSERT_FALSE(ui.documents().empty());
        EXPECT_TRUE(ui.documents().back().direct);
        EXPECT_EQ(ui.documents().back().copies, 3);
        ASSERT_TRUE(ui.press("?EXIT"));
    }
}

TEST_P(TaxReport, WithoutPerUserSettingsTheFormatFlagIsReadFromThePpIni) {
    config("RVQ_UserLimited", "0");
    // A login's own flag counts only when settings are kept per user.
    suite::SETPRESERVED("AR", "ANN", "Tax Report", "1", "AR Report Setting");
    // The order of the cases matters. An entry written to PP.INI is still there for the next case,
    // so the case without one runs first, and the last overwrites "1" with "0" to show the first
    // format coming back.
    struct Case {
        const char* what;
        const char* entry;  // nullptr: none written
        const char* report;
    } cases[] = {
        {"no entry", nullptr, "ARStandardFP.report"},
        {"second format", "1", "AR_FStandardFP.report"},
        {"first format", "0", "ARStandardFP.report"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.entry) ASSERT_TRUE(rt::ini_put(".\\PP.INI", "AR Report Setting", "Tax Report", c.entry));
        headless::Ui ui;
        open(ui);
        ASSERT_TRUE(ui.pick_row("?List", 1));
        ASSERT_TRUE(ui.press("?PrintStd"));
        ASSERT_FALSE(ui.documents().empty());
        EXPECT_EQ(ui.documents().back().report, c.report);
        ASSERT_TRUE(ui.press("?EXIT"));
    }
}

TEST_P(TaxReport, CopyCountsArePerLoginOnlyWhenSettingsArePerUser) {
    // The list offers only the types a login may use, so BOB needs SI before he can pick row 1.
    sql("INSERT INTO DBA.RPTRTYPEUSERS (TrType, LoginID) VALUES ('SI', 'BOB')");
    auto set_count = [&](const char* login, const char* copies) {
        context_->CurrentLogin = login;
        headless::Ui ui;
        start(ui, [] { debko::NumberOfCopy(); });
        ASSERT_TRUE(ui.type("?Loc:Copies", copies));
        ASSERT_TRUE(ui.press("?OK"));
        EXPECT_TRUE(ui.finished());
    };
    // Uses EXPECT because the lambda returns a value, and gtest's ASSERT macros need a function
    // returning void. With no document it returns -1, which matches no expected count.
    auto printed = [&](const char* login) {
        context_->CurrentLogin = login;
        headless::Ui ui;
        open(ui);
        EXPECT_TRUE(ui.pick_row("?List", 1));
        EXPECT_TRUE(ui.press("?PrintStdCopy"));
        int copies = ui.documents().empty() ? -1 : ui.documents().back().copies;
        EXPECT_TRUE(ui.press("?EXIT"));
        return copies;
    };
    // ANN stores 3, then BOB stores 2. With "1" each login keeps its own count, so they print 3
    // and 2. With "0" both write the same one, so BOB's later 2 is also what ANN prints.
    struct Case {
        const char* limited;
        int ann, bob;  // what each login's copy print makes
    } cases[] = {{"1", 3, 2}, {"0", 2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.limited);
        config("RVQ_UserLimited", c.limited);
        set_count("ANN", "3");
        set_count("BOB", "2");
        EXPECT_EQ(printed("ANN"), c.ann);
        EXPECT_EQ(printed("BOB"), c.bob);
    }
    // The last round ran with shared settings, so the INI file must hold the 2 that BOB stored
    // last.
    EXPECT_EQ(rt::ini_get(".\\AR.INI", "Info_Print", "NumberOfCopy_Tax"), "2");
    context_->CurrentLogin = "ANN";
}

// No count is entered here, so the copy print has to fall back to 1.
TEST_P(TaxReport, ACountNeverStoredPrintsOneCopy) {
    config("RVQ_UserLimited", "1");
    headless::Ui ui;
    open(ui);
    ASSERT_TRUE(ui.pick_row("?List", 2));
    ASSERT_TRUE(ui.press("?PrintSimpleCopy"));
    ASSERT_FALSE(ui.documents().empty());
    EXPECT_TRUE(ui.documents().back().direct);
    EXPECT_EQ(ui.documents().back().copies, 1);
    ASSERT_TRUE(ui.press("?EXIT"));
}

TEST_P(TaxReport, NoPrintGoesOnWhenItsReportDoesNotLoad) {
    auto shipped = suite::reports_folder();
    // The process id in the name keeps test processes that run at the same time from sharing, and
    // removing, one folder.
    auto empty = std::filesystem::temp_directory_path() / ("taxreport-empty-" + std::to_string(::getpid()));
    std::filesystem::create_directories(empty);
    // Set before the window opens, so none of the four prints can find its report. The shipped
    // folder is put back at the end for whatever runs next in this process.
    suite::set_reports_folder(empty);
    headless::Ui ui;
    open(ui);
    for (auto [row, button] : {std::pair{1L, "?PrintStd"}, std::pair{1L, "?PrintStdCopy"},
                               std::pair{2L, "?PrintSimple"}, std::pair{2L, "?PrintSimpleCopy"}}) {
        SCOPED_TRACE(button);
        ASSERT_TRUE(ui.pick_row("?List", row));
        ASSERT_TRUE(ui.press(button));
        // The press itself succeeds and the failed load stays silent: no message here and, as
        // checked after the loop, no document.
        EXPECT_FALSE(ui.has_message());
    }
    EXPECT_TRUE(ui.documents().empty());
    ASSERT_TRUE(ui.press("?EXIT"));
    suite::set_reports_folder(shipped);
    std::filesystem::remove_all(empty);
}

DEBKO_INSTANTIATE_ENGINES(TaxReport);

}  // namespace
