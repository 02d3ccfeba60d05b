// QZ_InsCCIDTemp.cpp: DBA.QZ_InsCCIDTemp(site, sys, line, module, cc_no)
// fills the scratch rows the cost-centre choice window lists: one unselected
// row per open cost centre of the number, and the document's own split rows of
// that number selected with their percentage and amounts. A split row whose
// cost centre has since been closed or removed is offered too, so that
// nothing the document holds is dropped unseen. Earlier scratch rows of the
// same document and number are replaced.
#include <string>

#include "db/connection.h"
#include "suite/dbproc/cost_centre_scratch.h"
#include "suite/dbproc/objects.h"

namespace suite::dbproc {

namespace {

constexpr const char* kInsert =
    "INSERT INTO DBA.QZTEMPCCID (SiteID, Sys, LineNo, Module, CC_No, CC_ID, Pct, Amount, Amount1, Amount2, "
    "Selected) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

Reply fill(db::Connection& conn, std::span<const rt::Value> args) {
    const ScratchKey k = ScratchKey::of(args);
    auto key = k.values();
    conn.execute(std::string("DELETE FROM DBA.QZTEMPCCID WHERE ") + kScratchWhere, key);

    struct Row {
        std::string id;
        rt::Value pct, amount, amount1, amount2;
        int selected = 0;
    };
    std::vector<Row> rows;
    {
        auto st = conn.prepare(
            "SELECT c.CC_ID, d.Pct, d.Amount, d.Amount1, d.Amount2, CASE WHEN d.CC_ID IS NULL THEN 0 ELSE 1 "
            "END "
            "FROM DBA.GLCOSTCENTER c LEFT JOIN DBA.RPTRCCDTL d ON d.SiteID = ? AND d.Sys = ? AND d.CC_No = "
            "c.CC_No AND d.CC_ID = c.CC_ID WHERE c.CC_No = ? AND (c.Closed = 0 OR d.CC_ID IS NOT NULL) "
            "UNION ALL "
            "SELECT d.CC_ID, d.Pct, d.Amount, d.Amount1, d.Amount2, 1 FROM DBA.RPTRCCDTL d "
            "WHERE d.SiteID = ? AND d.Sys = ? AND d.CC_No = ? AND NOT EXISTS (SELECT 1 FROM DBA.GLCOSTCENTER "
            "c "
            "WHERE c.CC_No = d.CC_No AND c.CC_ID = d.CC_ID)");
        st->bind_all({rt::Value::from_text(k.site), rt::Value::from_int(k.sys), rt::Value::from_int(k.cc_no),
                      rt::Value::from_text(k.site), rt::Value::from_int(k.sys),
                      rt::Value::from_int(k.cc_no)});
        auto dec = [&](int i, int scale) {
            rt::Value v = st->column_as(i, rt::Value::Kind::Decimal, scale);
            return v.is_null() ? rt::Value::from_decimal(rt::Decimal::from_units(0, scale)) : v;
        };
        while (st->step())
            rows.push_back({std::string(rt::clip(st->column_as(0, rt::Value::Kind::Text).as_text())),
                            dec(1, 3), dec(2, 4), dec(3, 4), dec(4, 4),
                            static_cast<int>(st->column_as(5, rt::Value::Kind::Int).as_int())});
    }
    for (const auto& r : rows)
        conn.execute(kInsert,
                     std::vector<rt::Value>{rt::Value::from_text(k.site), rt::Value::from_int(k.sys),
                                            rt::Value::from_int(k.line), rt::Value::from_text(k.module),
                                            rt::Value::from_int(k.cc_no), rt::Value::from_text(r.id), r.pct,
                                            r.amount, r.amount1, r.amount2, rt::Value::from_int(r.selected)});
    return {};
}

}  // namespace

void register_QZ_InsCCIDTemp() {
    define("QZ_InsCCIDTemp", fill);
}

}  // namespace suite::dbproc
