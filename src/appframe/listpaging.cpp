// listpaging.cpp: page reads of a list's view by key values.
#include "appframe/listpaging.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <limits>
#include <random>
#include <thread>

#include "appframe/errors.h"
#include "appframe/folded_keys.h"
#include "appframe/keyset.h"
#include "appframe/provisional.h"
#include "db/column_type.h"
#include "db/connection.h"
#include "db/error.h"
#include "runtime/strings.h"

namespace af {

std::atomic<long> ListView::total_rows_read_{0};

// The order taken once: the table (pos, k0, k1 ... and on a server t, where the
// row stood) read by the connection that took it, with the statements that page
// through it. Taken aside, it is a table
// of the database that its work aside made, and undoes if it goes unused.
struct ListView::Snapshot {
    db::Connection* conn = nullptr;
    std::thread::id thread;
    std::string table;
    int64_t serial = 0;  // told apart from an older snapshot's positions
    int64_t count = 0;
    bool ready = false;
    std::unique_ptr<db::AsideWork> aside;
    // The page statements by direction and number of rows: with the number in
    // the text the server keeps one plan for them instead of planning each page.
    std::string select;  // up to the row number to start from
    struct Page {
        bool backward;
        int n;
        std::unique_ptr<db::Statement> st;
    };
    std::vector<Page> pages;
    db::Statement& page(bool backward, int n);
};

db::Statement& ListView::Snapshot::page(bool backward, int n) {
    for (auto& p : pages)
        if (p.backward == backward && p.n == n) return *p.st;
    if (pages.size() >= 8) pages.clear();
    pages.push_back({backward, n,
                     conn->prepare_bounded(select +
                                           (backward ? "S.pos < ? ORDER BY S.pos DESC LIMIT "
                                                     : "S.pos >= ? ORDER BY S.pos LIMIT ") +
                                           std::to_string(n))});
    return *pages.back().st;
}

namespace {

std::atomic<int64_t> g_snapshot_serial{0};

// Snapshot tables of the database are named by the session's server process,
// this process and the serial, so that those of a session that is gone can be
// told and dropped by any other.
const std::string& process_token() {
    static const std::string token = [] {
        std::random_device rd;
        char text[16];
        std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(rd()));
        return std::string(text);
    }();
    return token;
}

bool plain_name(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

// Tables of sessions that ended without dropping them (a process that died, a
// lost connection), looked for once per session (`pid`: its server process).
void drop_orphans(db::Connection& conn, int64_t pid) {
    thread_local int64_t swept = 0;
    if (swept == pid) return;
    swept = pid;
    std::vector<std::string> orphans;
    try {
        auto st = conn.prepare(
            "SELECT c.relname FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
            "WHERE n.nspname = 'dba' AND c.relkind = 'r' AND c.relname LIKE 'list\\_rows\\_%' "
            "AND NOT EXISTS (SELECT 1 FROM pg_stat_activity a "
            "WHERE c.relname LIKE 'list\\_rows\\_' || a.pid || '\\_%')");
        while (st->step()) orphans.push_back(st->column(0).as_text());
        for (auto& name : orphans)
            if (plain_name(name)) conn.execute("DROP TABLE IF EXISTS DBA." + name);
    } catch (const db::DbError&) {
        // Another session's to drop, or no right to: they wait for the next sweep.
    }
}

// Snapshots taken aside whose table could not be dropped yet: the session was
// in a transaction that may hold it. They go once it is out of it.
struct Leftover {
    db::Connection* conn;
    std::string table;
    std::unique_ptr<db::AsideWork> aside;
};
thread_local std::vector<Leftover> t_leftovers;

void drop_leftovers(db::Connection& conn) {
    if (t_leftovers.empty() || conn.in_transaction()) return;
    std::vector<Leftover> all = std::move(t_leftovers);
    t_leftovers.clear();
    for (auto& l : all) {
        // Those of a connection the thread no longer has go by their own undo.
        if (l.conn != &conn) continue;
        try {
            conn.execute("DROP TABLE IF EXISTS " + l.table);
            l.aside->forget_undo();
        } catch (const db::DbError&) {
        }
    }
}

// "RPT1:TrType" -> ("RPT1", "TrType"); a label without a prefix gives an empty prefix.
std::pair<std::string_view, std::string_view> split_label(std::string_view label) {
    while (!label.empty() && (label.front() == '?' || label.front() == ' ')) label.remove_prefix(1);
    label = rt::clip(label);
    auto colon = label.find(':');
    if (colon == std::string_view::npos) return {{}, label};
    return {label.substr(0, colon), label.substr(colon + 1)};
}

}  // namespace

ListView::~ListView() {
    drop_snapshot();
}
ListView::ListView(ListView&&) noexcept = default;
ListView& ListView::operator=(ListView&& other) noexcept {
    if (this != &other) {
        drop_snapshot();
        tables_ = std::move(other.tables_);
        fields_ = std::move(other.fields_);
        sort_ = std::move(other.sort_);
        order_ = std::move(other.order_);
        pk_fields_ = std::move(other.pk_fields_);
        filter_ = std::move(other.filter_);
        where_ = std::move(other.where_);
        volatile_ = other.volatile_;
        text_ready_ = false;
        texts_.clear();
        rows_read_ = other.rows_read_;
        snapshots_ = other.snapshots_;
        aside_failed_ = other.aside_failed_;
        snap_ = std::move(other.snap_);
        snapshots_taken_ = other.snapshots_taken_;
    }
    return *this;
}

ListView::ListView(const TableBase& primary) {
    tables_.push_back({&primary, primary.prefix(), {}, false});
    for (auto& c : primary.def().primary_key().components) {
        const FieldDef& f = primary.def().field_at(c.field);
        pk_fields_.push_back(add_field(primary.prefix() + ":" + f.name));
    }
    rebuild_order();
}

int ListView::table_of_prefix(std::string_view prefix) const {
    for (size_t i = 0; i < tables_.size(); ++i)
        if (rt::equal_nocase(tables_[i].alias, prefix)) return static_cast<int>(i);
    return -1;
}

int ListView::join(const TableBase& table, const std::vector<std::pair<std::string, std::string>>& on,
                   bool inner) {
    ViewTable t{&table, table.prefix(), {}, inner};
    for (auto& [mine, theirs] : on) {
        auto [mp, mf] = split_label(mine);
        int fi = table.def().field_index(mf);
        std::string other = sql_name(theirs);
        if (fi < 0 || other.empty())
            throw std::invalid_argument("join of " + t.alias + ": cannot link " + mine + " to " + theirs);
        if (!t.on.empty()) t.on += " AND ";
        t.on += t.alias + "." + table.def().field_at(fi).column + " = " + other;
        auto [op, of] = split_label(theirs);
        int ot = op.empty() ? 0 : table_of_prefix(op);
        t.link_field = fi;
        t.link_table = ot;
        t.link_other = ot < 0 ? -1 : tables_[ot].handle->def().field_index(of);
    }
    if (on.size() != 1) t.link_field = t.link_table = t.link_other = -1;
    tables_.push_back(std::move(t));
    changed();
    return static_cast<int>(tables_.size()) - 1;
}

int ListView::find_field(std::string_view label) const {
    auto [prefix, name] = split_label(label);
    int t = prefix.empty() ? 0 : table_of_prefix(prefix);
    if (t < 0) return -1;
    int fi = tables_[t].handle->def().field_index(name);
    if (fi < 0) return -1;
    for (size_t i = 0; i < fields_.size(); ++i)
        if (fields_[i].table == t && fields_[i].field == fi) return static_cast<int>(i);
    return -1;
}

int ListView::add_field(std::string_view label) {
    if (int i = find_field(label); i >= 0) return i;
    auto [prefix, name] = split_label(label);
    int t = prefix.empty() ? 0 : table_of_prefix(prefix);
    if (t < 0) return -1;
    const TableDef& def = tables_[t].handle->def();
    int fi = def.field_index(name);
    if (fi < 0) return -1;
    ViewField f;
    f.table = t;
    f.field = fi;
    f.label = tables_[t].alias + ":" + def.field_at(fi).name;
    f.sql = tables_[t].alias + "." + def.field_at(fi).column;
    fields_.push_back(std::move(f));
    changed();
    return static_cast<int>(fields_.size()) - 1;
}

std::string ListView::sql_name(std::string_view label) const {
    auto [prefix, name] = split_label(label);
    int t = prefix.empty() ? 0 : table_of_prefix(prefix);
    if (t < 0) return {};
    const TableDef& def = tables_[t].handle->def();
    int fi = def.field_index(name);
    if (fi < 0) return {};
    return tables_[t].alias + "." + def.field_at(fi).column;
}

void ListView::set_filter(std::string sql, bool volatile_text) {
    filter_ = std::move(sql);
    volatile_ = volatile_text;
    changed();
}

void ListView::set_where(std::string sql) {
    where_ = std::move(sql);
    changed();
}

void ListView::set_sort(std::vector<ViewSort> sort) {
    sort.erase(
        std::remove_if(sort.begin(), sort.end(),
                       [&](const ViewSort& s) { return s.field < 0 || s.field >= (int)fields_.size(); }),
        sort.end());
    sort_ = std::move(sort);
    rebuild_order();
}

void ListView::rebuild_order() {
    order_.clear();
    bool desc = false;
    auto in_pk = [&](int field) {
        return fields_[field].table == 0 &&
               std::find(pk_fields_.begin(), pk_fields_.end(), field) != pk_fields_.end();
    };
    bool by_other_key =
        std::any_of(sort_.begin(), sort_.end(), [&](const ViewSort& s) { return !in_pk(s.field); });
    // A later column of the primary key first (a version number before its
    // entity) is read through a key of its own where the table has one.
    if (!by_other_key && !sort_.empty() && !pk_fields_.empty() && sort_[0].field != pk_fields_[0]) {
        const TableDef& def = primary().def();
        int first = fields_[sort_[0].field].field;
        // Only a key whose own columns are the sort's first ones reads that
        // order; with another column between, the primary key reads it (its
        // leading columns then fixed by the filter, as a run's lines are).
        for (const KeyDef& k : def.keys()) {
            if (k.primary || k.components.empty() || k.components[0].field != first) continue;
            bool serves = k.components.size() <= sort_.size();
            for (size_t i = 0; serves && i < k.components.size(); ++i)
                serves = fields_[sort_[i].field].field == k.components[i].field;
            if (serves) by_other_key = true;
        }
    }
    // The first sort column, where it is a text, goes by its folded value and
    // then by itself, as the locator compares it; not where the primary key
    // reads a later column of its own with the leading ones fixed by the filter.
    bool fold = false;
    if (!sort_.empty()) {
        const ViewField& f = fields_[sort_[0].field];
        bool through_pk_lead = !by_other_key && !pk_fields_.empty() && sort_[0].field != pk_fields_[0];
        fold = !through_pk_lead && tables_[f.table].handle->def().field_at(f.field).is_text();
    }
    // The folded index's columns all carry a NULLS clause.
    if (fold) by_other_key = true;
    // Key columns hold no NULL, so their NULLS clause only has to match the index
    // that serves the order (PostgreSQL reads an index only in its own order): the
    // primary key's own index has none, the other keys' indexes end with the
    // primary key as NULLS FIRST.
    for (auto& s : sort_) {
        if (fold && &s == &sort_.front())
            order_.push_back({"lower(" + fields_[s.field].sql + ")", s.descending, true, s.field, true});
        order_.push_back({fields_[s.field].sql, s.descending, by_other_key || !in_pk(s.field), s.field});
        desc = s.descending;
    }
    // Equal sort values follow the primary key, in the direction of the last sort column.
    for (int pf : pk_fields_) {
        bool present =
            std::any_of(sort_.begin(), sort_.end(), [&](const ViewSort& s) { return s.field == pf; });
        if (!present) order_.push_back({fields_[pf].sql, desc, by_other_key, pf});
    }
    changed();
}

size_t ListView::sort_width() const {
    return sort_.size() + (!order_.empty() && order_[0].folded ? 1 : 0);
}

void ListView::prepare_text() {
    if (text_ready_) return;
    select_text_ = select_sql();
    forward_text_ = " ORDER BY " + order_by(false) + " LIMIT ";
    backward_text_ = " ORDER BY " + order_by(true) + " LIMIT ";
    // Past the first sort column (its folded value and itself).
    const size_t rest = !order_.empty() && order_[0].folded ? 2 : 1;
    rest_forward_text_ = " ORDER BY " + order_by(false, rest) + " LIMIT ";
    rest_backward_text_ = " ORDER BY " + order_by(true, rest) + " LIMIT ";
    text_ready_ = true;
}

std::string ListView::order_by(bool backward, size_t from) const {
    std::string s;
    for (size_t i = from; i < order_.size(); ++i) {
        const OrderCol& c = order_[i];
        if (!s.empty()) s += ", ";
        bool desc = c.descending != backward;
        s += c.sql;
        s += desc ? " DESC" : " ASC";
        // NULL is the lowest value on both engines.
        if (c.nullable) s += desc ? " NULLS LAST" : " NULLS FIRST";
    }
    return s;
}

std::string ListView::from_clause(int inner) const {
    std::string s = " FROM " + tables_[0].handle->def().qualified_name() + " " + tables_[0].alias;
    for (size_t i = 1; i < tables_.size(); ++i) {
        const auto& t = tables_[i];
        s += t.inner || static_cast<int>(i) == inner ? " JOIN " : " LEFT JOIN ";
        s += t.handle->def().qualified_name() + " " + t.alias + " ON " + t.on;
    }
    return s;
}

std::string ListView::select_sql() const {
    std::string s = "SELECT ";
    for (size_t i = 0; i < fields_.size(); ++i) s += (i ? ", " : "") + fields_[i].sql;
    return s + from_clause();
}

std::string ListView::conditions(const std::string& keyset) const {
    std::vector<std::string> parts;
    if (!rt::clip(filter_).empty()) parts.push_back("(" + filter_ + ")");
    if (!rt::clip(where_).empty()) parts.push_back("(" + where_ + ")");
    // Rows another session's form has written as it opened are not yet documents.
    if (std::string others = provisional_filter(tables_.front().handle->def(), tables_.front().alias);
        !others.empty())
        parts.push_back(others);
    if (!keyset.empty() && keyset != "1 = 1") parts.push_back(keyset);
    std::string s;
    for (auto& p : parts) s += (s.empty() ? " WHERE " : " AND ") + p;
    return s;
}

std::pair<std::string, std::string> ListView::position_condition(const std::vector<rt::Value>& marks,
                                                                 bool inclusive, bool backward,
                                                                 std::vector<rt::Value>& params) const {
    const size_t n = std::min(order_.size(), marks.size());
    // P(i): the rows after the position in columns i.. = after(i) OR (equal(i)
    // AND P(i+1)), NULL lowest; each part's parameters follow its text.
    std::function<std::string(size_t, std::vector<rt::Value>&)> tail = [&](size_t i,
                                                                           std::vector<rt::Value>& out) {
        if (i == n) return std::string(inclusive ? "1 = 1" : "1 = 0");
        const OrderCol& c = order_[i];
        const rt::Value& v = marks[i];
        bool desc = c.descending != backward;
        const std::string p = c.param();
        std::string after;
        if (!desc)
            after = v.is_null() ? c.sql + " IS NOT NULL" : c.sql + " > " + p;
        else if (v.is_null())
            after = "1 = 0";
        else
            after = c.nullable ? "(" + c.sql + " < " + p + " OR " + c.sql + " IS NULL)" : c.sql + " < " + p;
        if (!v.is_null()) out.push_back(v);
        std::vector<rt::Value> rest_params;
        std::string rest = tail(i + 1, rest_params);
        if (rest == "1 = 0") return after;
        if (!v.is_null()) out.push_back(v);
        std::string equal = c.sql + (v.is_null() ? " IS NULL" : " = " + p);
        if (after == "1 = 0") {
            out.insert(out.end(), rest_params.begin(), rest_params.end());
            return rest == "1 = 1" ? equal : "(" + equal + " AND " + rest + ")";
        }
        if (rest == "1 = 1") return "(" + after + " OR " + equal + ")";
        out.insert(out.end(), rest_params.begin(), rest_params.end());
        return "(" + after + " OR (" + equal + " AND " + rest + "))";
    };
    const OrderCol& c0 = order_[0];
    const rt::Value& v0 = marks[0];
    bool desc = c0.descending != backward;
    std::vector<rt::Value> rest_params;
    std::string rest = tail(1, rest_params);
    std::string same, next;
    if (v0.is_null()) {
        // Among the NULLs, which come first reading up and last reading down.
        if (rest != "1 = 0") {
            same = c0.sql + " IS NULL";
            if (rest != "1 = 1") same += " AND " + rest;
            params.insert(params.end(), rest_params.begin(), rest_params.end());
        } else {
            same = "1 = 0";
        }
        if (!desc) next = c0.sql + " IS NOT NULL";
    } else {
        // A range of values from the position's: the NULLs, reading down, come after it.
        params.push_back(v0);
        const std::string p0 = c0.param();
        same = c0.sql + (desc ? " <= " : " >= ") + p0;
        if (rest != "1 = 1") {
            params.push_back(v0);
            std::string strict = c0.sql + (desc ? " < " : " > ") + p0;
            if (rest == "1 = 0") {
                same += " AND " + strict;
            } else {
                params.push_back(v0);
                params.insert(params.end(), rest_params.begin(), rest_params.end());
                same += " AND (" + strict + " OR (" + c0.sql + " = " + p0 + " AND " + rest + "))";
            }
        }
        if (desc && c0.nullable) next = c0.sql + " IS NULL";
    }
    return {same, next};
}

const ListView::Text& ListView::text_for(Read kind, const std::vector<rt::Value>& position, int n) {
    prepare_text();
    uint64_t nulls = 0;
    size_t count = kind == Read::First || kind == Read::Last ? 0 : std::min<size_t>(position.size(), 63);
    for (size_t i = 0; i < count; ++i)
        if (position[i].is_null()) nulls |= uint64_t{1} << i;
    for (const Text& t : texts_)
        if (t.kind == kind && t.count == count && t.nulls == nulls && t.n == n) return t;
    // The condition is made once per shape of position: each parameter is
    // written as the index of the position value it takes.
    std::vector<rt::Value> marks;
    for (size_t i = 0; i < count; ++i)
        marks.push_back(position[i].is_null() ? rt::Value() : rt::Value(int64_t(i)));
    bool backward = kind == Read::Last || kind == Read::Before;
    std::vector<rt::Value> params;
    std::pair<std::string, std::string> cond;
    if (count > 0) cond = position_condition(marks, kind == Read::From, backward, params);
    std::string order = (backward ? backward_text_ : forward_text_) + std::to_string(n);
    Text t;
    t.kind = kind;
    t.count = count;
    t.nulls = nulls;
    t.n = n;
    if (int jt = order_through_join(); jt > 0) {
        // The rows with a joined value come through the joined table's index
        // (joined as inner, so the database may start there); those without
        // one hold NULL, lowest, and follow the rest of the order.
        const OrderCol& c0 = order_[0];
        std::string rest = (backward ? rest_backward_text_ : rest_forward_text_) + std::to_string(n);
        std::string fields = "SELECT ";
        for (size_t i = 0; i < fields_.size(); ++i) fields += (i ? ", " : "") + fields_[i].sql;
        auto values = [&](const std::string& c) { return fields + from_clause(jt) + conditions(c) + order; };
        auto nulls_part = [&](const std::string& c) {
            t.null_cond = c;
            t.null_order = rest;
            return select_text_ + conditions(c) + rest;
        };
        bool nulls_first = c0.descending == backward;
        bool same_is_null = count > 0 ? position[0].is_null() : nulls_first;
        if (count == 0)
            cond = nulls_first ? std::make_pair(c0.sql + " IS NULL", c0.sql + " IS NOT NULL")
                               : std::make_pair(c0.sql + " IS NOT NULL", c0.sql + " IS NULL");
        t.sql = same_is_null ? nulls_part(cond.first) : values(cond.first);
        if (!cond.second.empty()) t.next_sql = same_is_null ? values(cond.second) : nulls_part(cond.second);
        t.null_part = same_is_null ? 0 : cond.second.empty() ? -1 : 1;
    } else {
        t.sql = select_text_ + conditions(cond.first) + order;
        if (!cond.second.empty()) t.next_sql = select_text_ + conditions(cond.second) + order;
    }
    for (auto& p : params) t.plan.push_back(static_cast<int>(p.as_int()));
    if (texts_.size() >= 16) texts_.clear();
    texts_.push_back(std::move(t));
    return texts_.back();
}

std::vector<ViewRow> ListView::read(Read kind, const std::vector<rt::Value>& position, int n) {
    if (n <= 0) return {};
    if (snapshot_mode()) return read_snapshot(kind, position, n);
    return read_sorted(kind, position, n);
}

std::vector<ViewRow> ListView::read_sorted(Read kind, const std::vector<rt::Value>& position, int n) {
    std::vector<ViewRow> rows;
    const Text& text = text_for(kind, position, n);
    bool backward = kind == Read::Last || kind == Read::Before;
    auto& status = ErrorStatusClass::current();
    try {
        auto& conn = connection();
        int nf = static_cast<int>(fields_.size());
        std::vector<const FieldDef*> defs;
        defs.reserve(fields_.size());
        for (auto& f : fields_) defs.push_back(&tables_[f.table].handle->def().field_at(f.field));
        std::vector<rt::Value> raws(fields_.size());
        rows.reserve(n);
        // The rows beside the position, then, if they are too few, those across the NULLs.
        for (const std::string* sql : {&text.sql, &text.next_sql}) {
            bool null_part = text.null_part == (sql == &text.sql ? 0 : 1);
            if (null_part && no_null_part_) continue;
            if (sql->empty() || static_cast<int>(rows.size()) >= n) break;
            size_t before = rows.size();
            std::unique_ptr<db::Statement> own;
            db::Statement* st;
            const std::string narrowed = null_part ? null_part_sql(text) : std::string();
            const std::string& run = null_part ? narrowed : *sql;
            if (volatile_) {
                own = conn.prepare(run);
                st = own.get();
            } else {
                st = &conn.cached(run);
            }
            int bound = 0;
            if (sql == &text.sql)
                for (size_t i = 0; i < text.plan.size(); ++i) st->bind(++bound, position[text.plan[i]]);
            if (null_part && unlinked_)
                for (const rt::Value& v : *unlinked_) st->bind(++bound, v);
            while (static_cast<int>(rows.size()) < n && st->step()) {
                ViewRow r;
                r.values.reserve(fields_.size());
                r.position.resize(order_.size());
                for (int i = 0; i < nf; ++i) {
                    // The position keeps the value as the database gave it (NULL stays NULL).
                    rt::Value raw = st->column(i);
                    r.values.push_back(db::convert_for_field(raw, defs[i]->value_kind(), defs[i]->scale));
                    raws[i] = std::move(raw);
                }
                for (size_t k = 0; k < order_.size(); ++k) r.position[k] = raws[order_[k].field];
                rows.push_back(std::move(r));
            }
            st->reset();
            // Read whole and empty: the next pages need not look for such rows
            // again (they are a full scan) until the list is read afresh.
            if (null_part && rows.size() == before && (sql != &text.sql || text.plan.empty()))
                no_null_part_ = true;
        }
        status.clear();
    } catch (const db::DbError& e) {
        if (e.kind() == db::ErrorKind::LostConnection) throw;  // the whole event gives way, its window stays
        status.set(errc::kFileError, e.what(), e.driver_message(), e.code());
        if (auto* errors = primary().access().errors())
            errors->report(errc::kFileError, primary().def().name(), e.driver_message());
        rows.clear();
    }
    rows_read_ += static_cast<long>(rows.size());
    total_rows_read_ += static_cast<long>(rows.size());
    if (backward) std::reverse(rows.begin(), rows.end());
    return rows;
}

std::vector<ViewRow> ListView::first(int n) {
    return read(Read::First, {}, n);
}
std::vector<ViewRow> ListView::last(int n) {
    return read(Read::Last, {}, n);
}
std::vector<ViewRow> ListView::after(const std::vector<rt::Value>& position, int n) {
    return read(Read::After, position, n);
}
std::vector<ViewRow> ListView::before(const std::vector<rt::Value>& position, int n) {
    return read(Read::Before, position, n);
}
std::string ListView::first_page_sql(int n) {
    return text_for(Read::First, {}, n).sql;
}
std::vector<std::pair<std::string, std::vector<rt::Value>>> ListView::page_sql(
    const std::vector<rt::Value>& position, int n, bool backward) {
    const Text& t = text_for(backward ? Read::Before : Read::After, position, n);
    std::vector<std::pair<std::string, std::vector<rt::Value>>> out;
    out.push_back({t.sql, {}});
    for (int i : t.plan) out.back().second.push_back(position[i]);
    if (!t.next_sql.empty()) out.push_back({t.next_sql, {}});
    return out;
}

bool ListView::any_after(const std::vector<rt::Value>& position) {
    return probe(Read::After, position);
}
bool ListView::any_before(const std::vector<rt::Value>& position) {
    return probe(Read::Before, position);
}
bool ListView::probe(Read kind, const std::vector<rt::Value>& position) {
    long found = static_cast<long>(read(kind, position, 1).size());
    rows_read_ -= found;
    total_rows_read_ -= found;
    return found > 0;
}
std::vector<ViewRow> ListView::from(const std::vector<rt::Value>& position, int n) {
    return read(Read::From, position, n);
}

std::vector<ViewRow> ListView::around(const std::vector<rt::Value>& position, int lead, int n, int* anchor) {
    lead = std::clamp(lead, 0, std::max(0, n - 1));
    std::vector<ViewRow> head = lead > 0 ? before(position, lead) : std::vector<ViewRow>{};
    std::vector<ViewRow> tail = from(position, n - static_cast<int>(head.size()));
    int at = tail.empty() ? -1 : static_cast<int>(head.size());
    int missing = n - static_cast<int>(head.size() + tail.size());
    if (missing > 0 && static_cast<int>(head.size()) == lead) {
        // The end came early: take more rows from before the page.
        const auto& edge = head.empty() ? position : head.front().position;
        auto more = before(edge, missing);
        if (at >= 0) at += static_cast<int>(more.size());
        more.insert(more.end(), std::make_move_iterator(head.begin()), std::make_move_iterator(head.end()));
        head = std::move(more);
    }
    head.insert(head.end(), std::make_move_iterator(tail.begin()), std::make_move_iterator(tail.end()));
    if (anchor) *anchor = at;
    return head;
}

std::optional<std::vector<rt::Value>> ListView::position_of(const std::vector<rt::Value>& primary_key) {
    if (primary_key.size() != pk_fields_.size()) return std::nullopt;
    std::string sql = "SELECT ";
    for (size_t i = 0; i < order_.size(); ++i) sql += (i ? ", " : "") + fields_[order_[i].field].sql;
    sql += from_clause() + " WHERE ";
    for (size_t i = 0; i < pk_fields_.size(); ++i)
        sql += (i ? " AND " : "") + fields_[pk_fields_[i]].sql +
               (primary_key[i].is_null() ? " IS NULL" : " = ?");
    try {
        auto& st = connection().cached(sql);
        int p = 1;
        for (auto& v : primary_key)
            if (!v.is_null()) st.bind(p++, v);
        if (!st.step()) {
            st.reset();
            return std::nullopt;
        }
        std::vector<rt::Value> pos;
        for (size_t i = 0; i < order_.size(); ++i) pos.push_back(st.column(static_cast<int>(i)));
        st.reset();
        ++rows_read_;
        ++total_rows_read_;
        return pos;
    } catch (const db::DbError& e) {
        if (e.kind() == db::ErrorKind::LostConnection) throw;  // the whole event gives way, its window stays
        ErrorStatusClass::current().set(errc::kFileError, e.what(), e.driver_message(), e.code());
        return std::nullopt;
    }
}

std::vector<rt::Value> ListView::primary_key_of(const ViewRow& row) const {
    std::vector<rt::Value> key;
    for (int f : pk_fields_) key.push_back(row.values[f]);
    return key;
}

std::vector<rt::Value> ListView::primary_key_in_buffer() const {
    std::vector<rt::Value> key;
    auto& fm = primary().access();
    for (int f : pk_fields_) key.push_back(fm.def().field_at(fields_[f].field).get(fm.buffer()));
    return key;
}

std::optional<std::vector<rt::Value>> ListView::position_of_buffer() {
    return position_of(primary_key_in_buffer());
}

void ListView::put(const ViewRow& row) const {
    // The thread's managers are looked up once per table, not once per field.
    FileManager* fms[8] = {};
    for (size_t i = 0; i < fields_.size() && i < row.values.size(); ++i) {
        const ViewField& vf = fields_[i];
        FileManager* fm = vf.table < 8 ? fms[vf.table] : nullptr;
        if (!fm) {
            fm = &tables_[vf.table].handle->access();
            if (vf.table < 8) fms[vf.table] = fm;
        }
        fm->def().field_at(vf.field).set(fm->buffer(), row.values[i]);
    }
}

bool ListView::make_current(const ViewRow& row) const {
    put(row);
    auto& fm = primary().access();
    return fm.fetch(fm.def().primary_key());
}

// ---- orders without an index -------------------------------------------------------------------

bool ListView::order_has_index() const {
    const TableDef& def = primary().def();
    // The order columns as fields of the primary table; a joined column has no
    // index of the primary table.
    std::vector<FoldedComponent> want;
    for (auto& c : order_) {
        const ViewField& f = fields_[c.field];
        if (f.table != 0) return false;
        want.push_back({f.field, c.descending, c.folded});
    }
    bool folded = std::any_of(want.begin(), want.end(), [](auto& c) { return c.folded; });
    auto serves = [&](const KeyDef& k) {
        // The index as the schema makes it: a key that is not unique carries
        // the primary key, and so does a key's folded index.
        std::vector<FoldedComponent> comps;
        bool unique = k.unique;
        if (folded) {
            if (!has_folded_index(def, k)) return false;
            comps = folded_key_components(def, k);
            unique = false;
        } else {
            if (folded_only(def, k)) return false;
            for (auto& c : k.components) comps.push_back({c.field, c.descending, false});
            if (!k.unique)
                for (auto& p : def.primary_key().components)
                    if (std::none_of(comps.begin(), comps.end(), [&](auto& c) { return c.field == p.field; }))
                        comps.push_back({p.field, p.descending, false});
        }
        // Read forward or backward, the directions must all agree or all differ.
        bool flip = false;
        for (size_t i = 0; i < want.size(); ++i) {
            if (i >= comps.size()) return unique;  // a unique key's columns decide the order
            if (want[i].field != comps[i].field || want[i].folded != comps[i].folded) return false;
            bool differs = want[i].descending != comps[i].descending;
            if (i == 0)
                flip = differs;
            else if (differs != flip)
                return false;
        }
        return true;
    };
    return std::any_of(def.keys().begin(), def.keys().end(), serves);
}

void ListView::set_snapshots(bool on) {
    if (snapshots_ == on) return;
    snapshots_ = on;
    changed();
}

void ListView::refresh() {
    no_null_part_ = false;
    unlinked_read_ = false;
    drop_snapshot();
}

std::string ListView::snapshot_table() const {
    return snap_ ? snap_->table : std::string();
}

bool ListView::snapshot_ready() const {
    return snap_ && snap_->ready;
}

bool ListView::await_snapshot() {
    if (!snapshot_mode()) return false;
    try {
        if (!snap_ || snap_->conn != &connection() || snap_->thread != std::this_thread::get_id())
            take_snapshot();
        return settle_snapshot(true);
    } catch (const db::DbError& e) {
        if (e.kind() == db::ErrorKind::LostConnection) throw;  // the whole event gives way, its window stays
        drop_snapshot();
        ErrorStatusClass::current().set(errc::kFileError, e.what(), e.driver_message(), e.code());
        return false;
    }
}

bool ListView::snapshot_mode() const {
    // A linked list's rows are those of one master row, few enough to sort per page.
    return snapshots_ && !volatile_ && !sort_.empty() && !primary().def().is_view() && !order_has_index() &&
           order_through_join() < 0;
}

std::string ListView::null_part_sql(const Text& t) {
    const ViewTable& joined = tables_[fields_[order_[0].field].table];
    const TableDef& pdef = primary().def();
    const TableDef& jdef = joined.handle->def();
    const std::string link = pdef.field_at(joined.link_other).column;
    const std::string key = jdef.field_at(joined.link_field).column;
    const std::string column = jdef.field_at(fields_[order_[0].field].field).column;
    if (!unlinked_read_) {
        // The link values without a joined value, each distinct value found by
        // one seek of the link column's index: a row without one is then
        // found through that index instead of reading the whole table.
        constexpr int kMost = 64;
        unlinked_read_ = true;
        unlinked_.reset();
        const std::string p = pdef.qualified_name();
        std::string sql = "WITH RECURSIVE k(v) AS (SELECT MIN(" + link + ") FROM " + p +
                          " UNION ALL SELECT (SELECT MIN(q." + link + ") FROM " + p + " q WHERE q." + link +
                          " > k.v) FROM k WHERE k.v IS NOT NULL) SELECT v FROM k WHERE v IS NOT NULL AND NOT "
                          "EXISTS (SELECT 1 FROM " +
                          jdef.qualified_name() + " j WHERE j." + key + " = k.v AND j." + column +
                          " IS NOT NULL) LIMIT " + std::to_string(kMost + 1);
        try {
            std::vector<rt::Value> values;
            auto st = connection().prepare(sql);
            while (st->step()) values.push_back(st->column(0));
            if (values.size() <= static_cast<size_t>(kMost)) unlinked_ = std::move(values);
        } catch (const db::DbError&) {
            // Read without the narrowing: slower, not wrong.
        }
    }
    if (!unlinked_) return select_text_ + conditions(t.null_cond) + t.null_order;
    const std::string at = tables_[0].alias + "." + link;
    std::string narrowing = at + " IS NULL";
    if (!unlinked_->empty()) {
        narrowing = "(" + narrowing + " OR " + at + " IN (";
        for (size_t i = 0; i < unlinked_->size(); ++i) narrowing += i ? ", ?" : "?";
        narrowing += "))";
    }
    return select_text_ + conditions(t.null_cond + " AND " + narrowing) + t.null_order;
}

int ListView::order_through_join() const {
    if (order_.empty()) return -1;
    const ViewField& first = fields_[order_[0].field];
    if (first.table <= 0) return -1;
    for (size_t i = 1; i < order_.size(); ++i)
        if (fields_[order_[i].field].table != 0 && order_[i].field != order_[0].field) return -1;
    const ViewTable& t = tables_[first.table];
    if (t.link_field < 0 || t.link_table != 0 || t.link_other < 0) return -1;
    const TableDef& joined = t.handle->def();
    // A view's declared keys are no indexes of the database.
    if (joined.is_view() || primary().def().is_view()) return -1;
    auto leads = [](const KeyDef& k, int field) {
        return !k.components.empty() && k.components[0].field == field;
    };
    // One joined row at most per row, the joined table read in the column's
    // order, and its rows' own rows found by the link column.
    bool one = std::any_of(joined.keys().begin(), joined.keys().end(), [&](const KeyDef& k) {
        return (k.unique || k.primary) && k.components.size() == 1 && leads(k, t.link_field);
    });
    bool ordered = std::any_of(joined.keys().begin(), joined.keys().end(),
                               [&](const KeyDef& k) { return leads(k, first.field); });
    const TableDef& def = primary().def();
    bool linked = std::any_of(def.keys().begin(), def.keys().end(),
                              [&](const KeyDef& k) { return leads(k, t.link_other); });
    return one && ordered && linked ? first.table : -1;
}

std::string ListView::snapshot_from(bool pages) const {
    const TableDef& def = tables_[0].handle->def();
    const std::string& alias = tables_[0].alias;
    std::string key;
    for (size_t i = 0; i < pk_fields_.size(); ++i)
        key += (i ? " AND " : "") + fields_[pk_fields_[i]].sql + " = S.k" + std::to_string(i);
    std::string s;
    if (pages && snap_->conn->engine() == db::Engine::PostgreSQL) {
        // A page's rows are fetched where the snapshot found them, without a walk
        // down the key's index each; a row changed since has moved, and is
        // fetched by its key.
        std::string row = "SELECT " + alias + ".* FROM " + def.qualified_name() + " " + alias + " WHERE ";
        s = " FROM " + snap_->table + " S CROSS JOIN LATERAL (" + row + alias + ".ctid = S.t AND " + key +
            " UNION ALL " + row + key + " LIMIT 1) " + alias;
    } else {
        s = " FROM " + snap_->table + " S JOIN " + def.qualified_name() + " " + alias + " ON " + key;
    }
    for (size_t i = 1; i < tables_.size(); ++i) {
        const auto& t = tables_[i];
        s += t.inner ? " JOIN " : " LEFT JOIN ";
        s += t.handle->def().qualified_name() + " " + t.alias + " ON " + t.on;
    }
    return s;
}

void ListView::take_snapshot() {
    drop_snapshot();
    auto& conn = connection();
    auto snap = std::make_unique<Snapshot>();
    snap->conn = &conn;
    snap->thread = std::this_thread::get_id();
    snap->serial = ++g_snapshot_serial;
    const TableDef& def = primary().def();
    // SQLite numbers the rows of an INTEGER PRIMARY KEY in the order they are
    // inserted, which is the order of the SELECT: three times quicker than a
    // window function. PostgreSQL numbers them by row_number() into a table
    // made by the SELECT, indexed afterwards (quicker than filling an index).
    const bool sqlite = conn.engine() == db::Engine::SQLite;
    std::string cols = "pos INTEGER PRIMARY KEY", names, keys;
    for (size_t i = 0; i < pk_fields_.size(); ++i) {
        const FieldDef& f = def.field_at(fields_[pk_fields_[i]].field);
        std::string k = "k" + std::to_string(i);
        cols += ", " + k + " " +
                db::column_type_sql(conn.engine(), f.column_kind(), f.size, f.scale, f.text_length());
        names += (names.empty() ? "" : ", ") + k;
        keys += (keys.empty() ? "" : ", ") + fields_[pk_fields_[i]].sql + (sqlite ? "" : " AS " + k);
    }
    std::string select = "SELECT CAST(row_number() OVER (ORDER BY " + order_by(false) +
                         ") AS INTEGER) AS pos, " + keys + ", " + tables_[0].alias + ".ctid AS t" +
                         from_clause() + conditions("");
    ++snapshots_taken_;
    // Sorting a million rows takes a server longer than a page may: outside a
    // transaction a connection of its own takes the order (it sees what is
    // committed, which is what this one sees then), and the pages read until it
    // is there sort for themselves. This connection never waits for it, so a
    // transaction begun meanwhile cannot lock the two against each other.
    if (!sqlite && !aside_failed_ && !conn.in_transaction()) {
        drop_leftovers(conn);
        try {
            auto pid = conn.query_value("SELECT pg_backend_pid()");
            int64_t session = pid ? pid->as_int() : 0;
            drop_orphans(conn, session);
            std::string name = "list_rows_" + std::to_string(session) + "_" + process_token() + "_" +
                               std::to_string(snap->serial);
            std::string table = "DBA." + name;
            snap->aside = conn.run_aside("CREATE UNLOGGED TABLE " + table + " AS " + select +
                                             "; CREATE UNIQUE INDEX " + name + "_pos ON " + table + " (pos)",
                                         "DROP TABLE IF EXISTS " + table);
            if (snap->aside) {
                snap->table = table;
                snap_ = std::move(snap);
                return;
            }
        } catch (const db::DbError&) {
            // No connection to spare: the order is taken here.
        }
    }
    snap->table = "list_rows_" + std::to_string(snap->serial);
    std::string table = snap->table;
    snap_ = std::move(snap);
    // One statement sorts the keys once; the database keeps them, not the session.
    if (sqlite) {
        conn.execute("CREATE TEMP TABLE " + table + " (" + cols + ")");
        conn.execute("INSERT INTO " + table + " (" + names + ") SELECT " + keys + from_clause() +
                     conditions("") + " ORDER BY " + order_by(false));
    } else {
        conn.execute("CREATE TEMP TABLE " + table + " AS " + select);
        conn.execute("CREATE UNIQUE INDEX " + table + "_pos ON " + table + " (pos)");
    }
    open_snapshot();
}

bool ListView::settle_snapshot(bool wait) {
    if (snap_->ready || !snap_->aside) return snap_->ready;
    try {
        // Inside a transaction the work aside might wait for what it holds: the
        // order is taken here instead.
        if (wait && snap_->conn->in_transaction()) {
            drop_snapshot();
            take_snapshot();
            return snap_->ready;
        }
        if (wait)
            snap_->aside->wait();
        else if (!snap_->aside->done())
            return false;
    } catch (const db::DbError&) {
        // The connection aside could not take it (no right to make a table, a
        // filter on what only this session has): from now on it is taken here.
        aside_failed_ = true;
        drop_snapshot();
        take_snapshot();
        return snap_->ready;
    }
    open_snapshot();
    return true;
}

void ListView::open_snapshot() {
    auto& conn = *snap_->conn;
    auto last = conn.query_value("SELECT MAX(pos) FROM " + snap_->table);
    snap_->count = last && !last->is_null() ? last->as_int() : 0;
    // Rows are read by number, joined back; filter and where clause are applied
    // again, so a row changed since the snapshot no longer shows if it left them.
    std::string select = select_sql();
    select = select.substr(0, select.find(" FROM ")) + ", S.pos" + snapshot_from(true);
    std::string extra = conditions("");
    snap_->select = select + (extra.empty() ? " WHERE " : extra + " AND ");
    snap_->ready = true;
}

void ListView::drop_snapshot() noexcept {
    if (!snap_) return;
    std::unique_ptr<Snapshot> snap = std::move(snap_);
    snap->pages.clear();
    // Only the thread that took it holds its connection; a connection that is
    // gone took its temporary tables with it.
    db::Connection* conn = nullptr;
    if (snap->thread == std::this_thread::get_id()) {
        try {
            conn = &connection();
        } catch (const std::exception&) {
        }
        if (conn != snap->conn) conn = nullptr;
    }
    if (snap->aside) {
        // A table this session read in a transaction still open is held by it:
        // dropped from anywhere else, the drop would wait for the transaction.
        if (conn && snap->ready) {
            if (conn->in_transaction()) {
                t_leftovers.push_back({conn, snap->table, std::move(snap->aside)});
                return;
            }
            try {
                conn->execute("DROP TABLE IF EXISTS " + snap->table);
                snap->aside->forget_undo();
            } catch (const std::exception&) {
            }
        }
        // Still at work it is cancelled; its undo drops what it made.
        snap->aside.reset();
        if (conn) drop_leftovers(*conn);
        return;
    }
    if (!conn) return;
    try {
        conn->execute("DROP TABLE IF EXISTS " + snap->table);
    } catch (const std::exception&) {
        // The connection is gone, and the table with it.
    }
}

int64_t ListView::first_at_or_after(const std::vector<rt::Value>& position, bool inclusive) {
    // Row numbers follow the order, so the first row at or after a position is
    // found by halving: a few reads by number, not a scan.
    size_t width = std::min(position.size(), order_.size());
    if (width == 0) return 1;
    std::vector<OrderColumn> cols;
    for (size_t i = 0; i < width; ++i)
        cols.push_back({order_[i].sql, order_[i].descending, order_[i].param()});
    std::vector<rt::Value> values(position.begin(), position.begin() + static_cast<long>(width));
    std::vector<rt::Value> params;
    std::string cond = keyset_condition(cols, values, inclusive, false, params);
    auto st = connection().prepare("SELECT CASE WHEN " + cond + " THEN 1 ELSE 0 END" + snapshot_from() +
                                   " WHERE S.pos = ?");
    int64_t lo = 1, hi = snap_->count + 1;
    while (lo < hi) {
        int64_t mid = lo + (hi - lo) / 2;
        int p = 1;
        for (auto& v : params) st->bind(p++, v);
        st->bind(p, rt::Value::from_int(mid));
        // A row deleted since counts as before the position.
        bool at_or_after = st->step() && st->column(0).as_int() == 1;
        st->reset();
        if (at_or_after)
            hi = mid;
        else
            lo = mid + 1;
    }
    return lo;
}

std::vector<ViewRow> ListView::read_snapshot(Read kind, const std::vector<rt::Value>& position, int n) {
    std::vector<ViewRow> rows;
    prepare_text();
    auto& status = ErrorStatusClass::current();
    for (int attempt = 0;; ++attempt) {
        try {
            // Another connection (a new thread's, one opened again) has not got it.
            if (!snap_ || snap_->conn != &connection() || snap_->thread != std::this_thread::get_id())
                take_snapshot();
            // Until the order taken aside is there, the database sorts for each page.
            if (!settle_snapshot(false)) return read_sorted(kind, position, n);
            const size_t width = order_.size();
            bool own = position.size() == width + 2 && position[width + 1].as_int() == snap_->serial;
            int64_t at = 0;
            bool backward = kind == Read::Last || kind == Read::Before;
            switch (kind) {
                case Read::First:
                    at = 1;
                    break;
                case Read::Last:
                    at = std::numeric_limits<int32_t>::max();
                    break;
                case Read::After:
                    at = own ? position[width].as_int() + 1 : first_at_or_after(position, false);
                    break;
                case Read::From:
                    at = own ? position[width].as_int() : first_at_or_after(position, true);
                    break;
                case Read::Before:
                    at = own ? position[width].as_int() : first_at_or_after(position, true);
                    break;
            }
            db::Statement& st = snap_->page(backward, n);
            st.bind(1, rt::Value::from_int(at));
            int nf = static_cast<int>(fields_.size());
            std::vector<const FieldDef*> defs;
            for (auto& f : fields_) defs.push_back(&tables_[f.table].handle->def().field_at(f.field));
            std::vector<rt::Value> raws(fields_.size());
            rows.reserve(n);
            while (st.step()) {
                ViewRow r;
                r.values.reserve(fields_.size());
                r.position.resize(width + 2);
                for (int i = 0; i < nf; ++i) {
                    rt::Value raw = st.column(i);
                    r.values.push_back(db::convert_for_field(raw, defs[i]->value_kind(), defs[i]->scale));
                    raws[i] = std::move(raw);
                }
                for (size_t k = 0; k < width; ++k) r.position[k] = raws[order_[k].field];
                r.position[width] = rt::Value::from_int(st.column(nf).as_int());
                r.position[width + 1] = rt::Value::from_int(snap_->serial);
                rows.push_back(std::move(r));
            }
            st.reset();
            status.clear();
            rows_read_ += static_cast<long>(rows.size());
            total_rows_read_ += static_cast<long>(rows.size());
            if (backward) std::reverse(rows.begin(), rows.end());
            return rows;
        } catch (const db::DbError& e) {
            if (e.kind() == db::ErrorKind::LostConnection)
                throw;  // the whole event gives way, its window stays
            rows.clear();
            // A snapshot lost with a rolled-back transaction is taken again, once.
            drop_snapshot();
            if (attempt == 0) continue;
            status.set(errc::kFileError, e.what(), e.driver_message(), e.code());
            if (auto* errors = primary().access().errors())
                errors->report(errc::kFileError, primary().def().name(), e.driver_message());
            return rows;
        }
    }
}

}  // namespace af
