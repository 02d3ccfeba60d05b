// area_form.h: the one design of the area forms fTARAreaA .. fTARAreaE and
// fTARAreaB1: a new row of levels B to E takes the area current in the level
// above as its parent, the parent field must name an existing area of that
// level, and a reset reads the parent row into the parent's record.
#pragma once

#include <string>

#include "appframe/filemanager.h"
#include "runtime/window.h"
#include "suite/form_procedure.h"

namespace debko {

struct AreaLevel {
    std::string procedure;
    suite::FormWindow form;
    std::string id_field = "ID";            // "AreaID" on level E
    const af::TableBase* parent = nullptr;  // the level above; none for level A
    // The parent is set from the level above again whenever the form opens
    // (not only on insert).
    bool parent_on_open = true;
    // Cancel answers RequestCompleted (RequestCancelled when opened to
    // select), else RequestCancelled.
    bool cancel_completes = true;
};

// The window of a level's form: one tab with "ID:", "Description:" and
// "Parent ID:" (the E form declares its own).
rt::WindowDef area_window(std::string tab, std::string prefix, std::string description_field,
                          std::string description_prompt = "Description:");

class AreaForm : public suite::FormProcedure {
  public:
    explicit AreaForm(const AreaLevel& level);

    void RESET(rt::BYTE force = 0) override;

  private:
    int parent_rule();

    const AreaLevel& level_;
};

}  // namespace debko
