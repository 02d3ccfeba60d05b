// fResetCollection.cpp: "Reset Collector": hands the lines of one run that were
// downloaded to the collector in ARCL back to the sheet (Selected 2 -> 1).
// Opened by fCollector's Reset (and the host). Writes ARCOLLECTIONDTL by SQL and
// one exception-log line.
#include <string>

#include "appframe/errors.h"
#include "debko/collection/collection.h"
#include "debko/dict/tables.h"
#include "runtime/message.h"
#include "suite/form_procedure.h"
#include "suite/globals.h"
#include "suite/sqltext.h"

namespace debko {

namespace {

using suite::Check;

const rt::WindowDef kWindow{
    .label = "P1$FORMWINDOW",
    .caption = "Reset Collector",
    .controls = {
        rt::sheet("?CurrentTab", {rt::tab("General", {rt::prompt("Collector ID:", "?ARCL:CollectorID:Prompt"),
                                                      rt::string("?ARCL:CollectorID", "@s10"),
                                                      rt::prompt("Order No:", "?OrderNo:Prompt"),
                                                      rt::entry("?OrderNo", "@s15")})}),
        rt::button("?Reset", "&Reset"), rt::button("?Cancel", "&Cancel")}};

const suite::FormWindow kForm{.window = &kWindow, .tables = {&ARCOLLECTIONDTL, &DUMMYTOTALS}, .ok = "?Reset"};

void file_error() {
    rt::message(af::FILEERROR(), "File Error", rt::Icon::Hand);
}

// The run is the one of that order number, whatever its site; only its own
// lines move (the site and Sys of the run, not the Sys alone).
Check reset_lines(std::string_view order_no) {
    std::string collector = ARCL.CollectorID.str();
    suite::SqlReply q;
    if (!q.send(
            "NoResultCall UPDATE DBA.ARCollectionDtl SET Selected = 1 WHERE CollectorID = ? AND Selected = 2 "
            "AND EXISTS (SELECT 1 FROM DBA.ARCollection r WHERE r.OrderNo = ? AND r.SiteID = "
            "ARCollectionDtl.SiteID AND r.Sys = ARCollectionDtl.Sys)",
            {rt::Value::from_text(collector), rt::Value::from_text(std::string(order_no))}))
        file_error();
    if (!q.call_no_result(
            "DBA.QZInsert_QZExceptionLogLogin",
            {rt::Value::from_int(0),
             rt::Value::from_text("Reset Collection Run (Collector ID=" + collector +
                                  ", Order No = " + std::string(order_no) + ")"),
             rt::Value::from_text("AR"), rt::Value::from_text("Master"), rt::Value::from_text("Collector"),
             rt::Value::from_text(Glo::CurrentLogin().str()), rt::Value::from_int(1)}))
        file_error();
    return Check::ok();
}

}  // namespace

void fResetCollection() {
    rt::CSTRING<16> order_no;
    suite::FormProcedure form(kForm, "fResetCollection");
    form.window().bind("?OrderNo", &order_no);
    form.before_write([&order_no] { return reset_lines(order_no.trimmed()); });
    form.run();
}

}  // namespace debko
