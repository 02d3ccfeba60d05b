// Per-thread data and threads of the runtime.
//
// The runtime's model: procedure-level state, record buffers and the
// request globals exist once per thread; a procedure started on a new thread
// gets fresh copies; some objects (an error status, a connection) are set up
// when a thread starts. Per-thread data can live in rt::ThreadSlot objects,
// made on first use and gone when the thread (or its outermost ThreadScope)
// ends; small per-thread caches and the buffers of the layers above are
// plain thread_local variables of their own files.
//
// Process-wide: the hook lists (on_thread_start / on_thread_end), the thread
// number counter, ProcessOnce flags, ThreadSlot objects themselves.
// Per thread: the value a ThreadSlot hands out, the thread number, whether
// the start hooks have run.
#pragma once

#include <atomic>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

#include "runtime/types.h"

namespace rt {

namespace detail {
// Slot indices are handed out once per ThreadSlot object, starting at 1.
size_t new_slot_index();
// The calling thread's object for a slot, or nullptr when it has none yet.
void* slot_find(size_t index);
// Stores the calling thread's object; the slot table owns it from now on.
void slot_store(size_t index, void* object, void (*destroy)(void*));
}  // namespace detail

// A typed object that exists once per thread, created on first use in each
// thread (default-constructed, or by the factory). Declare it static, in any
// layer:  static rt::ThreadSlot<Buffers> buffers;  buffers->x = 1;
// The object lives until its thread ends, or until the outermost ThreadScope
// of the thread ends, whichever is first.
template <class T>
class ThreadSlot {
  public:
    // constexpr, so that a static slot is ready before any dynamic
    // initialiser of another file can use it.
    constexpr ThreadSlot() = default;
    explicit ThreadSlot(std::function<T()> factory)
        : factory_(std::make_unique<std::function<T()>>(std::move(factory))) {}
    ThreadSlot(const ThreadSlot&) = delete;
    ThreadSlot& operator=(const ThreadSlot&) = delete;

    T& get() const {
        size_t index = slot_index();
        if (void* p = detail::slot_find(index)) return *static_cast<T*>(p);
        T* object = factory_ ? new T((*factory_)()) : new T();
        detail::slot_store(index, object, [](void* p) { delete static_cast<T*>(p); });
        return *object;
    }
    T& operator*() const { return get(); }
    T* operator->() const { return &get(); }

    // True when the calling thread has already created its object.
    bool exists() const { return detail::slot_find(slot_index()) != nullptr; }

  private:
    size_t slot_index() const {
        size_t index = index_.load(std::memory_order_acquire);
        if (index != 0) return index;
        size_t fresh = detail::new_slot_index();
        // Another thread may have won the race; its index stands.
        if (index_.compare_exchange_strong(index, fresh, std::memory_order_acq_rel)) return fresh;
        return index;
    }

    mutable std::atomic<size_t> index_{0};
    std::unique_ptr<std::function<T()>> factory_;
};

// Hooks run at the start and the end of every runtime thread (start_thread,
// ThreadScope). Registered hooks are process-wide and apply to threads that
// start after registration. Start hooks run in registration order, end hooks
// in reverse order. End hooks must not throw.
void on_thread_start(std::function<void()> hook);
void on_thread_end(std::function<void()> hook);

// Marks a thread made elsewhere (the host's main thread, a server thread) as
// a runtime thread: the start hooks run on construction, the end hooks on
// destruction. Scopes nest; only the outermost one runs the hooks, and when
// it ends the thread's ThreadSlot objects are destroyed as well, so a thread
// that is reused for another scope starts with fresh copies.
class ThreadScope {
  public:
    ThreadScope();
    ~ThreadScope();
    ThreadScope(const ThreadScope&) = delete;
    ThreadScope& operator=(const ThreadScope&) = delete;
};

// True while the calling thread is inside a ThreadScope (or start_thread).
bool in_thread_scope();

// The runtime's THREAD(): 1 for the first thread that asked, then 2, 3 ...
// A number is never reused.
LONG thread_number();

// A thread started by start_thread. join() waits for it and rethrows what
// the thread's function (or a start hook) threw. A handle that is neither
// joined nor detached joins in its destructor.
class ThreadHandle {
  public:
    ThreadHandle() = default;
    ThreadHandle(ThreadHandle&&) noexcept = default;
    ThreadHandle& operator=(ThreadHandle&& other) noexcept;
    ~ThreadHandle();

    void join();
    void detach();
    bool joinable() const { return thread_.joinable(); }
    // The started thread's THREAD() number.
    LONG number() const { return number_; }

  private:
    friend ThreadHandle start_thread(std::function<void()> body);
    std::thread thread_;
    LONG number_ = 0;
    std::shared_ptr<std::exception_ptr> failure_;
};

// The runtime's START: runs the start hooks, then body, then the end hooks,
// on a new thread.
ThreadHandle start_thread(std::function<void()> body);

// A process-wide "runs once" guard. Usable as a constinit static.
class ProcessOnce {
  public:
    constexpr ProcessOnce() = default;
    ProcessOnce(const ProcessOnce&) = delete;
    ProcessOnce& operator=(const ProcessOnce&) = delete;

    // True for exactly one caller: the first.
    bool first() { return !done_.exchange(true, std::memory_order_acq_rel); }

    // Runs f unless it has already run; returns whether it ran now. Callers
    // that come while f runs wait for it. When f throws the guard stays open.
    template <class F>
    bool run(F&& f) {
        if (done_.load(std::memory_order_acquire)) return false;
        std::lock_guard lock(mutex_);
        if (done_.load(std::memory_order_relaxed)) return false;
        std::forward<F>(f)();
        done_.store(true, std::memory_order_release);
        return true;
    }

    bool done() const { return done_.load(std::memory_order_acquire); }
    // Opens the guard again (for a library that is killed and loaded again).
    void reset() { done_.store(false, std::memory_order_release); }

  private:
    std::atomic<bool> done_{false};
    std::mutex mutex_;
};

}  // namespace rt
