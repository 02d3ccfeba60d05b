// error.h: the typed error of a failed database statement. Raised by every
// Connection and Statement call; the file managers turn it into the runtime's
// error 90 ("File Error") with the driver's text.
#pragma once

#include <stdexcept>
#include <string>

namespace db {

enum class ErrorKind {
    Constraint,      // unique, primary, foreign key, check or not-null violation
    Conversion,      // a value that does not fit its column type
    NotFound,        // missing table, column, function ... (callers may also use it for "row not found")
    LostConnection,  // the server (or the database file) went away
    Conflict,        // another session's writes: a deadlock or a serialization failure
    Other
};

// How a lost connection begins its text: the words a user is shown.
inline constexpr const char* kUnreachable = "The database cannot be reached";
// What a user is shown for a conflict: the whole transaction was undone.
inline constexpr const char* kAnotherUser = "Another user was changing the same rows: try again.";

class DbError : public std::runtime_error {
  public:
    // `message` is the driver's own text; `code` the driver's code (SQLSTATE on
    // PostgreSQL, the extended result code as decimal text on SQLite). A lost
    // connection's text says so first, for whoever is shown it; a conflict's
    // is the plain words of kAnotherUser.
    DbError(ErrorKind kind, std::string message, std::string code = {})
        : DbError(kind, shown(kind, std::move(message)), std::move(code), 0) {}

    ErrorKind kind() const { return kind_; }
    const std::string& code() const { return code_; }
    const std::string& driver_message() const { return message_; }

  private:
    DbError(ErrorKind kind, std::string message, std::string code, int)
        : std::runtime_error(message), kind_(kind), code_(std::move(code)), message_(std::move(message)) {}
    static std::string shown(ErrorKind kind, std::string message) {
        if (kind == ErrorKind::Conflict) return kAnotherUser;
        if (kind != ErrorKind::LostConnection || message.rfind(kUnreachable, 0) == 0) return message;
        return std::string(kUnreachable) + " (" + message + ").";
    }
    ErrorKind kind_;
    std::string code_;
    std::string message_;
};

const char* to_string(ErrorKind kind);

}  // namespace db
