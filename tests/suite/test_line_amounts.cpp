// The arithmetic of a document line on both engines: the discount chain, the
// tax split into the line's tax rows by the header's tax rule, the rounding
// limit, the net after a typed rounding, and the tax group and advance amount
// the database gives a line.
#include <gtest/gtest.h>

#include "db/connection.h"
#include "debko/dict/rptransdtl.h"
#include "debko/dict/rptranshdr.h"
#include "suite/line_amounts.h"
#include "support/db_fixture.h"
#include "support/module_fixture.h"

namespace {

using debko::RPTRANSDTL_Record;
using debko::RPTRANSHDR_Record;
using rt::Decimal;
namespace sl = suite::lines;

// Amounts are written as text so that values such as 40.951 stay exact. The result is dereferenced
// directly, so the argument must be a valid decimal.
Decimal D(const char* s) {
    return *Decimal::parse(s);
}

// The real store, with a count of what it writes.
class CountingRows : public sl::TaxRowStore {
  public:
    explicit CountingRows(db::Connection& c) : sql_(c) {}
    // Reads pass through uncounted, which lets a test tell a lookup that found the same amount
    // from a row that was written again.
    std::optional<Decimal> fetch(std::string_view s, rt::LONG n, rt::LONG l, std::string_view t) override {
        return sql_.fetch(s, n, l, t);
    }
    void insert(std::string_view s, rt::LONG n, rt::LONG l, std::string_view t, const Decimal& a) override {
        ++writes;
        sql_.insert(s, n, l, t, a);
    }
    void update(std::string_view s, rt::LONG n, rt::LONG l, std::string_view t, const Decimal& a) override {
        ++writes;
        sql_.update(s, n, l, t, a);
    }
    // Runs on through the whole test and is not reset by compute(), so expectations are running
    // totals or comparisons with a saved value.
    int writes = 0;

  private:
    sl::SqlTaxRows sql_;
};

// The line, header and state are shared by the calls within one test: a second compute() starts
// from what the first left in them. Tests that need a fresh line declare their own records.
class LineAmounts : public dbtest::ModuleTest {
  protected:
    void SetUp() override {
        ModuleTest::SetUp();
        // RoundStep is the unit a tax amount is rounded to: 0.01 for cents, 1 for whole numbers, 0
        // for no rounding.
        sql("INSERT INTO DBA.QZTAXTYPE (TaxType, Description, RoundStep) VALUES ('VAT', 'VAT', 0.01), "
            "('LUX', 'Luxury', 0.01), ('WHOLE', 'Whole', 1), ('ZERO', 'Unrounded', 0)");
        sql("INSERT INTO DBA.INTAXGROUP (ID, Description) VALUES ('G15', 'Two types'), ('G11', 'Whole'), "
            "('G104', 'Whole'), ('G10', 'VAT'), ('GSO', 'Order'), ('GZ', 'Unrounded'), ('GNT', 'No type')");
        // G15 is the group with two types, 10 and 5 percent. GNT points at NOTYPE, which has no
        // row in QZTAXTYPE, and the test of the carried rounding unit depends on that gap.
        sql("INSERT INTO DBA.INTAXDETAIL (TaxGroupID, TypeID, Rate) VALUES ('G15', 'VAT', 10), "
            "('G15', 'LUX', 5), ('G11', 'WHOLE', 11), ('G104', 'WHOLE', 10.4), ('G10', 'VAT', 10), "
            "('GSO', 'VAT', 20), ('GZ', 'ZERO', 10), ('GNT', 'NOTYPE', 10)");
        // One item for each of these groups, named I- plus the group, so a test picks its tax by
        // picking the item.
        for (const char* g : {"G15", "G11", "G104", "G10", "GZ", "GNT"})
            sql("INSERT INTO DBA.INITEM (ItemID, Description, Tax_GroupID) VALUES (?, 'item', ?)",
                {rt::Value(std::string("I-") + g), rt::Value(g)});
        // This item exists but its group NONE does not, which is a different failure from a
        // missing item.
        sql("INSERT INTO DBA.INITEM (ItemID, Description, Tax_GroupID) VALUES ('I-NOGROUP', 'item', 'NONE')");
        line.SiteID = "HQ";
        line.Sys = 1;
        line.LineNo = 1;
        sql("INSERT INTO DBA.RPTRANSHDR (SiteID, Sys, TrNo, TransCode) VALUES ('HQ', 1, 'SI0001', 3)");
        // The line whose tax rows are written, stored as a form stores it first.
        sql("INSERT INTO DBA.RPTRANSDTL (SiteID, Sys, LineNo, TransCode) VALUES ('HQ', 1, 1, 3)");
    }
    static void sql(std::string_view text, std::initializer_list<rt::Value> params = {}) {
        conn().execute(text, params);
    }
    // For COUNT queries, which return a row even on an empty table; the result is used without a
    // test for null.
    static long count(std::string_view text) {
        return static_cast<long>(conn().query_value(text, {})->as_int());
    }
    // -999 marks a missing row. No test expects that amount, so a missing row shows up as a failed
    // comparison.
    Decimal row(const char* type) {
        auto v = conn().query_value(
            "SELECT TaxAmt FROM DBA.RPTRANSTAXDTL WHERE Sys = 1 AND LineNo = 1 AND "
            "TypeID = ?",
            {rt::Value(type)});
        return v ? v->as_decimal() : D("-999");
    }
    // Sets the tax rule, the item and the gross amount and nothing else. Discounts, rounding and
    // order fields keep what the test or an earlier call put there.
    sl::Outcome compute(const char* calc, const char* item, const char* base) {
        hdr.TaxCalc = calc;
        st.item = item;
        line.GrossAmt = D(base);
        return sl::ComputeLine(conn(), line, hdr, rows(), st);
    }
    // Built on first use, because a member initialiser would run in the fixture's constructor,
    // before SetUp. Later calls return the same object, so its count covers the whole test.
    CountingRows& rows() {
        if (!rows_) rows_ = std::make_unique<CountingRows>(conn());
        return *rows_;
    }
    RPTRANSDTL_Record line;
    RPTRANSHDR_Record hdr;
    // Besides the item this holds the last rounding unit, which carries over from one computation
    // to the next.
    sl::LineState st;
    std::unique_ptr<CountingRows> rows_;
};

TEST_P(LineAmounts, ThePercentagesChainOnWhatTheEarlierLeft) {
    struct Case {
        const char* name;
        const char* p1;
        const char* p2;
        const char* p3;
        const char* p4;
        const char* p5;
        const char* disc;
    };
    // Each percentage applies to what is left. 10 and 10 on 100 take 10 and then 9, so 19. Five
    // times 10 leaves 90, 81, 72.9, 65.61 and 59.049, so the discount is 40.951. A zero in between
    // does not end the chain.
    const Case cases[] = {
        {"a zero in the chain is skipped", "10", "0", "10", "0", "0", "19"},
        {"only the first", "25", "0", "0", "0", "0", "25"},
        {"all five", "10", "10", "10", "10", "10", "40.951"},
        {"the first zero, the later ones still count", "0", "50", "0", "0", "0", "50"},
        {"the last at 100 takes the rest", "10", "0", "0", "0", "100", "100"},
        {"none", "0", "0", "0", "0", "0", "0"},
    };
    for (const auto& c : cases) {
        // A fresh record per case, so that no amount of the case before can stand in for a result.
        RPTRANSDTL_Record l;
        l.GrossAmt = D("100");
        l.DiscPct = D(c.p1);
        l.DiscPct2 = D(c.p2);
        l.DiscPct3 = D(c.p3);
        l.DiscPct4 = D(c.p4);
        l.DiscPct5 = D(c.p5);
        sl::discount_chain(l);
        EXPECT_EQ(Decimal(l.DiscAmt), D(c.disc)) << c.name;
    }
}

TEST_P(LineAmounts, GrossIsThePriceTimesThePricingQuantity) {
    struct Case {
        const char* name;
        sl::PricingFlags flags;
        const char* gross;
    };
    // Three different quantities show which one was used: 10 times QT 3 is 30, times Qty 6 is 60,
    // times Qty2 9 is 90. In the last case both flags are set and the second quantity wins.
    const Case cases[] = {
        {"by QT", {}, "30"},
        {"by volume, Qty", {.by_qty2 = false, .by_volume = true}, "60"},
        {"by the second quantity", {.by_qty2 = true, .by_volume = true}, "90"},
    };
    for (const auto& c : cases) {
        RPTRANSDTL_Record l;
        l.UnitPrice = D("10");
        l.QT = D("3");
        l.Qty = D("6");
        l.Qty2 = D("9");
        sl::compute_gross(l, c.flags);
        EXPECT_EQ(Decimal(l.GrossAmt), D(c.gross)) << c.name;
    }
}

TEST_P(LineAmounts, TaxesSplitByTypeAndRoundToTheTypesUnit) {
    struct Case {
        const char* name;
        const char* calc;
        const char* item;
        const char* base;
        std::vector<std::pair<const char*, const char*>> rows;
        const char* tax;
        const char* taxable;
        const char* net;
    };
    const Case cases[] = {
        {"include, two types", "I", "I-G15", "115", {{"VAT", "10"}, {"LUX", "5"}}, "15", "100", "115"},
        {"exclude, whole unit", "E", "I-G11", "100", {{"WHOLE", "11"}}, "11", "100", "111"},
        {"exclude, whole unit rounds down", "E", "I-G104", "100", {{"WHOLE", "10"}}, "10", "100", "110"},
        {"exclude, cents", "E", "I-G10", "33.3333", {{"VAT", "3.33"}}, "3.33", "33.3333", "36.6633"},
        {"a half rounds away from zero", "E", "I-G10", "0.05", {{"VAT", "0.01"}}, "0.01", "0.05", "0.06"},
        {"a unit of 0 leaves the tax unrounded",
         "E",
         "I-GZ",
         "3.3333",
         {{"ZERO", "0.3333"}},
         "0.3333",
         "3.3333",
         "3.6666"},
    };
    for (const auto& c : cases) {
        // A row of the case before would upset the row count below; the first case leaves a LUX
        // row that no later one writes.
        sql("DELETE FROM DBA.RPTRANSTAXDTL");
        compute(c.calc, c.item, c.base);
        EXPECT_EQ(Decimal(line.TaxAmt), D(c.tax)) << c.name;
        EXPECT_EQ(Decimal(line.Taxable), D(c.taxable)) << c.name;
        EXPECT_EQ(Decimal(line.NetAmt), D(c.net)) << c.name;
        for (auto [type, amount] : c.rows) EXPECT_EQ(row(type), D(amount)) << c.name << " " << type;
        // The loop above finds missing or wrong rows; the count finds additional ones.
        EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRANSTAXDTL"), static_cast<long>(c.rows.size()))
            << c.name;
    }
}

TEST_P(LineAmounts, DiscountsAndRoundingEnterTheBaseAndTheNet) {
    line.DiscAmt = D("10");
    line.InvDiscAmt = D("5");
    line.Rounding = D("0.5");
    // The base is 115 less 10 and 5, so 100. Tax of 10 goes on top and the rounding of 0.5 enters
    // the net alone: 100 + 10 + 0.5 is 110.5.
    compute("E", "I-G10", "115");
    EXPECT_EQ(Decimal(line.Taxable), D("100"));
    EXPECT_EQ(Decimal(line.TaxAmt), D("10"));
    EXPECT_EQ(Decimal(line.NetAmt), D("110.5"));
    // The same discounts and rounding under the include rule. The 100 now contains the tax, 100 ×
    // 10 / 110 = 9.09 after rounding, and the taxable amount is the rest, 90.91. The net is 100
    // plus the rounding.
    compute("I", "I-G10", "115");
    EXPECT_EQ(Decimal(line.NetAmt), D("100.5"));
    EXPECT_EQ(Decimal(line.TaxAmt), D("9.09"));
    EXPECT_EQ(Decimal(line.Taxable), D("90.91"));
}

TEST_P(LineAmounts, ATaxRowIsWrittenOnlyWhenMissingOrChanged) {
    compute("E", "I-G15", "100");
    // G15 has two types, so a first computation inserts two rows.
    EXPECT_EQ(rows().writes, 2);
    compute("E", "I-G15", "100");
    EXPECT_EQ(rows().writes, 2) << "a second computation with the same amounts";
    compute("E", "I-G15", "200");
    // The total runs on: doubling the base changes both amounts, and two updates are added to the
    // two inserts.
    EXPECT_EQ(rows().writes, 4);
    EXPECT_EQ(row("VAT"), D("20"));
    EXPECT_EQ(row("LUX"), D("10"));
}

TEST_P(LineAmounts, NoTaxAndAnUnknownRuleTouchNoRow) {
    compute("E", "I-G15", "100");
    // Taken after the rows were first written, so that the check at the end covers both the N and
    // the X computation.
    const int written = rows().writes;
    line.Rounding = D("1");
    // Rule N sets the tax to 0 and the net to base plus rounding, 300 + 1, but leaves the stored
    // tax rows as they were.
    compute("N", "I-G15", "300");
    EXPECT_EQ(Decimal(line.TaxAmt), D("0"));
    EXPECT_EQ(Decimal(line.Taxable), D("300"));
    EXPECT_EQ(Decimal(line.NetAmt), D("301"));
    EXPECT_EQ(row("VAT"), D("10")) << "the old rows stay";
    EXPECT_EQ(row("LUX"), D("5"));

    RPTRANSDTL_Record before = line;
    compute("X", "I-G15", "500");
    EXPECT_EQ(Decimal(line.NetAmt), Decimal(before.NetAmt));
    EXPECT_EQ(Decimal(line.Taxable), Decimal(before.Taxable));
    EXPECT_EQ(rows().writes, written);
}

TEST_P(LineAmounts, AMissingItemOrGroupEndsTheTaxSilently) {
    for (const char* item : {"I-MISSING", "I-NOGROUP"}) {
        // A marker that no computation here would give. The taxable amount is set and the tax is 0
        // before the lookup fails, and the net is assigned after it, so 7 must survive.
        line.NetAmt = D("7");
        compute("E", item, "100");
        EXPECT_EQ(Decimal(line.Taxable), D("100")) << item;
        EXPECT_EQ(Decimal(line.TaxAmt), D("0")) << item;
        EXPECT_EQ(Decimal(line.NetAmt), D("7")) << item << ": the net is not reached";
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRANSTAXDTL"), 0);
}

TEST_P(LineAmounts, ATypeWithoutItsRowRoundsWithTheUnitUsedBefore) {
    // Stands for the unit left by an earlier tax type. 10 percent of 33.3333 is 3.33333, which
    // unit 1 turns into 3; with cents it would have been 3.33.
    st.round_unit = D("1");
    compute("E", "I-GNT", "33.3333");
    EXPECT_EQ(row("NOTYPE"), D("3"));
}

TEST_P(LineAmounts, AnOrderLineTakesTheOrdersTaxGroupOnlyWithItsLineNumber) {
    sql("INSERT INTO DBA.PSTRANSHDR (SiteID, Sys, TrNo) VALUES ('HQ', 7, 'SO1')");
    // The order line's group GSO has 20 percent while its item's own group G10 has 10, so the tax
    // amount tells which group was used.
    sql("INSERT INTO DBA.PSTRANSDTL (SiteID, Sys, LineNo, ItemID, Tax_GroupID) VALUES ('HQ', 7, 2, 'I-G10', "
        "'GSO')");
    // The fixture's bare line makes way for the order's.
    sql("DELETE FROM DBA.RPTRANSDTL WHERE SiteID = 'HQ' AND Sys = 1 AND LineNo = 1");
    sql("INSERT INTO DBA.RPTRANSDTL (SiteID, Sys, LineNo, ItemID, OrderNo, OrderLineNo) VALUES "
        "('HQ', 1, 1, 'I-G10', 'SO1', 2)");
    struct Case {
        const char* name;
        int order_line;
        const char* tax;
    };
    const Case cases[] = {{"with the order line", 2, "20"}, {"order line 0", 0, "10"}};
    for (const auto& c : cases) {
        sql("DELETE FROM DBA.RPTRANSTAXDTL");
        line.OrderNo = "SO1";
        line.OrderLineNo = c.order_line;
        compute("E", "I-G10", "100");
        EXPECT_EQ(Decimal(line.TaxAmt), D(c.tax)) << c.name;
    }
}

TEST_P(LineAmounts, TheDatabaseGivesTheOrderLinesTaxGroupElseTheItems) {
    sql("INSERT INTO DBA.PSTRANSHDR (SiteID, Sys, TrNo) VALUES ('HQ', 7, 'SO1')");
    sql("INSERT INTO DBA.PSTRANSDTL (SiteID, Sys, LineNo, ItemID, Tax_GroupID) VALUES ('HQ', 7, 1, 'I-G10', "
        "'GSO'), ('HQ', 7, 2, 'I-G10', '')");
    // The fixture's bare line makes way for the test's own.
    sql("DELETE FROM DBA.RPTRANSDTL WHERE SiteID = 'HQ' AND Sys = 1 AND LineNo = 1");
    sql("INSERT INTO DBA.RPTRANSDTL (SiteID, Sys, LineNo, ItemID, OrderNo, OrderLineNo) VALUES "
        "('HQ', 1, 1, 'I-G10', 'SO1', 1), ('HQ', 1, 2, 'I-G10', 'SO1', 2), ('HQ', 1, 3, 'I-G11', '', 0)");
    struct Case {
        int line;
        const char* group;
    };
    const Case cases[] = {{1, "GSO"}, {2, "G10"}, {3, "G11"}, {9, ""}};
    for (const auto& c : cases) {
        auto v = conn().query_value("SELECT DBA.GetTaxGroupID2('HQ', 1, ?, 'SH1', 1, 2)",
                                    {rt::Value::from_int(c.line)});
        ASSERT_TRUE(v);
        // Null and empty text count as the same answer here.
        EXPECT_EQ(v->is_null() ? std::string() : v->as_text(), c.group) << c.line;
    }
}

TEST_P(LineAmounts, TheAdvanceLeftIsTheOrderLessTheOtherLiveAdvanceLines) {
    sql("INSERT INTO DBA.INGLGROUP (ID, Description, X) VALUES ('ADV', 'Advances', 2), ('SRV', 'Services', "
        "0)");
    sql("INSERT INTO DBA.INITEM (ItemID, Description, GL_GroupID) VALUES ('ADV1', 'Advance', 'ADV'), "
        "('SRV1', 'Service', 'SRV')");
    sql("INSERT INTO DBA.PSTRANSHDR (SiteID, Sys, TrNo, NetAmt) VALUES ('HQ', 7, 'SO1', 500)");
    sql("INSERT INTO DBA.RPTRANSHDR (SiteID, Sys, TrNo, TransCode, Void_) VALUES ('HQ', 2, 'SI0002', 3, 0), "
        "('HQ', 3, 'SI0003', 3, 1)");
    // The fixture's bare line makes way for the test's own.
    sql("DELETE FROM DBA.RPTRANSDTL WHERE SiteID = 'HQ' AND Sys = 1 AND LineNo = 1");
    // Four lines on order SO1: two live advances of 100 and 150, an advance of 70 on the void
    // invoice Sys 3, and a service line of 40.
    sql("INSERT INTO DBA.RPTRANSDTL (SiteID, Sys, LineNo, ItemID, OrderNo, NetAmt) VALUES "
        "('HQ', 1, 1, 'ADV1', 'SO1', 100), ('HQ', 2, 1, 'ADV1', 'SO1', 150), ('HQ', 3, 1, 'ADV1', 'SO1', "
        "70), "
        "('HQ', 2, 2, 'SRV1', 'SO1', 40)");
    struct Case {
        const char* name;
        int sys, line;
        const char* order;
        const char* left;
    };
    const Case cases[] = {
        {"the line itself is left out, the void one and the service too", 1, 1, "SO1", "350"},
        {"a new line counts every live advance", 1, 9, "SO1", "250"},
        {"an unknown order", 1, 1, "SO9", "0"},
    };
    for (const auto& c : cases) {
        auto v =
            conn().query_value("SELECT DBA.RP_CalcAdvAmt('HQ', ?, ?, ?, 'AR', 1)",
                               {rt::Value::from_int(c.sys), rt::Value::from_int(c.line), rt::Value(c.order)});
        ASSERT_TRUE(v);
        EXPECT_EQ(v->as_decimal(), D(c.left)) << c.name;
    }
}

TEST_P(LineAmounts, ARoundingBeyondTheLimitIsRefused) {
    struct Case {
        const char* name;
        const char* calc;
        const char* protection;
        const char* rounding;
        std::optional<std::string> refusal;
    };
    // The protection acts as a percentage of the amount before rounding. Under N that is 0.5
    // percent of 100, so 0.5 still passes. Under E the tax counts too, and 0.5 percent of 110
    // allows 0.55.
    const Case cases[] = {
        {"at the limit", "N", "0.5", "0.50", std::nullopt},
        {"negative at the limit", "N", "0.5", "-0.5", std::nullopt},
        {"over it", "N", "0.5", "0.51", "Rounding value must be >= -0.5 or <= 0.5."},
        {"no rounding allowed", "N", "0", "0.01", "Net amount cannot be rounded."},
        {"no rounding given with limit 0", "N", "0", "0", std::nullopt},
        {"exclude counts the tax", "E", "0.5", "0.55", std::nullopt},
    };
    for (const auto& c : cases) {
        RPTRANSDTL_Record l;
        RPTRANSHDR_Record h;
        h.TaxCalc = c.calc;
        l.GrossAmt = D("100");
        l.TaxAmt = D("10");
        auto limit = sl::rounding_limit(l, h, D(c.protection));
        // No value means that the rounding is accepted; otherwise the text is compared word for
        // word.
        EXPECT_EQ(sl::rounding_refusal(D(c.rounding), limit), c.refusal) << c.name;
    }
    // With the third argument set the message writes =< instead of <=, and the rest of the wording
    // stays the same.
    EXPECT_EQ(sl::rounding_refusal(D("1"), D("0.5"), true), "Rounding value must be >= -0.5 or =< 0.5.");
}

TEST_P(LineAmounts, TheNetAfterARoundingWritesNoTaxRow) {
    struct Case {
        const char* calc;
        const char* tax;
        const char* taxable;
        const char* net;
    };
    const Case cases[] = {
        {"E", "10", "100", "110.5"}, {"I", "9.09", "90.91", "100.5"}, {"N", "10", "100", "100.5"}};
    for (const auto& c : cases) {
        RPTRANSDTL_Record l;
        RPTRANSHDR_Record h;
        h.TaxCalc = c.calc;
        l.GrossAmt = D("100");
        l.TaxAmt = D("10");
        l.Taxable = D("100");
        l.Rounding = D("0.5");
        st.item = "I-G10";
        // This call takes no tax row store, unlike ComputeLine.
        sl::net_after_rounding(conn(), l, h, st);
        EXPECT_EQ(Decimal(l.TaxAmt), D(c.tax)) << c.calc;
        EXPECT_EQ(Decimal(l.Taxable), D(c.taxable)) << c.calc;
        EXPECT_EQ(Decimal(l.NetAmt), D(c.net)) << c.calc;
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRANSTAXDTL"), 0);
}

TEST_P(LineAmounts, AFirstPercentageAbove100ChangesNothing) {
    hdr.TaxCalc = "N";
    line.UnitPrice = D("10");
    line.QT = D("10");
    line.DiscPct = D("100.01");
    // The check comes before the gross is worked out: price and quantity would give 100, yet the
    // gross stays 0 after the refusal.
    EXPECT_FALSE(sl::ApplyDiscountPct(conn(), line, hdr, {}, rows(), st));
    EXPECT_TRUE(line.GrossAmt.is_zero());
    // 100 is the highest percentage accepted. It discounts the whole gross of 100 and leaves a net
    // of 0.
    line.DiscPct = D("100");
    EXPECT_TRUE(sl::ApplyDiscountPct(conn(), line, hdr, {}, rows(), st));
    EXPECT_EQ(Decimal(line.GrossAmt), D("100"));
    EXPECT_EQ(Decimal(line.DiscAmt), D("100"));
    EXPECT_EQ(Decimal(line.NetAmt), D("0"));
}

// Runs the tests above once per engine.
DEBKO_INSTANTIATE_ENGINES(LineAmounts);

}  // namespace
