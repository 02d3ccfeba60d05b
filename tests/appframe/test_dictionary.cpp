// Table declarations and file managers on both engines: what a procedure relies on
// when it reads and writes a record through its buffer.
#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "appframe/dict.h"
#include "appframe/filemanager.h"
#include "appframe/runnumber.h"
#include "appframe/schema.h"
#include "db/connection.h"
#include "runtime/message.h"
#include "runtime/strings.h"
#include "runtime/window.h"
#include "support/db_fixture.h"
#include "support/headless_ui.h"

namespace {

// The sizes matter to the tests: a CSTRING counts its terminator, so CSTRING<16> holds 15
// characters, while STRING<5> holds five, padded with blanks.
struct Part_Record {
    rt::CSTRING<11> SiteID;
    rt::LONG Sys = 0;
    rt::CSTRING<16> TrNo;
    rt::STRING<5> TrType;
    rt::LONG TrDate = 0;
    rt::DECIMAL<19, 4> Amount;
    rt::SHORT Flag = 0;
};

// The definition is built on the first call and then kept, so the registrations below can ask for
// it during static initialisation.
const af::TableDef& PART_def() {
    using R = Part_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("TPARTHDR", "TPH");
        // TrDate is declared through date, not field: the LONG 77000 is stored as the date
        // 2011-10-23 and 0 as NULL. The primary key numbers Sys within each SiteID. The last two
        // keys differ only in their second column and in kNoCase, which decides whether a plain
        // index is made beside the folded one.
        d.field<&R::SiteID>("SiteID")
            .field<&R::Sys>("Sys")
            .field<&R::TrNo>("TrNo")
            .field<&R::TrType>("TrType")
            .date<&R::TrDate>("TrDate")
            .field<&R::Amount>("Amount")
            .field<&R::Flag>("Flag")
            .key("PK", {"SiteID", "Sys"}, af::kPrimary | af::kAutoNumber)
            .key("No_", {"TrNo"})
            .key("DateKey", {"TrDate"})
            // A list of one flag's parts by number, and by type without regard to case only.
            .key("Flag_No", {"Flag", "TrNo"})
            .key("Flag_Type", {"Flag", "TrType"}, af::kNoCase);
        return d;
    }();
    return def;
}

struct Line_Record {
    rt::CSTRING<11> SiteID;
    rt::LONG Sys = 0;
    rt::LONG No_ = 0;
    rt::CSTRING<21> Text;
};

const af::TableDef& LINE_def() {
    using R = Line_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("TPARTDTL", "TPD");
        // The reference is the only declared link from lines to header, and the relation delete
        // test relies on it. The trigger is given once per engine: SQLite takes a single
        // statement, PostgreSQL first needs the function that its trigger then names.
        d.field<&R::SiteID>("SiteID")
            .field<&R::Sys>("Sys")
            .field<&R::No_>("No_")
            .field<&R::Text>("Text")
            .key("PK", {"SiteID", "Sys", "No_"}, af::kPrimary)
            .references("FK_TPARTDTL_REF_TPARTHDR", {"SiteID", "Sys"}, "TPARTHDR", {"SiteID", "Sys"}, true)
            // The header's Flag counts its lines, whoever writes them.
            .trigger(
                "TPARTDTL_COUNT",
                "CREATE TRIGGER TPARTDTL_COUNT AFTER INSERT ON TPARTDTL BEGIN "
                "UPDATE TPARTHDR SET Flag = Flag + 1 WHERE SiteID = NEW.SiteID AND Sys = NEW.Sys; END",
                {"CREATE OR REPLACE FUNCTION dba.tpartdtl_count() RETURNS trigger LANGUAGE plpgsql AS $$ "
                 "BEGIN UPDATE dba.tparthdr SET flag = flag + 1 WHERE siteid = NEW.siteid AND sys = NEW.sys; "
                 "RETURN NEW; END $$",
                 "CREATE TRIGGER TPARTDTL_COUNT AFTER INSERT ON DBA.TPARTDTL FOR EACH ROW "
                 "EXECUTE FUNCTION dba.tpartdtl_count()"});
        return d;
    }();
    return def;
}

// A view over the header, and a header total kept by the database from its lines.
struct Sum_Record {
    rt::CSTRING<11> SiteID;
    rt::LONG Lines = 0;
};

// Grouping by SiteID leaves one row per site, which is what lets SiteID serve as the primary key
// of a view. A site without lines has no row at all.
const af::TableDef& SUM_def() {
    using R = Sum_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("VTPARTLINES", "VTL");
        d.field<&R::SiteID>("SiteID")
            .field<&R::Lines>("Lines")
            .key("PK", {"SiteID"}, af::kPrimary)
            .view("SELECT SiteID, COUNT(*) AS Lines FROM DBA.TPARTDTL GROUP BY SiteID");
        return d;
    }();
    return def;
}

// A kind of part: parts of the kind keep it; its notes go with it.
struct Kind_Record {
    rt::CSTRING<6> Kind;
    rt::CSTRING<21> Name;
};

const af::TableDef& KIND_def() {
    using R = Kind_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("TPARTKIND", "TPK");
        // Parts point at a kind through TrType, a column of another name. The three texts build
        // the refusal: singular, plural and ending give "1 part is of this kind." or "3 parts are
        // of this kind."
        d.field<&R::Kind>("Kind")
            .field<&R::Name>("Name")
            .key("PK", {"Kind"}, af::kPrimary)
            .restrict_delete("TPARTHDR", {"TrType"}, {"part is", "parts are", "of this kind"})
            .cascade_delete("TPARTKINDNOTE", {"Kind"});
        return d;
    }();
    return def;
}

struct KindNote_Record {
    rt::CSTRING<6> Kind;
    rt::LONG No_ = 0;
};

// This table gets no file manager or buffer below; the tests write and count its rows by SQL, and
// it is emptied through the cascade of KIND_def.
const af::TableDef& KINDNOTE_def() {
    using R = KindNote_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("TPARTKINDNOTE", "TPKN");
        d.field<&R::Kind>("Kind").field<&R::No_>("No_").key("PK", {"Kind", "No_"}, af::kPrimary);
        return d;
    }();
    return def;
}

// Registered during static initialisation, so the definitions are known before the first SetUp
// calls upgrade_schema to make the tables.
const af::Register kRegHdr(PART_def());
const af::Register kRegKind(KIND_def());
const af::Register kRegKindNote(KINDNOTE_def());
const af::Register kRegDtl(LINE_def());
const af::Register kRegSum(SUM_def());

}  // namespace

DEBKO_TABLE(TPARTHDR, Part_Record, TPH, PART_def);
DEBKO_TABLE(TPARTDTL, Line_Record, TPD, LINE_def);
// A second manager and buffer over the same definition, so two rows of one table can be held at
// once.
DEBKO_ALIAS(TPARTHDR2, Part_Record, TPH2, PART_def);
DEBKO_TABLE(VTPARTLINES, Sum_Record, VTL, SUM_def);
DEBKO_TABLE(TPARTKIND, Kind_Record, TPK, KIND_def);

namespace {

// The parameter names the engine. Each test gets a database of its own, so row counts can be
// compared with fixed numbers.
class Dictionary : public ::testing::TestWithParam<std::string> {
  protected:
    // The order matters: the setting must be in place before connection() is first asked for, and
    // the tables must exist before they are opened.
    void SetUp() override {
        setting_ = dbtest::make_database(GetParam());
        af::set_database(setting_);
        af::upgrade_schema(af::connection());
        TPARTHDR.open();
        TPARTDTL.open();
    }
    void TearDown() override {
        // Closed first, so that this thread no longer holds the database when it is dropped.
        af::close_connection();
        dbtest::drop_database(setting_);
    }

    // Writes one header of type SI with Flag 0 and leaves it in the TPH buffer, so a test that
    // reads afterwards clears the buffer first. A failed ASSERT here leaves only this helper; the
    // calling test runs on.
    static void add(const char* site, int sys, const char* no, const char* amount, rt::LONG date = 0) {
        TPARTHDR.clear();
        TPH.SiteID = site;
        TPH.Sys = sys;
        TPH.TrNo = no;
        TPH.TrType = "SI";
        TPH.TrDate = date;
        // The parse result is used unchecked, so amount must be a valid decimal text.
        TPH.Amount = *rt::Decimal::parse(amount);
        ASSERT_EQ(TPARTHDR.insert(), af::Level::Benign) << af::FILEERROR();
    }

    std::string setting_;
};

TEST_P(Dictionary, RowRoundTripsThroughItsBuffer) {
    add("HQ", 1, "SI00001", "1234.5678", 77000);
    // Emptied so that the values checked below can only come from the database; fetch needs just
    // the key fields filled in.
    TPARTHDR.clear();
    TPH.SiteID = "HQ";
    TPH.Sys = 1;
    ASSERT_TRUE(TPARTHDR.fetch("PK"));
    EXPECT_EQ(TPH.TrNo, "SI00001");
    EXPECT_EQ(TPH.TrType.view(), "SI   ");  // STRING is padded again on the way back
    EXPECT_EQ(TPH.TrDate, 77000);
    EXPECT_EQ(rt::Decimal(TPH.Amount).to_string(), "1234.5678");
    // The label form of a field reaches the same column.
    EXPECT_EQ(TPARTHDR.get("TPH:TrNo").as_text(), "SI00001");
}

// A window's entry bound to a field by its label takes the picture the
// field's declared size implies when the window gives none.
TEST_P(Dictionary, AnEntryBoundByLabelTakesItsFieldsPicture) {
    const rt::WindowDef def{
        .caption = "Part",
        .controls = {rt::entry("?TPH:TrNo"), rt::entry("?TPH:TrType"), rt::entry("?TPH:SiteID", "@s4")}};
    // Installed before the window is made, since the entries carry nothing but a label to find
    // their field by.
    af::TableBase::install_field_resolver();
    rt::Window w(def);
    // CSTRING<16> gives up one place to its terminator and yields @s15, while STRING<5> has none
    // and yields @s5. For SiteID the window's own @s4 wins over the field's size of 10.
    EXPECT_EQ(w["?TPH:TrNo"].picture(), "@s15");
    EXPECT_EQ(w["?TPH:TrType"].picture(), "@s5");
    EXPECT_EQ(w["?TPH:SiteID"].picture(), "@s4");
}

TEST_P(Dictionary, MissingRowLeavesTheBufferAndSetsNoRecord) {
    add("HQ", 1, "SI00001", "1");
    TPARTHDR.clear();
    TPH.SiteID = "HQ";
    TPH.Sys = 2;
    // A marker in a field outside the key: a fetch that cleared or filled the buffer on failure
    // would lose it.
    TPH.TrNo = "kept";
    EXPECT_FALSE(TPARTHDR.fetch("PK"));
    EXPECT_EQ(af::ERRORCODE(), af::errc::kNoRecord);
    EXPECT_EQ(TPH.TrNo, "kept");
}

TEST_P(Dictionary, DuplicateKeyIsRefusedAndNothingChanges) {
    add("HQ", 1, "A", "1");
    TPARTHDR.clear();
    TPH.SiteID = "HQ";
    TPH.Sys = 1;
    TPH.TrNo = "B";
    EXPECT_NE(TPARTHDR.try_insert(), af::Level::Benign);
    EXPECT_EQ(af::ERRORCODE(), af::errc::kDuplicateKey);
    // Counted by SQL, past the buffer, which still holds the refused record.
    auto n = af::connection().query_value("SELECT COUNT(*) FROM DBA.TPARTHDR");
    EXPECT_EQ(n->as_int(), 1);
}

TEST_P(Dictionary, ReportedErrorsReachTheErrorClass) {
    af::ErrorClass errors;
    std::vector<af::ErrorClass::Shown> shown;
    errors.set_sink([&](const af::ErrorClass::Shown& s) { shown.push_back(s); });
    // The manager outlives this test while errors and shown are local, so the last line detaches
    // them again.
    TPARTHDR.access().use_errors(&errors);
    add("HQ", 1, "A", "1");
    TPARTHDR.clear();
    TPH.SiteID = "HQ";
    TPH.Sys = 1;
    // insert and not try_insert: the refusal has to arrive at the sink, and exactly once.
    EXPECT_NE(TPARTHDR.insert(), af::Level::Benign);
    ASSERT_EQ(shown.size(), 1u);
    // Without a form the key's fields go by their own names.
    EXPECT_EQ(shown[0].text, "A record with this SiteID and Sys already exists.");
    TPARTHDR.access().use_errors(nullptr);
}

TEST_P(Dictionary, ChangeByAnotherUserIsNotOverwritten) {
    add("HQ", 1, "A", "1");
    TPARTHDR.clear();
    TPH.SiteID = "HQ";
    TPH.Sys = 1;
    ASSERT_TRUE(TPARTHDR.fetch("PK"));
    // Someone else changes the row after we read it.
    af::connection().execute("UPDATE DBA.TPARTHDR SET TrNo = 'OTHER' WHERE Sys = 1");
    TPH.TrNo = "MINE";
    // The row no longer matches what fetch read, so the update is refused and OTHER stays in the
    // table.
    EXPECT_NE(TPARTHDR.try_update(), af::Level::Benign);
    EXPECT_EQ(af::ERRORCODE(), af::errc::kRecordChanged);
    EXPECT_EQ(af::connection().query_value("SELECT TrNo FROM DBA.TPARTHDR")->as_text(), "OTHER");
    // Read again, the change goes through.
    ASSERT_TRUE(TPARTHDR.fetch("PK"));
    TPH.TrNo = "MINE";
    EXPECT_EQ(TPARTHDR.update(), af::Level::Benign);
    EXPECT_EQ(af::connection().query_value("SELECT TrNo FROM DBA.TPARTHDR")->as_text(), "MINE");
}

TEST_P(Dictionary, KeyOrderReadingWithinARange) {
    // Added out of key order on purpose, so that the order read back comes from the key and not
    // from the order of insertion.
    add("B", 2, "n4", "0");
    add("A", 3, "n3", "0");
    add("A", 1, "n1", "0");
    add("A", 2, "n2", "0");
    add("C", 1, "n5", "0");
    TPARTHDR.clear();
    TPH.SiteID = "A";
    // The 1 holds the first key field fixed: reading stays within site A and ends after n3,
    // although B and C follow.
    TPARTHDR.set("PK", 1);
    std::vector<std::string> seen;
    while (TPARTHDR.next()) seen.push_back(TPH.TrNo.str());
    EXPECT_EQ(seen, (std::vector<std::string>{"n1", "n2", "n3"}));
    // Backwards from the end of the whole table.
    TPARTHDR.clear();
    // Without a count nothing is held fixed and the buffer only gives the starting place. ZZ sorts
    // after every site, so reading backwards meets the whole table.
    TPH.SiteID = "ZZ";
    TPARTHDR.set("PK");
    seen.clear();
    while (TPARTHDR.previous()) seen.push_back(TPH.TrNo.str());
    EXPECT_EQ(seen, (std::vector<std::string>{"n5", "n4", "n3", "n2", "n1"}));
}

TEST_P(Dictionary, LongReadingAndTurningRound) {
    for (int i = 1; i <= 150; ++i) add("A", i, ("n" + std::to_string(i)).c_str(), "0");
    TPARTHDR.clear();
    TPH.SiteID = "A";
    TPARTHDR.set("PK", 1);
    int count = 0, expected = 1;
    bool in_order = true;
    while (TPARTHDR.next()) {
        // expected moves on with every row, so one skipped or repeated row puts all later ones out
        // of step and in_order stays false.
        in_order &= TPH.Sys == expected++;
        ++count;
    }
    EXPECT_EQ(count, 150);
    EXPECT_TRUE(in_order);
    // next, next, previous gives the first row again.
    TPARTHDR.clear();
    TPH.SiteID = "A";
    // The starting place is included: the first next gives 70, the second 71. Turning round then
    // gives the row before the current one, 70, and not 71 again. As no key field is held fixed,
    // 69 can follow.
    TPH.Sys = 70;
    TPARTHDR.set("PK");
    ASSERT_TRUE(TPARTHDR.next());
    ASSERT_TRUE(TPARTHDR.next());
    EXPECT_EQ(TPH.Sys, 71);
    ASSERT_TRUE(TPARTHDR.previous());
    EXPECT_EQ(TPH.Sys, 70);
    ASSERT_TRUE(TPARTHDR.previous());
    EXPECT_EQ(TPH.Sys, 69);
}

TEST_P(Dictionary, AReadingStoppedEarlyStillSeesOtherUsersWrites) {
    for (int i = 1; i <= 5; ++i) add("A", i, "x", "0");
    TPARTHDR.clear();
    TPH.SiteID = "A";
    TPARTHDR.set("PK", 1);
    ASSERT_TRUE(TPARTHDR.next());  // and the reading stops here
    // The thread has its own buffers and its own connection, so it opens the table and closes the
    // connection itself. Its insert is not checked here; the fetch after the join shows whether it
    // arrived.
    std::thread other([] {
        TPARTHDR.open();
        TPARTHDR.clear();
        TPH.SiteID = "B";
        TPH.Sys = 1;
        TPH.TrNo = "theirs";
        TPARTHDR.insert();
        af::close_connection();
    });
    other.join();
    TPARTHDR.clear();
    TPH.SiteID = "B";
    TPH.Sys = 1;
    // Four rows of the reading are still unread. If that reading held this connection to an older
    // state of the database, the new row would be missing here.
    ASSERT_TRUE(TPARTHDR.fetch("PK"));
    EXPECT_EQ(TPH.TrNo, "theirs");
}

TEST_P(Dictionary, EqualKeyValuesAndNoDateNeitherSkipNorRepeat) {
    // Date 0 is stored as no date and sorts before every date.
    add("A", 1, "x1", "0", 77001);
    add("A", 2, "x2", "0", 0);
    add("A", 3, "x3", "0", 77000);
    add("A", 4, "x4", "0", 77000);
    add("A", 5, "x5", "0", 0);
    TPARTHDR.clear();
    TPARTHDR.set("DateKey");
    std::vector<std::string> seen;
    while (TPARTHDR.next()) seen.push_back(TPH.TrNo.str());
    // Equal dates are ordered by the primary key: x2 before x5 and x3 before x4, by their Sys.
    // Left to themselves the engines disagree on NULL, which SQLite sorts first and PostgreSQL
    // last, so this order has to be asked for.
    EXPECT_EQ(seen, (std::vector<std::string>{"x2", "x5", "x3", "x4", "x1"}));
    EXPECT_EQ(
        af::connection().query_value("SELECT COUNT(*) FROM DBA.TPARTHDR WHERE TrDate IS NULL")->as_int(), 2);
    // Both rows of 77000 are found by a date literal, which shows that the column holds a real
    // date and not the number.
    EXPECT_EQ(af::connection()
                  .query_value("SELECT COUNT(*) FROM DBA.TPARTHDR WHERE TrDate = '2011-10-23'")
                  ->as_int(),
              2);
}

TEST_P(Dictionary, AutoNumberTakesTheNextFreeValueWithinTheLeadingKey) {
    add("A", 7, "a", "0");
    add("B", 3, "b", "0");
    TPARTHDR.clear();
    TPH.SiteID = "A";
    // The number is one above the highest of the same site: A has 7 and gets 8, untouched by B's 3
    // and without filling the gap from 1 to 6. SiteID must be set before the call.
    TPARTHDR.access().prime_autonumber();
    EXPECT_EQ(TPH.Sys, 8);
    TPH.SiteID = "C";
    TPARTHDR.access().prime_autonumber();
    // C has no rows and starts at 1; the 8 left in the buffer from the call before is overwritten.
    EXPECT_EQ(TPH.Sys, 1);
}

TEST_P(Dictionary, RelationDeleteTakesSideRowsInOneTransaction) {
    add("A", 1, "a", "0");
    add("A", 2, "b", "0");
    for (int i = 1; i <= 3; ++i) {
        TPARTDTL.clear();
        TPD.SiteID = "A";
        TPD.Sys = i <= 2 ? 1 : 2;
        TPD.No_ = i;
        ASSERT_EQ(TPARTDTL.insert(), af::Level::Benign) << af::FILEERROR();
    }
    TPARTHDR.clear();
    TPH.SiteID = "A";
    TPH.Sys = 1;
    // remove works on the record in the buffer, so the header is read first.
    ASSERT_TRUE(TPARTHDR.fetch("PK"));
    EXPECT_EQ(TPARTHDR.relate().remove(), af::Level::Benign);
    EXPECT_EQ(af::connection().query_value("SELECT COUNT(*) FROM DBA.TPARTDTL")->as_int(), 1);
    EXPECT_EQ(af::connection().query_value("SELECT COUNT(*) FROM DBA.TPARTHDR")->as_int(), 1);
}

// Adds helpers for kinds and their notes to the same fixture; the parts still come from add, which
// always writes type SI.
class KindDelete : public Dictionary {
  protected:
    // Writes a kind and its notes, numbered 1 to notes, straight by SQL. The code doubles as the
    // name.
    static void kind(const char* k, int notes) {
        auto& c = af::connection();
        c.execute("INSERT INTO DBA.TPARTKIND (Kind, Name) VALUES (?, ?)", {std::string(k), std::string(k)});
        for (int i = 1; i <= notes; ++i)
            c.execute("INSERT INTO DBA.TPARTKINDNOTE (Kind, No_) VALUES (?, ?)",
                      {std::string(k), rt::Value::from_int(i)});
    }
    // Table and column go into the text as they are, only the value is bound; a part keeps its
    // kind in TrType, hence the column argument.
    static long rows(const std::string& table, const char* kind_column, const char* k) {
        return static_cast<long>(
            af::connection()
                .query_value("SELECT COUNT(*) FROM DBA." + table + " WHERE " + kind_column + " = ?",
                             {std::string(k)})
                ->as_int());
    }
    static af::Level remove(const char* k, bool report) {
        TPARTKIND.open();
        TPARTKIND.clear();
        TPK.Kind = k;
        // EXPECT and not ASSERT, since ASSERT can only be used in a function returning void.
        EXPECT_TRUE(TPARTKIND.fetch("PK"));
        // The level is kept across close so that it can be returned; the refusal test also reads
        // the error code and text after that close.
        af::Level l = TPARTKIND.relate().remove(report);
        TPARTKIND.close();
        return l;
    }
};

TEST_P(KindDelete, ANamedRowIsRefusedWithTheCountAndItsSideRowsStay) {
    struct Case {
        int parts;
        const char* message;
    } cases[] = {{1, "Cannot delete: 1 part is of this kind."},
                 {3, "Cannot delete: 3 parts are of this kind."}};
    af::ErrorClass errors;
    std::vector<af::ErrorClass::Shown> shown;
    errors.set_sink([&](const af::ErrorClass::Shown& s) { shown.push_back(s); });
    TPARTKIND.access().use_errors(&errors);
    kind("SI", 2);
    int sys = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parts);
        // sys carries over from case to case: the first adds part 1, the second only parts 2 and
        // 3, which makes three. The refused kind is still there for the second case.
        for (; sys < c.parts; ++sys) add("A", sys + 1, "n", "0");
        shown.clear();
        EXPECT_EQ(remove("SI", true), af::Level::Notify);
        EXPECT_EQ(af::ERRORCODE(), af::errc::kDeleteRefused);
        EXPECT_EQ(af::ERROR_TEXT(), c.message);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].title, "Delete Refused");
        EXPECT_EQ(shown[0].text, c.message);
        // Nothing may have gone, the notes included: a cascade run ahead of the refusal would show
        // up here.
        EXPECT_EQ(rows("TPARTKIND", "Kind", "SI"), 1);
        EXPECT_EQ(rows("TPARTKINDNOTE", "Kind", "SI"), 2);
        EXPECT_EQ(rows("TPARTHDR", "TrType", "SI"), c.parts);
    }
    TPARTKIND.access().use_errors(nullptr);
}

TEST_P(KindDelete, AnUnusedRowTakesItsSideRowsAndNoOthers) {
    kind("CN", 3);
    // A second kind with a note and a part in use, so that a delete reaching beyond CN would be
    // noticed.
    kind("SI", 1);
    add("A", 1, "n", "0");  // of kind SI
    EXPECT_EQ(remove("CN", false), af::Level::Benign) << af::ERROR_TEXT();
    EXPECT_EQ(rows("TPARTKIND", "Kind", "CN"), 0);
    EXPECT_EQ(rows("TPARTKINDNOTE", "Kind", "CN"), 0);
    EXPECT_EQ(rows("TPARTKINDNOTE", "Kind", "SI"), 1);
    EXPECT_EQ(rows("TPARTHDR", "TrType", "SI"), 1);
}

TEST_P(Dictionary, TriggerKeepsUpkeepAndViewReadsLikeATable) {
    add("A", 1, "a", "0");
    add("B", 1, "b", "0");
    for (int i = 1; i <= 3; ++i) {
        TPARTDTL.clear();
        TPD.SiteID = i < 3 ? "A" : "B";
        TPD.Sys = 1;
        TPD.No_ = i;
        ASSERT_EQ(TPARTDTL.insert(), af::Level::Benign) << af::FILEERROR();
    }
    // A line written by SQL text counts as well.
    af::connection().execute("INSERT INTO DBA.TPARTDTL (SiteID, Sys, No_, Text) VALUES ('A', 1, 9, 'sql')");
    TPARTHDR.clear();
    TPH.SiteID = "A";
    TPH.Sys = 1;
    // The trigger changes the row in the database and not the buffer, so the header has to be read
    // before its Flag is looked at.
    ASSERT_TRUE(TPARTHDR.fetch("PK"));
    EXPECT_EQ(TPH.Flag, 3);

    VTPARTLINES.open();
    VTPARTLINES.clear();
    VTPARTLINES.set("PK");
    std::vector<std::pair<std::string, int>> seen;
    while (VTPARTLINES.next()) seen.emplace_back(VTL.SiteID.str(), VTL.Lines);
    // The view counts the stored lines afresh and must agree with the trigger's count for A.
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, int>>{{"A", 3}, {"B", 1}}));
    EXPECT_NE(VTPARTLINES.try_insert(), af::Level::Benign);  // a view is never written
}

TEST_P(Dictionary, UpgradeRunsEachMigrationOnce) {
    // Static, because the migration stays registered when the test is over and a later upgrade may
    // still call it.
    static int runs = 0;
    af::add_migration({9001, "mark the rows", [](db::Connection& c) {
                           ++runs;
                           c.execute("UPDATE DBA.TPARTHDR SET Flag = 7");
                       }});
    // A database that has not seen the migration yet.
    dbtest::TestDatabase fresh(GetParam());
    af::set_database(fresh.setting());
    // Set back for each engine, as the counter outlives a single run of the test.
    runs = 0;
    auto& conn = af::connection();
    af::upgrade_schema(conn);
    conn.execute("INSERT INTO DBA.TPARTHDR (SiteID, Sys, Flag) VALUES ('A', 1, 0)");
    af::upgrade_schema(conn);
    EXPECT_EQ(runs, 1);
    // It ran on the empty table, before the row came.
    EXPECT_EQ(conn.query_value("SELECT Flag FROM DBA.TPARTHDR")->as_int(), 0);
    // Closed before fresh leaves scope, and the fixture's setting is put back for TearDown.
    af::close_connection();
    af::set_database(setting_);
}

// The index's definition as the engine keeps it, in small letters; empty without one.
std::string index_text(db::Connection& conn, const std::string& name) {
    // SQLite keeps the index's statement with its name as written. PostgreSQL folds unquoted names
    // to small letters, so the name is looked up that way.
    auto v =
        conn.engine() == db::Engine::SQLite
            ? conn.query_value("SELECT sql FROM sqlite_master WHERE type = 'index' AND name = ?",
                               {rt::Value::from_text(name)})
            : conn.query_value("SELECT indexdef FROM pg_indexes WHERE schemaname = 'dba' AND indexname = ?",
                               {rt::Value::from_text(rt::lower(name))});
    return v && !v->is_null() ? rt::lower(v->as_text()) : std::string();
}

// Each of the texts in turn, one after the other.
bool in_order(const std::string& text, const std::vector<std::string>& parts) {
    size_t at = 0;
    for (const auto& p : parts) {
        // Each search starts behind the last hit, so a name listed twice must occur twice: "trno",
        // "trno" needs the folded column and the plain one. An empty list is always met.
        at = text.find(p, at);
        if (at == std::string::npos) return false;
        at += p.size();
    }
    return true;
}

TEST_P(Dictionary, AKeysTextIsFoldedAfterTheColumnsBeforeItAndAnExistingDatabaseGetsTheIndex) {
    auto& conn = af::connection();
    struct Case {
        const char* index;
        std::vector<std::string> columns;  // empty: no such index
    };
    // A folded index starts with the columns before the text, then has the text in lower(), the
    // text as it is, and the primary key. Flag comes first and unfolded, while the one-column key
    // No_ begins with lower( at once.
    const Case cases[] = {
        {"TPARTHDR_Flag_No_ci", {"(flag", "lower(", "trno", "trno", "siteid", "sys"}},
        {"TPARTHDR_Flag_Type_ci", {"(flag", "lower(", "trtype", "trtype", "siteid", "sys"}},
        {"TPARTHDR_Flag_No", {"(flag", "trno", "siteid", "sys"}},
        // Read without regard to case only: no plain index.
        {"TPARTHDR_Flag_Type", {}},
        {"TPARTHDR_No__ci", {"(lower(", "trno", "trno", "siteid", "sys"}},
    };
    // The first pass sees the indexes SetUp made. The folded ones are then dropped and the upgrade
    // repeated, so the second pass sees those made in an existing database.
    for (int pass = 0; pass < 2; ++pass) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.index) + (pass ? " after the upgrade" : ""));
            const std::string text = index_text(conn, c.index);
            if (c.columns.empty())
                EXPECT_EQ(text, "");
            else
                EXPECT_TRUE(in_order(text, c.columns)) << text;
        }
        // A database made before the folded indexes: the upgrade makes them.
        for (const Case& c : cases)
            if (!c.columns.empty() && std::string(c.index).ends_with("_ci"))
                conn.execute("DROP INDEX DBA." + std::string(c.index));
        af::upgrade_schema(conn);
    }
}

TEST_P(Dictionary, EndingAtTheStopDialogRollsBackTheThreadsWork) {
    headless::Ui ui;
    // This runs on a thread of its own, with its own connection, which waits in stop until the
    // test answers.
    ui.start([] {
        TPARTHDR.open();
        db::Transaction tx(af::connection());
        TPARTHDR.clear();
        TPH.SiteID = "A";
        TPH.Sys = 1;
        TPARTHDR.insert();
        rt::stop("The driver failed");  // the user ends here
        tx.commit();
    });
    ASSERT_TRUE(ui.has_message());
    EXPECT_TRUE(ui.message().stop);
    // Abort ends the thread inside stop: commit is never reached, and the transaction is given up
    // as the thread's work is unwound.
    ui.answer(rt::Button::Abort);
    EXPECT_TRUE(ui.finished());
    EXPECT_EQ(af::connection().query_value("SELECT COUNT(*) FROM DBA.TPARTHDR")->as_int(), 0);
}

TEST_P(Dictionary, AliasHasItsOwnBuffer) {
    add("A", 1, "first", "0");
    add("A", 2, "second", "0");
    TPARTHDR.clear();
    TPH.SiteID = "A";
    TPH.Sys = 1;
    ASSERT_TRUE(TPARTHDR.fetch("PK"));
    // SetUp opens only TPARTHDR and TPARTDTL, so the alias is opened here.
    TPARTHDR2.open();
    TPH2.SiteID = "A";
    TPH2.Sys = 2;
    ASSERT_TRUE(TPARTHDR2.fetch("PK"));
    // Checked after the second fetch, which would have replaced "first" if the two shared a
    // buffer.
    EXPECT_EQ(TPH.TrNo, "first");
    EXPECT_EQ(TPH2.TrNo, "second");
}

TEST_P(Dictionary, BuffersBelongToTheirThread) {
    add("A", 1, "main", "0");
    // Differs from the stored "main", so a shared buffer would be seen in both directions.
    TPH.TrNo = "main thread";
    std::string seen_there;
    std::thread t([&] {
        seen_there = TPH.TrNo.str();  // a fresh buffer
        TPARTHDR.open();
        TPH.SiteID = "A";
        TPH.Sys = 1;
        if (TPARTHDR.fetch("PK")) seen_there += "|" + TPH.TrNo.str();
        af::close_connection();
    });
    t.join();
    // Nothing stands before the bar because the thread's buffer began empty; "main" after it was
    // read from the table.
    EXPECT_EQ(seen_there, "|main");
    EXPECT_EQ(TPH.TrNo, "main thread");
}

TEST_P(Dictionary, TwoThreadsTakingRunNumbersNeverShareOne) {
    constexpr int kPerThread = 40;
    // Sized up front with one list per thread; each thread writes only to its own, so no lock is
    // needed.
    std::vector<std::vector<rt::LONG>> taken(4);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            TPARTHDR.open();
            for (int i = 0; i < kPerThread; ++i) {
                // The callback supplies the site, the leading part of the key, so all threads
                // compete for Sys within RUN.
                rt::LONG n = af::take_run_number(TPARTHDR, "Sys", [] { TPH.SiteID = "RUN"; });
                taken[t].push_back(n);
            }
            af::close_connection();
        });
    for (auto& th : threads) th.join();
    std::set<rt::LONG> all;
    for (auto& v : taken)
        for (auto n : v) {
            EXPECT_GT(n, 0);
            all.insert(n);
        }
    // A set drops duplicates, so 4 times 40 numbers make 160 entries only if no two are equal.
    EXPECT_EQ(all.size(), 4u * kPerThread);
}

// Runs every test once per engine, with the engine's name as the ending of the test's name.
INSTANTIATE_TEST_SUITE_P(Engines, Dictionary, ::testing::ValuesIn(dbtest::test_engines()),
                         [](const auto& info) { return info.param; });
// GoogleTest instantiates each suite by itself; deriving from Dictionary does not hand its engines
// on.
INSTANTIATE_TEST_SUITE_P(Engines, KindDelete, ::testing::ValuesIn(dbtest::test_engines()),
                         [](const auto& info) { return info.param; });

}  // namespace
