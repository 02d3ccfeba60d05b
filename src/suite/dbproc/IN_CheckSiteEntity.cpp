// IN_CheckSiteEntity.cpp: DBA.IN_CheckSiteEntity(site, entity, login) answers 1 when the
// login holds both the site (LOGINSITES) and the entity (LOGINENTITIES), else 0. The
// location picker of the invoice lines tests it inside its list condition; logins
// arrive padded with blanks.
#include "db/connection.h"
#include "runtime/strings.h"
#include "suite/dbproc/objects.h"
#include "suite/dbproc/registry.h"

namespace suite::dbproc {

namespace {

rt::Value trimmed_arg(std::span<const rt::Value> args, size_t i) {
    const rt::Value& v = arg(args, i);
    return rt::Value::from_text(v.is_null() ? std::string() : std::string(rt::clip(v.as_text())));
}

bool holds(db::Connection& conn, std::string_view sql, const rt::Value& login, const rt::Value& key) {
    db::Statement& st = conn.cached(sql);
    st.bind(1, login);
    st.bind(2, key);
    bool found = st.step();
    st.reset();
    return found;
}

rt::Value check(db::Connection& conn, std::span<const rt::Value> args) {
    rt::Value site = trimmed_arg(args, 0), entity = trimmed_arg(args, 1), login = trimmed_arg(args, 2);
    bool ok =
        holds(conn, "SELECT 1 FROM DBA.LOGINSITES WHERE LoginID = ? AND SiteID = ?", login, site) &&
        holds(conn, "SELECT 1 FROM DBA.LOGINENTITIES WHERE LoginID = ? AND EntityID = ?", login, entity);
    return rt::Value::from_int(ok ? 1 : 0);
}

constexpr const char* kPgCheck =
    "CREATE OR REPLACE FUNCTION dba.in_checksiteentity(s text, e text, u text) RETURNS integer "
    "LANGUAGE plpgsql STABLE AS $$ BEGIN "
    "IF EXISTS (SELECT 1 FROM dba.loginsites WHERE loginid = rtrim(u) AND siteid = rtrim(s)) "
    "AND EXISTS (SELECT 1 FROM dba.loginentities WHERE loginid = rtrim(u) AND entityid = rtrim(e)) "
    "THEN RETURN 1; END IF; RETURN 0; END $$";

}  // namespace

void register_IN_CheckSiteEntity() {
    define("IN_CheckSiteEntity",
           [](db::Connection& conn, std::span<const rt::Value> args) { return Reply{{check(conn, args)}}; });
    define_sql_function({"IN_CheckSiteEntity", 3, check, kPgCheck});
}

}  // namespace suite::dbproc
