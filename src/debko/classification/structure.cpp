// structure.cpp: the first-row read of the group structure that every
// classification window makes when it opens (see shapes.h).
#include <limits>

#include "debko/classification/shapes.h"
#include "runtime/strings.h"

namespace debko::classification {

bool read_group_structure() {
    ARTABLENAMES.open();
    // From the start of the table: the scan starts at the lowest possible key, and
    // the buffer keeps what it held when there is no row.
    rt::LONG held = ART.ID;
    ART.ID = std::numeric_limits<rt::LONG>::min();
    ARTABLENAMES.set("KEY1");
    ART.ID = held;
    bool found = ARTABLENAMES.next();
    // Positioning again ends the reading, so no statement of it stays open on the
    // connection (on SQLite an open one would keep the connection's old snapshot).
    ARTABLENAMES.set("KEY1");
    ARTABLENAMES.close();
    return found;
}

bool is_blank(std::string_view name) {
    return rt::clip(name).empty();
}

}  // namespace debko::classification
