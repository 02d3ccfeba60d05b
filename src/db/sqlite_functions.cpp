// sqlite_functions.cpp: exact decimal sum, total, avg and round for SQLite,
// registered on every connection in place of the built-ins. Amounts are stored
// as reals rounded to their scale; each real is taken as its shortest decimal
// text (0.1 is 0.1), summed and rounded exactly, and the result handed back as
// the nearest real, so it compares equal to the same literal.
#include <sqlite3.h>

#include <cstring>
#include <optional>
#include <type_traits>

#include "db/engines.h"
#include "db/value_text.h"

namespace db {
namespace {

enum class Aggregate { Sum, Total, Avg };

// Lives in SQLite's aggregate memory, which is only 8-byte aligned: the sum
// (128-bit units) is kept as bytes.
struct SumState {
    bool ready;
    bool failed;
    int64_t count;      // values that were not NULL
    int64_t inexact;    // of them reals or texts: the result is a real
    const char* error;  // why it failed
    unsigned char sum_bytes[sizeof(rt::Decimal)];

    rt::Decimal sum() const {
        rt::Decimal d;
        std::memcpy(static_cast<void*>(&d), sum_bytes, sizeof d);
        return d;
    }
    void set_sum(const rt::Decimal& d) { std::memcpy(sum_bytes, static_cast<const void*>(&d), sizeof d); }
};
static_assert(std::is_trivially_copyable_v<rt::Decimal>);

// The value as an exact decimal, and whether it was an integer.
std::optional<rt::Decimal> exact_of(sqlite3_value* v, bool& integer) {
    int type = sqlite3_value_numeric_type(v);
    integer = type == SQLITE_INTEGER;
    if (integer) return rt::Decimal(sqlite3_value_int64(v));
    return decimal_from_real(sqlite3_value_double(v));
}

SumState* state_of(sqlite3_context* ctx, bool create) {
    auto* s = static_cast<SumState*>(sqlite3_aggregate_context(ctx, create ? sizeof(SumState) : 0));
    if (s && !s->ready) {
        s->ready = true;
        s->set_sum(rt::Decimal());
    }
    return s;
}

void fail(SumState* s, const char* why) {
    if (s->failed) return;
    s->failed = true;
    s->error = why;
}

void add(sqlite3_context* ctx, sqlite3_value* v, int sign) {
    if (sqlite3_value_type(v) == SQLITE_NULL) return;
    SumState* s = state_of(ctx, true);
    if (!s) {
        sqlite3_result_error_nomem(ctx);
        return;
    }
    if (s->failed) return;
    bool integer = false;
    auto d = exact_of(v, integer);
    if (!d) {
        fail(s, "value out of range for an exact sum");
        return;
    }
    try {
        s->set_sum(sign > 0 ? s->sum() + *d : s->sum() - *d);
    } catch (const rt::DecimalError&) {
        fail(s, "numeric overflow in sum");
        return;
    }
    s->count += sign;
    if (!integer) s->inexact += sign;
}

void step(sqlite3_context* ctx, int, sqlite3_value** argv) {
    add(ctx, argv[0], 1);
}
void inverse(sqlite3_context* ctx, int, sqlite3_value** argv) {
    add(ctx, argv[0], -1);
}

void result(sqlite3_context* ctx) {
    auto kind = static_cast<Aggregate>(reinterpret_cast<intptr_t>(sqlite3_user_data(ctx)));
    SumState* s = state_of(ctx, false);
    if (s && s->failed) {
        sqlite3_result_error(ctx, s->error, -1);
        return;
    }
    if (!s || s->count == 0) {
        if (kind == Aggregate::Total)
            sqlite3_result_double(ctx, 0.0);
        else
            sqlite3_result_null(ctx);
        return;
    }
    try {
        switch (kind) {
            case Aggregate::Sum:
                if (s->inexact == 0) {
                    if (s->sum() > rt::Decimal(INT64_MAX) || s->sum() < rt::Decimal(INT64_MIN)) {
                        sqlite3_result_error(ctx, "integer overflow", -1);
                        return;
                    }
                    sqlite3_result_int64(ctx, s->sum().to_int64());
                    return;
                }
                sqlite3_result_double(ctx, decimal_to_real(s->sum()));
                return;
            case Aggregate::Total:
                sqlite3_result_double(ctx, decimal_to_real(s->sum()));
                return;
            case Aggregate::Avg:
                sqlite3_result_double(ctx, decimal_to_real(s->sum() / rt::Decimal(s->count)));
                return;
        }
    } catch (const rt::DecimalError& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

// round(x) and round(x, places): half away from zero on the decimal the value
// was written as. A result is always a real, as with the built-in.
void round_function(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return;
    int places = 0;
    if (argc == 2) {
        if (sqlite3_value_type(argv[1]) == SQLITE_NULL) return;
        places = sqlite3_value_int(argv[1]);
        if (places < 0) places = 0;
        if (places > 30) places = 30;
    }
    bool integer = false;
    auto d = exact_of(argv[0], integer);
    if (!d) {
        sqlite3_result_double(ctx, sqlite3_value_double(argv[0]));
        return;
    }
    try {
        sqlite3_result_double(ctx, decimal_to_real(d->scale() > places ? d->rescale(places) : *d));
    } catch (const rt::DecimalError&) {
        sqlite3_result_double(ctx, sqlite3_value_double(argv[0]));
    }
}

}  // namespace

void register_exact_decimal_functions(sqlite3* db) {
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    struct {
        const char* name;
        Aggregate kind;
    } aggregates[] = {{"sum", Aggregate::Sum}, {"total", Aggregate::Total}, {"avg", Aggregate::Avg}};
    for (auto& a : aggregates) {
        void* tag = reinterpret_cast<void*>(static_cast<intptr_t>(a.kind));
        sqlite3_create_window_function(db, a.name, 1, flags, tag, &step, &result, &result, &inverse, nullptr);
    }
    sqlite3_create_function_v2(db, "round", 1, flags, nullptr, &round_function, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "round", 2, flags, nullptr, &round_function, nullptr, nullptr, nullptr);
}

}  // namespace db
