// tables.h: every table the module declares, for schema creation at start.
#pragma once

namespace debko {

// Makes sure every declared table is registered with the dictionary (a table no
// procedure uses yet would otherwise be missing from a new database).
void declare_all_tables();

}  // namespace debko
