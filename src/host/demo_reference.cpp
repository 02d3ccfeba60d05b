// demo_reference.cpp: demo sites, entities, currencies and periods (the module's).
#include "debko/dict/demo.h"
#include "host/demo.h"

namespace host {

void demo_reference(db::Connection& conn, const DemoOptions&) {
    debko::demo_reference(conn);
}

}  // namespace host
