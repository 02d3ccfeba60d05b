// RPCreateInvoiceToProcess_Ret.cpp: sales-return invoices from the ticked
// returns of a run. DBA.RPCreateInvoiceToProcess_Ret(run, 'date', 'type',
// rate period, 'entity', period, 'site', 'login', days, 'due date', terms)
// makes one per return; DBA.RPCreateInvoiceToProcess_Ret2(run, 'date',
// 'type', rate period, tax rate period, 'entity', period, 'site', 'login',
// days, 'due date', terms, 'manual no') one per bill-to, tax-to, tax
// calculation, currency and project. Reply: the return invoices made.
#include "suite/dbproc/call_args.h"
#include "suite/dbproc/objects.h"
#include "suite/dbproc/registry.h"
#include "suite/dbproc/shipment_invoicing.h"

namespace suite::dbproc {

namespace {

using calls::date_arg;
using calls::number_arg;
using calls::text_arg;

int terms_of(std::span<const rt::Value> args, size_t at) {
    int terms = static_cast<int>(number_arg(args, at));
    return terms < 1 || terms > 3 ? 1 : terms;
}

Reply create_each(db::Connection& conn, std::span<const rt::Value> args) {
    shipments::CreateArgs a;
    a.run = static_cast<rt::LONG>(number_arg(args, 0));
    a.date = date_arg(args, 1);
    a.type = text_arg(args, 2);
    a.xr_period = static_cast<rt::LONG>(number_arg(args, 3));
    a.entity = text_arg(args, 4);
    a.period = static_cast<rt::LONG>(number_arg(args, 5));
    a.site = text_arg(args, 6);
    a.login = text_arg(args, 7);
    a.days = static_cast<int>(number_arg(args, 8));
    a.due_date = date_arg(args, 9);
    a.terms = terms_of(args, 10);
    a.grouping = 1;
    a.return_invoices = true;
    return Reply{{rt::Value::from_int(shipments::create(conn, a))}};
}

Reply create_grouped(db::Connection& conn, std::span<const rt::Value> args) {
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
    a.terms = terms_of(args, 11);
    a.manual_no = text_arg(args, 12);
    a.grouping = 2;
    a.return_invoices = true;
    return Reply{{rt::Value::from_int(shipments::create(conn, a))}};
}

}  // namespace

void register_RPCreateInvoiceToProcess_Ret() {
    define("RPCreateInvoiceToProcess_Ret", create_each);
    define("RPCreateInvoiceToProcess_Ret2", create_grouped);
}

}  // namespace suite::dbproc
