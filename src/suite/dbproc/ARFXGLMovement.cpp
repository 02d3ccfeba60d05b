// ARFXGLMovement.cpp: DBA.ARFXGLMovement(schedule site, schedule sys, schedule
// no, allocation no, entity, period, login, batch) books the realised exchange
// difference of one allocation. The allocated amount is worth Rate units of
// the entity's home currency per unit (QZXRATE, home to the document
// currency) at the paying document's rate period and at the invoice's; when
// the two home values differ, an unposted journal of the realised journal
// type (ARTABLENAMES; a system type, not a budget one) between the customer's AR account and its realised
// exchange account, numbered from the type's counter, goes into the batch,
// and its number into the allocation's GLJournalNo. A repeated call replaces
// the allocation's unposted journal; a posted one is left as it is. No
// allocation (number 0 or not found) does nothing. Called after every
// completion of an after-approval allocation form.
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
rt::LONG int_of(std::span<const rt::Value> args, size_t i) {
    const rt::Value& v = arg(args, i);
    return v.is_null() ? 0 : static_cast<rt::LONG>(v.as_int());
}
std::string text_at(db::Statement& st, int i) {
    return std::string(rt::clip(st.column_as(i, rt::Value::Kind::Text).as_text()));
}
int64_t int_at(db::Statement& st, int i) {
    return st.column(i).is_null() ? 0 : st.column_as(i, rt::Value::Kind::Int).as_int();
}

constexpr const char* kNoType = "Cannot allocate invoice because AR Realized Journal Type is not valid";

}  // namespace

void register_ARFXGLMovement() {
    define("ARFXGLMovement", [](db::Connection& conn, std::span<const rt::Value> args) {
        const rt::LONG no = int_of(args, 3);
        const std::string entity = text_of(args, 4);
        const rt::LONG period = int_of(args, 5);
        const std::string login = text_of(args, 6);
        const std::string batch = text_of(args, 7);
        if (no == 0) return Reply{};

        const std::string lock = conn.engine() == db::Engine::PostgreSQL ? " FOR UPDATE OF a" : "";
        db::Statement& st = conn.cached(
            "SELECT a.Amount, a.GLJournalNo, p.XRPeriod, p.CurrencyID, i.XRPeriod, i.CustID "
            "FROM DBA.RPPMTALLOCATION a JOIN DBA.RPTRANSHDR p ON p.TrNo = a.TrNo "
            "JOIN DBA.RPTRANSHDR i ON i.SiteID = a.SchSiteID AND i.Sys = a.SchSys WHERE a.No_ = ?" +
            lock);
        st.bind(1, rt::Value::from_int(no));
        if (!st.step()) {
            st.reset();
            return Reply{};
        }
        const rt::Decimal amount = st.column_as(0, rt::Value::Kind::Decimal, 4).as_decimal();
        const std::string old_journal = text_at(st, 1);
        const rt::LONG pay_period = static_cast<rt::LONG>(int_at(st, 2));
        const std::string currency = text_at(st, 3);
        const rt::LONG inv_period = static_cast<rt::LONG>(int_at(st, 4));
        const std::string customer = text_at(st, 5);
        st.reset();

        auto home = conn.query_value("SELECT Ccy1 FROM DBA.QZENTITY WHERE EntityID = ?",
                                     {rt::Value::from_text(entity)});
        if (!home || home->is_null()) throw Refusal("Entity " + entity + " not found.");
        const std::string ccy1(rt::clip(home->as_text()));
        auto paid_rate = fx::home_rate(conn, pay_period, ccy1, currency);
        auto invoiced_rate = fx::home_rate(conn, inv_period, ccy1, currency);
        if (!paid_rate || !invoiced_rate)
            throw Refusal("No rate of " + currency + " in rate period " +
                          std::to_string(paid_rate ? inv_period : pay_period) + ".");
        const rt::Decimal diff = (amount * *paid_rate).rescale(4) - (amount * *invoiced_rate).rescale(4);
        auto clear_journal = [&] {
            if (allocation::drop_unposted_journal(conn, old_journal)) return false;
            conn.execute("UPDATE DBA.RPPMTALLOCATION SET GLJournalNo = '' WHERE No_ = ?",
                         {rt::Value::from_int(no)});
            return true;
        };
        if (diff.is_zero()) {
            clear_journal();
            return Reply{};
        }

        auto type = conn.query_value("SELECT RealizedJournalType FROM DBA.ARTABLENAMES WHERE ID = 1");
        const std::string jtype = type && !type->is_null() ? std::string(rt::clip(type->as_text())) : "";
        if (jtype.empty()) throw Refusal(kNoType);
        auto length = conn.query_value(
            "SELECT CL FROM DBA.GLJOURNALTYPE WHERE JournalType = ? AND System_ = 1 AND COALESCE(Budget_, 0) "
            "= 0",
            {rt::Value::from_text(jtype)});
        if (!length) throw Refusal(kNoType);
        if (!conn.query_value("SELECT 1 FROM DBA.GLBATCH WHERE BatchID = ?", {rt::Value::from_text(batch)}))
            throw Refusal("Batch ID not found");

        db::Statement& acc = conn.cached(
            "SELECT g.AR_Acc, g.AR_REALIZED FROM DBA.ARCUSTOMER c JOIN DBA.ARGLGROUPDTL g ON g.ID = "
            "c.GL_GroupID "
            "AND g.EntityID = ? WHERE c.CustID = ?");
        acc.bind(1, rt::Value::from_text(entity));
        acc.bind(2, rt::Value::from_text(customer));
        int64_t receivable = 0, realized = 0;
        if (acc.step()) {
            receivable = int_at(acc, 0);
            realized = int_at(acc, 1);
        }
        acc.reset();
        if (receivable == 0 || realized == 0)
            throw Refusal("The AR or realised exchange account of customer " + customer + " is not set.");

        // A second call for an unchanged allocation keeps its journal as it is.
        const rt::Decimal size = diff.abs();
        const rt::Decimal zero;
        const bool gain = diff.sign() > 0;
        if (!old_journal.empty()) {
            auto same = conn.query_value(
                "SELECT 1 FROM DBA.GLTRHDR h JOIN DBA.GLTRDTL d ON d.Sys = h.Sys AND d.Line = 1 "
                "WHERE h.JournalNo = ? AND COALESCE(h.Posted, 0) = 0 AND h.BatchID = ? AND h.PeriodID = ? "
                "AND h.EntityID = ? AND d.COAID = ? AND d.Debit = ? AND d.Credit = ?",
                {rt::Value::from_text(old_journal), rt::Value::from_text(batch), rt::Value::from_int(period),
                 rt::Value::from_text(entity), rt::Value::from_int(receivable),
                 rt::Value::from_decimal(gain ? size : zero), rt::Value::from_decimal(gain ? zero : size)});
            if (same) return Reply{};
        }
        if (!clear_journal()) return Reply{};

        if (conn.engine() == db::Engine::PostgreSQL)
            conn.execute("SELECT pg_advisory_xact_lock(hashtext('DBA.GLTRHDR.Sys'))");
        auto sys_v = conn.query_value("SELECT COALESCE(MAX(Sys), 0) + 1 FROM DBA.GLTRHDR");
        const int64_t sys = sys_v ? sys_v->as_int() : 1;
        const std::string journal_no =
            allocation::next_journal_no(conn, jtype, length->is_null() ? 0 : length->as_int());
        conn.execute(
            "INSERT INTO DBA.GLTRHDR (Sys, JournalNo, JournalType, PeriodID, EntityID, BatchID, PostDate, "
            "Posted, PostedBy) VALUES (?, ?, ?, ?, ?, ?, ?, 0, ?)",
            {rt::Value::from_int(sys), rt::Value::from_text(journal_no), rt::Value::from_text(jtype),
             rt::Value::from_int(period), rt::Value::from_text(entity), rt::Value::from_text(batch),
             rt::Value::from_datetime(rt::today(), rt::clock_time()), rt::Value::from_text(login)});
        // A gain when the paying document's home value is the larger.
        const char* line =
            "INSERT INTO DBA.GLTRDTL (Sys, Line, COAID, Debit, Credit, Amount, CurrencyID) "
            "VALUES (?, ?, ?, ?, ?, 0, ?)";
        conn.execute(line, {rt::Value::from_int(sys), rt::Value::from_int(1), rt::Value::from_int(receivable),
                            rt::Value::from_decimal(gain ? size : zero),
                            rt::Value::from_decimal(gain ? zero : size), rt::Value::from_text(currency)});
        conn.execute(line, {rt::Value::from_int(sys), rt::Value::from_int(2), rt::Value::from_int(realized),
                            rt::Value::from_decimal(gain ? zero : size),
                            rt::Value::from_decimal(gain ? size : zero), rt::Value::from_text(currency)});
        conn.execute("UPDATE DBA.RPPMTALLOCATION SET GLJournalNo = ? WHERE No_ = ?",
                     {rt::Value::from_text(journal_no), rt::Value::from_int(no)});
        return Reply{};
    });
}

}  // namespace suite::dbproc
