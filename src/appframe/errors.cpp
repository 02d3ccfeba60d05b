// errors.cpp: the error reporter and the per-thread error status.
#include "appframe/errors.h"

#include <fmt/format.h>

#include "db/error.h"

namespace af {

namespace {
// Keeps the outcome of the last operation and the procedure name per thread, and turns error codes
// into text for the sink. Reporting and status are separate: report() formats and shows a message
// but leaves the status untouched, so whoever reports must also call set() for ERRORCODE() to see
// the failure.
thread_local ErrorStatusClass t_status;
// Shared by all ErrorClass objects on a thread, since it is not a member.
thread_local std::string t_procedure;
}  // namespace

ErrorStatusClass& ErrorStatusClass::current() {
    return t_status;
}

void ErrorStatusClass::clear() {
    code_ = 0;
    message_.clear();
    file_error_.clear();
    file_code_.clear();
}

// Replaces all four values, so omitted driver texts become empty rather than lingering from an
// earlier failure.
void ErrorStatusClass::set(int code, std::string message, std::string file_error, std::string file_code) {
    code_ = code;
    message_ = std::move(message);
    file_error_ = std::move(file_error);
    file_code_ = std::move(file_code);
}

bool ErrorStatusClass::conflict() const {
    // The code alone is not enough: other driver errors also carry 90, so the text must match too.
    return code_ == errc::kFileError && file_error_ == db::kAnotherUser;
}

void ErrorClass::set_procedure_name(std::string_view name) {
    t_procedure = name;
}
std::string ErrorClass::procedure_name() const {
    return t_procedure;
}

std::string ErrorClass::message_for(int code, std::string_view table, std::string_view detail) {
    switch (code) {
        case errc::kDuplicateKey:
            // The detail names the key's fields as the user knows them.
            if (detail.empty()) return fmt::format("A record with these values already exists in {}.", table);
            // With detail "TrType" this gives "A record with this TrType already exists."
            return fmt::format("A record with this {} already exists.", detail);
        case errc::kRecordChanged:
            return fmt::format("This record of {} was changed by another user.|Your changes were not saved.",
                               table);
        case errc::kNoRecord:
            return fmt::format("The record of {} no longer exists.", table);
        default:
            // Another session's writes undid the whole write: nothing of the table to say.
            if (detail == db::kAnotherUser) return std::string(detail);
            return fmt::format("Error accessing {}:|{}", table, detail);
    }
}

void ErrorClass::report(int code, std::string_view table, std::string_view detail) {
    show("File Error", message_for(code, table, detail));
}

void ErrorClass::show(std::string_view title, std::string_view text) {
    if (sink_) sink_({std::string(title), std::string(text)});
}

}  // namespace af
