// AR_InvoiceToProcess.cpp: DBA.AR_InvoiceToProcess(run, 'current site',
// 'from site', 'to site', 'entity', 'customer', 'currency', 'from date',
// 'to date', 'from type', 'to type', returns, advance, 'order', use project,
// 'tax-to', 'login') fills a run of DBA.RPInvoiceToProcess with one row per
// approved, not yet invoiced shipment (and shipment return when asked) in the
// ranges; with the advance asked and an order given, only that order's.
// Replies the rows written. Called by the invoicing window.
#include "suite/dbproc/call_args.h"
#include "suite/dbproc/objects.h"
#include "suite/dbproc/registry.h"
#include "suite/dbproc/shipment_invoicing.h"

namespace suite::dbproc {

namespace {

using calls::date_arg;
using calls::number_arg;
using calls::text_arg;

Reply fill_run(db::Connection& conn, std::span<const rt::Value> args) {
    shipments::FillArgs a;
    a.run = static_cast<rt::LONG>(number_arg(args, 0));
    a.from_site = text_arg(args, 2);
    a.to_site = text_arg(args, 3);
    a.entity = text_arg(args, 4);
    a.customer = text_arg(args, 5);
    a.currency = text_arg(args, 6);
    a.from_date = date_arg(args, 7);
    a.to_date = date_arg(args, 8);
    a.from_type = text_arg(args, 9);
    a.to_type = text_arg(args, 10);
    a.returns = number_arg(args, 11) == 1;
    if (number_arg(args, 12) == 1) a.order = text_arg(args, 13);
    a.use_project = number_arg(args, 14) == 1 ? 1 : 0;
    a.tax_to = text_arg(args, 15);
    if (a.run <= 0) throw Refusal("The run number is missing.");
    return Reply{{rt::Value::from_int(shipments::fill(conn, a))}};
}

}  // namespace

void register_AR_InvoiceToProcess() {
    define("AR_InvoiceToProcess", fill_run);
}

}  // namespace suite::dbproc
