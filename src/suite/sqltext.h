// sqltext.h: SQL text through the scratch table DUMMYTOTALS. A statement's one-row
// (or several-row) reply lands in the DUM fields that the chosen reply view lists,
// in column order; NEXT reads the next row. The database's own procedures of owner
// DBA are called by name with bound arguments and answer the same way.
//
//   suite::SqlReply q;                         // reply view: DUM:LongResult
//   q.send("SELECT COUNT(*) FROM DBA.RPTRTYPEUSERS WHERE TrType = ?", {type});
//   if (q.next() && DUM.LongResult > 0) ...
//   if (af::ERRORCODE() == 90) message(af::FILEERROR(), "File Error", ICON:Hand);
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "appframe/filemanager.h"

namespace suite {

struct DUMMYTOTALS_Record {
    rt::LONG LongResult = 0;
    rt::LONG DateResult = 0;
    rt::REAL RealResult = 0;
    rt::CSTRING<31> ShortResult;
    rt::CSTRING<256> TextResult;
    rt::DECIMAL<31, 4> DecimalResult;
};
const af::TableDef& DUMMYTOTALS_def();

}  // namespace suite

DEBKO_TABLE(DUMMYTOTALS, suite::DUMMYTOTALS_Record, DUM, suite::DUMMYTOTALS_def);

namespace suite {

// Error code a reply read from a statement that returned none carries (FILEERRORCODE).
inline constexpr std::string_view kNoReplyState = "24000";

class SqlReply {
  public:
    // The DUM fields the reply fills, in order; the default is LongResult alone.
    SqlReply();
    explicit SqlReply(std::initializer_list<std::string_view> fields);
    ~SqlReply();
    SqlReply(const SqlReply&) = delete;
    SqlReply& operator=(const SqlReply&) = delete;

    // Sends a statement with its values bound. The DUM buffer is cleared first. A text
    // beginning "NoResultCall" (any case) reads no reply. Returns false when the
    // statement failed: ERRORCODE() is then 90 and FILEERROR() the driver's message.
    bool send(std::string_view sql, std::initializer_list<rt::Value> params = {});
    bool send(std::string_view sql, const std::vector<rt::Value>& params);

    // Calls a database procedure or function of owner DBA by name (with or without the
    // "DBA." prefix). Everything it wrote is rolled back when it refuses; its refusal
    // text becomes the driver's message with error 90.
    bool call(std::string_view name, std::initializer_list<rt::Value> args = {});
    bool call(std::string_view name, const std::vector<rt::Value>& args);
    // The same without reading a reply (the "NoResultCall" form).
    bool call_no_result(std::string_view name, const std::vector<rt::Value>& args);

    // Reads the next reply row into the view's fields. No row (or a NULL column)
    // leaves the cleared values; false at the end or on a failure.
    bool next();

  private:
    std::vector<int> fields_;
    std::vector<std::vector<rt::Value>> rows_;
    size_t pos_ = 0;
    bool has_reply_ = false;
    bool pending_ = false;  // the first row was read by send()
    std::unique_ptr<db::Statement> st_;

    void clear_fields();
    bool fail_db(const std::exception& e, const std::string& driver_message, const std::string& code);
};

}  // namespace suite
