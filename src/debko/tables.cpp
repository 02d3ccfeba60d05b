// tables.cpp: the module's table families, registered before the schema is built.
#include "debko/tables.h"

#include "debko/classification/tables.h"
#include "debko/frame/dict/tables.h"
#include "debko/salesorg/tables.h"

namespace debko {

void declare_all_tables() {
    declare_module_tables();
    declare_classification_tables();
    declare_salesorg_tables();
}

}  // namespace debko
