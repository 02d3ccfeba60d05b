// ARBatchPrint.cpp: batch printing of one kind of AR document from a number
// and date on; until it is built, a read-only window with its title and the
// values it was opened with (kind, report file and id, number, date), no
// rows. Opened by the document lists' right click on a print button. Writes
// nothing; answers RequestCancelled.
#include <string>

#include "debko/dict/procedures.h"
#include "debko/dict/tables.h"
#include "suite/stand_in.h"

namespace debko {

namespace {

const suite::RightsList kRights{"ARBatchPrint", "Access|||||||||||||||||||||||||||||||"};

const suite::ListWindow kWindow = suite::stand_in_window(
    "ARBatchPrint", "AR Batch Print", RPTRANSHDR,
    {rt::prompt("Kind:"), rt::string("?LOC:Kind", "@n-7"), rt::prompt("Report:"),
     rt::string("?LOC:ReportFile", "@s255"), rt::prompt("Report ID:"), rt::string("?LOC:ReportID", "@s32"),
     rt::prompt("From No:"), rt::string("?LOC:FromNo", "@s15"), rt::prompt("From Date:"),
     rt::string("?LOC:FromDate", "@d6-")},
    kRights);

std::string kind_text(rt::LONG kind) {
    switch (kind) {
        case 3:
            return "Sales Invoice";
        case 4:
            return "Sales Return Invoice";
        case 13:
            return "Debit Note";
        case 14:
            return "Payment";
        case 34:
            return "Credit Note";
        default:
            return {};
    }
}

}  // namespace

void ARBatchPrint(rt::LONG kind, rt::LONG button, std::string report_file, std::string trno, rt::LONG date,
                  std::string report_id) {
    rt::LONG place = button % 5 == 0 ? 5 : button % 5;
    rt::LONG kind_ = kind, date_ = date;
    rt::CSTRING<256> file(report_file);
    rt::CSTRING<33> id(report_id);
    rt::CSTRING<16> from(trno);
    suite::ListProcedure list(kWindow);
    list.on_open([&](suite::ListProcedure& l) {
        rt::Window& w = l.window();
        w.set_caption("AR Batch Print" + std::to_string(place) + " " + kind_text(kind));
        w.bind("?LOC:Kind", &kind_);
        w.bind("?LOC:ReportFile", &file);
        w.bind("?LOC:ReportID", &id);
        w.bind("?LOC:FromNo", &from);
        w.bind("?LOC:FromDate", &date_);
    });
    list.run();
}

}  // namespace debko
