// demo_codes.cpp: demo rows of the customer master's code lists and points:
// codes of the four extra fields (each field given a caption and a code
// list), statuses and types of legal documents, and three periods of points
// of the loyalty member C008 with their movements. Rows already there are kept.
#include <string>

#include "debko/customer/codes.h"
#include "debko/dict/tables.h"
#include "suite/tables/demo.h"

namespace debko::codes {

namespace {

struct Code {
    rt::SHORT kind;
    const char* id;
    const char* description;
};

// Captions of the four extra fields, by kind.
const char* const kCaptions[] = {"Business Type", "Sales Channel", "Customer Size", "Payment Habit"};

const Code kCodes[] = {
    {1, "100", "Retail"},       {1, "110", "Wholesale"},     {1, "150", "Hospitality"},
    {1, "200", "Construction"}, {1, "1500", "Distribution"}, {2, "10", "Direct sales"},
    {2, "20", "Distributor"},   {2, "30", "Online shop"},    {3, "1", "Small"},
    {3, "2", "Medium"},         {3, "3", "Large"},           {3, "4", "Key account"},
    {4, "01", "Pays early"},    {4, "02", "Pays on time"},   {4, "03", "Pays late"},
};

const std::pair<rt::LONG, const char*> kStatuses[] = {
    {1, "Valid"}, {2, "Awaiting renewal"}, {3, "Expired"}, {4, "Revoked"}};

const std::pair<const char*, const char*> kTypes[] = {{"TAXRG", "Tax registration"},
                                                      {"TRDLC", "Trade licence"},
                                                      {"COREG", "Company registration"},
                                                      {"DEED", "Deed of establishment"},
                                                      {"IDCRD", "Identity card"}};

// Points of the member, oldest period first: gained and spent in each.
struct PeriodPoints {
    int months_back;
    const char* gained[2];
    const char* spent;
};
const PeriodPoints kPoints[] = {
    {2, {"80.5", "40"}, "20"}, {1, {"45.25", "0"}, "30"}, {0, {"15.5", "10"}, "40"}};

void config(db::Connection& conn, const std::string& key, const std::string& value) {
    if (conn.query_value("SELECT 1 FROM DBA.QZCONFIG WHERE ConfigKey = ? AND Code1 = 'G' AND Code2 = 'G'",
                         {key}))
        return;
    conn.execute("INSERT INTO DBA.QZCONFIG (ConfigKey, Code1, Code2, ConfigValue) VALUES (?, 'G', 'G', ?)",
                 {key, value});
}

}  // namespace

void demo_codes(db::Connection& conn) {
    for (int k = 1; k <= 4; ++k) {
        config(conn, "AR_Cust" + std::to_string(k) + "Name", kCaptions[k - 1]);
        config(conn, "AR_Cust" + std::to_string(k) + "Val", "1");
    }
    for (const auto& c : kCodes) {
        ARCUSTEXTFIELDS_Record r;
        r.ExtFieldsType = c.kind;
        r.ID = c.id;
        r.Description = c.description;
        suite::demo_insert(conn, ARCUSTEXTFIELDS_def(), &r);
    }
    for (const auto& [id, description] : kStatuses) {
        LS_DOCSTATUS_Record r;
        r.StatusID = id;
        r.StatusDesc = description;
        suite::demo_insert(conn, LS_DOCSTATUS_def(), &r);
    }
    for (const auto& [id, description] : kTypes) {
        LS_LEGALDOCTYPE_Record r;
        r.TypeID = id;
        r.TypeDesc = description;
        suite::demo_insert(conn, LS_LEGALDOCTYPE_def(), &r);
    }

    // Each period begins with what the one before it ended with.
    rt::Decimal balance;
    int receipt = 0;
    for (const auto& p : kPoints) {
        rt::LONG day = suite::demo_day(p.months_back, 5);
        int period = suite::demo_period_of(day);
        POS_CUSTPOIN_Record b;
        b.CustID = "C008";
        b.PeriodID = period;
        b.PointBegin = balance;
        rt::Decimal gained = suite::demo_amount(p.gained[0]) + suite::demo_amount(p.gained[1]);
        b.PointAccm = gained;
        b.PointUsed = suite::demo_amount(p.spent);
        suite::demo_insert(conn, POS_CUSTPOIN_def(), &b);
        balance = balance + gained - suite::demo_amount(p.spent);

        rt::LONG no = 0;
        auto movement = [&](const char* points, rt::LONG transcode, int days_later) {
            POS_POINTHISTORY_Record h;
            h.PeriodID = period;
            h.CustID = "C008";
            h.No_ = ++no;
            h.TrNo = "POS" + std::to_string(100100 + ++receipt);
            h.Transcode = transcode;
            h.TrDate = day + days_later;
            h.Points = suite::demo_amount(points);
            suite::demo_insert(conn, POS_POINTHISTORY_def(), &h);
        };
        for (int g = 0; g < 2; ++g)
            if (std::string_view(p.gained[g]) != "0") movement(p.gained[g], 3, 7 * g);
        movement((std::string("-") + p.spent).c_str(), 4, 12);
    }
}

}  // namespace debko::codes
