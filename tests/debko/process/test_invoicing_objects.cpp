// Invoices from shipments in the database: which shipments a run collects,
// the invoices, lines, due dates and schedules each grouping makes, manual
// numbers, returns that cannot be invoiced, and that an interrupted run or two
// runs over the same shipments never invoice a shipment twice.
#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "debko/dict/procedures.h"
#include "process_fixture.h"
#include "runtime/date.h"
#include "suite/dbproc/registry.h"
#include "suite/dbproc/shipment_invoicing.h"
#include "suite/work_run.h"
#include "support/db_fixture.h"

namespace {

using process_test::ProcessTest;
using process_test::ShipLine;
using process_test::Shipment;

// The procedures fill this table and the tests open, tick, total and close runs on the same one,
// so both sides must name the same table. "AR" is also the Modul_ value under which a failed
// return is recorded.
const suite::WorkTable kTable{"DBA.RPInvoiceToProcess", "NetAmt", "AR"};

// Dates go in as ISO text through this too, so a call's arguments can be read as plain literals.
rt::Value t(const std::string& s) {
    return rt::Value::from_text(s);
}

// The helpers read back what a procedure left in the database: the rows still in a run, the
// invoices with their totals, and the shipments marked as invoiced. A test adds shipments, fills
// and ticks a run, calls a create procedure and then compares through these helpers.
class InvoicingObjects : public ProcessTest {
  protected:
    // Leaves out the row with TrNo '0', the placeholder that reserves a run, so an emptied run
    // gives an empty set even while it is still open. A set hides duplicates, so a test that cares
    // about them must compare the row count as well.
    std::set<std::string> run_rows(rt::LONG run) {
        std::set<std::string> out;
        auto st =
            conn().prepare("SELECT TrNo FROM DBA.RPInvoiceToProcess WHERE SessionID = ? AND TrNo <> '0'");
        st->bind(1, rt::Value::from_int(run));
        while (st->step()) out.insert(st->column(0).as_text());
        return out;
    }
    // Invoices with their net, due date, schedule total and line count.
    struct Made {
        // The expected invoices are brace-initialised by position, so the order no, customer,
        // project, net, due, schedule, lines must stay as it is. Swapping two strings would still
        // compile.
        std::string no, customer, project;
        std::string net, due, schedule;
        long lines = 0;
        bool operator<(const Made& o) const { return no < o.no; }
    };
    // Reads the headers of one TransCode: 3 for invoices, 4 for return invoices. Schedule and line
    // count come from subqueries, because joining both tables would multiply the sums for an
    // invoice with several lines. Sorting by number lets the tests compare by index.
    std::vector<Made> invoices(int code = 3) {
        std::vector<Made> out;
        auto st = conn().prepare(
            "SELECT h.TrNo, h.CustID, h.ProjectID, h.NetAmt, h.DueDate, "
            "(SELECT SUM(s.Amount) FROM DBA.RPPMTSCH s WHERE s.SiteID = h.SiteID AND s.Sys = h.Sys), "
            "(SELECT COUNT(*) FROM DBA.RPTRANSDTL d WHERE d.SiteID = h.SiteID AND d.Sys = h.Sys) "
            "FROM DBA.RPTRANSHDR h WHERE h.TransCode = ? ORDER BY h.TrNo");
        st->bind(1, rt::Value::from_int(code));
        while (st->step()) {
            Made m;
            // Each column is asked for in a fixed kind, so the comparison does not hang on the
            // type an engine reports for it.
            m.no = st->column_as(0, rt::Value::Kind::Text).as_text();
            m.customer = st->column_as(1, rt::Value::Kind::Text).as_text();
            m.project = st->column_as(2, rt::Value::Kind::Text).as_text();
            // Rescaled to two places, so a stored 110.0000 compares equal to the expected
            // "110.00".
            m.net = st->column_as(3, rt::Value::Kind::Decimal, 2).as_decimal().rescale(2).to_string();
            rt::LONG d = st->column_as(4, rt::Value::Kind::Date).as_date();
            // Month and day without padding and without the year: 14 April 2024 becomes "4/14".
            m.due = std::to_string(rt::date_month(d)) + "/" + std::to_string(rt::date_day(d));
            m.schedule = st->column_as(5, rt::Value::Kind::Decimal, 2).as_decimal().rescale(2).to_string();
            m.lines = static_cast<long>(st->column_as(6, rt::Value::Kind::Int).as_int());
            out.push_back(m);
        }
        return out;
    }
    // Counts invoiced shipments. A shipment gets its InvoiceNo when it is billed, and until then
    // the column does not count as filled.
    long marked() { return count("SELECT COUNT(*) FROM DBA.INTRANSHDR WHERE InvoiceNo <> ''"); }
    // Groups invoice lines by shipment number and shipment line, so a shipment with two lines on
    // one invoice is not taken for a duplicate. Anything above 0 means that some shipment line was
    // billed more than once.
    long invoiced_twice() {
        return count(
            "SELECT COUNT(*) FROM (SELECT ShipmentTRNo FROM DBA.RPTRANSDTL GROUP BY ShipmentTRNo, "
            "ShipmentLineNo "
            "HAVING COUNT(*) > 1) x");
    }
};

// Each shipment here differs from SHP-1 in something a fill filters on or must let through: date,
// project, approval, return code, customer, order or an invoice number already set.
TEST_P(InvoicingObjects, FillCollectsApprovedUninvoicedShipmentsInTheRanges) {
    add_shipment({.no = "SHP-1", .day = 5});
    add_shipment({.no = "SHP-2", .day = 20, .project = "PRJ-A"});
    add_shipment({.no = "SHP-OLD", .day = 1, .approved = 0});
    add_shipment({.no = "RET-1", .day = 12, .code = 4});
    add_shipment({.no = "SHP-C3", .customer = "C003", .day = 6});
    add_shipment({.no = "SHP-ORD", .day = 7, .order = "SO-9"});
    // add_shipment returns the Sys key, which the update needs to mark just this shipment as
    // invoiced.
    long billed = add_shipment({.no = "SHP-BILLED", .day = 8});
    sql("UPDATE DBA.INTRANSHDR SET InvoiceNo = 'SI00009' WHERE Sys = ?", {billed});

    struct Case {
        const char* name;
        const char* from;
        const char* to;
        int returns;
        int advance;
        const char* order;
        std::set<std::string> expected;
    };
    // The order number narrows the fill only together with the advance flag: "SO-9" with advance 1
    // gives SHP-ORD alone, while with advance 0 it is ignored and the whole month comes back. In
    // the date range case, 6 to 19 March drops SHP-1 on the 5th and SHP-2 on the 20th but keeps
    // days 7 and 12.
    for (const Case& c : {
             Case{"whole month", "2024-03-01", "2024-03-31", 0, 0, "", {"SHP-1", "SHP-2", "SHP-ORD"}},
             Case{"with returns",
                  "2024-03-01",
                  "2024-03-31",
                  1,
                  0,
                  "",
                  {"SHP-1", "SHP-2", "SHP-ORD", "RET-1"}},
             Case{"date range", "2024-03-06", "2024-03-19", 1, 0, "", {"SHP-ORD", "RET-1"}},
             Case{"advance of an order", "2024-03-01", "2024-03-31", 0, 1, "SO-9", {"SHP-ORD"}},
             Case{"order without advance",
                  "2024-03-01",
                  "2024-03-31",
                  0,
                  0,
                  "SO-9",
                  {"SHP-1", "SHP-2", "SHP-ORD"}},
         }) {
        SCOPED_TRACE(c.name);
        // A new run for each case, closed at the end of the loop body, so that rows of one case
        // cannot show up in the next.
        rt::LONG run = suite::open_run(conn(), kTable, suite::RunDraw::Next);
        long n = call(conn(), "AR_InvoiceToProcess",
                      {run, t("HQ"), t("A"), t("Z"), t("TRADING"), t("C001"), t("USD"), t(c.from), t(c.to),
                       t("A"), t("ZZZ"), c.returns, c.advance, t(c.order), 0, t("C001"), t("ANN")});
        // The returned number is checked beside the set because a shipment collected twice would
        // vanish in the set but raise the number.
        EXPECT_EQ(n, static_cast<long>(c.expected.size()));
        EXPECT_EQ(run_rows(run), c.expected);
        suite::close_run(conn(), kTable, run);
    }

    // The session procedure takes one tax calculation of the current site.
    sql("UPDATE DBA.INTRANSHDR SET TaxCalc = 'I' WHERE TRNo = 'SHP-2'");
    rt::LONG session = suite::open_run(conn(), kTable, suite::RunDraw::Random);
    const suite::dbproc::Proc* session_fill = suite::dbproc::find("RPInvoiceToProcess");
    // Fatal on purpose: the pointer is dereferenced in the next statement.
    ASSERT_NE(session_fill, nullptr);
    (*session_fill)(
        conn(), std::vector<rt::Value>{session, t("HQ"), t("2024-03-01"), t("2024-03-31"), t("A"), t("ZZZ"),
                                       t("C001"), t("C001"), t("E"), t("USD"), 0, t("TRADING"), 1, t("ANN")});
    // The run asks for tax calculation 'E', so SHP-2, just switched to 'I', is missing although
    // its date and project are in range. RET-1 is there because this call includes returns.
    EXPECT_EQ(run_rows(session), (std::set<std::string>{"SHP-1", "SHP-ORD", "RET-1"}));
    suite::close_run(conn(), kTable, session);
    // Put back, so the run below is filled from shipments of one tax calculation again.
    sql("UPDATE DBA.INTRANSHDR SET TaxCalc = 'E' WHERE TRNo = 'SHP-2'");

    // Amounts of a row: 100 plus 10% tax; a return's are negative.
    rt::LONG run = ticked_run(conn());
    EXPECT_EQ(text("SELECT NetAmt FROM DBA.RPInvoiceToProcess WHERE SessionID = ? AND TrNo = 'SHP-1'", {run}),
              "110.0000");
    EXPECT_EQ(text("SELECT NetAmt FROM DBA.RPInvoiceToProcess WHERE SessionID = ? AND TrNo = 'RET-1'", {run}),
              "-110.0000");
    EXPECT_EQ(
        text("SELECT TOP_Days FROM DBA.RPInvoiceToProcess WHERE SessionID = ? AND TrNo = 'SHP-1'", {run}),
        "30");
}

// The same three shipments go through each combination of grouping and terms, and the whole result
// is compared, from number to line count.
TEST_P(InvoicingObjects, GroupingGivesTheExpectedInvoices) {
    struct Case {
        const char* name;
        // In the cases below, grouping 1 makes an invoice per shipment and 2 groups them. Terms 1
        // uses the shipment's own terms, 2 a number of days and 3 a fixed date. With terms 2,
        // terms_from 2 counts the days from the latest shipment of the group.
        int grouping, terms, days, terms_from;
        std::vector<Made> expected;  // no, customer, project, net, due, schedule, lines
    };
    // Net amounts include 10% tax: SHP-1 is 100 + 10, SHP-2 has quantities 1 and 2 and so 300 +
    // 30, SHP-3 is 200 + 20. Grouping adds 110 and 330 to 440, while PRJ-A stays apart. From 15
    // March, 30 days end on 4/14 and NET60 on 5/14. Fourteen days from the latest shipment give 12
    // March + 14 = 3/26 for the group and 20 March + 14 = 4/3 for the project.
    for (const Case& c : {
             Case{"one per shipment, shipment terms",
                  1,
                  1,
                  0,
                  1,
                  {{"SI00001", "C001", "", "110.00", "4/14", "110.00", 1},
                   {"SI00002", "C001", "", "330.00", "4/14", "330.00", 2},
                   {"SI00003", "C001", "PRJ-A", "220.00", "5/14", "220.00", 1}}},
             Case{"grouped, days from the latest shipment",
                  2,
                  2,
                  14,
                  2,
                  {{"SI00001", "C001", "", "440.00", "3/26", "440.00", 3},
                   {"SI00002", "C001", "PRJ-A", "220.00", "4/3", "220.00", 1}}},
             Case{"grouped, fixed due date",
                  2,
                  3,
                  0,
                  1,
                  {{"SI00001", "C001", "", "440.00", "4/30", "440.00", 3},
                   {"SI00002", "C001", "PRJ-A", "220.00", "4/30", "220.00", 1}}},
         }) {
        SCOPED_TRACE(c.name);
        // The cases share one database, so invoices, schedules and shipments go before each one.
        // Clearing RPNUMBERING restarts the counter; otherwise the second case would not begin at
        // SI00001 again.
        sql("DELETE FROM DBA.RPTRANSDTL");
        sql("DELETE FROM DBA.RPTRANSHDR");
        sql("DELETE FROM DBA.RPPMTSCH");
        sql("DELETE FROM DBA.RPNUMBERING");
        sql("DELETE FROM DBA.INTRANSDTL");
        sql("DELETE FROM DBA.INTRANSHDR");
        add_shipment({.no = "SHP-1", .day = 5});
        add_shipment({.no = "SHP-2", .day = 12, .lines = {ShipLine{}, ShipLine{.qt = "2"}}});
        add_shipment(
            {.no = "SHP-3", .day = 20, .project = "PRJ-A", .top = "NET60", .lines = {{.price = "200"}}});
        // Must come after the shipments are added, since the run holds only what was in the
        // database when it was filled.
        rt::LONG run = ticked_run(conn());
        EXPECT_EQ(call(conn(), "AR_CreateInvoiceToProcess",
                       create_args(run, c.grouping, c.terms, c.days, c.terms_from)),
                  static_cast<long>(c.expected.size()));
        auto got = invoices();
        // Fatal, because the loop indexes both vectors by the same i.
        ASSERT_EQ(got.size(), c.expected.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].no, c.expected[i].no);
            EXPECT_EQ(got[i].customer, c.expected[i].customer);
            EXPECT_EQ(got[i].project, c.expected[i].project);
            EXPECT_EQ(got[i].net, c.expected[i].net);
            EXPECT_EQ(got[i].due, c.expected[i].due) << got[i].no;
            EXPECT_EQ(got[i].schedule, c.expected[i].schedule);
            EXPECT_EQ(got[i].lines, c.expected[i].lines);
        }
        // Three in each case: the shipments of a grouped invoice are marked one by one, not just
        // the first of them.
        EXPECT_EQ(marked(), 3);
        // One shipment's invoice carries its reference; a grouped one none.
        EXPECT_EQ(text("SELECT TrManualRef FROM DBA.RPTRANSHDR WHERE TrNo = 'SI00001'"),
                  c.grouping == 1 ? "REF SHP-1" : "");
        // An invoiced shipment leaves its run, so pressing on with the same run could not bill it
        // again.
        EXPECT_TRUE(run_rows(run).empty());
        EXPECT_EQ(suite::ticked(conn(), kTable, run).count, 0);
        suite::close_run(conn(), kTable, run);
    }
}

// An invoicing run numbers as the invoice form numbers its type: the period's
// sequence set, not the invoice date's, and the type's counter length, from
// the counter the forms take from.
TEST_P(InvoicingObjects, TheRunTakesTheNumberTheInvoiceFormWouldGive) {
    // The invoice date is in April and the period is March 2024. With numbering "4" the difference
    // shows in the number: SI24031 contains 03, the month of the period, where the date would have
    // given 04.
    struct Case {
        const char* numbering;
        const char* invoice;
        const char* form_next;
    } cases[] = {
        {"3", "SI00241", "SI00242"},
        {"4", "SI24031", "SI24032"},
        {"5", "SI20241", "SI20242"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.numbering);
        // RPNUMBERING must be among these tables, as each case expects the first number of its
        // sequence.
        for (const char* table :
             {"RPTRANSDTL", "RPTRANSHDR", "RPPMTSCH", "RPNUMBERING", "INTRANSDTL", "INTRANSHDR"})
            sql(std::string("DELETE FROM DBA.") + table);
        // Only the numbering method changes between the cases. CL is set to 0 for each of them,
        // and the counter then takes one digit here, unlike the five digits of SI00001 in the
        // other tests.
        sql("UPDATE DBA.RPTRTYPE SET Numbering = ?, CL = 0 WHERE TrType = 'SI'", {c.numbering});
        add_shipment({.no = "SHP-1", .day = 5});
        rt::LONG run = ticked_run(conn());
        auto args = create_args(run, 1);
        // Overwritten by position, so this index has to follow the argument order of create_args.
        args[4] = t("2024-04-02");  // a date of another month than the period's (March 2024)
        EXPECT_EQ(call(conn(), "AR_CreateInvoiceToProcess", args), 1);
        auto got = invoices();
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].no, c.invoice);
        // Drawing a number as the form does shows that the run moved the shared counter: after
        // SI00241 the form gets SI00242. A run with a counter of its own would leave the form to
        // hand out SI00241 again.
        EXPECT_EQ(debko::ARTRTYPEGETNEWTRNO("SI", 24), c.form_next);
        suite::close_run(conn(), kTable, run);
    }
}

// One return shares its group with a shipment and is deducted there. The other is alone in its
// project and cannot become an invoice, but it must not stop the first group either.
TEST_P(InvoicingObjects, ReturnsReduceAGroupedInvoiceOrFailAlone) {
    // Quantity 3 at 100 plus 10% tax gives 330, enough to keep the invoice positive after the
    // return.
    add_shipment({.no = "SHP-1", .day = 5, .lines = {{.qt = "3"}}});
    add_shipment({.no = "RET-1", .day = 6, .code = 4});
    add_shipment({.no = "RET-2", .day = 7, .code = 4, .project = "PRJ-A"});
    rt::LONG run = ticked_run(conn());
    EXPECT_EQ(call(conn(), "AR_CreateInvoiceToProcess", create_args(run, 2)), 1);
    auto got = invoices();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].net, "220.00");  // 330 less the return's 110
    EXPECT_EQ(got[0].lines, 2);
    // The project's return has nothing to reduce: it stays ticked, recorded as failed.
    EXPECT_EQ(run_rows(run), std::set<std::string>{"RET-2"});
    EXPECT_EQ(suite::ticked(conn(), kTable, run).count, 1);
    // The failure is stored under the run and module, so a caller can tell which of its ticked
    // returns were left over.
    EXPECT_EQ(
        count("SELECT COUNT(*) FROM DBA.TempInvRetFail WHERE SessionID = ? AND Modul_ = 'AR' AND TrNo = "
              "'RET-2'",
              {run}),
        1);
    // Closing the run removes its failure records as well as its rows, which the count below
    // confirms.
    suite::close_run(conn(), kTable, run);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.TempInvRetFail"), 0);
}

// An advance invoice for order SO-9 exists first; invoicing a shipment of that order then deducts
// it, but never more than the shipment's taxable amount.
TEST_P(InvoicingObjects, TheOrdersAdvanceIsAllocatedUpToTheInvoice) {
    struct Case {
        const char* advance;  // taxable of the advance line
        const char* net;      // of the invoice
        const char* allocated;
    };
    // The shipment's taxable amount is 100. An advance of 50 leaves 50, with 10% tax 55.00. An
    // advance of 250 is used only up to 100, so the invoice is 0.00 and 150 of the advance stays
    // open.
    for (const Case& c : {Case{"50", "55.00", "50.00"}, Case{"250", "0.00", "100.00"}}) {
        SCOPED_TRACE(c.advance);
        // The loop variable hides the helper t(), which therefore cannot be called inside this
        // loop.
        for (const char* t : {"RPADVALLOCATION", "RPPMTSCH", "RPTRANSDTL", "RPTRANSHDR", "RPNUMBERING",
                              "INTRANSDTL", "INTRANSHDR"})
            sql("DELETE FROM DBA." + std::string(t));
        // Gives the header only; its line is inserted separately below, because the amount of the
        // advance is what the cases vary.
        long adv = add_invoice({.no = "ADV-1", .approved = 1, .order = "SO-9"});
        // With quantity 1 and no tax, price, gross, taxable and net are the same figure, so one
        // parsed value is bound for each.
        sql("INSERT INTO DBA.RPTRANSDTL (SiteID, Sys, LineNo, TransCode, ItemID, QT, UnitPrice, GrossAmt, "
            "Taxable, "
            "NetAmt, OrderNo) VALUES ('HQ', ?, 1, 3, 'SRV-ADV', 1, ?, ?, ?, ?, 'SO-9')",
            {adv, rt::Value::from_decimal(*rt::Decimal::parse(c.advance)),
             rt::Value::from_decimal(*rt::Decimal::parse(c.advance)),
             rt::Value::from_decimal(*rt::Decimal::parse(c.advance)),
             rt::Value::from_decimal(*rt::Decimal::parse(c.advance))});
        add_shipment({.no = "SHP-1", .order = "SO-9"});
        rt::LONG run = ticked_run(conn());
        auto args = create_args(run, 1);
        // Arguments 11 and 12 are the advance flag and the order number. Both are needed, as the
        // order has no effect without the flag.
        args[11] = 1;
        args[12] = t("SO-9");
        EXPECT_EQ(call(conn(), "AR_CreateInvoiceToProcess", args), 1);
        auto got = invoices();
        // The list is sorted by number and "ADV-1" comes before "SI...", which is why the new
        // invoice is at index 1.
        ASSERT_EQ(got.size(), 2u);  // the advance invoice and the new one
        EXPECT_EQ(got[1].net, c.net);
        EXPECT_EQ(got[1].schedule, c.net);
        // The shipment has a single line, so the second line is the deducted advance.
        EXPECT_EQ(got[1].lines, 2);
        // Converts to a decimal of four places, so the comparison does not depend on the type an
        // engine returns for a sum. The query must give a row, since its result is dereferenced.
        // The parameter hides the fixture's sql().
        auto amount = [&](const char* sql) {
            return db::convert_for_field(*conn().query_value(sql), rt::Value::Kind::Decimal, 4).as_decimal();
        };
        const rt::Decimal allocated = *rt::Decimal::parse(c.allocated);
        EXPECT_EQ(amount("SELECT SUM(Amount) FROM DBA.RPADVALLOCATION WHERE AdvTrNo = 'ADV-1'"), allocated);
        // What the view still shows as open is the advance less the allocation: 50 - 50 = 0, and
        // 250 - 100 = 150.
        EXPECT_EQ(amount("SELECT Discrepancy FROM DBA.VARADVANCE WHERE TRNo = 'ADV-1'"),
                  *rt::Decimal::parse(c.advance) - allocated);
    }
}

// Customer and manual number both contain a quote, so a statement that pasted them into its text
// unescaped would break here.
TEST_P(InvoicingObjects, ManualNumberNamesTheOneInvoiceAndIsNeverTakenTwice) {
    add_shipment({.no = "SHP-1", .customer = "O'K"});
    add_shipment({.no = "SHP-2", .customer = "O'K", .day = 11});
    rt::LONG run = ticked_run(conn(), "O'K");
    ASSERT_EQ(run_rows(run).size(), 2u);
    auto args = create_args(run, 2, 1, 0, 1, "SIM");
    const suite::dbproc::Proc* create = suite::dbproc::find("RPCreateInvoiceToProcess");
    ASSERT_NE(create, nullptr);
    // The last value is the manual number; the first is the run, which is replaced for the second
    // attempt.
    std::vector<rt::Value> manual{
        run, t("2024-03-15"), t("SIM"), 7,       107, t("TRADING"), 24, t("HQ"), t("ANN         "),
        0,   t("2024-03-15"), 1,        t("O'K")};
    // The procedure reports the number of invoices in the first column of its first row.
    EXPECT_EQ((*create)(conn(), manual)[0][0].as_int(), 1);
    auto got = invoices();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].no, "O'K");
    EXPECT_EQ(got[0].customer, "O'K");
    EXPECT_EQ(got[0].lines, 2);

    add_shipment({.no = "SHP-3", .customer = "O'K", .day = 12});
    rt::LONG again = ticked_run(conn(), "O'K");
    manual[0] = again;
    // The inner handler checks the message and then rethrows; without the rethrow EXPECT_THROW
    // would see no exception and fail.
    EXPECT_THROW(
        {
            try {
                (*create)(conn(), manual);
            } catch (const suite::dbproc::Refusal& e) {
                EXPECT_STREQ(e.what(), "Transaction No already exists");
                throw;
            }
        },
        suite::dbproc::Refusal);
    // A refused number changes nothing: the first invoice is still the only one, and SHP-3 stays
    // in its run to be invoiced under another number.
    EXPECT_EQ(invoices().size(), 1u);
    EXPECT_EQ(run_rows(again), std::set<std::string>{"SHP-3"});
}

// Here returns are not deducted from an invoice but become documents of TransCode 4 with positive
// amounts.
TEST_P(InvoicingObjects, SalesReturnsBecomeReturnInvoicesOnePerReturnOrGrouped) {
    // Both types have TransCode 4 and differ in their numbering: '2' draws numbers such as
    // SR00001, while '1' is the type used with a number given by the caller.
    for (const char* type : {"SR", "SRM"})
        sql("INSERT INTO DBA.RPTRTYPE (TrType, SiteID, Description, Numbering, TransCode, DC, RP_, AppSetID, "
            "System_, XRType, XRTypeTax, UseOrder, CL, TaxCalc, UseProject, EntityID) "
            "VALUES (?, 'HQ', 'Sales Return', ?, 4, 'C', 1, '', 0, 'COM', 'TAX', 0, 5, 'E', 0, 'TRADING')",
            {t(type), t(std::string(type) == "SR" ? "2" : "1")});
    struct Case {
        const char* name;
        const char* proc;
        std::vector<std::string> ticked;
        const char* type;
        const char* manual;
        std::vector<Made> expected;  // no, customer, project, net, due, schedule, lines
    };
    // Returns of 110, 220 and 110 give three invoices when taken singly. Grouped, RET-1 and RET-2
    // add up to 330 with two lines, and RET-3 stays apart for its project and falls due on 5/14 by
    // its NET60 terms. The last case leaves RET-3 unticked, so a single invoice can carry the
    // manual number.
    for (const Case& c : {
             Case{"one per return",
                  "RPCreateInvoiceToProcess_Ret",
                  {"RET-1", "RET-2", "RET-3"},
                  "SR",
                  "",
                  {{"SR00001", "C001", "", "110.00", "4/14", "110.00", 1},
                   {"SR00002", "C001", "", "220.00", "4/14", "220.00", 1},
                   {"SR00003", "C001", "PRJ-A", "110.00", "5/14", "110.00", 1}}},
             Case{"grouped per project",
                  "RPCreateInvoiceToProcess_Ret2",
                  {"RET-1", "RET-2", "RET-3"},
                  "SR",
                  "",
                  {{"SR00001", "C001", "", "330.00", "4/14", "330.00", 2},
                   {"SR00002", "C001", "PRJ-A", "110.00", "5/14", "110.00", 1}}},
             Case{"grouped under a manual number",
                  "RPCreateInvoiceToProcess_Ret2",
                  {"RET-1", "RET-2"},
                  "SRM",
                  "O'K",
                  {{"O'K", "C001", "", "330.00", "4/14", "330.00", 2}}},
         }) {
        SCOPED_TRACE(c.name);
        for (const char* table : {"RPTRANSDTL", "RPTRANSHDR", "RPPMTSCH", "RPNUMBERING", "INTRANSDTL",
                                  "INTRANSHDR", "RPInvoiceToProcess"})
            sql(std::string("DELETE FROM DBA.") + table);
        // SHP-1 is a shipment and RET-OTHER belongs to another customer; the fill has to pass over
        // both.
        add_shipment({.no = "SHP-1", .day = 5});
        add_shipment({.no = "RET-1", .day = 12, .code = 4});
        add_shipment({.no = "RET-2", .day = 13, .code = 4, .lines = {ShipLine{.qt = "2"}}});
        add_shipment({.no = "RET-3", .day = 14, .code = 4, .project = "PRJ-A", .top = "NET60"});
        add_shipment({.no = "RET-OTHER", .customer = "C003", .day = 12, .code = 4});

        rt::LONG run = suite::open_run(conn(), kTable, suite::RunDraw::Random);
        call(conn(), "RPInvoiceToProcess_Ret",
             {run, t("HQ"), t("2024-03-01"), t("2024-03-31"), t("A"), t("ZZZ"), t("C001"), t("C001"), t("E"),
              t("USD"), 0, t("TRADING"), t("ANN")});
        // Returns only, their amounts as the return invoice will carry them.
        ASSERT_EQ(run_rows(run), (std::set<std::string>{"RET-1", "RET-2", "RET-3"}));
        // Positive, whereas the fill for ordinary invoices lists a return as a negative amount.
        EXPECT_EQ(
            text("SELECT NetAmt FROM DBA.RPInvoiceToProcess WHERE SessionID = ? AND TrNo = 'RET-2'", {run}),
            "220.0000");
        // Ticked one by one rather than by ticked_run, because the last case must leave RET-3
        // alone.
        for (const std::string& no : c.ticked) ASSERT_TRUE(suite::tick(conn(), kTable, run, no));

        // The two procedures take different lists: the grouping one has an extra value after the 7
        // and ends with the manual number. Passing one list to the other procedure would shift the
        // values behind the 7.
        std::vector<rt::Value> args =
            std::string(c.proc) == "RPCreateInvoiceToProcess_Ret"
                ? std::vector<rt::Value>{run, t("2024-03-15"), t(c.type),         7, t("TRADING"),
                                         24,  t("HQ"),         t("ANN         "), 0, t("2024-04-30"),
                                         1}
                : std::vector<rt::Value>{
                      run, t("2024-03-15"), t(c.type), 7,          107, t("TRADING"), 24, t("HQ"), t("ANN"),
                      0,   t("2024-04-30"), 1,         t(c.manual)};
        EXPECT_EQ(call(conn(), c.proc, args), static_cast<long>(c.expected.size()));
        auto got = invoices(4);
        ASSERT_EQ(got.size(), c.expected.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].no, c.expected[i].no);
            EXPECT_EQ(got[i].customer, c.expected[i].customer);
            EXPECT_EQ(got[i].project, c.expected[i].project);
            EXPECT_EQ(got[i].net, c.expected[i].net);
            EXPECT_EQ(got[i].due, c.expected[i].due) << got[i].no;
            EXPECT_EQ(got[i].schedule, c.expected[i].schedule);
            EXPECT_EQ(got[i].lines, c.expected[i].lines);
        }
        EXPECT_TRUE(invoices(3).empty());
        // A return's lines are negative only when they reduce an invoice; on a return invoice of
        // its own they must be positive and carry code 4.
        EXPECT_EQ(
            count("SELECT COUNT(*) FROM DBA.RPTRANSDTL WHERE TransCode <> 4 OR Qty <= 0 OR NetAmt <= 0"), 0);
        // Compared with the ticked returns, not the collected ones: in the last case RET-3 was
        // collected but stays unmarked.
        EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.INTRANSHDR WHERE InvoiceNo <> ''"),
                  static_cast<long>(c.ticked.size()));
        EXPECT_EQ(text("SELECT InvoiceNo FROM DBA.INTRANSHDR WHERE TRNo = 'SHP-1'"), "");
        EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.TempInvRetFail"), 0);
        suite::close_run(conn(), kTable, run);
    }
}

TEST_P(InvoicingObjects, CreatedLinesCarryTheirTaxRowsByTaxType) {
    // A second rate in the group makes 10% + 2.5% = 12.5%, so a taxed line needs two tax rows.
    sql("INSERT INTO DBA.INTAXDETAIL (TaxGroupID, TypeID, Rate) VALUES ('VAT10', 'LUX', 2.5)");
    struct Case {
        const char* tax_calc;
        // Of the one grouped invoice, shipment less return; no rounding unit is set.
        const char* invoice_tax;
        long rows;  // tax rows per line
    };
    // With 'E' the tax comes on top: 66.66 - 16.66 = 50, and 12.5% of it is 6.25. With 'I' it is
    // inside the price, and rounding each tax row to four places gives 5.9253 + 1.4813 = 7.4066
    // for the shipment and 1.4809 + 0.3702 = 1.8511 for the return, leaving 5.5555. Rounding only
    // the total would give 5.5556. 'N' has no tax and no rows.
    for (const Case& c : {Case{"E", "6.2500", 2}, Case{"I", "5.5555", 2}, Case{"N", "0.0000", 0}}) {
        SCOPED_TRACE(c.tax_calc);
        for (const char* table : {"RPTRANSTAXDTL", "RPTRANSDTL", "RPTRANSHDR", "RPPMTSCH", "RPNUMBERING",
                                  "INTRANSDTL", "INTRANSHDR", "RPInvoiceToProcess"})
            sql(std::string("DELETE FROM DBA.") + table);
        add_shipment({.no = "SHP-1", .day = 5, .tax_calc = c.tax_calc, .lines = {{.price = "66.66"}}});
        add_shipment(
            {.no = "RET-1", .day = 6, .code = 4, .tax_calc = c.tax_calc, .lines = {{.price = "16.66"}}});
        rt::LONG run = ticked_run(conn());
        EXPECT_EQ(call(conn(), "AR_CreateInvoiceToProcess", create_args(run, 2)), 1);
        EXPECT_EQ(text("SELECT Tax FROM DBA.RPTRANSHDR WHERE TransCode = 3"), c.invoice_tax);
        // Every line's rows add up to its tax, signed as the line.
        EXPECT_EQ(
            count("SELECT COUNT(*) FROM DBA.RPTRANSDTL d WHERE d.TaxAmt <> COALESCE((SELECT SUM(x.TaxAmt) "
                  "FROM DBA.RPTRANSTAXDTL x WHERE x.SiteID = d.SiteID AND x.Sys = d.Sys AND x.LineNo = "
                  "d.LineNo), 0)"),
            0);
        // The invoice has two lines, the shipment's and the return's, so 4 rows are expected for
        // 'E' and 'I' and none for 'N'.
        EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRANSTAXDTL"), 2 * c.rows);
        // The return is deducted, so a tax row above zero on its line would raise the invoice's
        // tax instead of lowering it.
        EXPECT_EQ(
            count(
                "SELECT COUNT(*) FROM DBA.RPTRANSTAXDTL x JOIN DBA.RPTRANSDTL d ON d.SiteID = x.SiteID "
                "AND d.Sys = x.Sys AND d.LineNo = x.LineNo WHERE d.ShipmentTRNo = 'RET-1' AND x.TaxAmt > 0"),
            0);
        suite::close_run(conn(), kTable, run);
    }
}

// Each invoice is committed on its own together with its lines, schedule and shipment mark, so a
// run that breaks off can simply be started again.
TEST_P(InvoicingObjects, AFaultLeavesWholeInvoicesAndARerunMakesTheRest) {
    for (int i = 1; i <= 5; ++i) add_shipment({.no = "SHP-" + std::to_string(i), .day = i});
    rt::LONG run = ticked_run(conn());
    // The hook receives the number of invoices committed so far and throws at 2, which leaves two
    // finished and three to do.
    suite::dbproc::shipments::set_fault([](int64_t committed) {
        if (committed == 2) throw std::runtime_error("power cut");
    });
    EXPECT_THROW(call(conn(), "AR_CreateInvoiceToProcess", create_args(run, 1)), std::runtime_error);
    // Must be cleared before the rerun, which would otherwise stop at its own second invoice.
    suite::dbproc::shipments::set_fault({});

    auto got = invoices();
    ASSERT_EQ(got.size(), 2u);
    for (const Made& m : got) {
        EXPECT_EQ(m.lines, 1);
        EXPECT_EQ(m.schedule, "110.00");
    }
    EXPECT_EQ(marked(), 2);
    // A marked shipment whose invoice does not exist would never be billed, as fills skip marked
    // shipments.
    EXPECT_EQ(
        count("SELECT COUNT(*) FROM DBA.INTRANSHDR h WHERE h.InvoiceNo <> '' AND NOT EXISTS (SELECT 1 FROM "
              "DBA.RPTRANSHDR r WHERE r.TrNo = h.InvoiceNo)"),
        0);
    EXPECT_EQ(run_rows(run).size(), 3u);

    // The same run is used again without a new fill; its three remaining rows are still ticked.
    EXPECT_EQ(call(conn(), "AR_CreateInvoiceToProcess", create_args(run, 1)), 3);
    EXPECT_EQ(invoices().size(), 5u);
    EXPECT_EQ(marked(), 5);
    EXPECT_EQ(invoiced_twice(), 0);
    EXPECT_TRUE(run_rows(run).empty());
}

// Both runs list the same shipments before either creates anything, so only a check at creation
// time can keep one from being billed twice.
TEST_P(InvoicingObjects, TwoRunsOverTheSameShipmentsInvoiceEachOnce) {
    constexpr int kShipments = 30;
    // The remainder keeps the days between 1 and 28: shipment 28 falls on day 1 and shipment 30 on
    // day 3.
    for (int i = 1; i <= kShipments; ++i) add_shipment({.no = "SHP-" + std::to_string(i), .day = 1 + i % 28});
    rt::LONG a = ticked_run(conn());
    rt::LONG b = ticked_run(conn());
    long made[2] = {0, 0};
    std::string errors[2];
    std::vector<std::thread> threads;
    for (int k = 0; k < 2; ++k)
        threads.emplace_back([&, k] {
            // An exception leaving a thread function would end the whole test program, so its text
            // is kept and compared after the join.
            try {
                // Each thread works on its own connection, so the two runs meet in the database
                // and not in a shared connection object.
                auto c = db::Connection::open(setting_);
                made[k] = call(*c, "AR_CreateInvoiceToProcess", create_args(k == 0 ? a : b, 1));
            } catch (const std::exception& e) {
                errors[k] = e.what();
            }
        });
    // made and errors are plain arrays written by the threads, one element each, and may be read
    // only after this.
    for (auto& th : threads) th.join();
    EXPECT_EQ(errors[0], "");
    EXPECT_EQ(errors[1], "");
    // How the shipments split between the runs depends on timing; only the sum is fixed.
    EXPECT_EQ(made[0] + made[1], kShipments);
    EXPECT_EQ(invoices().size(), static_cast<size_t>(kShipments));
    EXPECT_EQ(invoiced_twice(), 0);
    // Both runs end up empty, so a run also drops the rows that the other one invoiced first.
    EXPECT_TRUE(run_rows(a).empty());
    EXPECT_TRUE(run_rows(b).empty());
}

// Tests written with TEST_P run only for an instantiated suite, so this has to stay after the
// class.
DEBKO_INSTANTIATE_ENGINES(InvoicingObjects);

}  // namespace
