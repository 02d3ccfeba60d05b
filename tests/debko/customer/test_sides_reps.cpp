// The further sales representatives of a customer: a representative at most
// once per customer, none that is blocked, and the row of the customer's
// stored main representative neither changed nor deleted.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "debko/customer/sides.h"
#include "debko/dict/tables.h"
#include "suite/request.h"
#include "support/db_fixture.h"
#include "support/sides_fixture.h"

namespace {

using sides_test::FormCaller;

// Checks the form for a customer's further sales representatives: which codes it takes, which rows
// it refuses to change or delete, and what it answers its caller. The tests open it through one
// helper that loads the row buffer ARC15, answer its messages, and compare the representatives
// left in the table as one short string. The rule behind most refusals is that the main
// representative stored with the customer keeps its row. After a refused OK the form stays open,
// while a refused delete ends it.
class CustomerReps : public sides_test::SidesTest {
  protected:
    // SR1 is the customer's main representative and also has a row of its own, SR2 has an ordinary
    // row, SR3 is free to be added and SR9 is blocked. The tests expect exactly these roles.
    void SetUp() override {
        SidesTest::SetUp();
        add_rep("SR1", "Main Rep");
        add_rep("SR2", "Second Rep");
        add_rep("SR3", "Third Rep");
        add_rep("SR9", "Blocked Rep", true);
        add_customer("C1", "First Customer", "USD", "SR1");
        add_customer_rep("SR1", "C1");
        add_customer_rep("SR2", "C1");
    }

    // Opens the form on the row of `rep` (or with that row left in the buffer).
    static void open(headless::Ui& ui, FormCaller& call, rt::BYTE request, std::string rep,
                     std::function<void()> after = {}) {
        call.open(
            ui, debko::fCustSalesRep, request, "C1",
            [rep] {
                // Clearing first keeps a row from an earlier opening out of the buffer. An empty
                // code stops there, leaving a blank row for an insert; otherwise both key fields
                // are set and the row is fetched.
                ARCUSTSALESREP.clear();
                if (rep.empty()) return;
                ARC15.SalesRepID = rep;
                ARC15.CustID = "C1";
                ASSERT_TRUE(ARCUSTSALESREP.fetch("ARCUSTSALESREP"));
            },
            std::move(after));
    }
    // Joins the codes of C1 in sorted order, so the starting rows read "SR1,SR2" and a lost or
    // extra row shows at once.
    static std::string reps() {
        std::string out;
        auto st = conn().prepare("SELECT SalesRepID FROM DBA.ARCustSalesRep WHERE CustID = 'C1' ORDER BY 1");
        while (st->step()) out += (out.empty() ? "" : ",") + st->column(0).as_text();
        return out;
    }
};

TEST_P(CustomerReps, ARepresentativeTheCustomerHasIsRefused) {
    // Also when the list's highlighted row is that representative's.
    for (const char* highlighted : {"", "SR2"}) {
        SCOPED_TRACE(highlighted);
        headless::Ui ui;
        FormCaller call;
        // In the second round the buffer already holds SR2 when the insert begins. The duplicate
        // test must still refuse SR2 and not take it for the form's own row.
        open(ui, call, suite::InsertRecord, highlighted);
        EXPECT_EQ(ui.caption(), "Record Will Be Added");
        ui.type("?ARC15:SalesRepID", "SR2");
        ui.press("?OK");
        ASSERT_TRUE(ui.has_message());
        EXPECT_EQ(ui.message().text, "Sales Rep ID SR2 already exists.");
        EXPECT_EQ(ui.message().title, "Warning");
        EXPECT_EQ(ui.message().icon, "hand");
        ui.answer(rt::Button::Ok);
        EXPECT_EQ(ui.caption(), "Record Will Be Added");
        ui.press("?Cancel");
        ASSERT_TRUE(ui.finished());
        // Cancel answers "completed", so the caller's list reads its rows again.
        EXPECT_EQ(call.response(), suite::RequestCompleted);
    }
    headless::Ui ui;
    FormCaller call;
    // A code the customer lacks goes through, which shows that the refusals above came from the
    // duplicate and not from inserting as such.
    open(ui, call, suite::InsertRecord, "");
    ui.type("?ARC15:SalesRepID", "SR3");
    ui.press("?OK");
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(reps(), "SR1,SR2,SR3");
}

TEST_P(CustomerReps, ARowChangedBackToItsOwnRepresentativePasses) {
    headless::Ui ui;
    FormCaller call;
    open(ui, call, suite::ChangeRecord, "SR2");
    EXPECT_EQ(ui.caption(), "Record Will Be Changed");
    // The code goes to SR3 and back to SR2 before OK. SR2 exists in the table, but as the very row
    // being changed, so the duplicate test must leave that row out.
    ui.type("?ARC15:SalesRepID", "SR3");
    ui.type("?ARC15:SalesRepID", "SR2");
    ui.press("?OK");
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(call.response(), suite::RequestCompleted);
    headless::Ui other;
    FormCaller call2;
    // A real change replaces the code in the row: SR2 becomes SR3, and no second row appears.
    open(other, call2, suite::ChangeRecord, "SR2");
    other.type("?ARC15:SalesRepID", "SR3");
    other.press("?OK");
    ASSERT_TRUE(other.finished());
    EXPECT_EQ(reps(), "SR1,SR3");
}

TEST_P(CustomerReps, TheMainRepresentativesRowStays) {
    {
        headless::Ui ui;
        FormCaller call;
        open(ui, call, suite::ChangeRecord, "SR1");
        // OK is refused even though nothing was changed on the main representative's row.
        ui.press("?OK");
        ASSERT_TRUE(ui.has_message());
        EXPECT_EQ(ui.message().text, "'SR1' Can not change because it is used as the default salesrep");
        EXPECT_EQ(ui.message().icon, "hand");
        ui.answer(rt::Button::Ok);
        // With SR3 typed the message still names SR1, so the test goes by the code the row had
        // when it was opened and not by the one on screen.
        ui.type("?ARC15:SalesRepID", "SR3");
        ui.press("?OK");
        ASSERT_TRUE(ui.has_message());
        EXPECT_EQ(ui.message().text, "'SR1' Can not change because it is used as the default salesrep");
        ui.answer(rt::Button::Ok);
        ui.press("?Cancel");
        ASSERT_TRUE(ui.finished());
    }
    headless::Ui ui;
    FormCaller call;
    // The refusal comes on opening, before any button is pressed, and answering it ends the form
    // as cancelled.
    open(ui, call, suite::DeleteRecord, "SR1");
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().text, "SR1 Can not delete because it is used as the default salesrep");
    EXPECT_EQ(ui.message().title, "Warning");
    EXPECT_EQ(ui.message().icon, "hand");
    ui.answer(rt::Button::Ok);
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(call.response(), suite::RequestCancelled);
    EXPECT_EQ(reps(), "SR1,SR2");
}

// The customer form may hold another main representative that it has not
// saved: the stored one counts.
TEST_P(CustomerReps, TheStoredMainRepresentativeCounts) {
    // Changes only the customer buffer; the table still has SR1 as the main representative. A form
    // that trusted the buffer would protect SR2 and let SR1 go, the reverse of what is expected
    // below.
    auto unsaved = [] { ARC7.SalesRepID = "SR2"; };
    {
        headless::Ui ui;
        FormCaller call;
        call.open(ui, debko::fCustSalesRep, suite::DeleteRecord, "C1", [unsaved] {
            unsaved();
            ARC15.SalesRepID = "SR2";
            ARC15.CustID = "C1";
            ASSERT_TRUE(ARCUSTSALESREP.fetch("ARCUSTSALESREP"));
        });
        ASSERT_TRUE(ui.has_message());
        // SR2 gets the ordinary delete question, so it is not taken for the main representative,
        // and Yes removes its row.
        EXPECT_EQ(ui.message().title, "Confirm Delete");
        ui.answer(rt::Button::Yes);
        ASSERT_TRUE(ui.finished());
    }
    EXPECT_EQ(reps(), "SR1");
    headless::Ui ui;
    FormCaller call;
    // The same unsaved value is in the buffer again, yet SR1 is refused because the table names
    // it.
    call.open(ui, debko::fCustSalesRep, suite::DeleteRecord, "C1", [unsaved] {
        unsaved();
        ARC15.SalesRepID = "SR1";
        ARC15.CustID = "C1";
        ASSERT_TRUE(ARCUSTSALESREP.fetch("ARCUSTSALESREP"));
    });
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().text, "SR1 Can not delete because it is used as the default salesrep");
    ui.answer(rt::Button::Ok);
    EXPECT_EQ(reps(), "SR1");
}

TEST_P(CustomerReps, ABlockedOrUnknownRepresentativeIsNotTaken) {
    headless::Ui ui;
    FormCaller call;
    open(ui, call, suite::InsertRecord, "");
    // The blocked code is refused as soon as it is entered, without OK, and the field is emptied
    // so that the code cannot be saved by a later OK.
    ui.type("?ARC15:SalesRepID", "SR9");
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().text, "Sales Rep can not be chosen, because in blocked");
    EXPECT_EQ(ui.message().icon, "exclamation");
    ui.answer(rt::Button::Ok);
    EXPECT_EQ(ui.control("?ARC15:SalesRepID").value, "");
    // A code that does not exist opens the picker; cancelling it keeps the cursor.
    ui.type("?ARC15:SalesRepID", "XX");
    EXPECT_EQ(ui.caption(), "Sales Rep");
    ui.press("?EXIT");
    EXPECT_EQ(ui.caption(), "Record Will Be Added");
    EXPECT_EQ(ui.focused(), "?ARC15:SalesRepID");
    // Picking replaces the code.
    ui.type("?ARC15:SalesRepID", "YY");
    ASSERT_EQ(ui.caption(), "Sales Rep");
    // Rows count from 1, so the third is SR3, after SR1 and SR2.
    ui.double_click("?LIST", 3);  // SR3: the blocked one is not offered
    EXPECT_EQ(ui.control("?ARC15:SalesRepID").value, "SR3");
    ui.press("?OK");
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(reps(), "SR1,SR2,SR3");
}

TEST_P(CustomerReps, OpenedToSelectCancelAnswersCancelled) {
    headless::Ui ui;
    FormCaller call;
    open(ui, call, suite::SelectRecord, "SR2");
    // In contrast to an insert, where Cancel answers completed, a form opened to select reports
    // that nothing was picked.
    ui.press("?Cancel");
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(call.response(), suite::RequestCancelled);
}

// A failed test shows the driver's message in the stop box; going on, the
// form refuses instead of deleting as if the representative were not the
// main one.
TEST_P(CustomerReps, AFailedTestShowsTheDriversMessageInTheStopBoxAndRefuses) {
    // Renaming the column makes the lookup of the stored main representative fail in the database,
    // while the representatives' own table stays readable.
    sql("ALTER TABLE DBA.ARCustomer RENAME COLUMN SalesRepID TO SalesRepID_gone");
    {
        headless::Ui ui;
        FormCaller call;
        // The callback puts the customer code straight into ARC7 and fetches only from the
        // representatives' table, which the rename does not touch.
        call.open(ui, debko::fCustSalesRep, suite::DeleteRecord, "", [] {
            ARC7.CustID = "C1";
            ARC15.SalesRepID = "SR1";
            ARC15.CustID = "C1";
            ASSERT_TRUE(ARCUSTSALESREP.fetch("ARCUSTSALESREP"));
        });
        ASSERT_TRUE(ui.has_message());
        std::string t = ui.message().text;
        // The message is lowered before the search because drivers may write the column name in
        // different case. The cast to unsigned char is required, as tolower is undefined for
        // negative values.
        for (char& ch : t) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        EXPECT_THAT(t, testing::HasSubstr("salesrepid"));
        EXPECT_TRUE(ui.message().stop);
        // Ignore carries on past the stop box, so the form has to decide without knowing the main
        // representative. It must answer cancelled and keep both rows.
        ui.answer(rt::Button::Ignore);
        ASSERT_TRUE(ui.finished());
        EXPECT_EQ(call.response(), suite::RequestCancelled);
    }
    EXPECT_EQ(reps(), "SR1,SR2");
}

DEBKO_INSTANTIATE_ENGINES(CustomerReps);

}  // namespace
