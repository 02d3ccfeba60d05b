// structure.cpp: what the classification windows share about the group
// structure's names (see shapes.h); its read is beside its table.
#include "debko/classification/shapes.h"
#include "runtime/strings.h"

namespace debko::classification {

bool is_blank(std::string_view name) {
    return rt::clip(name).empty();
}

}  // namespace debko::classification
