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

const rt::WindowDef kDialog{.label = "P1$WINDOW",
                            .caption = "Close Period",
                            .controls = {rt::prompt("&Period:"), rt::entry("?Loc:Period", "@n8"),
                                         rt::button("?OK", "OK"), rt::button("?Cancel", "Cancel")}};

struct Outcome {
    std::atomic<int> works{0}, response{-1}, period_worked{0};
};

void close_period(Outcome& out) {
    static const suite::ProcessWindow kProcess{.window = &kDialog};
    rt::LONG period = 0;
    suite::ProcessProcedure dlg(kProcess, "Pre_ClosePeriod");
    dlg.window().bind("?Loc:Period", &period);
    dlg.on_ok([&] {
        return period > 0 ? suite::Check::ok()
                          : suite::Check::refuse("Choose a period", "Warning", "?Loc:Period");
    });
    dlg.work([&] {
        ++out.works;
        out.period_worked = period;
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
    ui.type("?Loc:Period", "202401");
    ui.press("?Cancel");
    EXPECT_TRUE(ui.finished());
    EXPECT_EQ(out.works, 0);
    EXPECT_EQ(out.response, suite::RequestCancelled);
}

}  // namespace
