// RP_BatchUnPost_NO.cpp: DBA.RP_BatchUnPost_NO(site, sys, login) takes one
// posted AR document back: removes its journal and lines and clears its posted
// flag and stamps, in one transaction. Refused while the ledger has posted the
// journal or the document's period is closed. The document lists and
// POST_OR_UNPOST call it.
#include "runtime/strings.h"
#include "suite/dbproc/gl_posting.h"
#include "suite/dbproc/objects.h"
#include "suite/dbproc/registry.h"

namespace suite::dbproc {

void register_RP_BatchUnPost_NO() {
    define("RP_BatchUnPost_NO", [](db::Connection& conn, std::span<const rt::Value> args) {
        auto text = [&](size_t i) {
            const rt::Value& v = arg(args, i);
            return v.is_null() ? std::string() : std::string(rt::clip(v.as_text()));
        };
        rt::LONG sys = arg(args, 1).is_null() ? 0 : static_cast<rt::LONG>(arg(args, 1).as_int());
        gl::unpost_document(conn, text(0), sys, text(2));
        return Reply{{rt::Value::from_int(1)}};
    });
}

}  // namespace suite::dbproc
