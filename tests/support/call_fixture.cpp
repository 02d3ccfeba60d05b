// call_fixture.cpp: the shared call-management fixture (see call_fixture.h).
#include "support/call_fixture.h"

#include "debko/dict/route_calls.h"
#include "debko/route/route.h"
#include "runtime/date.h"
#include "runtime/decimal.h"
#include "suite/globals.h"
#include "suite/request.h"

namespace call_test {

namespace {

// Fills the database with a small set of sales staff, customers, prices and document types, and
// gives call-management tests builders for the rows they add themselves. SetUp runs before each
// test and lays the shared rows on top of those of RouteTest. The builders then insert one row
// each, with fixed values for the columns a test seldom varies, and do not create the parent rows.
// item_form loads such a visit and line into the table buffers and runs the item form on them.
// Amounts are passed as text and become decimals through dec.
rt::Value dec(const char* s) {
    // The parse result is dereferenced directly, so the text must be a valid decimal number.
    return rt::Value::from_decimal(*rt::Decimal::parse(s));
}

}  // namespace

void CallTest::SetUp() {
    // The base fixture goes first, as the rows below are added to what it sets up.
    RouteTest::SetUp();
    // Built from the top down: each entry names the one above it as its last argument, from
    // director D1 to supervisor S1, under whom the representatives are placed.
    add_director("D1", "North");
    add_country_mgr("CM1", "Country", "D1");
    add_mgr("M1", "Mgr", "CM1");
    add_spv("S1", "Spv", "M1");
    for (auto [rep, blocked] : {std::pair{"R1", 0}, std::pair{"R2", 0}, std::pair{"RB", 1}}) {
        add_rep(rep, std::string("Rep ") + rep, "S1");
        add_detail(rep, blocked);
    }
    add_route("A", 1, "Harbour", "S1");
    add_customer("C1", "R1");
    add_customer("C2", "R1");
    add_customer("C3", "RB");
    // The last argument runs 2, 1, 3, so for R1 the order by that number (C2, C1) differs from the
    // order of insertion.
    add_subroute("A", 1, "R1", "C1", 2);
    add_subroute("A", 1, "R1", "C2", 1);
    add_subroute("A", 1, "RB", "C3", 3);
    // Without a WHERE this reaches the customers present now; one that a test adds later gets no
    // price list from here.
    sql("UPDATE DBA.ARCUSTOMER SET PriceID = 'P1'");
    // The versions overlap on purpose of the dates given: 15 April 2017 lies in both, 15 January
    // only in version 1.
    sql("INSERT INTO DBA.INPRICEMASTER (PriceID, Description, FromDate, ToDate, Hold_, SP, VersionNo) VALUES "
        "('P1', 'Main', ?, ?, 0, 'S', 1), ('P1', 'Spring', ?, ?, 0, 'S', 2)",
        {rt::Value::from_date(day(2017, 1, 1)), rt::Value::from_date(day(2017, 12, 31)),
         rt::Value::from_date(day(2017, 3, 1)), rt::Value::from_date(day(2017, 5, 31))});
    add_item("I1");
    // Completes the row that add_item has just made, so it must come after it.
    sql("UPDATE DBA.INITEM SET Inventory_Unit = 'PCS', SalesUnit = 'PCS', UnitSetID = 'US1', Tax_GroupID = "
        "'TG' "
        "WHERE ItemID = 'I1'");
    // The factors relate the units to each other, 12 PCS to 1 BOX, so 24 PCS are 24 / 12 = 2 BOX.
    sql("INSERT INTO DBA.INUNITSETDTL (UnitSetID, No_, UnitID, Factor) VALUES ('US1', 1, 'PCS', 12), "
        "('US1', 2, 'BOX', 1)");
    sql("INSERT INTO DBA.INTAXGROUP (ID, Description) VALUES ('TG', 'Sales tax')");
    sql("INSERT INTO DBA.INTAXDETAIL (TaxGroupID, TypeID, Rate) VALUES ('TG', 'VAT', 10), ('TG', 'LUX', 1)");
    sql("INSERT INTO DBA.QZTAXTYPE (TaxType, Description, RoundStep) VALUES ('VAT', 'VAT', 0.01), "
        "('LUX', 'Luxury', 0.01)");
    // By these breaks 9 pieces fall under price 12, 10 under 10 and 50 under 8. The calls use the
    // default version 1 and add no price for version 2 or for terms T60.
    add_price("I1", "T30", 1, "12");
    add_price("I1", "T30", 10, "10");
    add_price("I1", "T30", 50, "8");
    sql("INSERT INTO DBA.QZTOPID (TOP_ID, Description, Days) VALUES ('T30', '30 days', 30), "
        "('T60', '60 days', 60)");
    sql("INSERT INTO DBA.ARCUSTTOPID (TOP_ID, CustID, SalesRepID, CreditLimit) VALUES ('T30', 'C1', 'R1', "
        "0), "
        "('T60', 'C1', 'R1', 0)");
    sql("INSERT INTO DBA.QZTRTYPE (TrType, SiteID, Description, Numbering, TransCode, EntityID, UseProject, "
        "UsePriceList, XRType, TaxCalc) VALUES ('SO', 'S1', 'Sales order', '2', 52, 'A', 0, 1, 'DAY', 'E'), "
        "('SH', 'S1', 'Shipment', '2', 3, 'A', 0, 1, 'DAY', 'E')");
    // The type DAY matches XRType of SO and SH above; a date outside 2017 finds no rate period
    // here.
    sql("INSERT INTO DBA.QZXRPERIOD (XRPeriod, Date1, Date2, XRType, Description) VALUES (7, ?, ?, 'DAY', "
        "'2017')",
        {rt::Value::from_date(day(2017, 1, 1)), rt::Value::from_date(day(2017, 12, 31))});
    // Period 1 spans the whole year although its PeriodMonth is 1, so any 2017 date falls into it.
    sql("INSERT INTO DBA.QZPERIOD (PeriodID, Description, PeriodYear, PeriodMonth, StartDate, EndDate) "
        "VALUES "
        "(1, '2017', 2017, 1, ?, ?)",
        {rt::Value::from_date(day(2017, 1, 1)), rt::Value::from_date(day(2017, 12, 31))});
}

// Writes the visit alone. Without a call day of the same Sys, check_books reports it as "visit
// without its call day".
void CallTest::add_visit(int sys, std::string_view rep, std::string_view customer, rt::LONG date, int sq,
                         int status, int create_so) {
    // The values follow the column list, not the parameters: create_so comes before sq and status.
    sql("INSERT INTO DBA.ARSALESREPCALLDTL (Sys, SalesRepID, CustomerID, Actual_CallDate, CreateSO_, SqNo, "
        "CallStatus, ReasonID) VALUES (?, ?, ?, ?, ?, ?, ?, 0)",
        {sys, std::string(rep), std::string(customer), rt::Value::from_date(date), create_so, sq, status});
}

// Stores qt in both QT and Qty without converting units, and net in GrossAmt, Taxable and NetAmt.
// The unit price is fixed at 10 and nothing is multiplied, so a line of 5 needs net "50" to agree
// with its price.
void CallTest::add_line(int sys, std::string_view rep, std::string_view customer, int line,
                        std::string_view terms, const char* qt, const char* net, std::string_view unit) {
    sql("INSERT INTO DBA.ARSALESREPCALLDTLITEM (Sys, SalesRepID, CustomerID, LineNo, TrType, TaxCalc, TOPID, "
        "ItemID, Description, LocationID, QT, UnitID, Qty, UnitPrice, InvDiscAmt, UseDiscPct, GrossAmt, "
        "DiscAmt, "
        "Taxable, TaxAmt, NetAmt, CustStock, PriceID) VALUES (?, ?, ?, ?, 'SO', 'E', ?, 'I1', 'Item I1', "
        "'L1', ?, "
        "?, ?, 10, 0, 1, ?, 0, ?, 0, ?, 0, 'P1')",
        {sys, std::string(rep), std::string(customer), line, std::string(terms), dec(qt), std::string(unit),
         dec(qt), dec(net), dec(net), dec(net)});
}

void CallTest::add_plan(int sys, std::string_view rep, std::string_view customer, rt::LONG date,
                        rt::LONG time, int confirm, std::string_view so_number) {
    // The number is bound before confirm, the reverse of the parameter order.
    sql("INSERT INTO DBA.WAPSOPlan (Sys, UserID, CustID, EntryTime, SONumber, TopID, PriceID, VersionNo, "
        "TaxCalc, "
        "CurrencyID, Confirm) VALUES (?, ?, ?, ?, ?, 'T30', 'P1', 1, 'N', 'EUR', ?)",
        {sys, std::string(rep), std::string(customer), rt::Value::from_datetime(date, time),
         std::string(so_number), confirm});
}

// Adds one quantity break to list P1, in PCS and EUR. pct fills DiscPct only; the other four
// discounts stay 0.
void CallTest::add_price(std::string_view item, std::string_view terms, int brk, const char* price,
                         int version, const char* pct) {
    sql("INSERT INTO DBA.INPRICELIST (PriceID, TOP_ID, ItemID, UnitID, Qty, UnitPrice, CurrencyID, "
        "VersionNo, "
        "DiscPct, DiscPct2, DiscPct3, DiscPct4, DiscPct5) VALUES ('P1', ?, ?, 'PCS', ?, ?, 'EUR', ?, ?, 0, "
        "0, 0, 0)",
        {std::string(terms), std::string(item), brk, dec(price), version, dec(pct)});
}

// The test must first have added visit R1-C1 of call day 7, and the line if one is asked for,
// because the results of the fetches are not examined here.
int CallTest::item_form(rt::BYTE request, int line) {
    ARSALESREPCALLDTL.open();
    ARSALESREPCALLDTLITEM.open();
    ARCD.Sys = 7;
    ARCD.SalesRepID = "R1";
    ARCD.CustomerID = "C1";
    ARSALESREPCALLDTL.fetch("ARSalesRepCallDtl");
    ARSALESREPCALLDTLITEM.clear();
    ARCDI.Sys = 7;
    ARCDI.SalesRepID = "R1";
    ARCDI.CustomerID = "C1";
    if (line) {
        ARCDI.LineNo = line;
        ARSALESREPCALLDTLITEM.fetch("KEY1");
    }
    // The request has to be in place before the form runs, since FUpdateItem takes no arguments.
    suite::GLOBALREQUEST() = request;
    debko::FUpdateItem();
    int response = suite::GLOBALRESPONSE();
    ARSALESREPCALLDTLITEM.close();
    ARSALESREPCALLDTL.close();
    return response;
}

}  // namespace call_test
