// ARCreateTaxAdj.cpp: DBA.ARCreateTaxAdj(session, credit type, debit type, login) adjusts the session's
// ticked documents and answers how many; -1 while another creation or reprocess runs (see tax_adjust.h).
#include "suite/dbproc/objects.h"
#include "suite/dbproc/registry.h"
#include "suite/dbproc/tax_adjust.h"

namespace suite::dbproc {

void register_ARCreateTaxAdj() {
    define_run("ARCreateTaxAdj", [](db::Connection& conn, std::span<const rt::Value> args) {
        return Reply{{rt::Value::from_int(taxadj::create(conn, args, false))}};
    });
}

}  // namespace suite::dbproc
