// settings.h: the AR settings windows (ARSetDefault, ARSetDefault_Old) and the
// GL integration groups (TARGLGroup, fARGLGroup, SelectARGLGroup) with their
// accounts per entity (TARGLGroupDtl, fARGLGroupDtl2). The host opens the
// settings windows and the group list; the rest open one another. The rules the
// windows apply are callable on their own, so tests and other forms can use them;
// the credit-adjustment tab the settings windows share is in credit_adj.h.
#pragma once

#include <string>
#include <string_view>

#include "db/connection.h"
#include "debko/frame/credit_adj.h"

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

// ---- GL groups ---------------------------------------------------------------------------------

// fARGLGroup's ID check: true when the ID may be kept. A single quote is
// refused without asking the database; otherwise DBA.QZ_CheckPunctuation
// decides (a failed call shows the driver's message and accepts).
bool gl_group_id_acceptable(std::string_view id);
inline constexpr std::string_view kGlGroupIdRefused =
    "Cannot contain any of the following characters:', \"[space]";

}  // namespace debko
