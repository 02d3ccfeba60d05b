// session.cpp: browser sessions, their time-out and the throttle of failed
// logins (see session.h).
#include "host/session.h"

#include <malloc.h>
#include <sodium.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "appframe/provisional.h"
#include "host/library.h"
#include "host/pdf_pages.h"
#include "runtime/event.h"
#include "runtime/message.h"

namespace host {

namespace fs = std::filesystem;

// Gives 32 random bytes as 64 hex digits, the length SessionStore::find insists on. Shorter cuts
// of such a token name folders, PDFs and partly written files.
std::string new_token() {
    // sodium_init returns 1 when the library is already set up, so a repeated call is fine and a
    // negative result alone is a failure.
    if (sodium_init() < 0) throw std::runtime_error("libsodium cannot start");
    unsigned char bytes[32];
    randombytes_buf(bytes, sizeof bytes);
    char hex[sizeof bytes * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, bytes, sizeof bytes);
    return hex;
}

namespace {
// Holders differ between the sessions of one run and from those of earlier runs.
std::string next_holder() {
    // Fixed at the first call, so the sessions of a run share this second and differ by serial:
    // the first two end in ".1" and ".2".
    static const auto run =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    static std::atomic<long> serial{0};
    return host_id() + ":" + std::to_string(run) + "." + std::to_string(++serial);
}
}  // namespace

Session::Session(std::string token, UserInfo user, std::string pdf_dir)
    : token_(std::move(token)),
      user_(std::move(user)),
      pdf_dir_(std::move(pdf_dir)),
      holder_(next_holder()) {}

Session::~Session() {
    // The channel ends what still runs; the PDFs go with the session.
    channel_.reset();
    delete_pdfs();
}

bool Session::ready() const {
    std::lock_guard lock(mutex_);
    return channel_ != nullptr && !closed_;
}

std::shared_ptr<const LoginValues> Session::context() const {
    std::lock_guard lock(mutex_);
    return context_;
}

// May run again to change the context: the channel is kept, and threads already started go on with
// the context they captured.
void Session::start(LoginValues values) {
    // Weak, because the session owns the context that holds this callback; a strong pointer would
    // keep the session alive for ever. The session must already be owned by a shared_ptr, as
    // SessionStore::create arranges.
    std::weak_ptr<Session> self = weak_from_this();
    values.offer_pdf = [self](const std::string& path, const std::string& title) {
        if (auto s = self.lock()) s->add_pdf(path, title);
    };
    values.suite_context = make_suite_context(values);
    values.row_holder = holder_;
    std::lock_guard lock(mutex_);
    // Checked under the lock that also publishes the channel: either close() comes later and finds
    // the channel, or it came first and no channel is made.
    if (closed_) throw std::logic_error("the session has ended");
    context_ = std::make_shared<LoginValues>(std::move(values));
    if (!channel_) channel_ = std::make_unique<rt::UiChannel>();
    channel_->set_window_limit(window_limit_);
}

void Session::limit_windows(int limit) {
    std::lock_guard lock(mutex_);
    // Remembered as well as passed on, so a limit set before start() reaches the channel when that
    // is created.
    window_limit_ = limit;
    if (channel_) channel_->set_window_limit(limit);
}

rt::UiReply Session::open(const MenuEntry& entry, bool allowed, std::chrono::milliseconds limit) {
    // The plain pointer stays good after the lock is released: start() creates the channel once
    // and the destructor alone drops it, so the caller has to hold the session meanwhile.
    rt::UiChannel* ch;
    std::shared_ptr<const LoginValues> ctx;
    {
        std::lock_guard lock(mutex_);
        ch = channel_.get();
        ctx = context_;
    }
    if (!ch) throw std::logic_error("the session has no context yet");
    auto open = entry.open;
    // Context and procedure are captured by value, since the thread may outlive this call and the
    // menu entry. The context is installed before anything else runs there, the refusal message
    // included.
    rt::LONG thread = ch->start([ctx, open, allowed] {
        install_on_thread(ctx);
        if (!allowed) {
            access_restricted_message();
            return;
        }
        if (open) open();
    });
    {
        // The caption without its accelerator marks.
        std::string title;
        // "&File" becomes "File" and "A && B" becomes "A & B"; a lone mark at the very end stays.
        for (size_t i = 0; i < entry.caption.size(); ++i) {
            if (entry.caption[i] == '&' && i + 1 < entry.caption.size()) ++i;
            title += entry.caption[i];
        }
        std::lock_guard lock(mutex_);
        titles_[thread] = title;
    }
    touch();
    return ch->wait(limit);
}

rt::UiReply Session::send(const rt::UiAction& action, std::chrono::milliseconds limit) {
    // Touched before and after, as the send may last up to the limit: idle time counts from the
    // answer, not from the request. Needs the channel, so start() must have succeeded.
    touch();
    rt::UiReply r = channel_->send(action, limit);
    touch();
    return r;
}

rt::UiReply Session::wait(std::chrono::milliseconds limit) {
    touch();
    return channel_->wait(limit);
}

std::map<int, std::string> Session::titles() const {
    std::lock_guard lock(mutex_);
    return titles_;
}

rt::UiState Session::state() const {
    return channel_->state();
}

// Posts the reload event to the windows that were waiting when the snapshot was taken, one after
// another, and gives back the last reply. With no window waiting the reply is the snapshot itself.
rt::UiReply Session::reload(std::chrono::milliseconds limit) {
    rt::UiState st = channel_->state();
    rt::UiReply last;
    last.state = st;
    for (const rt::WindowState& w : st.windows) {
        if (!w.waiting) continue;
        rt::UiAction a;
        a.act = rt::UiAct::Post;
        a.window = w.id;
        a.number = rt::event::OutsideReload;
        last = channel_->send(a, limit);
        // A procedure is still working, so the remaining windows are not posted to.
        if (last.busy) break;
    }
    touch();
    return last;
}

void Session::close(std::chrono::milliseconds limit) {
    {
        // The first caller does the closing; a later one returns at once, even while the first is
        // still at work. The lock is let go before the channel is used, because a print offered
        // meanwhile takes it in keep_pdf.
        std::lock_guard lock(mutex_);
        if (closed_) return;
        closed_ = true;
    }
    if (channel_) {
        auto deadline = Clock::now() + limit;
        auto left = [&] {
            // At least 1 ms, so that calls made after the deadline still get a positive limit: 200
            // ms too late gives 1, not -200.
            return std::max(std::chrono::milliseconds(1),
                            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()));
        };
        // Each step closes one window or answers one message box; a window
        // that asks before it closes is told No (nothing is saved).
        for (int step = 0; step < 500 && Clock::now() < deadline; ++step) {
            rt::UiReply r = channel_->wait(left());
            const rt::UiState& st = r.state;
            // A busy procedure would use up the remaining time, so it is left to end_session
            // below.
            if (st.finished || r.busy) break;
            rt::UiAction a;
            // An open message box is answered before any window is closed.
            if (const rt::MessageState* m = st.message()) {
                a.act = rt::UiAct::Answer;
                a.window = 0;
                // The first of the four that the box offers wins: Ok with Cancel gives Cancel, Ok
                // alone gives Ok. A box with none of them gets its first button.
                rt::Button pick = rt::Button::None;
                // "No" to a question about saving or deleting, the stop dialog ended.
                for (rt::Button b : {rt::Button::No, rt::Button::Abort, rt::Button::Cancel, rt::Button::Ok})
                    if (pick == rt::Button::None && std::find(m->buttons.begin(), m->buttons.end(),
                                                              rt::button_name(b)) != m->buttons.end())
                        pick = b;
                if (pick == rt::Button::None && !m->buttons.empty())
                    pick = rt::button_from_name(m->buttons.front());
                a.number = static_cast<long>(pick);
            } else if (st.active) {
                a.act = rt::UiAct::Close;
                a.window = st.active;
            } else {
                break;
            }
            channel_->send(a, left());
        }
        // What would not close ends as the stop dialog ends it: rolled back, no more module code.
        channel_->end_session(left());
    }
    // What the session's forms wrote as they opened and never saved goes with it.
    try {
        // Comes after end_session, so that the procedures have stopped writing rows under this
        // holder. A failure is logged and the PDFs are still deleted.
        af::remove_provisional(holder_);
    } catch (const std::exception& e) {
        std::cerr << "debko-host: unsaved form rows of a session stay until the next start: " << e.what()
                  << std::endl;
    }
    delete_pdfs();
}

bool Session::closed() const {
    std::lock_guard lock(mutex_);
    return closed_;
}

void Session::take_documents(const std::vector<rt::DocumentState>& shown) {
    for (const auto& d : shown) {
        {
            std::lock_guard lock(mutex_);
            // The same documents may be shown again in later states; the highest id taken so far
            // filters them. With 4 taken, a list of 3, 4, 5 yields just 5. This relies on ids
            // rising within the list.
            if (d.id <= last_document_) continue;
            // Moved on before the file is, so two requests carrying the same state do not both
            // take the document.
            last_document_ = d.id;
        }
        Pdf p;
        p.title = d.title;
        p.downloadable = d.downloadable;
        p.printable = d.printable;
        p.direct = d.direct;
        p.copies = std::max(1, d.copies);
        keep_pdf(d.path, std::move(p));
    }
}

std::string Session::add_pdf(const std::string& path, const std::string& title) {
    Pdf p;
    p.title = title;
    return keep_pdf(path, std::move(p));
}

// Takes over the file at path and returns the new id, or an empty string when the file could not
// be moved or the session has closed.
std::string Session::keep_pdf(const std::string& path, Pdf pdf) {
    std::error_code ec;
    // Prints are the session's alone: owner-only folders, the store's and the session's.
    fs::create_directories(pdf_dir_, ec);
    fs::permissions(fs::path(pdf_dir_).parent_path(), fs::perms::owner_all, fs::perm_options::replace, ec);
    fs::permissions(pdf_dir_, fs::perms::owner_all, fs::perm_options::replace, ec);
    // The id is random and owes nothing to the title or the source path, so neither can shape the
    // file name.
    std::string id = new_token().substr(0, 24);
    std::string target = (fs::path(pdf_dir_) / (id + ".pdf")).string();
    // Errors from the folder steps are dropped here; whether the move works decides.
    ec.clear();
    fs::rename(path, target, ec);
    if (ec) {
        // Another file system: copy, then drop the original.
        ec.clear();
        fs::copy_file(path, target, fs::copy_options::overwrite_existing, ec);
        if (ec) return {};
        fs::remove(path, ec);
    }
    // The count is needed for view-only prints, whose page numbers page_png checks against it.
    if (pdf.view_only()) {
        std::string error;
        pdf.pages = pdf_page_count(target, &error);
    }
    pdf.id = id;
    pdf.path = target;
    std::lock_guard lock(mutex_);
    // Tested under the same lock as the push. close() sets the flag before delete_pdfs empties the
    // list, so a print arriving late is either in that list or removed here.
    if (closed_) {
        fs::remove(target, ec);
        return {};
    }
    pdfs_.push_back(std::move(pdf));
    return id;
}

std::optional<Pdf> Session::pdf(const std::string& id) const {
    std::lock_guard lock(mutex_);
    for (const Pdf& p : pdfs_)
        if (p.id == id) return p;
    return std::nullopt;
}

std::vector<Pdf> Session::pdfs() const {
    std::lock_guard lock(mutex_);
    return pdfs_;
}

// Serves view-only prints as pictures; another print answers NoPrint, like an unknown id. Pages
// count from 1: of three pages, 0 and 4 give NoPage.
PageResult Session::page_png(const std::string& id, int page, std::string* png, std::string* error) const {
    auto p = pdf(id);
    if (!p || !p->view_only()) return PageResult::NoPrint;
    if (page < 1 || page > p->pages) return PageResult::NoPage;
    // Rendered once: paging back and forth does not render again.
    fs::path cached = fs::path(pdf_dir_) / (id + "-" + std::to_string(page) + ".png");
    {
        std::ifstream in(cached, std::ios::binary);
        if (in) {
            std::ostringstream data;
            data << in.rdbuf();
            *png = data.str();
            // An empty cache file counts as missing and the page is rendered again.
            if (!png->empty()) return PageResult::Ok;
        }
    }
    if (!render_pdf_page(p->path, page, kPreviewDpi, png, error)) return PageResult::Failed;
    std::error_code ec;
    // Written under a random name and then renamed, so a parallel request cannot read half a
    // picture and two renderings of one page do not write into the same file.
    fs::path part = cached;
    part += "." + new_token().substr(0, 8);
    {
        std::ofstream out(part, std::ios::binary);
        out.write(png->data(), static_cast<std::streamsize>(png->size()));
    }
    // Only while the print is still the session's: a logout meanwhile leaves nothing behind.
    if (this->pdf(id))
        fs::rename(part, cached, ec);
    else
        fs::remove(part, ec);
    if (ec) fs::remove(part, ec);
    // The picture is already in *png, so a cache file that could not be kept does not fail the
    // request.
    return PageResult::Ok;
}

void Session::delete_pdfs() {
    std::vector<Pdf> gone;
    {
        std::lock_guard lock(mutex_);
        // Swapped out under the lock and deleted outside it, so slow file work holds nobody up. A
        // second call, from the destructor after close(), finds an empty list.
        gone.swap(pdfs_);
    }
    std::error_code ec;
    for (const Pdf& p : gone) fs::remove(p.path, ec);
    // Also takes the cached page pictures, which are not in the list.
    fs::remove_all(pdf_dir_, ec);
}

void Session::touch() {
    std::lock_guard lock(mutex_);
    last_ = Clock::now();
}

bool Session::expired(Clock::time_point now, std::chrono::milliseconds timeout) {
    // A session whose procedures still work is not idle.
    if (ready() && channel_->state().busy) {
        // The time-out starts afresh when the work ends.
        touch();
        return false;
    }
    std::lock_guard lock(mutex_);
    // Nor is one answering a request (choosing its context, say).
    if (answering_ > 0) return false;
    return now - last_ > timeout;
}

void Session::begin_request() {
    std::lock_guard lock(mutex_);
    // A count, not a flag, since requests may overlap: with two running, the end of the first
    // leaves 1 and the session still counts as in use. Every call needs its end_request().
    ++answering_;
    last_ = Clock::now();
}

void Session::end_request() {
    std::lock_guard lock(mutex_);
    --answering_;
    last_ = Clock::now();
}

// ---- failed logins ----

void LoginThrottle::fail_one(Record& r, Clock::time_point now) {
    ++r.failures;
    r.last = now;
    if (r.failures >= 3) {
        // The third failure in a row waits 1 second, the fourth 2, the fifth 4, the eighth 32;
        // from the ninth on 64 is cut to 60. The inner limit of 6 keeps the shift from
        // overflowing.
        int seconds = std::min(60, 1 << std::min(r.failures - 3, 6));
        r.next = now + std::chrono::seconds(seconds);
    }
}

int LoginThrottle::wait_seconds(const std::string& login, const std::string& address, Clock::time_point now) {
    std::lock_guard lock(mutex_);
    Clock::time_point next{};
    // The prefixes keep a login spelled like an address apart from that address. The longer of the
    // two waits counts, and find() adds no record for a mere question.
    for (const std::string& k : {"L:" + login, "A:" + address})
        if (auto it = records_.find(k); it != records_.end()) next = std::max(next, it->second.next);
    if (next <= now) return 0;
    // The cast drops fractions, so one is added: 1.5 seconds left gives 2, and 0.3 gives 1 rather
    // than 0, which would mean no wait.
    return static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(next - now).count()) + 1;
}

void LoginThrottle::failed(const std::string& login, const std::string& address, Clock::time_point now) {
    std::lock_guard lock(mutex_);
    // Counted twice, so that one address trying many logins is slowed as well as many addresses
    // trying one login.
    fail_one(records_["L:" + login], now);
    fail_one(records_["A:" + address], now);
    if (records_.size() > capacity_) evict(now);
}

void LoginThrottle::evict(Clock::time_point now) {
    // The table stays bounded without letting a flood of names lift the
    // lock-outs that hold: records whose wait has passed go first, oldest
    // first, and a tenth goes at once so a flood does not sort at every try.
    std::vector<std::pair<std::pair<bool, Clock::time_point>, std::string>> order;
    order.reserve(records_.size());
    // False sorts before true, so records no longer waiting come first, and within each group the
    // one whose last failure is oldest. The caller holds the lock.
    for (const auto& [key, r] : records_) order.push_back({{r.next > now, r.last}, key});
    // With a capacity of 1000 the target is 900, so the 1001st record makes 101 go.
    size_t target = capacity_ - capacity_ / 10;
    size_t drop = records_.size() > target ? records_.size() - target : 0;
    std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(drop), order.end());
    for (size_t i = 0; i < drop; ++i) records_.erase(order[i].second);
}

size_t LoginThrottle::size() {
    std::lock_guard lock(mutex_);
    return records_.size();
}

void LoginThrottle::succeeded(const std::string& login, const std::string& address) {
    std::lock_guard lock(mutex_);
    records_.erase("L:" + login);
    records_.erase("A:" + address);
}

// ---- the store ----

SessionStore::SessionStore(std::string pdf_root) : pdf_root_(std::move(pdf_root)) {}

SessionStore::~SessionStore() {
    end_all(std::chrono::seconds(5));
}

std::shared_ptr<Session> SessionStore::create(UserInfo user) {
    std::string token = new_token();
    // The folder carries 16 of the token's 64 digits, so its name does not give the token away.
    std::string dir = (fs::path(pdf_root_) / token.substr(0, 16)).string();
    auto s = std::make_shared<Session>(token, std::move(user), dir);
    std::lock_guard lock(mutex_);
    sessions_[token] = s;
    return s;
}

std::shared_ptr<Session> SessionStore::find(const std::string& token) {
    // Keys are 64 digits long, so another length, an empty cookie included, cannot match.
    if (token.size() != 64) return nullptr;
    std::lock_guard lock(mutex_);
    auto it = sessions_.find(token);
    return it == sessions_.end() ? nullptr : it->second;
}

void SessionStore::end(const std::string& token, std::chrono::milliseconds limit) {
    std::shared_ptr<Session> s;
    {
        std::lock_guard lock(mutex_);
        auto it = sessions_.find(token);
        if (it == sessions_.end()) return;
        s = it->second;
        // Out of the map before closing: new requests no longer find the session, a second end()
        // returns early, and the store is not locked while windows close.
        sessions_.erase(it);
    }
    s->close(limit);
    // Dropped before the trim below, so that if this was the last reference the channel's memory
    // is already freed.
    s.reset();
#ifdef __GLIBC__
    // The session's threads each had an allocator arena; what they freed goes
    // back to the system instead of staying with the host.
    malloc_trim(0);
#endif
}

int SessionStore::end_expired(std::chrono::milliseconds timeout, std::chrono::milliseconds close_limit) {
    std::vector<std::shared_ptr<Session>> candidates;
    {
        std::lock_guard lock(mutex_);
        // Copies keep the sessions alive and let the lock go, which end() takes again for those
        // that expired.
        for (auto& [t, s] : sessions_) candidates.push_back(s);
    }
    auto now = Clock::now();
    int ended = 0;
    for (auto& s : candidates)
        if (s->expired(now, timeout)) {
            end(s->token(), close_limit);
            ++ended;
        }
    return ended;
}

void SessionStore::end_all(std::chrono::milliseconds limit) {
    // The tokens are copied because end() locks the store and erases from the map. The limit holds
    // for each session in turn, so several may take several times as long.
    std::vector<std::string> tokens;
    {
        std::lock_guard lock(mutex_);
        for (auto& [t, s] : sessions_) tokens.push_back(t);
    }
    for (const std::string& t : tokens) end(t, limit);
}

size_t SessionStore::size() {
    std::lock_guard lock(mutex_);
    return sessions_.size();
}

}  // namespace host
