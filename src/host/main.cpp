// main.cpp: the debko-host command line (see app.h for what it runs).
#include <unistd.h>
#include <CLI/CLI.hpp>

#include <cstdlib>
#include <iostream>

#include "host/app.h"
#include "runtime/date.h"
#include "suite/crystalrpt.h"

// Turns the command line into one HostSettings and then either runs a single administration
// command or serves. Defaults go into the settings first, CLI11 overwrites them while parsing, and
// the values that depend on parsed ones (session timeout, the command shown for a missing
// administrator, the database setting) are worked out afterwards. The exit status is 2 for an
// unknown time zone or an unusable database setting and 1 for an exception; otherwise it comes
// from CLI11 or from the function that was run.
int main(int argc, char** argv) {
    host::HostSettings s;
    std::string database, database_env;
    int timeout_minutes = 30;
    s.server.web_dir = DEBKO_WEB_DIR;
    CLI::App app{"DEBKO host: keeps the data, runs the module and shows its windows in a browser."};
    app.add_option("--database", database,
                   "Database: a SQLite file (default debko.db in the working directory) or "
                   "postgresql:<conninfo> without a password");
    app.add_option("--database-env", database_env,
                   "Name of an environment value holding the database setting (default DEBKO_DATABASE)");
    app.add_option("--address", s.server.address, "Address to listen on")->capture_default_str();
    app.add_option("--port", s.server.port, "Port to listen on (0: any free port)")->capture_default_str();
    app.add_option("--workdir", s.workdir, "Working directory: the module's INI files, prints, the database")
        ->capture_default_str();
    app.add_option("--web", s.server.web_dir, "Folder of the browser client")->capture_default_str();
    // Set before the option is declared, because capture_default_str copies the value held at that
    // moment into the help text.
    s.reports = suite::default_reports_folder().string();
    app.add_option("--reports", s.reports, "Folder of the report templates")->capture_default_str();
    app.add_option("--tls-cert", s.server.tls_cert, "Certificate file (HTTPS; required off loopback)");
    app.add_option("--tls-key", s.server.tls_key, "Key file of the certificate");
    app.add_option("--session-timeout", timeout_minutes,
                   "Minutes a session may wait for input before it ends")
        ->capture_default_str();
    app.add_option(
        "--admin", s.admin_login,
        "Set up the first administrator with this login; the password is read from DEBKO_ADMIN_PASSWORD, "
        "the terminal or standard input");
    app.add_flag("--demo", s.demo, "Fill a new database with demo data (logins clerk, accountant, trainee)");
    app.add_option("--demo-size", s.demo_size, "Number of demo documents, for benchmarks");
    std::string time_zone;
    app.add_option("--time-zone", time_zone,
                   "Time zone of the dates and times the program stamps (an IANA name such as Asia/Jakarta; "
                   "default the machine's)");
    // Positional words gather here, so "user-level clerk 2" arrives as three elements; an empty
    // vector means serving.
    std::vector<std::string> command;
    app.add_option("command", command,
                   "An administration command instead of serving: users | user-add LOGIN [LEVEL [GROUP]] | "
                   "user-password LOGIN | user-enable LOGIN | user-disable LOGIN | user-level LOGIN N | "
                   "user-group LOGIN GROUP | user-ranges LOGIN SITE1 SITE2 ENTITY1 ENTITY2 | "
                   "user-sites LOGIN SITE... | user-entities LOGIN ENTITY... | grant LOGIN NAME ITEM | "
                   "withdraw LOGIN NAME ITEM | group-grant GROUP NAME ITEM | group-withdraw GROUP NAME ITEM "
                   "(passwords from DEBKO_PASSWORD, the terminal or standard input)");
    // The macro returns from main itself on a parse error or --help, so the code below sees only a
    // completed parse.
    CLI11_PARSE(app, argc, argv);
    s.server.session_timeout = std::chrono::minutes(timeout_minutes);
    // What chooses the database goes into the command shown for a missing administrator.
    std::vector<std::string> admin_words = {argv[0]};
    // Only options given on the command line are repeated: with --workdir /srv alone the words are
    // argv[0], --workdir, /srv, --admin and the first administrator's login. The pairs point at
    // the parsed strings, so the loop has to stay below the parse.
    for (auto [name, value] : {std::pair{"--workdir", &s.workdir}, std::pair{"--database", &database},
                               std::pair{"--database-env", &database_env}})
        if (app.count(name) > 0) admin_words.insert(admin_words.end(), {name, *value});
    admin_words.insert(admin_words.end(), {"--admin", host::kFirstAdmin});
    s.admin_command = host::shell_command(admin_words);
    // A password counts as at hand when the variable is set and not empty, or when standard input
    // is a terminal where it can be typed; piped input alone does not set the flag.
    if (const char* p = std::getenv("DEBKO_ADMIN_PASSWORD"); (p && *p) || isatty(STDIN_FILENO))
        s.admin_password_at_hand = true;
    // Runs before the command or the host starts, so that the zone is in place for both; an
    // omitted option leaves it untouched.
    if (!time_zone.empty() && !rt::set_time_zone(time_zone)) {
        std::cerr << "debko-host: unknown time zone \"" << time_zone
                  << "\" (give an IANA name such as Asia/Jakarta)\n";
        return 2;
    }
    try {
        std::string error;
        // An empty setting signals failure, and error then carries the reason to print.
        s.database = host::database_setting(database, database_env, s.workdir, &error);
        if (s.database.empty()) {
            std::cerr << "debko-host: " << error << "\n";
            return 2;
        }
        if (!command.empty())
            return host::run_admin_command(s, command, host::password_source("DEBKO_PASSWORD"));
        return host::run_host(s, host::password_source("DEBKO_ADMIN_PASSWORD"));
    } catch (const std::exception& e) {
        std::cerr << "debko-host: " << e.what() << "\n";
        return 1;
    }
}
