// route_fixture.h: what the route tests share. The sales-organisation fixture
// (login "SAM" of entities A..C, granted A, B and Z, every right, current
// entity A and site S1) with sites S1..S3 of which the login holds S1 and S2,
// the customer-group range 0..99, and small builders of the route, calendar,
// focus-item and customer rows.
//
//   class RouteForm : public route_test::RouteTest {};
//   TEST_P(RouteForm, ...) { add_route("A", 1, "North"); headless::Ui ui; start(ui, [] { ... }); }
//   DEBKO_INSTANTIATE_ENGINES(RouteForm);
#pragma once

#include <string>
#include <string_view>

#include "runtime/types.h"
#include "support/salesorg_fixture.h"

namespace route_test {

using salesorg_test::column;
using salesorg_test::highlighted;
using salesorg_test::kLogin;

// A control's shown value without the blanks a number picture puts before it.
std::string value(const headless::Ui& ui, std::string_view use);
// Row i (from 0) of a list, each cell without its blanks.
std::vector<std::string> row(const headless::Ui& ui, std::string_view list, size_t i);
// The cells of one column of a list's visible rows, without their blanks.
std::vector<std::string> cells(const headless::Ui& ui, std::string_view list, int c = 0);

class RouteTest : public salesorg_test::SalesorgTest {
  protected:
    void SetUp() override;

    static rt::LONG day(int year, int month, int d);
    static void add_warehouse(std::string_view id, std::string_view site, std::string_view entity,
                              std::string_view name = "Store");
    static void add_route(std::string_view entity, int route, std::string_view description,
                          std::string_view site = "S1", std::string_view warehouse = "W1");
    static void add_subroute(std::string_view entity, int route, std::string_view rep,
                             std::string_view customer, int sq = 0, std::string_view site = "S1");
    static void add_customer(std::string_view id, std::string_view rep, long group_a = 1, int block_sale = 0,
                             std::string_view gl_group = "");
    static void add_call_day(int sys, std::string_view entity, int route, std::string_view site,
                             rt::LONG date);
    static void add_year(int year);
    static void add_calendar(std::string_view entity, std::string_view site, int year, int system_close = 0);
    static void add_day(std::string_view calendar, rt::LONG date, int route = 1, int close_status = 0,
                        int week = 0);
    static void add_item(std::string_view id, int blocked = 0);
    static void add_version(std::string_view entity, long version, rt::LONG from, rt::LONG to);
    static void add_focus_item(std::string_view entity, long version, std::string_view item);
    // Rows of a table as "a/b/c" texts of the columns named, in the order given.
    static std::vector<std::string> rows(std::string_view select);
};

}  // namespace route_test
