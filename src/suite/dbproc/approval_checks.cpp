// approval_checks.cpp: what an AR document must pass before an approver may
// approve it, by kind and in order, shared by the inbox's "Appro&ve" and by
// DBA.RP_ARApproveAll. Later kinds add their checks with add_approval_check.
// Every value reaches the database bound.
#include <algorithm>
#include <mutex>

#include "db/connection.h"
#include "runtime/decimal.h"
#include "runtime/strings.h"
#include "suite/dbproc/approval.h"
#include "suite/dbproc/registry.h"

namespace suite::dbproc {

namespace {

// Decides whether one document may be approved by running a table of checks in ascending order and
// returning the first refusal. The table is one shared list behind a mutex, seeded on first use
// and changed by name through add_approval_check. first_refusal works on a sorted copy, skips
// checks whose kinds leave out the document's transaction code, and fits the caller's approval-set
// check in after order 70. Each check queries the database for itself and hands no results to the
// next, so a check can be added or replaced alone. An empty result means no objection.
rt::Value text(std::string_view s) {
    return rt::Value::from_text(std::string(s));
}

// True for a value of exactly 1; no row, NULL and other numbers are false. This lets the CASE WHEN
// EXISTS queries and a plain flag column share one reader.
bool answers_one(db::Connection& conn, std::string_view sql, std::initializer_list<rt::Value> params) {
    auto v = conn.query_value(sql, params);
    return v && !v->is_null() && v->as_int() == 1;
}

ApprovalRefusal warn(std::string message, rt::Icon icon = rt::Icon::Hand) {
    return {std::move(message), "Warning", icon};
}

// A default Header, with empty texts and zero amounts, also stands for a document whose row was
// not found.
struct Header {
    std::string trno, type;
    rt::Decimal net, taxable;
    std::string strings[4];
};

// Reads the header again at each call. A missing row raises nothing: the number check then passes
// on the empty number, while the net amount check refuses on the zero amounts.
Header header_of(db::Connection& conn, const ApprovalDocument& d) {
    auto st = conn.prepare(
        "SELECT TrNo, TrType, NetAmt, Taxable, String1, String2, String3, String4 FROM DBA.RPTRANSHDR "
        "WHERE SiteID = ? AND Sys = ?");
    st->bind(1, text(d.site));
    st->bind(2, rt::Value::from_int(d.sys));
    Header h;
    if (st->step()) {
        h.trno = rt::clip(st->column_as(0, rt::Value::Kind::Text).as_text());
        h.type = rt::clip(st->column_as(1, rt::Value::Kind::Text).as_text());
        h.net = st->column_as(2, rt::Value::Kind::Decimal, 4).as_decimal();
        h.taxable = st->column_as(3, rt::Value::Kind::Decimal, 4).as_decimal();
        for (int k = 0; k < 4; ++k)
            h.strings[k] = rt::clip(st->column_as(4 + k, rt::Value::Kind::Text).as_text());
    }
    return h;
}

// Whether the period is flagged as an opening one; an unknown period or a NULL flag counts as an
// ordinary period.
bool first_period(db::Connection& conn, rt::LONG period) {
    return answers_one(conn, "SELECT OpeningPeriod FROM DBA.QZPERIOD WHERE PeriodID = ?",
                       {rt::Value::from_int(period)});
}

// Amounts are read at four decimals, so comparisons against schedules and allocations bring both
// sides to two first.
rt::Decimal cents(const rt::Decimal& d) {
    return d.rescale(2);
}

rt::Decimal sum_of(db::Connection& conn, std::string_view sql, std::initializer_list<rt::Value> params) {
    auto v = conn.query_value(sql, params);
    // SUM over no rows is NULL, which counts as zero here: a document without allocations has 0
    // allocated.
    if (!v || v->is_null()) return rt::Decimal();
    return db::convert_for_field(*v, rt::Value::Kind::Decimal, 4).as_decimal();
}

// The kind's name in the extra-field assignments; payments have none.
const char* kind_name(int code) {
    // These texts are bound against QZHEADERTRANSACTION.Transcode in extra_fields, so they are
    // lookup keys and must match the stored values exactly. A code left out here makes
    // extra_fields pass without a query.
    switch (code) {
        case 3:
            return "Sales Invoice";
        case 4:
            return "Sales Return Invoice";
        case 34:
            return "AR Credit Adjustment";
        case 13:
            return "AR Debit Adjustment";
        default:
            return nullptr;
    }
}

MaybeRefusal malformed_number(db::Connection& conn, const ApprovalDocument& d, const ApprovalContext&) {
    // rfind with position 0 tests only the start of the text, so ":123" is refused and "A:123"
    // passes.
    if (header_of(conn, d).trno.rfind(":", 0) == 0)
        return warn("Cannot approve document with malformed transaction number (:nnn...).");
    return std::nullopt;
}

// Looks for the default "0" row before comparing totals, so a document with both problems is told
// about the default number first.
MaybeRefusal cost_centres(db::Connection& conn, const ApprovalDocument& d, const ApprovalContext&) {
    if (answers_one(
            conn,
            "SELECT CASE WHEN EXISTS (SELECT 1 FROM DBA.RPTRCCDTL WHERE SiteID = ? AND Sys = ? AND CC_ID = "
            "'0') THEN 1 ELSE 0 END",
            {text(d.site), rt::Value::from_int(d.sys)}))
        return warn("Cannot approve transaction with default \"0\" cost center number",
                    rt::Icon::Exclamation);
    // Any nonzero answer refuses; NULL or no answer lets the document through.
    auto v = conn.query_value("SELECT DBA.RPTrHdr_CheckCC(?, ?)", {text(d.site), rt::Value::from_int(d.sys)});
    if (v && !v->is_null() && v->as_int() != 0)
        return warn("Cost Center total must be same with taxable", rt::Icon::Exclamation);
    return std::nullopt;
}

// Makes two independent tests: the lines must exist and carry quantities, unless the type is the
// configured one, and every negative advance line must be fully allocated, whatever the type.
MaybeRefusal invoice_lines(db::Connection& conn, const ApprovalDocument& d, const ApprovalContext& ctx) {
    Header h = header_of(conn, d);
    auto opening = conn.query_value(
        "SELECT ConfigValue FROM DBA.QZCONFIG WHERE ConfigKey = 'TRVOS_InvoiceType' AND Code1 = 'G' AND "
        "Code2 = 'G'");
    // Without the setting this is an empty text, so every document with a non-empty type goes
    // through the line tests below.
    std::string invoice_type =
        opening && !opening->is_null() ? std::string(rt::clip(opening->as_text())) : "";
    if (h.type != invoice_type) {
        bool has_lines =
            answers_one(conn,
                        "SELECT CASE WHEN EXISTS (SELECT 1 FROM DBA.VSUMRPTRANSDTL WHERE SiteID = ? AND "
                        "Sys = ?) THEN 1 ELSE 0 END",
                        {text(d.site), rt::Value::from_int(d.sys)});
        if (has_lines) {
            // One line with quantity 0 is enough to refuse; a NULL quantity does not match the
            // comparison.
            if (answers_one(
                    conn,
                    "SELECT CASE WHEN EXISTS (SELECT 1 FROM DBA.RPTRANSDTL WHERE SiteID = ? AND Sys = ? AND "
                    "QT = 0) THEN 1 ELSE 0 END",
                    {text(d.site), rt::Value::from_int(d.sys)}))
                return warn("Access denied !|One or more item(s) has no quantity.");
        } else if (!first_period(conn, ctx.period)) {
            // A document without lines is accepted in an opening period only.
            return warn("Access denied !|Transaction detail is empty.");
        }
    }
    // The line's negative amount plus its allocations must come to zero at four decimals. A line
    // of -100 with allocations of 60 and 40 gives 0 and passes; with 60 and 39.99 it leaves -0.01
    // and refuses. COALESCE makes a line without allocations count as wholly open; without it the
    // sum would be NULL and the line would slip through.
    if (answers_one(
            conn,
            "SELECT CASE WHEN EXISTS (SELECT 1 FROM DBA.RPTRANSDTL a JOIN DBA.INITEM b ON a.ItemID = "
            "b.ItemID "
            "JOIN DBA.INGLGROUP c ON b.GL_GroupID = c.ID WHERE a.SiteID = ? AND a.Sys = ? AND c.X = 2 AND "
            "a.Taxable < 0 AND ROUND(a.Taxable + COALESCE((SELECT SUM(x.Amount) FROM DBA.RPADVALLOCATION x "
            "WHERE x.SiteID = a.SiteID AND x.Sys = a.Sys AND x.LineNo = a.LineNo), 0), 4) <> 0) THEN 1 ELSE "
            "0 "
            "END",
            {text(d.site), rt::Value::from_int(d.sys)}))
        return warn("Access denied !|One or more advance item is not fully allocated.");
    return std::nullopt;
}

MaybeRefusal scheduled(db::Connection& conn, const ApprovalDocument& d, const ApprovalContext&) {
    Header h = header_of(conn, d);
    const char* refusal = "Access denied !|Amount is not fully scheduled.";
    // Asked separately from the sum, because with a net amount of 0 an absent schedule would
    // otherwise compare equal to it.
    if (!answers_one(
            conn,
            "SELECT CASE WHEN EXISTS (SELECT 1 FROM DBA.RPPMTSCH WHERE SiteID = ? AND Sys = ?) THEN 1 ELSE 0 "
            "END",
            {text(d.site), rt::Value::from_int(d.sys)}))
        return warn(refusal);
    rt::Decimal sum = sum_of(conn, "SELECT SUM(Amount) FROM DBA.RPPMTSCH WHERE SiteID = ? AND Sys = ?",
                             {text(d.site), rt::Value::from_int(d.sys)});
    rt::Decimal diff = h.net - sum;
    if (diff < rt::Decimal()) diff = -diff;
    // Both tests must hold: the amounts agree at two decimals and differ by no more than 0.005. A
    // net of 250.00 with instalments of 100.00 and 149.99 differs by 0.01 and is refused.
    if (cents(h.net) != cents(sum) || diff > rt::Decimal::parse("0.005").value()) return warn(refusal);
    return std::nullopt;
}

// Compares the document's net amount with its allocations when the login's setting for the kind
// asks for it. Documents approved in an opening period need no allocation at all.
MaybeRefusal allocated(db::Connection& conn, const ApprovalDocument& d, const ApprovalContext& ctx) {
    if (first_period(conn, ctx.period)) return std::nullopt;
    // Returns (4) and payments (14) have a setting each; any other kind that reaches this check
    // uses the adjustment setting.
    int must = d.trans_code == 4    ? ctx.must_allocate_ret
               : d.trans_code == 14 ? ctx.must_allocate_pmt
                                    : ctx.must_allocate_adj;
    Header h = header_of(conn, d);
    bool check = must == 1;
    // Setting 0 leaves allocation optional but not partial: a net of 500 passes with nothing
    // allocated and is refused with 200 allocated. Setting 1 compares even without allocations,
    // and any other value skips the comparison.
    if (must == 0)
        check = answers_one(
            conn,
            "SELECT CASE WHEN EXISTS (SELECT 1 FROM DBA.RPPMTALLOCATION WHERE TrNo = ?) THEN 1 ELSE 0 "
            "END",
            {text(h.trno)});
    if (!check) return std::nullopt;
    // Allocations are found through the document number, not through SiteID and Sys.
    rt::Decimal sum =
        sum_of(conn, "SELECT SUM(Amount) FROM DBA.RPPMTALLOCATION WHERE TrNo = ?", {text(h.trno)});
    if (cents(h.net) != cents(sum)) return warn("Access denied !|Amount is not fully allocated.");
    return std::nullopt;
}

// Applies only when the setup row has HdrCCMode 2; a missing row or another mode passes. All four
// header strings must then name an open cost centre.
MaybeRefusal header_cost_centres(db::Connection& conn, const ApprovalDocument& d, const ApprovalContext&) {
    auto st = conn.prepare(
        "SELECT HdrCCMode, Hdr1Name, Hdr2Name, Hdr3Name, Hdr4Name FROM DBA.QZSETUP WHERE ID = 1");
    if (!st->step()) return std::nullopt;
    if (rt::clip(st->column_as(0, rt::Value::Kind::Text).as_text()) != "2") return std::nullopt;
    std::string names[4];
    for (int k = 0; k < 4; ++k) names[k] = rt::clip(st->column_as(1 + k, rt::Value::Kind::Text).as_text());
    // The setup statement is released before header_of prepares its own; the names were copied out
    // above.
    st.reset();
    Header h = header_of(conn, d);
    for (int k = 0; k < 4; ++k) {
        // The field's position is the cost-centre number: String1 is looked up under CC_No 1 and
        // String4 under CC_No 4. A NULL Closed counts as open. An empty string gets no exemption
        // and needs a matching row like any other value.
        if (!answers_one(
                conn,
                "SELECT CASE WHEN EXISTS (SELECT 1 FROM DBA.GLCOSTCENTER WHERE CC_No = ? AND CC_ID = ? AND "
                "COALESCE(Closed, 0) = 0) THEN 1 ELSE 0 END",
                {rt::Value::from_int(k + 1), text(h.strings[k])}))
            return warn("Extra Field : " + names[k] + " must be in Cost Center Details");
    }
    return std::nullopt;
}

MaybeRefusal net_amount(db::Connection& conn, const ApprovalDocument& d, const ApprovalContext&) {
    Header h = header_of(conn, d);
    // Either amount being zero refuses, so a zero taxable amount stops the document even when its
    // net amount is not zero.
    if (h.taxable == rt::Decimal() || h.net == rt::Decimal())
        return warn("Cannot approve this transaction because net amount = 0", rt::Icon::Exclamation);
    return std::nullopt;
}

// Puts the four field tests in one query: a row comes back when at least one required field is
// blank. A field is required when its HT1 to HT4 assignment names the kind and the setup gives it
// a name with lookup 1.
MaybeRefusal extra_fields(db::Connection& conn, const ApprovalDocument& d, const ApprovalContext&) {
    const char* kind = kind_name(d.trans_code);
    if (!kind) return std::nullopt;
    std::string sql = "SELECT 1 FROM DBA.RPTRANSHDR a WHERE a.SiteID = ? AND a.Sys = ? AND (";
    // Only the loop's digits 1 to 4 are joined into the text; for 2 the term tests String2, 'HT2',
    // Hdr2Name and Hdr2Lookup. Each term adds one placeholder for the kind.
    for (int k = 1; k <= 4; ++k) {
        std::string n = std::to_string(k);
        if (k > 1) sql += " OR ";
        sql += "(COALESCE(a.String" + n +
               ", '') = '' AND EXISTS (SELECT 1 FROM DBA.QZHEADERTRANSACTION WHERE ID = 'HT" + n +
               "' AND Transcode = ?) AND EXISTS (SELECT 1 FROM DBA.QZSETUP WHERE ID = 1 AND COALESCE(Hdr" +
               n + "Name, '') <> '' AND Hdr" + n + "Lookup = 1))";
    }
    sql += ")";
    auto st = conn.prepare(sql);
    st->bind(1, text(d.site));
    st->bind(2, rt::Value::from_int(d.sys));
    // Parameters 1 and 2 are the document's key, so the four Transcode placeholders are 3 to 6,
    // all with the same name.
    for (int k = 0; k < 4; ++k) st->bind(3 + k, text(kind));
    if (st->step()) return warn("Access denied !|One or more extra fields has not been set.");
    return std::nullopt;
}

struct Checks {
    std::mutex mu;
    std::vector<ApprovalCheck> list;
    Checks() {
        // The gaps leave room for later checks, and 70 is kept for the caller's approval set. The
        // two checks at 60 have no kind in common, so a document meets at most one of them. An
        // invoice (3) runs 10, 40, 60, the approval set, 80 and 100.
        list = {
            {10, {}, "malformed number", malformed_number},
            {20, {13, 34}, "cost centres", cost_centres},
            {40, {3}, "invoice lines", invoice_lines},
            {60, {3, 13}, "scheduled", scheduled},
            {60, {4, 14, 34}, "allocated", allocated},
            {80, {3, 4}, "header cost centres", header_cost_centres},
            {90, {13, 34}, "net amount", net_amount},
            {100, {}, "extra fields", extra_fields},
        };
    }
};
// The list is built on the first call, so another source file can add a check during start-up
// without depending on the order in which files are initialised.
Checks& checks() {
    static Checks c;
    return c;
}

}  // namespace

// The name is the key: adding a check under an existing name replaces it whole, including its
// order and kinds, so registering twice does not run it twice.
void add_approval_check(ApprovalCheck check) {
    auto& c = checks();
    std::lock_guard lock(c.mu);
    for (auto& x : c.list)
        if (x.name == check.name) return void(x = std::move(check));
    c.list.push_back(std::move(check));
}

MaybeRefusal first_refusal(db::Connection& conn, const ApprovalDocument& doc, const ApprovalContext& ctx,
                           const std::function<MaybeRefusal()>& approval_set) {
    // The checks run on a copy, outside the lock, so slow queries do not hold up other callers and
    // a check may itself call add_approval_check without a deadlock.
    std::vector<ApprovalCheck> list;
    {
        auto& c = checks();
        std::lock_guard lock(c.mu);
        list = c.list;
    }
    std::stable_sort(list.begin(), list.end(),
                     [](const auto& a, const auto& b) { return a.order < b.order; });
    // Without a caller's function the set check counts as done, which keeps the empty
    // std::function from being called.
    bool set_checked = !approval_set;
    for (const auto& check : list) {
        // Tested before the kind filter, so the set check runs at its place even when the next
        // check does not apply to this document. The comparison is strict: a check of order 70
        // still runs before it.
        if (!set_checked && check.order > kApprovalSetCheckOrder) {
            set_checked = true;
            if (auto r = approval_set()) return r;
        }
        if (!check.kinds.empty() &&
            std::find(check.kinds.begin(), check.kinds.end(), doc.trans_code) == check.kinds.end())
            continue;
        if (auto r = check.run(conn, doc, ctx)) return r;
    }
    // Reached with the set check pending when no check in the list has an order above 70.
    if (!set_checked) return approval_set();
    return std::nullopt;
}

}  // namespace suite::dbproc
