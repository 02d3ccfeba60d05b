// WAP_CreateSO.cpp: stands in for the "Create SO" window.
#include "debko/dict/route.h"
#include "debko/route/route.h"
#include "suite/request.h"
#include "suite/rights_list.h"
#include "suite/stand_in.h"

namespace debko {
namespace {
const suite::RightsList kRights{
    "WAP_CreateSO", "Access||Restrict Type|Restirct Location||||||||||||||||||||||||||||", {}};
}
void WAP_CreateSO(rt::LONG, rt::LONG, std::string_view, std::string_view) {
    static const suite::ListWindow w =
        suite::stand_in_window("WAP_CreateSO", "Create SO", ARSALESREPCALLHDR, {}, kRights);
    suite::ListProcedure(w).run();
}
}  // namespace debko
