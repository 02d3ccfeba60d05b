// GETDETAILAPPROVED.cpp: see GETDETAILAPPROVED.h.
#include "suite/GETDETAILAPPROVED.h"

#include "appframe/errors.h"
#include "appframe/filemanager.h"
#include "db/connection.h"
#include "db/error.h"
#include "runtime/strings.h"

namespace suite {

// Answers an approval question with one statement, whose two EXISTS tests look at the approvers'
// rows and at the document header. The site and sys are bound twice because each question mark
// takes its own value, in order. Callers that need to tell a real 1 from a failed statement must
// look at the error status.
rt::SHORT GETDETAILAPPROVED(std::string_view site, rt::LONG sys, std::string_view module) {
    if (!rt::equal_nocase(rt::clip(module), "RP")) return 0;
    auto& status = af::ErrorStatusClass::current();
    // Cleared only after the module test, so a call for another module leaves an earlier error
    // standing.
    status.clear();
    try {
        auto v = af::connection().query_value(
            "SELECT CASE WHEN EXISTS (SELECT 1 FROM DBA.RPTRHDRAPPROVAL WHERE SiteID = ? AND Sys = ? AND "
            "Approved = 1) OR EXISTS (SELECT 1 FROM DBA.RPTRANSHDR WHERE SiteID = ? AND Sys = ? AND Approved "
            "= "
            "1) THEN 1 ELSE 0 END",
            {rt::Value::from_text(std::string(rt::clip(site))), rt::Value::from_int(sys),
             rt::Value::from_text(std::string(rt::clip(site))), rt::Value::from_int(sys)});
        return v && !v->is_null() && v->as_int() == 1 ? 1 : 0;
    } catch (const db::DbError& e) {
        if (e.kind() == db::ErrorKind::LostConnection) throw;  // the whole event gives way, its window stays
        status.set(af::errc::kFileError, e.what(), e.driver_message(), e.code());
        return 1;
    }
}

}  // namespace suite
