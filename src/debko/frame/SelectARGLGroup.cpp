// SelectARGLGroup.cpp: picker of the AR GL integration groups; every group is offered.
// Opened with SelectRecord by the customer forms and lists; the picked group stays in the ARGLGROUP buffer.
// Writes nothing.
#include "debko/dict/tables.h"
#include "debko/frame/settings.h"
#include "suite/list_procedure.h"

namespace debko {

namespace {

const suite::ListWindow kWindow{.procedure = "SelectARGLGroup",
                                .caption = "Browse Records...",
                                .table = &ARGLGROUP,
                                .format = "160L(2)|M~Description~@s40@40L(2)|M~ID~@s10@",
                                .columns = {{"ARG:Description"}, {"ARG:ID"}},
                                .sorts = {{"ID", "ARG:ID"}, {"Description", "ARG:Description"}}};

}  // namespace

void SelectARGLGroup() {
    suite::ListProcedure(kWindow).run();
}

}  // namespace debko
