// detail_picker.h: the one list the pickers of the line extra-field lists 2 to
// 4 share: the unblocked values, captioned by their setup-row name. Used by
// TQZDETAIL2P, TQZDETAIL3P and TQZDETAIL4P.
#pragma once

#include <string>

#include "suite/list_procedure.h"

namespace suite {

ListWindow detail_code_window(std::string procedure, const af::TableBase& table, const std::string& prefix);
// Runs the list; its caption is the setup row's text chosen by `caption`.
void run_detail_code_picker(const ListWindow& window, std::string (*caption)());

}  // namespace suite
