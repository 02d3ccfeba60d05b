// library.cpp: the module's life inside the host (see library.h).
#include "host/library.h"

#include <mutex>

#include "appframe/filemanager.h"
#include "appframe/iniclass.h"
#include "db/connection.h"
#include "debko/frame/library.h"
#include "debko/module.h"
#include "runtime/ini.h"
#include "runtime/message.h"
#include "runtime/thread.h"
#include "suite/crystalrpt.h"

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

namespace {
// The host's INI reader, handed to DEBKO:INIT.
af::INIClass& host_ini() {
    static af::INIClass ini;
    return ini;
}
}  // namespace

void start_library(const LibraryOptions& options) {
    static std::once_flag hooks;
    std::call_once(hooks,
                   [] { rt::on_thread_start([] { af::TableBase::use_errors_on_thread(&host_errors()); }); });
    rt::IniFiles::set_directory(options.ini_directory);
    if (!options.reports_directory.empty()) suite::set_reports_folder(options.reports_directory);
    if (!options.documents_directory.empty()) suite::set_documents_folder(options.documents_directory);
    debko::start_module(options.database);
    debko::library_load();
    if (!host_ini().initialised()) host_ini().INIT("debko.INI", 0, 0);
    debko::DEBKO_INIT(&host_errors(), &host_ini());
}

void stop_library() {
    debko::DEBKO_KILL();
    debko::library_unload();
    af::close_connection();
}

}  // namespace host
