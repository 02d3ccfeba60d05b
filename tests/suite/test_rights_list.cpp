// Rights as data: what a declaration takes from a window for a mask and a
// level, the declarations it refuses, and a window that applies its rights
// the way the frame does (opening, after every event, Ctrl+F8, regaining the
// focus, a guarded Insert key), run through the headless UI on both engines.
#include <gtest/gtest.h>

#include <atomic>

#include "runtime/event.h"
#include "runtime/window.h"
#include "suite/globals.h"
#include "suite/rights.h"
#include "suite/rights_list.h"
#include "support/headless_ui.h"
#include "test_rights_fixture.h"

namespace {

using suite::rights::Grantee;
using suite::rights::item_bit;

// without() takes a control when the item is missing, with() takes it when the item is granted, so
// items 5 and 6 are restrictions and not permissions. level3() lifts its rule for a user of level
// 3. ?Amount is named by two rules: read-only without Edit, disabled with item 6.
const suite::RightsList kCustomerBank{
    "TRightsTestBank",
    "Access|Insert|Edit|Print|Restrict Status|Restrict Amount||||||||||||||||||||||||||",
    {suite::without("Insert").disable("?Insert"),
     suite::without("Edit").disable("?Change").readonly("?Amount"),
     suite::without("Print").hide("?Print").level3(),
     suite::with("Restrict Status").disable("?Status").level3(), suite::with(6).disable("?Amount")}};

// The table is worked out from the rules alone, without a window or a database. With the full mask
// at level 0, both restrictions bite and ?Status and ?Amount are disabled. At level 3 only ?Status
// is freed, since the rule for ?Amount has no level3().
TEST(RightsList, VerdictsFollowTheMaskAndLevel) {
    constexpr uint32_t kAll = suite::rights::kAllItems;
    struct Case {
        const char* what;
        uint32_t mask;
        int level;
        // ?Insert ?Change ?Amount ?Print ?Status: "d" disabled, "h" hidden, "r" read-only, "" kept
        std::vector<std::string> taken;
    } cases[] = {
        {"only Access", item_bit(1), 0, {"d", "d", "r", "h", ""}},
        {"everything", kAll, 0, {"", "", "d", "", "d"}},
        {"everything at level 3", kAll, 3, {"", "", "d", "", ""}},
        {"only Access at level 3", item_bit(1), 3, {"d", "d", "r", "", ""}},
        {"Insert and Edit", item_bit(1) | item_bit(2) | item_bit(3), 2, {"", "", "", "h", ""}},
    };
    for (const auto& c : cases) {
        auto verdicts = kCustomerBank.verdicts(c.mask, c.level);
        // One verdict for each control and not for each rule mention: ?Amount appears in two rules
        // but has a single entry. The order is that in which the rules first name the controls.
        ASSERT_EQ(verdicts.size(), 5u);
        std::vector<std::string> got;
        for (auto& v : verdicts)
            got.push_back(std::string(v.disable ? "d" : "") + (v.hide ? "h" : "") + (v.readonly ? "r" : ""));
        EXPECT_EQ(got, c.taken) << c.what;
    }
    // The control is found in lower case and without its question mark. One that no rule names,
    // such as ?OK, is not taken whatever the mask.
    EXPECT_TRUE(kCustomerBank.takes("insert", item_bit(1), 0));
    EXPECT_FALSE(kCustomerBank.takes("?OK", item_bit(1), 0));
}

TEST(RightsList, DeclarationsThatCannotWorkAreRefused) {
    // 31 bars separate 32 places, which is exactly what a declaration must have.
    const std::string access31 = "Access" + std::string(31, '|');
    // The list is built and dropped at once, since the constructor is what throws.
    auto make = [](std::string name, std::string items, std::vector<suite::RightsRule> rules = {}) {
        suite::RightsList l(std::move(name), std::move(items), std::move(rules));
    };
    // The control case: the same list without a flaw is accepted, so the refusals below come from
    // the one thing each of them changes.
    EXPECT_NO_THROW(make("TOk", access31));
    EXPECT_THROW(make("TShort", "Access" + std::string(30, '|')), std::invalid_argument);
    EXPECT_THROW(make("TLong", "Access" + std::string(32, '|')), std::invalid_argument);
    EXPECT_THROW(make("TFirst", "Insert" + std::string(31, '|')), std::invalid_argument);
    EXPECT_THROW(make("", access31), std::invalid_argument);
    // The rule refers to a label that the list does not have. It is refused at the declaration,
    // where it would otherwise never match an item.
    EXPECT_THROW(make("TLabel", access31, {suite::without("Print").hide("?Print")}), std::invalid_argument);
    EXPECT_THROW(make("TAccess", access31, {suite::without("Access").hide("?List").level3()}),
                 std::invalid_argument);
    EXPECT_THROW(make("TItem33", access31, {suite::without(33).hide("?Print")}), std::invalid_argument);
    // One bar inside and 30 behind give a full list that does have the label Print, so the empty
    // control name is the only thing wrong here.
    EXPECT_THROW(make("TNoUse", "Access|Print" + std::string(30, '|'), {suite::without("Print").hide("")}),
                 std::invalid_argument);
}

// ?Unlock and ?Close are named by no rule of kCustomerBank and serve as the controls that rights
// must leave alone.
const rt::WindowDef kWindow{.label = "P1$BROWSEWINDOW",
                            .caption = "Bank Accounts",
                            .width = 300,
                            .height = 200,
                            .controls = {rt::entry("?Amount", "@n10.2"), rt::button("?Insert", "&Insert"),
                                         rt::button("?Change", "&Change"), rt::button("?Print", "&Print"),
                                         rt::button("?Status", "Status"), rt::button("?Unlock", "Unlock"),
                                         rt::button("?Close", "E&xit")}};

TEST(RightsList, ApplyTakesWhatTheMaskTakesAndResetGivesItBack) {
    rt::Window w(kWindow);
    w["?Status"].disable();  // disabled by the procedure for its own reasons
    kCustomerBank.apply(w, suite::rights::kAllItems, 0);
    EXPECT_TRUE(w["?Amount"].disabled());
    EXPECT_FALSE(w["?Insert"].disabled());
    EXPECT_TRUE(w["?Status"].disabled());  // applying never enables

    // apply() only takes, so a new mask needs a reset first. Without it ?Amount would stay
    // disabled from the full mask, although item 6 is no longer in the new one.
    kCustomerBank.reset(w);
    kCustomerBank.apply(w, item_bit(1), 0);
    EXPECT_TRUE(w["?Insert"].disabled());
    EXPECT_TRUE(w["?Change"].disabled());
    // A control the rights disable says which item it lacks; one they leave says nothing.
    EXPECT_EQ(w["?Insert"].tip(), "You have no right to do this (item \"Insert\" of \"TRightsTestBank\")");
    EXPECT_EQ(w["?Change"].tip(), "You have no right to do this (item \"Edit\" of \"TRightsTestBank\")");
    EXPECT_EQ(w["?Unlock"].tip(), "");
    // The frame applies the rights after every event, so a second run with the same mask must
    // change nothing.
    kCustomerBank.apply(w, item_bit(1), 0);
    EXPECT_EQ(w["?Insert"].tip(), "You have no right to do this (item \"Insert\" of \"TRightsTestBank\")")
        << "said once however often the rights apply";
    EXPECT_TRUE(w["?Amount"].readonly());
    EXPECT_TRUE(w["?Print"].hidden());
    EXPECT_TRUE(w["?Status"].disabled()) << "the rights no longer take it, the procedure still does";
    EXPECT_FALSE(w["?Unlock"].disabled());

    kCustomerBank.reset(w);
    for (const char* use : {"?Insert", "?Change", "?Amount", "?Print", "?Status"}) {
        EXPECT_EQ(w[use].tip(), "") << use << ": no word of the rights once they give it back";
        EXPECT_FALSE(w[use].hidden()) << use;
        EXPECT_FALSE(w[use].readonly()) << use;
    }
    // ?Status is missing from this list because the procedure disabled it at the start, and that
    // is checked separately.
    for (const char* use : {"?Insert", "?Change", "?Amount", "?Print"})
        EXPECT_FALSE(w[use].disabled()) << use;
    EXPECT_TRUE(w["?Status"].disabled()) << "a reset gives back only what the rights took";
    // The procedure's own hold is released by its own enable(). No hold of the rights is left by
    // then, so the control is free.
    w["?Status"].enable();
    EXPECT_FALSE(w["?Status"].disabled());
}

TEST(RightsList, TheWindowsOwnTakeAndTheRightsTakeStandApart) {
    rt::Window w(kWindow);
    // The window's rules: ?Amount read-only, ?Print hidden, ?Insert disabled.
    w["?Amount"].set_readonly(true);
    w["?Print"].hide();
    w["?Insert"].disable();
    kCustomerBank.apply(w, item_bit(1), 0);  // the rights take all three too, and ?Change
    // Each control has two holds, the window's and the rights'. enable() releases only the
    // window's, and the control stays disabled while either one stands.
    w["?Insert"].enable();                   // a window rule gives it back while the rights hold it
    EXPECT_TRUE(w["?Insert"].disabled()) << "the rights still take it";
    w["?Insert"].disable();

    kCustomerBank.reset(w);  // every right granted at the regained focus
    // Items 5 and 6 are left out because they restrict when granted. With the bare full mask the
    // rights would disable ?Amount and ?Status, and the checks could not tell whose hold remains.
    kCustomerBank.apply(w, suite::rights::kAllItems & ~item_bit(5) & ~item_bit(6), 0);
    EXPECT_TRUE(w["?Amount"].readonly());
    EXPECT_TRUE(w["?Print"].hidden());
    EXPECT_TRUE(w["?Insert"].disabled());
    EXPECT_FALSE(w["?Change"].disabled()) << "what only the rights took comes back";
}

// ---- a window with rights, run as the frame runs it ----------------------------------------

class WindowWithRights : public rightstest::SuiteDbTest {
  protected:
    // The base class comes first: the store needs its database and CurrentLogin needs its context.
    // The name is registered before any test grants on it, because a grant on an unregistered name
    // is refused.
    void SetUp() override {
        SuiteDbTest::SetUp();
        suite::rights::Store store;
        ASSERT_TRUE(store.register_rights(kCustomerBank.name(), kCustomerBank.item_list()));
        suite::rights::User ann;
        ann.login = "ANN";
        ASSERT_TRUE(store.add_user(ann, "pw"));
        context_->CurrentLogin = "ANN";
    }
    // Grants are written straight to the store, so a window that is already open learns of them
    // only when it reads its mask again.
    void grant(int item) {
        ASSERT_TRUE(suite::rights::Store().grant(Grantee::user("ANN"), kCustomerBank.name(), item));
    }
    void withdraw(int item) {
        ASSERT_TRUE(suite::rights::Store().withdraw(Grantee::user("ANN"), kCustomerBank.name(), item));
    }

    // The procedure: rights at opening, after every event and on regaining the
    // focus; "Unlock" enables the Insert button by the procedure's own code;
    // the Insert key runs the list's guarded insert.
    void run(headless::Ui& ui) {
        // The procedure runs while the test presses keys and looks at controls. in_this_context()
        // gives it the test's login context, so it runs as ANN.
        ui.start(suite::in_this_context([this] {
            suite::WindowRights rights(kCustomerBank);
            // check_open() shows the message itself when Access is missing. The procedure then
            // returns before it builds a window, with the response it was left.
            if (!rights.check_open()) {
                response = suite::GLOBALRESPONSE();
                return;
            }
            rt::Window w(kWindow);
            w.open();
            // Applied once before the loop, so that the governed controls are already taken when
            // the first event arrives.
            rights.apply(w);
            while (w.next_event()) {
                if (w.event().code == rt::event::OpenWindow) {
                    w.alert(rt::key::CtrlF8);
                    w.alert(rt::key::Insert);
                }
                // This must come before the procedure's own key handling. It uses up Ctrl+F8, so
                // the AlertKey test for that key further down does not match any more and
                // own_key_handling stays 0.
                rights.take_rights_key(w);
                // A press may still arrive for a control that was disabled in the meantime. It is
                // dropped here, before any of the code below acts on it.
                if (w.event().code == rt::event::Accepted && w.control(w.field()).disabled())
                    continue;  // the gate
                if (w.event().code == rt::event::AlertKey && w.keycode() == rt::key::CtrlF8)
                    ++own_key_handling;
                // The key does not pass through the button, so the button's disabled state does
                // not stop it. guard() asks for the Insert item itself.
                if (w.event().code == rt::event::AlertKey && w.keycode() == rt::key::Insert &&
                    rights.guard("Insert"))
                    ++inserts;
                if (w.event().code == rt::event::Accepted && w.field() == w.number_of("?Unlock"))
                    w["?Insert"].enable();
                if (w.event().code == rt::event::Accepted && w.field() == w.number_of("?Close"))
                    w.post(rt::event::CloseWindow);
                // The mask is read again before apply() uses it in the next statement. In the
                // other order a changed grant would show one event late.
                if (w.event().code == rt::event::GainFocus) rights.regain_focus(w);
                rights.apply(w);
            }
            response = suite::GLOBALRESPONSE();
        }));
    }

    // Written by the procedure and read by the test while the procedure may still be running,
    // hence atomic. The response stays at -1 until the procedure has ended.
    std::atomic<int> response{-1};
    std::atomic<int> own_key_handling{0};
    std::atomic<int> inserts{0};
};

// Item 1 alone is the smallest mask that opens the window, so the without() rules all apply while
// the with() rules do not, and ?Status stays enabled.
TEST_P(WindowWithRights, OnlyAccessOpensWithEveryGovernedControlTaken) {
    grant(1);
    headless::Ui ui;
    run(ui);
    ASSERT_EQ(ui.caption(), "Bank Accounts");
    EXPECT_TRUE(ui.control("?Insert").disabled);
    EXPECT_TRUE(ui.control("?Change").disabled);
    EXPECT_TRUE(ui.control("?Print").hidden);
    EXPECT_TRUE(ui.control("?Amount").readonly);
    EXPECT_FALSE(ui.control("?Status").disabled);
    // The browser cannot press what the rights took.
    EXPECT_FALSE(ui.refused().press("?Insert").ok);
    EXPECT_FALSE(ui.refused().press("?Print").ok);

    // Enabled by the procedure's own code, disabled again after the same event.
    ui.press("?Unlock");
    // The procedure did enable the button while it handled the press, but apply() at the end of
    // the same pass through the loop leaves it taken.
    EXPECT_TRUE(ui.control("?Insert").disabled);

    // The Insert key reaches the guarded insert, which refuses without a word.
    ui.key(rt::key::Insert);
    EXPECT_EQ(inserts, 0);
    EXPECT_FALSE(ui.has_message());
    ui.press("?Close");
    EXPECT_TRUE(ui.finished());
    EXPECT_EQ(response, suite::RequestCancelled);
}

TEST_P(WindowWithRights, WithoutAccessTheWindowNeverOpens) {
    // Everything but Access is granted, to show that no other item makes up for it.
    for (int k = 2; k <= 32; ++k) grant(k);
    headless::Ui ui;
    run(ui);
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().text, suite::kAccessRestrictedText);
    EXPECT_EQ(ui.message().title, suite::kAccessRestrictedTitle);
    EXPECT_EQ(ui.window_count(), 0);
    // The procedure waits in the message, so it has to be answered before the procedure can end.
    ui.answer(rt::Button::Ok);
    EXPECT_TRUE(ui.finished());
    EXPECT_EQ(response, suite::RequestCancelled);
}

TEST_P(WindowWithRights, CtrlF8RegistersTheListAndDoesNothingElse) {
    grant(1);
    // SetUp has registered the labels already. They are deleted here so that only the key press
    // can have brought them back.
    af::connection().execute("DELETE FROM DBA.RIGHTSITEMS");
    headless::Ui ui;
    run(ui);
    ui.key(rt::key::CtrlF8);
    EXPECT_EQ(own_key_handling, 0);
    auto labels = suite::rights::Store().rights_name(kCustomerBank.name());
    ASSERT_TRUE(labels);
    EXPECT_EQ(labels->items, kCustomerBank.items());
    // Registering rewrites labels, not grants, so ANN still lacks Insert.
    EXPECT_TRUE(ui.control("?Insert").disabled);  // the running window's mask is unchanged
}

TEST_P(WindowWithRights, GrantsChangedWhileOpenTakeEffectWhenTheWindowRegainsFocus) {
    grant(1);
    grant(2);
    headless::Ui ui;
    run(ui);
    EXPECT_FALSE(ui.control("?Insert").disabled);
    withdraw(2);
    // ?Status is enabled for this mask, so the press is a real event that runs through the whole
    // loop. apply() runs again with the old mask and the button stays enabled despite the
    // withdrawal.
    ui.press("?Status");  // any other event: the mask is not read again
    EXPECT_FALSE(ui.control("?Insert").disabled);
    ui.post_from_outside(rt::event::GainFocus);
    EXPECT_TRUE(ui.control("?Insert").disabled);
    grant(4);
    // The new mask works in both directions: the first regained focus took ?Insert away, this one
    // gives ?Print back.
    ui.post_from_outside(rt::event::GainFocus);
    EXPECT_FALSE(ui.control("?Print").hidden);

    // Access is asked for only at opening. Losing it later does not close the window under the
    // user.
    withdraw(1);  // without Access the open window stays open
    ui.post_from_outside(rt::event::GainFocus);
    EXPECT_EQ(ui.caption(), "Bank Accounts");
    EXPECT_FALSE(ui.finished());
}

TEST_P(WindowWithRights, LevelThreeLiftsALevelThreeItemButNeverAccess) {
    ASSERT_TRUE(suite::rights::Store().set_level("ANN", 3));
    grant(1);
    // Item 5 would disable ?Status, and item 4 is not granted, which would hide ?Print. Both rules
    // carry level3(), so at level 3 neither takes its control.
    grant(5);  // Restrict Status, lifted at level 3
    {
        // The block ends the first UI before the second one starts with the changed grants.
        headless::Ui ui;
        run(ui);
        EXPECT_FALSE(ui.control("?Print").hidden);
        EXPECT_FALSE(ui.control("?Status").disabled);
        EXPECT_TRUE(ui.control("?Insert").disabled);  // not a level-3 item
        ui.press("?Close");
    }
    // Level 3 lifts marked rules only. Access has no such exception, so the window is refused just
    // as it is at level 0.
    withdraw(1);
    headless::Ui ui;
    run(ui);
    EXPECT_TRUE(ui.has_message());
    EXPECT_EQ(ui.window_count(), 0);
    ui.answer(rt::Button::Ok);
}

TEST_P(WindowWithRights, TwoProceduresSharingANameAreGrantedAndRefusedTogether) {
    // The name differs from kCustomerBank's only in case, and rights names are compared without
    // regard to it, so both lists share the same grants.
    static const suite::RightsList kOther{"trightstestbank",
                                          "Access|Insert" + std::string(30, '|'),
                                          {suite::without("Insert").disable("?Insert")}};
    suite::WindowRights first(kCustomerBank), second(kOther);
    grant(1);
    grant(2);
    // has() answers from the mask that was last read, so both objects read after the grants are in
    // place.
    first.read();
    second.read();
    EXPECT_TRUE(first.has("Insert"));
    EXPECT_TRUE(second.has("Insert"));
    withdraw(1);
    // Both objects read their masks while Access was still granted. The refusal shows that
    // check_open() reads the mask anew and does not rely on the one it holds.
    EXPECT_FALSE(first.check_open());
    EXPECT_FALSE(second.check_open());
}

// Runs the window tests once for each engine; the RightsList tests above need no database and are
// plain TESTs.
DEBKO_INSTANTIATE_ENGINES(WindowWithRights);

}  // namespace
