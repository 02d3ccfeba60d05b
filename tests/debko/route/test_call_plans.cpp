// The mobile plan line forms and the mobile login form: a visit's first line
// makes its plan and the lines number on over all plans, Cancel takes the new
// line back but keeps the plan, unusable items are refused, an order keeps
// "OK" off; the login is added or overridden with its password stored as the
// reversible text of its key, never in statement text.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "db/statement_trace.h"
#include "debko/dict/procedures.h"
#include "debko/dict/route_calls.h"
#include "debko/dict/salesorg.h"
#include "debko/route/route.h"
#include "suite/dbproc/wap_crypt.h"
#include "suite/request.h"
#include "support/call_fixture.h"
#include "support/db_fixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Two groups of tests drive two forms in a headless session and check the tables afterwards. The
// plan tests open a line form for rep R1 on call day 7, where plan number 0 asks for a new plan
// and another number adds to that plan. The login tests load a sales rep and open the login form
// for it, then decrypt the stored password with the key in force to compare it with what was
// typed. In both groups the record or the request is set up inside the session, before the form is
// called.
class CallPlans : public call_test::CallTest {
  protected:
    void open_line(headless::Ui& ui, rt::BYTE request, long plan, const char* cust = "C1") {
        // cust is captured as a pointer, so it has to outlive the form; the tests pass string
        // literals.
        start(ui, [request, plan, cust] {
            suite::GLOBALREQUEST() = request;
            debko::fUpdWAPSOPlanDtl(plan, "R1", cust, day(2017, 4, 3), 7);
        });
    }
    void SetUp() override {
        CallTest::SetUp();
        add_call_day(7, "A", 1, "S1", day(2017, 4, 3));
        add_visit(7, "R1", "C1", day(2017, 4, 3));
        add_item("I9");  // a service item
        sql("UPDATE DBA.INITEM SET ItemType = 3 WHERE ItemID = 'I9'");
        // IB and the service item I9 exist in the item table but must be refused by the form,
        // unlike I1.
        add_item("IB", 1);
    }
};

// Three lines are added: two to the first plan and one for another customer. DtlSys runs on across
// plans, while LineNo starts again at 1 in each plan.
TEST_P(CallPlans, TheFirstLineMakesThePlanAndLinesNumberOnOverAllPlans) {
    {
        headless::Ui ui;
        open_line(ui, suite::InsertRecord, 0);
        ui.type("?WAPD:ItemID", "I1");
        ui.type("?WAPD:QT", "10");
        // A quantity of 10 reaches the 10.00 break, so the plan line is priced by quantity too.
        EXPECT_EQ(route_test::value(ui, "?WAPD:UnitPrice"), "10.00");
        ui.press("?OK");
    }
    // The new plan got number 1, which the next form is given as its plan.
    EXPECT_THAT(rows("SELECT Sys, UserID, CustID FROM DBA.WAPSOPlan"), ElementsAre("1/R1/C1"));
    {
        headless::Ui ui;
        open_line(ui, suite::InsertRecord, 1);
        ui.type("?WAPD:ItemID", "I1");
        ui.type("?WAPD:QT", "1");
        ui.press("?OK");
    }
    sql("INSERT INTO DBA.ARCUSTTOPID (TOP_ID, CustID, SalesRepID, CreditLimit) VALUES ('T30', 'C2', 'R1', "
        "0)");
    {
        // Another customer's first line: a new plan, line 1, the next DtlSys.
        headless::Ui ui;
        open_line(ui, suite::InsertRecord, 0, "C2");
        ui.type("?WAPD:ItemID", "I1");
        ui.type("?WAPD:QT", "1");
        ui.press("?OK");
    }
    EXPECT_THAT(rows("SELECT DtlSys, Sys, LineNo, ItemID, QT FROM DBA.WAPSOPlanDtl ORDER BY DtlSys"),
                ElementsAre("1/1/1/I1/10.0000", "2/1/2/I1/1.0000", "3/2/1/I1/1.0000"));
}

// The row is already in the table while the form is open, so Cancel has to delete it and not
// merely skip a save. The plan made with it stays, without lines.
TEST_P(CallPlans, CancelTakesTheNewLineBackButKeepsThePlan) {
    headless::Ui ui;
    open_line(ui, suite::InsertRecord, 0);
    EXPECT_EQ(count("WAPSOPLANDTL"), 1);  // numbered at once
    ui.press("?Cancel");
    EXPECT_EQ(count("WAPSOPLANDTL"), 0);
    EXPECT_EQ(count("WAPSOPLAN"), 1);
}

TEST_P(CallPlans, OnlyUsableStockItemsAreTakenSilently) {
    // A service item, an item that exists but is not usable, and an item that does not exist must
    // all be treated alike.
    for (const char* item : {"I9", "IB", "NOPE"}) {
        SCOPED_TRACE(item);
        headless::Ui ui;
        open_line(ui, suite::InsertRecord, 0);
        ui.type("?WAPD:ItemID", item);
        EXPECT_FALSE(ui.has_message());
        // Instead of a message, the refusal empties the field and leaves the focus there for
        // another try.
        EXPECT_EQ(ui.control("?WAPD:ItemID").value, "");
        EXPECT_EQ(ui.focused(), "?WAPD:ItemID");
        ui.press("?Cancel");
    }
}

TEST_P(CallPlans, WithAnOrderOkStaysOff) {
    // This is the flag that the order window sets on a visit once its orders are made.
    sql("UPDATE DBA.ARSALESREPCALLDTL SET CreateSO_ = 1");
    headless::Ui ui;
    open_line(ui, suite::InsertRecord, 0);
    // The same entries are saved with OK in the first test, so OK is off here because of the order
    // and not because the line is incomplete.
    ui.type("?WAPD:ItemID", "I1");
    ui.type("?WAPD:QT", "10");
    EXPECT_TRUE(ui.control("?OK").disabled);
    ui.press("?Cancel");
}

class WapUsers : public call_test::CallTest {
  protected:
    void open(headless::Ui& ui, const char* rep) {
        start(ui, [rep] {
            ARSALESREP.open();
            // The form takes the user ID and the first name it proposes from this rep record, so
            // the record is loaded first and the file stays open until the form returns.
            ARS5.SalesRepID = rep;
            ARSALESREP.fetch("KEY1");
            debko::fWAPUser();
            ARSALESREP.close();
        });
    }
};

// Goes through a mismatched confirmation, the first save and then a change of the same login. The
// text of the OK button shows which of the two the form is about to do.
TEST_P(WapUsers, ANewLoginIsAddedAndAStoredOneOverridden) {
    {
        headless::Ui ui;
        open(ui, "R1");
        EXPECT_EQ(ui.caption(), "Update the user WAP file");
        EXPECT_EQ(ui.control("?Loc:UserID").value, "R1");
        EXPECT_EQ(ui.control("?Loc:FirstName").value, "Rep R1");
        EXPECT_EQ(ui.control("?OK").text, "&OK");
        // The apostrophes in the name and the password must reach the table unchanged, which would
        // fail if they were pasted unescaped into a statement.
        ui.type("?Loc:LastName", "O'Brien");
        ui.type("?Loc:Password", "s3cret'pw");
        // Differs from the password in the last letter alone, so nothing may be saved and the
        // focus must go to the confirmation.
        ui.type("?Loc:ConfirmPassword", "s3cret'px");
        ui.press("?OK");
        EXPECT_FALSE(ui.has_message());
        EXPECT_EQ(ui.focused(), "?Loc:ConfirmPassword");
        EXPECT_EQ(count("WAPUSER"), 0);
        // What is typed is never shown back.
        EXPECT_EQ(ui.control("?Loc:Password").value, "");
        // The confirmation is typed again but the password is not: the form still holds it,
        // although its control shows nothing.
        ui.type("?Loc:ConfirmPassword", "s3cret'pw");
        ui.press("?OK");
    }
    EXPECT_THAT(rows("SELECT UserID, FirstName, LastName, Administrator FROM DBA.WAPUser"),
                ElementsAre("R1/Rep R1/O'Brien/0"));
    std::string stored = text("SELECT Password FROM DBA.WAPUser");
    EXPECT_EQ(suite::dbproc::wap_decrypt(stored, "kqz947"), "s3cret'pw");
    // Encrypting is repeatable: the same text and key give the stored value again.
    EXPECT_EQ(suite::dbproc::wap_encrypt("s3cret'pw", "kqz947"), stored);
    // A wrong key yields no value at all, so a caller can tell it from a decrypted password.
    EXPECT_EQ(suite::dbproc::wap_decrypt(stored, "zzz000"), std::nullopt);
    // A stored login with an empty first name is still overridden, not added twice.
    sql("UPDATE DBA.WAPUser SET FirstName = ''");
    {
        headless::Ui ui;
        open(ui, "R1");
        EXPECT_EQ(ui.control("?OK").text, "&Override");
        // The stored last name is loaded into the form, and it is still in the row afterwards
        // without being typed again.
        EXPECT_EQ(ui.control("?Loc:LastName").value, "O'Brien");
        ui.type("?Loc:FirstName", "Robin");
        ui.type("?Loc:Password", "new");
        ui.type("?Loc:ConfirmPassword", "new");
        ui.press("?OK");
    }
    // A single row shows that the login was changed in place.
    EXPECT_THAT(rows("SELECT UserID, FirstName, LastName FROM DBA.WAPUser"), ElementsAre("R1/Robin/O'Brien"));
    EXPECT_EQ(suite::dbproc::wap_decrypt(text("SELECT Password FROM DBA.WAPUser"), "kqz947"), "new");
}

TEST_P(WapUsers, TheKeyIsASetting) {
    // The setting is made before the form opens, so the save uses this key.
    config("WAP_EncryptKey", "abc123");
    headless::Ui ui;
    open(ui, "R2");
    ui.type("?Loc:LastName", "Two");
    ui.type("?Loc:Password", "pw");
    ui.type("?Loc:ConfirmPassword", "pw");
    ui.press("?OK");
    std::string stored = text("SELECT Password FROM DBA.WAPUser");
    EXPECT_EQ(suite::dbproc::wap_decrypt(stored, "abc123"), "pw");
    // The key that works without the setting must fail here; otherwise the setting would have had
    // no effect.
    EXPECT_EQ(suite::dbproc::wap_decrypt(stored, "kqz947"), std::nullopt);
}

TEST_P(WapUsers, APasswordIsConfirmedAndKeptAsTypedTrailingBlanksToo) {
    headless::Ui ui;
    open(ui, "R2");
    ui.type("?Loc:LastName", "Two");
    ui.type("?Loc:Password", "pw  ");
    // A comparison that ignores trailing blanks, as is common with padded text, would take this
    // for a match. The form must compare the exact text.
    ui.type("?Loc:ConfirmPassword", "pw");
    ui.press("?OK");
    EXPECT_FALSE(ui.has_message());
    EXPECT_EQ(ui.focused(), "?Loc:ConfirmPassword");
    EXPECT_EQ(count("WAPUSER"), 0);
    ui.type("?Loc:ConfirmPassword", "pw  ");
    ui.press("?OK");
    ASSERT_TRUE(ui.finished());
    // The two blanks also have to survive storing, since a login with the typed password would
    // fail without them.
    EXPECT_EQ(suite::dbproc::wap_decrypt(text("SELECT Password FROM DBA.WAPUser"), "kqz947"), "pw  ");
}

// The password and its confirmation are entries for secrets, typed masked;
// neither they nor the key reach any statement's text or the program's output.
TEST_P(WapUsers, ThePasswordAndTheKeyAreMaskedAndReachNoStatementTextOrOutput) {
    const std::string password = "Pw-9f3k'q", key = "Key-7x2z";
    // Set before the trace and the captures begin, so they cover the form's own work and not the
    // making of the setting.
    config("WAP_EncryptKey", key);
    // The list and its mutex are declared outside the block because the trace's callback refers to
    // them and they must outlive it.
    std::vector<std::string> texts;
    std::mutex m;
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    {
        // The trace ends with this block. The query that reads the password back is therefore not
        // recorded, and the list can be read later without the lock.
        db::StatementTrace trace([&](std::string_view sql) {
            std::lock_guard lock(m);
            texts.emplace_back(sql);
        });
        headless::Ui ui;
        open(ui, "R1");
        EXPECT_TRUE(ui.control("?Loc:Password").secret);
        EXPECT_TRUE(ui.control("?Loc:ConfirmPassword").secret);
        EXPECT_FALSE(ui.control("?Loc:LastName").secret);
        ui.type("?Loc:LastName", "One");
        ui.type("?Loc:Password", password);
        ui.type("?Loc:ConfirmPassword", password);
        EXPECT_EQ(ui.control("?Loc:Password").value, "");
        ui.press("?OK");
        EXPECT_TRUE(ui.finished());
    }
    const std::string out = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    EXPECT_EQ(suite::dbproc::wap_decrypt(text("SELECT Password FROM DBA.WAPUser"), key), password);
    // With no statements recorded, the loop below would pass without checking anything.
    EXPECT_FALSE(texts.empty()) << "the trace saw the form's statements";
    for (const std::string& t : texts) {
        EXPECT_EQ(t.find(password), std::string::npos) << t;
        EXPECT_EQ(t.find(key), std::string::npos) << t;
    }
    EXPECT_EQ(out.find(password), std::string::npos);
    EXPECT_EQ(out.find(key), std::string::npos);
}

// With the table gone, both reading the login at opening and writing it at OK fail. Each failure
// is shown as a message, and neither closes the form.
TEST_P(WapUsers, AFailedWriteIsAFileErrorAndTheFormStaysOpen) {
    sql("DROP TABLE DBA.WAPUser");
    headless::Ui ui;
    open(ui, "R1");
    ASSERT_TRUE(ui.has_message());  // the stored login cannot be read
    EXPECT_EQ(ui.message().title, "File Error");
    ui.answer(rt::Button::Ok);
    // The entries are complete and the passwords match, so OK gets past the form's own checks and
    // reaches the write.
    ui.type("?Loc:LastName", "One");
    ui.type("?Loc:Password", "pw");
    ui.type("?Loc:ConfirmPassword", "pw");
    ui.press("?OK");
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().title, "File Error");
    ui.answer(rt::Button::Ok);
    // The caption shows that the form is still there after the failed write, so the user can try
    // again or cancel.
    EXPECT_EQ(ui.caption(), "Update the user WAP file");
    ui.press("?Cancel");
}

// Each fixture needs its own instantiation, because the tests of one are not run through the
// other.
DEBKO_INSTANTIATE_ENGINES(CallPlans);
DEBKO_INSTANTIATE_ENGINES(WapUsers);

}  // namespace
