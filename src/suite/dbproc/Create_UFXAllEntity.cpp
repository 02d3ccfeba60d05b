// Create_UFXAllEntity.cpp: DBA.Create_UFXAllEntity(site, period, date, app,
// login) revalues every entity's open foreign-currency AR balances at the
// period's closing rate: per entity one posted journal of its AR_UFXType in its
// batch, replacing its earlier one of the period, and its run logged. Refuses
// and writes nothing when a rate or an account is missing. Answers the journals
// with an amount. fARUFX and the period close call it.
#include "runtime/strings.h"
#include "suite/dbproc/objects.h"
#include "suite/dbproc/registry.h"
#include "suite/dbproc/ufx.h"

namespace suite::dbproc {

void register_Create_UFXAllEntity() {
    define("Create_UFXAllEntity", [](db::Connection& conn, std::span<const rt::Value> args) {
        rt::LONG period = arg(args, 1).is_null() ? 0 : static_cast<rt::LONG>(arg(args, 1).as_int());
        std::string app = arg(args, 3).is_null() ? "" : std::string(rt::clip(arg(args, 3).as_text()));
        if (app != "AR") throw Refusal("Unrealized forex gain/loss is calculated for AR only.");
        std::string login = arg(args, 4).is_null() ? "" : std::string(rt::clip(arg(args, 4).as_text()));
        return Reply{{rt::Value::from_int(ufx::create_all(conn, period, login))}};
    });
}

}  // namespace suite::dbproc
