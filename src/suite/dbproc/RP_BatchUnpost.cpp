// RP_BatchUnpost.cpp: DBA.RP_BatchUnpost(login, from date, to date, from type,
// to type, from number, to number, 1, from entity, to entity) takes back every
// approved, posted document of the run whose journal the ledger has not
// posted, each whole, committing in chunks. Answers the documents unposted.
// ARPre_BatchUnPost calls it.
#include "suite/dbproc/gl_posting.h"
#include "suite/dbproc/objects.h"
#include "suite/dbproc/registry.h"

namespace suite::dbproc {

void register_RP_BatchUnpost() {
    define("RP_BatchUnpost", [](db::Connection& conn, std::span<const rt::Value> args) {
        gl::RunRange range = gl::run_range(args, nullptr);
        return Reply{{rt::Value::from_int(gl::unpost_run(conn, range))}};
    });
}

}  // namespace suite::dbproc
