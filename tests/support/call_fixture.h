// call_fixture.h: what the call-management tests share: the route fixture
// with representatives R1, R2 (not blocked) and RB (blocked), route A/1 on
// site S1 with visits R1-C1, R1-C2, RB-C3, customers C1..C3 on price list P1
// (version 1 valid 2017-01-01..2017-12-31, version 2 within it), item I1
// (stock unit PCS, tax group TG with rates 10 and 1, box of 12 in its unit
// set) priced for terms T30 at the breaks 1, 10 and 50, the sales-order type
// SO (TransCode 52, tax "E", rate type DAY with a period over 2017), period 1
// over 2017, and small builders of call days, visits, lines and plans.
#pragma once

#include <string>
#include <string_view>

#include "support/route_fixture.h"

namespace call_test {

class CallTest : public route_test::RouteTest {
  protected:
    void SetUp() override;

    static void add_visit(int sys, std::string_view rep, std::string_view customer, rt::LONG date, int sq = 0,
                          int status = 0, int create_so = 0);
    static void add_line(int sys, std::string_view rep, std::string_view customer, int line,
                         std::string_view terms, const char* qt, const char* net = "0",
                         std::string_view unit = "PCS");
    static void add_plan(int sys, std::string_view rep, std::string_view customer, rt::LONG date,
                         rt::LONG time, int confirm, std::string_view so_number = "");
    static void add_price(std::string_view item, std::string_view terms, int brk, const char* price,
                          int version = 1, const char* pct = "0");
    // The item form as the call day form opens it, on this thread: visit R1-C1 of
    // call day 7 in ARCD, its line `line` (0 for none) in ARCDI. Returns the response.
    static int item_form(rt::BYTE request, int line = 0);
};

}  // namespace call_test
