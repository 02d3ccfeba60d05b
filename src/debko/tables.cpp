// tables.cpp: the module's table families, registered before the schema is built.
#include "debko/tables.h"

#include "debko/dict/classification.h"
#include "debko/dict/tables.h"
#include "debko/dict/salesorg.h"

namespace debko {

void declare_all_tables() {
    declare_module_tables();
    declare_classification_tables();
    declare_salesorg_tables();
}

}  // namespace debko
