// level_list.h: a list of one level of a tree (the sales force, the customer
// areas) as the structure windows and the simple lists of salesorg/ show it.
// Besides the list class it
//  - clears its table's record when it has no current row, so that a form
//    opened from the level below never takes a parent of another branch;
//  - re-reads its rows before it deletes, so the delete acts on the row as
//    now stored;
//  - puts its master's highlighted row back into the master's record after a
//    form returns (a form's parent picker reads other rows into it);
//  - tells the window when it gains or loses its last row.
#pragma once

#include <functional>

#include "suite/vxmsql1.h"

namespace debko {

class LevelList : public suite::VXMSQL1 {
  public:
    // The list whose highlighted row this one follows.
    void follow(LevelList& master, std::vector<std::pair<std::string, std::string>> keys) {
        master_ = &master;
        master.link_detail(*this, std::move(keys));
    }
    // Runs whenever the list is loaded: true when it has rows.
    void on_rows(std::function<void(bool)> fn) { on_rows_ = std::move(fn); }
    // Runs before the form is called with a request (a list that reads its
    // parent into the parent's record).
    void before_call(std::function<void(rt::BYTE)> fn) { before_call_ = std::move(fn); }

    // The highlighted row back in the record buffers.
    void put_highlighted();

    int FETCHQUEUE(long row) override;
    void DELETE() override;
    rt::BYTE CALLUPDATE(rt::BYTE request) override;
    void BROWSERECORDSFOUND() override;
    void BROWSENORECORDSFOUND() override;

  private:
    LevelList* master_ = nullptr;
    std::function<void(bool)> on_rows_;
    std::function<void(rt::BYTE)> before_call_;
};

}  // namespace debko
