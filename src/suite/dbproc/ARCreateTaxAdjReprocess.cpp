// ARCreateTaxAdjReprocess.cpp: DBA.ARCreateTaxAdjReprocess(session, credit type, debit type, login) recreates
// the adjustments of the session's ticked documents; -1 while another reprocess runs and answers how many
// (see tax_adjust.h).
#include "suite/dbproc/objects.h"
#include "suite/dbproc/registry.h"
#include "suite/dbproc/tax_adjust.h"

namespace suite::dbproc {

void register_ARCreateTaxAdjReprocess() {
    define_run("ARCreateTaxAdjReprocess", [](db::Connection& conn, std::span<const rt::Value> args) {
        return Reply{{rt::Value::from_int(taxadj::create(conn, args, true))}};
    });
}

}  // namespace suite::dbproc
