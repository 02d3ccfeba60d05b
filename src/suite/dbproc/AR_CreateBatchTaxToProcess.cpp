// AR_CreateBatchTaxToProcess.cpp: DBA.AR_CreateBatchTaxToProcess(run, tax
// date, rate period, submit date, tax-to customer, tax entity, manual, number,
// login) numbers the ticked invoices of a batch run. Without the manual flag
// each ticked invoice in order of date and number takes the next number of
// its scheme, in a transaction of its own, and the reply is the last number
// given; with it and no number the reply is the number the first ticked
// invoice would take (a new-scheme one with its branch in characters 20-22);
// with a number the first ticked invoice is given that number. Numbered
// invoices leave the run. A reply beginning "Error" is a refusal; invoices
// that could not be numbered take nothing and are written to the exception log.
#include "runtime/strings.h"
#include "suite/dbproc/objects.h"
#include "suite/dbproc/registry.h"
#include "suite/dbproc/tax_numbering.h"

namespace suite::dbproc {

namespace {

Reply answer(std::string text) {
    return Reply{{rt::Value::from_text(std::move(text))}};
}

Reply create(db::Connection& conn, std::span<const rt::Value> args) {
    rt::LONG run = static_cast<rt::LONG>(tax::number_arg(args, 0));
    rt::LONG date = tax::date_arg(args, 1);
    rt::LONG period = static_cast<rt::LONG>(tax::number_arg(args, 2));
    rt::LONG submit = tax::date_arg(args, 3);
    std::string customer = tax::text_arg(args, 4), entity = tax::text_arg(args, 5);
    bool manual = tax::number_arg(args, 6) == 1;
    std::string given = tax::text_arg(args, 7), login = tax::text_arg(args, 8);
    if (date == 0) return answer("Error: the tax invoice date is empty");

    std::vector<std::string> trnos;
    {
        db::Statement& st = conn.cached(
            "SELECT r.TrNo FROM DBA.RPTAXTOPROCESS r JOIN DBA.RPTRANSHDR h ON h.TrNo = r.TrNo WHERE "
            "r.SessionID = ? "
            "AND r.TrNo <> '0' AND r.Selected = 1 AND h.CustTaxto = ? ORDER BY h.TrDate, r.TrNo");
        st.bind(1, rt::Value::from_int(run));
        st.bind(2, rt::Value::from_text(customer));
        while (st.step()) trnos.push_back(std::string(rt::clip(st.column(0).as_text())));
        st.reset();
    }
    if (trnos.empty()) return answer("Error: no ticked invoice of the tax-to customer waits for a number");
    tax::Config cfg = tax::read_config(conn);
    tax::SerialCursor cursor;
    tax::Writing w{
        .tax_date = date, .xr_period_tax = period, .submit_date = submit, .session = run, .cursor = &cursor};

    if (manual) {
        std::string refusal;
        for (const std::string& trno : trnos) {
            auto inv = tax::qualifying_invoice(conn, trno);
            if (!inv) continue;
            auto parts = tax::parts_of(conn, cfg, *inv, date, entity, refusal);
            if (!parts) return answer(refusal);
            if (given.empty()) return answer(tax::suggestion(conn, *parts, date));
            auto number = tax::number_invoice(conn, *inv, *parts, w, refusal, given);
            if (!number) return answer(refusal);
            return answer(*number);
        }
        return answer("Error: no ticked invoice waits for a tax invoice number");
    }

    std::string last, first_refusal;
    for (const std::string& trno : trnos) {
        std::string refusal;
        auto inv = tax::qualifying_invoice(conn, trno);
        if (!inv) {
            refusal = "Error: invoice " + trno + " no longer waits for a tax invoice number";
        } else if (auto parts = tax::parts_of(conn, cfg, *inv, date, entity, refusal)) {
            if (auto number = tax::number_invoice(conn, *inv, *parts, w, refusal)) last = *number;
        }
        if (!refusal.empty()) {
            if (first_refusal.empty()) first_refusal = refusal;
            tax::log_refusal(conn, 0, login, refusal);
        }
        tax::commit_step(conn);
    }
    return answer(last.empty() ? first_refusal : last);
}

}  // namespace

void register_AR_CreateBatchTaxToProcess() {
    define("AR_CreateBatchTaxToProcess", create);
}

}  // namespace suite::dbproc
