// demo_support.cpp: the helpers the demo fillers share (see demo.h).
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

bool demo_insert(db::Connection& conn, const af::TableDef& def, const void* record) {
    std::string where;
    std::vector<rt::Value> key;
    for (const auto& c : def.primary_key().components) {
        const auto& f = def.field_at(c.field);
        where += (where.empty() ? "" : " AND ") + f.column + " = ?";
        key.push_back(stored(f, record));
    }
    if (conn.query_value("SELECT 1 FROM " + def.qualified_name() + " WHERE " + where, key)) return false;
    std::string cols, marks;
    std::vector<rt::Value> values;
    for (const auto& f : def.fields()) {
        cols += (cols.empty() ? "" : ", ") + f.column;
        marks += marks.empty() ? "?" : ", ?";
        values.push_back(stored(f, record));
    }
    conn.execute("INSERT INTO " + def.qualified_name() + " (" + cols + ") VALUES (" + marks + ")", values);
    return true;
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

}  // namespace suite
