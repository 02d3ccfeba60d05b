// The routes' demo rows hold together: visits name routes, representatives and
// customers that exist; a route's warehouse is of its entity and site; every
// calendar day names a route of its calendar's entity and site; the call day
// names a route and lies on a working day of its calendar; focus items are
// items of the inventory, and no two versions of an entity share a day. The
// demo size adds call days, each on a date of its own.
#include <gtest/gtest.h>

#include "debko/demo.h"
#include "debko/route/demo.h"
#include "runtime/date.h"
#include "suite/registry.h"
#include "support/db_fixture.h"
#include "support/route_fixture.h"

namespace {

class RouteDemo : public route_test::RouteTest {
  protected:
    void TearDown() override {
        suite::set_demo_size(0);
        RouteTest::TearDown();
    }
    static long none_of(std::string_view query) {
        auto v = conn().query_value(query);
        return v ? static_cast<long>(v->as_int()) : -1;
    }
};

TEST_P(RouteDemo, TheDemoRowsHoldTogether) {
    for (auto [id, name] :
         {std::pair{"HQ", "Head Office"}, std::pair{"NORTH", "North"}, std::pair{"SOUTH", "South"}})
        sql("INSERT INTO DBA.QZSITE (SiteID, Description) VALUES (?, ?)", {id, name});
    for (const char* e : {"TRADING", "DISTRIB"})
        sql("INSERT INTO DBA.QZENTITY (EntityID, Description, SysErrorAccount, Ccy1, Ccy2) VALUES (?, ?, 0, "
            "'USD', "
            "'EUR')",
            {e, e});
    // A north call day for every hundred invoices of --demo-size.
    suite::set_demo_size(1000);
    load_demo_rows();

    EXPECT_EQ(none_of("SELECT COUNT(DISTINCT EntityID) FROM DBA.ARSALESREPROUTE"), 2);
    const char* broken[] = {
        "SELECT COUNT(*) FROM DBA.ARSALESSUBROUTE s WHERE NOT EXISTS (SELECT 1 FROM DBA.ARSALESREPROUTE r "
        "WHERE "
        "r.EntityID = s.EntityID AND r.RouteID = s.RouteID AND r.SiteID = s.SiteID)",
        "SELECT COUNT(*) FROM DBA.ARSALESSUBROUTE s WHERE NOT EXISTS (SELECT 1 FROM DBA.ARSALESREPDTL d "
        "WHERE "
        "d.SalesRepID = s.SalesRepID AND d.Blocked = 0)",
        "SELECT COUNT(*) FROM DBA.ARSALESSUBROUTE s WHERE NOT EXISTS (SELECT 1 FROM DBA.ARCUSTOMER c WHERE "
        "c.CustID "
        "= s.CustomerID)",
        "SELECT COUNT(*) FROM DBA.ARSALESREPROUTE r WHERE NOT EXISTS (SELECT 1 FROM DBA.INWAREHOUSE w WHERE "
        "w.ID = "
        "r.WarehouseID AND w.EntityID = r.EntityID AND w.SiteID = r.SiteID)",
        "SELECT COUNT(*) FROM DBA.ARSALESREPROUTECALENDARDTL d JOIN DBA.ARSALESREPROUTECALENDAR c ON "
        "c.CalendarID = "
        "d.CalendarID WHERE NOT EXISTS (SELECT 1 FROM DBA.ARSALESREPROUTE r WHERE r.EntityID = c.EntityID "
        "AND "
        "r.SiteID = c.SiteID AND r.RouteID = d.RouteID)",
        "SELECT COUNT(*) FROM DBA.ARSALESREPCALLHDR h WHERE NOT EXISTS (SELECT 1 FROM DBA.ARSALESREPROUTE r "
        "WHERE "
        "r.EntityID = h.EntityID AND r.RouteID = h.RouteID)",
        "SELECT COUNT(*) FROM DBA.INPRIORITYITEM i WHERE NOT EXISTS (SELECT 1 FROM DBA.INITEM t WHERE "
        "t.ItemID = "
        "i.ItemID AND t.Blocked = 0)",
        "SELECT COUNT(*) FROM DBA.INPRIORITYMASTER a JOIN DBA.INPRIORITYMASTER b ON b.EntityID = a.EntityID "
        "AND "
        "b.VersionNo <> a.VersionNo WHERE a.FromDate <= b.ToDate AND b.FromDate <= a.ToDate",
    };
    for (const char* q : broken) EXPECT_EQ(none_of(q), 0) << q;

    // The head office's call day is on a working, open day of its calendar.
    EXPECT_EQ(
        none_of(
            "SELECT COUNT(*) FROM DBA.ARSALESREPCALLHDR h JOIN DBA.ARSALESREPROUTECALENDARDTL d ON "
            "d.DateID = h.CallDate JOIN DBA.ARSALESREPROUTECALENDAR c ON c.CalendarID = d.CalendarID AND "
            "c.EntityID = h.EntityID AND c.SiteID = h.SiteID WHERE h.Sys = 1 AND d.NonWorkingTime = 0 AND "
            "d.CloseStatus = 0"),
        1);
    EXPECT_EQ(none_of("SELECT COUNT(*) FROM DBA.ARSALESREPCALLHDR WHERE SiteID = 'NORTH'"), 10);
    EXPECT_EQ(none_of("SELECT COUNT(DISTINCT CallDate) FROM DBA.ARSALESREPCALLHDR WHERE SiteID = 'NORTH'"),
              10);
    // Call management: the head office's day has its visits, lines and one order;
    // the north days their round's visits; a day later in the month is closed.
    EXPECT_EQ(none_of("SELECT COUNT(*) FROM DBA.ARSALESREPCALLDTL WHERE Sys = 1"), 4);
    EXPECT_EQ(none_of("SELECT COUNT(*) FROM DBA.ARSALESREPCALLDTL WHERE Sys = 1 AND CreateSO_ = 1"), 1);
    EXPECT_EQ(
        none_of("SELECT COUNT(*) FROM DBA.PSTRANSHDR WHERE CustID = 'C001' AND TrType = 'SO' AND TrNo NOT "
                "LIKE 'SO-%'"),
        1);
    EXPECT_EQ(
        none_of("SELECT COUNT(*) FROM DBA.ARSALESREPCALLDTL d JOIN DBA.ARSALESREPCALLHDR h ON h.Sys = d.Sys "
                "WHERE h.SiteID = 'NORTH'"),
        30);
    EXPECT_EQ(
        none_of(
            "SELECT COUNT(*) FROM DBA.ARSALESREPCALLHDR h WHERE h.SiteID = 'HQ' AND NOT EXISTS (SELECT 1 "
            "FROM DBA.ARSALESREPROUTECALENDARDTL d JOIN DBA.ARSALESREPROUTECALENDAR c ON c.CalendarID = "
            "d.CalendarID AND c.SiteID = 'HQ' WHERE d.DateID = h.CallDate AND (h.Sys = 1 OR d.CloseStatus "
            "= 1))"),
        0);
    EXPECT_EQ(none_of("SELECT COUNT(*) FROM DBA.WAPSOPlan WHERE SONumber <> ''"), 1);
    EXPECT_EQ(none_of("SELECT COUNT(*) FROM DBA.WAPUser"), 1);
    // Both kinds of days, and the codes a picker leaves out or offers.
    EXPECT_GT(none_of("SELECT COUNT(*) FROM DBA.ARSALESREPROUTECALENDARDTL WHERE NonWorkingTime = 1"), 0);
    int year = rt::date_year(rt::today());
    EXPECT_EQ(none_of(("SELECT COUNT(DISTINCT CalendarID) FROM DBA.ARSALESREPROUTECALENDAR WHERE YearID = '" +
                       std::to_string(year) + "'")
                          .c_str()),
              2);
    EXPECT_EQ(none_of("SELECT COUNT(*) FROM DBA.ARSALESREPHEADER5 WHERE Blocked IS NULL"), 1);
    EXPECT_EQ(none_of("SELECT COUNT(*) FROM DBA.ARSALESREPHEADER5 WHERE Blocked = 1"), 1);
    EXPECT_EQ(none_of("SELECT COUNT(*) FROM DBA.QZSETUP WHERE Hdr13Name IS NULL OR Hdr13Name = ''"), 0);
    EXPECT_GT(none_of("SELECT COUNT(*) FROM DBA.QZREASON WHERE Trans = 3 AND ReasonType = 2"), 0);
    EXPECT_GT(none_of("SELECT COUNT(*) FROM DBA.QZREASON WHERE Trans = 3 AND ReasonType = 4"), 0);
    EXPECT_GT(none_of("SELECT COUNT(*) FROM DBA.QZREASON WHERE Trans <> 3"), 0);

    // A second fill writes nothing new.
    long days = none_of("SELECT COUNT(*) FROM DBA.ARSALESREPROUTECALENDARDTL");
    debko::demo_route(conn());
    EXPECT_EQ(none_of("SELECT COUNT(*) FROM DBA.ARSALESREPROUTECALENDARDTL"), days);
    EXPECT_EQ(none_of("SELECT COUNT(*) FROM DBA.ARSALESREPCALLHDR WHERE SiteID = 'NORTH'"), 10);
}

DEBKO_INSTANTIATE_ENGINES(RouteDemo);

}  // namespace
