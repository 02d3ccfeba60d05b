// The library's start-up and shut-down as the host drives them: what load sets
// up, what DEBKO:INIT and DEBKO:KILL do once (and never again), the siblings
// they start and stop, the references after unload, and TEST's answer.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "appframe/errors.h"
#include "appframe/filemanager.h"
#include "appframe/fuzzy.h"
#include "appframe/iniclass.h"
#include "appframe/translator.h"
#include "appframe/windowmanager.h"
#include "debko/frame/library.h"
#include "suite/globals.h"
#include "suite/request.h"
#include "suite/rights.h"
#include "suite/siblings.h"
#include "support/headless_ui.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// The host's own objects, as it passes them to DEBKO:INIT.
af::ErrorClass host_errors;
af::INIClass host_ini;

// One call the host makes. The pointers belong to Init and default to null, so {Step::Init} is a
// start with both arguments absent.
struct Step {
    enum Kind { Init, Kill } kind;
    af::ErrorClass* errors = nullptr;
    af::INIClass* ini = nullptr;
};

std::vector<std::string> names(const std::vector<suite::SiblingCall>& calls) {
    std::vector<std::string> out;
    for (const auto& c : calls) out.push_back(c.name);
    return out;
}

// Both lists are compared position by position, so their order is part of the expectation. The
// stops run in the same sibling order as the starts, not in reverse.
const std::vector<std::string> kStarts = {"KORBA:INIT", "LEDKO:INIT", "STOKOBOOK:INIT", "STOKOSELL:INIT",
                                          "STOKO:INIT"};
const std::vector<std::string> kStops = {"KORBA:KILL", "LEDKO:KILL", "STOKOBOOK:KILL", "STOKOSELL:KILL",
                                         "STOKO:KILL"};

std::vector<std::string> concat(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// A case lists the host's calls after one load, the complete sibling log they must leave, and
// which objects the two library references must then point at.
struct LifeCase {
    const char* name;
    std::vector<Step> steps;
    std::vector<std::string> sibling_calls;
    bool host_errors_in_use;  // else the library's own reporter
    bool host_ini_in_use;
};

class Library : public ::testing::Test {
  protected:
    // The unload comes before the two clears because it can itself log ds_CloseTables(), which
    // would spoil the exact list of ds_ calls expected after a load.
    void SetUp() override {
        debko::library_unload();
        suite::clear_sibling_calls();
        suite::clear_ds_calls();
    }
    // DEBKO_INIT ties this thread's table objects to a reporter. The tie is cut here so that it
    // does not reach into the next test.
    void TearDown() override {
        debko::library_unload();
        af::TableBase::use_errors_on_thread(nullptr);
    }
};

TEST_F(Library, StartAndStopHappenOncePerLoadInTheFixedOrder) {
    const LifeCase cases[] = {
        {"start with host objects", {{Step::Init, &host_errors, &host_ini}}, kStarts, true, true},
        {"start with both absent", {{Step::Init}}, kStarts, false, false},
        {"start with only the INI reader", {{Step::Init, nullptr, &host_ini}}, kStarts, false, true},
        {"second start changes nothing",
         {{Step::Init}, {Step::Init, &host_errors, &host_ini}},
         kStarts,
         false,
         false},
        {"stop without a start", {{Step::Kill}}, kStops, false, false},
        {"stop twice", {{Step::Init}, {Step::Kill}, {Step::Kill}}, concat({kStarts, kStops}), false, false},
        {"no second start after a stop",
         {{Step::Init}, {Step::Kill}, {Step::Init, &host_errors, &host_ini}},
         concat({kStarts, kStops}),
         false,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        debko::library_load();
        // Cleared after the load, so the log compared below holds just what the steps caused.
        suite::clear_sibling_calls();
        for (const auto& s : c.steps) {
            if (s.kind == Step::Init)
                debko::DEBKO_INIT(s.errors, s.ini);
            else
                debko::DEBKO_KILL();
        }
        // An exact match in order and number: a second start that reached the siblings would give
        // ten names instead of five.
        EXPECT_THAT(names(suite::sibling_calls()), ElementsAreArray(c.sibling_calls));
        // A stop leaves both references as the first start set them: "stop twice" still expects
        // the library's own objects. They become null on unload.
        EXPECT_EQ(debko::LibraryErrors, c.host_errors_in_use ? &host_errors : debko::library_own_errors());
        EXPECT_EQ(debko::LibraryIni, c.host_ini_in_use ? &host_ini : debko::library_own_ini());
        // The siblings get the arguments exactly as given.
        for (const auto& call : suite::sibling_calls()) {
            // The first step is the start that counted, so its arguments are the ones to compare.
            // In "second start changes nothing" that means two nulls, although the later call
            // brought host objects, and not the library's own objects either. Stops are left out
            // of this comparison.
            if (call.name.ends_with(":KILL")) continue;
            EXPECT_EQ(call.errors, c.steps.front().errors) << call.name;
            EXPECT_EQ(call.ini, c.steps.front().ini) << call.name;
        }
        EXPECT_FALSE(suite::sibling_started("MONKO"));
        for (const auto& call : suite::sibling_calls()) EXPECT_FALSE(call.name.starts_with("MONKO"));
        // The once-only state lasts for one load. Without this unload the next case, which expects
        // the full list of calls again, would find the library already started.
        debko::library_unload();
    }
}

TEST_F(Library, LoadSetsUpTheLibrarysObjectsAndTheRightsLibrary) {
    debko::library_load();
    // Exactly these two calls in this order; a further ds_ call during load would fail the match.
    EXPECT_THAT(suite::ds_calls(),
                ElementsAre("ds_SetPath(SEC,,)", "ds_SetDefaultFont(Ms Sans Serif,8,400,0,0,0)"));
    EXPECT_EQ(suite::AppNameDesc().str(), "tavro");
    ASSERT_NE(debko::LibraryIni, nullptr);
    EXPECT_EQ(debko::LibraryIni->file(), "debko.INI");
    EXPECT_EQ(af::library_ini_file(), "debko.INI");
    EXPECT_EQ(debko::LibraryErrors, debko::library_own_errors());
    EXPECT_EQ(af::library_errors(), debko::LibraryErrors);
    ASSERT_NE(debko::LibraryFuzzy(), nullptr);
    EXPECT_EQ(debko::LibraryFuzzy()->option(1), 1);
    EXPECT_EQ(debko::LibraryFuzzy()->option(2), 0);
    ASSERT_NE(debko::LibraryTranslator(), nullptr);
    EXPECT_TRUE(debko::LibraryTranslator()->initialised());
}

TEST_F(Library, StartTiesTheThreadsTableObjectsToTheHostsReporter) {
    debko::library_load();
    debko::DEBKO_INIT(&host_errors, nullptr);
    EXPECT_EQ(af::TableBase::thread_errors(), &host_errors);
    EXPECT_EQ(af::library_errors(), &host_errors);
}

TEST_F(Library, UnloadClosesTheRightsTablesAndEmptiesBothReferences) {
    debko::library_load();
    // Started with the host's objects, so the nulls below show that unload drops references the
    // library does not own. The objects themselves live at namespace scope and outlast the test.
    debko::DEBKO_INIT(&host_errors, &host_ini);
    debko::library_unload();
    EXPECT_EQ(debko::LibraryErrors, nullptr);
    EXPECT_EQ(debko::LibraryIni, nullptr);
    EXPECT_EQ(af::library_errors(), nullptr);
    EXPECT_EQ(af::library_ini(), nullptr);
    EXPECT_EQ(debko::LibraryTranslator(), nullptr);
    // Just the last entry is compared, since the load has logged its own ds_ calls before it.
    EXPECT_EQ(suite::ds_calls().back(), "ds_CloseTables()");
}

TEST_F(Library, TestShowsItsMessageAndAnswersCancelledWhateverTheRequest) {
    debko::library_load();
    for (rt::BYTE request : {rt::BYTE(0), suite::InsertRecord, suite::SelectRecord}) {
        SCOPED_TRACE(int(request));
        std::atomic<int> response{-1};
        headless::Ui ui;
        ui.start([&] {
            suite::GLOBALREQUEST() = request;
            // The response starts as completed, so a cancelled one can come from the call alone.
            // The parentheses around debko::TEST keep GoogleTest's function-like TEST macro from
            // expanding there.
            suite::GLOBALRESPONSE() = suite::RequestCompleted;
            (debko::TEST)();
            response = suite::GLOBALRESPONSE();
        });
        ASSERT_TRUE(ui.has_message());
        EXPECT_EQ(ui.message().text, "test");
        ui.answer(rt::Button::Ok);
        EXPECT_TRUE(ui.finished());
        EXPECT_EQ(response, suite::RequestCancelled);
    }
}

}  // namespace
