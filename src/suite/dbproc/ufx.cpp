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
#include "suite/exchange.h"

namespace suite::dbproc::ufx {

namespace {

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

// What the receivables of one pair of accounts hold in one currency. Groups
// that share both accounts share one balance: the ledger cannot tell them apart.
struct Balance {
    rt::Decimal amount;  // open, in the currency, debit positive
    rt::Decimal booked;  // in the home currency: the documents at their own rates,
                         // the realised differences and the earlier periods' revaluations
    bool booked_known = true;
    std::string group;  // the first group of the pair, for messages
};
struct Key {
    long ar = 0, unrealised = 0;
    std::string currency;
    auto operator<=>(const Key&) const = default;
};

struct Balances {
    std::map<Key, Balance> by_key;
    std::map<std::string, GroupAccounts> groups;

    Balance& of(db::Connection& conn, const Entity& e, const std::string& group, const std::string& ccy) {
        auto g = groups.find(group);
        if (g == groups.end()) g = groups.emplace(group, accounts(conn, group, e.id)).first;
        Balance& b = by_key[{g->second.ar, g->second.unrealised, ccy}];
        if (b.group.empty()) b.group = group;
        return b;
    }
};

rt::Decimal decimal_at(db::Statement& st, int i) {
    return st.column(i).is_null() ? rt::Decimal() : st.column_as(i, rt::Value::Kind::Decimal, 4).as_decimal();
}

// The entity's posted, not void documents of the closing kinds up to the
// period in a foreign currency, each booked on receivables as its posting
// did: its net at its own rate, rounded to the cent.
void add_documents(db::Connection& conn, const Entity& e, rt::LONG period, Balances& out) {
    auto st = conn.prepare(
        "SELECT COALESCE(c.GL_GroupID, ''), a.CurrencyID, a.TransCode, a.NetAmt, x.Rate FROM DBA.RPTRANSHDR "
        "a "
        "LEFT JOIN DBA.ARCUSTOMER c ON c.CustID = a.CustID " +
        fx::rate_join("x", "a.XRPeriod", "?", "a.CurrencyID") +
        "WHERE a.EntityID = ? AND a.PeriodID <= ? AND a.Posted = 1 AND COALESCE(a.Void_, 0) = 0 "
        "AND a.TransCode IN (3, 4, 13, 14, 34) AND a.CurrencyID <> ?");
    st->bind(1, rt::Value::from_text(e.home));
    st->bind(2, rt::Value::from_text(e.id));
    st->bind(3, rt::Value::from_int(period));
    st->bind(4, rt::Value::from_text(e.home));
    struct Row {
        std::string group, currency;
        rt::Decimal net;
        std::optional<rt::Decimal> rate;
    };
    std::vector<Row> rows;
    while (st->step()) {
        Row r{text_at(*st, 0), text_at(*st, 1), decimal_at(*st, 3), std::nullopt};
        int code = static_cast<int>(st->column_as(2, rt::Value::Kind::Int).as_int());
        if (code == 4 || code == 14 || code == 34) r.net = -r.net;
        r.rate = fx::joined_rate(r.currency, e.home, st->column_as(4, rt::Value::Kind::Real));
        rows.push_back(std::move(r));
    }
    st.reset();
    for (const Row& r : rows) {
        Balance& b = out.of(conn, e, r.group, r.currency);
        b.amount += r.net;
        if (!r.rate)
            b.booked_known = false;
        else
            b.booked += fx::booked(r.net, *r.rate);
    }
}

// The realised differences booked up to the period when payments, credits
// and advances settled the entity's foreign documents: the receivables lines
// of the journals their allocations name, each journal once, to the group of
// the settled document's customer.
void add_realised(db::Connection& conn, const Entity& e, rt::LONG period, Balances& out) {
    const std::string journal =
        "JOIN DBA.GLTRHDR h ON h.JournalNo = {no} AND h.EntityID = ? AND h.PeriodID <= ? AND h.SourceModule "
        "IS NULL AND h.JournalType = (SELECT RealizedJournalType FROM DBA.ARTABLENAMES WHERE ID = 1) ";
    auto with = [&](const char* no) {
        std::string s = journal;
        s.replace(s.find("{no}"), 4, no);
        return s;
    };
    const std::string sql =
        "SELECT DISTINCT h.Sys, COALESCE(c.GL_GroupID, ''), i.CurrencyID FROM DBA.RPPMTALLOCATION a "
        "JOIN DBA.RPTRANSHDR i ON i.SiteID = a.SchSiteID AND i.Sys = a.SchSys "
        "LEFT JOIN DBA.ARCUSTOMER c ON c.CustID = i.CustID " +
        with("a.GLJournalNo") +
        "WHERE COALESCE(a.GLJournalNo, '') <> '' AND i.CurrencyID <> ? "
        "UNION SELECT DISTINCT h.Sys, COALESCE(c.GL_GroupID, ''), d.CurrencyID FROM DBA.RPADVALLOCATION a "
        "JOIN DBA.RPTRANSHDR d ON d.SiteID = a.SiteID AND d.Sys = a.Sys "
        "LEFT JOIN DBA.ARCUSTOMER c ON c.CustID = d.CustID " +
        with("a.JournalNo") + "WHERE COALESCE(a.JournalNo, '') <> '' AND d.CurrencyID <> ?";
    struct Found {
        rt::LONG sys;
        std::string group, currency;
    };
    std::vector<Found> found;
    std::set<rt::LONG> seen;
    {
        auto st = conn.prepare(sql);
        int i = 0;
        for (int part = 0; part < 2; ++part) {
            st->bind(++i, rt::Value::from_text(e.id));
            st->bind(++i, rt::Value::from_int(period));
            st->bind(++i, rt::Value::from_text(e.home));
        }
        while (st->step()) {
            auto sys = static_cast<rt::LONG>(st->column_as(0, rt::Value::Kind::Int).as_int());
            if (seen.insert(sys).second) found.push_back({sys, text_at(*st, 1), text_at(*st, 2)});
        }
    }
    for (const Found& f : found) {
        Balance& b = out.of(conn, e, f.group, f.currency);
        const long ar = out.groups[f.group].ar;
        db::Statement& st =
            conn.cached("SELECT SUM(Debit) - SUM(Credit) FROM DBA.GLTRDTL WHERE Sys = ? AND COAID = ?");
        st.bind(1, rt::Value::from_int(f.sys));
        st.bind(2, rt::Value::from_int(ar));
        if (st.step()) b.booked += decimal_at(st, 0);
        st.reset();
    }
}

constexpr const char* kUfxJournals =
    " WHERE PeriodID = ? AND EntityID = ? AND SourceModule IS NULL AND JournalType IN (SELECT JournalType "
    "FROM DBA.GLJOURNALTYPE WHERE UFX_ = 1 AND SystemType = 'AR')";

// The revaluations of the periods before: their journals' lines in pairs, the
// receivables line and its unrealised contra, so that each run books only what
// moved since the rate the period before left.
void add_earlier(db::Connection& conn, const Entity& e, rt::LONG period, Balances& out) {
    auto st = conn.prepare(
        "SELECT d.Sys, d.COAID, d.Debit, d.Credit, d.CurrencyID FROM DBA.GLTRHDR h JOIN DBA.GLTRDTL d ON "
        "d.Sys = h.Sys WHERE h.PeriodID < ? AND h.EntityID = ? AND h.SourceModule IS NULL AND h.JournalType "
        "IN (SELECT JournalType FROM DBA.GLJOURNALTYPE WHERE UFX_ = 1 AND SystemType = 'AR') "
        "ORDER BY d.Sys, d.Line");
    st->bind(1, rt::Value::from_int(period));
    st->bind(2, rt::Value::from_text(e.id));
    struct Row {
        rt::LONG sys;
        long coaid;
        rt::Decimal net;
        std::string currency;
    };
    std::vector<Row> rows;
    while (st->step())
        rows.push_back({static_cast<rt::LONG>(st->column_as(0, rt::Value::Kind::Int).as_int()),
                        static_cast<long>(st->column_as(1, rt::Value::Kind::Int).as_int()),
                        decimal_at(*st, 2) - decimal_at(*st, 3), text_at(*st, 4)});
    std::set<Key> known;
    for (const auto& [k, b] : out.by_key) known.insert(k);
    for (size_t i = 0; i + 1 < rows.size();) {
        const Row &x = rows[i], &y = rows[i + 1];
        if (x.sys != y.sys) {
            ++i;  // an odd line out: pairs start again with the next journal
            continue;
        }
        i += 2;
        // The receivables line comes first; journals of older runs put a loss's contra first.
        Key k{x.coaid, y.coaid, x.currency};
        rt::Decimal on_ar = x.net;
        if (!known.count(k) && known.count(Key{y.coaid, x.coaid, x.currency})) {
            k = Key{y.coaid, x.coaid, x.currency};
            on_ar = y.net;
        }
        out.by_key[k].booked += on_ar;
    }
}

rt::LONG closing_rate_of(db::Connection& conn, rt::LONG period) {
    auto v = conn.query_value("SELECT COALESCE(ClosingRateID, 0) FROM DBA.QZPERIOD WHERE PeriodID = ?",
                              {rt::Value::from_int(period)});
    return v ? static_cast<rt::LONG>(v->as_int()) : 0;
}

std::optional<rt::Decimal> rate(db::Connection& conn, rt::LONG rate_period, const std::string& ccy,
                                const std::string& home) {
    return fx::home_rate(conn, rate_period, home, ccy);
}

// The entity's balances up to the period; see ufx.h.
Balances balances(db::Connection& conn, const Entity& e, rt::LONG period) {
    Balances out;
    add_documents(conn, e, period, out);
    add_realised(conn, e, period, out);
    add_earlier(conn, e, period, out);
    return out;
}

// Only an open amount needs a closing rate: a settled one is worth 0 at any rate.
std::string missing_of(db::Connection& conn, const Entity& e, const Balances& open, rt::LONG rate_period) {
    std::set<std::string> missing;
    for (const auto& [key, b] : open.by_key)
        if (!b.amount.is_zero() && !rate(conn, rate_period, key.currency, e.home))
            missing.insert(key.currency);
    std::string out;
    for (const auto& c : missing) out += (out.empty() ? "" : ", ") + c;
    return out;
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
    auto status = conn.query_value("SELECT COALESCE(ARStatus, 0) FROM DBA.QZPERIOD WHERE PeriodID = ?",
                                   {rt::Value::from_int(period)});
    if (!status) throw Refusal("Period " + std::to_string(period) + " not found.");
    // A period closed for good keeps its journals; a closed one is revalued
    // only by its close to closed-for-good, which the window leaves to it.
    if (status->as_int() == 2)
        throw Refusal("Period " + std::to_string(period) + " is closed permanently for AR.");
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
        Balances open = balances(conn, e, period);
        std::string missing = missing_of(conn, e, open, rate_period);
        if (!missing.empty())
            throw Refusal("Failed creating AR Unrealized Forex Gain/Loss Journal with closing rate " +
                          std::to_string(rate_period) +
                          ".|Rate is not available for the following currency: " + missing);
        Plan plan{e, {}};
        for (const auto& [key, b] : open.by_key) {
            if (!b.booked_known)
                throw Refusal("No exchange rate of a posted " + key.currency + " document in entity " + e.id +
                              ".");
            // What receivables should hold at the closing rate less what they hold:
            // the documents at their own rates, what settling them realised and
            // what the periods before revalued. A settled balance comes back to 0.
            rt::Decimal target;
            if (!b.amount.is_zero())
                target = fx::booked(b.amount, *rate(conn, rate_period, key.currency, e.home));
            rt::Decimal diff = target - b.booked;
            if (diff.is_zero()) continue;
            if (key.ar == 0 || key.unrealised == 0)
                throw Refusal("The AR or unrealized exchange account of customer group " + b.group +
                              " in entity " + e.id + " is not set.");
            rt::Decimal size = diff.abs();
            // A gain raises the receivable; a loss lowers it. The receivables line
            // comes first, so that later runs can read the pair back.
            if (diff.sign() > 0) {
                plan.lines.push_back({key.ar, size, {}, key.currency});
                plan.lines.push_back({key.unrealised, {}, size, key.currency});
            } else {
                plan.lines.push_back({key.ar, {}, size, key.currency});
                plan.lines.push_back({key.unrealised, size, {}, key.currency});
            }
        }
        plans.push_back(std::move(plan));
    }

    rt::LONG today = rt::today(), now = rt::clock_time();
    long booked = 0;
    for (const Plan& plan : plans) {
        const rt::Value p = rt::Value::from_int(period), ent = rt::Value::from_text(plan.e.id);
        // The entity's earlier run of the period gives way to this one.
        const char* earlier = kUfxJournals;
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
