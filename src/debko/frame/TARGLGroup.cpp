// TARGLGroup.cpp: list of the AR GL integration groups, with printing and the accounts of a group.
// Opened by the host's menu; opens fARGLGroup and TARGLGroupDtl.
// Writes nothing itself; the form writes ARGLGROUP.
#include "debko/dict/tables.h"
#include "debko/frame/settings.h"
#include "suite/list_procedure.h"
#include "suite/rights_list.h"
#include "suite/sqltext.h"

namespace debko {

namespace {

const suite::RightsList kRights{
    "TARGLGroup",
    "Access|Insert|Change|Delete|Account Details|Print||||||||||||||||||||||||||",
    {suite::without("Insert").disable("?Insert"), suite::without("Change").disable("?Change"),
     suite::without("Delete").disable("?Delete"),
     suite::without("Account Details").disable("?AccountDetails"), suite::without("Print").hide("?Print")}};

const suite::ListWindow kWindow{.procedure = "TARGLGroup",
                                .caption = "AR G/L Integration Group",
                                .sorts = {{"ID", "ARG:ID"}, {"Description", "ARG:Description"}},
                                .lists = {{.table = &ARGLGROUP,
                                           .format = "65L(2)|M~ID~@s10@160L(2)|M~Description~@s40@",
                                           .columns = {{"ARG:ID"}, {"ARG:Description"}}}},
                                .buttons = {{"?AccountDetails", "Account Details"}},
                                .print = {"1510040", "Master AR GL Grouping"},
                                .form = fARGLGroup,
                                .rights = &kRights};

}  // namespace

void TARGLGroup() {
    suite::ListProcedure list(kWindow);
    list.on_accepted("?AccountDetails", [](suite::ListProcedure& l) { l.call(TARGLGroupDtl); });
    list.run();
}

}  // namespace debko
