// register.cpp: what the routes add to the module: their menu entries (routes,
// route calendars, focus items and the eight call code lists), their exported
// lists, forms, pickers and copies, and their demo rows.
#include <span>
#include <string>
#include <vector>

#include "debko/dict/procedures.h"
#include "debko/route/demo.h"
#include "debko/route/route.h"
#include "suite/exports.h"
#include "suite/menu.h"
#include "suite/registry.h"

namespace debko {

namespace {

using suite::host_guarded;
using suite::kGroupRoutes;

// Adds the routes' entries through the constructors of constants, so registration happens while
// the program's static objects are built and no function here has to be called. The menu gets a
// list of entries built by a lambda; the exports pair each name with a lambda that unpacks untyped
// values into the procedure's typed arguments. The names are plain text in both, so a renamed
// procedure must be changed in its strings too.
const suite::MenuRegistration menu([] {
    std::vector<suite::MenuEntry> entries{
        {kGroupRoutes, "AR Sales Rep Route", "TARSalesRepRoute", [] { TARSalesRepRoute(); },
         "TARSalesRepRoute", false, 10},
        {kGroupRoutes, "Sales Route Calendar", "TARSalesRepRouteCal", [] { TARSalesRepRouteCal(); },
         "TARSalesRepRouteCal", false, 20},
        {kGroupRoutes, "Focus Item Master for Call Management", "TINPriorityMaster",
         [] { TINPriorityMaster(); }, "TINPriorityMaster", false, 30},
        {kGroupRoutes, "Call Management Records", "TARSalesRepCall", [] { TARSalesRepCall(); },
         "TARSalesRepCall", false, 35},
    };
    // The code lists check no rights of their own.
    void (*const lists[])() = {THeader1_Call, THeader2_Call, THeader3_Call, THeader4_Call,
                               THeader5_Call, THeader6_Call, THeader7_Call, THeader8_Call};
    // Entry n opens THeader(n+1)_Call and sorts at 40 + n, so the eight lists take 40 to 47, after
    // the four entries at 10 to 35. The order of the lists array therefore decides which name
    // opens which list.
    for (int n = 0; n < 8; ++n) {
        std::string name = "THeader" + std::to_string(n + 1) + "_Call";
        // The pointer is copied and captured by value, because the lists array is gone once this
        // lambda returns, while the entry lives on.
        auto open = lists[n];
        entries.push_back(host_guarded({kGroupRoutes,
                                        "Call Header Codes " + std::to_string(n + 1),
                                        name,
                                        [open] { open(); },
                                        {},
                                        false,
                                        40 + n}));
    }
    return entries;
});

using suite::export_date;
using suite::export_long;
using suite::export_text;

// Narrows a long to 16 bits, for procedures that take a SHORT; the value must fit in that range.
rt::SHORT short_arg(std::span<const rt::Value> a, size_t i) {
    return static_cast<rt::SHORT>(export_long(a, i));
}

// An entity and a number: a route, or a focus-item version.
template <void (*Fn)(std::string_view, rt::LONG)>
rt::Value with_entity_number(std::span<const rt::Value> a) {
    // The procedure is a template argument, so each use becomes a plain function that can stand as
    // invoke. It serves any procedure taking a text and then a long, in that order.
    Fn(export_text(a, 0), export_long(a, 1));
    return rt::Value();
}

// Procedures without arguments need only a name and a lambda; the others add codes and an invoke
// that reads its values by position. Positions count arguments, not letters of codes: "sbssbsbsb"
// has nine letters but stands for five values, 0 to 4.
const suite::ExportRegistration exports({
    {"TARSalesRepRoute", [] { TARSalesRepRoute(); }},
    {"fARSalesRepRoute", [] { fARSalesRepRoute(); }},
    {.name = "TARSalesRepSubRoute", .codes = "sbl", .invoke = with_entity_number<TARSalesRepSubRoute>},
    {"fARSalesRepSubRoute", [] { fARSalesRepSubRoute(); }},
    {.name = "fBHistorySalesRoute",
     .codes = "sbssbsbsb",
     .invoke =
         [](std::span<const rt::Value> a) {
             fBHistorySalesRoute(export_text(a, 0), short_arg(a, 1), export_text(a, 2), export_text(a, 3),
                                 export_text(a, 4));
             // The procedures return nothing, so an empty value is handed back to satisfy invoke.
             return rt::Value();
         }},
    {.name = "SelectARSalesRepRoute", .codes = "sbl", .invoke = with_entity_number<SelectARSalesRepRoute>},
    {"TARSalesRepRouteCal", [] { TARSalesRepRouteCal(); }},
    {"fSRouteCalHdr", [] { fSRouteCalHdr(); }},
    {"fSRouteCalDtl", [] { fSRouteCalDtl(); }},
    {.name = "CopyWeekCal",
     .codes = "sbbd",
     .invoke =
         [](std::span<const rt::Value> a) {
             // The day goes through export_date, although the procedure takes it as a LONG like
             // any other number.
             CopyWeekCal(export_text(a, 0), export_date(a, 1));
             return rt::Value();
         }},
    {.name = "CopyCal",
     .codes = "sb",
     .invoke =
         [](std::span<const rt::Value> a) {
             CopyCal(export_text(a, 0));
             return rt::Value();
         }},
    {"TINPriorityMaster", [] { TINPriorityMaster(); }},
    {"fTINPriorityMaster", [] { fTINPriorityMaster(); }},
    {"TINPriorityItem", [] { TINPriorityItem(); }},
    {"fTINPriorityItem", [] { fTINPriorityItem(); }},
    {.name = "PreCopyFocusItem", .codes = "sbl", .invoke = with_entity_number<PreCopyFocusItem>},
    {"THeader1_Call", [] { THeader1_Call(); }},
    {"fHeader1_Call", [] { fHeader1_Call(); }},
    {"THeader2_Call", [] { THeader2_Call(); }},
    {"fHeader2_Call", [] { fHeader2_Call(); }},
    {"THeader3_Call", [] { THeader3_Call(); }},
    {"fHeader3_Call", [] { fHeader3_Call(); }},
    {"THeader4_Call", [] { THeader4_Call(); }},
    {"fHeader4_Call", [] { fHeader4_Call(); }},
    {"THeader5_Call", [] { THeader5_Call(); }},
    {"fHeader5_Call", [] { fHeader5_Call(); }},
    {"THeader6_Call", [] { THeader6_Call(); }},
    {"fHeader6_Call", [] { fHeader6_Call(); }},
    {"THeader7_Call", [] { THeader7_Call(); }},
    {"fHeader7_Call", [] { fHeader7_Call(); }},
    {"THeader8_Call", [] { THeader8_Call(); }},
    {"fHeader8_Call", [] { fHeader8_Call(); }},
    {.name = "TQZReason_Call",
     .codes = "s",
     .invoke =
         [](std::span<const rt::Value> a) {
             TQZReason_Call(short_arg(a, 0));
             return rt::Value();
         }},
    {"TARSalesRepCall", [] { TARSalesRepCall(); }},
    {.name = "fupdatearsalesrepcall",
     .codes = "bdsbsb",
     .invoke =
         [](std::span<const rt::Value> a) {
             fupdatearsalesrepcall(export_date(a, 0), short_arg(a, 1), export_text(a, 2), export_text(a, 3));
             return rt::Value();
         }},
    {"FUpdateItem", [] { FUpdateItem(); }},
    {.name = "WAP_CreateSO",
     .codes = "lbdsbsb",
     .invoke =
         [](std::span<const rt::Value> a) {
             // Here the customer comes before the representative, the other way round from the
             // visit form and the plan line forms. Both are text, so a swap would still compile.
             WAP_CreateSO(export_long(a, 0), export_date(a, 1), export_text(a, 2), export_text(a, 3));
             return rt::Value();
         }},
    {.name = "fUpdWAPSOPlanDtl",
     .codes = "lsbsbbdl",
     .invoke =
         [](std::span<const rt::Value> a) {
             // Representative first, then customer; the last value is the call day, which the form
             // registered next does not take.
             fUpdWAPSOPlanDtl(export_long(a, 0), export_text(a, 1), export_text(a, 2), export_date(a, 3),
                              export_long(a, 4));
             return rt::Value();
         }},
    {.name = "fUpdWAPSOPlanDtl3",
     .codes = "lsbsbbd",
     .invoke =
         [](std::span<const rt::Value> a) {
             fUpdWAPSOPlanDtl3(export_long(a, 0), export_text(a, 1), export_text(a, 2), export_date(a, 3));
             return rt::Value();
         }},
    {"fWAPUser", [] { fWAPUser(); }},
});

const suite::DemoRows demo(50, demo_route);
const suite::DemoRows demo_call_rows(51, demo_calls);

}  // namespace

}  // namespace debko
