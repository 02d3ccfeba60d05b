// app.cpp: the host program's start-up, serving and shut-down (see app.h).
#include "host/app.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <termios.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "appframe/filemanager.h"
#include "host/accounts.h"
#include "host/demo.h"
#include "host/library.h"
#include "host/menu.h"
#include "runtime/numtext.h"
#include "runtime/thread.h"
#include "suite/crystalrpt.h"
#include "suite/demo_phase.h"
#include "suite/registry.h"

namespace host {

namespace fs = std::filesystem;

namespace {

// Runs the host program, either for one administration command or as the server until a stop
// signal. Both ways open the library on the configured database and register the menu and the
// host's rights before touching accounts. run_host also locks the working directory first, sets up
// an administrator and demo data in one transaction where needed, and only then starts the server.
// The helpers above them find the database setting, fetch passwords from the environment, terminal
// or standard input, and show the demo's progress.
std::string read_hidden(const std::string& prompt) {
    // The terminal is opened directly, so the prompt and the answer work even when standard input
    // or output is redirected. Without a controlling terminal the answer is empty.
    FILE* tty = std::fopen("/dev/tty", "r+");
    if (!tty) return {};
    std::fprintf(tty, "%s", prompt.c_str());
    std::fflush(tty);
    termios old{};
    int fd = fileno(tty);
    bool restore = tcgetattr(fd, &old) == 0;
    if (restore) {
        termios quiet = old;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        // TCSAFLUSH also discards what was typed before echo went off, so stray keys do not become
        // part of the password.
        tcsetattr(fd, TCSAFLUSH, &quiet);
    }
    char buf[1024];
    std::string line = std::fgets(buf, sizeof buf, tty) ? buf : "";
    if (restore) tcsetattr(fd, TCSAFLUSH, &old);
    std::fprintf(tty, "\n");
    std::fclose(tty);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    return line;
}

LibraryOptions library_options(const HostSettings& s) {
    return {s.database, s.workdir, s.reports.empty() ? suite::default_reports_folder().string() : s.reports,
            (fs::path(s.workdir) / "documents").string()};
}

}  // namespace

// 1234567 as "1,234,567".
std::string grouped(long n) {
    std::string digits = std::to_string(n), out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes before a digit when the digits left, itself included, are a multiple of
        // three: for 1234567 that is at i = 1 (6 left) and i = 4 (3 left).
        if (i && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

// The demo's progress on the terminal while it fills: each phase as it starts
// and its time once over, and the invoices' count; one line rewritten in place
// on a terminal, the count every few seconds otherwise.
class DemoProgress {
  public:
    // Both callbacks hold this object's address, so it must stay where it was built until the
    // destructor takes them back. Whether lines are rewritten in place is decided by standard
    // output, whatever stream is passed in.
    explicit DemoProgress(std::ostream& out) : out_(out), terminal_(isatty(STDOUT_FILENO) == 1) {
        suite::set_demo_progress([this](long done, long of) { report(done, of); });
        suite::set_demo_phase([this](const std::string& what) { phase(what); });
    }
    ~DemoProgress() {
        suite::set_demo_progress(nullptr);
        suite::set_demo_phase(nullptr);
        // A fill stopped half-way leaves its line ended.
        if (terminal_ && shown_) out_ << std::endl;
    }

  private:
    using clock = std::chrono::steady_clock;

    // Called with the name of the phase that starts, which also ends the one before and prints its
    // time. An empty name ends the last phase without starting another.
    void phase(const std::string& what) {
        const auto now = clock::now();
        if (!phase_.empty()) {
            const double spent = std::chrono::duration<double>(now - phase_start_).count();
            // Rounded to tenths once, before splitting, so seconds never show as 60: 75.26 seconds
            // become 753 tenths and print as 1:15.3.
            const long tenths = static_cast<long>(spent * 10 + 0.5);
            char took[32];
            std::snprintf(took, sizeof took, "%ld:%02ld.%ld", tenths / 600, tenths / 10 % 60, tenths % 10);
            show("demo: " + phase_ + ", " + took, true);
        }
        phase_ = what;
        phase_start_ = now;
        if (!phase_.empty()) show("demo: " + phase_ + " ...", false);
    }

    void report(long done, long of) {
        const auto now = clock::now();
        // The count starts: what is left is told from here on.
        if (done == 0) {
            start_ = now;
            return;
        }
        // Off a terminal each line stays, so counts less than five seconds apart are dropped,
        // except the final one.
        if (!terminal_ && done < of && now - last_ < std::chrono::seconds(5)) return;
        last_ = now;
        const double spent = std::chrono::duration<double>(now - start_).count();
        // Assumes the rest goes at the average pace so far: 2000 of 10000 in 30 seconds leaves 30
        // * 8000 / 2000 = 120 seconds, shown as 2:00 left.
        const long left =
            done > 0 ? static_cast<long>(spent * static_cast<double>(of - done) / done + 0.5) : 0;
        char rest[32];
        std::snprintf(rest, sizeof rest, "%ld:%02ld left", left / 60, left % 60);
        show("demo: " + grouped(done) + " of " + grouped(of) + " invoices, " + rest, done == of);
    }

    // A line that stays, or one the next replaces (on a terminal; elsewhere every line stays).
    void show(const std::string& line, bool stays) {
        if (!terminal_) {
            out_ << line << std::endl;
            return;
        }
        // Blanks cover the tail of a longer line before: 40 characters replaced by 30 need 10
        // blanks.
        const size_t pad = shown_ > line.size() ? shown_ - line.size() : 0;
        out_ << "\r" << line << std::string(pad, ' ');
        if (stays) {
            out_ << std::endl;
            // Zero means no open line on the terminal: the next line needs no padding, and the
            // destructor has none to end.
            shown_ = 0;
        } else {
            out_ << std::flush;
            shown_ = line.size();
        }
    }

    std::ostream& out_;
    const bool terminal_;
    size_t shown_ = 0;
    std::string phase_;
    clock::time_point start_ = clock::now(), last_, phase_start_;
};

std::string take_env(const std::string& name) {
    const char* v = std::getenv(name.c_str());
    // Copied before unsetenv, which may invalidate the pointer. A second call for the same name
    // gives an empty text.
    std::string value = v ? v : "";
    // A password left in the environment is handed to every child process.
    unsetenv(name.c_str());
    return value;
}

WorkdirLock::~WorkdirLock() {
    // Closing the descriptor releases the lock; the file itself stays. A file left by a host that
    // died blocks nobody, because the lock ended with its process.
    if (fd_ >= 0) close(fd_);
}

bool WorkdirLock::take(const std::string& workdir, std::string* error) {
    std::string path = (fs::path(workdir) / "debko-host.lock").string();
    // Opened without O_TRUNC, since the file may hold the pid of a running host, needed for the
    // message below. O_CLOEXEC keeps a program started by the host from inheriting the descriptor
    // and with it the lock.
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        *error = "Cannot open " + path + ".";
        return false;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        char buf[32] = {};
        // The pid is only for the message; the lock alone decides. The file can still be empty
        // when the other host has locked it but not yet written.
        ssize_t n = pread(fd, buf, sizeof buf - 1, 0);
        std::string pid = n > 0 ? std::string(buf, static_cast<size_t>(n)) : "";
        while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
        close(fd);
        *error = "Another host (pid " + (pid.empty() ? std::string("unknown") : pid) +
                 ") serves the working directory " + workdir + ".";
        return false;
    }
    std::string pid = std::to_string(getpid()) + "\n";
    // Emptied first, or a shorter pid would leave the end of a longer one behind: 99 written over
    // 12345 would leave 45 on a second line.
    if (ftruncate(fd, 0) != 0 || pwrite(fd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size())) {
        close(fd);
        *error = "Cannot write " + path + ".";
        return false;
    }
    // Kept only on full success; the failing paths have closed their descriptor themselves.
    fd_ = fd;
    return true;
}

PasswordSource password_source(const std::string& env_name) {
    // Read when the source is made, not when a password is asked for, so the variable is gone from
    // the environment from here on. Its value then answers every prompt of this source.
    std::string from_env = take_env(env_name);
    return [from_env](const std::string& prompt) -> std::string {
        if (!from_env.empty()) return from_env;
        if (isatty(STDIN_FILENO)) {
            std::string first = read_hidden(prompt + ": ");
            std::string second = read_hidden(prompt + " (again): ");
            if (first != second) throw std::runtime_error("the two passwords differ");
            return first;
        }
        // Input that is not a terminal supplies one line per call, unprompted and not repeated.
        std::string line;
        std::getline(std::cin, line);
        while (!line.empty() && line.back() == '\r') line.pop_back();
        return line;
    };
}

// The order is the option, the named environment value, DEBKO_DATABASE, then debko.db in the
// working directory. An empty result means refusal, with the reason in error.
std::string database_setting(const std::string& option, const std::string& from_env_name,
                             const std::string& workdir, std::string* error) {
    if (!option.empty()) {
        std::string lower;
        for (char c : option) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // Command lines can be seen in process listings, so the word is refused in any letter
        // case, even where it is merely part of a file name.
        if (lower.find("password") != std::string::npos) {
            *error =
                "No password on the command line: give the connection by --database-env, or let libpq read "
                "PGPASSWORD or ~/.pgpass.";
            return {};
        }
        // Text without a colon is taken as an SQLite file: data/my.db becomes sqlite:data/my.db.
        return option.find(':') == std::string::npos ? "sqlite:" + option : option;
    }
    std::string env = from_env_name.empty() ? "DEBKO_DATABASE" : from_env_name;
    if (const char* v = std::getenv(env.c_str()); v && *v) return v;
    // A name given explicitly must have a value; falling through to the default file would
    // silently open another database.
    if (!from_env_name.empty()) {
        *error = "The environment value " + from_env_name + " is not set.";
        return {};
    }
    return "sqlite:" + (fs::path(workdir) / "debko.db").string();
}

std::string shell_command(const std::vector<std::string>& words) {
    std::string out;
    for (const std::string& w : words) {
        if (!out.empty()) out += ' ';
        // An empty word is not plain: it is written as a pair of quotes, or it would vanish from
        // the command.
        bool plain = !w.empty();
        for (char c : w)
            if (!std::isalnum(static_cast<unsigned char>(c)) &&
                std::string_view("_./:=@%+,-").find(c) == std::string_view::npos)
                plain = false;
        if (plain) {
            out += w;
            continue;
        }
        out += '\'';
        // A quote cannot stand inside single quotes, so the text is closed, an escaped quote added
        // and the text reopened: it's becomes 'it'\''s'.
        for (char c : w) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
        out += '\'';
    }
    return out;
}

// Takes no WorkdirLock, so a host serving the same directory does not make it refuse. The account
// calls answer with an empty text or the reason for refusing, which becomes exit code 0 or 1.
int run_admin_command(const HostSettings& settings, const std::vector<std::string>& args,
                      const PasswordSource& passwords) {
    rt::ThreadScope scope;
    fs::create_directories(settings.workdir);
    start_library(library_options(settings));
    auto accounts = make_accounts();
    register_menu();
    register_host_rights(*accounts);
    const std::string& cmd = args.at(0);
    auto arg = [&](size_t i) -> std::string {
        if (i >= args.size()) throw std::runtime_error("\"" + cmd + "\" needs more arguments");
        return args[i];
    };
    std::string result;
    if (cmd == "users") {
        for (const UserInfo& u : accounts->users())
            std::cout << u.login << "\tlevel " << u.level << "\tgroup " << u.group << "\t"
                      << (u.enabled ? "enabled" : "disabled") << "\n";
    } else if (cmd == "user-add") {
        UserInfo u;
        u.login = arg(1);
        // Level and group may be left out; the user then has level 0 and no group.
        if (args.size() > 2) u.level = static_cast<int>(rt::text_to_int(args[2]));
        if (args.size() > 3) u.group = args[3];
        result = accounts->add_user(u, passwords("Password for " + u.login));
    } else if (cmd == "user-password") {
        result = accounts->set_password(arg(1), passwords("New password for " + arg(1)));
    } else if (cmd == "user-enable" || cmd == "user-disable") {
        result = accounts->enable(arg(1), cmd == "user-enable");
    } else if (cmd == "user-level") {
        result = accounts->set_level(arg(1), static_cast<int>(rt::text_to_int(arg(2))));
    } else if (cmd == "user-group") {
        result = accounts->set_group(arg(1), arg(2));
    } else if (cmd == "user-ranges") {
        result = accounts->set_ranges(arg(1), arg(2), arg(3), arg(4), arg(5));
    } else if (cmd == "user-sites" || cmd == "user-entities") {
        std::vector<std::string> v(args.begin() + 2, args.end());
        result = cmd == "user-sites" ? accounts->set_sites(arg(1), v) : accounts->set_entities(arg(1), v);
    } else if (cmd == "grant" || cmd == "withdraw" || cmd == "group-grant" || cmd == "group-withdraw") {
        // The prefix alone tells a group from a login; the remaining arguments are the same for
        // all four commands: name, rights name, item number.
        Grantee who{cmd.rfind("group-", 0) == 0, arg(1)};
        int item = static_cast<int>(rt::text_to_int(arg(3)));
        // Both grant and group-grant contain the word; neither withdraw form does.
        result = cmd.find("grant") != std::string::npos ? accounts->grant(who, arg(2), item)
                                                        : accounts->withdraw(who, arg(2), item);
    } else {
        result = "unknown command \"" + cmd + "\"";
    }
    stop_library();
    if (!result.empty()) {
        std::cerr << "debko-host: " << result << "\n";
        return 1;
    }
    return 0;
}

int run_host(const HostSettings& settings, const PasswordSource& passwords) {
    // SIGINT and SIGTERM are taken by this thread alone, after the threads
    // started below have inherited the blocked mask.
    sigset_t stop_signals;
    sigemptyset(&stop_signals);
    sigaddset(&stop_signals, SIGINT);
    sigaddset(&stop_signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);

    rt::ThreadScope scope;
    std::string demo_password = take_env("DEBKO_DEMO_PASSWORD");
    fs::create_directories(settings.workdir);
    WorkdirLock workdir_lock;
    // Taken before the library opens the database, so a second host on this directory stops
    // without touching it. The lock is held until this function returns, after the library has
    // stopped.
    if (std::string error; !workdir_lock.take(settings.workdir, &error)) {
        std::cerr << "debko-host: " << error << "\n";
        return 1;
    }
    start_library(library_options(settings));
    auto accounts = make_accounts();
    register_menu();
    register_host_rights(*accounts);

    // A first run (a new database, or one nobody may administer) sets up the
    // administrator and the demo data whatever else the command line says.
    std::string admin_login = settings.admin_login;
    bool demo = settings.demo;
    if (admin_login.empty() && !has_administrator(*accounts)) {
        // Without a password at hand, the setup is not attempted; the user gets the full command
        // to run instead.
        if (!settings.admin_password_at_hand) {
            std::cerr
                << "debko-host: The database has no enabled administrator, so nobody may administer its "
                   "logins. Set one up (the password is asked for, or taken from DEBKO_ADMIN_PASSWORD) "
                   "with:\n  "
                << settings.admin_command << "\n";
            stop_library();
            return 1;
        }
        admin_login = kFirstAdmin;
        demo = true;
        std::cout << "First run: setting up the administrator " << admin_login << "." << std::endl;
    }
    std::string admin_password;
    // Passwords are asked for before the transaction below begins, so it does not stay open while
    // someone types.
    if (!admin_login.empty()) admin_password = passwords("Password for the administrator " + admin_login);
    DemoOptions options;
    // Decided before ensure_admin writes anything, and only an empty database is filled, so
    // existing data is never mixed with the demo.
    const bool fill = demo && database_is_empty(af::connection());
    if (fill) {
        options.size = settings.demo_size;
        options.admin_login = admin_login;
        options.password = demo_password;
        // The demo logins take DEBKO_DEMO_PASSWORD first, then the administrator's password just
        // given, and ask only when both are empty.
        if (options.password.empty()) options.password = admin_password;
        if (options.password.empty()) options.password = passwords("Password for the demo logins");
    }
    std::optional<DemoProgress> progress;
    if (fill) progress.emplace(std::cout);
    {
        // The administrator and the demo are one unit: a run that fails or is
        // stopped half-way commits nothing, and the next start is a first run
        // again. Ctrl+C stops it meanwhile.
        db::Transaction first_run(af::connection());
        pthread_sigmask(SIG_UNBLOCK, &stop_signals, nullptr);
        if (!admin_login.empty()) {
            if (std::string r = accounts->ensure_admin(admin_login, admin_password); !r.empty()) {
                std::cerr << "debko-host: " << r << "\n";
                first_run.rollback();
                stop_library();
                return 1;
            }
        }
        if (fill) {
            if (options.size > 0) db::set_write_cache(af::connection(), 1024);
            fill_demo(af::connection(), *accounts, options);
            suite::demo_phase("the commit");
        }
        first_run.commit();
        db::set_write_cache(af::connection(), 0);
        // Blocked again before the server starts: its threads inherit this mask, and sigwait below
        // needs the signals blocked to receive them.
        pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);
    }
    if (fill) {
        suite::demo_phase("the statistics");
        db::keep_statistics(af::connection(), true);
        // The empty name closes the statistics phase and prints its time; the progress object then
        // goes before other text is written.
        suite::demo_phase({});
        progress.reset();
        std::cout << "Demo data added: logins clerk, accountant and trainee.\n";
    } else if (demo) {
        std::cout << "The database holds data already; no demo data added.\n";
    }

    db::keep_statistics(af::connection(), false);

    ServerOptions server_options = settings.server;
    if (server_options.pdf_dir.empty())
        server_options.pdf_dir = (fs::path(settings.workdir) / "prints").string();
    HostServer server(server_options, *accounts);
    std::string error;
    if (!server.start(&error)) {
        std::cerr << "debko-host: " << error << "\n";
        stop_library();
        return 1;
    }
    std::cout << "DEBKO is ready: open " << server.url() << " in a browser (Ctrl+C stops it)." << std::endl;

    int sig = 0;
    // The main thread sleeps here while the server works; SIGINT and SIGTERM both end the wait and
    // lead to the same orderly stop.
    sigwait(&stop_signals, &sig);
    std::cout << "Stopping: closing every session's windows." << std::endl;
    // The server goes first, so the sessions' windows close while the library is still running.
    server.stop();
    stop_library();
    std::cout << "Stopped." << std::endl;
    return 0;
}

}  // namespace host
