// RP_CreateGL_No.cpp: DBA.RP_CreateGL_No(site, sys, login, batch) posts one AR
// document: its journal in the batch, the lines, and the document's posted
// flag and stamps, all in the caller's one transaction. A refusal (not
// approved, posted, void, another kind, a closed period, a batch that does not
// list the login, a missing account, an existing journal) writes nothing.
// PostBatch calls it.
#include "runtime/strings.h"
#include "suite/dbproc/gl_posting.h"
#include "suite/dbproc/objects.h"
#include "suite/dbproc/registry.h"

namespace suite::dbproc {

void register_RP_CreateGL_No() {
    define("RP_CreateGL_No", [](db::Connection& conn, std::span<const rt::Value> args) {
        auto text = [&](size_t i) {
            const rt::Value& v = arg(args, i);
            return v.is_null() ? std::string() : std::string(rt::clip(v.as_text()));
        };
        rt::LONG sys = arg(args, 1).is_null() ? 0 : static_cast<rt::LONG>(arg(args, 1).as_int());
        gl::post_document(conn, text(0), sys, text(2), text(3));
        return Reply{{rt::Value::from_int(1)}};
    });
}

}  // namespace suite::dbproc
