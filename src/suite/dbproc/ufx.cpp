// ufx.cpp: the revaluation of AR's open foreign-currency balances (see ufx.h).
#include "suite/dbproc/ufx.h"

#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <vector>

#include "runtime/date.h"
#include "runtime/decimal.h"
#include "runtime/strings.h"
#include "suite/dbproc/registry.h"

namespace suite::dbproc::ufx {

namespace {

const rt::Decimal kCent = rt::Decimal::from_units(1, 2);

std::string text_at(db::Statement& st, int i) {
    return std::string(rt::clip(st.column_as(i, rt::Value::Kind::Text).as_text()));
}

struct Entity {
    std::string id, home, type, batch;
};

std::vector<Entity> entities(db::Connection& conn) {
    std::vector<Entity> out;
    auto st = conn.prepare("SELECT EntityID, Ccy1, AR_UFXType, BatchID FROM DBA.QZENTITY ORDER BY EntityID");
    while (st->step()) out.push_back({text_at(*st, 0), text_at(*st, 1), text_at(*st, 2), text_at(*st, 3)});
    return out;
}

// One customer group's balance in one currency.
struct Balance {
    rt::Decimal amount;  // in the currency, debit positive
    rt::Decimal booked;  // in the home currency at the documents' own rates
    bool booked_known = true;
};
using Key = std::pair<std::string, std::string>;  // GL group, currency

// The entity's posted, not void documents of the closing kinds up to the
// period in a foreign currency, summed per group and currency in one pass.
std::map<Key, Balance> balances(db::Connection& conn, const Entity& e, rt::LONG period) {
    std::map<Key, Balance> out;
    auto st = conn.prepare(
        "SELECT COALESCE(c.GL_GroupID, ''), a.CurrencyID, a.TransCode, a.NetAmt, x.Rate FROM DBA.RPTRANSHDR "
        "a "
        "LEFT JOIN DBA.ARCUSTOMER c ON c.CustID = a.CustID "
        "LEFT JOIN DBA.QZXRATE x ON x.XRPeriod = a.XRPeriod AND x.Ccy1 = a.CurrencyID AND x.Ccy2 = ? "
        "WHERE a.EntityID = ? AND a.PeriodID <= ? AND a.Posted = 1 AND COALESCE(a.Void_, 0) = 0 "
        "AND a.TransCode IN (3, 4, 13, 14, 34) AND a.CurrencyID <> ?");
    st->bind(1, rt::Value::from_text(e.home));
    st->bind(2, rt::Value::from_text(e.id));
    st->bind(3, rt::Value::from_int(period));
    st->bind(4, rt::Value::from_text(e.home));
    while (st->step()) {
        Balance& b = out[{text_at(*st, 0), text_at(*st, 1)}];
        int code = static_cast<int>(st->column_as(2, rt::Value::Kind::Int).as_int());
        rt::Decimal net = st->column_as(3, rt::Value::Kind::Decimal, 4).as_decimal();
        if (code == 4 || code == 14 || code == 34) net = -net;
        b.amount += net;
        if (st->column(4).is_null()) {
            b.booked_known = false;
            continue;
        }
        b.booked += rt::ROUND(
            net * rt::Decimal::from_double(st->column_as(4, rt::Value::Kind::Real).as_real()), kCent);
    }
    for (auto it = out.begin(); it != out.end();)
        it = it->second.amount.is_zero() ? out.erase(it) : std::next(it);
    return out;
}

rt::LONG closing_rate_of(db::Connection& conn, rt::LONG period) {
    auto v = conn.query_value("SELECT COALESCE(ClosingRateID, 0) FROM DBA.QZPERIOD WHERE PeriodID = ?",
                              {rt::Value::from_int(period)});
    return v ? static_cast<rt::LONG>(v->as_int()) : 0;
}

std::optional<double> rate(db::Connection& conn, rt::LONG rate_period, const std::string& ccy,
                           const std::string& home) {
    db::Statement& st =
        conn.cached("SELECT Rate FROM DBA.QZXRATE WHERE XRPeriod = ? AND Ccy1 = ? AND Ccy2 = ?");
    st.bind(1, rt::Value::from_int(rate_period));
    st.bind(2, rt::Value::from_text(ccy));
    st.bind(3, rt::Value::from_text(home));
    std::optional<double> r;
    if (st.step() && !st.column(0).is_null()) r = st.column_as(0, rt::Value::Kind::Real).as_real();
    st.reset();
    if (r && *r <= 0) r.reset();
    return r;
}

std::string missing_of(db::Connection& conn, const Entity& e, const std::map<Key, Balance>& open,
                       rt::LONG rate_period) {
    std::set<std::string> missing;
    for (const auto& [key, b] : open)
        if (!rate(conn, rate_period, key.second, e.home)) missing.insert(key.second);
    std::string out;
    for (const auto& c : missing) out += (out.empty() ? "" : ", ") + c;
    return out;
}

struct GroupAccounts {
    long ar = 0, unrealised = 0;
};

GroupAccounts accounts(db::Connection& conn, const std::string& group, const std::string& entity) {
    db::Statement& st = conn.cached(
        "SELECT COALESCE(AR_Acc, 0), COALESCE(AP_UNREALIZED, 0) FROM DBA.ARGLGROUPDTL WHERE ID = ? AND "
        "EntityID = ?");
    st.bind(1, rt::Value::from_text(group));
    st.bind(2, rt::Value::from_text(entity));
    GroupAccounts g;
    if (st.step()) {
        g.ar = static_cast<long>(st.column_as(0, rt::Value::Kind::Int).as_int());
        g.unrealised = static_cast<long>(st.column_as(1, rt::Value::Kind::Int).as_int());
    }
    st.reset();
    return g;
}

struct Line {
    long coaid;
    rt::Decimal debit, credit;
    std::string currency;
};

}  // namespace

std::string missing_currencies(db::Connection& conn, const std::string& entity, rt::LONG period,
                               rt::LONG rate_period) {
    for (const Entity& e : entities(conn))
        if (e.id == entity) return missing_of(conn, e, balances(conn, e, period), rate_period);
    return {};
}

long create_all(db::Connection& conn, rt::LONG period, const std::string& login) {
    rt::LONG rate_period = closing_rate_of(conn, period);
    if (rate_period == 0)
        throw Refusal("Closing rate for period " + std::to_string(period) + " is not available.");
    // The journal numbering in turn with posting.
    if (conn.engine() == db::Engine::PostgreSQL)
        conn.execute("SELECT pg_advisory_xact_lock(hashtext('DBA.GLTRHDR.Sys'))");

    struct Plan {
        Entity e;
        std::vector<Line> lines;
    };
    std::vector<Plan> plans;
    for (const Entity& e : entities(conn)) {
        if (e.type.empty() || e.batch.empty())
            throw Refusal(
                "Failed creating AR Unrealized Forex Gain/Loss Journal with blank Journal Type or Batch "
                "ID in entity setting.");
        auto open = balances(conn, e, period);
        std::string missing = missing_of(conn, e, open, rate_period);
        if (!missing.empty())
            throw Refusal("Failed creating AR Unrealized Forex Gain/Loss Journal with closing rate " +
                          std::to_string(rate_period) +
                          ".|Rate is not available for the following currency: " + missing);
        Plan plan{e, {}};
        for (const auto& [key, b] : open) {
            if (!b.booked_known)
                throw Refusal("No exchange rate of a posted " + key.second + " document in entity " + e.id +
                              ".");
            rt::Decimal diff =
                rt::ROUND(b.amount * rt::Decimal::from_double(*rate(conn, rate_period, key.second, e.home)),
                          kCent) -
                b.booked;
            if (diff.is_zero()) continue;
            GroupAccounts g = accounts(conn, key.first, e.id);
            if (g.ar == 0 || g.unrealised == 0)
                throw Refusal("The AR or unrealized exchange account of customer group " + key.first +
                              " in entity " + e.id + " is not set.");
            rt::Decimal gain = diff.abs();
            // A gain raises the receivable; a loss lowers it.
            if (diff.sign() > 0) {
                plan.lines.push_back({g.ar, gain, {}, key.second});
                plan.lines.push_back({g.unrealised, {}, gain, key.second});
            } else {
                plan.lines.push_back({g.unrealised, gain, {}, key.second});
                plan.lines.push_back({g.ar, {}, gain, key.second});
            }
        }
        plans.push_back(std::move(plan));
    }

    rt::LONG today = rt::today(), now = rt::clock_time();
    long booked = 0;
    for (const Plan& plan : plans) {
        const rt::Value p = rt::Value::from_int(period), ent = rt::Value::from_text(plan.e.id);
        // The entity's earlier run of the period gives way to this one.
        const char* earlier =
            " WHERE PeriodID = ? AND EntityID = ? AND SourceModule IS NULL AND JournalType IN (SELECT "
            "JournalType "
            "FROM DBA.GLJOURNALTYPE WHERE UFX_ = 1 AND SystemType = 'AR')";
        conn.execute(
            std::string("DELETE FROM DBA.GLTRDTL WHERE Sys IN (SELECT Sys FROM DBA.GLTRHDR") + earlier + ")",
            {p, ent});
        conn.execute(std::string("DELETE FROM DBA.GLTRHDR") + earlier, {p, ent});
        auto next = conn.query_value("SELECT COALESCE(MAX(Sys), 0) + 1 FROM DBA.GLTRHDR");
        rt::LONG sys = next ? static_cast<rt::LONG>(next->as_int()) : 1;
        conn.execute(
            "INSERT INTO DBA.GLTRHDR (Sys, JournalNo, JournalType, PeriodID, EntityID, BatchID, PostDate, "
            "Posted, "
            "PostedBy) VALUES (?, ?, ?, ?, ?, ?, ?, 1, ?)",
            {rt::Value::from_int(sys), rt::Value::from_text("UFX" + std::to_string(period)),
             rt::Value::from_text(plan.e.type), p, ent, rt::Value::from_text(plan.e.batch),
             rt::Value::from_datetime(today, now), rt::Value::from_text(login)});
        int line = 0;
        for (const Line& l : plan.lines)
            conn.execute(
                "INSERT INTO DBA.GLTRDTL (Sys, Line, COAID, Debit, Credit, Amount, CurrencyID) VALUES (?, ?, "
                "?, ?, "
                "?, 0, ?)",
                {rt::Value::from_int(sys), rt::Value::from_int(++line), rt::Value::from_int(l.coaid),
                 rt::Value(l.debit), rt::Value(l.credit), rt::Value::from_text(l.currency)});
        if (!plan.lines.empty()) ++booked;
        conn.execute("DELETE FROM DBA.QZCALCULATEUFXLOG WHERE AppID = 'AR' AND PeriodID = ? AND EntityID = ?",
                     {p, ent});
        conn.execute(
            "INSERT INTO DBA.QZCALCULATEUFXLOG (AppID, PeriodID, EntityID, Reprocess_) VALUES ('AR', ?, ?, "
            "0)",
            {p, ent});
    }
    return booked;
}

}  // namespace suite::dbproc::ufx
