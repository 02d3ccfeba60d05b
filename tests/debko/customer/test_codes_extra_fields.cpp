// The customers' extra-field code lists: what each picker offers within the
// current entity's range (compared byte by byte on both engines, and alike by
// the range test forms use), what the maintenance lists show, the form's kind
// and captions, and the one rights name over all four lists.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "debko/customer/codes.h"
#include "debko/customer/text_range.h"
#include "debko/dict/tables.h"
#include "runtime/event.h"
#include "suite/request.h"
#include "support/codes_fixture.h"
#include "support/db_fixture.h"
#include "support/lookups_fixture.h"

namespace {

using codes_test::column;
using lookups_test::PickerCaller;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// The tests seed codes by kind, 1 to 4, and keep an entity's bounds for a kind in configuration
// items such as CusExt2F and CusExt2T. The same list procedure is opened either as a picker, where
// the bounds filter the rows, or plainly for maintenance, where they do not. The picker's answer
// is compared with TextRange, the test that forms apply to a typed code, and with the database
// function, so that the three cannot drift apart.
class ExtraFieldLists : public codes_test::CodesTest {};

// Ordered by kind, because the tests reach a list as kLists[kind - 1].
const std::function<void()> kLists[] = {debko::CustExtra1Fields, debko::CustExtra2Fields,
                                        debko::CustExtra3Fields, debko::CustExtra4Fields};

// The IDs the picker of `kind` lists.
std::vector<std::string> offered(int kind) {
    // PickerCaller plays the form that opens a picker. The nullptr below means that nothing is put
    // into the buffer beforehand.
    PickerCaller call;
    headless::Ui ui;
    call.open(ui, nullptr, kLists[kind - 1]);
    std::vector<std::string> ids = column(ui, "?LIST");
    ui.press("?EXIT");
    // Leaving without a choice must report a cancel. EXPECT is used because gtest's ASSERT macros
    // cannot stand in a function that returns a value.
    EXPECT_EQ(call.response(), suite::RequestCancelled);
    return ids;
}

TEST_P(ExtraFieldLists, ThePickerOffersTheEntitysRangeInByteOrder) {
    struct Case {
        const char* name;
        // This one alone decides whether bounds are stored; high is read only when low is set.
        const char* low;  // nullptr: the entity keeps no bound
        const char* high;
        std::vector<const char*> codes;
        std::vector<std::string> expected;
    };
    // Text order, not number order, decides. Without bounds "10000000" is listed because '1' sorts
    // before '9', whereas "99999999" is longer than "9999999" and falls after it, as does "A1".
    // Between "100" and "200" the code "1500" is in, while "30" and "2000" lie past the end.
    const Case cases[] = {
        {"no bounds: \"0\" to \"9999999\" as text",
         nullptr,
         nullptr,
         {"12345", "9", "10000000", "A1", "99999999"},
         {"10000000", "12345", "9"}},
        {"bounds 100 and 200", "100", "200", {"1500", "30", "100", "200", "2000"}, {"100", "1500", "200"}},
        {"capitals sort before small letters", "A", "Z", {"B1", "a1", "Z", "ZZ"}, {"B1", "Z"}},
        {"bounds holding a quote", "O'A", "O'Z", {"O'K", "OK", "O"}, {"O'K"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Codes and bounds of the case before would otherwise still count in this one.
        sql("DELETE FROM DBA.ARCUSTEXTFIELDS");
        sql("DELETE FROM DBA.QZENTCONFIG");
        for (const char* id : c.codes) add_code(2, id, std::string("Code ") + id);
        if (c.low) {
            entity_config("A", "CusExt2F", c.low);
            entity_config("A", "CusExt2T", c.high);
        }
        // Another entity's bounds do not count.
        entity_config("B", "CusExt2F", "X");
        // No case has a code "X", so a picker that read entity B's bounds would come out empty.
        entity_config("B", "CusExt2T", "X");
        // The order is checked as well as the content: "10000000", "12345", "9" is the byte order
        // of the texts.
        EXPECT_THAT(offered(2), ElementsAreArray(c.expected));
        // The range a form tests a typed code with agrees with the picker.
        debko::codes::TextRange range = debko::codes::extra_field_range(2);
        // Goes through every seeded code and not just the listed ones, so a form accepting what
        // the picker leaves out fails too.
        for (const char* id : c.codes) {
            bool listed = std::find(c.expected.begin(), c.expected.end(), id) != c.expected.end();
            EXPECT_EQ(range.holds(id), listed) << id;
        }
    }
}

// The database's comparison and the one the forms use, case by case.
TEST_P(ExtraFieldLists, TheDatabaseAndTheFormsCompareCodesAlike) {
    struct Case {
        const char* id;
        const char* low;
        const char* high;
        bool in;
    };
    // Some edges: a trailing space does not push "9999999 " past the upper bound, both bounds are
    // inclusive, and empty bounds admit only the empty code. "Éa" starts with the byte C3, so it
    // sorts after "F" and not beside "E"; it is still below C3 BF because its second byte is 89.
    const Case cases[] = {
        {"12345", "0", "9999999", true},
        {"99999999", "0", "9999999", false},
        {"A1", "0", "9999999", false},
        {"", "0", "9999999", false},
        {"0", "0", "9999999", true},
        {"9999999 ", "0", "9999999", true},
        {"1500", "100", "200", true},
        {"30", "100", "200", false},
        {"a", "A", "Z", false},
        {"Z", "A", "Z", true},
        {"Éa", "E", "F", false},
        {"Éa", "E", "\xC3\xBF", true},
        {"O'K", "O'A", "O'Z", true},
        {"abc", "", "", false},
        {"", "", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " in " + c.low + ".." + c.high);
        // Passed as parameters, so the codes with a quote need no escaping.
        auto v = conn().query_value("SELECT DBA.QZ_TextInRange(?, ?, ?)", {c.id, c.low, c.high});
        // Has to stop the test here, since the value is dereferenced on the next line.
        ASSERT_TRUE(v);
        EXPECT_EQ(v->as_int(), c.in ? 1 : 0);
        EXPECT_EQ((debko::codes::TextRange{c.low, c.high}.holds(c.id)), c.in);
    }
}

// The bounds belong to one opening of the picker: a reload reads the rows again but keeps the
// range, and only a new opening sees the new one.
TEST_P(ExtraFieldLists, TheBoundsAreReadOnceWhenThePickerOpens) {
    add_code(1, "150", "In");
    add_code(1, "250", "Later in");
    entity_config("A", "CusExt1F", "100");
    entity_config("A", "CusExt1T", "200");
    PickerCaller call;
    headless::Ui ui;
    call.open(ui, nullptr, debko::CustExtra1Fields);
    EXPECT_THAT(column(ui, "?LIST"), ElementsAre("150"));
    // "250" now lies within "100" to "300", so it would appear after the reload if the bounds were
    // read again.
    entity_config("A", "CusExt1T", "300");
    ui.post_from_outside(rt::event::OutsideReload);
    EXPECT_THAT(column(ui, "?LIST"), ElementsAre("150"));
    ui.press("?EXIT");
    EXPECT_THAT(offered(1), ElementsAre("150", "250"));
}

TEST_P(ExtraFieldLists, FromTheMenuEachListShowsEveryCodeOfItsKindOnly) {
    // These bounds would shut out both codes of kind 3: "99999999" and "A1" sort after "6". Seeing
    // them listed shows that maintenance ignores the range.
    entity_config("A", "CusExt3F", "5");
    entity_config("A", "CusExt3T", "6");
    add_code(3, "99999999", "Outside the range");
    add_code(3, "A1", "Letters");
    add_code(4, "B2", "Another kind");
    add_code(1, "A1", "Same ID, first kind");
    for (int kind = 1; kind <= 4; ++kind) {
        SCOPED_TRACE(kind);
        PickerCaller call;
        headless::Ui ui;
        call.open_plain(ui, kLists[kind - 1]);
        EXPECT_EQ(ui.caption(), "Browse Records...");
        EXPECT_THAT(ui.control("?SORTLIST").choices, ElementsAre("ID", "Description"));
        // Indexed by kind - 1 like kLists. Kind 2 has no codes and must give an empty list, and
        // "A1" must appear under kinds 1 and 3 with its own description each time.
        std::vector<std::vector<std::string>> expected[] = {
            {{"A1", "Same ID, first kind"}},
            {},
            {{"99999999", "Outside the range"}, {"A1", "Letters"}},
            {{"B2", "Another kind"}}};
        EXPECT_EQ(ui.rows("?LIST"), expected[kind - 1]);
        ui.press("?EXIT");
    }
}

TEST_P(ExtraFieldLists, APickLeavesTheCodeInTheBuffer) {
    add_code(4, "01", "Pays early");
    add_code(4, "02", "Pays late");
    std::string picked;
    PickerCaller call;
    headless::Ui ui;
    // The buffer starts with "zz", which is no code, so the value copied afterwards can only come
    // from the chosen row. Rows count from 1, which makes row 2 the code "02".
    call.open(
        ui, [] { ARCC1.ID = "zz"; }, debko::CustExtra4Fields,
        [&] { picked = ARCC1.ID.str() + "/" + ARCC1.Description.str(); });
    ui.double_click("?LIST", 2);
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(call.response(), suite::RequestCompleted);
    EXPECT_EQ(picked, "02/Pays late");
}

TEST_P(ExtraFieldLists, ACodeInsertedFromAListTakesItsKind) {
    add_code(1, "100", "Retail");
    entity_config("A", "CusExt3F", "100");
    entity_config("A", "CusExt3T", "200");
    headless::Ui ui;
    start(ui, [] {
        // Whatever the buffer held before.
        ARCC1.ExtFieldsType = 1;
        ARCC1.ID = "100";
        debko::CustExtra3Fields();
    });
    ui.press("?INSERT");
    EXPECT_EQ(ui.caption(), "Record will be Added");
    // "30" sorts after "200" and so lies outside the range, yet the form saves it; the range
    // limits what is offered, not what may be stored.
    ui.type("?ARCC1:ID", "30");
    ui.type("?ARCC1:Description", "Outside the range, kept");
    ui.press("?OK");
    EXPECT_THAT(ui.rows("?LIST"), ElementsAre(ElementsAre("30", "Outside the range, kept")));
    ui.press("?CHANGE");
    EXPECT_EQ(ui.caption(), "Record will be Changed");
    ui.type("?ARCC1:Description", "Renamed");
    ui.press("?OK");
    ui.press("?EXIT");
    EXPECT_EQ(text("SELECT ExtFieldsType FROM DBA.ARCUSTEXTFIELDS WHERE ID = '30'"), "3");
    EXPECT_EQ(text("SELECT Description FROM DBA.ARCUSTEXTFIELDS WHERE ID = '30'"), "Renamed");
    // The code that stood in the buffer belongs to kind 1 and must come through the insert and the
    // change untouched.
    EXPECT_EQ(text("SELECT Description FROM DBA.ARCUSTEXTFIELDS WHERE ID = '100'"), "Retail");
    // Stored, but not offered by the picker.
    EXPECT_TRUE(offered(3).empty());
}

// A code is unique within its kind, so "10" is refused a second time in kind 2 but accepted in
// kind 1.
TEST_P(ExtraFieldLists, ACodeTakenInItsKindIsRefusedAndOtherKindsMayHaveIt) {
    add_code(2, "10", "Direct");
    headless::Ui ui;
    start(ui, debko::CustExtra2Fields);
    ui.press("?INSERT");
    ui.type("?ARCC1:ID", "10");
    ui.type("?ARCC1:Description", "Again");
    ui.press("?OK");
    ASSERT_TRUE(ui.has_message());
    ui.answer(rt::Button::Ok);
    // After the refusal the form stays open on the new record, so it needs its own Cancel before
    // the list can be left.
    EXPECT_EQ(ui.caption(), "Record will be Added");
    ui.press("?Cancel");
    ui.press("?EXIT");
    EXPECT_EQ(count("ARCUSTEXTFIELDS"), 1);
    EXPECT_EQ(text("SELECT Description FROM DBA.ARCUSTEXTFIELDS WHERE ID = '10'"), "Direct");

    headless::Ui other;
    start(other, debko::CustExtra1Fields);
    other.press("?INSERT");
    other.type("?ARCC1:ID", "10");
    other.type("?ARCC1:Description", "First kind");
    other.press("?OK");
    EXPECT_THAT(column(other, "?LIST"), ElementsAre("10"));
    other.press("?EXIT");
    EXPECT_EQ(count("ARCUSTEXTFIELDS", "ID = '10'"), 2);
}

TEST_P(ExtraFieldLists, OpenedToViewTheFormWritesNothingAndCancels) {
    add_code(1, "100", "Retail");
    // Written inside the procedure given to start and read by the test body after the window has
    // finished.
    std::atomic<int> response{0};
    headless::Ui ui;
    start(ui, [&] {
        ARCC1.ExtFieldsType = 1;
        ARCC1.ID = "100";
        // An ASSERT inside a lambda leaves only the lambda. If the row were not found, the form
        // would never open and the caption check below would fail.
        ASSERT_TRUE(ARCUSTEXTFIELDS.fetch("KEY1"));
        suite::GLOBALREQUEST() = suite::ViewRecord;
        // The form is told kind 2 while the record is of kind 1. Viewing must not stamp the form's
        // kind on the record, which the last check confirms by still reading 1.
        debko::fARCustExtraFields(2);
        response = suite::GLOBALRESPONSE();
    });
    EXPECT_EQ(ui.caption(), "View Record");
    ui.press("?OK");
    ASSERT_TRUE(ui.finished());
    // Even OK reports a cancel here, since viewing has nothing to save.
    EXPECT_EQ(response, suite::RequestCancelled);
    EXPECT_EQ(text("SELECT ExtFieldsType FROM DBA.ARCUSTEXTFIELDS WHERE ID = '100'"), "1");
}

TEST_P(ExtraFieldLists, OneGrantGovernsAllFourLists) {
    add_code(1, "1", "x");
    add_code(2, "1", "x");
    add_code(3, "1", "x");
    add_code(4, "1", "x");
    // The lists share the rights name "ItemSize", so a single withdrawal must show in each of
    // them. Only Insert goes; changing and deleting stay enabled.
    withdraw("ItemSize", "Insert");
    for (int kind = 1; kind <= 4; ++kind) {
        SCOPED_TRACE(kind);
        headless::Ui ui;
        start(ui, kLists[kind - 1]);
        EXPECT_TRUE(ui.control("?INSERT").disabled);
        EXPECT_FALSE(ui.control("?CHANGE").disabled);
        EXPECT_FALSE(ui.control("?DELETE").disabled);
        // Nor does its key insert.
        ui.key("?LIST", rt::key::Insert);
        // A count of 1 means that the list is still alone and the key opened no form behind the
        // disabled button.
        EXPECT_EQ(ui.window_count(), 1);
        ui.press("?EXIT");
    }
    // Without Access the list itself never appears: the caller gets a message and, once it is
    // answered, a cancelled response.
    withdraw("ItemSize", "Access");
    for (int kind = 1; kind <= 4; ++kind) {
        SCOPED_TRACE(kind);
        PickerCaller call;
        headless::Ui ui;
        call.open(ui, nullptr, kLists[kind - 1]);
        ASSERT_TRUE(ui.has_message());
        EXPECT_NE(ui.caption(), "Browse Records...");
        ui.answer(rt::Button::Ok);
        ASSERT_TRUE(ui.finished());
        EXPECT_EQ(call.response(), suite::RequestCancelled);
    }
}

// Supplies the engine parameter for the TEST_P bodies above, so byte order is checked on each
// engine and not on one alone.
DEBKO_INSTANTIATE_ENGINES(ExtraFieldLists);

}  // namespace
