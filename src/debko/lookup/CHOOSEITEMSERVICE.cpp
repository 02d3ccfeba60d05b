// CHOOSEITEMSERVICE.cpp: the chooser of an invoice line's item lookup: the customer's price list or every
// service item. Called by the invoice line form with the request it set; opens no window of its own. Writes
// nothing; the picker it opens leaves the item and the answer.
#include <string>

#include "appframe/errors.h"
#include "debko/dict/tables.h"
#include "debko/lookup/lookup.h"
#include "runtime/message.h"
#include "suite/globals.h"
#include "suite/sqltext.h"

namespace debko {

namespace {
// The lowest version of the price list not on hold whose range covers the
// day, both ends included; 0 when none does (or for no day).
rt::LONG valid_version(const std::string& price_id, rt::LONG day) {
    DUMMYTOTALS.clear();
    suite::SqlReply q;
    if (!q.send("SELECT VersionNo FROM DBA.INPriceMaster WHERE PriceID = ? AND Hold_ = 0 AND FromDate <= ? "
                "AND ToDate >= ? AND SP = 'S' ORDER BY VersionNo LIMIT 1",
                {rt::Value(price_id), rt::Value::from_date(day), rt::Value::from_date(day)}))
        rt::stop(af::FILEERROR());
    q.next();
    return DUM.LongResult;
}
}  // namespace

void CHOOSEITEMSERVICE() {
    // The document's customer names the price list; its own price-list field does not count.
    std::string price_id;
    ARC7.CustID = RPT.CustID;
    if (ARCUSTOMER.fetch("KEY1")) price_id = ARC7.PriceID.trimmed();
    if (price_id.empty() || AR::ItemTrailerUsePL() == 0) {
        SelectServiceItem();
        return;
    }
    rt::LONG version = valid_version(price_id, RPT.TrDate);
    SelectServiceItemPL(price_id, RPT.TOP_ID.trimmed(), version);
}

}  // namespace debko
