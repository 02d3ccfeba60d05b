// demo_cost_centres.cpp: demo rows of the cost-centre split: the promotion
// account is split over departments and regions, and the demo promotion
// credit carries its split (60/40 over sales and marketing, all in the north).
#include <string>

#include "db/connection.h"
#include "debko/dict/tables.h"
#include "runtime/decimal.h"
#include "suite/registry.h"
#include "suite/tables/demo.h"
#include "suite/tables/gl_ledger.h"

namespace debko {

namespace {

void demo_cost_centres(db::Connection& conn) {
    const rt::LONG account = suite::demo_coaid(conn, "TR-6200");
    if (account == 0) return;
    for (int no : {1, 2}) {
        suite::GLCOACC_Record a;
        a.COAID = account;
        a.CC_No = no;
        suite::demo_insert(conn, suite::GLCOACC_def(), &a);
    }
    for (auto [no, id] :
         {std::pair{1, "SALES"}, std::pair{1, "MKT"}, std::pair{2, "NORTH"}, std::pair{2, "SOUTH"}}) {
        suite::GLCOACCDTL_Record d;
        d.COAID = account;
        d.CC_No = no;
        d.CC_ID = id;
        suite::demo_insert(conn, suite::GLCOACCDTL_def(), &d);
    }
    auto st =
        conn.prepare("SELECT SiteID, Sys, Taxable FROM DBA.RPTRANSHDR WHERE TransCode = 34 AND COAID = ?");
    st->bind_all({rt::Value::from_int(account)});
    struct Doc {
        std::string site;
        rt::LONG sys;
        rt::Decimal taxable;
    };
    std::vector<Doc> docs;
    while (st->step())
        docs.push_back({st->column_as(0, rt::Value::Kind::Text).as_text(),
                        static_cast<rt::LONG>(st->column_as(1, rt::Value::Kind::Int).as_int()),
                        st->column_as(2, rt::Value::Kind::Decimal, 4).as_decimal()});
    st.reset();
    for (const Doc& d : docs) {
        const rt::Decimal sixty =
            (d.taxable * rt::Decimal::from_units(60, 0) / rt::Decimal::from_units(100, 0)).rescale(4);
        for (auto [no, id, pct, amount] :
             {std::tuple{1, "SALES", 60, sixty}, std::tuple{1, "MKT", 40, (d.taxable - sixty).rescale(4)},
              std::tuple{2, "NORTH", 100, d.taxable.rescale(4)}}) {
            RPTRCCDTL_Record r;
            r.SiteID = d.site;
            r.Sys = d.sys;
            r.CC_No = no;
            r.CC_ID = id;
            r.PCT_ = 1;
            r.Pct = rt::Decimal::from_units(pct, 0);
            r.Amount = amount;
            r.Amount1 = amount;  // the demo promotion is in the home currency
            suite::demo_insert(conn, RPTRCCDTL_def(), &r);
        }
    }
}

// After the documents and before their approvals.
const suite::DemoRows demo(65, demo_cost_centres);

}  // namespace

}  // namespace debko
