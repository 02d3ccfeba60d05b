// Bindings of controls and names to variables and record fields.
//
// A Binding reads and writes one variable as an rt::Value, converting with
// the runtime's assignment rules (a CSTRING cuts, a DECIMAL rounds to its
// scale, a LONG wraps). Window controls show and take their values through
// one; the expression evaluator reads names through a NameTable of them.
//
//   rt::Binding b(&Loc.Search);                       // any field type
//   rt::Binding c([]{ return rt::Value(RPT.TrNo.view()); }, setter);
//   rt::NameTable names;  names.bind("Loc:Entity", &Loc.Entity);
//
// Secrets (the database password, report connection values) are never
// readable by name: a binding made with Binding::secret() or a name given to
// declare_secret() is refused by NameTable::bind, and the evaluator says so.
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "runtime/decimal.h"
#include "runtime/strings.h"
#include "runtime/value.h"

namespace rt {

namespace detail {
template <class T>
concept TextField = requires(T& t, const T& c, std::string_view s) {
    { c.view() } -> std::convertible_to<std::string_view>;
    t = s;
};
// The picture a text field's size implies ("@s5" for a CSTRING<6> or a
// STRING<5>); none for other types.
template <class T>
struct implied_picture {
    static std::string get() { return {}; }
};
template <size_t N>
struct implied_picture<CSTRING<N>> {
    static std::string get() { return "@s" + std::to_string(N - 1); }
};
template <size_t N>
struct implied_picture<STRING<N>> {
    static std::string get() { return "@s" + std::to_string(N); }
};
template <class T>
concept DecimalField = !std::same_as<T, Decimal> && requires(T & t, const T& c, const Decimal& d) {
    { c.value() } -> std::convertible_to<Decimal>;
    t = d;
};
}  // namespace detail

class Binding {
  public:
    using Getter = std::function<Value()>;
    // Stores the value; false and a reason when it cannot be stored.
    using Setter = std::function<bool(const Value&, std::string* error)>;

    Binding() = default;
    Binding(Getter get, Setter set) : get_(std::move(get)), set_(std::move(set)) {}

    // A pointer to a variable or record field of any runtime type.
    template <class T>
    requires(!std::is_const_v<T>) Binding(T* field)
        : target_(field), picture_(detail::implied_picture<T>::get()) {
        get_ = [field] { return read(*field); };
        set_ = [field](const Value& v, std::string* error) { return write(*field, v, error); };
    }
    template <class T>
    Binding(const T* field) : target_(field), picture_(detail::implied_picture<T>::get()) {
        get_ = [field] { return read(*field); };
    }

    static Binding read_only(Getter get) { return Binding(std::move(get), nullptr); }
    // A binding the evaluator and the published state never read.
    template <class T>
    static Binding secret(T* field) {
        Binding b(field);
        b.secret_ = true;
        return b;
    }

    bool bound() const { return static_cast<bool>(get_); }
    bool writable() const { return static_cast<bool>(set_); }
    bool is_secret() const { return secret_; }
    // The variable's address for pointer bindings (two controls on one field), else null.
    const void* target() const { return target_; }
    // The picture the bound field's size implies; an entry that declares none
    // takes it. Empty when the field implies none.
    const std::string& picture() const { return picture_; }
    Binding& with_picture(std::string picture) {
        picture_ = std::move(picture);
        return *this;
    }

    // Null when unbound.
    Value get() const { return get_ ? get_() : Value(); }
    // False (and nothing changed) when unbound, read-only or the value does not fit.
    bool set(const Value& v, std::string* error = nullptr) const;

    // The runtime's conversions for one field type, usable on their own.
    template <class T>
    static Value read(const T& f);
    template <class T>
    static bool write(T& f, const Value& v, std::string* error);

  private:
    Getter get_;
    Setter set_;
    const void* target_ = nullptr;
    std::string picture_;
    bool secret_ = false;
};

template <class T>
Value Binding::read(const T& f) {
    if constexpr (std::same_as<T, Value>) {
        return f;
    } else if constexpr (std::same_as<T, bool>) {
        return Value::from_int(f ? 1 : 0);
    } else if constexpr (std::integral<T>) {
        return Value::from_int(static_cast<int64_t>(f));
    } else if constexpr (std::floating_point<T>) {
        return Value::from_real(static_cast<double>(f));
    } else if constexpr (std::same_as<T, Decimal>) {
        return Value::from_decimal(f);
    } else if constexpr (detail::DecimalField<T>) {
        return Value::from_decimal(f.value());
    } else if constexpr (std::same_as<T, std::string>) {
        return Value::from_text(f);
    } else if constexpr (detail::TextField<T>) {
        return Value::from_text(std::string(f.view()));
    } else {
        static_assert(sizeof(T) == 0, "no runtime conversion for this field type");
    }
}

template <class T>
bool Binding::write(T& f, const Value& v, std::string* error) {
    try {
        if constexpr (std::same_as<T, Value>) {
            f = v;
        } else if constexpr (std::same_as<T, bool>) {
            f = v.as_int() != 0;
        } else if constexpr (std::integral<T>) {
            // Assignment keeps the low bits, as the runtime's integer fields do.
            f = static_cast<T>(static_cast<uint64_t>(v.as_int()));
        } else if constexpr (std::floating_point<T>) {
            f = static_cast<T>(v.as_real());
        } else if constexpr (std::same_as<T, Decimal>) {
            f = v.as_decimal();
        } else if constexpr (detail::DecimalField<T>) {
            f = v.as_decimal();
        } else if constexpr (std::same_as<T, std::string>) {
            f = v.as_text();
        } else if constexpr (detail::TextField<T>) {
            std::string text = v.as_text();
            f = std::string_view(text);
        } else {
            static_assert(sizeof(T) == 0, "no runtime conversion for this field type");
        }
        return true;
    } catch (const DecimalError& e) {
        if (error) *error = e.what();
        return false;
    }
}

// Names are case-insensitive and taken without surrounding blanks.
std::string normalize_name(std::string_view name);

// Marks a name as a secret for the whole process ("Glo:PWD"); such a name is
// never bound and the evaluator refuses it.
void declare_secret(std::string_view name);
bool is_secret_name(std::string_view name);

// Where the evaluator finds names.
class NameScope {
  public:
    virtual ~NameScope() = default;
    // The binding of a name, or null.
    virtual const Binding* find(std::string_view name) const = 0;
};

class NameTable : public NameScope {
  public:
    // False, and nothing bound, for a secret binding, a secret name or an
    // unbound binding. Binding a name again replaces it.
    bool bind(std::string_view name, Binding b);
    template <class T>
    bool bind(std::string_view name, T* field) {
        return bind(name, Binding(field));
    }
    void unbind(std::string_view name);
    void clear() { names_.clear(); }

    const Binding* find(std::string_view name) const override;
    bool contains(std::string_view name) const { return find(name) != nullptr; }
    size_t size() const { return names_.size(); }

  private:
    std::unordered_map<std::string, Binding> names_;
};

// Several tables searched in order (the windows of a thread, top first, then
// the thread's own names).
class ScopeChain : public NameScope {
  public:
    void add(const NameScope* scope) {
        if (scope) scopes_.push_back(scope);
    }
    const Binding* find(std::string_view name) const override;

  private:
    std::vector<const NameScope*> scopes_;
};

}  // namespace rt
