// An allocation whose exchange-difference journal is posted stays, and with it
// the document it belongs to, on each engine: the payment form's delete, the
// delete of an advance allocation's document, and any plain delete of the
// rows are refused with one message, also while a posting commits; with the
// journal unposted they all go.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "db/connection.h"
#include "debko/dict/procedures.h"
#include "debko/dict/rppayment.h"
#include "debko/dict/tables.h"
#include "debko/payment/payment_fixture.h"
#include "suite/globals.h"
#include "suite/request.h"
#include "support/db_fixture.h"

namespace {

using ::testing::HasSubstr;

class PostedExchangeJournal : public payment_test::PaymentTest {
  protected:
    // INV1 (300) is paid 120 by the unapproved payment PAY1, whose allocation
    // booked journal RJ0001; PAY2's line 1 takes 50 of advance ADV1's line 1,
    // booked in RJ0002.
    void SetUp() override {
        PaymentTest::SetUp();
        sql("INSERT INTO DBA.QZPERIOD (PeriodID, ARStatus, GLClosed, ClosingRateID) VALUES (1, 0, 0, 7)");
        sql("INSERT INTO DBA.ARTABLENAMES (ID, RealizedJournalType) VALUES (1, 'RJ')");
        sql("INSERT INTO DBA.GLJOURNALTYPE (JournalType, CL, System_, Budget_) VALUES ('RJ', 4, 1, 0)");
        header({.sys = 1, .trno = "INV1", .net = "300"});
        schedule("S1", 1, 1, "300");
        header({.sys = 50, .trno = "PAY1", .trans = 14, .net = "120", .approved = 0});
        allocation("PAY1", "S1", 1, 1, "120");
        sql("UPDATE DBA.RPPMTALLOCATION SET GLJournalNo = 'RJ0001'");
        journal(1, "RJ0001");
        for (auto [sys, no] : {std::pair{60, "ADV1"}, std::pair{70, "PAY2"}}) {
            header({.sys = sys, .trno = no, .trans = 14, .net = "0", .approved = 0});
            sql("INSERT INTO DBA.RPTRANSDTL (SiteID, Sys, LineNo, Taxable, TaxAmt, NetAmt) VALUES ('S1', ?, "
                "1, "
                "50, 0, 50)",
                {sys});
        }
        sql("INSERT INTO DBA.RPADVALLOCATION (SiteID, Sys, LineNo, AdvTrNo, AdvLineNo, Amount, JournalNo, "
            "FromMovt, No_) VALUES ('S1', 70, 1, 'ADV1', 1, 50, 'RJ0002', 0, 0)");
        journal(2, "RJ0002");
    }
    static void journal(int sys, const char* no) {
        sql("INSERT INTO DBA.GLTRHDR (Sys, JournalNo, JournalType, PeriodID, EntityID, Posted) VALUES (?, ?, "
            "'RJ', 1, 'A', 0)",
            {sys, no});
        sql("INSERT INTO DBA.GLTRDTL (Sys, Line, COAID, Debit, Credit, Amount, CurrencyID) VALUES (?, 1, 11, "
            "5, 0, "
            "5, 'USD'), (?, 2, 77, 0, 5, -5, 'USD')",
            {sys, sys});
    }
    // The payment form asked to delete the header (site S1, sys), its question answered Yes.
    static void delete_by_form(headless::Ui& ui, int sys) {
        ASSERT_TRUE(start(ui, [sys] {
            RPT.SiteID = "S1";
            RPT.Sys = sys;
            RPTRANSHDR.fetch("PK");
            suite::GLOBALREQUEST() = suite::DeleteRecord;
            debko::fARPayment(0);
        }));
        ASSERT_TRUE(ui.has_message());
        ui.answer(rt::Button::Yes);
    }
};

TEST_P(PostedExchangeJournal, ADocumentIsNotDeletedWhileAnAllocationsPostedJournalStays) {
    struct Case {
        const char* name;
        int sys;              // the document deleted
        const char* journal;  // its allocation's journal
        const char* rows;     // the allocation table
    } cases[] = {{"a payment's allocation", 50, "RJ0001", "RPPMTALLOCATION"},
                 {"an advance allocation of a line", 70, "RJ0002", "RPADVALLOCATION"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sql("UPDATE DBA.GLTRHDR SET Posted = 1 WHERE JournalNo = ?", {c.journal});
        {
            headless::Ui ui;
            delete_by_form(ui, c.sys);
            ASSERT_TRUE(ui.has_message());
            EXPECT_THAT(ui.message().text, HasSubstr(debko::kExchangeJournalPosted));
            while (ui.has_message()) ui.answer(rt::Button::Ok);
        }
        EXPECT_EQ(count("RPTRANSHDR", "Sys = ?", {c.sys}), 1);
        EXPECT_EQ(count(c.rows), 1);
        EXPECT_EQ(count("GLTRHDR", "JournalNo = ? AND Posted = 1", {c.journal}), 1);

        // Unposted, the journal goes with the document and its allocation.
        sql("UPDATE DBA.GLTRHDR SET Posted = 0 WHERE JournalNo = ?", {c.journal});
        {
            headless::Ui ui;
            delete_by_form(ui, c.sys);
            EXPECT_FALSE(ui.has_message()) << ui.message().text;
        }
        EXPECT_EQ(count("RPTRANSHDR", "Sys = ?", {c.sys}), 0);
        EXPECT_EQ(count(c.rows), 0);
        EXPECT_EQ(count("GLTRHDR", "JournalNo = ?", {c.journal}), 0);
    }
}

// Whichever list, form or run deletes the rows themselves.
TEST_P(PostedExchangeJournal, AnAllocationWithAPostedJournalIsNotDeletedByAnyStatement) {
    sql("UPDATE DBA.GLTRHDR SET Posted = 1");
    for (const char* table : {"RPPMTALLOCATION", "RPADVALLOCATION"}) {
        SCOPED_TRACE(table);
        try {
            conn().execute(std::string("DELETE FROM DBA.") + table);
            ADD_FAILURE() << "deleted";
        } catch (const std::exception& e) {
            EXPECT_THAT(e.what(), HasSubstr(debko::kExchangeJournalPosted));
        }
        EXPECT_EQ(count(table), 1);
    }
    // A row whose journal is not posted goes as before, and so does its journal.
    sql("UPDATE DBA.GLTRHDR SET Posted = 0 WHERE JournalNo = 'RJ0002'");
    sql("DELETE FROM DBA.RPADVALLOCATION");
    EXPECT_EQ(count("RPADVALLOCATION"), 0);
    EXPECT_EQ(count("GLTRHDR"), 1);
}

// A posting that commits while the delete waits for the journal keeps both.
TEST_P(PostedExchangeJournal, ADeleteWaitingOnAPostingSeesTheJournalPosted) {
    auto posting = db::Connection::open(setting_);
    db::Transaction t(*posting);
    posting->execute("UPDATE DBA.GLTRHDR SET Posted = 1 WHERE JournalNo = 'RJ0002'");
    std::string refusal = "<deleted>";
    std::thread deleting([&] {
        auto c = db::Connection::open(setting_);
        try {
            c->execute("DELETE FROM DBA.RPADVALLOCATION");
        } catch (const std::exception& e) {
            refusal = e.what();
        }
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    t.commit();
    deleting.join();
    EXPECT_THAT(refusal, HasSubstr(debko::kExchangeJournalPosted));
    EXPECT_EQ(count("RPADVALLOCATION"), 1);
    EXPECT_EQ(count("GLTRHDR", "JournalNo = 'RJ0002' AND Posted = 1"), 1);
}

DEBKO_INSTANTIATE_ENGINES(PostedExchangeJournal);

}  // namespace
