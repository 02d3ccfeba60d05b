// dict.h: the data dictionary. A table is declared once (SQL name, record prefix,
// fields with their runtime types, keys, references) and everything else is derived
// from that declaration: DDL, record-buffer copying, SQL mapping, field labels such
// as "RPT1:TrType" for lists and control binding.
//
// A declaration reads like the data-model tables it comes from:
//
//   struct RPTRTYPE_Record { rt::CSTRING<6> TrType; rt::SHORT TransCode = 0; ... };
//   const af::TableDef& RPTRTYPE_def() {
//       using R = RPTRTYPE_Record;
//       static const af::TableDef def = af::TableDef::of<R>("RPTRTYPE", "RPT1")
//           .AF_FIELD(TrType)
//           .AF_FIELD(TransCode)
//           .key("PK", {"TrType"}, af::kUnique | af::kPrimary);
//       return def;
//   }
//
// AF_FIELD(X) (AF_DATE, AF_TIME) names the member once: the field takes the
// member's name, inside a declaration where R is the record type.
//
// Keys: every column by which a row refers to a document by its number (a
// return's invoice, the document a line was copied from, an order or shipment
// number) is declared as a key, so that renumbering a document and finding what
// refers to it are index lookups, never a scan of the table; so is every sort
// order a list declares. The schema makes each key an index on both engines, on
// an existing database too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "db/column_type.h"
#include "db/connection.h"
#include "runtime/date.h"
#include "runtime/decimal.h"
#include "runtime/strings.h"
#include "runtime/types.h"
#include "runtime/value.h"

namespace af {

enum class FieldKind {
    CString,
    String,
    Byte,
    Short,
    UShort,
    Long,
    ULong,
    Real,
    Decimal,
    Date,
    Time,
    DateTime
};

struct FieldDef {
    std::string name;    // as the record names it: "TrType"
    std::string column;  // SQL column name; the name unless declared otherwise
    FieldKind kind = FieldKind::Long;
    int size = 0;   // characters of a CSTRING/STRING (the declared n), digits of a DECIMAL
    int scale = 0;  // places of a DECIMAL
    // Position in the record, from 1. A date-time field takes four: itself,
    // the group laid over it and its date and time parts.
    int number = 0;
    rt::Value (*get)(const void* rec) = nullptr;
    void (*set)(void* rec, const rt::Value& v) = nullptr;
    void (*clear)(void* rec) = nullptr;

    // The value kind the database layer reads this field as.
    rt::Value::Kind value_kind() const;
    // The column kind the schema declares it as.
    db::ColumnKind column_kind() const;
    // Characters the field holds: a CSTRING(n) n-1 (at least 1), a STRING(n) n; 0 for other kinds.
    int text_length() const;
    bool is_text() const { return kind == FieldKind::CString || kind == FieldKind::String; }
};

enum KeyFlags : unsigned { kNone = 0, kUnique = 1, kPrimary = 2, kAutoNumber = 4, kNoCase = 8 };

struct KeyComponent {
    int field = 0;  // index into TableDef::fields
    bool descending = false;
};

struct KeyDef {
    std::string name;  // "PK", "KEY1", "FK_EntityID"; the label is prefix + ":" + name
    std::vector<KeyComponent> components;
    bool unique = false;
    bool primary = false;
    bool autonumber = false;  // the last component takes the next free value within the leading ones
};

// A reference FK_<child>_REF_<parent>: child columns name a parent key.
struct ReferenceDef {
    std::string name;
    std::vector<int> fields;  // in this table
    std::string parent;       // table name
    std::vector<std::string> parent_columns;
    bool cascade_delete = false;  // side rows removed with their parent
};

// Rows of another table that name a row of this one: while any do, the row is
// not deleted. The message says how many: "Cannot delete: 3 sales
// representatives are under this supervisor."
struct Dependents {
    std::string one;       // "sales representative is"
    std::string many;      // "sales representatives are"
    std::string relation;  // "under this supervisor"
};

struct RestrictDef {
    std::string child;                       // table name
    std::vector<std::string> child_columns;  // naming this table's ...
    std::vector<std::string> parent_fields;  // ... fields; the primary key when empty
    Dependents dependents;
    // "Cannot delete: <n> <one|many> <relation>."
    std::string message(int64_t n) const;
    // "Cannot change the code: <n> <one|many> <relation>."
    std::string change_message(int64_t n) const;
};

// Rows of a side table that only describe a row of this one: they go with it.
struct CascadeDef {
    std::string child;
    std::vector<std::string> child_columns;
    std::vector<std::string> parent_fields;  // the primary key when empty
};

// A field whose value, when not empty, must be a row of another table: the
// file manager's field validation by number checks it.
struct LookupDef {
    int field = 0;      // index into TableDef::fields
    std::string table;  // the table holding the values
    std::string column;
};

// This table's rows describe a row of `parent` (a customer's side rows): the
// parent's relation manager deletes them with it and carries them to its new
// key when that changes. Declared by the side table, so the parent's
// declaration need not know it.
struct SideOfDef {
    std::string parent;                      // table name
    std::vector<std::string> columns;        // in this table, naming ...
    std::vector<std::string> parent_fields;  // ... the parent's fields; its primary key when empty
};

class TableDef {
  public:
    template <class Rec>
    static TableDef of(std::string name, std::string prefix);

    // Declares the next field; kind and size follow from the member's type.
    template <auto Member>
    TableDef& field(std::string name, std::string column = {});
    // A LONG member holding a day number or a time.
    template <auto Member>
    TableDef& date(std::string name, std::string column = {});
    template <auto Member>
    TableDef& time(std::string name, std::string column = {});

    TableDef& key(std::string name, std::vector<std::string> fields, unsigned flags = kNone);
    TableDef& references(std::string name, std::vector<std::string> fields, std::string parent,
                         std::vector<std::string> parent_columns, bool cascade_delete = false);
    // Deleting a row through the relation manager: refused while rows of
    // `child` name it; rows of a side table removed with it. Both in the
    // transaction of the delete.
    TableDef& restrict_delete(std::string child, std::vector<std::string> child_columns,
                              Dependents dependents, std::vector<std::string> parent_fields = {});
    TableDef& cascade_delete(std::string child, std::vector<std::string> child_columns,
                             std::vector<std::string> parent_fields = {});
    TableDef& must_exist_in(std::string field, std::string table, std::string column);
    const LookupDef* lookup_of(int field_index) const;
    TableDef& side_of(std::string parent, std::vector<std::string> columns,
                      std::vector<std::string> parent_fields = {});
    const std::vector<RestrictDef>& restricts() const { return restricts_; }
    const std::vector<SideOfDef>& sides_of() const { return sides_of_; }
    const std::vector<CascadeDef>& cascades() const { return cascades_; }
    // Views are read only; `sql` is the view's SELECT.
    TableDef& view(std::string sql);
    // Upkeep the database does itself (a trigger keeping a total or a flag), so
    // writes made by SQL text keep it too: statements run after the table is
    // created, one text per engine. `name` is the trigger's name (made anew at
    // each upgrade).
    TableDef& trigger(std::string name, std::string sqlite_sql, std::vector<std::string> postgres_sql);
    struct Trigger {
        std::string name, sqlite_sql;
        std::vector<std::string> postgres_sql;
    };
    const std::vector<Trigger>& triggers() const { return triggers_; }
    TableDef& sql_name(std::string name);

    const std::string& name() const { return name_; }
    const std::string& prefix() const { return prefix_; }
    const std::string& sql_name() const { return sql_name_; }
    bool is_view() const { return !view_sql_.empty(); }
    const std::string& view_sql() const { return view_sql_; }
    const std::vector<FieldDef>& fields() const { return fields_; }
    const std::vector<KeyDef>& keys() const { return keys_; }
    const std::vector<ReferenceDef>& references() const { return refs_; }

    // Field by name, column or label ("TrType", "RPT1:TrType"), whatever the case; -1 if none.
    int field_index(std::string_view name) const;
    const FieldDef& field_at(int index) const { return fields_.at(index); }
    const FieldDef* find_field(std::string_view name) const;
    // The field at a record position (the date-time field for its parts); null if none.
    const FieldDef* field_by_number(int number) const;
    // Key by name or label ("PK", "RPT1:PK"), whatever the case.
    const KeyDef* find_key(std::string_view name) const;
    const KeyDef& key_named(std::string_view name) const;  // throws std::out_of_range
    const KeyDef& primary_key() const;

    // Record buffers of this table's type, handled without knowing it.
    size_t record_size() const { return record_size_; }
    std::unique_ptr<void, void (*)(void*)> new_record() const;
    void clear_record(void* rec) const { clear_(rec); }
    void copy_record(void* to, const void* from) const { copy_(to, from); }
    bool records_equal(const void* a, const void* b) const;

    std::string qualified_name() const { return "DBA." + sql_name_; }

  private:
    std::string name_, prefix_, sql_name_, view_sql_;
    std::vector<FieldDef> fields_;
    std::vector<KeyDef> keys_;
    std::vector<ReferenceDef> refs_;
    std::vector<Trigger> triggers_;
    std::vector<RestrictDef> restricts_;
    std::vector<CascadeDef> cascades_;
    std::vector<SideOfDef> sides_of_;
    std::vector<LookupDef> lookups_;
    size_t record_size_ = 0;
    void* (*new_)() = nullptr;
    void (*delete_)(void*) = nullptr;
    void (*clear_)(void*) = nullptr;
    void (*copy_)(void*, const void*) = nullptr;

    TableDef& add_field(FieldDef f);
};

// A list sorts by its first column without regard to case where that is a
// text: a key holding a text has a second index, its first text folded after
// the columns before it (a filter fixes them), then the key's columns and the
// primary key, so that texts equal but for case keep one order.
struct FoldedComponent {
    int field = 0;
    bool descending = false;
    bool folded = false;  // lower(column)
};
bool has_folded_index(const TableDef& def, const KeyDef& k);
std::vector<FoldedComponent> folded_key_components(const TableDef& def, const KeyDef& k);

// Every table and view the program declares, in the order of registration; the
// schema is created from it.
class Dictionary {
  public:
    static void add(const TableDef& def);
    static const std::vector<const TableDef*>& all();
    static const TableDef* find(std::string_view name);  // by table name or SQL name, any case
};

// Registers a declaration with the dictionary when the program starts.
struct Register {
    explicit Register(const TableDef& def) { Dictionary::add(def); }
};

// A field named after its member of the record type R.
#define AF_FIELD(member) field<&R::member>(#member)
#define AF_DATE(member) date<&R::member>(#member)
#define AF_TIME(member) time<&R::member>(#member)

// ---- implementation of the templates --------------------------------------------------------

namespace detail {

template <class T>
struct member_traits;
template <class C, class T>
struct member_traits<T C::*> {
    using record = C;
    using type = T;
};

template <class T>
struct is_cstring : std::false_type {};
template <size_t N>
struct is_cstring<rt::CSTRING<N>> : std::true_type {
    static constexpr int size = static_cast<int>(N);
};
template <class T>
struct is_string : std::false_type {};
template <size_t N>
struct is_string<rt::STRING<N>> : std::true_type {
    static constexpr int size = static_cast<int>(N);
};
template <class T>
struct is_decimal : std::false_type {};
template <int P, int S>
struct is_decimal<rt::DECIMAL<P, S>> : std::true_type {
    static constexpr int precision = P;
    static constexpr int scale = S;
};

template <class T>
constexpr FieldKind kind_of() {
    if constexpr (is_cstring<T>::value)
        return FieldKind::CString;
    else if constexpr (is_string<T>::value)
        return FieldKind::String;
    else if constexpr (is_decimal<T>::value)
        return FieldKind::Decimal;
    else if constexpr (std::is_same_v<T, rt::DateTimePair>)
        return FieldKind::DateTime;
    else if constexpr (std::is_same_v<T, uint8_t>)
        return FieldKind::Byte;
    else if constexpr (std::is_same_v<T, int16_t>)
        return FieldKind::Short;
    else if constexpr (std::is_same_v<T, uint16_t>)
        return FieldKind::UShort;
    else if constexpr (std::is_same_v<T, int32_t>)
        return FieldKind::Long;
    else if constexpr (std::is_same_v<T, uint32_t>)
        return FieldKind::ULong;
    else if constexpr (std::is_same_v<T, double>)
        return FieldKind::Real;
    else
        static_assert(sizeof(T) == 0, "field type not known to the dictionary");
}

rt::Value text_value(std::string_view s);

template <auto Member>
rt::Value get_field(const void* rec) {
    using Tr = member_traits<decltype(Member)>;
    using T = typename Tr::type;
    const auto& f = static_cast<const typename Tr::record*>(rec)->*Member;
    if constexpr (is_cstring<T>::value || is_string<T>::value)
        return text_value(f.trimmed());
    else if constexpr (is_decimal<T>::value)
        return rt::Value::from_decimal(rt::Decimal(f));
    else if constexpr (std::is_same_v<T, rt::DateTimePair>)
        return rt::Value::from_datetime(f.date, f.time);
    else if constexpr (std::is_same_v<T, double>)
        return rt::Value::from_real(f);
    else
        return rt::Value::from_int(static_cast<int64_t>(f));
}

template <auto Member>
void set_field(void* rec, const rt::Value& v) {
    using Tr = member_traits<decltype(Member)>;
    using T = typename Tr::type;
    auto& f = static_cast<typename Tr::record*>(rec)->*Member;
    if constexpr (is_cstring<T>::value || is_string<T>::value)
        f = v.as_text();
    else if constexpr (is_decimal<T>::value)
        f = v.as_decimal();
    else if constexpr (std::is_same_v<T, rt::DateTimePair>)
        f = v.datetime();
    else if constexpr (std::is_same_v<T, double>)
        f = v.as_real();
    else if constexpr (std::is_same_v<T, int32_t>) {
        // A date or time field reads its day or time number; others convert as numbers.
        if (v.kind() == rt::Value::Kind::Date)
            f = v.as_date();
        else if (v.kind() == rt::Value::Kind::Time)
            f = v.as_time();
        else
            f = static_cast<T>(v.as_int());
    } else
        f = static_cast<T>(v.as_int());
}

template <auto Member>
void clear_field(void* rec) {
    using Tr = member_traits<decltype(Member)>;
    using T = typename Tr::type;
    auto& f = static_cast<typename Tr::record*>(rec)->*Member;
    f = T{};
}

}  // namespace detail

template <class Rec>
TableDef TableDef::of(std::string name, std::string prefix) {
    static_assert(std::is_default_constructible_v<Rec> && std::is_copy_assignable_v<Rec>);
    TableDef d;
    d.name_ = name;
    d.sql_name_ = std::move(name);
    d.prefix_ = std::move(prefix);
    d.record_size_ = sizeof(Rec);
    d.new_ = [] { return static_cast<void*>(new Rec()); };
    d.delete_ = [](void* p) { delete static_cast<Rec*>(p); };
    d.clear_ = [](void* p) { *static_cast<Rec*>(p) = Rec(); };
    d.copy_ = [](void* to, const void* from) { *static_cast<Rec*>(to) = *static_cast<const Rec*>(from); };
    return d;
}

template <auto Member>
TableDef& TableDef::field(std::string name, std::string column) {
    using T = typename detail::member_traits<decltype(Member)>::type;
    FieldDef f;
    f.name = std::move(name);
    f.column = column.empty() ? f.name : std::move(column);
    f.kind = detail::kind_of<T>();
    if constexpr (detail::is_cstring<T>::value) f.size = detail::is_cstring<T>::size;
    if constexpr (detail::is_string<T>::value) f.size = detail::is_string<T>::size;
    if constexpr (detail::is_decimal<T>::value) {
        f.size = detail::is_decimal<T>::precision;
        f.scale = detail::is_decimal<T>::scale;
    }
    f.get = &detail::get_field<Member>;
    f.set = &detail::set_field<Member>;
    f.clear = &detail::clear_field<Member>;
    return add_field(std::move(f));
}

template <auto Member>
TableDef& TableDef::date(std::string name, std::string column) {
    using T = typename detail::member_traits<decltype(Member)>::type;
    static_assert(std::is_same_v<T, int32_t>, "a date field is a LONG");
    field<Member>(std::move(name), std::move(column));
    fields_.back().kind = FieldKind::Date;
    fields_.back().get = [](const void* rec) {
        return rt::Value::from_date(detail::get_field<Member>(rec).as_int());
    };
    return *this;
}

template <auto Member>
TableDef& TableDef::time(std::string name, std::string column) {
    using T = typename detail::member_traits<decltype(Member)>::type;
    static_assert(std::is_same_v<T, int32_t>, "a time field is a LONG");
    field<Member>(std::move(name), std::move(column));
    fields_.back().kind = FieldKind::Time;
    fields_.back().get = [](const void* rec) {
        return rt::Value::from_time(detail::get_field<Member>(rec).as_int());
    };
    return *this;
}

}  // namespace af
