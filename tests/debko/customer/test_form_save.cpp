// The customer form's save: a new customer written with its stamps and its
// main representative's row in ARCUSTSALESREP; a change that keeps, changes
// or renames the representative's pair; a pair that cannot be written rolls
// the whole save back; automatic codes; "Save as Default" by its storage.
// Every case runs on each engine.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "db/database_clock.h"
#include "debko/customer/test_form_fixture.h"
#include "debko/dict/tables.h"
#include "runtime/date.h"
#include "runtime/ini.h"
#include "suite/config.h"
#include "suite/globals.h"
#include "suite/request.h"
#include "support/db_fixture.h"

namespace {

using custform_test::FormTest;

// Fills and saves the customer form as a user would, then looks in the database for the customer
// and for its pairs of representative and customer in ARCustSalesRep. A save that went through is
// recognised by the finished window, a refused one by a message or by the window staying open with
// the focus on a field. The tests of failures also check that nothing was left half written.
// fill_new types into the open form and pairs counts rows, so neither keeps any state between
// tests.
class FormSave : public FormTest {
  protected:
    // Fills what a new customer needs on the form as a user would.
    static void fill_new(headless::Ui& ui, const char* code = "N001") {
        // With automatic codes the entry is disabled and the form draws the code itself; the code
        // argument then goes unused.
        if (!ui.control("?ARC7:CUSTID").disabled) ui.type("?ARC7:CUSTID", code);
        ui.type("?ARC7:CUSTNAME", "New Customer");
        // The tab is chosen before its controls are used: groups and area are filled on tab 2,
        // representative and collector on tab 5.
        ui.tab("?CURRENTTAB", 2);
        ui.choose("?GROUPASTR", "Direct, office");
        ui.choose("?GROUPBSTR", "Port City");
        ui.choose("?GROUPCSTR", "Small accounts");
        ui.choose("?ARG:DESCRIPTION", "Domestic customers");
        ui.type("?ARC7:AREAID", "E-PORT");
        ui.tab("?CURRENTTAB", 5);
        ui.type("?ARC7:SALESREPID", "SR01");
        ui.type("?ARC7:COLLECTORID", "COL01");
    }
    static long pairs(const char* rep, const char* cust) {
        return count("SELECT COUNT(*) FROM DBA.ARCustSalesRep WHERE SalesRepID = ? AND CustID = ?",
                     {rep, cust});
    }
};

TEST_P(FormSave, ANewCustomerIsWrittenWithItsStampsAndItsRepresentativesPair) {
    headless::Ui ui;
    ASSERT_TRUE(open_form(ui, suite::InsertRecord));
    fill_new(ui);
    ui.press("?OK");
    // A refused save leaves the window open, so the message and the focused control are printed to
    // show what stopped it.
    ASSERT_TRUE(ui.finished()) << ui.message().text << " focus " << ui.focused();
    EXPECT_EQ(response(), suite::RequestCompleted);
    EXPECT_EQ(field("N001", "CustName"), "New Customer");
    EXPECT_EQ(field("N001", "Added_by"), "ANA");
    EXPECT_EQ(field("N001", "CurrencyID"), "USD");
    EXPECT_EQ(field("N001", "ParentID"), "N001") << "without parent customers a customer is its own parent";
    EXPECT_EQ(pairs("SR01", "N001"), 1);
}

TEST_P(FormSave, ANewCustomerIsRegisteredAtTheDatabasesDateAndTime) {
    rt::Clock::set_for_test(rt::make_date(2024, 3, 10), rt::make_time(8, 0, 0));
    // Two days ahead of the program's clock, so the stored date, 12 or 10 March, tells which clock
    // gave the stamp.
    db::pin_database_clock_for_test(conn(), rt::make_date(2024, 3, 12), rt::make_time(9, 15, 0));
    headless::Ui ui;
    ASSERT_TRUE(open_form(ui, suite::InsertRecord));
    fill_new(ui);
    ui.press("?OK");
    // Both clock calls stand before the assertion on the result, which leaves the test at once
    // when it fails.
    db::shift_database_clock_for_test(0);
    rt::Clock::reset();
    ASSERT_TRUE(ui.finished()) << ui.message().text << " focus " << ui.focused();
    auto stamp = conn().query_value("SELECT RegisterDate FROM DBA.ARCUSTOMER WHERE CustID = 'N001'");
    ASSERT_TRUE(stamp && !stamp->is_null());
    EXPECT_EQ(stamp->datetime().date, rt::make_date(2024, 3, 12));
    // Hour and minute are compared but not the seconds, so a little time between pinning the clock
    // and saving does not matter.
    EXPECT_EQ(rt::time_hour(stamp->datetime().time), 9);
    EXPECT_EQ(rt::time_minute(stamp->datetime().time), 15);
}

TEST_P(FormSave, WithoutAGroupStructureNoGroupIsNeeded) {
    sql("DELETE FROM DBA.ARTABLENAMES");
    headless::Ui ui;
    ASSERT_TRUE(open_form(ui, suite::InsertRecord));
    // Typed by hand and not through fill_new, which would also choose an entry in the group lists
    // A to C; leaving those alone is the point here.
    ui.type("?ARC7:CUSTID", "N002");
    ui.tab("?CURRENTTAB", 2);
    ui.choose("?ARG:DESCRIPTION", "Domestic customers");
    ui.type("?ARC7:AREAID", "E-PORT");
    ui.tab("?CURRENTTAB", 5);
    ui.type("?ARC7:SALESREPID", "SR01");
    ui.type("?ARC7:COLLECTORID", "COL01");
    ui.press("?OK");
    ASSERT_TRUE(ui.finished()) << ui.focused();
    // field() gives an empty text for a null, so "0" shows that a real zero was stored.
    EXPECT_EQ(field("N002", "GroupA_ID"), "0");
}

// Every case starts from the pairs SR01 and SR02 of K001. Changing the main representative to SR03
// replaces the SR01 pair and leaves SR02. Changing the code to K001N and the representative to
// SR02 drops SR01 and moves the SR02 pair already there to the new code, so one pair remains and
// not two.
TEST_P(FormSave, AChangeKeepsOnePairOfTheMainRepresentativeUnderTheCodeAsSaved) {
    struct Case {
        const char* name;
        const char* code;
        const char* rep;
        std::vector<std::pair<std::string, std::string>> pairs;  // of the customer, after
    };
    // K001: main representative SR01, SR02 also kept as a further one; no documents.
    const Case cases[] = {
        {"the same representative and code", "K001", "SR01", {{"SR01", "K001"}, {"SR02", "K001"}}},
        {"a new representative", "K001", "SR03", {{"SR02", "K001"}, {"SR03", "K001"}}},
        {"a new code and a representative already further", "K001N", "SR02", {{"SR02", "K001N"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs the same start, so both codes are cleared and the rows written again;
        // otherwise the insert of K001 would meet the row of the case before.
        sql("DELETE FROM DBA.ARCustSalesRep WHERE CustID IN ('K001', 'K001N')");
        sql("DELETE FROM DBA.ARCustomer WHERE CustID IN ('K001', 'K001N')");
        sql("INSERT INTO DBA.ARCustomer (CustID, CustName, GL_GroupID, GroupA_ID, GroupB_ID, GroupC_ID, "
            "SalesRepID, "
            "CollectorID, AreaID, ParentID, CreditStatus, BlockAR_, CurrencyID) VALUES ('K001', 'Keep Ltd', "
            "'DOMESTIC', 1, 1, 1, 'SR01', 'COL01', 'E-PORT', 'K001', 1, 0, 'USD')");
        sql("INSERT INTO DBA.ARCustSalesRep (SalesRepID, CustID) VALUES ('SR01', 'K001')");
        sql("INSERT INTO DBA.ARCustSalesRep (SalesRepID, CustID) VALUES ('SR02', 'K001')");
        headless::Ui ui;
        ASSERT_TRUE(open_form(ui, suite::ChangeRecord, "K001"));
        ui.type("?ARC7:CUSTID", c.code);
        ui.tab("?CURRENTTAB", 5);
        ui.type("?ARC7:SALESREPID", c.rep);
        ui.press("?OK");
        ASSERT_TRUE(ui.finished()) << ui.message().text << ui.focused();
        std::vector<std::pair<std::string, std::string>> got;
        // Both codes are read, so a pair left behind under K001 after the renaming would show up
        // as an extra row. The sort order matches the order of the expected lists.
        auto st = conn().prepare(
            "SELECT SalesRepID, CustID FROM DBA.ARCustSalesRep WHERE CustID IN ('K001', 'K001N') "
            "ORDER BY SalesRepID, CustID");
        while (st->step()) got.emplace_back(st->column(0).as_text(), st->column(1).as_text());
        EXPECT_EQ(got, c.pairs);
        EXPECT_EQ(field(c.code, "Changed_by"), "ANA");
    }
}

// The pairs' table refuses every new row.
void refuse_new_pairs(db::Connection& conn, bool postgres) {
    // Only inserts are refused; updates and deletes still work. A save can thus get as far as
    // removing an old pair or writing the customer before it fails, and those steps are what has
    // to be undone.
    if (postgres) {
        conn.execute_script(
            "CREATE FUNCTION dba.no_new_pairs() RETURNS trigger LANGUAGE plpgsql AS "
            "$$ BEGIN RAISE EXCEPTION 'pairs are closed'; END $$;"
            "CREATE TRIGGER no_new_pairs BEFORE INSERT ON dba.arcustsalesrep FOR EACH ROW "
            "EXECUTE FUNCTION dba.no_new_pairs();");
    } else {
        // In SQLite, RAISE(ABORT) undoes the failing statement but leaves the transaction open
        // with its earlier changes, so these disappear only if the save rolls back. In PostgreSQL
        // the exception makes the whole transaction fail.
        conn.execute_script(
            "CREATE TRIGGER DBA.no_new_pairs BEFORE INSERT ON ARCUSTSALESREP "
            "BEGIN SELECT RAISE(ABORT, 'pairs are closed'); END;");
    }
}

TEST_P(FormSave, APairThatCannotBeWrittenRollsTheWholeSaveBack) {
    refuse_new_pairs(conn(), GetParam() == "postgresql");
    {
        SCOPED_TRACE("a new customer stays unsaved");
        headless::Ui ui;
        ASSERT_TRUE(open_form(ui, suite::InsertRecord));
        fill_new(ui);
        ui.press("?OK");
        ASSERT_TRUE(ui.has_message());
        EXPECT_EQ(ui.message().title, "File Error");
        // Searched for inside the message, because the text around the trigger's own words may
        // differ between the engines.
        EXPECT_NE(ui.message().text.find("pairs are closed"), std::string::npos) << ui.message().text;
        ui.answer(rt::Button::Ok);
        EXPECT_FALSE(ui.finished());
        EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.ARCustomer WHERE CustID = 'N001'"), 0);
    }
    {
        SCOPED_TRACE("a changed customer stays as stored, its old pair too");
        // Taken before the form opens. If the removal of the old SR01 pair outlived the failed
        // insert of SR03, the sum afterwards would be lower, for example 1 instead of 2.
        long before = pairs("SR01", "C001") + pairs("SR02", "C001");
        headless::Ui ui;
        ASSERT_TRUE(open_form(ui, suite::ChangeRecord, "C001"));
        ui.type("?ARC7:CUSTNAME", "Renamed");
        ui.tab("?CURRENTTAB", 5);
        ui.type("?ARC7:SALESREPID", "SR03");
        ui.press("?OK");
        ASSERT_TRUE(ui.has_message());
        EXPECT_EQ(ui.message().title, "File Error");
        ui.answer(rt::Button::Ok);
        EXPECT_FALSE(ui.finished());
        // Name and representative are both checked, as the form had changed both before the pair
        // failed.
        EXPECT_EQ(field("C001", "CustName"), "Harbour Office Supplies");
        EXPECT_EQ(field("C001", "SalesRepID"), "SR01");
        EXPECT_EQ(pairs("SR01", "C001") + pairs("SR02", "C001"), before);
    }
}

TEST_P(FormSave, AnOKRefusedAfterTheCodeWasDrawnDrawsAnotherOnTheNext) {
    // The segments make a code of the letter N and a counter of three digits, so the first two
    // codes drawn are N001 and N002.
    sql("UPDATE DBA.QZSETUPAUTOMATICID SET Autonumber = 1, SegmentName1 = 'N', SegmentLength1 = 0, "
        "SegmentName2 = 'Counter', SegmentLength2 = 3 WHERE masterID = 'ARCustomer'");
    // A short-lived area: it exists while it is typed, so the entry is accepted, and is deleted
    // before OK so that the save has something to refuse.
    sql("INSERT INTO DBA.ARAREAE (AreaID, Description, ParentID) VALUES ('E-TMP', 'Soon gone', 'HAM')");
    headless::Ui ui;
    ASSERT_TRUE(open_form(ui, suite::InsertRecord));
    fill_new(ui);
    // fill_new ends on tab 5, so the area's tab is chosen again before its value is replaced.
    ui.tab("?CURRENTTAB", 2);
    ui.type("?ARC7:AREAID", "E-TMP");
    // The area goes before OK: the pass refuses it after the code was drawn.
    sql("DELETE FROM DBA.ARAREAE WHERE AreaID = 'E-TMP'");
    ui.press("?OK");
    // The refusal may come with or without a message. What counts is that the form stays open with
    // the focus on the area.
    if (ui.has_message()) ui.answer(rt::Button::Ok);
    ASSERT_FALSE(ui.finished());
    EXPECT_EQ(ui.focused(), "?ARC7:AREAID");
    // The pattern matches any code this counter can draw at the start, so no customer was saved
    // under N001 or a later one.
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.ARCustomer WHERE CustID LIKE 'N0%'"), 0);
    ui.type("?ARC7:AREAID", "E-PORT");
    ui.press("?OK");
    ASSERT_TRUE(ui.finished()) << ui.focused();
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.ARCustomer WHERE CustID = 'N002'"), 1)
        << "the first code drawn stays unused";
    // The parent must follow the second code. A value kept from the refused attempt would read
    // N001 here.
    EXPECT_EQ(field("N002", "ParentID"), "N002");
    EXPECT_EQ(pairs("SR01", "N002"), 1);
}

TEST_P(FormSave, SaveAsDefaultWritesTheFourSectionsWhereTheSettingSays) {
    for (const char* per_login : {"0", "1"}) {
        SCOPED_TRACE(std::string("RVQ_UserLimited ") + per_login);
        config("RVQ_UserLimited", per_login);
        // Both storages are emptied for each pass; the INI file written in pass "0" would
        // otherwise make the check for absence in pass "1" fail.
        std::filesystem::remove(ini_dir_ / "ar.ini");
        sql("DELETE FROM DBA.QZPRESERVED");
        headless::Ui ui;
        ASSERT_TRUE(open_form(ui, suite::ChangeRecord, "C002"));
        ui.press("?BUTTON15");
        // Saving the defaults neither closes the form nor asks anything, so the test still has to
        // leave it with ?CANCEL.
        EXPECT_FALSE(ui.finished());
        EXPECT_FALSE(ui.has_message());
        bool in_ini = std::string(per_login) == "0";
        for (auto [section, key, value] :
             {std::tuple{"ID", "CustName", "Northwind Retail"}, std::tuple{"ID", "CreditDays", "30"},
              std::tuple{"ID", "CreditLimit", "80000.0000"}, std::tuple{"GROUPING", "GroupA_ID", "1"},
              std::tuple{"GROUPING", "AreaID", "E-HILL"}, std::tuple{"Tax_Info", "TaxGroupID", "A1"},
              std::tuple{"Other_Info", "SalesRepID", "SR02"}}) {
            // The value is read from the storage the setting names. The next check covers the INI
            // file in both passes: the key must be there in pass "0" and missing in pass "1".
            EXPECT_EQ(in_ini ? ini(section, key) : preserved(section, key), value) << section << " " << key;
            EXPECT_EQ(ini_has(section, key), in_ini) << section << " " << key;
        }
        ui.press("?CANCEL");
    }
}

DEBKO_INSTANTIATE_ENGINES(FormSave);

}  // namespace
