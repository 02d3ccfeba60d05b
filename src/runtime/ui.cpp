// The session UI channel (see ui.h) and the calling thread's UI state, the
// one per-thread object of the window layer.
#include "runtime/ui.h"

#include <algorithm>

#include "runtime/message.h"
#include "runtime/window.h"

namespace rt {

namespace {
ThreadSlot<detail::ThreadUi> t_ui;
}  // namespace

namespace detail {
ThreadUi& thread_ui() {
    return *t_ui;
}
}  // namespace detail

const WindowState* UiState::window(int id) const {
    for (const WindowState& w : windows)
        if (w.id == id) return &w;
    return nullptr;
}

const WindowState* UiState::active_window() const {
    return window(active);
}

const MessageState* UiState::message() const {
    return messages.empty() ? nullptr : &messages.back();
}

struct UiChannel::ThreadRec {
    int id = 0;
    bool waiting = false;
    bool done = false;
    bool ending = false;
    ThreadState published;
    std::deque<std::pair<uint64_t, UiAction>> inbox;  // 0: posted by module code
    uint64_t taken = 0;                               // the driver's last action it took
    uint64_t current = 0;                             // the action it works on, 0 for a post
};

UiChannel::UiChannel() = default;

UiChannel::~UiChannel() {
    end_session();
    std::vector<ThreadHandle> handles;
    {
        std::lock_guard lock(mutex_);
        handles.swap(handles_);
    }
    for (ThreadHandle& h : handles) {
        try {
            if (h.joinable()) h.join();
        } catch (...) {
            // A failure was recorded when the thread ended.
        }
    }
}

LONG UiChannel::start(std::function<void()> procedure) {
    {
        std::lock_guard lock(mutex_);
        ++starting_;
    }
    ThreadHandle handle = start_thread([this, procedure = std::move(procedure)] {
        auto& tu = detail::thread_ui();
        tu.channel = this;
        tu.thread = thread_number();
        ThreadRec* rec = nullptr;
        {
            std::lock_guard lock(mutex_);
            auto r = std::make_unique<ThreadRec>();
            r->id = tu.thread;
            rec = r.get();
            threads_[tu.thread] = std::move(r);
            recent_.push_back(tu.thread);
            --starting_;
            ++version_;
        }
        changed_.notify_all();
        std::string failure;
        try {
            procedure();
        } catch (const ProceduresEnded&) {
            // Ended by the stop dialog or the end of the session.
        } catch (const std::exception& e) {
            failure = e.what();
        } catch (...) {
            failure = "an unknown exception";
        }
        {
            std::lock_guard lock(mutex_);
            rec->done = true;
            rec->waiting = false;
            rec->published = {};
            rec->inbox.clear();
            recent_.erase(std::remove(recent_.begin(), recent_.end(), rec->id), recent_.end());
            if (!failure.empty()) failures_.push_back("thread " + std::to_string(rec->id) + ": " + failure);
            ++version_;
        }
        changed_.notify_all();
        tu.channel = nullptr;
    });
    LONG number = handle.number();
    std::lock_guard lock(mutex_);
    handles_.push_back(std::move(handle));
    return number;
}

bool UiChannel::idle_locked() const {
    if (starting_ > 0) return false;
    for (const auto& [id, t] : threads_)
        if (!t->done && (t->ending || !t->waiting || !t->inbox.empty())) return false;
    return true;
}

int UiChannel::active_window_locked() const {
    for (auto it = recent_.rbegin(); it != recent_.rend(); ++it) {
        auto t = threads_.find(*it);
        if (t != threads_.end() && !t->second->done && !t->second->published.windows.empty())
            return t->second->published.windows.back().id;
    }
    return 0;
}

UiChannel::ThreadRec* UiChannel::thread_of_window_locked(int window) {
    for (auto& [id, t] : threads_) {
        if (t->done) continue;
        for (const WindowState& w : t->published.windows)
            if (w.id == window) return t.get();
    }
    return nullptr;
}

UiState UiChannel::compose_locked() const {
    UiState s;
    s.version = version_;
    bool all_done = starting_ == 0;
    for (const auto& [id, t] : threads_) {
        if (t->done) continue;
        all_done = false;
        for (WindowState w : t->published.windows) {
            if (!t->waiting) w.waiting = false;
            s.windows.push_back(std::move(w));
        }
    }
    // Message boxes in the order their threads came to the front.
    for (int id : recent_) {
        auto t = threads_.find(id);
        if (t != threads_.end() && !t->second->done && t->second->published.message)
            s.messages.push_back(*t->second->published.message);
    }
    s.active = active_window_locked();
    s.busy = !idle_locked();
    s.finished = all_done;
    s.failures = failures_;
    s.documents = documents_;
    return s;
}

UiReply UiChannel::send(const UiAction& action, std::chrono::milliseconds limit) {
    std::lock_guard serial(send_mutex_);
    std::unique_lock lock(mutex_);
    UiReply reply;
    auto refuse_now = [&](std::string why) {
        reply.ok = false;
        reply.error = std::move(why);
        reply.busy = !idle_locked();
        reply.state = compose_locked();
        return reply;
    };
    UiAction a = action;
    a.internal = false;
    ThreadRec* target = nullptr;
    if (a.act == UiAct::Answer && a.window == 0) {
        for (auto it = recent_.rbegin(); it != recent_.rend() && !target; ++it) {
            auto t = threads_.find(*it);
            if (t != threads_.end() && !t->second->done && t->second->published.message)
                target = t->second.get();
        }
        if (!target) return refuse_now("no message box is open");
    } else {
        if (a.window == 0) a.window = active_window_locked();
        if (a.window == 0) return refuse_now("no window is open");
        target = thread_of_window_locked(a.window);
        if (!target) return refuse_now("no window " + std::to_string(a.window) + " is open");
    }
    if (!target->waiting) return refuse_now("the window's procedure is busy");
    uint64_t number = ++action_;
    refusal_.clear();
    target->inbox.emplace_back(number, a);
    changed_.notify_all();
    bool settled = changed_.wait_for(
        lock, limit, [&] { return (target->taken >= number || target->done) && idle_locked(); });
    if (settled && refusal_.empty() && a.act == UiAct::Activate) {
        recent_.erase(std::remove(recent_.begin(), recent_.end(), target->id), recent_.end());
        recent_.push_back(target->id);
    }
    reply.ok = refusal_.empty();
    reply.error = refusal_;
    reply.busy = !settled;
    if (reply.busy && reply.ok) reply.error = "the session is busy";
    reply.state = compose_locked();
    return reply;
}

UiReply UiChannel::wait(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    bool settled = changed_.wait_for(lock, limit, [&] { return idle_locked(); });
    UiReply reply;
    reply.busy = !settled;
    if (!settled) reply.error = "the session is busy";
    reply.state = compose_locked();
    return reply;
}

UiState UiChannel::state() const {
    std::lock_guard lock(mutex_);
    return compose_locked();
}

void UiChannel::end_session(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    for (auto& [id, t] : threads_) t->ending = true;
    changed_.notify_all();
    changed_.wait_for(lock, limit, [&] {
        if (starting_ > 0) return false;
        for (auto& [id, t] : threads_)
            if (!t->done) return false;
        return true;
    });
}

UiAction UiChannel::take(int thread, ThreadState published) {
    std::unique_lock lock(mutex_);
    auto it = threads_.find(thread);
    if (it == threads_.end())
        throw std::logic_error("thread " + std::to_string(thread) + " is not a session thread");
    ThreadRec& t = *it->second;
    // A newly opened window or a new message box brings the thread to the front.
    bool raise = false;
    if (published.message && !t.published.message) raise = true;
    if (!published.windows.empty()) {
        int top = published.windows.back().id;
        bool known = std::any_of(t.published.windows.begin(), t.published.windows.end(),
                                 [&](const WindowState& w) { return w.id == top; });
        if (!known) raise = true;
    }
    if (raise) {
        recent_.erase(std::remove(recent_.begin(), recent_.end(), thread), recent_.end());
        recent_.push_back(thread);
    }
    t.published = std::move(published);
    t.waiting = true;
    ++version_;
    changed_.notify_all();
    changed_.wait(lock, [&] { return !t.inbox.empty() || t.ending; });
    t.waiting = false;
    if (t.ending) {
        t.inbox.clear();
        lock.unlock();
        changed_.notify_all();
        detail::begin_ending("the session ended");
        if (std::uncaught_exceptions() > 0) return UiAction{UiAct::Close};
        throw ProceduresEnded("the session ended");
    }
    auto [number, action] = std::move(t.inbox.front());
    t.inbox.pop_front();
    if (number != 0) t.taken = number;
    t.current = number;
    return action;
}

void UiChannel::refuse(int thread, std::string error) {
    std::lock_guard lock(mutex_);
    auto it = threads_.find(thread);
    if (it != threads_.end() && it->second->current != 0 && it->second->current == action_)
        refusal_ = std::move(error);
}

bool UiChannel::inject(int window, UiAction action) {
    {
        std::lock_guard lock(mutex_);
        ThreadRec* t = thread_of_window_locked(window);
        if (!t) return false;
        action.window = window;
        action.internal = true;
        t->inbox.emplace_back(0, std::move(action));
    }
    changed_.notify_all();
    return true;
}

void UiChannel::end_others(int thread) {
    {
        std::lock_guard lock(mutex_);
        for (auto& [id, t] : threads_)
            if (id != thread) t->ending = true;
    }
    changed_.notify_all();
}

bool UiChannel::ending(int thread) const {
    std::lock_guard lock(mutex_);
    auto it = threads_.find(thread);
    return it != threads_.end() && it->second->ending;
}

void UiChannel::publish_document(DocumentState document) {
    {
        std::lock_guard lock(mutex_);
        documents_.push_back(std::move(document));
        ++version_;
    }
    changed_.notify_all();
}

void UiChannel::set_window_limit(int limit) {
    std::lock_guard lock(mutex_);
    window_limit_ = limit;
}

int UiChannel::window_limit() const {
    std::lock_guard lock(mutex_);
    return window_limit_;
}

int UiChannel::windows_beside(int thread) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (const auto& [id, t] : threads_)
        if (id != thread && !t->done) n += static_cast<int>(t->published.windows.size());
    return n;
}

std::string window_refusal() {
    UiChannel* ch = current_channel();
    if (!ch) return {};
    int limit = ch->window_limit();
    if (limit <= 0) return {};
    auto& tu = detail::thread_ui();
    int open = ch->windows_beside(tu.thread) + static_cast<int>(tu.stack.size());
    if (open < limit) return {};
    return "This session has " + std::to_string(open) +
           " windows open, as many as it may have: close some before opening another.";
}

UiChannel* current_channel() {
    return detail::thread_ui().channel;
}

LONG start_procedure(std::function<void()> procedure) {
    if (UiChannel* ch = current_channel()) return ch->start(std::move(procedure));
    ThreadHandle h = start_thread(std::move(procedure));
    LONG n = h.number();
    h.detach();
    return n;
}

bool post_to_window(int window, int event, int control) {
    for (Window* w : detail::thread_ui().stack)
        if (w->id() == window) {
            w->post(event, control);
            return true;
        }
    UiChannel* ch = current_channel();
    if (!ch) return false;
    UiAction a;
    a.act = UiAct::Post;
    a.number = event;
    if (control) a.control = "#" + std::to_string(control);
    return ch->inject(window, std::move(a));
}

}  // namespace rt
