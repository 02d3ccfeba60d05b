// fUFX_CurrencyList.cpp: DBA.fUFX_CurrencyList(app, entity, period, date, rate
// period) answers the entity's foreign currencies with an open AR balance up
// to the period that have no rate in the rate period ("" when none).
// The unrealised-difference run asks it for the current entity.
#include "runtime/strings.h"
#include "suite/dbproc/objects.h"
#include "suite/dbproc/registry.h"
#include "suite/dbproc/ufx.h"

namespace suite::dbproc {

void register_fUFX_CurrencyList() {
    define("fUFX_CurrencyList", [](db::Connection& conn, std::span<const rt::Value> args) {
        auto number = [&](size_t i) {
            return arg(args, i).is_null() ? 0 : static_cast<rt::LONG>(arg(args, i).as_int());
        };
        std::string entity = arg(args, 1).is_null() ? "" : std::string(rt::clip(arg(args, 1).as_text()));
        return Reply{{rt::Value::from_text(ufx::missing_currencies(conn, entity, number(2), number(4)))}};
    });
}

}  // namespace suite::dbproc
