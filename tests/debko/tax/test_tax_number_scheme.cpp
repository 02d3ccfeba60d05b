// The parts of a tax invoice number as the batch window keeps them: their
// composition and the split of a suggestion, the scheme of a date, the checks
// of a typed sequence and serial, the reservation of a serial by two users at
// once and the share of free serials.
#include <gtest/gtest.h>

#include <barrier>
#include <mutex>
#include <thread>

#include "appframe/filemanager.h"
#include "debko/tax/tax_number_scheme.h"
#include "runtime/date.h"
#include "tax_fixture.h"

namespace {

using namespace debko::taxno;

// Checks the functions that take a tax invoice number apart, put it together and decide whether
// its parts may be used. Composing, choosing the scheme and the latest date work on plain values
// and run once as ordinary tests. Splitting, the checks of typed values and the reservation read
// the numbering tables, so they run on this fixture, whose branch 001 has its counter at 1000.
class TaxNumberScheme : public tax_test::TaxTest {};

// The old scheme joins code, number, branch, year and sequence: 01 + 0 + . + 001 + - + 13 + . +
// 00000012. The new one puts the whole of Tax2Sequence_ behind the first two and uses neither
// branch nor year.
TEST(TaxNumberParts, ComposeBothSchemes) {
    TaxNumberParts p;
    p.TaxTrCode_ = "01";
    p.TaxNumber_ = "0";
    p.BranchCode_ = "001";
    p.TaxYear_ = "13";
    p.TaxSequence_ = "00000012";
    p.Tax2Sequence_ = "000-13.00000099";
    ComposeTaxInvoiceNo(p, false);
    EXPECT_EQ(p.TaxInvoiceNo.str(), "010.001-13.00000012");
    ComposeTaxInvoiceNo(p, true);
    EXPECT_EQ(p.TaxInvoiceNo.str(), "010.000-13.00000099");
}

// Switch 0 keeps the old scheme whatever the date, 1 changes over on the start date itself, and 2
// takes the new scheme even 400 days before it.
TEST(TaxNumberParts, TheSchemeFollowsTheSwitchAndTheStartDate) {
    const rt::LONG start = rt::make_date(2013, 4, 1);
    struct Case {
        rt::LONG use_new;
        rt::LONG date;
        bool expected;
    } cases[] = {{0, start + 400, false},
                 {1, start - 1, false},
                 {1, start, true},
                 {2, start - 400, true},
                 {1, start + 1, true}};
    for (const Case& c : cases)
        EXPECT_EQ(new_scheme({c.use_new, start}, c.date), c.expected) << c.use_new << " " << c.date - start;
}

// The cases cover a shorter next month in a leap year and the step into the next year. A date of 0
// stands for no date and stays 0.
TEST(TaxNumberParts, TheLatestTaxDateIsTheEndOfTheNextMonth) {
    struct Case {
        rt::LONG from, expected;
    } cases[] = {{rt::make_date(2024, 1, 31), rt::make_date(2024, 2, 29)},
                 {rt::make_date(2024, 11, 5), rt::make_date(2024, 12, 31)},
                 {rt::make_date(2024, 12, 1), rt::make_date(2025, 1, 31)},
                 {0, 0}};
    for (const Case& c : cases) EXPECT_EQ(LatestTaxDate(c.from), c.expected) << rt::iso_date(c.from);
}

TEST_P(TaxNumberScheme, ASuggestionSplitsIntoItsParts) {
    TaxNumberParts p;
    // The branch comes from the three characters after the nineteenth, so it is 001 although the
    // number itself reads 000.
    p.TaxInvoiceNo = "011.000-24.00000007001";  // 19 characters and the branch
    SplitTaxInvoiceNo(p, true, "TRADING");
    EXPECT_EQ(p.TaxTrCode_.str(), "01");
    EXPECT_EQ(p.TaxNumber_.str(), "1");
    EXPECT_EQ(p.TaxInvoiceNo.str(), "011.000-24.00000007");
    EXPECT_EQ(p.BranchCode_.str(), "001");
    EXPECT_EQ(p.TaxYear_.str(), "");
    EXPECT_EQ(p.Tax2Sequence_.str(), "");
    EXPECT_EQ(p.TaxID.str(), "01.234");

    TaxNumberParts old;
    old.TaxInvoiceNo = "020.001-24.00001000";
    SplitTaxInvoiceNo(old, false, "TRADING");
    EXPECT_EQ(old.TaxTrCode_.str(), "02");
    EXPECT_EQ(old.TaxNumber_.str(), "0");
    EXPECT_EQ(old.BranchCode_.str(), "001");
    EXPECT_EQ(old.TaxYear_.str(), "24");
    EXPECT_EQ(old.TaxSequence_.str(), "");
    EXPECT_EQ(old.TaxID.str(), "01.234");
    // No numbering row: no tax id.
    SplitTaxInvoiceNo(old, false, "OTHER");
    // The parts still held 01.234 from the split before, so this also shows that an old tax id is
    // cleared.
    EXPECT_EQ(old.TaxID.str(), "");
}

// The counter stands at 1000, which is the next number it will give, so 999 is the highest
// sequence allowed. The typed text is padded to eight digits even when it is refused.
TEST_P(TaxNumberScheme, ATypedSequenceMustBeBelowLastNo) {
    struct Case {
        const char* typed;
        const char* kept;
        bool refused;
    } cases[] = {{"1000", "00001000", true}, {"999", "00000999", false}, {"1001", "00001001", true}};
    for (const Case& c : cases) {
        TaxNumberParts p;
        p.BranchCode_ = "001";
        p.TaxSequence_ = c.typed;
        auto refusal = sequence_refusal(p, "TRADING");
        EXPECT_EQ(refusal.has_value(), c.refused) << c.typed;
        if (refusal) {
            EXPECT_EQ(*refusal,
                      "Cannot use tax sequence: Tax sequence must be lower than tax invoice last no (1000)");
        }
        EXPECT_EQ(p.TaxSequence_.str(), c.kept);
    }
}

// Serial 10 is free but belongs to 2023, so it is refused for 2024 just as a taken or an unknown
// one is.
TEST_P(TaxNumberScheme, ATypedSerialMustBeFreeInThePoolOfTheYear) {
    serials(1, 2, 1);      // 2024: the first taken
    serials(2, 1, 0, 10);  // 2023
    struct Case {
        std::string serial;
        bool available;
    } cases[] = {{serial(1, 2), true}, {serial(1, 1), false}, {serial(2, 10), false}, {"unknown", false}};
    for (const Case& c : cases)
        EXPECT_EQ(serial_available("TRADING", "001", 2024, c.serial), c.available) << c.serial;
}

TEST_P(TaxNumberScheme, OfTwoUsersReservingOneSerialExactlyOneWins) {
    serials(1, 1);
    const std::string s = serial(1, 1);
    constexpr int kRounds = 1000;
    std::vector<int> wins(kRounds, 0);
    std::mutex m;
    // Both users start each round together; the serial is freed between rounds.
    std::barrier start(3), done(3);
    auto user = [&] {
        for (int round = 0; round < kRounds; ++round) {
            start.arrive_and_wait();
            bool won = ReserveTaxInvoiceNo("TRADING", "001", s);
            {
                std::lock_guard<std::mutex> lock(m);
                wins[round] += won ? 1 : 0;
            }
            done.arrive_and_wait();
        }
        af::close_connection();
    };
    std::thread a(user), b(user);
    int bad = 0;
    for (int round = 0; round < kRounds; ++round) {
        start.arrive_and_wait();
        done.arrive_and_wait();
        // Bad rounds are counted and checked after the joins. Leaving the loop early would leave
        // both users waiting at a barrier.
        if (wins[round] != 1 || count("SELECT Used_ FROM DBA.QZNEWTAXINVOICENO WHERE TaxInvNo = ?", {s}) != 1)
            ++bad;
        sql("UPDATE DBA.QZNEWTAXINVOICENO SET Used_ = NULL");
    }
    a.join();
    b.join();
    EXPECT_EQ(bad, 0);
}

// With 81 of 100 used, 19 percent is free and the warning comes; with 80 used, exactly 20 percent
// is free and it does not. An empty pool gives no warning.
TEST_P(TaxNumberScheme, TheShareOfFreeSerialsWarnsBelowTwentyPercent) {
    struct Case {
        int all, used;
        bool low;
    } cases[] = {{100, 81, true}, {100, 80, false}, {0, 0, false}};
    for (const Case& c : cases) {
        sql("DELETE FROM DBA.QZNEWTAXINVOICENO");
        serials(1, c.all, c.used);
        EXPECT_EQ(pool_low("TRADING", "001", 2024), c.low) << c.all << " " << c.used;
    }
}

DEBKO_INSTANTIATE_ENGINES(TaxNumberScheme);

}  // namespace
