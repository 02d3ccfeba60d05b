// server.h: the host's HTTP server: the browser client's static files and the
// JSON protocol of docs/protocol.md. Loopback addresses are served over plain
// HTTP; any other address only over HTTPS with the certificate and key of the
// settings. Every request is checked against its session; requests that
// change state must carry a JSON content type and an Origin of this host.
#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "host/accounts.h"
#include "host/session.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace host {

struct ServerOptions {
    std::string address = "127.0.0.1";
    int port = 8080;  // 0: any free port
    std::string web_dir;
    std::string tls_cert, tls_key;  // files; required on a non-loopback address
    std::string pdf_dir;            // where sessions keep their PDFs
    std::chrono::milliseconds session_timeout = std::chrono::minutes(30);
    // How long a request waits for the session to wait for input again
    // before it answers "busy" (the browser then polls).
    std::chrono::milliseconds busy_limit = std::chrono::seconds(5);
    std::chrono::milliseconds close_limit = std::chrono::seconds(20);
    std::chrono::milliseconds sweep_interval = std::chrono::seconds(5);
    int threads = 8;
    // What one session may have open at once; one more opening is refused.
    int max_windows = 64;
    int max_threads = 64;
};

// By the address itself, or every address a name resolves to: a name that
// merely starts like one ("127.example.org") is not loopback.
bool is_loopback(const std::string& address);

// Whether a Host header names this host: the address it listens on with its
// port, and on loopback any loopback address or "localhost" (an IPv6
// address in brackets).
bool host_header_ok(const std::string& host, const std::string& address, int port);

// The rights name of the host's own items ("Users": the administration page).
inline constexpr const char* kHostRightsName = "DEBKOHOST";
std::string host_rights_items();

// Registers the rights names of the menu's host-guarded entries and the
// host's own with the store (at every start).
void register_host_rights(Accounts& accounts);

class HostServer {
  public:
    HostServer(ServerOptions options, Accounts& accounts);
    ~HostServer();
    HostServer(const HostServer&) = delete;
    HostServer& operator=(const HostServer&) = delete;

    // Binds and serves on a thread of its own; false and why when it cannot.
    bool start(std::string* error);
    // Stops taking requests and closes every session's windows from the top.
    void stop();
    int port() const { return port_; }
    std::string url() const;
    SessionStore& sessions() { return *sessions_; }

  private:
    using Request = httplib::Request;
    using Response = httplib::Response;

    void routes();
    void sweep_loop();

    // One handler per route.
    void get_session(const Request& req, Response& res);
    void post_login(const Request& req, Response& res);
    void post_logout(const Request& req, Response& res);
    void get_context(const Request& req, Response& res);
    void post_context(const Request& req, Response& res);
    void get_menu(const Request& req, Response& res);
    void post_open(const Request& req, Response& res);
    void get_state(const Request& req, Response& res);
    void post_event(const Request& req, Response& res);
    void post_reload(const Request& req, Response& res);
    void get_pdf(const Request& req, Response& res);
    void get_pdf_page(const Request& req, Response& res);
    void get_admin(const Request& req, Response& res);
    void post_admin(const Request& req, Response& res);

    // False when the request may not go on (the answer is sent).
    bool guard(const Request& req, Response& res);
    // The request's session, or null with the answer sent.
    std::shared_ptr<Session> session_of(const Request& req, Response& res, bool need_ready);
    void ui_reply(Response& res, Session& session, const rt::UiReply& r, std::optional<uint64_t> since);
    std::string cookie(const std::string& token, bool clear) const;
    bool is_admin(const Session& session);

    ServerOptions options_;
    Accounts& accounts_;
    std::unique_ptr<SessionStore> sessions_;
    std::unique_ptr<httplib::Server> server_;
    std::thread listener_, sweeper_;
    std::atomic<bool> stopping_{false};
    std::mutex sweep_mutex_;
    std::condition_variable sweep_cv_;
    int port_ = 0;
    bool tls_ = false;
};

}  // namespace host
