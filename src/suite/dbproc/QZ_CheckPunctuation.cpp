// QZ_CheckPunctuation.cpp: DBA.QZ_CheckPunctuation(text) answers 1 when the text holds
// a character that IDs may not contain (single quote, comma, double quote, blank),
// else 0. The ID checks of the settings, customer and sales-organisation forms call it.
#include "runtime/strings.h"
#include "suite/dbproc/objects.h"
#include "suite/dbproc/registry.h"

namespace suite::dbproc {

static int has_punctuation(std::string_view s) {
    // Trailing blanks are padding, not part of the ID.
    s = rt::clip(s);
    for (char c : s)
        if (c == '\'' || c == ',' || c == '"' || c == ' ') return 1;
    return 0;
}

void register_QZ_CheckPunctuation() {
    define("QZ_CheckPunctuation", [](db::Connection&, std::span<const rt::Value> args) {
        return Reply{{rt::Value::from_int(has_punctuation(arg(args, 0).as_text()))}};
    });
    define_sql_function({"QZ_CheckPunctuation", 1,
                         [](db::Connection&, std::span<const rt::Value> args) {
                             return rt::Value::from_int(has_punctuation(arg(args, 0).as_text()));
                         },
                         "CREATE OR REPLACE FUNCTION dba.qz_checkpunctuation(t text) RETURNS integer "
                         "LANGUAGE sql IMMUTABLE AS $$ SELECT CASE WHEN rtrim(coalesce(t, '')) ~ '[''\", ]' "
                         "THEN 1 ELSE 0 END $$"});
}

}  // namespace suite::dbproc
