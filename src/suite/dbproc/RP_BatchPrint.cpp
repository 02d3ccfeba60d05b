// RP_BatchPrint.cpp: DBA.RP_BatchPrint(run, site from, site to, entity from,
// entity to, period, login, kind, date from, date to, number from, number to,
// use form set, print number, report file, report id) writes one QZBATCHPRINT
// row per not void document of the kind in the ranges under the run number,
// with the file it prints with: the customer's form-set form for the print
// number ("-" when the form set names none) when form sets are used and the
// customer has one, else the file passed. A run number that rows already carry
// is refused, so that two runs never share one.
#include <string>
#include <vector>

#include "db/connection.h"
#include "runtime/date.h"
#include "runtime/numtext.h"
#include "runtime/strings.h"
#include "suite/dbproc/objects.h"
#include "suite/dbproc/registry.h"

namespace suite::dbproc {

namespace {

std::string text_at(std::span<const rt::Value> args, size_t i) {
    const rt::Value& v = arg(args, i);
    return v.is_null() ? std::string() : std::string(rt::clip(v.as_text()));
}

int64_t number_at(std::span<const rt::Value> args, size_t i) {
    const rt::Value& v = arg(args, i);
    if (v.is_null()) return 0;
    return v.kind() == rt::Value::Kind::Text ? rt::text_to_int(v.as_text()) : v.as_int();
}

rt::LONG date_at(std::span<const rt::Value> args, size_t i) {
    const rt::Value& v = arg(args, i);
    if (v.is_null()) return 0;
    if (v.kind() == rt::Value::Kind::Date || v.kind() == rt::Value::Kind::DateTime) return v.as_date();
    auto d = rt::parse_iso_date(rt::clip(v.as_text()));
    if (!d) throw Refusal("Not a date: " + v.as_text());
    return *d;
}

}  // namespace

void register_RP_BatchPrint() {
    define("RP_BatchPrint", [](db::Connection& conn, std::span<const rt::Value> args) {
        const int64_t run = number_at(args, 0);
        const bool pg = conn.engine() == db::Engine::PostgreSQL;
        // Whoever probes first holds the table until its transaction ends.
        if (pg)
            conn.execute("LOCK TABLE DBA.QZBATCHPRINT IN EXCLUSIVE MODE");
        else
            conn.execute("DELETE FROM DBA.QZBATCHPRINT WHERE 1 = 0");
        db::Statement& probe = conn.cached("SELECT 1 FROM DBA.QZBATCHPRINT WHERE SessionID = ?");
        probe.bind(1, rt::Value::from_int(run));
        const bool taken = probe.step();
        probe.reset();
        if (taken) throw Refusal("Batch print run " + std::to_string(run) + " is in use.");

        // Numbers, sites and entities compare byte by byte on both engines.
        const char* ge = pg ? " ~>=~ ?" : " >= ?";
        const char* le = pg ? " ~<=~ ?" : " <= ?";
        std::string sql =
            "SELECT h.TrNo, h.EntityID, h.TrType, COALESCE(c.FormSetID, '') FROM DBA.RPTRANSHDR h "
            "LEFT JOIN DBA.ARCUSTOMER c ON c.CustID = h.CustID WHERE h.TransCode = ? AND COALESCE(h.Void_, "
            "0) = 0 "
            "AND h.PeriodID = ? AND h.TrDate >= ? AND h.TrDate <= ?";
        sql += std::string(" AND h.SiteID") + ge + " AND h.SiteID" + le;
        sql += std::string(" AND h.EntityID") + ge + " AND h.EntityID" + le;
        sql += std::string(" AND h.TrNo") + ge + " AND h.TrNo" + le;
        const std::vector<rt::Value> params = {
            rt::Value::from_int(number_at(args, 7)), rt::Value::from_int(number_at(args, 5)),
            rt::Value::from_date(date_at(args, 8)),  rt::Value::from_date(date_at(args, 9)),
            rt::Value::from_text(text_at(args, 1)),  rt::Value::from_text(text_at(args, 2)),
            rt::Value::from_text(text_at(args, 3)),  rt::Value::from_text(text_at(args, 4)),
            rt::Value::from_text(text_at(args, 10)), rt::Value::from_text(text_at(args, 11))};
        struct Doc {
            std::string no, entity, type, form_set;
        };
        std::vector<Doc> docs;
        {
            auto st = conn.prepare(sql);
            for (size_t i = 0; i < params.size(); ++i) st->bind(static_cast<int>(i + 1), params[i]);
            while (st->step())
                docs.push_back({std::string(rt::clip(st->column(0).as_text())),
                                std::string(rt::clip(st->column(1).as_text())),
                                std::string(rt::clip(st->column(2).as_text())),
                                std::string(rt::clip(st->column(3).as_text()))});
        }
        const bool use_form_set = number_at(args, 12) == 1;
        const int64_t print_no = number_at(args, 13);
        const std::string passed = text_at(args, 14);
        db::Statement& form = conn.cached(
            "SELECT ReportFile FROM DBA.QZFORM WHERE FormSetID = ? AND EntityID = ? AND TrType = ? AND "
            "PrintNo = ?");
        db::Statement& put =
            conn.cached("INSERT INTO DBA.QZBATCHPRINT (SessionID, TrNo, ReportFile) VALUES (?, ?, ?)");
        for (const Doc& d : docs) {
            std::string file = passed;
            if (use_form_set && !d.form_set.empty()) {
                form.bind(1, rt::Value::from_text(d.form_set));
                form.bind(2, rt::Value::from_text(d.entity));
                form.bind(3, rt::Value::from_text(d.type));
                form.bind(4, rt::Value::from_int(print_no));
                file = "-";
                if (form.step() && !form.column(0).is_null() && !rt::clip(form.column(0).as_text()).empty())
                    file = std::string(rt::clip(form.column(0).as_text()));
                form.reset();
            }
            put.bind(1, rt::Value::from_int(run));
            put.bind(2, rt::Value::from_text(d.no));
            put.bind(3, rt::Value::from_text(file));
            put.step();
            put.reset();
        }
        return Reply{};
    });
}

}  // namespace suite::dbproc
