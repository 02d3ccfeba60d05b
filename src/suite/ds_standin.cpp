// ds_standin.cpp: the recording stand-in of the access-rights start-up calls.
#include "suite/ds_standin.h"

#include <fmt/format.h>

#include <mutex>

namespace suite::standin {

namespace {

// Records the start-up calls as text instead of carrying them out: each is formatted with its
// arguments and appended, in call order, to one process-wide log. The mutex guards the list of
// calls, which tests or hosts can copy out or empty.
struct Log {
    std::mutex mutex;
    std::vector<std::string> calls;
    rt::STRING<20> app_name;
};

Log& log() {
    static Log l;
    return l;
}

void record(std::string call) {
    auto& l = log();
    std::lock_guard lock(l.mutex);
    l.calls.push_back(std::move(call));
}

}  // namespace

void ds_SetPath(std::string_view path, std::string_view second, std::string_view third) {
    record(fmt::format("ds_SetPath({},{},{})", path, second, third));
}

void ds_SetDefaultFont(std::string_view typeface, rt::LONG size, rt::LONG weight, rt::LONG colour,
                       rt::LONG style, rt::LONG charset) {
    record(
        fmt::format("ds_SetDefaultFont({},{},{},{},{},{})", typeface, size, weight, colour, style, charset));
}

void ds_CloseTables() {
    record("ds_CloseTables()");
}

// Hands out a reference to the shared text without the mutex, so threads must order their own
// access; clear_ds_calls leaves this text alone.
rt::STRING<20>& AppNameDesc() {
    return log().app_name;
}

std::vector<std::string> ds_calls() {
    auto& l = log();
    std::lock_guard lock(l.mutex);
    return l.calls;
}

void clear_ds_calls() {
    auto& l = log();
    std::lock_guard lock(l.mutex);
    l.calls.clear();
}

}  // namespace suite::standin
