// GetConfig.cpp: DBA.GetConfig(key, code1, code2, default) and
// DBA.GetEntConfig(entity, key, default), the configuration readers as the
// database knows them, so that list filters and other SQL text can test a
// setting inside a larger statement. Same tables and answers as GETCONFIG and
// GETENTCONFIG (suite/config.h): the stored text, or the default.
#include "db/connection.h"
#include "runtime/strings.h"
#include "suite/dbproc/objects.h"
#include "suite/dbproc/registry.h"

namespace suite::dbproc {

namespace {

rt::Value text_arg(std::span<const rt::Value> args, size_t i) {
    const rt::Value& v = arg(args, i);
    if (v.is_null()) return rt::Value::from_text("");
    return rt::Value::from_text(std::string(rt::clip(v.as_text())));
}

rt::Value lookup(db::Connection& conn, std::string_view sql, std::initializer_list<rt::Value> keys,
                 const rt::Value& default_value) {
    db::Statement& st = conn.cached(sql);
    int i = 1;
    for (const auto& k : keys) st.bind(i++, k);
    rt::Value out =
        default_value.is_null() ? rt::Value::from_text("") : rt::Value::from_text(default_value.as_text());
    if (st.step()) out = rt::Value::from_text(st.column_as(0, rt::Value::Kind::Text).as_text());
    st.reset();
    return out;
}

constexpr std::string_view kConfigSql =
    "SELECT ConfigValue FROM DBA.QZCONFIG WHERE ConfigKey = ? AND Code1 = ? AND Code2 = ?";
constexpr std::string_view kEntConfigSql =
    "SELECT ConfigValue FROM DBA.QZENTCONFIG WHERE EntityID = ? AND ConfigKey = ?";

rt::Value get_config(db::Connection& conn, std::span<const rt::Value> args) {
    return lookup(conn, kConfigSql, {text_arg(args, 0), text_arg(args, 1), text_arg(args, 2)}, arg(args, 3));
}

rt::Value get_ent_config(db::Connection& conn, std::span<const rt::Value> args) {
    return lookup(conn, kEntConfigSql, {text_arg(args, 0), text_arg(args, 1)}, arg(args, 2));
}

// plpgsql, so that the function can be made before the tables it reads exist.
constexpr const char* kPgGetConfig =
    "CREATE OR REPLACE FUNCTION dba.getconfig(k text, c1 text, c2 text, d text) RETURNS text "
    "LANGUAGE plpgsql STABLE AS $$ DECLARE v text; BEGIN "
    "SELECT coalesce(configvalue, '') INTO v FROM dba.qzconfig "
    "WHERE configkey = rtrim(k) AND code1 = rtrim(c1) AND code2 = rtrim(c2); "
    "IF NOT FOUND THEN RETURN coalesce(d, ''); END IF; RETURN v; END $$";
constexpr const char* kPgGetEntConfig =
    "CREATE OR REPLACE FUNCTION dba.getentconfig(e text, k text, d text) RETURNS text "
    "LANGUAGE plpgsql STABLE AS $$ DECLARE v text; BEGIN "
    "SELECT coalesce(configvalue, '') INTO v FROM dba.qzentconfig WHERE entityid = rtrim(e) AND configkey = "
    "rtrim(k); "
    "IF NOT FOUND THEN RETURN coalesce(d, ''); END IF; RETURN v; END $$";

}  // namespace

void register_GetConfig() {
    define("GetConfig", [](db::Connection& conn, std::span<const rt::Value> args) {
        return Reply{{get_config(conn, args)}};
    });
    define("GetEntConfig", [](db::Connection& conn, std::span<const rt::Value> args) {
        return Reply{{get_ent_config(conn, args)}};
    });
    define_sql_function({"GetConfig", 4, get_config, kPgGetConfig});
    define_sql_function({"GetEntConfig", 3, get_ent_config, kPgGetEntConfig});
}

}  // namespace suite::dbproc
