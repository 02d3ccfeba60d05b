// demo_route.cpp: demo rows of the route tables: routes of both entities with
// their visit lists and a history, a call day on one route, this year's
// calendars of two sites of Trading (Sundays and New Year off, the days of past
// months closed), the years a calendar may take, focus-item versions with
// items, the call code lists (one code blocked, one with no blocked flag) with
// the setup row's captions, and the reasons of calls and of another kind of
// transaction. --demo-size adds a share of call days.
#include <algorithm>
#include <string>

#include "debko/dict/route.h"
#include "debko/dict/route_calendar.h"
#include "debko/dict/route_codes.h"
#include "debko/dict/route_focus.h"
#include "debko/route/demo.h"
#include "runtime/date.h"
#include "suite/registry.h"
#include "suite/tables/demo.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {

rt::Value day(rt::LONG d) {
    return rt::Value::from_date(d);
}

// Writes the routes, their visits and a short history. Route numbers count per entity, so TRADING
// and DISTRIB both have a route 1, and a route is identified by entity and number together.
void routes(db::Connection& conn) {
    struct Route {
        const char *entity, *site, *warehouse, *description;
        int id;
    };
    for (const Route& r : {Route{"TRADING", "HQ", "WH-HQ", "Harbour loop", 1},
                           Route{"TRADING", "NORTH", "WH-NTH", "Hillside market round", 2},
                           Route{"TRADING", "HQ", "WH-HQ", "Port City offices", 3},
                           Route{"DISTRIB", "HQ", "WH-HQD", "Distribution run", 1},
                           Route{"DISTRIB", "SOUTH", "WH-STH", "Bayview coast", 2}}) {
        ARSALESREPROUTE_Record rec;
        rec.EntityID = r.entity;
        rec.RouteID = static_cast<rt::SHORT>(r.id);
        rec.Desciption = r.description;
        rec.WarehouseID = r.warehouse;
        rec.SiteID = r.site;
        suite::demo_insert(conn, ARSALESREPROUTE_def(), &rec);
    }
    struct Visit {
        const char *entity, *site, *rep, *customer;
        int route, sq;
    };
    // Each visit repeats the site of its route, and the sequence starts again at 1 on each route.
    // Route 1 of TRADING is shared: SR0001 has visits 1 to 3 and SR0002 has visit 4. demo_calls()
    // relies on these pairs, so a change here must be followed there.
    for (const Visit& v :
         {Visit{"TRADING", "HQ", "SR0001", "C001", 1, 1}, Visit{"TRADING", "HQ", "SR0001", "C003", 1, 2},
          Visit{"TRADING", "HQ", "SR0001", "C007", 1, 3}, Visit{"TRADING", "HQ", "SR0002", "C009", 1, 4},
          Visit{"TRADING", "NORTH", "SR0002", "C002", 2, 1},
          Visit{"TRADING", "NORTH", "SR0002", "C006", 2, 2},
          Visit{"TRADING", "NORTH", "SR0002", "C008", 2, 3}, Visit{"DISTRIB", "HQ", "SR0003", "C005", 1, 1},
          Visit{"DISTRIB", "SOUTH", "SR0004", "C004", 2, 1}}) {
        ARSALESSUBROUTE_Record rec;
        rec.EntityID = v.entity;
        rec.RouteID = static_cast<rt::SHORT>(v.route);
        rec.SalesRepID = v.rep;
        rec.CustomerID = v.customer;
        rec.SqNo = v.sq;
        rec.SiteID = v.site;
        suite::demo_insert(conn, ARSALESSUBROUTE_def(), &rec);
    }
    // The number is raised before it is stored and before the representative is chosen from it:
    // events 1 and 2 go to SR0001, event 3 to SR0002.
    int no = 0;
    for (const char* event : {"SR0001 took over Harbour loop", "C007 added to the visits of SR0001",
                              "C009 moved from SR0001 to SR0002"}) {
        ARSALESSUBROUTEHIST_Record rec;
        rec.No_ = ++no;
        rec.EntityID = "TRADING";
        rec.RouteID = 1;
        rec.SalesRepID = no < 3 ? "SR0001" : "SR0002";
        rec.SiteID = "HQ";
        rec.EventStr = event;
        suite::demo_insert(conn, ARSALESSUBROUTEHIST_def(), &rec);
    }
}

// This year's calendar of an entity and site, every day on one route.
void calendar(db::Connection& conn, const char* entity, const char* site, int route, const char* text) {
    int year = rt::date_year(rt::today());
    // The key joins entity, site and year, as in TRADINGHQ followed by the four digits, so a
    // database filled again in another year gets a new calendar beside the old one.
    std::string id = std::string(entity) + site + std::to_string(year);
    ARSALESREPROUTECALENDAR_Record c;
    c.CalendarID = id;
    c.EntityID = entity;
    c.SiteID = site;
    c.YearID = std::to_string(year);
    c.Description = text;
    // The days are written only after a successful insert of the header, so a refused calendar
    // gets no day rows.
    if (!suite::demo_insert(conn, ARSALESREPROUTECALENDAR_def(), &c)) return;
    // Days before this date count as past months. In March, January and February are closed and
    // the 1st of March onward stays open; in January no day is closed.
    rt::LONG first_of_month = rt::make_date(year, rt::date_month(rt::today()), 1);
    // Dates are consecutive day numbers, so adding 1 steps over month ends, and the year test ends
    // the loop after 365 or 366 rows.
    for (rt::LONG d = rt::make_date(year, 1, 1); rt::date_year(d) == year; ++d) {
        ARSALESREPROUTECALENDARDTL_Record r;
        r.CalendarID = id;
        r.DateID = d;
        r.WeekID = static_cast<rt::SHORT>(rt::week_of_year(d));
        r.MonthID = static_cast<rt::SHORT>(rt::date_month(d));
        r.RouteID = static_cast<rt::SHORT>(route);
        bool new_year = rt::date_month(d) == 1 && rt::date_day(d) == 1;
        // The conditional operator binds more loosely than ||, so a Sunday or New Year's Day gives
        // 1 and other days give 0. Such days still get a row and a route number.
        r.NonWorkingTime = rt::day_of_week(d) == 0 || new_year ? 1 : 0;
        r.CloseStatus = d < first_of_month ? 1 : 0;
        r.Remarks = new_year ? "New Year" : "";
        suite::demo_insert(conn, ARSALESREPROUTECALENDARDTL_def(), &r);
    }
}

// Writes the years, both calendars and then the call days. The calendars use routes 1 and 2 of
// TRADING, which routes() creates.
void calendars(db::Connection& conn) {
    int year = rt::date_year(rt::today());
    // Four years are offered: the previous one, this one and the next two.
    for (int y = year - 1; y <= year + 2; ++y) {
        suite::QZYEAR_Record r;
        r.YearID = static_cast<rt::SHORT>(y);
        r.Description = "Year " + std::to_string(y);
        suite::demo_insert(conn, suite::QZYEAR_def(), &r);
    }
    calendar(conn, "TRADING", "HQ", 1, "Head office visits");
    calendar(conn, "TRADING", "NORTH", 2, "North branch visits");
    // A call day of route 1 on a working day of this month: that day is locked.
    rt::LONG call = rt::make_date(year, rt::date_month(rt::today()), 1);
    while (rt::day_of_week(call) == 0 || (rt::date_month(call) == 1 && rt::date_day(call) == 1)) ++call;
    // Call days are written only into an empty header table. That keeps the fixed numbers below, 1
    // and then n + 2, from meeting existing ones.
    auto taken = conn.query_value("SELECT COUNT(*) FROM DBA.ARSALESREPCALLHDR");
    if (!taken || taken->as_int() != 0) return;
    constexpr const char* kCallDay =
        "INSERT INTO DBA.ARSALESREPCALLHDR (Sys, EntityID, CallDate, RouteID, PeriodID, SiteID, DownCall) "
        "VALUES (?, 'TRADING', ?, ?, ?, ?, 0)";
    // call_days() in demo_calls.cpp finds this day by its number, so it must stay 1.
    conn.execute(kCallDay, {1, day(call), 1, suite::demo_period_of(call), "HQ"});
    // --demo-size: a share of call days of the north round, spread over the
    // demo's periods, one a day at most.
    const long days = rt::today() - 1 - suite::demo_first_day();
    // When the demo's first day is too recent, days - 1 is zero or negative and the loop does not
    // run at all.
    const long count = std::min(suite::demo_share(100), days - 1);
    rt::LONG last = 0;
    for (long n = 0; n < count; ++n) {
        // The spread can give the same date twice when days are few, so a date not after the last
        // one moves to the day behind it. With the last on day 10 and another 10 coming, day 11 is
        // used, or 12 if 11 is the call day of route 1.
        rt::LONG d = suite::demo_spread_day(n, count);
        if (d == call || d <= last) d = last + 1;  // one call day per entity and date
        if (d == call) ++d;
        // Moving dates forward can push them up to the present. The loop then stops, with fewer
        // rows than count, so that the added days all lie in the past.
        if (d >= rt::today()) break;
        last = d;
        // Number 1 belongs to the call day of route 1, so this series starts at 2.
        conn.execute(kCallDay, {static_cast<int>(n + 2), day(d), 2, suite::demo_period_of(d), "NORTH"});
    }
}

void focus_items(db::Connection& conn) {
    int year = rt::date_year(rt::today());
    struct Version {
        const char* entity;
        int no, from_month, to_month;
        const char* note;
        std::initializer_list<const char*> items;
    };
    // The two versions of TRADING split the year at the end of June without overlapping, while
    // DISTRIB has one version for all twelve months. Version numbers count per entity.
    for (const Version& v :
         {Version{
              "TRADING", 1, 1, 6, "First half: office furniture", {"ITM-1001", "ITM-1002", "SRV-INSTALL"}},
          Version{"TRADING", 2, 7, 12, "Second half: building materials", {"ITM-2001", "ITM-2002"}},
          Version{"DISTRIB", 1, 1, 12, "The year's push", {"ITM-1001", "SRV-DELIVERY"}}}) {
        INPRIORITYMASTER_Record m;
        m.EntityID = v.entity;
        m.VersionNo = v.no;
        m.FromDate = rt::make_date(year, v.from_month, 1);
        // Day 0 of the following month stands for the last day of to_month: 6 asks for month 7,
        // day 0, which is 30 June. For 12 it asks for month 13, so this relies on make_date()
        // carrying months and days that are out of range.
        m.ToDate = rt::make_date(year, v.to_month + 1, 0);
        m.RegisterDate_DATE = rt::make_date(year, 1, 1);
        m.RegisterDate_TIME = rt::make_time(9, 0, 0);
        m.Note = v.note;
        suite::demo_insert(conn, INPRIORITYMASTER_def(), &m);
        for (const char* item : v.items) {
            INPRIORITYITEM_Record i;
            i.EntityID = v.entity;
            i.VersionNo = v.no;
            i.ItemID = item;
            suite::demo_insert(conn, INPRIORITYITEM_def(), &i);
        }
    }
}

// Fills eight code tables of the same shape, then the captions in the setup row. The name of a
// table or column cannot be a statement parameter, so names are joined into the SQL; they come
// from the fixed lists here and from the table definitions.
void codes(db::Connection& conn) {
    const af::TableDef* tables[] = {&ARSALESREPHEADER1_def(), &ARSALESREPHEADER2_def(),
                                    &ARSALESREPHEADER3_def(), &ARSALESREPHEADER4_def(),
                                    &ARSALESREPHEADER5_def(), &ARSALESREPHEADER6_def(),
                                    &ARSALESREPHEADER7_def(), &ARSALESREPHEADER8_def()};
    struct Code {
        const char *id, *description;
        int blocked;  // -1: no flag stored
    };
    const Code kCodes[] = {{"A", "Regular visit", 0},
                           {"B", "Complaint follow-up", 0},
                           {"C", "New product launch", -1},
                           {"X", "Discontinued reason", 1}};
    for (int n = 0; n < 8; ++n) {
        // Each table is judged by itself: one that already has codes is skipped while the others
        // are still filled.
        if (suite::demo_has_rows(conn, *tables[n])) continue;
        for (const Code& c : kCodes)
            conn.execute(
                "INSERT INTO " + tables[n]->qualified_name() + " (ID, Description, Blocked) VALUES (?, ?, ?)",
                {rt::Value::from_text(std::string(c.id) + std::to_string(n + 1)), c.description,
                 c.blocked < 0 ? rt::Value() : rt::Value::from_int(c.blocked)});
    }
    // The setup row names the extra fields; only captions still empty are given.
    struct Caption {
        const char *name, *lookup, *text;
    };
    // Each entry pairs a caption column with its lookup column, so the two names must carry the
    // same number.
    for (const Caption& c : {Caption{"Hdr6Name", "Hdr6Lookup", "Visit Purpose"},
                             Caption{"Hdr7Name", "Hdr7Lookup", "Competitor Seen"},
                             Caption{"Hdr8Name", "Hdr8Lookup", "Shelf Position"},
                             Caption{"Hdr9Name", "Hdr9Lookup", "Display Material"},
                             Caption{"Hdr10Name", "Hdr10Lookup", "Payment Habit"},
                             Caption{"Hdr11Name", "Hdr11Lookup", "Outlet Type"},
                             Caption{"Hdr12Name", "Hdr12Lookup", "Contact Person Role"},
                             Caption{"Hdr13Name", "Hdr13Lookup", "Next Step"}}) {
        std::string name = c.name, lookup = c.lookup;
        // A caption that already has text is kept, whether the field was null or empty before;
        // only the row with ID 1 is touched.
        conn.execute("UPDATE DBA.QZSETUP SET " + name + " = ? WHERE ID = 1 AND (" + name + " IS NULL OR " +
                         name + " = '')",
                     {c.text});
        // The lookup flag has no such condition: it is set to 1 even when the caption was left as
        // it was.
        conn.execute("UPDATE DBA.QZSETUP SET " + lookup + " = 1 WHERE ID = 1");
    }
}

void reasons(db::Connection& conn) {
    struct Reason {
        int id;
        const char* text;
        int trans, type;
    };
    // Trans keeps the kinds of transaction apart: reasons 1 to 5 carry 3 for calls, and reason 6
    // carries 1. Within the calls, ReasonType divides them further, with 2 for reasons 1 and 2 and
    // 4 for reasons 3 to 5.
    for (const Reason& r :
         {Reason{1, "Outlet closed on arrival", 3, 2}, Reason{2, "Owner not available", 3, 2},
          Reason{3, "Stock still sufficient", 3, 4}, Reason{4, "Prices judged too high", 3, 4},
          Reason{5, "Buyer moved to a competitor", 3, 4}, Reason{6, "Goods damaged in transport", 1, 2}}) {
        suite::QZREASON_Record rec;
        rec.ReasonID = r.id;
        rec.Description = r.text;
        rec.Trans = static_cast<rt::SHORT>(r.trans);
        rec.ReasonType = static_cast<rt::SHORT>(r.type);
        suite::demo_insert(conn, suite::QZREASON_def(), &rec);
    }
}

}  // namespace

// Must run before demo_calls(), which starts from call day 1 and the calendar of site HQ written
// here.
void demo_route(db::Connection& conn) {
    routes(conn);
    calendars(conn);
    focus_items(conn);
    codes(conn);
    reasons(conn);
}

}  // namespace debko
