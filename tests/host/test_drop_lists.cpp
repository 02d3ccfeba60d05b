// On a fresh demo database every drop list of the settings windows, the
// module's menu windows and the forms opened from their lists shows one of
// its own entries: a value none of them is (a price format "0") means the
// demo rows or a setting's default hold what the window cannot offer.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/context.h"
#include "host/login.h"
#include "host/menu.h"
#include "runtime/event.h"
#include "runtime/ui.h"
#include "support/headless_ui.h"
#include "test_windows.h"

namespace {

using hosttest::Harness;

// The shown drop lists of the session's open windows whose value is none of
// their entries. A blank value is one only where every drop list holds a
// stored value (the settings windows, a record being changed); elsewhere it
// is a choice not made yet. The list shells' sort order chooser holds no
// value of its own.
std::vector<std::string> strays(const rt::UiState& state, bool blank_is_stray) {
    std::vector<std::string> out;
    for (const rt::WindowState& w : state.windows)
        for (const rt::ControlState& c : w.controls) {
            if (c.kind != "droplist" || c.hidden || c.use == "?SORTLIST") continue;
            if (c.value.empty() && !blank_is_stray) continue;
            bool found = false;
            for (const std::string& choice : c.choices) found = found || choice == c.value;
            if (found) continue;
            std::string offered;
            for (const std::string& choice : c.choices) offered += (offered.empty() ? "" : ", ") + choice;
            out.push_back(w.caption + " " + c.use + " = \"" + c.value + "\" of {" + offered + "}");
        }
    return out;
}

class DemoDropLists : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        Harness::Options options;
        options.demo = true;
        harness_ = new Harness(options);
        auto user = harness_->accounts().user("accountant");
        ASSERT_TRUE(user);
        host::ContextChoices choices = host::context_choices(*user);
        std::string error;
        auto values = host::choose_context(*user, choices.site, choices.entity, choices.period, &error);
        ASSERT_TRUE(values) << error;
        values->suite_context = host::make_suite_context(*values);
        context_ = std::make_shared<const host::LoginValues>(*values);
    }
    static void TearDownTestSuite() {
        context_.reset();
        delete harness_;
        harness_ = nullptr;
    }

    // Opens the menu entry in the accountant's session.
    static void start(headless::Ui& ui, const std::string& procedure) {
        host::MenuEntry entry;
        ASSERT_TRUE(host::Menu::find(procedure, &entry)) << procedure;
        auto ctx = context_;
        auto open = entry.open;
        ASSERT_TRUE(ui.start([ctx, open] {
            host::install_on_thread(ctx);
            open();
        })) << procedure;
    }

    static Harness* harness_;
    static std::shared_ptr<const host::LoginValues> context_;
};

Harness* DemoDropLists::harness_ = nullptr;
std::shared_ptr<const host::LoginValues> DemoDropLists::context_;

TEST_F(DemoDropLists, EveryMenuWindowShowsOneOfItsEntries) {
    for (const host::MenuEntry& e : host::Menu::entries()) {
        if (e.procedure.rfind("Test", 0) == 0) continue;  // the host tests' own windows
        headless::Ui ui;
        start(ui, e.procedure);
        EXPECT_TRUE(ui.message().text.empty()) << e.procedure << ": " << ui.message().text;
        bool settings = e.procedure == "ARSetDefault" || e.procedure == "ARSetDefault_Old";
        EXPECT_EQ(strays(ui.state(), settings), std::vector<std::string>{}) << e.procedure;
    }
}

// A form reached from a list of the menu: the steps after the list opened.
struct FormCase {
    const char* form;
    const char* procedure;
    std::function<void(headless::Ui&)> steps;
    bool stored;  // shows a demo row, not a new one or a choice to make
};

TEST_F(DemoDropLists, EveryFormOpenedOnDemoRowsShowsOneOfItsEntries) {
    auto change_first = [](const char* list, const char* button) {
        return [list, button](headless::Ui& ui) {
            ui.pick_row(list, 1);
            ui.press(button);
        };
    };
    const std::vector<FormCase> cases = {
        {"fRPTRType (change)", "TRPTRType", change_first("?LIST", "?CHANGE"), true},
        {"fRPTRType (insert)", "TRPTRType", [](headless::Ui& ui) { ui.press("?INSERT"); }, false},
        {"fRPTRTypeUsers", "TRPTRType",
         [](headless::Ui& ui) {
             ui.pick_row("?LIST", 1);
             ui.press("?CHANGE");
             ui.tab("?Sheet1", 2);
             ui.press("?Insert");
         },
         false},
        {"PreCopyARTypeUser", "TRPTRType", change_first("?LIST", "?CopyUsers"), false},
        {"fARGLGroup", "TARGLGroup", change_first("?LIST", "?CHANGE"), true},
        {"fARGLGroupDtl2", "TARGLGroup",
         [](headless::Ui& ui) {
             ui.pick_row("?LIST", 1);
             ui.press("?AccountDetails");
             ui.pick_row("?LIST", 1);
             ui.press("?CHANGE");
         },
         true},
        {"fSalRepDetail", "TARSalesDirector",
         [](headless::Ui& ui) {
             ui.tab("?CurrentTab", 5);
             ui.pick_row("?SQL10", 1);
             ui.press("?Detail");
         },
         true},
        {"level form", "TARGroupA1", [](headless::Ui& ui) { ui.double_click("?LIST", 1); }, true},
        {"level form (insert)", "TARGroupA1", [](headless::Ui& ui) { ui.key("?LIST", rt::key::Insert); },
         false},
        {"group form", "TARCustomerGroupA", [](headless::Ui& ui) { ui.double_click("?LIST", 1); }, true},
        {"group form (insert)", "TARCustomerGroupA",
         [](headless::Ui& ui) { ui.key("?LIST", rt::key::Insert); }, false},
    };
    for (const FormCase& c : cases) {
        SCOPED_TRACE(c.form);
        headless::Ui ui;
        start(ui, c.procedure);
        c.steps(ui);
        EXPECT_GE(ui.window_count(), 2) << ui.caption();
        EXPECT_TRUE(ui.message().text.empty()) << ui.message().text;
        EXPECT_EQ(strays(ui.state(), c.stored), std::vector<std::string>{});
    }
}

}  // namespace
