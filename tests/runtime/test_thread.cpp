// Tests of per-thread data, thread hooks, thread numbers and once-guards.
#include "runtime/thread.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

// The defaults mark an object no thread has written to yet: 0 and "fresh" show that a thread got
// its own new object.
struct Buffers {
    int TrNo = 0;
    std::string Login = "fresh";
};

// Declared the way other layers declare theirs.
struct Globals {
    static rt::ThreadSlot<Buffers> buffers;
};
// constinit makes the build fail if the slot needed code to run at startup, so the slot is ready
// before any dynamic initializer uses it.
constinit rt::ThreadSlot<Buffers> Globals::buffers;

TEST(ThreadSlot, AValueSetInOneThreadIsNotSeenInAnother) {
    Globals::buffers->TrNo = 42;
    Globals::buffers->Login = "main";

    // Starts at a value that neither thread stores, so a body that never ran cannot pass for one
    // that saw the default 0.
    int seen_trno = -1;
    std::string seen_login;
    // The body writes to locals by reference; joining at once keeps them alive for it and makes
    // its writes visible to the checks below.
    rt::start_thread([&] {
        seen_trno = Globals::buffers->TrNo;
        seen_login = Globals::buffers->Login;
        Globals::buffers->TrNo = 7;
    }).join();

    EXPECT_EQ(seen_trno, 0);
    EXPECT_EQ(seen_login, "fresh");
    EXPECT_EQ(Globals::buffers->TrNo, 42) << "the other thread's write stays there";
}

TEST(ThreadSlot, ManyThreadsEachGetTheirOwnObject) {
    static rt::ThreadSlot<int> counter;
    std::atomic<int> wrong{0};
    std::vector<rt::ThreadHandle> threads;
    for (int t = 0; t < 8; ++t)
        threads.push_back(rt::start_thread([&] {
            // No lock is needed as long as each thread has its own int. A shared one would be
            // raced over, and its count would not end at exactly 1000 for all eight.
            for (int i = 0; i < 1000; ++i) ++*counter;
            if (*counter != 1000) ++wrong;
        }));
    for (auto& t : threads) t.join();
    EXPECT_EQ(wrong, 0);
}

TEST(ThreadSlot, TheFactoryMakesEachThreadsObject) {
    auto made = std::make_shared<std::atomic<int>>(0);
    // The factory holds the counter by shared pointer, so the count stays valid for as long as the
    // slot keeps the factory.
    rt::ThreadSlot<Buffers> primed([made] {
        ++*made;
        return Buffers{1, "primed"};
    });
    EXPECT_EQ(primed->Login, "primed");
    // The second read must find the object made by the first. With one more thread below, the
    // factory has run twice in all, not three times.
    EXPECT_EQ(primed->Login, "primed");
    rt::start_thread([&] { EXPECT_EQ(primed->TrNo, 1); }).join();
    EXPECT_EQ(*made, 2);
}

// Counts its destruction, so a test can see when a thread's object goes.
struct Tracked {
    // Atomic and shared by the whole process, because objects are destroyed on whichever thread
    // owned them.
    static inline std::atomic<int> destroyed{0};
    ~Tracked() { ++destroyed; }
    int value = 0;
};

TEST(ThreadScope, EndingTheOutermostScopeGivesTheThreadFreshObjects) {
    static rt::ThreadSlot<Tracked> slot;
    rt::start_thread([] {
        // This thread was started with a scope already; nest two more.
        {
            rt::ThreadScope outer;
            slot->value = 5;
            { rt::ThreadScope inner; }
            EXPECT_EQ(slot->value, 5) << "an inner scope leaves the objects";
        }
        EXPECT_EQ(slot->value, 5) << "still inside the scope of start_thread";
    }).join();

    // A thread made elsewhere, used for two scopes one after the other.
    int before = Tracked::destroyed;
    int second_value = -1;
    // A plain std::thread has no scope around its body, unlike one from start_thread, so the
    // scopes opened here are the outermost.
    std::thread([&] {
        {
            rt::ThreadScope scope;
            EXPECT_TRUE(rt::in_thread_scope());
            slot->value = 9;
        }
        EXPECT_FALSE(rt::in_thread_scope());
        rt::ThreadScope again;
        // The 9 went with the first scope's object; this access makes a new Tracked whose value is
        // 0.
        second_value = slot->value;
    }).join();
    EXPECT_EQ(second_value, 0);
    EXPECT_EQ(Tracked::destroyed - before, 2) << "one at the first scope's end, one at thread end";
}

TEST(ThreadHooks, StartHooksRunOncePerThreadAndEndHooksInReverse) {
    // Hooks stay registered for the whole process; they share their state by
    // pointer so that later tests find nothing dangling.
    struct Log {
        std::mutex mutex;
        std::vector<std::string> lines;
        // Hooks of several threads may log at the same time, so each append takes the lock.
        void add(std::string s) {
            std::lock_guard lock(mutex);
            lines.push_back(std::move(s));
        }
    };
    auto log = std::make_shared<Log>();
    // Static because the hook below uses it for the rest of the process, long after this test has
    // returned.
    static rt::ThreadSlot<int> starts;
    rt::on_thread_start([log] {
        ++*starts;
        log->add("start 1");
    });
    rt::on_thread_start([log] { log->add("start 2"); });
    rt::on_thread_end([log] { log->add("end 1"); });
    rt::on_thread_end([log] { log->add("end 2"); });

    int starts_seen = 0;
    rt::start_thread([&] {
        // A scope inside the one from start_thread must not fire the hooks again, or "start 1"
        // would appear twice and starts_seen would be 2.
        rt::ThreadScope nested;
        log->add("body");
        starts_seen = *starts;
    }).join();

    EXPECT_EQ(starts_seen, 1);
    EXPECT_EQ(log->lines, (std::vector<std::string>{"start 1", "start 2", "body", "end 2", "end 1"}));

    log->lines.clear();
    std::vector<rt::ThreadHandle> threads;
    for (int i = 0; i < 4; ++i) threads.push_back(rt::start_thread([] {}));
    for (auto& t : threads) t.join();
    // The four threads interleave freely, so the lines are counted and their order is left
    // unchecked.
    EXPECT_EQ(std::count(log->lines.begin(), log->lines.end(), "start 1"), 4);
    EXPECT_EQ(std::count(log->lines.begin(), log->lines.end(), "end 1"), 4);
}

TEST(ThreadNumber, NumbersAreDistinctAndTheStarterComesFirst) {
    rt::ThreadHandle a = rt::start_thread([] {});
    rt::ThreadHandle b = rt::start_thread([] {});
    EXPECT_GT(rt::thread_number(), 0);
    // This thread's number is lower than a's although this test asks for it after starting a and
    // b: the starter has to be numbered before the thread it starts.
    EXPECT_LT(rt::thread_number(), a.number());
    EXPECT_LT(a.number(), b.number());
    EXPECT_EQ(rt::thread_number(), rt::thread_number()) << "a thread keeps its number";

    rt::LONG inside = 0;
    rt::ThreadHandle c = rt::start_thread([&] { inside = rt::thread_number(); });
    c.join();
    EXPECT_EQ(inside, c.number());
}

TEST(ThreadHandle, JoinRethrowsWhatTheThreadThrewAfterItsEndHooks) {
    auto ended = std::make_shared<std::atomic<int>>(0);
    // Registered just before the thread starts, so the count of 1 below comes from that thread
    // alone. The shared pointer is copied in because the hook outlives the test.
    rt::on_thread_end([ended] { ++*ended; });
    rt::ThreadHandle t = rt::start_thread([] { throw std::runtime_error("File Error"); });
    try {
        t.join();
        // FAIL records the failure and returns from the test; it is not an exception the handler
        // below could swallow.
        FAIL() << "join did not rethrow";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "File Error");
    }
    EXPECT_EQ(*ended, 1);
}

TEST(ProcessOnce, RunsOnceAcrossThreads) {
    static rt::ProcessOnce once;
    // runs counts executions of the body, ran_here the callers that were told they did it. Both
    // must be 1 among eight competing threads.
    std::atomic<int> runs{0}, ran_here{0};
    std::vector<rt::ThreadHandle> threads;
    for (int i = 0; i < 8; ++i)
        threads.push_back(rt::start_thread([&] {
            if (once.run([&] { ++runs; })) ++ran_here;
            EXPECT_TRUE(once.done()) << "a caller returns only once it has run";
        }));
    for (auto& t : threads) t.join();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(ran_here, 1);

    // Opens the guard again, so the next run executes its body and takes runs from 1 to 2.
    once.reset();
    EXPECT_TRUE(once.run([&] { ++runs; }));
    EXPECT_EQ(runs, 2);
}

TEST(ProcessOnce, AFailedRunLeavesTheGuardOpen) {
    rt::ProcessOnce once;
    // The exception reaches the caller and the guard is not marked done, so a later caller can try
    // again and succeed.
    EXPECT_THROW(once.run([] { throw std::runtime_error("no"); }), std::runtime_error);
    EXPECT_FALSE(once.done());
    EXPECT_TRUE(once.run([] {}));

    rt::ProcessOnce flag;
    // The guard without a body: the first call gets true and the next false.
    EXPECT_TRUE(flag.first());
    EXPECT_FALSE(flag.first());
}

}  // namespace
