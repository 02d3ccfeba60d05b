// TQZDETAIL2P.cpp: picker of the unblocked values of the line extra-field list QZDETAIL2.
// Opened by the line forms' lookups of that extra field with SelectRecord.
// Writes nothing; a pick leaves the value in the QZDETAIL2 buffer.
#include "suite/pickers/detail_picker.h"
#include "suite/pickers/pickers.h"
#include "suite/tables/qz_codes.h"
#include "suite/tables/qz_setup.h"

namespace suite {

namespace {
const ListWindow kWindow = detail_code_window("TQZDETAIL2P", QZDETAIL2, "QZDL2");
}  // namespace

void TQZDETAIL2P() {
    run_detail_code_picker(kWindow, [] { return std::string(QZS.Dtl3Name.trimmed()); });
}

}  // namespace suite
