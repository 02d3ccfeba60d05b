// exports.h: the library's export table: each exported procedure under its
// decorated name (the upper-case name, "@F", then one code per parameter), so
// that the suite's other modules can open it by that name. Each folder
// registers its exported procedures in its own registration file:
//
//   const suite::ExportRegistration exports({{"TARPmtSch", [] { TARPmtSch(); }}});
//
// Procedures without parameters only, so far: their decorated name is the
// upper-case name and "@F" ("TARPMTSCH@F").
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace suite {

struct ExportedProcedure {
    std::string name;  // as the procedure is named: "TARPmtSch"
    std::function<void()> call;
};

struct ExportRegistration {
    explicit ExportRegistration(std::vector<ExportedProcedure> procedures);
};

// "TARPMTSCH@F" for "TARPmtSch".
std::string decorated_name(std::string_view procedure);
// The procedure exported under a decorated name (any case); null when none is.
const ExportedProcedure* find_export(std::string_view decorated);
// Every decorated name, sorted.
std::vector<std::string> exported_names();

}  // namespace suite
