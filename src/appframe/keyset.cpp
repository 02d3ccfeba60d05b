// keyset.cpp: order and position conditions for key-order reading.
#include "appframe/keyset.h"

#include <algorithm>
#include <functional>

namespace af {

// Builds the SQL text for reading rows in key order and for resuming at a position. Both functions
// flip each column's direction when reading backward and rank NULL lowest, so a page needs the
// same columns and backward flag in both. Bound values join params in the order of their
// placeholders.
std::string order_by_sql(const std::vector<OrderColumn>& cols, bool backward) {
    std::string s;
    for (auto& c : cols) {
        if (!s.empty()) s += ", ";
        bool desc = c.descending != backward;
        s += c.sql;
        s += desc ? " DESC NULLS LAST" : " ASC NULLS FIRST";
    }
    return s;
}

// Rows strictly later than v in column c's reading direction; NULL is the lowest value.
static std::string after(const OrderColumn& c, const rt::Value& v, bool desc,
                         std::vector<rt::Value>& params) {
    if (!desc) {
        if (v.is_null()) return c.sql + " IS NOT NULL";
        params.push_back(v);
        return c.sql + " > " + c.param;
    }
    if (v.is_null()) return "1 = 0";
    params.push_back(v);
    // A comparison with NULL is never true in SQL, so the NULL rows, last when reading down, need
    // their own test.
    return "(" + c.sql + " < " + c.param + " OR " + c.sql + " IS NULL)";
}

static std::string equal(const OrderColumn& c, const rt::Value& v, std::vector<rt::Value>& params) {
    if (v.is_null()) return c.sql + " IS NULL";
    params.push_back(v);
    return c.sql + " = " + c.param;
}

std::string keyset_condition(const std::vector<OrderColumn>& cols, const std::vector<rt::Value>& values,
                             bool inclusive, bool backward, std::vector<rt::Value>& params) {
    if (values.empty()) return "1 = 1";
    size_t n = std::min(cols.size(), values.size());
    // P(i) = after(i) OR (equal(i) AND P(i+1)); each part's parameters follow its text.
    std::function<std::string(size_t, std::vector<rt::Value>&)> build = [&](size_t i,
                                                                            std::vector<rt::Value>& out) {
        if (i == n) return std::string(inclusive ? "1 = 1" : "1 = 0");
        bool desc = cols[i].descending != backward;
        std::vector<rt::Value> rest_params;
        // Built before this column's text because its result picks the shorter forms below; its
        // parameters wait in their own list to follow this column's.
        std::string rest = build(i + 1, rest_params);
        std::string a = after(cols[i], values[i], desc, out);
        if (rest == "1 = 0") return a;
        std::string e = equal(cols[i], values[i], out);
        if (rest == "1 = 1") return "(" + a + " OR " + e + ")";
        out.insert(out.end(), rest_params.begin(), rest_params.end());
        return "(" + a + " OR (" + e + " AND " + rest + "))";
    };
    std::string seek;
    const auto& c0 = cols[0];
    const auto& v0 = values[0];
    bool desc0 = c0.descending != backward;
    // The body already implies this bound, but a plain range on the first column gives an index a
    // place to start.
    if (!v0.is_null()) {
        params.push_back(v0);
        seek = c0.sql + (desc0 ? " <= " : " >= ") + c0.param;
        if (desc0) seek = "(" + seek + " OR " + c0.sql + " IS NULL)";
    }
    // For a and b ascending, strictly after (5, 7): a >= ? AND (a > ? OR (a = ? AND b > ?)), bound
    // to 5, 5, 5, 7.
    std::string body = build(0, params);
    return seek.empty() ? body : seek + " AND " + body;
}

}  // namespace af
