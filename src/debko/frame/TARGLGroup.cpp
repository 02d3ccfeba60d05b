// TARGLGroup.cpp: list of the AR GL integration groups, with printing and the accounts of a group.
// Opened by the host's menu; opens fARGLGroup and TARGLGroupDtl.
// Writes nothing itself; the form writes ARGLGROUP.
#include "debko/dict/tables.h"
#include "debko/frame/settings.h"
#include "suite/list_procedure.h"
#include "suite/print_scheme.h"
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
                                .table = &ARGLGROUP,
                                .format = "65L(2)|M~ID~@s10@160L(2)|M~Description~@s40@",
                                .columns = {{"ARG:ID"}, {"ARG:Description"}},
                                .sorts = {{"ID", "ARG:ID"}, {"Description", "ARG:Description"}},
                                .buttons = {{"?Print", "&Print"}, {"?AccountDetails", "Account Details"}},
                                .form = fARGLGroup,
                                .rights = &kRights};

}  // namespace

void TARGLGroup() {
    suite::ListProcedure list(kWindow);
    list.on_init([](suite::ListProcedure& l) {
        // The print scheme's tables stay open while the list runs; KILL closes them.
        suite::print_tables(l.manager());
        DUMMYTOTALS.open();
        QZ_PRINTBUTTONPARAMETER.open();
    });
    list.on_accepted(
        "?Print", [](suite::ListProcedure&) { suite::PrintByReportID("1510040", "Master AR GL Grouping"); });
    list.on_accepted("?AccountDetails", [](suite::ListProcedure& l) { l.call(TARGLGroupDtl); });
    list.run();
    suite::print_kill();
}

}  // namespace debko
