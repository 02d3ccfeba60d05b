// ARFXGLAdvAllocation.cpp: DBA.ARFXGLAdvAllocation(site, sys, advance line no,
// deduction line no, advance no, entity, period, login, batch) books the
// realised exchange difference of one advance allocation, the way
// ARFXGLMovement books that of a payment allocation: the amount is worth Rate
// units of the entity's home currency per unit at the advance document's rate
// period and at the deduction document's; when the two home values differ, an
// unposted journal of the realised journal type between the customer's AR
// account and its realised exchange account goes into the batch, and its
// number into the row's JournalNo. A repeated call replaces the row's
// unposted journal; a posted one stays. Rows of one line pair share one
// journal, for their sum. Called by fTDPtopay after every save.
#include <string>

#include "db/connection.h"
#include "runtime/date.h"
#include "runtime/decimal.h"
#include "runtime/strings.h"
#include "suite/dbproc/allocation.h"
#include "suite/dbproc/objects.h"
#include "suite/dbproc/registry.h"
#include "suite/exchange.h"

namespace suite::dbproc {

namespace {

std::string text_of(std::span<const rt::Value> args, size_t i) {
    const rt::Value& v = arg(args, i);
    return v.is_null() ? std::string() : std::string(rt::clip(v.as_text()));
}
// A null number reads as 0.
rt::LONG int_of(std::span<const rt::Value> args, size_t i) {
    const rt::Value& v = arg(args, i);
    return v.is_null() ? 0 : static_cast<rt::LONG>(v.as_int());
}
// A null column gives empty text, so a row that has no journal yet yields an empty old_journal.
std::string text_at(db::Statement& st, int i) {
    if (st.column(i).is_null()) return {};
    return std::string(rt::clip(st.column_as(i, rt::Value::Kind::Text).as_text()));
}
// Null becomes 0, which lets the account check in book treat an unset account and a missing one
// alike.
int64_t int_at(db::Statement& st, int i) {
    return st.column(i).is_null() ? 0 : st.column_as(i, rt::Value::Kind::Int).as_int();
}

constexpr const char* kNoType = "Cannot allocate invoice because AR Realized Journal Type is not valid";

// Works in two halves: first it reads the allocation, both rates and the journal setup, refusing
// on whatever is missing; only then does it remove the old journal and write the new one. Keep new
// checks in the first half, so that a refusal comes before the old journal is touched.
Reply book(db::Connection& conn, std::span<const rt::Value> args) {
    const std::string site = text_of(args, 0);
    const rt::LONG sys = int_of(args, 1);
    const rt::LONG adv_line = int_of(args, 2);
    const rt::LONG line = int_of(args, 3);
    const std::string adv_trno = text_of(args, 4);
    const std::string entity = text_of(args, 5);
    const rt::LONG period = int_of(args, 6);
    const std::string login = text_of(args, 7);
    const std::string batch = text_of(args, 8);
    // The order follows the placeholders of `where` and of the select below, not the argument
    // order: the deduction line comes before the advance number and the advance line.
    const std::vector<rt::Value> key{rt::Value::from_text(site), rt::Value::from_int(sys),
                                     rt::Value::from_int(line), rt::Value::from_text(adv_trno),
                                     rt::Value::from_int(adv_line)};
    // Starts with a space because it is appended to an UPDATE. That statement's own JournalNo
    // placeholder comes first, so the new number must be bound ahead of the key.
    const std::string where =
        " WHERE SiteID = ? AND Sys = ? AND LineNo = ? AND AdvTrNo = ? AND AdvLineNo = ?";

    // Adds up the rows of the line pair; d is the deduction document and v the advance. MAX only
    // serves to pick a value next to the SUM. Without the HAVING, an aggregate over no rows would
    // still return one row of nulls, and the early return for a missing allocation would not be
    // reached.
    auto st = conn.prepare(
        "SELECT SUM(a.Amount), MAX(a.JournalNo), MAX(d.XRPeriod), MAX(d.CurrencyID), MAX(d.CustID), "
        "MAX(v.XRPeriod) "
        "FROM DBA.RPADVALLOCATION a JOIN DBA.RPTRANSHDR d ON d.SiteID = a.SiteID AND d.Sys = a.Sys "
        "JOIN DBA.RPTRANSHDR v ON v.TrNo = a.AdvTrNo "
        "WHERE a.SiteID = ? AND a.Sys = ? AND a.LineNo = ? AND a.AdvTrNo = ? AND a.AdvLineNo = ? "
        "HAVING COUNT(*) > 0");
    for (size_t i = 0; i < key.size(); ++i) st->bind(static_cast<int>(i + 1), key[i]);
    if (!st->step()) return Reply{};
    const rt::Decimal amount = st->column_as(0, rt::Value::Kind::Decimal, 4).as_decimal();
    const std::string old_journal = text_at(*st, 1);
    const rt::LONG deduction_period = static_cast<rt::LONG>(int_at(*st, 2));
    const std::string currency = text_at(*st, 3);
    const std::string customer = text_at(*st, 4);
    const rt::LONG advance_period = static_cast<rt::LONG>(int_at(*st, 5));
    st.reset();

    auto home =
        conn.query_value("SELECT Ccy1 FROM DBA.QZENTITY WHERE EntityID = ?", {rt::Value::from_text(entity)});
    if (!home || home->is_null()) throw Refusal("Entity " + entity + " not found.");
    const std::string ccy1(rt::clip(home->as_text()));
    auto advance_rate = fx::home_rate(conn, advance_period, ccy1, currency);
    auto deduction_rate = fx::home_rate(conn, deduction_period, ccy1, currency);
    // When both rates are missing, the message names the advance's period.
    if (!advance_rate || !deduction_rate)
        throw Refusal("No rate of " + currency + " in rate period " +
                      std::to_string(advance_rate ? deduction_period : advance_period) + ".");
    // Each home value is brought to four decimals before subtracting, so the difference is between
    // two amounts as they would be booked. For 100 at 1.25 and 1.20 it is 125.0000 - 120.0000 =
    // 5.0000.
    const rt::Decimal diff = (amount * *advance_rate).rescale(4) - (amount * *deduction_rate).rescale(4);
    // False means the old journal stays and the rows keep its number; true means JournalNo has
    // been overwritten and a new journal may be written.
    auto clear_journal = [&] {
        if (allocation::drop_unposted_journal(conn, old_journal)) return false;
        std::vector<rt::Value> p{rt::Value::from_text("")};
        p.insert(p.end(), key.begin(), key.end());
        conn.execute("UPDATE DBA.RPADVALLOCATION SET JournalNo = ?" + where, p);
        return true;
    };
    // Equal home values need no journal, but one from an earlier call, made when the amount or
    // rates differed, must still go. Whether it could be removed makes no difference here.
    if (diff.is_zero()) {
        clear_journal();
        return Reply{};
    }

    auto type = conn.query_value("SELECT RealizedJournalType FROM DBA.ARTABLENAMES WHERE ID = 1");
    const std::string jtype = type && !type->is_null() ? std::string(rt::clip(type->as_text())) : "";
    if (jtype.empty()) throw Refusal(kNoType);
    // Tests for the row, not the value: a type whose CL is null is still valid and passes 0 to
    // next_journal_no.
    auto length = conn.query_value(
        "SELECT CL FROM DBA.GLJOURNALTYPE WHERE JournalType = ? AND System_ = 1 AND COALESCE(Budget_, 0) = 0",
        {rt::Value::from_text(jtype)});
    if (!length) throw Refusal(kNoType);
    if (!conn.query_value("SELECT 1 FROM DBA.GLBATCH WHERE BatchID = ?", {rt::Value::from_text(batch)}))
        throw Refusal("Batch ID not found");
    auto acc = conn.prepare(
        "SELECT g.AR_Acc, g.AR_REALIZED FROM DBA.ARCUSTOMER c JOIN DBA.ARGLGROUPDTL g ON g.ID = c.GL_GroupID "
        "AND g.EntityID = ? WHERE c.CustID = ?");
    acc->bind(1, rt::Value::from_text(entity));
    acc->bind(2, rt::Value::from_text(customer));
    // Stay 0 when the customer has no group line for this entity, so the check below refuses that
    // case as well.
    int64_t receivable = 0, realized = 0;
    if (acc->step()) {
        receivable = int_at(*acc, 0);
        realized = int_at(*acc, 1);
    }
    acc.reset();
    if (receivable == 0 || realized == 0)
        throw Refusal("The AR or realised exchange account of customer " + customer + " is not set.");
    // Has to come before the new journal is numbered and inserted; otherwise a journal that must
    // stay would get a second one beside it for the same difference.
    if (!clear_journal()) return Reply{};

    // MAX(Sys) + 1 would give two concurrent sessions the same number. The advisory lock is held
    // until the transaction ends, and ARFXGLMovement takes it under the same key, so the two
    // procedures also wait for each other.
    if (conn.engine() == db::Engine::PostgreSQL)
        conn.execute("SELECT pg_advisory_xact_lock(hashtext('DBA.GLTRHDR.Sys'))");
    auto sys_v = conn.query_value("SELECT COALESCE(MAX(Sys), 0) + 1 FROM DBA.GLTRHDR");
    const int64_t gl_sys = sys_v ? sys_v->as_int() : 1;
    const std::string journal_no =
        allocation::next_journal_no(conn, jtype, length->is_null() ? 0 : length->as_int());
    conn.execute(
        "INSERT INTO DBA.GLTRHDR (Sys, JournalNo, JournalType, PeriodID, EntityID, BatchID, PostDate, "
        "Posted, "
        "PostedBy) VALUES (?, ?, ?, ?, ?, ?, ?, 0, ?)",
        {rt::Value::from_int(gl_sys), rt::Value::from_text(journal_no), rt::Value::from_text(jtype),
         rt::Value::from_int(period), rt::Value::from_text(entity), rt::Value::from_text(batch),
         rt::Value::from_datetime(rt::today(), rt::clock_time()), rt::Value::from_text(login)});
    // Debit and Credit are never negative: the sign of the difference picks the side and `size`
    // carries the amount. `gain` means the advance is worth more in home currency than the
    // deduction.
    const rt::Decimal size = diff.abs();
    const rt::Decimal zero;
    const bool gain = diff.sign() > 0;
    // Amount is fixed at 0; the home difference sits in Debit or Credit, while CurrencyID is still
    // the document's currency.
    const char* row =
        "INSERT INTO DBA.GLTRDTL (Sys, Line, COAID, Debit, Credit, Amount, CurrencyID) VALUES (?, ?, ?, ?, "
        "?, 0, ?)";
    conn.execute(row, {rt::Value::from_int(gl_sys), rt::Value::from_int(1), rt::Value::from_int(receivable),
                       rt::Value::from_decimal(gain ? size : zero),
                       rt::Value::from_decimal(gain ? zero : size), rt::Value::from_text(currency)});
    conn.execute(row, {rt::Value::from_int(gl_sys), rt::Value::from_int(2), rt::Value::from_int(realized),
                       rt::Value::from_decimal(gain ? zero : size),
                       rt::Value::from_decimal(gain ? size : zero), rt::Value::from_text(currency)});
    // Marks every row of the line pair, and the MAX(JournalNo) of the next call finds the journal
    // to replace through it.
    std::vector<rt::Value> p{rt::Value::from_text(journal_no)};
    p.insert(p.end(), key.begin(), key.end());
    conn.execute("UPDATE DBA.RPADVALLOCATION SET JournalNo = ?" + where, p);
    return Reply{};
}

}  // namespace

void register_ARFXGLAdvAllocation() {
    define("ARFXGLAdvAllocation", book);
}

}  // namespace suite::dbproc
