// RPInvoiceToProcess_Ret.cpp: the procedure DBA.RPInvoiceToProcess_Ret(run,
// 'site', 'from date', 'to date', 'from type', 'to type', 'bill-to',
// 'tax-to', 'tax calc', 'currency', use project, 'entity', 'login') fills a
// session of DBA.RPInvoiceToProcess with the approved, not yet invoiced sales
// returns of the current site in the ranges, their amounts positive. No reply
// is read.
#include "suite/dbproc/call_args.h"
#include "suite/dbproc/objects.h"
#include "suite/dbproc/registry.h"
#include "suite/dbproc/shipment_invoicing.h"

namespace suite::dbproc {

namespace {

using calls::date_arg;
using calls::number_arg;
using calls::text_arg;

Reply fill_returns(db::Connection& conn, std::span<const rt::Value> args) {
    shipments::FillArgs a;
    a.run = static_cast<rt::LONG>(number_arg(args, 0));
    a.from_site = a.to_site = text_arg(args, 1);
    a.from_date = date_arg(args, 2);
    a.to_date = date_arg(args, 3);
    a.from_type = text_arg(args, 4);
    a.to_type = text_arg(args, 5);
    a.customer = text_arg(args, 6);
    a.tax_to = text_arg(args, 7);
    a.tax_calc = text_arg(args, 8);
    a.currency = text_arg(args, 9);
    a.use_project = number_arg(args, 10) == 1 ? 1 : 0;
    a.entity = text_arg(args, 11);
    a.returns_only = true;
    if (a.run <= 0) throw Refusal("The session number is missing.");
    shipments::fill(conn, a);
    return Reply{};
}

}  // namespace

void register_RPInvoiceToProcess_Ret() {
    define("RPInvoiceToProcess_Ret", fill_returns);
}

}  // namespace suite::dbproc
