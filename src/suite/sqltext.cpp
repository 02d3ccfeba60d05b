// sqltext.cpp: sending SQL text and DBA calls through DUMMYTOTALS.
#include "suite/sqltext.h"

#include <optional>

#include "db/connection.h"
#include "db/error.h"
#include "suite/dbproc/registry.h"

namespace suite {

// Sends SQL text or named procedure calls to the database and hands the reply, row by row, to the
// shared DUM record. send() keeps an open statement that next() steps through, while call() stores
// all its rows at once and next() walks them by position. Both first drop the previous reply, so
// one SqlReply holds one reply at a time. Failures go to the current error status, except a lost
// connection, which is thrown on to the caller. DUM is shared, so its values must be used before
// another SqlReply sends, calls or reads.
const af::TableDef& DUMMYTOTALS_def() {
    using R = DUMMYTOTALS_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("DUMMYTOTALS", "DUM");
        d.field<&R::LongResult>("LongResult")
            .date<&R::DateResult>("DateResult")
            .field<&R::RealResult>("RealResult")
            .field<&R::ShortResult>("ShortResult")
            .field<&R::TextResult>("TextResult")
            .field<&R::DecimalResult>("DecimalResult")
            .key("PK", {"LongResult"}, af::kPrimary);
        return d;
    }();
    return def;
}
static const af::Register kRegisterDummy(DUMMYTOTALS_def());

namespace {
// Leading blanks, tabs and line breaks are skipped before comparing, so a marker on an indented
// line is still found.
bool starts_nocase(std::string_view s, std::string_view prefix) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n' || s.front() == '\r'))
        s.remove_prefix(1);
    return s.size() >= prefix.size() && rt::equal_nocase(s.substr(0, prefix.size()), prefix);
}

std::string_view strip_no_result(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n' || s.front() == '\r'))
        s.remove_prefix(1);
    // 12 is the length of "NoResultCall". The caller must have matched that prefix already: substr
    // throws when the text is shorter.
    return s.substr(12);
}
}  // namespace

SqlReply::SqlReply() : SqlReply({"LongResult"}) {}

SqlReply::SqlReply(std::initializer_list<std::string_view> fields) {
    const auto& def = DUMMYTOTALS_def();
    for (auto f : fields) {
        int i = def.field_index(f);
        // A misspelt field name fails here, when the view is built, and not at the first row read.
        if (i < 0) throw std::invalid_argument("DUMMYTOTALS has no field " + std::string(f));
        fields_.push_back(i);
    }
}

SqlReply::~SqlReply() = default;

void SqlReply::clear_fields() {
    auto& rec = DUM;
    rec = DUMMYTOTALS_Record();
    rows_.clear();
    pos_ = 0;
    has_reply_ = false;
    pending_ = false;
    st_.reset();
}

bool SqlReply::fail_db(const std::exception& e, const std::string& driver_message, const std::string& code) {
    af::ErrorStatusClass::current().set(af::errc::kFileError, e.what(), driver_message, code);
    return false;
}

bool SqlReply::send(std::string_view sql, std::initializer_list<rt::Value> params) {
    return send(sql, std::vector<rt::Value>(params));
}

bool SqlReply::send(std::string_view sql, const std::vector<rt::Value>& params) {
    clear_fields();
    auto& status = af::ErrorStatusClass::current();
    status.clear();
    bool no_result = starts_nocase(sql, "NoResultCall");
    if (no_result) sql = strip_no_result(sql);
    auto& conn = af::connection();
    try {
        auto st = conn.prepare(sql);
        // Parameter positions count from 1, so params[0] is bound to position 1.
        for (size_t i = 0; i < params.size(); ++i) st->bind(static_cast<int>(i) + 1, params[i]);
        if (no_result) {
            // Steps to the end so that the statement runs in full. has_reply_ stays false, so a
            // later next() reports kNoReplyState.
            while (st->step()) {
            }
            return true;
        }
        // The statement runs now; its reply is read row by row as NEXT asks for it.
        pending_ = st->step();
        // Tests for columns, not rows: a SELECT that finds nothing still has a reply, and next()
        // then returns false without setting an error.
        has_reply_ = st->column_count() > 0;
        if (has_reply_) st_ = std::move(st);
        return true;
    } catch (const db::DbError& e) {
        if (e.kind() == db::ErrorKind::LostConnection) throw;  // the whole event gives way, its window stays
        return fail_db(e, e.driver_message(), e.code());
    }
}

bool SqlReply::call(std::string_view name, std::initializer_list<rt::Value> args) {
    return call(name, std::vector<rt::Value>(args));
}

bool SqlReply::call(std::string_view name, const std::vector<rt::Value>& args) {
    clear_fields();
    auto& status = af::ErrorStatusClass::current();
    status.clear();
    const auto* proc = dbproc::find(name);
    if (!proc) {
        std::string msg = "Procedure '" + std::string(name) + "' not found";
        status.set(af::errc::kFileError, msg, msg, "42883");
        return false;
    }
    auto& conn = af::connection();
    try {
        std::optional<db::Transaction> tx;
        // Procedures for which is_run() is true get no transaction from here. For the others the
        // commit comes only after the procedure has returned, so an exception leaves this block
        // before it.
        if (!dbproc::is_run(name)) tx.emplace(conn);
        rows_ = (*proc)(conn, std::span<const rt::Value>(args.data(), args.size()));
        if (tx) tx->commit();
        has_reply_ = true;
        pos_ = 0;
        return true;
    } catch (const dbproc::Refusal& r) {
        rows_.clear();
        status.set(af::errc::kFileError, r.what(), r.what(), "P0001");
        return false;
    } catch (const db::DbError& e) {
        if (e.kind() == db::ErrorKind::LostConnection) throw;  // the whole event gives way, its window stays
        rows_.clear();
        return fail_db(e, e.driver_message(), e.code());
    }
}

bool SqlReply::call_no_result(std::string_view name, const std::vector<rt::Value>& args) {
    bool ok = call(name, args);
    // Dropping the rows and the flag makes a later next() report kNoReplyState, whether or not the
    // call succeeded.
    rows_.clear();
    has_reply_ = false;
    return ok;
}

bool SqlReply::next() {
    auto& status = af::ErrorStatusClass::current();
    auto& rec = DUM;
    // Cleared before each read, so a column that is skipped or missing cannot show the previous
    // row's value.
    rec = DUMMYTOTALS_Record();
    const auto& def = DUMMYTOTALS_def();
    if (!has_reply_) {
        status.set(af::errc::kFileError, "Invalid cursor state", "Invalid cursor state",
                   std::string(kNoReplyState));
        return false;
    }
    if (st_) {
        try {
            bool row = pending_ || st_->step();
            pending_ = false;
            if (!row) {
                st_.reset();
                // The end of a statement closes the reply, so one more next() sets kNoReplyState;
                // rows from call() keep returning a plain false at their end.
                has_reply_ = false;
                return false;
            }
            // Columns and fields pair by position up to the shorter list: three columns against a
            // view of one field fill that field alone.
            int n = std::min<int>(st_->column_count(), static_cast<int>(fields_.size()));
            for (int i = 0; i < n; ++i) {
                const auto& f = def.field_at(fields_[i]);
                f.set(&rec, st_->column_as(i, f.value_kind(), f.scale));
            }
            return true;
        } catch (const db::DbError& e) {
            if (e.kind() == db::ErrorKind::LostConnection)
                throw;  // the whole event gives way, its window stays
            st_.reset();
            has_reply_ = false;
            return fail_db(e, e.driver_message(), e.code());
        }
    }
    if (pos_ >= rows_.size()) return false;
    const auto& row = rows_[pos_++];
    size_t n = std::min(row.size(), fields_.size());
    for (size_t i = 0; i < n; ++i) {
        if (row[i].is_null()) continue;
        def.field_at(fields_[i]).set(&rec, row[i]);
    }
    return true;
}

}  // namespace suite
