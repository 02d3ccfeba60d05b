// list_approval.cpp: the invoice list's approve checks (see list_approval.h).
#include "debko/invoice/list_approval.h"

#include <string>

#include "appframe/errors.h"
#include "db/connection.h"
#include "debko/dict/tables.h"
#include "runtime/strings.h"
#include "suite/config.h"
#include "suite/tables/tables.h"

namespace debko::invoice {

using approval::MaybeRefusal;
using approval::Refusal;

namespace {

db::Connection& conn() {
    return af::connection();
}
// The key is read from the RPT buffer at each call, so a check tests whichever invoice is loaded
// there at that moment.
rt::Value site() {
    return rt::Value::from_text(RPT.SiteID.str());
}
rt::Value sys() {
    return rt::Value::from_int(RPT.Sys);
}
Refusal warn(std::string message) {
    return {std::move(message), "Warning", rt::Icon::Hand};
}
// The CASE makes the query answer 1 or 0 whether or not the condition matches. The condition
// becomes part of the SQL text, so values belong in params, in the order of the question marks.
bool exists(std::string_view condition_sql, std::initializer_list<rt::Value> params) {
    auto v = conn().query_value(
        "SELECT CASE WHEN EXISTS (" + std::string(condition_sql) + ") THEN 1 ELSE 0 END", params);
    return v && !v->is_null() && v->as_int() == 1;
}
rt::Decimal cents(rt::Decimal d) {
    return d.rescale(2);
}

}  // namespace

MaybeRefusal number_not_provisional() {
    // An empty number passes, because the first character of an empty view is an empty view and
    // not a colon.
    if (RPT.TrNo.view().substr(0, 1) == ":")
        return warn("Cannot approve document with malformed transaction number (:nnn...).");
    return std::nullopt;
}

MaybeRefusal lines_present() {
    std::string opening(rt::clip(suite::GETCONFIG("TRVOS_InvoiceType", "G", "G", "")));
    // The setting must be non-empty to match. Otherwise a blank setting would equal a blank
    // invoice type and skip the line checks for it.
    if (!opening.empty() && std::string(RPT.TrType.trimmed()) == opening) return std::nullopt;
    return lines_present_every_type();
}

MaybeRefusal lines_present_every_type() {
    // This comes first because the quantity query below finds nothing on an invoice without lines
    // and would let it pass.
    if (!exists("SELECT 1 FROM DBA.VSUMRPTRANSDTL WHERE SiteID = ? AND Sys = ?", {site(), sys()}))
        return warn("Access denied !|Transaction detail is empty.");
    if (exists("SELECT 1 FROM DBA.RPTRANSDTL WHERE SiteID = ? AND Sys = ? AND QT = 0", {site(), sys()}))
        return warn("Access denied !|One or more item(s) has no quantity.");
    return std::nullopt;
}

MaybeRefusal advances_allocated() {
    // A line with Taxable -100 and allocations of 60 and 40 sums to 0 and passes; with the 60
    // alone, -40 is left and the invoice is refused. COALESCE counts a line without allocations as
    // 0, so it is refused too.
    if (exists(
            "SELECT 1 FROM DBA.RPTRANSDTL a JOIN DBA.INITEM b ON a.ItemID = b.ItemID JOIN DBA.INGLGROUP c ON "
            "b.GL_GroupID = c.ID WHERE a.SiteID = ? AND a.Sys = ? AND c.X = 2 AND a.Taxable < 0 AND "
            "ROUND(a.Taxable + COALESCE((SELECT SUM(x.Amount) FROM DBA.RPADVALLOCATION x WHERE x.SiteID = "
            "a.SiteID AND x.Sys = a.Sys AND x.LineNo = a.LineNo), 0), 4) <> 0",
            {site(), sys()}))
        return warn("Access denied !|One or more advance item is not fully allocated.");
    return std::nullopt;
}

MaybeRefusal CheckExtraFieldCostCentres() {
    return extra_field_cost_centres(nullptr);
}

MaybeRefusal extra_field_cost_centres(int* failed) {
    // Cleared before the early returns, so a caller reads 0 whenever no field was refused.
    if (failed) *failed = 0;
    auto st = conn().prepare(
        "SELECT HdrCCMode, Hdr1Name, Hdr2Name, Hdr3Name, Hdr4Name FROM DBA.QZSETUP WHERE ID = 1");
    if (!st->step()) return std::nullopt;
    if (rt::clip(st->column_as(0, rt::Value::Kind::Text).as_text()) != "2") return std::nullopt;
    std::string names[4];
    for (int k = 0; k < 4; ++k) names[k] = rt::clip(st->column_as(1 + k, rt::Value::Kind::Text).as_text());
    // The setup statement is released before the loop runs its own queries on the same connection.
    st.reset();
    const std::string values[4] = {RPT.String1.str(), RPT.String2.str(), RPT.String3.str(),
                                   RPT.String4.str()};
    // The position decides which cost centres count: String3 must match a row with CC_No 3. A null
    // Closed counts as open, and the first field that fails ends the check.
    for (int k = 0; k < 4; ++k) {
        // An empty field names no cost centre, so it is refused too.
        if (!exists(
                "SELECT 1 FROM DBA.GLCOSTCENTER WHERE CC_No = ? AND CC_ID = ? AND COALESCE(Closed, 0) = 0",
                {rt::Value::from_int(k + 1), rt::Value::from_text(std::string(rt::clip(values[k])))})) {
            if (failed) *failed = k + 1;
            return warn("Extra Field : " + names[k] + " must be in Cost Center Details");
        }
    }
    return std::nullopt;
}

MaybeRefusal schedule_equal_at_cents() {
    return schedule_full(false);
}

MaybeRefusal schedule_full(bool within_half_cent) {
    const char* refusal = "Access denied !|Amount is not fully scheduled.";
    // Without this test an invoice with NetAmt 0 and no schedule rows would pass, since the sum
    // below then stays 0.
    if (!exists("SELECT 1 FROM DBA.RPPMTSCH WHERE SiteID = ? AND Sys = ?", {site(), sys()}))
        return warn(refusal);
    auto v = conn().query_value("SELECT SUM(Amount) FROM DBA.RPPMTSCH WHERE SiteID = ? AND Sys = ?",
                                {site(), sys()});
    rt::Decimal sum;
    if (v && !v->is_null()) sum = db::convert_for_field(*v, rt::Value::Kind::Decimal, 4).as_decimal();
    rt::Decimal net(RPT.NetAmt);
    if (cents(net) != cents(sum)) return warn(refusal);
    // Two amounts can agree at two decimals and still lie more than half a cent apart. A gap of
    // exactly 0.005 is accepted.
    if (within_half_cent && (net - sum).abs() > rt::Decimal::parse("0.005").value()) return warn(refusal);
    return std::nullopt;
}

MaybeRefusal extra_fields_set() {
    // The query reads the stored header and not the buffer, so edits must be written before this
    // check can see them.
    std::string sql = "SELECT 1 FROM DBA.RPTRANSHDR a WHERE a.SiteID = ? AND a.Sys = ? AND (";
    for (int k = 1; k <= 4; ++k) {
        std::string n = std::to_string(k);
        if (k > 1) sql += " OR ";
        // For k = 2 this tests String2, the HT2 row and Hdr2Name with Hdr2Lookup. A blank field is
        // refused only when its HT row and its setup both ask for it.
        sql += "(COALESCE(a.String" + n +
               ", '') = '' AND EXISTS (SELECT 1 FROM DBA.QZHEADERTRANSACTION WHERE ID = 'HT" + n +
               "' AND Transcode = 'Sales Invoice') AND EXISTS (SELECT 1 FROM DBA.QZSETUP WHERE ID = 1 AND " +
               "COALESCE(Hdr" + n + "Name, '') <> '' AND Hdr" + n + "Lookup = 1))";
    }
    sql += ")";
    if (exists(sql, {site(), sys()}))
        return warn("Access denied !|One or more extra fields has not been set.");
    return std::nullopt;
}

const std::vector<ApproveStep>& list_checks_before_write() {
    // The list is built on the first call and then shared by reference; its order is the order of
    // the checks.
    static const std::vector<ApproveStep> steps = {
        {"malformed number", number_not_provisional},
        {"lines", lines_present},
        {"advances", advances_allocated},
        {"extra-field cost centres", CheckExtraFieldCostCentres},
    };
    return steps;
}

const std::vector<ApproveStep>& list_checks_after_write() {
    static const std::vector<ApproveStep> steps = {
        {"schedule", schedule_equal_at_cents},
        {"extra fields", extra_fields_set},
    };
    return steps;
}

}  // namespace debko::invoice
