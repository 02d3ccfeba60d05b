// dict.cpp: table declarations and the dictionary of every declared table.
#include "appframe/dict.h"

#include <algorithm>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>

#include "appframe/folded_keys.h"
#include "runtime/strings.h"

namespace af {

// Builds table definitions from chained declarations and answers questions about them by name,
// number or position. The declaring methods of TableDef check their arguments, append to the
// definition and return it; they turn field names into positions at once, so a field has to be
// added before a key, reference or lookup that names it. Finished definitions are entered by
// address in one program-wide registry, which Dictionary searches by table name. Keys read without
// case are remembered in a separate set by table and key name, and the functions at the end work
// out from it which columns a folded index holds.
db::ColumnKind FieldDef::column_kind() const {
    switch (kind) {
        case FieldKind::CString:
        case FieldKind::String:
            return db::ColumnKind::Text;
        case FieldKind::Byte:
            return db::ColumnKind::Byte;
        case FieldKind::Short:
            return db::ColumnKind::Short;
        case FieldKind::UShort:
            return db::ColumnKind::UShort;
        case FieldKind::Long:
            return db::ColumnKind::Long;
        case FieldKind::ULong:
            return db::ColumnKind::ULong;
        case FieldKind::Real:
            return db::ColumnKind::Real;
        case FieldKind::Decimal:
            return db::ColumnKind::Decimal;
        case FieldKind::Date:
            return db::ColumnKind::Date;
        case FieldKind::Time:
            return db::ColumnKind::Time;
        case FieldKind::DateTime:
            return db::ColumnKind::DateTime;
    }
    // Reached only by a value the switch doesn't list. As there is no default label, a compiler
    // can warn when a new kind is left out above.
    return db::ColumnKind::Text;
}

// A CString's size includes its terminating zero, so size 31 gives 30 characters, and the result
// is never below 1. A String uses its whole size. Kinds that aren't text give 0.
int FieldDef::text_length() const {
    if (kind == FieldKind::CString) return std::max(1, size - 1);
    if (kind == FieldKind::String) return size;
    return 0;
}

// Coarser than column_kind: the integer kinds, whatever their width or sign, share Int through the
// default, so a new kind that isn't an integer needs a case of its own.
rt::Value::Kind FieldDef::value_kind() const {
    switch (kind) {
        case FieldKind::CString:
        case FieldKind::String:
            return rt::Value::Kind::Text;
        case FieldKind::Real:
            return rt::Value::Kind::Real;
        case FieldKind::Decimal:
            return rt::Value::Kind::Decimal;
        case FieldKind::Date:
            return rt::Value::Kind::Date;
        case FieldKind::Time:
            return rt::Value::Kind::Time;
        case FieldKind::DateTime:
            return rt::Value::Kind::DateTime;
        default:
            return rt::Value::Kind::Int;
    }
}

namespace detail {
rt::Value text_value(std::string_view s) {
    return rt::Value::from_text(std::string(s));
}
}  // namespace detail

// Numbers start at 1 and follow the order of declaration, whatever number f came with. A DateTime
// takes four: after a Long numbered 1, a DateTime gets 2 and the field after it gets 6. Inserting
// a field in the middle therefore shifts all later numbers. field_by_number relies on the same
// span.
TableDef& TableDef::add_field(FieldDef f) {
    f.number = 1;
    if (!fields_.empty())
        f.number = fields_.back().number + (fields_.back().kind == FieldKind::DateTime ? 4 : 1);
    fields_.push_back(std::move(f));
    return *this;
}

namespace {
// The keys declared with kNoCase, by table and key name in small letters.
struct FoldedOnly {
    std::mutex mu;
    std::set<std::string> keys;
};
// Built at the first call, so tables declared while static objects are still being initialised
// find it ready, in whatever order that happens.
FoldedOnly& folded_only_keys() {
    static FoldedOnly f;
    return f;
}
// The line break keeps the two names apart: without it, table "ab" with key "c" and table "a" with
// key "bc" would share an entry.
std::string folded_only_name(std::string_view table, std::string_view key) {
    return rt::lower(std::string(table)) + "\n" + rt::lower(std::string(key));
}
void mark_folded_only(std::string_view table, std::string_view key) {
    auto& f = folded_only_keys();
    std::lock_guard lock(f.mu);
    f.keys.insert(folded_only_name(table, key));
}
}  // namespace

// The answer goes by names, not by the KeyDef object, so a copy of a key gives the same result.
bool folded_only(const TableDef& def, const KeyDef& k) {
    auto& f = folded_only_keys();
    std::lock_guard lock(f.mu);
    return f.keys.count(folded_only_name(def.name(), k.name)) > 0;
}

// A primary key is unique even without kUnique. A leading "-" on a field name makes that column
// descending, and a "+" is dropped. The key is appended only after all checks have passed, so a
// declaration that throws adds no key.
TableDef& TableDef::key(std::string name, std::vector<std::string> fields, unsigned flags) {
    KeyDef k;
    k.name = std::move(name);
    k.unique = (flags & (kUnique | kPrimary)) != 0;
    k.primary = (flags & kPrimary) != 0;
    k.autonumber = (flags & kAutoNumber) != 0;
    for (auto& f : fields) {
        KeyComponent c;
        std::string_view n = f;
        if (!n.empty() && (n[0] == '-' || n[0] == '+')) {
            c.descending = n[0] == '-';
            n.remove_prefix(1);
        }
        c.field = field_index(n);
        if (c.field < 0) throw std::invalid_argument("key " + k.name + " of " + name_ + ": no field " + f);
        k.components.push_back(c);
    }
    // This has to come before the kNoCase check, which reads the last component.
    if (k.components.empty()) throw std::invalid_argument("key " + k.name + " of " + name_ + " has no field");
    if (flags & kNoCase) {
        // The last column is the one folded_position picks for such a key, so it must be a text.
        if (!fields_[k.components.back().field].is_text() || k.primary)
            throw std::invalid_argument("key " + k.name + " of " + name_ +
                                        ": only a text is read without case");
        mark_folded_only(name_, k.name);
    }
    keys_.push_back(std::move(k));
    return *this;
}

// The fields are checked here, but the parent and its columns are kept as plain names and not
// looked up, so the parent may be declared later.
TableDef& TableDef::references(std::string name, std::vector<std::string> fields, std::string parent,
                               std::vector<std::string> parent_columns, bool cascade_delete) {
    ReferenceDef r;
    r.name = std::move(name);
    for (auto& f : fields) {
        int i = field_index(f);
        if (i < 0) throw std::invalid_argument("reference " + r.name + " of " + name_ + ": no field " + f);
        r.fields.push_back(i);
    }
    r.parent = std::move(parent);
    r.parent_columns = std::move(parent_columns);
    r.cascade_delete = cascade_delete;
    refs_.push_back(std::move(r));
    return *this;
}

// Only a count of 1 takes the singular; 0 takes the plural too. With one = "invoice", many =
// "invoices" and relation = "use it", 3 gives "Cannot delete: 3 invoices use it."
std::string RestrictDef::message(int64_t n) const {
    return "Cannot delete: " + std::to_string(n) + " " + (n == 1 ? dependents.one : dependents.many) + " " +
           dependents.relation + ".";
}

std::string RestrictDef::change_message(int64_t n) const {
    return "Cannot change the code: " + std::to_string(n) + " " +
           (n == 1 ? dependents.one : dependents.many) + " " + dependents.relation + ".";
}

// parent_fields belong to this table and are checked; child_columns belong to another table and
// are not. The two lists pair by position, so they must be of equal length unless parent_fields is
// left empty.
TableDef& TableDef::restrict_delete(std::string child, std::vector<std::string> child_columns,
                                    Dependents dependents, std::vector<std::string> parent_fields) {
    for (auto& f : parent_fields)
        if (field_index(f) < 0) throw std::invalid_argument("restriction of " + name_ + ": no field " + f);
    if (child_columns.empty() || (!parent_fields.empty() && parent_fields.size() != child_columns.size()))
        throw std::invalid_argument("restriction of " + name_ + " by " + child + ": columns do not pair");
    restricts_.push_back(
        {std::move(child), std::move(child_columns), std::move(parent_fields), std::move(dependents)});
    return *this;
}

// Any of a DateTime's four numbers finds that field: one numbered 2 answers to 2, 3, 4 and 5. A
// number outside all spans, such as 0, gives null.
const FieldDef* TableDef::field_by_number(int number) const {
    for (auto& f : fields_) {
        int span = f.kind == FieldKind::DateTime ? 4 : 1;
        if (number >= f.number && number < f.number + span) return &f;
    }
    return nullptr;
}

TableDef& TableDef::must_exist_in(std::string field, std::string table, std::string column) {
    int i = field_index(field);
    if (i < 0) throw std::invalid_argument("lookup of " + name_ + ": no field " + field);
    lookups_.push_back({i, std::move(table), std::move(column)});
    return *this;
}

// Takes a position from field_index, not a field number. If a field was given two lookups, the
// first declared is returned.
const LookupDef* TableDef::lookup_of(int field_index) const {
    for (auto& l : lookups_)
        if (l.field == field_index) return &l;
    return nullptr;
}

// The reverse of restrict_delete and cascade_delete: columns belong to this table and are checked,
// while parent_fields belong to the parent and are taken as given.
TableDef& TableDef::side_of(std::string parent, std::vector<std::string> columns,
                            std::vector<std::string> parent_fields) {
    for (auto& c : columns)
        if (field_index(c) < 0)
            throw std::invalid_argument("side of " + parent + " in " + name_ + ": no field " + c);
    if (columns.empty() || (!parent_fields.empty() && parent_fields.size() != columns.size()))
        throw std::invalid_argument("side of " + parent + " in " + name_ + ": columns do not pair");
    sides_of_.push_back({std::move(parent), std::move(columns), std::move(parent_fields)});
    return *this;
}

TableDef& TableDef::cascade_delete(std::string child, std::vector<std::string> child_columns,
                                   std::vector<std::string> parent_fields) {
    for (auto& f : parent_fields)
        if (field_index(f) < 0) throw std::invalid_argument("cascade of " + name_ + ": no field " + f);
    if (child_columns.empty() || (!parent_fields.empty() && parent_fields.size() != child_columns.size()))
        throw std::invalid_argument("cascade of " + name_ + " to " + child + ": columns do not pair");
    cascades_.push_back({std::move(child), std::move(child_columns), std::move(parent_fields)});
    return *this;
}

TableDef& TableDef::view(std::string sql) {
    view_sql_ = std::move(sql);
    return *this;
}

// PostgreSQL gets a list of statements because a trigger there calls a function that has to be
// created separately.
TableDef& TableDef::trigger(std::string name, std::string sqlite_sql, std::vector<std::string> postgres_sql) {
    triggers_.push_back({std::move(name), std::move(sqlite_sql), std::move(postgres_sql)});
    return *this;
}

TableDef& TableDef::sql_name(std::string name) {
    sql_name_ = std::move(name);
    return *this;
}

// "ARC7:CustID" and "RPT:CustID" both give "CustID". The result points into the caller's text and
// is valid only as long as that is.
static std::string_view strip_label(std::string_view name, std::string_view prefix) {
    auto colon = name.find(':');
    if (colon == std::string_view::npos) return name;
    (void)prefix;  // any prefix is accepted: aliases name the same fields
    return name.substr(colon + 1);
}

// Matches the field's name or its column name without regard to case; the first declared match
// wins. The result is a position from 0, or -1, and differs from the field's number.
int TableDef::field_index(std::string_view name) const {
    auto n = strip_label(name, prefix_);
    for (size_t i = 0; i < fields_.size(); ++i)
        if (rt::equal_nocase(fields_[i].name, n) || rt::equal_nocase(fields_[i].column, n))
            return static_cast<int>(i);
    return -1;
}

const FieldDef* TableDef::find_field(std::string_view name) const {
    int i = field_index(name);
    return i < 0 ? nullptr : &fields_[i];
}

const KeyDef* TableDef::find_key(std::string_view name) const {
    auto n = strip_label(name, prefix_);
    for (auto& k : keys_)
        if (rt::equal_nocase(k.name, n)) return &k;
    return nullptr;
}

// For callers that can't go on without the key: throws where find_key would return null.
const KeyDef& TableDef::key_named(std::string_view name) const {
    if (auto* k = find_key(name)) return *k;
    throw std::out_of_range("table " + name_ + " has no key " + std::string(name));
}

// Two passes, so a primary key wins even when a unique key was declared before it. Without a
// primary key the first unique one stands in, and a table with neither throws.
const KeyDef& TableDef::primary_key() const {
    for (auto& k : keys_)
        if (k.primary) return k;
    for (auto& k : keys_)
        if (k.unique) return k;
    throw std::logic_error("table " + name_ + " has no primary key");
}

// The deleter travels with the pointer, since a void pointer alone doesn't tell how to destroy the
// record.
std::unique_ptr<void, void (*)(void*)> TableDef::new_record() const {
    return {new_(), delete_};
}

// Compares the declared fields through their getters, not the raw memory, so padding between
// members can't make equal records differ.
bool TableDef::records_equal(const void* a, const void* b) const {
    for (auto& f : fields_)
        if (!(f.get(a) == f.get(b))) return false;
    return true;
}

namespace {
// The pointers are not owned: a definition must live as long as the registry is used.
struct Registry {
    std::mutex mu;
    std::vector<const TableDef*> tables;
};
Registry& registry() {
    static Registry r;
    return r;
}
}  // namespace

void Dictionary::add(const TableDef& def) {
    auto& r = registry();
    std::lock_guard lock(r.mu);
    // Only the same object is skipped. A second definition with an equal name is added too, and
    // find goes on returning the earlier one.
    for (auto* t : r.tables)
        if (t == &def) return;
    r.tables.push_back(&def);
}

const std::vector<const TableDef*>& Dictionary::all() {
    return registry().tables;
}

const TableDef* Dictionary::find(std::string_view name) {
    // "DBA.ARCustomer" is looked up as "ARCustomer". The length test leaves a bare "DBA." as it
    // is, so the name never becomes empty.
    if (name.size() > 4 && rt::equal_nocase(name.substr(0, 4), "DBA.")) name.remove_prefix(4);
    for (auto* t : registry().tables)
        if (rt::equal_nocase(t->name(), name) || rt::equal_nocase(t->sql_name(), name)) return t;
    return nullptr;
}

namespace {
// The position in the key of the column its folded index folds: its first
// text, after the columns a list's filter fixes (a period, a kind); a kNoCase
// key's last column, after a site too; -1 without.
int folded_position(const TableDef& def, const KeyDef& k) {
    if (def.is_view()) return -1;
    // This comes before the search for the first text: a kNoCase key on a text SiteID and a text
    // name folds position 1, where the loop below would pick 0.
    if (folded_only(def, k)) return static_cast<int>(k.components.size()) - 1;
    for (size_t i = 0; i < k.components.size(); ++i)
        if (def.field_at(k.components[i].field).is_text()) return static_cast<int>(i);
    return -1;
}
}  // namespace

bool has_folded_index(const TableDef& def, const KeyDef& k) {
    return folded_position(def, k) >= 0;
}

// Lists the columns up to the folded one, that column folded, the same column plain, the rest of
// the key, then the primary key columns the key lacks. Key (PeriodID, CustName, Sys) with a
// numeric PeriodID and primary key (SiteID, Sys) gives PeriodID, folded CustName, CustName, Sys,
// SiteID. Empty when the key has no folded index.
std::vector<FoldedComponent> folded_key_components(const TableDef& def, const KeyDef& k) {
    std::vector<FoldedComponent> out;
    const int at = folded_position(def, k);
    if (at < 0) return out;
    for (int i = 0; i < at; ++i) out.push_back({k.components[i].field, k.components[i].descending, false});
    out.push_back({k.components[at].field, k.components[at].descending, true});
    // Starts at the folded column again, not after it, so that texts differing only in case, such
    // as "Abc" and "ABC", still have a fixed order.
    for (size_t i = at; i < k.components.size(); ++i)
        out.push_back({k.components[i].field, k.components[i].descending, false});
    // The primary key's columns settle the order of rows that agree in the whole key. Those
    // already present are left out, so none is repeated.
    for (auto& p : def.primary_key().components)
        if (std::none_of(k.components.begin(), k.components.end(),
                         [&](const KeyComponent& c) { return c.field == p.field; }))
            out.push_back({p.field, p.descending, false});
    return out;
}

}  // namespace af
