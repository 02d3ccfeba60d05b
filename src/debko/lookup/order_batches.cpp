// order_batches.cpp: the sales-order pickers' window and condition.
#include "debko/lookup/order_batches.h"

#include "debko/dict/tables.h"
#include "debko/lookup/conditions.h"
#include "suite/globals.h"
#include "suite/tables/tables.h"

namespace debko::lookup {

// The order header join comes first because both customer joins take their key from its PST2
// fields. Mind the numbering: ARCUSTOMER6 is read under prefix ARC5 for the sell-to customer, and
// ARCUSTOMER5 under ARC4 for the bill-to.
PickerWindow order_window(std::string procedure, const af::TableBase& view, const std::string& prefix,
                          std::string format, std::vector<std::string> columns,
                          std::vector<suite::ListSort> sorts) {
    return PickerWindow{
        .procedure = std::move(procedure),
        .caption = "Select Order No",
        .sorts = std::move(sorts),
        .lists = {{.table = &view,
                   .format = std::move(format),
                   .columns = std::move(columns),
                   .selected = {prefix + ":TransCode", "PST2:CustSellTo", "PST2:CustBillTo", "ARC5:CustID",
                                "ARC4:CustID"},
                   .joins = {{&PSTRANSHDR,
                              {{"PST2:SiteID", prefix + ":SiteID"}, {"PST2:Sys", prefix + ":Sys"}}},
                             {&ARCUSTOMER6, {{"ARC5:CustID", "PST2:CustSellTo"}}},
                             {&ARCUSTOMER5, {{"ARC4:CustID", "PST2:CustBillTo"}}}}}},
        .update_buttons = false};
}

// The alias vSO3 is fixed in the text, so the condition fits only a list whose view has that
// prefix. The project term is bracketed because it may hold an OR. An invoice without a date
// compares with NULL and lists no orders.
std::string shipped_orders(const std::string& project) {
    std::string c = "vSO3.TransCode = 52 AND vSO3.EntityID = " + text(RPT.EntityID.trimmed()) +
                    " AND vSO3.TRDate <= " + date(RPT.TrDate) + " AND (" + project + ")";
    // The site comes from the global current site, not from the invoice buffer.
    if (Glo::ARSiteIDLimited() == 1) c += " AND vSO3.SiteID = " + text(Glo::CurrentSiteID().str());
    return c;
}

}  // namespace debko::lookup
