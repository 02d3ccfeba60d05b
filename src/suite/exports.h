// exports.h: the library's export table: each exported procedure under its
// decorated name (the upper-case name, "@F", then one code per parameter), so
// that the suite's other modules can open it by that name. Each folder
// registers its exported procedures in its own registration file:
//
//   const suite::ExportRegistration exports({{"TARPmtSch", [] { TARPmtSch(); }}});
//
// A procedure without parameters is called through `call` ("TARPMTSCH@F"); one
// with parameters gives their codes (`l` LONG, `s` SHORT, `sb` STRING, `Osb`
// omittable STRING, `bd` DATE, `d` REAL) and is called through `invoke` with
// the arguments in order, answering its result ("ARDETAILSEXIST@Fsbl"). A
// folder may register either one; the table makes the other from it.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/types.h"
#include "runtime/value.h"

namespace suite {

struct ExportedProcedure {
    std::string name;  // as the procedure is named: "TARPmtSch"
    std::function<void()> call;
    std::string codes = {};  // one per parameter, in order
    // The call with arguments; its result, or a null value for none.
    std::function<rt::Value(std::span<const rt::Value>)> invoke = {};
};

struct ExportRegistration {
    explicit ExportRegistration(std::vector<ExportedProcedure> procedures);
};

// Argument `i` of an exported call as the procedure takes it; a missing or
// null one is empty, 0 or no date.
std::string export_text(std::span<const rt::Value> args, size_t i);
rt::LONG export_long(std::span<const rt::Value> args, size_t i);
rt::REAL export_real(std::span<const rt::Value> args, size_t i);
rt::LONG export_date(std::span<const rt::Value> args, size_t i);

// "TARPMTSCH@F" for "TARPmtSch"; "FARINVOICE@Fs" for "fARInvoice" with "s".
std::string decorated_name(std::string_view procedure, std::string_view codes = {});
// The procedure exported under a decorated name (any case); null when none is.
const ExportedProcedure* find_export(std::string_view decorated);
// Every decorated name, sorted.
std::vector<std::string> exported_names();

}  // namespace suite
