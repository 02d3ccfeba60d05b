// fUpdWAPSOPlanDtl.cpp: stands in for the plan line form.
#include "debko/dict/route_calls.h"
#include "debko/route/route.h"
#include "suite/request.h"
#include "suite/rights_list.h"
#include "suite/stand_in.h"

namespace debko {
namespace {
const suite::RightsList kRights{"fUpdWAPSOPlanDtl", "Access|UnitPrice||||||||||||||||||||||||||||||", {}};
}
void fUpdWAPSOPlanDtl(rt::LONG, std::string_view, std::string_view, rt::LONG, rt::LONG) {
    static const suite::ListWindow w =
        suite::stand_in_window("fUpdWAPSOPlanDtl", "WAP SO Plan Dtl", WAPSOPLANDTL, {}, kRights);
    suite::ListProcedure(w).run();
}
void fUpdWAPSOPlanDtl3(rt::LONG, std::string_view, std::string_view, rt::LONG) {
    static const suite::ListWindow w =
        suite::stand_in_window("fUpdWAPSOPlanDtl3", "Update Records...", WAPSOPLANDTL, {}, kRights);
    suite::ListProcedure(w).run();
}
}  // namespace debko
