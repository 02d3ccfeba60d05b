// shipment_invoicing.cpp: filling invoicing runs and creating invoices from
// them (see shipment_invoicing.h). A line's amounts come from the shipment
// line (quantity times price less its discount) and the tax rates of the
// item's tax group, by the shipment's tax calculation; a return's are
// negative. The work per call is linear in the rows of the run.
#include "suite/dbproc/shipment_invoicing.h"
#include "suite/doc_numbers.h"

#include <cstdio>
#include <map>
#include <optional>
#include <vector>

#include "db/error.h"
#include "runtime/date.h"
#include "runtime/decimal.h"
#include "runtime/strings.h"
#include "runtime/value.h"
#include "suite/dbproc/advance_allocation.h"
#include "suite/dbproc/registry.h"
#include "suite/line_amounts.h"

namespace suite::dbproc::shipments {

namespace {

// Turns shipments and returns into invoices in two steps that meet in the table
// RPInvoiceToProcess. fill copies the documents that match its filter into the table under a run
// number, unticked and with their totals; create reads the ticked rows of that run, groups them
// and writes one invoice per group, each in its own transaction. Both price the lines through
// lines_of, price and Rates, so the totals shown and the invoice follow the same arithmetic. A
// shipment's InvoiceNo is the claim that keeps two runs from invoicing it twice. The hook below
// belongs to one thread and is called just before an invoice commits.
thread_local std::function<void(int64_t)> t_fault;

rt::Value text(const std::string& s) {
    return rt::Value::from_text(s);
}
rt::Value num(int64_t v) {
    return rt::Value::from_int(v);
}
rt::Value day(rt::LONG d) {
    return rt::Value::from_date(d);
}
// Amounts and quantities are brought to four decimals before they are bound, the same scale dec_at
// reads them back with.
rt::Value dec(const rt::Decimal& d) {
    return rt::Value::from_decimal(d.rescale(4));
}
std::string text_at(db::Statement& st, int i) {
    return std::string(rt::clip(st.column_as(i, rt::Value::Kind::Text).as_text()));
}
int64_t int_at(db::Statement& st, int i) {
    return st.column_as(i, rt::Value::Kind::Int).as_int();
}
rt::Decimal dec_at(db::Statement& st, int i) {
    return st.column_as(i, rt::Value::Kind::Decimal, 4).as_decimal();
}

const rt::Decimal kCent = *rt::Decimal::parse("0.01");

// A shipment line as read, plus its computed amounts. price multiplies qt; qty and qty2 are just
// carried over to the invoice line, as is disc_pct, since the discount deducted is disc_amt.
// Quantities and disc_amt keep the sign they were read with, while the last four amounts get their
// sign in price.
struct Line {
    rt::LONG line_no = 0;
    std::string item, location, unit, order;
    rt::LONG order_line = 0;
    rt::Decimal qt, qty, qty2, price, disc_pct, disc_amt;
    rt::Decimal gross, taxable, tax, net;  // signed
};

// The tax group of each item, read once per call; the taxes themselves are
// the line arithmetic's, so a created line and its tax rows agree.
class Rates {
  public:
    explicit Rates(db::Connection& conn) : conn_(conn) {}
    db::Connection& conn() { return conn_; }
    // An item without a tax group is cached too, as an empty optional, so it is not looked up
    // again for each of its lines. The returned reference points into the map and stays valid
    // while further items are added.
    const std::optional<std::string>& group(const std::string& item) {
        auto it = cache_.find(item);
        if (it != cache_.end()) return it->second;
        return cache_[item] = lines::item_tax_group(conn_, item);
    }
    // The tax of `amount` (the base for "I", the taxable for "E"); with a
    // store, the line's tax rows are written too.
    rt::Decimal tax(const std::string& item, const std::string& tax_calc, const rt::Decimal& amount,
                    lines::TaxRowStore* rows = nullptr, const std::string& site = {}, rt::LONG sys = 0,
                    rt::LONG line = 0) {
        // Any other tax calculation, such as the "N" that fill puts in for a blank one, carries no
        // tax and needs no lookup.
        if (tax_calc != "E" && tax_calc != "I") return rt::Decimal(0);
        const auto& g = group(item);
        if (!g) return rt::Decimal(0);
        lines::LineState st;
        st.item = item;
        auto t = lines::detail::split_tax(conn_, tax_calc, *g, amount, st, rows, site, sys, line);
        return t ? *t : rt::Decimal(0);
    }

  private:
    db::Connection& conn_;
    std::map<std::string, std::optional<std::string>> cache_;
};

// Computes the amounts as positive figures and flips them at the end, so a return mirrors its
// shipment to the cent. For qt 3 at 10.00 less 5.00, gross is 30.00 and base 25.00. With "E" a tax
// of 2.50 comes on top: taxable 25.00, net 27.50. With "I" the tax lies inside the base: a tax of
// 2.27 leaves taxable 22.73 and net 25.00.
void price(Line& l, Rates& rates, const std::string& tax_calc, bool negative) {
    l.gross = rt::ROUND(l.qt * l.price, kCent);
    rt::Decimal base = l.gross - l.disc_amt;
    l.tax = rates.tax(l.item, tax_calc, base);
    l.taxable = tax_calc == "I" ? base - l.tax : base;
    l.net = l.taxable + l.tax;
    if (negative) {
        l.gross = -l.gross;
        l.taxable = -l.taxable;
        l.tax = -l.tax;
        l.net = -l.net;
    }
}

// The tax rows of a written line, signed as the line.
void write_tax_rows(Rates& rates, const Line& l, const std::string& tax_calc, const std::string& site,
                    rt::LONG sys, rt::LONG line) {
    if (tax_calc != "E" && tax_calc != "I") return;
    lines::SqlTaxRows rows(rates.conn());
    // Passes the same amount that price taxed, now with the line's sign: for "I" the net equals
    // the base, because taxable is base less tax, and for "E" the taxable is the base itself. The
    // returned tax is not needed, as the line already holds it; the call is made for the rows it
    // writes.
    rates.tax(l.item, tax_calc, tax_calc == "I" ? l.net : l.taxable, &rows, site, sys, line);
}

std::vector<Line> lines_of(db::Connection& conn, Rates& rates, const std::string& site, rt::LONG sys,
                           const std::string& tax_calc, bool negative) {
    db::Statement& st = conn.cached(
        "SELECT LineNo, ItemID, LocationID, UnitID, OrderNo, OrderLineNo, QT, Qty, Qty2, UnitPrice, DiscPct, "
        "DiscAmt FROM DBA.INTRANSDTL WHERE SiteID = ? AND Sys = ? ORDER BY LineNo");
    st.bind(1, text(site));
    st.bind(2, num(sys));
    std::vector<Line> out;
    while (st.step()) {
        Line l;
        l.line_no = static_cast<rt::LONG>(int_at(st, 0));
        l.item = text_at(st, 1);
        l.location = text_at(st, 2);
        l.unit = text_at(st, 3);
        l.order = text_at(st, 4);
        l.order_line = static_cast<rt::LONG>(int_at(st, 5));
        l.qt = dec_at(st, 6);
        l.qty = dec_at(st, 7);
        l.qty2 = dec_at(st, 8);
        l.price = dec_at(st, 9);
        l.disc_pct = dec_at(st, 10);
        l.disc_amt = dec_at(st, 11);
        out.push_back(std::move(l));
    }
    // The reading ends before pricing starts, because price can query tax groups over the same
    // connection while this statement is a cached one that later calls reuse.
    st.reset();
    for (auto& l : out) price(l, rates, tax_calc, negative);
    return out;
}

// A ticked row of the run with what its shipment adds.
struct Ticked {
    // Filled by both fill and ticked_rows, though fill leaves sell_to, order, ref, date and net at
    // their defaults. code is 3 for a shipment and 4 for a return. net is the signed total stored
    // in the run's row, which create uses to judge a group before any line is read again.
    std::string site, trno, customer, tax_to, sell_to, currency, top_id, rep, tax_calc, project, order, ref;
    rt::LONG sys = 0, date = 0;
    int top_days = 0, code = 3;
    rt::Decimal net;
};

std::vector<Ticked> ticked_rows(db::Connection& conn, rt::LONG run) {
    // The join supplies the date, order and reference, which the run's row does not hold. Sorting
    // by date and number fixes the order of the groups and of the lines within an invoice, and
    // makes the front of each group its earliest document.
    auto st = conn.prepare(
        "SELECT r.SiteID, r.Sys, r.TrNo, r.CustID, r.CustTaxTo, r.CustSellTo, r.CurrentyID, r.TOP_ID, "
        "r.TOP_Days, r.SalesRepID, r.TaxCalc, r.ProjectID, r.TransCode, r.NetAmt, h.TRDate, h.OrderNo, "
        "h.TrManualRef "
        "FROM DBA.RPInvoiceToProcess r JOIN DBA.INTRANSHDR h ON h.SiteID = r.SiteID AND h.Sys = r.Sys "
        "WHERE r.SessionID = ? AND r.Selected = 1 AND r.TrNo <> '0' ORDER BY h.TRDate, r.TrNo");
    st->bind(1, num(run));
    std::vector<Ticked> out;
    while (st->step()) {
        Ticked t;
        t.site = text_at(*st, 0);
        t.sys = static_cast<rt::LONG>(int_at(*st, 1));
        t.trno = text_at(*st, 2);
        t.customer = text_at(*st, 3);
        t.tax_to = text_at(*st, 4);
        t.sell_to = text_at(*st, 5);
        t.currency = text_at(*st, 6);
        t.top_id = text_at(*st, 7);
        t.top_days = static_cast<int>(int_at(*st, 8));
        t.rep = text_at(*st, 9);
        t.tax_calc = text_at(*st, 10);
        t.project = text_at(*st, 11);
        t.code = static_cast<int>(int_at(*st, 12));
        t.net = dec_at(*st, 13);
        t.date = st->column_as(14, rt::Value::Kind::Date).as_date();
        t.order = text_at(*st, 15);
        t.ref = text_at(*st, 16);
        out.push_back(std::move(t));
    }
    return out;
}

// The type's next number, as its forms number it, taken in the caller's transaction.
std::string take_number(db::Connection& conn, const std::string& type, rt::LONG period) {
    std::string refusal;
    if (auto no = next_ar_number(conn, type, period, refusal)) return *no;
    throw Refusal(refusal);
}

std::vector<std::string> group_key(const Ticked& t, int grouping) {
    // Grouping 1 gives each document its own invoice. Otherwise documents share one when customer,
    // tax customer, tax calculation, currency and project agree, and with grouping 3 the payment
    // terms as well. What is shared can be taken from any member for the header; sales
    // representative and, outside grouping 3, terms may differ, so create_invoice picks one
    // document for them.
    if (grouping == 1) return {t.site, std::to_string(t.sys)};
    std::vector<std::string> k{t.customer, t.tax_to, t.tax_calc, t.currency, t.project};
    if (grouping == 3) k.push_back(t.top_id);
    return k;
}

rt::LONG due_date(const CreateArgs& a, const std::vector<const Ticked*>& g) {
    rt::LONG latest = 0, earliest = 0;
    const Ticked* last = g.front();
    for (const Ticked* t : g) {
        // With equal dates the later document in the list wins, the same choice create_invoice
        // makes when it picks the document whose terms go into the header.
        if (t->date >= latest) {
            latest = t->date;
            last = t;
        }
        if (!earliest || t->date < earliest) earliest = t->date;
    }
    // The start of the term and its length can come from different documents. With documents of 10
    // and 14 March, terms_from 3 starts at the earliest, 10 March, while terms 1 takes the days of
    // the latest; if those are 30, the invoice is due on 9 April. Terms 3 ignores both and uses
    // the given due date, or the invoice date when none is given.
    rt::LONG from = a.terms_from == 2 ? latest : a.terms_from == 3 ? earliest : a.date;
    if (!from) from = a.date;
    if (a.terms == 3) return a.due_date ? a.due_date : a.date;
    if (a.terms == 2) return from + a.days;
    return from + last->top_days;
}

void record_failure(db::Connection& conn, rt::LONG run, const std::string& trno, const std::string& reason) {
    // The NOT EXISTS keeps one row per run and document, so repeated attempts do not pile up and
    // the first reason recorded stays.
    conn.execute(
        "INSERT INTO DBA.TempInvRetFail (SessionID, Modul_, TrNo, Reason) SELECT CAST(? AS INTEGER), 'AR', "
        "?, ? "
        "WHERE NOT EXISTS (SELECT 1 FROM DBA.TempInvRetFail WHERE SessionID = ? AND Modul_ = 'AR' AND TrNo = "
        "?)",
        {num(run), text(trno), text(reason), num(run), text(trno)});
}

void drop_row(db::Connection& conn, rt::LONG run, const Ticked& t) {
    conn.execute("DELETE FROM DBA.RPInvoiceToProcess WHERE SessionID = ? AND TrNo = ?",
                 {num(run), text(t.trno)});
}

// Deduction lines for the open advance lines of `order`, oldest first, up to
// `room` of taxable amount, each with its allocation row. Adds their amounts.
void deduct_advance(db::Connection& conn, Rates& rates, const std::string& site, rt::LONG sys,
                    rt::LONG& line_no, const std::string& order, const std::string& tax_calc, rt::LONG date,
                    rt::Decimal room, rt::Decimal& taxable, rt::Decimal& tax, rt::Decimal& net) {
    struct Open {
        std::string trno, item;
        rt::LONG line = 0;
        rt::Decimal rest;
    };
    // The open advances are read to the end before the first insert, so the new invoice and
    // allocation lines cannot disturb the query they are based on.
    std::vector<Open> open;
    {
        auto st = conn.prepare(
            "SELECT TRNo, LineNo, ItemID, Discrepancy FROM DBA.VARADVANCE WHERE OrderNo = ? AND Approved = 1 "
            "AND "
            "NetAmt > 0 AND Discrepancy > 0 ORDER BY TRDate, TRNo, LineNo");
        st->bind(1, text(order));
        while (st->step())
            open.push_back(
                {text_at(*st, 0), text_at(*st, 2), static_cast<rt::LONG>(int_at(*st, 1)), dec_at(*st, 3)});
    }
    for (const Open& o : open) {
        if (room <= rt::Decimal(0)) break;
        // Takes the smaller of what the advance still has and what the invoice can still bear.
        // With a room of 100 and advances open for 60 and 70, the first gives 60 and the second
        // 40; the room is then 0 and the loop ends.
        rt::Decimal take = o.rest < room ? o.rest : room;
        Line l;
        l.item = o.item;
        l.qt = rt::Decimal(1);
        l.qty = rt::Decimal(1);
        // The line is priced from a positive amount and negated by price, while the insert stores
        // -take as unit price with a quantity of 1, so that quantity times price still matches the
        // negative gross.
        l.price = take;
        price(l, rates, tax_calc, true);
        ++line_no;
        conn.execute(
            "INSERT INTO DBA.RPTRANSDTL (SiteID, Sys, LineNo, TransCode, ItemID, QT, Qty, UnitPrice, "
            "GrossAmt, "
            "DiscAmt, Taxable, TaxAmt, NetAmt, OrderNo, SourceTrNo, LineType) VALUES (?, ?, ?, 3, ?, 1, 1, "
            "?, ?, 0, "
            "?, ?, ?, ?, ?, 'N')",
            {text(site), num(sys), num(line_no), text(o.item), dec(-take), dec(l.gross), dec(l.taxable),
             dec(l.tax), dec(l.net), text(order), text(o.trno)});
        write_tax_rows(rates, l, tax_calc, site, sys, line_no);
        // A refusal drops the whole invoice, not just this deduction: the exception leaves
        // create_invoice before its commit and is not retried by create.
        if (auto refusal = advance::check(conn, {{site, sys, line_no, o.trno, o.line}, take}))
            throw Refusal(*refusal);
        conn.execute(
            "INSERT INTO DBA.RPADVALLOCATION (SiteID, Sys, LineNo, AdvTrNo, AdvLineNo, Amount, JournalNo, "
            "DateAllocated, FromMovt) VALUES (?, ?, ?, ?, ?, ?, '', ?, 0)",
            {text(site), num(sys), num(line_no), text(o.trno), num(o.line), dec(take), day(date)});
        taxable += l.taxable;
        tax += l.tax;
        net += l.net;
        room -= take;
    }
}

// The period of the type's tax rate type that covers the date; 0 when none.
rt::LONG tax_rate_period(db::Connection& conn, const std::string& type, rt::LONG date) {
    auto v = conn.query_value(
        "SELECT MIN(p.XRPeriod) FROM DBA.QZXRPERIOD p JOIN DBA.RPTRTYPE t ON t.XRTypeTax = p.XRType WHERE "
        "t.TrType = ? AND p.Date1 <= ? AND p.Date2 >= ? AND p.XRPeriod <> 0",
        {text(type), day(date), day(date)});
    // MIN yields a null row when no period matches, which becomes 0. The query leaves out period 0
    // itself, so 0 can stand for none.
    return v && !v->is_null() ? static_cast<rt::LONG>(v->as_int()) : 0;
}

// One invoice of a group, in its own transaction; false when every shipment
// of the group was already invoiced by another run.
bool create_invoice(db::Connection& conn, Rates& rates, const CreateArgs& a,
                    const std::vector<const Ticked*>& g, int64_t committed) {
    // The document number, the claims, the lines, the header and the removal of the run's rows
    // share this transaction, so a failure at any step leaves the shipments uninvoiced and the
    // rows still in the run for another attempt.
    db::Transaction tx(conn);
    std::string no = a.manual_no;
    if (!no.empty()) {
        auto used = conn.query_value("SELECT COUNT(*) FROM DBA.RPTRANSHDR WHERE TrNo = ?", {text(no)});
        if (used && used->as_int() > 0) throw Refusal("Transaction No already exists");
    } else {
        no = take_number(conn, a.type, a.period);
    }

    std::vector<const Ticked*> claimed;
    for (const Ticked* t : g) {
        // The update matches just while InvoiceNo is blank, so one affected row proves that this
        // invoice got the shipment. With none, the shipment already belongs to another invoice and
        // must not add lines or totals here. Its row leaves the run in both cases, since there is
        // nothing left to invoice.
        db::Statement& claim = conn.cached(
            "UPDATE DBA.INTRANSHDR SET InvoiceNo = ? WHERE SiteID = ? AND Sys = ? AND (InvoiceNo IS NULL OR "
            "InvoiceNo = '')");
        claim.bind_all({text(no), text(t->site), num(t->sys)});
        claim.step();
        if (claim.rows_affected() == 1) claimed.push_back(t);
        claim.reset();
        drop_row(conn, a.run, *t);
    }
    if (claimed.empty()) {
        // Undoes the number drawn above together with the row deletions, so no number is spent on
        // an invoice without lines. The deletions are then repeated in a transaction of their own.
        tx.rollback();
        // Invoiced elsewhere: the rows have nothing left to do in this run.
        db::Transaction drop(conn);
        for (const Ticked* t : g) drop_row(conn, a.run, *t);
        drop.commit();
        return false;
    }

    // Computed inside the transaction, so a retry after a constraint error reads the highest Sys
    // afresh.
    auto next = conn.query_value("SELECT COALESCE(MAX(Sys), 0) + 1 FROM DBA.RPTRANSHDR WHERE SiteID = ?",
                                 {text(a.site)});
    rt::LONG sys = static_cast<rt::LONG>(next ? next->as_int() : 1);

    const int code = a.return_invoices ? 4 : 3;
    rt::Decimal taxable, tax, net;
    rt::LONG line_no = 0;
    const Ticked& first = *claimed.front();
    std::string order = first.order;
    for (const Ticked* t : claimed) {
        // The header keeps an order number only if all claimed documents carry the same one; a
        // single different order blanks it.
        if (t->order != order) order.clear();
        // On an ordinary invoice a return reduces the total, so its lines are negative. On a
        // return invoice the document itself is the credit, and the lines stay positive under code
        // 4.
        const bool negative = t->code == 4 && !a.return_invoices;
        for (const Line& l : lines_of(conn, rates, t->site, t->sys, t->tax_calc, negative)) {
            ++line_no;
            db::Statement& ins = conn.cached(
                "INSERT INTO DBA.RPTRANSDTL (SiteID, Sys, LineNo, TransCode, ItemID, PeriodID, LocationID, "
                "ProjectID, QT, UnitID, Qty, Qty2, UnitPrice, DiscPct, GrossAmt, DiscAmt, Taxable, TaxAmt, "
                "NetAmt, OrderNo, OrderLineNo, SourceTrNo, LineType, ShipmentTRNo, ShipmentLineNo) VALUES "
                "(?, ?, "
                "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'N', ?, ?)");
            // Applied to quantities and discount alone, because price has already signed the
            // amounts. A return of 2 at 10.00 is stored as QT -2, unit price 10.00 and gross
            // -20.00.
            rt::Decimal sign = negative ? rt::Decimal(-1) : rt::Decimal(1);
            ins.bind_all({text(a.site),      num(sys),        num(line_no),      num(code),
                          text(l.item),      num(a.period),   text(l.location),  text(t->project),
                          dec(l.qt * sign),  text(l.unit),    dec(l.qty * sign), dec(l.qty2 * sign),
                          dec(l.price),      dec(l.disc_pct), dec(l.gross),      dec(l.disc_amt * sign),
                          dec(l.taxable),    dec(l.tax),      dec(l.net),        text(l.order),
                          num(l.order_line), text(t->trno),   text(t->trno),     num(l.line_no)});
            ins.step();
            ins.reset();
            write_tax_rows(rates, l, t->tax_calc, a.site, sys, line_no);
            taxable += l.taxable;
            tax += l.tax;
            net += l.net;
        }
    }
    // An order given by the caller goes before the one the shipments share. The deduction's limit
    // is the taxable total so far, passed by value: the running total shrinks as lines are added
    // while the limit is counted down separately.
    const std::string advance_order = !a.order.empty() ? a.order : order;
    if (a.advance && !a.return_invoices && !advance_order.empty())
        deduct_advance(conn, rates, a.site, sys, line_no, advance_order, first.tax_calc, a.date, taxable,
                       taxable, tax, net);
    rt::LONG due = due_date(a, claimed);
    const Ticked* terms = claimed.front();
    for (const Ticked* t : claimed)
        if (t->date >= terms->date) terms = t;
    // Keeps the stored days in step with the chosen terms. When the due date was given directly,
    // the days are derived from it: an invoice of 1 March due on 31 March gets 30.
    int top_days = a.terms == 1 ? terms->top_days : a.terms == 2 ? a.days : static_cast<int>(due - a.date);

    // Written after the lines because its totals are summed from them, deductions included. It
    // takes the shared fields from the first claimed document, and the representative and terms
    // from the latest one.
    conn.execute(
        "INSERT INTO DBA.RPTRANSHDR (SiteID, Sys, PeriodID, EntityID, XRPeriod, XRPeriodTax, TrNo, TrDate, "
        "TrType, "
        "TransCode, CustID, CustTaxto, CustSellTo, TOP_days, TaxCalc, SalesRepID, CurrencyID, Taxable, Tax, "
        "NetAmt, TrManualRef, EntryTime, Added_by, Approved, Posted, OrderNo, TOP_ID, ProjectID, "
        "DueDate, "
        "SessionID, Void_, Printed) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?, ?, 0, "
        "0, ?, ?, ?, ?, ?, 0, 0)",
        {text(a.site), num(sys), num(a.period), text(a.entity), num(a.xr_period), num(a.xr_period_tax),
         text(no), day(a.date), text(a.type), num(code), text(first.customer), text(first.tax_to),
         text(first.sell_to), num(top_days), text(first.tax_calc), text(terms->rep), text(first.currency),
         dec(taxable), dec(tax), dec(net),
         // An invoice of one shipment carries its reference.
         text(claimed.size() == 1 ? first.ref : std::string()),
         rt::Value::from_datetime(rt::today(), rt::clock_time()), text(a.login), text(order),
         text(terms->top_id), text(first.project), day(due), num(a.run)});
    // The payment schedule gets a single instalment of the full net amount.
    conn.execute("INSERT INTO DBA.RPPMTSCH (SiteID, Sys, No_, DueDate, Amount) VALUES (?, ?, 1, ?, ?)",
                 {text(a.site), num(sys), day(due), dec(net)});
    // Runs with everything written and nothing committed, and receives the number of invoices this
    // call has finished before; an exception thrown here abandons the current invoice and leaves
    // the earlier ones in place.
    if (t_fault) t_fault(committed);
    tx.commit();
    return true;
}

}  // namespace

// Affects the calling thread alone and lasts until replaced; an empty function switches the hook
// off.
void set_fault(std::function<void(int64_t)> fault) {
    t_fault = std::move(fault);
}

int64_t fill(db::Connection& conn, const FillArgs& a) {
    // Takes approved, unvoided documents without an invoice number. A blank order or tax
    // calculation and a negative use_project switch off their filters. Documents already in the
    // run are skipped, so filling it again adds what is new and keeps the rows and ticks already
    // there.
    auto st = conn.prepare(
        "SELECT h.SiteID, h.Sys, h.TRNo, h.CustID, h.CustTaxTo, h.CurrencyID, h.TOP_ID, COALESCE(p.Days, 0), "
        "h.SalesRepID, h.TaxCalc, h.ProjectID, h.TransCode FROM DBA.INTRANSHDR h "
        "LEFT JOIN DBA.QZTOPID p ON p.TOP_ID = h.TOP_ID "
        "LEFT JOIN DBA.QZTRTYPE q ON q.TrType = h.TrType AND q.SiteID = h.SiteID "
        "WHERE ((h.TransCode = 3 AND ? < 2) OR (h.TransCode = 4 AND ? >= 1)) AND h.Approved = 1 "
        "AND COALESCE(h.Void_, 0) "
        "= 0 "
        "AND (h.InvoiceNo IS NULL OR h.InvoiceNo = '') AND h.SiteID >= ? AND h.SiteID <= ? AND h.EntityID = "
        "? "
        "AND h.CustID = ? AND COALESCE(NULLIF(h.CustTaxTo, ''), h.CustID) = ? AND h.CurrencyID = ? "
        "AND h.TRDate >= ? AND h.TRDate <= ? AND h.TrType >= ? AND h.TrType <= ? "
        "AND (? = '' OR h.OrderNo = ?) AND (? < 0 OR COALESCE(q.UseProject, 0) = ?) "
        "AND (? = '' OR h.TaxCalc = ?) "
        "AND NOT EXISTS (SELECT 1 FROM DBA.RPInvoiceToProcess r WHERE r.SessionID = ? AND r.TrNo = h.TRNo) "
        "ORDER BY h.TRDate, h.TRNo");
    // 0 selects shipments alone, 1 shipments and returns, 2 returns alone; returns_only overrides
    // returns. The query tests the value twice, below 2 for shipments and at least 1 for returns.
    const int kinds = a.returns_only ? 2 : a.returns ? 1 : 0;
    st->bind_all({num(kinds), num(kinds), text(a.from_site), text(a.to_site), text(a.entity),
                  text(a.customer), text(a.tax_to), text(a.currency), day(a.from_date), day(a.to_date),
                  text(a.from_type), text(a.to_type), text(a.order), text(a.order), num(a.use_project),
                  num(a.use_project), text(a.tax_calc), text(a.tax_calc), num(a.run)});
    std::vector<Ticked> rows;
    while (st->step()) {
        Ticked t;
        t.site = text_at(*st, 0);
        t.sys = static_cast<rt::LONG>(int_at(*st, 1));
        t.trno = text_at(*st, 2);
        t.customer = text_at(*st, 3);
        t.tax_to = text_at(*st, 4);
        // Same fallback as in the query's condition, so the stored row shows the tax customer it
        // was matched by and groups with rows that name that customer outright.
        if (t.tax_to.empty()) t.tax_to = t.customer;
        t.currency = text_at(*st, 5);
        t.top_id = text_at(*st, 6);
        t.top_days = static_cast<int>(int_at(*st, 7));
        t.rep = text_at(*st, 8);
        t.tax_calc = text_at(*st, 9);
        if (t.tax_calc.empty()) t.tax_calc = "N";
        t.project = text_at(*st, 10);
        t.code = static_cast<int>(int_at(*st, 11));
        rows.push_back(std::move(t));
    }
    st.reset();

    Rates rates(conn);
    db::Transaction tx(conn);
    for (const Ticked& t : rows) {
        rt::Decimal taxable, tax, net;
        for (const Line& l :
             lines_of(conn, rates, t.site, t.sys, t.tax_calc, t.code == 4 && !a.returns_only)) {
            taxable += l.taxable;
            tax += l.tax;
            net += l.net;
        }
        db::Statement& ins = conn.cached(
            "INSERT INTO DBA.RPInvoiceToProcess (SessionID, SiteID, Sys, TrNo, CustID, CustTaxTo, "
            "CustSellTo, "
            "Taxable, Tax, NetAmt, CurrentyID, TOP_ID, TOP_Days, SalesRepID, TaxCalc, ProjectID, TransCode, "
            "Selected) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)");
        // Sell-to is filled with the customer, and Selected starts at 0, so create passes the row
        // by until it is ticked.
        ins.bind_all({num(a.run), text(t.site), num(t.sys), text(t.trno), text(t.customer), text(t.tax_to),
                      text(t.customer), dec(taxable), dec(tax), dec(net), text(t.currency), text(t.top_id),
                      num(t.top_days), text(t.rep), text(t.tax_calc), text(t.project), num(t.code)});
        ins.step();
        ins.reset();
    }
    tx.commit();
    return static_cast<int64_t>(rows.size());
}

int64_t create(db::Connection& conn, const CreateArgs& a) {
    if (a.date == 0) throw Refusal("The invoice date is missing.");
    if (a.type.empty()) throw Refusal("The invoice type is missing.");
    // The groups hold pointers into this vector, so it must neither grow nor be reordered until
    // the last invoice is made.
    std::vector<Ticked> rows = ticked_rows(conn, a.run);
    std::map<std::vector<std::string>, size_t> index;
    std::vector<std::vector<const Ticked*>> groups;
    for (const Ticked& t : rows) {
        if (a.return_invoices && t.code != 4) continue;
        auto key = group_key(t, a.grouping);
        // The map gives the position of a key's group. emplace leaves a known key alone and
        // returns its entry, so groups stand in the order their first document appeared, not in
        // key order.
        auto [it, fresh] = index.emplace(std::move(key), groups.size());
        if (fresh) groups.emplace_back();
        groups[it->second].push_back(&t);
    }
    // One manual number can serve one invoice, so several groups are refused before anything is
    // written.
    if (!a.manual_no.empty() && groups.size() > 1)
        throw Refusal("Cannot create " + std::to_string(groups.size()) +
                      " manual numbering invoices.|Must use the same ProjectID!");

    // A taxed return invoice needs a tax rate period, which one made per
    // return is not given: that of the invoice date.
    CreateArgs taxed = a;
    if (a.return_invoices && !a.xr_period_tax && !groups.empty())
        taxed.xr_period_tax = tax_rate_period(conn, a.type, a.date);

    Rates rates(conn);
    int64_t made = 0;
    for (const auto& g : groups) {
        rt::Decimal net;
        bool shipment = false;
        for (const Ticked* t : g) {
            net += t->net;
            shipment |= t->code == 3;
        }
        // A shipment of 100 with a return of -150 nets -50 and is refused, while a net of exactly
        // 0 passes if a shipment is among the documents. The reason is recorded against the
        // returns, not the shipments.
        if (!a.return_invoices && (net < rt::Decimal(0) || !shipment)) {
            // Returns left over after their shipments: kept ticked for another try.
            db::Transaction tx(conn);
            for (const Ticked* t : g)
                if (t->code == 4)
                    record_failure(conn, a.run, t->trno, "Cannot create invoice from negative amount");
            tx.commit();
            continue;
        }
        // Each attempt is a complete new transaction with a fresh number and fresh claims. After
        // 50 retries, or on any other kind of error, the exception goes to the caller; invoices
        // committed for earlier groups remain.
        for (int attempt = 0;; ++attempt) {
            try {
                const std::string& calc = g.front()->tax_calc;
                const CreateArgs& args = calc == "E" || calc == "I" ? taxed : a;
                // A group that another run has already invoiced returns false and is not counted,
                // yet it ends the retry loop like a success.
                if (create_invoice(conn, rates, args, g, made)) ++made;
                break;
            } catch (const db::DbError& e) {
                // Another run took the same document number at once: draw again.
                if (e.kind() != db::ErrorKind::Constraint || attempt >= 50) throw;
            }
        }
    }
    return made;
}

}  // namespace suite::dbproc::shipments
