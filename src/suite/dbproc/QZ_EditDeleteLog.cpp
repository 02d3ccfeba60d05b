// QZ_EditDeleteLog.cpp: "DBA".QZ_EditDeleteLog(module, code, type, number, login)
// keeps one line per document deleted from its list: who removed which
// number of which kind and type, and when (the server's date and time). It
// writes in the caller's transaction. The document lists call it after a
// completed delete.
#include <string>

#include "appframe/dict.h"
#include "db/connection.h"
#include "runtime/date.h"
#include "runtime/strings.h"
#include "suite/dbproc/objects.h"
#include "suite/dbproc/registry.h"

namespace suite::dbproc {

namespace {

struct QZEDITDELETELOG_Record {
    rt::LONG Sys = 0;
    rt::CSTRING<11> Module;
    rt::SHORT TransCode = 0;
    rt::STRING<5> TrType;
    rt::CSTRING<16> TrNo;
    rt::CSTRING<13> LoginID;
    rt::LONG EventDate_DATE = 0;
    rt::LONG EventDate_TIME = 0;
};

const af::TableDef& QZEDITDELETELOG_def() {
    using R = QZEDITDELETELOG_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("QZEDITDELETELOG", "QZED");
        d.AF_FIELD(Sys)
            .AF_FIELD(Module)
            .AF_FIELD(TransCode)
            .AF_FIELD(TrType)
            .AF_FIELD(TrNo)
            .AF_FIELD(LoginID)
            .AF_DATE(EventDate_DATE)
            .AF_TIME(EventDate_TIME)
            .key("PK", {"Sys"}, af::kPrimary | af::kAutoNumber)
            // The lines of one document number.
            .key("KEY_TrNo", {"TrNo"});
        return d;
    }();
    return def;
}
const af::Register r_log(QZEDITDELETELOG_def());

std::string text_of(std::span<const rt::Value> args, size_t i) {
    const rt::Value& v = arg(args, i);
    return v.is_null() ? std::string() : v.as_text();
}

}  // namespace

void register_QZ_EditDeleteLog() {
    define("QZ_EditDeleteLog", [](db::Connection& conn, std::span<const rt::Value> args) {
        auto top = conn.query_value("SELECT COALESCE(MAX(Sys), 0) + 1 FROM DBA.QZEDITDELETELOG");
        int64_t no = top && !top->is_null() ? top->as_int() : 1;
        const rt::Value& code = arg(args, 1);
        // The type is stored as sent, its five characters included.
        conn.execute(
            "INSERT INTO DBA.QZEDITDELETELOG (Sys, Module, TransCode, TrType, TrNo, LoginID, EventDate_DATE, "
            "EventDate_TIME) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
            {rt::Value::from_int(no), rt::Value::from_text(std::string(rt::clip(text_of(args, 0)))),
             rt::Value::from_int(code.is_null() ? 0 : code.as_int()), rt::Value::from_text(text_of(args, 2)),
             rt::Value::from_text(std::string(rt::clip(text_of(args, 3)))),
             rt::Value::from_text(std::string(rt::clip(text_of(args, 4)))), rt::Value::from_date(rt::today()),
             rt::Value::from_time(rt::clock_time())});
        return Reply{{rt::Value::from_int(no)}};
    });
}

}  // namespace suite::dbproc
