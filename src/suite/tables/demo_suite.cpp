// demo_suite.cpp: demo rows of the suite's own tables (see demo.h): the setup
// row, automatic numbers, countries, dispatch codes, forwarders, projects, form
// sets, approval sets, the suite's sales and shipment types, the extra-field
// value lists, and two years of monthly exchange-rate periods with their rates.
#include <cmath>
#include <string>
#include <tuple>

#include "runtime/date.h"
#include "suite/tables/demo.h"
#include "suite/tables/qz_codes.h"
#include "suite/tables/qz_rates.h"
#include "suite/tables/qz_reference.h"
#include "suite/tables/qz_setup.h"

namespace suite {

namespace {

// Fills the suite's small reference tables with demo rows, all through demo_insert, which looks a
// row up by its table's primary key and leaves an existing one alone. A second run therefore adds
// only what is missing, and a changed literal here does not reach a database that already holds
// the row. demo_suite runs the four fillers in turn; they share only the connection and tie their
// rows together by ids repeated as text, such as the rate type COM. Most rows are fixed, but the
// exchange-rate periods and rates follow today's date.
const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};

void setup(db::Connection& conn) {
    QZSETUP_Record s;
    s.ID = 1;
    s.CurrencyID = "USD";
    s.Description = "Harbour Group";
    s.Hdr1Name = "Department";
    s.Hdr2Name = "Region";
    s.Hdr3Name = "Campaign";
    s.Hdr5Name = "Boxes";
    s.HdrDate1 = "Delivery Date";
    s.Hdr1Lookup = 1;
    s.Hdr2Lookup = 1;
    s.Hdr3Lookup = 1;
    s.HdrCCMode = "1";
    s.Dtl1Name = "Batch";
    s.Dtl2Name = "Weight (kg)";
    s.Dtl3Name = "Colour";
    s.DtlLookup1 = 1;
    s.InstalmentMode = "0";
    s.Hdr6Name = "Visit Purpose";
    s.Hdr7Name = "Competitor Seen";
    s.Hdr14Name = "Km Driven";
    s.HdrDate2 = "Next Visit";
    demo_insert(conn, QZSETUP_def(), &s);

    // Describes an automatic number as two segments, each with a name and a length. An id with one
    // segment passes an empty second name and length 0, as INItem does; ARCustomer uses 2 + 2
    // characters.
    auto automatic = [&](const char* master, const char* seg1, short len1, const char* seg2, short len2) {
        QZSETUPAUTOMATICID_Record r;
        r.masterID = master;
        r.SegmentName1 = seg1;
        r.SegmentLength1 = len1;
        r.SegmentName2 = seg2;
        r.SegmentLength2 = len2;
        demo_insert(conn, QZSETUPAUTOMATICID_def(), &r);
    };
    automatic("ARCustomer", "Channel", 2, "Region", 2);
    automatic("INItem", "Item Group", 3, "", 0);
}

void reference(db::Connection& conn) {
    // The braced list works in a range-for because its elements share one type: std::pair deduces
    // const char* for both texts, whatever their lengths. An element of another type, such as a
    // std::string name, would stop the list from compiling.
    for (auto [id, name] :
         {std::pair{"ID", "Indonesia"}, std::pair{"US", "United States"}, std::pair{"DE", "Germany"},
          std::pair{"GB", "United Kingdom"}, std::pair{"NL", "Netherlands"}, std::pair{"SG", "Singapore"}}) {
        QZCOUNTRY_Record r;
        r.CountryID = id;
        r.Name_ = name;
        demo_insert(conn, QZCOUNTRY_def(), &r);
    }
    for (auto [id, name] : {std::pair{"TRUCK", "Own truck"}, std::pair{"COURIER", "Courier service"},
                            std::pair{"PICKUP", "Customer pick-up"}, std::pair{"SEA", "Sea freight"}}) {
        QZDISPATCH_Record r;
        r.DispatchID = id;
        r.Description = name;
        demo_insert(conn, QZDISPATCH_def(), &r);
    }
    auto forwarder = [&](const char* id, const char* name, const char* address, const char* phones,
                         const char* attention) {
        QZFORWARDER_Record r;
        r.ForwarderID = id;
        r.Description = name;
        r.Address = address;
        r.Phones = phones;
        r.Fax = "";
        r.Attention = attention;
        demo_insert(conn, QZFORWARDER_def(), &r);
    };
    forwarder("FWD-NORTH", "Northline Forwarding", "Quay Street 12, Port City", "+62 21 555 0101",
              "Ms. Hart");
    forwarder("FWD-SEA", "Blue Harbour Shipping", "Dock 4, Harbour Road, Port City", "+62 21 555 0190",
              "Export desk");
    forwarder("FWD-AIR", "Skyway Cargo", "Airport Cargo Village B7", "+62 21 555 0333", "");

    // The cost-centre number is fixed at 4 for all projects, so cc must be an id under that
    // number; GLCOSTCENTER is keyed by number and id together. Nothing here checks that the cost
    // centre exists.
    auto project = [&](const char* id, const char* name, const char* group, short closed, const char* cc) {
        QZPROJECTS_Record r;
        r.ProjectID = id;
        r.Description = name;
        r.GroupID = group;
        r.Closed = closed;
        r.CC_No = 4;
        r.CC_ID = cc;
        demo_insert(conn, QZPROJECTS_def(), &r);
    };
    project("PRJ-A", "Warehouse Extension", "CAPEX", 0, "PRJ-A");
    project("PRJ-B", "Retail Roll-out", "MARKETING", 0, "PRJ-B");
    // Has an empty group and shares the cost centre of PRJ-A, so neither the group nor a cost
    // centre of its own may be assumed for a project.
    project("PRJ-C", "Office Refit (no group)", "", 0, "PRJ-A");
    project("PRJ-FAIR", "Trade Fair (finished)", "MARKETING", 1, "PRJ-B");

    for (auto [id, name] : {std::pair{"STD", "Standard Forms"}, std::pair{"EXP", "Export Forms"}}) {
        QZFORMSET_Record r;
        r.FormSetID = id;
        r.Description = name;
        demo_insert(conn, QZFORMSET_def(), &r);
    }
    // Terms of payment of the demo documents and customers.
    for (auto [id, name, days] :
         {std::tuple{"COD", "Cash on delivery", 0}, std::tuple{"NET30", "30 days net", 30},
          std::tuple{"NET45", "45 days net", 45}, std::tuple{"NET60", "60 days net", 60}}) {
        QZTOPID_Record r;
        r.TOP_ID = id;
        r.Description = name;
        // The tuple carries the days as int, so they are narrowed to the field's type here; the
        // values run from 0 to 60.
        r.Days = static_cast<rt::SHORT>(days);
        demo_insert(conn, QZTOPID_def(), &r);
    }
    // Ids are unique within their own table only: STD is also a form set, and PICKUP and SEA are
    // also dispatch codes.
    for (auto [id, name] : {std::pair{"STD", "Truck delivery"}, std::pair{"PICKUP", "Customer pick-up"},
                            std::pair{"SEA", "Sea freight"}}) {
        QZDELIVERYMTD_Record r;
        r.DeliveryMtdID = id;
        r.Description = name;
        demo_insert(conn, QZDELIVERYMTD_def(), &r);
    }
    auto approval = [&](const char* id, const char* name, short active) {
        QZAPPROVALSET_Record r;
        r.AppSetID = id;
        r.Description = name;
        r.Active_ = active;
        demo_insert(conn, QZAPPROVALSET_def(), &r);
    };
    approval("AR1", "AR Standard Approval", 1);
    approval("AR2", "AR Two-level Approval", 1);
    approval("GL1", "GL Journal Approval", 1);
    approval("OLD", "Retired Approval Set", 0);

    // Writes a transaction type and then one user row for each demo login. The result of
    // demo_insert is ignored, so the login loop also runs when the type was already there, and a
    // login added to kDemoLogins gets its rows on the next run.
    auto type = [&](const char* code, const char* site, const char* name, short trans, const char* entity,
                    short use_project, short use_price_list) {
        QZTRTYPE_Record r;
        r.TrType = code;
        r.SiteID = site;
        r.Description = name;
        r.Numbering = "2";
        r.TransCode = trans;
        r.EntityID = entity;
        r.UseProject = use_project;
        r.UsePriceList = use_price_list;
        // Names the commercial rate type that rates() inserts later, so on an empty database this
        // row is written before the one it refers to.
        r.XRType = "COM";
        r.TaxCalc = "E";
        demo_insert(conn, QZTRTYPE_def(), &r);
        for (std::string_view login : kDemoLogins) {
            QZTRTYPEUSERS_Record u;
            u.TrType = code;
            u.LoginID = login;
            demo_insert(conn, QZTRTYPEUSERS_def(), &u);
        }
    };
    type("SO", "HQ", "Sales Order", 52, "TRADING", 0, 1);
    type("SOP", "HQ", "Project Sales Order", 52, "TRADING", 1, 1);
    // The one type of site SOUTH and entity DISTRIB. It shares code 52 with the two other sales
    // orders, so the code alone does not identify a type; TrType does.
    type("DSO", "SOUTH", "Distribution Sales Order", 52, "DISTRIB", 0, 1);
    type("SHP", "HQ", "Shipment", 3, "TRADING", 0, 0);
    type("SRT", "HQ", "Shipment Return", 4, "TRADING", 0, 0);
}

void codes(db::Connection& conn) {
    // One record layout serves all the header and detail value tables; def alone decides which
    // table receives the row. The same id may therefore appear in several of them without a clash.
    auto code = [&](const af::TableDef& def, const char* id, const char* name, rt::BYTE blocked = 0) {
        QZCODE_Record r;
        r.ID = id;
        r.Description = name;
        r.Blocked = blocked;
        demo_insert(conn, def, &r);
    };
    // The header values match the cost centres of their dimension, so the
    // setup may be switched to cost-centre mode.
    code(QZHEADER1_def(), "SALES", "Sales Department");
    code(QZHEADER1_def(), "MKT", "Marketing");
    code(QZHEADER1_def(), "ADMIN", "Administration", 1);
    code(QZHEADER2_def(), "NORTH", "North Region");
    code(QZHEADER2_def(), "SOUTH", "South Region");
    code(QZHEADER2_def(), "EXPORT", "Export");
    code(QZHEADER3_def(), "SPRING", "Spring Campaign");
    code(QZHEADER3_def(), "SUMMER", "Summer Campaign");
    code(QZHEADER4_def(), "RUSH", "Rush order");
    code(QZDETAIL1_def(), "B-0101", "Batch 0101");
    code(QZDETAIL1_def(), "B-0102", "Batch 0102");
    code(QZDETAIL1_def(), "B-0099", "Batch 0099 (recalled)", 1);
}

// Rounds to six decimals, halves away from zero: 1 / 1.08 = 0.9259259... becomes 0.925926.
double rounded(double v) {
    return std::round(v * 1e6) / 1e6;
}

// Monthly periods from January of last year to December of this year, the
// commercial ones numbered 1.., the tax ones 101..; rates up to this month.
void rates(db::Connection& conn) {
    for (auto [id, name] : {std::pair{"COM", "Commercial Rate"}, std::pair{"TAX", "Tax Rate"}}) {
        QZXRTYPE_Record r;
        r.XRType = id;
        r.Description = name;
        demo_insert(conn, QZXRTYPE_def(), &r);
    }
    // Read once, so that first_year and current come from the same day even if midnight passes
    // during the run.
    rt::LONG today = rt::today();
    int first_year = rt::date_year(today) - 1;
    // Index of the present month in the 24-month loop, where 0 is January of last year: in March
    // it is 12 + 3 - 1 = 14.
    int current = 12 + rt::date_month(today) - 1;
    for (int i = 0; i < 24; ++i) {
        // Index 14 gives 14 / 12 = 1, this year, and 14 % 12 + 1 = 3, March.
        int y = first_year + i / 12, m = i % 12 + 1;
        std::string month = std::string(kMonths[m - 1]) + " " + std::to_string(y);
        QZXRPERIOD_Record p;
        p.Date1 = rt::make_date(y, m, 1);
        // Day 0 of the next month stands for the last day of this one. December passes month 13,
        // so the line relies on make_date carrying both the day and the month over.
        p.Date2 = rt::make_date(y, m + 1, 0);
        // Must agree with demo_period_of, which turns a date into the same number: March of this
        // year is 12 + 3 = 15, and here 14 + 1 = 15.
        p.XRPeriod = i + 1;
        p.XRType = "COM";
        p.Description = "Commercial " + month;
        demo_insert(conn, QZXRPERIOD_def(), &p);
        // The record is reused, so the dates set for the commercial period carry over; only
        // number, type and description change. The offset of 100 keeps the two series apart: 1 to
        // 24 and 101 to 124.
        p.XRPeriod = 101 + i;
        p.XRType = "TAX";
        p.Description = "Tax " + month;
        demo_insert(conn, QZXRPERIOD_def(), &p);
        // The tax period goes into a second table as well, with the same number and dates.
        demo_insert(conn, QZXRPERIODTAX_def(), &p);
        // Periods after this month exist but get no rates; the present month still gets them.
        if (i > current) continue;
        // Each pass writes nine rows, all ordered pairs of the three currencies including each
        // with itself, so a month has 18. The value of tax also serves as the factor of the 0.002
        // difference.
        for (int tax = 0; tax < 2; ++tax) {
            // Value of one euro and one pound in dollars; the tax rate is the
            // official one of the month, a little off the commercial.
            double eur = 1.08 + 0.01 * (i % 5) + 0.002 * tax;
            // The pound moves in a cycle of four months and the euro in one of five, so the pair
            // of values repeats after 20 months.
            double gbp = 1.26 + 0.01 * (i % 4) + 0.002 * tax;
            const std::pair<const char*, double> usd[] = {{"USD", 1.0}, {"EUR", eur}, {"GBP", gbp}};
            for (auto [c1, v1] : usd)
                for (auto [c2, v2] : usd) {
                    QZXRATE_Record r;
                    r.XRPeriod = (tax ? 101 : 1) + i;
                    r.Ccy1 = c1;
                    r.Ccy2 = c2;
                    // Rate is how many Ccy1 one Ccy2 is worth. In the first commercial month
                    // USD/EUR is 1.08 / 1 = 1.08, EUR/USD is 1 / 1.08 = 0.925926 and GBP/EUR is
                    // 1.08 / 1.26 = 0.857143. The string_view makes the test compare the texts,
                    // not the pointers.
                    r.Rate = std::string_view(c1) == c2 ? 1.0 : rounded(v2 / v1);
                    demo_insert(conn, QZXRATE_def(), &r);
                }
        }
    }
}

}  // namespace

// None of the four steps reads rows of another, as demo_insert looks only into the table it
// writes.
void demo_suite(db::Connection& conn) {
    setup(conn);
    reference(conn);
    codes(conn);
    rates(conn);
}

}  // namespace suite
