// document_numbers.cpp: the number of a document header while it is entered.
// The header row is written when its form begins the insert; until OK it
// carries a provisional number (":" and a number no other header holds), so
// that the allocation rows made meanwhile can name it. OK gives the real
// number and carries the allocation rows over in the form's transaction; a
// cancelled insert takes those rows away in the transaction that removes the
// header. The
// payment, sales-return and credit-adjustment forms use it.
#include <string>

#include "appframe/errors.h"
#include "appframe/filemanager.h"
#include "db/connection.h"
#include "debko/dict/procedures.h"
#include "debko/dict/tables.h"
#include "runtime/message.h"
#include "runtime/strings.h"
#include "suite/globals.h"

namespace debko {

namespace {

constexpr int kNumberAttempts = 20;

rt::Value text(std::string_view s) {
    return rt::Value::from_text(std::string(rt::clip(s)));
}

void show_failure(const std::exception& e) {
    rt::message(e.what(), "File Error", rt::Icon::Hand);
}

}  // namespace

bool give_provisional_number() {
    auto& conn = af::connection();
    try {
        // Two users may take the same next number at once; whoever finds his
        // number held twice takes the next one.
        for (int attempt = 0; attempt < kNumberAttempts; ++attempt) {
            auto top = conn.query_value(
                "SELECT COALESCE(MAX(CAST(SUBSTR(TrNo, 2) AS INTEGER)), 0) FROM DBA.RPTRANSHDR WHERE TrNo "
                "LIKE "
                "':%'");
            int64_t next = (top && !top->is_null() ? top->as_int() : 0) + 1 + attempt;
            std::string trno = ":" + std::to_string(next);
            conn.execute("UPDATE DBA.RPTRANSHDR SET TrNo = ? WHERE SiteID = ? AND Sys = ?",
                         {rt::Value::from_text(trno), text(RPT.SiteID.view()), rt::Value::from_int(RPT.Sys)});
            auto held = conn.query_value("SELECT COUNT(*) FROM DBA.RPTRANSHDR WHERE TrNo = ?",
                                         {rt::Value::from_text(trno)});
            if (held && held->as_int() == 1) {
                RPT.TrNo = trno;
                // The row as the form now holds it, so its later write finds it.
                RPTRANSHDR.fetch("PK");
                return true;
            }
        }
    } catch (const std::exception& e) {
        show_failure(e);
        return false;
    }
    rt::message("No provisional number could be given.", "File Error", rt::Icon::Hand);
    return false;
}

bool complete_document_number(std::string_view stored, bool automatic) {
    auto& conn = af::connection();
    try {
        if (automatic) {
            af::ErrorStatusClass::current().clear();
            std::string number = ARTRTYPEGETNEWTRNO(RPT.TrType.view(), Glo::CurrentPeriod());
            if (rt::clip(number).empty()) {
                if (af::ERRORCODE() == af::errc::kFileError)
                    rt::message(af::FILEERROR(), "File Error", rt::Icon::Hand);
                return false;
            }
            RPT.TrNo = number;
            conn.execute("UPDATE DBA.RPTRANSHDR SET TrNo = ? WHERE SiteID = ? AND Sys = ?",
                         {text(RPT.TrNo.view()), text(RPT.SiteID.view()), rt::Value::from_int(RPT.Sys)});
        }
        if (rt::clip(stored) != rt::clip(RPT.TrNo.view()) && !rt::clip(stored).empty())
            conn.execute("UPDATE DBA.RPPMTALLOCATION SET TrNo = ? WHERE TrNo = ?",
                         {text(RPT.TrNo.view()), text(stored)});
    } catch (const std::exception& e) {
        show_failure(e);
        return false;
    }
    return true;
}

void remove_new_allocations(std::string_view site, rt::LONG sys) {
    auto& conn = af::connection();
    auto stored = conn.query_value("SELECT TrNo FROM DBA.RPTRANSHDR WHERE SiteID = ? AND Sys = ?",
                                   {text(site), rt::Value::from_int(sys)});
    if (stored && !stored->is_null() && !rt::clip(stored->as_text()).empty())
        conn.execute("DELETE FROM DBA.RPPMTALLOCATION WHERE TrNo = ?", {text(stored->as_text())});
}

}  // namespace debko
