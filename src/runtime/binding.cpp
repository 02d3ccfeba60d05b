// Bindings and name tables (see binding.h). The secret names are the one
// process-wide table here; name tables themselves belong to their window or
// thread.
#include "runtime/binding.h"

#include <mutex>
#include <set>

namespace rt {

namespace {

// Stores and finds names in one normalized spelling and keeps secret ones out of the name tables.
// declare_secret has to run before a name is bound, because bind checks the secret names only at
// that moment and find does not check again.
struct SecretNames {
    std::mutex mutex;
    std::set<std::string> names;
};

SecretNames& secret_names() {
    // Built on first use, which C++ makes thread-safe, so declare_secret also works during static
    // initialization.
    static SecretNames s;
    return s;
}

}  // namespace

bool Binding::set(const Value& v, std::string* error) const {
    if (!set_) {
        if (error) *error = bound() ? "the value cannot be changed" : "nothing is bound";
        return false;
    }
    return set_(v, error);
}

std::string normalize_name(std::string_view name) {
    size_t b = 0, e = name.size();
    while (b < e && (name[b] == ' ' || name[b] == '\t')) ++b;
    while (e > b && (name[e - 1] == ' ' || name[e - 1] == '\t')) --e;
    std::string out(name.substr(b, e - b));
    // Only ASCII letters change: " Glo:Pwd" becomes "GLO:PWD", other bytes stay.
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

void declare_secret(std::string_view name) {
    SecretNames& s = secret_names();
    std::lock_guard lock(s.mutex);
    s.names.insert(normalize_name(name));
}

bool is_secret_name(std::string_view name) {
    SecretNames& s = secret_names();
    std::string key = normalize_name(name);
    std::lock_guard lock(s.mutex);
    return s.names.count(key) != 0;
}

bool NameTable::bind(std::string_view name, Binding b) {
    std::string key = normalize_name(name);
    // A name of blanks only normalizes to an empty key and is refused; any refusal leaves an
    // earlier binding of the name in place.
    if (key.empty() || !b.bound() || b.is_secret() || is_secret_name(key)) return false;
    names_[std::move(key)] = std::move(b);
    return true;
}

void NameTable::unbind(std::string_view name) {
    names_.erase(normalize_name(name));
}

// The pointer is into the table and ends with unbind or clear.
const Binding* NameTable::find(std::string_view name) const {
    auto it = names_.find(normalize_name(name));
    return it == names_.end() ? nullptr : &it->second;
}

const Binding* ScopeChain::find(std::string_view name) const {
    // The first hit wins, so a scope added earlier hides the same name in later ones.
    for (const NameScope* s : scopes_)
        if (const Binding* b = s->find(name)) return b;
    return nullptr;
}

}  // namespace rt
