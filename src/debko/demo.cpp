// demo.cpp: the module's demo rows in subsystem order.
#include "debko/demo.h"

#include "debko/frame/settings.h"

namespace debko {

void demo_all(db::Connection& conn) {
    demo_frame(conn);
    demo_settings_rows(conn);
    demo_lookup(conn);
    demo_classification(conn);
    demo_salesorg(conn);
}

}  // namespace debko
