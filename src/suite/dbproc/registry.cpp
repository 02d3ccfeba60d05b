// registry.cpp: the table of DBA objects by name.
#include "suite/dbproc/registry.h"

#include <map>
#include <mutex>
#include <set>

#include "appframe/filemanager.h"

namespace suite::dbproc {

namespace {
// Keeps the database objects in one process-wide table, keyed by normalized name, with the names
// of the self-committing runs and the list of SQL functions beside it. Defining and finding go
// through key_of, so every spelling of a name meets the same entry, and they hold the mutex while
// they touch the table.
struct Objects {
    std::mutex mu;
    std::map<std::string, Proc> procs;  // upper-case names
    std::set<std::string> runs;
    std::vector<db::SqlFunction> functions;
};
Objects& objects() {
    static Objects o;
    return o;
}

// Strips the owner and folds case: dba.GetConfig and "DBA".GetConfig both become GETCONFIG.
std::string key_of(std::string_view name) {
    if (name.size() > 4 && rt::equal_nocase(name.substr(0, 4), "DBA.")) name.remove_prefix(4);
    if (name.size() > 6 && rt::equal_nocase(name.substr(0, 6), "\"DBA\".")) name.remove_prefix(6);
    return rt::upper(name);
}
}  // namespace

void define(std::string name, Proc proc) {
    auto& o = objects();
    std::lock_guard lock(o.mu);
    o.procs[key_of(name)] = std::move(proc);
}

void define_run(std::string name, Proc proc) {
    auto& o = objects();
    std::lock_guard lock(o.mu);
    o.runs.insert(key_of(name));
    o.procs[key_of(name)] = std::move(proc);
}

bool is_run(std::string_view name) {
    auto& o = objects();
    std::lock_guard lock(o.mu);
    return o.runs.count(key_of(name)) > 0;
}

const Proc* find(std::string_view name) {
    auto& o = objects();
    std::lock_guard lock(o.mu);
    auto it = o.procs.find(key_of(name));
    // The pointer stays good while other names are added, because a std::map does not move its
    // elements.
    return it == o.procs.end() ? nullptr : &it->second;
}

void define_sql_function(db::SqlFunction f) {
    auto& o = objects();
    std::lock_guard lock(o.mu);
    // Name and arity together identify a function, so overloads with different argument counts
    // coexist.
    for (auto& g : o.functions)
        if (rt::equal_nocase(g.name, f.name) && g.arity == f.arity) {
            g = std::move(f);
            return;
        }
    o.functions.push_back(std::move(f));
}

const std::vector<db::SqlFunction>& sql_functions() {
    return objects().functions;
}

}  // namespace suite::dbproc
