// TQZDETAIL4P.cpp: picker of the unblocked values of the line extra-field list QZDETAIL4.
// Opened by the line forms' lookups of that extra field with SelectRecord.
// Writes nothing; a pick leaves the value in the QZDETAIL4 buffer.
#include "suite/pickers/detail_picker.h"
#include "suite/pickers/pickers.h"
#include "suite/tables/qz_codes.h"
#include "suite/tables/qz_setup.h"

namespace suite {

namespace {
const ListWindow kWindow = detail_code_window("TQZDETAIL4P", QZDETAIL4, "QZDL4");
}  // namespace

void TQZDETAIL4P() {
    run_detail_code_picker(kWindow, [] { return std::string(QZS.Dtl5Name.trimmed()); });
}

}  // namespace suite
