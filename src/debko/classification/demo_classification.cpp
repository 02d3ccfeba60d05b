// demo_classification.cpp: demo rows of the classification tables: a group
// structure of three dimensions (Channel and Region, whose names the demo's
// automatic customer numbers use as segments, and Customer Size), every level
// of the four named, their values, and the groups the demo customers belong to.
#include <initializer_list>
#include <string>
#include <vector>

#include "debko/classification/demo.h"
#include "debko/dict/classification.h"
#include "suite/tables/demo.h"
#include "suite/tables/qz_setup.h"

namespace debko {

namespace {

// Fills the classification tables with demo rows, each passed to suite::demo_insert on the
// caller's connection. level writes the values of one level table and groups the rows of one
// customer-group table, both from lists held in demo_classification. The rows refer to each other
// by plain text and numbers, which nothing here checks: a segment of a group repeats an ID of the
// matching level table, and the cost-centre number of an A1 or B1 value repeats A1CCNO or B1CCNO.
// A code changed in one place has to be changed in the others.
struct Value {
    const char* id;
    const char* description;
    rt::LONG cc_no = 0;
    const char* cc_id = "";
};

// The level tables are all filled through ARGROUP_Record, so def alone decides which one is
// written. A value given as a pair takes the defaults of Value: {"CON", "Construction"} is stored
// with CCNo 0 and an empty CCID.
void level(db::Connection& conn, const af::TableDef& def, std::initializer_list<Value> values) {
    for (const Value& v : values) {
        ARGROUP_Record r;
        r.ID = v.id;
        r.Description = v.description;
        r.CCNo = v.cc_no;
        r.CCID = v.cc_id;
        suite::demo_insert(conn, def, &r);
    }
}

// One row of a customer-group table. The segments run from level 1 to level 5, so the position of
// a code says which level table it comes from.
struct Group {
    rt::LONG number;
    const char* description;
    std::vector<const char*> segments;
};

// Number points to the member that takes the group's number; it is a template argument because
// each record type names that member differently (GroupA_ID, GroupB_ID ...).
template <class Rec, auto Number>
void groups(db::Connection& conn, const af::TableDef& def, std::initializer_list<Group> rows) {
    for (const Group& g : rows) {
        Rec r;
        r.*Number = g.number;
        r.Description = g.description;
        // Points into this turn's r, so it is rebuilt for each group. In {"IND", "RET", "COOP",
        // "STD", "FRA"} the code at i = 2, "COOP", goes to Segment03. A shorter list leaves the
        // other segments as Rec constructs them; codes after the fifth are ignored.
        rt::CSTRING<11>* segments[] = {&r.Segment01, &r.Segment02, &r.Segment03, &r.Segment04, &r.Segment05};
        for (size_t i = 0; i < g.segments.size() && i < 5; ++i) *segments[i] = g.segments[i];
        suite::demo_insert(conn, def, &r);
    }
}

}  // namespace

void demo_classification(db::Connection& conn) {
    // The customer numbering's segments bear the dimensions' names; its own demo
    // row is kept when the suite's demo made one.
    suite::QZSETUPAUTOMATICID_Record numbering;
    numbering.masterID = "ARCustomer";
    // Spelled exactly as GROUPA and GROUPB below; rename them together.
    numbering.SegmentName1 = "Channel";
    numbering.SegmentLength1 = 2;
    numbering.SegmentName2 = "Region";
    numbering.SegmentLength2 = 2;
    suite::demo_insert(conn, suite::QZSETUPAUTOMATICID_def(), &numbering);

    ARTABLENAMES_Record s;
    s.GROUPA = "Channel";
    s.A1 = "Trade Channel";
    s.A2 = "Outlet Type";
    s.A3 = "Buying Group";
    s.A4 = "Account Class";
    s.A5 = "Franchise";
    s.A1CCNO = 1;  // Department
    s.GROUPB = "Region";
    s.B1 = "Sales Region";
    s.B2 = "Territory";
    s.B3 = "City";
    s.B4 = "District";
    s.B5 = "Delivery Zone";
    // Differs from A1CCNO, as the structure form refuses a level-1 cost-centre name that another
    // dimension's level 1 holds.
    s.B1CCNO = 2;  // Region
    s.GROUPC = "Customer Size";
    s.C1 = "Size Class";
    s.C2 = "Turnover Band";
    s.C3 = "Staff Band";
    s.C4 = "Credit Band";
    s.C5 = "Growth";
    // The fourth dimension stays unnamed: a named one is required of every
    // customer the forms save. Its levels are named, so their windows can be tried.
    s.D1 = "Sector";
    // While GROUPD is blank, OK in the structure form clears D1 to D5, so these names last only
    // until that form is saved.
    s.D2 = "Sub-sector";
    s.D3 = "Activity";
    s.D4 = "Specialty";
    s.D5 = "Licence";
    suite::demo_insert(conn, ARTABLENAMES_def(), &s);

    // Only A1 and B1 values carry a cost centre, under the number given to their level above: 1
    // for A1, 2 for B1.
    level(conn, ARGROUPA1_def(), {{"DIR", "Direct", 1, "SALES"}, {"IND", "Indirect", 1, "MKT"}});
    level(conn, ARGROUPA2_def(),
          {{"CON", "Construction"},
           {"DIS", "Distribution"},
           {"HOS", "Hospitality"},
           {"OFF", "Office"},
           {"RET", "Retail"}});
    // "NONE" is a value like the others: a group must fill this level even when there is no buying
    // group. "NOLIC" does the same for D5.
    level(conn, ARGROUPA3_def(), {{"NONE", "No buying group"}, {"COOP", "Retail co-operative"}});
    level(conn, ARGROUPA4_def(), {{"STD", "Standard"}, {"KEY", "Key account"}});
    level(conn, ARGROUPA5_def(), {{"OWN", "Own outlet"}, {"FRA", "Franchised"}});
    level(conn, ARGROUPB1_def(),
          {{"EXP", "Export", 2, "EXPORT"}, {"NORTH", "North", 2, "NORTH"}, {"SOUTH", "South", 2, "SOUTH"}});
    level(conn, ARGROUPB2_def(),
          {{"HILL", "Hillside area"}, {"OVS", "Overseas"}, {"PORT", "Port City area"}});
    level(conn, ARGROUPB3_def(),
          {{"BV", "Bayview"}, {"HH", "Hamburg"}, {"HS", "Hillside"}, {"PC", "Port City"}});
    level(conn, ARGROUPB4_def(), {{"CTR", "Centre"}, {"OUT", "Outskirts"}});
    level(conn, ARGROUPB5_def(), {{"Z1", "Zone 1"}, {"Z2", "Zone 2"}});
    level(conn, ARGROUPC1_def(), {{"L", "Large"}, {"M", "Medium"}, {"S", "Small"}});
    level(conn, ARGROUPC2_def(), {{"T1", "Low turnover"}, {"T2", "High turnover"}});
    level(conn, ARGROUPC3_def(), {{"S1", "Small staff"}, {"S2", "Large staff"}});
    level(conn, ARGROUPC4_def(), {{"CA", "Good credit"}, {"CB", "Watched credit"}});
    level(conn, ARGROUPC5_def(), {{"GRW", "Growing"}, {"STB", "Stable"}});
    level(conn, ARGROUPD1_def(), {{"TRD", "Trade"}, {"SVC", "Services"}});
    level(conn, ARGROUPD2_def(), {{"RTL", "Retail trade"}, {"HSP", "Hospitality services"}});
    level(conn, ARGROUPD3_def(), {{"SHOP", "Shops"}, {"HOTEL", "Hotels"}});
    level(conn, ARGROUPD4_def(), {{"GEN", "General"}, {"SPC", "Specialised"}});
    level(conn, ARGROUPD5_def(), {{"NOLIC", "No licence"}, {"LIC", "Licensed"}});

    // Every named level is required in a group, so each group names a value of each.
    groups<ARCUSTOMERGROUPA_Record, &ARCUSTOMERGROUPA_Record::GroupA_ID>(
        conn, ARCUSTOMERGROUPA_def(),
        {{1, "Direct, office", {"DIR", "OFF", "NONE", "STD", "OWN"}},
         {2, "Direct, construction", {"DIR", "CON", "NONE", "KEY", "OWN"}},
         {3, "Indirect, retail", {"IND", "RET", "COOP", "STD", "FRA"}},
         {4, "Indirect, hospitality", {"IND", "HOS", "NONE", "STD", "FRA"}},
         {5, "Direct, distribution", {"DIR", "DIS", "NONE", "KEY", "OWN"}}});
    groups<ARCUSTOMERGROUPB_Record, &ARCUSTOMERGROUPB_Record::GroupB_ID>(
        conn, ARCUSTOMERGROUPB_def(),
        {{1, "Port City", {"SOUTH", "PORT", "PC", "CTR", "Z1"}},
         {2, "Hillside", {"NORTH", "HILL", "HS", "OUT", "Z2"}},
         {3, "Export, Europe", {"EXP", "OVS", "HH", "CTR", "Z2"}}});
    groups<ARCUSTOMERGROUPC_Record, &ARCUSTOMERGROUPC_Record::GroupC_ID>(
        conn, ARCUSTOMERGROUPC_def(),
        {{1, "Small accounts", {"S", "T1", "S1", "CA", "STB"}},
         {2, "Medium accounts", {"M", "T1", "S1", "CA", "GRW"}},
         {3, "Key accounts", {"L", "T2", "S2", "CA", "GRW"}}});
    // Written although GROUPD is blank, so dimension D already has groups when it is given a name.
    groups<ARCUSTOMERGROUPD_Record, &ARCUSTOMERGROUPD_Record::GroupD_ID>(
        conn, ARCUSTOMERGROUPD_def(),
        {{1, "Retail shops", {"TRD", "RTL", "SHOP", "GEN", "NOLIC"}},
         {2, "Licensed hotels", {"SVC", "HSP", "HOTEL", "SPC", "LIC"}}});
}

}  // namespace debko
