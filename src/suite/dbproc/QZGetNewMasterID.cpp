// QZGetNewMasterID.cpp: DBA.QZGetNewMasterID(master, entity, site, 18 more texts)
// answers the next code of a kind of master record in the format of its
// QZSETUPAUTOMATICID row, or an error text when the kind has no automatic
// numbering. The representative form and the customer form call it when they
// save a new record; the counter advances inside the caller's transaction, so
// a save that is rolled back takes no number. The format is described in
// docs/salesorg.md.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "appframe/dict.h"
#include "db/connection.h"
#include "runtime/date.h"
#include "runtime/strings.h"
#include "suite/dbproc/objects.h"
#include "suite/dbproc/registry.h"

namespace suite::dbproc {

namespace {

// The running numbers, one per kind and per code pattern (the code with its
// counter as "#"), so a code with the year starts again at 1 each year.
struct QZAUTOMATICIDNO_Record {
    rt::CSTRING<31> masterID;
    rt::CSTRING<101> Pattern;
    rt::LONG LastNo = 0;
};

const af::TableDef& QZAUTOMATICIDNO_def() {
    using R = QZAUTOMATICIDNO_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("QZAUTOMATICIDNO", "QZSIDN");
        d.field<&R::masterID>("masterID")
            .field<&R::Pattern>("Pattern")
            .field<&R::LastNo>("LastNo")
            .key("KEY1", {"masterID", "Pattern"}, af::kPrimary);
        return d;
    }();
    return def;
}
const af::Register r_counter(QZAUTOMATICIDNO_def());

constexpr int kDefaultCounterWidth = 4;
constexpr int kMaxSkips = 100000;

// Tables whose codes a new number must not repeat (codes typed by hand).
struct MasterTable {
    const char* master;
    const char* table;
    const char* column;
};
constexpr MasterTable kMasterTables[] = {{"ARSalesRep", "ARSALESREP", "SalesRepID"},
                                         {"ARCustomer", "ARCUSTOMER", "CustID"}};

std::string text_of(std::span<const rt::Value> args, size_t i) {
    const rt::Value& v = arg(args, i);
    return v.is_null() ? std::string() : std::string(rt::clip(v.as_text()));
}

std::string cut(std::string s, int length) {
    if (length > 0 && static_cast<int>(s.size()) > length) s.resize(length);
    return s;
}

std::string padded(long n, int width) {
    std::string s = std::to_string(n);
    if (static_cast<int>(s.size()) < width) s.insert(0, width - s.size(), '0');
    return s;
}

struct Segment {
    std::string text;
    bool counter = false;
    int width = 0;
};

// What one segment name stands for; the dimension names (args 10..13) take
// the group numbers (args 6..9) the customer form passes.
Segment segment_for(std::string name, int length, std::span<const rt::Value> args, rt::LONG today) {
    std::string key = rt::upper(name);
    Segment s;
    if (key == "COUNTER") {
        s.counter = true;
        s.width = length > 0 ? length : kDefaultCounterWidth;
        return s;
    }
    char buf[8];
    if (key == "ENTITY") {
        s.text = text_of(args, 1);
    } else if (key == "SITE") {
        s.text = text_of(args, 2);
    } else if (key == "YEAR" || key == "YYYY") {
        std::snprintf(buf, sizeof buf, "%04d", rt::date_year(today));
        s.text = buf;
    } else if (key == "YY") {
        std::snprintf(buf, sizeof buf, "%02d", rt::date_year(today) % 100);
        s.text = buf;
    } else if (key == "MONTH" || key == "MM") {
        std::snprintf(buf, sizeof buf, "%02d", rt::date_month(today));
        s.text = buf;
    } else {
        s.text = name;  // a fixed text
        for (size_t d = 0; d < 4; ++d) {
            std::string dimension = text_of(args, 9 + d);
            if (!dimension.empty() && rt::equal_nocase(dimension, name)) {
                s.text = text_of(args, 5 + d);
                break;
            }
        }
    }
    s.text = cut(std::move(s.text), length);
    return s;
}

// The next running number of the pattern, taken under the row's lock.
long take_number(db::Connection& conn, const std::string& master, const std::string& pattern) {
    const std::vector<rt::Value> key{rt::Value::from_text(master), rt::Value::from_text(pattern)};
    for (int attempt = 0; attempt < 5; ++attempt) {
        if (conn.execute(
                "UPDATE DBA.QZAUTOMATICIDNO SET LastNo = LastNo + 1 WHERE masterID = ? AND Pattern = ?",
                key) == 0) {
            try {
                db::Transaction tx(conn);
                conn.execute("INSERT INTO DBA.QZAUTOMATICIDNO (masterID, Pattern, LastNo) VALUES (?, ?, 1)",
                             key);
                tx.commit();
            } catch (const db::DbError& e) {
                // Another user made the row meanwhile: advance it instead.
                if (e.kind() == db::ErrorKind::Constraint) continue;
                throw;
            }
        }
        auto n = conn.query_value("SELECT LastNo FROM DBA.QZAUTOMATICIDNO WHERE masterID = ? AND Pattern = ?",
                                  key);
        if (n) return static_cast<long>(n->as_int());
    }
    throw Refusal("QZGetNewMasterID: the counter of " + master + " cannot be advanced");
}

bool code_taken(db::Connection& conn, const std::string& master, const std::string& code) {
    for (const auto& m : kMasterTables) {
        if (!rt::equal_nocase(m.master, master)) continue;
        if (!conn.table_exists(m.table)) return false;
        auto n = conn.query_value(
            std::string("SELECT COUNT(*) FROM DBA.") + m.table + " WHERE " + m.column + " = ?",
            {rt::Value::from_text(code)});
        return n && n->as_int() > 0;
    }
    return false;
}

rt::Value new_master_id(db::Connection& conn, std::span<const rt::Value> args) {
    std::string master = text_of(args, 0);
    db::Statement& st = conn.cached(
        "SELECT Autonumber, SegmentName1, SegmentName2, SegmentName3, SegmentName4, SegmentName5, "
        "SegmentLength1, SegmentLength2, SegmentLength3, SegmentLength4, SegmentLength5 "
        "FROM DBA.QZSETUPAUTOMATICID WHERE masterID = ?");
    st.bind(1, rt::Value::from_text(master));
    if (!st.step()) {
        st.reset();
        return rt::Value::from_text("No automatic numbering for " + master);
    }
    rt::Value autonumber = st.column_as(0, rt::Value::Kind::Int);
    std::vector<std::pair<std::string, int>> names;
    for (int i = 0; i < 5; ++i)
        names.emplace_back(std::string(rt::clip(st.column_as(1 + i, rt::Value::Kind::Text).as_text())),
                           static_cast<int>(st.column_as(6 + i, rt::Value::Kind::Int).as_int()));
    st.reset();
    if (autonumber.as_int() != 1) return rt::Value::from_text("Automatic numbering of " + master + " is off");

    // The year and month come from the program's clock, the same local day on both engines.
    rt::LONG today = rt::today();

    std::vector<Segment> segments;
    for (auto& [name, length] : names)
        if (!name.empty()) segments.push_back(segment_for(name, length, args, today));
    if (std::none_of(segments.begin(), segments.end(), [](const Segment& s) { return s.counter; }))
        segments.push_back({"", true, kDefaultCounterWidth});

    std::string pattern;
    for (const auto& s : segments) pattern += s.counter ? std::string("#") : s.text;
    for (int skip = 0; skip < kMaxSkips; ++skip) {
        long n = take_number(conn, master, pattern);
        std::string code;
        for (const auto& s : segments) code += s.counter ? padded(n, s.width) : s.text;
        if (!code_taken(conn, master, code)) return rt::Value::from_text(code);
    }
    throw Refusal("QZGetNewMasterID: no free code for " + master);
}

}  // namespace

void register_QZGetNewMasterID() {
    (void)QZAUTOMATICIDNO_def();
    define("QZGetNewMasterID", [](db::Connection& conn, std::span<const rt::Value> args) {
        return Reply{{new_master_id(conn, args)}};
    });
}

}  // namespace suite::dbproc
