// The exchange-rate period pickers as the document forms and process dialogs
// meet them: the periods whose range covers the picker's date (both ends
// included, every rate type), the rates of the highlighted period beside them,
// the pick into the period buffer, and the empty lists of a date no period
// covers or of no date at all. Every case runs on each engine.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "debko/dict/tables.h"
#include "debko/lookup/lookup.h"
#include "runtime/event.h"
#include "suite/globals.h"
#include "suite/request.h"
#include "suite/tables/tables.h"
#include "support/db_fixture.h"
#include "support/lookups_fixture.h"

namespace {

using lookups_test::column;
using lookups_test::LookupTest;
using lookups_test::PickerCaller;
using ::testing::ElementsAre;

// Seeds the same five date ranges in the ordinary and the tax period table, with rates for a few
// of them, and opens each picker on a date. Tax periods are numbered 100 higher, so a listed 102
// instead of 2 tells which table a picker read. The tests then follow the second list, ?LIST2,
// which holds the rates of the period highlighted in ?LIST.
class RatePickers : public LookupTest {
  protected:
    void SetUp() override {
        LookupTest::SetUp();
        // Periods 1..5 around 2024-03-15; 2 and 3 both cover it, with different types.
        for (auto [table, base] : {std::pair{"QZXRPERIOD", 0}, std::pair{"QZXRPERIODTAX", 100}}) {
            // A table name cannot be a bound parameter, so it is joined into the statement from
            // the two literals in the loop head. The values are still bound.
            std::string insert = std::string("INSERT INTO DBA.") + table +
                                 " (XRPeriod, Date1, Date2, XRType, Description) VALUES (?, ?, ?, ?, '')";
            // The ranges meet at their edges. 2024-03-14 is the last day of period 1, 2024-03-15
            // is the first day of period 2 and the last of period 3, and 2024-03-16 is the first
            // day of period 4. An end wrongly left out would therefore change a list.
            sql(insert, {base + 1, day("2024-02-01"), day("2024-03-14"), "COM"});
            sql(insert, {base + 2, day("2024-03-15"), day("2024-03-31"), "COM"});
            sql(insert, {base + 3, day("2024-03-01"), day("2024-03-15"), "BANK"});
            sql(insert, {base + 4, day("2024-03-16"), day("2024-04-30"), "COM"});
            sql(insert, {base + 5, day("2024-04-01"), day("2024-04-30"), "COM"});
        }
        // Rates of both kinds of period share this table and are told apart by the period number
        // alone. Periods 1, 4 and 5 get none, which a later test relies on.
        std::string rate = "INSERT INTO DBA.QZXRATE (XRPeriod, Ccy1, Ccy2, Rate) VALUES (?, ?, ?, ?)";
        sql(rate, {2, "USD", "EUR", 1.1});
        sql(rate, {2, "USD", "GBP", 1.3});
        sql(rate, {3, "USD", "EUR", 1.2});
        sql(rate, {102, "USD", "JPY", 150.0});
    }
};

TEST_P(RatePickers, EachListsThePeriodsCoveringItsDate) {
    struct Case {
        const char* name;
        std::function<void()> prime;
        std::function<void()> picker;
        std::vector<std::string> periods;
    };
    // Each helper returns a step that sets the one date its picker reads: the document date, the
    // tax invoice date or the working date.
    auto trdate = [](const char* d) { return [d] { RPT.TrDate = day(d).as_date(); }; };
    auto taxdate = [](const char* d) { return [d] { RPT.TaxInvoiceDate = day(d).as_date(); }; };
    auto working = [](const char* d) { return [d] { Glo::DATE() = day(d).as_date(); }; };
    // On 2024-03-16 period 3 has ended and period 4 has begun, while period 2 still runs, which
    // gives 2 and 4. On 2024-04-30 periods 4 and 5 both end, and both still count. The pickers by
    // number take no date at all: 4 finds its period with both invoice dates cleared.
    const Case cases[] = {
        {"document date: both ends count, every type",
         trdate("2024-03-15"),
         [] { debko::SelectXPeriod(); },
         {"2", "3"}},
        {"the day after", trdate("2024-03-16"), [] { debko::SelectXPeriod(); }, {"2", "4"}},
        {"a date no period covers", trdate("2025-01-01"), [] { debko::SelectXPeriod(); }, {}},
        {"no date", [] { RPT.TrDate = 0; }, [] { debko::SelectXPeriod(); }, {}},
        {"working date", working("2024-04-30"), [] { debko::SelectXPeriod2(); }, {"4", "5"}},
        {"working date, process window", working("2024-02-01"), [] { debko::SelectXPeriodProcess(); }, {"1"}},
        {"document date, one list", trdate("2024-03-14"), [] { debko::SelectRPXRPeriodCom(); }, {"1", "3"}},
        {"tax invoice date, tax periods",
         taxdate("2024-03-15"),
         [] { debko::SelectARRPXRPeriodTax(); },
         {"102", "103"}},
        {"one period by number", nullptr, [] { debko::SelectViewXRRate2(4); }, {"4"}},
        {"a number no period has", nullptr, [] { debko::SelectViewXRRate2(0); }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PickerCaller call;
        headless::Ui ui;
        call.open(
            ui,
            [&] {
                // Both invoice dates are cleared first, so no case can pass on a date left by the
                // one before it.
                RPT.TrDate = RPT.TaxInvoiceDate = 0;
                // The cases by number have no such step, and calling an empty std::function would
                // throw.
                if (c.prime) c.prime();
            },
            c.picker);
        // An empty list still opens its window and is left in the same way, with a cancelled
        // request.
        EXPECT_EQ(column(ui, 0), c.periods);
        ui.press("?EXIT");
        EXPECT_EQ(call.response(), suite::RequestCancelled);
    }
}

TEST_P(RatePickers, TheRatesFollowTheHighlightedPeriod) {
    PickerCaller call;
    headless::Ui ui;
    call.open(
        ui, [] { RPT.TrDate = day("2024-03-15").as_date(); }, [] { debko::SelectXPeriod(); });
    EXPECT_EQ(ui.control("?RPT:TrDate").value, "15-03-2024");
    // Period 2 is highlighted on opening, so its two rates show at once. Moving to row 2, period
    // 3, must replace them with its single rate.
    EXPECT_THAT(column(ui, 0, "?LIST2"), ElementsAre("EUR", "GBP"));
    ui.pick_row("?LIST", 2);
    EXPECT_THAT(column(ui, 0, "?LIST2"), ElementsAre("EUR"));
    // This picker shows a rate with six decimals, so 1.2 reads "1.200000". The tax picker shows
    // two.
    EXPECT_THAT(column(ui, 1, "?LIST2"), ElementsAre("1.200000"));
    // The rates only show: a double-click there picks nothing.
    ui.double_click("?LIST2", 1);
    EXPECT_FALSE(ui.finished());
    ui.press("?EXIT");
}

TEST_P(RatePickers, APeriodWithoutRatesCanStillBePicked) {
    rt::LONG picked = 0, date1 = 0;
    std::string type;
    PickerCaller call;
    headless::Ui ui;
    // Mid-April is covered by periods 4 and 5, neither of which has a rate. An inner join to the
    // rates would lose both.
    call.open(
        ui, [] { RPT.TrDate = day("2024-04-15").as_date(); }, [] { debko::SelectXPeriod(); },
        [&] {
            picked = QZX3.XRPeriod;
            date1 = QZX3.Date1;
            type = QZX3.XRType.str();
        });
    EXPECT_THAT(column(ui, 0), ElementsAre("4", "5"));
    EXPECT_TRUE(ui.rows("?LIST2").empty());
    // No row was chosen before, so the pick takes the highlighted first one, period 4.
    ui.press("?SELECT");
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(call.response(), suite::RequestCompleted);
    EXPECT_EQ(picked, 4);
    EXPECT_EQ(date1, day("2024-03-16").as_date());
    EXPECT_EQ(type, "COM");
}

TEST_P(RatePickers, TheTaxPickerPicksIntoTheTaxBufferByDoubleClick) {
    rt::LONG picked = 0;
    PickerCaller call;
    headless::Ui ui;
    // The pick is read from PTAX, not from the QZX3 buffer that the ordinary picker fills.
    call.open(
        ui, [] { RPT.TaxInvoiceDate = day("2024-03-15").as_date(); }, [] { debko::SelectARRPXRPeriodTax(); },
        [&] { picked = PTAX.XRPeriod; });
    EXPECT_EQ(ui.caption(), "Exchange Rate ID");
    EXPECT_TRUE(ui.control("?SELECT").hidden);
    // The currency stands in column 1 and the rate in column 2 here, one further right than in the
    // ordinary picker.
    EXPECT_THAT(column(ui, 2, "?LIST2"), ElementsAre("150.00"));
    ui.double_click("?LIST", 1);
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(picked, 102);
}

// The one locator searches the rates as well as the periods: past the last
// period, the last rate of the last one; a text that is no number is told once.
TEST_P(RatePickers, TheTaxPickersLocatorSearchesThePeriodsAndTheirRates) {
    std::string rate = "INSERT INTO DBA.QZXRATE (XRPeriod, Ccy1, Ccy2, Rate) VALUES (?, ?, ?, ?)";
    // Period 103 has no rates in the seed. It gets two, so that landing on the last rate differs
    // from landing on the first.
    sql(rate, {103, "USD", "AUD", 1.5});
    sql(rate, {103, "USD", "CHF", 0.9});
    PickerCaller call;
    headless::Ui ui;
    call.open(
        ui, [] { RPT.TaxInvoiceDate = day("2024-03-15").as_date(); }, [] { debko::SelectARRPXRPeriodTax(); });
    // 999 lies past every period, so the search stops at the last one, 103 in row 2, and at its
    // last rate, CHF, also in row 2. An exact 102 then moves both lists back to row 1.
    ui.type("?LOCATOR", "999");
    EXPECT_FALSE(ui.has_message());
    EXPECT_EQ(ui.control("?LIST").selected, 2);
    EXPECT_THAT(column(ui, 1, "?LIST2"), ElementsAre("AUD", "CHF"));
    EXPECT_EQ(ui.control("?LIST2").selected, 2);
    ui.type("?LOCATOR", "102");
    EXPECT_EQ(ui.control("?LIST").selected, 1);
    EXPECT_THAT(column(ui, 1, "?LIST2"), ElementsAre("JPY"));
    EXPECT_EQ(ui.control("?LIST2").selected, 1);
    ui.type("?LOCATOR", "abc");
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().title, "Search");
    ui.answer(rt::Button::Ok);
    // One locator serves two lists, yet the text that is no number brings up a single message, and
    // the highlight stays where the last good search put it.
    EXPECT_FALSE(ui.has_message());
    EXPECT_EQ(ui.control("?LIST").selected, 1);
    ui.press("?EXIT");
}

TEST_P(RatePickers, TheWorkingDateShowsInTheWindow) {
    // The working date is a global and not a field of the invoice, so it can be set before the
    // picker opens and needs no preparing step.
    Glo::DATE() = day("2024-03-15").as_date();
    PickerCaller call;
    headless::Ui ui;
    call.open(ui, nullptr, [] { debko::SelectXPeriodProcess(); });
    // The caption is matched exactly, including its two blanks in a row.
    EXPECT_EQ(ui.caption(), "Select Exchange  Period");
    EXPECT_EQ(ui.window().icon, "brimdalex1a.ico");
    EXPECT_EQ(ui.control("?GLO:DATE").value, "15-03-2024");
    // The Esc key on the list ends the picker as cancelled, just as the exit button does.
    ui.key("?LIST", rt::key::Esc);
    EXPECT_EQ(call.response(), suite::RequestCancelled);
}

DEBKO_INSTANTIATE_ENGINES(RatePickers);

}  // namespace
