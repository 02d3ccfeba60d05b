// RPCreateTaxToProcess.cpp: DBA.RPCreateTaxToProcess(session, tax date, site,
// use rate, use date, rate period, type, multi-entity, default tax entity,
// days, log session, login) gives every invoice of the tax process's session
// that still qualifies its tax invoice number, each in a transaction of its
// own, and answers how many it numbered. The tax date follows the use
// (invoice date, the date given, shipment date plus days); the rate period is
// the one given when the rate is used, else the period of the type's tax rate
// that holds the tax date. An invoice that cannot be numbered takes nothing
// and gets a line in the exception log and in the log session.
#include "runtime/date.h"
#include "runtime/strings.h"
#include "suite/dbproc/objects.h"
#include "suite/dbproc/registry.h"
#include "suite/dbproc/tax_numbering.h"

namespace suite::dbproc {

namespace {

rt::LONG invoice_tax_date(db::Connection& conn, const tax::Invoice& inv, int64_t use, rt::LONG chosen,
                          int64_t days) {
    if (use == 2) return chosen;
    if (use != 3) return inv.trdate;
    auto shipped = conn.query_value("SELECT MIN(TRDate) FROM DBA.INTRANSHDR WHERE InvoiceNo = ?",
                                    {rt::Value::from_text(inv.trno)});
    rt::LONG from = shipped && !shipped->is_null() ? shipped->as_date() : inv.trdate;
    return from == 0 ? 0 : from + static_cast<rt::LONG>(days);
}

rt::LONG rate_period(db::Connection& conn, const tax::Invoice& inv, rt::LONG tax_date) {
    auto v = conn.query_value(
        "SELECT MIN(p.XRPeriod) FROM DBA.QZXRPERIODTAX p JOIN DBA.RPTRTYPE t ON t.XRTypeTax = p.XRType WHERE "
        "t.TrType = ? AND p.Date1 <= ? AND p.Date2 >= ?",
        {rt::Value::from_text(inv.trtype), rt::Value::from_date(tax_date), rt::Value::from_date(tax_date)});
    return v && !v->is_null() ? static_cast<rt::LONG>(v->as_int()) : -1;
}

Reply create(db::Connection& conn, std::span<const rt::Value> args) {
    rt::LONG session = static_cast<rt::LONG>(tax::number_arg(args, 0));
    rt::LONG chosen = tax::date_arg(args, 1);
    int64_t use_rate = tax::number_arg(args, 3), use_date = tax::number_arg(args, 4);
    rt::LONG period = static_cast<rt::LONG>(tax::number_arg(args, 5));
    tax::Config cfg = tax::read_config(conn);
    cfg.multi_entity = tax::number_arg(args, 7);
    cfg.default_entity = tax::text_arg(args, 8);
    int64_t days = tax::number_arg(args, 9);
    rt::LONG log_session = static_cast<rt::LONG>(tax::number_arg(args, 10));
    std::string login = tax::text_arg(args, 11);

    std::vector<std::string> trnos;
    {
        db::Statement& st = conn.cached(
            "SELECT TrNo FROM DBA.RPTAXTOPROCESS WHERE SessionID = ? AND TrNo <> '0' ORDER BY TrNo");
        st.bind(1, rt::Value::from_int(session));
        while (st.step()) trnos.push_back(std::string(rt::clip(st.column(0).as_text())));
        st.reset();
    }
    int64_t created = 0;
    tax::SerialCursor cursor;
    for (const std::string& trno : trnos) {
        std::string refusal;
        auto inv = tax::qualifying_invoice(conn, trno);
        if (!inv) {
            refusal = "Error: invoice " + trno + " no longer waits for a tax invoice number";
        } else if (rt::LONG date = invoice_tax_date(conn, *inv, use_date, chosen, days); date == 0) {
            refusal = "Error: invoice " + trno + " has no tax invoice date";
        } else if (auto parts = tax::parts_of(conn, cfg, *inv, date, {}, refusal)) {
            tax::Writing w{.tax_date = date,
                           .xr_period_tax = use_rate == 1 ? period : rate_period(conn, *inv, date),
                           .session = session,
                           .cursor = &cursor};
            if (tax::number_invoice(conn, *inv, *parts, w, refusal)) ++created;
        }
        if (!refusal.empty()) tax::log_refusal(conn, log_session, login, refusal);
        tax::commit_step(conn);
    }
    return Reply{{rt::Value::from_int(created)}};
}

}  // namespace

void register_RPCreateTaxToProcess() {
    define("RPCreateTaxToProcess", create);
}

}  // namespace suite::dbproc
