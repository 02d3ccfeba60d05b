// Changing a document's number: the header and every row that refers to the
// document by its number change together or not at all; a number in use (the
// document's own included) is refused; two renumberings to one number cannot
// both pass.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "db/connection.h"
#include "debko/dict/tables.h"
#include "debko/frame/trtypes.h"
#include "runtime/message.h"
#include "suite/dbproc/objects.h"
#include "suite/dbproc/registry.h"
#include "suite/sqltext.h"
#include "support/db_fixture.h"
#include "support/headless_ui.h"
#include "support/trtypes_fixture.h"

namespace {

// Drives the renumbering window over three seeded documents and then reads the tables back to see
// what moved. Document 3 names document 1 twice, in its header's FromInvoiceNo and in its line's
// SourceTrNo, while document 2 is a bystander. numbers() flattens those columns into one string,
// so a single comparison with kBefore shows that nothing was written. open_on() hands the document
// over through the RPT record buffer, after which the tests type, press and answer as a user
// would. One test swaps the stored procedure in the registry for a stub, and TearDown puts the
// real one back.
class Renumber : public trtypes_test::TrTypesTest {
  protected:
    void SetUp() override {
        TrTypesTest::SetUp();
        header(1, "SI00001", 3);
        header(2, "SI00002", 3);
        header(3, "SR00001", 4);
        sql("UPDATE DBA.RPTRANSHDR SET FromInvoiceNo = 'SI00001' WHERE Sys = 3");
        sql("INSERT INTO DBA.RPTRANSDTL (SiteID, Sys, LineNo, SourceTrNo) VALUES ('HQ', 3, 1, 'SI00001')");
    }
    // Restoring the procedure here rather than in the test that replaces it means it also happens
    // when an ASSERT leaves that test early.
    void TearDown() override {
        suite::dbproc::register_RPChangeTRNo();
        TrTypesTest::TearDown();
    }

    static void header(long sys, const char* no, int trans_code) {
        sql("INSERT INTO DBA.RPTRANSHDR (SiteID, Sys, TrNo, TransCode, TrType) VALUES ('HQ', ?, ?, ?, 'SI')",
            {sys, no, trans_code});
    }
    // Every number the documents hold: headers, the return's invoice, the line's source.
    static std::string numbers() {
        std::string out;
        // COALESCE turns a missing invoice into an empty string, so document 1 reads "SI00001/"
        // and document 3 "SR00001/SI00001".
        auto st = conn().prepare("SELECT TrNo, COALESCE(FromInvoiceNo, '') FROM DBA.RPTRANSHDR ORDER BY Sys");
        while (st->step()) out += st->column(0).as_text() + "/" + st->column(1).as_text() + " ";
        // The query has no WHERE: it relies on SetUp having written a single detail row.
        return out + text("SELECT SourceTrNo FROM DBA.RPTRANSDTL");
    }
    // The window on a document, as a list's button opens it.
    void open_on(headless::Ui& ui, long sys) {
        // The window takes no argument. SiteID and Sys must be in the buffer before the fetch,
        // which looks the header up by them.
        start(ui, [sys] {
            RPT.SiteID = "HQ";
            RPT.Sys = sys;
            RPTRANSHDR.fetch("PK");
            debko::ChangeTRNo_AR();
        });
        // A fatal assertion leaves only this helper; the calling test carries on after it.
        ASSERT_EQ(ui.caption(), "Change No");
    }
};

constexpr const char* kBefore = "SI00001/ SI00002/ SR00001/SI00001 SI00001";

TEST_P(Renumber, TheHeaderAndEveryReferenceTakeTheNewNumber) {
    headless::Ui ui;
    open_on(ui, 1);
    EXPECT_EQ(ui.control("?RPT:TrNo").value, "SI00001");
    EXPECT_EQ(ui.control("?LOC:NewTrNo").value, "");
    ui.type("?LOC:NewTrNo", "SI09999");
    ui.press("?OK");
    EXPECT_FALSE(ui.has_message());
    EXPECT_TRUE(ui.finished());
    // Three places changed: the header, the return's invoice and the line's source. SI00002 and
    // the return's own number stay.
    EXPECT_EQ(numbers(), "SI09999/ SI00002/ SR00001/SI09999 SI09999");
}

// Every row that names the document by its number follows it; a reference
// of another kind that happens to hold the number stays.
TEST_P(Renumber, TheRowsNamingTheDocumentByNumberFollowIt) {
    struct Case {
        const char* name;
        const char* row;    // holding SI00001
        const char* query;  // the column that should hold the number afterwards
        const char* after;
    };
    // TrManualRef holds SI00001 in each of the last five rows, so the column alone does not
    // decide. The tax adjustment and the two couple rows carry a mark in Remarks or TrManualRef2
    // and follow; the two plain DA rows have no such mark and keep the number.
    const Case cases[] = {
        {"a collection-run line",
         "INSERT INTO DBA.ARCOLLECTIONDTL (SiteID, Sys, InvoiceNo, SchNo) VALUES ('HQ', 1, 'SI00001', 1)",
         "SELECT InvoiceNo FROM DBA.ARCOLLECTIONDTL", "SI09999"},
        {"the invoicing run's shipment",
         "INSERT INTO DBA.INTRANSHDR (SiteID, Sys, TRNo, TransCode, InvoiceNo) VALUES ('HQ', 1, 'SH1', 3, "
         "'SI00001')",
         "SELECT InvoiceNo FROM DBA.INTRANSHDR", "SI09999"},
        {"a cash-receipt line",
         "INSERT INTO DBA.CATRDTL (SiteID, CATRSys, CADetSys, InvoiceNo) VALUES ('HQ', 1, 1, 'SI00001')",
         "SELECT InvoiceNo FROM DBA.CATRDTL", "SI09999"},
        {"a tax adjustment",
         "INSERT INTO DBA.RPTRANSHDR (SiteID, Sys, TrNo, TransCode, TrType, TrManualRef, Remarks) VALUES "
         "('HQ', "
         "10, 'TA1', 34, 'TA', 'SI00001', '*TaxAdj*')",
         "SELECT TrManualRef FROM DBA.RPTRANSHDR WHERE Sys = 10", "SI09999"},
        {"the debit coupled to a credit",
         "INSERT INTO DBA.RPTRANSHDR (SiteID, Sys, TrNo, TransCode, TrType, TrManualRef, TrManualRef2) "
         "VALUES "
         "('HQ', 10, 'DA1', 13, 'DA', 'SI00001', 'Couple Transaction')",
         "SELECT TrManualRef FROM DBA.RPTRANSHDR WHERE Sys = 10", "SI09999"},
        {"the credit that made its debit",
         "INSERT INTO DBA.RPTRANSHDR (SiteID, Sys, TrNo, TransCode, TrType, TrManualRef, TrManualRef2) "
         "VALUES "
         "('HQ', 10, 'CA1', 14, 'CA', 'SI00001', 'Create Couple')",
         "SELECT TrManualRef FROM DBA.RPTRANSHDR WHERE Sys = 10", "SI09999"},
        {"a user's own reference",
         "INSERT INTO DBA.RPTRANSHDR (SiteID, Sys, TrNo, TransCode, TrType, TrManualRef) VALUES ('HQ', 10, "
         "'DA1', 13, 'DA', 'SI00001')",
         "SELECT TrManualRef FROM DBA.RPTRANSHDR WHERE Sys = 10", "SI00001"},
        {"a debit adjustment's own remark",
         "INSERT INTO DBA.RPTRANSHDR (SiteID, Sys, TrNo, TransCode, TrType, TrManualRef, Remarks) VALUES "
         "('HQ', "
         "10, 'DA1', 13, 'DA', 'SI00001', 'as agreed')",
         "SELECT TrManualRef FROM DBA.RPTRANSHDR WHERE Sys = 10", "SI00001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each pass starts with only its own row, so the query at the end reads one value. The
        // return's references keep SI09999 from the first pass, which does not matter as they are
        // not read here.
        for (const char* t : {"ARCOLLECTIONDTL", "INTRANSHDR", "CATRDTL"})
            sql("DELETE FROM DBA." + std::string(t));
        sql("DELETE FROM DBA.RPTRANSHDR WHERE Sys = 10");
        // Without this reset the second pass would open a document already numbered SI09999, and
        // typing that number would be refused as in use.
        sql("UPDATE DBA.RPTRANSHDR SET TrNo = 'SI00001' WHERE Sys = 1");
        sql(c.row);
        headless::Ui ui;
        open_on(ui, 1);
        ui.type("?LOC:NewTrNo", "SI09999");
        ui.press("?OK");
        EXPECT_FALSE(ui.has_message()) << ui.message().text;
        EXPECT_TRUE(ui.finished());
        EXPECT_EQ(text(c.query), c.after);
    }
}

// A number beginning with ":" is the provisional numbering's: taken as none.
TEST_P(Renumber, ANumberBeginningWithAColonIsTakenAsNone) {
    for (const char* typed : {":A1", ":12", ":"}) {
        SCOPED_TRACE(typed);
        headless::Ui ui;
        open_on(ui, 1);
        ui.type("?LOC:NewTrNo", typed);
        ui.press("?OK");
        EXPECT_FALSE(ui.has_message()) << ui.message().text;
        EXPECT_EQ(ui.caption(), "Change No");
        // The entry is emptied and keeps the focus without a message, and the window stays open
        // until Cancel.
        EXPECT_EQ(ui.focused(), "?LOC:NewTrNo");
        EXPECT_EQ(ui.control("?LOC:NewTrNo").value, "");
        EXPECT_EQ(numbers(), kBefore);
        ui.press("?Cancel");
        EXPECT_TRUE(ui.finished());
    }
}

TEST_P(Renumber, ANumberInUseIsRefusedAndNothingChanges) {
    // Its own number too, and a number of another kind of document.
    for (const char* taken : {"SI00001", "SI00002", "SR00001"}) {
        SCOPED_TRACE(taken);
        headless::Ui ui;
        open_on(ui, 1);
        ui.type("?LOC:NewTrNo", taken);
        ui.press("?OK");
        // Fatal, because the lines below read a message that has to be there.
        ASSERT_TRUE(ui.has_message());
        EXPECT_EQ(ui.message().text, "Duplicate number exists");
        EXPECT_EQ(ui.message().title, "Change No");
        EXPECT_EQ(ui.message().icon, "exclamation");
        ui.answer(rt::Button::Ok);
        EXPECT_EQ(ui.caption(), "Change No");
        EXPECT_EQ(numbers(), kBefore);
        ui.press("?Cancel");
        EXPECT_TRUE(ui.finished());
    }
}

TEST_P(Renumber, AnEmptyNumberCancelAndAVanishedDocumentChangeNothing) {
    headless::Ui ui;
    open_on(ui, 2);
    ui.press("?OK");
    EXPECT_FALSE(ui.has_message());
    // OK with nothing typed only returns the focus to the entry.
    EXPECT_EQ(ui.focused(), "?LOC:NewTrNo");
    // The document is renumbered elsewhere meanwhile: its old number finds nothing.
    sql("UPDATE DBA.RPTRANSHDR SET TrNo = 'SI77777' WHERE Sys = 2");
    // The window still holds SI00002 from when it was opened, but no header carries it any more,
    // so there is nothing to renumber.
    ui.type("?LOC:NewTrNo", "SI08888");
    ui.press("?OK");
    EXPECT_FALSE(ui.has_message());
    EXPECT_EQ(ui.caption(), "Change No");
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRANSHDR WHERE TrNo = 'SI08888'"), 0);
    ui.press("?Cancel");
    EXPECT_TRUE(ui.finished());
    // SI77777 remains: the change made elsewhere is not overwritten.
    EXPECT_EQ(numbers(), "SI00001/ SI77777/ SR00001/SI00001 SI00001");
}

TEST_P(Renumber, WhenTheProcedureFailsEverythingStaysAndTheWindowToo) {
    // A procedure that has carried part of the change when it refuses.
    suite::dbproc::define("RPChangeTRNo",
                          [](db::Connection& c, std::span<const rt::Value> args) -> suite::dbproc::Reply {
                              // This update succeeds before the refusal, so finding kBefore
                              // afterwards proves that it was rolled back and not merely never
                              // made.
                              c.execute("UPDATE DBA.RPTRANSDTL SET SourceTrNo = ?", {args[1]});
                              throw suite::dbproc::Refusal("the lines are locked");
                          });
    headless::Ui ui;
    open_on(ui, 1);
    ui.type("?LOC:NewTrNo", "SI09999");
    ui.press("?OK");
    ASSERT_TRUE(ui.has_message());
    // The text is the procedure's name, "=", then the refusal's own words; unlike the duplicate
    // message it has no title.
    EXPECT_EQ(ui.message().text, "RPChangeTRNo=the lines are locked");
    EXPECT_EQ(ui.message().title, "");
    ui.answer(rt::Button::Ok);
    EXPECT_EQ(ui.caption(), "Change No");
    EXPECT_EQ(numbers(), kBefore);
    ui.press("?Cancel");
}

// Another user gives another document the same number while this window
// renumbers: the second to commit sees the first's number.
TEST_P(Renumber, TwoRenumberingsToOneNumberCannotBothPass) {
    headless::Ui ui;
    open_on(ui, 1);
    ui.type("?LOC:NewTrNo", "SI05555");
    {
        // Stands for the other user: the lock on the number and the new TrNo both belong to this
        // transaction, which is still open when the window's OK is pressed.
        db::Transaction other(conn());
        suite::SqlReply q;
        ASSERT_TRUE(q.call("DBA.RPLockTRNo", {rt::Value("SI05555")}));
        sql("UPDATE DBA.RPTRANSHDR SET TrNo = 'SI05555' WHERE Sys = 2");
        // The press needs its own thread, since it may wait for the number until this thread
        // commits.
        std::thread press([&] { ui.press("?OK"); });
        // Gives the press time to reach the number while the transaction is open. Should it arrive
        // later, it finds the committed number and is refused just the same.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        // Commit comes before join: joining first could wait forever on a press that is itself
        // waiting for this transaction.
        other.commit();
        press.join();
    }
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().text, "Duplicate number exists");
    ui.answer(rt::Button::Ok);
    // One header holds the number, document 2's, and document 1 keeps its old one.
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRANSHDR WHERE TrNo = 'SI05555'"), 1);
    EXPECT_EQ(text("SELECT TrNo FROM DBA.RPTRANSHDR WHERE Sys = 1"), "SI00001");
    ui.press("?Cancel");
}

DEBKO_INSTANTIATE_ENGINES(Renumber);

}  // namespace
