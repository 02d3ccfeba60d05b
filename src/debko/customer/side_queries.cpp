// side_queries.cpp: the side forms' statements (see side_queries.h).
#include "debko/customer/side_queries.h"

#include <string>

#include "appframe/errors.h"
#include "runtime/strings.h"
#include "suite/sqltext.h"

namespace debko::sides {

rt::Value text(std::string_view s) {
    return rt::Value::from_text(std::string(rt::clip(s)));
}

std::optional<bool> exists(std::string_view sql, const std::vector<rt::Value>& params) {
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

std::optional<rt::LONG> next_number(std::string_view table, std::string_view column,
                                    std::string_view customer) {
    suite::SqlReply q;
    // The names are the caller's own, never typed by a user.
    if (!q.send(
            "SELECT MAX(" + std::string(column) + ") FROM DBA." + std::string(table) + " WHERE CustID = ?",
            {text(customer)}))
        return std::nullopt;
    if (!q.next() && af::ERRORCODE() == af::errc::kFileError) return std::nullopt;
    return DUM.LongResult + 1;
}

}  // namespace debko::sides
