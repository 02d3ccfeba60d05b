// QZ_CheckTrType.cpp: DBA.QZ_CheckTrType(module, transaction code, login, type)
// answers 1 when the login may use the transaction type: for module 'RP', when
// RPTRTYPEUSERS lists the login for the type; 0 otherwise. Used inside list and
// count conditions (the batch posting dialogs, the tax adjustments); logins
// and types may arrive padded with blanks.
#include "db/connection.h"
#include "runtime/strings.h"
#include "suite/dbproc/objects.h"
#include "suite/dbproc/registry.h"

namespace suite::dbproc {

namespace {

std::string trimmed(std::span<const rt::Value> args, size_t i) {
    const rt::Value& v = arg(args, i);
    return v.is_null() ? std::string() : std::string(rt::clip(v.as_text()));
}

rt::Value check(db::Connection& conn, std::span<const rt::Value> args) {
    if (!rt::equal_nocase(trimmed(args, 0), "RP")) return rt::Value::from_int(0);
    db::Statement& st = conn.cached("SELECT 1 FROM DBA.RPTRTYPEUSERS WHERE TrType = ? AND LoginID = ?");
    st.bind(1, rt::Value::from_text(trimmed(args, 3)));
    st.bind(2, rt::Value::from_text(trimmed(args, 2)));
    bool found = st.step();
    st.reset();
    return rt::Value::from_int(found ? 1 : 0);
}

// plpgsql, so that the function can be made before the table it reads exists.
constexpr const char* kPgCheck =
    "CREATE OR REPLACE FUNCTION dba.qz_checktrtype(m text, c integer, l text, t text) RETURNS integer "
    "LANGUAGE plpgsql STABLE AS $$ BEGIN "
    "IF upper(rtrim(m)) <> 'RP' THEN RETURN 0; END IF; "
    "IF EXISTS (SELECT 1 FROM dba.rptrtypeusers WHERE trtype = rtrim(t) AND loginid = rtrim(l)) "
    "THEN RETURN 1; END IF; RETURN 0; END $$";

}  // namespace

void register_QZ_CheckTrType() {
    define("QZ_CheckTrType",
           [](db::Connection& conn, std::span<const rt::Value> args) { return Reply{{check(conn, args)}}; });
    define_sql_function({"QZ_CheckTrType", 4, check, kPgCheck});
}

}  // namespace suite::dbproc
