// library.cpp: the module's life inside the host (see library.h).
#include "host/library.h"

#include <mutex>

#include "appframe/filemanager.h"
#include "appframe/schema.h"
#include "db/connection.h"
#include "runtime/ini.h"
#include "runtime/message.h"
#include "runtime/thread.h"
#include "suite/dbproc/registry.h"

namespace host {

af::ErrorClass& host_errors() {
    static af::ErrorClass errors = [] {
        af::ErrorClass e;
        // Shown on the thread that raised it, over that thread's windows.
        e.set_sink([](const af::ErrorClass::Shown& s) { rt::message(s.text, s.title, rt::Icon::Hand); });
        return e;
    }();
    return errors;
}

void start_library(const LibraryOptions& options) {
    static std::once_flag hooks;
    std::call_once(hooks, [] {
        rt::on_thread_start([] { af::TableBase::use_errors_on_thread(&host_errors()); });
    });
    rt::IniFiles::set_directory(options.ini_directory);
    af::set_database(options.database);
    suite::dbproc::register_all();
    af::upgrade_schema(af::connection());
    // The module's own load steps and DEBKO:INIT come with its frame; until
    // then the host's reporter serves the calling thread's file managers.
    af::TableBase::use_errors_on_thread(&host_errors());
}

void stop_library() {
    // DEBKO:KILL and the unload steps come with the module's frame.
    af::close_connection();
}

}  // namespace host
