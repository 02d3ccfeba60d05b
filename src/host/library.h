// library.h: loading, starting, stopping and unloading the module inside the
// host, in the module's order: the load steps, DEBKO:INIT with the host's
// error reporter and INI reader, and at exit DEBKO:KILL and the unload steps.
// The host's error reporter shows each message in the UI of the thread that
// raised it; every runtime thread's file managers are given it when the
// thread starts.
#pragma once

#include <string>

#include "appframe/errors.h"

namespace host {

// The host's error reporter (process-wide).
af::ErrorClass& host_errors();

struct LibraryOptions {
    std::string database;             // "sqlite:<path>" or "postgresql:<conninfo>"
    std::string ini_directory;        // where the module's INI files live
    std::string reports_directory;    // the report templates; "" keeps the report engine's default
    std::string documents_directory;  // where prints are written before a session takes them; "" likewise
};

// Load and DEBKO:INIT; creates or upgrades the database on the way. The
// rows that forms of this host's previous run wrote as they opened and never
// saved (the host was killed) go.
void start_library(const LibraryOptions& options);
// This host's name among the hosts on its database, kept in its INI folder
// from one run to the next.
const std::string& host_id();
// DEBKO:KILL and the unload steps.
void stop_library();

}  // namespace host
