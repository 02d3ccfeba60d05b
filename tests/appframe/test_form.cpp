// Update forms on the frame, driven through the headless UI on both engines:
// the answer a caller gets for each request, what is written (and what is not
// after a refusal), the delete without a window, the auto-numbered insert, the
// history key, Cancel, captions and the "..." lookup.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>

#include "appframe/dict.h"
#include "appframe/filemanager.h"
#include "appframe/schema.h"
#include "appframe/windowmanager.h"
#include "db/connection.h"
#include "suite/form_procedure.h"
#include "suite/request.h"
#include "support/db_fixture.h"
#include "support/headless_ui.h"

namespace {

// Runs update forms the way a calling list would and checks both the answer and the database. A
// test loads a record buffer, sets the global request, then constructs and runs a form on the
// headless UI's session thread, while the test's own thread types, presses buttons and answers
// messages. Rules and hooks are attached between construction and run, and they read and write the
// same global buffers the window shows. When the form ends, its answer is copied out to the test,
// and the stored rows are read back by separate SQL so that the buffer cannot hide a missing
// write.
struct Item_Record {
    rt::CSTRING<11> Code;
    rt::CSTRING<31> Name;
    rt::LONG Qty = 0;
    rt::CSTRING<11> GroupID;
};

// Code is the unique primary key, and the duplicate-key test depends on that. The function-local
// static builds the definition once, on first use, so other globals may call this during their own
// initialization.
const af::TableDef& ITEM_def() {
    using R = Item_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("FRMITEM", "FRMI");
        d.field<&R::Code>("Code")
            .field<&R::Name>("Name")
            .field<&R::Qty>("Qty")
            .field<&R::GroupID>("GroupID")
            .key("PK", {"Code"}, af::kUnique | af::kPrimary);
        return d;
    }();
    return def;
}

// GroupID has the same size here as in Item_Record, because the lookup copies the value in both
// directions.
struct Group_Record {
    rt::CSTRING<11> GroupID;
    rt::CSTRING<31> Description;
};

const af::TableDef& GROUP_def() {
    using R = Group_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("FRMGROUP", "FRMG");
        d.field<&R::GroupID>("GroupID")
            .field<&R::Description>("Description")
            .key("PK", {"GroupID"}, af::kUnique | af::kPrimary);
        return d;
    }();
    return def;
}

struct Doc_Record {
    rt::LONG DocNo = 0;
    rt::CSTRING<31> Remark;
};

// The auto-number flag on the key changes how an insert form works: the row gets its number and is
// stored when the form opens, not when OK is pressed. Cancel then has a real row to remove.
const af::TableDef& DOC_def() {
    using R = Doc_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("FRMDOC", "FRMD");
        d.field<&R::DocNo>("DocNo").field<&R::Remark>("Remark").key(
            "PK", {"DocNo"}, af::kUnique | af::kPrimary | af::kAutoNumber);
        return d;
    }();
    return def;
}

struct Line_Record {
    rt::LONG DocNo = 0;
    rt::LONG LineNo = 0;
    rt::CSTRING<21> Text;
};

// Lines are keyed by document and line number, and the reference ties them to their document
// through DocNo. The delete and Cancel tests expect the lines to disappear together with that
// document.
const af::TableDef& LINE_def() {
    using R = Line_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("FRMLINE", "FRML");
        d.field<&R::DocNo>("DocNo")
            .field<&R::LineNo>("LineNo")
            .field<&R::Text>("Text")
            .key("PK", {"DocNo", "LineNo"}, af::kUnique | af::kPrimary)
            .references("FK_FRMLINE_REF_FRMDOC", {"DocNo"}, "FRMDOC", {"DocNo"}, true);
        return d;
    }();
    return def;
}

// These objects register the four tables during static initialization, ahead of the upgrade_schema
// call in SetUp.
const af::Register kRegItem(ITEM_def());
const af::Register kRegGroup(GROUP_def());
const af::Register kRegDoc(DOC_def());
const af::Register kRegLine(LINE_def());

}  // namespace

DEBKO_TABLE(FRMITEM, Item_Record, FRMI, ITEM_def);
DEBKO_TABLE(FRMGROUP, Group_Record, FRMG, GROUP_def);
DEBKO_TABLE(FRMDOC, Doc_Record, FRMD, DOC_def);
DEBKO_TABLE(FRMLINE, Line_Record, FRML, LINE_def);

namespace {

using suite::Check;
using suite::GLOBALREQUEST;
using suite::GLOBALRESPONSE;

// Entries are named after the table prefix and field they edit, such as FRMI:Code, so tests can
// use the same names for controls. Code is marked as required and is the first entry, which is why
// an insert form starts with the cursor there.
const rt::WindowDef kItemWindow{
    .label = "P1$FORMWINDOW",
    .caption = "Update Item",
    .controls = {rt::prompt("&Code:"), rt::entry("?FRMI:Code", "@s10").req(), rt::prompt("&Name:"),
                 rt::entry("?FRMI:Name", "@s30"), rt::prompt("&Qty:"), rt::entry("?FRMI:Qty", "@n5"),
                 rt::prompt("&Group:"), rt::entry("?FRMI:GroupID", "@s10"), rt::button("?LookupGroup", "..."),
                 rt::string("?FRMG:Description", "@s30"), rt::string("?Message", "@s40"),
                 rt::button("?OK", "OK"), rt::button("?Cancel", "Cancel")}};

// FRMGROUP is listed beside the main table because the form shows a group's description and looks
// groups up.
const suite::FormWindow kItemForm{.window = &kItemWindow, .table = &FRMITEM, .tables = {&FRMGROUP}};

const rt::WindowDef kDocWindow{.label = "P1$FORMWINDOW",
                               .caption = "Update Document",
                               .controls = {rt::prompt("&Remark:"), rt::entry("?FRMD:Remark", "@s30"),
                                            rt::button("?OK", "OK"), rt::button("?Cancel", "Cancel")}};

// FRMLINE is the side table of the document form; its rows follow the document when that is
// deleted or its insert is abandoned.
const suite::FormWindow kDocForm{.window = &kDocWindow, .table = &FRMDOC, .tables = {&FRMLINE}};

// What a caller sees after calling a form: the answer and the buffer.
struct Answer {
    // The form writes the answer on the session thread and the test reads it on its own, hence the
    // atomic. The start value -1 shows that no answer has arrived yet.
    std::atomic<int> response{-1};
    std::atomic<int> request_seen{-1};
};

class Form : public ::testing::TestWithParam<std::string> {
  protected:
    // A database is made for the engine named by the test parameter, so no test sees rows left by
    // another. It must be selected before connection() is first called, and the schema is brought
    // up on that connection.
    void SetUp() override {
        setting_ = dbtest::make_database(GetParam());
        af::set_database(setting_);
        af::upgrade_schema(af::connection());
        af::TableBase::install_field_resolver();
    }
    // The connection is closed first so that the database is no longer in use from here when it is
    // dropped.
    void TearDown() override {
        af::close_connection();
        dbtest::drop_database(setting_);
    }

    // Rows are added through the table object and its global buffer, as a form would do it. The
    // buffer is cleared first so that no field of an earlier record, such as GroupID, slips into
    // the new row. ASSERT_EQ needs a function returning void, and it leaves only this helper.
    static void add_item(const char* code, const char* name, int qty) {
        FRMITEM.open();
        FRMITEM.clear();
        FRMI.Code = code;
        FRMI.Name = name;
        FRMI.Qty = qty;
        ASSERT_EQ(FRMITEM.insert(), af::Level::Benign) << af::FILEERROR();
        FRMITEM.close();
    }
    // The condition is pasted into the SQL text, so pass literals written in the test; the default
    // 1 = 1 keeps the statement valid without one. A result of -1 means the query gave no value,
    // which differs from 0 for an empty table.
    static long count(const std::string& table, const std::string& where = "1 = 1") {
        auto v = af::connection().query_value("SELECT COUNT(*) FROM DBA." + table + " WHERE " + where);
        return v ? static_cast<long>(v->as_int()) : -1;
    }
    static std::string item_text(const char* code, const char* column) {
        auto v = af::connection().query_value(
            std::string("SELECT ") + column + " FROM DBA.FRMITEM WHERE Code = ?", {rt::Value(code)});
        return v ? v->as_text() : "<none>";
    }

    // Calls the item form on the session thread with the request; the buffer
    // first holds the row `code` (as a list leaves its highlighted row).
    static std::function<void()> call_item_form(rt::BYTE request, Answer& answer, const char* code = "",
                                                std::function<void(suite::FormProcedure&)> setup = {}) {
        // Everything is copied into the returned function except the answer, since the function
        // runs after this helper has returned. The Answer object must therefore outlive the form.
        return [=, &answer] {
            FRMITEM.open();
            FRMITEM.clear();
            // An empty code leaves the buffer cleared, which is what the insert tests start from.
            if (*code) {
                FRMI.Code = code;
                FRMITEM.fetch("PK");
            }
            // The request is set just before the form is built, inside the function, so that it is
            // set on the thread where the form runs.
            GLOBALREQUEST() = request;
            suite::FormProcedure form(kItemForm, "fItem");
            // Hooks have to be attached before run, because run does not return until the form has
            // closed.
            if (setup) setup(form);
            form.run();
            // The answer is taken from the global here, while other tests use the value run
            // returns, so both ways of getting it are exercised.
            answer.response = GLOBALRESPONSE();
            FRMITEM.close();
        };
    }

    // Kept from SetUp because TearDown needs the same setting to drop the database.
    std::string setting_;
};

// ---- delete: no window, a question, the answer ----

struct DeleteCase {
    rt::Button answer;
    int response;
    long rows_left;
};

// Both answers go through the same steps: Yes must remove the row and report completion, No must
// keep it and report cancellation. The question appears with no window open, and its default
// button is No, so an accidental Enter does not delete.
TEST_P(Form, DeleteAsksWithoutAWindowAndAnswersWhatHappened) {
    for (auto c : {DeleteCase{rt::Button::Yes, suite::RequestCompleted, 0},
                   DeleteCase{rt::Button::No, suite::RequestCancelled, 1}}) {
        SCOPED_TRACE(rt::button_name(c.answer));
        add_item("A", "Alpha", 1);
        Answer answer;
        headless::Ui ui;
        ui.start(call_item_form(suite::DeleteRecord, answer, "A"));
        ASSERT_TRUE(ui.has_message());
        EXPECT_EQ(ui.message().text, "Are you sure you want to delete the highlighted record?");
        EXPECT_EQ(ui.message().title, "Confirm Delete");
        EXPECT_EQ(ui.message().default_button, "No");
        EXPECT_EQ(ui.window_count(), 0);
        ui.answer(c.answer);
        EXPECT_TRUE(ui.finished());
        EXPECT_EQ(answer.response, c.response);
        EXPECT_EQ(count("FRMITEM"), c.rows_left);
        // The No case leaves its row behind, and the unique key would refuse a second A. Emptying
        // the table keeps each pass independent of the order of the cases.
        af::connection().execute("DELETE FROM DBA.FRMITEM");
    }
}

// Document 7 has two lines. Confirming the single question must remove all three rows, and the
// caller gets one answer for the whole deletion.
TEST_P(Form, DeleteTakesTheSideRowsWithTheRow) {
    af::connection().execute("INSERT INTO DBA.FRMDOC (DocNo, Remark) VALUES (7, 'x')");
    af::connection().execute("INSERT INTO DBA.FRMLINE (DocNo, LineNo, Text) VALUES (7, 1, 'a'), (7, 2, 'b')");
    Answer answer;
    headless::Ui ui;
    ui.start([&] {
        FRMDOC.open();
        FRMD.DocNo = 7;
        FRMDOC.fetch("PK");
        GLOBALREQUEST() = suite::DeleteRecord;
        suite::FormProcedure form(kDocForm, "fDoc");
        answer.response = form.run();
    });
    ui.answer(rt::Button::Yes);
    EXPECT_EQ(answer.response, suite::RequestCompleted);
    EXPECT_EQ(count("FRMDOC"), 0);
    EXPECT_EQ(count("FRMLINE"), 0);
}

// ---- insert and change through OK ----

TEST_P(Form, InsertWritesTheRowAndAnswersCompleted) {
    Answer answer;
    headless::Ui ui;
    // The prime hook supplies the starting Qty of a new record. It shows up in the entry and is
    // saved although the user never touches that field.
    ui.start(call_item_form(suite::InsertRecord, answer, "",
                            [](suite::FormProcedure& f) { f.on_prime([] { FRMI.Qty = 5; }); }));
    EXPECT_EQ(ui.caption(), "Record Will Be Added");
    EXPECT_EQ(ui.focused(), "?FRMI:Code");
    // The picture @n5 right-aligns the number in five places, so 5 is shown with four leading
    // spaces.
    EXPECT_EQ(ui.control("?FRMI:Qty").value, "    5");
    ui.type("?FRMI:Code", "B");
    ui.type("?FRMI:Name", "Beta");
    ui.press("?OK");
    EXPECT_TRUE(ui.finished());
    EXPECT_EQ(answer.response, suite::RequestCompleted);
    EXPECT_EQ(item_text("B", "Name"), "Beta");
    EXPECT_EQ(item_text("B", "Qty"), "5");
}

// The form starts from the row already fetched into the buffer, so the old name must be visible
// before it is edited. The new name is then checked in the table itself.
TEST_P(Form, ChangeWritesTheEditedRow) {
    add_item("A", "Alpha", 1);
    Answer answer;
    headless::Ui ui;
    ui.start(call_item_form(suite::ChangeRecord, answer, "A"));
    EXPECT_EQ(ui.caption(), "Record Will Be Changed");
    EXPECT_EQ(ui.control("?FRMI:Name").value, "Alpha");
    ui.type("?FRMI:Name", "Alpha Two");
    ui.press("?OK");
    EXPECT_EQ(answer.response, suite::RequestCompleted);
    EXPECT_EQ(item_text("A", "Name"), "Alpha Two");
}

// The OK rule would refuse with a message if it were consulted, so the absence of a message proves
// that view mode skips it. Typing changes nothing in the table, and OK answers Cancelled because
// no record was written.
TEST_P(Form, ViewShowsTheRowAndOkOnlyCloses) {
    add_item("A", "Alpha", 1);
    Answer answer;
    headless::Ui ui;
    ui.start(call_item_form(suite::ViewRecord, answer, "A", [](suite::FormProcedure& f) {
        f.on_ok([] { return Check::refuse("never asked in view mode"); });
    }));
    EXPECT_EQ(ui.caption(), "View Record");
    ui.type("?FRMI:Name", "Changed");
    ui.press("?OK");
    EXPECT_FALSE(ui.has_message());
    EXPECT_TRUE(ui.finished());
    EXPECT_EQ(answer.response, suite::RequestCancelled);
    EXPECT_EQ(item_text("A", "Name"), "Alpha");
}

// ---- the accept-all pass: stops at the first refusal, nothing written ----

struct PassCase {
    const char* name;
    const char* code;  // typed before OK ("" leaves the required field blank)
    // Left empty for the blank-field case, where the refusal comes from the window's required flag
    // and not from a rule.
    std::function<void(suite::FormProcedure&)> setup;
    const char* message;  // "" for none
    const char* cursor;
};

// Four refusals come from different places: the required flag, the OK check, a rule after the
// frame's handling, and a rule before it. In each the form must stay open with the cursor on the
// named control, and nothing may reach the table.
TEST_P(Form, AcceptAllPassStopsAtTheFirstRefusalWithNothingWritten) {
    const PassCase cases[] = {
        {"required field left blank", "", {}, "", "?FRMI:Code"},
        {"check on OK refuses", "C",
         [](suite::FormProcedure& f) {
             // A cleared insert buffer has Qty 0 and this test never types one, so the check
             // refuses. The third argument names the control that receives the cursor.
             f.on_ok([] {
                 return FRMI.Qty == 0 ? Check::refuse("Qty must not be 0", "Warning", "?FRMI:Qty")
                                      : Check::ok();
             });
         },
         "Qty must not be 0", "?FRMI:Qty"},
        {"rule in the pass refuses", "C",
         [](suite::FormProcedure& f) {
             // Name is never typed, so this rule gets its chance only in the pass that OK starts;
             // without InPass::Yes it would not be run there.
             f.on_accepted(
                 "?FRMI:Name",
                 [] { return FRMI.Name.trimmed().empty() ? Check::refuse("Name please") : Check::ok(); },
                 af::Phase::After, af::InPass::Yes);
         },
         "Name please", "?FRMI:Name"},
        {"rule that selects a control", "C",
         [](suite::FormProcedure& f) {
             // back_to moves the cursor without giving a message, so this case expects no message
             // although the pass is stopped.
             f.on_accepted(
                 "?FRMI:Code", [] { return Check::back_to("?FRMI:Qty"); }, af::Phase::Before,
                 af::InPass::Yes);
         },
         "", "?FRMI:Qty"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::atomic<int> completions{0};
        Answer answer;
        headless::Ui ui;
        ui.start(call_item_form(suite::InsertRecord, answer, "", [&](suite::FormProcedure& f) {
            if (c.setup) c.setup(f);
            // This hook runs only once the pass has succeeded. A count of zero therefore shows
            // that the refusal came before the write step, not that a write was undone.
            f.before_write([&] {
                ++completions;
                return Check::ok();
            });
        }));
        if (*c.code) ui.type("?FRMI:Code", c.code);
        ui.press("?OK");
        if (*c.message) {
            ASSERT_TRUE(ui.has_message());
            EXPECT_EQ(ui.message().text, c.message);
            ui.answer(rt::Button::Ok);
        } else {
            EXPECT_FALSE(ui.has_message());
        }
        EXPECT_EQ(ui.window_count(), 1);
        EXPECT_EQ(ui.focused(), c.cursor);
        EXPECT_EQ(completions, 0);
        EXPECT_EQ(count("FRMITEM"), 0);
        // Cancel still works after a refusal, so a user who cannot satisfy a rule is able to leave
        // the form.
        ui.press("?Cancel");
        EXPECT_EQ(answer.response, suite::RequestCancelled);
    }
}

TEST_P(Form, RulesRunBeforeAndAfterTheFramesHandlingAndOnlyMarkedOnesInThePass) {
    std::vector<std::string> seen;
    Answer answer;
    headless::Ui ui;
    ui.start(call_item_form(suite::InsertRecord, answer, "", [&](suite::FormProcedure& f) {
        // The After rule is registered first on purpose. The expected sequence has the Before rule
        // ahead of it, so the phase decides the order and registration does not.
        f.on_accepted(
            "?FRMI:Name",
            [&] {
                seen.push_back(f.in_accept_all() ? "after in pass" : "after");
                return Check::ok();
            },
            af::Phase::After, af::InPass::Yes);
        f.on_accepted(
            "?FRMI:Name",
            [&] {
                seen.push_back(f.in_accept_all() ? "before in pass" : "before");
                return Check::ok();
            },
            af::Phase::Before);
    }));
    ui.type("?FRMI:Code", "D");
    ui.type("?FRMI:Name", "Delta");
    ui.press("?OK");
    // Typing the name runs both rules once. OK then runs the accept-all pass, where only the rule
    // marked InPass::Yes is called again, which gives the third entry.
    EXPECT_THAT(seen, ::testing::ElementsAre("before", "after", "after in pass"));
    EXPECT_EQ(answer.response, suite::RequestCompleted);
}

// ---- refused writes: reported, form kept open, nothing changed ----

TEST_P(Form, DuplicateKeyIsReportedAndTheFormStaysOpen) {
    add_item("A", "Alpha", 1);
    Answer answer;
    headless::Ui ui;
    ui.start(call_item_form(suite::InsertRecord, answer));
    ui.type("?FRMI:Code", "A");
    ui.type("?FRMI:Name", "Another");
    ui.press("?OK");
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().title, "File Error");
    EXPECT_EQ(ui.message().text, "A record with this Code already exists.");
    ui.answer(rt::Button::Ok);
    EXPECT_EQ(ui.window_count(), 1);
    EXPECT_EQ(ui.caption(), "Record Will Be Added");
    EXPECT_EQ(item_text("A", "Name"), "Alpha");
    // Corrected, the same form saves.
    ui.type("?FRMI:Code", "A2");
    ui.press("?OK");
    EXPECT_EQ(answer.response, suite::RequestCompleted);
    EXPECT_EQ(item_text("A2", "Name"), "Another");
}

TEST_P(Form, RowChangedByAnotherUserIsReportedAndNotOverwritten) {
    add_item("A", "Alpha", 1);
    Answer answer;
    headless::Ui ui;
    ui.start(call_item_form(suite::ChangeRecord, answer, "A"));
    // Another user is imitated by updating the row directly while the form is open. The update
    // touches Qty and the form edits Name, so the conflict must be noticed even though the two
    // edits do not overlap.
    af::connection().execute("UPDATE DBA.FRMITEM SET Qty = 99 WHERE Code = 'A'");
    ui.type("?FRMI:Name", "Mine");
    ui.press("?OK");
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().title, "File Error");
    EXPECT_THAT(ui.message().text, ::testing::HasSubstr("changed by another user"));
    ui.answer(rt::Button::Ok);
    EXPECT_EQ(ui.window_count(), 1);
    EXPECT_EQ(item_text("A", "Name"), "Alpha");
    // Both columns are checked: the other user's 99 has survived, and the name typed in the form
    // was not stored.
    EXPECT_EQ(item_text("A", "Qty"), "99");
    ui.press("?Cancel");
    EXPECT_EQ(answer.response, suite::RequestCancelled);
}

TEST_P(Form, RefusalAfterTheWriteUndoesTheWrite) {
    Answer answer;
    headless::Ui ui;
    ui.start(call_item_form(suite::InsertRecord, answer, "", [](suite::FormProcedure& f) {
        // The hook runs when the insert has already been carried out, so an empty table afterwards
        // shows that the write and its follow-up succeed or fail as one unit.
        f.after_write([] { return Check::refuse("Side table refused", "Warning", "?FRMI:Name"); });
    }));
    ui.type("?FRMI:Code", "E");
    ui.press("?OK");
    ASSERT_TRUE(ui.has_message());
    ui.answer(rt::Button::Ok);
    EXPECT_EQ(ui.window_count(), 1);
    EXPECT_EQ(ui.focused(), "?FRMI:Name");
    EXPECT_EQ(count("FRMITEM"), 0);
}

// ---- the auto-numbered insert ----

TEST_P(Form, AutoNumberedInsertWritesItsRowAtOnceAndCancelTakesItAwayWithItsSideRows) {
    // An existing document 4 makes the expected number definite: the next one is 5. It also shows
    // later that Cancel removes the new document and not the older one.
    af::connection().execute("INSERT INTO DBA.FRMDOC (DocNo, Remark) VALUES (4, 'older')");
    Answer answer;
    std::atomic<int> primed{0};
    headless::Ui ui;
    ui.start([&] {
        FRMDOC.open();
        FRMLINE.open();
        GLOBALREQUEST() = suite::InsertRecord;
        suite::FormProcedure form(kDocForm, "fDoc");
        // The number is already in the buffer when this hook runs, so the line can be linked to
        // its document. FRMLINE was opened above because the hook inserts into it.
        form.on_open([&](suite::FormProcedure&) {
            primed = FRMD.DocNo;
            // A line added while the form is open, as a lines list would.
            FRMLINE.clear();
            FRML.DocNo = FRMD.DocNo;
            FRML.LineNo = 1;
            FRMLINE.insert();
        });
        answer.response = form.run();
    });
    EXPECT_EQ(primed, 5);
    // Both rows are found while the form is still open and OK has not been pressed.
    EXPECT_EQ(count("FRMDOC", "DocNo = 5"), 1);
    EXPECT_EQ(count("FRMLINE", "DocNo = 5"), 1);
    ui.type("?FRMD:Remark", "abandoned");
    ui.press("?Cancel");
    EXPECT_EQ(answer.response, suite::RequestCancelled);
    // The remaining document is number 4; document 5 and its line are gone.
    EXPECT_EQ(count("FRMDOC"), 1);
    EXPECT_EQ(count("FRMLINE"), 0);
}

TEST_P(Form, AutoNumberedInsertCompletedKeepsItsNumber) {
    Answer answer;
    headless::Ui ui;
    ui.start([&] {
        FRMDOC.open();
        GLOBALREQUEST() = suite::InsertRecord;
        suite::FormProcedure form(kDocForm, "fDoc");
        answer.response = form.run();
    });
    ui.type("?FRMD:Remark", "kept");
    ui.press("?OK");
    EXPECT_EQ(answer.response, suite::RequestCompleted);
    // Numbering starts at 1 in an empty table. OK must complete the row stored at opening, so
    // exactly one row with that number and the typed remark is expected.
    EXPECT_EQ(count("FRMDOC", "DocNo = 1 AND Remark = 'kept'"), 1);
}

// ---- insert-and-stay ----

TEST_P(Form, BatchInsertStaysOpenForTheNextRecord) {
    // Batch keeps the form open after a successful insert and starts a fresh record, with blank
    // fields and the cursor back on Code.
    static const suite::FormWindow kBatch{
        .window = &kItemWindow, .table = &FRMITEM, .insert_action = af::InsertAction::Batch};
    Answer answer;
    headless::Ui ui;
    ui.start([&] {
        FRMITEM.open();
        GLOBALREQUEST() = suite::InsertRecord;
        suite::FormProcedure form(kBatch, "fItemBatch");
        answer.response = form.run();
    });
    ui.type("?FRMI:Code", "F1");
    ui.press("?OK");
    EXPECT_EQ(ui.window_count(), 1);
    EXPECT_EQ(ui.control("?FRMI:Code").value, "");
    EXPECT_EQ(ui.focused(), "?FRMI:Code");
    ui.type("?FRMI:Code", "F2");
    ui.press("?OK");
    ui.press("?Cancel");
    EXPECT_EQ(count("FRMITEM"), 2);
    // Cancel ends the series but leaves the two saved records alone. The answer is Completed, so
    // the caller learns that something was added even though the last button was Cancel.
    EXPECT_EQ(answer.response, suite::RequestCompleted);
}

// The form sets itself up again for the next record only once that record
// has its number; a form that closes after the insert is not asked.
TEST_P(Form, BatchInsertTellsTheFormOnceTheNextRecordIsNumbered) {
    // The subclass overrides the hook for the next record and notes what the buffer held at that
    // moment, as number, slash, remark. A freshly primed second document gives 2/ with nothing
    // after the slash.
    struct Doc : suite::FormProcedure {
        using suite::FormProcedure::FormProcedure;
        std::vector<std::string> seen;
        void next_record_primed() override {
            seen.push_back(std::to_string(FRMD.DocNo) + "/" + FRMD.Remark.str());
        }
    };
    for (af::InsertAction action : {af::InsertAction::Batch, af::InsertAction::Caller}) {
        SCOPED_TRACE(static_cast<int>(action));
        af::connection().execute("DELETE FROM DBA.FRMDOC");
        // A copy of the shared form description is changed, so the other tests keep their insert
        // action.
        suite::FormWindow kind = kDocForm;
        kind.insert_action = action;
        std::vector<std::string> seen;
        headless::Ui ui;
        ui.start([&] {
            FRMDOC.open();
            GLOBALREQUEST() = suite::InsertRecord;
            Doc form(kind, "fDocBatch");
            form.run();
            // The form object dies with this function, so its notes are copied out before it ends.
            seen = form.seen;
        });
        ui.type("?FRMD:Remark", "first");
        ui.press("?OK");
        if (action == af::InsertAction::Batch) {
            ui.type("?FRMD:Remark", "second");
            ui.press("?OK");
            ui.press("?Cancel");
        }
        ASSERT_TRUE(ui.finished());
        if (action == af::InsertAction::Batch) {
            // Two saved, the third primed row taken away by Cancel.
            EXPECT_EQ(count("FRMDOC"), 2);
            // Two saves lead to two calls, because a third record was primed after the second
            // save. With numbers from 1, documents 1 and 2 stay, and 3 is the one Cancel removes.
            ASSERT_EQ(seen.size(), 2u);
            // A leading 0/ would mean the hook ran before the number was assigned.
            EXPECT_NE(seen[0].substr(0, 2), "0/");
            EXPECT_EQ(seen[0].back(), '/');  // nothing of the saved record
            EXPECT_NE(seen[0], seen[1]);
        } else {
            // With Caller the form closes after its one insert, so there is no next record to
            // prepare and the hook must stay silent.
            EXPECT_TRUE(seen.empty());
        }
    }
}

// ---- Cancel ----

TEST_P(Form, CancelOfAChangedRecordAsksWhereTheFormSaysSo) {
    // With Confirm, the question depends on whether the record was edited: the first run below
    // cancels an untouched record, the second an edited one.
    static const suite::FormWindow kConfirm{
        .window = &kItemWindow, .table = &FRMITEM, .cancel_action = af::CancelAction::Confirm};
    add_item("A", "Alpha", 1);
    Answer answer;
    std::string name_after;
    headless::Ui ui;
    ui.start([&] {
        FRMITEM.open();
        FRMI.Code = "A";
        FRMITEM.fetch("PK");
        GLOBALREQUEST() = suite::ChangeRecord;
        suite::FormProcedure form(kConfirm, "fItemConfirm");
        answer.response = form.run();
        name_after = FRMI.Name.str();
    });
    ui.press("?Cancel");  // nothing changed: no question
    EXPECT_FALSE(ui.has_message());
    EXPECT_TRUE(ui.finished());

    headless::Ui ui2;
    ui2.start([&] {
        FRMITEM.open();
        FRMI.Code = "A";
        FRMITEM.fetch("PK");
        GLOBALREQUEST() = suite::ChangeRecord;
        suite::FormProcedure form(kConfirm, "fItemConfirm");
        answer.response = form.run();
        name_after = FRMI.Name.str();
    });
    ui2.type("?FRMI:Name", "Edited");
    ui2.press("?Cancel");
    ASSERT_TRUE(ui2.has_message());
    EXPECT_EQ(ui2.message().icon, "question");
    // No means stay: the window remains open with the edit. Only Yes abandons the change and ends
    // the form.
    ui2.answer(rt::Button::No);
    EXPECT_EQ(ui2.window_count(), 1);
    ui2.press("?Cancel");
    ui2.answer(rt::Button::Yes);
    EXPECT_TRUE(ui2.finished());
    EXPECT_EQ(answer.response, suite::RequestCancelled);
    // The typed name had already reached the shared buffer, so cancelling has to restore the
    // buffer as well as leave the row alone.
    EXPECT_EQ(name_after, "Alpha");  // the caller's buffer is as it gave it
    EXPECT_EQ(item_text("A", "Name"), "Alpha");
}

// ---- captions by request ----

struct CaptionCase {
    rt::BYTE request;
    bool lower_case;
    // When set, the request text goes to the ?Message control, and the window keeps its own title,
    // Update Item.
    bool message_control;
    const char* title;
    const char* message;
};

TEST_P(Form, RequestIsShownInTheTitleOrTheMessageControl) {
    add_item("A", "Alpha", 1);
    const CaptionCase cases[] = {
        {suite::InsertRecord, false, false, "Record Will Be Added", ""},
        {suite::ChangeRecord, false, false, "Record Will Be Changed", ""},
        {suite::ViewRecord, false, false, "View Record", ""},
        {suite::InsertRecord, true, false, "Record will be Added", ""},
        {suite::ChangeRecord, true, false, "Record will be Changed", ""},
        {suite::ChangeRecord, true, true, "Update Item", "Record will be Changed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // A new description is built for each case, since the caption settings belong to the form
        // and would otherwise carry over to the next one.
        suite::FormWindow form{.window = &kItemWindow, .table = &FRMITEM};
        form.lower_case_will_be = c.lower_case;
        if (c.message_control) form.message_control = "?Message";
        headless::Ui ui;
        ui.start([&] {
            FRMITEM.open();
            FRMI.Code = "A";
            FRMITEM.fetch("PK");
            GLOBALREQUEST() = c.request;
            suite::FormProcedure f(form, "fItemCaption");
            f.run();
        });
        EXPECT_EQ(ui.caption(), c.title);
        EXPECT_EQ(ui.control("?Message").text, c.message);
        ui.press("?Cancel");
    }
}

// ---- the history key ----

struct HistoryCase {
    int key;
    bool restores;
};

TEST_P(Form, HistoryKeyRestoresAFieldFromTheLastSavedRecordOnTheThread) {
    for (auto c : {HistoryCase{rt::key::History, true}, HistoryCase{rt::key::CtrlH, true},
                   HistoryCase{rt::key::F2, false}}) {
        SCOPED_TRACE(c.key);
        // Each case saves the code H1 again, which the unique key would refuse if the row of the
        // previous case were still there.
        af::connection().execute("DELETE FROM DBA.FRMITEM");
        suite::FormWindow form{.window = &kItemWindow, .table = &FRMITEM};
        // In the F2 case the form is set to Ctrl+H while F2 is pressed. This shows that a key
        // other than the configured one does nothing.
        form.history_key = c.key == rt::key::F2 ? rt::key::CtrlH : c.key;
        headless::Ui ui;
        ui.start([&] {
            FRMITEM.open();
            // The form is run twice in a row on one thread: the first run saves a record, and the
            // second is where the history key is tried. The procedure name includes the key, so it
            // is the same for both runs but differs between cases.
            for (int i = 0; i < 2; ++i) {
                GLOBALREQUEST() = suite::InsertRecord;
                suite::FormProcedure f(form, "fItemHistory" + std::to_string(c.key));
                f.run();
            }
        });
        ui.type("?FRMI:Code", "H1");
        ui.type("?FRMI:Name", "First name");
        ui.press("?OK");
        // The next call of the form on the same thread.
        ASSERT_EQ(ui.window_count(), 1);
        // The new record starts blank, so a name appearing afterwards can come only from the key
        // press.
        EXPECT_EQ(ui.control("?FRMI:Name").value, "");
        ui.key("?FRMI:Name", c.key);
        EXPECT_EQ(ui.control("?FRMI:Name").value, c.restores ? "First name" : "");
        EXPECT_EQ(ui.control("?FRMI:Code").value, "");  // only the field where the key was pressed
        ui.press("?Cancel");
    }
}

// A read-only field keeps its value: the key restores only what typing could
// change (a disabled or hidden field takes no key at all).
TEST_P(Form, HistoryKeyLeavesAReadOnlyFieldAlone) {
    enum class Lock { None, ReadOnly };
    // The unlocked case is a control: it proves that the same steps do restore the name, so an
    // empty field in the other case is due to the lock.
    for (Lock lock : {Lock::None, Lock::ReadOnly}) {
        SCOPED_TRACE(static_cast<int>(lock));
        af::connection().execute("DELETE FROM DBA.FRMITEM");
        suite::FormWindow form{.window = &kItemWindow, .table = &FRMITEM};
        form.history_key = rt::key::History;
        headless::Ui ui;
        ui.start([&] {
            FRMITEM.open();
            for (int i = 0; i < 2; ++i) {
                GLOBALREQUEST() = suite::InsertRecord;
                suite::FormProcedure f(form, "fItemHistoryLocked");
                // The lock is applied only in the second run, because the first must still accept
                // the typed name that becomes the history.
                if (i == 1)
                    f.on_open([lock](suite::FormProcedure& p) {
                        if (lock == Lock::ReadOnly) p.window()["?FRMI:Name"].set_readonly(true);
                    });
                f.run();
            }
        });
        ui.type("?FRMI:Code", "H1");
        ui.type("?FRMI:Name", "First name");
        ui.press("?OK");
        ASSERT_EQ(ui.window_count(), 1);
        ui.key("?FRMI:Name", rt::key::History);
        EXPECT_EQ(ui.control("?FRMI:Name").value, lock == Lock::None ? "First name" : "");
        ui.press("?Cancel");
    }
}

TEST_P(Form, HistoryCopyIsPerThread) {
    {
        // The inner block ends this UI before the next one starts, so the two sessions do not
        // overlap.
        headless::Ui ui;
        ui.start([&] {
            FRMITEM.open();
            GLOBALREQUEST() = suite::InsertRecord;
            suite::FormProcedure f(kItemForm, "fItemThreads");
            f.run();
        });
        ui.type("?FRMI:Code", "T1");
        ui.type("?FRMI:Name", "Thread one");
        ui.press("?OK");
    }
    headless::Ui other;
    other.start([&] {
        FRMITEM.open();
        GLOBALREQUEST() = suite::InsertRecord;
        // The procedure name matches the first session's on purpose. The thread is then the
        // difference that explains why no earlier value is found.
        suite::FormProcedure f(kItemForm, "fItemThreads");
        f.run();
    });
    other.key("?FRMI:Name", rt::key::History);
    EXPECT_EQ(other.control("?FRMI:Name").value, "");
    other.press("?Cancel");
}

// ---- the "..." lookup and the entry tied to a table ----

const rt::WindowDef kPickerWindow{.label = "P1$BROWSEWINDOW",
                                  .caption = "Select Group",
                                  .controls = {rt::entry("?Pick", "@s10"), rt::button("?Select", "&Select"),
                                               rt::button("?Close", "E&xit")}};

// A picker: the user types the id of the row to pick; Select leaves it in the
// buffer and answers RequestCompleted, Exit answers RequestCancelled.
void pick_group(std::atomic<int>& opened, std::atomic<int>& request_seen) {
    // The counter and the request are recorded first, so a test can tell that the picker was
    // opened, and for which request, before any button is pressed.
    ++opened;
    request_seen = GLOBALREQUEST();
    rt::Window w(kPickerWindow);
    rt::CSTRING<11> id;
    // The entry edits a local variable, not the group buffer; the buffer is changed only when
    // Select is pressed.
    w.bind("?Pick", &id);
    af::WindowManager wm(w, "SelectGroup");
    wm.ADDITEM(w.number_of("?Close"), suite::RequestCancelled);
    wm.add_rule(w.number_of("?Select"), af::Phase::After, [&] {
        FRMG.GroupID = id;
        // The window closes with Completed only if the typed group exists. For an unknown id the
        // picker stays open, so a completed pick always leaves a fetched row in the buffer.
        if (FRMGROUP.fetch("PK")) wm.end_window(suite::RequestCompleted);
        return int(af::ResultGoOn);
    });
    // The picker returns nothing itself; the form that called it reads the outcome from this
    // global.
    GLOBALRESPONSE() = wm.RUN();
}

// Records how the picker was used and provides the wiring for it. The returned hook keeps a
// pointer to this object, so the object must live until the form has closed.
struct GroupLookup {
    std::atomic<int> opened{0}, request_seen{-1};
    std::function<void(suite::FormProcedure&)> setup() {
        return [this](suite::FormProcedure& f) {
            f.picker(1, [this] { pick_group(opened, request_seen); });
            // The number 1 links this lookup to the picker registered above. The first function
            // copies the item's group into the lookup key before the search; the second copies the
            // chosen group back into the item.
            f.lookup(
                "?FRMI:GroupID", "?LookupGroup", 1, FRMGROUP, "PK", [] { FRMG.GroupID = FRMI.GroupID; },
                [] { FRMI.GroupID = FRMG.GroupID; });
        };
    }
};

TEST_P(Form, EntryTiedToATableOpensThePickerForAMissingValue) {
    af::connection().execute("INSERT INTO DBA.FRMGROUP (GroupID, Description) VALUES ('G1', 'Group one')");
    GroupLookup lookup;
    Answer answer;
    headless::Ui ui;
    ui.start(call_item_form(suite::InsertRecord, answer, "", lookup.setup()));
    // A typed value is searched for first, and G1 exists, so the description is filled in and the
    // count stays at zero.
    ui.type("?FRMI:GroupID", "G1");  // in the table: no picker, its description shows
    EXPECT_EQ(lookup.opened, 0);
    EXPECT_EQ(ui.control("?FRMG:Description").value, "Group one");

    ui.type("?FRMI:GroupID", "ZZ");  // not in the table
    EXPECT_EQ(lookup.opened, 1);
    EXPECT_EQ(lookup.request_seen, suite::SelectRecord);
    EXPECT_EQ(ui.caption(), "Select Group");
    ui.press("?Close");  // a cancelled pick puts the cursor back
    EXPECT_EQ(ui.caption(), "Record Will Be Added");
    EXPECT_EQ(ui.focused(), "?FRMI:GroupID");

    // The button opens the picker directly, which brings the count to 2. The picked G1 replaces
    // the rejected ZZ in the entry.
    ui.press("?LookupGroup");
    ASSERT_EQ(ui.caption(), "Select Group");
    ui.type("?Pick", "G1");
    ui.press("?Select");
    EXPECT_EQ(ui.caption(), "Record Will Be Added");
    EXPECT_EQ(ui.control("?FRMI:GroupID").value, "G1");
    EXPECT_EQ(lookup.opened, 2);

    ui.type("?FRMI:Code", "I1");
    ui.press("?OK");
    EXPECT_EQ(answer.response, suite::RequestCompleted);
    // The picked value must also be stored with the record, not just displayed.
    EXPECT_EQ(item_text("I1", "GroupID"), "G1");
}

TEST_P(Form, PickerFromAViewFormAnswersCancelledWithoutOpening) {
    add_item("K", "Known", 1);
    GroupLookup lookup;
    Answer answer;
    std::atomic<int> run_answer{-1};
    headless::Ui ui;
    ui.start(call_item_form(suite::ViewRecord, answer, "K", [&](suite::FormProcedure& f) {
        lookup.setup()(f);
        // This rule asks for the picker by calling RUN directly, so the test covers that route as
        // well as the lookup button.
        f.on_accepted("?FRMI:Name", [&] {
            run_answer = f.RUN(1, suite::SelectRecord);
            return Check::ok();
        });
    }));
    ui.press("?LookupGroup");
    // The button opens nothing in view mode and just moves the cursor to the entry it serves.
    EXPECT_EQ(ui.window_count(), 1);
    EXPECT_EQ(ui.focused(), "?FRMI:GroupID");
    ui.type("?FRMI:Name", "x");
    // The direct call is answered with Cancelled at once, and the zero count confirms that the
    // picker function was never entered.
    EXPECT_EQ(run_answer, suite::RequestCancelled);
    EXPECT_EQ(lookup.opened, 0);
    ui.press("?OK");
    EXPECT_TRUE(ui.finished());
}

// Supplies the engine names that SetUp reads through GetParam, so each test above runs once for
// each engine.
DEBKO_INSTANTIATE_ENGINES(Form);

}  // namespace
