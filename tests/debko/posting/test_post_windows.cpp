// Posting one document from the windows: PostBatch's account warnings, its
// batch list and OK, POST_OR_UNPOST, and the document lists' "&Post" /
// "&Unpost" with each list's titles and checks.
#include <gtest/gtest.h>

#include "debko/dict/procedures.h"
#include "debko/dict/tables.h"
#include "support/db_fixture.h"
#include "support/posting_fixture.h"

namespace {

using debko::PostList;
using posting_test::DocRow;

constexpr const char* kNoReceivable = "COAID From Account Receivable not found in Table Customer Group";
constexpr const char* kNoSales = "COAID From Sales Account not found in Table Customer Group";
constexpr const char* kNoTax = "COAID From Tax Account not found in Table Customer Group";
constexpr const char* kLedgerPosted =
    "Error : Cannot unpost because computer generated journal in G/L has been posted.";

class PostWindows : public posting_test::PostingTest {
  protected:
    // Opens PostBatch on the document; the session waits in the window or a message.
    void open_post_batch(headless::Ui& ui, long sys) {
        start(ui, [sys] {
            load(sys);
            debko::PostBatch();
        });
    }
    void from_list(headless::Ui& ui, long sys, PostList list) {
        start(ui, [sys, list] {
            load(sys);
            debko::post_from_list(list);
        });
    }
};

struct WarningCase {
    int trans_code;
    std::vector<std::string> messages;
};

TEST_P(PostWindows, PostBatchWarnsOfEachMissingAccountOfTheKindAndOpensAnyway) {
    const WarningCase cases[] = {
        {3, {kNoReceivable, kNoSales, kNoTax}},
        {4, {kNoReceivable, kNoSales, kNoTax}},
        {14, {kNoReceivable}},
        {13, {"COAID From Account Receivable not found"}},
        {34, {"COAID From Account Receivable not found"}},
    };
    sql("UPDATE DBA.ARGLGROUPDTL SET AR_Acc = 0, Sales_Acc = 0, SalesReturn_Acc = 0, VAT = 0");
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.trans_code);
        long sys = add_doc({.trno = "D" + std::to_string(++n), .trans_code = c.trans_code});
        headless::Ui ui;
        open_post_batch(ui, sys);
        EXPECT_EQ(ui.message().title, "Warning");
        EXPECT_EQ(ui.message().icon, "hand");
        EXPECT_EQ(messages(ui), c.messages);
        EXPECT_EQ(ui.caption(), "Determine G/L Batch ID");
        ASSERT_TRUE(ui.press("?Cancel"));
        EXPECT_TRUE(ui.finished());
        EXPECT_EQ(posted(sys), 0);
    }
    // Only the missing one is named.
    sql("UPDATE DBA.ARGLGROUPDTL SET AR_Acc = 100, Sales_Acc = 400");
    headless::Ui ui;
    open_post_batch(ui, add_doc({.trno = "D9"}));
    EXPECT_EQ(messages(ui), std::vector<std::string>{kNoTax});
}

struct OkCase {
    const char* what;
    DocRow doc;
    bool choose_batch = true;
    bool journal_exists = false;
    std::vector<std::string> messages;
    bool stays_open = false;
    int posted_after = 0;
};

TEST_P(PostWindows, PostBatchOkPostsOnlyAnApprovedUnpostedDocumentOfItsKinds) {
    const OkCase cases[] = {
        {"no batch chosen", {}, false, false, {}, true, 0},
        {"balanced journal", {}, true, false, {}, false, 1},
        {"unapproved", {.approved = 0}, true, false, {}, false, 0},
        {"already posted", {.posted = 1}, true, false, {}, false, 1},
        {"another kind", {.trans_code = 5}, true, false, {}, false, 0},
        {"journal number in the ledger", {}, true, true, {"Journal number already in GL."}, false, 0},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DocRow d = c.doc;
        d.trno = "P" + std::to_string(++n);
        if (d.trans_code == 5) d.type = "SI";
        // Already posted: by the posting itself, so that it has its journal.
        DocRow unposted = d;
        unposted.posted = 0;
        long sys = add_doc(unposted);
        if (d.posted) {
            ASSERT_EQ(post(sys), "");
        }
        if (c.journal_exists) ledger_journal(d.trno);
        headless::Ui ui;
        open_post_batch(ui, sys);
        messages(ui);
        EXPECT_EQ(ui.control("?LOC:BatchID").choices, std::vector<std::string>{"August Sales"});
        if (c.choose_batch) {
            ASSERT_TRUE(ui.choose("?LOC:BatchID", "August Sales"));
        }
        ASSERT_TRUE(ui.press("?OK"));
        if (!c.messages.empty()) {
            EXPECT_EQ(ui.message().title, "Warning");
        }
        EXPECT_EQ(messages(ui), c.messages);
        EXPECT_EQ(ui.finished(), !c.stays_open);
        if (c.stays_open) {
            EXPECT_EQ(ui.focused(), "?LOC:BatchID");
            ASSERT_TRUE(ui.press("?Cancel"));
        }
        EXPECT_EQ(posted(sys), c.posted_after);
        if (c.posted_after && !d.posted) {
            EXPECT_EQ(lines_of(d.trno).size(), 3u);
        }
    }
}

TEST_P(PostWindows, ALoginInNoBatchSeesAnEmptyListAndCannotPost) {
    sql("DELETE FROM DBA.GLBATCHUSERS WHERE LoginID = 'ANN'");
    long sys = add_doc({});
    headless::Ui ui;
    open_post_batch(ui, sys);
    EXPECT_TRUE(ui.control("?LOC:BatchID").choices.empty());
    ASSERT_TRUE(ui.press("?OK"));
    EXPECT_FALSE(ui.finished());
    ASSERT_TRUE(ui.press("?Cancel"));
    EXPECT_EQ(posted(sys), 0);
}

TEST_P(PostWindows, PostOrUnpostPostsThroughTheBatchWindowAndUnpostsDirectly) {
    long sys = add_doc({});
    {
        headless::Ui ui;
        start(ui, [sys] {
            load(sys);
            debko::POST_OR_UNPOST();
        });
        EXPECT_EQ(ui.caption(), "Determine G/L Batch ID");
        ASSERT_TRUE(ui.choose("?LOC:BatchID", "August Sales"));
        ASSERT_TRUE(ui.press("?OK"));
        EXPECT_TRUE(ui.finished());
    }
    EXPECT_EQ(posted(sys), 1);
    ledger_posts("SI0001");
    {
        headless::Ui ui;
        start(ui, [sys] {
            load(sys);
            debko::POST_OR_UNPOST();
        });
        EXPECT_EQ(messages(ui), std::vector<std::string>{kLedgerPosted});
    }
    EXPECT_EQ(posted(sys), 1);
    sql("UPDATE DBA.GLTRHDR SET Posted = 0");
    {
        headless::Ui ui;
        start(ui, [sys] {
            load(sys);
            debko::POST_OR_UNPOST();
        });
        EXPECT_TRUE(ui.finished());
    }
    EXPECT_EQ(posted(sys), 0);
    EXPECT_EQ(journals_of("SI0001"), 0);
}

struct ListCase {
    const char* what;
    PostList list;
    DocRow doc;
    std::function<void()> setup;
    std::vector<std::string> messages;
    std::string title;  // of the first message
    bool batch_window;  // PostBatch opens
    int posted_after;
};

TEST_P(PostWindows, TheListsPostButtonChecksAsEachListDoes) {
    const ListCase cases[] = {
        {"system error account missing, invoice list",
         PostList::SalesInvoices,
         {},
         [] { sql("UPDATE DBA.QZENTITY SET SysErrorAccount = 901"); },
         {"Error : Field System Error Account in Entities has not been set"},
         "Post AR Sales Invoice Transaction",
         false,
         0},
        {"system error account missing, credit adjustments",
         PostList::CreditAdjustments,
         {.trans_code = 34},
         [] { sql("UPDATE DBA.QZENTITY SET SysErrorAccount = 0"); },
         {"Error : Field System Error Account in Entities has not been set"},
         "Post Inventory Transaction",
         false,
         0},
        {"entity not found skips that check",
         PostList::DebitAdjustments,
         {.trans_code = 13, .entity = "NOWHERE"},
         nullptr,
         {"COAID From Account Receivable not found"},
         "Warning",
         true,
         0},
        {"no closing rate",
         PostList::Payments,
         {.trans_code = 14, .tax = "0"},
         [] { sql("UPDATE DBA.QZPERIOD SET ClosingRateID = 0 WHERE PeriodID = 19"); },
         {"There is no closing rate in previous period."},
         "Warning",
         false,
         0},
        {"no closing rate in a first period",
         PostList::SalesReturns,
         {.trans_code = 4},
         [] {
             sql("UPDATE DBA.QZPERIOD SET ClosingRateID = 0 WHERE PeriodID = 19");
             sql("UPDATE DBA.QZPERIOD SET OpeningPeriod = 1 WHERE PeriodID = 20");
         },
         {},
         "",
         true,
         0},
        {"no closing rate for opening invoices",
         PostList::OpeningInvoices,
         {},
         [] { sql("UPDATE DBA.QZPERIOD SET ClosingRateID = 0 WHERE PeriodID = 19"); },
         {},
         "",
         true,
         0},
        {"unposting an unapproved document does nothing",
         PostList::SalesInvoices,
         {.approved = 0, .posted = 1},
         nullptr,
         {},
         "",
         false,
         1},
        // Last: what these post without a journal stays sound only while the setting holds.
        {"without journal",
         PostList::SalesInvoices,
         {},
         [] { config("RVQ_AR_PostWithoutJurnal", "1"); },
         {},
         "",
         false,
         1},
        {"unposting without journal",
         PostList::Payments,
         {.trans_code = 14, .tax = "0", .posted = 1},
         [] { config("RVQ_AR_PostWithoutJurnal", "1"); },
         {},
         "",
         false,
         0},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        sql("DELETE FROM DBA.QZCONFIG");
        sql("UPDATE DBA.QZPERIOD SET ClosingRateID = 7, OpeningPeriod = 0 WHERE PeriodID = 19");
        sql("UPDATE DBA.QZPERIOD SET OpeningPeriod = 0 WHERE PeriodID = 20");
        sql("UPDATE DBA.QZENTITY SET SysErrorAccount = 900");
        if (c.setup) c.setup();
        const bool without_journal = std::string(c.what).find("without journal") != std::string::npos;
        DocRow d = c.doc;
        d.trno = "L" + std::to_string(++n);
        DocRow stored = d;
        if (d.posted && !without_journal) {
            // Posted by the posting itself, then unapproved behind its back.
            stored.posted = 0;
            stored.approved = 1;
        }
        long sys = add_doc(stored);
        if (stored.posted != d.posted) {
            ASSERT_EQ(post(sys), "");
            sql("UPDATE DBA.RPTRANSHDR SET Approved = ? WHERE Sys = ?", {d.approved, sys});
        }
        headless::Ui ui;
        from_list(ui, sys, c.list);
        if (!c.messages.empty()) {
            EXPECT_EQ(ui.message().title, c.title);
        }
        EXPECT_EQ(messages(ui), c.messages);
        if (c.batch_window) {
            EXPECT_EQ(ui.caption(), "Determine G/L Batch ID");
            ASSERT_TRUE(ui.press("?Cancel"));
        }
        EXPECT_TRUE(ui.finished());
        EXPECT_EQ(posted(sys), c.posted_after);
        if (without_journal) {
            EXPECT_EQ(text("SELECT Changed_by FROM DBA.RPTRANSHDR WHERE Sys = ?", {sys}), "ANN");
            EXPECT_EQ(journals_of(d.trno), 0);
        }
    }
}

struct UnpostCase {
    const char* what;
    PostList list;
    int trans_code;
    std::function<void(const std::string& trno)> setup;
    std::vector<std::string> messages;
    std::string title;
    int posted_after;
};

TEST_P(PostWindows, TheListsUnpostButtonRefusesWhileTheLedgerHasTheJournal) {
    const UnpostCase cases[] = {
        {"ledger posted the journal",
         PostList::DebitAdjustments,
         13,
         [](const std::string& no) { ledger_posts(no); },
         {kLedgerPosted},
         "Unposting AR Debit Note",
         1},
        {"ledger posted, invoice list",
         PostList::SalesInvoices,
         3,
         [](const std::string& no) { ledger_posts(no); },
         {kLedgerPosted},
         "Unposting Sales Invoice",
         1},
        {"closed period, payment list names the procedure",
         PostList::Payments,
         14,
         [](const std::string&) { sql("UPDATE DBA.QZPERIOD SET ARStatus = 1 WHERE PeriodID = 20"); },
         {"RP_BatchUnPost_NO=Period 20 is closed for AR."},
         "",
         1},
        {"closed period, return list",
         PostList::SalesReturns,
         4,
         [](const std::string&) { sql("UPDATE DBA.QZPERIOD SET ARStatus = 1 WHERE PeriodID = 20"); },
         {"Period 20 is closed for AR."},
         "",
         1},
        {"a paid invoice's journal posted by the ledger",
         PostList::CreditAdjustments,
         34,
         [](const std::string& no) {
             ledger_journal("AJ0001");
             ledger_journal("AJ0002");
             sql("UPDATE DBA.GLTRHDR SET Posted = 0 WHERE JournalNo = 'AJ0001'");
             // The invoice the credit pays, by its one schedule row.
             long invoice = add_doc({.trno = "SI-PAID"});
             sql("INSERT INTO DBA.RPPMTSCH (SiteID, Sys, No_, Amount) VALUES ('HQ', ?, 1, 110)", {invoice});
             for (auto [n, journal, movt] :
                  {std::tuple{1, "AJ0001", 1}, std::tuple{2, "AJ0002", 0}, std::tuple{3, "AJ0002", 1}})
                 sql("INSERT INTO DBA.RPPMTALLOCATION (SiteID, CATRSys, CA_DetSys, No_, TrNo, SchSiteID, "
                     "SchSys, SchNo_, Amount, FromMovt, GLJournalNo) VALUES ('', 0, 0, ?, ?, 'HQ', ?, 1, 10, "
                     "?, ?)",
                     {n, no, invoice, movt, journal});
         },
         {"Error : Cannot unpost because paid invoice computer generated journal in G/L no. AJ0002 has been "
          "posted."},
         "Unposting AR Credit Note",
         1},
        {"unposted", PostList::CreditAdjustments, 34, nullptr, {}, "", 0},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        sql("UPDATE DBA.QZPERIOD SET ARStatus = 0");
        std::string no = "U" + std::to_string(++n);
        long sys = add_doc({.trno = no, .trans_code = c.trans_code});
        ASSERT_EQ(post(sys), "");
        if (c.setup) c.setup(no);
        headless::Ui ui;
        from_list(ui, sys, c.list);
        if (!c.messages.empty()) {
            EXPECT_EQ(ui.message().title, c.title);
        }
        EXPECT_EQ(messages(ui), c.messages);
        EXPECT_TRUE(ui.finished());
        EXPECT_EQ(posted(sys), c.posted_after);
        EXPECT_EQ(journals_of(no), c.posted_after);
    }
}

DEBKO_INSTANTIATE_ENGINES(PostWindows);

}  // namespace
