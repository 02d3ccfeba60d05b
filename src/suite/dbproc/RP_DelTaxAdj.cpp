// RP_DelTaxAdj.cpp: DBA.RP_DelTaxAdj(TrNo, 1) deletes the document's tax
// adjustments and answers (0, ""), or, when one is posted or allocated,
// deletes none and answers its kind (34 or 13) and number.
#include <string>

#include "runtime/strings.h"
#include "suite/dbproc/objects.h"
#include "suite/dbproc/registry.h"
#include "suite/dbproc/tax_adjust.h"

namespace suite::dbproc {

void register_RP_DelTaxAdj() {
    define("RP_DelTaxAdj", [](db::Connection& conn, std::span<const rt::Value> args) {
        const rt::Value& v = arg(args, 0);
        auto [kind, no] = taxadj::delete_adjustments(conn, v.is_null() ? "" : std::string(rt::clip(v.as_text())));
        return Reply{{rt::Value::from_int(kind), rt::Value::from_text(no)}};
    });
}

}  // namespace suite::dbproc
