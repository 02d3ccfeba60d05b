// demo_documents.cpp: demo AR documents (see demo.h): invoices in every state
// (posted, approved, draft, void, tax included, of another site and entity),
// a sales return, a payment, a debit and a credit adjustment, numbered through
// their types' counters the way new documents are; their lines and tax rows
// (the header totals follow from the lines in the database); and two
// collection runs, whose order numbers the database gives.
#include <cstdio>
#include <string>
#include <vector>

#include "debko/dict/arcollection.h"
#include "debko/dict/demo.h"
#include "debko/dict/rptransdtl.h"
#include "debko/dict/rptranshdr.h"
#include "debko/dict/rptrtype.h"
#include "runtime/date.h"
#include "suite/tables/demo.h"

namespace debko {

namespace {

using suite::demo_amount;

// One line of a document, with its numbers as text for demo_amount. The first four members are
// needed and the rest have defaults, so a plain line is written as item, unit, quantity and price.
// Leaving length at "0" makes it an ordinary line rather than a volume one.
struct Line {
    const char* item;
    const char* unit;
    const char* qty;
    const char* price;
    const char* disc_pct = "0";
    const char* line_type = "T";
    const char* order = "";
    rt::LONG order_line = 0;
    const char* shipment = "";
    // A volume item's dimensions (QT pieces of length x width x height) and
    // the quantity in an item's second unit.
    const char* length = "0";
    const char* width = "0";
    const char* height = "0";
    // Stored on the line as it is; no amount is worked out from it.
    const char* qty2 = "0";
};

// What a demo document needs to be written. Its date is given as months back and a day, so the
// documents move along with the current date. The text members are borrowed pointers: they must
// not be null, since add dereferences some of them, and what they point to must live until add
// returns.
struct Doc {
    const char* site;
    const char* entity;
    const char* type;
    short trans;
    int months_back;
    int day;
    const char* customer;
    const char* currency;
    const char* tax_calc;
    const char* sales_rep;
    // When this is empty, add takes the header amounts from the amount member and writes no detail
    // or tax rows.
    std::vector<Line> lines;
    // Documents without lines carry their amount themselves.
    const char* amount = "0";
    const char* manual_no = "";
    short approved = 0;
    short posted = 0;
    rt::BYTE void_ = 0;
    const char* order = "";
    const char* project = "";
    const char* from_invoice = "";  // the doc index of a return's invoice, as text
    const char* contra_list = "";
    const char* contra_account = "";
    const char* note = "";
};

// Writes documents one by one and remembers their numbers in numbers_ in the order of the add
// calls. That position is the index by which from_invoice and net_of refer to an earlier document,
// so putting a new document in the middle shifts every index after it.
class Documents {
  public:
    explicit Documents(db::Connection& conn) : conn_(conn) {}

    // Writes the document and returns its number.
    std::string add(const Doc& d) {
        const rt::Decimal hundred(100), cent = demo_amount("0.01");
        RPTRANSHDR_Record h;
        h.SiteID = d.site;
        // Sys counts separately within each site. It is read from the table, so each header must
        // be inserted before the next document of its site asks for one.
        h.Sys = next_sys(d.site);
        h.TrDate = suite::demo_day(d.months_back, d.day);
        h.PeriodID = suite::demo_period_of(h.TrDate);
        h.EntityID = d.entity;
        h.XRPeriod = h.PeriodID;
        h.XRPeriodTax = 100 + h.PeriodID;
        // A number given by hand bypasses the counter, which is left as it was; otherwise the call
        // advances the counter of the type.
        h.TrNo = *d.manual_no ? std::string(d.manual_no) : demo_take_number(conn_, d.type, h.TrDate);
        h.TrManualRef = std::string("Ref ") + d.customer + "/" + std::to_string(h.Sys);
        h.TrType = d.type;
        h.TransCode = d.trans;
        h.CustID = d.customer;
        h.CustTaxto = d.customer;
        h.CustSellTo = d.customer;
        h.TOP_days = 30;
        h.TOP_ID = "NET30";
        h.TaxCalc = d.tax_calc;
        h.SalesRepID = d.sales_rep;
        h.CurrencyID = d.currency;
        h.Note = d.note;
        h.EntryTime = {h.TrDate, 9 * 360000 + 30 * 6000 + 1};
        h.Added_by = "clerk";
        h.Changed_by = "clerk";
        h.Approved = d.approved;
        h.Posted = d.posted;
        h.Void_ = d.void_;
        h.OrderNo = d.order;
        h.ProjectID = d.project;
        h.ContraListID = d.contra_list;
        if (*d.contra_account) h.COAID = suite::demo_coaid(conn_, d.contra_account);
        // The index must point to a document already added, because at throws when it is out of
        // range. The return uses "1" and so gets the number of the second document.
        if (*d.from_invoice) h.FromInvoiceNo = numbers_.at(std::stoul(d.from_invoice));
        h.String1 = "SALES";
        // This only marks the header as posted. The journal is written later by demo_post_marked,
        // which picks up headers with Posted = 1 that have no journal yet.
        if (d.posted) {
            h.BatchID = "AR-MAIN";
            h.PostedDate = h.TrDate;
            h.PostedBy = "accountant";
            h.Printed = 1;
        }
        if (d.void_) {
            h.VoidDate = h.TrDate;
            h.VoidBy = "accountant";
        }
        // A tax invoice number goes to approved documents with trans 3 that carry tax. numbers_
        // doesn't hold the current document yet, so its size is this document's index: index 5 in
        // a year ending in 25 gives "010.000-25.00001005".
        if (d.approved && d.trans == 3 && std::string_view(d.tax_calc) != "N") {
            char no[32];
            std::snprintf(no, sizeof no, "010.000-%02d.%08ld", rt::date_year(h.TrDate) % 100,
                          static_cast<long>(1000 + numbers_.size()));
            h.TaxInvoiceNo = no;
            h.TaxInvoiceDate = h.TrDate;
        }
        if (d.lines.empty()) {
            h.Taxable = demo_amount(d.amount);
            h.NetAmt = demo_amount(d.amount);
        }
        // The header goes in before its lines, which repeat its SiteID and Sys and from which the
        // database works out its totals.
        suite::demo_insert(conn_, RPTRANSHDR_def(), &h);

        rt::LONG no = 0;
        for (const auto& l : d.lines) {
            RPTRANSDTL_Record r;
            r.SiteID = h.SiteID;
            r.Sys = h.Sys;
            r.LineNo = ++no;
            r.TransCode = d.trans;
            r.ItemID = l.item;
            r.PeriodID = h.PeriodID;
            r.ProjectID = d.project;
            r.QT = demo_amount(l.qty);
            r.UnitID = l.unit;
            r.Length_ = demo_amount(l.length);
            r.Width_ = demo_amount(l.width);
            r.Height = demo_amount(l.height);
            // The length alone decides whether a line is priced by volume; width and height must
            // then be filled in too, or the quantity becomes zero. Four pieces of 2 x 0.5 x 0.1
            // give a quantity of 0.4, while QT keeps the 4.
            bool volume = !demo_amount(l.length).is_zero();
            rt::Decimal qty = volume ? demo_amount(l.qty) * demo_amount(l.length) * demo_amount(l.width) *
                                           demo_amount(l.height)
                                     : demo_amount(l.qty);
            r.Qty = qty;
            r.Qty2 = demo_amount(l.qty2);
            r.Description = l.item;
            r.UnitPrice = demo_amount(l.price);
            // A volume line is priced by its volume.
            rt::Decimal gross = qty * demo_amount(l.price);
            rt::Decimal pct = demo_amount(l.disc_pct);
            // The discount is rounded to the cent before the tax is worked out from what remains.
            // For 10 pieces at 79.5 with 2 percent off, gross is 795, the discount 15.90 and the
            // base 779.10.
            rt::Decimal disc = rt::ROUND(gross * pct / hundred, cent);
            rt::Decimal base = gross - disc;
            rt::Decimal tax;
            std::string_view calc = d.tax_calc;
            // With "E" the tax comes on top of the base: 779.10 gives 77.91 and a net of 857.01.
            // With "I" the base already contains it, so it is 10/110 of the base: 88 holds 8 of
            // tax and 80 taxable. In both cases Taxable plus TaxAmt equals NetAmt, which must
            // still hold if the rate changes in either line.
            if (calc == "E") tax = rt::ROUND(base * rt::Decimal(10) / hundred, cent);
            if (calc == "I") tax = rt::ROUND(base * rt::Decimal(10) / rt::Decimal(110), cent);
            r.DiscPct = pct;
            r.DiscPct_ = pct == rt::Decimal() ? 0 : 1;
            r.GrossAmt = gross;
            r.DiscAmt = disc;
            r.Taxable = calc == "I" ? base - tax : base;
            r.TaxAmt = tax;
            r.NetAmt = calc == "E" ? base + tax : base;
            r.LineType = l.line_type;
            r.OrderNo = l.order;
            r.OrderLineNo = l.order_line;
            r.ShipmentTRNo = l.shipment;
            // The order line number also serves as the shipment line number, so a shipped line
            // must have the same number in the order and in the shipment.
            r.ShipmentLineNo = *l.shipment ? l.order_line : 0;
            suite::demo_insert(conn_, RPTRANSDTL_def(), &r);
            // The tax row repeats the site, Sys and line number of its detail row and the same
            // rounded tax, so the two agree to the cent.
            if (calc == "E" || calc == "I") {
                RPTRANSTAXDTL_Record t;
                t.SiteID = r.SiteID;
                t.Sys = r.Sys;
                t.LineNo = r.LineNo;
                t.TypeID = "VAT";
                t.TaxAmt = tax;
                suite::demo_insert(conn_, RPTRANSTAXDTL_def(), &t);
            }
        }
        // Added last, because the code above uses the size of numbers_ as the current index. The
        // number is read back from the record, so later lookups use the text the header really
        // holds.
        numbers_.push_back(std::string(h.TrNo.view()));
        return numbers_.back();
    }

    // The net amount of a document written before, for a payment of it.
    std::string net_of(size_t index) {
        // Read from the database and not summed here, because the header total of a document with
        // lines is worked out there. The result has two decimals, or is "0" when no header has
        // that number.
        auto v = conn_.query_value("SELECT NetAmt FROM DBA.RPTRANSHDR WHERE TrNo = ?",
                                   {rt::Value(numbers_.at(index))});
        return v ? v->as_decimal().rescale(2).to_string() : "0";
    }

  private:
    rt::LONG next_sys(const std::string& site) {
        auto v = conn_.query_value("SELECT MAX(Sys) FROM DBA.RPTRANSHDR WHERE SiteID = ?", {rt::Value(site)});
        // MAX over no rows still returns a row, holding NULL, so the first document of a site gets
        // 1.
        return v && !v->is_null() ? static_cast<rt::LONG>(v->as_int()) + 1 : 1;
    }

    db::Connection& conn_;
    std::vector<std::string> numbers_;
};

// Adds two collection runs, a confirmed one from last month and an unconfirmed one from this
// month. Their Sys values are given by hand and must differ, as both runs belong to the same site.
void collection_runs(db::Connection& conn) {
    auto run = [&](rt::LONG sys, int months_back, int day, short confirm, const char* note) {
        ARCOLLECTION_Record r;
        r.SiteID = "HQ";
        r.Sys = sys;
        r.CollectionDate = suite::demo_day(months_back, day);
        r.EntityID = "TRADING";
        r.DaysAhead = 7;
        r.TrManualRef = "Round " + std::to_string(sys);
        r.Note = note;
        r.Confirm = confirm;
        r.ControlTotalCcy = "USD";
        suite::demo_insert(conn, ARCOLLECTION_def(), &r);
    };
    run(1, 1, 24, 1, "Month-end round, Port City customers");
    run(2, 0, 25, 0, "Weekly round, Hillside");
}

}  // namespace

// The next number of a type for a document date, its counter advanced, as new
// documents are numbered; manual types give their number by hand.
std::string demo_take_number(db::Connection& conn, const std::string& type, rt::LONG date) {
    // Numbering decides what stands between the type and the counter, and CL how many digits the
    // counter has. Both come from the type's row, so the types must be written before any document
    // is numbered.
    auto numbering =
        conn.query_value("SELECT Numbering FROM DBA.RPTRTYPE WHERE TrType = ?", {rt::Value(type)});
    auto cl = conn.query_value("SELECT CL FROM DBA.RPTRTYPE WHERE TrType = ?", {rt::Value(type)});
    std::string kind = numbering ? numbering->as_text() : "";
    int year = rt::date_year(date), month = rt::date_month(date);
    char seq[16] = "";
    // Kind "3" uses the period, "4" the year and month, "5" the year. The counter is kept per type
    // and per such value, so it starts again at 1 with each new period, month or year. Other kinds
    // keep one running counter per type.
    if (kind == "3") std::snprintf(seq, sizeof seq, "%04d", suite::demo_period_of(date));
    if (kind == "4") std::snprintf(seq, sizeof seq, "%02d%02d", year % 100, month);
    if (kind == "5") std::snprintf(seq, sizeof seq, "%04d", year);
    auto next = conn.query_value("SELECT NextNo FROM DBA.RPNUMBERING WHERE TrType = ? AND SeqSet = ?",
                                 {rt::Value(type), rt::Value(seq)});
    long n = 1;
    if (next) {
        n = static_cast<long>(next->as_int());
        conn.execute("UPDATE DBA.RPNUMBERING SET NextNo = ? WHERE TrType = ? AND SeqSet = ?",
                     {rt::Value(n + 1), rt::Value(type), rt::Value(seq)});
    } else {
        RPNUMBERING_Record r;
        r.TrType = type;
        r.SeqSet = seq;
        // The number 1 is being given out now, so the new counter row already points to 2.
        r.NextNo = 2;
        suite::demo_insert(conn, RPNUMBERING_def(), &r);
    }
    char counter[24];
    std::snprintf(counter, sizeof counter, "%0*ld", static_cast<int>(cl ? cl->as_int() : 5), n);
    // An SIO document of June 2025 with counter 1 and four digits becomes "SIO25060001". The three
    // parts together must fit in 15 characters, because the cut would take the last digits of the
    // counter.
    return (type + seq + counter).substr(0, 15);
}

void demo_documents(db::Connection& conn) {
    // Any existing document header stops the whole function, collection runs included, so a second
    // run adds nothing.
    if (suite::demo_has_rows(conn, RPTRANSHDR_def())) return;
    Documents docs(conn);
    // 0: invoiced from a shipped order, approved, posted and printed.
    Doc from_order{"HQ",
                   "TRADING",
                   "SIO",
                   3,
                   2,
                   6,
                   "C001",
                   "USD",
                   "E",
                   "SR01",
                   {{"ITM-1001", "PCS", "10", "79.5", "2", "N", "SO-00001", 1, "SHP-00501"},
                    {"SRV-DELIVERY", "TRIP", "1", "30", "0", "N", "SO-00001", 2, "SHP-00501"}}};
    // The positional list above ends with the lines; the later members are set by name and must be
    // set before add, which reads them.
    from_order.approved = 1;
    from_order.posted = 1;
    from_order.order = "SO-00001";
    std::string billed = docs.add(from_order);
    // The shipment carries the invoice that billed it.
    conn.execute("UPDATE DBA.INTRANSHDR SET InvoiceNo = ? WHERE TRNo = 'SHP-00501'", {rt::Value(billed)});
    // 1: approved, not yet posted, with a line discount.
    Doc approved{"HQ",
                 "TRADING",
                 "SI",
                 3,
                 1,
                 12,
                 "C002",
                 "USD",
                 "E",
                 "SR02",
                 {{"ITM-1002", "PCS", "2", "210", "5"}, {"SRV-INSTALL", "HR", "3", "45"}}};
    // Two desks at 210 with 5 percent off come to 399, the tax is 39.90 and the line's net is
    // 438.90.
    approved.approved = 1;
    docs.add(approved);
    // 2: a project invoice still being entered.
    Doc project{"HQ",
                "TRADING",
                "SIP",
                3,
                0,
                4,
                "C003",
                "USD",
                "E",
                "SR01",
                {{"SRV-INSTALL", "HR", "8", "45"}, {"SRV-DELIVERY", "TRIP", "2", "30"}}};
    project.project = "PRJ-A";
    project.note = "Installation of the new racks";
    docs.add(project);
    // 3: voided.
    Doc voided{
        "HQ", "TRADING", "SI", 3, 0, 5, "C001", "USD", "E", "SR01", {{"SRV-DELIVERY", "TRIP", "1", "30"}}};
    voided.void_ = 1;
    voided.note = "Entered twice";
    docs.add(voided);
    // 4: numbered by hand, prices include tax.
    Doc manual{"HQ", "TRADING", "SIM", 3, 0, 6, "C006", "USD", "I", "SR02", {{"ITM-1001", "PCS", "1", "88"}}};
    manual.manual_no = "MAN-0417";
    docs.add(manual);
    // 5: another site; 6: the other entity, in euro.
    Doc north{
        "NORTH", "TRADING", "NSI", 3, 1, 21, "C002", "USD", "E", "SR02", {{"ITM-1001", "PCS", "12", "78"}}};
    north.approved = 1;
    docs.add(north);
    Doc distrib{"SOUTH",
                "DISTRIB",
                "DSI",
                3,
                1,
                8,
                "C005",
                "EUR",
                "E",
                "SR03",
                {{"ITM-1001", "PCS", "6", "79"}, {"SRV-INSTALL", "HR", "4", "41"}}};
    distrib.approved = 1;
    docs.add(distrib);
    // 7: a return of one desk of invoice 1.
    Doc ret{"HQ", "TRADING", "SR", 4, 0, 8, "C002", "USD", "E", "SR02", {{"ITM-1002", "PCS", "1", "199.5"}}};
    ret.approved = 1;
    // Refers to the approved invoice by its index. The price of 199.5 is that invoice's 210 less
    // its 5 percent discount, so the return credits what was charged for one desk.
    ret.from_invoice = "1";
    ret.note = "Desk damaged in transport";
    docs.add(ret);
    // 8: the payment of invoice 0.
    std::string paid = docs.net_of(0);
    Doc payment{"HQ", "TRADING", "PMT", 14, 1, 2, "C001", "USD", "N", "SR01", {}};
    // The payment borrows the text of paid, which must stay unchanged until add has run. The
    // amount is the full net of invoice 0, so invoice and payment match without a total written
    // here by hand.
    payment.amount = paid.c_str();
    payment.approved = 1;
    payment.posted = 1;
    docs.add(payment);
    // 9: freight charged on; 10: a promotion credited.
    Doc debit{"HQ", "TRADING", "DN", 13, 0, 9, "C002", "USD", "N", "SR02", {}};
    debit.amount = "25";
    debit.contra_list = "FREIGHT";
    debit.contra_account = "TR-6400";
    debit.note = "Express freight";
    docs.add(debit);
    Doc credit{"HQ", "TRADING", "CN", 34, 0, 10, "C001", "USD", "N", "SR01", {}};
    credit.amount = "150";
    credit.approved = 1;
    credit.contra_list = "PROMO";
    credit.contra_account = "TR-6200";
    credit.note = "Spring promotion rebate";
    docs.add(credit);
    // Called after all the documents are in, so that one pass finds both that are marked as
    // posted: the invoice from the order and its payment.
    demo_post_marked(conn);

    collection_runs(conn);
}

}  // namespace debko
