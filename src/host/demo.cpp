// demo.cpp: the demo filler's order of families (see demo.h).
#include "host/demo.h"

#include "debko/demo.h"
#include "suite/tables/report_tables.h"

namespace host {

bool database_is_empty(db::Connection& conn) {
    auto n = conn.query_value("SELECT COUNT(*) FROM DBA.QZSITE");
    return !n || n->as_int() == 0;
}

void fill_demo(db::Connection& conn, Accounts& accounts, const DemoOptions& options) {
    {
        db::Transaction t(conn);
        demo_reference(conn, options);
        demo_settings(conn, options);
        suite::fill_report_demo(conn);
        t.commit();
    }
    demo_logins(accounts, options);
    {
        // The module's own tables, after the logins their rows name.
        db::Transaction t(conn);
        debko::demo_all(conn);
        t.commit();
    }
}

}  // namespace host
