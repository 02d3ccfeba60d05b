// SelectDirector.cpp: picker of one sales director, over ARSALESDIRECTOR.
// Opened with SelectRecord by the country-manager form for its parent field.
// Writes nothing; the pick stands in the ARS record.
#include "debko/salesorg/level_picker.h"
#include "debko/salesorg/salesorg.h"
#include "debko/dict/salesorg.h"

namespace debko {

namespace {

const suite::ListWindow kWindow{.procedure = "SelectDirector",
                                .caption = "Select Director",
                                .table = &ARSALESDIRECTOR,
                                .format = "50L(2)|M~Sales Dir ID~@s10@100L(2)|M~Name~@s25@",
                                .columns = {{"ARS:SalesDirID"}, {"ARS:Name_"}},
                                .sorts = {{"Sales Dir ID", "ARS:SalesDirID"}, {"Name", "ARS:Name_"}},
                                .locator_picture = "@s25"};

}  // namespace

void SelectDirector() {
    run_level_picker(kWindow);
}

}  // namespace debko
