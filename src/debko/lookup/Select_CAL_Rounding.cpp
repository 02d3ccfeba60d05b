// Select_CAL_Rounding.cpp: picker of the cash contra-account lists of the collection run's rounding account.
// Opened by the window that turns collection results into payments, with the payment's currency.
// Writes nothing; a pick leaves the list in CACONTRAACCLIST and its account in GLCOA.
#include <string>

#include "debko/dict/tables.h"
#include "debko/lookup/conditions.h"
#include "debko/lookup/lookup.h"
#include "debko/lookup/picker.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {
const lookup::PickerWindow kWindow{
    .procedure = "Select_CAL_Rounding",
    .width = 370,
    .height = 190,
    .sort_first = true,
    .sorts = {{"List ID", "CAC5:ListID"}, {"Description", "CAC5:Description"}, {"Code COA", "GLC7:Code"}},
    .lists = {{.table = &CACONTRAACCLIST,
               .format = "60L(2)|M~List ID~@s10@150L(2)|M~Description~@s50@100L(2)|M~Code~@s100@",
               .columns = {"CAC5:ListID", "CAC5:Description", "GLC7:Code"},
               .carried = {"GLC7:Blocked", "GLC7:EntityID", "GLC7:SystemAcc_"},
               .selected = {"GLC7:COAID"},
               .joins = {{&GLCOA, {{"GLC7:COAID", "CAC5:COAID"}}}},
               .x = 10,
               .y = 25,
               .w = 350,
               .h = 140}}};
}  // namespace

void Select_CAL_Rounding(std::string_view currency) {
    std::string ccy(currency);
    lookup::Picker p(kWindow);
    p.on_open([&ccy](lookup::Picker& p) {
        // The run's entity names the rounding account; without its row the buffer stays as it was.
        QZE.EntityID = ARC1.EntityID;
        QZENTITY.fetch("KEY1");
        p.add_filter(
            "CAC5.ConnType = 0 AND ((GLC7.FixedCcy = 1 AND GLC7.CurrencyID = " + lookup::text(ccy) +
            ") OR GLC7.FixedCcy = 0) AND CAC5.Blocked_ = 0 AND GLC7.Blocked = 0 AND GLC7.SystemAcc_ = 9"
            " AND GLC7.EntityID = " +
            lookup::text(ARC1.EntityID.trimmed()) +
            " AND GLC7.COAID = " + std::to_string(QZE.RoundingAccount) + " AND " +
            lookup::counter_account_user_limit("GLC7.EntityID"));
    });
    p.run();
}

}  // namespace debko
