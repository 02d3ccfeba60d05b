// The transaction type list as a user meets it: the types it shows, the
// Numbering button following the highlighted type, the rights items hiding
// and disabling what they govern, printing, and the dialog that copies the
// users of a type with the types it offers and what the copy gives.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>

#include "appframe/filemanager.h"
#include "debko/dict/tables.h"
#include "debko/frame/trtypes.h"
#include "runtime/event.h"
#include "suite/crystalrpt.h"
#include "suite/request.h"
#include "suite/sqltext.h"
#include "suite/tables/report_tables.h"
#include "suite/test_report_support.h"
#include "support/db_fixture.h"
#include "support/headless_ui.h"
#include "support/trtypes_fixture.h"

namespace {

using ::testing::ElementsAre;
using trtypes_test::LoginRow;

class TypeList : public trtypes_test::TrTypesTest {
  protected:
    void SetUp() override {
        TrTypesTest::SetUp();
        add_type({.code = "CN", .description = "Credit Note", .numbering = "2", .trans_code = 34});
        add_type({.code = "OB", .description = "Opening Balance", .numbering = "1", .cl = 0});
        add_type({.code = "SI", .description = "Sales Invoice", .numbering = "4"});
        add_type({.code = "SO", .description = "Sales Order", .rp = 0});
    }

    // The cells of a list without the blanks numbers are aligned with.
    static std::vector<std::vector<std::string>> cells(const headless::Ui& ui,
                                                       std::string_view list = "?LIST") {
        auto rows = ui.rows(list);
        for (auto& r : rows)
            for (auto& cell : r)
                cell.erase(0, cell.find_first_not_of(' ') == std::string::npos ? cell.size()
                                                                               : cell.find_first_not_of(' '));
        return rows;
    }
    static std::vector<std::string> column(const headless::Ui& ui, size_t c,
                                           std::string_view list = "?LIST") {
        std::vector<std::string> out;
        for (const auto& r : cells(ui, list)) out.push_back(r.at(c));
        return out;
    }
    // The list's row of a type (from 1).
    static long row_of(const headless::Ui& ui, std::string_view code) {
        auto codes = column(ui, 0);
        for (size_t i = 0; i < codes.size(); ++i)
            if (codes[i] == code) return static_cast<long>(i) + 1;
        ADD_FAILURE() << "no row " << code;
        return 1;
    }
};

TEST_P(TypeList, ShowsOnlyTheModulesTypesAndNumberingFollowsTheRow) {
    headless::Ui ui;
    start(ui, [] { debko::TRPTRType(); });
    ASSERT_EQ(ui.caption(), "AR Transaction Type");
    EXPECT_THAT(column(ui, 0), ElementsAre("CN", "OB", "SI"));
    EXPECT_THAT(cells(ui)[0], ElementsAre("CN", "Credit Note", "34", "AR1", "0", "TRADING"));
    EXPECT_FALSE(ui.control("?Numbering").disabled);
    ui.pick_row("?LIST", 2);
    EXPECT_TRUE(ui.control("?Numbering").disabled);
    ui.pick_row("?LIST", 3);
    EXPECT_FALSE(ui.control("?Numbering").disabled);
    // The locator's move counts as a new row too.
    ui.type("?LOCATOR", "OB");
    EXPECT_TRUE(ui.control("?Numbering").disabled);
    ui.type("?LOCATOR", "SI");
    EXPECT_FALSE(ui.control("?Numbering").disabled);
    ui.type("?LOCATOR", "OB");
    ui.press("?BUTTONLOCATORCLEAR");
    EXPECT_FALSE(ui.control("?Numbering").disabled);
    ui.press("?EXIT");
    EXPECT_TRUE(ui.finished());
}

// A type numbered by hand never offers Numbering, whatever sets the row anew:
// a completed form, a reload from outside, the window regaining the focus.
TEST_P(TypeList, NumberingStaysOffForAManualTypeWhateverSetsTheRowAnew) {
    headless::Ui ui;
    start(ui, [] { debko::TRPTRType(); });
    ui.pick_row("?LIST", row_of(ui, "OB"));
    ASSERT_TRUE(ui.control("?Numbering").disabled);
    struct Step {
        const char* name;
        std::function<void()> act;
    };
    const Step steps[] = {
        {"change",
         [&] {
             ui.press("?CHANGE");
             ASSERT_EQ(ui.caption(), "Record Will Be Changed");
             ui.press("?OK");
         }},
        {"reload", [&] { ui.post_from_outside(rt::event::OutsideReload); }},
        {"focus regained", [&] { ui.post_from_outside(rt::event::GainFocus); }},
        {"insert",
         [&] {
             ui.press("?INSERT");
             ASSERT_EQ(ui.caption(), "Record Will Be Added");
             ui.type("?RPT1:TrType", "OM");
             ui.type("?RPT1:AppSetID", "AR1");
             ui.press("?OK");
         }},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        s.act();
        ASSERT_FALSE(ui.has_message());
        ASSERT_EQ(ui.caption(), "AR Transaction Type");
        long row = ui.control("?LIST").selected;
        ASSERT_GT(row, 0);
        const std::string code = cells(ui).at(row - 1).at(0);
        EXPECT_TRUE(code == "OB" || code == "OM") << code;
        EXPECT_TRUE(ui.control("?Numbering").disabled);
    }
    // A numbered type still offers it after the focus returns.
    ui.pick_row("?LIST", row_of(ui, "SI"));
    ui.post_from_outside(rt::event::GainFocus);
    EXPECT_FALSE(ui.control("?Numbering").disabled);
    ui.press("?EXIT");
}

TEST_P(TypeList, NumberingOpensTheCountersOfTheHighlightedType) {
    add_counter("SI", "1708", 12);
    add_counter("SI", "1709", 3);
    add_counter("CN", "", 40);
    headless::Ui ui;
    start(ui, [] { debko::TRPTRType(); });
    ui.pick_row("?LIST", 3);
    ui.press("?Numbering");
    ASSERT_EQ(ui.caption(), "Browse Records...");
    EXPECT_EQ(ui.control("?RPT1:TrType").value, "SI");
    EXPECT_THAT(cells(ui), ElementsAre(ElementsAre("1708", "12"), ElementsAre("1709", "3")));
    ui.press("?EXIT");
    EXPECT_EQ(ui.caption(), "AR Transaction Type");
    ui.press("?EXIT");
}

// What each missing item takes away; every other control stays.
struct RightsCase {
    const char* item;
    const char* control;
    bool hidden;  // else disabled
};

TEST_P(TypeList, EachMissingItemTakesItsControl) {
    const RightsCase cases[] = {
        {"Insert", "?INSERT", false},      {"Change", "?CHANGE", false},        {"Delete", "?DELETE", false},
        {"Numbering", "?Numbering", true}, {"Copy Users", "?CopyUsers", false}, {"Print", "?Print", true},
    };
    const char* governed[] = {"?INSERT", "?CHANGE", "?DELETE", "?Numbering", "?CopyUsers", "?Print"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        grant_all("ANN");
        withdraw("ANN", "TRPTRType", c.item);
        headless::Ui ui;
        start(ui, [] { debko::TRPTRType(); });
        ASSERT_EQ(ui.caption(), "AR Transaction Type");
        for (const char* use : governed) {
            const auto& state = ui.control(use);
            bool taken = std::string(use) == c.control;
            EXPECT_EQ(state.hidden, taken && c.hidden) << use;
            EXPECT_EQ(state.disabled, taken && !c.hidden) << use;
        }
        // A numbered type does not bring back a hidden Numbering button.
        ui.pick_row("?LIST", 3);
        EXPECT_EQ(ui.control("?Numbering").hidden, std::string(c.item) == "Numbering");
        ui.press("?EXIT");
    }
}

TEST_P(TypeList, WithoutInsertNeitherTheButtonNorTheKeyOpensTheForm) {
    withdraw("ANN", "TRPTRType", "Insert");
    headless::Ui ui;
    start(ui, [] { debko::TRPTRType(); });
    EXPECT_EQ(ui.refused().press("?INSERT").error, "?INSERT is disabled");
    ui.key("?LIST", rt::key::Insert);
    EXPECT_EQ(ui.window_count(), 1);
    EXPECT_EQ(ui.caption(), "AR Transaction Type");
    ui.press("?EXIT");
}

TEST_P(TypeList, PicksATypeWhenOpenedToSelect) {
    std::string picked;
    rt::BYTE response = 0;
    headless::Ui ui;
    start(ui, [&] {
        suite::GLOBALREQUEST() = suite::SelectRecord;
        debko::TRPTRType();
        response = suite::GLOBALRESPONSE();
        picked = RPT1.TrType.str();
    });
    ui.double_click("?LIST", 3);
    EXPECT_TRUE(ui.finished());
    EXPECT_EQ(response, suite::RequestCompleted);
    EXPECT_EQ(picked, "SI");
}

TEST_P(TypeList, PrintShowsTheMasterListOfTheTypes) {
    suite::fill_report_demo(conn());
    std::string pattern = (std::filesystem::temp_directory_path() / "debko-trtypes-docs-XXXXXX").string();
    std::filesystem::path documents = mkdtemp(pattern.data());
    suite::set_reports_folder(std::filesystem::path(DEBKO_SOURCE_DIR) / "reports");
    suite::set_documents_folder(documents);
    headless::Ui ui;
    start(ui, [] { debko::TRPTRType(); });
    ui.press("?Print");
    EXPECT_FALSE(ui.has_message());
    ASSERT_EQ(ui.documents().size(), 1u);
    EXPECT_EQ(ui.documents()[0].title, "Master AR Transaction Type");
    EXPECT_EQ(ui.documents()[0].report, "1510036.report");
    // The PDF itself lists the types.
    std::string text = reporttest::pdf_text(ui.documents()[0].path);
    EXPECT_NE(text.find("Master AR Transaction Type"), std::string::npos) << text;
    EXPECT_NE(text.find("SI"), std::string::npos) << text;
    EXPECT_EQ(ui.window_count(), 1);
    ui.press("?EXIT");
    suite::set_documents_folder(std::filesystem::temp_directory_path() / "debko-documents");
    std::filesystem::remove_all(documents);
}

// ---- copying the users of a type -----------------------------------------------------------

class CopyUsers : public TypeList {
  protected:
    void SetUp() override {
        TypeList::SetUp();
        // SI (HQ, TRADING) is the source; the targets differ in site and entity;
        // the login's site range is A..M.
        add_type({.code = "HQD", .site = "HQ", .entity = "DISTRIB", .description = "HQ Distribution"});
        add_type({.code = "NTR", .site = "NORTH", .entity = "TRADING", .description = "North Trading"});
        add_type({.code = "ZZ", .site = "ZONE", .entity = "TRADING", .description = "Outside the range"});
        context_->SiteID2 = "O";
        add_login({"BEN", "Ben", "Baker", {"HQ", "NORTH"}, {"TRADING", "DISTRIB"}});
        add_login({"CAL", "Cal", "Cole", {"HQ"}, {"TRADING"}});
        add_login({"DEE", "Dee", "Dunn", {"NORTH"}, {"TRADING"}});
        for (const char* login : {"ANN", "BEN", "CAL", "DEE"}) add_type_user("SI", login);
        add_type_user("NTR", "BEN");
    }

    // Opens the dialog from the list on SI, chooses the target (none for ""), presses OK.
    void copy_to(const std::string& target) {
        headless::Ui ui;
        start(ui, [] { debko::TRPTRType(); });
        ui.pick_row("?LIST", row_of(ui, "SI"));
        ui.press("?CopyUsers");
        ASSERT_EQ(ui.caption(), "Copy AR Transaction type users");
        EXPECT_EQ(ui.control("?FromID").value, "SI");
        if (!target.empty()) ui.choose("?ToID", target);
        ui.press("?OK");
        EXPECT_FALSE(ui.has_message());
        EXPECT_EQ(ui.caption(), "AR Transaction Type");
        ui.press("?EXIT");
    }
};

TEST_P(CopyUsers, OffersTheOtherTypesOfTheSiteRange) {
    headless::Ui ui;
    start(ui, [] { debko::TRPTRType(); });
    ui.pick_row("?LIST", row_of(ui, "SI"));
    ui.press("?CopyUsers");
    // Not the source, not a site outside the range, not another module's type.
    EXPECT_THAT(column(ui, 0, "?ToID"), ElementsAre("CN", "HQD", "NTR", "OB"));
    ui.press("?Cancel");
    EXPECT_EQ(ui.caption(), "AR Transaction Type");
    ui.press("?EXIT");
    EXPECT_THAT(users_of("CN"), ElementsAre());
}

// Which users a copy gives each target.
struct CopyCase {
    const char* target;
    std::vector<std::string> users_after;
};

TEST_P(CopyUsers, CopiesOnlyTheUsersTheTargetLacksAndWhoMayWorkThere) {
    const CopyCase cases[] = {
        {"CN", {"ANN", "BEN", "CAL"}},  // HQ, TRADING: DEE works at NORTH only
        {"HQD", {"BEN"}},               // DISTRIB: only BEN
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        copy_to(c.target);
        EXPECT_EQ(users_of(c.target), c.users_after);
        EXPECT_THAT(users_of("SI"), ElementsAre("ANN", "BEN", "CAL", "DEE"));
    }
    // Again: nothing twice.
    copy_to("CN");
    EXPECT_THAT(users_of("CN"), ElementsAre("ANN", "BEN", "CAL"));
}

TEST_P(CopyUsers, TheDatabaseProcedureGivesABlankOrUnknownTargetNobody) {
    copy_to("");
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRTYPEUSERS"), 5);
    suite::SqlReply q;
    EXPECT_TRUE(q.call("DBA.RPCopyRPTrTypeUsers", {rt::Value("SI   "), rt::Value("NOPE ")}));
    EXPECT_TRUE(q.call("DBA.RPCopyRPTrTypeUsers", {rt::Value("SI   "), rt::Value("NTR  ")}));
    // NORTH, TRADING: BEN is there already, DEE comes; ANN and CAL work at HQ only.
    EXPECT_THAT(users_of("NTR"), ElementsAre("BEN", "DEE"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRTYPEUSERS"), 6);
}

TEST_P(CopyUsers, WithBlankEntitiesAllowedTheEntityIsNotTested) {
    config("UseClearEntityOnTRType_", "1");
    copy_to("HQD");
    EXPECT_THAT(users_of("HQD"), ElementsAre("ANN", "BEN", "CAL"));
}

DEBKO_INSTANTIATE_ENGINES(TypeList);
DEBKO_INSTANTIATE_ENGINES(CopyUsers);

}  // namespace
