// shipment_invoicing.h: what the invoicing functions share: the filling of a
// run of DBA.RPInvoiceToProcess with approved, not yet invoiced shipments
// (and returns), and the creation of AR invoices from a run's ticked rows.
//
// Creation commits each invoice whole (header, lines, schedule, the
// shipments' InvoiceNo and the removal of their run rows) before the next.
// A shipment is claimed by setting its empty InvoiceNo in that transaction,
// so an interrupted run, or two runs holding one shipment, never invoice it
// twice and a rerun invoices only what is left.
#pragma once

#include <functional>
#include <string>

#include "db/connection.h"
#include "runtime/types.h"

namespace suite::dbproc::shipments {

struct FillArgs {
    rt::LONG run = 0;
    std::string from_site, to_site, entity, customer, tax_to, currency;
    rt::LONG from_date = 0, to_date = 0;
    std::string from_type, to_type;
    bool returns = false;  // shipment returns (TransCode 4) too
    // Sales returns alone, their amounts positive, for sales-return invoices.
    bool returns_only = false;
    std::string order;     // only this order's shipments, when set
    int use_project = -1;  // 0 or 1: only shipment types with this UseProject; -1 any
    std::string tax_calc;  // only shipments of this tax calculation, when set
};
// Rows written into the run.
int64_t fill(db::Connection& conn, const FillArgs& a);

struct CreateArgs {
    rt::LONG run = 0;
    std::string site, entity, type, login;
    rt::LONG period = 0, date = 0;
    int grouping = 1;  // 1 one shipment one invoice, 2 grouped, 3 grouped per terms too
    int terms = 1;     // 1 the shipment's terms, 2 days, 3 due date
    int days = 0;
    rt::LONG due_date = 0;
    int terms_from = 1;  // 1 invoice date, 2 latest shipment, 3 earliest shipment
    rt::LONG xr_period = 0, xr_period_tax = 0;
    std::string manual_no;  // the number of the one invoice, for a type numbered by hand
    // Allocate the order's advance (`order`, else the invoice's own order) up
    // to the invoice's taxable amount, by deduction lines.
    bool advance = false;
    std::string order;
    // The ticked returns become sales-return invoices (TransCode 4, amounts
    // positive); shipments of the run are left alone. A taxed one without
    // xr_period_tax takes the period of the type's tax rate type that covers
    // the date.
    bool return_invoices = false;
};
// Invoices created. Returns that would make an invoice negative stay
// ticked and are recorded in DBA.TempInvRetFail under the run ('AR').
int64_t create(db::Connection& conn, const CreateArgs& a);

// A test's fault: called inside each invoice's transaction once its rows are
// written, with the number of invoices committed before it; a throw undoes
// that invoice and ends the call.
void set_fault(std::function<void(int64_t committed)> fault);

}  // namespace suite::dbproc::shipments
