// The documents a batch-print run lists: the kind, not void, the site,
// entity, period, number (byte order) and date ranges, the file per document
// (the customer's form-set form, "-" when it names none, else the file
// passed), and a run number that rows already carry is refused.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "../payment/payment_fixture.h"
#include "appframe/errors.h"
#include "appframe/filemanager.h"
#include "debko/demo.h"
#include "debko/dict/procedures.h"
#include "debko/dict/tables.h"
#include "debko/inquiry/inquiry.h"
#include "runtime/date.h"
#include "suite/crystalrpt.h"
#include "suite/dbproc/objects.h"
#include "suite/dbproc/registry.h"
#include "suite/globals.h"
#include "suite/sqltext.h"
#include "suite/test_report_support.h"
#include "support/db_fixture.h"
#include "support/module_fixture.h"

namespace {

using payment_test::Doc;

// Tests batch printing at three levels: the stored procedure alone, the window that calls it, and
// the demo data. BatchPrintRun seeds documents that each differ in one respect, calls the
// procedure through run() and reads the listed rows back by run number with rows().
// BatchPrintWindow inherits those documents, sets the period and range globals the window starts
// from, and follows a run through messages, printing and counting. The rows in QZBATCHPRINT link
// listing and printing, and the window tests expect them gone once the run ends. BatchPrintDemo
// uses the demo rows instead.
class BatchPrintRun : public payment_test::PaymentTest {
  protected:
    void SetUp() override {
        PaymentTest::SetUp();
        // F1 has the form set FS and N1 has none. The quote in O'K, here and in the site and
        // entity, checks that such values survive every statement they pass through.
        sql("INSERT INTO DBA.ARCUSTOMER (CustID, CustName, CurrencyID, FormSetID) VALUES ('F1', 'Forms', "
            "'USD', "
            "'FS'), ('N1', 'Plain', 'USD', '')");
        // For kind 3, entity O'K and numbers A to Z, only A1, A2 and B1 qualify. The others fall
        // out for one reason each: A3 is void, a1 sorts after Z by bytes, P1 is of kind 14 and A4
        // belongs to entity B.
        header({.site = "O'K", .sys = 1, .trno = "A1", .customer = "F1", .entity = "O'K"});
        header({.site = "O'K", .sys = 2, .trno = "A2", .customer = "N1", .entity = "O'K"});
        header({.site = "O'K", .sys = 3, .trno = "A3", .customer = "F1", .entity = "O'K", .void_ = 1});
        header({.site = "O'K", .sys = 4, .trno = "B1", .customer = "F1", .entity = "O'K"});
        header(
            {.site = "O'K", .sys = 5, .trno = "a1", .customer = "N1", .entity = "O'K"});  // sorts after "Z"
        header({.site = "O'K", .sys = 6, .trno = "P1", .trans = 14, .customer = "N1", .entity = "O'K"});
        header({.site = "O'K", .sys = 7, .trno = "A4", .customer = "N1", .entity = "B"});
        // Gives all the documents the type the form below is filed under, so P1 is left out by its
        // TransCode and not by its type.
        sql("UPDATE DBA.RPTRANSHDR SET TrType = 'INV'");
        // A later date than the 10 March limit used in one case, which therefore drops B1 alone.
        sql("UPDATE DBA.RPTRANSHDR SET TrDate = '2024-03-20' WHERE TrNo = 'B1'");
        // A form for invoices of type INV at print number 41 only.
        sql("INSERT INTO DBA.QZFORM (FormSetID, EntityID, TrType, PrintNo, ReportFile) VALUES ('FS', 'O''K', "
            "'INV', 41, 'forms/fs_invoice.report')");
    }
    static bool run(int number, int print_no, int use_form_set, const char* to_date = "2024-03-31",
                    const char* from_no = "A", const char* to_no = "Z") {
        suite::SqlReply q;
        // The two O'K pairs are the from and to ends of the site and entity ranges, so each range
        // covers a single value. The result is false when the procedure refuses.
        return q.call("DBA.RP_BatchPrint", {number, "O'K", "O'K", "O'K", "O'K", 1, "PAY         ", 3,
                                            "2024-03-01", to_date, from_no, to_no, use_form_set, print_no,
                                            "default.report", "1510062                         "});
    }
    static std::vector<std::string> rows(int number) {
        std::vector<std::string> out;
        auto st =
            conn().prepare("SELECT TrNo, ReportFile FROM DBA.QZBATCHPRINT WHERE SessionID = ? ORDER BY TrNo");
        st->bind(1, rt::Value::from_int(number));
        // Both columns are clipped, so the expected strings need no trailing blanks.
        while (st->step())
            out.push_back(std::string(rt::clip(st->column(0).as_text())) + " " +
                          std::string(rt::clip(st->column(1).as_text())));
        return out;
    }
};

TEST_P(BatchPrintRun, ListsTheKindsLiveDocumentsInTheRangesWithTheirFile) {
    struct Case {
        int number, print_no, use_form_set;
        const char* to_date;
        const char* from_no;
        const char* to_no;
        std::vector<std::string> rows;
    };
    // Run 1 gives F1's documents the form and A2 the passed file, as N1 has no form set. Run 2
    // asks for print number 42, for which FS has no form, hence "-". Run 3 ignores form sets. Run
    // 5 lists A2 only: A1 lies before the range, and B1 is greater than its end "B". Run 6 finds
    // nothing and still succeeds.
    const Case cases[] = {
        {1,
         41,
         1,
         "2024-03-31",
         "A",
         "Z",
         {"A1 forms/fs_invoice.report", "A2 default.report", "B1 forms/fs_invoice.report"}},
        {2, 42, 1, "2024-03-31", "A", "Z", {"A1 -", "A2 default.report", "B1 -"}},
        {3, 41, 0, "2024-03-31", "A", "Z", {"A1 default.report", "A2 default.report", "B1 default.report"}},
        {4, 41, 0, "2024-03-10", "A", "Z", {"A1 default.report", "A2 default.report"}},
        {5, 41, 0, "2024-03-31", "A2", "B", {"A2 default.report"}},
        {6, 41, 0, "2024-03-31", "C", "D", {}},
    };
    // Each case has its own run number, as a number that rows already carry would be refused.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        ASSERT_TRUE(run(c.number, c.print_no, c.use_form_set, c.to_date, c.from_no, c.to_no));
        EXPECT_EQ(rows(c.number), c.rows);
    }
}

TEST_P(BatchPrintRun, ARunNumberInUseIsRefusedAndWritesNothing) {
    ASSERT_TRUE(run(7, 41, 0));
    // The second call turns form sets on, so any row it wrote would show as a form file among the
    // default ones.
    EXPECT_FALSE(run(7, 41, 1));
    EXPECT_EQ(rows(7),
              (std::vector<std::string>{"A1 default.report", "A2 default.report", "B1 default.report"}));
}

// Two runs drawing one number at once: one takes it, the other is refused
// and writes nothing, so each run's rows are only its own.
TEST_P(BatchPrintRun, TwoRunsDrawingOneNumberAtOnceNeverShareIt) {
    std::atomic<int> listed{0}, refused{0};
    std::vector<std::thread> threads;
    // print_no is captured by value because it changes with each turn of the loop; the counters
    // are shared by reference and are atomic for that reason.
    for (int print_no : {41, 42})
        threads.emplace_back(suite::in_this_context([&, print_no] {
            // A failure with any other text is counted in neither total, so the two checks for 1
            // below would catch it.
            if (run(9, print_no, 1))
                ++listed;
            else if (af::FILEERROR().find("Batch print run 9 is in use.") != std::string::npos)
                ++refused;
            // The thread closes the connection it used before it ends.
            af::close_connection();
        }));
    for (auto& t : threads) t.join();
    EXPECT_EQ(listed.load(), 1);
    EXPECT_EQ(refused.load(), 1);
    // Either run's rows, never a mix: print number 42 names no form ("-").
    const std::vector<std::string> got = rows(9);
    // The two threads use different print numbers so that the winner can be recognised by its
    // files.
    const std::vector<std::string> first = {"A1 forms/fs_invoice.report", "A2 default.report",
                                            "B1 forms/fs_invoice.report"};
    const std::vector<std::string> second = {"A1 -", "A2 default.report", "B1 -"};
    EXPECT_TRUE(got == first || got == second) << ::testing::PrintToString(got);
}

TEST(BatchPrintTitle, NamesThePlaceOfTheButtonAndTheKind) {
    struct Case {
        int kind, print_no;
        const char* title;
    };
    // The digit is not the last one of the print number: 41 and 66 both give 1, while 45 and 50
    // both give 5, which fits buttons counted in groups of five. Kind 99 has no name, so its title
    // ends in a blank.
    for (const Case& c :
         {Case{3, 41, "AR Batch Print1 Sales Invoice"}, Case{14, 66, "AR Batch Print1 Payment"},
          Case{4, 50, "AR Batch Print5 Sales Return Invoice"}, Case{99, 45, "AR Batch Print5 "}}) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(debko::batch_print_title(c.kind, c.print_no), c.title);
    }
}

class BatchPrintWindow : public BatchPrintRun {
  protected:
    void SetUp() override {
        BatchPrintRun::SetUp();
        sql("INSERT INTO DBA.QZPERIOD (PeriodID, Description, StartDate, EndDate, ClosingRateID) VALUES (1, "
            "'P1', "
            "'2024-03-01', '2024-03-31', 0)");
        // The window reads its period and ranges from these globals, so they must be set before it
        // is opened.
        Glo::CurrentPeriod() = 1;
        Glo::SiteID1() = "O'K";
        Glo::SiteID2() = "O'K";
        Glo::Entity1() = "O'K";
        Glo::Entity2() = "O'K";
        Glo::ARUseFormSet() = 1;
    }
    // Kind, print number, file and starting number are fixed, and only the date varies. Print
    // number 42 has no form in FS, and missing.report does not load.
    static void open(headless::Ui& ui, const char* date) {
        const rt::LONG d = rt::parse_iso_date(date).value();
        start(ui, [d] { debko::ARBatchPrint(3, 42, "missing.report", "A1", d, "1510062"); });
    }
};

TEST_P(BatchPrintWindow, TheDatesStartInThePeriodAndAreRefusedOutsideIt) {
    struct Case {
        const char* date;
        const char* shown;
    };
    // A date before the period becomes its first day, one inside it stays, and one after it
    // becomes its last day. Both date fields start with the same value.
    for (const Case& c : {Case{"2024-02-10", "01-03-2024"}, Case{"2024-03-15", "15-03-2024"},
                          Case{"2024-05-01", "31-03-2024"}}) {
        SCOPED_TRACE(c.date);
        headless::Ui ui;
        open(ui, c.date);
        EXPECT_EQ(ui.caption(), "AR Batch Print2 Sales Invoice");
        EXPECT_EQ(payment_test::trimmed(ui.control("?FROMDATE").value), c.shown);
        EXPECT_EQ(payment_test::trimmed(ui.control("?TODATE").value), c.shown);
        EXPECT_EQ(payment_test::trimmed(ui.control("?TONO").value), "Z");
        ui.press("?CANCELBUTTON");
        EXPECT_TRUE(ui.finished());
    }
    headless::Ui ui;
    open(ui, "2024-03-15");
    // The date is checked as soon as it is entered, without OK, and after the message the field is
    // empty.
    ui.type("?TODATE", "01-04-2024");
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().text,
              "Transaction Date must be between 01-03-2024 and 31-03-2024 for this period");
    ui.answer(rt::Button::Ok);
    EXPECT_EQ(payment_test::trimmed(ui.control("?TODATE").value), "");
    ui.press("?CANCELBUTTON");
}

TEST_P(BatchPrintWindow, TheOrderOfTheRangesIsChecked) {
    struct Case {
        const char* control;
        const char* text;
        const char* message;
    };
    // The window starts with number A1 and both dates at 15 March. A0 as the end lies before A1,
    // and 20 March as the start lies after the end date. Both are caught on OK rather than on
    // entry.
    for (const Case& c :
         {Case{"?TONO", "A0", "To Transaction No must be greater or equal with From Transaction No"},
          Case{"?FROMDATE", "20-03-2024",
               "To Transaction Date must be greater or equal with From Transaction Date"}}) {
        SCOPED_TRACE(c.control);
        headless::Ui ui;
        open(ui, "2024-03-15");
        ui.type(c.control, c.text);
        ui.press("?OKBUTTON");
        ASSERT_TRUE(ui.has_message());
        EXPECT_EQ(ui.message().text, c.message);
        ui.answer(rt::Button::Ok);
        EXPECT_FALSE(ui.finished());
        ui.press("?CANCELBUTTON");
    }
    // The order is checked before the run is listed, so no rows were written.
    EXPECT_EQ(count("QZBATCHPRINT"), 0);
}

TEST_P(BatchPrintWindow, MissingFormsAreReportedUncountedAndTheRunsRowsGo) {
    headless::Ui ui;
    open(ui, "2024-03-01");
    // The window opens with both dates at 1 March; without the wider end date B1, dated 20 March,
    // would not be listed.
    ui.type("?TODATE", "31-03-2024");
    ui.press("?OKBUTTON");
    // A1 and B1 name no form at print number 42; A2 prints with a file that does not load.
    for (const char* no : {"A1", "B1"}) {
        SCOPED_TRACE(no);
        ASSERT_TRUE(ui.has_message());
        EXPECT_EQ(ui.message().text,
                  std::string("Specified Printout Form for Transaction No = ") + no + " not found.");
        ui.answer(rt::Button::Ok);
    }
    // A2 brings no message of its own: after the two for the missing forms the run is over.
    EXPECT_TRUE(ui.finished());
    EXPECT_EQ(count("QZBATCHPRINT"), 0);
    // A2 was listed but could not be printed, so it is not counted either.
    EXPECT_EQ(count("RPTRANSHDR", "COALESCE(Printed, 0) <> 0"), 0);
}

// A run printed straight away is one document in run order, one page per
// document, each read through the run's number and its own number; every
// printed document counts once.
TEST_P(BatchPrintWindow, ARunPrintsAsOneDocumentInRunOrderAndCountsEachDocument) {
    suite::set_reports_folder(suite::default_reports_folder());
    // These rows bind the report's two parameters to the run number and document number of the
    // batch row being printed, so each page shows its own document.
    sql("INSERT INTO DBA.QZ_PRINTBUTTONPARAMETER (ReportID, ParamName, ParamType, ValueKind, ParamValue) "
        "VALUES "
        "('1510062', 'SessionID', 'Text', 'E', 'QZB:SessionID'), ('1510062', 'TrNo', 'Text', 'E', "
        "'QZB:TrNo')");
    // Puts the counter at 255 to test its upper end: printing B1 must leave it there, neither
    // wrapping to 0 nor going on to 256.
    sql("UPDATE DBA.RPTRANSHDR SET Printed = 255 WHERE TrNo = 'B1'");
    // With form sets off, all three documents use the passed file, so F1's form plays no part.
    Glo::ARUseFormSet() = 0;
    headless::Ui ui;
    const rt::LONG d = rt::parse_iso_date("2024-03-01").value();
    start(ui, [d] { debko::ARBatchPrint(3, 41, "ar_batch.report", "A1", d, "1510062"); });
    ui.type("?TODATE", "31-03-2024");
    ui.press("?OKBUTTON");
    EXPECT_FALSE(ui.has_message()) << ui.message().text;
    EXPECT_TRUE(ui.finished());
    ASSERT_EQ(ui.documents().size(), 1u);
    const rt::DocumentState& doc = ui.documents()[0];
    EXPECT_TRUE(doc.direct);
    EXPECT_EQ(doc.title, "AR Batch Print1 Sales Invoice");
    const std::string text = reporttest::pdf_text(doc.path);
    EXPECT_EQ(reporttest::pdf_pages(text), 3);
    size_t a1 = text.find("Document A1"), a2 = text.find("Document A2"), b1 = text.find("Document B1");
    // These checks are fatal because npos is the largest value: a missing B1 would otherwise pass
    // the order check below.
    ASSERT_NE(a1, std::string::npos) << text;
    ASSERT_NE(a2, std::string::npos) << text;
    ASSERT_NE(b1, std::string::npos) << text;
    EXPECT_LT(a1, a2);
    EXPECT_LT(a2, b1);
    EXPECT_EQ(count("QZBATCHPRINT"), 0);
    EXPECT_EQ(count("RPTRANSHDR", "TrNo IN ('A1', 'A2') AND Printed = 1"), 2);
    EXPECT_EQ(count("RPTRANSHDR", "TrNo = 'B1' AND Printed = 255"), 1);
    // The void, the other-kind, the other-entity and the lower-case documents were not listed and
    // must not be counted.
    EXPECT_EQ(count("RPTRANSHDR", "TrNo NOT IN ('A1', 'A2', 'B1') AND COALESCE(Printed, 0) <> 0"), 0);
}

// The demo lets a run with form sets on be tried: a customer's form set names
// a form file that is not installed, for a kind of document that customer has,
// while the standard set's form loads.
// "Abort" in a stop prompt of the run ends it without its rows staying
// behind; a refusal other than a number in use is not drawn again.
TEST_P(BatchPrintWindow, AnAbortedRunLeavesNoRowsAndOnlyANumberInUseIsRetried) {
    suite::set_reports_folder(suite::default_reports_folder());
    Glo::ARUseFormSet() = 0;
    // The two engines write triggers differently: PostgreSQL needs a separate function, while the
    // other branch raises the error in the trigger body.
    const bool pg = conn().engine() == db::Engine::PostgreSQL;
    // The trigger fires only on an update of Printed, so listing the run works and the failure
    // comes when a document is counted.
    if (pg) {
        sql("CREATE FUNCTION dba.no_printing() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
            "RAISE EXCEPTION 'no printing today'; END $$");
        sql("CREATE TRIGGER NO_PRINTING BEFORE UPDATE OF Printed ON DBA.RPTRANSHDR FOR EACH ROW EXECUTE "
            "FUNCTION dba.no_printing()");
    } else {
        sql("CREATE TRIGGER DBA.NO_PRINTING BEFORE UPDATE OF Printed ON RPTRANSHDR BEGIN "
            "SELECT RAISE(ABORT, 'no printing today'); END");
    }
    const rt::LONG d = rt::parse_iso_date("2024-03-01").value();
    {
        // The block ends the first window before the procedure is replaced and a second one is
        // opened.
        headless::Ui ui;
        start(ui, [d] { debko::ARBatchPrint(3, 41, "ar_batch.report", "A1", d, "1510062"); });
        ui.type("?TODATE", "31-03-2024");
        ui.press("?OKBUTTON");
        ASSERT_TRUE(ui.has_message());
        EXPECT_NE(ui.message().text.find("no printing today"), std::string::npos) << ui.message().text;
        ui.answer(rt::Button::Abort);
        EXPECT_TRUE(ui.finished());
        EXPECT_EQ(count("QZBATCHPRINT"), 0);
    }
    int calls = 0;
    // The stub counts its calls and refuses with a text that does not speak of a number in use, so
    // a single call shows that no new number was drawn.
    suite::dbproc::define("RP_BatchPrint", [&calls](db::Connection&, std::span<const rt::Value>) {
        ++calls;
        throw suite::dbproc::Refusal("the forms are locked");
        // Never reached, but the lambda's return type is deduced from it; without it the type
        // would be void and not Reply.
        return suite::dbproc::Reply{};
    });
    headless::Ui ui;
    start(ui, [d] { debko::ARBatchPrint(3, 41, "ar_batch.report", "A1", d, "1510062"); });
    ui.type("?TODATE", "31-03-2024");
    ui.press("?OKBUTTON");
    ASSERT_TRUE(ui.has_message());
    EXPECT_NE(ui.message().text.find("the forms are locked"), std::string::npos) << ui.message().text;
    ui.answer(rt::Button::Abort);
    EXPECT_EQ(calls, 1);
    // Puts the real procedure back, as the stub refers to a local variable that ends with this
    // test.
    suite::dbproc::register_RP_BatchPrint();
}

class BatchPrintDemo : public dbtest::ModuleTest {};

TEST_P(BatchPrintDemo, OneFormSetNamesAFormThatDoesNotLoad) {
    load_demo_rows();
    struct Form {
        std::string file;
        long documents = 0;
    };
    std::vector<Form> forms;
    // For each form the subquery counts the documents it would serve: the customer uses the form's
    // set, and entity and type both match.
    auto st = conn().prepare(
        "SELECT f.ReportFile, (SELECT COUNT(*) FROM DBA.RPTRANSHDR h JOIN DBA.ARCUSTOMER c ON c.CustID = "
        "h.CustID "
        "WHERE c.FormSetID = f.FormSetID AND h.EntityID = f.EntityID AND h.TrType = f.TrType) FROM "
        "DBA.QZFORM f");
    while (st->step())
        forms.push_back(
            {std::string(rt::clip(st->column(0).as_text())), static_cast<long>(st->column(1).as_int())});
    bool missing = false, loaded = false;
    for (const Form& f : forms) {
        // A form that no document would use proves nothing. Each of the others sets one of the two
        // flags, and the demo needs at least one form of each sort.
        if (f.documents == 0) continue;
        (suite::resolve_report_path(f.file) ? loaded : missing) = true;
    }
    EXPECT_TRUE(missing);
    EXPECT_TRUE(loaded);
}

// TEST_P bodies run only for suites instantiated this way. BatchPrintWindow inherits the fixture
// of BatchPrintRun but not its tests, so each suite has its own line.
DEBKO_INSTANTIATE_ENGINES(BatchPrintRun);
DEBKO_INSTANTIATE_ENGINES(BatchPrintWindow);
DEBKO_INSTANTIATE_ENGINES(BatchPrintDemo);

}  // namespace
