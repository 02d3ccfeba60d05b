// RPCopyRPTrTypeUsers.cpp: DBA.RPCopyRPTrTypeUsers(source type, target type)
// gives the target AR transaction type the users of the source type that it
// lacks and that may work in the target's site and entity (a LoginSites row
// for the site; a LoginEntities row for the entity unless the configuration
// "UseClearEntityOnTRType_" is 1, the rule the type users form applies). A
// blank or unknown target gets nobody. Called by the copy dialog of the users.
#include <string>

#include "db/connection.h"
#include "runtime/numtext.h"
#include "runtime/strings.h"
#include "suite/dbproc/objects.h"
#include "suite/dbproc/registry.h"

namespace suite::dbproc {

namespace {

std::string text_of(std::span<const rt::Value> args, size_t i) {
    const rt::Value& v = arg(args, i);
    return v.is_null() ? std::string() : std::string(rt::clip(v.as_text()));
}

constexpr const char* kTarget = "SELECT SiteID, EntityID FROM DBA.RPTRTYPE WHERE TrType = ?";
constexpr const char* kClearEntity =
    "SELECT ConfigValue FROM DBA.QZCONFIG WHERE ConfigKey = 'UseClearEntityOnTRType_' AND Code1 = 'G' AND "
    "Code2 = 'G'";
constexpr const char* kCopy =
    "INSERT INTO DBA.RPTRTYPEUSERS (TrType, LoginID) "
    "SELECT ?, s.LoginID FROM DBA.RPTRTYPEUSERS s WHERE s.TrType = ? "
    "AND NOT EXISTS (SELECT 1 FROM DBA.RPTRTYPEUSERS t WHERE t.TrType = ? AND t.LoginID = s.LoginID) "
    "AND EXISTS (SELECT 1 FROM DBA.LOGINSITES ls WHERE ls.LoginID = s.LoginID AND ls.SiteID = ?) "
    "AND (? = 1 OR EXISTS (SELECT 1 FROM DBA.LOGINENTITIES le WHERE le.LoginID = s.LoginID AND le.EntityID = "
    "?))";

Reply copy_users(db::Connection& conn, std::span<const rt::Value> args) {
    std::string from = text_of(args, 0);
    std::string to = text_of(args, 1);
    if (to.empty()) return Reply{{rt::Value::from_int(0)}};
    auto st = conn.prepare(kTarget);
    st->bind(1, rt::Value::from_text(to));
    if (!st->step()) return Reply{{rt::Value::from_int(0)}};
    std::string site(rt::clip(st->column_as(0, rt::Value::Kind::Text).as_text()));
    std::string entity(rt::clip(st->column_as(1, rt::Value::Kind::Text).as_text()));
    st.reset();
    auto clear = conn.query_value(kClearEntity);
    int clear_entity = clear && !clear->is_null() ? static_cast<int>(rt::text_to_int(clear->as_text())) : 0;
    int64_t copied = conn.execute(
        kCopy, {rt::Value::from_text(to), rt::Value::from_text(from), rt::Value::from_text(to),
                rt::Value::from_text(site), rt::Value::from_int(clear_entity), rt::Value::from_text(entity)});
    return Reply{{rt::Value::from_int(copied)}};
}

}  // namespace

void register_RPCopyRPTrTypeUsers() {
    define("RPCopyRPTrTypeUsers", copy_users);
}

}  // namespace suite::dbproc
