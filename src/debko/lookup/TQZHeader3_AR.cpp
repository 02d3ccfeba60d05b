// TQZHeader3_AR.cpp: picker of the values of the documents' extra header field 3.
// Opened by the invoice, sales, return and adjustment forms from the lookup of that field.
// Writes nothing; a pick leaves the value in the QZHEADER3 buffer (QZH3:ID).
#include "debko/lookup/header_codes.h"
#include "debko/lookup/lookup.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {
const suite::ListWindow kWindow = lookup::code_window("TQZHeader3_AR", QZHEADER3, "QZH3", "@s40");
}  // namespace

void TQZHeader3_AR() {
    lookup::run_header_codes(kWindow, 3, true);
}

}  // namespace debko
