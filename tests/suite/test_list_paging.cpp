// The paging under the lists: pages by key values agree with one ordered query
// of the whole table in both directions (equal values and NULLs included), the
// edges fill up, a row is found again in another order, and a list over a
// million rows opens, pages, sorts and locates reading only what it shows.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <barrier>
#include <chrono>
#include <thread>

#include "appframe/listpaging.h"
#include "appframe/schema.h"
#include "appframe/windowmanager.h"
#include "db/connection.h"
#include "suite/list_procedure.h"
#include "suite/request.h"
#include "suite/vxmsql1.h"
#include "support/db_fixture.h"
#include "support/headless_ui.h"

namespace {

// Rows of the list under test. The four tables here differ in how a sort can be served: Code,
// Name, Qty and Due have keys of their own, Unit has none, a unit's Title is joined and has none,
// and a tag's Label is joined but has one. Qty and Due are plain numbers in this record, so the
// tests write their missing values as NULL through SQL.
struct Item_Record {
    rt::LONG Id = 0;
    rt::CSTRING<13> Code;
    rt::CSTRING<21> Name;
    rt::LONG Qty = 0;
    rt::LONG Due = 0;
    rt::CSTRING<6> Unit;
};

// Built once, at the first call. Being a local static it is ready whenever the registrations below
// ask for it during static initialization. Unit is left without a key on purpose of the tests that
// sort by it: adding one would make that order indexed and turn their expectations false.
const af::TableDef& ITEM_def() {
    using R = Item_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("TLISTITEM", "TLI");
        d.field<&R::Id>("Id")
            .field<&R::Code>("Code")
            .field<&R::Name>("Name")
            .field<&R::Qty>("Qty")
            .date<&R::Due>("Due")
            .field<&R::Unit>("Unit")
            .key("PK", {"Id"}, af::kPrimary)
            .key("CodeKey", {"Code"})
            .key("NameKey", {"Name"})
            .key("QtyKey", {"Qty"})
            .key("DueKey", {"Due"});
        return d;
    }();
    return def;
}

struct Unit_Record {
    rt::CSTRING<6> Unit;
    rt::CSTRING<21> Title;
};

// Only Unit is a key. Title has none, so sorting items by it is a joined order with no index to
// serve it.
const af::TableDef& UNIT_def() {
    using R = Unit_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("TLISTUNIT", "TLU");
        d.field<&R::Unit>("Unit").field<&R::Title>("Title").key("PK", {"Unit"}, af::kPrimary);
        return d;
    }();
    return def;
}

// The million-row table keeps only the keys its list sorts by, so that filling it stays quick.
struct Big_Record {
    rt::LONG Id = 0;
    rt::CSTRING<13> Code;
    rt::CSTRING<21> Name;
    rt::LONG Qty = 0;
};

const af::TableDef& BIG_def() {
    using R = Big_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("TLISTBIG", "TLB");
        d.field<&R::Id>("Id")
            .field<&R::Code>("Code")
            .field<&R::Name>("Name")
            .field<&R::Qty>("Qty")
            .key("PK", {"Id"}, af::kPrimary)
            .key("CodeKey", {"Code"})
            .key("NameKey", {"Name"});
        return d;
    }();
    return def;
}

// A label per item code, by which the items' list sorts through the label's index.
struct Tag_Record {
    rt::CSTRING<13> Code;
    rt::CSTRING<21> Label;
};

const af::TableDef& TAG_def() {
    using R = Tag_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("TLISTTAG", "TLT");
        d.field<&R::Code>("Code")
            .field<&R::Label>("Label")
            .key("PK", {"Code"}, af::kPrimary)
            .key("LabelKey", {"Label"});
        return d;
    }();
    return def;
}

// No test creates these four tables itself. They are registered during static initialization,
// before the first SetUp calls upgrade_schema, and the fill functions then insert into them
// directly.
const af::Register kRegItem(ITEM_def());
const af::Register kRegTag(TAG_def());
const af::Register kRegBig(BIG_def());
const af::Register kRegUnit(UNIT_def());

}  // namespace

// The first name is what the tests hand to a ListView, the third is the record buffer: the insert
// form further down sets TLI.Id and then calls TLISTITEM.insert(). The same three letters are the
// alias in the handwritten SQL.
DEBKO_TABLE(TLISTITEM, Item_Record, TLI, ITEM_def);
DEBKO_TABLE(TLISTUNIT, Unit_Record, TLU, UNIT_def);
DEBKO_TABLE(TLISTTAG, Tag_Record, TLT, TAG_def);
DEBKO_TABLE(TLISTBIG, Big_Record, TLB, BIG_def);

namespace {

// Fixture of the paging tests, run once per engine. Its helpers are static and work on
// af::connection(), the same connection the views read through, so the handwritten queries see
// what the views see.
class Paging : public dbtest::EngineTest {
  protected:
    void SetUp() override {
        dbtest::EngineTest::SetUp();
        // The setting has to be in place before the first af::connection() call on the next line.
        af::set_database(setting());
        af::upgrade_schema(af::connection());
        af::set_request_globals({&suite::GLOBALREQUEST, &suite::GLOBALRESPONSE});
    }
    void TearDown() override {
        // The reverse of SetUp: the af connection is closed before the base class takes down what
        // it set up.
        af::close_connection();
        dbtest::EngineTest::TearDown();
    }

    // 40 items: names repeat, some quantities and dates are missing.
    static void fill_small() {
        auto& c = af::connection();
        db::Transaction tx(c);
        for (int i = 1; i <= 40; ++i) {
            // Every seventh item has no date (7, 14, 21, 28, 35) and every ninth no quantity (9,
            // 18, 27, 36). The other dates are 10 to 14 February and the other quantities 0 to 3,
            // so every sort but the one by Code has long runs of equal values that only the key
            // can order.
            rt::Value due = i % 7 == 0 ? rt::Value() : rt::Value("2024-02-" + std::to_string(10 + i % 5));
            rt::Value qty = i % 9 == 0 ? rt::Value() : rt::Value(i % 4);
            c.execute("INSERT INTO DBA.TLISTITEM (Id, Code, Name, Qty, Due, Unit) VALUES (?, ?, ?, ?, ?, ?)",
                      {i, "K" + std::to_string(1000 + i), "name" + std::to_string(i % 6), qty, due,
                       i % 3 == 0 ? "PCS" : "BOX"});
        }
        // Items divisible by 3 are PCS (13 of them), the other 27 BOX. Both units get a row here,
        // so a NULL title appears only where a test makes one.
        c.execute("INSERT INTO DBA.TLISTUNIT (Unit, Title) VALUES ('PCS', 'Pieces'), ('BOX', 'Boxes')");
        tx.commit();
    }

    // Some names, codes and units in capitals, some in small letters.
    static void sql_mixed_case() {
        auto& c = af::connection();
        // The remainders by 4 do not overlap, so each name changes at most once: item 4 becomes
        // NAME4, item 5 becomes Name5, and item 10 stays name4. Names equal but for case now exist
        // in several spellings.
        c.execute("UPDATE DBA.TLISTITEM SET Name = upper(Name) WHERE Id % 4 = 0");
        c.execute("UPDATE DBA.TLISTITEM SET Name = 'Name' || substr(Name, 5) WHERE Id % 4 = 1");
        c.execute("UPDATE DBA.TLISTITEM SET Code = lower(Code) WHERE Id % 5 = 0");
        c.execute("UPDATE DBA.TLISTITEM SET Unit = lower(Unit) WHERE Id % 8 = 0");
        // This also changes what the unit is, not just its case: item 11 was BOX and becomes Pcs.
        // The changed units may no longer match a unit row, which is harmless to the expected
        // order because ids_ordered_by uses a LEFT JOIN.
        c.execute("UPDATE DBA.TLISTITEM SET Unit = 'Pcs' WHERE Id % 8 = 3");
    }

    // The ids in the order one query of the whole table gives.
    static std::vector<int64_t> ids_ordered_by(const std::string& order, const std::string& where = "1 = 1") {
        // Item 13 is left out here because the views compared with this query filter it out too.
        // Both strings are pasted into the SQL, and the order must end in the primary key wherever
        // values repeat, or the expected order would not be fixed.
        std::vector<int64_t> out;
        auto st = af::connection().prepare(
            "SELECT TLI.Id FROM DBA.TLISTITEM TLI LEFT JOIN DBA.TLISTUNIT TLU ON "
            "TLU.Unit = TLI.Unit WHERE TLI.Id <> 13 AND " +
            where + " ORDER BY " + order);
        while (st->step()) out.push_back(st->column(0).as_int());
        return out;
    }
};

std::vector<int64_t> ids(const af::ListView& v, const std::vector<af::ViewRow>& rows) {
    std::vector<int64_t> out;
    // The items' primary key is the single column Id, so its first value is the whole key.
    for (auto& r : rows) out.push_back(v.primary_key_of(r).front().as_int());
    return out;
}

// One sort given to the view and its counterpart in SQL. The key that breaks ties runs in the same
// direction as the sort column, so a descending case ends in TLI.Id DESC.
struct OrderCase {
    const char* field;
    bool descending;
    const char* sql;  // the same order written by hand
};

TEST_P(Paging, PagesForwardAndBackwardAgreeWithOneOrderedQuery) {
    fill_small();
    // NULLs count as lower than every value: first when ascending, last when descending. This is
    // spelled out because the engines differ by default; PostgreSQL puts NULLs last in ascending
    // order and SQLite puts them first. Code needs no tie-breaker, as each item has its own.
    const OrderCase cases[] = {
        {"TLI:Code", false, "TLI.Code"},
        {"TLI:Name", false, "TLI.Name, TLI.Id"},
        {"TLI:Name", true, "TLI.Name DESC, TLI.Id DESC"},
        {"TLI:Qty", false, "TLI.Qty ASC NULLS FIRST, TLI.Id"},
        {"TLI:Qty", true, "TLI.Qty DESC NULLS LAST, TLI.Id DESC"},
        {"TLI:Due", false, "TLI.Due ASC NULLS FIRST, TLI.Id"},
        {"TLU:Title", true, "TLU.Title DESC NULLS LAST, TLI.Id DESC"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + (c.descending ? " descending" : ""));
        af::ListView v(TLISTITEM);
        v.join(TLISTUNIT, {{"TLU:Unit", "TLI:Unit"}});
        v.add_field("TLI:Code");
        v.set_filter("TLI.Id <> 13");
        v.set_sort({{v.add_field(c.field), c.descending}});
        auto expected = ids_ordered_by(c.sql);
        // 40 items less the filtered item 13. The check also keeps an empty result from agreeing
        // with an empty list.
        ASSERT_EQ(expected.size(), 39u);

        std::vector<int64_t> forward;
        // Each page starts after the position of the last row of the one before. 39 rows by 7 make
        // five full pages and one of 4, and the empty page after that ends the loop. A row skipped
        // or repeated at a page border shows in the comparison.
        for (auto page = v.first(7); !page.empty(); page = v.after(page.back().position, 7)) {
            auto got = ids(v, page);
            forward.insert(forward.end(), got.begin(), got.end());
        }
        EXPECT_EQ(forward, expected);

        std::vector<int64_t> backward;
        // A page read backward still has its rows in list order, so its first row is where the
        // next one ends, and the whole page goes in front of what was gathered. 39 rows by 6 end
        // in a page of 3, so the page borders differ from the forward run.
        for (auto page = v.last(6); !page.empty(); page = v.before(page.front().position, 6)) {
            auto got = ids(v, page);
            backward.insert(backward.begin(), got.begin(), got.end());
        }
        EXPECT_EQ(backward, expected);
    }
}

TEST_P(Paging, PageAroundARowFillsUpAtTheEdges) {
    fill_small();
    af::ListView v(TLISTITEM);
    v.set_sort({{v.add_field("TLI:Code"), false}});
    // The codes K1001 to K1040 have equal length, so their text order is the order of the ids and
    // all[n] is item n + 1.
    auto all = v.first(40);
    int anchor = -1;
    // Near the start fewer rows lie before it; near the end the page fills from before.
    auto start = v.around(all[1].position, 4, 10, &anchor);
    EXPECT_EQ(ids(v, start).front(), 1);
    EXPECT_EQ(anchor, 1);
    // all[38] is item 39. Two rows before it and what follows would be only items 37 to 40, so the
    // page reaches back to item 31 to hold ten, and item 39 then stands at index 8.
    auto end = v.around(all[38].position, 2, 10, &anchor);
    EXPECT_EQ(ids(v, end).size(), 10u);
    EXPECT_EQ(ids(v, end).back(), 40);
    EXPECT_EQ(anchor, 8);
    // A located value between rows anchors on the next row.
    auto located = v.around({rt::Value("K1020x")}, 0, 5, &anchor);
    EXPECT_EQ(ids(v, located).front(), 21);
    EXPECT_EQ(anchor, 0);
    // Nothing lies at or after this value, so there is no row to anchor on and the anchor is -1.
    v.around({rt::Value("zzz")}, 0, 5, &anchor);
    EXPECT_EQ(anchor, -1);
}

TEST_P(Paging, RowIsFoundAgainInAnotherOrder) {
    fill_small();
    af::ListView v(TLISTITEM);
    v.join(TLISTUNIT, {{"TLU:Unit", "TLI:Unit"}});
    v.set_sort({{v.add_field("TLU:Title"), false}});
    // position_of takes the primary key and gives the row's place in the current order, sort value
    // first. Item 6 is divisible by 3, hence PCS and "Pieces".
    auto pos = v.position_of({rt::Value(6)});
    ASSERT_TRUE(pos.has_value());
    EXPECT_EQ(pos->front().as_text(), "Pieces");
    // from() includes the row at the position, whereas after() begins behind it. Many items share
    // the title "Pieces", so getting item 6 back shows that the position carries the key as well
    // as the title.
    auto from = v.from(*pos, 1);
    ASSERT_EQ(from.size(), 1u);
    EXPECT_EQ(ids(v, from).front(), 6);
    // A key that no row has gives no position instead of a nearby one.
    EXPECT_FALSE(v.position_of({rt::Value(999)}).has_value());
}

TEST_P(Paging, FieldNamesInTheListsSqlAndABadFilter) {
    fill_small();
    af::ListView v(TLISTITEM);
    v.join(TLISTUNIT, {{"TLU:Unit", "TLI:Unit"}});
    // The name is matched without regard to case and comes back in its declared spelling; an
    // unknown field gives an empty string.
    EXPECT_EQ(v.sql_name("tlu:title"), "TLU.Title");
    EXPECT_EQ(v.sql_name("TLI:Nothing"), "");
    // add_field returns the column's index, which is used below to read the row's values.
    int qty = v.add_field("TLI:Qty");
    int title = v.add_field("TLU:Title");
    // The quoted name in capitals has to reach the column Qty on both engines, although PostgreSQL
    // takes quoted names literally.
    v.set_filter("TLI.\"QTY\" = 2");
    v.set_where("TLU.Title = 'Boxes'");
    auto rows = v.first(40);
    // Filter and where condition apply together. Ten ids leave 2 when divided by 4 (2, 6, 10 and
    // so on to 38); 6, 18 and 30 are divisible by 3 and so not in boxes, which leaves 7.
    EXPECT_EQ(rows.size(), 7u);
    for (auto& r : rows) {
        EXPECT_EQ(r.values[qty].as_int(), 2);
        EXPECT_EQ(r.values[title].as_text(), "Boxes");
    }
    // A filter the database refuses reads nothing and reports error 90.
    v.set_filter("TLI.NoSuchColumn = 1");
    EXPECT_TRUE(v.first(10).empty());
    EXPECT_EQ(af::ERRORCODE(), af::errc::kFileError);
}

// Whether the engine reads the statement by seeking a range of an index, not
// by going through the whole table or index.
bool seeks(const std::string& sql, const std::vector<rt::Value>& values, std::string* plan) {
    auto& c = af::connection();
    bool pg = c.engine() == db::Engine::PostgreSQL;
    if (pg) c.execute("SET enable_seqscan = off");  // tiny tables: a scan would be cheapest
    auto st = c.prepare((pg ? "EXPLAIN " : "EXPLAIN QUERY PLAN ") + sql);
    st->bind_all(values);
    bool seek = false;
    while (st->step()) {
        // The readable step is in the last column on both engines: PostgreSQL returns one column
        // of text, SQLite puts the detail after its numeric columns.
        std::string line = st->column(st->column_count() - 1).as_text();
        *plan += line + "\n";
        // SQLite begins a step with SEARCH when it looks up a range and with SCAN when it reads
        // everything. PostgreSQL can also walk a whole index, so only an index condition counts
        // there. One such line is enough, and the full plan is kept for the failure message.
        if (pg ? line.find("Index Cond:") != std::string::npos : line.rfind("SEARCH", 0) == 0) seek = true;
    }
    // The setting belongs to the session, and the same connection goes on serving the views, so it
    // must not outlive this check.
    if (pg) c.execute("RESET enable_seqscan");
    return seek;
}

TEST_P(Paging, PagesFromAPositionSeekTheIndexOnEitherSideOfTheNulls) {
    fill_small();
    // A page needs two statements when its direction runs across the border between values and
    // NULLs, and one when it does not. Ascending and backward from 2 come the lower values, then
    // the NULLs: two. Ascending and backward from a NULL only NULLs are left: one. Code holds no
    // NULL in this data, yet its backward page still has two.
    const struct {
        const char* field;
        bool descending;
        bool backward;
        rt::Value value;  // of the sort column at the position
        size_t statements;
    } cases[] = {
        {"TLI:Qty", false, true, rt::Value(2), 2},  // down to the NULLs, which follow
        {"TLI:Qty", false, false, rt::Value(2), 1},
        {"TLI:Qty", false, false, rt::Value(), 2},  // up from the NULLs to the values
        {"TLI:Qty", false, true, rt::Value(), 1},
        {"TLI:Qty", true, false, rt::Value(2), 2},
        {"TLI:Due", true, true, rt::Value(), 2},
        {"TLI:Code", false, true, rt::Value("K1020"), 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + (c.descending ? " descending" : "") +
                     (c.backward ? ", before " : ", after ") + c.value.as_text());
        af::ListView v(TLISTITEM);
        v.set_sort({{v.add_field(c.field), c.descending}});
        ASSERT_TRUE(v.order_has_index());
        // A position is sort_width() values for the sort column followed by the primary key. It
        // need not belong to a real row: item 20 has quantity 0, while the first cases place key
        // 20 at quantity 2.
        std::vector<rt::Value> position(v.sort_width(), c.value);
        position.push_back(rt::Value(20));
        auto statements = v.page_sql(position, 7, c.backward);
        EXPECT_EQ(statements.size(), c.statements);
        // Each statement is checked on its own, since a single one that reads the whole table
        // would already make the page slow.
        for (auto& [sql, values] : statements) {
            std::string plan;
            EXPECT_TRUE(seeks(sql, values, &plan)) << sql << "\n" << plan;
        }
    }
}

// Texts sort and locate without regard to case: "NAME1" sorts with "name1"
// (the text itself, then the key breaking the tie), through the key's index
// where the column has one and through the snapshot where not. The locator
// lands on the first row, in the list's order either way, that begins with
// what was typed, and where none does, where the text would stand.
TEST_P(Paging, TextsSortAndLocateWithoutRegardToCase) {
    fill_small();
    sql_mixed_case();
    // The last text of the indexed cases, and "c" for the units, begins no row and tests the
    // fallback. Ascending, "nam0" stands before "name0" and lands there; descending, "namez" lands
    // on the name5 rows; "k1025x" descending lands on K1025.
    const struct {
        const char* field;
        bool descending;
        bool snapshot;
        const char* order;               // by hand
        std::vector<std::string> typed;  // each in three cases: shared prefixes, a whole value, none's
    } cases[] = {
        {"TLI:Name", false, false, "lower(TLI.Name), TLI.Name, TLI.Id", {"name3", "nam", "name", "nam0"}},
        {"TLI:Name",
         true,
         false,
         "lower(TLI.Name) DESC, TLI.Name DESC, TLI.Id DESC",
         {"name3", "nam", "n", "namez"}},
        {"TLI:Code", false, false, "lower(TLI.Code), TLI.Code, TLI.Id", {"k1020", "k103", "k10", "k1000"}},
        {"TLI:Code",
         true,
         false,
         "lower(TLI.Code) DESC, TLI.Code DESC, TLI.Id DESC",
         {"k1020", "k102", "k10", "k1025x"}},
        {"TLI:Unit", false, true, "lower(TLI.Unit), TLI.Unit, TLI.Id", {"pcs", "p", "bo", "c"}},
        {"TLI:Unit", true, true, "lower(TLI.Unit) DESC, TLI.Unit DESC, TLI.Id DESC", {"box", "b", "pc", "c"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + (c.descending ? " descending" : ""));
        af::ListView v(TLISTITEM);
        v.add_field("TLI:Code");
        v.set_filter("TLI.Id <> 13");
        // Unit has no key, so its cases need the snapshot. For the indexed columns snapshots are
        // switched off, so those pages cannot come from one.
        v.set_snapshots(c.snapshot);
        v.set_sort({{v.add_field(c.field), c.descending}});
        EXPECT_EQ(v.order_has_index(), !c.snapshot);
        auto expected = ids_ordered_by(c.order);
        std::vector<int64_t> forward, backward;
        for (auto page = v.first(7); !page.empty(); page = v.after(page.back().position, 7)) {
            auto got = ids(v, page);
            forward.insert(forward.end(), got.begin(), got.end());
        }
        for (auto page = v.last(6); !page.empty(); page = v.before(page.front().position, 6)) {
            auto got = ids(v, page);
            backward.insert(backward.begin(), got.begin(), got.end());
        }
        EXPECT_EQ(forward, expected);
        EXPECT_EQ(backward, expected);

        // Drops the "TLI:" in front: "TLI:Name" becomes lower(TLI.Name).
        std::string column = "lower(TLI." + std::string(c.field).substr(4) + ")";
        for (const std::string& typed : c.typed) {
            // The expected row is worked out as the locator should find it: the first in list
            // order that begins with the typed text. The typed texts are in small letters and hold
            // no LIKE wildcard, so they can go into the pattern as they are.
            auto first = ids_ordered_by(c.order, column + " LIKE '" + typed + "%'");
            // Nothing begins with the text, so take the first row at or past it in list order,
            // which means lower or equal values when the list is descending.
            if (first.empty())
                first = ids_ordered_by(c.order, column + (c.descending ? " <= '" : " >= '") + typed + "'");
            ASSERT_FALSE(first.empty()) << typed;
            // The text as written, all in capitals, and with only the first letter capital
            // ("name3", "NAME3", "Name3"). All three must land on the same row.
            for (std::string t :
                 {typed, rt::upper(typed), std::string(1, rt::upper(typed)[0]) + typed.substr(1)}) {
                int anchor = -1;
                auto rows = suite::locate_page(v, rt::Value(t), 5, &anchor);
                // Checked before the anchor is used as an index below, where -1 would be out of
                // range.
                ASSERT_GE(anchor, 0) << t;
                EXPECT_EQ(ids(v, rows)[anchor], first.front()) << t;
            }
        }
        // A text column takes two values in the position, one for the order without case and one
        // for the text itself, then the key. Ordering by lower() must not cost the index seek,
        // even with a position given in capitals.
        if (!c.snapshot)
            for (auto& [sql, values] : v.page_sql({rt::Value(rt::upper(c.typed.front())),
                                                   rt::Value(rt::upper(c.typed.front())), rt::Value(20)},
                                                  7, false)) {
                std::string plan;
                EXPECT_TRUE(seeks(sql, values, &plan)) << sql << "\n" << plan;
            }
    }
}

// ---- orders without an index ----------------------------------------------------------------------

// Items of unit BAG have no unit row, so their joined title is NULL.
void give_some_items_no_unit_row() {
    // That is items 10, 20, 30 and 40, two BOX and two others before the change: none of them is
    // 30's neighbour 13, so all four NULL titles stay in the filtered lists.
    af::connection().execute("UPDATE DBA.TLISTITEM SET Unit = 'BAG' WHERE Id % 10 = 0");
}

// Snapshot tables this thread's connection sees: its temporary ones, and on a
// server those taken aside into the (test's own) database.
long snapshot_tables() {
    // SQLite lists temporary tables in a catalogue of their own. On PostgreSQL the session's
    // temporary schema and the dba schema are both counted. The tests compare the result with
    // exact numbers, so a leftover from any earlier step would show.
    auto& c = af::connection();
    auto n = c.engine() == db::Engine::SQLite
                 ? c.query_value(
                       "SELECT COUNT(*) FROM sqlite_temp_master WHERE type = 'table' AND name LIKE "
                       "'list_rows_%'")
                 : c.query_value(
                       "SELECT COUNT(*) FROM pg_class WHERE relnamespace IN (pg_my_temp_schema(), "
                       "CAST('dba' AS regnamespace)) AND relkind = 'r' AND relname LIKE 'list_rows_%'");
    return static_cast<long>(n->as_int());
}

// Unlike ids_ordered_by this adds no filter of its own, so a caller who wants item 13 left out has
// to say so.
std::vector<int64_t> item_ids(const std::string& where, const std::string& order) {
    std::vector<int64_t> out;
    auto st = af::connection().prepare(
        "SELECT TLI.Id FROM DBA.TLISTITEM TLI LEFT JOIN DBA.TLISTUNIT TLU ON TLU.Unit = TLI.Unit WHERE " +
        where + " ORDER BY " + order);
    while (st->step()) out.push_back(st->column(0).as_int());
    return out;
}

// Sets up a view but reads nothing. Setting the sort or filter takes no snapshot; that begins with
// the first page or with await_snapshot, so callers can still change the filter or the data before
// the order is taken.
af::ListView item_view(const char* sort, bool descending) {
    af::ListView v(TLISTITEM);
    v.join(TLISTUNIT, {{"TLU:Unit", "TLI:Unit"}});
    v.add_field("TLI:Code");
    v.set_snapshots(true);
    v.set_filter("TLI.Id <> 13");
    v.set_sort({{v.add_field(sort), descending}});
    return v;
}

TEST_P(Paging, OnlyADeclaredKeyOfTheListsTableServesAnOrder) {
    const struct {
        const char* field;
        bool descending;
        bool indexed;
    } cases[] = {
        {"TLI:Code", false, true},  {"TLI:Code", true, true},  {"TLI:Id", true, true},
        {"TLI:Unit", false, false}, {"TLI:Unit", true, false}, {"TLU:Title", false, false},
        {"TLU:Unit", false, false},  // the joined table's key is no index of the list's table
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        af::ListView v = item_view(c.field, c.descending);
        EXPECT_EQ(v.order_has_index(), c.indexed);
    }
    // With no sort set at all the order also counts as indexed, so an unsorted list needs no
    // snapshot.
    af::ListView plain(TLISTITEM);
    EXPECT_TRUE(plain.order_has_index());
}

// The located condition must follow the NULL order: in a descending list NULLs come after every
// value, so the rows at and after "C" include those without a title.
struct SnapshotCase {
    const char* field;
    bool descending;
    const char* order;    // the same order written by hand, the primary key last
    const char* locate;   // a located value
    const char* located;  // the rows at and after it, by hand
};

TEST_P(Paging, AnOrderWithoutAnIndexPagesLikeOneOrderedQueryAndSortsOnce) {
    fill_small();
    give_some_items_no_unit_row();
    // The units are BAG, BOX and PCS and the titles NULL, Boxes and Pieces. "C" equals none of
    // them and so falls between two groups, while "BOX" descending hits a group and must land on
    // its highest id.
    const SnapshotCase cases[] = {
        {"TLI:Unit", false, "TLI.Unit, TLI.Id", "C", "TLI.Unit >= 'C'"},
        {"TLI:Unit", true, "TLI.Unit DESC, TLI.Id DESC", "BOX", "TLI.Unit <= 'BOX'"},
        {"TLU:Title", false, "TLU.Title ASC NULLS FIRST, TLI.Id", "C", "TLU.Title >= 'C'"},
        {"TLU:Title", true, "TLU.Title DESC NULLS LAST, TLI.Id DESC", "C",
         "(TLU.Title <= 'C' OR TLU.Title IS NULL)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + (c.descending ? " descending" : ""));
        af::ListView v = item_view(c.field, c.descending);
        auto expected = item_ids("TLI.Id <> 13", c.order);
        ASSERT_EQ(expected.size(), 39u);

        auto page = v.first(7);
        // The first page has already started the snapshot, so its table has a name, even though it
        // may not be ready until the wait below.
        EXPECT_FALSE(v.snapshot_table().empty());
        ASSERT_TRUE(v.await_snapshot());  // the pages after it read the snapshot
        // rows_read counts the rows handed to the list. Taking the order adds nothing to it,
        // however many rows that sorted.
        EXPECT_EQ(v.rows_read(), 7);
        std::vector<int64_t> forward;
        // The loop begins with the page already read. Asking for the first page again would add 7
        // to the count checked below.
        for (; !page.empty(); page = v.after(page.back().position, 7)) {
            auto got = ids(v, page);
            forward.insert(forward.end(), got.begin(), got.end());
        }
        EXPECT_EQ(forward, expected);
        // Later pages read their rows only: the order was taken once.
        EXPECT_EQ(v.rows_read(), 39);

        std::vector<int64_t> backward;
        for (auto p = v.last(6); !p.empty(); p = v.before(p.front().position, 6)) {
            auto got = ids(v, p);
            backward.insert(backward.begin(), got.begin(), got.end());
        }
        EXPECT_EQ(backward, expected);
        EXPECT_EQ(ids(v, v.last(4)), std::vector<int64_t>(expected.end() - 4, expected.end()));

        auto located = item_ids("TLI.Id <> 13 AND " + std::string(c.located), c.order);
        ASSERT_FALSE(located.empty());
        int anchor = -1;
        // With 0 rows wanted before the position, the anchor has to be the first row of the page.
        auto around = v.around({rt::Value(c.locate)}, 0, 5, &anchor);
        ASSERT_EQ(anchor, 0);
        EXPECT_EQ(ids(v, around).front(), located.front());

        // A row found by its key stands where the whole order puts it.
        auto pos = v.position_of({rt::Value(expected[20])});
        ASSERT_TRUE(pos.has_value());
        // from() includes the row itself and gives indexes 20 to 22; before() excludes it and
        // gives 18 and 19, still in list order.
        EXPECT_EQ(ids(v, v.from(*pos, 3)),
                  std::vector<int64_t>(expected.begin() + 20, expected.begin() + 23));
        EXPECT_EQ(ids(v, v.before(*pos, 2)),
                  std::vector<int64_t>(expected.begin() + 18, expected.begin() + 20));
        // Paging both ways, locating and finding a row by key all used the one order. A second
        // snapshot here would mean that some step sorted the table again.
        EXPECT_EQ(v.snapshots_taken(), 1);
    }
}

// Items with a label (labels repeat), with a label row holding NULL, and
// without a label row at all.
void fill_tags() {
    auto& c = af::connection();
    for (int i = 1; i <= 40; ++i) {
        // Items 8, 16, 24, 32 and 40 get no label row.
        if (i % 8 == 0) continue;
        // Items 5, 10, 15, 20, 25, 30 and 35 get a row whose label is NULL. Through the LEFT JOIN
        // they look the same as items without a row, so these 12 must mix by id (5, 8, 10, 15, 16
        // and so on) and not form two groups. The other 28 share lab0 to lab6.
        rt::Value label = i % 5 == 0 ? rt::Value() : rt::Value("lab" + std::to_string(i % 7));
        c.execute("INSERT INTO DBA.TLISTTAG (Code, Label) VALUES (?, ?)",
                  {"K" + std::to_string(1000 + i), label});
    }
}

std::vector<int64_t> tagged_ids(const std::string& where, const std::string& order) {
    std::vector<int64_t> out;
    auto st = af::connection().prepare(
        "SELECT TLI.Id FROM DBA.TLISTITEM TLI LEFT JOIN DBA.TLISTTAG TLT ON TLT.Code = TLI.Code WHERE " +
        where + " ORDER BY " + order);
    while (st->step()) out.push_back(st->column(0).as_int());
    return out;
}

af::ListView tag_view(bool descending) {
    af::ListView v(TLISTITEM);
    v.join(TLISTTAG, {{"TLT:Code", "TLI:Code"}});
    v.add_field("TLI:Name");
    // Snapshots are allowed here, so a count of none in the tests shows that the view chose the
    // label's index by itself.
    v.set_snapshots(true);
    v.set_filter("TLI.Id <> 13");
    v.set_sort({{v.add_field("TLT:Label"), descending}});
    return v;
}

std::vector<int64_t> all_forward(af::ListView& v, int n) {
    std::vector<int64_t> out;
    for (auto page = v.first(n); !page.empty(); page = v.after(page.back().position, n)) {
        auto got = ids(v, page);
        out.insert(out.end(), got.begin(), got.end());
    }
    return out;
}

TEST_P(Paging, AJoinedColumnWithAnIndexOrdersWithoutASnapshotAndFindsRowsWithoutAJoinedRow) {
    fill_small();
    fill_tags();
    // A third way to have no label: a NULL code matches nothing. The label row for K1017 stays
    // behind without an item, and since it carries lab3, the value located below, it must not
    // bring up a row of its own.
    af::connection().execute("UPDATE DBA.TLISTITEM SET Code = NULL WHERE Id = 17");
    const SnapshotCase cases[] = {
        {"TLT:Label", false, "TLT.Label ASC NULLS FIRST, TLI.Id", "lab3", "TLT.Label >= 'lab3'"},
        {"TLT:Label", true, "TLT.Label DESC NULLS LAST, TLI.Id DESC", "lab3",
         "(TLT.Label <= 'lab3' OR TLT.Label IS NULL)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.descending ? "descending" : "ascending");
        af::ListView v = tag_view(c.descending);
        // The order is served by the joined table's index; the checks below make sure that no
        // snapshot was taken as well.
        EXPECT_GT(v.order_through_join(), 0);
        auto expected = tagged_ids("TLI.Id <> 13", c.order);
        ASSERT_EQ(expected.size(), 39u);

        EXPECT_EQ(all_forward(v, 7), expected);
        EXPECT_TRUE(v.snapshot_table().empty());
        std::vector<int64_t> backward;
        for (auto p = v.last(6); !p.empty(); p = v.before(p.front().position, 6)) {
            auto got = ids(v, p);
            backward.insert(backward.begin(), got.begin(), got.end());
        }
        EXPECT_EQ(backward, expected);

        auto located = tagged_ids("TLI.Id <> 13 AND " + std::string(c.located), c.order);
        ASSERT_FALSE(located.empty());
        int anchor = -1;
        auto around = v.around({rt::Value(c.locate)}, 0, 5, &anchor);
        ASSERT_EQ(anchor, 0);
        EXPECT_EQ(ids(v, around).front(), located.front());

        // These places fall on both sides of the NULLs. 13 items have no label, indexes 0 to 12
        // ascending and 26 to 38 descending, so 2 is among them in one direction and 37 in the
        // other. 2 and 37 are also the outermost places that leave two rows before and after in a
        // list of 39.
        for (int at : {2, 20, 37}) {
            auto pos = v.position_of({rt::Value(expected[at])});
            ASSERT_TRUE(pos.has_value());
            EXPECT_EQ(ids(v, v.from(*pos, 2)),
                      std::vector<int64_t>(expected.begin() + at, expected.begin() + at + 2));
            EXPECT_EQ(ids(v, v.before(*pos, 2)),
                      std::vector<int64_t>(expected.begin() + at - 2, expected.begin() + at));
        }
        EXPECT_EQ(v.snapshots_taken(), 0);
    }
}

TEST_P(Paging, ManyRowsWithoutAJoinedValuePageInOrder) {
    fill_small();
    fill_tags();
    auto& c = af::connection();
    // No label row has a code beginning with Z, so the rows without a label grow from 12 to 112.
    // At 9 a page they fill more than twelve pages, which makes paging cross many borders inside
    // the NULLs before the first label.
    for (int i = 41; i <= 140; ++i)
        c.execute("INSERT INTO DBA.TLISTITEM (Id, Code, Name, Qty, Unit) VALUES (?, ?, 'x', 1, 'BOX')",
                  {i, "Z" + std::to_string(i)});
    af::ListView v = tag_view(false);
    EXPECT_EQ(all_forward(v, 9), tagged_ids("TLI.Id <> 13", "TLT.Label ASC NULLS FIRST, TLI.Id"));
}

TEST_P(Paging, ARowWithoutAJoinedValueAddedAfterTheListFoundNoneShowsOnRefresh) {
    fill_small();
    auto& c = af::connection();
    // Every item labelled: the rows without a label are looked for once.
    for (int i = 1; i <= 40; ++i)
        c.execute("INSERT INTO DBA.TLISTTAG (Code, Label) VALUES (?, ?)",
                  {"K" + std::to_string(1000 + i), "lab" + std::to_string(i % 7)});
    af::ListView v = tag_view(false);
    // Reads the list to its end while every item has a label, so the view has looked for rows
    // without one and found none. No NULL order is needed in the SQL for the same reason.
    EXPECT_EQ(all_forward(v, 10), tagged_ids("TLI.Id <> 13", "TLT.Label, TLI.Id"));
    // The item stays and only its label goes, so item 30 now belongs at the very start of the
    // list.
    c.execute("DELETE FROM DBA.TLISTTAG WHERE Code = 'K1030'");
    // The view may keep what it learned about rows without a label; refresh makes it look again.
    v.refresh();
    auto page = v.first(3);
    ASSERT_FALSE(page.empty());
    EXPECT_EQ(ids(v, page).front(), 30);
    // The row without a label is the first of the list, so nothing may be reported before it,
    // although the labelled rows hold lower ids.
    EXPECT_FALSE(v.any_before(page.front().position));
}

TEST_P(Paging, ARowChangedSinceTheOrderWasTakenShowsAsItIsNow) {
    fill_small();
    af::ListView v = item_view("TLI:Unit", false);
    int name = v.add_field("TLI:Name");
    // This replaces the filter from item_view, so item 13 is in the list again and the expected
    // ids at the end leave out only 7 and 8.
    v.set_filter("TLI.Name <> 'gone'");
    // The order has to be complete before the changes below. Otherwise it might already contain
    // them, and the test would show nothing.
    ASSERT_TRUE(v.await_snapshot());
    auto& c = af::connection();
    c.execute("UPDATE DBA.TLISTITEM SET Name = 'renamed' WHERE Id IN (4, 5)");
    c.execute("UPDATE DBA.TLISTITEM SET Name = 'gone' WHERE Id = 7");
    c.execute("DELETE FROM DBA.TLISTITEM WHERE Id = 8");
    std::vector<int64_t> all;
    for (auto page = v.first(6); !page.empty(); page = v.after(page.back().position, 6))
        for (auto& r : page) {
            all.push_back(v.primary_key_of(r).front().as_int());
            int64_t id = all.back();
            // The values come from the table as it is now and not from the time of the snapshot:
            // only the order is kept. Items 4 and 5 show the new name, the others the one from
            // fill_small, such as name3 for item 9.
            EXPECT_EQ(r.values[name].as_text(),
                      id == 4 || id == 5 ? "renamed" : "name" + std::to_string(id % 6))
                << id;
        }
    // In the order taken, without the row that left the filter and the one deleted.
    EXPECT_EQ(all, item_ids("TLI.Id NOT IN (7, 8)", "TLI.Unit, TLI.Id"));
}

TEST_P(Paging, TheSnapshotGoesWithItsOrderFilterAndView) {
    fill_small();
    {
        // The inner block ends the view's life before the last count, which checks that its
        // snapshot goes with it.
        af::ListView v = item_view("TLI:Unit", false);
        v.first(5);
        // The name is remembered because the next order must get a table of its own and not fill
        // this one again.
        std::string taken = v.snapshot_table();
        ASSERT_TRUE(v.await_snapshot());
        EXPECT_EQ(snapshot_tables(), 1);

        // The old table is dropped as soon as the sort changes, not when the next page is read, so
        // the count is already 0 here.
        v.set_sort({{v.add_field("TLU:Title"), false}});
        EXPECT_EQ(snapshot_tables(), 0);
        v.first(5);
        EXPECT_NE(v.snapshot_table(), taken);
        ASSERT_TRUE(v.await_snapshot());
        EXPECT_EQ(snapshot_tables(), 1);

        v.set_filter("TLI.Id > 30");
        EXPECT_EQ(snapshot_tables(), 0);
        ASSERT_TRUE(v.await_snapshot());
        EXPECT_EQ(ids(v, v.first(40)), item_ids("TLI.Id > 30", "TLU.Title, TLI.Id"));

        // A new row shows once the order is taken afresh.
        af::connection().execute(
            "INSERT INTO DBA.TLISTITEM (Id, Code, Name, Unit) VALUES (99, 'K9999', 'n', 'PCS')");
        // Refreshing drops the snapshot at once as well; the new one is taken by the wait below,
        // after the insert, and so includes item 99.
        v.refresh();
        EXPECT_EQ(snapshot_tables(), 0);
        ASSERT_TRUE(v.await_snapshot());
        EXPECT_EQ(ids(v, v.first(40)), item_ids("TLI.Id > 30", "TLU.Title, TLI.Id"));

        // find_field looks up a column the view already has, whereas add_field was used above to
        // bring in a new one.
        v.set_sort({{v.find_field("TLI:Code"), false}});  // indexed: keyset paging, no snapshot
        v.first(5);
        EXPECT_EQ(v.snapshot_table(), "");
        EXPECT_EQ(snapshot_tables(), 0);

        v.set_sort({{v.find_field("TLI:Unit"), false}});
        v.first(5);
        ASSERT_TRUE(v.await_snapshot());
        EXPECT_EQ(snapshot_tables(), 1);
    }
    EXPECT_EQ(snapshot_tables(), 0);
}

TEST_P(Paging, PagesReadWhileTheOrderIsTakenAsideAgreeWithThoseReadFromIt) {
    if (!is_postgres()) GTEST_SKIP() << "the order is taken aside on a server only";
    fill_small();
    give_some_items_no_unit_row();
    auto& c = af::connection();
    // Every session but this one waits at the gate while the keeper holds it.
    c.execute_script(
        "CREATE FUNCTION DBA.GATE(session INTEGER) RETURNS BOOLEAN LANGUAGE plpgsql AS $$ BEGIN "
        "IF pg_backend_pid() <> session THEN PERFORM pg_advisory_lock_shared(42); "
        "PERFORM pg_advisory_unlock_shared(42); END IF; RETURN TRUE; END $$");
    // The lock is held by a session of its own. Advisory locks belong to a session, and the gate
    // lets the test's session through without asking for the lock.
    auto keeper = db::Connection::open(af::database_setting());
    auto hold = [&](bool on) {
        keeper->query_value(on ? "SELECT pg_advisory_lock(42)" : "SELECT pg_advisory_unlock(42)");
    };
    // The test's own session number goes into the filter, so the pages read on this connection
    // pass freely, while any other session evaluating the filter stops at the gate. This holds the
    // background sort for as long as the test needs.
    std::string gate = "DBA.GATE(" + std::to_string(c.query_value("SELECT pg_backend_pid()")->as_int()) + ")";
    auto expected = item_ids("TLI.Id <> 13", "TLU.Title DESC NULLS LAST, TLI.Id DESC");
    ASSERT_EQ(expected.size(), 39u);

    // The gate must be shut before the first page is asked for, since that starts the background
    // work.
    hold(true);
    af::ListView v = item_view("TLU:Title", true);
    v.set_filter("TLI.Id <> 13 AND " + gate);
    std::vector<int64_t> forward;
    auto take = [&](const std::vector<af::ViewRow>& page) {
        auto got = ids(v, page);
        forward.insert(forward.end(), got.begin(), got.end());
    };
    auto page = v.first(7);
    // Takes pages one to three and leaves the fourth read but not taken. The loop after the
    // snapshot is ready starts with that page, so the change from one way of reading to the other
    // falls in the middle of the list.
    for (int i = 0; i < 3; ++i, page = v.after(page.back().position, 7)) take(page);
    // The other session is still at the gate, so the pages so far cannot have come from the
    // snapshot.
    EXPECT_FALSE(v.snapshot_ready());
    EXPECT_EQ(ids(v, v.last(4)), std::vector<int64_t>(expected.end() - 4, expected.end()));
    // Must come before the wait below: with the gate shut the snapshot could not be finished.
    hold(false);
    ASSERT_TRUE(v.await_snapshot());
    // The page read by sorting goes on from where it stood.
    for (; !page.empty(); page = v.after(page.back().position, 7)) take(page);
    EXPECT_EQ(forward, expected);
    std::vector<int64_t> backward;
    for (auto p = v.last(6); !p.empty(); p = v.before(p.front().position, 6)) {
        auto got = ids(v, p);
        backward.insert(backward.begin(), got.begin(), got.end());
    }
    EXPECT_EQ(backward, expected);

    // A new order while the last is still being taken: that work goes, and its table never stands.
    v.refresh();
    hold(true);
    v.set_sort({{v.add_field("TLI:Unit"), false}});
    auto by_unit = item_ids("TLI.Id <> 13", "TLI.Unit, TLI.Id");
    // The first page of the new order comes at once, although the background work is stopped at
    // the gate again.
    EXPECT_EQ(ids(v, v.first(3)), std::vector<int64_t>(by_unit.begin(), by_unit.begin() + 3));
    EXPECT_FALSE(v.snapshot_ready());
    v.set_sort({{v.find_field("TLU:Title"), false}});
    // The sort changes while that work is still held, and no table may be left from it. The second
    // count, after the gate opens, makes sure that freed work does not create one late.
    EXPECT_EQ(snapshot_tables(), 0);
    hold(false);
    EXPECT_EQ(snapshot_tables(), 0);
}

TEST_P(Paging, InsideATransactionTheOrderIsTakenAtOnceWithTheTransactionsOwnRows) {
    fill_small();
    auto& c = af::connection();
    // The inserted row stays uncommitted for the whole test. Another session could not see it, so
    // the order has to be taken on this connection.
    db::Transaction tx(c);
    c.execute("INSERT INTO DBA.TLISTITEM (Id, Code, Name, Unit) VALUES (99, 'K9999', 'n', 'AAA')");
    {
        // The view ends inside the block, before the rollback, so its snapshot is given up while
        // the transaction is still open.
        af::ListView v = item_view("TLI:Unit", false);
        auto page = v.first(3);
        // Ready right after the first page without any waiting, unlike the order taken aside
        // outside a transaction.
        EXPECT_TRUE(v.snapshot_ready());
        std::vector<int64_t> all;
        for (; !page.empty(); page = v.after(page.back().position, 3)) {
            auto got = ids(v, page);
            all.insert(all.end(), got.begin(), got.end());
        }
        EXPECT_EQ(all, item_ids("TLI.Id <> 13", "TLI.Unit, TLI.Id"));
        // Unit AAA sorts before BOX and PCS, so the uncommitted row leads the list.
        EXPECT_EQ(all.front(), 99);
    }
    tx.rollback();
}

TEST_P(Paging, ASnapshotTableOfASessionThatIsGoneIsDroppedByAnother) {
    if (!is_postgres()) GTEST_SKIP() << "snapshot tables of the database are a server's";
    fill_small();
    // This connection stays open to the end of the test. Its process number is part of the first
    // table's name, which marks that table as still in use.
    auto other = db::Connection::open(af::database_setting());
    std::string live = "DBA.list_rows_" +
                       std::to_string(other->query_value("SELECT pg_backend_pid()")->as_int()) +
                       "_00000000_1";
    std::string gone = "DBA.list_rows_0_00000000_1";  // no server process has number 0
    auto& c = af::connection();
    c.execute_script("CREATE TABLE " + live + " (pos INTEGER); CREATE TABLE " + gone + " (pos INTEGER)");
    af::ListView v = item_view("TLI:Unit", false);
    // Nothing is dropped by name here. Taking a snapshot of its own is what makes the view clear
    // away tables whose session no longer exists.
    v.first(5);
    EXPECT_FALSE(c.table_exists(gone));
    EXPECT_TRUE(c.table_exists(live));
}

TEST_P(Paging, TwoSessionsNeverSeeEachOthersSnapshot) {
    fill_small();
    give_some_items_no_unit_row();
    const struct {
        const char* field;
        bool descending;
        const char* filter;
        const char* order;
    } sessions[] = {
        {"TLI:Unit", false, "TLI.Id <= 25", "TLI.Unit, TLI.Id"},
        {"TLU:Title", true, "TLI.Id > 10", "TLU.Title DESC NULLS LAST, TLI.Id DESC"},
    };
    std::vector<int64_t> expected[2], got[2];
    std::string tables[2];
    // Worked out on the main thread before the sessions start, so the threads only page.
    for (int s = 0; s < 2; ++s) expected[s] = item_ids(sessions[s].filter, sessions[s].order);
    std::string setting = af::database_setting();
    std::barrier both(2);
    // Runs on its own thread with that thread's connection. Each session writes only its own slot
    // of tables and got, and the main thread reads them after both joins, so no lock is needed.
    auto session = [&](int s) {
        {
            af::ListView v(TLISTITEM);
            v.join(TLISTUNIT, {{"TLU:Unit", "TLI:Unit"}});
            v.set_snapshots(true);
            v.set_filter(sessions[s].filter);
            v.set_sort({{v.add_field(sessions[s].field), sessions[s].descending}});
            auto page = v.first(4);
            tables[s] = v.snapshot_table();
            both.arrive_and_wait();  // both snapshots are held while either pages
            for (; !page.empty(); page = v.after(page.back().position, 4)) {
                auto ids_read = ids(v, page);
                got[s].insert(got[s].end(), ids_read.begin(), ids_read.end());
            }
            // The second meeting keeps both views alive until both have finished paging, so
            // neither snapshot is dropped while the other session is still reading.
            both.arrive_and_wait();
        }
        // Comes after the inner block, because the view needs the connection to give up its
        // snapshot when it ends.
        af::close_connection();
    };
    std::thread a(session, 0), b(session, 1);
    a.join();
    b.join();
    EXPECT_NE(tables[0], tables[1]);
    for (int s = 0; s < 2; ++s) EXPECT_EQ(got[s], expected[s]);
}

TEST_P(Paging, AListSortedByAHeaderClickShowsANewRowAndLeavesNoSnapshotBehind) {
    fill_small();
    suite::ListWindow w;
    w.procedure = "TestItems";
    w.caption = "Items";
    w.first().table = &TLISTITEM;
    w.first().format = "60L(2)|M~Code~@s12@40L(2)|M~Unit~@s5@";
    w.first().columns = {{"TLI:Code"}, {"TLI:Unit"}};
    // Only Code is offered as a sort. The order by unit comes from clicking the column's header,
    // and it has no index.
    w.sorts = {{"Code", "TLI:Code"}};
    w.first().rows = 5;
    w.form = [] {
        // The request is read and set back to 0 first, and the response starts as cancelled. Every
        // way out of the form then counts as cancelled unless the insert succeeds.
        rt::BYTE req = suite::GLOBALREQUEST();
        suite::GLOBALREQUEST() = 0;
        suite::GLOBALRESPONSE() = suite::RequestCancelled;
        if (req != suite::InsertRecord) return;
        TLISTITEM.clear();
        TLI.Id = 77;
        TLI.Code = "A0";
        TLI.Unit = "AAA";  // first in the order by unit
        if (TLISTITEM.insert() == af::Level::Benign) suite::GLOBALRESPONSE() = suite::RequestCompleted;
    };
    // Starts at -1 so that a list that never returned cannot pass for one that left no snapshot.
    long left = -1;
    headless::Ui ui;
    ui.start([&] {
        suite::ListProcedure(w).run();
        // Counted in the same function that ran the list, after it returned, so that it looks
        // through the connection the list used.
        left = snapshot_tables();
    });
    // Columns are counted from 1, so 2 is Unit.
    ui.header_click("?LIST", 2);
    EXPECT_EQ(ui.rows("?LIST").front()[1], "BOX");
    ui.key("?LIST", rt::key::Insert);
    // The selection also counts from 1 while the rows count from 0. The new row has to be both
    // shown and highlighted after the form closes.
    EXPECT_EQ(ui.rows("?LIST")[ui.control("?LIST").selected - 1][0], "A0");
    // Going to the top shows that the new row also stands in its right place, since unit AAA is
    // lower than every other.
    ui.scroll("?LIST", rt::event::ScrollTop);
    EXPECT_EQ(ui.rows("?LIST").front()[0], "A0");
    ui.close();
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(left, 0);
}

// ---- a million rows -------------------------------------------------------------------------------

class MillionRows : public Paging {};

TEST_P(MillionRows, ListOpensPagesSortsAndLocatesReadingOnlyWhatItShows) {
    if (is_postgres() && !std::getenv("DEBKO_LIST_MILLION_PG"))
        GTEST_SKIP()
            << "filling a million rows is for SQLite here; DEBKO_LIST_MILLION_PG=1 runs it on PostgreSQL";
    // A negative size counts in KiB, so this allows 256 MiB of page cache while the table is
    // filled.
    if (!is_postgres()) af::connection().execute("PRAGMA cache_size = -262144");
    // The codes run from K1000001 to K2000000, all equally long, so their text order follows the
    // ids. There are only 997 names, so each is shared by about a thousand rows, and the sort by
    // name depends on the key to tell them apart.
    af::connection().execute(
        "INSERT INTO DBA.TLISTBIG (Id, Code, Name, Qty) "
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000000) "
        "SELECT i, 'K' || (1000000 + i), 'name' || (i % 997), i % 5000 FROM n");
    ASSERT_EQ(af::connection().query_value("SELECT COUNT(*) FROM DBA.TLISTBIG")->as_int(), 1000000);

    suite::ListWindow w;
    w.procedure = "TestMillion";
    w.caption = "Items";
    w.first().table = &TLISTBIG;
    w.first().format = "60L(2)|M~Code~@s12@80L(2)|M~Name~@s20@40R(2)|M~Qty~@n7@";
    w.first().columns = {{"TLB:Code"}, {"TLB:Name"}, {"TLB:Qty"}};
    w.sorts = {{"Code", "TLB:Code"}, {"Name", "TLB:Name"}};
    w.first().rows = 10;
    headless::Ui ui(std::chrono::seconds(60));
    // Returns the rows read by all views since the previous call and remembers the new total: with
    // totals of 10 and then 20, the second call gives 10. Each step must therefore be followed by
    // a call, or its rows would count toward the next one.
    auto reads = [last = af::ListView::rows_read_total()]() mutable {
        long now = af::ListView::rows_read_total();
        return now - std::exchange(last, now);
    };
    auto highlighted = [&](int column) { return ui.rows("?LIST")[ui.control("?LIST").selected - 1][column]; };
    ui.start([&] { suite::ListProcedure(w).run(); });
    // The window shows 10 rows, and opening the list may read exactly those.
    EXPECT_EQ(reads(), 10);
    EXPECT_EQ(ui.rows("?LIST").front().front(), "K1000001");

    ui.scroll("?LIST", rt::event::PageDown);
    EXPECT_EQ(reads(), 10);
    EXPECT_EQ(ui.rows("?LIST").front().front(), "K1000011");

    ui.scroll("?LIST", rt::event::ScrollBottom);
    // Jumping to the end costs the same as one page down; the rows between are not read.
    EXPECT_EQ(reads(), 10);
    EXPECT_EQ(ui.rows("?LIST").back().front(), "K2000000");

    ui.header_click("?LIST", 2);  // by name: the highlighted row stays highlighted
    // Room for two pages of 10 and one more row, in a table of a million. The same limit holds for
    // the change of sort by button below.
    EXPECT_LE(reads(), 21);
    // Row 1000000 is named name9 (1000000 less 1003 times 997), far from the end of the order by
    // name, so the list had to find its place anew to keep it highlighted.
    EXPECT_EQ(highlighted(0), "K2000000");

    ui.type("?LOCATOR", "name500");
    EXPECT_LE(reads(), 20);
    EXPECT_EQ(highlighted(1), "name500");
    // Typed in capitals it finds the same row, as quickly.
    ui.type("?LOCATOR", "NAME500");
    EXPECT_LE(reads(), 20);
    EXPECT_EQ(highlighted(1), "name500");

    ui.choose("?SORTLIST", "Code");
    ui.press("?SORTBUTTON");
    EXPECT_LE(reads(), 21);
    // Typed with a small k although every code begins with a capital one. It must land on the
    // exact code, which belongs to row 500000, in the middle of the table.
    ui.type("?LOCATOR", "k1500000");
    EXPECT_LE(reads(), 20);
    EXPECT_EQ(highlighted(0), "K1500000");
    ui.close();
}

// A TEST_P runs only for suites that are instantiated, so each of the two needs its own line here;
// the derived suite does not inherit the engines from Paging.
DEBKO_INSTANTIATE_ENGINES(Paging);
DEBKO_INSTANTIATE_ENGINES(MillionRows);

}  // namespace
