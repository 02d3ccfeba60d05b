// TDocStatus.cpp: the list of the statuses a customer's legal document can have.
// Opened by the host's menu; opens fTDocStatus.
// Writes nothing itself; the form writes LS_DOCSTATUS.
#include "debko/customer/codes.h"
#include "debko/dict/tables.h"
#include "suite/list_procedure.h"
#include "suite/rights_list.h"

namespace debko {

namespace {

const suite::RightsList kRights{"TDocStatus", "Access|||||||||||||||||||||||||||||||"};

const suite::ListWindow kWindow{.procedure = "TDocStatus",
                                .caption = "Document Status",
                                .sort = false,
                                .lists = {{.table = &LS_DOCSTATUS,
                                           .format = "56R(2)|M~Status ID~@n-14@100L(2)|M~Description~@s25@",
                                           .columns = {{"LSD:StatusID"}, {"LSD:StatusDesc"}},
                                           .order = "LSD:StatusID",
                                           .save_format = true}},
                                .exit_text = "Exit",
                                .form = fTDocStatus,
                                .rights = &kRights};

}  // namespace

void TDocStatus() {
    suite::ListProcedure(kWindow).run();
}

}  // namespace debko
