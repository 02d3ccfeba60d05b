// server.cpp: the host's HTTP server and the JSON protocol (see server.h and
// docs/protocol.md).
#include "host/server.h"

#include <httplib.h>

#include <condition_variable>
#include <deque>
#include <fstream>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>

#include "host/context.h"
#include "host/menu.h"
#include "host/protocol.h"
#include "runtime/strings.h"
#include "runtime/thread.h"

namespace host {

using nlohmann::json;

namespace {

constexpr const char* kCookie = "debko_session";

// Worker threads that are runtime threads for their whole life, so each keeps
// its own database connection between requests.
class RuntimePool : public httplib::TaskQueue {
  public:
    explicit RuntimePool(int n) {
        for (int i = 0; i < n; ++i)
            threads_.emplace_back([this] {
                rt::ThreadScope scope;
                for (;;) {
                    std::function<void()> task;
                    {
                        std::unique_lock lock(mutex_);
                        cv_.wait(lock, [&] { return shutdown_ || !tasks_.empty(); });
                        if (tasks_.empty()) return;
                        task = std::move(tasks_.front());
                        tasks_.pop_front();
                    }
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
    res.set_content(body.dump(), "application/json");
}

void send_error(httplib::Response& res, int status, const std::string& message) {
    send_json(res, status, {{"ok", false}, {"error", message}});
}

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

std::string safe_file_name(const std::string& title) {
    std::string out;
    for (char c : title)
        out += (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') ? c : '_';
    if (out.empty()) out = "print";
    return out.substr(0, 60);
}

}  // namespace

bool is_loopback(const std::string& address) {
    return address == "localhost" || address == "::1" || address.rfind("127.", 0) == 0;
}

std::string host_rights_items() {
    return "Access|Users" + std::string(30, '|');
}

void register_host_rights(Accounts& accounts) {
    accounts.register_declared();
    accounts.register_rights(kHostRightsName, host_rights_items());
    for (const MenuEntry& e : Menu::entries())
        if (e.host_guard) accounts.register_rights(e.rights_name, access_only_items());
}

HostServer::HostServer(ServerOptions options, Accounts& accounts)
    : options_(std::move(options)), accounts_(accounts) {
    sessions_ = std::make_unique<SessionStore>(options_.pdf_dir);
}

HostServer::~HostServer() {
    stop();
}

std::string HostServer::url() const {
    std::string host =
        options_.address.find(':') != std::string::npos ? "[" + options_.address + "]" : options_.address;
    return std::string(tls_ ? "https" : "http") + "://" + host + ":" + std::to_string(port_) + "/";
}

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
    server_->new_task_queue = [threads] { return new RuntimePool(threads); };
    server_->set_payload_max_length(1 << 20);
    server_->set_read_timeout(std::chrono::seconds(30));
    server_->set_keep_alive_timeout(5);
    routes();
    if (options_.port == 0) {
        port_ = server_->bind_to_any_port(options_.address);
        if (port_ <= 0) {
            *error = "Cannot listen on " + options_.address + ".";
            return false;
        }
    } else {
        if (!server_->bind_to_port(options_.address.c_str(), options_.port)) {
            *error = "Cannot listen on " + options_.address + " port " + std::to_string(options_.port) + ".";
            return false;
        }
        port_ = options_.port;
    }
    listener_ = std::thread([this] { server_->listen_after_bind(); });
    // A stop that came before the listener's loop started would be lost and the
    // listener would never end: wait until it runs.
    for (int i = 0; i < 2000 && !server_->is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    sweeper_ = std::thread([this] { sweep_loop(); });
    return true;
}

void HostServer::stop() {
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
        if (stopping_) break;
        lock.unlock();
        sessions_->end_expired(options_.session_timeout, options_.close_limit);
        lock.lock();
    }
}

void HostServer::routes() {
    httplib::Server& s = *server_;
    const bool tls = tls_;

    // Everything served carries these, the client's files included.
    s.set_default_headers({
        {"Content-Security-Policy",
         "default-src 'self'; script-src 'self'; style-src 'self'; img-src 'self' data:; object-src 'self'; "
         "frame-src 'self'; connect-src 'self'; base-uri 'none'; form-action 'none'; frame-ancestors 'none'"},
        {"X-Content-Type-Options", "nosniff"},
        {"Referrer-Policy", "no-referrer"},
        {"X-Frame-Options", "DENY"},
    });
    if (!options_.web_dir.empty()) s.set_mount_point("/", options_.web_dir);

    s.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
        send_error(res, 500, "The host failed to answer this request.");
    });

    // Requests reach only this host by its own name (no rebinding of another
    // name onto it); state changes come only from its own pages.
    auto host_ok = [this](const httplib::Request& req) {
        std::string host = req.get_header_value("Host");
        std::string port = ":" + std::to_string(port_);
        std::vector<std::string> names = {options_.address};
        if (is_loopback(options_.address)) names = {options_.address, "127.0.0.1", "localhost", "[::1]"};
        for (const std::string& n : names)
            if (host == n + port) return true;
        return false;
    };
    auto origin_ok = [this, tls](const httplib::Request& req) {
        std::string origin = req.get_header_value("Origin");
        std::string scheme = tls ? "https://" : "http://";
        return !origin.empty() && origin == scheme + req.get_header_value("Host");
    };

    s.set_pre_routing_handler([=](const httplib::Request& req, httplib::Response& res) {
        if (req.path.rfind("/api/", 0) != 0) return httplib::Server::HandlerResponse::Unhandled;
        if (!host_ok(req)) {
            send_error(res, 403, "This host does not answer to that name.");
            return httplib::Server::HandlerResponse::Handled;
        }
        if (req.method != "GET") {
            std::string type = req.get_header_value("Content-Type");
            if (type.rfind("application/json", 0) != 0) {
                send_error(res, 415,
                           "Requests that change anything carry JSON (Content-Type: application/json).");
                return httplib::Server::HandlerResponse::Handled;
            }
            if (!origin_ok(req)) {
                send_error(res, 403, "The request does not come from this host's pages.");
                return httplib::Server::HandlerResponse::Handled;
            }
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });

    // The body as a JSON object, or an answer already sent.
    auto body = [](const httplib::Request& req, httplib::Response& res, json* out) {
        *out = json::parse(req.body, nullptr, false);
        if (out->is_discarded() || !out->is_object()) {
            send_error(res, 400, "The request body is not a JSON object.");
            return false;
        }
        return true;
    };
    // The request's session, or an answer already sent.
    auto session_of = [this](const httplib::Request& req, httplib::Response& res, bool need_ready) {
        auto session = sessions_->find(cookie_token(req));
        if (!session || session->closed()) {
            send_error(res, 401, "There is no session: log in.");
            return std::shared_ptr<Session>();
        }
        if (need_ready && !session->ready()) {
            send_error(res, 409, "Choose the site, entity and period first.");
            return std::shared_ptr<Session>();
        }
        session->touch();
        return session;
    };
    auto ui_reply = [](httplib::Response& res, const std::shared_ptr<Session>& session,
                       const rt::UiReply& r) {
        session->take_documents(r.state.documents);
        json pdfs = json::array();
        for (const Pdf& p : session->pdfs()) {
            json jp = {{"id", p.id},
                       {"title", p.title},
                       {"downloadable", p.downloadable},
                       {"printable", p.printable},
                       {"direct", p.direct},
                       {"copies", p.copies}};
            if (p.view_only()) jp["pages"] = p.pages;
            pdfs.push_back(std::move(jp));
        }
        json j = {{"ok", r.ok}, {"busy", r.busy}, {"state", state_json(r.state)}, {"pdfs", std::move(pdfs)}};
        if (!r.error.empty()) j["error"] = r.error;
        send_json(res, r.ok ? 200 : 409, j);
    };
    auto cookie = [tls](const std::string& token, bool clear) {
        std::string c = std::string(kCookie) + "=" + token + "; Path=/; HttpOnly; SameSite=Strict";
        if (tls) c += "; Secure";
        if (clear) c += "; Max-Age=0";
        return c;
    };
    auto is_admin = [this](const Session& session) {
        auto u = accounts_.user(session.user().login);
        return u && u->level == 3 && (accounts_.allowed(u->login, kHostRightsName) & item_bit(2)) != 0;
    };

    s.Get("/api/session", [=, this](const httplib::Request& req, httplib::Response& res) {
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
    });

    s.Post("/api/login", [=, this](const httplib::Request& req, httplib::Response& res) {
        json j;
        if (!body(req, res, &j)) return;
        std::string login, password, error;
        if (!get_string(j, "login", &login, 64, &error) ||
            !get_string(j, "password", &password, 1024, &error)) {
            send_error(res, 400, error);
            return;
        }
        std::string name = rt::upper(rt::clip(login));
        auto now = Clock::now();
        if (int wait = sessions_->throttle().wait_seconds(name, req.remote_addr, now); wait > 0) {
            res.set_header("Retry-After", std::to_string(wait));
            send_json(
                res, 429,
                {{"ok", false},
                 {"error", "Too many failed logins. Try again in " + std::to_string(wait) + " seconds."},
                 {"retryAfter", wait}});
            return;
        }
        auto user = accounts_.authenticate(login, password);
        if (!user) {
            sessions_->throttle().failed(name, req.remote_addr, now);
            send_error(res, 401,
                       "Login refused: the login or the password is wrong, or the login is disabled.");
            return;
        }
        sessions_->throttle().succeeded(name, req.remote_addr);
        // A login always starts a new session under a new token.
        if (std::string old = cookie_token(req); !old.empty()) sessions_->end(old, options_.close_limit);
        auto session = sessions_->create(*user);
        res.set_header("Set-Cookie", cookie(session->token(), false));
        send_json(res, 200, {{"ok", true}, {"stage", "context"}, {"user", user_json(*user)}});
    });

    s.Post("/api/logout", [=, this](const httplib::Request& req, httplib::Response& res) {
        std::string token = cookie_token(req);
        if (!sessions_->find(token)) {
            send_error(res, 401, "There is no session: log in.");
            return;
        }
        sessions_->end(token, options_.close_limit);
        res.set_header("Set-Cookie", cookie("", true));
        send_json(res, 200, {{"ok", true}, {"stage", "login"}});
    });

    s.Get("/api/context", [=](const httplib::Request& req, httplib::Response& res) {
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
    });

    s.Post("/api/context", [=](const httplib::Request& req, httplib::Response& res) {
        auto session = session_of(req, res, false);
        if (!session) return;
        if (session->ready()) {
            send_error(
                res, 409,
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
        if (auto p = j.find("period"); p != j.end() && p->is_number_integer())
            period = std::to_string(p->get<long>());
        else if (!get_string(j, "period", &period, 20, &error)) {
            send_error(res, 400, error);
            return;
        }
        auto values = choose_context(session->user(), site, entity, period, &error);
        if (!values) {
            send_error(res, 422, error);
            return;
        }
        session->start(std::move(*values));
        send_json(res, 200, {{"ok", true}, {"stage", "ready"}});
    });

    s.Get("/api/menu", [=, this](const httplib::Request& req, httplib::Response& res) {
        auto session = session_of(req, res, true);
        if (!session) return;
        const std::string& login = session->user().login;
        json groups = json::array();
        auto entries = Menu::entries();
        for (const std::string& g : menu_groups()) {
            json items = json::array();
            for (const MenuEntry& e : entries)
                if (e.group == g)
                    items.push_back(
                        {{"procedure", e.procedure},
                         {"caption", e.caption},
                         {"enabled", (accounts_.allowed(login, e.rights_name) & item_bit(1)) != 0}});
            if (!items.empty()) groups.push_back({{"group", g}, {"entries", std::move(items)}});
        }
        send_json(res, 200, {{"groups", std::move(groups)}, {"admin", is_admin(*session)}});
    });

    s.Post("/api/open", [=, this](const httplib::Request& req, httplib::Response& res) {
        auto session = session_of(req, res, true);
        if (!session) return;
        json j;
        if (!body(req, res, &j)) return;
        std::string procedure, error;
        if (!get_string(j, "procedure", &procedure, 100, &error)) {
            send_error(res, 400, error);
            return;
        }
        MenuEntry entry;
        if (!Menu::find(procedure, &entry)) {
            send_error(res, 404, "\"" + procedure + "\" is not on the menu.");
            return;
        }
        // A procedure with rights of its own checks them itself when it opens.
        bool allowed = !entry.host_guard ||
                       (accounts_.allowed(session->user().login, entry.rights_name) & item_bit(1)) != 0;
        ui_reply(res, session, session->open(entry, allowed, options_.busy_limit));
    });

    s.Get("/api/state", [=, this](const httplib::Request& req, httplib::Response& res) {
        auto session = session_of(req, res, true);
        if (!session) return;
        // With wait=1 the answer comes once the session waits for input (or the limit passes).
        if (req.get_param_value("wait") == "1") {
            ui_reply(res, session, session->wait(options_.busy_limit));
            return;
        }
        rt::UiReply r;
        r.state = session->state();
        r.busy = r.state.busy;
        ui_reply(res, session, r);
    });

    s.Post("/api/event", [=, this](const httplib::Request& req, httplib::Response& res) {
        auto session = session_of(req, res, true);
        if (!session) return;
        json j;
        if (!body(req, res, &j)) return;
        std::string error;
        auto action = parse_action(j, &error);
        if (!action) {
            send_error(res, 400, error);
            return;
        }
        if (action->window != 0 && !session->state().window(action->window)) {
            send_error(res, 404,
                       "There is no window " + std::to_string(action->window) + " in this session.");
            return;
        }
        ui_reply(res, session, session->send(*action, options_.busy_limit));
    });

    s.Post("/api/reload", [=, this](const httplib::Request& req, httplib::Response& res) {
        auto session = session_of(req, res, true);
        if (!session) return;
        ui_reply(res, session, session->reload(options_.busy_limit));
    });

    s.Get(R"(/api/pdf/([0-9a-f]{1,64}))", [=](const httplib::Request& req, httplib::Response& res) {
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
        if (!in) {
            send_error(res, 410, "The print is no longer there.");
            return;
        }
        bool attach = req.get_param_value("download") == "1" && pdf->downloadable;
        res.set_header("Cache-Control", "no-store");
        res.set_header("Content-Disposition", std::string(attach ? "attachment" : "inline") +
                                                  "; filename=\"" + safe_file_name(pdf->title) + ".pdf\"");
        // The client shows it in a frame of its own pages, and of no one else's.
        res.headers.erase("X-Frame-Options");
        res.headers.erase("Content-Security-Policy");
        res.set_header("X-Frame-Options", "SAMEORIGIN");
        res.set_header("Content-Security-Policy", "default-src 'none'; frame-ancestors 'self'");
        res.set_content(data.str(), "application/pdf");
    });

    s.Get(R"(/api/pdf/([0-9a-f]{1,64})/page/([0-9]{1,6}))",
          [=](const httplib::Request& req, httplib::Response& res) {
              auto session = session_of(req, res, true);
              if (!session) return;
              std::string png, error;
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
          });

    // ---- administration ----

    s.Get("/api/admin", [=, this](const httplib::Request& req, httplib::Response& res) {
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
            for (const UserInfo& u : accounts_.users())
                if (uint32_t m = accounts_.granted({false, u.login}, r.name)) grants[u.login] = m;
            names.push_back({{"name", r.name}, {"items", r.items}, {"grants", std::move(grants)}});
        }
        send_json(res, 200, {{"users", std::move(users)}, {"rights", std::move(names)}});
    });

    s.Post("/api/admin", [=, this](const httplib::Request& req, httplib::Response& res) {
        auto session = session_of(req, res, false);
        if (!session) return;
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
        auto text = [&](const char* name) {
            return j.contains(name) && j[name].is_string() ? j[name].get<std::string>() : std::string();
        };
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
        std::string result;
        if (op == "add") {
            UserInfo u;
            u.login = login;
            u.first_name = text("firstName");
            u.last_name = text("lastName");
            u.level = std::max(0, number("level"));
            u.group = text("group");
            result = accounts_.add_user(u, text("password"));
        } else if (op == "password") {
            result = accounts_.set_password(login, text("password"));
        } else if (op == "enable" || op == "disable") {
            result = accounts_.enable(login, op == "enable");
        } else if (op == "level") {
            result = accounts_.set_level(login, number("level"));
        } else if (op == "group") {
            result = accounts_.set_group(login, text("group"));
        } else if (op == "names") {
            result = accounts_.set_names(login, text("firstName"), text("lastName"));
        } else if (op == "ranges") {
            result =
                accounts_.set_ranges(login, text("site1"), text("site2"), text("entity1"), text("entity2"));
        } else if (op == "sites") {
            result = accounts_.set_sites(login, list("sites"));
        } else if (op == "entities") {
            result = accounts_.set_entities(login, list("entities"));
        } else if (op == "grant" || op == "withdraw") {
            bool to_group = j.contains("toGroup") && j["toGroup"].is_boolean() && j["toGroup"].get<bool>();
            Grantee who{to_group, login};
            std::string name = text("rightsName");
            int item = number("item");
            result = op == "grant" ? accounts_.grant(who, name, item) : accounts_.withdraw(who, name, item);
        } else {
            send_error(res, 400, "Unknown administration operation \"" + op + "\".");
            return;
        }
        if (!result.empty()) {
            send_error(res, 422, result);
            return;
        }
        send_json(res, 200, {{"ok", true}});
    });
}

}  // namespace host
