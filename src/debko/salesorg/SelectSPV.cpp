// SelectSPV.cpp: picker of one sales supervisor, over ARSALESSPV.
// Opened with SelectRecord by the representative form for its parent field.
// Writes nothing; the pick stands in the ARS4 record.
#include "debko/salesorg/level_picker.h"
#include "debko/salesorg/salesorg.h"
#include "debko/dict/salesorg.h"

namespace debko {

namespace {

const suite::ListWindow kWindow{
    .procedure = "SelectSPV",
    .caption = "Select Supervisor",
    .table = &ARSALESSPV,
    .format = "40L(2)|M~Spv ID~@s10@100L(2)|M~Name~@s25@40L(2)|M~Mgr ID~@s10@",
    .columns = {{"ARS4:SpvID"}, {"ARS4:Name_"}, {"ARS4:MgrID"}},
    .sorts = {{"Spv ID", "ARS4:SpvID"}, {"Name", "ARS4:Name_"}, {"Mgr ID", "ARS4:MgrID"}},
    .locator_picture = "@s25"};

}  // namespace

void SelectSPV() {
    run_level_picker(kWindow);
}

}  // namespace debko
