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
        std::string key = decorated_name(p.name);
        t.by_name[key] = std::move(p);
    }
}

std::string decorated_name(std::string_view procedure) {
    return rt::upper(rt::clip(procedure)) + "@F";
}

const ExportedProcedure* find_export(std::string_view decorated) {
    Table& t = table();
    std::lock_guard lock(t.mutex);
    auto it = t.by_name.find(rt::upper(rt::clip(decorated)));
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
