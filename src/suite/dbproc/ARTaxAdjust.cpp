// ARTaxAdjust.cpp: DBA.ARTaxAdjust(session, site, entity, period, from date, to date, from
// type, to type, from customer, to customer, returns, login) writes the
// session's candidates for a sales-tax adjustment (see tax_adjust.h).
#include "suite/dbproc/objects.h"
#include "suite/dbproc/registry.h"
#include "suite/dbproc/tax_adjust.h"

namespace suite::dbproc {

void register_ARTaxAdjust() {
    define("ARTaxAdjust", [](db::Connection& conn, std::span<const rt::Value> args) {
        taxadj::fill(conn, args, false);
        return Reply{};
    });
}

}  // namespace suite::dbproc
