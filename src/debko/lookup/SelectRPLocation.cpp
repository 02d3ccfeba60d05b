// SelectRPLocation.cpp: picker of the locations of the invoice line's site and the invoice's entity.
// Opened by the invoice line form from its location lookup.
// Writes nothing; a pick leaves the location in the INLOCATION buffer.
#include "debko/dict/tables.h"
#include "debko/lookup/conditions.h"
#include "debko/lookup/lookup.h"
#include "debko/lookup/picker.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {
// Blocked locations are listed like the others.
const lookup::PickerWindow kWindow{
    .procedure = "SelectRPLocation",
    .caption = "Location",
    .width = 361,
    .height = 186,
    .sorts = {{"ID", "INL:LocationID"},
              {"Warehouse", "INL:WarehouseID"},
              {"Description", "INL:Description"},
              {"Location Type", "INL:LocationType"},
              {"Building", "INL:Building"},
              {"Hall", "INL:Hall"},
              {"Aisle", "INL:Aisle"},
              {"Column ID", "INL:Column_ID"},
              {"Row ID", "INL:Row_ID"},
              {"Bin ID", "INL:Bin_ID"},
              {"Capacity M3", "INL:CapacityM3"}},
    .lists = {{.table = &INLOCATION,
               .format = "45L(2)|M~Location ID~@s10@51L(2)|M~Warehouse ID~@s10@100L(2)|M~Description~@s50@"
                         "52L(2)|M~Location Type~@n-7@45L(2)|M~Building~@s10@45L(2)|M~Hall~@s10@"
                         "45L(2)|M~Aisle~@s10@45L(2)|M~Column ID~@s10@45L(2)|M~Row ID~@s10@"
                         "45L(2)|M~Bin ID~@s10@45L(2)|M~Capacity M3~@n10.2@28L(2)|M~Blocked~@n-7@",
               .columns = {"INL:LocationID", "INL:WarehouseID", "INL:Description", "INL:LocationType",
                           "INL:Building", "INL:Hall", "INL:Aisle", "INL:Column_ID", "INL:Row_ID",
                           "INL:Bin_ID", "INL:CapacityM3", "INL:Blocked"},
               .selected = {"INW:ID"},
               .joins = {{&INWAREHOUSE, {{"INW:ID", "INL:WarehouseID"}}}},
               .save_format = true,
               .x = 3,
               .y = 21,
               .w = 354,
               .h = 142}},
    .update_buttons = false,
    .select_hidden = true};
}  // namespace

void SelectRPLocation() {
    lookup::Picker p(kWindow);
    p.on_open([](lookup::Picker& p) {
        p.add_filter("INW.SiteID = " + lookup::text(RPT4.SiteID.trimmed()) +
                     " AND INW.EntityID = " + lookup::text(RPT.EntityID.trimmed()));
        p.add_where("DBA.IN_CheckSiteEntity(INW.SiteID, INW.EntityID, " + lookup::login() + ") = 1");
    });
    p.run();
}

}  // namespace debko
