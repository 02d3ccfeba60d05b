// demo_salesorg.cpp: demo rows of the salesorg tables: a small sales force
// whose representatives have detail rows (so the pickers offer them) and
// history, the supervisor "DEF" of the simple representative form, areas A
// to E with the entities of the areas E, and the call-route setting that
// shows the "Create WAP User" and "Detail" buttons.
#include <string>

#include "debko/dict/salesorg.h"
#include "debko/salesorg/demo.h"
#include "runtime/date.h"

namespace debko {

namespace {

// The old row is deleted before the new one goes in, so a key ends up with a single row under the
// codes 'G', 'G' however often this runs. Rows of the same key under other codes are left alone.
void config(db::Connection& conn, const char* key, const char* value) {
    conn.execute("DELETE FROM DBA.QZCONFIG WHERE ConfigKey = ? AND Code1 = 'G' AND Code2 = 'G'", {key});
    conn.execute("INSERT INTO DBA.QZCONFIG (ConfigKey, Code1, Code2, ConfigValue) VALUES (?, 'G', 'G', ?)",
                 {key, value});
}

}  // namespace

// Rows go in from the top level down, so each parent code is stored before a row that names it.
// Except for the setting and the numbering row, nothing is tested or deleted first: the function
// expects tables that do not yet hold these codes, and a second run would insert them again.
void demo_salesorg(db::Connection& conn) {
    config(conn, "IN_UseCallSalesRoute", "1");
    // An existing numbering row is kept, since the insert runs only on a count of 0; a query that
    // yields no value skips it too. The row is stored with Autonumber 0, while fSalesRep numbers
    // by itself only on 1, so with this row the ID of a new representative is typed by hand.
    auto numbering =
        conn.query_value("SELECT COUNT(*) FROM DBA.QZSETUPAUTOMATICID WHERE masterID = 'ARSalesRep'");
    if (numbering && numbering->as_int() == 0)
        conn.execute(
            "INSERT INTO DBA.QZSETUPAUTOMATICID (masterID, Autonumber, SegmentName1, SegmentName2, "
            "SegmentLength1, "
            "SegmentLength2) VALUES ('ARSalesRep', 0, 'SR', 'Counter', 0, 4)");

    // The directors are the top of the sales tree and name no parent. One path down is D01, CM01,
    // M01, S01 and then SR0001.
    for (auto [id, name] : {std::pair{"D01", "Harbour Sales"}, std::pair{"D02", "Export Sales"}})
        conn.execute("INSERT INTO DBA.ARSALESDIRECTOR (SalesDirID, Name_) VALUES (?, ?)", {id, name});
    // One shape serves the sales levels below the directors and the area levels B to D; parent
    // holds the code of a row one level up.
    struct Row {
        const char *id, *name, *parent;
    };
    for (auto r : {Row{"CM01", "Home Market", "D01"}, Row{"CM02", "Overseas", "D02"}})
        conn.execute("INSERT INTO DBA.ARSALESCOUNTRYMGR (CountryMgrID, Name_, SalesDirID) VALUES (?, ?, ?)",
                     {r.id, r.name, r.parent});
    for (auto r : {Row{"M01", "North Region", "CM01"}, Row{"M02", "South Region", "CM01"},
                   Row{"M03", "Europe", "CM02"}})
        conn.execute("INSERT INTO DBA.ARSALESMGR (MgrID, Name_, CountryMgrID) VALUES (?, ?, ?)",
                     {r.id, r.name, r.parent});
    // "DEF" has to exist as a real supervisor: fSalesRep_Vesk puts that code in each row it saves
    // and looks it up in ARSALESSPV, sending the user back to the field when the lookup fails.
    for (auto r : {Row{"DEF", "Default Supervisor", "M02"}, Row{"S01", "Coast Team", "M01"},
                   Row{"S02", "Inland Team", "M02"}, Row{"S03", "Continent Team", "M03"}})
        conn.execute("INSERT INTO DBA.ARSALESSPV (SpvID, Name_, MgrID) VALUES (?, ?, ?)",
                     {r.id, r.name, r.parent});

    rt::LONG today = rt::today();
    // One date six months back serves as register date, hire date and start of the history, so the
    // three agree for each representative. Run on 15 August, it gives 15 February.
    rt::Value registered = rt::Value::from_date(rt::add_months(today, -6));
    struct Rep {
        const char *id, *name, *spv, *city, *imei;
        int blocked;
    };
    // Counts up before use, so the history rows get the numbers 1 (SR0001) to 8 (SR03) in list
    // order. It starts from 0 without reading the table, which must not hold these numbers
    // already.
    int no = 0;
    // The filled IMEIs all differ, because fSalRepDetail refuses one that another representative
    // has. SR0005 is the only blocked row and has a blank IMEI, which that form accepts without
    // the duplicate test.
    for (auto r : {Rep{"SR0001", "Anna Berg", "S01", "Portsmouth", "356938035643801", 0},
                   Rep{"SR0002", "Tom Hale", "S01", "Southampton", "356938035643802", 0},
                   Rep{"SR0003", "Rita Moss", "S02", "Reading", "356938035643803", 0},
                   Rep{"SR0004", "Karl Weber", "S03", "Hamburg", "356938035643804", 0},
                   Rep{"SR0005", "Joe Blocked", "S02", "Oxford", "", 1},
                   // The representatives the demo customers and documents name.
                   Rep{"SR01", "Sam Rivers", "S01", "Port City", "356938035643811", 0},
                   Rep{"SR02", "Sara Ng", "S02", "Hillside", "356938035643812", 0},
                   Rep{"SR03", "Stefan Roth", "S03", "Hamburg", "356938035643813", 0}}) {
        // Changed_by starts blank, as the forms fill it only when an existing row is changed.
        conn.execute(
            "INSERT INTO DBA.ARSALESREP (SalesRepID, Name_, SpvID, RegisterDate_DATE, RegisterDate_TIME, "
            "Added_by, "
            "Changed_by) VALUES (?, ?, ?, ?, ?, 'ADMIN', '')",
            {r.id, r.name, r.spv, registered, rt::Value::from_time(rt::make_time(9, 0, 0))});
        // Status 0 is "Sales" in the list of fSalRepDetail. Active_ 0 keeps the IMEI entry of that
        // form open, since it is disabled for any other value. The values follow the order of the
        // question marks: code, city, hire date, blocked, IMEI.
        conn.execute(
            "INSERT INTO DBA.ARSALESREPDTL (SalesRepID, Address1, Address2, City, Phone, HP, Email, "
            "LatestEducation, "
            "DateOfBirth, PlaceOfBirth, HireDate, BankName, BankAccount, Status, Blocked, Active_, IMEI) "
            "VALUES (?, '1 Quay Street', '', ?, '', '', '', '', NULL, '', ?, '', '', 0, ?, 0, ?)",
            {r.id, r.city, registered, r.blocked, r.imei});
        // The row is written directly and not through DBA.insertARSalesRepHist, so its number is
        // supplied here. Name and supervisor repeat those of the representative's own row, and the
        // NULL end date leaves the period open.
        conn.execute(
            "INSERT INTO DBA.ARSALESREPHIST (No_, SalesRepID, SalesName, StartDate, EndDate, SpvID) "
            "VALUES (?, ?, ?, ?, NULL, ?)",
            {++no, r.id, r.name, registered, r.spv});
    }

    // Areas: one line of levels per region, the areas E limited to entities.
    conn.execute("INSERT INTO DBA.ARAREAA (ID, Decription, ParentID) VALUES ('UK', 'United Kingdom', '')");
    conn.execute("INSERT INTO DBA.ARAREAA (ID, Decription, ParentID) VALUES ('DE', 'Germany', '')");
    // Each code must match a parent one level up; a full path is UK, ENG, SE, HAM, PORTSMOUTH.
    for (auto r : {Row{"ENG", "England", "UK"}, Row{"NDE", "Northern Germany", "DE"}})
        conn.execute("INSERT INTO DBA.ARAREAB (ID, Decription, ParentID) VALUES (?, ?, ?)",
                     {r.id, r.name, r.parent});
    for (auto r :
         {Row{"SE", "South East", "ENG"}, Row{"SW", "South West", "ENG"}, Row{"HH", "Hamburg", "NDE"}})
        conn.execute("INSERT INTO DBA.ARAREAC (ID, Decription, ParentID) VALUES (?, ?, ?)",
                     {r.id, r.name, r.parent});
    // From this level on the text column is Description, while the tables of the levels A to C are
    // written with Decription. Each statement has to keep the spelling of its own table.
    for (auto r : {Row{"HAM", "Hampshire", "SE"}, Row{"BRK", "Berkshire", "SE"}, Row{"DEV", "Devon", "SW"},
                   Row{"ALT", "Altona", "HH"}})
        conn.execute("INSERT INTO DBA.ARAREAD (ID, Description, ParentID) VALUES (?, ?, ?)",
                     {r.id, r.name, r.parent});
    // The entity goes to a table of its own, ARAREAEENTITY, and the three figures to the area row.
    // The field holds one entity; a second one needs a separate insert after the loop.
    struct Area {
        const char *id, *name, *parent, *entity;
        double outlets, population, households;
    };
    for (auto a : {Area{"PORTSMOUTH", "Portsmouth", "HAM", "TRADING", 420, 208100, 87000},
                   Area{"SOTON", "Southampton", "HAM", "TRADING", 510, 253600, 98500},
                   Area{"READING", "Reading", "BRK", "DISTRIB", 380, 174200, 68900},
                   Area{"EXETER", "Exeter", "DEV", "DISTRIB", 260, 130400, 52100},
                   Area{"OTTENSEN", "Ottensen", "ALT", "DISTRIB", 140, 35800, 19600},
                   // The areas the demo customers lie in.
                   Area{"E-PORT", "Port City", "HAM", "TRADING", 300, 150000, 61000},
                   Area{"E-HILL", "Hillside", "BRK", "TRADING", 180, 72000, 30500},
                   Area{"E-BAY", "Bayview", "DEV", "DISTRIB", 90, 41000, 17800},
                   Area{"E-EXPORT", "Export customers", "ALT", "TRADING", 0, 0, 0}}) {
        conn.execute(
            "INSERT INTO DBA.ARAREAE (AreaID, Description, ParentID, OutletUniverse, Population, Household) "
            "VALUES (?, ?, ?, ?, ?, ?)",
            {a.id, a.name, a.parent, rt::Value::from_real(a.outlets), rt::Value::from_real(a.population),
             rt::Value::from_real(a.households)});
        conn.execute("INSERT INTO DBA.ARAREAEENTITY (AreaID, EntityID) VALUES (?, ?)", {a.id, a.entity});
    }
    // Southampton and the export area belong to both entities: the loop has linked them to
    // TRADING, and these rows add DISTRIB. The 9 areas thus have 11 links.
    conn.execute("INSERT INTO DBA.ARAREAEENTITY (AreaID, EntityID) VALUES ('SOTON', 'DISTRIB')");
    conn.execute("INSERT INTO DBA.ARAREAEENTITY (AreaID, EntityID) VALUES ('E-EXPORT', 'DISTRIB')");
}

}  // namespace debko
