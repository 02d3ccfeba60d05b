// The objects a window carries beside its manager: the fuzzy matcher's scores,
// the INI reader, the translator over a window's texts, the toolbar's presses.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>

#include "appframe/fuzzy.h"
#include "appframe/iniclass.h"
#include "appframe/toolbar.h"
#include "appframe/translator.h"
#include "appframe/windowmanager.h"
#include "runtime/ini.h"
#include "support/headless_ui.h"

namespace {

struct FuzzyCase {
    const char* text;
    const char* query;
    bool ignore_case, word_only;
    int score;
};

// The expected scores are the share of the query's letters that need no edit, rounded down. One
// edit in eight letters gives 87.5, so 87; one in seven gives 85. A swap costs two edits, so 6 of
// 8 gives 75. An empty query scores 100, and with whole words only "Cust" scores 0 although the
// text contains it.
TEST(Fuzzy, ScoresHowFewEditsTheBestStretchOfTheTextNeeds) {
    const FuzzyCase cases[] = {
        {"Customer Name", "customer", true, false, 100},  // contained, case ignored
        {"Customer Name", "customer", false, false, 87},  // one of eight letters differs
        {"Customer Name", "Cstomer", false, false, 85},   // one letter missing
        {"Customer Name", "Cusotmer", true, false, 75},   // two letters swapped
        {"Customer Name", "xyz", true, false, 0},        {"Customer Name", "", true, false, 100},
        {"Customer Name", "Cust", true, true, 0},  // whole words only
        {"Customer Name", "name", true, true, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.query);
        // A fresh matcher for each case, so no option carries over from the one before.
        af::FuzzyClass f;
        f.INIT();
        f.SETOPTION(af::FuzzyClass::kIgnoreCase, c.ignore_case);
        f.SETOPTION(af::FuzzyClass::kWordOnly, c.word_only);
        EXPECT_EQ(f.MATCH(c.text, c.query), c.score);
    }
}

// Points the process-wide INI directory at a temporary one for each test and puts the old one back
// afterwards.
class IniReader : public ::testing::Test {
  protected:
    void SetUp() override {
        saved_ = rt::IniFiles::directory();
        // The seed and the fixture's address go into the name to keep directories of different
        // runs apart.
        dir_ = std::filesystem::temp_directory_path() /
               ("debko-ini-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                std::to_string(reinterpret_cast<uintptr_t>(this)));
        std::filesystem::create_directories(dir_);
        rt::IniFiles::set_directory(dir_.string());
    }
    void TearDown() override {
        // Restored before the directory is deleted, so the shared setting does not name a
        // directory that is gone.
        rt::IniFiles::set_directory(saved_);
        std::filesystem::remove_all(dir_);
    }
    std::string saved_;
    std::filesystem::path dir_;
};

TEST_F(IniReader, ReadsWhatItWroteAndTheDefaultForWhatIsMissing) {
    af::INIClass ini;
    EXPECT_EQ(ini.FETCH("Formats", "fItem", "none"), "none");  // no file yet
    // Before INIT names a file, a write reports false and a read falls back to the default.
    EXPECT_FALSE(ini.UPDATE("Formats", "fItem", "x"));
    ini.INIT("debko.INI", 0, 0);
    EXPECT_EQ(ini.TRYFETCH("Formats", "fItem"), "");
    EXPECT_TRUE(ini.UPDATE("Formats", "fItem", "25L|M"));
    // Section and key are found whatever their case.
    EXPECT_EQ(ini.FETCH("formats", "FITEM", "none"), "25L|M");
    // Reads the value back through the runtime's own function, with the file name in another case,
    // to show that it reached the shared INI file.
    EXPECT_EQ(rt::ini_get("DEBKO.ini", "Formats", "fItem"), "25L|M");
    // A value with a line break is refused, and the find below confirms that no entry was left
    // behind.
    EXPECT_FALSE(ini.UPDATE("Formats", "bad", "two\nlines"));
    EXPECT_FALSE(ini.find("Formats", "bad").has_value());
}

TEST(Translator, ReplacesTheTextsItKnowsWhenAWindowOpens) {
    static const rt::WindowDef kDef{.caption = "Customers",
                                    .controls = {rt::prompt("&Search:"), rt::entry("?Loc:Search", "@s20"),
                                                 rt::list("?List", "40L(2)|M~Name~@s40@40L(2)|M~City~@s25@"),
                                                 rt::button("?Close", "E&xit")}};
    af::TranslatorClass tr;
    tr.INIT();
    tr.ADDTRANSLATION("Customers", "Kunden");
    tr.ADDTRANSLATION("&Search:", "&Suche:");
    tr.ADDTRANSLATION("City", "Ort");
    rt::Window w(kDef);
    // Called directly on a window that is never run, so no headless UI is needed.
    tr.TRANSLATEWINDOW(w);
    EXPECT_EQ(w.caption(), "Kunden");
    // The prompt has no label to look it up by, so it is reached by its number, 1 being the first
    // control.
    EXPECT_EQ(w.control(1).text(), "&Suche:");
    // No translation was added for this text, so it stays as it is; the same holds for the Name
    // column below.
    EXPECT_EQ(w["?Close"].text(), "E&xit");
    EXPECT_EQ(w["?List"].format().columns.at(0).header, "Name");
    // Column headers sit inside the list's format string, yet each is translated as a text of its
    // own.
    EXPECT_EQ(w["?List"].format().columns.at(1).header, "Ort");
}

TEST(Toolbar, APressBecomesTheKeyOfTheCurrentTarget) {
    static const rt::WindowDef kDef{
        .caption = "Tools",
        .controls = {rt::list("?List", "40L(2)|M~Name~@s40@"), rt::button("?ToolInsert", "Insert"),
                     rt::button("?Close", "Close")}};
    // Records the alert key event that a toolbar press turns into. It needs init to have run,
    // since the key code is asked of the manager while the event is being handled.
    struct Seen : af::WindowComponent {
        std::atomic<int> control{0}, key{0};
        af::WindowManager* wm = nullptr;
        void init(af::WindowManager& m) override { wm = &m; }
        int take_field_event(int c, int e) override {
            if (e == rt::event::AlertKey) control = c, key = wm->keycode();
            return af::ResultGoOn;
        }
    } seen;
    // Starts true, so the false expected later has to come from the press itself.
    std::atomic<bool> without_target{true};
    headless::Ui ui;
    ui.start([&] {
        rt::Window w(kDef);
        af::WindowManager wm(w, "Tools");
        af::ToolbarClass toolbar;
        wm.ADDITEM(toolbar);
        wm.ADDITEM(seen);
        wm.ADDITEM(w.number_of("?Close"), 2);
        wm.add_rule(w.number_of("?ToolInsert"), af::Phase::After, [&] {
            // Pressed once before any target exists, where press() returns false, and again after
            // the list became the target.
            without_target = toolbar.press(af::ToolbarClass::Action::Insert);
            toolbar.ADDTARGET(w.number_of("?List"));
            toolbar.press(af::ToolbarClass::Action::Insert);
            return int(af::ResultGoOn);
        });
        wm.RUN();
    });
    ui.press("?ToolInsert");
    EXPECT_FALSE(without_target);
    // The list is control 1, so the key went to the target and not to the button that was pressed.
    EXPECT_EQ(seen.control, 1);
    EXPECT_EQ(seen.key, rt::key::Insert);
    ui.press("?Close");
}

}  // namespace
