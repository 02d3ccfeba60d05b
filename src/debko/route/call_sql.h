// call_sql.h: the small SQL questions the call windows ask: whether a call
// day already has a day of that entity and date, whether a visit has a sales
// order, the day's calendar facts. A failed question shows the driver's
// message and counts as found, so nothing is saved, added or unlocked on a guess.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "runtime/types.h"
#include "runtime/value.h"

namespace debko::route {

inline rt::Value text(std::string_view s) {
    return rt::Value::from_text(std::string(s));
}

// The statement's first column above 0; a failure shows "<prefix>" and the
// driver's message (title "File Error") and counts as true.
bool asks_yes(std::string_view sql, std::initializer_list<rt::Value> params, std::string_view prefix = {});

// Another call day (not `sys`, when not 0) has the entity and date.
bool date_taken(std::string_view entity, rt::LONG date, rt::LONG sys);
// The visit has a sales order: its own mark, on its date.
bool visit_ordered(rt::LONG sys, std::string_view rep, std::string_view customer, rt::LONG date,
                   std::string_view prefix = {});
// A mobile plan of the pair on the day has an order number.
bool plan_ordered(std::string_view rep, std::string_view customer, rt::LONG date);
// The calendar day of the entity and site is closed (CloseStatus 1).
bool day_closed(std::string_view entity, std::string_view site, rt::LONG date, int year = 0);

// The status text of a visit ("" for an unknown status).
std::string status_text(int status);

// The user's default order type and location of call management: the
// login's preserved values or ".\in.ini" by RVQ_UserLimited.
std::string default_order_type(std::string_view current = {});
std::string default_location(std::string_view current = {});

inline constexpr const char* kDateExists = "because this date already exists for this entity";

}  // namespace debko::route
