// demo_lookup.cpp: demo rows of the lookups' own tables: the value list of the
// second extra text field of a line (captioned "Colour" by the demo setup row),
// which the suite's TQZDETAIL2P offers. The other pickers show the suite's and
// the sibling modules' demo rows.
#include "debko/demo.h"
#include "suite/pickers/detail_codes.h"
#include "suite/tables/demo.h"

namespace debko {

void demo_lookup(db::Connection& conn) {
    if (suite::demo_has_rows(conn, suite::QZDETAIL2_def())) return;
    struct Value {
        const char* id;
        const char* description;
        rt::BYTE blocked;
    };
    for (const Value& v : {Value{"BLACK", "Black", 0}, Value{"BLUE", "Blue", 0}, Value{"GREEN", "Green", 0},
                           Value{"RED", "Red", 0}, Value{"ORANGE", "Orange (no longer sold)", 1}}) {
        suite::QZCODE_Record r;
        r.ID = v.id;
        r.Description = v.description;
        r.Blocked = v.blocked;
        suite::demo_insert(conn, suite::QZDETAIL2_def(), &r);
    }
}

}  // namespace debko
