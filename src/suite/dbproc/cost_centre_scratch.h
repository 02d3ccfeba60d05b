// cost_centre_scratch.h: the arguments the cost-centre scratch procedures
// share: which document's rows (site, sys, line, module) of which number.
#pragma once

#include <span>
#include <string>

#include "runtime/strings.h"
#include "runtime/value.h"
#include "suite/dbproc/registry.h"

namespace suite::dbproc {

struct ScratchKey {
    std::string site;
    int64_t sys = 0;
    int64_t line = 0;
    std::string module;
    int64_t cc_no = 0;

    static ScratchKey of(std::span<const rt::Value> args) {
        auto text = [&](size_t i) {
            const rt::Value& v = arg(args, i);
            return v.is_null() ? std::string() : std::string(rt::clip(v.as_text()));
        };
        auto number = [&](size_t i) {
            const rt::Value& v = arg(args, i);
            return v.is_null() ? int64_t{0} : v.as_int();
        };
        return {text(0), number(1), number(2), text(3), number(4)};
    }
    // The bound values of "SiteID = ? AND Sys = ? AND LineNo = ? AND Module = ? AND CC_No = ?".
    std::vector<rt::Value> values() const {
        return {rt::Value::from_text(site), rt::Value::from_int(sys), rt::Value::from_int(line),
                rt::Value::from_text(module), rt::Value::from_int(cc_no)};
    }
};

inline constexpr const char* kScratchWhere =
    "SiteID = ? AND Sys = ? AND LineNo = ? AND Module = ? AND CC_No = ?";

}  // namespace suite::dbproc
