// demo_customer.cpp: the customer master's demo rows (see demo.h).
#include "debko/customer/demo.h"
#include "debko/dict/tables.h"
#include "suite/tables/demo.h"

namespace debko {

// Fills the representative side of the demo customers in three steps over one connection: a
// set-based copy of main representatives, then second representatives, then terms of payment with
// a credit limit. The copy reads ARCustomer, so customers must be there before the call; later
// ones get no mirror row. Its NOT EXISTS makes a repeat add nothing, and the `<> ''` test drops
// null representatives as well as empty ones.
void demo_customer_sides(db::Connection& conn) {
    // The main representative is always one of the customer's representatives.
    conn.execute(
        "INSERT INTO DBA.ARCustSalesRep (SalesRepID, CustID) SELECT c.SalesRepID, c.CustID FROM "
        "DBA.ARCustomer c "
        "WHERE c.SalesRepID <> '' AND NOT EXISTS (SELECT 1 FROM DBA.ARCustSalesRep s "
        "WHERE s.SalesRepID = c.SalesRepID AND s.CustID = c.CustID)");
    // Customers served by a second representative too.
    for (auto [rep, cust] :
         {std::pair{"SR02", "C001"}, std::pair{"SR01", "C006"}, std::pair{"SR03", "C003"}}) {
        ARCUSTSALESREP_Record r;
        r.SalesRepID = rep;
        r.CustID = cust;
        suite::demo_insert(conn, ARCUSTSALESREP_def(), &r);
    }
    struct Term {
        const char* term;
        const char* cust;
        const char* rep;
        const char* limit;
    };
    // Terms hang on customer and representative together: C001 gets NET30 up to 50000 through
    // SR01, but COD up to 5000 through SR02.
    const Term terms[] = {{"NET30", "C001", "SR01", "50000"}, {"COD", "C001", "SR02", "5000"},
                          {"NET45", "C002", "SR02", "80000"}, {"NET30", "C003", "SR01", "100000"},
                          {"NET60", "C004", "SR03", "40000"}, {"NET30", "C005", "SR03", "60000"},
                          {"NET30", "C006", "SR01", "10000"}, {"COD", "C008", "SR02", "2500"},
                          {"NET60", "C009", "SR01", "250000"}};
    for (const auto& t : terms) {
        ARCUSTTOPID_Record r;
        r.TOP_ID = t.term;
        r.CustID = t.cust;
        r.SalesRepID = t.rep;
        r.CreditLimit = suite::demo_amount(t.limit);
        suite::demo_insert(conn, ARCUSTTOPID_def(), &r);
    }
}

}  // namespace debko
