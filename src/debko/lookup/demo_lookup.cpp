// demo_lookup.cpp: demo rows of the lookups' own tables: the value list of the
// second extra text field of a line (captioned "Colour" by the demo setup row),
// which the suite's TQZDETAIL2P offers, and each demo entity's rounding account
// (its ledger account of class 9), which the rounding-list picker of the
// collections reads. The other pickers show the suite's and the sibling
// modules' demo rows.
#include <string>
#include <vector>

#include "debko/lookup/demo.h"
#include "suite/tables/demo.h"
#include "suite/tables/qz_codes.h"

namespace debko {

namespace {

void rounding_accounts(db::Connection& conn) {
    std::vector<std::string> entities;
    auto st = conn.prepare("SELECT EntityID FROM DBA.QZENTITY WHERE COALESCE(RoundingAccount, 0) = 0");
    while (st->step()) entities.push_back(st->column(0).as_text());
    for (const auto& e : entities) {
        auto account = conn.query_value(
            "SELECT MIN(COAID) FROM DBA.GLCOA WHERE EntityID = ? AND SystemAcc_ = 9", {rt::Value(e)});
        if (account && !account->is_null())
            conn.execute("UPDATE DBA.QZENTITY SET RoundingAccount = ? WHERE EntityID = ?",
                         {rt::Value(account->as_int()), rt::Value(e)});
    }
}

}  // namespace

void demo_lookup(db::Connection& conn) {
    rounding_accounts(conn);
    if (suite::demo_has_rows(conn, suite::QZDETAIL2_def())) return;
    struct Value {
        const char* id;
        const char* description;
        rt::BYTE blocked;
    };
    for (const Value& v : {Value{"BLACK", "Black", 0}, Value{"BLUE", "Blue", 0}, Value{"GREEN", "Green", 0},
                           Value{"RED", "Red", 0}, Value{"ORANGE", "Orange (no longer sold)", 1}}) {
        suite::QZCODE_Record r;
        r.ID = v.id;
        r.Description = v.description;
        r.Blocked = v.blocked;
        suite::demo_insert(conn, suite::QZDETAIL2_def(), &r);
    }
}

}  // namespace debko
