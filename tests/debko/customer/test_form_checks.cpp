// The customer form's field checks and OK: the code, tax code and member
// checks with their messages; which missing value OK finds first and where it
// puts the cursor; an automatic code too long to use; the parent rules; what
// OK clears before the save; OK of a shown customer. After every refusal
// nothing is written. Every case runs on each engine.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <span>
#include <string>

#include "debko/customer/test_form_fixture.h"
#include "debko/dict/tables.h"
#include "suite/dbproc/objects.h"
#include "suite/dbproc/registry.h"
#include "suite/globals.h"
#include "suite/request.h"
#include "support/db_fixture.h"

namespace {

using custform_test::FormTest;

// Positions of the tabs as ui.tab takes them, counted from 1: the parent case passes a plain 1 to
// get back to the first tab.
constexpr int kGroupingTab = 2, kTaxTab = 3, kOtherTab = 5, kPosTab = 12;

class FormChecks : public FormTest {
  protected:
    // The base prepares the data first and the setting goes on top of it. Parent customers are
    // switched on because several cases check the parent's field and its rules.
    void SetUp() override {
        FormTest::SetUp();
        config("AR_UseParentCustomer", "1");
    }
    // Taken before and after a refused insert to show that no row was added. This count takes a
    // whole statement, not a table name.
    static long customers() { return count("SELECT COUNT(*) FROM DBA.ARCustomer"); }
};

TEST_P(FormChecks, ACodeWithARefusedCharacterIsClearedWithItsWarning) {
    const std::string text = "Cannot contain any of the following characters:', \"[space]";
    // Guards the literal itself: the escaped double quote counts as one character, and a blank
    // lost while editing would show here and not as a puzzling mismatch in the form.
    ASSERT_EQ(text.size(), 58u);
    struct Case {
        const char* code;
        bool refused;
    };
    // The comma in the message is not just punctuation between the quotes: A,B is refused as well.
    for (const Case& c : {Case{"O'K", true}, Case{"A B", true}, Case{"A,B", true}, Case{"A\"B", true},
                          Case{"GOOD1", false}}) {
        SCOPED_TRACE(c.code);
        headless::Ui ui;
        ASSERT_TRUE(open_form(ui, suite::InsertRecord));
        ui.type("?ARC7:CUSTID", c.code);
        if (c.refused) {
            ASSERT_TRUE(ui.has_message());
            EXPECT_EQ(ui.message().text, text);
            EXPECT_EQ(ui.message().title, "Warning: Customer ID");
            EXPECT_EQ(ui.message().icon, "exclamation");
            ui.answer(rt::Button::Ok);
            // A refused code does not stay for correction. The field is emptied and keeps the
            // cursor, so the user has to type the code anew.
            EXPECT_EQ(ui.control("?ARC7:CUSTID").value, "");
            EXPECT_EQ(ui.focused(), "?ARC7:CUSTID");
        } else {
            EXPECT_FALSE(ui.has_message());
            EXPECT_EQ(ui.control("?LOC:PARENTNAME").value, "") << "a new customer is its own parent";
        }
        // Closes the form without saving, so each code starts on a fresh insert.
        ui.press("?CANCEL");
    }
}

// The database function decides on every character but the quote, which is
// refused before it is asked.
class FormCodeCheck : public FormChecks {
  protected:
    // The function defined by the case captures this fixture, so the real one has to be registered
    // again before the fixture is gone; otherwise later cases would call into a destroyed object.
    void TearDown() override {
        suite::dbproc::register_QZ_CheckPunctuation();
        FormChecks::TearDown();
    }
    // How often the form asked the database function; set back to 0 for each code.
    std::atomic<int> calls_{0};
};

TEST_P(FormCodeCheck, TheDatabaseFunctionDecidesButAQuoteIsRefusedUnasked) {
    // Answers 1 for a refused code and 0 for an accepted one, and goes against the usual character
    // rules: NOPE holds nothing unusual but is refused, C D holds a blank but passes. Only a form
    // that follows the function's answer can match both.
    suite::dbproc::define("QZ_CheckPunctuation", [this](db::Connection&, std::span<const rt::Value> args) {
        ++calls_;
        std::string code = suite::dbproc::arg(args, 0).as_text();
        return suite::dbproc::Reply{{rt::Value::from_int(code == "A B" || code == "NOPE" ? 1 : 0)}};
    });
    struct Case {
        const char* code;
        bool refused;
        int calls;
    };
    // The function is asked once per code typed, and not at all for O'K, whose refusal the form
    // decides by itself.
    for (const Case& c :
         {Case{"O'K", true, 0}, Case{"A B", true, 1}, Case{"NOPE", true, 1}, Case{"C D", false, 1}}) {
        SCOPED_TRACE(c.code);
        calls_ = 0;
        headless::Ui ui;
        ASSERT_TRUE(open_form(ui, suite::InsertRecord));
        ui.type("?ARC7:CUSTID", c.code);
        EXPECT_EQ(calls_, c.calls);
        EXPECT_EQ(ui.has_message(), c.refused);
        if (c.refused) {
            EXPECT_EQ(ui.message().title, "Warning: Customer ID");
            ui.answer(rt::Button::Ok);
            EXPECT_EQ(ui.control("?ARC7:CUSTID").value, "");
        } else {
            // An accepted code stays exactly as typed, blank included.
            EXPECT_EQ(ui.control("?ARC7:CUSTID").value, c.code);
        }
        ui.press("?CANCEL");
    }
}

TEST_P(FormChecks, TheInvoiceTaxCodeIsOneOfZeroOneToZeroNine) {
    // 00 and 10 lie just outside the range and 09 is its upper end. An empty entry is refused like
    // a wrong one, so the field cannot simply be cleared.
    for (auto [code, refused] : {std::pair{"10", true}, std::pair{"", true}, std::pair{"00", true},
                                 std::pair{"05", false}, std::pair{"09", false}}) {
        SCOPED_TRACE(code);
        headless::Ui ui;
        ASSERT_TRUE(open_form(ui, suite::ChangeRecord, "C001"));
        ui.tab("?CURRENTTAB", kTaxTab);
        ui.type("?ARC7:INVTAXCODE", code);
        EXPECT_EQ(ui.has_message(), refused);
        if (refused) {
            EXPECT_EQ(ui.message().text, "Must be between '01' and '09'");
            EXPECT_EQ(ui.message().title, "Warning");
            ui.answer(rt::Button::Ok);
            // After a refusal the field is empty, not back at the code the customer had before.
            EXPECT_EQ(ui.control("?ARC7:INVTAXCODE").value, "");
        }
        ui.press("?CANCEL");
    }
}

TEST_P(FormChecks, AnExtraFieldCodeIsCheckedAgainstItsListAndItsRangeAsText) {
    // Field 1 lists 100, 110, 150, 200 and 1500; A1 is added. The range "0" ..
    // "9999999" leaves A1 out, compared as text; a lower bound "2" leaves 1500 out.
    sql("INSERT INTO DBA.ARCUSTEXTFIELDS (ExtFieldsType, ID, Description) VALUES (1, 'A1', 'Letters')");
    struct Case {
        const char* checked;
        const char* from;  // nullptr: the entity keeps the default
        const char* code;
        bool kept;
    };
    // 110 is listed and in range; 120 is in range but not listed. From "2" on, 1500 falls out
    // because "1" sorts before "2", though as a number it is larger than 200. With the check
    // switched off, ZZ is kept without being in the list.
    for (const Case& c :
         {Case{"1", nullptr, "110", true}, Case{"1", nullptr, "120", false}, Case{"1", nullptr, "A1", false},
          Case{"1", "2", "1500", false}, Case{"1", "2", "200", true}, Case{"0", nullptr, "ZZ", true}}) {
        SCOPED_TRACE(std::string(c.code) + " from " + (c.from ? c.from : "default"));
        config("AR_Cust1Val", c.checked);
        // Removes the lower bound a previous row may have stored, so that nullptr really means the
        // default.
        sql("DELETE FROM DBA.QZENTCONFIG WHERE ConfigKey = 'CusExt1F'");
        if (c.from)
            sql("INSERT INTO DBA.QZENTCONFIG (EntityID, ConfigKey, ConfigValue) VALUES ('TRADING', "
                "'CusExt1F', ?)",
                {c.from});
        headless::Ui ui;
        ASSERT_TRUE(open_form(ui, suite::ChangeRecord, "C001"));
        ui.tab("?CURRENTTAB", kOtherTab);
        ui.type("?ARC7:EXTRAFIELD1", c.code);
        // Unlike the customer code and the tax code, an extra field is refused without a message:
        // it is emptied and the cursor stays on it.
        EXPECT_FALSE(ui.has_message());
        EXPECT_EQ(ui.control("?ARC7:EXTRAFIELD1").value, c.kept ? c.code : "");
        if (!c.kept) EXPECT_EQ(ui.focused(), "?ARC7:EXTRAFIELD1");
        ui.press("?CANCEL");
    }
}

TEST_P(FormChecks, AMemberNeedsItsOwnMembershipCode) {
    // Gives M-77 to another customer first, so that typing it for C001 collides.
    sql("UPDATE DBA.ARCustomer SET POSMember_ = 1, POSMemberNo = 'M-77' WHERE CustID = 'C002'");
    headless::Ui ui;
    ASSERT_TRUE(open_form(ui, suite::ChangeRecord, "C001"));
    ui.tab("?CURRENTTAB", kPosTab);
    // Ticking the member box is what brings up the group with the membership fields, so it comes
    // before the number is typed.
    ui.press("?ARC7:POSMEMBER_");
    EXPECT_FALSE(ui.control("?GROUPPOS").hidden);
    ui.type("?ARC7:POSMEMBERNO", "M-77");
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().text, "There is another customer had used this member no!");
    EXPECT_EQ(ui.message().icon, "information");
    ui.answer(rt::Button::Ok);
    EXPECT_EQ(ui.control("?ARC7:POSMEMBERNO").value, "");
    // The refused number was cleared, so OK now meets a member without one and gives its own
    // message.
    ui.press("?OK");
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().text, "Membership code cannot blank!");
    ui.answer(rt::Button::Ok);
    EXPECT_EQ(ui.focused(), "?ARC7:POSMEMBERNO");
    // The tick is only in the form so far; the refused OK must not have stored it.
    EXPECT_EQ(field("C001", "POSMember_"), "0");
    // Its own number, or one no other customer has, is kept.
    ui.type("?ARC7:POSMEMBERNO", "M-78");
    EXPECT_FALSE(ui.has_message());
    // The box is still ticked from before, so a free number is all this second OK needs.
    ui.press("?OK");
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(field("C001", "POSMemberNo"), "M-78");
}

TEST_P(FormChecks, OKPutsTheCursorOnTheFirstMissingValueAndWritesNothing) {
    struct Case {
        const char* name;
        std::function<void()> change;
        const char* focus;
    };
    const Case cases[] = {
        {"group A of a named dimension",
         [] { sql("UPDATE DBA.ARCustomer SET GroupA_ID = 0 WHERE CustID = 'C001'"); }, "?GROUPASTR"},
        {"a group the entity's range does not offer",
         [] {
             // With this bound at 0 the list for group B no longer offers the group C001 has. The
             // customer's own row is untouched, so OK has to check against the offer and not only
             // for a missing value.
             sql("INSERT INTO DBA.QZENTCONFIG (EntityID, ConfigKey, ConfigValue) VALUES ('TRADING', "
                 "'CusGrpBT', '0')");
         },
         "?GROUPBSTR"},
        {"GL group before the representative",
         [] { sql("UPDATE DBA.ARCustomer SET GL_GroupID = '', SalesRepID = '' WHERE CustID = 'C001'"); },
         "?ARG:DESCRIPTION"},
        {"representative", [] { sql("UPDATE DBA.ARCustomer SET SalesRepID = '' WHERE CustID = 'C001'"); },
         "?ARC7:SALESREPID"},
        {"collector", [] { sql("UPDATE DBA.ARCustomer SET CollectorID = '' WHERE CustID = 'C001'"); },
         "?ARC7:COLLECTORID"},
        {"a parent blocked for AR",
         [] { sql("UPDATE DBA.ARCustomer SET ParentID = 'C007' WHERE CustID = 'C001'"); }, "?ARC7:PARENTID"},
        {"area", [] { sql("UPDATE DBA.ARCustomer SET AreaID = '' WHERE CustID = 'C001'"); }, "?ARC7:AREAID"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes what the rows before have changed, then sets every column a row may break to a
        // good value. The focus then points at what this row broke. A new row that breaks another
        // column needs that column added here.
        sql("DELETE FROM DBA.QZENTCONFIG WHERE ConfigKey = 'CusGrpBT'");
        sql("UPDATE DBA.ARCustomer SET GroupA_ID = 1, GL_GroupID = 'DOMESTIC', SalesRepID = 'SR01', "
            "CollectorID = 'COL01', ParentID = 'C001', AreaID = 'E-PORT', CustName = 'Harbour' WHERE CustID "
            "= 'C001'");
        // Applied before the form opens, because the form loads the customer when it is opened.
        c.change();
        headless::Ui ui;
        ASSERT_TRUE(open_form(ui, suite::ChangeRecord, "C001"));
        // A visible edit to watch for: had the refused OK written anything, the table would hold
        // "Changed" and not "Harbour".
        ui.type("?ARC7:CUSTNAME", "Changed");
        ui.press("?OK");
        EXPECT_FALSE(ui.finished());
        EXPECT_EQ(ui.focused(), c.focus);
        EXPECT_EQ(field("C001", "CustName"), "Harbour");
        ui.press("?CANCEL");
    }
}

TEST_P(FormChecks, AnAutomaticCodeLongerThanTenCharactersLeavesOnlyCancel) {
    // The prefix ABCDEFG has 7 characters and the number 0001 adds 4, so the code comes to 11, one
    // more than the 10 allowed.
    sql("UPDATE DBA.QZSETUPAUTOMATICID SET Autonumber = 1, SegmentName1 = 'ABCDEFG', SegmentLength1 = 0, "
        "SegmentName2 = '' WHERE masterID = 'ARCustomer'");
    long before = customers();
    headless::Ui ui;
    ASSERT_TRUE(open_form(ui, suite::InsertRecord));
    // No code is typed, as it is made on OK. The values OK asks for are filled in, so that it does
    // not stop at a missing one before it gets to the code.
    ui.type("?ARC7:CUSTNAME", "Long Code Ltd");
    ui.tab("?CURRENTTAB", kGroupingTab);
    ui.choose("?GROUPASTR", "Direct, office");
    ui.choose("?GROUPBSTR", "Port City");
    ui.choose("?GROUPCSTR", "Small accounts");
    ui.choose("?ARG:DESCRIPTION", "Domestic customers");
    ui.type("?ARC7:AREAID", "E-PORT");
    ui.tab("?CURRENTTAB", kOtherTab);
    ui.type("?ARC7:SALESREPID", "SR01");
    ui.type("?ARC7:COLLECTORID", "COL01");
    ui.press("?OK");
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().text,
              "Length of Automatic CustomerID [ABCDEFG0001] cannot more than 10 digit, please check setting "
              "automatic numbering format");
    EXPECT_EQ(ui.message().title, "File Error");
    EXPECT_EQ(ui.message().icon, "hand");
    ui.answer(rt::Button::Ok);
    // No entry in the form could shorten the code, since its format is a setting. OK is therefore
    // closed off and the cursor waits on Cancel.
    EXPECT_TRUE(ui.control("?OK").disabled);
    EXPECT_EQ(ui.focused(), "?CANCEL");
    EXPECT_EQ(customers(), before);
}

TEST_P(FormChecks, TheParentFollowsTheCodeAndTheBlockOfACustomer) {
    // A changed code carries a parent that is the customer itself, not another one.
    for (auto [customer, parent_after] : {std::pair{"C001", "C001X"}, std::pair{"C006", "C001"}}) {
        headless::Ui ui;
        ASSERT_TRUE(open_form(ui, suite::ChangeRecord, customer));
        // C001 is its own parent, so its parent becomes C001X along with the code. C006 has C001
        // as its parent and keeps it, whatever its own code turns into.
        ui.type("?ARC7:CUSTID", "C001X");
        ui.tab("?CURRENTTAB", kGroupingTab);
        EXPECT_EQ(ui.control("?ARC7:PARENTID").value, parent_after) << customer;
        ui.press("?CANCEL");
    }
    // A new customer: blocked for AR it needs a parent of its own choosing.
    headless::Ui ui;
    ASSERT_TRUE(open_form(ui, suite::InsertRecord));
    ui.type("?ARC7:CUSTID", "N9");
    // Blocking empties the parent and opens the field, as a blocked customer cannot stand as its
    // own parent.
    ui.press("?ARC7:BLOCKAR_");
    ui.tab("?CURRENTTAB", kGroupingTab);
    EXPECT_EQ(ui.control("?ARC7:PARENTID").value, "");
    EXPECT_FALSE(ui.control("?ARC7:PARENTID").disabled);
    // The block sits on the first tab and the parent on the grouping tab, hence the changes of tab
    // between ticking and checking.
    ui.tab("?CURRENTTAB", 1);
    // Lifting the block puts the customer's own code, N9, back as parent and locks the field
    // again.
    ui.press("?ARC7:BLOCKAR_");
    ui.tab("?CURRENTTAB", kGroupingTab);
    EXPECT_EQ(ui.control("?ARC7:PARENTID").value, "N9");
    EXPECT_TRUE(ui.control("?ARC7:PARENTID").disabled);
}

TEST_P(FormChecks, TheCodeOfACustomerThatDocumentsNameStays) {
    // Counted before the attempt. The same number afterwards shows that the refused change did not
    // move C001's rows in this table to the new code.
    long pairs = count("SELECT COUNT(*) FROM DBA.ARCustSalesRep WHERE CustID = 'C001'");
    headless::Ui ui;
    ASSERT_TRUE(open_form(ui, suite::ChangeRecord, "C001"));
    ui.type("?ARC7:CUSTID", "C001X");
    ui.press("?OK");
    ASSERT_TRUE(ui.has_message());
    // Only the start of the wording is fixed here; the whole message is printed when it does not
    // match.
    EXPECT_NE(ui.message().text.find("Cannot change the code"), std::string::npos) << ui.message().text;
    ui.answer(rt::Button::Ok);
    EXPECT_FALSE(ui.finished());
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.ARCustomer WHERE CustID = 'C001X'"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.ARCustSalesRep WHERE CustID = 'C001'"), pairs);
}

TEST_P(FormChecks, AParentOutsideTheLoginsGroupRangeIsNoParent) {
    // C002 names C001 (group A 1); the login sees groups 2 and up only.
    Glo::FromCustGroup() = 2;
    headless::Ui ui;
    ASSERT_TRUE(open_form(ui, suite::ChangeRecord, "C002"));
    ui.tab("?CURRENTTAB", kGroupingTab);
    ui.type("?ARC7:PARENTID", "C001");
    // The refused parent is replaced by the customer's own code, not by the parent it had before.
    // C003 is accepted, and its name is shown with it.
    EXPECT_EQ(ui.control("?ARC7:PARENTID").value, "C002");
    ui.type("?ARC7:PARENTID", "C003");
    EXPECT_EQ(ui.control("?ARC7:PARENTID").value, "C003");
    EXPECT_EQ(ui.control("?LOC:PARENTNAME").value, "Greenfield Construction");
}

TEST_P(FormChecks, OKClearsWhatTheCustomersOptionsDoNotUse) {
    // Credit check option 2 keeps no credit days; a non-member keeps no member data.
    sql("UPDATE DBA.ARCustomer SET Gender = 2, DateOfBirth = '1990-05-01', PersonalID = 'P-1', POSMember_ = "
        "0 "
        "WHERE CustID = 'C002'");
    headless::Ui ui;
    ASSERT_TRUE(open_form(ui, suite::ChangeRecord, "C002"));
    // The choice is stored as 2, as the check after saving shows, and hides the credit days. The
    // hidden days are then written as 0.
    ui.choose("?ARC7:CONSIDEROVERDUEDAYS_", "Single Unpaid SO");
    EXPECT_TRUE(ui.control("?CREDITDAYSGROUP").hidden);
    ui.press("?OK");
    // On failure the focused control is printed, which names the value OK stopped at.
    ASSERT_TRUE(ui.finished()) << ui.focused();
    EXPECT_EQ(field("C002", "CreditDays"), "0");
    EXPECT_EQ(field("C002", "ConsiderOverdueDays_"), "2");
    // The gender goes back from 2 to 1, not to 0 or empty, while birth date and personal number
    // are emptied.
    EXPECT_EQ(field("C002", "Gender"), "1");
    EXPECT_EQ(field("C002", "DateOfBirth"), "");
    EXPECT_EQ(field("C002", "PersonalID"), "");
}

TEST_P(FormChecks, OKOfAShownCustomerChecksBeforeItCloses) {
    sql("UPDATE DBA.ARCustomer SET CollectorID = '' WHERE CustID = 'C004'");
    headless::Ui ui;
    ASSERT_TRUE(open_form(ui, suite::ViewRecord, "C004"));
    EXPECT_EQ(ui.caption(), "View Record");
    ui.press("?OK");
    // Viewing does not spare a customer the checks: C004 lacks a collector, so OK stays in the
    // form and puts the cursor there. C003, which lacks nothing, closes at once.
    EXPECT_FALSE(ui.finished());
    EXPECT_EQ(ui.focused(), "?ARC7:COLLECTORID");
    headless::Ui shown;
    ASSERT_TRUE(open_form(shown, suite::ViewRecord, "C003"));
    shown.press("?OK");
    EXPECT_TRUE(shown.finished());
}

// Each suite needs a line of its own. FormCodeCheck derives from FormChecks but inherits neither
// its cases nor its instantiation.
DEBKO_INSTANTIATE_ENGINES(FormChecks);
DEBKO_INSTANTIATE_ENGINES(FormCodeCheck);

}  // namespace
