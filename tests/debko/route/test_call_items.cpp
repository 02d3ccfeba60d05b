// The item lines of a visit and the sales order made from them: the price of
// the break that fits from the lowest valid version, the refusals of a held
// or missing price list, cascading discounts, a line needing a quantity or a
// counted stock, the totals of the call day form per terms of payment, and
// the "Create SO" window (no rate period, an order per terms, once).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>

#include "debko/dict/route.h"
#include "debko/dict/route_calls.h"
#include "debko/route/route.h"
#include "runtime/date.h"
#include "runtime/numtext.h"
#include "runtime/picture.h"
#include "suite/config.h"
#include "suite/globals.h"
#include "suite/request.h"
#include "suite/tables/qz_rates.h"
#include "support/call_fixture.h"
#include "support/db_fixture.h"

namespace {

using ::testing::ElementsAre;

// The tests share one call day, Sys 7, with a single visit of rep R1 to customer C1 on 3 April
// 2017, which SetUp creates. A test opens the item form or the order window inside a headless
// session, drives it by control name, and then reads the tables to see what was stored. The
// procedures take their input from the open file's record buffer and from session globals, so the
// helpers fill those before the call. What a procedure returns or leaves behind comes back through
// response_ and rate_, which are set after its window has closed.
class CallItems : public call_test::CallTest {
  protected:
    // The base SetUp runs first, because the call day and the visit are added on top of what it
    // prepares.
    void SetUp() override {
        CallTest::SetUp();
        visit_day_ = day(2017, 4, 3);
        add_call_day(7, "A", 1, "S1", visit_day_);
        add_visit(7, "R1", "C1", visit_day_, 1);
        // A new line takes its type and location from these two remembered values. The row saved
        // in the discount test holds SO and L1 although nobody types them there.
        suite::store_remembered_text("GLO:WAP_DefaultTRType", "Preserved", "SO", ".\\in.ini", "IN");
        suite::store_remembered_text("Glo:WAP_DefaultLocation", "Preserved", "L1", ".\\in.ini", "IN");
    }
    // The item form as the call day form opens it: the visit in ARCD, a line in ARCDI.
    void open_item(headless::Ui& ui, rt::BYTE request, int line = 0) {
        // Reset first, so that the result of an earlier form cannot pass for the result of this
        // one.
        response_ = -1;
        start(ui, [this, request, line] { response_ = item_form(request, line); });
    }
    // Loads call day 7, sets the session currencies and runs the order window for the visit. When
    // the window has closed, the rate record is copied into rate_ before the file is closed.
    void open_order(headless::Ui& ui) {
        start(ui, [this] {
            ARSALESREPCALLHDR.open();
            // The key value has to be in the record buffer before fetch, which looks the row up by
            // it.
            ARCH.Sys = 7;
            ARSALESREPCALLHDR.fetch("ARSalesRepCallHdr");
            Glo::CCY1() = "USD";
            Glo::CCY2() = "IDR";
            // Cleared so that a period found in rate_ afterwards was put there by WAP_CreateSO and
            // is not left from an earlier run.
            QZX4.XRPeriod = 0;
            debko::WAP_CreateSO(7, visit_day_, "C1", "R1");
            rate_ = std::to_string(QZX4.XRPeriod) + "/" + QZX4.Ccy1.str() + "/" + QZX4.Ccy2.str();
            ARSALESREPCALLHDR.close();
        });
    }
    static std::string v(const headless::Ui& ui, std::string_view use) { return route_test::value(ui, use); }

    rt::LONG visit_day_ = 0;
    // Stays -1 until item_form returns, so a test that reads it while the form is still open sees
    // no valid response.
    std::atomic<int> response_{-1};
    std::string rate_;  // the rate record WAP_CreateSO left primed: period/ccy1/ccy2
};

// The price comes from the highest break that the quantity reaches: 9 is still priced by break 1
// at 12.00, and 25 already costs 10.00. A quantity of 0.5 lies below the lowest break, so the line
// is refused.
TEST_P(CallItems, TheBreakThatFitsTheQuantityPricesTheLine) {
    struct Case {
        const char* qty;
        const char* price;  // "" when no break fits
    } cases[] = {{"25", "10.00"}, {"50", "8.00"}, {"9", "12.00"}, {"0.5", ""}};
    // Every quantity gets a new form, so a price or a disabled OK from the case before cannot
    // carry over.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.qty);
        headless::Ui ui;
        open_item(ui, suite::InsertRecord);
        ASSERT_FALSE(ui.has_message());
        // Prices are kept per item and terms, so both have to be filled in before a unit price can
        // appear.
        ui.choose("?ARCDI:TOPID", "T30");
        ui.type("?ARCDI:ItemID", "I1");
        // Chosen while the quantity is 0: the price of the break 1.
        EXPECT_EQ(v(ui, "?ARCDI:UnitPrice"), "12.00");
        EXPECT_EQ(v(ui, "?ARCDI:UnitID"), "PCS");
        ui.type("?ARCDI:QT", c.qty);
        // An empty price string marks the case in which a refusal is expected.
        if (*c.price) {
            EXPECT_FALSE(ui.has_message());
            EXPECT_EQ(v(ui, "?ARCDI:UnitPrice"), c.price);
            EXPECT_FALSE(ui.control("?OK").disabled);
        } else {
            ASSERT_TRUE(ui.has_message());
            EXPECT_EQ(ui.message().text, "Price List is not available");
            ui.answer(rt::Button::Ok);
            EXPECT_TRUE(ui.control("?OK").disabled);
        }
        ui.press("?Cancel");
    }
    // All four forms were cancelled, so no line may remain, not even for the quantities that found
    // a price.
    EXPECT_EQ(count("ARSALESREPCALLDTLITEM"), 0);
}

// Version 1 gives 12.00 and the added version 2 gives 5, so the price shown tells which version
// was used.
TEST_P(CallItems, TheLowerOfTwoValidVersionsIsUsedAndAHeldOneRefused) {
    // The visit lies in both versions; version 2 is cheaper but not the lower.
    add_price("I1", "T30", 1, "5", 2);
    {
        headless::Ui ui;
        open_item(ui, suite::InsertRecord);
        ui.choose("?ARCDI:TOPID", "T30");
        ui.type("?ARCDI:ItemID", "I1");
        EXPECT_EQ(v(ui, "?ARCDI:UnitPrice"), "12.00");
        ui.press("?Cancel");
    }
    // Version 2 is not held and is valid on the same day, yet the form does not fall back to it.
    // The hold on the lower version refuses the whole form.
    sql("UPDATE DBA.INPRICEMASTER SET Hold_ = 1 WHERE VersionNo = 1");
    headless::Ui ui;
    open_item(ui, suite::InsertRecord);
    // The refusal comes as the form opens, before terms or an item are entered.
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().text, "Price ID P1 for transaction date " +
                                     rt::format_picture(rt::Value::from_date(visit_day_), "@d6-") +
                                     " has been held");
    ui.answer(rt::Button::Ok);
    EXPECT_TRUE(ui.control("?OK").disabled);
    ui.press("?Cancel");
}

// The missing price list is also reported at opening. Answering the message leaves the form open
// with OK off, so the test leaves by Cancel.
TEST_P(CallItems, ACustomerWithoutAPriceListCannotPriceALine) {
    sql("UPDATE DBA.ARCUSTOMER SET PriceID = 'NONE' WHERE CustID = 'C1'");
    headless::Ui ui;
    open_item(ui, suite::InsertRecord);
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().text, "This transaction has no Price ID");
    ui.answer(rt::Button::Ok);
    EXPECT_TRUE(ui.control("?OK").disabled);
    ui.press("?Cancel");
}

TEST_P(CallItems, DiscountsCascadeAndALineNeedsAQuantityOrAStock) {
    headless::Ui ui;
    open_item(ui, suite::InsertRecord);
    ui.choose("?ARCDI:TOPID", "T30");
    ui.type("?ARCDI:ItemID", "I1");
    ui.type("?ARCDI:QT", "10");
    ui.type("?ARCDI:DiscPct", "10");
    // The second discount applies to what the first one leaves: 10 pieces at 10.00 make 100.00, 10
    // percent off leaves 90.00, and 10 percent of that is 9.00. The discount is therefore 19.00
    // and not 20.00.
    ui.type("?ARCDI:DiscPct3", "10");
    EXPECT_EQ(v(ui, "?ARCDI:GrossAmt"), "100.00");
    EXPECT_EQ(v(ui, "?ARCDI:DiscAmt"), "19.00");
    // Tax "E" on 81 at 10 and 1 percent.
    EXPECT_EQ(v(ui, "?ARCDI:TaxAmt"), "8.91");
    // The net is the discounted 81.00 plus the tax of 8.91.
    EXPECT_EQ(v(ui, "?ARCDI:NetAmt"), "89.91");
    // With neither a quantity nor a counted stock, OK does not save; it puts the focus back on the
    // quantity.
    ui.type("?ARCDI:QT", "0");
    ui.press("?OK");
    EXPECT_EQ(ui.focused(), "?ARCDI:QT");
    // Rows without an item are left out of the count, so an empty row already numbered for the
    // open form does not fail the check.
    EXPECT_EQ(count("ARSALESREPCALLDTLITEM", "COALESCE(ItemID, '') <> ''"), 0);
    // A counted stock alone is enough: the quantity is still 0 when this line is accepted.
    ui.type("?ARCDI:CustStock", "4");
    ui.press("?OK");
    EXPECT_EQ(response_, suite::RequestCompleted);
    EXPECT_THAT(rows("SELECT LineNo, TOPID, ItemID, QT, CustStock, TrType, LocationID, TaxCalc FROM "
                     "DBA.ARSALESREPCALLDTLITEM"),
                ElementsAre("1/T30/I1/0.0000/4.0000/SO/L1/E"));
}

// The two lines have different terms, T30 and T60, so one visit has to give two orders, each with
// the net amount of its own line.
TEST_P(CallItems, AnOrderIsMadePerTermsOnceAndNotWithoutARatePeriod) {
    add_line(7, "R1", "C1", 1, "T30", "2", "22");
    add_line(7, "R1", "C1", 2, "T60", "1", "11");
    // This type has the rate type NONE, for which no period is found, so choosing it must bring
    // the exchange rate message.
    sql("INSERT INTO DBA.QZTRTYPE (TrType, SiteID, Description, Numbering, TransCode, EntityID, UseProject, "
        "UsePriceList, XRType, TaxCalc) VALUES ('SX', 'S1', 'Export order', '2', 52, 'A', 0, 1, 'NONE', "
        "'E')");
    headless::Ui ui;
    open_order(ui);
    EXPECT_EQ(ui.caption(), "Create SO");
    EXPECT_EQ(ui.control("?OK").text, "&OK");
    EXPECT_FALSE(ui.control("?OK").disabled);
    ui.choose("?Loc:TrType", "Export order");
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().text, "There is no appropriate Exchange Rate ID for this type.");
    ui.answer(rt::Button::Ok);
    EXPECT_TRUE(ui.control("?OK").disabled);
    // Going back to a type that has a period turns OK on again, so the refusal belongs to the
    // chosen type and does not stick to the window.
    ui.choose("?Loc:TrType", "Sales order");
    EXPECT_FALSE(ui.control("?OK").disabled);
    ui.press("?OK");
    EXPECT_FALSE(ui.has_message());
    EXPECT_THAT(rows("SELECT TOP_ID, NetAmt FROM DBA.PSTRANSHDR ORDER BY TOP_ID"),
                ElementsAre("T30/22.0000", "T60/11.0000"));
    // Making the orders also marks the visit. This mark is what a later run and the deletion of
    // the day depend on.
    EXPECT_THAT(rows("SELECT CreateSO_, CallStatus FROM DBA.ARSALESREPCALLDTL"), ElementsAre("1/5"));
    // The type's rate period is primed in the rate record with the session's currencies.
    EXPECT_EQ(rate_, text("SELECT MIN(XRPeriod) FROM DBA.QZXRPERIOD WHERE XRType = (SELECT XRType FROM "
                          "DBA.QZTRTYPE WHERE TrType = 'SO') AND Date1 <= ? AND Date2 >= ?",
                          {rt::Value::from_date(visit_day_), rt::Value::from_date(visit_day_)}) +
                         "/USD/IDR");
    // The second run opens the window as usual and is refused when OK is pressed. rate_ has been
    // checked by now, because this run writes it again.
    headless::Ui again;
    open_order(again);
    again.press("?OK");
    ASSERT_TRUE(again.has_message());
    EXPECT_EQ(again.message().text,
              "IN_CreateSOFromCallManagement = A Sales Order has been created from this visit already.");
    again.answer(rt::Button::Ok);
    EXPECT_EQ(count("PSTRANSHDR"), 2);
}

// The globals must come from the stored texts at every opening, whichever way RVQ_UserLimited is
// set.
TEST_P(CallItems, TheItemGroupRangeIsReloadedEachTimeTheFormOpens) {
    struct Case {
        const char* name;
        const char* limited;  // RVQ_UserLimited
        const char *range1, *range2;
    } cases[] = {{"from the INI file", "0", "10", "20"}, {"from the login's values", "1", "30", "40"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        config("RVQ_UserLimited", c.limited);
        suite::store_remembered_text("Glo:Range1", "Preserved", c.range1, ".\\in.ini", "IN");
        suite::store_remembered_text("Glo:Range2", "Preserved", c.range2, ".\\in.ini", "IN");
        // 7 and 8 occur in neither case, so a form that kept the old globals would fail the checks
        // below.
        Glo::Range1() = 7;
        Glo::Range2() = 8;
        headless::Ui ui;
        open_item(ui, suite::InsertRecord);
        EXPECT_EQ(Glo::Range1().get(), rt::text_to_int(c.range1));
        EXPECT_EQ(Glo::Range2().get(), rt::text_to_int(c.range2));
        ui.press("?Cancel");
    }
    // A value that is no number counts as 0.
    suite::store_remembered_text("Glo:Range2", "Preserved", "lots", ".\\in.ini", "IN");
    headless::Ui ui;
    open_item(ui, suite::InsertRecord);
    // The pass before ended with 40 here, so 0 shows that the text was read again and the old
    // number was not kept.
    EXPECT_EQ(Glo::Range2().get(), 0);
    ui.press("?Cancel");
}

// Two windows are opened in turn on top of the call day form, and after each one the day form must
// be the active window again.
TEST_P(CallItems, ALineAddedFromTheCallDayReturnsToItAndOrdersFromThere) {
    headless::Ui ui;
    start(ui, [] {
        ARSALESREPCALLHDR.open();
        ARSALESREPCALLHDR.clear();
        ARCH.Sys = 7;
        ARSALESREPCALLHDR.fetch("ARSalesRepCallHdr");
        // The request travels in a global, so it has to be set before the form is called.
        suite::GLOBALREQUEST() = suite::ChangeRecord;
        debko::UpdateARSalesRepCall();
        ARSALESREPCALLHDR.close();
    });
    while (ui.has_message()) ui.answer(rt::Button::Ok);
    // Taken after the opening messages are answered, so that it is the form's own caption; later
    // checks use it to recognise the return.
    const std::string day_form = ui.caption();
    // The visit is selected first, because the new line and the order belong to the selected
    // visit. Rows count from 1.
    ui.pick_row("?VisitList", 1);
    ui.press("?InsertItem");
    ASSERT_EQ(ui.caption(), "Update Records...");
    ui.choose("?ARCDI:TOPID", "T30");
    ui.type("?ARCDI:ItemID", "I1");
    ui.type("?ARCDI:QT", "25");
    ASSERT_FALSE(ui.has_message());
    ui.press("?OK");
    // OK on the item form ends that form alone; the session finishes later, with OK on the day
    // form.
    EXPECT_FALSE(ui.finished());
    ASSERT_EQ(ui.caption(), day_form);
    EXPECT_EQ(ui.rows("?ItemList").size(), 1u);
    ui.press("?CreateOrder");
    ASSERT_EQ(ui.caption(), "Create SO");
    ui.press("?OK");
    while (ui.has_message()) ui.answer(rt::Button::Ok);
    EXPECT_FALSE(ui.finished());
    EXPECT_EQ(ui.caption(), day_form);
    // One line with one kind of terms makes one order.
    EXPECT_EQ(count("PSTRANSHDR"), 1);
    ui.press("?OK");
    EXPECT_TRUE(ui.finished());
}

// A call day whose visits have orders stays, with its visits, whoever deletes
// it; without orders the day goes with its visits.
TEST_P(CallItems, ADayWhoseVisitsHaveOrdersIsNotDeleted) {
    // The ordered pass has to come first: the pass without orders deletes the day, and there would
    // be nothing left to fetch after it.
    for (int ordered : {1, 0}) {
        SCOPED_TRACE(ordered ? "ordered" : "no order");
        sql("UPDATE DBA.ARSALESREPCALLDTL SET CreateSO_ = ? WHERE Sys = 7", {ordered});
        ARSALESREPCALLHDR.open();
        ARCH.Sys = 7;
        ASSERT_TRUE(ARSALESREPCALLHDR.fetch("ARSalesRepCallHdr"));
        // remove works on the record just fetched. Benign means that the deletion went through;
        // any other level is a refusal, with its reason in FILEERROR.
        const af::Level l = ARSALESREPCALLHDR.relate().remove(false);
        ARSALESREPCALLHDR.close();
        if (ordered) {
            EXPECT_NE(l, af::Level::Benign);
            EXPECT_NE(af::FILEERROR().find("Cannot delete: sales orders were created from this call day."),
                      std::string::npos)
                << af::FILEERROR();
        } else {
            EXPECT_EQ(l, af::Level::Benign);
        }
        // The fixture has one day and one visit, so the flag is also the expected count: 1 of each
        // stays when ordered, 0 when not.
        EXPECT_EQ(count("ARSALESREPCALLHDR"), ordered);
        EXPECT_EQ(count("ARSALESREPCALLDTL"), ordered);
    }
}

// TEST_P bodies run through an instantiation, so the tests above depend on this line.
DEBKO_INSTANTIATE_ENGINES(CallItems);

}  // namespace
