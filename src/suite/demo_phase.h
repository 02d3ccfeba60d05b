// demo_phase.h: what a long demo fill is doing, for the host to show.
#pragma once

#include <functional>
#include <string>

namespace suite {

// The phase the fill starts ("the indexes"), the one before then over; an
// empty name ends the last.
void set_demo_phase(std::function<void(const std::string&)> report);
void demo_phase(const std::string& what);

}  // namespace suite
