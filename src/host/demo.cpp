// demo.cpp: the demo filler's order of families (see demo.h).
#include "host/demo.h"

#include "debko/demo.h"
#include "debko/dict/demo.h"
#include "suite/demo_phase.h"
#include "suite/registry.h"
#include "suite/tables/demo.h"
#include "suite/tables/report_tables.h"

namespace host {

// Only the site table is asked, so rows elsewhere do not count; a query without a value is taken
// as empty.
bool database_is_empty(db::Connection& conn) {
    auto n = conn.query_value("SELECT COUNT(*) FROM DBA.QZSITE");
    return !n || n->as_int() == 0;
}

void fill_demo(db::Connection& conn, Accounts& accounts, const DemoOptions& options) {
    {
        suite::demo_phase("the sites, periods and settings");
        // Committed before the module's tables are filled, so a failure further down does not undo
        // the sites and periods.
        db::Transaction t(conn);
        demo_reference(conn, options);
        demo_settings(conn, options);
        suite::fill_report_demo(conn);
        t.commit();
    }
    {
        // Other modules' reference data, then the module's own tables.
        db::Transaction t(conn);
        // Must come before demo_all, which is given no size itself.
        suite::set_demo_size(options.size);
        debko::demo_all(conn);
        t.commit();
    }
    suite::demo_phase("the logins");
    // Throws when options.password is empty.
    demo_logins(accounts, options);
    {
        db::Transaction t(conn);
        // Walks the accounts that exist now, so a login added later gets no remembered settings
        // from it.
        demo_remembered(accounts);
        t.commit();
    }
    if (!options.admin_login.empty()) {
        db::Transaction t(conn);
        debko::demo_grant_login(conn, options.admin_login);
        t.commit();
    }
}

}  // namespace host
