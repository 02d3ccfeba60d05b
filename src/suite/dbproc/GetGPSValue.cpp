// GetGPSValue.cpp: DBA.GetGPSValue(customer, selector) answers the customer's
// latitude (selector '0') or longitude ('1') as text, empty when its position
// is not known or the selector is neither. The customer form shows both.
// Also declares the positions table (gps_position.h).
#include <string>

#include "runtime/strings.h"
#include "suite/dbproc/gps_position.h"
#include "suite/dbproc/objects.h"
#include "suite/dbproc/registry.h"

namespace suite {

const af::TableDef& QZGPSPOSITION_def() {
    using R = QZGPSPOSITION_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("QZGPSPOSITION", "QZGPS");
        d.AF_FIELD(RefType).AF_FIELD(RefID).AF_FIELD(Sys).AF_FIELD(Latitude).AF_FIELD(Longitude).key(
            "KEY1", {"RefType", "RefID", "Sys"}, af::kUnique | af::kPrimary);
        return d;
    }();
    return def;
}

namespace {
const af::Register r_positions(QZGPSPOSITION_def());
}  // namespace

namespace dbproc {

void register_GetGPSValue() {
    define("GetGPSValue", [](db::Connection& conn, std::span<const rt::Value> args) {
        std::string customer(rt::clip(arg(args, 0).as_text()));
        std::string selector(rt::clip(arg(args, 1).as_text()));
        const char* column = selector == "0" ? "Latitude" : selector == "1" ? "Longitude" : nullptr;
        std::string value;
        if (column) {
            auto v =
                conn.query_value(std::string("SELECT ") + column +
                                     " FROM DBA.QZGPSPOSITION WHERE RefType = ? AND RefID = ? AND Sys = 0",
                                 {rt::Value::from_text(kGpsCustomer), rt::Value::from_text(customer)});
            if (v && !v->is_null()) value = v->as_text();
        }
        return Reply{{rt::Value::from_text(value)}};
    });
}

}  // namespace dbproc

}  // namespace suite
