// server.cpp: the host's HTTP server and the JSON protocol (see server.h and
// docs/protocol.md).
#include "host/server.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cctype>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <fstream>
#include <functional>
#include <iostream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "db/error.h"
#include "host/context.h"
#include "host/menu.h"
#include "host/protocol.h"
#include "runtime/strings.h"
#include "runtime/thread.h"

namespace host {

using nlohmann::json;

namespace {

// Answers the browser over HTTP, or over HTTPS when the address is not loopback. A request under
// /api/ first passes guard; most handlers then find the session behind the cookie through
// session_of and work on it or on the accounts. Handlers that act on windows end in ui_reply,
// which sends window states and prints together. Requests run on the threads of RuntimePool,
// beside a listener thread and a sweeper that ends expired sessions. start has to succeed before
// anything is served, and stop takes these threads down before it ends the sessions.
constexpr const char* kCookie = "debko_session";

// Worker threads that are runtime threads for their whole life, so each keeps
// its own database connection between requests.
class RuntimePool : public httplib::TaskQueue {
  public:
    explicit RuntimePool(int n) {
        for (int i = 0; i < n; ++i)
            threads_.emplace_back([this] {
                // Stands outside the loop so that it spans all the tasks of this thread; inside,
                // it would be made and undone for each request.
                rt::ThreadScope scope;
                for (;;) {
                    std::function<void()> task;
                    {
                        std::unique_lock lock(mutex_);
                        // The predicate covers wake-ups without work and a notification sent
                        // before this thread began to wait.
                        cv_.wait(lock, [&] { return shutdown_ || !tasks_.empty(); });
                        // Empty here can only mean shutdown. Tasks still queued are run first:
                        // with three left, the workers take all three before they end.
                        if (tasks_.empty()) return;
                        task = std::move(tasks_.front());
                        tasks_.pop_front();
                    }
                    // Runs after the lock's scope has closed, so a slow request does not keep the
                    // other workers from the queue.
                    task();
                }
            });
    }
    void enqueue(std::function<void()> fn) override {
        {
            std::lock_guard lock(mutex_);
            tasks_.push_back(std::move(fn));
        }
        cv_.notify_one();
    }
    void shutdown() override {
        {
            std::lock_guard lock(mutex_);
            shutdown_ = true;
        }
        cv_.notify_all();
        // The lock is free by now, as the workers need it to wake and leave. This returns only
        // when the last task has finished.
        for (auto& t : threads_) t.join();
    }

  private:
    std::vector<std::thread> threads_;
    std::deque<std::function<void()>> tasks_;
    std::mutex mutex_;
    std::condition_variable cv_;
    bool shutdown_ = false;
};

void send_json(httplib::Response& res, int status, const json& body) {
    res.status = status;
    res.set_header("Cache-Control", "no-store");
    // A stored value that is not UTF-8 is shown with U+FFFD, never an answer that fails.
    res.set_content(body.dump(-1, ' ', false, json::error_handler_t::replace), "application/json");
}

void send_error(httplib::Response& res, int status, const std::string& message) {
    send_json(res, status, {{"ok", false}, {"error", message}});
}

// Cuts the Cookie header at the semicolons and gives the value of the first piece with this name,
// else an empty string. The name must start the piece after its blanks: "a=1; debko_session=ab"
// gives ab, "xdebko_session=ab" gives nothing.
std::string cookie_token(const httplib::Request& req) {
    std::string cookies = req.get_header_value("Cookie");
    std::string key = std::string(kCookie) + "=";
    size_t pos = 0;
    while (pos < cookies.size()) {
        size_t end = cookies.find(';', pos);
        std::string part = cookies.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        size_t start = part.find_first_not_of(' ');
        if (start != std::string::npos && part.compare(start, key.size(), key) == 0)
            return part.substr(start + key.size());
        if (end == std::string::npos) break;
        pos = end + 1;
    }
    return {};
}

json user_json(const UserInfo& u) {
    return {{"login", u.login},     {"firstName", u.first_name}, {"lastName", u.last_name},
            {"level", u.level},     {"group", u.group},          {"enabled", u.enabled},
            {"site1", u.site1},     {"site2", u.site2},          {"entity1", u.entity1},
            {"entity2", u.entity2}, {"sites", u.sites},          {"entities", u.entities}};
}

json choices_json(const std::vector<Choice>& v) {
    json a = json::array();
    for (const Choice& c : v) a.push_back({{"id", c.id}, {"description", c.description}});
    return a;
}

// The value is written to out before its length in bytes is tested, so after a false out may hold
// the overlong text and must not be used.
bool get_string(const json& j, const char* name, std::string* out, size_t max, std::string* error) {
    auto it = j.find(name);
    if (it == j.end() || !it->is_string()) {
        *error = std::string("\"") + name + "\" is missing or not a string";
        return false;
    }
    *out = it->get<std::string>();
    if (out->size() > max) {
        *error = std::string("\"") + name + "\" is too long";
        return false;
    }
    return true;
}

// The body as a JSON object, or an answer already sent.
bool body(const httplib::Request& req, httplib::Response& res, json* out) {
    // Nothing that is not UTF-8 is taken in, so nothing of it is ever stored.
    if (!valid_utf8(req.body)) {
        send_error(res, 400, "The request holds text that is not valid UTF-8.");
        return false;
    }
    *out = json::parse(req.body, nullptr, false);
    // parse was told not to throw: bad JSON comes back as a discarded value and gets a 400 here,
    // not a 500 from the exception handler. Arrays and bare values are refused too.
    if (out->is_discarded() || !out->is_object()) {
        send_error(res, 400, "The request body is not a JSON object.");
        return false;
    }
    return true;
}

// "since": the stamp of the client's last answer, when it sends one.
bool get_since(const json& j, std::optional<uint64_t>* out, std::string* error) {
    // Absent is fine and leaves out empty, which makes state_json send every window in full.
    // Negative numbers, fractions and strings are refused.
    auto it = j.find("since");
    if (it == j.end()) return true;
    if (!it->is_number_unsigned()) {
        *error = "\"since\" must be a whole number";
        return false;
    }
    *out = it->get<uint64_t>();
    return true;
}

// One administration operation; nullopt for an unknown one, else "" or why it was refused.
std::optional<std::string> admin_operation(Accounts& accounts, const std::string& op,
                                           const std::string& login, const json& j) {
    // These helpers report no error: a missing or mistyped field becomes "", an empty list or -1.
    // Judging such a value is mostly left to the Accounts method that receives it.
    auto text = [&](const char* name) {
        return j.contains(name) && j[name].is_string() ? j[name].get<std::string>() : std::string();
    };
    // Entries that are not strings are dropped one by one: ["A", 5, "B"] gives A and B.
    auto list = [&](const char* name) {
        std::vector<std::string> v;
        if (j.contains(name) && j[name].is_array())
            for (auto& x : j[name])
                if (x.is_string()) v.push_back(x.get<std::string>());
        return v;
    };
    auto number = [&](const char* name) {
        return j.contains(name) && j[name].is_number_integer() ? j[name].get<int>() : -1;
    };
    if (op == "add") {
        UserInfo u;
        u.login = login;
        u.first_name = text("firstName");
        u.last_name = text("lastName");
        // A missing level is -1 from the helper and becomes 0 for a new user. The "level"
        // operation passes the -1 on as it is.
        u.level = std::max(0, number("level"));
        u.group = text("group");
        return accounts.add_user(u, text("password"));
    }
    if (op == "password") return accounts.set_password(login, text("password"));
    if (op == "enable" || op == "disable") return accounts.enable(login, op == "enable");
    if (op == "level") return accounts.set_level(login, number("level"));
    if (op == "group") return accounts.set_group(login, text("group"));
    if (op == "names") return accounts.set_names(login, text("firstName"), text("lastName"));
    if (op == "ranges")
        return accounts.set_ranges(login, text("site1"), text("site2"), text("entity1"), text("entity2"));
    if (op == "sites") return accounts.set_sites(login, list("sites"));
    if (op == "entities") return accounts.set_entities(login, list("entities"));
    if (op == "grant" || op == "withdraw") {
        // Only a JSON true makes the grantee a group; the request's "login" then holds the name of
        // the group.
        bool to_group = j.contains("toGroup") && j["toGroup"].is_boolean() && j["toGroup"].get<bool>();
        Grantee who{to_group, login};
        std::string name = text("rightsName");
        int item = number("item");
        return op == "grant" ? accounts.grant(who, name, item) : accounts.withdraw(who, name, item);
    }
    return std::nullopt;
}

// Works byte by byte, so a letter of two UTF-8 bytes becomes two underscores. No quote, slash or
// line break is left to upset the Content-Disposition header, and a title longer than 60 is cut.
std::string safe_file_name(const std::string& title) {
    std::string out;
    for (char c : title)
        out += (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') ? c : '_';
    if (out.empty()) out = "print";
    return out.substr(0, 60);
}

}  // namespace

namespace {

// Any address whose first octet is 127 counts, not one address alone. ntohl brings that octet into
// the top eight bits whatever the byte order of the machine.
bool loopback_v4(const in_addr& a) {
    return (ntohl(a.s_addr) >> 24) == 127;
}

bool loopback_v6(const in6_addr& a) {
    if (IN6_IS_ADDR_LOOPBACK(&a)) return true;
    // An IPv4 address mapped into IPv6 has its four octets in bytes 12 to 15; they are copied out
    // and judged by the IPv4 rule.
    if (IN6_IS_ADDR_V4MAPPED(&a)) {
        in_addr v4;
        std::memcpy(&v4, &a.s6_addr[12], 4);
        return loopback_v4(v4);
    }
    return false;
}

// An address literal: nullopt when the text is not one, else whether it is loopback.
std::optional<bool> literal_loopback(const std::string& text) {
    in_addr v4;
    in6_addr v6;
    // inet_pton returns 1 only for a complete literal, so a name such as localhost passes both
    // tests and ends as nullopt. Callers must keep that apart from false.
    if (inet_pton(AF_INET, text.c_str(), &v4) == 1) return loopback_v4(v4);
    if (inet_pton(AF_INET6, text.c_str(), &v6) == 1) return loopback_v6(v6);
    return std::nullopt;
}

}  // namespace

// A literal is decided without a lookup. A name is resolved and counts as loopback only if every
// address found for it does; one other address, or a failed lookup, makes start ask for a
// certificate.
bool is_loopback(const std::string& address) {
    if (auto literal = literal_loopback(address)) return *literal;
    if (address.empty()) return false;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(address.c_str(), nullptr, &hints, &found) != 0) return false;
    // all begins as true and would stay so for an empty result, which is why any is tested with it
    // at the end.
    bool any = false, all = true;
    for (addrinfo* a = found; a; a = a->ai_next) {
        any = true;
        if (a->ai_family == AF_INET)
            all = all && loopback_v4(reinterpret_cast<sockaddr_in*>(a->ai_addr)->sin_addr);
        else if (a->ai_family == AF_INET6)
            all = all && loopback_v6(reinterpret_cast<sockaddr_in6*>(a->ai_addr)->sin6_addr);
        else
            all = false;
    }
    freeaddrinfo(found);
    return any && all;
}

// Splits the header into name and port. With port 8080, "localhost:8080" leaves localhost; a
// header without the port, with another port or with nothing before the colon is refused.
bool host_header_ok(const std::string& host, const std::string& address, int port) {
    std::string suffix = ":" + std::to_string(port);
    if (host.size() <= suffix.size() || host.compare(host.size() - suffix.size(), suffix.size(), suffix) != 0)
        return false;
    std::string name = host.substr(0, host.size() - suffix.size());
    std::string bare = name;
    // The brackets come off because the configured address is written without them, as url shows
    // by adding them.
    if (name.size() > 2 && name.front() == '[' && name.back() == ']') {
        bare = name.substr(1, name.size() - 2);
        if (bare.find(':') == std::string::npos) return false;  // brackets hold IPv6 alone
    } else if (name.find(':') != std::string::npos) {
        return false;  // IPv6 only in brackets
    }
    if (bare == address) return true;
    // On loopback, any loopback literal (no name can be rebound onto it) and localhost.
    if (!is_loopback(address)) return false;
    if (bare == "localhost") return true;
    auto literal = literal_loopback(bare);
    return literal && *literal;
}

// The bars separate items: 31 of them make 32 places, two named and 30 blank. is_admin asks for
// item 2, so Users has to stay second.
std::string host_rights_items() {
    return "Access|Users" + std::string(30, '|');
}

// Beside the host's own rights, only entries with host_guard are registered here. For those
// post_open tests item 1; the other procedures check their own rights.
void register_host_rights(Accounts& accounts) {
    accounts.register_declared();
    accounts.register_rights(kHostRightsName, host_rights_items());
    for (const MenuEntry& e : Menu::entries())
        if (e.host_guard) accounts.register_rights(e.rights_name, access_only_items());
}

HostServer::HostServer(ServerOptions options, Accounts& accounts)
    : options_(std::move(options)), accounts_(accounts) {
    // Reads options_ and not the parameter, which has been moved from by now.
    sessions_ = std::make_unique<SessionStore>(options_.pdf_dir);
}

// A std::thread destroyed while still joinable ends the program, so the listener and the sweeper
// must be joined first. After an earlier stop this call returns at once.
HostServer::~HostServer() {
    stop();
}

// Of use only after start, which sets tls_ and port_. A colon in the address means IPv6, which
// needs brackets to keep it apart from the port.
std::string HostServer::url() const {
    std::string host =
        options_.address.find(':') != std::string::npos ? "[" + options_.address + "]" : options_.address;
    return std::string(tls_ ? "https" : "http") + "://" + host + ":" + std::to_string(port_) + "/";
}

// Goes from the kind of server through limits and routes to the port, and starts the listener and
// the sweeper last. Each failure therefore returns before either of them runs.
bool HostServer::start(std::string* error) {
    tls_ = !is_loopback(options_.address);
    if (tls_) {
        if (options_.tls_cert.empty() || options_.tls_key.empty()) {
            *error =
                "An address other than loopback is served only over HTTPS: give a certificate and a key.";
            return false;
        }
        auto ssl = std::make_unique<httplib::SSLServer>(options_.tls_cert.c_str(), options_.tls_key.c_str());
        if (!ssl->is_valid()) {
            *error = "The certificate or the key cannot be read.";
            return false;
        }
        server_ = std::move(ssl);
    } else {
        server_ = std::make_unique<httplib::Server>();
    }
    int threads = options_.threads;
    // The server calls this when it begins to listen and takes ownership of the pool, hence the
    // plain new.
    server_->new_task_queue = [threads] { return new RuntimePool(threads); };
    // 1 << 20 is 1048576 bytes, the most a request body may hold.
    server_->set_payload_max_length(1 << 20);
    server_->set_read_timeout(std::chrono::seconds(30));
    server_->set_keep_alive_timeout(5);
    // No SO_REUSEPORT: a second host on the port must fail to bind, not share
    // the logins with this one.
    server_->set_socket_options([](socket_t sock) {
        // SO_REUSEADDR lets a restarted host bind while connections of the earlier run are still
        // timing out on the port.
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    // The guard and the routes must be in place before the listener starts, since a request can
    // come in right after.
    routes();
    // Port 0 lets the system pick a free port. port_ then holds the real number, which url and the
    // Host test in guard need.
    if (options_.port == 0) {
        port_ = server_->bind_to_any_port(options_.address);
        if (port_ <= 0) {
            *error = "Cannot listen on " + options_.address + ".";
            return false;
        }
    } else {
        if (!server_->bind_to_port(options_.address, options_.port)) {
            *error = "Cannot listen on " + options_.address + " port " + std::to_string(options_.port) +
                     ": the port is taken (is another host running?) or the address is not this machine's.";
            return false;
        }
        port_ = options_.port;
    }
    // Binding was done on the calling thread so that a taken port could be reported; only the
    // accept loop moves to a thread of its own.
    listener_ = std::thread([this] { server_->listen_after_bind(); });
    // A stop that came before the listener's loop started would be lost and the
    // listener would never end: wait until it runs.
    for (int i = 0; i < 2000 && !server_->is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    sweeper_ = std::thread([this] { sweep_loop(); });
    return true;
}

void HostServer::stop() {
    // Only the first call does the work. The order matters: the server stops, joining the listener
    // also waits for the pool to finish, the sweeper ends, and then the sessions are closed, with
    // no request or sweep still using them.
    if (stopping_.exchange(true)) return;
    if (server_) server_->stop();
    if (listener_.joinable()) listener_.join();
    sweep_cv_.notify_all();
    if (sweeper_.joinable()) sweeper_.join();
    sessions_->end_all(options_.close_limit);
}

void HostServer::sweep_loop() {
    rt::ThreadScope scope;
    std::unique_lock lock(sweep_mutex_);
    while (!stopping_) {
        sweep_cv_.wait_for(lock, options_.sweep_interval);
        // Tested again right after the wait, so that a stop does not have to sit through another
        // sweep.
        if (stopping_) break;
        // The lock is given up while sessions are ended, which may take a while, and taken again
        // because wait_for needs it held.
        lock.unlock();
        sessions_->end_expired(options_.session_timeout, options_.close_limit);
        lock.lock();
    }
}

// Needs server_ to be set, so start calls this after it has chosen between HTTP and HTTPS.
void HostServer::routes() {
    httplib::Server& s = *server_;

    // Everything served carries these, the client's files included.
    s.set_default_headers({
        {"Content-Security-Policy",
         "default-src 'self'; script-src 'self'; style-src 'self'; img-src 'self' data:; object-src 'self'; "
         "frame-src 'self'; connect-src 'self'; base-uri 'none'; form-action 'none'; frame-ancestors 'none'"},
        {"X-Content-Type-Options", "nosniff"},
        {"Referrer-Policy", "no-referrer"},
        {"X-Frame-Options", "DENY"},
    });
    // These files are served without a session: guard lets every path pass that does not begin
    // with /api/.
    if (!options_.web_dir.empty()) s.set_mount_point("/", options_.web_dir);

    // The exception is thrown again to learn its type, the database error before the general one.
    // The reason goes to the log alone; the client gets a general text, with 503 for a lost
    // connection and 500 for the rest.
    s.set_exception_handler([](const Request& req, Response& res, std::exception_ptr ep) {
        std::string why = "unknown";
        bool unreachable = false;
        try {
            if (ep) std::rethrow_exception(ep);
        } catch (const db::DbError& e) {
            why = e.what();
            unreachable = e.kind() == db::ErrorKind::LostConnection;
        } catch (const std::exception& e) {
            why = e.what();
        } catch (...) {
        }
        std::cerr << "debko-host: " << req.method << " " << req.path << " failed: " << why << std::endl;
        // The connection is made again at its next use: the same request may simply be sent again.
        if (unreachable)
            send_error(res, 503, std::string(db::kUnreachable) + ": try again in a moment.");
        else
            send_error(res, 500, "The host failed to answer this request.");
    });

    // Handled means that guard has already written the answer and no route runs; Unhandled lets
    // the request go on to its handler.
    s.set_pre_routing_handler([this](const Request& req, Response& res) {
        return guard(req, res) ? httplib::Server::HandlerResponse::Unhandled
                               : httplib::Server::HandlerResponse::Handled;
    });

    // Wraps a member function as the plain callable that the routes take. It holds a bare this, so
    // the object must stay in place as long as the server runs.
    auto bind = [this](void (HostServer::*handler)(const Request&, Response&)) {
        return [this, handler](const Request& req, Response& res) { (this->*handler)(req, res); };
    };
    s.Get("/api/session", bind(&HostServer::get_session));
    s.Post("/api/login", bind(&HostServer::post_login));
    s.Post("/api/logout", bind(&HostServer::post_logout));
    s.Get("/api/context", bind(&HostServer::get_context));
    s.Post("/api/context", bind(&HostServer::post_context));
    s.Get("/api/menu", bind(&HostServer::get_menu));
    s.Post("/api/open", bind(&HostServer::post_open));
    s.Get("/api/state", bind(&HostServer::get_state));
    s.Post("/api/event", bind(&HostServer::post_event));
    s.Post("/api/reload", bind(&HostServer::post_reload));
    s.Get(R"(/api/pdf/([0-9a-f]{1,64}))", bind(&HostServer::get_pdf));
    // Six digits at most keep std::stoi in get_pdf_page within an int: the largest page number is
    // 999999.
    s.Get(R"(/api/pdf/([0-9a-f]{1,64})/page/([0-9]{1,6}))", bind(&HostServer::get_pdf_page));
    s.Get("/api/admin", bind(&HostServer::get_admin));
    s.Post("/api/admin", bind(&HostServer::post_admin));
}

// True lets the request go on; on false the answer has already been written.
bool HostServer::guard(const Request& req, Response& res) {
    if (req.path.rfind("/api/", 0) != 0) return true;
    // Requests reach only this host by its own name (no rebinding of another
    // name onto it); state changes come only from its own pages.
    if (!host_header_ok(req.get_header_value("Host"), options_.address, port_)) {
        send_error(res, 403, "This host does not answer to that name.");
        return false;
    }
    // A GET is held to the Host test alone. A new handler that changes something has to be a POST
    // to be covered by the tests below.
    if (req.method == "GET") return true;
    // A plain HTML form cannot send this type. Comparing only the start lets a charset after it
    // pass.
    std::string type = req.get_header_value("Content-Type");
    if (type.rfind("application/json", 0) != 0) {
        send_error(res, 415, "Requests that change anything carry JSON (Content-Type: application/json).");
        return false;
    }
    // Must be the scheme followed by the Host header, which was checked above. A request without
    // an Origin is refused as well.
    std::string origin = req.get_header_value("Origin");
    if (origin.empty() ||
        origin != std::string(tls_ ? "https://" : "http://") + req.get_header_value("Host")) {
        send_error(res, 403, "The request does not come from this host's pages.");
        return false;
    }
    return true;
}

// Gives the session behind the cookie, or null once the error answer is written, so a caller just
// returns. need_ready is false for calls allowed before site, entity and period are chosen.
std::shared_ptr<Session> HostServer::session_of(const Request& req, Response& res, bool need_ready) {
    auto session = sessions_->find(cookie_token(req));
    if (!session || session->closed()) {
        send_error(res, 401, "There is no session: log in.");
        return nullptr;
    }
    if (need_ready && !session->ready()) {
        send_error(res, 409, "Choose the site, entity and period first.");
        return nullptr;
    }
    // Until the handler lets go of it, the session answers a request and is not idle.
    session->begin_request();
    // The deleter calls end_request and deletes nothing; its captured copy of session keeps the
    // object alive until then. Every way out of a handler, a throw included, so ends the request.
    return std::shared_ptr<Session>(session.get(), [session](Session* s) { s->end_request(); });
}

void HostServer::ui_reply(Response& res, Session& session, const rt::UiReply& r,
                          std::optional<uint64_t> since) {
    // New documents are taken over before pdfs() is read, so a print made by this very action is
    // in the same answer.
    session.take_documents(r.state.documents);
    json pdfs = json::array();
    for (const Pdf& p : session.pdfs()) {
        json jp = {{"id", p.id},
                   {"title", p.title},
                   {"downloadable", p.downloadable},
                   {"printable", p.printable},
                   {"direct", p.direct},
                   {"copies", p.copies}};
        // The client needs the count only where it fetches the pages one by one as pictures.
        if (p.view_only()) jp["pages"] = p.pages;
        pdfs.push_back(std::move(jp));
    }
    std::vector<std::string> problems;
    // A local that must live until state_json is done, because request holds only pointers to it
    // and to problems.
    std::map<int, std::string> titles = session.titles();
    StateRequest request{&session.changes(), since, &problems, &titles};
    json j = {
        {"ok", r.ok}, {"busy", r.busy}, {"state", state_json(r.state, request)}, {"pdfs", std::move(pdfs)}};
    for (const std::string& p : problems)
        std::cerr << "debko-host: session of " << session.user().login << ": " << p << std::endl;
    if (!r.error.empty()) j["error"] = r.error;
    // A refused action still carries the full reply, so the client can show the windows along with
    // the reason.
    send_json(res, r.ok ? 200 : 409, j);
}

std::string HostServer::cookie(const std::string& token, bool clear) const {
    // HttpOnly keeps scripts from reading the token, and SameSite=Strict keeps the browser from
    // sending it with requests that start on other sites.
    std::string c = std::string(kCookie) + "=" + token + "; Path=/; HttpOnly; SameSite=Strict";
    if (tls_) c += "; Secure";
    // Max-Age=0 makes the browser drop the cookie. Name and path must be those it was set with,
    // which is why both cases share this function.
    if (clear) c += "; Max-Age=0";
    return c;
}

// Asks accounts_ again instead of using the session's copy, so what holds now decides and not what
// held at login. Level 3 alone is not enough: item 2 of the host's rights, Users, must be granted
// too.
bool HostServer::is_admin(const Session& session) {
    auto u = accounts_.user(session.user().login);
    return u && u->level == 3 && (accounts_.allowed(u->login, kHostRightsName) & item_bit(2)) != 0;
}

// Meant to be asked before any login: a missing or closed session is an ordinary answer with stage
// login, where session_of would send 401. The stages run from login over context to ready.
void HostServer::get_session(const Request& req, Response& res) {
    auto session = sessions_->find(cookie_token(req));
    if (!session || session->closed()) {
        send_json(res, 200, {{"stage", "login"}});
        return;
    }
    json j = {{"stage", session->ready() ? "ready" : "context"},
              {"user", user_json(session->user())},
              {"admin", is_admin(*session)}};
    if (auto ctx = session->context())
        j["context"] = {{"site", ctx->site}, {"entity", ctx->entity}, {"period", ctx->period}};
    send_json(res, 200, j);
}

void HostServer::post_login(const Request& req, Response& res) {
    json j;
    if (!body(req, res, &j)) return;
    std::string login, password, error;
    if (!get_string(j, "login", &login, 64, &error) || !get_string(j, "password", &password, 1024, &error)) {
        send_error(res, 400, error);
        return;
    }
    // Failures are counted under this form of the name, so writing it in other case does not start
    // a new count. authenticate gets the login as it was typed.
    std::string name = rt::upper(rt::clip(login));
    auto now = Clock::now();
    // Comes before the password is looked at: during the wait even the right one is refused.
    if (int wait = sessions_->throttle().wait_seconds(name, req.remote_addr, now); wait > 0) {
        res.set_header("Retry-After", std::to_string(wait));
        send_json(res, 429,
                  {{"ok", false},
                   {"error", "Too many failed logins. Try again in " + std::to_string(wait) + " seconds."},
                   {"retryAfter", wait}});
        return;
    }
    auto user = accounts_.authenticate(login, password);
    if (!user) {
        sessions_->throttle().failed(name, req.remote_addr, now);
        // One text for all three causes, so the answer does not tell whether a login exists.
        send_error(res, 401, "Login refused: the login or the password is wrong, or the login is disabled.");
        return;
    }
    sessions_->throttle().succeeded(name, req.remote_addr);
    // A login always starts a new session under a new token.
    if (std::string old = cookie_token(req); !old.empty()) sessions_->end(old, options_.close_limit);
    // An older session was ended only after the password proved right, so a failed login leaves it
    // running. The new one is not ready yet: calls that need that get 409 until post_context.
    auto session = sessions_->create(*user);
    session->limit_windows(options_.max_windows);
    res.set_header("Set-Cookie", cookie(session->token(), false));
    send_json(res, 200, {{"ok", true}, {"stage", "context"}, {"user", user_json(*user)}});
}

void HostServer::post_logout(const Request& req, Response& res) {
    std::string token = cookie_token(req);
    // Does not go through session_of, so a session that has closed but is still in the store can
    // be logged out as well.
    if (!sessions_->find(token)) {
        send_error(res, 401, "There is no session: log in.");
        return;
    }
    sessions_->end(token, options_.close_limit);
    res.set_header("Set-Cookie", cookie("", true));
    send_json(res, 200, {{"ok", true}, {"stage", "login"}});
}

void HostServer::get_context(const Request& req, Response& res) {
    // Readiness cannot be asked for here, as these choices are what post_context needs to make the
    // session ready.
    auto session = session_of(req, res, false);
    if (!session) return;
    ContextChoices c = context_choices(session->user());
    send_json(res, 200,
              {{"sites", choices_json(c.sites)},
               {"entities", choices_json(c.entities)},
               {"periods", choices_json(c.periods)},
               {"site", c.site},
               {"entity", c.entity},
               {"period", c.period}});
}

void HostServer::post_context(const Request& req, Response& res) {
    auto session = session_of(req, res, false);
    if (!session) return;
    if (session->ready()) {
        send_error(res, 409,
                   "The site, entity and period are chosen for this session; log in again to change them.");
        return;
    }
    json j;
    if (!body(req, res, &j)) return;
    std::string site, entity, period, error;
    if (!get_string(j, "site", &site, 20, &error) || !get_string(j, "entity", &entity, 20, &error)) {
        send_error(res, 400, error);
        return;
    }
    // A whole number is taken as its digits, so 202403 and "202403" name the same period. Anything
    // else must be a string of at most 20 bytes.
    if (auto p = j.find("period"); p != j.end() && p->is_number_integer())
        period = std::to_string(p->get<long>());
    else if (!get_string(j, "period", &period, 20, &error)) {
        send_error(res, 400, error);
        return;
    }
    auto values = choose_context(session->user(), site, entity, period, &error);
    // 422 marks a request that is well formed but whose choice was refused, as against the 400
    // above.
    if (!values) {
        send_error(res, 422, error);
        return;
    }
    session->start(std::move(*values));
    send_json(res, 200, {{"ok", true}, {"stage", "ready"}});
}

void HostServer::get_menu(const Request& req, Response& res) {
    auto session = session_of(req, res, true);
    if (!session) return;
    const std::string& login = session->user().login;
    json groups = json::array();
    auto entries = Menu::entries();
    // A group without entries is left out, but an entry the user has no right to is listed with
    // enabled false. That is for display: post_open does its own test.
    for (const std::string& g : menu_groups()) {
        json items = json::array();
        for (const MenuEntry& e : entries)
            if (e.group == g)
                items.push_back({{"procedure", e.procedure},
                                 {"caption", e.caption},
                                 {"enabled", (accounts_.allowed(login, e.rights_name) & item_bit(1)) != 0}});
        if (!items.empty()) groups.push_back({{"group", g}, {"entries", std::move(items)}});
    }
    send_json(res, 200, {{"groups", std::move(groups)}, {"admin", is_admin(*session)}});
}

void HostServer::post_open(const Request& req, Response& res) {
    auto session = session_of(req, res, true);
    if (!session) return;
    json j;
    if (!body(req, res, &j)) return;
    std::string procedure, error;
    std::optional<uint64_t> since;
    if (!get_string(j, "procedure", &procedure, 100, &error) || !get_since(j, &since, &error)) {
        send_error(res, 400, error);
        return;
    }
    MenuEntry entry;
    // The name from the request is only looked up; what gets opened is the entry found on the
    // menu.
    if (!Menu::find(procedure, &entry)) {
        send_error(res, 404, "\"" + procedure + "\" is not on the menu.");
        return;
    }
    // Each opening is a thread with its windows: one session cannot take the host's memory.
    rt::UiState st = session->state();
    // A thread may show through a window, a message or both, so distinct numbers are collected:
    // windows on threads 1, 1 and 2 with a message on 3 make three windows and three threads.
    std::set<int> threads;
    for (const rt::WindowState& w : st.windows) threads.insert(w.thread);
    for (const rt::MessageState& m : st.messages) threads.insert(m.thread);
    // Counts what is open before this opening: with a limit of 10, nine windows let one more in
    // and ten do not.
    if (static_cast<int>(st.windows.size()) >= options_.max_windows ||
        static_cast<int>(threads.size()) >= options_.max_threads) {
        send_error(res, 409,
                   "This session has " + std::to_string(st.windows.size()) + " windows open in " +
                       std::to_string(threads.size()) +
                       " tabs, as many as it may have: close some before opening another.");
        return;
    }
    // A procedure with rights of its own checks them itself when it opens.
    bool allowed =
        !entry.host_guard || (accounts_.allowed(session->user().login, entry.rights_name) & item_bit(1)) != 0;
    // A missing right does not end the request here; it is passed on as allowed, and the reply of
    // open is what the client gets.
    ui_reply(res, *session, session->open(entry, allowed, options_.busy_limit), since);
}

void HostServer::get_state(const Request& req, Response& res) {
    auto session = session_of(req, res, true);
    if (!session) return;
    std::optional<uint64_t> since;
    if (std::string v = req.get_param_value("since"); !v.empty()) {
        char* end = nullptr;
        unsigned long long n = std::strtoull(v.c_str(), &end, 10);
        // strtoull also takes leading blanks and a sign and would turn "-1" into a huge number,
        // hence the test for a digit. *end catches a tail as in "12x". A number too large becomes
        // the maximum, which state_json answers with all windows.
        if (!std::isdigit(static_cast<unsigned char>(v[0])) || *end != '\0') {
            send_error(res, 400, "\"since\" must be a whole number");
            return;
        }
        since = n;
    }
    // With wait=1 the answer comes once the session waits for input (or the limit passes).
    if (req.get_param_value("wait") == "1") {
        ui_reply(res, *session, session->wait(options_.busy_limit), since);
        return;
    }
    // Without wait the state goes out as it is at this moment, even in the middle of work; busy is
    // copied from it so that the client can tell.
    rt::UiReply r;
    r.state = session->state();
    r.busy = r.state.busy;
    ui_reply(res, *session, r, since);
}

void HostServer::post_event(const Request& req, Response& res) {
    auto session = session_of(req, res, true);
    if (!session) return;
    json j;
    if (!body(req, res, &j)) return;
    std::string error;
    std::optional<uint64_t> since;
    auto action = parse_action(j, &error);
    if (!action || !get_since(j, &since, &error)) {
        send_error(res, 400, error);
        return;
    }
    // Window 0 stands for none given, which "key" for one allows, so it is not looked up.
    if (action->window != 0 && !session->state().window(action->window)) {
        send_error(res, 404, "There is no window " + std::to_string(action->window) + " in this session.");
        return;
    }
    ui_reply(res, *session, session->send(*action, options_.busy_limit), since);
}

void HostServer::post_reload(const Request& req, Response& res) {
    auto session = session_of(req, res, true);
    if (!session) return;
    json j;
    std::string error;
    std::optional<uint64_t> since;
    // "since" is optional but the object is not: a client with nothing to say still has to send
    // {}.
    if (!body(req, res, &j)) return;
    if (!get_since(j, &since, &error)) {
        send_error(res, 400, error);
        return;
    }
    ui_reply(res, *session, session->reload(options_.busy_limit), since);
}

void HostServer::get_pdf(const Request& req, Response& res) {
    auto session = session_of(req, res, true);
    if (!session) return;
    auto pdf = session->pdf(req.matches[1]);
    if (!pdf) {
        send_error(res, 404, "There is no such print in this session.");
        return;
    }
    // A view-only preview leaves the host only as pictures of its pages.
    if (pdf->view_only()) {
        send_error(res, 403, "This print may be viewed only; it is not offered for printing or saving.");
        return;
    }
    std::ifstream in(pdf->path, std::ios::binary);
    std::ostringstream data;
    data << in.rdbuf();
    // The session may still list a print whose file has gone; a failed open leaves the stream in
    // error and ends here.
    if (!in) {
        send_error(res, 410, "The print is no longer there.");
        return;
    }
    // The wish to download counts only where the print may be saved; otherwise it is sent for
    // display.
    bool attach = req.get_param_value("download") == "1" && pdf->downloadable;
    res.set_header("Cache-Control", "no-store");
    res.set_header("Content-Disposition", std::string(attach ? "attachment" : "inline") + "; filename=\"" +
                                              safe_file_name(pdf->title) + ".pdf\"");
    // The client shows it in a frame of its own pages, and of no one else's.
    res.headers.erase("X-Frame-Options");
    // Both defaults are erased because set_header adds a header beside an existing one. The
    // browser would then obey the stricter of the two policies and refuse the frame.
    res.headers.erase("Content-Security-Policy");
    res.set_header("X-Frame-Options", "SAMEORIGIN");
    res.set_header("Content-Security-Policy", "default-src 'none'; frame-ancestors 'self'");
    res.set_content(data.str(), "application/pdf");
}

void HostServer::get_pdf_page(const Request& req, Response& res) {
    auto session = session_of(req, res, true);
    if (!session) return;
    std::string png, error;
    // NoPrint also answers for an ordinary print, which get_pdf sends whole. Only Failed passes on
    // the text in error.
    switch (session->page_png(req.matches[1], std::stoi(req.matches[2]), &png, &error)) {
        case PageResult::Ok:
            break;
        case PageResult::NoPrint:
            send_error(res, 404, "There is no such view-only print in this session.");
            return;
        case PageResult::NoPage:
            send_error(res, 404, "The print has no such page.");
            return;
        case PageResult::Failed:
            send_error(res, 500, error);
            return;
    }
    res.set_header("Cache-Control", "no-store");
    res.set_header("Content-Disposition", "inline");
    res.set_content(std::move(png), "image/png");
}

// ---- administration ----

void HostServer::get_admin(const Request& req, Response& res) {
    // No chosen site is needed, so logins can be managed right after logging in.
    auto session = session_of(req, res, false);
    if (!session) return;
    if (!is_admin(*session)) {
        send_error(res, 403, "Only an administrator granted \"Users\" may administer logins.");
        return;
    }
    json users = json::array();
    for (const UserInfo& u : accounts_.users()) users.push_back(user_json(u));
    json names = json::array();
    for (const RightsName& r : accounts_.rights_names()) {
        json grants = json::object();
        json by_group = json::object();  // what each login has through its group
        for (const UserInfo& u : accounts_.users()) {
            // The values are bit masks of items. A mask of 0 is left out, so a login missing here
            // has nothing of its own under this name.
            if (uint32_t m = accounts_.granted({false, u.login}, r.name)) grants[u.login] = m;
            // Listed by login, not by group: if a group holds mask 3, each of its logins appears
            // with 3.
            if (!u.group.empty())
                if (uint32_t m = accounts_.granted({true, u.group}, r.name)) by_group[u.login] = m;
        }
        names.push_back({{"name", r.name},
                         {"items", r.items},
                         {"grants", std::move(grants)},
                         {"groupGrants", std::move(by_group)}});
    }
    send_json(res, 200, {{"users", std::move(users)}, {"rights", std::move(names)}});
}

void HostServer::post_admin(const Request& req, Response& res) {
    auto session = session_of(req, res, false);
    if (!session) return;
    // Tested here as well as in get_admin, since a client can post without having asked for the
    // list.
    if (!is_admin(*session)) {
        send_error(res, 403, "Only an administrator granted \"Users\" may administer logins.");
        return;
    }
    json j;
    if (!body(req, res, &j)) return;
    std::string op, login, error;
    if (!get_string(j, "op", &op, 40, &error) || !get_string(j, "login", &login, 64, &error)) {
        send_error(res, 400, error);
        return;
    }
    // Three outcomes: no value is an unknown operation (400), a text is the reason for a refusal
    // (422), and an empty text is success.
    auto result = admin_operation(accounts_, op, login, j);
    if (!result) {
        send_error(res, 400, "Unknown administration operation \"" + op + "\".");
        return;
    }
    if (!result->empty()) {
        send_error(res, 422, *result);
        return;
    }
    send_json(res, 200, {{"ok", true}});
}

}  // namespace host
