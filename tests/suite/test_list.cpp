// The list class and the list shell as a user meets them through the headless
// UI: opening, picking, the update form and what the list reads afterwards,
// sorting, locating, linked lists, reloads from outside and the saved column
// layout. Small tables declared here; every case runs on each engine.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include <unistd.h>

#include <filesystem>
#include <memory>

#include "appframe/filemanager.h"
#include "appframe/iniclass.h"
#include "appframe/schema.h"
#include "appframe/windowmanager.h"
#include "db/connection.h"
#include "runtime/ini.h"
#include "suite/form_procedure.h"
#include "suite/globals.h"
#include "suite/list_procedure.h"
#include "suite/request.h"
#include "suite/vxmsql1.h"
#include "support/db_fixture.h"
#include "support/headless_ui.h"

namespace {

// The date is a LONG in the record; the table definition declares it with date(), and the list
// draws it through a date picture.
struct Doc_Record {
    rt::LONG Id = 0;
    rt::CSTRING<11> Code;
    rt::CSTRING<31> Name;
    rt::LONG DocDate = 0;
    rt::CSTRING<6> GroupId;
};

// The static local is built on the first call, so the registration and the table object share one
// definition whatever the order of static initialisation. Name and DocDate have keys and Code has
// none, which makes an order by Code a different path in the sorting tests.
const af::TableDef& DOC_def() {
    using R = Doc_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("TLISTDOC", "TLD");
        d.field<&R::Id>("Id")
            .field<&R::Code>("Code")
            .field<&R::Name>("Name")
            .date<&R::DocDate>("DocDate")
            .field<&R::GroupId>("GroupId")
            .key("PK", {"Id"}, af::kPrimary)
            .key("NameKey", {"Name"})
            .key("DateKey", {"DocDate"});
        return d;
    }();
    return def;
}

// A line belongs to a document through DocId; the test of linked lists joins DocId to the
// document's Id.
struct Line_Record {
    rt::LONG DocId = 0;
    rt::LONG LineNo = 0;
    rt::CSTRING<21> Text;
};

// The key starts with DocId, so the lines of one document lie together in line order.
const af::TableDef& LINE_def() {
    using R = Line_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("TLISTLINE", "TLL");
        d.field<&R::DocId>("DocId").field<&R::LineNo>("LineNo").field<&R::Text>("Text").key(
            "PK", {"DocId", "LineNo"}, af::kPrimary);
        return d;
    }();
    return def;
}

// Joined to documents by GroupId. The tests also use a document whose group has no row here.
struct Group_Record {
    rt::CSTRING<6> GroupId;
    rt::CSTRING<21> Title;
};

const af::TableDef& GROUP_def() {
    using R = Group_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("TLISTGRP", "TLG");
        d.field<&R::GroupId>("GroupId").field<&R::Title>("Title").key("PK", {"GroupId"}, af::kPrimary);
        return d;
    }();
    return def;
}

// Registered before main runs, so that upgrade_schema in SetUp finds the three definitions. The
// tests insert into these tables without creating them.
const af::Register kRegDoc(DOC_def());
const af::Register kRegLine(LINE_def());
const af::Register kRegGroup(GROUP_def());

}  // namespace

// Declared outside the unnamed namespace. TLISTDOC is the table object and TLD its record buffer;
// the list, the form and the tests share that one buffer, which is how a form receives the current
// record.
DEBKO_TABLE(TLISTDOC, Doc_Record, TLD, DOC_def);
DEBKO_TABLE(TLISTLINE, Line_Record, TLL, LINE_def);
DEBKO_TABLE(TLISTGRP, Group_Record, TLG, GROUP_def);

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using Rows = std::vector<std::vector<std::string>>;

// What the stand-in update form saw and does: it copies the request, clears
// both globals, works on the current record and answers as told.
struct FakeForm {
    // One entry per call: the request the form was given, and the Id in the buffer at that moment.
    struct Call {
        int request;
        int id;
    };
    std::vector<Call> calls;
    // Gets the request and returns the answer. Left empty, the form answers RequestCancelled.
    std::function<rt::BYTE(rt::BYTE)> act;

    void operator()() {
        // The request must be read before it is cleared, and the Id is recorded before act can
        // change the buffer. The response is written last, after act has done its work on the
        // table.
        rt::BYTE req = suite::GLOBALREQUEST();
        suite::GLOBALREQUEST() = 0;
        suite::GLOBALRESPONSE() = 0;
        calls.push_back({req, TLD.Id});
        suite::GLOBALRESPONSE() = act ? act(req) : suite::RequestCancelled;
    }
};

// The basic window that tests adjust before running it. The pointer is captured as it is, so the
// form must outlive the window; with a null pointer the window has no form of its own.
suite::ListWindow doc_window(FakeForm* form) {
    suite::ListWindow w;
    w.procedure = "TestDocList";
    w.caption = "Documents";
    w.first().table = &TLISTDOC;
    w.first().format = "40L(2)|M~Code~@s10@80L(2)|M~Name~@s30@44L(2)|M~Date~@d6-@";
    // Matched by position with the three segments of the format string, so a test that changes one
    // must change the other.
    w.first().columns = {{"TLD:Code"}, {"TLD:Name"}, {"TLD:DocDate"}};
    // Read with each row but not shown, which lets hooks look at TLD.GroupId.
    w.first().carried = {"TLD:GroupId"};
    w.sorts = {{"Code", "TLD:Code"}, {"Name", "TLD:Name"}, {"Date", "TLD:DocDate"}};
    // The page size behind the row counts and page contents expected throughout these tests.
    w.first().rows = 5;
    if (form) w.form = [form] { (*form)(); };
    return w;
}

class ListTest : public ::testing::TestWithParam<std::string> {
  protected:
    // The order matters: the database must be chosen before the schema is brought up to date on
    // its connection, and the INI directory must be set before the INI file is opened.
    void SetUp() override {
        setting_ = dbtest::make_database(GetParam());
        af::set_database(setting_);
        af::upgrade_schema(af::connection());
        // The framework gets the addresses of the suite's own request and response, so both sides
        // read and write the same two variables.
        af::set_request_globals({&suite::GLOBALREQUEST, &suite::GLOBALRESPONSE});
        af::TableBase::install_field_resolver();
        // The process id keeps test processes running side by side apart, and the counter
        // separates the tests within one process. Without that, a column layout saved by one test
        // could turn up in another.
        ini_dir_ = std::filesystem::temp_directory_path() /
                   ("debko-list-ini-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        std::filesystem::create_directories(ini_dir_);
        rt::IniFiles::set_directory(ini_dir_.string());
        ini_.INIT("debko.INI");
        // What is handed over is the address of the pointer, not the pointer, so it has to be a
        // member that lives as long as the test.
        ini_ptr_ = &ini_;
        af::set_library_references({nullptr, &ini_ptr_, nullptr});
    }
    // Undone in reverse: the references go while ini_ still exists, and the connection is closed
    // before its database is dropped.
    void TearDown() override {
        af::set_library_references({});
        af::close_connection();
        dbtest::drop_database(setting_);
        std::filesystem::remove_all(ini_dir_);
    }

    static void add_doc(int id, const std::string& code, const std::string& name,
                        const std::string& date = "", const std::string& group = "G1") {
        // An empty date becomes null, not an empty text.
        rt::Value d = date.empty() ? rt::Value() : rt::Value(date);
        af::connection().execute(
            "INSERT INTO DBA.TLISTDOC (Id, Code, Name, DocDate, GroupId) VALUES (?, ?, ?, ?, ?)",
            {id, code, name, d, group});
    }
    static void add_line(int doc, int line, const std::string& text) {
        af::connection().execute("INSERT INTO DBA.TLISTLINE (DocId, LineNo, Text) VALUES (?, ?, ?)",
                                 {doc, line, text});
    }
    // Documents D01..Dnn named backwards, so code order and name order differ.
    static void add_docs(int n) {
        // One transaction around the whole set, so the documents appear together.
        db::Transaction tx(af::connection());
        for (int i = 1; i <= n; ++i) {
            char code[8], name[8];
            std::snprintf(code, sizeof code, "D%02d", i);
            // With n = 12 document 1 is D01 and N12, and document 12 is D12 and N01. The number
            // also becomes the day in January 2024, so n must stay at or below 31.
            std::snprintf(name, sizeof name, "N%02d", n + 1 - i);
            add_doc(i, code, name, "2024-01-" + std::string(i < 10 ? "0" : "") + std::to_string(i));
        }
        tx.commit();
    }
    // The code of the highlighted row.
    static std::string highlighted(const headless::Ui& ui) {
        const auto& l = ui.control("?LIST");
        auto rows = ui.rows("?LIST");
        // selected and first_row count on the same scale, so their difference is the index within
        // the visible rows. An empty list or a selection outside the page gives "(none)".
        long at = l.selected - l.first_row;
        return at >= 0 && at < static_cast<long>(rows.size()) ? rows[at][0] : std::string("(none)");
    }
    // c counts from 0, while the column numbers given to header_click and move_column count from
    // 1.
    static std::vector<std::string> column(const headless::Ui& ui, int c) {
        std::vector<std::string> out;
        for (auto& r : ui.rows("?LIST")) out.push_back(r.at(c));
        return out;
    }

    std::string setting_;
    std::filesystem::path ini_dir_;
    af::INIClass ini_;
    af::INIClass* ini_ptr_ = nullptr;
    static inline int counter_ = 0;
};

// ---- opening and paging -------------------------------------------------------------------------

TEST_P(ListTest, OpensOnThePageItShowsAndPagesThroughTheRest) {
    add_docs(12);
    suite::ListWindow w = doc_window(nullptr);
    // The counter runs on across lists, so tests compare differences.
    long before = af::ListView::rows_read_total();
    headless::Ui ui;
    ui.start([&] { suite::ListProcedure(w).run(); });
    EXPECT_EQ(ui.caption(), "Documents");
    EXPECT_THAT(column(ui, 0), ElementsAre("D01", "D02", "D03", "D04", "D05"));
    EXPECT_EQ(ui.control("?LIST").selected, 1);
    // Opening costs just the page: five rows read, although twelve exist.
    EXPECT_EQ(af::ListView::rows_read_total() - before, 5);

    ui.scroll("?LIST", rt::event::PageDown);
    EXPECT_THAT(column(ui, 0), ElementsAre("D06", "D07", "D08", "D09", "D10"));
    ui.scroll("?LIST", rt::event::PageDown);  // two rows remain: the page ends with the last row
    EXPECT_THAT(column(ui, 0), ElementsAre("D08", "D09", "D10", "D11", "D12"));
    // One page up from D08 shows the five rows before it, so the pages do not fall on the same
    // boundaries as on the way down.
    ui.scroll("?LIST", rt::event::PageUp);
    EXPECT_THAT(column(ui, 0), ElementsAre("D03", "D04", "D05", "D06", "D07"));
    ui.scroll("?LIST", rt::event::ScrollBottom);
    EXPECT_THAT(column(ui, 0), ElementsAre("D08", "D09", "D10", "D11", "D12"));
    // The jump to the bottom also moves the highlight to the last row.
    EXPECT_EQ(ui.control("?LIST").selected, 5);
    ui.scroll("?LIST", rt::event::ScrollDown);  // at the end nothing moves
    EXPECT_THAT(column(ui, 0), ElementsAre("D08", "D09", "D10", "D11", "D12"));
    ui.scroll("?LIST", rt::event::ScrollTop);
    // ScrollUp moves the highlight within the page first. It has to stand on row 1 for the next
    // step to test the top edge.
    ui.pick_row("?LIST", 1);
    ui.scroll("?LIST", rt::event::ScrollUp);  // at the top nothing moves either
    EXPECT_THAT(column(ui, 0), ElementsAre("D01", "D02", "D03", "D04", "D05"));
    // Dates show through the column's picture.
    EXPECT_EQ(ui.rows("?LIST")[0][2], "01-01-2024");
    ui.press("?EXIT");
    EXPECT_TRUE(ui.finished());
}

// The pager tells where the rows in view stand, and only what the list knows:
// no position after a jump that skipped rows, no total before both ends were seen.
TEST_P(ListTest, ThePagerTellsOnlyWhatTheListKnows) {
    // A first of 0 says that the position is unknown, and a total of -1 that the number of rows is
    // unknown.
    struct Step {
        const char* what;
        std::function<void(headless::Ui&)> act;
        long first, count;
        bool before, after;
        long total;
    };
    // Makes a step out of a scroll event.
    auto scroll = [](int event) { return [event](headless::Ui& ui) { ui.scroll("?LIST", event); }; };
    // The steps run in one window, and each starts where the one before ended. Paging down to the
    // end gives a known position, so the total follows: first 8 and five rows make 12. After the
    // jump to the bottom the last row is in view too, but the position is lost and so is the
    // total.
    const std::vector<Step> steps = {
        {"opened", [](headless::Ui&) {}, 1, 5, false, true, -1},
        {"page down", scroll(rt::event::PageDown), 6, 5, true, true, -1},
        {"page down to the end", scroll(rt::event::PageDown), 8, 5, true, false, 12},
        {"page up", scroll(rt::event::PageUp), 3, 5, true, true, -1},
        {"to the bottom", scroll(rt::event::ScrollBottom), 0, 5, true, false, -1},
        {"located", [](headless::Ui& ui) { ui.type("?LOCATOR", "D04"); }, 0, 5, true, true, -1},
        {"to the top", scroll(rt::event::ScrollTop), 1, 5, false, true, -1},
        {"a row down past the page",
         [](headless::Ui& ui) {
             ui.pick_row("?LIST", 5);
             ui.scroll("?LIST", rt::event::ScrollDown);
         },
         2, 5, true, true, -1},
    };
    add_docs(12);
    suite::ListWindow w = doc_window(nullptr);
    headless::Ui ui;
    ui.start([&] { suite::ListProcedure(w).run(); });
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act(ui);
        const auto& pager = ui.control("?LIST").pager;
        ASSERT_TRUE(pager.has_value());
        EXPECT_EQ(pager->first, s.first);
        EXPECT_EQ(pager->count, s.count);
        EXPECT_EQ(pager->more_before, s.before);
        EXPECT_EQ(pager->more_after, s.after);
        EXPECT_EQ(pager->total, s.total);
        // Codes are numbered like positions, so a first of 6 must come with D06 in the top row.
        // Steps without a known position have nothing to compare.
        if (s.first > 0)
            EXPECT_EQ(column(ui, 0).front(),
                      "D" + std::string(s.first < 10 ? "0" : "") + std::to_string(s.first));
    }
    ui.close();

    // A table that fits one page, and an empty one, are known whole.
    for (int rows : {5, 0}) {
        SCOPED_TRACE(rows);
        af::connection().execute("DELETE FROM DBA.TLISTDOC");
        add_docs(rows);
        headless::Ui small;
        small.start([&] { suite::ListProcedure(w).run(); });
        const auto& pager = small.control("?LIST").pager;
        ASSERT_TRUE(pager.has_value());
        // An empty list has first 0 and total 0. That total is known, unlike the -1 above.
        EXPECT_EQ(pager->first, rows ? 1 : 0);
        EXPECT_EQ(pager->count, rows);
        EXPECT_FALSE(pager->more_before);
        EXPECT_FALSE(pager->more_after);
        EXPECT_EQ(pager->total, rows);
        small.close();
    }
}

TEST_P(ListTest, FilterWithAQuotedValueShowsItsRows) {
    add_doc(1, "A", "O'Brien");
    add_doc(2, "B", "OBrien");
    // Contains two quotes as data. It would match in place of the first name if the value were
    // quoted twice.
    add_doc(3, "C", "O''Brien");
    suite::ListWindow w = doc_window(nullptr);
    // quote() supplies the quotation marks and doubles the one inside, so the value can be joined
    // to the filter text.
    w.first().filter = "TLD.\"NAME\" = " + db::quote("O'Brien");
    headless::Ui ui;
    ui.start([&] { suite::ListProcedure(w).run(); });
    EXPECT_THAT(column(ui, 1), ElementsAre("O'Brien"));
    ui.close();
}

TEST_P(ListTest, JoinedTableFieldsShowAndFilterByTheirPrefix) {
    af::connection().execute(
        "INSERT INTO DBA.TLISTGRP (GroupId, Title) VALUES ('G1', 'Retail'), ('G2', 'Export')");
    add_doc(1, "A", "one", "", "G1");
    add_doc(2, "B", "two", "", "G2");
    add_doc(3, "C", "three", "", "G9");  // no group row: shown with an empty title
    suite::ListWindow w = doc_window(nullptr);
    w.first().format = "40L(2)|M~Code~@s10@80L(2)|M~Group~@s20@";
    w.first().columns = {{"TLD:Code"}, {"TLG:Title"}};
    // Each pair names the joined table's field first and the list's own field second. The join
    // keeps documents without a partner.
    w.first().joins = {{&TLISTGRP, {{"TLG:GroupId", "TLD:GroupId"}}}};
    headless::Ui ui;
    ui.start([&] { suite::ListProcedure(w).run(); });
    EXPECT_EQ(ui.rows("?LIST"), (Rows{{"A", "Retail"}, {"B", "Export"}, {"C", ""}}));
    ui.close();

    // A filter on a joined column also drops the document without a group, as its title is not
    // 'Export'.
    w.first().filter = "tlg.\"title\" = 'Export'";  // column names match whatever their case
    ui.start([&] { suite::ListProcedure(w).run(); });
    EXPECT_EQ(ui.rows("?LIST"), (Rows{{"B", "Export"}}));
    ui.close();

    // A filter may ask the database about other tables of owner DBA.
    w.first().filter = "TLD.GroupId NOT IN (SELECT G.GroupId FROM DBA.TLISTGRP G WHERE G.Title = 'Export')";
    // The subquery yields G2, so B goes. C stays because its G9 is not in that result, although no
    // such group exists.
    ui.start([&] { suite::ListProcedure(w).run(); });
    EXPECT_EQ(ui.rows("?LIST"), (Rows{{"A", "Retail"}, {"C", ""}}));
    ui.close();
}

// ---- requests: changing, picking --------------------------------------------------------------

// The shell's hooks come at their moments: on_open before the lists read, and
// on_close once however the window ends.
TEST_P(ListTest, OpenComesBeforeTheRowsAndCloseOnceWhateverTheAnswer) {
    struct Case {
        const char* name;
        rt::BYTE opened_with;
        std::function<void(headless::Ui&)> end;
        rt::BYTE response;
    };
    const Case cases[] = {
        {"Exit", 0, [](headless::Ui& ui) { ui.press("?EXIT"); }, suite::RequestCancelled},
        {"close box", 0, [](headless::Ui& ui) { ui.close(); }, suite::RequestCancelled},
        {"picked", suite::SelectRecord, [](headless::Ui& ui) { ui.double_click("?LIST", 2); },
         suite::RequestCompleted},
    };
    add_docs(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        suite::ListWindow w = doc_window(nullptr);
        long rows_at_open = -1;
        int closes = 0;
        rt::BYTE response = 0;
        headless::Ui ui;
        // The request is set inside the started procedure, just before the list procedure takes
        // it, and the response is read once run() has returned. A calling procedure would do the
        // same.
        ui.start([&] {
            suite::GLOBALREQUEST() = c.opened_with;
            suite::ListProcedure p(w);
            // 0 records at this moment shows that nothing has been read yet, although three
            // documents exist.
            p.on_open([&](suite::ListProcedure& l) { rows_at_open = l.list().records(); });
            p.on_close([&](suite::ListProcedure&) { ++closes; });
            p.run();
            response = suite::GLOBALRESPONSE();
        });
        EXPECT_EQ(rows_at_open, 0);
        // Checked while the window is still open, so that the count of 1 below can come only from
        // its end.
        EXPECT_EQ(closes, 0);
        c.end(ui);
        EXPECT_TRUE(ui.finished());
        EXPECT_EQ(closes, 1);
        EXPECT_EQ(response, c.response);
    }
}

struct OpenCase {
    const char* name;
    rt::BYTE opened_with;
    bool double_click;  // else Enter on the list
    int form_request;   // what the form was called with, 0 for not called
    bool picked;        // the window closed with the row picked
};

TEST_P(ListTest, DoubleClickAndEnterDependOnTheRequest) {
    const OpenCase cases[] = {
        {"plain list, double-click changes", 0, true, suite::ChangeRecord, false},
        {"plain list, Enter does nothing", 0, false, 0, false},
        {"picker, double-click picks", suite::SelectRecord, true, 0, true},
        {"picker, Enter changes", suite::SelectRecord, false, suite::ChangeRecord, false},
    };
    add_docs(3);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeForm form;
        suite::ListWindow w = doc_window(&form);
        rt::BYTE response = 0;
        int in_buffer = 0;
        int globals_at_start = -1;
        headless::Ui ui;
        ui.start([&] {
            suite::GLOBALREQUEST() = c.opened_with;
            // A leftover answer from some earlier window. It must be gone before the procedure's
            // own hook runs.
            suite::GLOBALRESPONSE() = 7;
            suite::ListProcedure p(w);
            p.on_open([&](suite::ListProcedure&) {
                globals_at_start = suite::GLOBALREQUEST() + suite::GLOBALRESPONSE();
            });
            p.run();
            response = suite::GLOBALRESPONSE();
            // The buffer as a caller finds it after the window has closed.
            in_buffer = TLD.Id;
        });
        // The sum of two unsigned bytes is 0 only when both have been cleared.
        EXPECT_EQ(globals_at_start, 0);
        // The Select button is there for a picker and hidden in a plain list.
        EXPECT_EQ(ui.control("?SELECT").hidden, c.opened_with != suite::SelectRecord);
        if (c.double_click) {
            ui.double_click("?LIST", 2);
        } else {
            ui.pick_row("?LIST", 2);
            ui.key("?LIST", rt::key::Enter);
        }
        if (c.form_request) {
            ASSERT_EQ(form.calls.size(), 1u);
            EXPECT_EQ(form.calls[0].request, c.form_request);
            EXPECT_EQ(form.calls[0].id, 2);  // the highlighted row is the current record
        } else {
            EXPECT_TRUE(form.calls.empty());
        }
        EXPECT_EQ(ui.finished(), c.picked);
        // Without a pick the window is still open, and it has to end before the response can be
        // read.
        if (!c.picked) ui.press("?EXIT");
        EXPECT_EQ(response, c.picked ? suite::RequestCompleted : suite::RequestCancelled);
        if (c.picked) {
            // A pick hands over the record itself: the caller reads it from TLD.
            EXPECT_EQ(in_buffer, 2);
        }
    }
}

TEST_P(ListTest, PickerLeftWithEscOrCloseBoxAnswersCancelled) {
    add_docs(3);
    for (bool esc : {true, false}) {
        suite::ListWindow w = doc_window(nullptr);
        rt::BYTE response = 0;
        headless::Ui ui;
        ui.start([&] {
            suite::GLOBALREQUEST() = suite::SelectRecord;
            suite::ListProcedure(w).run();
            response = suite::GLOBALRESPONSE();
        });
        // Highlighting a row is not picking it; leaving the window afterwards must still answer
        // cancelled.
        ui.pick_row("?LIST", 3);
        if (esc)
            ui.key(rt::key::Esc);
        else
            ui.close();
        EXPECT_TRUE(ui.finished());
        EXPECT_EQ(response, suite::RequestCancelled);
    }
}

TEST_P(ListTest, CompletedChangeReloadsAndKeepsTheRowPosition) {
    add_docs(8);
    FakeForm form;
    form.act = [](rt::BYTE req) {
        if (req != suite::ChangeRecord) return suite::RequestCancelled;
        TLD.Code = "D99";  // moves the record to the end in code order
        // Benign is the level of a successful write. Any other result is answered as cancelled,
        // which would leave the list as it was and fail the checks below.
        return TLISTDOC.update() == af::Level::Benign ? suite::RequestCompleted : suite::RequestCancelled;
    };
    suite::ListWindow w = doc_window(&form);
    headless::Ui ui;
    ui.start([&] { suite::ListProcedure(w).run(); });
    ui.pick_row("?LIST", 3);
    ui.press("?CHANGE");
    ASSERT_EQ(form.calls.size(), 1u);
    EXPECT_EQ(form.calls[0].id, 3);
    // D03 became D99 and left the page. The highlight does not follow it: row 3 stays highlighted
    // and now holds D04.
    EXPECT_THAT(column(ui, 0), ElementsAre("D01", "D02", "D04", "D05", "D06"));
    EXPECT_EQ(ui.control("?LIST").selected, 3);
    ui.close();
}

TEST_P(ListTest, OnlyACompletedRequestMakesTheListReadRows) {
    add_docs(8);
    struct Case {
        const char* name;
        const char* button;
        rt::BYTE answer;
        bool reads;
    };
    const Case cases[] = {
        {"cancelled change", "?CHANGE", suite::RequestCancelled, false},
        {"cancelled insert", "?INSERT", suite::RequestCancelled, false},
        {"cancelled delete", "?DELETE", suite::RequestCancelled, false},
        {"completed change", "?CHANGE", suite::RequestCompleted, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeForm form;
        // The form only answers and changes no data, so the reading below depends on the answer
        // alone.
        form.act = [&](rt::BYTE) { return c.answer; };
        suite::ListWindow w = doc_window(&form);
        headless::Ui ui;
        ui.start([&] { suite::ListProcedure(w).run(); });
        ui.pick_row("?LIST", 2);
        // Taken after the row is picked, so that nothing but the button and its form falls into
        // the difference.
        long before = af::ListView::rows_read_total();
        ui.press(c.button);
        EXPECT_EQ(form.calls.size(), 1u);
        // A completed request reads one page of five rows again; a cancelled one reads nothing.
        EXPECT_EQ(af::ListView::rows_read_total() - before, c.reads ? 5 : 0);
        ui.close();
    }
}

TEST_P(ListTest, CompletedInsertListsAndHighlightsTheNewRow) {
    add_docs(8);
    FakeForm form;
    form.act = [](rt::BYTE req) {
        if (req != suite::InsertRecord) return suite::RequestCancelled;
        // The buffer still holds the highlighted record. Clearing it keeps values such as GroupId
        // out of the new one.
        TLISTDOC.clear();
        TLD.Id = 50;
        TLD.Code = "D06A";  // between D06 and D07, beyond the page shown
        TLD.Name = "new";
        return TLISTDOC.insert() == af::Level::Benign ? suite::RequestCompleted : suite::RequestCancelled;
    };
    suite::ListWindow w = doc_window(&form);
    headless::Ui ui;
    ui.start([&] { suite::ListProcedure(w).run(); });
    ui.pick_row("?LIST", 2);
    ui.key("?LIST", rt::key::Insert);
    ASSERT_EQ(form.calls.size(), 1u);
    EXPECT_EQ(form.calls[0].request, suite::InsertRecord);
    // Placed where the highlight was; the end of the table fills the page from before.
    EXPECT_THAT(column(ui, 0), ElementsAre("D05", "D06", "D06A", "D07", "D08"));
    // With the new row in row 2 the page would hold D06, D06A, D07 and D08, one row short. D05 is
    // added at the top, which moves the new record to row 3.
    EXPECT_EQ(highlighted(ui), "D06A");
    EXPECT_EQ(ui.rows("?LIST")[2][1], "new");
    ui.close();
}

// A procedure's own form call shows what it wrote, also in a header-click order.
TEST_P(ListTest, ACompletedInsertThroughTheProceduresHookShowsInAHeaderOrder) {
    add_docs(4);
    suite::ListWindow w = doc_window(nullptr);
    headless::Ui ui;
    ui.start([&] {
        suite::GLOBALREQUEST() = suite::SelectRecord;  // a picker calls the procedure's own form
        suite::ListProcedure list(w);
        // The hook takes the place of the window's form, which is null here, and follows the same
        // rule: it gets the request and returns the answer.
        list.on_call_update([](suite::ListProcedure&, rt::BYTE req) {
            if (req != suite::InsertRecord) return suite::RequestCancelled;
            TLISTDOC.clear();
            TLD.Id = 50;
            TLD.Code = "D00";
            TLD.Name = "N00";
            return TLISTDOC.insert() == af::Level::Benign ? suite::RequestCompleted : suite::RequestCancelled;
        });
        list.run();
    });
    // The list opened in code order, so this first click on Code already reverses it.
    ui.header_click("?LIST", 1);  // Code has no index: the order is a snapshot of keys
    EXPECT_THAT(column(ui, 0), ElementsAre("D04", "D03", "D02", "D01"));
    ui.key("?LIST", rt::key::Insert);
    // Three or four old rows and the new one fit the page of five. Its presence is checked, not
    // its place.
    EXPECT_THAT(column(ui, 0), Contains("D00"));
    ui.close();
}

TEST_P(ListTest, CompletedDeleteTakesTheRowAway) {
    add_docs(4);
    FakeForm form;
    form.act = [](rt::BYTE req) {
        if (req != suite::DeleteRecord) return suite::RequestCancelled;
        // Deletes the record in the buffer, which the list has set to the highlighted row before
        // calling the form.
        return TLISTDOC.remove() == af::Level::Benign ? suite::RequestCompleted : suite::RequestCancelled;
    };
    suite::ListWindow w = doc_window(&form);
    headless::Ui ui;
    ui.start([&] { suite::ListProcedure(w).run(); });
    ui.pick_row("?LIST", 2);
    ui.key("?LIST", rt::key::Delete);
    ASSERT_EQ(form.calls.size(), 1u);
    EXPECT_EQ(form.calls[0].id, 2);
    EXPECT_THAT(column(ui, 0), ElementsAre("D01", "D03", "D04"));
    // The highlight keeps its row number, so it now stands on D03, the row after the deleted one.
    EXPECT_EQ(ui.control("?LIST").selected, 2);
    ui.close();
}

TEST_P(ListTest, AnEmptyListOffersNoChangeDeleteOrSelect) {
    FakeForm form;
    suite::ListWindow w = doc_window(&form);
    headless::Ui ui;
    ui.start([&] { suite::ListProcedure(w).run(); });
    EXPECT_TRUE(ui.rows("?LIST").empty());
    EXPECT_TRUE(ui.control("?CHANGE").disabled);
    EXPECT_TRUE(ui.control("?DELETE").disabled);
    // Insert needs no current row, so it stays usable.
    EXPECT_FALSE(ui.control("?INSERT").disabled);
    // MouseLeft2 is the double-click, which would change the highlighted row of a list that has
    // one.
    ui.key("?LIST", rt::key::MouseLeft2);  // nothing to change
    EXPECT_TRUE(form.calls.empty());
    ui.close();
}

TEST_P(ListTest, RowsDrawWhatTheProcedureSetsAndHooksSeeTheHighlightedRow) {
    add_doc(1, "A", "a", "", "G1");
    add_doc(2, "B", "b", "", "G2");
    suite::ListWindow w = doc_window(nullptr);
    w.first().format = "40L(2)I|M~Code~@s10@80L(2)|M~Name~@s30@";
    w.first().columns = {{"TLD:Code"}, {"TLD:Name"}};
    w.buttons = {{"?Export", "E&xport"}};
    headless::Ui ui;
    ui.start([&] {
        suite::ListProcedure p(w);
        // Per row from the record being read; GroupId is carried, not shown.
        p.on_update_queue([](suite::VXMSQL1& l) {
            if (TLD.GroupId == "G2") {
                l.set_icon(1, "export.ico");
                l.set_colours("red");
            }
        });
        // Runs for the highlighted row with its record in the buffer, so TLD.GroupId is that row's
        // group even though no column shows it.
        p.on_new_selection([](suite::ListProcedure& l) { l.disable("?Export", TLD.GroupId != "G2"); });
        p.run();
    });
    const auto& list = ui.control("?LIST");
    ASSERT_EQ(list.rows.size(), 2u);
    EXPECT_EQ(list.rows[0].icons[0], "");
    EXPECT_EQ(list.rows[1].icons[0], "export.ico");
    EXPECT_EQ(list.rows[1].colour, "red");
    EXPECT_TRUE(ui.control("?Export").disabled);
    ui.pick_row("?LIST", 2);
    EXPECT_FALSE(ui.control("?Export").disabled);
    // Moves the highlight from row 2 to row 1 without a click; the hook must run for that as well.
    ui.scroll("?LIST", rt::event::ScrollUp);
    EXPECT_TRUE(ui.control("?Export").disabled);
    ui.close();
}

// ---- with a real update form ------------------------------------------------------------------

const rt::WindowDef kDocForm{
    .label = "P1$FORMWINDOW",
    .caption = "Document",
    .controls = {rt::prompt("&Id:"), rt::entry("?TLD:Id", "@n5").req(), rt::prompt("&Code:"),
                 rt::entry("?TLD:Code", "@s10"), rt::prompt("&Name:"), rt::entry("?TLD:Name", "@s30"),
                 rt::button("?OK", "OK"), rt::button("?Cancel", "Cancel")}};
// The entries carry the names of the buffer's fields, so the form edits the same TLD record that
// the list loads.
const suite::FormWindow kDocFormDef{.window = &kDocForm, .table = &TLISTDOC};

// Takes and returns nothing: the request comes in and the answer goes out through the two globals,
// which is all that w.form needs.
void fTestDoc() {
    suite::FormProcedure form(kDocFormDef, "fTestDoc");
    form.run();
}

TEST_P(ListTest, ListAndItsFormThroughTheRequestProtocol) {
    add_docs(8);
    suite::ListWindow w = doc_window(nullptr);
    w.form = fTestDoc;
    // Returns the rows read since its previous call and starts counting anew. The calls below
    // whose result is not used are there to reset it.
    auto reads = [last = af::ListView::rows_read_total()]() mutable {
        long now = af::ListView::rows_read_total();
        return now - std::exchange(last, now);
    };
    headless::Ui ui;
    ui.start([&] { suite::ListProcedure(w).run(); });
    // Leaves the rows read on opening out of the later counts.
    reads();

    // Insert: the form opens for a new record; once written, the list shows it highlighted.
    ui.pick_row("?LIST", 2);
    // Row 2 is highlighted, and the new record will take that place on the page: D01A comes
    // second, between D01 and D02.
    ui.press("?INSERT");
    EXPECT_EQ(ui.caption(), "Record Will Be Added");
    ui.type("?TLD:Id", "50");
    ui.type("?TLD:Code", "D01A");
    ui.type("?TLD:Name", "new");
    ui.press("?OK");
    EXPECT_EQ(ui.caption(), "Documents");
    EXPECT_THAT(column(ui, 0), ElementsAre("D01", "D01A", "D02", "D03", "D04"));
    EXPECT_EQ(highlighted(ui), "D01A");
    reads();

    // A cancelled change reads nothing.
    ui.pick_row("?LIST", 3);
    ui.press("?CHANGE");
    EXPECT_EQ(ui.caption(), "Record Will Be Changed");
    EXPECT_EQ(ui.control("?TLD:Code").value, "D02");
    ui.press("?Cancel");
    EXPECT_EQ(reads(), 0);

    // A completed change that moves the record keeps the row position.
    ui.press("?CHANGE");
    ui.type("?TLD:Code", "D99");
    ui.press("?OK");
    EXPECT_THAT(column(ui, 0), ElementsAre("D01", "D01A", "D03", "D04", "D05"));
    // D02 went to the end as D99, so row 3 is now D03. The deletion below is aimed at that record.
    EXPECT_EQ(ui.control("?LIST").selected, 3);
    reads();

    // Delete opens no window: No keeps the row and reads nothing, Yes removes it.
    ui.press("?DELETE");
    ASSERT_TRUE(ui.has_message());
    // One window: the question stands over the list, and no form has opened.
    EXPECT_EQ(ui.window_count(), 1);
    ui.answer(rt::Button::No);
    EXPECT_EQ(reads(), 0);
    EXPECT_EQ(highlighted(ui), "D03");
    ui.press("?DELETE");
    ui.answer(rt::Button::Yes);
    EXPECT_THAT(column(ui, 0), ElementsAre("D01", "D01A", "D04", "D05", "D06"));
    // Asks the table itself, since a row missing from the page could merely have been scrolled
    // away.
    EXPECT_EQ(af::connection().query_value("SELECT COUNT(*) FROM DBA.TLISTDOC WHERE Code = 'D03'")->as_int(),
              0);
    ui.close();
}

// ---- sorting ------------------------------------------------------------------------------------

TEST_P(ListTest, SortChoiceWaitsForTheButtonWhichThenSortsAndAgainReverses) {
    add_docs(4);
    suite::ListWindow w = doc_window(nullptr);
    headless::Ui ui;
    ui.start([&] { suite::ListProcedure(w).run(); });
    EXPECT_THAT(ui.control("?SORTLIST").choices, ElementsAre("Code", "Name", "Date"));
    ui.header_click("?LIST", 2);  // by name
    // Starts in an order other than the code order the list opened in, so that the following
    // choice of Code has something to change.
    EXPECT_THAT(column(ui, 1), ElementsAre("N01", "N02", "N03", "N04"));
    ui.choose("?SORTLIST", "Code");
    EXPECT_THAT(column(ui, 1), ElementsAre("N01", "N02", "N03", "N04"));  // the choice alone changes nothing
    ui.press("?SORTBUTTON");
    // The button compares the choice with the order in force. A different column is sorted
    // ascending; the same one, as in the repeated presses below, is turned round.
    EXPECT_THAT(column(ui, 0), ElementsAre("D01", "D02", "D03", "D04"));
    ui.choose("?SORTLIST", "Name");
    EXPECT_THAT(column(ui, 0), ElementsAre("D01", "D02", "D03", "D04"));
    ui.press("?SORTBUTTON");
    EXPECT_THAT(column(ui, 1), ElementsAre("N01", "N02", "N03", "N04"));
    ui.press("?SORTBUTTON");
    EXPECT_THAT(column(ui, 1), ElementsAre("N04", "N03", "N02", "N01"));
    ui.press("?SORTBUTTON");
    EXPECT_THAT(column(ui, 1), ElementsAre("N01", "N02", "N03", "N04"));
    ui.close();
}

TEST_P(ListTest, HeaderClickSortsByThatColumnAndAgainReverses) {
    add_docs(4);
    suite::ListWindow w = doc_window(nullptr);
    headless::Ui ui;
    ui.start([&] { suite::ListProcedure(w).run(); });
    // Names run against codes, so ascending names show as D04 down to D01.
    ui.header_click("?LIST", 2);
    EXPECT_THAT(column(ui, 0), ElementsAre("D04", "D03", "D02", "D01"));
    ui.header_click("?LIST", 2);
    EXPECT_THAT(column(ui, 0), ElementsAre("D01", "D02", "D03", "D04"));
    // A click on another column begins ascending again, whatever direction the column before had.
    ui.header_click("?LIST", 1);
    EXPECT_THAT(column(ui, 0), ElementsAre("D01", "D02", "D03", "D04"));
    ui.header_click("?LIST", 1);
    EXPECT_THAT(column(ui, 0), ElementsAre("D04", "D03", "D02", "D01"));
    ui.close();
}

TEST_P(ListTest, ResortingKeepsTheHighlightedRecord) {
    add_docs(12);
    suite::ListWindow w = doc_window(nullptr);
    headless::Ui ui;
    ui.start([&] { suite::ListProcedure(w).run(); });
    ui.pick_row("?LIST", 2);  // D02, named N11
    ui.header_click("?LIST", 2);
    EXPECT_EQ(highlighted(ui), "D02");
    // D02 is N11 in name order. Kept in row 2 it would have only N12 after it, so the page is
    // filled from before and the record moves to row 4.
    EXPECT_THAT(column(ui, 1), ElementsAre("N08", "N09", "N10", "N11", "N12"));
    ui.pick_row("?LIST", 1);  // D05, named N08
    ui.header_click("?LIST", 1);
    EXPECT_EQ(highlighted(ui), "D05");
    EXPECT_EQ(ui.control("?LIST").selected, 1);
    // Enough rows follow D05 in code order, so it keeps row 1 and the page starts with it.
    EXPECT_THAT(column(ui, 0), ElementsAre("D05", "D06", "D07", "D08", "D09"));
    ui.close();
}

// Equal sort values follow the key, so paging neither skips nor repeats a row.
TEST_P(ListTest, EqualSortValuesPageWithoutGapsOrRepeats) {
    {
        db::Transaction tx(af::connection());
        // Numbers 3, 6, 9 and 12 are named "same" and the other nine "x", so both groups of equal
        // names run across page edges. Without a second sort value the order inside a group would
        // be undefined.
        for (int i = 1; i <= 13; ++i)
            add_doc(i, "C" + std::to_string(100 + i), i % 3 == 0 ? "same" : "x", "");
        tx.commit();
    }
    suite::ListWindow w = doc_window(nullptr);
    w.first().order = "TLD:Name";
    headless::Ui ui;
    ui.start([&] { suite::ListProcedure(w).run(); });
    std::vector<std::string> seen;
    // Thirteen rows take three pages. The last one ends with the last row and shows rows 9 to 13,
    // two of which were seen before, so codes already noted are passed over.
    for (int page = 0; page < 3; ++page) {
        for (auto& code : column(ui, 0))
            if (std::find(seen.begin(), seen.end(), code) == seen.end()) seen.push_back(code);
        ui.scroll("?LIST", rt::event::PageDown);
    }
    EXPECT_EQ(seen.size(), 13u);
    // Backwards from the end gives the same rows in reverse.
    ui.scroll("?LIST", rt::event::ScrollBottom);
    std::vector<std::string> back;
    for (int page = 0; page < 3; ++page) {
        auto c = column(ui, 0);
        // Each page is read from the bottom up, so that back collects the rows from the last to
        // the first.
        for (auto it = c.rbegin(); it != c.rend(); ++it)
            if (std::find(back.begin(), back.end(), *it) == back.end()) back.push_back(*it);
        ui.scroll("?LIST", rt::event::PageUp);
    }
    std::reverse(back.begin(), back.end());
    // Equal lists mean that both directions saw the same rows in the same order, including those
    // with equal names.
    EXPECT_EQ(back, seen);
    ui.close();
}

// RESETSORTCOLUMN goes back to the list's reset sort column where it names
// one, else to the first sort choice, whatever order the list opened in.
TEST_P(ListTest, ResetSortGoesToTheResetColumnElseTheFirstChoice) {
    add_docs(5);  // codes D01..D05 named N05..N01
    struct Case {
        const char* order;
        const char* reset;
        const char* label;
        const char* first;
    } cases[] = {
        {"TLD:Code", "TLD:Name", "TLD:Name", "D05"},
        {"TLD:Name", "TLD:DocDate", "TLD:DocDate", "D01"},
        {"TLD:Name", "", "TLD:Code", "D01"},
    };
    // By name D05 comes first, as it is named N01; by date and by code it is D01. The last case
    // has no reset column and lands on Code, the first sort choice, although the list opened by
    // name.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.order) + " reset " + c.reset);
        suite::ListWindow w = doc_window(nullptr);
        w.first().order = c.order;
        w.first().reset_order = c.reset;
        std::string label;
        headless::Ui ui;
        ui.start([&] {
            suite::ListProcedure p(w);
            p.on_open([&](suite::ListProcedure& l) {
                // Called before the first read, so the page shown on opening is already in the
                // reset order.
                l.list().RESETSORTCOLUMN();
                label = l.list().sort_label();
            });
            p.run();
        });
        EXPECT_EQ(column(ui, 0).front(), c.first);
        ui.close();
        // Upper and lower case are not compared, since the label need not repeat the case the
        // column was declared with.
        EXPECT_TRUE(rt::equal_nocase(label, c.label)) << label;
    }
}

// ---- the locator --------------------------------------------------------------------------------

TEST_P(ListTest, LocatorMovesToTheFirstRowAtOrAfterTheTypedValue) {
    add_docs(12);
    suite::ListWindow w = doc_window(nullptr);
    headless::Ui ui;
    ui.start([&] { suite::ListProcedure(w).run(); });
    ui.type("?LOCATOR", "D07");
    EXPECT_EQ(column(ui, 0).front(), "D07");
    EXPECT_EQ(ui.control("?LIST").selected, 1);
    ui.type("?LOCATOR", "D065");  // between rows
    EXPECT_EQ(highlighted(ui), "D07");
    ui.type("?LOCATOR", "ZZZ");  // beyond the end: the last page, last row
    EXPECT_EQ(column(ui, 0).back(), "D12");
    EXPECT_EQ(ui.control("?LIST").selected, 5);
    // Clearing empties the entry and also goes back to the top of the list.
    ui.press("?BUTTONLOCATORCLEAR");
    EXPECT_EQ(ui.control("?LOCATOR").value, "");
    EXPECT_EQ(column(ui, 0).front(), "D01");
    ui.close();
}

// What a click on a row runs (the buffers, the procedure's list hooks) runs
// for the row the locator lands on too.
TEST_P(ListTest, TheLocatorsRowIsANewSelection) {
    add_docs(12);
    suite::ListWindow w = doc_window(nullptr);
    std::vector<std::string> seen;
    headless::Ui ui;
    ui.start([&] {
        suite::ListProcedure p(w);
        p.on_new_selection([&seen](suite::ListProcedure& l) {
            // Notes the list's own value and the buffer's side by side. "D07/D07" shows that both
            // had moved before the hook ran.
            seen.push_back(std::string(rt::clip(l.list().value("TLD:Code").as_text())) + "/" +
                           std::string(rt::clip(TLD.Code.str())));
        });
        p.run();
    });
    const std::pair<const char*, const char*> cases[] = {
        {"D07", "D07/D07"}, {"D065", "D07/D07"}, {"ZZZ", "D12/D12"}, {"D03", "D03/D03"}};
    for (const auto& [typed, row] : cases) {
        SCOPED_TRACE(typed);
        // Emptied before each step, so that an entry can only come from the locating itself.
        seen.clear();
        ui.type("?LOCATOR", typed);
        ASSERT_FALSE(seen.empty());
        // The hook may run more than once on the way; what counts is the row it saw last.
        EXPECT_EQ(seen.back(), row);
    }
    seen.clear();
    ui.press("?BUTTONLOCATORCLEAR");
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), "D01/D01");
    ui.close();
}

// The window's rules for the highlighted row run whenever the row is set anew
// without a click: on opening, after a completed form, after a reload from
// outside, and after the focus returns (the rights then made everything usable).
TEST_P(ListTest, RowRulesRunWheneverTheRowIsSetAnew) {
    add_docs(12);
    FakeForm form;
    form.act = [](rt::BYTE req) {
        if (req != suite::ChangeRecord) return suite::RequestCancelled;
        // Changes the name and not the code, so D03 keeps its place in code order and can be
        // expected after each of the moments below.
        TLD.Name = "Changed";
        return TLISTDOC.update() == af::Level::Benign ? suite::RequestCompleted : suite::RequestCancelled;
    };
    suite::ListWindow w = doc_window(&form);
    std::vector<std::string> seen;
    headless::Ui ui;
    ui.start([&] {
        suite::ListProcedure p(w);
        p.on_new_selection([&seen](suite::ListProcedure& l) {
            seen.push_back(std::string(rt::clip(l.list().value("TLD:Code").as_text())));
        });
        p.run();
    });
    ASSERT_FALSE(seen.empty()) << "on opening";
    EXPECT_EQ(seen.back(), "D01");
    ui.pick_row("?LIST", 3);
    // These run one after another in the same window. None of them moves the highlight from row 3.
    const std::pair<const char*, std::function<void()>> moments[] = {
        {"completed form", [&] { ui.press("?CHANGE"); }},
        {"reload", [&] { ui.post_from_outside(rt::event::OutsideReload); }},
        {"focus regained", [&] { ui.post_from_outside(rt::event::GainFocus); }},
    };
    for (const auto& [name, act] : moments) {
        SCOPED_TRACE(name);
        seen.clear();
        act();
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen.back(), "D03");
    }
    ui.close();
}

// A date is typed year first, as the locator's picture has it, or as the list
// shows it (dd-mm-yyyy): a four-digit year first tells them apart.
TEST_P(ListTest, LocatorTakesDatesYearFirstOrAsTheListShowsThem) {
    add_docs(12);
    suite::ListWindow w = doc_window(nullptr);
    w.first().order = "TLD:DocDate";
    headless::Ui ui;
    ui.start([&] { suite::ListProcedure(w).run(); });
    // In the second form the day comes first: 07-01-2024 is the seventh of January and finds D07.
    // The last date leaves the highlight on D09 for the refusals that follow.
    for (auto [typed, found] :
         {std::pair{"2024-01-05", "D05"}, std::pair{"07-01-2024", "D07"}, std::pair{"2024-01-09", "D09"}}) {
        SCOPED_TRACE(typed);
        ui.type("?LOCATOR", typed);
        EXPECT_FALSE(ui.has_message());
        EXPECT_EQ(highlighted(ui), found);
    }
    // Neither order of day and month makes these a date, as 13 is no month and 45 no day.
    for (const char* bad : {"45-13-2024", "2024-13-45"}) {
        SCOPED_TRACE(bad);
        ui.type("?LOCATOR", bad);
        ASSERT_TRUE(ui.has_message());
        EXPECT_THAT(ui.message().text,
                    ::testing::HasSubstr("is not a date. Type the date as yyyy-mm-dd or dd-mm-yyyy."));
        ui.answer(rt::Button::Ok);
        EXPECT_EQ(highlighted(ui), "D09");  // nothing moved
    }
    // Any text that is no date is refused with a message in a date order, and the highlight stays
    // where it was.
    ui.type("?LOCATOR", "x' OR 1=1 --");
    ASSERT_TRUE(ui.has_message());
    ui.answer(rt::Button::Ok);
    EXPECT_EQ(highlighted(ui), "D09");
    ui.close();
}

TEST_P(ListTest, LocatorTextIsNeverSql) {
    add_doc(1, "A'", "quote");
    add_doc(2, "B", "plain");
    suite::ListWindow w = doc_window(nullptr);
    headless::Ui ui;
    ui.start([&] { suite::ListProcedure(w).run(); });
    ui.type("?LOCATOR", "A' OR '1'='1");
    EXPECT_FALSE(ui.has_message());
    // The whole text is one value to compare with. It sorts after A' and before B, so the first
    // row at or after it is B.
    EXPECT_EQ(highlighted(ui), "B");
    ui.type("?LOCATOR", "A'");
    EXPECT_EQ(highlighted(ui), "A'");
    ui.close();
    // Both documents are still in the table after the searches.
    EXPECT_EQ(af::connection().query_value("SELECT COUNT(*) FROM DBA.TLISTDOC")->as_int(), 2);
}

// ---- the column layout --------------------------------------------------------------------------

TEST_P(ListTest, SavedColumnFormatComesBackOnlyWhereTheListSavesIt) {
    add_docs(2);
    for (bool save : {true, false}) {
        SCOPED_TRACE(save ? "saved" : "not saved");
        suite::ListWindow w = doc_window(nullptr);
        // The layout is saved under the procedure's name, so the two rounds need different names
        // to stay apart.
        w.procedure = save ? "TestSaved" : "TestNotSaved";
        w.first().save_format = save;
        w.buttons = {{"?Swap", "Swap"}};
        auto run = [&] {
            suite::ListProcedure p(w);
            p.on_accepted("?Swap", [](suite::ListProcedure& l) {
                // Column numbers here are places on the screen, counted from 1. Once Code has
                // moved behind Name, the width of 60 for place 2 goes to Code.
                l.list().move_column(1, 2);
                l.list().set_column_width(2, 60);
            });
            p.run();
        };
        headless::Ui ui;
        ui.start(run);
        ui.press("?Swap");
        EXPECT_EQ(ui.control("?LIST").columns[0].header, "Name");
        EXPECT_EQ(ui.rows("?LIST")[0][0], "N02");  // the cells moved with their header
        ui.close();
        // A second window in the same procedure name. A saved layout brings back Name first and
        // Code at 60; otherwise the design returns, where the second column is Name at 80.
        ui.start(run);
        auto cols = ui.control("?LIST").columns;
        EXPECT_EQ(cols[0].header, save ? "Name" : "Code");
        EXPECT_EQ(cols[1].width, save ? 60 : 80);
        EXPECT_EQ(ui.rows("?LIST")[0][0], save ? "N02" : "D01");
        ui.close();
    }
}

// The user drags columns to move and size them. Where the list saves its
// layout, the login finds it again when the window opens anew, and another
// login finds the design; where it does not, everyone finds the design. A
// column the window hides stays hidden wherever it was moved and whatever the
// user or the saved layout gives it, and shows again once the window shows it.
TEST_P(ListTest, UsersMoveAndSizeColumnsKeptPerLoginWhereTheListSavesIt) {
    add_docs(2);
    struct Shown {
        std::vector<std::string> headers;
        std::vector<int> widths;
    };
    // Headers and widths in the order they stand on the screen, which may differ from the design.
    auto shown = [](headless::Ui& ui) {
        Shown s;
        for (auto& c : ui.control("?LIST").columns) {
            s.headers.push_back(c.header);
            s.widths.push_back(c.width);
        }
        return s;
    };
    using ::testing::ElementsAre;
    for (bool save : {true, false}) {
        SCOPED_TRACE(save ? "saved" : "not saved");
        suite::ListWindow w = doc_window(nullptr);
        w.procedure = save ? "TestLayoutSaved" : "TestLayoutNotSaved";
        w.first().save_format = save;
        bool hide_date = false;
        auto run = [&] {
            suite::ListProcedure p(w);
            // The window hides its design column 3 as a right would.
            p.on_open([&](suite::ListProcedure& l) {
                // This numbering is the design's, in which Date stays column 3 even after the user
                // has moved it to the front.
                if (hide_date) l.window()["?LIST"].set_column_width(3, 0);
            });
            p.run();
        };
        headless::Ui ui;
        Glo::CurrentLogin() = "ANN";
        ui.start(run);
        ui.move_column("?LIST", 3, 1);  // Date first
        // Sizing counts places on the screen, so 3 means Name here, which the move before pushed
        // into third place.
        ui.size_column("?LIST", 3, 120);  // Name, now third, wider
        EXPECT_THAT(shown(ui).headers, ElementsAre("Date", "Code", "Name"));
        EXPECT_THAT(shown(ui).widths, ElementsAre(44, 40, 120));
        EXPECT_EQ(ui.rows("?LIST")[0][1], "D01");  // the cells moved with their headers
        ui.close();

        ui.start(run);
        EXPECT_THAT(shown(ui).headers,
                    save ? ElementsAre("Date", "Code", "Name") : ElementsAre("Code", "Name", "Date"));
        EXPECT_THAT(shown(ui).widths, save ? ElementsAre(44, 40, 120) : ElementsAre(40, 80, 44));
        ui.close();

        // A login without a saved layout. In the saved round this shows that ANN's layout is not
        // handed to others.
        Glo::CurrentLogin() = "BOB";
        ui.start(run);
        EXPECT_THAT(shown(ui).headers, ElementsAre("Code", "Name", "Date"));
        EXPECT_THAT(shown(ui).widths, ElementsAre(40, 80, 44));
        ui.close();

        Glo::CurrentLogin() = "ANN";
        hide_date = true;
        ui.start(run);
        // Where Date stands on opening, counted from 0: first in ANN's saved layout, last in the
        // design. Calls to the user interface add 1.
        int date = save ? 0 : 2;
        EXPECT_EQ(shown(ui).headers[date], "Date");
        EXPECT_EQ(shown(ui).widths[date], 0);
        ui.size_column("?LIST", date + 1, 50);  // a hidden column takes no width
        ui.move_column("?LIST", date + 1, 2);
        // The move itself works on a hidden column: Date is now second, and its width is still 0.
        EXPECT_EQ(shown(ui).headers[1], "Date");
        EXPECT_EQ(shown(ui).widths[1], 0);
        ui.close();

        hide_date = false;
        ui.start(run);
        auto now = shown(ui);
        // Date is looked up by its header, because its place differs between the two rounds. Its
        // width must be the design's 44, neither the 0 it was hidden with nor the 50 tried on it.
        for (size_t i = 0; i < now.headers.size(); ++i)
            if (now.headers[i] == "Date") EXPECT_EQ(now.widths[i], 44) << "shown again";
        ui.close();
    }
    // The login is a global, so it is put back to empty for the tests that follow.
    Glo::CurrentLogin() = "";
}

TEST_P(ListTest, DamagedSavedFormatIsIgnored) {
    add_docs(1);
    // Apart from the first, which is no format at all, these are readable but do not fit the
    // window's three columns: one lists a single column, one names column 1 twice, and one names a
    // column 4.
    const char* saved[] = {"garbage((", "40L(2)|M~Code~@s10@#1#", "40L(2)~A~#1#80L(2)~B~#1#44L(2)~C~#3#",
                           "40L(2)~A~#4#80L(2)~B~#1#44L(2)~C~#3#"};
    for (const char* s : saved) {
        SCOPED_TRACE(s);
        // Written straight into the INI file, under the procedure and the list's name, where the
        // list looks for its saved layout on opening.
        ASSERT_TRUE(rt::ini_put("debko.INI", "TestDocList", "SQL1", s));
        suite::ListWindow w = doc_window(nullptr);
        w.first().save_format = true;
        headless::Ui ui;
        ui.start([&] { suite::ListProcedure(w).run(); });
        auto cols = ui.control("?LIST").columns;
        // The design is taken whole: three columns under their own headers, with none of the saved
        // A, B and C.
        ASSERT_EQ(cols.size(), 3u);
        EXPECT_EQ(cols[0].header, "Code");
        EXPECT_EQ(cols[1].header, "Name");
        EXPECT_EQ(ui.rows("?LIST")[0][0], "D01");
        ui.close();
    }
}

// ---- a window with two linked lists -------------------------------------------------------------

const rt::WindowDef kMasterDetail{
    .label = "P1$BROWSEWINDOW",
    .caption = "Documents and lines",
    .controls = {rt::list("?Master", "40L(2)|M~Code~@s10@").rows(3),
                 rt::list("?Detail", "80L(2)|M~Text~@s20@").rows(3), rt::button("?Exit", "E&xit")}};

// Builds the window from its parts instead of through ListProcedure, to have two lists in it.
// detail_reads, if given, receives the detail's row count once the window has ended.
void master_detail(const std::string& master_filter, long* detail_reads = nullptr) {
    rt::Window w(kMasterDetail);
    af::WindowManager wm(w, "TestMasterDetail");
    suite::VXMSQL1 master, detail;
    master.INIT("SQL1", "TestMasterDetail");
    master.SETVIEW(TLISTDOC);
    master.SETLIST(w.number_of("?Master"));
    master.ADDQUEUEFIELD(1, "TLD:Code");
    // Column 0 means that the field is read with the row but not shown. The link below needs the
    // Id of the highlighted document.
    master.ADDQUEUEFIELD(0, "TLD:Id");
    if (!master_filter.empty()) master.SETGLOBALFILTER(master_filter);
    master.INITCLOSE(w.number_of("?Exit"));
    detail.INIT("SQL2", "TestMasterDetail");
    detail.SETVIEW(TLISTLINE);
    detail.SETLIST(w.number_of("?Detail"));
    detail.ADDQUEUEFIELD(1, "TLL:Text");
    // The detail's own condition, which holds together with the link to the master and is not
    // replaced by it.
    detail.SETGLOBALFILTER("TLL.LineNo < 90");
    // Joins the line's DocId to the Id of the master's highlighted row, so each move in the master
    // gives the detail other rows.
    master.link_detail(detail, {{"TLL:DocId", "TLD:Id"}});
    wm.use_table(TLISTDOC);
    wm.use_table(TLISTLINE);
    wm.first_field = w.number_of("?Master");
    // Both lists are fully set up before they are added, and RUN() comes last, as it returns only
    // when the window has closed.
    wm.ADDITEM(master);
    wm.ADDITEM(detail);
    wm.RUN();
    if (detail_reads) *detail_reads = detail.rows_read();
}

TEST_P(ListTest, DetailListFollowsItsMasterAndShowsNothingWithoutOne) {
    add_doc(1, "A", "a");
    add_doc(2, "B", "b");
    add_line(1, 1, "a-one");
    add_line(1, 2, "a-two");
    add_line(1, 99, "a-hidden");  // the detail's own filter still holds
    add_line(2, 1, "b-one");
    // Belongs to no document, so it must not appear, not even when the master is empty.
    add_line(3, 1, "orphan");
    headless::Ui ui;
    ui.start([] { master_detail(""); });
    EXPECT_EQ(ui.rows("?Detail"), (Rows{{"a-one"}, {"a-two"}}));
    // Moving the master's highlight is enough to refill the detail; nothing is done to the detail
    // itself.
    ui.pick_row("?Master", 2);
    EXPECT_EQ(ui.rows("?Detail"), (Rows{{"b-one"}}));
    ui.press("?Exit");
    EXPECT_TRUE(ui.finished());

    // With no document in the master the detail must be empty. Dropping the link condition instead
    // would show the lines of every document.
    ui.start([] { master_detail("TLD.Code = 'none'"); });
    EXPECT_TRUE(ui.rows("?Master").empty());
    EXPECT_TRUE(ui.rows("?Detail").empty());
    ui.press("?Exit");
}

TEST_P(ListTest, OutsideReloadReloadsEveryList) {
    add_doc(1, "A", "a");
    add_line(1, 1, "a-one");
    headless::Ui ui;
    ui.start([] { master_detail(""); });
    // Another user adds rows; nothing shows until the reload arrives from outside.
    add_doc(2, "B", "b");
    add_line(1, 2, "a-two");
    // Still one row: the list shows what it read and does not notice the insert by itself.
    EXPECT_EQ(ui.rows("?Master").size(), 1u);
    ui.post_from_outside(rt::event::OutsideReload);
    EXPECT_EQ(ui.rows("?Master"), (Rows{{"A"}, {"B"}}));
    // The highlight is still on A after the reload, so the detail shows A's lines, now with the
    // added one.
    EXPECT_EQ(ui.rows("?Detail"), (Rows{{"a-one"}, {"a-two"}}));
    ui.press("?Exit");
}

// Runs the list tests once per engine; GetParam() in SetUp receives the engine from here.
DEBKO_INSTANTIATE_ENGINES(ListTest);

}  // namespace
