// TQZDetail1_AR.cpp: picker of the values of the first extra field of a document line.
// Opened by the invoice line form and the extra-fields window.
// Writes nothing; a pick leaves the value in the QZDETAIL1 buffer (QZD1:ID).
#include "debko/lookup/header_codes.h"
#include "debko/lookup/lookup.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {
const suite::ListWindow kWindow = lookup::code_window("TQZDetail1_AR", QZDETAIL1, "QZD1");
}  // namespace

void TQZDetail1_AR() {
    lookup::run_detail_codes(kWindow);
}

}  // namespace debko
