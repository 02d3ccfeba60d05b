// AR_CreateInvoiceToProcess.cpp: DBA.AR_CreateInvoiceToProcess(run, 'site',
// 'entity', period, 'date', 'type', grouping, terms, days, 'due date',
// terms from, advance, 'order', rate period, tax rate period, 'login')
// creates AR invoices from the ticked rows of a run: one per shipment
// (grouping 1), one per bill-to, tax-to, tax calculation, currency and
// project (2), and per terms of payment too (3). Each invoice is committed
// whole before the next; invoiced rows leave the run, failed returns stay
// ticked and are recorded in DBA.TempInvRetFail. Replies the invoices made.
#include "suite/dbproc/call_args.h"
#include "suite/dbproc/objects.h"
#include "suite/dbproc/registry.h"
#include "suite/dbproc/shipment_invoicing.h"

namespace suite::dbproc {

namespace {

using calls::date_arg;
using calls::number_arg;
using calls::text_arg;

Reply create_run(db::Connection& conn, std::span<const rt::Value> args) {
    shipments::CreateArgs a;
    a.run = static_cast<rt::LONG>(number_arg(args, 0));
    a.site = text_arg(args, 1);
    a.entity = text_arg(args, 2);
    a.period = static_cast<rt::LONG>(number_arg(args, 3));
    a.date = date_arg(args, 4);
    a.type = text_arg(args, 5);
    a.grouping = static_cast<int>(number_arg(args, 6));
    a.terms = static_cast<int>(number_arg(args, 7));
    a.days = static_cast<int>(number_arg(args, 8));
    a.due_date = date_arg(args, 9);
    a.terms_from = static_cast<int>(number_arg(args, 10));
    a.advance = number_arg(args, 11) == 1;
    a.order = text_arg(args, 12);
    a.xr_period = static_cast<rt::LONG>(number_arg(args, 13));
    a.xr_period_tax = static_cast<rt::LONG>(number_arg(args, 14));
    a.login = text_arg(args, 15);
    if (a.grouping < 1 || a.grouping > 3) throw Refusal("The grouping option must be 1, 2 or 3.");
    if (a.terms < 1 || a.terms > 3) throw Refusal("The terms type must be 1, 2 or 3.");
    return Reply{{rt::Value::from_int(shipments::create(conn, a))}};
}

}  // namespace

void register_AR_CreateInvoiceToProcess() {
    define("AR_CreateInvoiceToProcess", create_run);
}

}  // namespace suite::dbproc
