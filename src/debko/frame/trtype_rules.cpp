// trtype_rules.cpp: the rules the transaction type windows share: existence
// tests through DUMMYTOTALS, the longest counter of a type, the logins that
// may use a type and the removal of those who no longer may.
#include <algorithm>

#include "appframe/errors.h"
#include "appframe/filemanager.h"
#include "db/error.h"
#include "debko/frame/trtypes.h"
#include "runtime/strings.h"
#include "suite/rights.h"
#include "suite/sqltext.h"

namespace debko {

// Gives three answers: true, false, or no value when the query could not be carried out. Callers
// must test for the last one before using the result. Only the first row counts, and its number
// arrives in the shared DUM buffer, which the next call overwrites.
std::optional<bool> answers_one(std::string_view sql, const std::vector<rt::Value>& params) {
    suite::SqlReply q;
    if (!q.send(sql, params)) return std::nullopt;
    if (!q.next()) {
        // No row is the answer "no"; a failure while reading is not.
        if (af::ERRORCODE() == af::errc::kFileError && af::FILEERRORCODE() != suite::kNoReplyState)
            return std::nullopt;
        return false;
    }
    return DUM.LongResult == 1;
}

// Returns what is left of kNumberLength once the type code is taken off. For the code "INV",
// numbering "2" leaves kNumberLength - 3, while other kinds give up four more characters and leave
// kNumberLength - 7. Numbering "1" has no counter, hence 0. Trailing blanks in the code are not
// counted.
int longest_counter(std::string_view type_code, std::string_view numbering) {
    std::string_view kind = rt::clip(numbering);
    if (kind == "1") return 0;
    int code = static_cast<int>(rt::clip(type_code).size());
    return kind == "2" ? kNumberLength - code : kNumberLength - 4 - code;
}

bool remove_users_without_access(std::string_view type, std::string_view entity, std::string_view site,
                                 std::string* error) {
    // A login must be listed for both the entity and the site to stay; missing either one deletes
    // its row. The IS NOT NULL tests are needed because a single null in a NOT IN list keeps the
    // condition from ever being true, and nothing would be deleted. An entity or site without
    // logins removes every login of the type.
    constexpr const char* kRemove =
        "DELETE FROM DBA.RPTRTYPEUSERS WHERE TrType = ? AND ("
        "LoginID NOT IN (SELECT e.LoginID FROM DBA.LOGINENTITIES e WHERE e.EntityID = ? AND e.LoginID IS NOT "
        "NULL) "
        "OR LoginID NOT IN (SELECT s.LoginID FROM DBA.LOGINSITES s WHERE s.SiteID = ? AND s.LoginID IS NOT "
        "NULL))";
    try {
        af::connection().execute(kRemove, {rt::Value::from_text(std::string(rt::clip(type))),
                                           rt::Value::from_text(std::string(rt::clip(entity))),
                                           rt::Value::from_text(std::string(rt::clip(site)))});
        return true;
    } catch (const db::DbError& e) {
        // The failure is recorded in the thread's status as well, so callers that pass no error
        // string can still read it there.
        af::ErrorStatusClass::current().set(af::errc::kFileError, e.what(), e.driver_message(), e.code());
        if (error) *error = e.driver_message();
        return false;
    }
}

// Asks the database once or twice per user and gives up at the first failed query, returning no
// value instead of a partial list. An empty list means that nobody qualifies.
std::optional<std::vector<std::string>> logins_for_type(const std::vector<suite::rights::UsersExRow>& users,
                                                        std::string_view site, std::string_view entity,
                                                        rt::SHORT clear_entity, std::string* error) {
    std::vector<std::string> logins;
    for (const auto& user : users) {
        if (user.Flag == -1) continue;
        std::string login(user.Login.trimmed());
        auto in_site =
            answers_one("SELECT 1 FROM DBA.LOGINSITES WHERE SiteID = ? AND LoginID = ?",
                        {rt::Value::from_text(std::string(rt::clip(site))), rt::Value::from_text(login)});
        if (!in_site) {
            if (error) *error = af::FILEERROR();
            return std::nullopt;
        }
        // Stays true when clear_entity is 1, so the entity query is not sent and a login with site
        // access is listed whatever its entities.
        bool in_entity = true;
        if (clear_entity != 1) {
            auto e = answers_one(
                "SELECT 1 FROM DBA.LOGINENTITIES WHERE EntityID = ? AND LoginID = ?",
                {rt::Value::from_text(std::string(rt::clip(entity))), rt::Value::from_text(login)});
            if (!e) {
                if (error) *error = af::FILEERROR();
                return std::nullopt;
            }
            in_entity = *e;
        }
        // Twelve characters match the @s12 picture of the login drop list in fRPTRTypeUsers.
        if (*in_site && in_entity) logins.push_back(login.substr(0, 12));
    }
    // Plain character order, so capitals come before small letters: "Zoe" precedes "adam".
    std::sort(logins.begin(), logins.end());
    return logins;
}

}  // namespace debko
