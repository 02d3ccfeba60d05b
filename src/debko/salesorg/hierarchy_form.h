// hierarchy_form.h: the one design of the sales-force forms: the ID check
// (no apostrophe, nothing DBA.QZ_CheckPunctuation refuses), the parent field
// with its picker and the dictionary's rule that a parent names an existing
// row, and Cancel's answer. fTARSalesDirector, fTARSalesCountryMgr,
// fSalesMgr, fSalesSpv and fSalesRep are each a HierarchyLevel and a few
// hooks of their own.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "appframe/filemanager.h"
#include "runtime/window.h"
#include "suite/form_procedure.h"

namespace debko {

// "Cannot contain any of the following characters:', "[space]"
extern const std::string kForbiddenIdCharacters;

// The window of a level's form: one tab with the ID ("@s10"), the name
// ("@s25") and, below the top, the parent ID ("@s10") with "..." beside it.
rt::WindowDef hierarchy_window(std::string caption, std::string tab, std::string id_prompt,
                               std::string id_use, std::string name_prompt, std::string name_use,
                               std::string parent_prompt = {}, std::string parent_use = {});

// One level's form as data.
struct HierarchyLevel {
    std::string procedure;
    suite::FormWindow form;
    std::string id_field;                   // "CountryMgrID"
    std::string apostrophe_title;           // title of the warning for an apostrophe
    std::string punctuation_title;          // and for a reply of 1 (some forms spell it differently)
    const af::TableBase* parent = nullptr;  // none for the director
    std::string parent_field;               // own field naming the parent: "SalesDirID"
    std::string parent_id;                  // the parent table's ID field: "SalesDirID"
    void (*picker)() = nullptr;
    // Cancel answers RequestCompleted (RequestCancelled when opened to
    // select), else RequestCancelled.
    bool cancel_completes = true;
};

// The check of an ID typed into a sales-force form: nullopt when it may be
// kept, else the title of the warning to show. A failed statement is shown as
// "File Error" and the ID accepted.
std::optional<std::string> refused_id(std::string_view id, const HierarchyLevel& level);

// The message for a blank ID when the record is saved: "Sales Rep ID cannot be empty."
std::string blank_id_text(const HierarchyLevel& level);

// Whether a parent ID names a row of the parent table (the row is read into
// its buffer then): the dictionary's rule for the parent fields.
bool parent_exists(const af::TableBase& parent, std::string_view id_field, const rt::Value& id);

// The register stamp of a new sales representative in ARS5: Added_by and the
// server's date and time.
void stamp_new_rep(std::string_view login);

class HierarchyForm : public suite::FormProcedure {
  public:
    explicit HierarchyForm(const HierarchyLevel& level);

    const HierarchyLevel& level() const { return level_; }
    const rt::Value& opening_parent() const { return opening_parent_; }
    std::string id_control() const;
    std::string parent_control() const;

  private:
    suite::Check check_id();
    int parent_back_to_opening();
    int parent_rule();

    const HierarchyLevel& level_;
    rt::Value opening_parent_;
};

}  // namespace debko
