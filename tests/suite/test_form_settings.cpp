// A form without a table (a settings window): what it loads at opening, the
// order of its checks and store steps on OK, where a refusal leaves the
// cursor and what the steps before it kept, and a refused opening.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "runtime/strings.h"
#include "runtime/types.h"
#include "suite/form_procedure.h"
#include "suite/request.h"
#include "support/headless_ui.h"

namespace {

using suite::Check;

const rt::WindowDef kWindow{
    .label = "P1$WINDOW",
    .caption = "Settings",
    .controls = {rt::prompt("Name:"), rt::entry("?Loc:Name", "@s10").req(), rt::prompt("Copies:"),
                 rt::entry("?Loc:Copies", "@n3"), rt::button("?OK", "OK"), rt::button("?Cancel", "Cancel")}};

const suite::FormWindow kForm{.window = &kWindow};

// What the settings form stored, and how it answered.
struct Store {
    std::string name;
    int copies = -1;
    std::vector<std::string> steps;
    std::atomic<int> response{-1};
};

// The form: loads "kept"/1, refuses zero copies in its check, stores the name
// in a first step and refuses a name "stop" before the second stores the copies.
std::function<void()> settings_form(Store& store, bool refuse_opening = false) {
    return [&store, refuse_opening] {
        suite::GLOBALREQUEST() = 0;
        suite::FormProcedure form(kForm, "Settings");
        rt::CSTRING<11> name;
        rt::LONG copies = 0;
        form.window().bind("?Loc:Name", &name);
        form.window().bind("?Loc:Copies", &copies);
        form.on_request([refuse_opening] {
            return refuse_opening ? Check::refuse("No settings here.", "Settings") : Check::ok();
        });
        form.on_open([&](suite::FormProcedure&) {
            name = "kept";
            copies = 1;
        });
        form.on_ok([&] {
            store.steps.push_back("check");
            return copies == 0 ? Check::refuse("At least one copy.", "Warning", "?Loc:Copies") : Check::ok();
        });
        form.before_write([&] {
            store.steps.push_back("name");
            store.name = name.str();
            return name.str() == "stop" ? Check::back_to("?Loc:Name") : Check::ok();
        });
        form.after_write([&] {
            store.steps.push_back("copies");
            store.copies = copies;
            return Check::ok();
        });
        form.run();
        store.response = suite::GLOBALRESPONSE();
    };
}

TEST(SettingsForm, OpensWithWhatItLoadedAndStoresInOrderOnOk) {
    Store store;
    headless::Ui ui;
    ui.start(settings_form(store));
    EXPECT_EQ(ui.caption(), "Settings");
    EXPECT_EQ(ui.control("?Loc:Name").value, "kept");
    ui.type("?Loc:Copies", "3");
    ui.press("?OK");
    EXPECT_TRUE(ui.finished());
    EXPECT_EQ(store.response, suite::RequestCompleted);
    EXPECT_THAT(store.steps, ::testing::ElementsAre("check", "name", "copies"));
    EXPECT_EQ(store.name, "kept");
    EXPECT_EQ(store.copies, 3);
}

struct Refusal {
    const char* name;
    const char* copies;
    std::vector<std::string> steps;
    bool message;
    const char* cursor;
    const char* stored_name;
};

TEST(SettingsForm, ARefusalKeepsTheFormOpenWithWhatTheStepsBeforeItStored) {
    const Refusal cases[] = {
        // The check refuses: nothing is stored, its message shows.
        {"kept", "0", {"check"}, true, "?Loc:Copies", ""},
        // The first step refuses: the name it stored stays, the copies wait.
        {"stop", "2", {"check", "name"}, false, "?Loc:Name", "stop"},
        // A required entry left blank is not checked again: OK takes it as it is.
        {"", "2", {"check", "name", "copies"}, false, "", ""},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(std::string("name '") + c.name + "' copies " + c.copies);
        Store store;
        headless::Ui ui;
        ui.start(settings_form(store));
        ui.type("?Loc:Name", c.name);
        ui.type("?Loc:Copies", c.copies);
        ui.press("?OK");
        EXPECT_EQ(ui.has_message(), c.message);
        if (c.message) {
            EXPECT_EQ(ui.message().text, "At least one copy.");
            ui.answer(rt::Button::Ok);
        }
        EXPECT_EQ(store.steps, c.steps);
        EXPECT_EQ(store.name, c.stored_name);
        if (*c.cursor) {
            EXPECT_FALSE(ui.finished());
            EXPECT_EQ(ui.focused(), c.cursor);
            ui.press("?Cancel");
            EXPECT_EQ(store.response, suite::RequestCancelled);
        } else {
            EXPECT_EQ(store.response, suite::RequestCompleted);
        }
        EXPECT_TRUE(ui.finished());
    }
}

TEST(SettingsForm, ARefusedOpeningShowsItsMessageAndNoWindow) {
    Store store;
    headless::Ui ui;
    ui.start(settings_form(store, true));
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().text, "No settings here.");
    ui.answer(rt::Button::Ok);
    EXPECT_TRUE(ui.finished());
    EXPECT_EQ(ui.window_count(), 0);
    EXPECT_EQ(store.response, suite::RequestCancelled);
    EXPECT_TRUE(store.steps.empty());
}

}  // namespace
