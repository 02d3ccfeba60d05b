// Every report the module prints, from the demo database, on every engine:
// each report id of the catalogue and each template a procedure prints by
// its file name, rendered with the parameters its print button gives (the
// names its window binds at the highlighted row, or the values the
// procedure sets), read back as text. What a reader of the printout relies
// on: no "No data." where the window's list has rows, every amount of those
// rows printed whole (never cut with an ellipsis), a document for the
// customer naming the customer and the entity it comes from, and pages
// numbered "Page n of m".
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "appframe/filemanager.h"
#include "db/connection.h"
#include "debko/inquiry/inquiry.h"
#include "runtime/binding.h"
#include "runtime/document.h"
#include "runtime/picture.h"
#include "runtime/strings.h"
#include "runtime/window.h"
#include "suite/crystalrpt.h"
#include "suite/globals.h"
#include "suite/print_scheme.h"
#include "suite/tables/report_tables.h"
#include "suite/test_report_support.h"
#include "support/db_fixture.h"
#include "test_windows.h"

namespace {

namespace fs = std::filesystem;

// The demo's current period, in which its documents fall.
constexpr rt::LONG kPeriod = 24;

using Bound = std::vector<std::pair<std::string, rt::Value>>;

// One printout to make and check. ReportCatalogue::print reads names and set to print it, and the
// test compares the text of the PDF with window, customer, entity and texts. An empty customer or
// entity skips that check.
struct Case {
    // A trailing "R" marks a caption id: "1500001R" goes to the button of 1500001, but its file is
    // resolved from the full id.
    std::string id;        // a report id of the catalogue, or the file a procedure loads by name
    std::string asserts;   // what the printout must show beside the checks every report gets
    // Bound on both ways of printing, before the report runs. The names must match those the
    // report's definition reads.
    Bound names;           // what the window binds when its print button runs
    // Also decides how the case prints: when empty, id goes through the catalogue; with an entry,
    // id is loaded as a file name.
    Bound set;             // for a file printed by name: the parameters the procedure sets
    // Each row counts towards "the list has rows", but only values that are neither null nor whole
    // numbers are looked for in the printout. A query of "SELECT 0 FROM ..." therefore asks only
    // that the report is not empty.
    std::string window;    // the window's rows for the same parameters: one amount per row and column
    // The key, not the name: the test looks up CustName in ARCUSTOMER and searches for that.
    std::string customer;  // a document for this customer: its name and its entity's name print
    std::string entity;
    // The default lets a case leave this out, as the master lists do.
    std::vector<std::string> texts = {};  // further texts that must print
};

rt::Value txt(const char* s) {
    return rt::Value::from_text(s);
}
rt::Value num(long n) {
    return rt::Value::from_int(n);
}

// The highlighted document of a document list.
Bound document(const char* site, long sys) {
    // Both parts are needed: Sys numbers run within a site, so HQ 1 and NORTH 1 are different
    // documents in the cases below.
    return {{"RPT:SiteID", txt(site)}, {"RPT:Sys", num(sys)}};
}

// The amounts a document window shows: its lines, or a payment's allocations, and its totals.
std::string lines_of(const char* site, long sys) {
    // The header gives two rows of its own, tax and net amount, so a document that exists counts
    // as having rows even without lines. UNION ALL keeps equal amounts as separate rows.
    return "SELECT d.Taxable FROM DBA.RPTRANSDTL d WHERE d.SiteID = '" + std::string(site) +
           "' AND d.Sys = " + std::to_string(sys) +
           " UNION ALL SELECT h.Tax FROM DBA.RPTRANSHDR h WHERE h.SiteID = '" + site +
           "' AND h.Sys = " + std::to_string(sys) +
           " UNION ALL SELECT h.NetAmt FROM DBA.RPTRANSHDR h WHERE h.SiteID = '" + site +
           "' AND h.Sys = " + std::to_string(sys);
}
std::string allocations_of(const char* trno) {
    // Goes by document number alone, in both the allocations and the header, so no site or Sys is
    // passed for a payment.
    return "SELECT a.Amount FROM DBA.RPPMTALLOCATION a WHERE a.TrNo = '" + std::string(trno) +
           "' UNION ALL SELECT h.NetAmt FROM DBA.RPTRANSHDR h WHERE h.TrNo = '" + trno + "'";
}
std::string schedule_of(const char* trno) {
    // The schedule is keyed by SiteID and Sys, while the caller knows only the document number, so
    // the header row links the two.
    return "SELECT s.Amount FROM DBA.RPPMTSCH s JOIN DBA.RPTRANSHDR h ON h.SiteID = s.SiteID AND h.Sys = "
           "s.Sys "
           "WHERE h.TrNo = '" +
           std::string(trno) + "' UNION ALL SELECT h.NetAmt FROM DBA.RPTRANSHDR h WHERE h.TrNo = '" + trno +
           "'";
}

// Builds the whole list afresh on each call. The test needs every id of the report catalogue to
// appear here, and every template in the shipped folder to be reached by some case, so a new
// report or template needs a case too.
std::vector<Case> cases() {
    std::vector<Case> out;
    // The document lists' buttons: invoices, payments, returns, debit and credit adjustments.
    struct Doc {
        const char* first;
        int count;
        const char* site;
        long sys;
        const char* trno;
        const char* customer;
        bool payment;
    };
    // Each row covers count ids in sequence from first: 1500001 gives 1500001 to 1500005, 1500008
    // gives 1500008 to 1500012. The two ids between them, 1500006 and 1500007, are the tax
    // invoice's and follow below.
    for (const Doc& d : {Doc{"1500001", 5, "HQ", 1, "SIO26100001", "C001", false},
                         Doc{"1500008", 5, "HQ", 7, "PMT202600001", "C001", true},
                         Doc{"1500013", 5, "HQ", 6, "SR00001", "C002", false},
                         Doc{"1500018", 5, "HQ", 8, "DN00001", "C002", false},
                         Doc{"1500023", 5, "HQ", 9, "CN00001", "C001", false}}) {
        long base = std::stol(d.first);
        for (int i = 0; i < d.count; ++i) {
            std::string id = std::to_string(base + i);
            // The values follow the order of Case's fields. The empty braces are set, which sends
            // the case through the catalogue, and payment decides whether allocations or document
            // lines are expected.
            Case c{id,
                   d.payment
                       ? "the receipt: the payment, the instalments it pays and what was received"
                       : "the document: its lines with quantity, price, discount and amount, tax and total",
                   document(d.site, d.sys),
                   {},
                   d.payment ? allocations_of(d.trno) : lines_of(d.site, d.sys),
                   d.customer,
                   "TRADING",
                   {d.trno}};
            out.push_back(c);
            // Only the first id of each range has a caption form here. The plain case is already
            // stored as a copy, so changing c.id does not touch it.
            if (i == 0) {
                // The reprint's caption id prints the same document.
                c.id += "R";
                out.push_back(c);
            }
        }
    }
    // Starts from the document's two names and adds two more, since the tax invoice ids also read
    // the entity and the old or new choice.
    Bound tax = document("HQ", 1);
    tax.push_back({"Loc:Entity", txt("TRADING")});
    tax.push_back({"Loc:OldNew", num(0)});
    for (const char* id : {"1500006", "1500007"})
        out.push_back({id,
                       "the tax invoice: its number, its lines with their tax, tax and total",
                       tax,
                       {},
                       lines_of("HQ", 1),
                       "C001",
                       "TRADING",
                       {"010.000-26.00001000"}});

    // Files the invoice, payment and tax invoice lists print by name.
    for (const char* file : {"AR_SalesInvoice.rpt", "AR_FSalesInvoice.rpt"})
        out.push_back({file,
                       "the opening-balance invoice with its payment schedule",
                       {},
                       {{file[3] == 'F' ? "@No" : "No_", txt("OB-0001")}},
                       schedule_of("OB-0001"),
                       "C001",
                       "TRADING",
                       {"OB-0001"}});
    // The character at index 3 tells the two parameter styles apart: "AR_FPayment.rpt" has 'F'
    // there and takes "@No", "AR_Payment.rpt" has 'P' and takes "No_".
    for (const char* file : {"AR_Payment.rpt", "AR_FPayment.rpt"})
        out.push_back({file,
                       "the payment's receipt",
                       {},
                       {{file[3] == 'F' ? "@No" : "No_", txt("PMT202600002")}},
                       allocations_of("PMT202600002"),
                       "C002",
                       "TRADING",
                       {"PMT202600002", "SI00001"}});
    for (const char* file :
         {"ARStandardFP.rpt", "ARSimpleFP.rpt", "AR_FStandardFP.rpt", "AR_FSimpleFP.rpt"}) {
        // The same test of index 3 works without the underscore: "ARStandardFP.rpt" has 't' there
        // and "ARSimpleFP.rpt" has 'i', so only the "AR_F" files get the "@" names.
        bool f = file[3] == 'F';
        out.push_back({file,
                       "the tax invoice by its invoice number",
                       {},
                       {{f ? "@No" : "No_", txt("NSI00001")},
                        {f ? "@EntityID" : "EntityID_", txt("TRADING")},
                        {f ? "@Old" : "Old_", txt("0")}},
                       lines_of("NORTH", 1),
                       "C002",
                       "TRADING",
                       {"010.000-26.00001005"}});
    }

    // Inquiries over one customer.
    out.push_back({"1510029",
                   "the open rows of the customer up to the period, their total, the filter in the header",
                   {{"ARC7:CustID", txt("C001")},
                    {"Loc:EntityID", txt("TRADING")},
                    {"Loc:PeriodID", num(kPeriod)},
                    {"Loc:Ccy", num(0)}},
                   {},
                   "SELECT vAR8.Discrepancy_ FROM DBA.vAR_OutstandingBySchedule vAR8 WHERE " +
                       debko::outstanding_filter("C001", "TRADING", kPeriod, 2),
                   "C001",
                   "TRADING",
                   {"Total Outstanding"}});
    // Opening and ending balance are values the window computes, so the case makes them up and
    // expects them back formatted: 1234.5 as "1,234.50" and -98765.43 as "-98,765.43". They test
    // grouping, padding to two places and the minus sign, whatever the demo rows hold.
    out.push_back(
        {"1510030",
         "the statement: the customer's address, the movements, opening and ending balance",
         {{"ARC7:CustID", txt("C001")},
          {"Loc:EntityID", txt("TRADING")},
          {"Loc:PeriodID", num(kPeriod)},
          {"CCY_", num(3)},
          {"Begin_", rt::Value(*rt::Decimal::parse("1234.5"))},
          {"Ending", rt::Value(*rt::Decimal::parse("-98765.43"))}},
         {},
         "SELECT debet FROM DBA.vARMov WHERE custid = 'C001' AND entityid = 'TRADING' AND PeriodID = 24 "
         "UNION ALL SELECT Credit FROM DBA.vARMov WHERE custid = 'C001' AND entityid = 'TRADING' AND "
         "PeriodID = 24",
         "C001",
         "TRADING",
         {"Harbour Road 21", "1,234.50", "-98,765.43"}});
    // Customer is empty because the name is checked together with its key in the heading, through
    // texts.
    out.push_back(
        {"1510089",
         "the customer's sales history",
         {{"ARC7:CustID", txt("C001")}},
         {},
         "SELECT NetAmt FROM DBA.VINTRANSHDRHISTORY WHERE CustSellTo = 'C001' AND TransCode IN (3, 4)",
         "",
         "",
         {"Customer Harbour Office Supplies (C001)"}});
    // Binds nothing, so the report covers every allocation and the query has no filter either.
    out.push_back({"1510090",
                   "the allocations by customer with their totals",
                   {},
                   {},
                   "SELECT Amount FROM DBA.RPPMTALLOCATION",
                   "",
                   ""});
    out.push_back({"1510092",
                   "the payments of the invoice",
                   {{"vAR5:siteid", txt("HQ")}, {"vAR5:sys", num(2)}},
                   {},
                   "SELECT amount FROM DBA.vWithPaid WHERE siteid = 'HQ' AND sys = 2",
                   "",
                   "",
                   {"Paid with: invoice SI00001 of C002"}});

    // Collection runs: the sheet goes out with the collectors.
    Bound run = {{"ARC1:SiteID", txt("HQ")}, {"ARC1:Sys", num(3)}};
    // Ends inside its WHERE clause so that a case can append a further condition. The amount is
    // that of the schedule row the run's line points to, found by invoice number and then by SchNo
    // within that invoice.
    const std::string run_rows =
        "SELECT s.Amount FROM DBA.ARCOLLECTIONDTL d JOIN DBA.RPTRANSHDR h ON h.TrNo = d.InvoiceNo JOIN "
        "DBA.RPPMTSCH s ON s.SiteID = h.SiteID AND s.Sys = h.Sys AND s.No_ = d.SchNo WHERE d.SiteID = 'HQ' "
        "AND "
        "d.Sys = 3";
    // The sheet is expected to show just the selected instalments; the draft after it uses
    // run_rows unchanged and so expects the unselected ones as well.
    out.push_back({"1510028",
                   "the collection sheet: each customer's name and address, the instalments to collect",
                   run,
                   {},
                   run_rows + " AND d.Selected <> 0",
                   "C002",
                   "TRADING",
                   {"Port City"}});
    out.push_back(
        {"1510095", "the draft of the run, every instalment it proposes", run, {}, run_rows, "", "TRADING"});
    // The appended condition belongs to the first SELECT alone, so the second one after UNION ALL
    // repeats the site, the run and the selection. It adds the amount held on the run's own line
    // beside the instalment's amount.
    out.push_back({"1510096",
                   "the result of the run: what was collected and its receipt",
                   run,
                   {},
                   run_rows +
                       " AND d.Selected <> 0 UNION ALL SELECT d.Amount FROM DBA.ARCOLLECTIONDTL d WHERE "
                       "d.SiteID = 'HQ' AND d.Sys = 3 AND d.Selected <> 0",
                   "",
                   "TRADING",
                   {"CR-DEMO1"}});

    // Master lists and run reports: the rows of the list's table.
    struct Master {
        const char* id;
        // With "SELECT 0" only the number of rows matters; the CreditLimit query is the one among
        // these whose values are also looked for in the print.
        const char* rows;
    };
    for (const Master& m : {Master{"1510031", "SELECT CreditLimit FROM DBA.ARCUSTOMER"},
                            Master{"1510032", "SELECT 0 FROM DBA.ARCUSTOMERGROUPA"},
                            Master{"1510033", "SELECT 0 FROM DBA.ARCUSTOMERGROUPB"},
                            Master{"1510034", "SELECT 0 FROM DBA.ARCUSTOMERGROUPC"},
                            Master{"1510035", "SELECT 0 FROM DBA.ARCUSTOMERGROUPD"},
                            Master{"1510036", "SELECT 0 FROM DBA.RPTRTYPE WHERE RP_ = 1"},
                            Master{"1510037", "SELECT 0 FROM DBA.ARCOLLECTOR"},
                            Master{"1510038", "SELECT 0 FROM DBA.ARAREAE"},
                            Master{"1510039", "SELECT 0 FROM DBA.ARSALESREP"},
                            Master{"1510040", "SELECT 0 FROM DBA.ARGLGROUP"},
                            Master{"1510041", "SELECT 0 FROM DBA.ARGROUPA1"},
                            Master{"1510042", "SELECT 0 FROM DBA.ARGROUPA2"},
                            Master{"1510043", "SELECT 0 FROM DBA.ARGROUPA3"},
                            Master{"1510044", "SELECT 0 FROM DBA.ARGROUPA4"},
                            Master{"1510045", "SELECT 0 FROM DBA.ARGROUPA5"},
                            Master{"1510046", "SELECT 0 FROM DBA.ARGROUPB1"},
                            Master{"1510047", "SELECT 0 FROM DBA.ARGROUPB2"},
                            Master{"1510048", "SELECT 0 FROM DBA.ARGROUPB3"},
                            Master{"1510049", "SELECT 0 FROM DBA.ARGROUPB4"},
                            Master{"1510050", "SELECT 0 FROM DBA.ARGROUPB5"},
                            Master{"1510051", "SELECT 0 FROM DBA.ARGROUPC1"},
                            Master{"1510052", "SELECT 0 FROM DBA.ARGROUPC2"},
                            Master{"1510053", "SELECT 0 FROM DBA.ARGROUPC3"},
                            Master{"1510054", "SELECT 0 FROM DBA.ARGROUPC4"},
                            Master{"1510055", "SELECT 0 FROM DBA.ARGROUPC5"},
                            Master{"1510056", "SELECT 0 FROM DBA.ARGROUPD1"},
                            Master{"1510057", "SELECT 0 FROM DBA.ARGROUPD2"},
                            Master{"1510058", "SELECT 0 FROM DBA.ARGROUPD3"},
                            Master{"1510059", "SELECT 0 FROM DBA.ARGROUPD4"},
                            Master{"1510060", "SELECT 0 FROM DBA.ARGROUPD5"},
                            Master{"1510088", "SELECT 0 FROM DBA.ARSALESREPROUTE"}}) {
        out.push_back({m.id, "the list's rows", {}, {}, m.rows, "", ""});
        out.push_back({"1510087",
                       "the call days of the login's period, the period in the header",
                       {},
                       {},
                       "SELECT 0 FROM DBA.ARSALESREPCALLHDR WHERE PeriodID = 24",
                       "",
                       "",
                       {"Period December 2026"}});
    }
    // With no logged rows the query returns none, and the test then accepts a "No data" printout.
    // The page numbering is still checked.
    out.push_back({"1510061",
                   "the run's exception log (the demo run logged none)",
                   {{"QZE2:SessionID", num(1)}},
                   {},
                   "SELECT 0 FROM DBA.QZTEMPEXCEPTIONLOG WHERE SessionID = 1",
                   "",
                   ""});

    // Batch prints: the document of the run, as it goes to the customer.
    struct Batch {
        // First of five ids in sequence, so 1510062 stands for 1510062 to 1510066 and the next row
        // starts at 1510067.
        long first;
        const char* trno;
        const char* customer;
        const char* site;
        long sys;
    };
    // Session 77 and these five document numbers must agree with the QZBATCHPRINT rows that SetUp
    // inserts, because the cases bind that session and number. The range starting at 1510067 is
    // the payment, the only one whose amounts come from allocations.
    for (const Batch& b :
         {Batch{1510062, "SIO26100001", "C001", "HQ", 1}, Batch{1510067, "PMT202600001", "C001", "HQ", 7},
          Batch{1510072, "SR00001", "C002", "HQ", 6}, Batch{1510077, "DN00001", "C002", "HQ", 8},
          Batch{1510082, "CN00001", "C001", "HQ", 9}})
        for (long id = b.first; id < b.first + 5; ++id)
            out.push_back({std::to_string(id),
                           "the run's document with its lines or the instalments it pays",
                           {{"QZB:SessionID", num(77)}, {"QZB:TrNo", txt(b.trno)}},
                           {},
                           b.first == 1510067 ? allocations_of(b.trno) : lines_of(b.site, b.sys),
                           b.customer,
                           "TRADING",
                           {b.trno}});
    return out;
}

// The values of the window's rows as a picture of two places prints them.
std::vector<std::string> window_amounts(db::Connection& conn, const std::string& sql, long* rows) {
    std::vector<std::string> out;
    *rows = 0;
    auto st = conn.prepare(sql);
    while (st->step()) {
        // Counted before any column is skipped, so a row of nulls or whole numbers still shows
        // that the window has data.
        ++*rows;
        for (int i = 0; i < st->column_count(); ++i) {
            rt::Value v = st->column(i);
            // Whole numbers are counters or the placeholder 0 of the list queries, not amounts to
            // search for.
            if (v.is_null() || v.kind() == rt::Value::Kind::Int) continue;
            // The picture groups thousands and keeps two places, right-aligned in its width:
            // 1234.5 becomes "1,234.50" behind leading blanks. Those are stripped next, because
            // the text of the PDF would not contain them.
            std::string s = rt::format_picture(v, "@n-25.2");
            s.erase(0, s.find_first_not_of(' '));
            out.push_back(s);
        }
    }
    return out;
}

// With DEBKO_SAMPLE_PRINTS set to a folder, the customer documents are kept
// there as samples of what the module prints (scripts/sample-prints.sh).
void keep_sample(const std::string& id, const std::string& pdf) {
    // Matched by the exact case id, so the caption id "1500001R" does not write over the sample of
    // 1500001.
    static const std::map<std::string, std::string> samples = {{"1500001", "sales-invoice"},
                                                               {"1500006", "tax-invoice"},
                                                               {"1500008", "payment-receipt"},
                                                               {"1500013", "sales-return"},
                                                               {"1500018", "debit-adjustment"},
                                                               {"1500023", "credit-adjustment"},
                                                               {"1510030", "customer-statement"},
                                                               {"1510028", "collection-sheet"},
                                                               {"AR_SalesInvoice.rpt", "opening-invoice"},
                                                               {"1510029", "outstanding"}};
    const char* folder = std::getenv("DEBKO_SAMPLE_PRINTS");
    auto it = samples.find(id);
    // An unset variable, an empty one and an id without a sample name all end here, so an ordinary
    // test run writes no samples.
    if (!folder || !*folder || it == samples.end()) return;
    fs::create_directories(folder);
    // Each engine prints the same ids into the same folder. Without overwriting, the second
    // engine's copy would throw because the file exists.
    fs::copy_file(pdf, fs::path(folder) / (it->second + ".pdf"), fs::copy_options::overwrite_existing);
}

// Prepares one engine's demo database and a login, then prints cases on the test's own thread. The
// bound names, the shown documents and the login context live outside the fixture, so SetUp and
// TearDown have to reset them between engines.
class ReportCatalogue : public ::testing::TestWithParam<std::string> {
  protected:
    void SetUp() override {
        // For sqlite db_ stays null and the harness keeps its default database setting; other
        // engines get a test database, whose setting is passed on below.
        if (GetParam() != "sqlite") db_ = std::make_unique<dbtest::TestDatabase>(GetParam());
        hosttest::Harness::Options o;
        o.demo = true;
        if (db_) o.database = db_->setting();
        host_ = std::make_unique<hosttest::Harness>(o);
        ctx_ = suite::new_login_context();
        ctx_->CurrentLogin = "alice";
        ctx_->CurrentSiteID = "HQ";
        ctx_->CurrentEntityID = "TRADING";
        // The same period that the inquiry cases bind and that the call day query names as 24;
        // changing one without the others makes rows and printout disagree.
        ctx_->CurrentPeriod = kPeriod;
        suite::install_login_context(ctx_);
        // Drops documents left by an earlier test on this thread, so the list holds just what this
        // test prints.
        rt::clear_thread_documents();
        // What a batch print run writes for the document it prints.
        for (const char* trno : {"SIO26100001", "PMT202600001", "SR00001", "DN00001", "CN00001"})
            af::connection().execute(
                "INSERT INTO DBA.QZBATCHPRINT (SessionID, TrNo, ReportFile) VALUES (77, ?, "
                "'ar_batch.report')",
                {rt::Value::from_text(trno)});
    }
    void TearDown() override {
        rt::thread_names().clear();
        suite::install_login_context(nullptr);
        // The harness goes before the database it was given, so that nothing still uses the
        // database when it is removed.
        host_.reset();
        db_.reset();
    }

    // Prints the case as its button does; the PDF's path, "" when nothing was shown.
    std::string print(const Case& c) {
        // The previous case's names read values that ended with its call to print, so they must go
        // before this report can look any of them up.
        rt::thread_names().clear();
        // Each value has its own allocation, so the pointer a binding captures stays valid while
        // the vector grows. The vector must live until the report has run, since bindings read the
        // value when asked and not when bound.
        std::vector<std::unique_ptr<rt::Value>> held;
        for (const auto& [name, v] : c.names) {
            held.push_back(std::make_unique<rt::Value>(v));
            const rt::Value* p = held.back().get();
            rt::thread_names().bind(name, rt::Binding::read_only([p] { return *p; }));
        }
        // Printing adds to the thread's list of documents. Comparing its size before and after
        // tells a new document from one an earlier case left there.
        size_t before = rt::thread_documents().size();
        if (c.set.empty()) {
            // A caption id ("1500001R") prints through the id of its button.
            std::string id = c.id.ends_with("R") ? c.id.substr(0, c.id.size() - 1) : c.id;
            suite::PrintRequest r{.report_id = id, .title = "Print"};
            // Resolved from the full id, with the "R" if there is one, while the request above
            // carries the button's id.
            r.file = suite::resolve_report_file(c.id);
            suite::print_report(r);
        } else {
            // The report object is shared, so it is reset before use to drop the last file and its
            // parameters, and again after printing.
            auto& report = suite::CRYSTALREPORT();
            report.reset();
            // A template that does not load gives the empty path, which the test reports as
            // nothing printed.
            if (report.load(c.id) != 1) return "";
            suite::connect_report(report);
            // Values go in as text whatever their kind, after the file is loaded and connected and
            // before it is printed.
            for (const auto& [name, v] : c.set) report.set_text_parameter(name, v.as_text());
            report.QZ_CRPREVIEWPRINT(0, "Print", "None", "0", 0, 1);
            report.reset();
        }
        if (rt::thread_documents().size() == before) return "";
        return rt::thread_documents().back().path;
    }

    // Trailing blanks are clipped, since a padded name would not be found in the printout. A
    // missing row gives "", which callers must rule out before searching, because an empty string
    // is found in any text.
    std::string name_of(const char* sql, const std::string& key) {
        auto v = af::connection().query_value(sql, {rt::Value::from_text(key)});
        return v ? std::string(rt::clip(v->as_text())) : std::string();
    }

    // Null on sqlite. Declared before host_, so even plain destruction takes the harness down
    // first.
    std::unique_ptr<dbtest::TestDatabase> db_;
    std::unique_ptr<hosttest::Harness> host_;
    std::shared_ptr<suite::LoginContext> ctx_;
};

TEST_P(ReportCatalogue, EveryReportPrintsTheWindowsRowsWholeWithItsCustomerAndNumberedPages) {
    const std::vector<Case> all = cases();
    // Points into all, which is const and outlives the map, so the pointers stay good. Where an id
    // occurs again the later case replaces the earlier, which does not matter as only the keys are
    // asked for.
    std::map<std::string, const Case*> by_id;
    for (const auto& c : all) by_id[c.id] = &c;
    std::set<std::string> templates;  // reached by some case

    // Fails by name for a catalogue id without a case, so the list in cases() cannot fall behind
    // the catalogue unnoticed.
    for (const auto& e : suite::report_catalogue())
        EXPECT_TRUE(by_id.count(std::string(e.id))) << "no case prints report id " << e.id;

    for (const Case& c : all) {
        SCOPED_TRACE(c.id + ": " + c.asserts);
        std::string pdf = print(c);
        // Must stop the test here: the next lines take the newest document and read the PDF, and
        // without a print there may be neither.
        ASSERT_FALSE(pdf.empty()) << "nothing was printed";
        // Kept in lower case, as are the folder's file names at the end, so a difference in case
        // alone does not make a template look unused.
        templates.insert(rt::lower(rt::thread_documents().back().report));
        std::string text = reporttest::pdf_text(pdf);
        // Copied before the checks, so the sample is there to look at even when one of them fails.
        keep_sample(c.id, pdf);

        long rows = 0;
        std::vector<std::string> amounts = window_amounts(af::connection(), c.window, &rows);
        // Only one direction is checked: an empty window allows "No data" but does not demand it.
        if (rows > 0) EXPECT_EQ(text.find("No data"), std::string::npos) << text;
        for (const auto& a : amounts)
            EXPECT_NE(text.find(a), std::string::npos) << a << " is not printed whole\n" << text;
        // A text may end cut at its column; an amount never does.
        static const std::regex cut_amount("(^|[ \n])[-0-9.,]+(\u2026|\\.\\.)");
        // Looks for digits, points and commas after a blank or line start that run into an
        // ellipsis or two dots. "1,234…" fails, while a name cut as "Harbour Off…" passes because
        // letters precede the ellipsis.
        EXPECT_FALSE(std::regex_search(text, cut_amount)) << "an amount is cut\n" << text;

        if (!c.customer.empty()) {
            std::string customer =
                name_of("SELECT CustName FROM DBA.ARCUSTOMER WHERE CustID = ?", c.customer);
            // A name that is not in the table would otherwise pass, since searching for an empty
            // string succeeds at once.
            ASSERT_FALSE(customer.empty());
            EXPECT_NE(text.find(customer), std::string::npos) << customer << "\n" << text;
        }
        if (!c.entity.empty()) {
            std::string entity = name_of("SELECT Description FROM DBA.QZENTITY WHERE EntityID = ?", c.entity);
            ASSERT_FALSE(entity.empty());
            EXPECT_NE(text.find(entity), std::string::npos) << entity << "\n" << text;
        }
        for (const auto& t : c.texts) EXPECT_NE(text.find(t), std::string::npos) << t << "\n" << text;

        int pages = reporttest::pdf_pages(text);
        std::regex numbered("Page ([0-9]+) of ([0-9]+)");
        int seen = 0;
        // Takes the page labels in the order of the text and expects the n-th to carry n and the
        // page total. A two-page print must read "Page 1 of 2", then "Page 2 of 2".
        for (auto it = std::sregex_iterator(text.begin(), text.end(), numbered); it != std::sregex_iterator();
             ++it) {
            ++seen;
            EXPECT_EQ((*it)[1].str(), std::to_string(seen)) << text;
            EXPECT_EQ((*it)[2].str(), std::to_string(pages)) << text;
        }
        // Catches pages without a label, which the loop cannot see: three pages with two labels
        // give 2 against 3. A print with no label at all fails here too.
        EXPECT_EQ(seen, pages) << text;
        EXPECT_EQ(text.find(".report"), std::string::npos) << "the footer names the file\n" << text;
    }

    // Every template of the folder is one that something prints.
    for (const auto& f : fs::directory_iterator(reporttest::shipped_reports()))
        EXPECT_TRUE(templates.count(rt::lower(f.path().filename().string())))
            << f.path().filename() << " is never printed";
}

// Runs the whole test once for each engine name, which reaches the fixture as GetParam().
INSTANTIATE_TEST_SUITE_P(Engines, ReportCatalogue, ::testing::ValuesIn(::dbtest::test_engines()),
                         ::dbtest::engine_test_name);

}  // namespace
