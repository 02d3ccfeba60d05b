// RPCreateInvoiceToProcess.cpp: DBA.RPCreateInvoiceToProcess(run, 'date',
// 'type', rate period, tax rate period, 'entity', period, 'site', 'login',
// days, 'due date', terms, 'manual no') creates one invoice per bill-to,
// tax-to, tax calculation, currency and project from the ticked rows of a
// run; DBA.RPCreateInvoiceToProcess_One(the same, advance) one per
// shipment. Terms 1 are the latest shipment's, 2 the days, 3 the due date,
// all from the invoice date. A manual number names the one invoice and is
// refused when a document already carries it. Reply: the invoices made.
#include "suite/dbproc/call_args.h"
#include "suite/dbproc/objects.h"
#include "suite/dbproc/registry.h"
#include "suite/dbproc/shipment_invoicing.h"

namespace suite::dbproc {

namespace {

using calls::date_arg;
using calls::number_arg;
using calls::text_arg;

shipments::CreateArgs read(std::span<const rt::Value> args, int grouping) {
    shipments::CreateArgs a;
    a.run = static_cast<rt::LONG>(number_arg(args, 0));
    a.date = date_arg(args, 1);
    a.type = text_arg(args, 2);
    a.xr_period = static_cast<rt::LONG>(number_arg(args, 3));
    a.xr_period_tax = static_cast<rt::LONG>(number_arg(args, 4));
    a.entity = text_arg(args, 5);
    a.period = static_cast<rt::LONG>(number_arg(args, 6));
    a.site = text_arg(args, 7);
    a.login = text_arg(args, 8);
    a.days = static_cast<int>(number_arg(args, 9));
    a.due_date = date_arg(args, 10);
    a.terms = static_cast<int>(number_arg(args, 11));
    a.manual_no = text_arg(args, 12);
    a.grouping = grouping;
    if (a.terms < 1 || a.terms > 3) a.terms = 1;
    return a;
}

Reply create_grouped(db::Connection& conn, std::span<const rt::Value> args) {
    return Reply{{rt::Value::from_int(shipments::create(conn, read(args, 2)))}};
}

Reply create_one(db::Connection& conn, std::span<const rt::Value> args) {
    shipments::CreateArgs a = read(args, 1);
    a.advance = number_arg(args, 13) == 1;  // each shipment's own order
    return Reply{{rt::Value::from_int(shipments::create(conn, a))}};
}

}  // namespace

void register_RPCreateInvoiceToProcess() {
    define("RPCreateInvoiceToProcess", create_grouped);
    define("RPCreateInvoiceToProcess_One", create_one);
}

}  // namespace suite::dbproc
