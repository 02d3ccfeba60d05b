// rep_picker.h: the list of the two representative pickers (SelectARSalesRep,
// TARSalesRep): ARSALESREP with its detail row, only rows whose detail is not
// blocked; no form, so Insert, Change and Delete stay hidden.
#pragma once

#include <array>
#include <string>

#include "suite/list_procedure.h"

namespace debko {

suite::ListWindow rep_picker_window(std::string procedure, std::string caption, std::string format,
                                    std::string hidden_field, std::array<std::string, 3> sort_texts,
                                    const suite::RightsList* rights = nullptr);

}  // namespace debko
