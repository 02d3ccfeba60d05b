// The credit-adjustment form: "Invoice to Pay..." allocating a new document
// (the copied amount, its rows following the document to its number, or
// going with it when cancelled), the allocation lock on reopening, and the
// adjustment to another customer.
#include <gtest/gtest.h>

#include <string>

#include "credit_fixture.h"
#include "debko/adjustments/adjustments.h"
#include "debko/adjustments/document_form.h"
#include "debko/dict/tables.h"
#include "runtime/date.h"
#include "runtime/message.h"
#include "runtime/picture.h"
#include "runtime/strings.h"
#include "suite/globals.h"
#include "suite/request.h"
#include "support/db_fixture.h"

namespace {

using adjustment_test::CreditTest;
using adjustment_test::DebitRow;
namespace ui_ = debko::adjustments::ui;
namespace cui = debko::adjustments::credit_ui;

// The form takes dates as typed text, so the test date is rendered by the runtime's own picture
// formatter instead of being spelled out as a literal that could drift from the field's layout.
std::string march_15() {
    return rt::format_picture(rt::Value::from_date(rt::make_date(2024, 3, 15)), "@d6-");
}

// Numbers may be padded on the left, so leading blanks are cut to let tests compare plain text
// such as "110.00". For a value of blanks only, find_first_not_of gives npos; taking the smaller
// of that and the size makes substr return an empty string instead of throwing.
std::string shown(headless::Ui& ui, const char* use) {
    std::string v(rt::clip(ui.control(use).value));
    return v.substr(std::min(v.find_first_not_of(' '), v.size()));
}

// Adds the two steps most of these tests share to the credit fixture: filling a new document's
// header, and allocating it from within the form. The ASSERT macros in both helpers leave only the
// helper, so the calling test goes on after a failure there.
class CreditForm : public CreditTest {
  protected:
    // Types the fields a new credit needs, the date first, and stops if the date raises a message,
    // because typing on would be blocked by it. Pass "" as taxable when the amount has to come
    // from allocations or has to be missing.
    void fill(headless::Ui& ui, const char* taxable = "100") {
        ui.type(ui_::kDate, march_15());
        ASSERT_FALSE(ui.has_message()) << ui.message().text;
        ui.type(ui_::kCustomer, "C001");
        ui.type(ui_::kContra, "TR-6400");
        if (*taxable) ui.type(ui_::kTaxable, taxable);
    }
    // "Invoice to Pay..." with one allocation of the amount made while the list is open.
    void allocate_in_list(headless::Ui& ui, const char* amount) {
        // The button is enabled only once header and amount conditions are met, so fill must have
        // run before this helper.
        ASSERT_FALSE(ui.control(cui::kInvToPay).disabled);
        ui.press(cui::kInvToPay);
        ASSERT_EQ(ui.caption(), "Invoice to Pay");
        // Opening the list has saved the header, so its provisional number can be read here. The
        // query names no document: it relies on exactly one header with TransCode 34 being stored.
        std::string no = text("SELECT TrNo FROM DBA.RPTRANSHDR WHERE TransCode = 34");
        allocate(no, amount);
        // Leaving the list is what brings the form back with the new allocation taken into
        // account; the caption shows that it is still an insert.
        ui.press("?EXIT");
        ASSERT_EQ(ui.caption(), "Record Will Be Added");
    }
};

TEST_P(CreditForm, CopyAllocationMakesTheAllocatedTotalTheAmount) {
    // With this setting on, the form takes its amount from the allocated total instead of from
    // typing.
    Glo::ARCACopyAllocation() = 1;
    struct Case {
        const char* calc;
        const char* entry;
        const char* taxable;
        const char* tax;
        const char* net;
    };
    // "E" is computed from the net amount as "I" is; "N" takes the total as both.
    const Case cases[] = {{"E", "Exclude", "100.00", "10.00", "110.00"},
                          {"I", "Include", "100.00", "10.00", "110.00"},
                          {"N", "No-tax calculation", "110.00", "0.00", "110.00"}};
    // Each round allocates 110. For "E" and "I" that is the net amount, split into 100.00 taxable
    // and 10.00 tax; for "N" there is no tax, so 110.00 stands in both amounts.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.calc);
        // Allocations left by the previous round would add to the total, and the second round
        // would see more than 110.
        sql("DELETE FROM DBA.RPPMTALLOCATION");
        headless::Ui ui;
        open_credit_form(ui, suite::InsertRecord);
        fill(ui, "");
        ui.choose(ui_::kTaxCalc, c.entry);
        // Both amounts are locked before anything is allocated, so the figures checked further
        // down can only have come from the allocation.
        EXPECT_TRUE(ui.control(ui_::kTaxable).disabled);
        EXPECT_TRUE(ui.control(ui_::kNet).disabled);
        allocate_in_list(ui, "110");
        EXPECT_EQ(shown(ui, ui_::kTaxable), c.taxable);
        EXPECT_EQ(shown(ui, ui_::kTax), c.tax);
        EXPECT_EQ(shown(ui, ui_::kNet), c.net);
        EXPECT_TRUE(ui.control(ui_::kCustomer).disabled) << "allocated";
        ui.press(ui_::kOK);
        EXPECT_FALSE(ui.has_message()) << ui.message().text;
        ASSERT_TRUE(ui.finished());
        // The saved credit must go before the next round, since allocate_in_list finds the new
        // header by its TransCode alone and two rows would make that lookup ambiguous.
        sql("DELETE FROM DBA.RPTRANSHDR WHERE TransCode = 34");
        sql("DELETE FROM DBA.RPTRHDRAPPROVAL");
    }
}

TEST_P(CreditForm, InvoiceToPayWaitsForTheHeaderAndAnAmount) {
    headless::Ui ui;
    open_credit_form(ui, suite::InsertRecord);
    // The form opens with this calculation, under which a typed taxable amount needs no tax to be
    // worked out.
    EXPECT_EQ(shown(ui, ui_::kTaxCalc), "No-tax calculation");
    EXPECT_TRUE(ui.control(cui::kInvToPay).disabled);
    // The header is complete now, which leaves the missing amount as the one reason for the button
    // to stay disabled.
    fill(ui, "");
    EXPECT_TRUE(ui.control(cui::kInvToPay).disabled) << "no amount yet";
    ui.type(ui_::kTaxable, "100");
    EXPECT_FALSE(ui.control(cui::kInvToPay).disabled);
    // The allocation list works on the header as saved.
    ui.press(cui::kInvToPay);
    EXPECT_EQ(ui.caption(), "Invoice to Pay");
    // The row is in the table although OK was never pressed. The typed account "TR-6400" is stored
    // as its numeric COAID 6400.
    EXPECT_EQ(
        text("SELECT CustID || '|' || CAST(COAID AS VARCHAR(9)) FROM DBA.RPTRANSHDR WHERE TransCode = 34"),
        "C001|6400");
    ui.press("?EXIT");
    ui.press("?Cancel");
}

TEST_P(CreditForm, ANewDocumentAllocatedBeforeOkKeepsItsAllocationsUnderItsNumber) {
    headless::Ui ui;
    open_credit_form(ui, suite::InsertRecord);
    fill(ui);
    allocate_in_list(ui, "100");
    ui.press(ui_::kOK);
    EXPECT_FALSE(ui.has_message()) << ui.message().text;
    ASSERT_TRUE(ui.finished());
    // OK replaces the provisional number with the next one of the series. The allocation was
    // written under the provisional number, so the same CN00007 in both tables proves that the row
    // was moved along.
    EXPECT_EQ(text("SELECT TrNo FROM DBA.RPTRANSHDR WHERE TransCode = 34"), "CN00007");
    EXPECT_EQ(text("SELECT TrNo FROM DBA.RPPMTALLOCATION"), "CN00007");
}

TEST_P(CreditForm, AnApproverListThatCannotBeBuiltStopsTheSaveWithTheDriversMessage) {
    // A type without approvers approves the document as its list is built:
    // that write fails here as a fault of the database would.
    if (is_postgres())
        conn().execute_script(
            "CREATE OR REPLACE FUNCTION dba.test_fault() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN IF "
            "NEW.Approved = 1 THEN RAISE EXCEPTION 'injected fault'; END IF; RETURN NEW; END $$; CREATE "
            "TRIGGER test_fault BEFORE UPDATE ON dba.RPTRANSHDR FOR EACH ROW EXECUTE FUNCTION "
            "dba.test_fault()");
    else
        conn().execute_script(
            "CREATE TRIGGER test_fault BEFORE UPDATE ON RPTRANSHDR WHEN NEW.Approved = 1 BEGIN SELECT "
            "RAISE(ABORT, 'injected fault'); END");
    // The trigger raises only when an update sets Approved to 1. Other writes of the header pass,
    // so the fault strikes at the approval and not at an earlier step of OK.
    headless::Ui ui;
    open_credit_form(ui, suite::InsertRecord);
    fill(ui);
    ui.press(ui_::kOK);
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().title, "File Error");
    EXPECT_NE(ui.message().text.find("injected fault"), std::string::npos) << ui.message().text;
    // One answer must be enough: the failure is reported once and is not followed by further
    // messages.
    ui.answer(rt::Button::Ok);
    EXPECT_FALSE(ui.has_message()) << ui.message().text;
    ASSERT_FALSE(ui.finished());
    EXPECT_EQ(ui.caption(), "Record Will Be Added");
    // Neither numbered nor approved: the document was not completed.
    EXPECT_EQ(text("SELECT TrNo FROM DBA.RPTRANSHDR WHERE TransCode = 34").substr(0, 1), ":");
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRANSHDR WHERE TransCode = 34 AND Approved = 1"), 0);
    // With the fault gone, OK is pressed again on the same open form, to show that the failed
    // attempt left it in a state that can still be saved.
    conn().execute_script(is_postgres() ? "DROP TRIGGER test_fault ON dba.RPTRANSHDR"
                                        : "DROP TRIGGER test_fault");
    ui.press(ui_::kOK);
    EXPECT_FALSE(ui.has_message()) << ui.message().text;
    EXPECT_TRUE(ui.finished());
    // The first number of the series is still given out, so the failed attempt did not use one up.
    EXPECT_EQ(text("SELECT TrNo FROM DBA.RPTRANSHDR WHERE TransCode = 34"), "CN00007");
}

// The number, the header under it and the allocations that follow it are one
// step: a failed move leaves all under the provisional number, the form open.
TEST_P(CreditForm, AFailedMoveOfTheAllocationsLeavesTheDocumentWholeUnderItsProvisionalNumber) {
    headless::Ui ui;
    open_credit_form(ui, suite::InsertRecord);
    fill(ui);
    allocate_in_list(ui, "100");
    // Taken before the fault is set up, as the value that both tables must still hold after the
    // failed OK.
    const std::string provisional = text("SELECT TrNo FROM DBA.RPTRANSHDR WHERE TransCode = 34");
    // This trigger has no condition and fails on any update of an allocation row. It is created
    // after the allocation is in place, so what it catches is the renumbering done by OK.
    if (is_postgres())
        conn().execute_script(
            "CREATE OR REPLACE FUNCTION dba.test_fault() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE "
            "EXCEPTION 'injected fault'; END $$; CREATE TRIGGER test_fault BEFORE UPDATE ON "
            "dba.RPPMTALLOCATION "
            "FOR EACH ROW EXECUTE FUNCTION dba.test_fault()");
    else
        conn().execute_script(
            "CREATE TRIGGER test_fault BEFORE UPDATE ON RPPMTALLOCATION BEGIN SELECT RAISE(ABORT, 'injected "
            "fault'); END");
    ui.press(ui_::kOK);
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().title, "File Error");
    EXPECT_NE(ui.message().text.find("injected fault"), std::string::npos) << ui.message().text;
    // The first message is checked for its wording; whatever follows it is simply acknowledged, so
    // the number of messages is left open.
    ui.answer(rt::Button::Ok);
    while (ui.has_message()) ui.answer(rt::Button::Ok);
    ASSERT_FALSE(ui.finished());
    EXPECT_EQ(ui.caption(), "Record Will Be Added");
    // Header and allocation are compared with the same saved value. If either had moved alone, the
    // allocation would no longer belong to its document.
    EXPECT_EQ(text("SELECT TrNo FROM DBA.RPTRANSHDR WHERE TransCode = 34"), provisional);
    EXPECT_EQ(text("SELECT TrNo FROM DBA.RPPMTALLOCATION"), provisional);
    conn().execute_script(is_postgres() ? "DROP TRIGGER test_fault ON dba.RPPMTALLOCATION"
                                        : "DROP TRIGGER test_fault");
    ui.press(ui_::kOK);
    EXPECT_FALSE(ui.has_message()) << ui.message().text;
    ASSERT_TRUE(ui.finished());
    // The final number is read back instead of being fixed in the test. What matters is the CN
    // prefix and that the allocation carries the same number as the header.
    const std::string numbered = text("SELECT TrNo FROM DBA.RPTRANSHDR WHERE TransCode = 34");
    EXPECT_EQ(numbered.substr(0, 2), "CN");
    EXPECT_EQ(text("SELECT TrNo FROM DBA.RPPMTALLOCATION"), numbered);
}

// Without the right "TrDate" a new document's date stays writable unless the
// server's date is enforced, also after other fields' events.
TEST_P(CreditForm, WithoutTheDateRightANewDocumentsDateIsWritableUnlessTheServerDateIsEnforced) {
    withdraw_item("fCreditNote", "TrDate");
    for (const char* enforced : {"0", "1"}) {
        SCOPED_TRACE(enforced);
        config("AR_ENFORCE_SERVER_DATE", enforced);
        // The setting "0" leaves the date writable and "1" locks it, so the expected readonly
        // state is the opposite of this flag.
        const bool writable = *enforced == '0';
        headless::Ui ui;
        open_credit_form(ui, suite::InsertRecord);
        // The server's date is checked against the period as a typed one is.
        while (ui.has_message()) ui.answer(rt::Button::Ok);
        EXPECT_EQ(ui.control(ui_::kDate).readonly, !writable);
        // Typing a customer makes the form react to another field, which could set the date's
        // state anew; the check is therefore repeated afterwards.
        ui.type(ui_::kCustomer, "C001");
        EXPECT_EQ(ui.control(ui_::kDate).readonly, !writable);
        ui.press("?Cancel");
        while (ui.has_message()) ui.answer(rt::Button::Ok);
    }
    // A stored document keeps the rule of the right.
    long sys = add_credit({});
    headless::Ui ui;
    open_credit_form(ui, suite::ChangeRecord, sys);
    EXPECT_TRUE(ui.control(ui_::kDate).readonly);
    ui.press("?Cancel");
}

TEST_P(CreditForm, ACancelledNewDocumentTakesItsAllocationsWithIt) {
    headless::Ui ui;
    open_credit_form(ui, suite::InsertRecord);
    fill(ui);
    allocate_in_list(ui, "100");
    // The allocation list has already stored the header, so cancelling has to delete rows and not
    // just drop the screen. The questions this raises are answered with Yes.
    ui.press("?Cancel");
    while (ui.has_message()) ui.answer(rt::Button::Yes);
    EXPECT_TRUE(ui.finished());
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRANSHDR WHERE TransCode = 34"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPPMTALLOCATION"), 0);
}

TEST_P(CreditForm, AnAllocatedDocumentKeepsItsAmountCustomerCurrencyAndTaxOnReopening) {
    // The round without an allocation is the control: the same document must leave these fields
    // enabled, so that the lock in the other round is due to the allocation alone.
    for (bool allocated : {true, false}) {
        SCOPED_TRACE(allocated ? "allocated" : "not allocated");
        sql("DELETE FROM DBA.RPPMTALLOCATION");
        sql("DELETE FROM DBA.RPTRANSHDR WHERE TransCode = 34");
        long sys = add_credit({.no = "CN-9", .net = "100", .taxable = "100", .tax_calc = "N"});
        if (allocated) allocate("CN-9", "100");
        headless::Ui ui;
        open_credit_form(ui, suite::ChangeRecord, sys);
        // The flag itself is the expected value: disabled when allocated, enabled when not. The
        // customer's lookup button is in the list because it is a second way to change the
        // customer.
        for (const char* use :
             {ui_::kTaxable, ui_::kCustomer, ui_::kCustomerLookup, ui_::kCurrency, ui_::kTaxCalc}) {
            SCOPED_TRACE(use);
            EXPECT_EQ(ui.control(use).disabled, allocated);
        }
        ui.press("?Cancel");
    }
}

TEST_P(CreditForm, AfterUnapprovingTheAllocationStillHoldsTheDocument) {
    for (bool allocated : {true, false}) {
        SCOPED_TRACE(allocated ? "allocated" : "not allocated");
        sql("DELETE FROM DBA.RPPMTALLOCATION");
        sql("DELETE FROM DBA.RPTRHDRAPPROVAL");
        sql("DELETE FROM DBA.RPTRANSHDR WHERE TransCode = 34");
        // The header and ANN's approver row are both set to approved, so that the form offers to
        // withdraw an approval that is consistent in both tables.
        long sys = add_credit({.no = "CN-9", .net = "100", .taxable = "100", .tax_calc = "N", .approved = 1});
        add_approver(sys, 1, "ANN", 1);
        if (allocated) allocate("CN-9", "100");
        headless::Ui ui;
        open_credit_form(ui, suite::ChangeRecord, sys);
        // In both rounds the approval alone already locks the customer, so the allocation's own
        // effect can be seen only after unapproving.
        EXPECT_TRUE(ui.control(ui_::kCustomer).disabled) << "approved";
        ui.tab("?SHEET1", 6);
        ui.press(ui_::kApprove);
        EXPECT_FALSE(ui.has_message()) << ui.message().text;
        // The count helper serves here to read a single number: the Approved column of this one
        // header, which must be back at 0.
        ASSERT_EQ(count("SELECT Approved FROM DBA.RPTRANSHDR WHERE Sys = ?", {sys}), 0);
        // With the approval gone, the fields open up again only if no allocation holds them.
        // Unapproving must apply the allocation lock anew instead of enabling everything.
        for (const char* use : {ui_::kTaxable, ui_::kCustomer, ui_::kCurrency, ui_::kTaxCalc}) {
            SCOPED_TRACE(use);
            EXPECT_EQ(ui.control(use).disabled, allocated);
        }
        ui.press("?Cancel");
        while (ui.has_message()) ui.answer(rt::Button::Yes);
    }
}

TEST_P(CreditForm, AnEntityChangeOfAnAllocatedDocumentIsRefused) {
    config("UseClearEntityOnTRType_", "1");
    long sys = add_credit({.no = "CN-9", .net = "100", .taxable = "100", .tax_calc = "N"});
    allocate("CN-9", "100");
    headless::Ui ui;
    open_credit_form(ui, suite::ChangeRecord, sys);
    // Unlike the customer and the amount, the entity stays enabled on this allocated document. The
    // refusal comes when another entity is chosen, and the old one is then put back.
    ASSERT_FALSE(ui.control(ui_::kEntity).disabled);
    ui.choose(ui_::kEntity, "DISTRIB");
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().text, "Cannot change entity. This transaction has allocation(s)");
    ui.answer(rt::Button::Ok);
    EXPECT_EQ(shown(ui, ui_::kEntity), "TRADING");
    ui.press("?Cancel");
}

TEST_P(CreditForm, AnAllocatedDocumentKeepsAnAccountOfItsCurrency) {
    long sys = add_credit({.no = "CN-9", .net = "100", .taxable = "100", .tax_calc = "N"});
    allocate("CN-9", "100");
    headless::Ui ui;
    open_credit_form(ui, suite::ChangeRecord, sys);
    // This account has another currency than the document, which is already allocated in its own
    // currency.
    ui.type(ui_::kContra, "TR-6800");
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().text,
              "Cannot replace because this COAID's currency is different with transaction's currency and "
              "transaction has been allocated.");
    ui.answer(rt::Button::Ok);
    EXPECT_EQ(shown(ui, ui_::kContra), "TR-6400");
    ui.press("?Cancel");
    // The refused account must not have reached the table either, so the stored header is read
    // after the form is closed.
    EXPECT_EQ(count("SELECT COAID FROM DBA.RPTRANSHDR WHERE Sys = ?", {sys}), 6400);
}

TEST_P(CreditForm, AdjustingToAnotherCustomerNeedsAnotherCustomerAndADebitType) {
    headless::Ui ui;
    open_credit_form(ui, suite::InsertRecord);
    fill(ui);
    // A reference is typed first so that there is something for the switch to another customer to
    // clear.
    ui.type(ui_::kManualRef, "REF-1");
    EXPECT_TRUE(ui.control(cui::kToCustomer).hidden);
    ui.press(cui::kAdjust2Other);
    EXPECT_FALSE(ui.control(cui::kToCustomer).hidden);
    EXPECT_EQ(shown(ui, ui_::kManualRef), "");
    EXPECT_TRUE(ui.control(ui_::kManualRef).disabled);
    EXPECT_TRUE(ui.control(ui_::kOtherRef).disabled);

    // C001 is the customer that fill entered, so the two sides would be the same. The refusal
    // empties the field instead of leaving the rejected value in it.
    ui.type(cui::kToCustomer, "C001");
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().text, "Cannot adjust to same customer");
    ui.answer(rt::Button::Ok);
    EXPECT_EQ(shown(ui, cui::kToCustomer), "");

    // OK shows no message for a missing entry but moves the focus to it: first to the other
    // customer, then, once that is filled, to the debit type.
    ui.press(ui_::kOK);
    EXPECT_FALSE(ui.finished());
    EXPECT_EQ(ui.focused(), cui::kToCustomer);
    ui.type(cui::kToCustomer, "C003");
    EXPECT_EQ(shown(ui, cui::kCustDesc), "Cedar Euro GmbH");
    ui.press(ui_::kOK);
    EXPECT_FALSE(ui.finished());
    EXPECT_EQ(ui.focused(), cui::kToType);

    // The customer cannot become the other customer either.
    ui.type(ui_::kCustomer, "C003");
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().text, "Cannot adjust to same customer");
    ui.answer(rt::Button::Ok);
    EXPECT_EQ(shown(ui, ui_::kCustomer), "C001");

    ui.choose(cui::kToType, "Debit Note");
    ui.press(ui_::kOK);
    EXPECT_FALSE(ui.has_message()) << ui.message().text;
    ASSERT_TRUE(ui.finished());
    // The other customer is stored in CustSellTo and the debit type in PriceID. COALESCE is needed
    // because a null reference would turn the whole joined string into null.
    EXPECT_EQ(
        text("SELECT CustSellTo || '|' || PriceID || '|' || COALESCE(TrManualRef, '') FROM DBA.RPTRANSHDR "
             "WHERE TransCode = 34"),
        "C003|DN|");
}

// OK wants both amounts, whichever one the tax calculation is entered by.
TEST_P(CreditForm, OkAsksForTheTaxableAmountFirst) {
    headless::Ui ui;
    open_credit_form(ui, suite::InsertRecord);
    // Neither amount is typed, so the field that gets the focus shows which one OK looks at first.
    fill(ui, "");
    ui.choose(ui_::kTaxCalc, "Include");
    ui.press(ui_::kOK);
    EXPECT_FALSE(ui.finished());
    EXPECT_EQ(ui.focused(), ui_::kTaxable);
}

TEST_P(CreditForm, AnotherCustomerMustBeOneTheLoginMayUse) {
    config("RVQ_Customer_UserLimited", "1");
    // The customer C003 is tied to an entity only through a group, so the group is created, given
    // to the customer, and linked to one entity in each round.
    sql("INSERT INTO DBA.ARGLGROUP (ID, Description) VALUES ('DOMESTIC', 'Domestic')");
    sql("UPDATE DBA.ARCUSTOMER SET GL_GroupID = 'DOMESTIC' WHERE CustID = 'C003'");
    // The second value is what the field should keep. With the group linked to DISTRIB, C003 is
    // dropped and the field ends up empty; linked to TRADING, it stays.
    for (auto [entity, kept] : {std::pair{"DISTRIB", ""}, std::pair{"TRADING", "C003"}}) {
        SCOPED_TRACE(entity);
        // Links from the previous round are removed, otherwise C003 would be reachable through
        // both entities in the second round.
        sql("DELETE FROM DBA.ARGLGROUPDTL");
        sql("INSERT INTO DBA.ARGLGROUPDTL (ID, EntityID) VALUES ('DOMESTIC', ?)", {entity});
        headless::Ui ui;
        open_credit_form(ui, suite::InsertRecord);
        ui.press(cui::kAdjust2Other);
        ui.type(cui::kToCustomer, "C003");
        // The customer is rejected silently: the field is emptied without a message, so the two
        // checks belong together.
        EXPECT_FALSE(ui.has_message()) << ui.message().text;
        EXPECT_EQ(shown(ui, cui::kToCustomer), kept);
        ui.press("?Cancel");
        while (ui.has_message()) ui.answer(rt::Button::Yes);
    }
}

// Parameterised tests run only through an instantiation; this one supplies the database engines,
// which is why tests that create triggers branch on is_postgres().
DEBKO_INSTANTIATE_ENGINES(CreditForm);

}  // namespace
