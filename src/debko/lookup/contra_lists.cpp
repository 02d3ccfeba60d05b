// contra_lists.cpp: the AR contra-account pickers' window and entity term.
#include "debko/lookup/contra_lists.h"

#include "debko/lookup/conditions.h"
#include "runtime/numtext.h"
#include "suite/config.h"
#include "suite/globals.h"
#include "suite/tables/tables.h"

namespace debko::lookup {

// The GLCOA join is what makes contra_entity_term usable here, since that term names
// GLC7.EntityID. The carried GLC7 fields travel with each row but have no column in the format.
suite::ListWindow contra_window(std::string procedure) {
    return suite::ListWindow{
        .procedure = std::move(procedure),
        .caption = "Select COAID",
        .width = 295,
        .height = 186,
        .sorts = {{"Account Code", "INRP:Code"},
                  {"Account ID", "INRP:COAID"},
                  {"Description", "INRP:Description"}},
        .lists = {{.table = &INRP_CONTRAACCLIST,
                   .format = "100L(2)|M~Account Code~@s100@56L(2)|M~COAID~@n-14@175L(2)|M~Description~@s50@",
                   .columns = {"INRP:Code", "INRP:COAID", "INRP:Description"},
                   .carried = {"GLC7:EntityID", "GLC7:Blocked", "GLC7:SystemAcc_"},
                   .selected = {"INRP:ListID", "GLC7:COAID"},
                   .joins = {{&GLCOA, {{"GLC7:COAID", "INRP:COAID"}}}},
                   .x = 4,
                   .y = 24,
                   .w = 287,
                   .h = 142}},
        .update_buttons = false,
        .select_hidden = true};
}

std::string contra_entity_term(std::string_view entity) {
    // Blanks are cut at both ends before the number test, so a setting of " 1 " becomes "1" and
    // chooses the given entity.
    std::string v(rt::clip(suite::GETCONFIG("AR_FILTER_CONTRA_TO_HDR_ENTITY", "G", "G", "0")));
    while (!v.empty() && v.front() == ' ') v.erase(v.begin());
    // The numeric test comes first, so a text such as "yes" is not converted and falls through to
    // the range below.
    if (rt::is_numeric(v) && rt::text_to_decimal(v) == rt::Decimal(1))
        return "GLC7.EntityID = " + text(entity);
    // BETWEEN takes in both end entities; if the first sorts after the second, no account matches.
    return "GLC7.EntityID BETWEEN " + text(Glo::Entity1().str()) + " AND " + text(Glo::Entity2().str());
}

}  // namespace debko::lookup
