// demo_support.cpp: the helpers the demo fillers share (see demo.h).
#include <algorithm>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/date.h"
#include "suite/tables/demo.h"

namespace suite {

namespace {
// A field's value as the file managers store it: no date or time is NULL.
rt::Value stored(const af::FieldDef& f, const void* record) {
    rt::Value v = f.get(record);
    bool empty_day = ((f.kind == af::FieldKind::Date || f.kind == af::FieldKind::Time) && v.as_int() == 0) ||
                     (f.kind == af::FieldKind::DateTime && v.datetime().date == 0);
    return empty_day ? rt::Value() : v;
}
}  // namespace

namespace {
std::string insert_text(const af::TableDef& def) {
    std::string cols, marks;
    for (const auto& f : def.fields()) {
        cols += (cols.empty() ? "" : ", ") + f.column;
        marks += marks.empty() ? "?" : ", ?";
    }
    return "INSERT INTO " + def.qualified_name() + " (" + cols + ") VALUES (" + marks + ")";
}

// The statements are kept on the connection: a demo writes thousands of rows
// of a few tables, and preparing each one anew costs more than its write.
void insert_row(db::Connection& conn, const af::TableDef& def, const void* record) {
    db::Statement& st = conn.cached(insert_text(def));
    int i = 0;
    for (const auto& f : def.fields()) st.bind(++i, stored(f, record));
    st.step();
    st.reset();
}
}  // namespace

bool demo_insert(db::Connection& conn, const af::TableDef& def, const void* record) {
    std::string where;
    for (const auto& c : def.primary_key().components)
        where += (where.empty() ? "" : " AND ") + def.field_at(c.field).column + " = ?";
    db::Statement& found = conn.cached("SELECT 1 FROM " + def.qualified_name() + " WHERE " + where);
    int i = 0;
    for (const auto& c : def.primary_key().components) found.bind(++i, stored(def.field_at(c.field), record));
    const bool there = found.step();
    found.reset();
    if (there) return false;
    insert_row(conn, def, record);
    return true;
}

void demo_append(db::Connection& conn, const af::TableDef& def, const void* record) {
    insert_row(conn, def, record);
}

DemoAppender::DemoAppender(db::Connection& conn, const af::TableDef& def) : conn_(conn), def_(def) {
    std::string cols;
    for (const auto& f : def.fields()) {
        cols += (cols.empty() ? "" : ", ") + f.column;
        row_ += row_.empty() ? "(?" : ", ?";
    }
    row_ += ")";
    head_ = "INSERT INTO " + def.qualified_name() + " (" + cols + ") VALUES ";
    // Well inside both engines' limit on the values of one statement.
    per_statement_ = std::clamp<size_t>(30000 / std::max<size_t>(1, def.fields().size()), 1, 500);
}

void DemoAppender::add(const void* record) {
    for (const auto& f : def_.fields()) values_.push_back(stored(f, record));
    if (++held_ == per_statement_) flush();
}

void DemoAppender::flush() {
    for (size_t from = 0; from < held_; from += per_statement_)
        write(from, std::min(per_statement_, held_ - from));
    held_ = 0;
    values_.clear();
}

void DemoAppender::write(size_t from, size_t rows) {
    // One statement per number of rows: full ones and the few last ones'
    // sizes. Kept here rather than on the connection, whose statements lose
    // their values before each use: tens of thousands of them.
    std::unique_ptr<db::Statement>& st = statements_[rows];
    if (!st) {
        std::string text = head_;
        text.reserve(head_.size() + rows * (row_.size() + 2));
        for (size_t r = 0; r < rows; ++r) (text += r ? ", " : "") += row_;
        st = conn_.prepare(text);
    }
    const size_t width = def_.fields().size();
    st->bind_all(std::span<const rt::Value>(values_.data() + from * width, rows * width));
    st->step();
    st->reset();
}

bool demo_has_rows(db::Connection& conn, const af::TableDef& def) {
    return conn.query_value("SELECT 1 FROM " + def.qualified_name() + " WHERE 1 = 1 LIMIT 1").has_value();
}

rt::Decimal demo_amount(std::string_view text) {
    auto d = rt::Decimal::parse(text);
    if (!d) throw std::invalid_argument("demo amount: " + std::string(text));
    return *d;
}

rt::LONG demo_coaid(db::Connection& conn, std::string_view code) {
    auto v = conn.query_value("SELECT COAID FROM DBA.GLCOA WHERE Code = ?", {rt::Value(code)});
    if (!v) throw std::runtime_error("demo account missing: " + std::string(code));
    return static_cast<rt::LONG>(v->as_int());
}

int demo_period_of(rt::LONG date) {
    int first_year = rt::date_year(rt::today()) - 1;
    return (rt::date_year(date) - first_year) * 12 + rt::date_month(date);
}

rt::LONG demo_day(int months_back, int day) {
    rt::LONG today = rt::today();
    int y = rt::date_year(today), m = rt::date_month(today) - months_back;
    while (m < 1) {
        m += 12;
        --y;
    }
    return rt::make_date(y, m, day);
}

rt::LONG demo_first_day() {
    return rt::make_date(rt::date_year(rt::today()) - 1, 1, 1);
}

rt::LONG demo_spread_day(long i, long count) {
    // From the second day of the periods (the first holds the opening
    // balances) to yesterday.
    const rt::LONG first = demo_first_day() + 1, last = rt::today() - 1;
    const long days = last - first + 1;
    if (count <= 1 || days <= 1) return last;
    const long k = static_cast<long>((static_cast<long long>(i % count) * days) / count);
    return first + static_cast<rt::LONG>(k);
}

}  // namespace suite
