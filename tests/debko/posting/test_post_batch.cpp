// The batch posting and unposting dialogs: their defaults, the checks of the
// dates and ranges, and the report counted before and after the run.
#include <gtest/gtest.h>

#include "debko/posting/posting.h"
#include "runtime/picture.h"
#include "support/db_fixture.h"
#include "support/posting_fixture.h"

namespace {

using posting_test::DocRow;

// Opens both dialogs headless. run_post() makes a complete posting run and hands back its report,
// while tests of defaults and refusals work on the open dialog themselves.
class PostBatchDialogs : public posting_test::PostingTest {
  protected:
    // Uses the picture the date fields are compared in, so expected dates are the same text as the
    // control's value.
    static std::string shown(rt::LONG date) { return rt::format_picture(rt::Value::from_date(date), "@d6-"); }
    void open_post(headless::Ui& ui) {
        start(ui, [] { debko::ARPre_BatchPost(); });
    }
    void open_unpost(headless::Ui& ui) {
        start(ui, [] { debko::ARPre_BatchUnPost(); });
    }
    // Chooses the batch, presses OK and returns the report.
    std::string run_post() {
        headless::Ui ui;
        open_post(ui);
        // The dialog opens with no batch, and OK without one is refused, so the choice is part of
        // every successful run.
        EXPECT_TRUE(ui.choose("?LOC:BatchID", "August Sales"));
        EXPECT_TRUE(ui.press("?OK"));
        // Title and icon are checked while the message is still up; messages() below answers it.
        EXPECT_EQ(ui.message().title, "AR Post to GL");
        EXPECT_EQ(ui.message().icon, "information");
        auto m = messages(ui);
        EXPECT_TRUE(ui.finished());
        // The report is the last message. With none at all an empty string comes back, and the
        // caller's comparison fails instead of reading past the end.
        return m.empty() ? std::string() : m.back();
    }
};

TEST_P(PostBatchDialogs, OpenWithThePeriodTheLoginsTypesAndTheWidestRanges) {
    // The type exists but is not granted to the login, so it may appear neither in the list nor as
    // the upper default, where "ZZ" would otherwise sort last.
    add_type({.code = "ZZ", .description = "Not for Ann", .trans_code = 3});
    headless::Ui ui;
    open_post(ui);
    EXPECT_EQ(ui.caption(), "AR Post to GL");
    EXPECT_EQ(ui.control("?LOC:FromDate").value, shown(aug(1)));
    EXPECT_EQ(ui.control("?LOC:ToDate").value, shown(aug(31)));
    EXPECT_EQ(ui.control("?LOC:FromType").value, "CA");
    EXPECT_EQ(ui.control("?LOC:ToType").value, "SR");
    EXPECT_EQ(ui.control("?LOC:FromType").choices, (std::vector<std::string>{"CA", "DA", "PM", "SI", "SR"}));
    EXPECT_EQ(ui.control("?LOC:FromEntity").choices, (std::vector<std::string>{"DISTRIB", "TRADING"}));
    // Numbers are compared as text: "SI0001" lies between "0" and "Z", so these defaults take in
    // such documents.
    EXPECT_EQ(ui.control("?LOC:FromNo").value, "0");
    EXPECT_EQ(ui.control("?LOC:ToNo").value, "Z");
    EXPECT_EQ(ui.control("?LOC:BatchID").value, "");
    EXPECT_TRUE(ui.control("?WaitText").hidden);
    ASSERT_TRUE(ui.press("?Cancel"));
    EXPECT_TRUE(ui.finished());
    EXPECT_FALSE(ui.has_message());

    headless::Ui un;
    open_unpost(un);
    EXPECT_EQ(un.caption(), "AR Unpost from GL");
    // The unposting dialog offers no batch to choose, so the driver's attempt has to be turned
    // down.
    EXPECT_EQ(un.refused().choose("?LOC:BatchID", "August Sales").ok, false);
    ASSERT_TRUE(un.press("?Cancel"));
}

TEST_P(PostBatchDialogs, WithoutTheAccessRightNeitherOpens) {
    withdraw("ANN", "ARPre_BatchPost", "Access");
    withdraw("ANN", "ARPre_BatchUnPost", "Access");
    for (bool posting : {true, false}) {
        headless::Ui ui;
        if (posting)
            open_post(ui);
        else
            open_unpost(ui);
        // The message comes at opening, and once it is answered the dialog has ended without any
        // button.
        EXPECT_TRUE(ui.has_message());
        messages(ui);
        EXPECT_TRUE(ui.finished());
    }
}

TEST_P(PostBatchDialogs, TheReportCountsPostedAndFailedDocuments) {
    // A run that finds nothing is no error; it reports two zeros.
    EXPECT_EQ(run_post(), "0 Journal(s) posted successfully.|0 Journal(s) failed to be posted.");
    for (const char* no : {"SI0001", "SI0002", "SI0003"}) add_doc({.trno = no});
    // Unapproved documents fall within the chosen range but cannot be posted, so they make up the
    // failed count.
    for (const char* no : {"SI0004", "SI0005"}) add_doc({.trno = no, .approved = 0});
    ASSERT_EQ(post(add_doc({.trno = "SI0006"})), "");  // already posted: neither
    EXPECT_EQ(run_post(), "3 Journal(s) posted successfully.|2 Journal(s) failed to be posted.");
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.GLTRHDR"), 4);  // SI0006's and the three new
    EXPECT_EQ(journals_of("SI0006"), 1);
    // Exactly one journal each shows that no document was booked twice.
    for (const char* no : {"SI0001", "SI0002", "SI0003"}) EXPECT_EQ(journals_of(no), 1) << no;
}

TEST_P(PostBatchDialogs, DocumentsOfAClosedPeriodCountAsFailed) {
    add_doc({.trno = "SI0001"});
    add_doc({.trno = "SI0002"});
    // Closed after the documents were added. The dialog still opens and runs, and the refusal
    // shows only in the failed count.
    sql("UPDATE DBA.QZPERIOD SET ARStatus = 1 WHERE PeriodID = 20");
    EXPECT_EQ(run_post(), "0 Journal(s) posted successfully.|2 Journal(s) failed to be posted.");
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.GLTRHDR"), 0);
}

TEST_P(PostBatchDialogs, UnpostingReportsLikewise) {
    long a = add_doc({.trno = "SI0001"});
    long b = add_doc({.trno = "SI0002"});
    ASSERT_EQ(post(a), "");
    ASSERT_EQ(post(b), "");
    // Once the ledger has posted the journal, the document can no longer be unposted, so one of
    // the two has to fail.
    ledger_posts("SI0002");
    headless::Ui ui;
    open_unpost(ui);
    ASSERT_TRUE(ui.press("?OK"));
    EXPECT_EQ(ui.message().title, "AR Unpost from GL");
    EXPECT_EQ(messages(ui), std::vector<std::string>{
                                "1 Journal(s) unposted successfully.|1 Journal(s) failed to be unposted."});
    EXPECT_EQ(posted(a), 0);
    // The failed document keeps its posted state; one failure does not undo the other's success.
    EXPECT_EQ(posted(b), 1);
}

// One refusal each. Entries in typed are entered in the order given, then those in chosen are
// picked. An empty message means the dialog refuses silently, and an empty focus leaves the cursor
// unchecked.
struct CheckCase {
    const char* what;
    std::vector<std::pair<std::string, std::string>> typed;  // control, text
    std::vector<std::pair<std::string, std::string>> chosen;  // drop list, entry
    bool choose_batch;
    // Runs before the dialog opens; may be null.
    std::function<void()> setup;
    std::string message;  // "" : no message
    std::string title, icon;
    std::string focus;
    // Contents expected once the message is answered. The default lets a case leave it out.
    std::vector<std::pair<std::string, std::string>> values_after = {};
};

TEST_P(PostBatchDialogs, RefusalsKeepTheDialogOpenWithTheCursorOnTheField) {
    const std::string start = shown(aug(1)), end = shown(aug(31));
    // A date outside its limits is put back to the period's first or last day. In the third case 9
    // and 10 August each lie within the period, so only the comparison of the two can refuse them.
    // That is why its text and icon differ from the limit checks.
    const CheckCase cases[] = {
        {"from date before the period",
         {{"?LOC:FromDate", shown(aug(1) - 3)}},
         {},
         true,
         nullptr,
         "From Date must be between " + start + " and " + end,
         "Warning",
         "hand",
         "?LOC:FromDate",
         {{"?LOC:FromDate", start}}},
        {"to date before the from date",
         {{"?LOC:FromDate", shown(aug(10))}, {"?LOC:ToDate", shown(aug(9))}},
         {},
         true,
         nullptr,
         "To Date must be between " + shown(aug(10)) + " and " + end,
         "Warning",
         "hand",
         "?LOC:ToDate",
         {{"?LOC:ToDate", end}}},
        {"from date moved past the to date",
         {{"?LOC:ToDate", shown(aug(9))}, {"?LOC:FromDate", shown(aug(10))}},
         {},
         true,
         nullptr,
         "To Date must be later than or equal with From Date",
         "Warning",
         "exclamation",
         "?LOC:ToDate"},
        {"types reversed",
         {},
         {{"?LOC:FromType", "SR"}, {"?LOC:ToType", "CA"}},
         true,
         nullptr,
         "To Type must be greater than or equal with From Type",
         "Warning",
         "exclamation",
         "?LOC:ToType"},
        {"entities reversed",
         {},
         {{"?LOC:FromEntity", "TRADING"}, {"?LOC:ToEntity", "DISTRIB"}},
         true,
         nullptr,
         "To Entity must be greater than or equal with From Entity",
         "Warning",
         "exclamation",
         "?LOC:ToEntity"},
        {"numbers reversed",
         {{"?LOC:FromNo", "B"}, {"?LOC:ToNo", "A"}},
         {},
         true,
         nullptr,
         "To No must be greater than or equal with From No",
         "Warning",
         "exclamation",
         "?LOC:ToNo"},
        {"no to number", {{"?LOC:ToNo", ""}}, {}, true, nullptr, "", "", "", "?LOC:ToNo"},
        {"no batch", {}, {}, false, nullptr, "", "", "", "?LOC:BatchID"},
        {"no closing rate",
         {},
         {},
         true,
         [] { sql("UPDATE DBA.QZPERIOD SET ClosingRateID = 0 WHERE PeriodID = 19"); },
         "There is no closing rate in previous period.",
         "Warning",
         "exclamation",
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The last case sets this rate to 0 in the database, so every case starts by restoring it.
        sql("UPDATE DBA.QZPERIOD SET ClosingRateID = 7 WHERE PeriodID = 19");
        if (c.setup) c.setup();
        headless::Ui ui;
        open_post(ui);
        for (const auto& [control, text] : c.typed) {
            ASSERT_TRUE(ui.type(control, text));
            // A field may refuse its value at once. Typing on would then meet the open message
            // instead of the dialog.
            if (ui.has_message()) break;
        }
        for (const auto& [control, entry] : c.chosen) ASSERT_TRUE(ui.choose(control, entry));
        // OK is pressed only if no field has refused yet, so one loop serves both the checks on
        // entry and those on OK.
        if (!ui.has_message()) {
            if (c.choose_batch) {
                ASSERT_TRUE(ui.choose("?LOC:BatchID", "August Sales"));
            }
            ASSERT_TRUE(ui.press("?OK"));
        }
        // For a missing number or batch the cursor's move to the field is the only sign.
        if (c.message.empty()) {
            EXPECT_FALSE(ui.has_message());
        } else {
            EXPECT_EQ(ui.message().text, c.message);
            EXPECT_EQ(ui.message().title, c.title);
            EXPECT_EQ(ui.message().icon, c.icon);
            messages(ui);
        }
        EXPECT_FALSE(ui.finished());
        if (!c.focus.empty()) {
            EXPECT_EQ(ui.focused(), c.focus);
        }
        for (const auto& [control, value] : c.values_after) EXPECT_EQ(ui.control(control).value, value);
        ASSERT_TRUE(ui.press("?Cancel"));
    }
}

TEST_P(PostBatchDialogs, PostingWithoutJournalAsksNoClosingRate) {
    config("RVQ_AR_PostWithoutJurnal", "1");
    // The same state is refused as "no closing rate" above; with the setting on, the document goes
    // through.
    sql("UPDATE DBA.QZPERIOD SET ClosingRateID = 0 WHERE PeriodID = 19");
    add_doc({.trno = "SI0001"});
    EXPECT_EQ(run_post(), "1 Journal(s) posted successfully.|0 Journal(s) failed to be posted.");
}

TEST_P(PostBatchDialogs, AFirstPeriodPostsWithoutAClosingRate) {
    sql("UPDATE DBA.QZPERIOD SET ClosingRateID = 0 WHERE PeriodID = 19");
    // An opening period has no earlier one to take a closing rate from, so the check does not
    // apply.
    sql("UPDATE DBA.QZPERIOD SET OpeningPeriod = 1 WHERE PeriodID = 20");
    add_doc({.trno = "SI0001"});
    EXPECT_EQ(run_post(), "1 Journal(s) posted successfully.|0 Journal(s) failed to be posted.");
}

DEBKO_INSTANTIATE_ENGINES(PostBatchDialogs);

}  // namespace
