// ARBeginning.cpp: DBA.ARBeginning(period, entity, kind, customer), the
// balance a customer's statement opens the period with in one entity, in the
// customer's currency (kind 3) or a home currency of the entity (1, 2).
#include "runtime/strings.h"
#include "suite/dbproc/objects.h"
#include "suite/dbproc/registry.h"
#include "suite/dbproc/statement.h"

namespace suite::dbproc {

void register_ARBeginning() {
    define("ARBeginning", [](db::Connection& conn, std::span<const rt::Value> args) {
        auto text = [&](size_t i) {
            const rt::Value& v = arg(args, i);
            return v.is_null() ? std::string() : std::string(rt::clip(v.as_text()));
        };
        auto number = [&](size_t i) { return arg(args, i).is_null() ? 0 : arg(args, i).as_int(); };
        const auto period = static_cast<rt::LONG>(number(0));
        auto s = statement::scope_of(conn, text(1), text(3), static_cast<int>(number(2)));
        return Reply{{rt::Value(statement::beginning(conn, s, period))}};
    });
}

}  // namespace suite::dbproc
