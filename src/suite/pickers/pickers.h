// pickers.h: the suite's own pickers that the module opens: the exchange-rate
// period viewer SELECTVIEWXRRATE, the pickers of the line extra-field lists
// 2 to 4, of the printout form sets, the year picker, and of items and item
// tax groups. Each takes its request from GLOBALREQUEST and answers in
// GLOBALRESPONSE; a pick leaves the row in its table's record buffer.
// Opened by the module's document and line forms and process dialogs.
#pragma once

#include "runtime/types.h"

namespace suite {

// Every commercial rate period, starting on `period`; a pick leaves the
// period in the QZXRPERIOD buffer.
void SELECTVIEWXRRATE(rt::LONG period);
// The unblocked values of QZDETAIL2 .. QZDETAIL4.
void TQZDETAIL2P();
void TQZDETAIL3P();
void TQZDETAIL4P();
// Every printout form set; a pick leaves it in the QZFORMSET buffer.
void TQZFORMSET();
// The years of QZYEAR; a pick leaves the year in the QZYEAR buffer.
void TQZYEAR();
// The inventory's items, blocked ones marked; a pick leaves the item in the INITEM buffer.
void TINITEM();
// The inventory's item tax groups; a pick leaves the group in the INTAXGROUP buffer.
void TINTAXGROUP();
// The stock locations not blocked; a pick leaves the location in the INLOCATION buffer.
void TINLOCATION();
// The projects; a pick leaves the project in the QZPROJECTS buffer.
void SELECTQZPROJECTS_SHIP();
// The cash module's banks; a pick leaves the bank in the CABANKS buffer.
void MM_BANK();

}  // namespace suite
