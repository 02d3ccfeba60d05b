// The permitted terms of payment of a customer: a term that sales orders
// billed to the customer use is neither replaced nor deleted, the
// representative and credit limit shown by the settings (hidden values kept),
// the representative that may be chosen, and the list of one customer's terms.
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

using sides_test::cells;
using sides_test::column;
using sides_test::FormCaller;
using sides_test::shown;
using ::testing::ElementsAre;

// Tests the form for one permitted term of a customer and the list of those terms, each run in a
// headless window. Setup creates two customers, three terms and two representatives, and switches
// on both settings, so the representative and the credit limit are visible unless a test says
// otherwise. Tests seed terms and orders, open the form with a change, delete or insert request,
// and check the message, the response to the caller and the saved row. The record is handed to the
// form in ARC17.
class Terms : public sides_test::SidesTest {
  protected:
    void SetUp() override {
        SidesTest::SetUp();
        add_customer("C1", "First Customer");
        add_customer("C2", "Second Customer");
        // The last argument is the number of days, which the list of terms shows in its third
        // column.
        add_term("NET30", "Net 30 days", 30);
        add_term("NET60", "Net 60 days", 60);
        add_term("COD", "Cash on delivery", 0);
        add_rep("SR1", "Rita Open");
        // SR2 exists but is blocked, unlike "NOPE" and "GONE", which have no representative row.
        add_rep("SR2", "Bert Blocked", true);
        config("AR_UseSalesRepCustTOP", "1");
        config("AR_UseCreLimitTOPInsteadCust", "1");
    }

    // Without a term the record is just cleared, as an insert needs it. Otherwise term, customer
    // and representative are set to those of the seeded row and the row is fetched, so all three
    // must match what the test added.
    static void open(headless::Ui& ui, FormCaller& call, rt::BYTE request, std::string term = "",
                     std::string customer = "C1", std::string rep = "") {
        call.open(ui, debko::fARCustTOPID, request, customer, [term, customer, rep] {
            ARCUSTTOPID.clear();
            if (term.empty()) return;
            ARC17.TOP_ID = term;
            ARC17.CustID = customer;
            ARC17.SalesRepID = rep;
            ASSERT_TRUE(ARCUSTTOPID.fetch("ARCustTopID"));
        });
    }
    // The customer's (one) term: term, representative and credit limit.
    static std::string row(std::string_view customer) {
        // An unset representative leaves two slashes together: "NET30//0" is term NET30, no
        // representative and limit 0. The queries select by customer alone, so the result is
        // definite only while the customer has one term.
        rt::Value c = rt::Value::from_text(std::string(customer));
        return text("SELECT TOP_ID || '/' || SalesRepID FROM DBA.ARCustTOPID WHERE CustID = ?", {c}) + "/" +
               amount("SELECT CreditLimit FROM DBA.ARCustTOPID WHERE CustID = ?", {c});
    }
};

TEST_P(Terms, ATermOrdersOfTheCustomerUseIsNotReplaced) {
    add_customer_term("NET30", "C1", "SR1", "100");
    // This order is billed to C1 with NET30, the same pair as the row above, and that makes the
    // term a used one.
    add_order("SO-1", "C1", "NET30");
    headless::Ui ui;
    FormCaller call;
    open(ui, call, suite::ChangeRecord, "NET30", "C1", "SR1");
    EXPECT_EQ(ui.control("?ARC17:TOP_ID").value, "Net 30 days");
    ui.choose("?ARC17:TOP_ID", "Net 60 days");
    ui.press("?OK");
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().text, "Cannot change TOP ID");
    EXPECT_EQ(ui.message().title, "Warning");
    EXPECT_EQ(ui.message().icon, "exclamation");
    ui.answer(rt::Button::Ok);
    EXPECT_EQ(ui.caption(), "Record Will Be Changed");
    // The refusal puts the old term back into the field, so the next OK can save the other changes
    // without the user choosing it again.
    EXPECT_EQ(ui.control("?ARC17:TOP_ID").value, "Net 30 days");
    // The representative and the limit of a used term may change.
    ui.type("?ARC17:CreditLimit", "250");
    ui.press("?OK");
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(call.response(), suite::RequestCompleted);
    EXPECT_EQ(row("C1"), "NET30/SR1/250");
}

TEST_P(Terms, OnlyOrdersBilledToTheCustomerCount) {
    add_customer_term("NET30", "C1");
    // Each order matches the row in one half only: SO-2 has the term but another customer, SO-3
    // the customer but another term. Neither may hold up the change.
    add_order("SO-2", "C2", "NET30");
    add_order("SO-3", "C1", "COD");
    headless::Ui ui;
    FormCaller call;
    open(ui, call, suite::ChangeRecord, "NET30");
    ui.choose("?ARC17:TOP_ID", "Net 60 days");
    ui.press("?OK");
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(row("C1"), "NET60//0");
}

TEST_P(Terms, AUsedTermIsNotDeleted) {
    add_customer_term("NET30", "C1");
    // The second term is used as well, but by C2 and not by C1, so it may be deleted.
    add_customer_term("NET60", "C1");
    add_order("SO-1", "C1", "NET30");
    add_order("SO-2", "C2", "NET60");
    {
        headless::Ui ui;
        FormCaller call;
        // A used term is refused before any confirmation is asked. After the message the form
        // closes and the caller gets a cancelled request.
        open(ui, call, suite::DeleteRecord, "NET30");
        ASSERT_TRUE(ui.has_message());
        EXPECT_EQ(ui.message().text, "It cannot be deleted.");
        EXPECT_EQ(ui.message().icon, "hand");
        ui.answer(rt::Button::Ok);
        ASSERT_TRUE(ui.finished());
        EXPECT_EQ(ui.window_count(), 0);
        EXPECT_EQ(call.response(), suite::RequestCancelled);
    }
    headless::Ui ui;
    FormCaller call;
    open(ui, call, suite::DeleteRecord, "NET60");
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().title, "Confirm Delete");
    ui.answer(rt::Button::Yes);
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(call.response(), suite::RequestCompleted);
    // One row is left, which also lets the next line read the customer's single term.
    EXPECT_EQ(count("ARCustTOPID"), 1);
    EXPECT_EQ(row("C1"), "NET30//0");
}

TEST_P(Terms, TheSettingsShowTheRepresentativeAndTheLimitAndHiddenValuesStay) {
    struct Case {
        const char* by_rep;
        const char* own_limit;
    };
    // The four pairs show that the two settings work independently of each other.
    const Case cases[] = {{"0", "0"}, {"1", "0"}, {"0", "1"}, {"1", "1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.by_rep) + c.own_limit);
        // Each round saves the row with COD, so the next one has to start again from NET30.
        sql("DELETE FROM DBA.ARCustTOPID");
        add_customer_term("NET30", "C1", "SR1", "75");
        config("AR_UseSalesRepCustTOP", c.by_rep);
        config("AR_UseCreLimitTOPInsteadCust", c.own_limit);
        bool rep = std::string(c.by_rep) == "1", limit = std::string(c.own_limit) == "1";
        headless::Ui ui;
        FormCaller call;
        open(ui, call, suite::ChangeRecord, "NET30", "C1", "SR1");
        for (const char* use :
             {"?ARC17:SalesRepID:Prompt", "?ARC17:SalesRepID", "?LookupSalesRep", "?LOC:SalesRepName"})
            EXPECT_EQ(ui.control(use).hidden, !rep) << use;
        // The frame around the representative stays visible under either setting and only its
        // contents are hidden, whereas the credit limit is hidden as a whole group.
        EXPECT_FALSE(ui.control("?GroupSalesRep").hidden);
        EXPECT_EQ(ui.control("?GroupCredit").hidden, !limit);
        ui.choose("?ARC17:TOP_ID", "Cash on delivery");
        ui.press("?OK");
        ASSERT_TRUE(ui.finished());
        // SR1 and 75 must survive in the rounds that hide them too: saving a new term may not
        // empty what the user cannot see.
        EXPECT_EQ(row("C1"), "COD/SR1/75");
    }
    // A new row with both hidden is saved without representative and limit.
    headless::Ui ui;
    FormCaller call;
    config("AR_UseSalesRepCustTOP", "0");
    config("AR_UseCreLimitTOPInsteadCust", "0");
    open(ui, call, suite::InsertRecord, "", "C2");
    ui.choose("?ARC17:TOP_ID", "Net 60 days");
    ui.press("?OK");
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(row("C2"), "NET60//0");
}

TEST_P(Terms, ABlockedOrUnknownRepresentativeIsNotTaken) {
    headless::Ui ui;
    FormCaller call;
    open(ui, call, suite::InsertRecord);
    // A blocked representative is refused with a message, while an unknown one is emptied without
    // a word and keeps the focus.
    ui.type("?ARC17:SalesRepID", "SR2");
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().text, "Sales Rep can not be chosen, because in blocked");
    EXPECT_EQ(ui.message().title, "Warning");
    ui.answer(rt::Button::Ok);
    EXPECT_EQ(ui.control("?ARC17:SalesRepID").value, "");
    ui.type("?ARC17:SalesRepID", "NOPE");
    EXPECT_FALSE(ui.has_message());
    EXPECT_EQ(ui.control("?ARC17:SalesRepID").value, "");
    EXPECT_EQ(ui.focused(), "?ARC17:SalesRepID");
    ui.type("?ARC17:SalesRepID", "SR1");
    EXPECT_EQ(shown(ui, "?LOC:SalesRepName"), "Rita Open");
    ui.choose("?ARC17:TOP_ID", "Net 30 days");
    ui.press("?OK");
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(row("C1"), "NET30/SR1/0");
}

TEST_P(Terms, ARepresentativePickedThroughTheLookupIsCheckedAsATypedOne) {
    // The picker offers only representatives that are not blocked; one
    // blocked since is refused once it comes back.
    headless::Ui ui;
    FormCaller call;
    open(ui, call, suite::InsertRecord);
    ui.press("?LookupSalesRep");
    EXPECT_EQ(ui.caption(), "Sales Rep");
    // The block is set while the picker is already open, so its list still offers SR1 on the first
    // row.
    sql("UPDATE DBA.ARSALESREPDTL SET Blocked = 1 WHERE SalesRepID = 'SR1'");
    ui.double_click("?LIST", 1);
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().text, "Sales Rep can not be chosen, because in blocked");
    ui.answer(rt::Button::Ok);
    EXPECT_EQ(ui.control("?ARC17:SalesRepID").value, "");
    EXPECT_EQ(shown(ui, "?LOC:SalesRepName"), "");
    ui.press("?Cancel");
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(count("ARCustTOPID"), 0);
}

TEST_P(Terms, OnOkARepresentativeBlockedSinceMayStay) {
    // The row already names the blocked SR2, as if the block had come after the term was saved.
    add_customer_term("NET30", "C1", "SR2", "0");
    headless::Ui ui;
    FormCaller call;
    open(ui, call, suite::ChangeRecord, "NET30", "C1", "SR2");
    ui.type("?ARC17:CreditLimit", "10");
    // OK accepts the blocked representative because the field was not touched. Typing SR2 anew
    // would be refused.
    ui.press("?OK");
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(row("C1"), "NET30/SR2/10");
}

TEST_P(Terms, OnOkARepresentativeNoLongerThereIsPickedAgain) {
    add_customer_term("NET30", "C1", "GONE", "0");
    headless::Ui ui;
    FormCaller call;
    open(ui, call, suite::ChangeRecord, "NET30", "C1", "GONE");
    // OK finds no representative "GONE" and opens the picker instead of saving.
    ui.press("?OK");
    ASSERT_EQ(ui.caption(), "Sales Rep");
    // Leaving the picker without a choice brings the form back with the focus on the field, and
    // the row is not saved.
    ui.press("?EXIT");
    EXPECT_EQ(ui.caption(), "Record Will Be Changed");
    EXPECT_EQ(ui.focused(), "?ARC17:SalesRepID");
    EXPECT_EQ(row("C1"), "NET30/GONE/0");
    ui.press("?OK");
    ASSERT_EQ(ui.caption(), "Sales Rep");
    // The choice completes the OK that opened the picker: the form closes without a second press.
    // Row 1 is SR1, since the blocked SR2 is not offered.
    ui.double_click("?LIST", 1);
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(row("C1"), "NET30/SR1/0");
}

// A failed usage test refuses the change or the deletion with the driver's
// message, instead of going on as if no order used the term.
TEST_P(Terms, AFailedUsageTestRefusesWithTheDriversMessage) {
    add_customer_term("NET30", "C1");
    // The query for orders using the term needs this column, so without it the test for use fails
    // whether or not there are orders.
    sql("ALTER TABLE DBA.PSTRANSHDR RENAME COLUMN CustBillTo TO CustBillTo_gone");
    {
        headless::Ui ui;
        FormCaller call;
        open(ui, call, suite::DeleteRecord, "NET30");
        ASSERT_TRUE(ui.has_message());
        std::string t = ui.message().text;
        // The message is compared in lower case so that the spelling of the column name does not
        // matter. The cast to unsigned char is needed because tolower is undefined for negative
        // char values.
        for (char& ch : t) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        EXPECT_THAT(t, testing::HasSubstr("custbillto"));
        ui.answer(rt::Button::Ok);
        ASSERT_TRUE(ui.finished());
        EXPECT_EQ(call.response(), suite::RequestCancelled);
    }
    headless::Ui ui;
    FormCaller call;
    open(ui, call, suite::ChangeRecord, "NET30");
    ui.choose("?ARC17:TOP_ID", "Net 60 days");
    ui.press("?OK");
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().title, "File Error");
    ui.answer(rt::Button::Ok);
    // On a change the form stays open after the error, whereas the deletion above ends as
    // cancelled. In both cases the row remains as it was.
    EXPECT_EQ(ui.caption(), "Record Will Be Changed");
    ui.press("?Cancel");
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(row("C1"), "NET30//0");
}

TEST_P(Terms, TheUsageTestTakesCodesWithAQuote) {
    add_customer("O'K", "Quote Customer");
    add_term("O'K", "Quoted term", 15);
    add_customer_term("O'K", "O'K");
    add_customer_term("NET30", "O'K");
    // Customer and term both contain the quote, so it reaches the test for use in each of the two
    // codes.
    add_order("SO-Q", "O'K", "O'K");
    struct Case {
        const char* term;
        bool refused;
    };
    // Comparing the exact text matters: a query broken by the quote would also refuse, but with
    // the driver's message. NET30 has no order and must reach the normal confirmation.
    for (const Case& c : {Case{"O'K", true}, Case{"NET30", false}}) {
        SCOPED_TRACE(c.term);
        headless::Ui ui;
        FormCaller call;
        open(ui, call, suite::DeleteRecord, c.term, "O'K");
        ASSERT_TRUE(ui.has_message());
        EXPECT_EQ(ui.message().text, c.refused ? "It cannot be deleted."
                                               : "Are you sure you want to delete the highlighted record?");
        ui.answer(c.refused ? rt::Button::Ok : rt::Button::Yes);
        ASSERT_TRUE(ui.finished());
    }
    EXPECT_EQ(row("O'K"), "O'K//0");
}

TEST_P(Terms, TheListShowsTheTermsOfTheCustomerInARC7) {
    add_customer("O'K", "Quote Customer");
    add_customer_term("NET60", "O'K");
    add_customer_term("COD", "O'K");
    add_customer_term("NET30", "C1");
    headless::Ui ui;
    // The list takes its customer from ARC7, so the customer is fetched there before the call and
    // the table stays open until the list returns.
    start(ui, [] {
        ARCUSTOMER.open();
        ARC7.CustID = "O'K";
        ARCUSTOMER.fetch("KEY1");
        debko::TARTop();
        ARCUSTOMER.close();
    });
    EXPECT_EQ(ui.caption(), "Browse Records...");
    EXPECT_EQ(ui.control("?Heading").text, "Permitted Term of Payments for this customer");
    // The NET30 row of C1 must not appear. The terms come out by code, COD before NET60, although
    // they were added the other way round.
    EXPECT_THAT(cells(ui, "?LIST"), ElementsAre(ElementsAre("COD", "Cash on delivery", "0"),
                                                ElementsAre("NET60", "Net 60 days", "60")));
    // A new term takes the customer the list shows.
    ui.press("?INSERT");
    EXPECT_EQ(ui.caption(), "Record Will Be Added");
    ui.choose("?ARC17:TOP_ID", "Net 30 days");
    ui.press("?OK");
    // The new term shows up at its place in the order, between the other two, without the list
    // being opened again.
    EXPECT_THAT(column(ui, "?LIST"), ElementsAre("COD", "NET30", "NET60"));
    ui.press("?EXIT");
    ASSERT_TRUE(ui.finished());
    // No customer was typed for the new term, so a count of 3 under this code shows that the form
    // took it from the list.
    EXPECT_EQ(count("ARCustTOPID", "CustID = ?", {rt::Value::from_text("O'K")}), 3);
}

DEBKO_INSTANTIATE_ENGINES(Terms);

}  // namespace
