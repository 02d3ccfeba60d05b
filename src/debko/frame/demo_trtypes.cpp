// demo_trtypes.cpp: demo AR transaction types beside those of the demo
// documents (a manual opening-balance type and two types of the distribution
// entity), the demo logins allowed to use them, and their counters. Rows
// already there are kept.
#include <string>

#include "debko/dict/tables.h"
#include "debko/frame/trtypes.h"
#include "runtime/date.h"
#include "runtime/picture.h"
#include "suite/tables/demo.h"

namespace debko {

namespace {

struct DemoType {
    const char* code;
    const char* site;
    const char* entity;
    const char* description;
    short trans_code;
    const char* numbering;
    int counter_length;
    short system;
    const char* tax_calc;
    short use_order;
    short use_project;
    const char* app_set;
};

// The types of the documents' demo come with the dictionary's demo rows;
// these are the ones only the frame's windows show off.
constexpr DemoType kTypes[] = {
    {"OBI", "HQ", "TRADING", "Opening Balance Invoice", 3, "1", 0, 0, "N", 0, 0, "AR1"},
    {"DPM", "SOUTH", "DISTRIB", "Distribution Payment", 14, "2", 8, 0, "N", 0, 0, "AR1"},
    {"DCN", "SOUTH", "DISTRIB", "Distribution Credit Note", 34, "5", 5, 0, "N", 0, 0, "AR2"},
};

bool has_type(db::Connection& conn, const char* code) {
    return conn.query_value("SELECT 1 FROM DBA.RPTRTYPE WHERE TrType = ?", {rt::Value(code)}).has_value();
}

void add_user(db::Connection& conn, const char* type, std::string_view login) {
    if (conn.query_value("SELECT 1 FROM DBA.RPTRTYPEUSERS WHERE TrType = ? AND LoginID = ?",
                         {rt::Value(type), rt::Value(login)}))
        return;
    RPTRTYPEUSERS_Record u;
    u.TrType = type;
    u.LoginID = login;
    suite::demo_insert(conn, RPTRTYPEUSERS_def(), &u);
}

void add_counter(db::Connection& conn, const char* type, const std::string& seq_set, rt::LONG next_no) {
    if (conn.query_value("SELECT 1 FROM DBA.RPNUMBERING WHERE TrType = ? AND SeqSet = ?",
                         {rt::Value(type), rt::Value(seq_set)}))
        return;
    RPNUMBERING_Record n;
    n.TrType = type;
    n.SeqSet = seq_set;
    n.NextNo = next_no;
    suite::demo_insert(conn, RPNUMBERING_def(), &n);
}

}  // namespace

void demo_trtypes(db::Connection& conn) {
    for (const DemoType& t : kTypes) {
        if (has_type(conn, t.code)) continue;
        RPTRTYPE_Record r;
        r.TrType = t.code;
        r.SiteID = t.site;
        r.Description = t.description;
        r.Numbering = t.numbering;
        r.TransCode = t.trans_code;
        r.DC = (t.trans_code == 3 || t.trans_code == 13) ? "D" : "C";
        r.RP_ = 1;
        r.AppSetID = t.app_set;
        r.System_ = t.system;
        r.XRType = "COM";
        r.XRTypeTax = "COM";
        r.UseOrder = t.use_order;
        r.CL = t.counter_length;
        r.TaxCalc = t.tax_calc;
        r.UseProject = t.use_project;
        r.EntityID = t.entity;
        suite::demo_insert(conn, RPTRTYPE_def(), &r);
    }
    // Who may use them: the clerk works at head office for the trading
    // entity, the accountant everywhere.
    for (const DemoType& t : kTypes) {
        bool head_office = std::string_view(t.site) == "HQ";
        if (head_office) add_user(conn, t.code, "clerk");
        add_user(conn, t.code, "accountant");
        add_user(conn, t.code, "ADMIN");
    }
    // Counters that have run for a while: the payments since the start, this
    // year's credit notes.
    std::string year = rt::format_picture(rt::Value::from_int(rt::date_year(rt::today())), "@n_4");
    add_counter(conn, "DPM", "", 57);
    add_counter(conn, "DCN", year, 3);
}

}  // namespace debko
