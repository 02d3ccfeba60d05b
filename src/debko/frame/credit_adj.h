// credit_adj.h: the "Process Create AR Credit Adj" tab both AR settings windows
// (ARSetDefault, ARSetDefault_Old) share, and its rules, callable on their own.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "appframe/filedrop.h"
#include "appframe/windowmanager.h"
#include "runtime/decimal.h"
#include "runtime/types.h"
#include "runtime/window.h"
#include "suite/form_procedure.h"

namespace debko {

// The entity whose contra accounts the settings may name: the current entity
// when no credit-adjustment type is chosen or types may have a blank entity
// (clear_entity 1), otherwise the chosen type's entity.
std::string ar_contra_entity(rt::SHORT clear_entity);

// Whether a code names a contra account the settings may keep: listed in an
// AR contra-account list, an open account (not blocked, SystemAcc_ 0), and of
// the contra entity ("AR_FILTER_CONTRA_TO_HDR_ENTITY" 1) or of the login's
// entity range (0).
bool ar_contra_account_valid(std::string_view code, std::string_view contra_entity);

// The two percentage checks: the message when the edited value is refused
// (the caller then puts the other percentage in its place), nullopt when it
// passes.
std::optional<std::string> ar_max_os_refusal(const rt::Decimal& max_os, const rt::Decimal& adj_value);
std::optional<std::string> ar_adj_value_refusal(const rt::Decimal& max_os, const rt::Decimal& adj_value);

// The tab's controls and their handling. A window adds tab() to its sheet,
// calls setup() before RUN (it adds the rules of the tab's accepted controls)
// and opened() in its start-up.
class CreditAdjTab {
  public:
    // The picker number of Select_ContraAccList_AR.
    static constexpr int kContraPicker = 1;

    static rt::ControlDef tab();

    // Binds the controls to the globals, makes Loc:ClearEntity and the login
    // values known to the type list's filter, adds the type list, the picker
    // and the contra account's check at OK.
    void setup(suite::FormProcedure& wm);
    // Start-up: Loc:ClearEntity from "UseClearEntityOnTRType_", the contra entity.
    void opened();

    rt::SHORT ClearEntity = 0;  // Loc:ClearEntity
    std::string contra_entity;

  private:
    int contra_accepted(af::WindowManager& wm);
    int pick_unlisted(af::WindowManager& wm);
    int lookup_pressed(af::WindowManager& wm);
    af::FileDropClass cr_type_;
};

// ---- what both settings windows do besides the tab ----------------------------------------

// The "Transaction Type:" drop list over the AR types the filter passes,
// choosing Glo:DefaultJournalType.
void journal_type_list(af::WindowManager& wm, af::FileDropClass& list, const char* filter);
// Cancel too leaves the shown choices in the globals.
void cancel_takes_choices(af::WindowManager& wm);

}  // namespace debko
