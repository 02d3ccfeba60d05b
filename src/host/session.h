// session.h: the browser sessions of the host. A session is one user's run
// of the module: its login, its login context, its UI channel with the
// session's threads and window stacks, and the PDFs printed in it. Sessions
// are found by an unguessable token; they time out while they wait for input
// and close their windows from the top when they end.
#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "host/accounts.h"
#include "host/login.h"
#include "host/menu.h"
#include "host/protocol.h"
#include "runtime/ui.h"

namespace host {

using Clock = std::chrono::steady_clock;

// 32 random bytes as hex.
std::string new_token();

// A print of the session. A preview with print permission 0 is view-only:
// neither printable nor downloadable, its PDF is never served, only its
// pages as pictures.
struct Pdf {
    std::string id;
    std::string title;
    std::string path;
    bool downloadable = true;
    bool printable = true;
    bool direct = false;  // printed without a preview: the browser opens the print dialog at once
    int copies = 1;
    int pages = 0;  // of a view-only print; 0 when it cannot be read
    bool view_only() const { return !downloadable && !printable; }
};

enum class PageResult { Ok, NoPrint, NoPage, Failed };

class Session : public std::enable_shared_from_this<Session> {
  public:
    Session(std::string token, UserInfo user, std::string pdf_dir);
    ~Session();

    const std::string& token() const { return token_; }
    // Who holds the rows the session's forms write as they open.
    const std::string& row_holder() const { return holder_; }
    const UserInfo& user() const { return user_; }
    bool ready() const;  // the context is chosen
    std::shared_ptr<const LoginValues> context() const;

    // Sets the login context and starts the session's UI.
    void start(LoginValues values);
    // How many windows the session's procedures may have open at once.
    void limit_windows(int limit);

    // Opens a menu entry on a new session thread. Without `allowed` the
    // thread shows the rights library's "AccessRestricted" message instead.
    rt::UiReply open(const MenuEntry& entry, bool allowed, std::chrono::milliseconds limit);
    rt::UiReply send(const rt::UiAction& action, std::chrono::milliseconds limit);
    rt::UiReply wait(std::chrono::milliseconds limit);
    rt::UiState state() const;
    // The caption of the menu entry that started each thread.
    std::map<int, std::string> titles() const;
    // Event 1023 to the waiting window of every thread, as from outside the library.
    rt::UiReply reload(std::chrono::milliseconds limit);

    // Closes the windows from the top as Cancel or Esc would, answering
    // message boxes with No (else Abort, Cancel, Ok); what does not close within the limit
    // is ended as the stop dialog ends it. Deletes the session's PDFs.
    void close(std::chrono::milliseconds limit);
    bool closed() const;

    // PDFs: taken over from the report engine (moved into the session's
    // folder), served only to this session, deleted when it closes.
    std::string add_pdf(const std::string& path, const std::string& title);
    // Takes over the documents the session's procedures showed since the last call.
    void take_documents(const std::vector<rt::DocumentState>& shown);
    std::optional<Pdf> pdf(const std::string& id) const;
    std::vector<Pdf> pdfs() const;
    // Page `page` (from 1) of a view-only print as a PNG, rendered once and
    // kept beside the print; NoPrint for a print of another kind or none.
    PageResult page_png(const std::string& id, int page, std::string* png, std::string* error) const;

    // What the session's answers showed of each window.
    WindowChanges& changes() { return changes_; }

    // Time-out: counted only while every thread waits for input and no
    // request of the session is being answered.
    void touch();
    bool expired(Clock::time_point now, std::chrono::milliseconds timeout);
    void begin_request();
    void end_request();

  private:
    std::string keep_pdf(const std::string& path, Pdf pdf);
    void delete_pdfs();

    const std::string token_;
    const UserInfo user_;
    const std::string pdf_dir_;
    mutable std::mutex mutex_;
    std::shared_ptr<LoginValues> context_;
    std::unique_ptr<rt::UiChannel> channel_;
    std::vector<Pdf> pdfs_;
    uint64_t last_document_ = 0;  // the newest document taken over
    Clock::time_point last_ = Clock::now();
    int answering_ = 0;  // requests being answered
    bool closed_ = false;
    int window_limit_ = 0;
    const std::string holder_;  // of the provisional rows its forms write
    WindowChanges changes_;
    std::map<int, std::string> titles_;
};

// Repeated failed logins of one login name or one address are slowed:
// after three failures each further try waits longer, up to a minute.
class LoginThrottle {
  public:
    // Holds at most `capacity` records (login names and addresses).
    explicit LoginThrottle(size_t capacity = 10000) : capacity_(capacity) {}
    // Seconds to wait before the next try is taken, 0 when it may be taken now.
    int wait_seconds(const std::string& login, const std::string& address, Clock::time_point now);
    void failed(const std::string& login, const std::string& address, Clock::time_point now);
    void succeeded(const std::string& login, const std::string& address);
    size_t size();

  private:
    struct Record {
        int failures = 0;
        Clock::time_point next{};  // no try before this
        Clock::time_point last{};  // the latest failure
    };
    void fail_one(Record& r, Clock::time_point now);
    void evict(Clock::time_point now);
    const size_t capacity_;
    std::mutex mutex_;
    std::map<std::string, Record> records_;
};

class SessionStore {
  public:
    explicit SessionStore(std::string pdf_root);
    ~SessionStore();

    std::shared_ptr<Session> create(UserInfo user);
    std::shared_ptr<Session> find(const std::string& token);
    // Takes the session out of the store and closes it.
    void end(const std::string& token, std::chrono::milliseconds limit);
    // Ends the sessions that waited for input longer than the time-out.
    int end_expired(std::chrono::milliseconds timeout, std::chrono::milliseconds close_limit);
    void end_all(std::chrono::milliseconds limit);
    size_t size();

    LoginThrottle& throttle() { return throttle_; }

  private:
    std::string pdf_root_;
    std::mutex mutex_;
    std::map<std::string, std::shared_ptr<Session>> sessions_;
    LoginThrottle throttle_;
};

}  // namespace host
