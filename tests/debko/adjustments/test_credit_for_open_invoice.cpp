// The credit adjustment for an open invoice in the database: the documents
// open to one with what they still owe in amount and percent, and the
// creation that numbers it by its type, takes no more than the adjustment
// percentage and the schedule leave, allocates it, or creates nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "adjustment_fixture.h"
#include "debko/adjustments/adjustments.h"
#include "runtime/date.h"
#include "runtime/decimal.h"
#include "runtime/event.h"
#include "runtime/strings.h"
#include "suite/config.h"
#include "suite/dbproc/registry.h"
#include "suite/request.h"
#include "suite/rights.h"
#include "support/db_fixture.h"

namespace {

using adjustment_test::AdjustmentTest;
using rt::Value;

// Turns a literal into an exact decimal parameter. Amounts and percentages go through it, so
// limits such as 3.9999 against 4 are compared without binary rounding.
Value dec(const char* s) {
    return Value::from_decimal(rt::Decimal::parse(s).value());
}

// Seeds one document for each state the view and the creation must tell apart, with amounts picked
// so that results land exactly on a limit. Tests that loop over cases undo what the last case
// created, because the seed is laid down once per test.
class CreditForOpenInvoice : public AdjustmentTest {
  protected:
    void SetUp() override {
        AdjustmentTest::SetUp();
        // Credits of this type carry TransCode 34, which is how the tests count and delete them.
        // The empty AppSetID means no approvers, and XRType 'COM' has a rate period; single tests
        // update these two columns.
        sql("INSERT INTO DBA.RPTRTYPE (TrType, SiteID, Description, Numbering, TransCode, DC, RP_, AppSetID, "
            "System_, XRType, XRTypeTax, UseOrder, CL, TaxCalc, UseProject, EntityID) "
            "VALUES ('CA', 'HQ', 'Credit Adjustment', '2', 34, 'C', 1, '', 0, 'COM', 'TAX', 0, 5, 'N', 0, "
            "'TRADING')");
        // Starting at 3 makes the first credit CA00003, the number most expectations name. A
        // counter still at 3 later proves that a refused creation took no number.
        sql("INSERT INTO DBA.RPNUMBERING (TrType, SeqSet, NextNo) VALUES ('CA', '', 3)");
        // The customer ID is O'K, doubled here for the SQL literal. Its quote must survive each
        // statement that the creation, the window and the picker build around a customer.
        sql("INSERT INTO DBA.ARCUSTOMER (CustID, CustName, CurrencyID, TaxGroupID, GL_GroupID) VALUES "
            "('O''K', 'Oak Quoted', 'USD', 'A1', 'DOMESTIC')");
        open_ = document("SI-100", "200", {"200"});
        // 250 less the 240 paid below leaves 10, and 10 / 250 is 4 %. The limit tests set the
        // maximum to exactly 4 or to 3.9999 around this figure.
        four_ = document("SI-004", "250", {"250"});
        pay("PMT-1", four_, "240");
        // The payment is void, so its 100 must not count and the document stays fully open.
        long void_payer = document("SI-VOIDPAY", "100", {"100"});
        pay("PMT-VOID", void_payer, "100", 1);
        long paid = document("SI-PAID", "100", {"100"});
        pay("PMT-2", paid, "100");
        document("SI-VOID", "100", {"100"}, "C001", 1, 1);
        document("SI-DRAFT", "100", {"100"}, "C001", 0);
        // Transaction code 13 in place of 3: the view offers this kind of document beside the
        // invoices, while the payments with code 14 stay out.
        document("DN-OPEN", "50", {"50"}, "C001", 1, 0, 13);
        // Two schedule rows of 60 and 40, so that a credit larger than the first has to spill into
        // the second.
        oak_ = document("OK-1", "100", {"60", "40"}, "O'K");
    }

    // Adds a document and returns its Sys, which pay() needs to allocate against it. The schedule
    // amounts are expected to add up to net; nothing here checks that. With the defaults it is an
    // approved, non-void invoice of C001.
    long document(const char* no, const char* net, std::vector<const char*> schedule,
                  const char* customer = "C001", int approved = 1, int void_ = 0, int trans_code = 3) {
        long sys = add_invoice({.no = no,
                                .customer = customer,
                                .approved = approved,
                                .void_ = void_,
                                .trans_code = trans_code,
                                .tax_to = customer});
        // The header is created first and gets its amounts afterwards by Sys. NetAmt is also the
        // base of the outstanding percentage, so it has to match the schedule.
        sql("UPDATE DBA.RPTRANSHDR SET NetAmt = ?, Taxable = ? WHERE SiteID = 'HQ' AND Sys = ?",
            {dec(net), dec(net), sys});
        // Schedule rows are numbered from 1 in the order given; pay() relies on row 1 being there.
        long n = 0;
        for (const char* amount : schedule) add_schedule(sys, ++n, amount);
        return sys;
    }
    // Settles part of an invoice the way a payment does: a header of code 14 plus an allocation to
    // schedule row 1. An amount above that row's is not split over further rows, so use it for
    // documents with a single row.
    void pay(const char* no, long invoice, const char* amount, int void_ = 0) {
        long payer = add_invoice({.no = no, .approved = 1, .void_ = void_, .trans_code = 14});
        sql("UPDATE DBA.RPTRANSHDR SET NetAmt = ? WHERE SiteID = 'HQ' AND Sys = ?", {dec(amount), payer});
        // The allocation has no void flag of its own and CATRSys is 0, so TrNo is what ties it to
        // the payer's header, where the void flag sits.
        sql("INSERT INTO DBA.RPPMTALLOCATION (SiteID, CATRSys, CA_DetSys, No_, TrNo, TRDate, SchSiteID, "
            "SchSys, "
            "SchNo_, Amount, DateAllocated, FromMovt, GLJournalNo, PrincipalAmt, InterestAmt, FormEntry) "
            "VALUES ('', 0, 0, 0, ?, ?, 'HQ', ?, 1, ?, ?, 0, '', 0, 0, 0)",
            {no, day(2024, 3, 10), invoice, dec(amount), day(2024, 3, 10)});
    }

    // The defaults describe a creation that succeeds on SI-004: 4 % outstanding meets the maximum
    // of 4, and 5 % of 250 is 12.50, more than the 10 still open, so the credit is 10. A case
    // overrides just the field it is about.
    struct Call {
        const char* document = "SI-004";
        const char* customer = "C001";
        const char* max_os = "4";
        const char* adj = "5";
        const char* tax_calc = "N";
    };
    // Calls the registered procedure directly, without the window, and returns the number of the
    // new credit. An empty string means that nothing was created; the two failure texts differ
    // from it, so a missing procedure cannot pass for a refusal.
    static std::string create(const Call& c) {
        const auto* proc = suite::dbproc::find("DBA.AR_CreateCreditAdj");
        if (!proc) return "not registered";
        // The arguments are positional, so their order must follow the procedure's parameters. The
        // type is padded with blanks on purpose: the header is later expected to hold plain 'CA'.
        std::vector<Value> args{
            Value("HQ"),         Value("TRADING"), Value::from_int(24), Value(c.customer), Value("USD"),
            Value("2024-03-15"), Value("CA   "),   Value("TR-6400"),    Value(c.document), dec("10"),
            Value::from_int(7),  dec(c.max_os),    dec(c.adj),          Value("ANN"),      Value(c.tax_calc)};
        auto reply = (*proc)(conn(), args);
        return reply.empty() || reply[0].empty() ? "no reply" : reply[0][0].as_text();
    }

    long open_ = 0, four_ = 0, oak_ = 0;
};

// Compares the complete list rather than single rows, so a document that wrongly appears fails the
// test just as a missing one does.
TEST_P(CreditForOpenInvoice, TheViewOffersApprovedDocumentsThatStillOweSomething) {
    std::vector<std::string> rows;
    auto st = conn().prepare(
        "SELECT TRNo, OSValue, OSPctValue FROM DBA.VAR_INVTOCREDITADJ WHERE SiteID = 'HQ' ORDER BY TRNo");
    // Both figures are read at a fixed scale, which keeps the text comparison independent of how
    // many decimals the engine returns.
    while (st->step())
        rows.push_back(st->column(0).as_text() + " " +
                       st->column_as(1, Value::Kind::Decimal, 4).as_decimal().to_string() + " " +
                       st->column_as(2, Value::Kind::Decimal, 6).as_decimal().to_string());
    // The percentage is what is open over the net amount: SI-004 has 10 of 250, giving 4.000000.
    // SI-VOIDPAY is back at 100 because its payment is void.
    const std::vector<std::string> expected{"DN-OPEN 50.0000 100.000000", "OK-1 100.0000 100.000000",
                                            "SI-004 10.0000 4.000000", "SI-100 200.0000 100.000000",
                                            "SI-VOIDPAY 100.0000 100.000000"};
    EXPECT_EQ(rows, expected) << "paid in full, void, unapproved and payments are not open";
}

// The credit is the smaller of the outstanding value and the adjustment percentage of the
// document's net amount, provided the outstanding percentage is not above the maximum. Otherwise
// the number comes back empty and no row may be left behind.
TEST_P(CreditForOpenInvoice, CreatesANumberedAllocatedCreditWithinTheLimits) {
    // A null net marks a case where nothing may be created; number is then empty and taxable
    // unused.
    struct Case {
        const char* name;
        Call call;
        std::string number;
        const char* net;  // of the new document; its allocations add up to it
        const char* taxable;
    };
    // With tax included the credit stays 10 and the taxable part is 10 / 1.1 = 9.0909. For OK-1,
    // 50 % of 100 caps the credit at 50 although 100 is open. A maximum of 3.9999 refuses the 4 %
    // of SI-004, where exactly 4 accepts it.
    const Case cases[] = {
        {"the outstanding value, the maximum met exactly", {}, "CA00003", "10.0000", "10.0000"},
        {"with tax included in the amount", {.tax_calc = "I"}, "CA00003", "10.0000", "9.0909"},
        {"at most the adjustment percentage, a quote in the customer",
         {.document = "OK-1", .customer = "O'K", .max_os = "100", .adj = "50"},
         "CA00003",
         "50.0000",
         "50.0000"},
        {"above the maximum outstanding", {.max_os = "3.9999"}, "", nullptr, nullptr},
        {"another customer's document", {.document = "OK-1", .max_os = "100"}, "", nullptr, nullptr},
        {"a document paid in full", {.document = "SI-PAID", .max_os = "100"}, "", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this reset the first credit would leave SI-004 paid in full and the second case
        // would find nothing to credit. The pattern 'CA%' spares the seeded payments, whose
        // numbers start with PMT.
        sql("DELETE FROM DBA.RPPMTALLOCATION WHERE TrNo LIKE 'CA%'");
        sql("DELETE FROM DBA.RPTRANSHDR WHERE TransCode = 34");
        sql("UPDATE DBA.RPNUMBERING SET NextNo = 3 WHERE TrType = 'CA'");
        EXPECT_EQ(create(c.call), c.number);
        // A refusal must leave neither a header nor an allocation. The checks further down look
        // rows up by number, which a refused case does not have.
        if (!c.net) {
            EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRANSHDR WHERE TransCode = 34"), 0);
            EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPPMTALLOCATION WHERE TrNo LIKE 'CA%'"), 0);
            continue;
        }
        // One joined string checks the whole header at once. The account went in as TR-6400 and is
        // stored as COAID 6400, with FREIGHT as its contra list; FromInvoiceNo points back to the
        // credited document.
        EXPECT_EQ(
            text(
                "SELECT TrType || '|' || CustID || '|' || CAST(COAID AS VARCHAR(9)) || '|' || TaxCalc || '|' "
                "|| FromInvoiceNo || '|' || ContraListID FROM DBA.RPTRANSHDR WHERE TrNo = ?",
                {c.number}),
            std::string("CA|") + c.call.customer + "|6400|" + c.call.tax_calc + "|" + c.call.document +
                "|FREIGHT");
        auto net = conn().query_value("SELECT NetAmt FROM DBA.RPTRANSHDR WHERE TrNo = ?", {c.number});
        auto taxable = conn().query_value("SELECT Taxable FROM DBA.RPTRANSHDR WHERE TrNo = ?", {c.number});
        auto allocated =
            conn().query_value("SELECT SUM(Amount) FROM DBA.RPPMTALLOCATION WHERE TrNo = ?", {c.number});
        // Stops here when a value is missing, since the next lines dereference all three.
        ASSERT_TRUE(net && taxable && allocated);
        EXPECT_EQ(net->as_decimal().rescale(4).to_string(), c.net);
        EXPECT_EQ(taxable->as_decimal().rescale(4).to_string(), c.taxable);
        // The allocations add up to the net amount, so no part of the credit is left unallocated.
        EXPECT_EQ(allocated->as_decimal().rescale(4).to_string(), c.net);
    }
}

// 80 % of 100 allows 80: row 1 takes its full 60 and row 2 the remaining 20 of its 40. The second
// call may again take up to 80 but finds 20 open, so it credits 20 and the document is settled.
// This also shows that the percentage is taken of the net amount, not of what is still open.
TEST_P(CreditForOpenInvoice, TheCreditFillsTheScheduleRowsInOrder) {
    ASSERT_EQ(create({.document = "OK-1", .customer = "O'K", .max_os = "100", .adj = "80"}), "CA00003");
    EXPECT_EQ(
        text("SELECT CAST(SchNo_ AS VARCHAR(3)) || '=' || CAST(CAST(Amount AS INTEGER) AS VARCHAR(9)) FROM "
             "DBA.RPPMTALLOCATION WHERE TrNo = 'CA00003' AND SchNo_ = 1"),
        "1=60");
    EXPECT_EQ(text("SELECT CAST(CAST(Amount AS INTEGER) AS VARCHAR(9)) FROM DBA.RPPMTALLOCATION WHERE TrNo = "
                   "'CA00003' AND SchNo_ = 2"),
              "20");
    // Creating one credit moves the counter from 3 to 4, which the next call then uses.
    EXPECT_EQ(count("SELECT NextNo FROM DBA.RPNUMBERING WHERE TrType = 'CA'"), 4);
    EXPECT_EQ(create({.document = "OK-1", .customer = "O'K", .max_os = "100", .adj = "80"}), "CA00004")
        << "what stays open is credited again";
    // An empty text stands for no row: a settled document disappears from the view instead of
    // showing 0.
    EXPECT_EQ(
        text("SELECT CAST(CAST(OSValue AS INTEGER) AS VARCHAR(9)) FROM DBA.VAR_INVTOCREDITADJ WHERE TRNo = "
             "'OK-1'"),
        "")
        << "paid in full now";
}

// A type with an approval set yields an unapproved credit with one open approval row per approver;
// a type without a set yields a credit approved at once, with no such rows.
TEST_P(CreditForOpenInvoice, TheCreditGetsTheApproversOfItsType) {
    struct Case {
        const char* name;
        const char* set;
        int approved;
        long approvers;
    };
    sql("INSERT INTO DBA.QZAPPROVALSET (AppSetID, Description, Active_) VALUES ('S1', 'Set one', 1)");
    // The step starts at amount 0, so the credit of 10 falls under it.
    sql("INSERT INTO DBA.QZAPPROVALSETDTL (PK_, AppSetID, AmountFrom, Sequential, Partial, Minimal, Group_) "
        "VALUES (1, 'S1', 0, 0, 0, 0, 0)");
    // Two approvers on the same step give the two approval rows expected below.
    sql("INSERT INTO DBA.QZAPPROVALSETUSER (DetailPK, ApproverNo, LoginID, GroupNo) VALUES (1, 1, 'ANN', 0), "
        "(1, 2, 'BOB', 0)");
    for (const Case& c : {Case{"a type with approvers", "S1", 0, 2}, Case{"a type without", "", 1, 0}}) {
        SCOPED_TRACE(c.name);
        // Removes the previous case's credit so that SI-004 has its 10 open again; otherwise the
        // second creation would return an empty number.
        sql("DELETE FROM DBA.RPPMTALLOCATION WHERE TrNo LIKE 'CA%'");
        sql("DELETE FROM DBA.RPTRANSHDR WHERE TransCode = 34");
        sql("UPDATE DBA.RPTRTYPE SET AppSetID = ? WHERE TrType = 'CA'", {c.set});
        ASSERT_EQ(create({}), "CA00003");
        // Puts the counter back after the creation, so the next case gets CA00003 too and the
        // queries can name it.
        sql("UPDATE DBA.RPNUMBERING SET NextNo = 3 WHERE TrType = 'CA'");
        EXPECT_EQ(count("SELECT Approved FROM DBA.RPTRANSHDR WHERE TrNo = 'CA00003'"), c.approved);
        // Approvals hold no document number, so they are reached through the header's SiteID and
        // Sys.
        EXPECT_EQ(
            count("SELECT COUNT(*) FROM DBA.RPTRHDRAPPROVAL a JOIN DBA.RPTRANSHDR h ON h.SiteID = a.SiteID "
                  "AND h.Sys = a.Sys WHERE h.TrNo = 'CA00003' AND a.Approved = 0"),
            c.approvers);
    }
}

// Parameterised tests need an instantiation for their own suite. The fixture derived below
// inherits the helpers and the seed but not these tests, and is instantiated separately.
DEBKO_INSTANTIATE_ENGINES(CreditForOpenInvoice);

// Strips spaces at both ends, no other white space, for values that controls and lists pad to a
// width. For "  7 " both a and b are 2, giving "7"; empty or all-blank text leaves a at npos and
// returns an empty string before b is used.
std::string trim(const std::string& s) {
    size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

// The row of a list whose first column reads `first` (blanks aside), from 1; 0 when none.
long row_of(headless::Ui& ui, std::string_view first) {
    long n = 0;
    // Rows without columns are counted as well, so the result remains a position in the list that
    // double_click can take.
    for (const auto& r : ui.rows("?LIST")) {
        ++n;
        if (!r.empty() && trim(r[0]) == first) return n;
    }
    return 0;
}

// The process window and its picker over the same documents.
class CreditProcess : public CreditForOpenInvoice {
  protected:
    // Adds what the window needs on top of the documents: the login's right to use type CA and the
    // defaults the window starts from. Tests that want other defaults change the context before
    // they open the window.
    void SetUp() override {
        CreditForOpenInvoice::SetUp();
        sql("INSERT INTO DBA.RPTRTYPEUSERS (TrType, LoginID) VALUES ('CA', 'ANN')");
        context_->ARCrType = "CA";
        context_->ARCounterAcc = "TR-6400";
        max_os("4");
        context_->ARAdjValue = rt::Decimal::parse("2").value();
    }
    // Sets the default for a window opened afterwards. To change the maximum in a window already
    // open, the tests type into ?LOC:ARMAXOS.
    void max_os(const char* pct) { context_->ARMaxOS = rt::Decimal::parse(pct).value(); }
    // Opens the window; the messages of its opening, answered.
    std::vector<std::string> open(headless::Ui& ui) {
        // Messages are collected in the order they appear, so a test can demand an empty list or
        // an exact sequence. They must be answered before the window can be used.
        start(ui, [] { debko::Pre_CreateARCRAdj(); });
        std::vector<std::string> seen;
        while (ui.has_message()) {
            seen.push_back(ui.message().text);
            ui.answer(rt::Button::Ok);
        }
        EXPECT_EQ(ui.caption(), "Process Create AR Credit Adjustment");
        return seen;
    }
};

// Typing a document number that does not qualify empties the field silently, and the percentage
// goes back to its placeholder. Equality with the maximum still qualifies.
TEST_P(CreditProcess, ADocumentIsTakenOnlyForItsCustomerWithinTheMaximum) {
    // Both extra documents are approved, fully open and belong to C001, so under a maximum of 100
    // just the period or the entity can rule them out.
    sql("UPDATE DBA.RPTRANSHDR SET PeriodID = 23 WHERE Sys = ?", {document("SI-FEB", "100", {"100"})});
    sql("UPDATE DBA.RPTRANSHDR SET EntityID = 'DISTRIB' WHERE Sys = ?",
        {document("SI-DIST", "100", {"100"})});
    struct Case {
        const char* name;
        const char* max;
        const char* customer;
        const char* document;
        bool taken;
        const char* pct;
    };
    // Apart from the two limit cases the maximum is 100, which no outstanding percentage here
    // exceeds. A refusal then comes from the customer, the payment, the period or the entity.
    const Case cases[] = {
        {"outstanding equal to the maximum", "4", "C001", "SI-004", true, "(4.0000%)"},
        {"above the maximum", "3.9999", "C001", "SI-004", false, "(.....%)"},
        {"another customer's", "100", "C001", "OK-1", false, "(.....%)"},
        {"a quote in the customer", "100", "O'K", "OK-1", true, "(100.0000%)"},
        {"paid in full", "100", "C001", "SI-PAID", false, "(.....%)"},
        {"of another period", "100", "C001", "SI-FEB", false, "(.....%)"},
        {"of another entity", "100", "C001", "SI-DIST", false, "(.....%)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        max_os(c.max);
        headless::Ui ui;
        EXPECT_EQ(open(ui), std::vector<std::string>{});
        ui.type("?LOC:CUSTID", c.customer);
        EXPECT_FALSE(ui.has_message());
        ui.type("?LOC:INVNO", c.document);
        EXPECT_FALSE(ui.has_message()) << "cleared without a message";
        EXPECT_EQ(ui.control("?LOC:INVNO").value, c.taken ? c.document : "");
        EXPECT_EQ(ui.control("?OSPct").text, c.pct);
        ui.press("?Cancel");
        EXPECT_TRUE(ui.finished());
    }
    // Taking a document and cancelling writes nothing; the credit comes into being at Process.
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRANSHDR WHERE TransCode = 34"), 0);
}

// Follows the successful path to its end: the message names the number, and answering it closes
// the window.
TEST_P(CreditProcess, ProcessCreatesTheCreditAndSaysItsNumber) {
    headless::Ui ui;
    open(ui);
    // The customer goes in first, because the document is accepted only if it belongs to that
    // customer.
    ui.type("?LOC:CUSTID", "C001");
    ui.type("?LOC:INVNO", "SI-004");
    ui.press("?Process");
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().text, "AR Credit Adjustment No CA00003 created successfully.");
    EXPECT_EQ(ui.message().title, "Create AR Credit Adjustment");
    ui.answer(rt::Button::Ok);
    EXPECT_TRUE(ui.finished());
    // 2 % of 250 is 5, less than the 10 outstanding.
    EXPECT_EQ(
        text("SELECT CAST(CAST(SUM(Amount) AS INTEGER) AS VARCHAR(9)) FROM DBA.RPPMTALLOCATION WHERE TrNo = "
             "'CA00003'"),
        "5");
}

// Opens the picker on its own, passing the maximum as an argument instead of through the window's
// fields.
TEST_P(CreditProcess, ThePickerOffersTheCustomersDocumentsUpToTheMaximum) {
    struct Case {
        double max;
        std::vector<std::string> numbers;
    };
    // At 4 only SI-004 fits, since C001's other open documents stand at 100 %. At 3.9999 the list
    // is empty. At 100 it holds all four of C001's, by number, while OK-1 stays out as another
    // customer's.
    for (const Case& c :
         {Case{4, {"SI-004"}}, Case{3.9999, {}}, Case{100, {"DN-OPEN", "SI-004", "SI-100", "SI-VOIDPAY"}}}) {
        SCOPED_TRACE(c.max);
        headless::Ui ui;
        start(ui, [&c] {
            // The request is set inside the started function, directly before the call it is meant
            // for.
            suite::GLOBALREQUEST() = suite::SelectRecord;
            debko::SelectInvToCreditAdj(rt::make_date(2024, 3, 15), "C001", "TRADING", c.max);
        });
        ASSERT_EQ(ui.caption(), "Select Outstanding Invoice/AR Debit");
        std::vector<std::string> numbers;
        for (const auto& r : ui.rows("?LIST")) numbers.push_back(r.empty() ? "" : r[0]);
        EXPECT_EQ(numbers, c.numbers);
        ui.press("?EXIT");
        EXPECT_TRUE(ui.finished());
    }
}

// Two conditions work together: holding the item enables the group, and level 3 additionally
// enables the value inside it. A login that holds the item at level 2 sees an enabled group with a
// disabled value.
TEST_P(CreditProcess, EachRestrictItemLetsOnlyALevel3LoginChangeItsValue) {
    struct Item {
        const char* item;
        const char* group;
        const char* value;
    };
    // Ties each rights item to the group and the value control it governs. The item text is the
    // key used to grant or withdraw it, so it must match exactly.
    const Item items[] = {
        {"Restrict Date", "?GroupDate", "?LOC:TRDATE"},
        {"Restrict MaxOS", "?GroupMaxOS", "?LOC:ARMAXOS"},
        {"Restrict AdjValue", "?GroupAdjValue", "?LOC:ARADJVALUE"},
        {"Restrict CounterAcc", "?GroupCounterAcc", "?LOC:ARCOUNTERACC"},
        {"Restrict TRType", "?GroupTRType", "?LOC:TRTYPE"},
        {"Restrict TaxCalc", "?GroupTaxCalc", "?LOC:TAXCALC"},
    };
    struct Case {
        const char* name;
        int level;
        bool held;
        bool group_enabled, value_enabled;
    };
    // The last case leaves value_enabled unchecked: with the group disabled, the value's own flag
    // is not compared.
    const Case cases[] = {
        {"held at level 3", 3, true, true, true},
        {"held at another level", 2, true, true, false},
        {"not held", 3, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(suite::rights::Store().set_level("ANN", c.level));
        // Each round grants or withdraws all six items, so nothing carries over from the previous
        // case. This happens before the window opens, which is when it reads the rights.
        for (const Item& i : items) {
            auto outcome = c.held ? suite::rights::Store().grant(suite::rights::Grantee::user("ANN"),
                                                                 "Pre_ARCreditAdj", std::string(i.item))
                                  : suite::rights::Store().withdraw(suite::rights::Grantee::user("ANN"),
                                                                    "Pre_ARCreditAdj", std::string(i.item));
            ASSERT_TRUE(outcome) << outcome.error;
        }
        headless::Ui ui;
        open(ui);
        for (const Item& i : items) {
            SCOPED_TRACE(i.item);
            EXPECT_EQ(!ui.control(i.group).disabled, c.group_enabled);
            if (c.group_enabled) EXPECT_EQ(!ui.control(i.value).disabled, c.value_enabled);
        }
        ui.press("?Cancel");
        EXPECT_TRUE(ui.finished());
    }
}

// Starts from maximum 4 and adjustment 2. 100.0001 is refused and the maximum falls back to the
// adjustment value, 2. An adjustment of 3 then exceeds that maximum and falls back to 2 as well.
// Equal values are allowed.
TEST_P(CreditProcess, LimitsAboveTheirBoundsGoBackToTheOtherValue) {
    // The limits can be typed at level 3; below it the value controls are disabled.
    ASSERT_TRUE(suite::rights::Store().set_level("ANN", 3));
    headless::Ui ui;
    open(ui);
    ui.type("?LOC:ARMAXOS", "100.0001");
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().text, "Maximum Outstanding cannot higher than 100%");
    ui.answer(rt::Button::Ok);
    // Compared as a number, because the control may show the value with trailing decimals.
    EXPECT_EQ(rt::Decimal::parse(ui.control("?LOC:ARMAXOS").value).value(), rt::Decimal(2));
    ui.type("?LOC:ARMAXOS", "2");
    EXPECT_FALSE(ui.has_message()) << "equal to the adjustment value";
    ui.type("?LOC:ARADJVALUE", "3");
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().text, "Maximum Outstanding must be more than Adjustment Value.");
    ui.answer(rt::Button::Ok);
    EXPECT_EQ(rt::Decimal::parse(ui.control("?LOC:ARADJVALUE").value).value(), rt::Decimal(2));
    ui.press("?Cancel");
}

// Lowering the maximum does not clear a document already taken, so Process checks again: 4 %
// outstanding against 3. Unlike the refusals over invalid settings, this one closes the window
// once answered.
TEST_P(CreditProcess, ADocumentTakenBeforeTheMaximumWasLoweredIsRefusedAtProcess) {
    ASSERT_TRUE(suite::rights::Store().set_level("ANN", 3));
    headless::Ui ui;
    open(ui);
    ui.type("?LOC:CUSTID", "C001");
    ui.type("?LOC:INVNO", "SI-004");
    ASSERT_EQ(ui.control("?LOC:INVNO").value, "SI-004");
    // 3 is still above the adjustment value of 2, so the change itself raises no message.
    ui.type("?LOC:ARMAXOS", "3");
    EXPECT_FALSE(ui.has_message());
    ui.press("?Process");
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().text,
              "AR Credit Adjustment is not created because outstanding % more than maximum outstanding.");
    ui.answer(rt::Button::Ok);
    EXPECT_TRUE(ui.finished());
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRANSHDR WHERE TransCode = 34"), 0);
    EXPECT_EQ(count("SELECT NextNo FROM DBA.RPNUMBERING WHERE TrType = 'CA'"), 3) << "no number taken";
}

// Each invalid default gives its own message, the type before the account, and the window still
// opens.
TEST_P(CreditProcess, InvalidDefaultsAreReportedAtOpening) {
    context_->ARCrType = "NONE";
    context_->ARCounterAcc = "TR-6500";  // blocked
    headless::Ui ui;
    EXPECT_EQ(open(ui),
              (std::vector<std::string>{
                  "Default Credit Adjustment Type no longer valid. Please change it from Set Default menu.",
                  "Default Contra Account no longer valid. Please change it from Set Default menu."}));
    // The blocked account is not kept in the field.
    EXPECT_EQ(ui.control("?LOC:ARCOUNTERACC").value, "");
    ui.press("?Cancel");
}

// Changing to a type of DISTRIB moves the entity, and the document and account chosen under
// TRADING are emptied. With UseClearEntityOnTRType_ at 1 the entity stays TRADING and both remain.
TEST_P(CreditProcess, ATypeOfAnotherEntityMovesTheWindowThereUnlessTheEntityIsTheLogins) {
    sql("INSERT INTO DBA.RPTRTYPE (TrType, SiteID, Description, Numbering, TransCode, DC, RP_, AppSetID, "
        "System_, XRType, XRTypeTax, UseOrder, CL, TaxCalc, UseProject, EntityID) "
        "VALUES ('CD', 'HQ', 'Distribution Credit', '2', 34, 'C', 1, '', 0, 'COM', 'TAX', 0, 5, 'N', 0, "
        "'DISTRIB')");
    // The login must be a user of the type, as with CA, for it to be chosen in the window.
    sql("INSERT INTO DBA.RPTRTYPEUSERS (TrType, LoginID) VALUES ('CD', 'ANN')");
    ASSERT_TRUE(suite::rights::Store().set_level("ANN", 3));
    // Ties the contra account to the header's entity, which is why the account is expected to go
    // when the entity moves.
    config("AR_FILTER_CONTRA_TO_HDR_ENTITY", "1");
    struct Case {
        const char* clear_entity;
        const char* entity;  // after the type change
        const char* document;
        const char* account;
    };
    for (const Case& c : {Case{"0", "DISTRIB", "", ""}, Case{"1", "TRADING", "SI-004", "TR-6400"}}) {
        SCOPED_TRACE(c.clear_entity);
        config("UseClearEntityOnTRType_", c.clear_entity);
        headless::Ui ui;
        EXPECT_EQ(open(ui), std::vector<std::string>{});
        EXPECT_EQ(ui.control("?LOC:ENTITYID").value, "TRADING");
        ui.type("?LOC:CUSTID", "C001");
        ui.type("?LOC:INVNO", "SI-004");
        ASSERT_EQ(ui.control("?LOC:INVNO").value, "SI-004");
        // The type is chosen by its description; the control does not take the code CD here.
        ui.choose("?LOC:TRTYPE", "Distribution Credit");
        while (ui.has_message()) ui.answer(rt::Button::Ok);
        EXPECT_EQ(ui.control("?LOC:ENTITYID").value, c.entity);
        EXPECT_EQ(ui.control("?LOC:INVNO").value, c.document);
        EXPECT_EQ(ui.control("?LOC:ARCOUNTERACC").value, c.account);
        ui.press("?Cancel");
    }
}

// The period is March 2024 with both end days included: 01-03 and 31-03 pass, 29-02 and 05-04 (day
// first, so 5 April) are refused. A refused date is emptied, and without a date Process creates
// nothing.
TEST_P(CreditProcess, TheDateMustLieInTheCurrentPeriod) {
    ASSERT_TRUE(suite::rights::Store().set_level("ANN", 3));
    struct Case {
        const char* typed;
        bool refused;
    };
    for (const Case& c : {Case{"05-04-2024", true}, Case{"29-02-2024", true}, Case{"01-03-2024", false},
                          Case{"31-03-2024", false}}) {
        SCOPED_TRACE(c.typed);
        headless::Ui ui;
        open(ui);
        ui.type("?LOC:TRDATE", c.typed);
        if (!c.refused) {
            EXPECT_FALSE(ui.has_message()) << ui.message().text;
            EXPECT_EQ(ui.control("?LOC:TRDATE").value, c.typed);
        } else {
            ASSERT_TRUE(ui.has_message());
            EXPECT_EQ(ui.message().text,
                      "Credit Adjustment date must be within 01-03-2024 and 31-03-2024 for this period.");
            EXPECT_EQ(ui.message().title, "Warning");
            ui.answer(rt::Button::Ok);
            EXPECT_EQ(ui.control("?LOC:TRDATE").value, "") << "cleared";
            EXPECT_EQ(ui.focused(), "?LOC:TRDATE");
            ui.type("?LOC:CUSTID", "C001");
            ui.type("?LOC:INVNO", "SI-004");
            // With the date gone, taking a document raises a message about the missing rate
            // period; it has to be answered before Process can be pressed.
            ASSERT_TRUE(ui.has_message()) << "no rate period without a date";
            ui.answer(rt::Button::Ok);
            ui.press("?Process");
            // Process gives no message here; it just sends the cursor to the empty date and keeps
            // the window open.
            EXPECT_FALSE(ui.has_message());
            EXPECT_FALSE(ui.finished()) << "nothing created without a date";
            EXPECT_EQ(ui.focused(), "?LOC:TRDATE");
        }
        ui.press("?Cancel");
        EXPECT_TRUE(ui.finished());
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRANSHDR WHERE TransCode = 34"), 0);
}

// A date inside the period is taken as it is. Outside it, the window starts on the period's last
// day, even when today lies before the period: 20 February also gives 31-03-2024.
TEST_P(CreditProcess, TodayOutsideThePeriodStartsOnItsLastDay) {
    struct Case {
        rt::LONG today;
        const char* date;
    };
    for (const Case& c :
         {Case{rt::make_date(2024, 3, 15), "15-03-2024"}, Case{rt::make_date(2024, 4, 10), "31-03-2024"},
          Case{rt::make_date(2024, 2, 20), "31-03-2024"}}) {
        SCOPED_TRACE(c.date);
        // The clock is set before the window opens, because the starting date is worked out at
        // opening.
        rt::Clock::set_for_test(c.today, rt::make_time(10, 0, 0));
        headless::Ui ui;
        EXPECT_EQ(open(ui), std::vector<std::string>{}) << "the March rate period is found";
        EXPECT_EQ(ui.control("?LOC:TRDATE").value, c.date);
        EXPECT_EQ(trim(ui.control("?LOC:XRPERIOD").value), "7");
        ui.press("?Cancel");
    }
}

// A typed period that exists is accepted in place; an unknown one opens the viewer, as the lookup
// button does.
TEST_P(CreditProcess, ARatePeriodIsTypedOrPickedFromTheViewer) {
    ASSERT_TRUE(suite::rights::Store().set_level("ANN", 3));
    headless::Ui ui;
    open(ui);
    // Kept from the opening, to show that typing another period leaves the rate as it was.
    const std::string rate = ui.control("?LOC:RATE").value;
    ui.type("?LOC:XRPERIOD", "6");
    EXPECT_FALSE(ui.has_message());
    EXPECT_EQ(ui.caption(), "Process Create AR Credit Adjustment") << "a period that exists opens nothing";
    EXPECT_EQ(trim(ui.control("?LOC:XRPERIOD").value), "6");
    EXPECT_EQ(ui.control("?LOC:RATE").value, rate) << "the rate is not looked up again";

    ui.type("?LOC:XRPERIOD", "99");
    ASSERT_EQ(ui.caption(), "Exchange Rate Periods");
    ui.close();
    EXPECT_EQ(ui.caption(), "Process Create AR Credit Adjustment");
    EXPECT_EQ(ui.focused(), "?LOC:XRPERIOD") << "a cancelled viewer sends the cursor back";

    ui.press("?LookupXR");
    ASSERT_EQ(ui.caption(), "Exchange Rate Periods");
    const long row = row_of(ui, "7");
    ASSERT_GT(row, 0);
    // Double-clicking a row picks it, so 7 replaces the typed 99.
    ui.double_click("?LIST", row);
    EXPECT_EQ(ui.caption(), "Process Create AR Credit Adjustment");
    EXPECT_EQ(trim(ui.control("?LOC:XRPERIOD").value), "7");
    ui.press("?Cancel");
    EXPECT_TRUE(ui.finished());
}

// Renaming the table makes the rate statement fail for real, so the message has to carry the
// driver's text, recognised by the table name in it.
TEST_P(CreditProcess, AFailedRateStatementShowsTheDriversMessage) {
    sql("ALTER TABLE DBA.QZXRATE RENAME TO QZXRATE_AWAY");
    skip_books_check("the books read the rates this test takes away");
    headless::Ui ui;
    // Started directly rather than through open(), which would answer the message and keep only
    // its text, while this test also looks at the title.
    start(ui, [] { debko::Pre_CreateARCRAdj(); });
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().title, "File Error");
    // Upper-cased first, so the match does not depend on how the driver writes the table name.
    EXPECT_NE(rt::upper(ui.message().text).find("QZXRATE"), std::string::npos) << ui.message().text;
    ui.answer(rt::Button::Ok);
    EXPECT_FALSE(ui.has_message()) << "one message for one failure";
    EXPECT_EQ(ui.caption(), "Process Create AR Credit Adjustment");
    EXPECT_EQ(ui.focused(), "?LOC:INVNO");
    ui.press("?Cancel");
    EXPECT_TRUE(ui.finished());
}

// Walks through the three pickers in the order the window needs them: the document picker lists
// what the chosen customer has open, so the customer comes before it.
TEST_P(CreditProcess, TheLookupsFillTheAccountAndTheCustomer) {
    ASSERT_TRUE(suite::rights::Store().set_level("ANN", 3));
    // The customer picker lists customers of a group A.
    sql("INSERT INTO DBA.ARCUSTOMERGROUPA (GroupA_ID, Description) VALUES (1, 'Offices')");
    sql("UPDATE DBA.ARCUSTOMER SET GroupA_ID = 1 WHERE CustID = 'C001'");
    headless::Ui ui;
    open(ui);
    ui.press("?LookupAcc");
    ASSERT_EQ(ui.caption(), "Select COAID");
    ui.close();
    EXPECT_FALSE(ui.has_message());
    EXPECT_EQ(ui.control("?LOC:ARCOUNTERACC").value, "TR-6400") << "nothing picked, nothing changed";
    ui.press("?LookupAcc");
    ASSERT_EQ(ui.caption(), "Select COAID");
    long row = row_of(ui, "TR-6410");
    ASSERT_GT(row, 0);
    ui.double_click("?LIST", row);
    EXPECT_FALSE(ui.has_message()) << ui.message().text;
    EXPECT_EQ(ui.control("?LOC:ARCOUNTERACC").value, "TR-6410");
    // Picking the account also fills its description, which shows that the choice was looked up
    // and not merely copied into the field.
    EXPECT_EQ(ui.control("?LOC:LONGDESC").value, "Account TR-6410");

    ui.press("?LookupCust");
    ASSERT_EQ(ui.caption(), "Select Customer");
    row = row_of(ui, "C001");
    ASSERT_GT(row, 0);
    ui.double_click("?LIST", row);
    EXPECT_FALSE(ui.has_message());
    EXPECT_EQ(ui.control("?LOC:CUSTID").value, "C001");
    EXPECT_EQ(ui.control("?LOC:CUSTNAME").value, "Alder Office Supplies");
    // The picker receives the customer just chosen and the window's maximum of 4, so SI-004 is on
    // offer.
    ui.press("?LookupInv");
    ASSERT_EQ(ui.caption(), "Select Outstanding Invoice/AR Debit");
    row = row_of(ui, "SI-004");
    ASSERT_GT(row, 0);
    ui.double_click("?LIST", row);
    EXPECT_FALSE(ui.has_message()) << ui.message().text;
    EXPECT_EQ(ui.control("?LOC:INVNO").value, "SI-004");
    EXPECT_EQ(ui.control("?OSPct").text, "(4.0000%)");
    ui.press("?Cancel");
    EXPECT_TRUE(ui.finished());
}

// With RVQ_UserLimited at 1 the window starts from the values remembered for the login; at 0 it
// starts from the context's defaults. Every remembered value differs from its default, so a mix of
// the two sources would show.
TEST_P(CreditProcess, ALimitedLoginStartsFromItsRememberedValues) {
    // The remembered type has to exist and be open to the login, or the opening would report an
    // invalid default instead.
    sql("INSERT INTO DBA.RPTRTYPE (TrType, SiteID, Description, Numbering, TransCode, DC, RP_, AppSetID, "
        "System_, XRType, XRTypeTax, UseOrder, CL, TaxCalc, UseProject, EntityID) "
        "VALUES ('CB', 'HQ', 'Bonus Credit', '2', 34, 'C', 1, '', 0, 'COM', 'TAX', 0, 5, 'N', 0, 'TRADING')");
    sql("INSERT INTO DBA.RPTRTYPEUSERS (TrType, LoginID) VALUES ('CB', 'ANN')");
    for (auto [name, value] : {std::pair{"Glo:ARMaxOS", "50"}, std::pair{"Glo:ARAdjValue", "10"},
                               std::pair{"Glo:ARCounterAcc", "TR-6410"}, std::pair{"Glo:ARCrType", "CB"}})
        ASSERT_TRUE(suite::SETPRESERVED(suite::kModuleAR, "ANN", name, value, suite::kPreservedSection));
    struct Case {
        const char* limited;
        const char *max, *adj, *account, *type;  // the type by its description
    };
    for (const Case& c : {Case{"1", "50", "10", "TR-6410", "Bonus Credit"},
                          Case{"0", "4", "2", "TR-6400", "Credit Adjustment"}}) {
        SCOPED_TRACE(c.limited);
        config("RVQ_UserLimited", c.limited);
        headless::Ui ui;
        EXPECT_EQ(open(ui), std::vector<std::string>{});
        EXPECT_EQ(rt::Decimal::parse(ui.control("?LOC:ARMAXOS").value).value(),
                  rt::Decimal::parse(c.max).value());
        EXPECT_EQ(rt::Decimal::parse(ui.control("?LOC:ARADJVALUE").value).value(),
                  rt::Decimal::parse(c.adj).value());
        EXPECT_EQ(ui.control("?LOC:ARCOUNTERACC").value, c.account);
        EXPECT_EQ(ui.control("?LOC:TRTYPE").value, c.type);
        ui.press("?Cancel");
    }
}

// Process checks the settings one after another and stops at the first that fails. The window then
// stays open with the cursor on Cancel, and no credit is written.
TEST_P(CreditProcess, ProcessRefusesWhatTheSettingsLeaveInvalidInOrder) {
    ASSERT_TRUE(suite::rights::Store().set_level("ANN", 3));
    struct Case {
        const char* name;
        std::function<void()> setup;
        // Null leaves the maximum as opened. A maximum of 0 cannot be set from the start, since
        // SI-004 at 4 % would then not be taken.
        const char* typed_max;  // after the document was taken
        const char* text;
        const char* title;
    };
    auto adj = [this](const char* pct) { context_->ARAdjValue = rt::Decimal::parse(pct).value(); };
    // The first case has both limits at 0 and expects the maximum to be named, which fixes the
    // order of the two checks. In the second the maximum is still 4, so the adjustment value is
    // reported; in the third 5 exceeds that 4.
    const Case cases[] = {
        {"no maximum", [&] { adj("0"); }, "0",
         "Maximum Outstanding must higher than 0. Please change it from Set Default menu.", "Error"},
        {"no adjustment value", [&] { adj("0"); }, nullptr,
         "Adjustment Value must higher than 0. Please change it from Set Default menu.", "Error"},
        {"a maximum below the adjustment value", [&] { adj("5"); }, nullptr,
         "Maximum Outstanding must be more than Adjustment Value. Please change it from Set Default menu.",
         "Warning"},
        {"a blocked contra account", [this] { context_->ARCounterAcc = "TR-6500"; }, nullptr,
         "Contra Account no longer valid. Please change it from Set Default menu.", "Error"},
        {"an unknown type, the login's entity kept",
         [this] {
             context_->ARCrType = "NONE";
             config("UseClearEntityOnTRType_", "1");
         },
         nullptr, "Credit Adjustment type no longer valid. Please change it from Set Default menu.", "Error"},
        {"no rate period for the type's rate type",
         [] { sql("UPDATE DBA.RPTRTYPE SET XRType = 'NONE' WHERE TrType = 'CA'"); }, nullptr,
         "There is no appropriate Exchange Rate ID for this type. Please complete it first.", "Error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Restores each setting a case may have changed, before its own setup runs. The order
        // matters: resetting after setup() would undo the condition under test.
        context_->ARCrType = "CA";
        context_->ARCounterAcc = "TR-6400";
        max_os("4");
        adj("2");
        config("UseClearEntityOnTRType_", "0");
        sql("UPDATE DBA.RPTRTYPE SET XRType = 'COM' WHERE TrType = 'CA'");
        c.setup();
        headless::Ui ui;
        open(ui);
        ui.type("?LOC:CUSTID", "C001");
        ui.type("?LOC:INVNO", "SI-004");
        while (ui.has_message()) ui.answer(rt::Button::Ok);
        // Makes sure the document was taken, so that the refusal below comes from the settings and
        // not from an empty document field.
        ASSERT_EQ(ui.control("?LOC:INVNO").value, "SI-004");
        if (c.typed_max) {
            ui.type("?LOC:ARMAXOS", c.typed_max);
            EXPECT_FALSE(ui.has_message());
        }
        ui.press("?Process");
        ASSERT_TRUE(ui.has_message());
        EXPECT_EQ(ui.message().text, c.text);
        EXPECT_EQ(ui.message().title, c.title);
        ui.answer(rt::Button::Ok);
        EXPECT_FALSE(ui.finished()) << "the window stays";
        EXPECT_EQ(ui.focused(), "?Cancel");
        ui.press("?Cancel");
        EXPECT_TRUE(ui.finished());
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRANSHDR WHERE TransCode = 34"), 0);
}

// Rights changed while the window is open take effect when it regains focus, both the items and
// the login's level, and in both directions: a disabled group can become enabled again.
TEST_P(CreditProcess, TheRestrictionsAreReadAgainWhenTheWindowRegainsFocus) {
    ASSERT_TRUE(suite::rights::Store().set_level("ANN", 3));
    headless::Ui ui;
    open(ui);
    ASSERT_FALSE(ui.control("?GroupDate").disabled);
    ASSERT_FALSE(ui.control("?LOC:TRDATE").disabled);
    withdraw_item("Pre_ARCreditAdj", "Restrict Date");
    ui.post_from_outside(rt::event::GainFocus);
    EXPECT_TRUE(ui.control("?GroupDate").disabled) << "withdrawn while the window was open";
    ASSERT_TRUE(suite::rights::Store().grant(suite::rights::Grantee::user("ANN"), "Pre_ARCreditAdj",
                                             "Restrict Date"));
    // Granting the item and lowering the level together shows that both are read anew: the group
    // comes back, but the date inside it is now disabled.
    ASSERT_TRUE(suite::rights::Store().set_level("ANN", 2));
    ui.post_from_outside(rt::event::GainFocus);
    EXPECT_FALSE(ui.control("?GroupDate").disabled) << "the group enabled again";
    EXPECT_TRUE(ui.control("?LOC:TRDATE").disabled) << "held below level 3";
    ui.press("?Cancel");
    EXPECT_TRUE(ui.finished());
}

TEST_P(CreditProcess, CtrlF8RegistersTheRightsList) {
    // Empties the table first, so that the entry found afterwards can only come from the key
    // press.
    sql("DELETE FROM DBA.RIGHTSITEMS");
    headless::Ui ui;
    open(ui);
    ui.key(rt::key::CtrlF8);
    auto registered = suite::rights::Store().rights_name("Pre_ARCreditAdj");
    ASSERT_TRUE(registered);
    std::vector<std::string> items{
        "Access",          "Restrict Date",   "Restrict MaxOS", "Restrict AdjValue", "Restrict CounterAcc",
        "Restrict TRType", "Restrict TaxCalc"};
    // A registered list has 32 places; resize fills those after the seven named items with empty
    // strings, so unused places are compared too.
    items.resize(32);
    EXPECT_EQ(registered->items, items);
    EXPECT_FALSE(ui.has_message());
    EXPECT_EQ(ui.caption(), "Process Create AR Credit Adjustment");
    ui.press("?Cancel");
    EXPECT_TRUE(ui.finished());
}

DEBKO_INSTANTIATE_ENGINES(CreditProcess);

}  // namespace
