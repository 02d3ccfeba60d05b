// RP_CreateGL.cpp: DBA.RP_CreateGL(login, from date, to date, batch, from type,
// to type, from number, to number, 1, from entity, to entity) posts every
// approved, unposted document of the run, each whole, committing in chunks so
// that other users keep working; a document that would be refused stays
// untouched, and a rerun posts what is left. Answers the documents posted.
// ARPre_BatchPost calls it.
#include "suite/dbproc/gl_posting.h"
#include "suite/dbproc/objects.h"
#include "suite/dbproc/registry.h"

namespace suite::dbproc {

void register_RP_CreateGL() {
    define("RP_CreateGL", [](db::Connection& conn, std::span<const rt::Value> args) {
        std::string batch;
        gl::RunRange range = gl::run_range(args, &batch);
        return Reply{{rt::Value::from_int(gl::post_run(conn, range, batch))}};
    });
}

}  // namespace suite::dbproc
