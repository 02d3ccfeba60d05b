// The login's customer template: the defaults of a first opening, the values
// and descriptions of a stored template, the field checks, the required
// values OK stops on in their order, the 37 keys it stores at once, and a
// Cancel that stores nothing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "debko/customer/sides.h"
#include "debko/dict/tables.h"
#include "suite/config.h"
#include "suite/request.h"
#include "support/db_fixture.h"
#include "support/sides_fixture.h"

namespace {

using sides_test::shown;
using ::testing::ElementsAre;

// The keys as the store spells them, in the order they are stored.
const char* const kKeys[] = {"CustTpl:CustStatus",    "CustTpl:CurrencyID",
                             "CustTpl:Affiliate_",    "CustTpl:BlockAR_",
                             "CustTpl:BlockSale_",    "CustTpl:BlockShip_",
                             "CustTpl:IgnoreCL",      "CustTpl:CreditLimit",
                             "CustTpl:CreditStatus",  "CustTpl:ConsiderOverdueDays_",
                             "CustTpl:CreditDays",    "CustTpl:GroupA_ID",
                             "CustTpl:GroupB_ID",     "CustTpl:GroupC_ID",
                             "CustTpl:GroupD_ID",     "CustTpl:PriceID",
                             "CustTpl:DeliveryMtdID", "CustTpl:FormSetID",
                             "CustTpl:GL_GroupID",    "CustTpl:ParentID",
                             "CustTpl:AreaID",        "CustTpl:TaxGroupID",
                             "CustTpl:InvTaxCode",    "CustTpl:PKP_",
                             "CustTpl:DispatchID",    "CustTpl:ForwarderID",
                             "CustTpl:Contact_Sales", "CustTpl:Contact_Acc",
                             "CustTpl:SalesRepID",    "CustTpl:CollectorID",
                             "CustTpl:DaytoSubmit",   "CustTpl:DayToCollect",
                             "CustTpl:ExtraField1",   "CustTpl:ExtraField2",
                             "CustTpl:ExtraField3",   "CustTpl:ExtraField4",
                             "CustTpl:TOP_ID"};

// Opens the customer template window for the login KIM, fills it by control name and reads the
// result back from DBA.QZPreserved. Setup supplies a row for each code the tests choose, plus a
// few that must be refused or not offered. Settings that change the window's behaviour are written
// by each test before it opens the window. The helper that fills the required values and the one
// that reads the stored keys are shared by the tests that save.
class CustomerTemplate : public sides_test::SidesTest {
  protected:
    void SetUp() override {
        SidesTest::SetUp();
        // Groups A and B have names and are therefore shown and required. The empty names of C and
        // D hide those groups, and OK does not ask for them.
        sql("INSERT INTO DBA.ARTABLENAMES (ID, GROUPA, GROUPB, GROUPC, GROUPD) VALUES (1, 'Channel', "
            "'Region', '', "
            "'')");
        // Group 50 lies outside the bounds 1 to 10 that a later test sets for the entity, while 1
        // and 2 lie inside.
        for (auto [id, name] : {std::pair{1, "Direct"}, std::pair{2, "Indirect"}, std::pair{50, "Far out"}})
            sql("INSERT INTO DBA.ARCUSTOMERGROUPA (GroupA_ID, Description) VALUES (?, ?)", {id, name});
        sql("INSERT INTO DBA.ARCUSTOMERGROUPB (GroupB_ID, Description) VALUES (1, 'Port City')");
        sql("INSERT INTO DBA.INPRICEMASTER (PriceID, Description, SP, VersionNo) VALUES ('PL-STD', "
            "'Standard', "
            "'S', 1)");
        // This list differs from PL-STD in SP, 'P' instead of 'S', and must not appear among the
        // price choices.
        sql("INSERT INTO DBA.INPRICEMASTER (PriceID, Description, SP, VersionNo) VALUES ('PL-BUY', "
            "'Purchase', "
            "'P', 1)");
        sql("INSERT INTO DBA.ARGLGROUP (ID, Description) VALUES ('DOMESTIC', 'Domestic customers')");
        sql("INSERT INTO DBA.ARAREAE (AreaID, Description) VALUES ('E-PORT', 'Port City')");
        sql("INSERT INTO DBA.ARAREAE (AreaID, Description) VALUES ('E-HILL', 'Hillside')");
        // Only E-PORT is tied to entity A, so E-HILL exists but is refused once areas are checked
        // against the entity.
        sql("INSERT INTO DBA.ARAREAEENTITY (AreaID, EntityID) VALUES ('E-PORT', 'A')");
        sql("INSERT INTO DBA.QZDISPATCH (DispatchID, Description) VALUES ('TRUCK', 'Own truck')");
        sql("INSERT INTO DBA.QZFORWARDER (ForwarderID, Description) VALUES ('FWD', 'Northline Forwarding')");
        sql("INSERT INTO DBA.QZDELIVERYMTD (DeliveryMtdID, Description) VALUES ('STD', 'Truck delivery')");
        sql("INSERT INTO DBA.QZFORMSET (FormSetID, Description) VALUES ('STD', 'Standard Forms')");
        sql("INSERT INTO DBA.ARCOLLECTOR (CollectorID, Name_) VALUES ('COL01', 'Anna Berg')");
        add_rep("SR1", "Rita Open");
        add_term("NET30", "Net 30 days", 30);
        add_customer("P1", "Parent Holding");
        add_customer("P2", "Blocked Parent");
        // P2 exists but is itself blocked for AR, which makes it unfit as a parent.
        sql("UPDATE DBA.ARCustomer SET BlockAR_ = 1 WHERE CustID = 'P2'");
    }

    static void open(headless::Ui& ui) { start(ui, debko::AR_CustTemplate); }
    // Every value OK requires.
    static void fill_required(headless::Ui& ui) {
        // The tab numbers count from 1: 2 is Grouping and 4 is Other Info. The parent is left out
        // because OK asks for it only when Block A/R is ticked and parents are in use; a test that
        // needs one types it itself.
        ui.tab("?CurrentTab", 2);
        ui.choose("?TPL:GroupA_ID", "Direct");
        ui.choose("?TPL:GroupB_ID", "Port City");
        ui.choose("?TPL:PriceID", "PL-STD");
        ui.choose("?TPL:GL_GroupID", "Domestic customers");
        ui.type("?TPL:AreaID", "E-PORT");
        ui.tab("?CurrentTab", 4);
        ui.choose("?TPL:DispatchID", "Own truck");
        ui.choose("?TPL:ForwarderID", "Northline Forwarding");
        ui.type("?TPL:SalesRepID", "SR1");
        ui.type("?TPL:CollectorID", "COL01");
    }
    // Returns the stored values by key, limited to this login, module and section. The map sorts
    // by key and holds a key once, so its size counts distinct keys and the order of storing
    // cannot be seen in it.
    static std::map<std::string, std::string> stored() {
        std::map<std::string, std::string> out;
        auto st = conn().prepare(
            "SELECT Preserved, PreservedValue FROM DBA.QZPreserved WHERE UserID = 'KIM' AND Module = 'AR' "
            "AND "
            "Section = 'Preserved'");
        while (st->step()) out[st->column(0).as_text()] = st->column(1).as_text();
        return out;
    }
};

TEST_P(CustomerTemplate, AFirstOpeningShowsTheDefaultsAndRefreshesNothing) {
    config("AR_UseParentCustomer", "1");
    headless::Ui ui;
    open(ui);
    EXPECT_EQ(ui.caption(), "Set Customer Template");
    EXPECT_THAT(ui.control("?CurrentTab").tabs,
                ElementsAre("ID", "Grouping", "Tax Info", "Other Info", "Payment Terms"));
    // These are the texts on the screen, which can differ from what is stored: the credit status
    // shown as "Normal", for example, is stored as "1".
    const std::pair<const char*, const char*> defaults[] = {
        {"?TPL:CustStatus", "Normal"},     {"?TPL:CurrencyID", "USD"},
        {"?TPL:CreditStatus", "Normal"},   {"?TPL:ConsiderOverdueDays_", "Deactived"},
        {"?TPL:TaxGroupID", "A1"},         {"?TPL:DaytoSubmit", "Everyday"},
        {"?TPL:DayToCollect", "Everyday"}, {"?TPL:PriceID", ""},
        {"?TPL:SalesRepID", ""},           {"?LOC:HomeCurrency", "USD"},
    };
    for (auto [use, value] : defaults) EXPECT_EQ(shown(ui, use), value) << use;
    EXPECT_FALSE(ui.control("?TPL:BlockAR_").checked);
    EXPECT_FALSE(ui.has_message());
    // Nothing was accepted: the parent stays enabled until Block A/R is.
    EXPECT_FALSE(ui.control("?TPL:ParentID").disabled);
    // The credit days appear only when overdue days are considered, and by default they are not.
    EXPECT_TRUE(ui.control("?GroupCreditDays").hidden);
    ui.press("?Cancel");
    ASSERT_TRUE(ui.finished());
    // Showing the defaults must not write them: after Cancel there is still no stored template.
    EXPECT_TRUE(stored().empty());
}

TEST_P(CustomerTemplate, TheGroupStructureNamesTheGroupsAndHidesUnusedOnes) {
    headless::Ui ui;
    open(ui);
    // The prompts carry the names from the ARTABLENAMES row, so 'Channel' and 'Region' replace any
    // fixed caption.
    EXPECT_EQ(ui.control("?GroupA:Prompt").text, "Channel");
    EXPECT_EQ(ui.control("?GroupB:Prompt").text, "Region");
    EXPECT_FALSE(ui.control("?GroupA").hidden);
    EXPECT_TRUE(ui.control("?GroupC").hidden);
    EXPECT_TRUE(ui.control("?GroupD").hidden);
    ui.press("?Cancel");
}

TEST_P(CustomerTemplate, OkStopsSilentlyOnTheFirstMissingValueInItsOrder) {
    config("AR_UseParentCustomer", "1");
    struct Step {
        const char* missing;  // where OK stops before this step fills it
        std::function<void(headless::Ui&)> fill;
    };
    // The order of this table is the order in which OK looks for missing values. Each fill
    // supplies just the value OK stopped on, so the next press must stop on the next entry: after
    // "Direct" is chosen for group A, for example, OK moves on to group B.
    const Step steps[] = {
        {"?TPL:GroupA_ID", [](headless::Ui& ui) { ui.choose("?TPL:GroupA_ID", "Direct"); }},
        {"?TPL:GroupB_ID", [](headless::Ui& ui) { ui.choose("?TPL:GroupB_ID", "Port City"); }},
        {"?TPL:PriceID", [](headless::Ui& ui) { ui.choose("?TPL:PriceID", "PL-STD"); }},
        {"?TPL:GL_GroupID", [](headless::Ui& ui) { ui.choose("?TPL:GL_GroupID", "Domestic customers"); }},
        {"?TPL:ParentID",
         [](headless::Ui& ui) {
             // Typing the parent also has to bring up its name, which is checked here because no
             // later step looks at it.
             ui.type("?TPL:ParentID", "P1");
             EXPECT_EQ(shown(ui, "?LOC:ParentName"), "Parent Holding");
         }},
        {"?TPL:AreaID", [](headless::Ui& ui) { ui.type("?TPL:AreaID", "E-PORT"); }},
        {"?TPL:DispatchID", [](headless::Ui& ui) { ui.choose("?TPL:DispatchID", "Own truck"); }},
        {"?TPL:ForwarderID", [](headless::Ui& ui) { ui.choose("?TPL:ForwarderID", "Northline Forwarding"); }},
        {"?TPL:SalesRepID", [](headless::Ui& ui) { ui.type("?TPL:SalesRepID", "SR1"); }},
        {"?TPL:CollectorID", [](headless::Ui& ui) { ui.type("?TPL:CollectorID", "COL01"); }},
    };
    headless::Ui ui;
    open(ui);
    // Ticking Block A/R, with parents in use, is what puts the parent among the required values.
    // Without it OK would go from the GL group straight to the area.
    ui.press("?TPL:BlockAR_");
    for (const auto& s : steps) {
        SCOPED_TRACE(s.missing);
        ui.press("?OK");
        EXPECT_FALSE(ui.has_message());
        EXPECT_EQ(ui.caption(), "Set Customer Template");
        EXPECT_EQ(ui.focused(), s.missing);
        // A stop must come before anything is written; a partly filled template may not leave a
        // single key behind.
        EXPECT_TRUE(stored().empty());
        s.fill(ui);
    }
    // Ten presses stopped on the ten missing values; this eleventh one finds them filled and
    // stores the template.
    ui.press("?OK");
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(stored().size(), 37u);
}

TEST_P(CustomerTemplate, OkStoresTheThirtySevenKeysAsSpelled) {
    headless::Ui ui;
    open(ui);
    // The required values go in first, since OK would otherwise stop before storing. The optional
    // ones below then give the stored values something to differ in.
    fill_required(ui);
    ui.tab("?CurrentTab", 1);
    ui.press("?TPL:IgnoreCL");
    ui.type("?TPL:CreditLimit", "1500.5");
    // This choice has to come before the credit days are typed, because it is what makes their
    // group visible.
    ui.choose("?TPL:ConsiderOverdueDays_", "Consider Overdue Days");
    EXPECT_FALSE(ui.control("?GroupCreditDays").hidden);
    ui.type("?TPL:CreditDays", "45");
    ui.tab("?CurrentTab", 3);
    ui.type("?TPL:InvTaxCode", "07");
    ui.tab("?CurrentTab", 4);
    ui.choose("?TPL:DaytoSubmit", "Friday");
    ui.tab("?CurrentTab", 5);
    ui.choose("?TPL:TOP_ID", "NET30");
    ui.press("?OK");
    ASSERT_TRUE(ui.finished());
    auto values = stored();
    std::vector<std::string> keys;
    for (auto& [k, v] : values) keys.push_back(k);
    // The comparison ignores order because the map has already sorted the keys. It fails on a key
    // that is missing, extra or spelled differently.
    EXPECT_THAT(keys, ::testing::UnorderedElementsAreArray(kKeys));
    // Choices are stored as codes, not as shown: "Direct" becomes 1 and "Friday" becomes 5. The
    // hidden group C is stored as 0, and the parent that was never entered as an empty text.
    const std::pair<const char*, const char*> expected[] = {
        {"CustTpl:IgnoreCL", "1"},
        {"CustTpl:CreditLimit", "1500.5"},
        {"CustTpl:ConsiderOverdueDays_", "1"},
        {"CustTpl:CreditDays", "45"},
        {"CustTpl:GroupA_ID", "1"},
        {"CustTpl:GroupC_ID", "0"},
        {"CustTpl:PriceID", "PL-STD"},
        {"CustTpl:AreaID", "E-PORT"},
        {"CustTpl:InvTaxCode", "07"},
        {"CustTpl:DaytoSubmit", "5"},
        {"CustTpl:TOP_ID", "NET30"},
        {"CustTpl:CurrencyID", "USD"},
        {"CustTpl:TaxGroupID", "A1"},
        {"CustTpl:CreditStatus", "1"},
        {"CustTpl:ParentID", ""},
    };
    // Indexing the map adds an empty value for a key that is not there, so the empty parent proves
    // something only together with the check of the keys above.
    for (auto [k, v] : expected) EXPECT_EQ(values[k], v) << k;
}

TEST_P(CustomerTemplate, AStoredTemplateShowsItsValuesAndDescriptions) {
    config("AR_UseParentCustomer", "1");
    {
        headless::Ui ui;
        open(ui);
        fill_required(ui);
        ui.tab("?CurrentTab", 1);
        // Block A/R is ticked before the parent is typed because, with parents in use, a blocked
        // customer keeps its parent, while clearing the tick empties it.
        ui.press("?TPL:BlockAR_");
        ui.choose("?TPL:ConsiderOverdueDays_", "Consider Overdue Days");
        ui.type("?TPL:CreditDays", "20");
        ui.tab("?CurrentTab", 2);
        ui.type("?TPL:ParentID", "P1");
        ui.type("?TPL:FormSetID", "STD");
        ui.press("?OK");
        ASSERT_TRUE(ui.finished());
    }
    // A second window on the same data has only the stored keys to work from, so whatever it shows
    // was read back.
    headless::Ui ui;
    open(ui);
    EXPECT_FALSE(ui.has_message());
    // Names such as "Parent Holding" are not among the stored keys. The window must look them up
    // again from the stored codes, without the user touching a field.
    const std::pair<const char*, const char*> shown_values[] = {
        {"?TPL:GroupA_ID", "Direct"},
        {"?TPL:PriceID", "PL-STD"},
        {"?TPL:ParentID", "P1"},
        {"?LOC:ParentName", "Parent Holding"},
        {"?LOC:AreaDesc", "Port City"},
        {"?LOC:FormSetDesc", "Standard Forms"},
        {"?LOC:SalesRepName", "Rita Open"},
        {"?LOC:CollectorName", "Anna Berg"},
        {"?TPL:DispatchID", "Own truck"},
        {"?TPL:CreditDays", "20"},
    };
    for (auto [use, value] : shown_values) EXPECT_EQ(shown(ui, use), value) << use;
    EXPECT_TRUE(ui.control("?TPL:BlockAR_").checked);
    // The stored choice to consider overdue days has to show the credit days again on opening, not
    // just when the choice is made by hand.
    EXPECT_FALSE(ui.control("?GroupCreditDays").hidden);
    EXPECT_FALSE(ui.control("?TPL:ParentID").disabled);
    ui.press("?Cancel");
}

TEST_P(CustomerTemplate, BlockARGovernsTheParentOnlyWhereParentsAreUsed) {
    struct Case {
        const char* use_parent;
        bool enabled_when_blocked;
    };
    // With "0", ticking Block A/R disables the parent and empties it. With "1", the parent stays
    // enabled and keeps P1.
    for (const Case& c : {Case{"0", false}, Case{"1", true}}) {
        SCOPED_TRACE(c.use_parent);
        config("AR_UseParentCustomer", c.use_parent);
        headless::Ui ui;
        open(ui);
        ui.tab("?CurrentTab", 2);
        // The parent is typed while Block A/R is still clear, which works because the window opens
        // with the field enabled. It gives the tick below a value to keep or to empty.
        ui.type("?TPL:ParentID", "P1");
        ui.tab("?CurrentTab", 1);
        ui.press("?TPL:BlockAR_");  // ticked
        EXPECT_EQ(ui.control("?TPL:ParentID").disabled, !c.enabled_when_blocked);
        // The lookup button must follow the field, or a parent could still be picked into a
        // disabled field.
        EXPECT_EQ(ui.control("?LookupParent").disabled, !c.enabled_when_blocked);
        EXPECT_EQ(shown(ui, "?TPL:ParentID"), c.enabled_when_blocked ? "P1" : "");
        if (c.enabled_when_blocked) {
            // A parent that is blocked for AR itself is refused.
            ui.tab("?CurrentTab", 2);
            ui.type("?TPL:ParentID", "P2");
            EXPECT_EQ(shown(ui, "?TPL:ParentID"), "");
            EXPECT_EQ(ui.focused(), "?TPL:ParentID");
            // P1 is put back so that clearing Block A/R below has a value to empty.
            ui.type("?TPL:ParentID", "P1");
            ui.tab("?CurrentTab", 1);
        }
        // The second press removes the tick, and from here both settings behave alike: the parent
        // is disabled and emptied.
        ui.press("?TPL:BlockAR_");  // cleared
        EXPECT_TRUE(ui.control("?TPL:ParentID").disabled);
        EXPECT_EQ(shown(ui, "?TPL:ParentID"), "");
        // Without parents in use, OK never asks for one.
        fill_required(ui);
        ui.press("?OK");
        ASSERT_TRUE(ui.finished());
        // Without this the second round would open on the template stored by the first instead of
        // on the defaults.
        sql("DELETE FROM DBA.QZPreserved");
    }
}

TEST_P(CustomerTemplate, FieldChecksClearWhatIsNotThereAndOnlyTheTaxCodeSpeaks) {
    // This setting is what makes the area check look at the entity, and E-HILL is refused because
    // of it.
    config("UseEntityinARAreaE", "1");
    headless::Ui ui;
    open(ui);
    struct Case {
        // The tab is selected first so that the field is on the page being shown. An empty `kept`
        // means the code is refused.
        int tab;
        const char* use;
        const char* typed;
        const char* kept;
    };
    const Case cases[] = {
        {2, "?TPL:FormSetID", "NOPE", ""},      {2, "?TPL:FormSetID", "STD", "STD"},
        {2, "?TPL:AreaID", "E-HILL", ""},  // not in the current entity
        {2, "?TPL:AreaID", "E-PORT", "E-PORT"}, {4, "?TPL:SalesRepID", "NOPE", ""},
        {4, "?TPL:CollectorID", "NOPE", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.use) + " " + c.typed);
        ui.tab("?CurrentTab", c.tab);
        ui.type(c.use, c.typed);
        EXPECT_FALSE(ui.has_message());
        EXPECT_EQ(shown(ui, c.use), c.kept);
        // After a refusal the focus must stay on the field, so the user can type again. Where it
        // goes after an accepted code is not checked.
        if (!*c.kept) EXPECT_EQ(ui.focused(), c.use);
    }
    ui.tab("?CurrentTab", 3);
    // "10" is above the range, "1" lacks the leading zero, and the empty text is no code at all.
    // Each of them gets the same message.
    for (const char* code : {"10", "1", ""}) {
        SCOPED_TRACE(code);
        // A valid code goes in first so that each bad one is a real change. This matters most for
        // the last round, where the field would otherwise be empty already.
        ui.type("?TPL:InvTaxCode", "05");
        ui.type("?TPL:InvTaxCode", code);
        ASSERT_TRUE(ui.has_message());
        EXPECT_EQ(ui.message().text, "Must be between '01' and '09'");
        EXPECT_EQ(ui.message().title, "Warning");
        ui.answer(rt::Button::Ok);
        // The field is emptied, not set back to the "05" it held before.
        EXPECT_EQ(shown(ui, "?TPL:InvTaxCode"), "");
        EXPECT_EQ(ui.focused(), "?TPL:InvTaxCode");
    }
    ui.press("?Cancel");
}

TEST_P(CustomerTemplate, ExtraFieldsFollowTheirCaptionsAndValueLists) {
    // A name makes an extra field visible and becomes its prompt. The value setting "1" ties the
    // field to a list, with a lookup button and a check; "0" leaves it free text. Field 3 has no
    // name here and is hidden together with its prompt and button.
    config("AR_Cust1Name", "Channel code");
    config("AR_Cust1Val", "1");
    config("AR_Cust2Name", "Free text");
    config("AR_Cust2Val", "0");
    // Type 1 puts this row in the list of the first extra field. It is the single entry, so row 1
    // of the lookup below is "100".
    sql("INSERT INTO DBA.ARCUSTEXTFIELDS (ID, Description, ExtFieldsType) VALUES ('100', 'Retail', 1)");
    headless::Ui ui;
    open(ui);
    ui.tab("?CurrentTab", 4);
    EXPECT_EQ(ui.control("?TPL:ExtraField1:Prompt").text, "Channel code");
    EXPECT_FALSE(ui.control("?LookupExtra1").hidden);
    EXPECT_TRUE(ui.control("?LookupExtra2").hidden);
    EXPECT_FALSE(ui.control("?TPL:ExtraField2").hidden);
    for (const char* use : {"?TPL:ExtraField3", "?TPL:ExtraField3:Prompt", "?LookupExtra3"})
        EXPECT_TRUE(ui.control(use).hidden) << use;
    ui.type("?TPL:ExtraField1", "999");
    EXPECT_EQ(shown(ui, "?TPL:ExtraField1"), "");
    ui.type("?TPL:ExtraField1", "100");
    EXPECT_EQ(shown(ui, "?TPL:ExtraField1"), "100");
    // An empty value lies below the lower bound "0".
    ui.type("?TPL:ExtraField1", "");
    EXPECT_EQ(ui.focused(), "?TPL:ExtraField1");
    // The second field has no value list, so a text that is in no table is kept as typed.
    ui.type("?TPL:ExtraField2", "anything");
    EXPECT_EQ(shown(ui, "?TPL:ExtraField2"), "anything");
    ui.press("?LookupExtra1");
    ui.double_click("?LIST", 1);
    EXPECT_EQ(shown(ui, "?TPL:ExtraField1"), "100");
    ui.press("?Cancel");
    ASSERT_TRUE(ui.finished());
    EXPECT_TRUE(stored().empty());
}

TEST_P(CustomerTemplate, AStoredGroupOutsideTheEntitysBoundsMustBeChosenAgain) {
    // Storing an empty value under each key first gives a complete template, in which only group A
    // then holds something.
    for (const char* key : kKeys) suite::SETPRESERVED("AR", "KIM", key, "", "Preserved");
    suite::SETPRESERVED("AR", "KIM", "CustTpl:GroupA_ID", "50", "Preserved");
    // The bounds are set for entity A alone. Of the groups 1, 2 and 50 they leave 1 and 2, which
    // is why the choices below are "Direct" and "Indirect".
    entity_config("A", "CusGrpAF", "1");
    entity_config("A", "CusGrpAT", "10");
    headless::Ui ui;
    open(ui);
    ui.tab("?CurrentTab", 2);
    EXPECT_EQ(shown(ui, "?TPL:GroupA_ID"), "");
    EXPECT_EQ(ui.control("?TPL:GroupA_ID").choices, std::vector<std::string>({"Direct", "Indirect"}));
    EXPECT_THAT(ui.control("?TPL:PriceID").choices, ElementsAre("PL-STD"));
    // A group that can no longer be shown counts as missing, so OK stops on it like on one never
    // chosen.
    ui.press("?OK");
    EXPECT_EQ(ui.focused(), "?TPL:GroupA_ID");
    ui.press("?Cancel");
    // Opening the window and being stopped by OK leaves the stored 50 as it was; only a completed
    // store would replace it.
    EXPECT_EQ(stored()["CustTpl:GroupA_ID"], "50");
}

// The 37 values are written in one transaction: a store that fails says so,
// keeps the window open and leaves none of them.
TEST_P(CustomerTemplate, AFailedStoreKeepsTheWindowAndStoresNothing) {
    headless::Ui ui;
    open(ui);
    fill_required(ui);
    // The column goes away after the window has opened and the required values are in. Reading and
    // checking therefore succeed, and it is the writing itself that fails.
    sql("ALTER TABLE DBA.QZPreserved RENAME COLUMN PreservedValue TO PreservedValue_gone");
    ui.press("?OK");
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().title, "File Error");
    ui.answer(rt::Button::Ok);
    EXPECT_EQ(ui.caption(), "Set Customer Template");
    ui.press("?Cancel");
    ASSERT_TRUE(ui.finished());
    // The name has to be restored before the check, because the helper that reads the stored keys
    // selects this column.
    sql("ALTER TABLE DBA.QZPreserved RENAME COLUMN PreservedValue_gone TO PreservedValue");
    EXPECT_TRUE(stored().empty());
}

DEBKO_INSTANTIATE_ENGINES(CustomerTemplate);

}  // namespace
