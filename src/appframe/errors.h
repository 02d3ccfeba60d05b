// errors.h: the error reporter (ErrorClass) and the per-thread error status
// (ErrorStatusClass). Table objects report failed writes through the reporter they
// were given; the status keeps the runtime's ERRORCODE()/ERROR()/FILEERROR() of the
// last operation on this thread, which procedures test after sending SQL text.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace af {

// Error codes of the runtime that the module tests.
namespace errc {
inline constexpr int kNone = 0;
inline constexpr int kNoRecord = 33;       // record not found
inline constexpr int kNotOpen = 37;        // file not open
inline constexpr int kDuplicateKey = 40;   // creating a duplicate key
inline constexpr int kRecordChanged = 89;  // record changed by another station
inline constexpr int kFileError = 90;      // the driver reported an error; FILEERROR() has its text
// A delete refused because other rows still name the row; ERROR() says which.
inline constexpr int kDeleteRefused = 1001;
// A field's value is not a row of the table the field names (field validation).
inline constexpr int kNotInFile = 1002;
}  // namespace errc

inline constexpr const char* kDeleteRefusedTitle = "Delete Refused";
inline constexpr const char* kChangeRefusedTitle = "Change Refused";
inline constexpr const char* kNotInFileTitle = "Invalid Entry";

// Result levels of the frame's operations.
enum class Level { Benign = 0, User = 1, Program = 2, Fatal = 3, Cancel = 4, Notify = 5 };

// One per thread: the outcome of the last file or SQL operation of the thread.
class ErrorStatusClass {
  public:
    static ErrorStatusClass& current();  // this thread's
    void clear();
    void set(int code, std::string message, std::string file_error = {}, std::string file_code = {});
    int errorcode() const { return code_; }
    const std::string& error() const { return message_; }
    const std::string& fileerror() const { return file_error_; }
    const std::string& fileerrorcode() const { return file_code_; }
    // The write failed because another session was writing the same rows
    // (its transaction was undone whole, so it may be run again).
    bool conflict() const;

  private:
    int code_ = 0;
    std::string message_, file_error_, file_code_;
};

inline int ERRORCODE() {
    return ErrorStatusClass::current().errorcode();
}
inline const std::string& ERROR_TEXT() {
    return ErrorStatusClass::current().error();
}
inline const std::string& FILEERROR() {
    return ErrorStatusClass::current().fileerror();
}
inline const std::string& FILEERRORCODE() {
    return ErrorStatusClass::current().fileerrorcode();
}

// The error reporter. The library has one (LibraryErrors); the host gives its own
// at start. Messages go to the thread's UI through the sink, which the window layer
// sets; without a sink they are kept for the caller to read (tests, batch work).
class ErrorClass {
  public:
    struct Shown {
        std::string title, text;
    };
    using Sink = std::function<void(const Shown&)>;

    void set_procedure_name(std::string_view name = {});
    std::string procedure_name() const;  // this thread's
    void set_sink(Sink sink) { sink_ = std::move(sink); }

    // Reports a failure of a table operation (duplicate key, record changed ...).
    void report(int code, std::string_view table, std::string_view detail);
    // Shows a message as the reporter would (title, text with "|" line breaks).
    void show(std::string_view title, std::string_view text);

    static std::string message_for(int code, std::string_view table, std::string_view detail);

  private:
    Sink sink_;
};

}  // namespace af
