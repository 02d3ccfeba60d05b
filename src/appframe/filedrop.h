// filedrop.h: drop lists over a table (FileDropClass) and drop combos that also
// take typing (FileDropComboClass). A drop list shows a view of its table (joins
// allowed) in a key's order, filtered by an expression over bound names; the
// chosen row's update fields are copied into their targets, and the row that
// matches the targets shows as current. Without a table it offers fixed
// choices ("Manual|#1|Continuous|#2") that can be changed while it runs.
// Used by forms and lists through the window manager, as a window component.
//
//   af::FileDropClass drop;
//   drop.INIT(w.number_of("?RPT:TrType"), RPTRTYPE);
//   drop.SETORDER("RPT1:PK");
//   drop.ADDFIELD("RPT1:TrType");                          // the columns shown
//   drop.ADDFIELD("RPT1:Description");
//   drop.ADDUPDATEFIELD("RPT1:TrType", &RPT.TrType);       // the target
//   drop.SETFILTER("RPT1:TransCode = 3 AND RPT1:RP_ = 1");
//   wm.ADDITEM(drop);
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "appframe/component.h"
#include "appframe/listpaging.h"
#include "runtime/binding.h"
#include "runtime/expr.h"
#include "runtime/types.h"
#include "runtime/window.h"

namespace af {

class WindowManager;

class FileDropClass : public WindowComponent {
  public:
    // At most this many rows of the table are offered.
    static constexpr int kMaxRows = 5000;

    FileDropClass();
    ~FileDropClass() override;
    FileDropClass(const FileDropClass&) = delete;
    FileDropClass& operator=(const FileDropClass&) = delete;

    // The drop list control and the table it lists.
    void INIT(int control, const TableBase& table);
    // A joined table: {{"QZC:CurrencyID", "ARC7:CurrencyID"}}.
    void ADDRELATION(const TableBase& table, const std::vector<std::pair<std::string, std::string>>& on);
    // Rows in the order of this key of the listed table ("RPT1:PK").
    void SETORDER(std::string_view key);
    // The fields shown, one per column of the control's FORMAT, in order.
    void ADDFIELD(std::string_view label);
    // Copied from the chosen row into the target.
    void ADDUPDATEFIELD(std::string_view label, rt::Binding target);
    template <class T>
    void ADDUPDATEFIELD(std::string_view label, T* target) {
        ADDUPDATEFIELD(label, rt::Binding(target));
    }
    // The expression over bound names a row must satisfy (the listed tables'
    // fields are bound by their labels while it is tested). False and the
    // reason when it is no expression; the drop list then offers nothing.
    bool SETFILTER(std::string_view expression, std::string* error = nullptr);
    // A condition in SQL on prefix-qualified columns, tested by the database.
    void SETSQLFILTER(std::string sql);
    // Fixed choices instead of rows: "Text|#value|Text|#value"; the control's
    // variable is then the target.
    void SETCHOICES(std::string_view choices, rt::Binding target);
    // A new selection without acceptance (arrow keys, a scroll) counts as a choice.
    void set_scroll_chooses(bool on) { scroll_chooses_ = on; }

    // Reloads when forced, when never loaded or when the names the filter reads
    // changed; then shows the row matching the targets as current.
    virtual void RESETQUEUE(rt::BYTE force);
    // Copies the chosen row into the targets and the listed tables' buffers.
    virtual void TAKENEWSELECTION();

    long records() const { return static_cast<long>(rows_.size()); }
    long selected() const { return selected_; }
    // Selects a row (from 1) and copies it as a choice would.
    bool choose(long row);
    // A shown or update field of a row by label; null when there is none.
    rt::Value value(long row, std::string_view label) const;
    int control() const { return control_; }
    ListView& view();
    long rows_read() const { return view_ ? view_->rows_read() : 0; }

    // WindowComponent.
    void init(WindowManager& wm) override;
    void kill() override;
    int take_accepted(int control) override;
    int take_new_selection(int control) override;
    void reset(bool force) override { RESETQUEUE(force ? 1 : 0); }

  protected:
    rt::Window* window() const;
    // The row whose update fields equal the targets (0 when none).
    long matching_row() const;
    // The shown text of a row: its first column, formatted by the FORMAT.
    std::string text_of(long row) const;
    // Typed text of a combo; null for a plain drop list.
    virtual void take_typed(const rt::Value&) {}

    struct UpdateField {
        int view_field;
        rt::Binding target;
    };

    int control_ = 0;
    std::optional<ListView> view_;
    std::vector<int> shown_;  // view fields shown, in column order
    std::vector<UpdateField> updates_;
    std::optional<rt::Expression> filter_;
    bool filter_broken_ = false;
    std::string filter_signature_;
    std::vector<ViewRow> rows_;
    long selected_ = 0;
    bool loaded_ = false;
    bool scroll_chooses_ = false;
    bool fixed_ = false;
    rt::Binding fixed_target_;
    std::optional<std::string> pending_choices_;
    rt::NameTable names_;  // the listed tables' fields, for the filter
    WindowManager* wm_ = nullptr;

  private:
    class Rows;
    std::string signature() const;
    bool passes(std::string* error) const;
    void show_current();
    std::unique_ptr<Rows> source_;
};

// A drop list that also takes typing: a typed text that matches no row's
// shown text stays as typed in the first target.
class FileDropComboClass : public FileDropClass {
  public:
    int take_accepted(int control) override;

  protected:
    void take_typed(const rt::Value& typed) override;

  private:
    std::optional<std::string> typed_;
};

}  // namespace af
