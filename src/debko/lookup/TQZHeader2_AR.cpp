// TQZHeader2_AR.cpp: picker of the values of the documents' extra header field 2.
// Opened by the invoice, sales, return and adjustment forms from the lookup of that field.
// Writes nothing; a pick leaves the value in the QZHEADER2 buffer (QZH2:ID).
#include "debko/lookup/header_codes.h"
#include "debko/lookup/lookup.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {
const suite::ListWindow kWindow = lookup::code_window("TQZHeader2_AR", QZHEADER2, "QZH2", "@s255");
}  // namespace

void TQZHeader2_AR() {
    lookup::run_header_codes(kWindow, 2, false);
}

}  // namespace debko
