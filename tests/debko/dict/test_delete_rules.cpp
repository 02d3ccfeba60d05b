// Deleting a row that other rows name: the sales force, the areas, the
// classification values and groups, and the transaction types refuse while
// anything still names them, and take the rows that only describe them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "appframe/errors.h"
#include "debko/dict/classification.h"
#include "debko/dict/rptrtype.h"
#include "debko/dict/salesorg.h"
#include "debko/salesorg/salesorg.h"
#include "support/db_fixture.h"
#include "support/salesorg_fixture.h"

namespace {

using salesorg_test::column;
using ::testing::ElementsAre;

// The tests delete in two ways: straight through a table's relation manager with remove(), and
// through the buttons of the structure window. The rows that name the deleted one are written by
// the helpers or by plain SQL, often without their own parents, as the rules tested look downwards
// from the deleted row.
class DeleteRules : public salesorg_test::SalesorgTest {
  protected:
    // Deletes one row through its relation manager, as a form's delete does.
    static af::Level remove(const af::TableBase& table, std::string_view field, const std::string& id) {
        // The record is opened and cleared first, so that nothing from an earlier case is left in
        // it when the key is set.
        table.open();
        table.clear();
        // The ID is passed as text even where the key is a number, as with customer group "7".
        table.access().set_field(field, rt::Value::from_text(id));
        // The row must be in the record before it can be deleted through its relations. This is
        // EXPECT and not ASSERT because a fatal assertion can stand only in a function that
        // returns void.
        EXPECT_TRUE(table.fetch(table.def().primary_key().name)) << table.def().name() << " " << id;
        // The level is kept until the table is closed. The callers read ERRORCODE and ERROR_TEXT
        // after that, so closing must not disturb them.
        af::Level l = table.relate().remove(false);
        table.close();
        return l;
    }

    // A column name cannot be bound as a parameter, so it is joined into the text while the value
    // is bound. The value comes typed, since SalesRepID takes text and GroupA_ID an integer.
    static void customer(const std::string& id, const std::string& column, const rt::Value& value) {
        sql("INSERT INTO DBA.ARCUSTOMER (CustID, " + column + ") VALUES (?, ?)",
            {rt::Value::from_text(id), value});
    }
    // The site is fixed at S1, so documents in one case need different sys numbers. Without a rep
    // the document has an empty SalesRepID and counts towards its type alone.
    static void document(int sys, const std::string& type, const std::string& rep = "") {
        sql("INSERT INTO DBA.RPTRANSHDR (SiteID, Sys, TrType, SalesRepID) VALUES ('S1', ?, ?, ?)",
            {rt::Value::from_int(sys), rt::Value::from_text(type), rt::Value::from_text(rep)});
    }
};

// One row that must not be deleted, with the rows that hold it. fill is a plain function pointer,
// so its lambdas capture nothing and can call only static helpers. message is compared whole,
// including the count and the singular or plural wording.
struct Refusal {
    const char* what;
    const af::TableBase* table;
    const char* field;
    const char* id;
    void (*fill)();
    const char* message;
};

TEST_P(DeleteRules, ARowStillNamedIsRefusedWithWhatNamesItAndNothingGoes) {
    // Counts of one and of more than one are mixed on purpose of the wording: "1 sales manager is"
    // against "2 country managers are". The representative, area E and their kind appear twice
    // where two different tables can hold them.
    const Refusal cases[] = {
        {"director", &ARSALESDIRECTOR, "SalesDirID", "D1",
         [] {
             add_director("D1", "North");
             add_country_mgr("CM1", "One", "D1");
             add_country_mgr("CM2", "Two", "D1");
         },
         "Cannot delete: 2 country managers are under this director."},
        {"country manager", &ARSALESCOUNTRYMGR, "CountryMgrID", "CM1",
         [] {
             add_country_mgr("CM1", "One", "D1");
             add_mgr("M1", "One", "CM1");
         },
         "Cannot delete: 1 sales manager is under this country manager."},
        {"manager", &ARSALESMGR, "MgrID", "M1",
         [] {
             add_mgr("M1", "One", "CM1");
             add_spv("S1", "One", "M1");
             add_spv("S2", "Two", "M1");
         },
         "Cannot delete: 2 supervisors are under this manager."},
        {"supervisor", &ARSALESSPV, "SpvID", "S1",
         [] {
             add_spv("S1", "One", "M1");
             for (const char* r : {"R1", "R2", "R3"}) add_rep(r, r, "S1");
             // Sits under another supervisor and must stay out of the count: the message says 3,
             // not 4.
             add_rep("R4", "Elsewhere", "S2");
         },
         "Cannot delete: 3 sales representatives are under this supervisor."},
        {"representative of a customer", &ARSALESREP, "SalesRepID", "R1",
         [] {
             add_rep("R1", "One", "S1");
             customer("C1", "SalesRepID", rt::Value::from_text("R1"));
         },
         "Cannot delete: 1 customer has this sales representative."},
        {"representative of documents", &ARSALESREP, "SalesRepID", "R1",
         [] {
             add_rep("R1", "One", "S1");
             document(1, "SI", "R1");
             document(2, "SI", "R1");
         },
         "Cannot delete: 2 documents name this sales representative."},
        {"area A", &ARAREAA, "ID", "A1",
         [] {
             add_area('A', "A1", "North", "");
             add_area('B', "B1", "Coast", "A1");
         },
         "Cannot delete: 1 B-level area is under this area."},
        {"area B", &ARAREAB, "ID", "B1",
         [] {
             add_area('B', "B1", "Coast", "A1");
             add_area('C', "C1", "Bay", "B1");
             add_area('C', "C2", "Cape", "B1");
         },
         "Cannot delete: 2 C-level areas are under this area."},
        {"area C", &ARAREAC, "ID", "C1",
         [] {
             add_area('C', "C1", "Bay", "B1");
             add_area('D', "D1", "Town", "C1");
         },
         "Cannot delete: 1 D-level area is under this area."},
        {"area D", &ARAREAD, "ID", "D1",
         [] {
             add_area('D', "D1", "Town", "C1");
             add_area('E', "E1", "Street", "D1");
         },
         "Cannot delete: 1 E-level area is under this area."},
        {"area E with entities", &ARAREAE, "AreaID", "E1",
         [] {
             add_area('E', "E1", "Street", "D1");
             add_area_entity("E1", "A");
             add_area_entity("E1", "B");
         },
         "Cannot delete: 2 entities use this area."},
        {"area E of a customer", &ARAREAE, "AreaID", "E1",
         [] {
             add_area('E', "E1", "Street", "D1");
             customer("C1", "AreaID", rt::Value::from_text("E1"));
         },
         "Cannot delete: 1 customer is in this area."},
        {"level value", &ARGROUPB3, "ID", "X",
         [] {
             sql("INSERT INTO DBA.ARGROUPB3 (ID, Description) VALUES ('X', 'Ex')");
             // Segment03 is the column that holds level 3 values, matching ARGROUPB3. Both groups
             // name X, hence the count of 2.
             sql("INSERT INTO DBA.ARCUSTOMERGROUPB (GroupB_ID, Description, Segment03) VALUES (1, 'G', 'X')");
             sql("INSERT INTO DBA.ARCUSTOMERGROUPB (GroupB_ID, Description, Segment03) VALUES (2, 'H', 'X')");
         },
         "Cannot delete: 2 customer groups use this level value."},
        {"customer group", &ARCUSTOMERGROUPA, "GroupA_ID", "7",
         [] {
             sql("INSERT INTO DBA.ARCUSTOMERGROUPA (GroupA_ID, Description) VALUES (7, 'Retail')");
             customer("C1", "GroupA_ID", rt::Value::from_int(7));
         },
         "Cannot delete: 1 customer is in this customer group."},
        {"transaction type", &RPTRTYPE, "TrType", "SI",
         [] {
             sql("INSERT INTO DBA.RPTRTYPE (TrType, Description) VALUES ('SI', 'Sales')");
             // Users and counters go with their type when it is deleted, so they do not hold it
             // and the message counts documents alone. A refusal must leave them in place too,
             // which the row counts below prove.
             sql("INSERT INTO DBA.RPTRTYPEUSERS (TrType, LoginID) VALUES ('SI', 'SAM')");
             sql("INSERT INTO DBA.RPNUMBERING (TrType, SeqSet, NextNo) VALUES ('SI', '2601', 5)");
             document(1, "SI");
             document(2, "SI");
             document(3, "SI");
         },
         "Cannot delete: 3 documents use this transaction type."},
    };
    // Holds each table the fills write to. It serves both to empty the database between cases and
    // to count rows, so a case that fills a further table must add it here, or its rows stay
    // behind and go unchecked.
    const char* tables[] = {"ARSALESDIRECTOR", "ARSALESCOUNTRYMGR", "ARSALESMGR",       "ARSALESSPV",
                            "ARSALESREP",      "ARAREAA",           "ARAREAB",          "ARAREAC",
                            "ARAREAD",         "ARAREAE",           "ARAREAEENTITY",    "ARCUSTOMER",
                            "RPTRANSHDR",      "ARGROUPB3",         "ARCUSTOMERGROUPA", "ARCUSTOMERGROUPB",
                            "RPTRTYPE",        "RPTRTYPEUSERS",     "RPNUMBERING"};
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases use the same IDs again (S1, R1, E1, C1, document 1), so rows left from one
        // would clash with the next or change its count.
        for (const char* t : tables) sql(std::string("DELETE FROM DBA.") + t);
        c.fill();
        // Counted after the fill and before the delete, so the comparison at the end shows any row
        // lost to a refused delete, from the parent down to its details.
        std::vector<long> before;
        for (const char* t : tables) before.push_back(count(t));
        EXPECT_NE(remove(*c.table, c.field, c.id), af::Level::Benign);
        EXPECT_EQ(af::ERRORCODE(), af::errc::kDeleteRefused);
        EXPECT_EQ(af::ERROR_TEXT(), c.message);
        for (size_t i = 0; i < std::size(tables); ++i) EXPECT_EQ(count(tables[i]), before[i]) << tables[i];
    }
}

TEST_P(DeleteRules, AValueNamedOnlyInAnotherLevelOrByNothingGoes) {
    // Segment03 names level 3 only: the level 2 value of the same ID is free.
    sql("INSERT INTO DBA.ARGROUPB2 (ID, Description) VALUES ('X', 'Ex')");
    sql("INSERT INTO DBA.ARCUSTOMERGROUPB (GroupB_ID, Description, Segment03) VALUES (1, 'G', 'X')");
    EXPECT_EQ(remove(ARGROUPB2, "ID", "X"), af::Level::Benign) << af::ERROR_TEXT();
    EXPECT_EQ(count("ARGROUPB2"), 0);
    // The same for the sales force: R1 belongs to S2, so S1 is free to go and R1 must survive it.
    add_spv("S1", "One", "M1");
    add_rep("R1", "One", "S2");
    EXPECT_EQ(remove(ARSALESSPV, "SpvID", "S1"), af::Level::Benign) << af::ERROR_TEXT();
    EXPECT_EQ(count("ARSALESSPV"), 0);
    EXPECT_EQ(count("ARSALESREP"), 1);
}

TEST_P(DeleteRules, ATypeTakesItsUsersAndCountersAndLeavesOtherTypesThere) {
    // Both types get the same users and the same counter, so a delete that did not filter by type
    // would show in the rows of SR.
    for (const char* t : {"SI", "SR"}) {
        sql("INSERT INTO DBA.RPTRTYPE (TrType, Description) VALUES (?, 'x')", {std::string(t)});
        sql("INSERT INTO DBA.RPTRTYPEUSERS (TrType, LoginID) VALUES (?, 'SAM')", {std::string(t)});
        sql("INSERT INTO DBA.RPTRTYPEUSERS (TrType, LoginID) VALUES (?, 'ANN')", {std::string(t)});
        sql("INSERT INTO DBA.RPNUMBERING (TrType, SeqSet, NextNo) VALUES (?, '2601', 5)", {std::string(t)});
    }
    // Fatal, since the counts below say nothing about the cascade if the delete itself was
    // refused.
    ASSERT_EQ(remove(RPTRTYPE, "TrType", "SI"), af::Level::Benign) << af::ERROR_TEXT();
    EXPECT_EQ(count("RPTRTYPEUSERS", "TrType = 'SI'"), 0);
    EXPECT_EQ(count("RPNUMBERING", "TrType = 'SI'"), 0);
    EXPECT_EQ(count("RPTRTYPEUSERS", "TrType = 'SR'"), 2);
    EXPECT_EQ(count("RPNUMBERING", "TrType = 'SR'"), 1);
}

TEST_P(DeleteRules, TheStructureWindowRefusesASupervisorWithRepsUnderIt) {
    // The whole chain from director to representatives is built, so that the supervisor can be
    // reached in the window.
    add_director("D1", "North");
    add_country_mgr("CM1", "One", "D1");
    add_mgr("M1", "One", "CM1");
    add_spv("S1", "Coast", "M1");
    add_rep("R1", "One", "S1");
    add_rep("R2", "Two", "S1");
    headless::Ui ui;
    start(ui, [] { debko::TARSalesDirector(); });
    ui.tab("?CurrentTab", 4);
    ui.press("?DeleteSpv");
    ASSERT_TRUE(ui.has_message());
    // The first message asks for confirmation; the rule is applied after Yes, so the refusal
    // arrives as a second message.
    ui.answer(rt::Button::Yes);
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().title, "Delete Refused");
    EXPECT_EQ(ui.message().text, "Cannot delete: 2 sales representatives are under this supervisor.");
    ui.answer(rt::Button::Ok);
    // Both the list on screen and the tables must still show the supervisor, so a refusal cannot
    // pass by leaving the window out of step with the data.
    EXPECT_THAT(column(ui, "?SQL9"), ElementsAre("S1"));
    EXPECT_EQ(count("ARSALESSPV"), 1);
    EXPECT_EQ(count("ARSALESREP", "SpvID = 'S1'"), 2);
    ui.press("?Exit");
}

TEST_P(DeleteRules, ADeletedRepTakesItsDetailSoANewRepOfThatIdStartsUnblocked) {
    add_director("D1", "North");
    add_country_mgr("CM1", "One", "D1");
    add_mgr("M1", "One", "CM1");
    add_spv("S1", "Coast", "M1");
    add_rep("R1", "One", "S1");
    add_rep("R2", "Two", "S1");
    // Both details start blocked; R2's must still be so at the end, as the sign that the delete
    // kept to R1.
    add_detail("R1", 1, "356938035643809");
    add_detail("R2", 1, "490154203237518");
    headless::Ui ui;
    start(ui, [] { debko::TARSalesDirector(); });
    ui.tab("?CurrentTab", 5);
    ui.press("?DeleteRep");
    ASSERT_TRUE(ui.has_message());
    ui.answer(rt::Button::Yes);
    // No second message: neither a customer nor a document names R1, so nothing refuses the
    // delete.
    EXPECT_FALSE(ui.has_message());
    EXPECT_THAT(column(ui, "?SQL10"), ElementsAre("R2"));
    EXPECT_EQ(count("ARSALESREPDTL", "SalesRepID = 'R1'"), 0);
    EXPECT_EQ(count("ARSALESREPDTL", "SalesRepID = 'R2' AND Blocked = 1"), 1);
    ui.press("?Exit");
    // The ID is used again. Had the old detail stayed, the new representative would have taken
    // over its blocked device.
    add_rep("R1", "New One", "S1");
    EXPECT_EQ(count("ARSALESREPDTL", "SalesRepID = 'R1'"), 0);
    // Looks by device as well as by ID, so a detail left under another representative would be
    // found too.
    EXPECT_EQ(count("ARSALESREPDTL", "IMEI = '356938035643809'"), 0);
}

DEBKO_INSTANTIATE_ENGINES(DeleteRules);

}  // namespace
