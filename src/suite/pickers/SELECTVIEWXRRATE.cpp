// SELECTVIEWXRRATE.cpp: the suite's viewer of the commercial exchange-rate periods, starting on a given one.
// Opened by the document forms and process dialogs from their "Rate ID" lookup with SelectRecord.
// Writes nothing; a pick leaves the period in the QZXRPERIOD buffer.
#include <string>

#include "suite/list_procedure.h"
#include "suite/pickers/pickers.h"
#include "suite/tables/qz_rates.h"

namespace suite {

namespace {
const ListWindow kWindow = [] {
    ListWindow w;
    w.procedure = "SELECTVIEWXRRATE";
    w.caption = "Exchange Rate Periods";
    w.first().table = &QZXRPERIOD;
    w.first().format =
        "40R(2)|M~XR Period~L(2)@n-14@35L(2)|M~XR Type~@s5@45L(2)|M~From Date~@d6-@"
        "45L(2)|M~To Date~@d6-@120L(2)|M~Description~@s40@";
    w.first().columns = {
        {"QZX3:XRPeriod"}, {"QZX3:XRType"}, {"QZX3:Date1"}, {"QZX3:Date2"}, {"QZX3:Description"}};
    w.sorts = {{"XR Period", "QZX3:XRPeriod"}, {"From Date", "QZX3:Date1"}, {"XR Type", "QZX3:XRType"}};
    w.width = 320;
    w.height = 180;
    return w;
}();
}  // namespace

// The list starts on the given period (on the next one when it has none).
void SELECTVIEWXRRATE(rt::LONG period) {
    ListProcedure list(kWindow);
    if (period != 0) list.start_at(std::to_string(period));
    list.run();
}

}  // namespace suite
