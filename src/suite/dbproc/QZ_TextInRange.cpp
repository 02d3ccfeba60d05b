// QZ_TextInRange.cpp: DBA.QZ_TextInRange(text, low, high) answers 1 when the
// text lies between the bounds byte by byte, else 0 (NULL reads as empty).
// List filters over code ranges kept as text settings call it, so both engines
// order the codes alike; forms test typed codes with suite::text_in_range.
#include "suite/dbproc/objects.h"
#include "suite/dbproc/registry.h"
#include "suite/text_order.h"

namespace suite::dbproc {

void register_QZ_TextInRange() {
    define_sql_function(
        {"QZ_TextInRange", 3,
         [](db::Connection&, std::span<const rt::Value> args) {
             return rt::Value::from_int(
                 text_in_range(arg(args, 0).as_text(), arg(args, 1).as_text(), arg(args, 2).as_text()) ? 1
                                                                                                       : 0);
         },
         "CREATE OR REPLACE FUNCTION dba.qz_textinrange(t text, lo text, hi text) RETURNS integer "
         "LANGUAGE sql IMMUTABLE AS $$ SELECT CASE WHEN rtrim(coalesce(t, ''), ' ') COLLATE \"C\" >= "
         "rtrim(coalesce(lo, ''), ' ') COLLATE \"C\" AND rtrim(coalesce(t, ''), ' ') COLLATE \"C\" <= "
         "rtrim(coalesce(hi, ''), ' ') COLLATE \"C\" THEN 1 ELSE 0 END $$"});
}

}  // namespace suite::dbproc
