// tax_number_scheme.cpp: the parts, schemes and pool serials of tax invoice
// numbers (see tax_number_scheme.h).
#include "debko/tax/tax_number_scheme.h"

#include <cstdio>

#include "appframe/errors.h"
#include "debko/dict/tables.h"
#include "runtime/date.h"
#include "runtime/message.h"
#include "runtime/numtext.h"
#include "suite/config.h"
#include "suite/sqltext.h"

namespace debko::taxno {

namespace {

// Builds and splits tax invoice numbers under an old and a new scheme, and keeps the pool of
// serials a user can take from. The settings read from the configuration decide the scheme of a
// tax date, and that answer goes as a flag into composing and splitting, so both need the same
// flag for one invoice. For a typed serial, serial_available only looks, ReserveTaxInvoiceNo takes
// it and release_serial undoes that. Query answers arrive in the shared DUM record and are read
// right after next().
rt::Value text(std::string_view s) {
    return rt::Value::from_text(std::string(rt::clip(s)));
}

// A start beyond the end gives an empty part, where substr alone would throw, so a number that is
// too short splits into blanks.
std::string part(const std::string& s, size_t from, size_t n) {
    return from < s.size() ? s.substr(from, n) : std::string();
}

}  // namespace

SchemeSettings read_scheme_settings() {
    SchemeSettings s;
    s.use_new =
        static_cast<rt::LONG>(rt::text_to_int(suite::GETCONFIG("AR_UseNewTaxNumbering", "G", "G", "1")));
    auto start = rt::parse_iso_date(rt::clip(suite::GETCONFIG("AR_StartDateNewTax", "G", "G", "2013-04-01")));
    // A setting that does not parse as an ISO date falls back to the same day as the setting's
    // default.
    s.new_start = start ? *start : rt::make_date(2013, 4, 1);
    return s;
}

bool new_scheme(const SchemeSettings& s, rt::LONG tax_date) {
    if (s.use_new == 0) return false;
    if (s.use_new == 1) return tax_date >= s.new_start;
    return true;
}

void ComposeTaxInvoiceNo(TaxNumberParts& p, bool new_scheme) {
    // Old scheme: 01, 0, branch 000, year 13 and sequence 00000001 give 010.000-13.00000001. The
    // new scheme uses neither branch nor year.
    std::string head = p.TaxTrCode_.str() + p.TaxNumber_.str() + ".";
    if (new_scheme)
        p.TaxInvoiceNo = head + p.Tax2Sequence_.str();
    else
        p.TaxInvoiceNo = head + p.BranchCode_.str() + "-" + p.TaxYear_.str() + "." + p.TaxSequence_.str();
}

void SplitTaxInvoiceNo(TaxNumberParts& p, bool new_scheme, const std::string& entity) {
    std::string n = p.TaxInvoiceNo.str();
    p.TaxTrCode_ = part(n, 0, 2);
    p.TaxNumber_ = part(n, 2, 1);
    if (new_scheme) {
        // In the new scheme the branch follows the 19 characters of the number itself, so it is
        // cut off here and TaxInvoiceNo keeps only what stands before it.
        p.BranchCode_ = rt::clip(part(n, 19, 3));
        p.TaxInvoiceNo = rt::clip(part(n, 0, 19));
        p.TaxYear_ = "";
        p.Tax2Sequence_ = "";
    } else {
        // Offsets 3 and 7 hold the separators: 010.000-13 gives branch 000 and year 13.
        p.BranchCode_ = part(n, 4, 3);
        p.TaxYear_ = part(n, 8, 2);
        p.TaxSequence_ = "";
    }
    suite::SqlReply q({"DUM:TextResult"});
    // Cleared first, so a failed query or a branch without a numbering row leaves no TaxID of an
    // earlier split.
    p.TaxID = "";
    if (q.send("SELECT TaxID FROM DBA.QZTAXINVOICENO WHERE EntityID = ? AND BranchCode = ?",
               {text(entity), text(p.BranchCode_.view())}) &&
        q.next())
        p.TaxID = DUM.TextResult.str();
}

rt::LONG LatestTaxDate(rt::LONG earliest) {
    if (earliest == 0) return 0;
    // The first day two months on, less one day: 15 November 2013 gives month 13, so January 2014,
    // and the result is 31 December 2013.
    int y = rt::date_year(earliest), m = rt::date_month(earliest) + 2;
    if (m > 12) {
        m -= 12;
        ++y;
    }
    return rt::make_date(y, m, 1) - 1;
}

std::optional<std::string> sequence_refusal(TaxNumberParts& p, const std::string& entity) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%08lld",
                  static_cast<long long>(rt::text_to_int(p.TaxSequence_.trimmed())));
    p.TaxSequence_ = buf;
    suite::SqlReply q;
    // Stays 0 when the query fails or finds no row, and then even sequence 0 is refused.
    rt::LONG last = 0;
    if (q.send("SELECT LastNo FROM DBA.QZTAXINVOICENO WHERE EntityID = ? AND BranchCode = ?",
               {text(entity), text(p.BranchCode_.view())}) &&
        q.next())
        last = DUM.LongResult;
    if (rt::text_to_int(p.TaxSequence_.view()) < last) return std::nullopt;
    return "Cannot use tax sequence: Tax sequence must be lower than tax invoice last no (" +
           std::to_string(last) + ")";
}

std::optional<bool> serial_available(const std::string& entity, const std::string& branch, int year,
                                     const std::string& serial) {
    suite::SqlReply q;
    // The year is known only to the code table, hence the join.
    if (!q.send("SELECT COUNT(*) FROM DBA.QZNEWTAXINVOICENO n JOIN DBA.QZTAXINVOICECODE c ON c.No_ = n.No_ "
                "WHERE n.EntityID = ? AND n.BranchCode = ? AND c.Year = ? AND n.TaxInvNo = ? AND "
                "(n.Used_ IS NULL OR n.Used_ = 0)",
                {text(entity), text(branch), rt::Value::from_int(year), text(serial)}))
        return std::nullopt;
    q.next();
    return DUM.LongResult > 0;
}

bool ReserveTaxInvoiceNo(const std::string& entity, const std::string& branch, const std::string& serial) {
    // Free to taken in one statement: of two users only the one whose update
    // finds the serial still free changes the row, and only it reads a row back.
    suite::SqlReply q;
    // A failed statement and a serial already taken both give false.
    if (!q.send("UPDATE DBA.QZNEWTAXINVOICENO SET Used_ = 1, Last_Modified = ? WHERE EntityID = ? AND "
                "BranchCode = "
                "? AND TaxInvNo = ? AND (Used_ IS NULL OR Used_ = 0) RETURNING 1",
                {rt::Value::from_datetime(rt::today(), rt::clock_time()), text(entity), text(branch),
                 text(serial)}))
        return false;
    return q.next() && DUM.LongResult == 1;
}

void release_serial(const std::string& entity, const std::string& branch, const std::string& serial) {
    // Used_ = 1 in the condition makes a second release change nothing. A failure is shown to the
    // user, not returned.
    suite::SqlReply q;
    if (!q.send(
            "NoResultCall UPDATE DBA.QZNEWTAXINVOICENO SET Used_ = 0 WHERE EntityID = ? AND BranchCode = ? "
            "AND TaxInvNo = ? AND Used_ = 1",
            {text(entity), text(branch), text(serial)}))
        rt::message("Update DBA.QZNewTaxInvoiceNo error = " + af::FILEERROR());
}

// The query answers 0 only for a low pool. Multiplying before the division keeps the share from
// being cut to 0: 3 free of 16 give 300 / 16 = 18, low; 1 of 5 gives 20, not low.
std::optional<bool> pool_low(const std::string& entity, const std::string& branch, int year) {
    suite::SqlReply q;
    // An empty pool has no share to compare: no warning.
    if (!q.send(
            "SELECT CASE WHEN COUNT(*) = 0 THEN 1 WHEN SUM(CASE WHEN n.Used_ IS NULL OR n.Used_ = 0 THEN 1 "
            "ELSE 0 END) * 100 / COUNT(*) >= 20 THEN 1 ELSE 0 END FROM DBA.QZNEWTAXINVOICENO n JOIN "
            "DBA.QZTAXINVOICECODE c ON c.No_ = n.No_ WHERE n.EntityID = ? AND n.BranchCode = ? AND c.Year = "
            "?",
            {text(entity), text(branch), rt::Value::from_int(year)}))
        return std::nullopt;
    q.next();
    return DUM.LongResult == 0;
}

}  // namespace debko::taxno
