// Per-thread data and threads: the thread_local state of the thread model
// (slot objects, thread number, scope depth) and the hook lists. The
// pictures keep their own per-thread parse cache (picture.cpp).
#include "runtime/thread.h"

#include <vector>

namespace rt {

namespace {

struct SlotEntry {
    void* object = nullptr;
    void (*destroy)(void*) = nullptr;
};

// The objects of one thread, destroyed newest first so that an object made
// from another one (a view over a buffer) goes before it.
struct SlotTable {
    std::vector<SlotEntry> by_index;
    std::vector<size_t> created;

    void clear() {
        while (!created.empty()) {
            size_t index = created.back();
            created.pop_back();
            SlotEntry entry = by_index[index];
            by_index[index] = {};
            entry.destroy(entry.object);
        }
    }
    ~SlotTable() { clear(); }
};

thread_local SlotTable t_slots;
thread_local LONG t_number = 0;
thread_local int t_scope_depth = 0;

constinit std::atomic<size_t> g_slot_count{0};
constinit std::atomic<LONG> g_thread_count{0};

struct Hooks {
    std::mutex mutex;
    std::vector<std::function<void()>> start;
    std::vector<std::function<void()>> end;
};

Hooks& hooks() {
    static Hooks h;
    return h;
}

std::vector<std::function<void()>> copy_hooks(bool start) {
    Hooks& h = hooks();
    std::lock_guard lock(h.mutex);
    return start ? h.start : h.end;
}

}  // namespace

namespace detail {

size_t new_slot_index() {
    return g_slot_count.fetch_add(1, std::memory_order_relaxed) + 1;
}

void* slot_find(size_t index) {
    return index < t_slots.by_index.size() ? t_slots.by_index[index].object : nullptr;
}

void slot_store(size_t index, void* object, void (*destroy)(void*)) {
    if (index >= t_slots.by_index.size()) t_slots.by_index.resize(index + 1);
    t_slots.by_index[index] = {object, destroy};
    t_slots.created.push_back(index);
}

}  // namespace detail

void on_thread_start(std::function<void()> hook) {
    Hooks& h = hooks();
    std::lock_guard lock(h.mutex);
    h.start.push_back(std::move(hook));
}

void on_thread_end(std::function<void()> hook) {
    Hooks& h = hooks();
    std::lock_guard lock(h.mutex);
    h.end.push_back(std::move(hook));
}

ThreadScope::ThreadScope() {
    if (t_scope_depth == 0) {
        // Hooks run outside the lock: a hook may register another hook.
        for (auto& hook : copy_hooks(true)) hook();
    }
    ++t_scope_depth;
}

ThreadScope::~ThreadScope() {
    if (--t_scope_depth != 0) return;
    auto end = copy_hooks(false);
    for (auto it = end.rbegin(); it != end.rend(); ++it) (*it)();
    t_slots.clear();
}

bool in_thread_scope() {
    return t_scope_depth > 0;
}

LONG thread_number() {
    if (t_number == 0) t_number = g_thread_count.fetch_add(1, std::memory_order_relaxed) + 1;
    return t_number;
}

ThreadHandle& ThreadHandle::operator=(ThreadHandle&& other) noexcept {
    if (this != &other) {
        if (thread_.joinable()) thread_.join();
        thread_ = std::move(other.thread_);
        number_ = other.number_;
        failure_ = std::move(other.failure_);
    }
    return *this;
}

ThreadHandle::~ThreadHandle() {
    if (thread_.joinable()) thread_.join();
}

void ThreadHandle::join() {
    thread_.join();
    if (failure_ && *failure_) {
        std::exception_ptr failure = std::exchange(*failure_, nullptr);
        std::rethrow_exception(failure);
    }
}

void ThreadHandle::detach() {
    thread_.detach();
}

ThreadHandle start_thread(std::function<void()> body) {
    // The starting thread is numbered before the one it starts.
    thread_number();
    ThreadHandle handle;
    handle.number_ = g_thread_count.fetch_add(1, std::memory_order_relaxed) + 1;
    handle.failure_ = std::make_shared<std::exception_ptr>();
    handle.thread_ =
        std::thread([number = handle.number_, failure = handle.failure_, body = std::move(body)] {
            t_number = number;
            try {
                ThreadScope scope;
                body();
            } catch (...) {
                *failure = std::current_exception();
            }
        });
    return handle;
}

}  // namespace rt
