// SelectDirector.cpp: picker of one sales director, over ARSALESDIRECTOR.
// Opened with SelectRecord by the country-manager form for its parent field.
// Writes nothing; the pick stands in the ARS record.
#include "debko/dict/salesorg.h"
#include "debko/salesorg/salesorg.h"
#include "suite/list_procedure.h"

namespace debko {

namespace {

const suite::ListWindow kWindow{.procedure = "SelectDirector",
                                .caption = "Select Director",
                                .locator_picture = "@s25",
                                .clear_icon = "Clear.gif",
                                .sorts = {{"Sales Dir ID", "ARS:SalesDirID"}, {"Name", "ARS:Name_"}},
                                .lists = {{.table = &ARSALESDIRECTOR,
                                           .format = "50L(2)|M~Sales Dir ID~@s10@100L(2)|M~Name~@s25@",
                                           .columns = {{"ARS:SalesDirID"}, {"ARS:Name_"}}}},
                                .exit_text = "Exit",
                                .exit_icon = "Exit.gif"};

}  // namespace

void SelectDirector() {
    suite::ListProcedure(kWindow).run();
}

}  // namespace debko
