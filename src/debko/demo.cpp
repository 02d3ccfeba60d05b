// demo.cpp: the module's demo rows: the shared tables, then the folders'.
#include "debko/demo.h"

#include "debko/dict/demo.h"
#include "suite/demo_phase.h"
#include "suite/registry.h"
#include "suite/tables/demo.h"

namespace debko {

void demo_shared_tables(db::Connection& conn) {
    demo_reference(conn);
    suite::demo_suite(conn);
    suite::demo_ledger(conn);
    suite::demo_cash(conn);
    suite::demo_inventory(conn);
    suite::demo_sales(conn);
    demo_ar_setup(conn);
    demo_customers(conn);
    demo_documents(conn);
}

// The order matters: registered rows build on the shared tables, and posting waits for both, so it
// can reach documents that either step marked.
void demo_all(db::Connection& conn) {
    suite::demo_phase("the shared tables and customers");
    demo_shared_tables(conn);
    suite::demo_phase("the other documents");
    suite::fill_registered_demo_rows(conn);
    suite::demo_phase("the posting of the marked documents");
    demo_post_marked(conn);
    // Runs after the posting step, which therefore never sees the bulk documents; it also has no
    // phase line of its own.
    demo_bulk_documents(conn);
}

}  // namespace debko
