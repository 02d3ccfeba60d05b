// Process dialogs on the frame: OK checks the input (a refusal shows its
// message and the dialog stays), then does the work once and ends; Cancel ends
// without work.
#include <gtest/gtest.h>

#include <atomic>

#include "runtime/strings.h"
#include "suite/process_procedure.h"
#include "suite/request.h"
#include "support/headless_ui.h"

namespace {

// Lives at namespace scope because the static kProcess in close_period keeps its address. The @n8
// picture leaves room for a six-digit period such as 202401.
const rt::WindowDef kDialog{.label = "P1$WINDOW",
                            .caption = "Close Period",
                            .controls = {rt::prompt("&Period:"), rt::entry("?Loc:Period", "@n8"),
                                         rt::button("?OK", "OK"), rt::button("?Cancel", "Cancel")}};

// Written on the dialog's thread and read by the test, hence the atomics. A field still at -1 was
// never set.
struct Outcome {
    std::atomic<int> works{0}, response{-1}, period_worked{0};
    // Snapshots taken inside the close hook: works_at_close of 1 proves that the work came before
    // the hook, which the final count alone could not show.
    std::atomic<int> closes{0}, response_at_close{-1}, works_at_close{-1};
};

// Blocks in run() until the dialog ends. The bound period and the lambdas that capture it by
// reference are locals, so they must outlive that call.
void close_period(Outcome& out) {
    static const suite::ProcessWindow kProcess{.window = &kDialog};
    rt::LONG period = 0;
    suite::ProcessProcedure dlg(kProcess, "Pre_ClosePeriod");
    dlg.window().bind("?Loc:Period", &period);
    dlg.on_ok([&] {
        // An untouched period is still 0 and is refused, while 202401 passes. The last argument
        // names the entry that gets the focus after the message.
        return period > 0 ? suite::Check::ok()
                          : suite::Check::refuse("Choose a period", "Warning", "?Loc:Period");
    });
    dlg.work([&] {
        ++out.works;
        out.period_worked = period;
    });
    dlg.on_close([&](suite::ProcessProcedure& p) {
        ++out.closes;
        out.response_at_close = p.response;
        out.works_at_close = out.works.load();
    });
    out.response = dlg.run();
}

TEST(ProcessDialog, OkChecksThenWorksOnceAndEnds) {
    Outcome out;
    headless::Ui ui;
    ui.start([&] { close_period(out); });
    ui.press("?OK");
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().text, "Choose a period");
    ui.answer(rt::Button::Ok);
    // Only the dialog is left once the message is answered, which shows that the refusal did not
    // end it.
    EXPECT_EQ(ui.window_count(), 1);
    EXPECT_EQ(ui.focused(), "?Loc:Period");
    EXPECT_EQ(out.works, 0);

    ui.type("?Loc:Period", "202401");
    ui.press("?OK");
    EXPECT_TRUE(ui.finished());
    EXPECT_EQ(out.works, 1);
    EXPECT_EQ(out.period_worked, 202401);
    EXPECT_EQ(out.response, suite::RequestCompleted);
}

TEST(ProcessDialog, CancelEndsWithoutWork) {
    Outcome out;
    headless::Ui ui;
    ui.start([&] { close_period(out); });
    // A valid period is typed first, so the missing work is due to Cancel and not to a refused
    // check.
    ui.type("?Loc:Period", "202401");
    ui.press("?Cancel");
    EXPECT_TRUE(ui.finished());
    EXPECT_EQ(out.works, 0);
    EXPECT_EQ(out.response, suite::RequestCancelled);
}

// The close hook runs once however the dialog ends, after OK's work and with its answer.
TEST(ProcessDialog, CloseHookRunsOnceWithTheAnswer) {
    struct Case {
        const char* name;
        bool ok;         // a valid period and OK; else the ending below
        bool close_box;  // the close box rather than Cancel
        int works;
        int response;
    };
    for (const Case& c : {Case{"ok", true, false, 1, suite::RequestCompleted},
                          Case{"cancel", false, false, 0, suite::RequestCancelled},
                          Case{"close box", false, true, 0, suite::RequestCancelled}}) {
        SCOPED_TRACE(c.name);
        Outcome out;
        headless::Ui ui;
        ui.start([&] { close_period(out); });
        ui.type("?Loc:Period", "202401");
        if (c.ok)
            ui.press("?OK");
        else if (c.close_box)
            ui.close();
        else
            ui.press("?Cancel");
        // Stops the case here if the dialog is still running, since the outcome would not be final
        // yet.
        ASSERT_TRUE(ui.finished());
        EXPECT_EQ(out.closes, 1);
        EXPECT_EQ(out.works_at_close, c.works);
        EXPECT_EQ(out.response_at_close, c.response);
        EXPECT_EQ(out.response, c.response);
    }
}

}  // namespace
