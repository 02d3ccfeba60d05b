// The exported conversions of document lines and the detail-existence check:
// a quantity between the units of a unit set (divided first and held to four
// places, then multiplied), an amount between currencies through a rate
// period's rates (the suite's GETCONVCURR does the arithmetic), and whether a
// document has lines. Missing rows and zero factors or rates give 0.
#include <gtest/gtest.h>

#include "debko/dict/procedures.h"
#include "debko/dict/tables.h"
#include "suite/GETCONVCURR.h"
#include "suite/exports.h"
#include "suite/tables/tables.h"
#include "support/db_fixture.h"
#include "support/invoice_fixture.h"

namespace {

// Puts a small set of units and rates on top of the invoice fixture. The expected values in the
// tests below are worked out from exactly these rows, so changing a factor or a rate here means
// recalculating them.
class Conversions : public invoice_test::InvoiceTest {
  protected:
    void SetUp() override {
        InvoiceTest::SetUp();
        // A factor says how many of the unit make up the same amount as the other units of the
        // set: 12 PCS equal 1 BOX. ZERO has a source factor that cannot be divided by. The set
        // NONE used below is deliberately absent.
        for (auto [set, no, unit, factor] :
             {std::tuple{"BOXS", 1, "PCS", "12"}, std::tuple{"BOXS", 2, "BOX", "1"},
              std::tuple{"THRD", 1, "T3", "3"}, std::tuple{"THRD", 2, "T3000", "3000"},
              std::tuple{"ZERO", 1, "NIL", "0"}, std::tuple{"ZERO", 2, "ONE", "1"}})
            sql("INSERT INTO DBA.INUNITSETDTL (UnitSetID, No_, UnitID, Factor) VALUES (?, ?, ?, ?)",
                {set, no, unit, rt::Value::from_decimal(*rt::Decimal::parse(factor))});
        // Period 9: one euro is 1.25 dollars, a pound 1.5; the yen's rate is 0.
        for (auto [ccy, rate] :
             {std::pair{"USD", 1.0}, std::pair{"EUR", 1.25}, std::pair{"GBP", 1.5}, std::pair{"JPY", 0.0}})
            sql("INSERT INTO DBA.QZXRATE (XRPeriod, Ccy1, Ccy2, Rate) VALUES (9, 'USD', ?, ?)", {ccy, rate});
    }
};

// set, from and to are passed to the conversion as they stand, trailing blanks included. expected
// is compared after the rounding to four places.
struct UnitCase {
    const char* name;
    const char* set;
    const char* from;
    const char* to;
    double quantity;
    double expected;
};

// 24 PCS divided by 12 and multiplied by 1 give 2 BOX. The order shows with T3 to T3000: 1 / 3 is
// held to 0.3333, and times 3000 that is 999.9, not 1000. Equal units skip the lookup but are
// still rounded, so 2.123456 becomes 2.1235.
TEST_P(Conversions, AQuantityIsDividedByTheSourceFactorHeldThenMultiplied) {
    const UnitCase cases[] = {
        {"pieces to boxes", "BOXS", "PCS", "BOX", 24, 2},
        {"a box to pieces", "BOXS", "BOX", "PCS", 1, 12},
        {"held to four places before the multiplication", "THRD", "T3", "T3000", 1, 999.9},
        {"equal units need no rows", "NONE", "KG ", "KG", 2.123456, 2.1235},
        {"a missing source unit", "BOXS", "CRATE", "PCS", 5, 0},
        {"a missing target unit", "BOXS", "PCS", "CRATE", 5, 0},
        {"a zero factor", "ZERO", "NIL", "ONE", 5, 0},
        {"halves round away from zero", "BOXS", "BOX", "BOX", 0.00005, 0.0001},
    };
    headless::Ui ui;
    for (const auto& c : cases) {
        // Several cases expect 0, so the start value is -1: a conversion that never ran cannot
        // pass as one that answered 0.
        double got = -1;
        start(ui, [&] { got = debko::INGETCONVUNIT2(c.set, c.from, c.to, c.quantity); });
        EXPECT_DOUBLE_EQ(got, c.expected) << c.name;
    }
}

// Callers may read INU3 after the conversion. It must hold the target's row (BOX), not the
// source's (PCS), so the buffer is copied out right after the call.
TEST_P(Conversions, AQuantityConversionLeavesTheTargetRowInTheBuffer) {
    headless::Ui ui;
    std::string unit;
    start(ui, [&] {
        debko::INGETCONVUNIT2("BOXS", "PCS", "BOX", 12);
        unit = INU3.UnitID.str();
    });
    EXPECT_EQ(unit, "BOX");
}

struct CurrencyCase {
    const char* name;
    rt::LONG period;
    const char* from;
    const char* to;
    double amount;
    double expected;
};

// The amount is multiplied by the source's rate and divided by the target's: 120 EUR * 1.25 = 150
// USD, and 150 / 1.5 = 100 GBP. On the way it is held to four places: 0.33333 GBP gives 0.499995,
// held to 0.5, and 0.5 / 1.25 = 0.4 EUR. Equal currencies need no rate, so period 404 works there.
TEST_P(Conversions, AnAmountGoesThroughTheHomeCurrency) {
    const CurrencyCase cases[] = {
        {"euros to pounds", 9, "EUR", "GBP", 120, 100},
        {"pounds to dollars", 9, "GBP", "USD", 10, 15},
        {"held to four places on the way", 9, "GBP", "EUR", 0.33333, 0.4},
        {"equal currencies, any period", 404, "EUR ", "EUR", 7.77777, 7.7778},
        {"no rate of the source, though the target has one", 9, "CHF", "EUR", 100, 0},
        {"no rate of the target", 9, "EUR", "CHF", 100, 0},
        {"a zero rate of the target", 9, "EUR", "JPY", 100, 0},
        {"a period without rates", 404, "EUR", "GBP", 100, 0},
    };
    headless::Ui ui;
    for (const auto& c : cases) {
        // Both functions get the same arguments and must give the same answer in every case, the
        // zero results included.
        double exported = -1, suite_side = -1;
        start(ui, [&] {
            exported = debko::INGETCONVCURR2(c.period, c.from, c.to, c.amount);
            suite_side = suite::GETCONVCURR(c.period, c.from, c.to, c.amount);
        });
        EXPECT_DOUBLE_EQ(exported, c.expected) << c.name;
        EXPECT_DOUBLE_EQ(suite_side, c.expected) << c.name;
    }
}

// XXX marks the buffer. The suite's function has to run first, because the exported one overwrites
// the mark with the target currency's row.
TEST_P(Conversions, TheSuitesConversionTouchesNoBufferTheExportedOneDoes) {
    headless::Ui ui;
    std::string after_suite, after_exported;
    start(ui, [&] {
        QZX4.Ccy2 = "XXX";
        suite::GETCONVCURR(9, "EUR", "GBP", 10);
        after_suite = QZX4.Ccy2.str();
        debko::INGETCONVCURR2(9, "EUR", "GBP", 10);
        after_exported = QZX4.Ccy2.str();
    });
    EXPECT_EQ(after_suite, "XXX");
    EXPECT_EQ(after_exported, "GBP");
}

TEST_P(Conversions, ADocumentHasLinesOnceOneIsStored) {
    long with = add_invoice({.no = "SI00001"});
    long without = add_invoice({.no = "SI00002"});
    add_line("HQ", with, 1);
    // The same Sys at another site: a document of its own there, with a line.
    add_invoice({.site = "NORTH", .no = "SN00001"});
    // The second NORTH invoice is there to get the same Sys as the HQ invoice without lines, which
    // the next line makes sure of. A check that looked at Sys alone would then find NORTH's line
    // and answer 1 for HQ.
    long north = add_invoice({.site = "NORTH", .no = "SN00002"});
    ASSERT_EQ(north, without);
    add_line("NORTH", north, 1);
    headless::Ui ui;
    rt::SHORT a = -1, b = -1, c = -1;
    start(ui, [&] {
        a = debko::ARDETAILSEXIST("HQ", with);
        b = debko::ARDETAILSEXIST("HQ  ", with);
        c = debko::ARDETAILSEXIST("HQ", without);
    });
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1) << "trailing blanks of the site";
    EXPECT_EQ(c, 0);
}

TEST_P(Conversions, TheFunctionsAreExportedUnderTheirDecoratedNames) {
    long sys = add_invoice({});
    add_line("HQ", sys, 1);
    const suite::ExportedProcedure* unit = suite::find_export("INGETCONVUNIT2@Fsbsbsbd");
    // This name is asked for in lower case while the others are in capitals, so the lookup must
    // not depend on case.
    const suite::ExportedProcedure* currency = suite::find_export("ingetconvcurr2@Flsbsbd");
    const suite::ExportedProcedure* lines = suite::find_export("ARDETAILSEXIST@Fsbl");
    // Fatal on purpose: the three pointers are dereferenced below.
    ASSERT_TRUE(unit && currency && lines);
    EXPECT_NE(suite::find_export("FARINVOICE@Fs"), nullptr);
    headless::Ui ui;
    rt::Value boxes, pounds, has;
    start(ui, [&] {
        // The arguments go in the order of the C++ parameters, each as the kind of value the
        // function takes. The inputs repeat cases from the tests above, so 2 boxes and 100 pounds
        // are the known answers.
        rt::Value u[] = {rt::Value("BOXS"), rt::Value("PCS"), rt::Value("BOX"), rt::Value::from_real(24)};
        boxes = unit->invoke(u);
        rt::Value c[] = {rt::Value::from_int(9), rt::Value("EUR"), rt::Value("GBP"),
                         rt::Value::from_real(120)};
        pounds = currency->invoke(c);
        rt::Value l[] = {rt::Value("HQ"), rt::Value::from_int(sys)};
        has = lines->invoke(l);
    });
    EXPECT_DOUBLE_EQ(boxes.as_real(), 2);
    EXPECT_DOUBLE_EQ(pounds.as_real(), 100);
    EXPECT_EQ(has.as_int(), 1);
}

DEBKO_INSTANTIATE_ENGINES(Conversions);

}  // namespace
