// settings.h: the AR settings windows (ARSetDefault, ARSetDefault_Old) and the
// GL integration groups (TARGLGroup, fARGLGroup, SelectARGLGroup) with their
// accounts per entity (TARGLGroupDtl, fARGLGroupDtl2). The host opens the
// settings windows and the group list; the rest open one another. The rules the
// windows apply are callable on their own, so tests and other forms can use them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "appframe/filedrop.h"
#include "appframe/windowmanager.h"
#include "db/connection.h"
#include "runtime/decimal.h"
#include "runtime/types.h"
#include "runtime/window.h"

namespace debko {

// ---- the procedures ---------------------------------------------------------------------------

void ARSetDefault();
void ARSetDefault_Old();
void TARGLGroup();
void fARGLGroup();
void SelectARGLGroup();
void TARGLGroupDtl();
void fARGLGroupDtl2();

// Demo rows of the settings and GL groups: the ledger accounts, contra lists,
// batches and setup row the windows need, added where the suite's demo left
// them out, and a GL group with its accounts in each entity.
void demo_settings_rows(db::Connection& conn);

// ---- the "Process Create AR Credit Adj" tab both settings windows share ----------------------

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
// calls setup() before RUN, opened() in its start-up and take_accepted() from
// its TAKEACCEPTED.
class CreditAdjTab {
  public:
    // The picker number of Select_ContraAccList_AR.
    static constexpr int kContraPicker = 1;

    static rt::ControlDef tab();

    // Binds the controls to the globals, makes Loc:ClearEntity and the login
    // values known to the type list's filter, adds the type list and the picker.
    void setup(af::WindowManager& wm);
    // Start-up: Loc:ClearEntity from "UseClearEntityOnTRType_", the contra entity.
    void opened();
    // The tab's accepted controls; ResultGoOn for any other control.
    int take_accepted(af::WindowManager& wm);

    rt::SHORT ClearEntity = 0;  // Loc:ClearEntity
    std::string contra_entity;

  private:
    int contra_accepted(af::WindowManager& wm);
    int lookup_pressed(af::WindowManager& wm);
    af::FileDropClass cr_type_;
};

// ---- GL groups ---------------------------------------------------------------------------------

// fARGLGroup's ID check: true when the ID may be kept. A single quote is
// refused without asking the database; otherwise DBA.QZ_CheckPunctuation
// decides (a failed call shows the driver's message and accepts).
bool gl_group_id_acceptable(std::string_view id);
inline constexpr std::string_view kGlGroupIdRefused =
    "Cannot contain any of the following characters:', \"[space]";

}  // namespace debko
