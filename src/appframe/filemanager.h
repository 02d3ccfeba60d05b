// filemanager.h: table objects as the procedures use them. A `Table<Rec>` names one
// record buffer of a declared table (the table's own or an alias such as ARC4 over
// ARCUSTOMER); its file manager, relation manager and buffer exist once per thread.
//
//   RPTRTYPE.open();
//   RPT1.TrType = "SI";
//   if (RPTRTYPE.fetch("PK")) ...          // the whole row is now in RPT1
//   RPT1.Description = "Sales"; RPTRTYPE.update();
//
// Failed writes are reported through the table's error reporter and leave the
// thread's ErrorStatusClass set; fetches that find nothing report nothing.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "appframe/dict.h"
#include "appframe/errors.h"
#include "appframe/keyset.h"
#include "runtime/binding.h"

namespace db {
class Connection;
}

namespace af {

struct OrderColumn;

// The thread's database connection, opened on first use from the process-wide
// setting (see set_database). Each thread has its own.
db::Connection& connection();
void set_database(std::string setting);
const std::string& database_setting();
// Drops this thread's connection (a thread ending, or a test switching databases).
void close_connection();
// Runs on every connection a thread opens (SQL functions of the database are
// installed this way).
void on_connection_open(std::function<void(db::Connection&)> hook);

class TableBase;

// Reads one table's rows into a buffer. One per thread per buffer.
class FileManager {
  public:
    FileManager(const TableDef& def, void* buffer, std::string prefix);

    const TableDef& def() const { return def_; }
    void* buffer() const { return buffer_; }
    const std::string& prefix() const { return prefix_; }

    void use_errors(ErrorClass* errors) { errors_ = errors; }
    ErrorClass* errors() const { return errors_; }

    // Open count: a table opened twice is closed by the second close.
    Level open();
    void close();
    bool opened() const { return open_count_ > 0; }
    int open_count() const { return open_count_; }

    void clear();  // CLEAR(record)

    // Fetch by a key from the buffer's key fields; true if found (the row is in the
    // buffer). A missing row leaves the buffer as it was.
    bool fetch(const KeyDef& key);
    bool fetch(std::string_view key) { return fetch(def_.key_named(key)); }
    // Fetch of a code as a user types it: the exact key first, else the row
    // whose text key fields equal the buffer's without regard to case. The
    // buffer then holds the code as stored.
    bool fetch_code(const KeyDef& key);
    bool fetch_code(std::string_view key) { return fetch_code(def_.key_named(key)); }

    // Key-order reading: set() positions at the buffer's key values (rows at or after
    // them), next()/previous() read the following row into the buffer. With
    // `leading` > 0 only rows whose first `leading` key fields equal the buffer's are read.
    void set(const KeyDef& key, int leading = 0);
    void set(std::string_view key, int leading = 0) { set(def_.key_named(key), leading); }
    bool next();
    bool previous();

    // Writes of the current buffer. insert/update/remove report a failure through
    // the error reporter; the try_ forms only set the error status. Level::Benign on success.
    Level insert();
    Level try_insert();
    Level update();
    Level try_update();
    Level remove();
    Level try_remove();
    // After a write refused for a duplicate key: the unique key whose values
    // another row already holds (the primary key when none can be told).
    const KeyDef* duplicate_key() const { return duplicate_key_; }
    // Names of a key's fields for a person ("Site ID and Type"): each field
    // named by `name_of`, or by its own name where that gives none.
    std::string key_names(const KeyDef& key,
                          const std::function<std::string(const FieldDef&)>& name_of = {}) const;

    // Field validation by record position: a field declared with
    // must_exist_in passes when empty or when its table holds the value;
    // otherwise ERRORCODE() is kNotInFile, the message names field and value
    // and is shown when reporting. Fields without a check always pass.
    Level validate_field(int number, bool report = true);

    // The row as it was last read or written (null before), by which an
    // update addresses it.
    const void* original() const { return have_original_ ? original_.get() : nullptr; }

    // Auto-numbered key part: the next free value within the leading key fields,
    // written into the buffer.
    void prime_autonumber();

    // Field access by name or label.
    rt::Value get(std::string_view field) const;
    void set_field(std::string_view field, const rt::Value& v);

    // Saved copies of the buffer (SaveBuffer / RestoreBuffer).
    std::shared_ptr<void> save_buffer() const;
    void restore_buffer(const std::shared_ptr<void>& saved);

    // The SQL column list in field order, and the row reader that fills the buffer.
    const std::string& select_list() const;
    void read_row(class db::Statement& st, int first_column = 0);
    // Rows read into the buffer since the counter was reset (tests count them).
    static thread_local long rows_read;

  private:
    // Reads the first row `sql` gives into the buffer (a fetch).
    bool fetch_row(const std::string& sql, const std::vector<rt::Value>& params);
    const TableDef& def_;
    void* buffer_;
    std::string prefix_;
    ErrorClass* errors_ = nullptr;
    int open_count_ = 0;
    // The row as it was read, to detect a change by another user at update.
    std::shared_ptr<void> original_;
    bool have_original_ = false;
    const KeyDef* duplicate_key_ = nullptr;
    // Key-order reading.
    const KeyDef* scan_key_ = nullptr;
    int scan_leading_ = 0;
    std::vector<rt::Value> scan_from_, scan_range_;
    bool scan_started_ = false, scan_inclusive_ = true;
    // Rows read ahead in the current direction, field values row after row. Each
    // batch is read whole and its statement reset at once, so no statement stays
    // open between calls (on SQLite an open one would pin the connection's snapshot).
    std::vector<struct OrderColumn> scan_cols_;
    std::vector<int> scan_fields_;  // field index of each order column
    std::vector<rt::Value> batch_, fetch_from_;
    size_t batch_pos_ = 0, batch_rows_ = 0, batch_size_ = 0;
    bool batch_forward_ = true, batch_full_ = false, fetched_ = false;
    void end_batch();

    Level write(int op, bool report);
    bool step_scan(bool forward);
    void remember_original();
    const KeyDef* clashing_key(int op) const;
    void fail(int code, std::string message, const std::string& driver_message,
              const std::string& driver_code, bool report);
};

// A table's relations: the side tables whose rows belong to its rows and the
// tables whose rows keep it. Deleting through the relation manager removes side
// rows and checks the keeping rows in the same transaction.
class RelationManager {
  public:
    explicit RelationManager(FileManager& fm) : fm_(fm) {}
    FileManager& file() { return fm_; }
    Level open() { return fm_.open(); }
    void close() { fm_.close(); }
    // Deletes the current row and, in one transaction, the rows of its declared
    // side tables (cascade_delete) and of every table that references it with
    // cascade_delete. While a restricting table still names the row nothing is
    // deleted: ERRORCODE() is kDeleteRefused and ERROR() the message, shown as
    // "Delete Refused" when reporting.
    Level remove(bool report = true);
    // Writes the current row. When its primary key differs from the row as
    // read, in one transaction: refused as a delete is while restricting
    // tables name the old key (kDeleteRefused, "Cannot change the code: ...",
    // shown as "Change Refused"); otherwise the rows of its side tables
    // (side_of, cascade_delete) and its carried children are carried to the
    // new key with it.
    Level update(bool report = true);

  private:
    FileManager& fm_;
    // Rows naming the row's restricting key; the message when any. A change
    // to `moved_to` (null for a delete) is refused by the rows it would leave.
    bool refused(const void* row, const void* moved_to, bool report);
};

// A filtered, ordered reading of one table (the runtime's VIEW).
class ViewManager {
  public:
    explicit ViewManager(FileManager& fm) : fm_(fm) {}
    // Condition in SQL over the table's columns, values bound in order.
    void set_filter(std::string sql, std::vector<rt::Value> params = {});
    void set_order(std::string order_sql);  // e.g. "TrType DESC"
    void reset();                           // start from the first row again
    bool next();                            // the next row into the buffer

  private:
    FileManager& fm_;
    std::string filter_, order_;
    std::vector<rt::Value> params_;
    std::unique_ptr<db::Statement> st_;
};

// The per-buffer handle that declarations make: process-wide and constant; its
// managers and buffer are looked up for the calling thread.
class TableBase {
  public:
    using DefFn = const TableDef& (*)();
    using BufferFn = void* (*)();
    TableBase(DefFn def, BufferFn buffer, const char* prefix = nullptr);

    // The handle whose buffer has this record prefix ("RPT1", "ARC4"), any case; null if none.
    static const TableBase* by_prefix(std::string_view prefix);
    // Makes controls with use labels such as "?RPT1:TrType" and names such as
    // "RPT:Sys" reach the calling thread's buffers (the window layer's field resolver).
    static void install_field_resolver();
    // Field `index` of the calling thread's buffer, as controls bind it.
    rt::Binding field_binding(int index) const;

    const TableDef& def() const { return def_(); }
    std::string prefix() const { return prefix_ ? prefix_ : def_().prefix(); }
    FileManager& access() const;      // Access:<table>
    RelationManager& relate() const;  // Relate:<table>

    Level open() const { return access().open(); }
    void close() const { access().close(); }
    void clear() const { access().clear(); }
    bool fetch(std::string_view key) const { return access().fetch(key); }
    bool fetch_code(std::string_view key) const { return access().fetch_code(key); }
    void set(std::string_view key, int leading = 0) const { access().set(key, leading); }
    bool next() const { return access().next(); }
    bool previous() const { return access().previous(); }
    Level insert() const { return access().insert(); }
    Level try_insert() const { return access().try_insert(); }
    Level update() const { return access().update(); }
    Level try_update() const { return access().try_update(); }
    Level remove() const { return access().remove(); }
    rt::Value get(std::string_view field) const { return access().get(field); }

    // Forgets this thread's managers (a thread ending).
    static void release_thread();
    // Gives every file manager of this thread, present and future, the error reporter.
    static void use_errors_on_thread(ErrorClass* errors);
    static ErrorClass* thread_errors();

  private:
    DefFn def_;
    BufferFn buffer_;
    const char* prefix_;
};

template <class Rec>
class Table : public TableBase {
  public:
    using TableBase::TableBase;
    Rec& buffer() const { return *static_cast<Rec*>(access().buffer()); }
};

}  // namespace af

// Declares a table handle and its per-thread buffer:
//   DEBKO_TABLE(RPTRTYPE, RPTRTYPE_Record, RPT1, RPTRTYPE_def)
// makes `RPT1` (the thread's buffer) and `RPTRTYPE` (the handle).
#define DEBKO_TABLE(Handle, Record, Prefix, DefFn) \
    inline thread_local Record Prefix;             \
    inline void* Prefix##_buffer() {               \
        return static_cast<void*>(&Prefix);        \
    }                                              \
    inline const ::af::Table<Record> Handle {      \
        &DefFn, &Prefix##_buffer, #Prefix          \
    }

// A further buffer over a declared table (an alias): its own prefix and buffer.
#define DEBKO_ALIAS(Handle, Record, Prefix, DefFn) DEBKO_TABLE(Handle, Record, Prefix, DefFn)
