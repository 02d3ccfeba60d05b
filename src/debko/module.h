// module.h: the module's start-up, the same for the host and the tests: every
// table declared (the dictionary's own registrations and the suite's), the
// database procedures registered, the database made or upgraded to the
// declarations, the request globals and the field resolver in place.
#pragma once

#include <string>

namespace debko {

// Opens the database ("sqlite:<file>" or "postgresql:<conninfo>") for the
// calling thread and brings its schema up to the declarations.
void start_module(const std::string& database);

}  // namespace debko
