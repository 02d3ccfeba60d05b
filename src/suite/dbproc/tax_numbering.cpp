// tax_numbering.cpp: the tax invoice number of one sales invoice, as the tax
// procedures give it (see tax_numbering.h).
#include "suite/dbproc/tax_numbering.h"

#include <cstdio>
#include <vector>

#include "db/error.h"
#include "runtime/date.h"
#include "runtime/numtext.h"
#include "runtime/strings.h"
#include "suite/dbproc/exception_log.h"
#include "suite/dbproc/registry.h"

namespace suite::dbproc::tax {

namespace {

// Reads the numbering configuration, decides which scheme and which entity, branch and prefix
// apply to an invoice, and writes a number to it. A run goes from read_config and
// qualifying_invoice through parts_of to number_invoice, which does the taking and writing;
// suggestion builds the same text without taking anything. The counter schemes draw on LastNo in
// QZTAXINVOICENO, the new scheme on free serials in QZNEWTAXINVOICENO, where a caller's
// SerialCursor remembers its place. Expected failures come back as a refusal text beside an empty
// result, and log_refusal can record them. The argument readers and commit_step at the end serve
// the procedures that call this code.
rt::Value text(const std::string& s) {
    return rt::Value::from_text(s);
}

// A missing row or a null value gives the fallback, but a value stored as an empty string is
// returned as it is.
std::string config(db::Connection& conn, const char* key, const char* fallback) {
    auto v = conn.query_value(
        "SELECT ConfigValue FROM DBA.QZCONFIG WHERE ConfigKey = ? AND Code1 = 'G' AND Code2 = 'G'",
        {rt::Value::from_text(key)});
    if (!v || v->is_null()) return fallback;
    return std::string(rt::clip(v->as_text()));
}

// Text that is no ISO date falls back too, so a bad setting does not stop a run. The fallback is
// dereferenced without a test and must therefore be a valid ISO date itself.
rt::LONG config_date(db::Connection& conn, const char* key, const char* fallback) {
    auto d = rt::parse_iso_date(config(conn, key, fallback));
    return d ? *d : *rt::parse_iso_date(fallback);
}

std::string text_col(db::Statement& st, int i) {
    rt::Value v = st.column(i);
    return v.is_null() ? std::string() : std::string(rt::clip(v.as_text()));
}

// Zero-pads to the width: 45 at width 8 gives 00000045. A negative number counts as 0, and a
// number wider than the width is written in full, not cut.
std::string digits(int64_t n, int width) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%0*lld", width, static_cast<long long>(n < 0 ? 0 : n));
    return buf;
}

// The calendar year of the date, with its leading zero kept: 2007 gives 07 and 2013 gives 13.
std::string two_digit_year(rt::LONG date) {
    return digits(rt::date_year(date) % 100, 2);
}

rt::Value now() {
    return rt::Value::from_datetime(rt::today(), rt::clock_time());
}

}  // namespace

// Used both to read an invoice and again in the update that numbers it, so the two cannot disagree
// on what may be numbered. A statement using it must give RPTRANSHDR the alias h and supply its
// own AND before it. A null Void_ counts as not void, and a null TaxCalc as taxable.
const char* const kQualifies =
    "h.Approved = 1 AND COALESCE(h.Void_, 0) = 0 AND h.TransCode = 3 AND (h.TaxInvoiceNo IS NULL OR "
    "h.TaxInvoiceNo = '') AND COALESCE(h.TaxCalc, '') <> 'N'";

Config read_config(db::Connection& conn) {
    Config c;
    c.use_new = rt::text_to_int(config(conn, "AR_UseNewTaxNumbering", "1"));
    c.new_start = config_date(conn, "AR_StartDateNewTax", "2013-04-01");
    c.multi_entity = rt::text_to_int(config(conn, "AR_MultiEntityTax", "0"));
    c.default_entity = config(conn, "AR_DefaultEntityTax", "");
    c.multi_start = config_date(conn, "AR_MultiEntTaxStartDate", "2013-04-01");
    return c;
}

// Both scheme_of and tax_branch compare against this one date, so the fixed-prefix scheme and
// branch "0" switch on the same day: 2006-12-31 is still before it, 2007-01-01 is not.
rt::LONG fixed_prefix_end() {
    return rt::make_date(2007, 1, 1);
}

// The fixed-prefix test comes first, so no setting can change numbers dated before 2007. With
// use_new 1 and a new_start of 2013-04-01, 2013-03-31 gives Old and 2013-04-01 gives New. With
// use_new 0 later dates are Old throughout; a value other than 0 or 1 gives New without looking at
// new_start.
Scheme scheme_of(const Config& cfg, rt::LONG tax_date) {
    if (tax_date < fixed_prefix_end()) return Scheme::FixedPrefix;
    if (cfg.use_new == 0 || (cfg.use_new == 1 && tax_date < cfg.new_start)) return Scheme::Old;
    return Scheme::New;
}

// Answers nullopt both for an unknown number and for an invoice that fails the condition, so a
// caller cannot tell the two apart. The answer is a snapshot: number_invoice tests the condition
// again when it writes.
std::optional<Invoice> qualifying_invoice(db::Connection& conn, const std::string& trno) {
    db::Statement& st =
        conn.cached(std::string("SELECT h.SiteID, h.Sys, h.TrNo, h.TrType, h.CustTaxto, h.TrDate, "
                                "h.TaxStatusRef FROM DBA.RPTRANSHDR h WHERE h.TrNo = ? AND ") +
                    kQualifies);
    st.bind(1, text(trno));
    std::optional<Invoice> out;
    if (st.step()) {
        Invoice i;
        i.site = text_col(st, 0);
        i.sys = static_cast<rt::LONG>(st.column_as(1, rt::Value::Kind::Int).as_int());
        i.trno = text_col(st, 2);
        i.trtype = text_col(st, 3);
        i.cust_tax_to = text_col(st, 4);
        rt::Value d = st.column_as(5, rt::Value::Kind::Date);
        // A null document date becomes 0.
        i.trdate = d.is_null() ? 0 : d.as_date();
        i.status_ref = !text_col(st, 6).empty();
        out = i;
    }
    // The values are already copied into the result, so the cached statement can be reset here,
    // ready for its next use.
    st.reset();
    return out;
}

std::string tax_entity(db::Connection& conn, const Config& cfg, const std::string& trtype,
                       rt::LONG tax_date) {
    // The default entity is returned without checking that one of its sets holds the type. If none
    // does, tax_branch finds no branch and parts_of refuses there.
    if (cfg.multi_entity == 1 && tax_date >= cfg.multi_start) return cfg.default_entity;
    auto v =
        conn.query_value("SELECT MIN(EntityID) FROM DBA.QZTAXINVOICESET WHERE TrType = ?", {text(trtype)});
    // MIN over no rows still answers a row, holding null, so the null test is what recognises a
    // type that is in no set. A type in several entities takes the lowest EntityID.
    return v && !v->is_null() ? std::string(rt::clip(v->as_text())) : std::string();
}

std::string tax_branch(db::Connection& conn, const std::string& entity, const std::string& trtype,
                       rt::LONG tax_date) {
    // The old period accepts branch "0" alone, and only when the entity's set for it holds the
    // type. Later dates exclude that branch, so a type linked to "0" alone gets no branch from
    // 2007 on.
    if (tax_date < fixed_prefix_end()) {
        auto v = conn.query_value(
            "SELECT COUNT(*) FROM DBA.QZTAXINVOICESET WHERE EntityID = ? AND BranchCode = '0' AND TrType = ?",
            {text(entity), text(trtype)});
        return v && v->as_int() > 0 ? "0" : "";
    }
    auto v = conn.query_value(
        "SELECT MIN(BranchCode) FROM DBA.QZTAXINVOICESET WHERE EntityID = ? AND TrType = ? AND BranchCode <> "
        "'0'",
        {text(entity), text(trtype)});
    return v && !v->is_null() ? std::string(rt::clip(v->as_text())) : std::string();
}

// The checks run in the order of their dependence: the branch is sought within the entity, and the
// number row by both. The first failure sets the refusal and ends the work, and nothing is written
// to the database. A non-empty entity argument replaces the one tax_entity would find.
std::optional<Parts> parts_of(db::Connection& conn, const Config& cfg, const Invoice& inv, rt::LONG tax_date,
                              const std::string& entity, std::string& refusal) {
    Parts p;
    p.scheme = scheme_of(cfg, tax_date);
    p.entity = entity.empty() ? tax_entity(conn, cfg, inv.trtype, tax_date) : entity;
    if (p.entity.empty()) {
        refusal = "Error: invoice " + inv.trno + ": its transaction type is in no tax number set";
        return std::nullopt;
    }
    p.branch = tax_branch(conn, p.entity, inv.trtype, tax_date);
    if (p.branch.empty()) {
        refusal =
            "Error: invoice " + inv.trno +
            ": Cannot create tax invoice number: this transaction type must be linked to a specific tax "
            "numbering sequence.";
        return std::nullopt;
    }
    // This row is demanded under the new scheme as well, although that scheme takes its serials
    // from the pool and not from LastNo.
    auto row =
        conn.query_value("SELECT COUNT(*) FROM DBA.QZTAXINVOICENO WHERE EntityID = ? AND BranchCode = ?",
                         {text(p.entity), text(p.branch)});
    if (!row || row->as_int() == 0) {
        refusal =
            "Error: invoice " + inv.trno + ": Tax Invoice No for EntityID= " + p.entity + " had not been set";
        return std::nullopt;
    }
    // A fixed-prefix number is built from PrefixStr and the counter alone, so such an invoice
    // needs no customer tax code, and code, status and year stay empty.
    if (p.scheme != Scheme::FixedPrefix) {
        auto code = conn.query_value("SELECT InvTaxCode FROM DBA.ARCUSTOMER WHERE CustID = ?",
                                     {text(inv.cust_tax_to)});
        p.code = code && !code->is_null() ? std::string(rt::clip(code->as_text())) : std::string();
        if (p.code.empty()) {
            refusal = "Error: invoice " + inv.trno + ": Missing customer tax code.";
            return std::nullopt;
        }
        p.status = inv.status_ref ? "1" : "0";
        p.year = two_digit_year(tax_date);
    }
    return p;
}

namespace {

// The first free serial of the entity, branch and year, in order of code and
// serial; with a cursor only those after the last one it took are sought
// first, so a long run never walks again over what it used. Each code of the
// year is searched on its own, along the pool's index of free serials.
std::optional<std::pair<int64_t, std::string>> free_serial_from(db::Connection& conn, const Parts& p,
                                                                rt::LONG tax_date,
                                                                const SerialCursor* after) {
    // The codes are read out completely and their statement reset before the pool is searched, so
    // no read is left open while the searches below run.
    std::vector<int64_t> codes;
    {
        db::Statement& st = conn.cached(
            "SELECT c.No_ FROM DBA.QZTAXINVOICECODE c WHERE c.Year = ? AND c.EntityID = ? AND c.BranchCode = "
            "? "
            "ORDER BY c.No_");
        st.bind(1, rt::Value::from_int(rt::date_year(tax_date)));
        st.bind(2, text(p.entity));
        st.bind(3, text(p.branch));
        while (st.step()) codes.push_back(st.column_as(0, rt::Value::Kind::Int).as_int());
        st.reset();
    }
    for (int64_t code : codes) {
        // With the cursor at code 5 and serial 0120, and codes 3, 5 and 8 in the year, code 3 is
        // skipped, code 5 is searched above 0120 and code 8 from its beginning.
        if (after && code < after->code) continue;
        // An empty start lets the comparison TaxInvNo > ? accept every non-empty serial. Serials
        // are compared as text, not as numbers.
        std::string from = after && code == after->code ? after->serial : std::string();
        // A free serial has Used_ 0 or null, and each case has its own search. Within one code,
        // those marked 0 are therefore given before the null ones, even when a null one sorts
        // lower.
        for (const char* sql :
             {"SELECT TaxInvNo FROM DBA.QZNEWTAXINVOICENO WHERE EntityID = ? AND BranchCode = ? AND Used_ = "
              "0 AND "
              "No_ = ? AND TaxInvNo > ? ORDER BY EntityID, BranchCode, Used_, No_, TaxInvNo LIMIT 1",
              "SELECT TaxInvNo FROM DBA.QZNEWTAXINVOICENO WHERE EntityID = ? AND BranchCode = ? AND Used_ IS "
              "NULL "
              "AND No_ = ? AND TaxInvNo > ? ORDER BY EntityID, BranchCode, Used_, No_, TaxInvNo LIMIT 1"}) {
            db::Statement& st = conn.cached(sql);
            st.bind(1, text(p.entity));
            st.bind(2, text(p.branch));
            st.bind(3, rt::Value::from_int(code));
            st.bind(4, text(from));
            std::optional<std::pair<int64_t, std::string>> found;
            if (st.step()) found = std::pair{code, text_col(st, 0)};
            st.reset();
            if (found) return found;
        }
    }
    return std::nullopt;
}

std::optional<std::pair<int64_t, std::string>> free_serial(db::Connection& conn, const Parts& p,
                                                           rt::LONG tax_date,
                                                           const SerialCursor* cursor = nullptr) {
    // A cursor counts only for the entity, branch and year it was set in; for others its code and
    // serial would hide free ones. When nothing is free after it, the search starts again from the
    // first code, so a serial behind the cursor that is free is still found before the sequence is
    // called exhausted.
    if (cursor && !cursor->serial.empty() && cursor->entity == p.entity && cursor->branch == p.branch &&
        cursor->year == rt::date_year(tax_date))
        if (auto f = free_serial_from(conn, p, tax_date, cursor)) return f;
    return free_serial_from(conn, p, tax_date, nullptr);
}

std::string prefix_of(const Parts& p) {
    return p.code + p.status + ".";
}

}  // namespace

// Nothing is locked or reserved, so another writer may take the suggested number before it is
// used. The text matches what number_invoice would build, except for the branch added under the
// new scheme and for used numbers, which the counter passes over there but which are not tested
// here.
std::string suggestion(db::Connection& conn, const Parts& p, rt::LONG tax_date) {
    std::vector<rt::Value> row{text(p.entity), text(p.branch)};
    if (p.scheme == Scheme::New) {
        auto serial = free_serial(conn, p, tax_date);
        // With no free serial the prefix alone is suggested and no refusal is given.
        std::string number = prefix_of(p) + (serial ? serial->second : std::string());
        // Padding to 19 characters puts the branch at a fixed place, whatever the length of the
        // serial.
        number.resize(19, ' ');
        return number + p.branch;
    }
    db::Statement& st =
        conn.cached("SELECT PrefixStr, LastNo FROM DBA.QZTAXINVOICENO WHERE EntityID = ? AND BranchCode = ?");
    st.bind(1, row[0]);
    st.bind(2, row[1]);
    std::string prefix;
    int64_t last = 0;
    if (st.step()) {
        prefix = text_col(st, 0);
        rt::Value v = st.column(1);
        last = v.is_null() ? 0 : v.as_int();
    }
    st.reset();
    // LastNo is the next number to give, not the last one given. A LastNo below 1 suggests 1, as
    // the update in number_invoice does when it sets LastNo to 2 and takes the number before it.
    if (p.scheme == Scheme::FixedPrefix) return prefix + digits(last < 1 ? 1 : last, 7);
    return prefix_of(p) + p.branch + "-" + p.year + "." + digits(last, 8);
}

// SQLite writers run one at a time already. Several invoices may share a
// number (a return or an adjustment of a shared number), so this is a lock and
// not a unique key.
void hold_number(db::Connection& conn, const std::string& number) {
    // The lock belongs to the transaction and ends with it, so this must be called inside one:
    // outside, it would be gone as soon as the statement ended. Two numbers with the same hash
    // merely wait for each other. The number is clipped so that differently padded texts share one
    // lock.
    if (conn.engine() == db::Engine::PostgreSQL)
        conn.execute("SELECT pg_advisory_xact_lock(hashtext(?))",
                     {text("TaxInvoiceNo:" + std::string(rt::clip(number)))});
}

namespace {

// An old-scheme number of the parts' form, its branch (characters 5-7) and
// sequence (the last eight); nullopt for any other text.
std::optional<std::pair<std::string, int64_t>> old_sequence_of(const std::string& number) {
    // The form is 3 characters, a dot, a 3-character branch, a dash, a 2-digit year, a dot and 8
    // digits, 19 in all. In 121.001-13.00000045 the separators stand at indexes 3, 7 and 10, and
    // the result is branch 001 and sequence 45. Only the separators and the last eight digits are
    // checked.
    if (number.size() != 19 || number[3] != '.' || number[7] != '-' || number[10] != '.') return std::nullopt;
    int64_t n = 0;
    for (char c : number.substr(11)) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return std::pair{number.substr(4, 3), n};
}

// A missing row and a null LastNo both read as 0, which makes hand_sequence_refusal turn down
// every old-form number of that branch.
int64_t last_no(db::Connection& conn, const std::string& entity, const std::string& branch) {
    auto v = conn.query_value("SELECT LastNo FROM DBA.QZTAXINVOICENO WHERE EntityID = ? AND BranchCode = ?",
                              {text(entity), text(branch)});
    return v && !v->is_null() ? v->as_int() : 0;
}

}  // namespace

// Text not in the old form is accepted here, as it cannot meet the counter. The branch comes from
// the number itself, not from the invoice.
std::optional<std::string> hand_sequence_refusal(db::Connection& conn, const std::string& entity,
                                                 const std::string& number) {
    auto seq = old_sequence_of(number);
    if (!seq) return std::nullopt;
    int64_t last = last_no(conn, entity, seq->first);
    // With LastNo 120, sequence 119 is accepted and 120 refused, because 120 is the number the
    // counter gives next.
    if (seq->second < last) return std::nullopt;
    return "Cannot use tax sequence: Tax sequence must be lower than tax invoice last no (" +
           std::to_string(last) + ")";
}

bool number_taken(db::Connection& conn, const std::string& number) {
    // Without this test, invoices still waiting with an empty number would make the empty text
    // look used.
    if (number.empty()) return false;
    auto v = conn.query_value(
        "SELECT COUNT(*) FROM DBA.RPTRANSHDR WHERE TaxInvoiceNo = ? AND TransCode = 3 AND COALESCE(Void_, 0) "
        "= 0",
        {text(number)});
    return v && v->as_int() > 0;
}

// Each return before the commit leaves the transaction uncommitted, so a serial or counter step
// already taken is given back with the refusal. Only database errors become refusals; other
// exceptions pass to the caller.
std::optional<std::string> number_invoice(db::Connection& conn, const Invoice& inv, const Parts& p,
                                          const Writing& w, std::string& refusal, const std::string& given) {
    try {
        db::Transaction tx(conn);
        std::string number = given;
        std::optional<SerialCursor> taken;  // the cursor moves once the invoice is written
        if (!number.empty() && p.scheme == Scheme::Old) {
            // Only numbers the counter has passed are given by hand: one at or
            // above it would stop the counter once it got there.
            if (auto refused = hand_sequence_refusal(conn, p.entity, number)) {
                refusal = "Error: invoice " + inv.trno + ": " + *refused;
                return std::nullopt;
            }
        }
        // A given number skips this whole step, so neither the counter nor the pool moves for it.
        if (number.empty()) {
            if (p.scheme == Scheme::New) {
                // A free serial is taken by the update that finds it still free;
                // a writer who lost it to another looks again.
                for (;;) {
                    auto found = free_serial(conn, p, w.tax_date, w.cursor);
                    if (!found) {
                        refusal = "Error: invoice " + inv.trno +
                                  ": Cannot create tax invoice number: Tax sequence is not available.";
                        return std::nullopt;
                    }
                    // The count of changed rows decides who owns the serial. If another writer
                    // marked it used between the search and this update, no row matches, and the
                    // loop searches again until it takes one or none is free.
                    if (conn.execute(
                            "UPDATE DBA.QZNEWTAXINVOICENO SET Used_ = 1, Last_Modified = ? WHERE EntityID = "
                            "? AND BranchCode = ? AND TaxInvNo = ? AND (Used_ IS NULL OR Used_ = 0)",
                            {now(), text(p.entity), text(p.branch), text(found->second)}) == 1) {
                        number = prefix_of(p) + found->second;
                        taken = SerialCursor{p.entity, p.branch, rt::date_year(w.tax_date), found->first,
                                             found->second};
                        break;
                    }
                }
            } else {
                // A number the counter reaches that an invoice already holds
                // (given by hand before such numbers were refused) is passed over.
                for (;;) {
                    // Raising LastNo and reading it back in one statement keeps two writers from
                    // seeing the same value. A missing row gives no result and a null LastNo stays
                    // null, and both are refused below.
                    auto after =
                        conn.query_value(p.scheme == Scheme::FixedPrefix
                                             ? "UPDATE DBA.QZTAXINVOICENO SET LastNo = CASE WHEN LastNo "
                                               "< 1 THEN 2 ELSE LastNo + 1 END "
                                               "WHERE EntityID = ? AND BranchCode = ? RETURNING LastNo"
                                             : "UPDATE DBA.QZTAXINVOICENO SET LastNo = LastNo + 1 WHERE "
                                               "EntityID = ? AND BranchCode = ? "
                                               "RETURNING LastNo",
                                         {text(p.entity), text(p.branch)});
                    if (!after || after->is_null()) {
                        refusal = "Error: invoice " + inv.trno +
                                  ": Tax Invoice No for EntityID= " + p.entity + " had not been set";
                        return std::nullopt;
                    }
                    // The number given is the value before the update: LastNo 45 becomes 46 and 45
                    // is written. Under the fixed prefix a LastNo of 0 becomes 2 and 1 is written.
                    // This local hides the cursor of the same name, which stays empty here, so a
                    // counter number never moves the caller's cursor.
                    int64_t taken = after->as_int() - 1;
                    if (p.scheme == Scheme::FixedPrefix) {
                        auto prefix = conn.query_value(
                            "SELECT PrefixStr FROM DBA.QZTAXINVOICENO WHERE EntityID = ? AND BranchCode = ?",
                            {text(p.entity), text(p.branch)});
                        number =
                            (prefix && !prefix->is_null() ? std::string(rt::clip(prefix->as_text())) : "") +
                            digits(taken, 7);
                    } else {
                        number = prefix_of(p) + p.branch + "-" + p.year + "." + digits(taken, 8);
                    }
                    // The lock must come before the test; in the other order a second writer could
                    // give the number to an invoice between them. A used number leaves the counter
                    // raised, and the next turn tries the following one.
                    hold_number(conn, number);
                    if (!number_taken(conn, number)) break;
                }
            }
        }
        // Given numbers and pool serials are locked and tested only here. For a counter number
        // this repeats what the loop has already done.
        hold_number(conn, number);
        if (number_taken(conn, number)) {
            refusal = "Error: invoice " + inv.trno + ": Tax invoice no is already used by other invoice";
            return std::nullopt;
        }
        // The optional clauses and their parameters are appended in step, because the placeholders
        // are bound by position. The alias h is required by the condition added below.
        std::string sql = "UPDATE DBA.RPTRANSHDR AS h SET TaxInvoiceNo = ?, TaxInvoiceDate = ?";
        std::vector<rt::Value> params{text(number), rt::Value::from_date(w.tax_date)};
        if (w.xr_period_tax >= 0) {
            sql += ", XRPeriodTax = ?";
            params.push_back(rt::Value::from_int(w.xr_period_tax));
        }
        if (w.submit_date >= 0) {
            sql += ", TaxSubmitDate = ?";
            // Three cases: -1 leaves the column out of the update, 0 clears it to null, and any
            // other date is stored.
            params.push_back(w.submit_date == 0 ? rt::Value() : rt::Value::from_date(w.submit_date));
        }
        sql += " WHERE h.SiteID = ? AND h.Sys = ? AND ";
        sql += kQualifies;
        params.push_back(text(inv.site));
        params.push_back(rt::Value::from_int(inv.sys));
        // The invoice may have been voided, numbered or unapproved since it was read; then no row
        // matches, and the number taken for it is released.
        if (conn.execute(sql, params) != 1) {
            refusal = "Error: invoice " + inv.trno + " no longer waits for a tax invoice number";
            return std::nullopt;
        }
        conn.execute("DELETE FROM DBA.RPTAXTOPROCESS WHERE SessionID = ? AND TrNo = ?",
                     {rt::Value::from_int(w.session), text(inv.trno)});
        tx.commit();
        // The cursor moves only after the commit, so an invoice that fails does not make the run
        // skip the serial it gave back.
        if (taken && w.cursor) *w.cursor = *taken;
        return number;
    } catch (const db::DbError& e) {
        // The transaction was declared inside the try block, so it has already been unwound when
        // the refusal is composed.
        refusal = "Error: invoice " + inv.trno + ": " + e.what();
        return std::nullopt;
    }
}

// The permanent log is written first because the line number it returns becomes Sys in the
// temporary log, tying the two rows together. The temporary row holds at most 255 characters of
// the text and 12 of the login.
void log_refusal(db::Connection& conn, rt::LONG log_session, const std::string& login,
                 const std::string& text_) {
    int64_t line = append_exception_line(conn, 1, text_, "AR", "Transaction", "Tax Invoice", login);
    if (log_session == 0) return;
    conn.execute(
        "INSERT INTO DBA.QZTEMPEXCEPTIONLOG (SessionID, Sys, EventDate_DATE, EventDate_TIME, EventStatus, "
        "EventStr, "
        "Menu, Submenu, LoginID) VALUES (?, ?, ?, ?, 1, ?, 'Transaction', 'Tax Invoice', ?)",
        {rt::Value::from_int(log_session), rt::Value::from_int(line), rt::Value::from_date(rt::today()),
         rt::Value::from_time(rt::clock_time()), text(std::string(rt::cut_text(text_, 255))),
         text(std::string(rt::cut_text(login, 12)))});
}

rt::LONG date_arg(std::span<const rt::Value> args, size_t i) {
    const rt::Value& v = arg(args, i);
    if (v.is_null()) return 0;
    if (v.kind() == rt::Value::Kind::Date || v.kind() == rt::Value::Kind::DateTime) return v.as_date();
    // An integer is taken as a date number already in the runtime's own form and passed through
    // unconverted.
    if (v.kind() == rt::Value::Kind::Int) return static_cast<rt::LONG>(v.as_int());
    std::string_view t = rt::clip(v.as_text());
    if (t.empty() || t == "null" || t == "NULL") return 0;
    auto d = rt::parse_iso_date(t);
    // Text that is neither empty nor a date stops the call with a Refusal, so a mistyped date is
    // not treated as no date.
    if (!d) throw Refusal("Error: not a date: " + std::string(t));
    return *d;
}

std::string text_arg(std::span<const rt::Value> args, size_t i) {
    const rt::Value& v = arg(args, i);
    return v.is_null() ? std::string() : std::string(rt::clip(v.as_text()));
}

// Null gives 0, so a caller cannot tell an omitted number from a zero.
int64_t number_arg(std::span<const rt::Value> args, size_t i) {
    const rt::Value& v = arg(args, i);
    if (v.is_null()) return 0;
    return v.kind() == rt::Value::Kind::Text ? rt::text_to_int(v.as_text()) : v.as_int();
}

void commit_step(db::Connection& conn) {
    // At depth 0 there is nothing to commit, and at a greater depth the work belongs to an outer
    // transaction and must not be ended here. At depth 1 a new transaction is begun at once so
    // that later steps still run in one. The commit also releases the locks of hold_number, so a
    // number tested before this call must be locked and tested again after it.
    if (conn.transaction_depth() == 1) {
        conn.commit();
        conn.begin();
    }
}

}  // namespace suite::dbproc::tax
