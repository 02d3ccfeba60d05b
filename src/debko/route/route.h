// route.h: the procedures of the routes: the route list and form, the visit
// list of a route with its form and history, the representatives of a route,
// the route calendars with their forms and copies, the focus-item versions and
// their items with the item copy, the eight call code lists and their forms,
// and the call reasons. The host opens the route list, the calendar, the
// focus-item list and the code lists from its menu; the sales call form opens
// the pickers.
#pragma once

#include <string_view>

#include "runtime/types.h"

namespace debko {

// Routes and their visit lists.
void TARSalesRepRoute();
void fARSalesRepRoute();
void TARSalesRepSubRoute(std::string_view entity, rt::LONG route);
void fARSalesRepSubRoute();
void fBHistorySalesRoute(std::string_view entity, rt::SHORT route, std::string_view rep,
                         std::string_view route_text, std::string_view entity_text);
// The representatives of a route (ARS5 holds the pick).
void SelectARSalesRepRoute(std::string_view entity, rt::LONG route);

// Route calendars and their copies.
void TARSalesRepRouteCal();
void fSRouteCalHdr();
void fSRouteCalDtl();
void CopyWeekCal(std::string_view calendar, rt::LONG day);
void CopyCal(std::string_view calendar);

// Focus-item versions, their items and the item copy.
void TINPriorityMaster();
void fTINPriorityMaster();
void TINPriorityItem();
void fTINPriorityItem();
void PreCopyFocusItem(std::string_view entity, rt::LONG version);

// The code lists of a call's extra text fields 1 to 8 (ARSHn holds the pick).
void THeader1_Call();
void THeader2_Call();
void THeader3_Call();
void THeader4_Call();
void THeader5_Call();
void THeader6_Call();
void THeader7_Call();
void THeader8_Call();
void fHeader1_Call();
void fHeader2_Call();
void fHeader3_Call();
void fHeader4_Call();
void fHeader5_Call();
void fHeader6_Call();
void fHeader7_Call();
void fHeader8_Call();

// The reasons that fit a call's status (QZRS holds the pick).
void TQZReason_Call(rt::SHORT status);

// Call days: the list, the day's form, a visit's form, an item line's form,
// the sales order of a visit, the mobile plan line forms.
void TARSalesRepCall();
void UpdateARSalesRepCall();
void fupdatearsalesrepcall(rt::LONG call_date, rt::SHORT request, std::string_view rep,
                           std::string_view customer);
void FUpdateItem();
void WAP_CreateSO(rt::LONG sys, rt::LONG date, std::string_view customer, std::string_view rep);
void fUpdWAPSOPlanDtl(rt::LONG plan, std::string_view rep, std::string_view customer, rt::LONG date,
                      rt::LONG call_day);
void fUpdWAPSOPlanDtl3(rt::LONG plan, std::string_view rep, std::string_view customer, rt::LONG date);

}  // namespace debko
