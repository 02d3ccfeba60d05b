// The sales price-list masters: both lists show only the masters of kind "S";
// the form gives every master it saves that kind, numbers a new master with
// the next version of its price list, refuses an empty Price ID and the delete
// of a version that still has prices, and a Price ID change or delete that
// would leave prices or customers without their list. After every refusal
// the rows are as they were. Every case runs on each engine.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "debko/lookup/lookup.h"
#include "runtime/event.h"
#include "suite/request.h"
#include "suite/rights.h"
#include "suite/tables/tables.h"
#include "support/db_fixture.h"
#include "support/lookups_fixture.h"

namespace {

using lookups_test::column;
using lookups_test::LookupTest;
using lookups_test::PickerCaller;
using ::testing::ElementsAre;

// Seeds four price-list masters and one price row, then drives the list and its form and compares
// the stored rows as one string. P1 has two versions, P2 has one version and no prices, and X1 is
// of kind "P", so the sales lists leave it out. The rows on screen are therefore P1/1, P1/2 and
// P2/1, numbered 1 to 3, and the tests pick them by those numbers.
class PriceMasters : public LookupTest {
  protected:
    void SetUp() override {
        LookupTest::SetUp();
        std::string m =
            "INSERT INTO DBA.INPRICEMASTER (PriceID, Description, FromDate, ToDate, Hold_, SP, VersionNo) "
            "VALUES (?, ?, ?, ?, ?, ?, ?)";
        sql(m, {"P1", "Retail", day("2024-01-01"), day("2024-06-30"), 0, "S", 1});
        sql(m, {"P1", "Retail summer", day("2024-07-01"), day("2024-12-31"), 1, "S", 2});
        sql(m, {"X1", "Purchase", day("2024-01-01"), day("2024-12-31"), 0, "P", 1});
        sql(m, {"P2", "Empty", day("2024-01-01"), day("2024-12-31"), 0, "S", 1});
        // The only price row names version 1 of P1. That version is thereby protected, while P1
        // version 2 and P2 stay free to be renamed or deleted.
        sql("INSERT INTO DBA.INPRICELIST (PriceID, TOP_ID, ItemID, UnitID, Qty, UnitPrice, CurrencyID, "
            "VersionNo) "
            "VALUES ('P1', 'CASH', 'SRV1', 'PCS', 1, 10, 'USD', 1)");
        // Item 2 governs the insert button and item 4 the delete button, as the last test shows by
        // withdrawing them.
        grant("ANA", "ARPriceMaster", {1, 2, 3, 4});
    }
    // Writes each master as PriceID/VersionNo/SP/Description and a semicolon, for example
    // "P1/1/S/Retail;". The fixed sort order makes the string comparable after any step. Dates and
    // the hold flag are not part of it, so a test about those needs its own query.
    static std::string masters() {
        std::string out;
        auto st = conn().prepare(
            "SELECT PriceID, VersionNo, SP, Description FROM DBA.INPRICEMASTER ORDER BY PriceID, VersionNo");
        while (st->step())
            out += st->column(0).as_text() + "/" + st->column(1).as_text() + "/" + st->column(2).as_text() +
                   "/" + st->column(3).as_text() + ";";
        return out;
    }
    // The seeded rows as masters() returns them, with X1 last because of the sort. It has to
    // change together with the inserts in SetUp.
    static constexpr const char* kBefore = "P1/1/S/Retail;P1/2/S/Retail summer;P2/1/S/Empty;X1/1/P/Purchase;";
};

TEST_P(PriceMasters, BothListsShowTheSalesMastersOnly) {
    // The maintenance list and the selection list must pass the same checks, so both go through
    // one body.
    for (auto list : {std::function<void()>([] { debko::ARPriceMaster(); }),
                      std::function<void()>([] { debko::SelectINPriceMaster(); })}) {
        rt::LONG version = 0;
        PickerCaller call;
        headless::Ui ui;
        // The version is read back from the buffer because the Price ID cannot tell rows 1 and 2
        // apart.
        call.open(ui, nullptr, list, [&] { version = INP3.VersionNo; });
        // Two versions of one price list are two rows with the same Price ID.
        EXPECT_THAT(column(ui, 0), ElementsAre("P1", "P1", "P2"));
        // Column 4 shows the hold flag. Only version 2 of P1 was seeded with 1, so this also fixes
        // the order of the two P1 rows.
        EXPECT_THAT(column(ui, 4), ElementsAre("0", "1", "0"));
        ui.double_click("?LIST", 2);
        ASSERT_TRUE(ui.finished());
        EXPECT_EQ(call.response(), suite::RequestCompleted);
        EXPECT_EQ(version, 2);
    }
}

TEST_P(PriceMasters, ANewMasterTakesTheNextVersionOfItsPriceListAndKindS) {
    struct Case {
        const char* price_id;
        const char* stored;
    };
    // P1 already has versions 1 and 2, so the next is 3. NEW has none and starts at 1. X1 has a
    // single version of kind "P" and still gets 2, so the numbering counts masters of other kinds
    // too. The cases share one database, but each uses its own Price ID and does not disturb the
    // next.
    for (Case c : {Case{"P1", "P1/3/S/New"}, Case{"NEW", "NEW/1/S/New"}, Case{"X1", "X1/2/S/New"}}) {
        SCOPED_TRACE(c.price_id);
        PickerCaller call;
        headless::Ui ui;
        call.open_plain(ui, [] { debko::ARPriceMaster(); });
        ui.press("?INSERT");
        EXPECT_EQ(ui.caption(), "Record Will Be Added");
        ui.type("?INP3:PriceID", c.price_id);
        ui.type("?INP3:Description", "New");
        // Dates are typed day first, as 31-12-2025 below makes plain.
        ui.type("?INP3:FromDate", "01-01-2025");
        ui.type("?INP3:ToDate", "31-12-2025");
        ui.press("?OK");
        // One window left means that the form has closed and the list is in front again.
        EXPECT_EQ(ui.window_count(), 1);
        // Neither the version nor the kind was typed, so both parts of the stored text come from
        // the form.
        EXPECT_THAT(masters(), ::testing::HasSubstr(c.stored));
        ui.press("?EXIT");
    }
}

TEST_P(PriceMasters, OkWithoutAPriceIdKeepsTheFormOpenAndWritesNothing) {
    PickerCaller call;
    headless::Ui ui;
    call.open_plain(ui, [] { debko::ARPriceMaster(); });
    ui.press("?INSERT");
    ui.type("?INP3:Description", "No id");
    ui.press("?OK");
    // This refusal shows no message. The form just stays open with the focus on the field that is
    // missing.
    EXPECT_FALSE(ui.has_message());
    EXPECT_EQ(ui.caption(), "Record Will Be Added");
    EXPECT_EQ(ui.focused(), "?INP3:PriceID");
    // Checked here and again after Cancel, so that neither the refused OK nor leaving the form may
    // write a row.
    EXPECT_EQ(masters(), kBefore);
    ui.press("?Cancel");
    ui.press("?EXIT");
    EXPECT_EQ(masters(), kBefore);
}

// A version's prices keep its Price ID; customers keep a price list while it
// has no other version. Whatever is refused leaves every row as it was.
TEST_P(PriceMasters, PricesAndCustomersKeepThePriceListTheyName) {
    struct Case {
        const char* name;
        const char* customer_list;  // the price list a customer names, "" for none
        long row;                   // P1/1, P1/2, P2/1
        const char* typed;          // the new Price ID; nullptr deletes
        const char* message;        // "" when done
        const char* after;
    };
    // The first three cases are refused and the last three go through. P1 version 2 may be renamed
    // or deleted although a customer names P1, because version 1 still carries that Price ID. P2
    // has one version only, so the same step on it would leave its customer without a list. In the
    // last case the customer names P1, so P2 is free to become P2X.
    const Case cases[] = {
        {"a new Price ID of a version with prices", "", 1, "P1X",
         "Cannot change the code: 1 price row names this price list version.", kBefore},
        {"a new Price ID of a list's only version a customer names", "P2", 3, "P2X",
         "Cannot change the code: 1 customer uses this price list.", kBefore},
        {"the delete of a list's only version a customer names", "P2", 3, nullptr,
         "Cannot delete: 1 customer uses this price list.", kBefore},
        {"a new Price ID of one of two versions", "P1", 2, "P1Y", "",
         "P1/1/S/Retail;P1Y/2/S/Retail summer;P2/1/S/Empty;X1/1/P/Purchase;"},
        {"the delete of one of two versions", "P1", 2, nullptr, "",
         "P1/1/S/Retail;P2/1/S/Empty;X1/1/P/Purchase;"},
        {"a new Price ID nothing names", "P1", 3, "P2X", "",
         "P1/1/S/Retail;P1/2/S/Retail summer;P2X/1/S/Empty;X1/1/P/Purchase;"},
    };
    std::string m =
        "INSERT INTO DBA.INPRICEMASTER (PriceID, Description, FromDate, ToDate, Hold_, SP, VersionNo) "
        "VALUES (?, ?, ?, ?, ?, ?, ?)";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Accepted cases change the masters, so each case starts from rebuilt rows. The price row
        // is left alone on purpose: no case may touch it, and the count further down proves that
        // it survived them all.
        sql("DELETE FROM DBA.INPRICEMASTER");
        sql("DELETE FROM DBA.ARCustomer");
        sql(m, {"P1", "Retail", day("2024-01-01"), day("2024-06-30"), 0, "S", 1});
        sql(m, {"P1", "Retail summer", day("2024-07-01"), day("2024-12-31"), 1, "S", 2});
        sql(m, {"X1", "Purchase", day("2024-01-01"), day("2024-12-31"), 0, "P", 1});
        sql(m, {"P2", "Empty", day("2024-01-01"), day("2024-12-31"), 0, "S", 1});
        // Tests the first character, so an empty text means that no customer is inserted. The
        // message below is tested the same way.
        if (*c.customer_list)
            sql("INSERT INTO DBA.ARCustomer (CustID, CustName, PriceID) VALUES ('C1', 'One', ?)",
                {c.customer_list});
        PickerCaller call;
        headless::Ui ui;
        call.open_plain(ui, [] { debko::ARPriceMaster(); });
        // Rows count from 1 among the sales masters only, so row 3 is P2/1.
        ui.pick_row("?LIST", c.row);
        if (c.typed) {
            ui.press("?CHANGE");
            ASSERT_EQ(ui.caption(), "Record Will Be Changed");
            ui.type("?INP3:PriceID", c.typed);
            ui.press("?OK");
        } else {
            // Here the delete asks first, and the refusal over customers comes only after the Yes.
            // A version with prices is refused in place of the question, as the next test shows.
            ui.press("?DELETE");
            ASSERT_TRUE(ui.has_message());
            ui.answer(rt::Button::Yes);
        }
        if (*c.message) {
            ASSERT_TRUE(ui.has_message());
            EXPECT_EQ(ui.message().text, c.message);
            ui.answer(rt::Button::Ok);
            // A refused change leaves the form open with the typed Price ID still in it, so it has
            // to be cancelled before the list can be closed. The loop after Cancel answers
            // whatever questions follow, be it none or several.
            if (c.typed) {
                EXPECT_EQ(ui.caption(), "Record Will Be Changed");
                ui.press("?Cancel");
                while (ui.has_message()) ui.answer(rt::Button::Yes);
            }
        } else {
            // The message text is evaluated only when the check fails, and then shows what was
            // refused.
            EXPECT_FALSE(ui.has_message()) << ui.message().text;
        }
        EXPECT_EQ(masters(), c.after);
        EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.INPRICELIST WHERE PriceID = 'P1' AND VersionNo = 1"), 1);
        // The customer must still name the same list: a refusal or a change may neither clear that
        // Price ID nor carry it over to the new one.
        if (*c.customer_list) {
            EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.ARCustomer WHERE PriceID = ?", {c.customer_list}), 1);
        }
        ui.press("?EXIT");
    }
}

TEST_P(PriceMasters, AVersionWithPricesIsNotDeleted) {
    PickerCaller call;
    headless::Ui ui;
    call.open_plain(ui, [] { debko::ARPriceMaster(); });
    ui.pick_row("?LIST", 1);
    ui.press("?DELETE");
    // Row 1 is P1/1, the version with the price row. The first message is already the refusal, so
    // there is no Yes to give.
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().text,
              "Price list P1 version 1 still has prices.|Delete its price rows before its master.");
    EXPECT_EQ(ui.message().title, "Delete Refused");
    ui.answer(rt::Button::Ok);
    EXPECT_EQ(masters(), kBefore);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.INPRICELIST"), 1);

    // A version without prices goes after the confirmation.
    ui.pick_row("?LIST", 3);
    // Row 3 is P2, which has no prices and no customer, so the usual question comes up, told from
    // the refusal by its title.
    ui.press("?DELETE");
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().title, "Confirm Delete");
    ui.answer(rt::Button::Yes);
    EXPECT_EQ(masters(), "P1/1/S/Retail;P1/2/S/Retail summer;X1/1/P/Purchase;");
    // The list has been read again without P2. X1 is still stored, as the line above shows, but is
    // not listed.
    EXPECT_THAT(column(ui, 0), ElementsAre("P1", "P1"));
    ui.press("?EXIT");
}

TEST_P(PriceMasters, AChangedMasterIsSavedAsKindSAndShownAtOnce) {
    PickerCaller call;
    {
        // A master another module saved with its own kind.
        headless::Ui ui;
        // X1 is of kind "P" and cannot be reached from the list, so the form is opened directly.
        // The key fields go in first, the fetch by KEY1 then fills the record buffer, and the
        // request has to be set before the form is called.
        ui.start([] {
            suite::use_suite_request_globals();
            INP3.PriceID = "X1";
            INP3.VersionNo = 1;
            INPRICEMASTER.fetch("KEY1");
            suite::GLOBALREQUEST() = suite::ChangeRecord;
            debko::UpdateARPriceMaster();
        });
        EXPECT_EQ(ui.caption(), "Record Will Be Changed");
        // Nothing was edited, so OK alone turns the stored "P" into "S".
        ui.press("?OK");
        ASSERT_TRUE(ui.finished());
        EXPECT_THAT(masters(), ::testing::HasSubstr("X1/1/S/Purchase"));
    }
    {
        headless::Ui ui;
        call.open_plain(ui, [] { debko::ARPriceMaster(); });
        ui.pick_row("?LIST", 2);
        ui.press("?CHANGE");
        ui.type("?INP3:Description", "Summer");
        ui.press("?OK");
        // Index 1 is the second row and the second column, the description of P1/2. The new text
        // shows without reopening the list, and the highlight, counted from 1, stays on the
        // changed row.
        EXPECT_EQ(ui.rows("?LIST")[1][1], "Summer");
        EXPECT_EQ(ui.control("?LIST").selected, 2);
        ui.press("?EXIT");
    }
}

TEST_P(PriceMasters, OpenedToViewOkClosesWithoutWriting) {
    headless::Ui ui;
    ui.start([] {
        suite::use_suite_request_globals();
        INP3.PriceID = "P2";
        INP3.VersionNo = 1;
        INPRICEMASTER.fetch("KEY1");
        // The same direct opening as for a change; the request alone makes it a view, and OK then
        // closes the form without a write.
        suite::GLOBALREQUEST() = suite::ViewRecord;
        debko::UpdateARPriceMaster();
    });
    EXPECT_EQ(ui.caption(), "View Record");
    ui.press("?OK");
    EXPECT_TRUE(ui.finished());
    EXPECT_EQ(masters(), kBefore);
}

TEST_P(PriceMasters, WithoutTheItemsTheButtonsAreDisabled) {
    // Withdrawn before the list opens, so the window meets the reduced rights from the start. Item
    // 3 stays granted, and the change button stays usable.
    suite::rights::Store().withdraw(suite::rights::Grantee::user("ANA"), "ARPriceMaster", 2);
    suite::rights::Store().withdraw(suite::rights::Grantee::user("ANA"), "ARPriceMaster", 4);
    PickerCaller call;
    headless::Ui ui;
    call.open_plain(ui, [] { debko::ARPriceMaster(); });
    EXPECT_TRUE(ui.control("?INSERT").disabled);
    EXPECT_FALSE(ui.control("?CHANGE").disabled);
    EXPECT_TRUE(ui.control("?DELETE").disabled);
    // The Insert and Delete keys must not get past the disabled buttons: no form opens and no row
    // goes.
    ui.key("?LIST", rt::key::Insert);
    ui.key("?LIST", rt::key::Delete);
    EXPECT_EQ(ui.window_count(), 1);
    EXPECT_EQ(masters(), kBefore);
    ui.press("?EXIT");
}

DEBKO_INSTANTIATE_ENGINES(PriceMasters);

}  // namespace
