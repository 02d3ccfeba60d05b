// RPLockTRNo.cpp: DBA.RPLockTRNo(number) reserves a document number for the
// caller's transaction, so that two renumberings to one number cannot both
// find it free: the second waits until the first has committed and then sees
// its row. SQLite writers already run one at a time (a writing transaction
// takes the database's write lock when it begins), so there it has nothing to
// do. Called by the renumbering window before its duplicate test.
#include <string>

#include "db/connection.h"
#include "runtime/strings.h"
#include "suite/dbproc/objects.h"
#include "suite/dbproc/registry.h"

namespace suite::dbproc {

void register_RPLockTRNo() {
    define("RPLockTRNo", [](db::Connection& conn, std::span<const rt::Value> args) {
        const rt::Value& v = arg(args, 0);
        std::string number = v.is_null() ? std::string() : std::string(rt::clip(v.as_text()));
        if (conn.engine() == db::Engine::PostgreSQL)
            conn.execute("SELECT pg_advisory_xact_lock(hashtext(?))",
                         {rt::Value::from_text("RPTrNo:" + number)});
        return Reply{{rt::Value::from_int(1)}};
    });
}

}  // namespace suite::dbproc
