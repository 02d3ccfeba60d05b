// INGETCONVCURR2.cpp: an amount of one currency in another through the rates of a rate period.
// Called by the line form (unit prices) and the cost-centre rows of the adjustments.
// Reads QZXRATE through the thread's buffer (the call replaces what it held); writes nothing.
#include "debko/dict/procedures.h"
#include "runtime/strings.h"
#include "suite/GETCONVCURR.h"
#include "suite/globals.h"
#include "suite/tables/tables.h"

namespace debko {

rt::REAL INGETCONVCURR2(rt::LONG period, std::string_view from_currency, std::string_view to_currency,
                        rt::REAL amount) {
    if (rt::clip(from_currency) != rt::clip(to_currency)) {
        // The rows the conversion reads stand in the buffer afterwards, the
        // target's when it has one.
        for (std::string_view ccy : {from_currency, to_currency}) {
            QZX4.XRPeriod = period;
            QZX4.Ccy1 = Glo::CCY1().get();
            QZX4.Ccy2 = rt::clip(ccy);
            QZXRATE.fetch("KEY1");
        }
    }
    return suite::GETCONVCURR(period, from_currency, to_currency, amount);
}

}  // namespace debko
