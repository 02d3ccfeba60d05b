// A write a unique key refuses: the form names the clashing key's fields by
// the prompts of its controls, on both engines, and keeps the stored rows.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "appframe/dict.h"
#include "appframe/filemanager.h"
#include "appframe/schema.h"
#include "db/connection.h"
#include "suite/form_procedure.h"
#include "suite/request.h"
#include "support/db_fixture.h"
#include "support/headless_ui.h"

namespace {

// The sizes include the closing zero: CSTRING<11> holds ten characters and CSTRING<6> five, in
// step with the @s10 and @s5 pictures of the entries in kWindow.
struct Slot_Record {
    rt::CSTRING<11> SiteID;
    rt::CSTRING<6> Type;
    rt::CSTRING<11> Ref;
    rt::CSTRING<31> Name;
};

// Built on the first call and kept, so it is ready whenever kRegSlot and the table object ask for
// it, whatever the order of static initialisation.
const af::TableDef& SLOT_def() {
    using R = Slot_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("FDUPSLOT", "FDS");
        // The two unique keys give a write two ways to clash: the site and type together, or the
        // reference alone.
        d.field<&R::SiteID>("SiteID")
            .field<&R::Type>("Type")
            .field<&R::Ref>("Ref")
            .field<&R::Name>("Name")
            .key("PK", {"SiteID", "Type"}, af::kUnique | af::kPrimary)
            .key("RefKey", {"Ref"}, af::kUnique);
        return d;
    }();
    return def;
}

// Registered during static initialisation, before any SetUp runs, so that upgrade_schema() finds
// the table and creates it in each new database.
const af::Register kRegSlot(SLOT_def());

}  // namespace

DEBKO_TABLE(FDUPSLOT, Slot_Record, FDS, SLOT_def);

namespace {

// Site has the prompt before it, Type a prompt of its own further on, Ref none.
const rt::WindowDef kWindow{
    .label = "P1$FORMWINDOW",
    .caption = "Update Slot",
    .controls = {rt::prompt("&Site ID:"), rt::entry("?FDS:SiteID", "@s10"), rt::entry("?FDS:Type", "@s5"),
                 rt::check("?FDS:Name", "Named"), rt::entry("?FDS:Ref", "@s10"),
                 rt::prompt(" T&ype: ", "?FDS:Type:Prompt"), rt::button("?OK", "OK"),
                 rt::button("?Cancel", "Cancel")}};

// Ties the window to the table; its entries name the record's fields with the FDS prefix.
const suite::FormWindow kForm{.window = &kWindow, .table = &FDUPSLOT};

class FormDuplicate : public ::testing::TestWithParam<std::string> {
  protected:
    // The order matters: the database has to be made and chosen before the schema is created on
    // it, and the table has to exist before the two rows go in.
    void SetUp() override {
        setting_ = dbtest::make_database(GetParam());
        af::set_database(setting_);
        af::upgrade_schema(af::connection());
        af::TableBase::install_field_resolver();
        add("HQ", "A", "R1", "first");
        add("HQ", "B", "R2", "second");
    }
    void TearDown() override {
        // The connection is closed first, so the database is no longer in use when it is dropped.
        af::close_connection();
        dbtest::drop_database(setting_);
    }

    // Clears the record buffer before filling it, so nothing is carried over from the row before,
    // and closes the table again so that each form opens it afresh.
    static void add(const char* site, const char* type, const char* ref, const char* name) {
        FDUPSLOT.open();
        FDUPSLOT.clear();
        FDS.SiteID = site;
        FDS.Type = type;
        FDS.Ref = ref;
        FDS.Name = name;
        ASSERT_EQ(FDUPSLOT.insert(), af::Level::Benign) << af::FILEERROR();
        FDUPSLOT.close();
    }
    // Joins all rows into one text for comparing before and after. Ordering by Type is enough, as
    // the two rows differ in it.
    static std::string stored() {
        std::string out;
        auto& st = af::connection().cached("SELECT SiteID, Type, Ref, Name FROM DBA.FDUPSLOT ORDER BY Type");
        while (st.step())
            out += st.column_as(0, rt::Value::Kind::Text, 0).as_text() + "/" +
                   st.column_as(1, rt::Value::Kind::Text, 0).as_text() + "/" +
                   st.column_as(2, rt::Value::Kind::Text, 0).as_text() + "/" +
                   st.column_as(3, rt::Value::Kind::Text, 0).as_text() + ";";
        // The statement is cached and used again by the next call, so it has to be reset after
        // reading.
        st.reset();
        return out;
    }

    std::string setting_;
};

// One attempt to save: how the form opens, what is typed into it and the message expected.
struct DuplicateCase {
    const char* name;
    rt::BYTE request;
    const char* opened_type;  // the row in the buffer when the form opens ("" none)
    const char* site;
    const char* type;
    const char* ref;
    const char* text;
};

// Prompts lose their hot-key marks, colons and blanks; a field without a
// prompt goes by its name; a changed row does not clash with itself.
const DuplicateCase kCases[] = {
    {"PrimaryKeyOfTwoFields", suite::InsertRecord, "", "HQ", "A", "R9",
     "A record with this Site ID and Type already exists."},
    {"SecondUniqueKeyWithoutAPrompt", suite::InsertRecord, "", "HQ", "C", "R1",
     "A record with this Ref already exists."},
    {"ChangeOntoAnotherRowsKey", suite::ChangeRecord, "B", "HQ", "A", "R2",
     "A record with this Site ID and Type already exists."},
    {"ChangeKeepingItsKeyOntoAnotherRowsRef", suite::ChangeRecord, "B", "HQ", "B", "R1",
     "A record with this Ref already exists."},
};

TEST_P(FormDuplicate, RefusedWritesNameTheClashingKeyByItsPrompts) {
    // One snapshot serves all cases, because each refused write must leave the table as the next
    // case needs it.
    const std::string before = stored();
    for (const DuplicateCase& c : kCases) {
        SCOPED_TRACE(c.name);
        headless::Ui ui;
        ui.start([c] {
            FDUPSLOT.open();
            FDUPSLOT.clear();
            // For a change, the stored row is fetched by its primary key, so the form opens on
            // HQ/B/R2. For an insert the buffer stays cleared.
            if (*c.opened_type) {
                FDS.SiteID = "HQ";
                FDS.Type = c.opened_type;
                FDUPSLOT.fetch("PK");
            }
            // The form learns from this global whether it inserts or changes, so it is set before
            // the form is created.
            suite::GLOBALREQUEST() = c.request;
            suite::FormProcedure form(kForm, "fSlot");
            form.run();
            FDUPSLOT.close();
        });
        ui.type("?FDS:SiteID", c.site);
        ui.type("?FDS:Type", c.type);
        ui.type("?FDS:Ref", c.ref);
        // Saving is what triggers the refusal. In the third case HQ/B becomes HQ/A, which the
        // first row holds, while its own R2 is no clash, so only Site ID and Type are named.
        ui.press("?OK");
        ASSERT_TRUE(ui.has_message());
        EXPECT_EQ(ui.message().title, "File Error");
        EXPECT_EQ(ui.message().text, c.text);
        ui.answer(rt::Button::Ok);
        // After the answer the form is still open with what was typed, so the user can correct the
        // key.
        EXPECT_EQ(ui.window_count(), 1);
        ui.press("?Cancel");
        EXPECT_TRUE(ui.finished());
        // Checked after leaving with Cancel, so it covers both the refused write and the way out.
        EXPECT_EQ(stored(), before);
    }
}

DEBKO_INSTANTIATE_ENGINES(FormDuplicate);

}  // namespace
