// The representative's detail form and the pickers that depend on it: the
// first OK creates the row and makes the representative pickable, a second
// opening shows and updates it, the IMEI must be unique and is fixed while
// the device is in use, and a failed statement writes nothing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>

#include "debko/dict/salesorg.h"
#include "debko/salesorg/salesorg.h"
#include "runtime/date.h"
#include "runtime/picture.h"
#include "suite/request.h"
#include "support/db_fixture.h"
#include "support/salesorg_fixture.h"

namespace {

using ::testing::ElementsAre;

// Fixture with two representatives under one supervisor and no detail rows, so each test decides
// through add_detail, or by saving the form, who has one. The form or picker runs inside start
// while the test body drives its windows through headless::Ui; response_ carries the form's answer
// back.
class RepDetail : public salesorg_test::SalesorgTest {
  protected:
    void SetUp() override {
        SalesorgTest::SetUp();
        add_spv("S1", "Spv", "");
        add_rep("R1", "Rep One", "S1");
        add_rep("R2", "Rep Two", "S1");
    }
    // Opens the detail form as "Detail" does, on the representative in ARS5.
    void open(headless::Ui& ui, const char* rep) {
        // Resets the answer, so that one left by an earlier opening in the same test cannot
        // satisfy a later check: AFailedStatementLeavesTheStoredRowAsItWas expects
        // RequestCancelled twice.
        response_ = -1;
        // The lambda copies the pointer, not the text, so rep must outlive the form; the callers
        // pass literals.
        start(ui, [this, rep] {
            ARSALESREP.open();
            ARS5.SalesRepID = rep;
            // The key field has to be set before the fetch, which uses it to make the
            // representative's row current for the form.
            ARSALESREP.fetch("KEY1");
            debko::fSalRepDetail();
            response_ = suite::GLOBALRESPONSE();
        });
    }
    // Opens a representative picker as a form's lookup does and returns the IDs it offers.
    std::vector<std::string> offered(void (*picker)()) {
        // A Ui of its own keeps the picker's window apart from a form's Ui that the caller still
        // holds.
        headless::Ui ui;
        start(ui, [picker] {
            suite::GLOBALREQUEST() = suite::SelectRecord;
            picker();
        });
        // The IDs are copied while the list is open; ?EXIT then closes the picker without choosing
        // a row.
        auto ids = salesorg_test::column(ui, "?LIST");
        ui.press("?EXIT");
        return ids;
    }
    std::atomic<int> response_{-1};
};

TEST_P(RepDetail, FirstOkCreatesTheRowAndTheRepBecomesPickable) {
    // Both representatives exist in ARSALESREP, yet neither is offered, because the pickers also
    // ask for a detail row.
    EXPECT_THAT(offered(debko::SelectARSalesRep), ::testing::IsEmpty());
    headless::Ui ui;
    open(ui, "R1");
    EXPECT_EQ(ui.caption(), "Update the Sales Rep Detail");
    EXPECT_EQ(ui.control("?Loc:SalesName").value, "Rep One");
    EXPECT_EQ(ui.control("?Loc:Address1").value, "");
    // With no stored row the two dates default to today, shown day first with dashes.
    std::string today = rt::format_picture(rt::Value::from_date(rt::today()), "@d6-");
    EXPECT_EQ(ui.control("?Loc:DateOfBirth").value, today);
    EXPECT_EQ(ui.control("?Loc:HireDate").value, today);
    EXPECT_FALSE(ui.control("?Loc:Blocked").checked);
    // The apostrophe would end a quoted SQL literal early, so reading the address back whole shows
    // that typed text reaches the row unchanged.
    ui.type("?Loc:Address1", "1 O'Neill Street");
    ui.type("?Loc:City", "Leeds");
    // Day comes first: 03-04-1990 is 3 April and must be stored as 1990-04-03. Day and month are
    // both below 13, so swapping them would give another valid date and show up only in the
    // comparison.
    ui.type("?Loc:DateOfBirth", "03-04-1990");
    ui.type("?Loc:IMEI", "111");
    ui.choose("?Loc:Status", "Surveyor");
    ui.press("?OK");
    EXPECT_TRUE(ui.finished());
    EXPECT_EQ(response_, suite::RequestCompleted);
    EXPECT_EQ(text("SELECT Address1 FROM DBA.ARSALESREPDTL WHERE SalesRepID = 'R1'"), "1 O'Neill Street");
    // One count over all the fields proves that they landed in the same row; the chosen Surveyor
    // is stored as Status 1.
    EXPECT_EQ(count("ARSALESREPDTL",
                    "SalesRepID = 'R1' AND City = 'Leeds' AND IMEI = '111' AND Status = 1 AND "
                    "Blocked = 0 AND DateOfBirth = '1990-04-03'"),
              1);
    EXPECT_THAT(offered(debko::SelectARSalesRep), ElementsAre("R1"));
    EXPECT_THAT(offered(debko::TARSalesRep), ElementsAre("R1"));

    // The second opening shows what is stored; OK updates the one row.
    headless::Ui again;
    open(again, "R1");
    EXPECT_EQ(again.control("?Loc:City").value, "Leeds");
    EXPECT_EQ(again.control("?Loc:DateOfBirth").value, "03-04-1990");
    EXPECT_EQ(again.control("?Loc:Status").value, "Surveyor");
    // Pressing the check box toggles it: Blocked was stored as 0, so this OK writes 1.
    again.press("?Loc:Blocked");
    again.press("?OK");
    // A count over the whole table shows that the second OK inserted no further row.
    EXPECT_EQ(count("ARSALESREPDTL"), 1);
    EXPECT_EQ(count("ARSALESREPDTL", "SalesRepID = 'R1' AND Blocked = 1 AND City = 'Leeds'"), 1);
    // Blocking takes the representative out of the picker again, although the detail row is still
    // there.
    EXPECT_THAT(offered(debko::SelectARSalesRep), ::testing::IsEmpty());
}

// One typed IMEI and whether the save must refuse it. R2 holds 222, so that is the one refused;
// 111 is R1's own number, which the check must not count as a duplicate, and an empty IMEI is
// accepted too.
struct ImeiCase {
    const char* typed;
    bool refused;
};

TEST_P(RepDetail, AnImeiAnotherRepHoldsIsRefusedAndPutBack) {
    add_detail("R1", 0, "111");
    add_detail("R2", 0, "222");
    for (auto c :
         {ImeiCase{"222", true}, ImeiCase{"111", false}, ImeiCase{"", false}, ImeiCase{"333", false}}) {
        SCOPED_TRACE(c.typed);
        // Puts the row back before each pass, since an accepted case leaves its own IMEI and New
        // Town behind.
        sql("UPDATE DBA.ARSALESREPDTL SET IMEI = '111', City = 'Old Town' WHERE SalesRepID = 'R1'");
        headless::Ui ui;
        open(ui, "R1");
        // The city is changed along with the IMEI to show that a refusal holds back the whole
        // save, not just the one field.
        ui.type("?Loc:City", "New Town");
        ui.type("?Loc:IMEI", c.typed);
        ui.press("?OK");
        if (c.refused) {
            ASSERT_TRUE(ui.has_message());
            EXPECT_EQ(ui.message().text, "Sory Duplicate IMEI");
            EXPECT_EQ(ui.message().title, "Sales Rep Detail");
            EXPECT_EQ(ui.message().icon, "hand");
            ui.answer(rt::Button::Ok);
            // The field returns to the stored 111 and is not emptied, and the form stays open with
            // the cursor there.
            EXPECT_EQ(ui.control("?Loc:IMEI").value, "111");
            EXPECT_EQ(ui.focused(), "?Loc:IMEI");
            EXPECT_EQ(text("SELECT City FROM DBA.ARSALESREPDTL WHERE SalesRepID = 'R1'"), "Old Town");
            ui.press("?Cancel");
            EXPECT_EQ(response_, suite::RequestCancelled);
        } else {
            EXPECT_TRUE(ui.finished());
            EXPECT_EQ(text("SELECT IMEI FROM DBA.ARSALESREPDTL WHERE SalesRepID = 'R1'"), c.typed);
            EXPECT_EQ(text("SELECT City FROM DBA.ARSALESREPDTL WHERE SalesRepID = 'R1'"), "New Town");
        }
    }
}

TEST_P(RepDetail, TheImeiOfADeviceInUseCannotBeChanged) {
    add_detail("R1", 0, "111");
    // Active_ = 1 marks the device as in use. It locks the IMEI field alone; the city can still be
    // edited.
    sql("UPDATE DBA.ARSALESREPDTL SET Active_ = 1 WHERE SalesRepID = 'R1'");
    headless::Ui ui;
    open(ui, "R1");
    EXPECT_TRUE(ui.control("?Loc:IMEI").disabled);
    EXPECT_FALSE(ui.control("?Loc:City").disabled);
    ui.press("?Cancel");
}

TEST_P(RepDetail, AFailedStatementLeavesTheStoredRowAsItWas) {
    add_detail("R1", 0, "111");
    // A write that fails: the form stays open and nothing changes.
    {
        headless::Ui ui;
        open(ui, "R1");
        ui.type("?Loc:City", "New Town");
        // The column goes after the form has read its row, so the opening succeeds and the
        // statement sent by OK is the one that fails.
        sql("ALTER TABLE DBA.ARSALESREPDTL DROP COLUMN BankAccount");
        ui.press("?OK");
        ASSERT_TRUE(ui.has_message());
        // The stop flag tells a failed statement from the form's own refusals; the title and text
        // are printed if the check fails.
        EXPECT_TRUE(ui.message().stop) << ui.message().title << ": " << ui.message().text;
        ui.answer(rt::Button::Ignore);
        EXPECT_EQ(ui.caption(), "Update the Sales Rep Detail");
        EXPECT_EQ(text("SELECT City FROM DBA.ARSALESREPDTL WHERE SalesRepID = 'R1'"), "Old Town");
        ui.press("?Cancel");
    }
    // A read that fails when the form opens: the form does not open, so no
    // blank or today-dated values can be written over the row.
    headless::Ui ui;
    // The column is still missing, so this time the read at opening fails and no window appears.
    open(ui, "R1");
    ASSERT_TRUE(ui.has_message());
    EXPECT_TRUE(ui.message().stop);
    EXPECT_EQ(ui.window_count(), 0);
    ui.answer(rt::Button::Ignore);
    EXPECT_TRUE(ui.finished());
    EXPECT_EQ(response_, suite::RequestCancelled);
    // The street comes from add_detail; finding it unchanged shows that the failed opening wrote
    // no defaults.
    EXPECT_EQ(text("SELECT Address1 FROM DBA.ARSALESREPDTL WHERE SalesRepID = 'R1'"), "Old Street");
}

// ---- the representative pickers -----------------------------------------------------------------

TEST_P(RepDetail, PickersOfferOnlyRepsWithAnUnblockedDetailRow) {
    add_rep("R3", "Rep Three", "S1");
    add_rep("R4", "Rep Four", "S1");
    add_detail("R1", 0);             // offered
    add_detail("R2", 1);             // blocked
    // A null Blocked does not compare equal to 0 in SQL, so such a row drops out without a rule of
    // its own.
    add_detail("R3", std::nullopt);  // no value: not offered either
    // R4 has no detail row.
    for (auto picker : {debko::SelectARSalesRep, debko::TARSalesRep})
        EXPECT_THAT(offered(picker), ElementsAre("R1"));
    // Unblocking is enough to bring R2 back, so the picker reads the current rows at each opening.
    sql("UPDATE DBA.ARSALESREPDTL SET Blocked = 0 WHERE SalesRepID = 'R2'");
    EXPECT_THAT(offered(debko::SelectARSalesRep), ElementsAre("R1", "R2"));
}

TEST_P(RepDetail, APickLeavesTheRepInTheRecordAndSortsAsChosen) {
    // Abel has the last ID but the first name, so ID order (R1, R2, R3) and name order (R3, R1,
    // R2) cannot be confused.
    add_rep("R3", "Abel", "S1");
    for (const char* r : {"R1", "R2", "R3"}) add_detail(r, 0);
    std::string picked;
    std::atomic<int> response{-1};
    headless::Ui ui;
    start(ui, [&] {
        suite::GLOBALREQUEST() = suite::SelectRecord;
        debko::SelectARSalesRep();
        response = suite::GLOBALRESPONSE();
        // The record is read after the picker returns, still inside the started body, and must
        // hold the picked row's name and supervisor as well as its ID.
        picked = ARS5.SalesRepID.str() + "/" + ARS5.Name_.str() + "/" + ARS5.SpvID.str();
    });
    EXPECT_EQ(ui.caption(), "Sales Rep");
    EXPECT_THAT(ui.control("?SORTLIST").choices, ElementsAre("Sales Rep ID", "Nama", "Spv ID"));
    const auto before = salesorg_test::column(ui, "?LIST");
    ui.choose("?SORTLIST", "Nama");  // the choice alone changes nothing
    EXPECT_EQ(salesorg_test::column(ui, "?LIST"), before);
    // The first press sorts by the chosen column ascending, and a second press on the same column
    // reverses it.
    ui.press("?SORTBUTTON");
    EXPECT_THAT(salesorg_test::column(ui, "?LIST"), ElementsAre("R3", "R1", "R2"));
    ui.press("?SORTBUTTON");
    EXPECT_THAT(salesorg_test::column(ui, "?LIST"), ElementsAre("R2", "R1", "R3"));
    // Rows count from 1: in the reversed list R2, R1, R3 the second row is R1.
    ui.double_click("?LIST", 2);
    EXPECT_TRUE(ui.finished());
    EXPECT_EQ(response, suite::RequestCompleted);
    EXPECT_EQ(picked, "R1/Rep One/S1");
}

TEST_P(RepDetail, TheInvoicePickerNeedsItsAccessRight) {
    add_detail("R1", 0);
    // R1 would be pickable, so the missing Access right is the sole reason for the refusal, which
    // comes before a window opens.
    withdraw("TARSalesRep", "Access");
    std::atomic<int> response{-1};
    headless::Ui ui;
    start(ui, [&] {
        suite::GLOBALREQUEST() = suite::SelectRecord;
        debko::TARSalesRep();
        response = suite::GLOBALRESPONSE();
    });
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.window_count(), 0);
    ui.answer(rt::Button::Ok);
    EXPECT_EQ(response, suite::RequestCancelled);
}

DEBKO_INSTANTIATE_ENGINES(RepDetail);

}  // namespace
