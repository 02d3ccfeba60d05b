// TQZDETAIL3P.cpp: picker of the unblocked values of the line extra-field list QZDETAIL3.
// Opened by the line forms' lookups of that extra field with SelectRecord.
// Writes nothing; a pick leaves the value in the QZDETAIL3 buffer.
#include "suite/pickers/detail_picker.h"
#include "suite/pickers/pickers.h"
#include "suite/tables/qz_codes.h"
#include "suite/tables/qz_setup.h"

namespace suite {

namespace {
const ListWindow kWindow = detail_code_window("TQZDETAIL3P", QZDETAIL3, "QZDL3");
}  // namespace

void TQZDETAIL3P() {
    run_detail_code_picker(kWindow, [] { return std::string(QZS.Dtl4Name.trimmed()); });
}

}  // namespace suite
