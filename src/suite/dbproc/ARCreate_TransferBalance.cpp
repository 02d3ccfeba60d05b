// ARCreate_TransferBalance.cpp: DBA.ARCreate_TransferBalance(period) writes
// each customer's closing AR balance of the period per entity and currency
// (what its posted documents up to the period leave, in the currency and at
// the documents' home value) as the opening balance of the next period in
// ARPERIODBALANCE. A later transfer of the same period replaces the earlier
// one, so it can be repeated. TransferBalance calls it.
#include <map>
#include <string>
#include <tuple>

#include "runtime/decimal.h"
#include "runtime/strings.h"
#include "suite/dbproc/objects.h"
#include "suite/dbproc/registry.h"
#include "suite/exchange.h"

namespace suite::dbproc {

namespace {

// Returns an owned string, because the view that clip yields must not outlive the column value it
// points into.
std::string text_at(db::Statement& st, int i) {
    return std::string(rt::clip(st.column_as(i, rt::Value::Kind::Text).as_text()));
}

}  // namespace

void register_ARCreate_TransferBalance() {
    define("ARCreate_TransferBalance", [](db::Connection& conn, std::span<const rt::Value> args) {
        const rt::Value& v = arg(args, 0);
        std::string t = v.is_null() ? "" : std::string(rt::clip(v.as_text()));
        // A null argument has become empty text and is refused here too. Nine digits at most keep
        // both the period and period + 1 inside 32 bits, and digits only means stol cannot throw.
        if (t.empty() || t.size() > 9 || t.find_first_not_of("0123456789") != std::string::npos)
            throw Refusal("Accounting Period is not valid.");
        rt::LONG p = static_cast<rt::LONG>(std::stol(t));
        // Changes nothing, but takes the row's write lock, so a second transfer of the same period
        // waits for this transaction. The row count doubles as the check that the period exists.
        if (conn.execute("UPDATE DBA.QZPERIOD SET TransferBalance = TransferBalance WHERE PeriodID = ?",
                         {rt::Value::from_int(p)}) == 0)
            throw Refusal("Accounting Period " + t + " has not been set.");
        if (!conn.query_value("SELECT 1 FROM DBA.QZPERIOD WHERE PeriodID = ?", {rt::Value::from_int(p + 1)}))
            throw Refusal("Next Accounting Period has not been set.");

        // The same documents summed twice: in their own currency and at their home value.
        struct Sum {
            rt::Decimal amount, home;
        };
        // Keyed by entity, customer and currency, the order in which the select's first three
        // columns and the insert's binds use them.
        std::map<std::tuple<std::string, std::string, std::string>, Sum> sums;
        // There is no lower bound on PeriodID: balances are built from the whole history, not from
        // an earlier opening balance, so a wrong or absent earlier transfer does not carry over.
        auto st = conn.prepare(
            "SELECT a.EntityID, a.CustID, a.CurrencyID, a.TransCode, a.NetAmt, e.Ccy1, x.Rate FROM "
            "DBA.RPTRANSHDR a "
            "LEFT JOIN DBA.QZENTITY e ON e.EntityID = a.EntityID " +
            fx::rate_join("x", "a.XRPeriod", "e.Ccy1", "a.CurrencyID") +
            "WHERE a.PeriodID <= ? AND a.Posted = 1 AND COALESCE(a.Void_, 0) = 0 "
            "AND a.TransCode IN (3, 4, 13, 14, 34)");
        st->bind(1, rt::Value::from_int(p));
        while (st->step()) {
            Sum& s = sums[{text_at(*st, 0), text_at(*st, 1), text_at(*st, 2)}];
            int code = static_cast<int>(st->column_as(3, rt::Value::Kind::Int).as_int());
            rt::Decimal net = st->column_as(4, rt::Value::Kind::Decimal, 4).as_decimal();
            // Codes 3 and 13 add to the balance and 4, 14 and 34 reduce it: a 3 of 100 and a 4 of
            // 30 leave 70.
            if (code == 4 || code == 14 || code == 34) net = -net;
            s.amount += net;
            // Each document is converted at its own rate period, so the home total cannot be
            // derived from the summed amount. A refusal here comes before the DELETE, with the
            // stored balances still untouched.
            if (auto rate = fx::joined_rate(text_at(*st, 2), text_at(*st, 5),
                                            st->column_as(6, rt::Value::Kind::Real)))
                s.home += fx::booked(net, *rate);
            else
                throw Refusal("No exchange rate of a posted " + text_at(*st, 2) + " document of customer " +
                              text_at(*st, 1) + ".");
        }
        st.reset();
        // Clears the whole next period, so customers whose balance has since become zero lose
        // their old row as well.
        conn.execute("DELETE FROM DBA.ARPERIODBALANCE WHERE PeriodID = ?", {rt::Value::from_int(p + 1)});
        for (const auto& [key, s] : sums) {
            // Both totals must be zero to skip a row. Documents of 100 and -100 with home values
            // of 110 and -120 leave amount 0 but home -10, which still has to be carried over.
            if (s.amount.is_zero() && s.home.is_zero()) continue;
            conn.execute(
                "INSERT INTO DBA.ARPERIODBALANCE (PeriodID, EntityID, CustID, CurrencyID, Amount, "
                "HomeAmount) "
                "VALUES (?, ?, ?, ?, ?, ?)",
                {rt::Value::from_int(p + 1), rt::Value::from_text(std::get<0>(key)),
                 rt::Value::from_text(std::get<1>(key)), rt::Value::from_text(std::get<2>(key)),
                 rt::Value(s.amount), rt::Value(s.home)});
        }
        return Reply{};
    });
}

}  // namespace suite::dbproc
