// Message boxes, the stop dialog and session threads, through the headless UI.
#include <atomic>
#include <stdexcept>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "runtime/message.h"
#include "runtime/thread.h"
#include "runtime/window.h"
#include "support/headless_ui.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

const rt::WindowDef kListWindow{.caption = "Documents",
                                .controls = {rt::button("?Delete", "&Delete"), rt::button("?Run", "&Run"),
                                             rt::button("?Form", "&Form"), rt::button("?Close", "E&xit")}};
// Has no ?Close, so run_window does not close it when OK is pressed. number_of is asked for the
// missing name all the same, and its answer must match no accepted field.
const rt::WindowDef kRunWindow{.caption = "Posting", .controls = {rt::button("?OK", "OK")}};

// Closes on Exit; `on` handles the other buttons.
void run_window(const rt::WindowDef& def, headless::EventLog& log, std::function<void(rt::Window&)> on) {
    rt::Window w(def);
    while (w.next_event()) {
        if (w.event().code == rt::event::Accepted && w.field() == w.number_of("?Close"))
            w.post(rt::event::CloseWindow);
        // The handler may be empty, and calling an empty std::function throws, so it is tested
        // first. It also sees the press on ?Close, after the close has been posted.
        if (w.event().code == rt::event::Accepted && w.field() && on) on(w);
    }
    // Reached only when the loop ends by itself. When a session is aborted the stack unwinds past
    // this line, which the empty log in the stop test relies on.
    log.note(def.caption + " closed");
}

// Compares the control alone. That is enough because run_window calls its handler only for
// Accepted events.
bool accepted(rt::Window& w, std::string_view use) {
    return w.field() == w.number_of(use);
}

TEST(MessageBox, AnsweredYesOrNoTheProcedureGetsTheAnswer) {
    headless::EventLog log;
    headless::Ui ui;
    ui.start([&] {
        run_window(kListWindow, log, [&](rt::Window& w) {
            if (!accepted(w, "?Delete")) return;
            // Blocks the procedure inside its handler until the user answers, so the window
            // fetches no events meanwhile. The bar splits the text into lines; the message state
            // keeps both the raw text and the lines.
            rt::Button b = rt::message("Delete this document ?|It cannot be restored.", "Confirm",
                                       rt::Icon::Question, rt::Button::Yes | rt::Button::No, rt::Button::No);
            log.note(b == rt::Button::Yes ? "deleted" : "kept");
        });
    });

    ui.press("?Delete");
    ASSERT_TRUE(ui.has_message());
    const rt::MessageState& m = ui.message();
    EXPECT_EQ(m.text, "Delete this document ?|It cannot be restored.");
    EXPECT_THAT(m.lines, ElementsAre("Delete this document ?", "It cannot be restored."));
    EXPECT_EQ(m.title, "Confirm");
    EXPECT_EQ(m.icon, "question");
    EXPECT_THAT(m.buttons, ElementsAre("Yes", "No"));
    EXPECT_EQ(m.default_button, "No");
    EXPECT_FALSE(m.stop);
    EXPECT_FALSE(ui.window().waiting);

    // While the box is open the window takes nothing, and the box only its own buttons.
    EXPECT_EQ(ui.refused().press("?Run").error,
              "a message box is open: \"Delete this document ?|It cannot be restored.\"");
    EXPECT_EQ(ui.refused().answer(rt::Button::Ok).error, "the message box has no button Ok");

    ui.answer(rt::Button::Yes);
    EXPECT_FALSE(ui.has_message());
    ui.press("?Delete");
    ui.answer(rt::Button::No);
    EXPECT_THAT(log.take(), ElementsAre("deleted", "kept"));
    EXPECT_TRUE(ui.window().waiting);
}

TEST(MessageBox, WithoutAUiTheDefaultButtonAnswers) {
    EXPECT_EQ(rt::message("Sure?", "", rt::Icon::Question, rt::Button::Yes | rt::Button::No, rt::Button::No),
              rt::Button::No);
    EXPECT_EQ(rt::message("Saved"), rt::Button::Ok);
    // With no default named, the first of the offered buttons answers, here Retry.
    EXPECT_EQ(rt::message("Retry?", "", rt::Icon::None, rt::Button::Retry | rt::Button::Cancel),
              rt::Button::Retry);
}

// The abort hook stands for the database layer's rollback: it counts the
// threads it ran on that the test watches.
rt::ThreadSlot<bool> t_watched;
// Atomic, since the hook runs on the threads being ended. It is not reset, so a test compares with
// the value it read at its start.
std::atomic<int> g_rollbacks{0};

// The static guard keeps a repeated test from registering the hook again in the same process.
void install_rollback_hook() {
    static rt::ProcessOnce once;
    once.run([] {
        // exists comes before the dereference, which would otherwise create the slot on threads
        // that never set it.
        rt::on_thread_abort([] {
            if (t_watched.exists() && *t_watched) ++g_rollbacks;
        });
    });
}

TEST(StopDialog, GoingOnReturnsToTheProcedure) {
    headless::EventLog log;
    headless::Ui ui;
    ui.start([&] {
        run_window(kListWindow, log, [&](rt::Window& w) {
            if (!accepted(w, "?Run")) return;
            rt::stop("Connection lost.|Driver error 90");
            log.note("went on");
        });
    });
    ui.press("?Run");
    ASSERT_TRUE(ui.has_message());
    EXPECT_TRUE(ui.message().stop);
    EXPECT_THAT(ui.message().buttons, ElementsAre("Abort", "Ignore"));
    ui.answer(rt::Button::Ignore);
    EXPECT_THAT(log.take(), ElementsAre("went on"));
    EXPECT_EQ(ui.window_count(), 1);
}

TEST(StopDialog, EndingRollsBackRunsNoMoreModuleCodeAndClosesTheSessionsWindows) {
    install_rollback_hook();
    int before = g_rollbacks;
    headless::EventLog log;
    headless::Ui ui;
    headless::Ui other_session;
    other_session.start([&] { run_window(kRunWindow, log, {}); });

    ui.start([&] {
        *t_watched = true;
        run_window(kListWindow, log, [&](rt::Window& w) {
            if (accepted(w, "?Form")) {
                // A form on a thread of its own, of the same session.
                rt::start_procedure([&] {
                    *t_watched = true;
                    run_window(kRunWindow, log, {});
                    log.note("form went on");
                });
            }
            if (!accepted(w, "?Run")) return;
            // A second window on the list's own thread. stop is called two loops deep, so ending
            // has to unwind both loops and the handler between them.
            run_window(kRunWindow, log, [&](rt::Window&) {
                rt::stop("Fatal driver error");
                log.note("after stop");
            });
            log.note("after the nested window");
        });
        log.note("after the list");
    });
    ui.press("?Form");
    ASSERT_EQ(ui.window_count(), 2);
    // The form opened last and is active, so the list must be brought to the front before its
    // button can be pressed.
    ui.activate("Documents");
    ui.press("?Run");
    EXPECT_EQ(ui.window_count(), 3);
    ui.press("?OK");
    ASSERT_TRUE(ui.message().stop);
    EXPECT_EQ(ui.message().text, "Fatal driver error");

    // Abort ends both threads of the session: the list's, which called stop, and the form's, which
    // was only waiting in next_event. The hook runs once on each, 1 + 1 = 2.
    ui.answer(rt::Button::Abort);
    EXPECT_TRUE(ui.finished());
    EXPECT_EQ(ui.window_count(), 0);
    EXPECT_EQ(g_rollbacks - before, 2);  // both threads of the session
    // No module code ran after the stop, on either thread.
    EXPECT_THAT(log.take(), IsEmpty());
    EXPECT_THAT(ui.state().failures, IsEmpty());

    // The other session goes on.
    EXPECT_EQ(other_session.caption(), "Posting");
    other_session.press("?OK");
    // With no handler and no ?Close the press leaves the window open; it shows that this session
    // still takes input.
    EXPECT_EQ(other_session.window_count(), 1);
}

TEST(StopDialog, WithoutAUiTheProceduresEnd) {
    // With nobody to choose, stop ends the procedure rather than going on. It does so by an
    // exception, so a catch-all in a procedure would swallow the end too.
    EXPECT_THROW(rt::stop("No session"), rt::ProceduresEnded);
}

// Per-thread state of the kind the request globals and record buffers are.
rt::ThreadSlot<int> t_request;

TEST(SessionThreads, AProcedureStartedOnANewThreadHasItsOwnStateAndWindows) {
    headless::EventLog list_log, form_log;
    // Written on the session's threads and read by the test, hence atomic. form_request starts at
    // -1 because 0 is the expected result, so a form that never ran cannot pass.
    std::atomic<int> list_thread{0}, form_thread{0}, form_request{-1};
    headless::Ui ui;
    ui.start([&] {
        list_thread = rt::thread_number();
        *t_request = 4;
        run_window(kListWindow, list_log, [&](rt::Window& w) {
            if (!accepted(w, "?Form")) return;
            rt::start_procedure([&] {
                form_thread = rt::thread_number();
                // Read before it is set: the new thread gets a fresh slot holding 0, not the 4 of
                // the thread that started it.
                form_request = *t_request;
                *t_request = 2;
                rt::Window f(kRunWindow);
                while (f.next_event()) {
                    form_log.record(f);
                    if (f.event().code == rt::event::Accepted) f.post(rt::event::CloseWindow);
                }
            });
            list_log.note("list request " + std::to_string(*t_request));
        });
    });

    ui.press("?Form");
    EXPECT_THAT(ui.captions(), ElementsAre("Documents", "Posting"));
    EXPECT_EQ(ui.caption(), "Posting");  // the new window is the active one
    EXPECT_NE(form_thread, list_thread);
    EXPECT_EQ(form_request, 0);
    EXPECT_THAT(list_log.take(), ElementsAre("list request 4"));
    EXPECT_THAT(form_log.take(), ElementsAre("OpenWindow", "Selected ?OK"));

    // Both threads wait; the user can go back to the list and forth.
    ui.activate("Documents");
    EXPECT_EQ(ui.caption(), "Documents");
    ui.activate("Posting");
    EXPECT_THAT(form_log.take(), ElementsAre("GainFocus"));
    ui.press("?OK");
    EXPECT_THAT(ui.captions(), ElementsAre("Documents"));
    ui.press("?Close");
    EXPECT_TRUE(ui.finished());
}

TEST(SessionThreads, AnEventPostedToAnotherThreadsWindowArrivesThere) {
    headless::EventLog log;
    std::atomic<int> list_window{0};
    headless::Ui ui;
    ui.start([&] {
        rt::Window w(kListWindow);
        // Stored before the loop starts, so the id is there before ?Form can be pressed.
        list_window = w.id();
        while (w.next_event()) {
            if (w.event().code == rt::event::OutsideReload) log.note("list reloads");
            if (w.event().code == rt::event::Accepted && w.field() == w.number_of("?Form"))
                rt::start_procedure([&] {
                    rt::Window f(kRunWindow);
                    while (f.next_event())
                        if (f.event().code == rt::event::Accepted) {
                            // Goes by id, as the Window object belongs to the other thread; f.post
                            // reaches only its own window.
                            rt::post_to_window(list_window, rt::event::OutsideReload);
                            f.post(rt::event::CloseWindow);
                        }
                });
            if (w.event().code == rt::event::Accepted && w.field() == w.number_of("?Close"))
                w.post(rt::event::CloseWindow);
        }
    });
    ui.press("?Form");
    ui.press("?OK");
    // Read straight after the press, so the press must not return before the list's thread has
    // handled the event.
    EXPECT_THAT(log.take(), ElementsAre("list reloads"));
    EXPECT_THAT(ui.captions(), ElementsAre("Documents"));
}

TEST(SessionThreads, AProcedureThatThrowsEndsItsThreadAndIsReported) {
    headless::Ui ui;
    rt::UiChannel& ch = ui.channel();
    ch.start([] {
        rt::Window w(kRunWindow);
        w.open();
        // No loop and no catch: the exception unwinds through w, whose destruction takes the
        // window off the session, and ends the thread. The list of windows is empty afterwards.
        throw std::runtime_error("broken procedure");
    });
    rt::UiReply r = ch.wait();
    EXPECT_TRUE(r.state.finished);
    EXPECT_THAT(r.state.failures, ElementsAre(HasSubstr("broken procedure")));
    EXPECT_THAT(r.state.windows, IsEmpty());
}

}  // namespace
