// SelectQZForwarder.cpp: picker of the suite's forwarders.
// Opened from the host's menu; no procedure of the module calls it.
// Writes nothing; a pick leaves the forwarder in the QZFORWARDER buffer.
#include "debko/lookup/lookup.h"
#include "suite/list_procedure.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {
// The sort list offers nothing: its button only reloads the list.
const suite::ListWindow kWindow{
    .procedure = "SelectQZForwarder",
    .width = 420,
    .height = 188,
    .lists = {{.table = &QZFORWARDER,
               .format = "44L|M~Forwarder ID~@s10@200L|M~Description~@s50@400L|M~Address~@s100@"
                         "100L|M~Phones~@s25@100L|M~Fax~@s25@100L|M~Attention~@s25@",
               .columns = {"QZF:ForwarderID", "QZF:Description", "QZF:Address", "QZF:Phones", "QZF:Fax",
                           "QZF:Attention"},
               .x = 8,
               .y = 24,
               .w = 405,
               .h = 142}}};
}  // namespace

void SelectQZForwarder() {
    suite::ListProcedure(kWindow).run();
}

}  // namespace debko
