// register.cpp: what the lookups add to the module: the lists the host opens
// from its menu (pickers that read their caller's document are opened by the
// forms), every picker and list exported under its decorated name, and the
// lookups' demo rows.
#include <span>

#include "debko/lookup/demo.h"
#include "debko/lookup/lookup.h"
#include "suite/exports.h"
#include "suite/menu.h"
#include "suite/registry.h"

namespace debko {

namespace {

using suite::host_guarded;
using suite::kGroupReference;

// Hands the lookups to the suite through three namespace-scope objects, built during static
// initialisation: the menu entries, the export table and the demo rows. No other code refers to
// these objects by name, so the object file has to be linked in even though nothing calls into it.
// The menu opens procedures without arguments, and each of them is exported as well. An exported
// procedure with parameters goes through an adapter that unpacks the argument span by position,
// calls it and returns an empty value.
const suite::MenuRegistration menu([] {
    return std::vector<suite::MenuEntry>{
        // Lists with rights of their own.
        {kGroupReference, "Sales Price Lists", "ARPriceMaster", [] { ARPriceMaster(); }, {}, false, 10},
        {kGroupReference, "GL Journal Types", "ARTGLType", [] { ARTGLType(); }, {}, false, 20},
        {kGroupReference, "GL Cost Centres", "tglcost", [] { tglcost(); }, "TARGroup1", false, 30},
        // Pickers without rights, guarded by the host.
        host_guarded({kGroupReference,
                      "Price-List Masters",
                      "SelectINPriceMaster",
                      [] { SelectINPriceMaster(); },
                      {},
                      false,
                      40}),
        host_guarded(
            {kGroupReference, "Dispatch Codes", "SelectDispatch", [] { SelectDispatch(); }, {}, false, 50}),
        host_guarded(
            {kGroupReference, "Forwarders", "SelectQZForwarder", [] { SelectQZForwarder(); }, {}, false, 60}),
        host_guarded({kGroupReference, "Banks", "SelectARCABAnks", [] { SelectARCABAnks(); }, {}, false, 70}),
        host_guarded(
            {kGroupReference, "Projects", "SelectQZProjects", [] { SelectQZProjects(); }, {}, false, 80}),
        host_guarded({kGroupReference,
                      "Outstanding Sales Orders",
                      "Select_SOBatchOutStanding",
                      [] { Select_SOBatchOutStanding(); },
                      {},
                      false,
                      90}),
        host_guarded(
            {kGroupReference, "My Sites", "SelectLoginSites", [] { SelectLoginSites(); }, {}, false, 100}),
        host_guarded({kGroupReference,
                      "My Entities",
                      "SelectLoginEntities",
                      [] { SelectLoginEntities(); },
                      {},
                      false,
                      110}),
        host_guarded(
            {kGroupReference, "AR Entities", "SelectAREntity", [] { SelectAREntity(); }, {}, false, 120}),
    };
});

// Reads the argument as a LONG and narrows it, so the value passed has to fit a SHORT.
rt::SHORT short_arg(std::span<const rt::Value> a, size_t i) {
    return static_cast<rt::SHORT>(suite::export_long(a, i));
}

// The procedure is a template argument rather than a captured value, so each instantiation is a
// plain function that can be named directly as an export's invoke member. The result is an empty
// value because the procedures return void; a picker's answer is left in GLOBALRESPONSE and the
// record buffers.
template <void (*Fn)(rt::SHORT)>
rt::Value with_short(std::span<const rt::Value> a) {
    Fn(short_arg(a, 0));
    return rt::Value();
}

template <void (*Fn)(std::string_view)>
rt::Value with_text(std::span<const rt::Value> a) {
    // A temporary made in the argument list lives until the call returns, so the view is good for
    // the whole run of the procedure. A procedure that needs the text after that has to copy it.
    Fn(suite::export_text(a, 0));
    return rt::Value();
}

// Price list, terms of payment, version.
template <void (*Fn)(std::string_view, std::string_view, rt::LONG)>
rt::Value with_price_list(std::span<const rt::Value> a) {
    // The indexes count arguments, not code letters: in "sbsbl" the two "sb" pairs are arguments 0
    // and 1, and the "l" is argument 2. Both texts share a type, so swapping them would still
    // compile and would look up the wrong price list.
    Fn(suite::export_text(a, 0), suite::export_text(a, 1), suite::export_long(a, 2));
    return rt::Value();
}

// The codes describe the parameters in order: "sb" goes with a text, a lone "s" with a SHORT and
// "l" with a LONG. They must agree with the procedure's signature and with the indexes its adapter
// reads, and the compiler checks neither. Entries with only a name and a lambda are procedures
// without parameters. When a parameter is added, change the codes, the adapter and the procedure
// together.
const suite::ExportRegistration exports({
    {"SelectDispatch", [] { SelectDispatch(); }},
    {"SelectQZForwarder", [] { SelectQZForwarder(); }},
    {"SelectARCABAnks", [] { SelectARCABAnks(); }},
    {"TQZHeader1_AR", [] { TQZHeader1_AR(); }},
    {"TQZHeader2_AR", [] { TQZHeader2_AR(); }},
    {"TQZHeader3_AR", [] { TQZHeader3_AR(); }},
    {"TQZHeader4_AR", [] { TQZHeader4_AR(); }},
    {"TQZDetail1_AR", [] { TQZDetail1_AR(); }},
    {"ARTGLType", [] { ARTGLType(); }},
    {"SelectXPeriod", [] { SelectXPeriod(); }},
    {"SelectXPeriod2", [] { SelectXPeriod2(); }},
    {"SelectXPeriodProcess", [] { SelectXPeriodProcess(); }},
    {"SelectRPXRPeriodCom", [] { SelectRPXRPeriodCom(); }},
    {"SelectARRPXRPeriodTax", [] { SelectARRPXRPeriodTax(); }},
    {.name = "SelectViewXRRate2",
     .codes = "l",
     .invoke =
         [](std::span<const rt::Value> a) {
             SelectViewXRRate2(suite::export_long(a, 0));
             return rt::Value();
         }},
    {"CHOOSEITEMSERVICE", [] { CHOOSEITEMSERVICE(); }},
    {"SelectServiceItem", [] { SelectServiceItem(); }},
    {"SelectServiceItem_ARAdv", [] { SelectServiceItem_ARAdv(); }},
    {.name = "SelectServiceItemPL", .codes = "sbsbl", .invoke = with_price_list<SelectServiceItemPL>},
    {.name = "SelectServiceItemPL2", .codes = "sbsbl", .invoke = with_price_list<SelectServiceItemPL2>},
    {.name = "SelectINItemPL2",
     .codes = "sbsbsbsl",
     .invoke =
         [](std::span<const rt::Value> a) {
             // "sbsbsbsl" splits into sb, sb, sb, s, l: three texts at 0 to 2, a SHORT at 3 and a
             // LONG at 4. This mix fits none of the templates above, hence the lambda of its own.
             SelectINItemPL2(suite::export_text(a, 0), suite::export_text(a, 1), suite::export_text(a, 2),
                             short_arg(a, 3), suite::export_long(a, 4));
             return rt::Value();
         }},
    {"ARPriceMaster", [] { ARPriceMaster(); }},
    {"UpdateARPriceMaster", [] { UpdateARPriceMaster(); }},
    {"SelectINPriceMaster", [] { SelectINPriceMaster(); }},
    {.name = "SelectGLCOA3", .codes = "s", .invoke = with_short<SelectGLCOA3>},
    {.name = "SelectGLCOA3IN", .codes = "s", .invoke = with_short<SelectGLCOA3IN>},
    {.name = "SelectGLCOA_AR_CurEnt", .codes = "sb", .invoke = with_text<SelectGLCOA_AR_CurEnt>},
    {.name = "Select_CAL_Rounding", .codes = "sb", .invoke = with_text<Select_CAL_Rounding>},
    {.name = "Select_ContraAccList_AR", .codes = "sb", .invoke = with_text<Select_ContraAccList_AR>},
    {.name = "Select_ContraAccList_AR_Filter",
     .codes = "ss",
     .invoke =
         [](std::span<const rt::Value> a) {
             // "ss" is two SHORT arguments, not one text, so both indexes go through the narrowing
             // helper.
             Select_ContraAccList_AR_Filter(short_arg(a, 0), short_arg(a, 1));
             return rt::Value();
         }},
    {"tglcost", [] { tglcost(); }},
    {"SelectQZCCTpl2", [] { SelectQZCCTpl2(); }},
    {"SelectQZProjects", [] { SelectQZProjects(); }},
    {"SelectQZProjects_AR", [] { SelectQZProjects_AR(); }},
    {"SelectRPLocation", [] { SelectRPLocation(); }},
    {.name = "SelectINWarehouse",
     .codes = "sbsb",
     .invoke =
         [](std::span<const rt::Value> a) {
             SelectINWarehouse(suite::export_text(a, 0), suite::export_text(a, 1));
             return rt::Value();
         }},
    {"SelectLoginSites", [] { SelectLoginSites(); }},
    {"SelectLoginEntities", [] { SelectLoginEntities(); }},
    {"SelectAREntity", [] { SelectAREntity(); }},
    {"Select_SOBatchShip", [] { Select_SOBatchShip(); }},
    {"Select_SOBatchShipProject", [] { Select_SOBatchShipProject(); }},
    {"Select_SOBatchOutStanding", [] { Select_SOBatchOutStanding(); }},
    {"SELECTARPROJECT", [] { SELECTARPROJECT(); }},
});

const suite::DemoRows demo(20, demo_lookup);

}  // namespace

}  // namespace debko
