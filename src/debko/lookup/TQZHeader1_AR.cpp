// TQZHeader1_AR.cpp: picker of the values of the documents' extra header field 1.
// Opened by the invoice, sales, return and adjustment forms from the lookup of that field.
// Writes nothing; a pick leaves the value in the QZHEADER1 buffer (QZH:ID).
#include "debko/lookup/header_codes.h"
#include "debko/lookup/lookup.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {
const suite::ListWindow kWindow = lookup::code_window("TQZHeader1_AR", QZHEADER1, "QZH", "@s40");
}  // namespace

void TQZHeader1_AR() {
    lookup::run_header_codes(kWindow, 1, false);
}

}  // namespace debko
