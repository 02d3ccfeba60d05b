// The bank accounts of a customer: the next number, the rules OK keeps
// (numbers, a bank and an account, no account twice at a customer, another
// customer's account only where one row allows duplicates, a used account
// keeps its bank and number), the exception-log line of a newly allowed
// duplicate, the status right, and what a failed statement refuses.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "debko/customer/sides.h"
#include "debko/dict/tables.h"
#include "suite/request.h"
#include "support/db_fixture.h"
#include "support/sides_fixture.h"

namespace {

using sides_test::FormCaller;
using sides_test::shown;

// The driver's message names the table, in its own case.
std::string lower(std::string s) {
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // a plain char can hold for bytes beyond ASCII.
    for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return s;
}

// Fixture for the bank account form. A test plants rows with SQL helpers, opens the form through
// open(), types and presses as a user would, and then checks the message, the focus and the stored
// rows. Status appears as a number in the table and as a word in the form: 0 is "Normal", 1
// "Blocked", 2 "Allow duplicate".
class BankAccounts : public sides_test::SidesTest {
  protected:
    // The base SetUp comes first. C1, the customer most tests work on, is given EUR as its
    // currency, which the currency test relies on.
    void SetUp() override {
        SidesTest::SetUp();
        add_customer("C1", "First Customer", "EUR");
        add_customer("C2", "Second Customer");
        add_customer("C3", "Third Customer");
        add_bank("NCB", "Northern Commerce Bank");
        add_bank("CSB", "City Savings Bank");
        // The status is free to choose unless a test restricts it.
        withdraw("fARCustomerBank", "Restrict Status");
    }

    // Opens the form on an account of C1 (or a new one).
    static void open(headless::Ui& ui, FormCaller& call, rt::BYTE request, int no = 0,
                     std::string customer = "C1") {
        // The lambda prepares the record for the form: cleared for a new account, or fetched by
        // customer and number for an existing one. Number 0 means new, so an account stored under
        // 0 could not be opened this way. The ASSERT ends the lambda only, not the test.
        call.open(ui, debko::fARCustomerBank, request, customer, [no, customer] {
            ARCUSTOMERBANK.clear();
            if (!no) return;
            ARCB.CustID = customer;
            ARCB.No = static_cast<rt::SHORT>(no);
            ASSERT_TRUE(ARCUSTOMERBANK.fetch("ARCustomerBank"));
        });
    }
    // The bank and account number of the account in the form.
    static void fill(headless::Ui& ui, std::string_view bank, std::string_view account) {
        // The bank goes in before the account number. It has to be a known code: the form empties
        // the field otherwise, as the XYZ case further down shows.
        ui.type("?ARCB:BankName", bank);
        ui.type("?ARCB:AccountNo", account);
    }
    static long log_lines() { return count("QZEXCEPTIONLOG"); }
};

// The new number comes from the highest one, not from the count or the first gap: 1, 2, 5 gives 6,
// where counting would give 4 and filling the gap 3.
TEST_P(BankAccounts, ANewAccountTakesTheCustomersHighestNumberPlusOne) {
    struct Case {
        std::vector<int> numbers;
        int expected;
    };
    const Case cases[] = {{{}, 1}, {{1, 2, 5}, 6}, {{3}, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.numbers));
        // Removes the rows of the previous case, including the one its form saved, so that the
        // highest number depends on this case alone.
        sql("DELETE FROM DBA.ARCustomerBank");
        // The account numbers A1, A2 and so on differ from each other and from NEW-1, which keeps
        // the duplicate rule out of this test.
        for (int n : c.numbers) add_account("C1", n, "NCB", "A" + std::to_string(n));
        // Another customer's numbers do not count.
        add_account("C2", 9, "NCB", "X9");
        headless::Ui ui;
        FormCaller call;
        open(ui, call, suite::InsertRecord);
        EXPECT_EQ(ui.caption(), "Record Will Be Added");
        EXPECT_EQ(shown(ui, "?ARCB:No"), std::to_string(c.expected));
        EXPECT_EQ(ui.control("?ARCB:Blocked").value, "Normal");
        fill(ui, "NCB", "NEW-1");
        ui.press("?OK");
        ASSERT_TRUE(ui.finished());
        EXPECT_EQ(call.response(), suite::RequestCompleted);
        // Looked up by the expected number, so this proves the number was stored and not merely
        // shown.
        EXPECT_EQ(
            text("SELECT AccountNo FROM DBA.ARCustomerBank WHERE CustID = 'C1' AND No = ?", {c.expected}),
            "NEW-1");
    }
}

// Each case leaves out one value and fills the others, so the focus after OK shows which rule
// stopped it. No message appears; the focus is the only sign the user gets.
TEST_P(BankAccounts, OkStopsSilentlyOnTheFirstMissingValue) {
    struct Case {
        const char* name;
        const char* no;  // typed over the primed number; nullptr keeps it
        const char* bank;
        const char* account;
        const char* focus;
    };
    const Case cases[] = {
        {"number 0", "0", "NCB", "123", "?ARCB:No"},
        {"no bank", nullptr, "", "123", "?ARCB:BankName"},
        {"only blanks for the account", nullptr, "NCB", "   ", "?ARCB:AccountNo"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        headless::Ui ui;
        FormCaller call;
        open(ui, call, suite::InsertRecord);
        if (c.no) ui.type("?ARCB:No", c.no);
        // An empty bank is not typed at all, which leaves the field as the form opened it.
        if (*c.bank) ui.type("?ARCB:BankName", c.bank);
        ui.type("?ARCB:AccountNo", c.account);
        ui.press("?OK");
        EXPECT_FALSE(ui.has_message());
        EXPECT_EQ(ui.caption(), "Record Will Be Added");
        EXPECT_EQ(ui.focused(), c.focus);
        // The test accepts Cancel with or without a question about the unsaved entry, and answers
        // Yes if there is one.
        ui.press("?Cancel");
        if (ui.has_message()) ui.answer(rt::Button::Yes);
        ASSERT_TRUE(ui.finished());
    }
    // Checked once after the loop: none of the refused forms may have written a row.
    EXPECT_EQ(count("ARCustomerBank"), 0);
}

TEST_P(BankAccounts, TrailingBlanksAreCutAndDoNotMakeAnotherAccount) {
    {
        // The block ends the first form before a second one opens for the same customer.
        headless::Ui ui;
        FormCaller call;
        open(ui, call, suite::InsertRecord);
        fill(ui, "NCB", "778-01   ");
        ui.press("?OK");
        ASSERT_TRUE(ui.finished());
    }
    // The bar makes trailing blanks visible: uncut, the value would come back as "778-01   |".
    EXPECT_EQ(text("SELECT AccountNo || '|' FROM DBA.ARCustomerBank WHERE CustID = 'C1'"), "778-01|");
    headless::Ui ui;
    FormCaller call;
    open(ui, call, suite::InsertRecord);
    // Two blanks here against three in the first form. Both are cut to 778-01, so this is the same
    // account and must be refused.
    fill(ui, "NCB", "778-01  ");
    ui.press("?OK");
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().text, "This Account No has been inserted into other Bank info on this customer.");
    ui.answer(rt::Button::Ok);
    EXPECT_EQ(count("ARCustomerBank"), 1);
}

// "Allow duplicate" opens an account to other customers, not to a second row at the same one, so
// the three statuses all meet the same refusal.
TEST_P(BankAccounts, AnAccountIsAtACustomerOnceWhateverItsStatus) {
    add_account("C1", 1, "NCB", "555", 0);
    for (const char* status : {"Normal", "Blocked", "Allow duplicate"}) {
        SCOPED_TRACE(status);
        headless::Ui ui;
        FormCaller call;
        open(ui, call, suite::InsertRecord);
        fill(ui, "NCB", "555");
        ui.choose("?ARCB:Blocked", status);
        ui.press("?OK");
        ASSERT_TRUE(ui.has_message());
        EXPECT_EQ(ui.message().text,
                  "This Account No has been inserted into other Bank info on this customer.");
        EXPECT_EQ(ui.message().title, "Warning");
        ui.answer(rt::Button::Ok);
        EXPECT_EQ(ui.focused(), "?ARCB:AccountNo");
        ui.press("?Cancel");
        // Answers the question that Cancel raises because values were entered.
        ui.answer(rt::Button::Yes);
    }
    EXPECT_EQ(count("ARCustomerBank"), 1);
    // The same number at another bank is another account; the row itself is no duplicate.
    headless::Ui ui;
    FormCaller call;
    open(ui, call, suite::InsertRecord);
    // The bank is part of what makes an account: 555 at CSB does not clash with 555 at NCB.
    fill(ui, "CSB", "555");
    ui.press("?OK");
    ASSERT_TRUE(ui.finished());
    headless::Ui again;
    FormCaller change;
    // Saves row 1 with its account unchanged. The duplicate test has to leave out the row being
    // edited, or no existing account could be saved again.
    open(again, change, suite::ChangeRecord, 1);
    again.type("?ARCB:Remarks", "checked");
    again.press("?OK");
    ASSERT_TRUE(again.finished());
    EXPECT_EQ(count("ARCustomerBank", "CustID = 'C1'"), 2);
    EXPECT_EQ(text("SELECT Remarks FROM DBA.ARCustomerBank WHERE No = 1"), "checked");
}

TEST_P(BankAccounts, AnotherCustomersAccountPassesOnlyWhereOneRowAllowsDuplicates) {
    struct Case {
        int others;  // status of the other customers' rows
        const char* own;
        bool refused;
    };
    // One side allowing duplicates is enough, whichever it is: stored 2 with own "Blocked" passes,
    // and stored 0 with own "Allow duplicate" passes too. Where neither allows it, as with 1 and
    // "Normal", OK is refused.
    const Case cases[] = {
        {0, "Normal", true},   {1, "Normal", true},           {1, "Blocked", true},
        {2, "Normal", false},  {0, "Allow duplicate", false}, {1, "Allow duplicate", false},
        {2, "Blocked", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.others) + " / " + c.own);
        // A passing case saves a row for C1 and may write a log line, so both tables start empty
        // each time.
        sql("DELETE FROM DBA.ARCustomerBank");
        sql("DELETE FROM DBA.QZEXCEPTIONLOG");
        // The lowest such customer is named.
        add_account("C3", 1, "NCB", "900", c.others);
        // C2 is added after C3, so a message naming C2 cannot come from the order of insertion.
        add_account("C2", 1, "NCB", "900", c.others);
        headless::Ui ui;
        FormCaller call;
        open(ui, call, suite::InsertRecord);
        fill(ui, "NCB", "900");
        ui.choose("?ARCB:Blocked", c.own);
        ui.press("?OK");
        if (c.refused) {
            ASSERT_TRUE(ui.has_message());
            EXPECT_EQ(ui.message().text,
                      "Duplicate Bank Account No. This Bank Account No has been used by Cust ID : C2");
            ui.answer(rt::Button::Ok);
            EXPECT_EQ(ui.focused(), "?ARCB:AccountNo");
            ui.press("?Cancel");
            ui.answer(rt::Button::Yes);
        }
        ASSERT_TRUE(ui.finished());
        // The refused form must have left nothing behind, and the accepted one exactly one row.
        EXPECT_EQ(count("ARCustomerBank", "CustID = 'C1'"), c.refused ? 0 : 1);
    }
}

TEST_P(BankAccounts, ANewlyAllowedDuplicateWritesOneLogLine) {
    add_account("C1", 1, "NCB", "321", 0);
    // Normal to "Allow duplicate": one line, as worded.
    {
        headless::Ui ui;
        FormCaller call;
        open(ui, call, suite::ChangeRecord, 1);
        ui.choose("?ARCB:Blocked", "Allow duplicate");
        ui.press("?OK");
        ASSERT_TRUE(ui.finished());
    }
    // ASSERT, because the query below reads EventStr without a condition and needs this to be the
    // only line.
    ASSERT_EQ(log_lines(), 1);
    EXPECT_EQ(text("SELECT EventStr FROM DBA.QZEXCEPTIONLOG"),
              "User KIM allows duplicate bank accounts for Customer=C1, Bank ID=NCB, Account No=321");
    // Joins five columns into one text so that a single comparison covers them. The status is a
    // number and has to be cast before it can be joined.
    EXPECT_EQ(text("SELECT Module || '/' || Menu || '/' || Submenu || '/' || LoginID || '/' || "
                   "CAST(EventStatus AS VARCHAR(5)) FROM DBA.QZEXCEPTIONLOG"),
              "AR/Master/Customer : Bank Info/KIM/0");
    // Saved again with the status unchanged: none.
    {
        // The row already has "Allow duplicate" from the step before. What counts is the change to
        // that status, not the status itself, so this save stays silent.
        headless::Ui ui;
        FormCaller call;
        open(ui, call, suite::ChangeRecord, 1);
        ui.type("?ARCB:Remarks", "again");
        ui.press("?OK");
        ASSERT_TRUE(ui.finished());
    }
    EXPECT_EQ(log_lines(), 1);
    // A new row with it: one more.
    {
        // A new row has no earlier status, so choosing "Allow duplicate" on it counts as newly
        // allowed and the total goes from 1 to 2.
        headless::Ui ui;
        FormCaller call;
        open(ui, call, suite::InsertRecord);
        fill(ui, "CSB", "322");
        ui.choose("?ARCB:Blocked", "Allow duplicate");
        ui.press("?OK");
        ASSERT_TRUE(ui.finished());
    }
    EXPECT_EQ(log_lines(), 2);
    // The second line is found under Sys 2.
    EXPECT_EQ(text("SELECT EventStr FROM DBA.QZEXCEPTIONLOG WHERE Sys = 2"),
              "User KIM allows duplicate bank accounts for Customer=C1, Bank ID=CSB, Account No=322");
}

// The line is written after the row in its transaction: a refused write leaves
// none, a refused line leaves the row as it was.
TEST_P(BankAccounts, TheLogLineAndTheRowStandOrFallTogether) {
    add_account("C1", 1, "NCB", "111", 0);
    {
        headless::Ui ui;
        FormCaller call;
        open(ui, call, suite::InsertRecord);
        // Typing 1 over the proposed number collides with the stored row. Bank and account are
        // new, so the form's own rules pass and it is the write that fails, hence the title "File
        // Error".
        ui.type("?ARCB:No", "1");
        fill(ui, "CSB", "112");
        ui.choose("?ARCB:Blocked", "Allow duplicate");
        ui.press("?OK");
        ASSERT_TRUE(ui.has_message());
        EXPECT_EQ(ui.message().title, "File Error");
        ui.answer(rt::Button::Ok);
        // The form stays open in insert mode after the failure, so the user can correct the
        // number.
        EXPECT_EQ(ui.caption(), "Record Will Be Added");
        ui.press("?Cancel");
        ui.answer(rt::Button::Yes);
    }
    EXPECT_EQ(log_lines(), 0);
    EXPECT_EQ(count("ARCustomerBank"), 1);

    // With the column renamed, writing the log line fails while the change of the row itself would
    // succeed. This isolates the second half of the rule.
    sql("ALTER TABLE DBA.QZEXCEPTIONLOG RENAME COLUMN EventStr TO EventStr_gone");
    headless::Ui ui;
    FormCaller call;
    open(ui, call, suite::ChangeRecord, 1);
    ui.choose("?ARCB:Blocked", "Allow duplicate");
    ui.press("?OK");
    ASSERT_TRUE(ui.has_message());
    EXPECT_FALSE(ui.message().text.empty());
    ui.answer(rt::Button::Ok);
    EXPECT_EQ(ui.caption(), "Record Will Be Changed");
    ui.press("?Cancel");
    ui.answer(rt::Button::Yes);
    ASSERT_TRUE(ui.finished());
    // Still 0: the new status was not kept once the log line failed.
    EXPECT_EQ(text("SELECT Blocked FROM DBA.ARCustomerBank WHERE No = 1"), "0");
}

// A cheque counts when customer, bank and account number all match. The test meets the rule at
// three moments: when the form opens, when OK is pressed, and on delete.
TEST_P(BankAccounts, AnAccountThatChequesUsedKeepsItsBankAndNumber) {
    add_account("C1", 1, "NCB", "700", 0);
    add_account("C1", 2, "NCB", "701", 0);
    add_cheque("C1", "NCB", "700", "CHK-1");
    // Another customer's cheque on the same number does not count.
    add_cheque("C2", "NCB", "701", "CHK-2");
    {
        headless::Ui ui;
        FormCaller call;
        open(ui, call, suite::ChangeRecord, 1);
        // The controls that identify the account are locked at opening, the bank lookup button
        // included, since it would be another way to change the bank. Remarks stay open.
        EXPECT_TRUE(ui.control("?ARCB:BankName").disabled);
        EXPECT_TRUE(ui.control("?LookupBank").disabled);
        EXPECT_TRUE(ui.control("?ARCB:AccountNo").disabled);
        EXPECT_TRUE(ui.control("?ARCB:No").disabled);
        EXPECT_FALSE(ui.control("?ARCB:Remarks").disabled);
        ui.press("?Cancel");
    }
    {
        headless::Ui ui;
        FormCaller call;
        open(ui, call, suite::ChangeRecord, 2);
        // Account 701 is free to edit although a cheque names it, because that cheque belongs to
        // C2.
        EXPECT_FALSE(ui.control("?ARCB:AccountNo").disabled);
        // A cheque drawn on it while the form is open.
        add_cheque("C1", "NCB", "701", "CHK-3");
        // The field was unlocked at opening, so only a second test at OK can notice the cheque
        // that has arrived since.
        ui.type("?ARCB:AccountNo", "799");
        ui.press("?OK");
        ASSERT_TRUE(ui.has_message());
        EXPECT_EQ(ui.message().text,
                  "Cannot change Bank Info whose Account No has been used in transaction.");
        ui.answer(rt::Button::Ok);
        // After the refusal the form puts the stored number back, so the next OK starts from a
        // valid account.
        EXPECT_EQ(ui.control("?ARCB:AccountNo").value, "701");
        EXPECT_EQ(ui.focused(), "?ARCB:AccountNo");
        // The bank is tried separately, with the number already restored, to show that either
        // field alone is refused and that the focus goes to the one that was changed.
        ui.type("?ARCB:BankName", "CSB");
        ui.press("?OK");
        ASSERT_TRUE(ui.has_message());
        ui.answer(rt::Button::Ok);
        EXPECT_EQ(ui.control("?ARCB:BankName").value, "NCB");
        EXPECT_EQ(ui.focused(), "?ARCB:BankName");
        // What else the row holds may change.
        ui.type("?ARCB:Remarks", "cheques");
        ui.press("?OK");
        ASSERT_TRUE(ui.finished());
    }
    // Bank and number are the stored ones, and the remark typed after two refusals was saved.
    EXPECT_EQ(
        text("SELECT BankName || '/' || AccountNo || '/' || Remarks FROM DBA.ARCustomerBank WHERE No = 2"),
        "NCB/701/cheques");
    headless::Ui ui;
    FormCaller call;
    open(ui, call, suite::DeleteRecord, 1);
    // The refusal appears as soon as the form opens for deletion, in place of the usual
    // confirmation, and the caller gets RequestCancelled.
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().text, "Cannot delete Bank Info whose Account No has been used in transaction.");
    ui.answer(rt::Button::Ok);
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(call.response(), suite::RequestCancelled);
    EXPECT_EQ(count("ARCustomerBank"), 2);
}

TEST_P(BankAccounts, AnUnusedAccountIsDeletedAfterTheConfirmation) {
    add_account("C1", 1, "NCB", "700", 0);
    // C2's cheque has the same bank and number; it must not keep C1 from deleting its own account.
    add_cheque("C2", "NCB", "700", "CHK-1");
    headless::Ui ui;
    FormCaller call;
    open(ui, call, suite::DeleteRecord, 1);
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().title, "Confirm Delete");
    ui.answer(rt::Button::Yes);
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(call.response(), suite::RequestCompleted);
    EXPECT_EQ(count("ARCustomerBank"), 0);
}

TEST_P(BankAccounts, RestrictStatusLocksTheStatusBelowLevelThree) {
    struct Case {
        bool restricted;
        int level;
        bool disabled;
    };
    // The lock needs both the restriction and a level below 3. At level 3 the restricted user may
    // choose, and without the restriction level 1 may as well.
    const Case cases[] = {{true, 1, true}, {true, 3, false}, {false, 1, false}};
    // Stored with status 1, so the change form further down has something other than the default
    // "Normal" to show.
    add_account("C1", 1, "NCB", "700", 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.restricted) + " at level " + std::to_string(c.level));
        set_level(c.level);
        if (c.restricted)
            grant("fARCustomerBank", "Restrict Status");
        else
            withdraw("fARCustomerBank", "Restrict Status");
        headless::Ui ui;
        FormCaller call;
        open(ui, call, suite::InsertRecord);
        EXPECT_EQ(ui.control("?ARCB:Blocked").disabled, c.disabled);
        // Still after an event, and a new row keeps "Normal".
        fill(ui, "CSB", "9" + std::to_string(count("ARCustomerBank")));
        EXPECT_EQ(ui.control("?ARCB:Blocked").disabled, c.disabled);
        EXPECT_EQ(ui.control("?ARCB:Blocked").value, "Normal");
        // Each pass saves one row, which raises the count used for the account number above. The
        // numbers run 91, 92, 93 and no pass meets the duplicate rule.
        ui.press("?OK");
        ASSERT_TRUE(ui.finished());
        headless::Ui change;
        FormCaller again;
        // A locked status must still display the stored value: the lock stops the choice, not the
        // reading of the row.
        open(change, again, suite::ChangeRecord, 1);
        EXPECT_EQ(change.control("?ARCB:Blocked").disabled, c.disabled);
        EXPECT_EQ(change.control("?ARCB:Blocked").value, "Blocked");
        change.press("?Cancel");
    }
}

TEST_P(BankAccounts, TheFormShowsAndSavesTheCustomersCurrentCurrency) {
    // The row is stored with USD while C1 has EUR, so the two sources can be told apart.
    add_account("C1", 1, "NCB", "700", 0, "USD");
    headless::Ui ui;
    FormCaller call;
    open(ui, call, suite::ChangeRecord, 1);
    EXPECT_EQ(ui.control("?ARCB:CurrencyID").value, "EUR");
    EXPECT_EQ(ui.control("?LOC:BANKNAME").value, "Northern Commerce Bank");
    // OK without a single edit still writes: the customer's EUR replaces the stored USD.
    ui.press("?OK");
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(text("SELECT CurrencyID FROM DBA.ARCustomerBank WHERE No = 1"), "EUR");
    headless::Ui other;
    FormCaller call2;
    open(other, call2, suite::ChangeRecord, 1);
    // A currency chosen by hand wins over the customer's, so IDR is stored and not put back to
    // EUR.
    other.choose("?ARCB:CurrencyID", "IDR");
    other.press("?OK");
    ASSERT_TRUE(other.finished());
    EXPECT_EQ(text("SELECT CurrencyID FROM DBA.ARCustomerBank WHERE No = 1"), "IDR");
}

TEST_P(BankAccounts, TheBankIsACodeOfTheCashModulesBanks) {
    headless::Ui ui;
    FormCaller call;
    open(ui, call, suite::InsertRecord);
    // A code that is not among the banks is emptied and the focus returns to the field, so an
    // unknown bank cannot stay in the form.
    ui.type("?ARCB:BankName", "XYZ");
    EXPECT_EQ(ui.control("?ARCB:BankName").value, "");
    EXPECT_EQ(ui.focused(), "?ARCB:BankName");
    ui.press("?LookupBank");
    EXPECT_EQ(ui.caption(), "Browse CA Banks");
    ui.double_click("?LIST", 1);  // CSB comes first
    EXPECT_EQ(ui.control("?ARCB:BankName").value, "CSB");
    // The lookup fills in the name along with the code.
    EXPECT_EQ(ui.control("?LOC:BANKNAME").value, "City Savings Bank");
    ui.type("?ARCB:AccountNo", "42");
    ui.press("?OK");
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(text("SELECT BankName FROM DBA.ARCustomerBank"), "CSB");
}

// A statement that fails refuses OK or the deletion with the driver's
// message, instead of letting the account pass.
TEST_P(BankAccounts, AFailedTestRefusesWithTheDriversMessage) {
    add_account("C1", 1, "NCB", "700", 0);
    // With the column renamed, the query that looks for cheques on the account fails. The account
    // itself stays readable, so the form can still open.
    sql("ALTER TABLE DBA.CACheckDtl RENAME COLUMN CustomerID TO CustomerID_gone");
    {
        headless::Ui ui;
        FormCaller call;
        open(ui, call, suite::DeleteRecord, 1);
        ASSERT_TRUE(ui.has_message());
        // Only the column name is looked for, in lower case, since the rest of the text and its
        // case depend on the driver.
        EXPECT_THAT(lower(ui.message().text), testing::HasSubstr("customerid"));
        ui.answer(rt::Button::Ok);
        ASSERT_TRUE(ui.finished());
        EXPECT_EQ(call.response(), suite::RequestCancelled);
    }
    // Not being able to tell whether the account was used counts as a refusal, so the row is still
    // there.
    EXPECT_EQ(count("ARCustomerBank"), 1);
    headless::Ui ui;
    FormCaller call;
    open(ui, call, suite::ChangeRecord, 1);
    // The test at opening tells and goes on.
    ASSERT_TRUE(ui.has_message());
    ui.answer(rt::Button::Ok);
    // Changing the number makes OK run the cheque test again. This time the failure blocks the
    // save, where at opening it only gave a message.
    ui.type("?ARCB:AccountNo", "701");
    ui.press("?OK");
    ASSERT_TRUE(ui.has_message());
    EXPECT_THAT(lower(ui.message().text), testing::HasSubstr("customerid"));
    ui.answer(rt::Button::Ok);
    EXPECT_EQ(ui.caption(), "Record Will Be Changed");
    ui.press("?Cancel");
    ui.answer(rt::Button::Yes);
    // The stored number is still 700, not the 701 that was typed.
    EXPECT_EQ(text("SELECT AccountNo FROM DBA.ARCustomerBank"), "700");
}

// Values with a quote travel bound: the tests and the log line take them as they are.
TEST_P(BankAccounts, CodesWithAQuoteAreComparedAndLoggedAsTheyStand) {
    // Customer, bank and account number all contain a quote, so a value joined into SQL text
    // unescaped would break the statement at any of the three.
    add_customer("O'K", "Quote Customer");
    add_bank("O'K", "Quote Bank");
    add_account("C2", 1, "O'K", "O'K", 0);
    headless::Ui ui;
    FormCaller call;
    open(ui, call, suite::InsertRecord, 0, "O'K");
    fill(ui, "O'K", "O'K");
    ui.press("?OK");
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().text,
              "Duplicate Bank Account No. This Bank Account No has been used by Cust ID : C2");
    ui.answer(rt::Button::Ok);
    // The refusal leaves the form open, so the same entry can go through once its own status
    // allows duplicates.
    ui.choose("?ARCB:Blocked", "Allow duplicate");
    ui.press("?OK");
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(text("SELECT EventStr FROM DBA.QZEXCEPTIONLOG"),
              "User KIM allows duplicate bank accounts for Customer=O'K, Bank ID=O'K, Account No=O'K");
    // Added only after the account was saved, so that the deletion below is the step that meets
    // it.
    add_cheque("O'K", "O'K", "O'K", "CHK-Q");
    headless::Ui del;
    FormCaller call2;
    // Number 1, because this is the first account the customer O'K has.
    open(del, call2, suite::DeleteRecord, 1, "O'K");
    ASSERT_TRUE(del.has_message());
    EXPECT_EQ(del.message().text, "Cannot delete Bank Info whose Account No has been used in transaction.");
    del.answer(rt::Button::Ok);
    EXPECT_EQ(count("ARCustomerBank", "CustID = ?", {rt::Value::from_text("O'K")}), 1);
}

// Runs the tests above for the fixture's parameters; without an instantiation the TEST_P bodies
// would not run.
DEBKO_INSTANTIATE_ENGINES(BankAccounts);

}  // namespace
