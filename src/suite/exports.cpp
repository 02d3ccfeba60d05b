// exports.cpp: the export table (see exports.h).
#include "suite/exports.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "runtime/strings.h"

namespace suite {

namespace {
struct Table {
    std::mutex mutex;
    std::map<std::string, ExportedProcedure, std::less<>> by_name;  // decorated, upper case
};
Table& table() {
    static Table t;
    return t;
}
}  // namespace

ExportRegistration::ExportRegistration(std::vector<ExportedProcedure> procedures) {
    Table& t = table();
    std::lock_guard lock(t.mutex);
    for (auto& p : procedures) {
        // A folder may give either way of opening; the other is made from it,
        // so that a caller following the codes never meets an empty one.
        if (!p.call && p.invoke) p.call = [invoke = p.invoke] { invoke({}); };
        if (!p.invoke && p.call)
            p.invoke = [call = p.call](std::span<const rt::Value>) {
                call();
                return rt::Value();
            };
        std::string key = decorated_name(p.name, p.codes);
        t.by_name[key] = std::move(p);
    }
}

namespace {
const rt::Value* arg(std::span<const rt::Value> args, size_t i) {
    return i < args.size() && !args[i].is_null() ? &args[i] : nullptr;
}
}  // namespace

std::string export_text(std::span<const rt::Value> args, size_t i) {
    const rt::Value* v = arg(args, i);
    return v ? std::string(rt::clip(v->as_text())) : std::string();
}

rt::LONG export_long(std::span<const rt::Value> args, size_t i) {
    const rt::Value* v = arg(args, i);
    return v ? static_cast<rt::LONG>(v->as_int()) : 0;
}

rt::REAL export_real(std::span<const rt::Value> args, size_t i) {
    const rt::Value* v = arg(args, i);
    return v ? v->as_real() : 0;
}

rt::LONG export_date(std::span<const rt::Value> args, size_t i) {
    const rt::Value* v = arg(args, i);
    return v ? v->as_date() : 0;
}

std::string decorated_name(std::string_view procedure, std::string_view codes) {
    return rt::upper(rt::clip(procedure)) + "@F" + std::string(codes);
}

const ExportedProcedure* find_export(std::string_view decorated) {
    Table& t = table();
    std::lock_guard lock(t.mutex);
    // The parameter codes keep their case ("Osb"); the name is compared in upper case.
    std::string_view d = rt::clip(decorated);
    size_t at = rt::upper(d).find("@F");
    std::string key =
        at == std::string::npos ? rt::upper(d) : rt::upper(d.substr(0, at)) + std::string(d.substr(at));
    if (at != std::string::npos) key[at + 1] = 'F';
    auto it = t.by_name.find(key);
    return it == t.by_name.end() ? nullptr : &it->second;
}

std::vector<std::string> exported_names() {
    Table& t = table();
    std::lock_guard lock(t.mutex);
    std::vector<std::string> names;
    for (const auto& [name, p] : t.by_name) names.push_back(name);
    return names;
}

}  // namespace suite
