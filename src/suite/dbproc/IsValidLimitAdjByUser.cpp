// IsValidLimitAdjByUser.cpp: DBA.IsValidLimitAdjByUser(list, login) answers 1 when the
// login may use the contra-account list in adjustments: the setting
// "LimitAdjCoaByUser" is 0 (or not set), or INRP_CONTRAACCLISTUSERS holds the list
// and the login. The adjustment forms and the contra-account picker test it
// inside their list conditions; logins arrive padded with blanks.
#include "db/connection.h"
#include "runtime/numtext.h"
#include "runtime/strings.h"
#include "suite/dbproc/objects.h"
#include "suite/dbproc/registry.h"

namespace suite::dbproc {

namespace {

std::string trimmed_arg(std::span<const rt::Value> args, size_t i) {
    const rt::Value& v = arg(args, i);
    return v.is_null() ? std::string() : std::string(rt::clip(v.as_text()));
}

// The limit is off for a blank setting and for one that reads as the number 0.
bool limit_off(std::string v) {
    while (!v.empty() && v.front() == ' ') v.erase(v.begin());
    v = std::string(rt::clip(v));
    return v.empty() || (rt::is_numeric(v) && rt::text_to_decimal(v) == rt::Decimal(0));
}

rt::Value is_valid(db::Connection& conn, std::span<const rt::Value> args) {
    db::Statement& setting = conn.cached(
        "SELECT ConfigValue FROM DBA.QZCONFIG WHERE ConfigKey = 'LimitAdjCoaByUser' AND Code1 = 'G' AND "
        "Code2 = 'G'");
    std::string v;
    if (setting.step()) v = setting.column_as(0, rt::Value::Kind::Text).as_text();
    setting.reset();
    if (limit_off(v)) return rt::Value::from_int(1);
    db::Statement& user =
        conn.cached("SELECT 1 FROM DBA.INRP_CONTRAACCLISTUSERS WHERE ListID = ? AND LoginID = ?");
    user.bind(1, rt::Value::from_text(trimmed_arg(args, 0)));
    user.bind(2, rt::Value::from_text(trimmed_arg(args, 1)));
    bool found = user.step();
    user.reset();
    return rt::Value::from_int(found ? 1 : 0);
}

// plpgsql, so that the function can be made before the tables it reads exist.
constexpr const char* kPgIsValid =
    "CREATE OR REPLACE FUNCTION dba.isvalidlimitadjbyuser(l text, u text) RETURNS integer "
    "LANGUAGE plpgsql STABLE AS $$ DECLARE v text; BEGIN "
    "SELECT btrim(coalesce(configvalue, '')) INTO v FROM dba.qzconfig "
    "WHERE configkey = 'LimitAdjCoaByUser' AND code1 = 'G' AND code2 = 'G'; "
    "IF v IS NULL OR v = '' OR (v ~ '^[-+]{0,1}([0-9]+[.]{0,1}[0-9]*|[.][0-9]+)$' AND v::numeric = 0) "
    "THEN RETURN 1; END IF; "
    "IF EXISTS (SELECT 1 FROM dba.inrp_contraacclistusers WHERE listid = rtrim(l) AND loginid = rtrim(u)) "
    "THEN RETURN 1; END IF; RETURN 0; END $$";

}  // namespace

void register_IsValidLimitAdjByUser() {
    define("IsValidLimitAdjByUser", [](db::Connection& conn, std::span<const rt::Value> args) {
        return Reply{{is_valid(conn, args)}};
    });
    define_sql_function({"IsValidLimitAdjByUser", 2, is_valid, kPgIsValid});
}

}  // namespace suite::dbproc
