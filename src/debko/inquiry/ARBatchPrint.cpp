// ARBatchPrint.cpp: the batch print of one document kind (14 "Payment"), primed with
// a document number and date. Until the batch print is built, a read-only window
// with its caption and the values it was opened with, no rows and "E&xit".
// Opened by the document lists' right click on a print button. Writes nothing;
// answers RequestCancelled.
#include <string>

#include "debko/dict/procedures.h"
#include "debko/dict/tables.h"
#include "runtime/date.h"
#include "suite/stand_in.h"

namespace debko {

namespace {

const suite::RightsList kRights{"ARBatchPrint", "Access|||||||||||||||||||||||||||||||"};

const suite::ListWindow kWindow = suite::stand_in_window(
    "ARBatchPrint", "Batch Print", RPTRANSHDR,
    {rt::prompt("Kind:"), rt::string("?BatchKind", "@n-7"), rt::prompt("Button:"),
     rt::string("?BatchButton", "@n-7"), rt::prompt("Report File:"), rt::string("?BatchFile", "@s100"),
     rt::prompt("No:"), rt::string("?BatchTrNo", "@s15"), rt::prompt("Date:"),
     rt::string("?BatchDate", "@d6-"), rt::prompt("Batch Report ID:"), rt::string("?BatchReportID", "@s32")},
    kRights);

}  // namespace

void ARBatchPrint(rt::LONG kind, rt::LONG button, std::string file, std::string trno, rt::LONG date,
                  std::string batch_report_id) {
    rt::CSTRING<256> shown_file, shown_trno, shown_report;
    shown_file = file;
    shown_trno = trno;
    shown_report = batch_report_id;
    suite::ListProcedure list(kWindow);
    list.on_open([&](suite::ListProcedure& l) {
        rt::Window& w = l.window();
        w.bind("?BatchKind", &kind);
        w.bind("?BatchButton", &button);
        w.bind("?BatchFile", &shown_file);
        w.bind("?BatchTrNo", &shown_trno);
        w.bind("?BatchDate", &date);
        w.bind("?BatchReportID", &shown_report);
        w.display();
    });
    list.run();
}

}  // namespace debko
