// QZ_INTLOOKUP.cpp: see QZ_INTLOOKUP.h.
#include "suite/QZ_INTLOOKUP.h"

#include <span>
#include <string>

#include "appframe/errors.h"
#include "appframe/filemanager.h"
#include "db/connection.h"
#include "db/error.h"

namespace suite {

// Builds a one-value SELECT around the caller's expression, runs it and turns the reply into a
// LONG. The expression becomes part of the statement text, so varying values belong in params, one
// for each question mark in order. Clearing the status first is what makes an error found
// afterwards belong to this call.
rt::LONG QZ_INTLOOKUP(std::string_view expression, std::initializer_list<rt::Value> params) {
    auto& status = af::ErrorStatusClass::current();
    status.clear();
    try {
        auto v = af::connection().query_value("SELECT " + std::string(expression),
                                              std::span<const rt::Value>(params.begin(), params.size()));
        if (!v || v->is_null()) return 0;
        return static_cast<rt::LONG>(v->as_int());
    } catch (const db::DbError& e) {
        if (e.kind() == db::ErrorKind::LostConnection) throw;  // the whole event gives way, its window stays
        status.set(af::errc::kFileError, e.what(), e.driver_message(), e.code());
        return 0;
    }
}

}  // namespace suite
