// library.cpp: the module's life inside the host (see library.h).
#include "host/library.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>

#include "appframe/filemanager.h"
#include "appframe/iniclass.h"
#include "appframe/provisional.h"
#include "db/connection.h"
#include "debko/frame/library.h"
#include "debko/module.h"
#include "host/login.h"
#include "host/session.h"
#include "runtime/ini.h"
#include "runtime/message.h"
#include "runtime/thread.h"
#include "suite/crystalrpt.h"

namespace host {

// Built once, on first use, and the same object from then on; threads keep its address, so it has
// to last as long as the process.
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
    // Outlives stop_library, which is why start_library asks whether it is already initialised.
    static af::INIClass ini;
    return ini;
}
}  // namespace

namespace {
std::mutex g_host_mutex;
std::string g_host_id;

// Only a first line of exactly 16 characters is taken as the id; a missing, empty or shorter one
// is replaced by a new id, written back for the next run. Losing the file makes this a different
// host to the database, so rows held under the old id are no longer matched.
std::string read_host_id(const std::string& folder) {
    namespace fs = std::filesystem;
    fs::path file = fs::path(folder.empty() ? "." : folder) / "debko-host.id";
    std::string id;
    if (std::ifstream in(file); in) std::getline(in, id);
    if (id.size() == 16) return id;
    id = new_token().substr(0, 16);
    std::ofstream(file) << id << "\n";
    return id;
}
}  // namespace

// Empty until start_library has read the id.
const std::string& host_id() {
    std::lock_guard lock(g_host_mutex);
    return g_host_id;
}

void start_library(const LibraryOptions& options) {
    static std::once_flag hooks;
    // The hooks belong to the process, so a second start must not register them again.
    std::call_once(hooks, [] {
        rt::on_thread_start([] { af::TableBase::use_errors_on_thread(&host_errors()); });
        // Asked at the time a holder is needed, so it follows the login then on the thread;
        // outside a session the holder is empty.
        af::set_row_holder_source([] {
            auto ctx = current_login();
            return ctx ? ctx->row_holder : std::string();
        });
    });
    {
        std::lock_guard lock(g_host_mutex);
        g_host_id = read_host_id(options.ini_directory);
    }
    // Set before the module starts and before INIT names its INI file, so both work in this
    // folder.
    rt::IniFiles::set_directory(options.ini_directory);
    if (!options.reports_directory.empty()) suite::set_reports_folder(options.reports_directory);
    if (!options.documents_directory.empty()) suite::set_documents_folder(options.documents_directory);
    debko::start_module(options.database);
    debko::library_load();
    if (!host_ini().initialised()) host_ini().INIT("debko.INI", 0, 0);
    debko::DEBKO_INIT(&host_errors(), &host_ini());
    // Needs the open database and the id read above. A failure here is only reported: leftover
    // rows are no reason to refuse to start.
    try {
        if (int n = af::remove_provisional(host_id(), true))
            std::cerr << "debko-host: " << n << " unsaved form rows of the previous run removed" << std::endl;
    } catch (const std::exception& e) {
        std::cerr << "debko-host: unsaved form rows of the previous run stay: " << e.what() << std::endl;
    }
}

// Undoes the start in reverse, KILL before unload, with the connection closed last so that both
// steps can still use it.
void stop_library() {
    debko::DEBKO_KILL();
    debko::library_unload();
    af::close_connection();
}

}  // namespace host
