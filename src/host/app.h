// app.h: the host program as a whole: its settings, the administration
// commands, and a run that starts the library, serves the browser and, on
// SIGINT or SIGTERM, closes every session and stops the library in order.
// main.cpp only parses the command line into these.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "host/server.h"

namespace host {

struct HostSettings {
    std::string database;  // "sqlite:<path>" / "postgresql:<conninfo>"; default a file in workdir
    std::string workdir = "data";
    std::string reports;  // the report templates; "" for the product's reports/ folder
    ServerOptions server;
    std::string admin_login;  // set up the first administrator
    bool demo = false;
    long demo_size = 0;
    // A database without an administrator is set up on the spot (the
    // administrator "admin" and the demo data) only when its password can be
    // had: from DEBKO_ADMIN_PASSWORD or a user at the terminal.
    bool admin_password_at_hand = false;
    // The command line that sets up an administrator on this database,
    // shown when the host refuses to serve one without.
    std::string admin_command;
};

// The login a first run sets up as administrator.
inline constexpr const char* kFirstAdmin = "admin";

// The words as one shell command line, quoted where the shell needs it.
std::string shell_command(const std::vector<std::string>& words);

// Where a password comes from: the environment value named, else the
// terminal (twice, without echo), else one line of standard input. The
// environment value is taken out of the environment at once.
using PasswordSource = std::function<std::string(const std::string& prompt)>;
PasswordSource password_source(const std::string& env_name);

// The environment value named, removed from the environment ("" when unset).
std::string take_env(const std::string& name);

// Holds the working directory for this process alone while it lives: a
// second host on it is refused, naming the process that holds it.
class WorkdirLock {
  public:
    WorkdirLock() = default;
    ~WorkdirLock();
    WorkdirLock(const WorkdirLock&) = delete;
    WorkdirLock& operator=(const WorkdirLock&) = delete;
    // False and why when another process holds it.
    bool take(const std::string& workdir, std::string* error);

  private:
    int fd_ = -1;
};

// The database setting to use: the option, else DEBKO_DATABASE, else a
// SQLite file in the working directory. A password inside a setting given
// on the command line is refused (error set, "" returned).
std::string database_setting(const std::string& option, const std::string& from_env_name,
                             const std::string& workdir, std::string* error);

// Opens the database and the rights store; runs one administration command
// (args: the command and its words) and returns the exit status.
int run_admin_command(const HostSettings& settings, const std::vector<std::string>& args,
                      const PasswordSource& passwords);

// Starts everything and serves until SIGINT or SIGTERM; returns the exit
// status. A database without an enabled administrator is first set up
// (without --admin: the administrator "admin" and, when empty, the demo
// data), else refused with the command that sets one up.
int run_host(const HostSettings& settings, const PasswordSource& passwords);

}  // namespace host
