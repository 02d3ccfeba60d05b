// connection.cpp: what both engines share: choosing the engine from the setting,
// one-off statements, reading a column as a field needs it, the transaction
// guard and the quoting helper.
#include "db/connection.h"

#include <cmath>
#include <vector>

#include "db/engines.h"
#include "db/statement_trace.h"
#include "db/value_text.h"
#include "runtime/numtext.h"
#include "runtime/strings.h"

namespace db {

using rt::LONG;

using Kind = rt::Value::Kind;

// Chooses an engine by the prefix of the setting and supplies the engine-neutral work on top of
// the virtual Connection and Statement calls. One-off statements all take the same path: prepare,
// bind_all, step, then read the result. Values read back pass through convert_for_field, which
// turns each source kind into the kind a field asks for. Transaction and BulkWrites hold an open
// flag that is cleared before the connection is called, so a guard ends its level at most once,
// even when that call throws. Prefixes are matched case-sensitively, and a setting that matches
// none is opened as a SQLite path.
std::unique_ptr<Connection> Connection::open(std::string_view setting) {
    auto starts = [&](std::string_view p) { return setting.substr(0, p.size()) == p; };
    if (starts("postgresql://") || starts("postgres://")) return traced(open_postgres(std::string(setting)));
    if (starts("postgresql:")) return traced(open_postgres(std::string(setting.substr(11))));
    // Cutting 7 characters turns "sqlite::memory:" into ":memory:", SQLite's name for a database
    // in memory.
    if (starts("sqlite:")) return traced(open_sqlite(std::string(setting.substr(7))));
    return traced(open_sqlite(std::string(setting)));
}

std::unique_ptr<AsideWork> Connection::run_aside(std::string_view, std::string_view) {
    return nullptr;
}

int64_t Connection::execute_span(std::string_view sql, std::span<const rt::Value> params) {
    auto st = prepare(sql);
    st->bind_all(params);
    // Rows are read and dropped to the end, since a query's row count is known only then.
    while (st->step()) {
    }
    return st->rows_affected();
}

std::optional<rt::Value> Connection::query_value_span(std::string_view sql,
                                                      std::span<const rt::Value> params) {
    auto st = prepare(sql);
    st->bind_all(params);
    // step() has to come before column_count(), as PostgreSQL knows the columns only after the
    // run. A row whose first column is NULL still returns a value, a null one, unlike the nullopt
    // for no row.
    if (!st->step() || st->column_count() == 0) return std::nullopt;
    return st->column(0);
}

// Does nothing inside a transaction. On SQLite it runs a full ANALYZE or only one for each index
// that lacks statistics, then marks the rows. The mark goes only on rows that do not have it yet,
// so a repeated call changes nothing and skips the reload.
void keep_statistics(Connection& conn, bool refresh) {
    if (conn.transaction_depth() > 0) return;
    if (conn.engine() == Engine::PostgreSQL) {
        if (refresh) conn.execute_script("ANALYZE");
        return;
    }
    bool fresh = true;
    // sqlite_stat1 exists only once ANALYZE has run, so it is looked for before it is counted; a
    // missing or empty table leaves fresh true.
    if (!refresh && conn.table_exists("sqlite_stat1")) {
        auto rows = conn.query_value("SELECT COUNT(*) FROM sqlite_stat1");
        fresh = !rows || rows->as_int() == 0;
    }
    if (fresh) {
        conn.execute_script("ANALYZE");
    } else {
        // An index added since (a new key of a table that has rows) would
        // look to the planner as good as any: it gets its statistics now.
        std::vector<std::string> added;
        auto st = conn.prepare(
            "SELECT m.name FROM sqlite_master m WHERE m.type = 'index' AND m.tbl_name IN (SELECT s.tbl FROM "
            "sqlite_stat1 s WHERE s.idx IS NOT NULL) AND NOT EXISTS (SELECT 1 FROM sqlite_stat1 s WHERE "
            "s.idx = "
            "m.name)");
        while (st->step()) added.push_back(st->column(0).as_text());
        // The names are collected and the query is reset before ANALYZE writes to sqlite_stat1,
        // the table the query reads.
        st.reset();
        for (const std::string& name : added) conn.execute_script("ANALYZE \"" + name + "\"");
    }
    // No skip-scans: given an index whose first column has few values (the
    // customers before the period), SQLite reads every row of a list's filter
    // and sorts them, where the index of the list's order gives its page at
    // once. The planner takes the mark when it loads the statistics again.
    if (conn.execute(
            "UPDATE sqlite_stat1 SET stat = stat || ' noskipscan' WHERE stat NOT LIKE '%noskipscan%'") > 0)
        conn.execute_script("ANALYZE sqlite_master");
}

void set_write_cache(Connection& conn, int megabytes) {
    if (conn.engine() != Engine::SQLite) return;
    // A negative size is in KiB; the engine's default is 2 MB.
    const int kib = megabytes > 0 ? megabytes * 1024 : 2000;
    conn.execute_script("PRAGMA cache_size = -" + std::to_string(kib));
}

void Statement::bind_all(std::initializer_list<rt::Value> values) {
    bind_all(std::span<const rt::Value>(values.begin(), values.size()));
}

void Statement::bind_all(std::span<const rt::Value> values) {
    // Positions count from 1, so values[0] goes to the first mark. Giving fewer values than marks
    // leaves the remaining marks untouched.
    for (size_t i = 0; i < values.size(); ++i) bind(static_cast<int>(i) + 1, values[i]);
}

rt::Value Statement::column_as(int i, Kind kind, int scale) const {
    return convert_for_field(column(i), kind, scale);
}

namespace {

// Fractions of a real are cut towards zero, so 2.9 gives 2 and -2.9 gives -2. NULL and the date
// kinds fall to the default and give 0, which is why convert_for_field handles dates itself before
// calling this.
int64_t whole_number(const rt::Value& v) {
    switch (v.kind()) {
        case Kind::Int:
            return v.as_int();
        case Kind::Real:
            // Casting a NaN or an infinity to an integer is undefined in C++, so these become 0.
            return std::isfinite(v.as_real()) ? static_cast<int64_t>(std::trunc(v.as_real())) : 0;
        case Kind::Decimal:
            return v.as_decimal().to_int64();
        case Kind::Text:
            return rt::text_to_int(v.as_text());
        default:
            return 0;
    }
}

// Every branch ends at the requested scale, NULL included, which becomes a zero with that many
// places.
rt::Value to_decimal(const rt::Value& v, int scale) {
    try {
        switch (v.kind()) {
            case Kind::Null:
                return rt::Decimal(0).rescale(scale);
            case Kind::Real:
                return rt::Decimal::from_double(v.as_real(), scale);
            case Kind::Decimal:
                return v.as_decimal().rescale(scale);
            case Kind::Text:
                return rt::text_to_decimal(v.as_text()).rescale(scale);
            default:
                return rt::Decimal(v.as_int()).rescale(scale);
        }
    } catch (const rt::DecimalError& e) {
        // Callers of the database layer then meet a DbError of kind Conversion instead of the
        // runtime's own exception.
        throw DbError(ErrorKind::Conversion, std::string("value does not fit a decimal: ") + e.what());
    }
}

}  // namespace

rt::Value convert_for_field(const rt::Value& v, Kind kind, int scale) {
    // A Decimal is not returned early, because its scale may differ from the one asked for: 1.5
    // read with scale 4 still has to be rescaled.
    if (v.kind() == kind && kind != Kind::Decimal) return v;
    switch (kind) {
        case Kind::Null:
            return v;
        case Kind::Int:
            if (v.kind() == Kind::Date || v.kind() == Kind::Time) return rt::Value::from_int(v.as_int());
            // Only the day number survives here; the time part is dropped.
            if (v.kind() == Kind::DateTime) return rt::Value::from_int(v.datetime().date);
            return rt::Value::from_int(whole_number(v));
        case Kind::Real:
            if (v.is_null()) return rt::Value::from_real(0);
            if (v.kind() == Kind::Decimal) return rt::Value::from_real(decimal_to_real(v.as_decimal()));
            return rt::Value::from_real(v.as_real());
        case Kind::Decimal:
            return to_decimal(v, scale);
        case Kind::Text:
            switch (v.kind()) {
                case Kind::Null:
                    return rt::Value::from_text("");
                case Kind::Date:
                    return rt::Value::from_text(v.as_date() ? iso_date(v.as_date()) : "");
                case Kind::Time:
                    return rt::Value::from_text(v.as_time() ? iso_time(v.as_time()) : "");
                case Kind::DateTime: {
                    auto dt = v.datetime();
                    // The date decides: with date 0 the text is empty even if a time is set.
                    return rt::Value::from_text(dt.date ? iso_datetime(dt.date, dt.time) : "");
                }
                default:
                    return rt::Value::from_text(v.as_text());
            }
        case Kind::Date:
            switch (v.kind()) {
                case Kind::Null:
                // A time holds no day, so it gives "no date" rather than having its hundredths
                // read as a day number.
                case Kind::Time:
                    return rt::Value::from_date(0);
                case Kind::DateTime:
                    return rt::Value::from_date(v.datetime().date);
                case Kind::Text: {
                    std::string text = v.as_text();
                    // ISO text is tried first; other text is read as a plain day number. The Time
                    // case below does the same with its own unit.
                    if (auto d = parse_iso_date(text)) return rt::Value::from_date(*d);
                    return rt::Value::from_date(static_cast<LONG>(rt::text_to_int(text)));
                }
                default:
                    return rt::Value::from_date(static_cast<LONG>(whole_number(v)));
            }
        case Kind::Time:
            switch (v.kind()) {
                case Kind::Null:
                case Kind::Date:
                    return rt::Value::from_time(0);
                case Kind::DateTime:
                    return rt::Value::from_time(v.datetime().time);
                case Kind::Text: {
                    std::string text = v.as_text();
                    if (auto t = parse_iso_time(text)) return rt::Value::from_time(*t);
                    return rt::Value::from_time(static_cast<LONG>(rt::text_to_int(text)));
                }
                default:
                    return rt::Value::from_time(static_cast<LONG>(whole_number(v)));
            }
        case Kind::DateTime:
            switch (v.kind()) {
                case Kind::Null:
                    return rt::Value::from_datetime(0, 0);
                case Kind::Date:
                    return rt::Value::from_datetime(v.as_date(), 0);
                case Kind::Time:
                    return rt::Value::from_datetime(0, v.as_time());
                case Kind::Text:
                    // Unlike the Date and Time cases, text that is not ISO is not read as a number
                    // here but gives the empty pair.
                    if (auto dt = parse_iso_datetime(v.as_text()))
                        return rt::Value::from_datetime(dt->date, dt->time);
                    return rt::Value::from_datetime(0, 0);
                default:
                    // A plain number counts as a day, with no time.
                    return rt::Value::from_datetime(static_cast<LONG>(whole_number(v)), 0);
            }
    }
    return v;
}

Transaction::~Transaction() {
    if (!open_) return;
    open_ = false;
    try {
        conn_.rollback();
    } catch (...) {
        // Nothing to report from a destructor: the connection keeps last_error().
    }
}

// Ending a guard twice is an error, also after rollback(). If the connection's commit throws, the
// guard already counts as ended and its destructor does not roll back.
void Transaction::commit() {
    if (!open_) throw DbError(ErrorKind::Other, "transaction already ended");
    open_ = false;
    conn_.commit();
}

// depth_ is the level this guard began. A guard at level 2 that finds the connection at depth 0
// returns quietly, where a rollback without a transaction would throw.
void Transaction::rollback() {
    if (!open_) throw DbError(ErrorKind::Other, "transaction already ended");
    open_ = false;
    // A connection that was lost took the transaction with it: nothing is left to undo.
    if (conn_.transaction_depth() < depth_) return;
    conn_.rollback();
}

BulkWrites::~BulkWrites() {
    if (!open_) return;
    open_ = false;
    try {
        conn_.abandon_bulk();
    } catch (...) {
        // As for Transaction: the connection keeps last_error().
    }
}

// A failed write may surface only here, so a caller knows the bulk is stored only once this
// returns.
void BulkWrites::finish() {
    if (!open_) throw DbError(ErrorKind::Other, "bulk already ended");
    open_ = false;
    conn_.finish_bulk();
}

// Blanks are clipped before quoting, so the literal compares equal to stored text. O'Neil followed
// by blanks becomes 'O''Neil'.
std::string quote(std::string_view text) {
    text = rt::clip(text);
    std::string out;
    out.reserve(text.size() + 2);
    out.push_back('\'');
    for (char c : text) {
        if (c == '\0') continue;  // no engine stores it, and it would end the SQL text early
        if (c == '\'') out.push_back('\'');
        out.push_back(c);
    }
    out.push_back('\'');
    return out;
}

}  // namespace db
