// listpaging.h: the paging engine under the list classes. A ListView reads the
// rows of one table and its joined tables a page at a time, in the order of
// its sort columns and then the primary key, by key values (never by OFFSET):
// the first page, the last page, the page after or before a row, the rows at
// and after a located value. Each page costs one indexed query however large
// the table is. Used by suite::VXMSQL1 and by FileDropClass.
//
//   af::ListView v(RPTRTYPE);                    // SQL alias RPT1, the prefix
//   v.add_field("RPT1:TrType");
//   v.add_field("RPT1:Description");
//   v.set_filter("RPT1.\"RP_\" = 1");
//   v.set_sort({{v.find_field("RPT1:Description"), false}});
//   auto page = v.first(10);
//   auto next = v.after(page.back().position, 10);
//
// Every table is named by its record prefix in the SQL, so filters and where
// clauses are written on prefix-qualified columns. Filter texts are SQL; values
// in them must have gone through db::quote.
//
// An order no declared key of the primary table gives (a column without an
// index, a joined table's column) would make every page sort the whole table.
// With set_snapshots(true) such an order is taken once into a table of keys
// (row number, primary key), and pages are read by row number joined back to
// the tables; the snapshot goes when the sort, filter or where clause changes,
// on refresh() and with the view. On a server, outside a transaction, a
// connection of its own takes the order into a table of the database while the
// pages read until it is there sort the table for themselves (a top-N sort), so
// the first page shows at once; inside a transaction, and on SQLite, the order
// is taken at the first page into a temporary table of the connection.
//
// An order on a column of a joined table that has an index on it, joined by a
// key of its own to a column the primary table has an index on (a payment's
// customer name), is read through those indexes in two parts: the rows whose
// joined row has the value, driven by the joined table's index, and the rows
// without one (no joined row, or a NULL), which sort first.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "appframe/filemanager.h"
#include "runtime/value.h"

namespace af {

struct ViewTable {
    const TableBase* handle = nullptr;
    std::string alias;  // the record prefix, the table's name in the SQL
    std::string on;     // join condition; empty for the primary table
    bool inner = false;
    // A join on one pair of fields: this table's field and the other table
    // and field it equals (-1 otherwise).
    int link_field = -1, link_table = -1, link_other = -1;
};

struct ViewField {
    int table = 0;      // index into the view's tables
    int field = 0;      // index into that table's fields
    std::string label;  // "RPT1:TrType"
    std::string sql;    // "RPT1.TrType"
};

struct ViewSort {
    int field = 0;  // index into the view's fields
    bool descending = false;
};

// One row read: the view's fields (converted as their record fields read them)
// and its position, the values of the order columns' fields as the database
// gave them. Texts order without regard to case (lower(column), then the
// primary key), compared with a position's text folded the same way.
struct ViewRow {
    std::vector<rt::Value> values;
    std::vector<rt::Value> position;
};

class ListView {
  public:
    explicit ListView(const TableBase& primary);
    ~ListView();
    ListView(ListView&&) noexcept;
    ListView& operator=(ListView&&) noexcept;
    ListView(const ListView&) = delete;
    ListView& operator=(const ListView&) = delete;

    // A joined table; `on` pairs a field of the joined table with a label of a
    // table already in the view: {{"ARC7:CustID", "RPT:CustID"}}. Returns its index.
    int join(const TableBase& table, const std::vector<std::pair<std::string, std::string>>& on,
             bool inner = false);

    // Adds a field by label ("RPT1:TrType", any case) of any table of the view;
    // the same label twice gives the same index. -1 when no table has it.
    int add_field(std::string_view label);
    int find_field(std::string_view label) const;
    // GETFIELDSQLNAME: the field's name in the list's SQL ("RPT1.TrType"); ""
    // when the label names no field of the view's tables.
    std::string sql_name(std::string_view label) const;

    const std::vector<ViewTable>& tables() const { return tables_; }
    const std::vector<ViewField>& fields() const { return fields_; }
    const TableBase& primary() const { return *tables_.front().handle; }

    // Conditions in SQL text, joined by AND. `volatile_text` says the text
    // changes often (a linked list's filter on its master's key): its
    // statements are then prepared per read instead of kept by the connection.
    void set_filter(std::string sql, bool volatile_text = false);
    const std::string& filter() const { return filter_; }
    void set_where(std::string sql);
    const std::string& where() const { return where_; }

    // Sort columns; the primary key follows them, so equal values keep one
    // fixed order and no row is skipped or repeated between pages.
    void set_sort(std::vector<ViewSort> sort);
    const std::vector<ViewSort>& sort() const { return sort_; }
    // Number of position values that belong to the sort columns (a text
    // column gives two: its folded value, then itself).
    size_t sort_width() const;

    // Whether an index of the primary table reads rows in the view's order
    // (the sort columns, then the primary key), judged by its declared keys.
    bool order_has_index() const;
    // The joined table whose index reads the order, as said at the top, or -1.
    int order_through_join() const;
    // Orders without an index read through a snapshot (off by default: a view
    // read whole at once has no use for one).
    void set_snapshots(bool on);
    // The rows may have changed: the next read takes the order afresh.
    void refresh();
    // The snapshot's table while one is held or being taken, "" otherwise.
    std::string snapshot_table() const;
    // Whether pages are read from the snapshot (it is there, not being taken).
    bool snapshot_ready() const;
    // Takes the order if no page has, and waits until the snapshot is there
    // (tests and benchmarks; pages never wait for it). False when the view
    // reads without one.
    bool await_snapshot();
    // Snapshots taken by this view: one per order, filter and refresh, however
    // many pages are read.
    long snapshots_taken() const { return snapshots_taken_; }

    // Pages, each in list order.
    std::vector<ViewRow> first(int n);
    std::vector<ViewRow> last(int n);
    std::vector<ViewRow> after(const std::vector<rt::Value>& position, int n);
    std::vector<ViewRow> before(const std::vector<rt::Value>& position, int n);
    // Rows at and after a position; a shorter position (a located value of the
    // first sort column) seeks to the first row at or after it.
    std::vector<ViewRow> from(const std::vector<rt::Value>& position, int n);
    // n rows with the row at `position` (or the first after it) preceded by up
    // to `lead` rows; short at the end, the page fills up from before.
    // `anchor` receives the index of that row in the page (-1 when no row is
    // at or after the position).
    std::vector<ViewRow> around(const std::vector<rt::Value>& position, int lead, int n,
                                int* anchor = nullptr);
    // Whether a row comes after or before a position: what a pager tells. One
    // row is read and not counted among the rows read.
    bool any_after(const std::vector<rt::Value>& position);
    bool any_before(const std::vector<rt::Value>& position);

    // The position of the primary row with this primary key, filter or not;
    // nullopt when there is no such row.
    std::optional<std::vector<rt::Value>> position_of(const std::vector<rt::Value>& primary_key);
    // The primary key values of a row read, and of the primary buffer.
    std::vector<rt::Value> primary_key_of(const ViewRow& row) const;
    std::vector<rt::Value> primary_key_in_buffer() const;
    // Position of the row in the buffers (fields the view does not read count as empty).
    std::optional<std::vector<rt::Value>> position_of_buffer();

    // The row's fields into the record buffers of their tables.
    void put(const ViewRow& row) const;
    // The row becomes the current record: the whole primary row fetched by its
    // key, the joined tables' fields put in their buffers. False when the
    // primary row is gone (its fields are put then all the same).
    bool make_current(const ViewRow& row) const;

    // Rows read by this view, and by every view of the process (tests count
    // them): the rows of its pages, not those a snapshot sorts in the database.
    long rows_read() const { return rows_read_; }
    static long rows_read_total() { return total_rows_read_.load(); }

    // The SELECT the view runs for a page (without position), for tests and benchmarks.
    std::string select_sql() const;
    // The whole statement of a first page of n rows, ordered and limited, for
    // checks of its plan.
    std::string first_page_sql(int n);
    // The statements of a page after (or before) a position, with their values,
    // as the view reads them when it reads without a snapshot.
    std::vector<std::pair<std::string, std::vector<rt::Value>>> page_sql(
        const std::vector<rt::Value>& position, int n, bool backward);

  private:
    struct Snapshot;
    struct OrderCol {
        std::string sql;
        bool descending = false;
        bool nullable = true;
        int field = 0;        // the view field it orders by
        bool folded = false;  // a text without regard to case: sql is lower(column)
        // A bound value (a position's, a located text) as compared with sql.
        const char* param() const { return folded ? "lower(?)" : "?"; }
    };

    int table_of_prefix(std::string_view prefix) const;
    void rebuild_order();
    void changed() {
        text_ready_ = false;
        texts_.clear();
        no_null_part_ = false;
        unlinked_read_ = false;
        drop_snapshot();
    }
    void prepare_text();
    // From order column `from` on.
    std::string order_by(bool backward, size_t from = 0) const;
    std::string conditions(const std::string& keyset) const;
    enum class Read { First, Last, After, Before, From };
    // A statement's text for a shape of position (how many values, which are
    // NULL) and its parameters as indexes into the position.
    struct Text {
        Read kind;
        size_t count;
        uint64_t nulls;
        int n;
        std::string sql;
        std::vector<int> plan;
        std::string next_sql;  // the rows that follow across NULLs, read when sql gave too few
        // Ordered through a join: which statement reads the rows without a
        // joined value (0: sql, 1: next_sql, -1: neither), and its condition
        // and order, to which the link values without a joined value are added.
        int null_part = -1;
        std::string null_cond, null_order;
    };
    // Ordered through a join: the statement reading the rows without a joined
    // value, narrowed to the link values that have none where they are few.
    std::string null_part_sql(const Text& t);
    const Text& text_for(Read kind, const std::vector<rt::Value>& position, int n);
    // The rows after a position in the reading direction (parameters as indexes
    // into the position), in two parts an index can each seek: those whose first
    // order column holds, as the position's does, a value (or NULL), and those
    // of the other kind that follow them ("" when none follow).
    std::pair<std::string, std::string> position_condition(const std::vector<rt::Value>& marks,
                                                           bool inclusive, bool backward,
                                                           std::vector<rt::Value>& params) const;
    std::vector<ViewRow> read(Read kind, const std::vector<rt::Value>& position, int n);
    // A page by key values, sorted by the database for this read alone.
    std::vector<ViewRow> read_sorted(Read kind, const std::vector<rt::Value>& position, int n);
    bool probe(Read kind, const std::vector<rt::Value>& position);
    // `inner`: a joined table joined as an inner join instead.
    std::string from_clause(int inner = -1) const;
    bool snapshot_mode() const;
    void take_snapshot();
    // Whether the snapshot is there to read; `wait` waits for one taken aside.
    bool settle_snapshot(bool wait);
    void open_snapshot();
    void drop_snapshot() noexcept;
    std::vector<ViewRow> read_snapshot(Read kind, const std::vector<rt::Value>& position, int n);
    int64_t first_at_or_after(const std::vector<rt::Value>& position, bool inclusive);
    // `pages`: for the page statements, which fetch the rows themselves.
    std::string snapshot_from(bool pages = false) const;

    std::vector<ViewTable> tables_;
    std::vector<ViewField> fields_;
    std::vector<ViewSort> sort_;
    std::vector<OrderCol> order_;
    std::vector<int> pk_fields_;  // view fields of the primary key, in key order
    std::string filter_, where_;
    bool volatile_ = false;
    // The fixed parts of the statements, made again after a change.
    bool text_ready_ = false;
    std::string select_text_, forward_text_, backward_text_;
    std::string rest_forward_text_, rest_backward_text_;  // without the first order column
    // Ordered through a join: no row lacks a joined value, as last read; the
    // link values without a joined value (none read yet, or too many to list).
    bool no_null_part_ = false;
    std::optional<std::vector<rt::Value>> unlinked_;
    bool unlinked_read_ = false;
    std::vector<Text> texts_;
    long rows_read_ = 0;
    bool snapshots_ = false;
    bool aside_failed_ = false;  // the connection aside could not take an order: taken here
    std::unique_ptr<Snapshot> snap_;
    long snapshots_taken_ = 0;
    static std::atomic<long> total_rows_read_;
};

}  // namespace af
