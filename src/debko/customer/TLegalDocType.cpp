// TLegalDocType.cpp: the list of the kinds of customers' legal documents.
// Opened by the host's menu; opens fTLegalDocType.
// Writes nothing itself; the form writes LS_LEGALDOCTYPE.
#include "debko/customer/codes.h"
#include "debko/dict/tables.h"
#include "suite/list_procedure.h"
#include "suite/rights_list.h"

namespace debko {

namespace {

const suite::RightsList kRights{"TLegalDocType", "Access|||||||||||||||||||||||||||||||"};

const suite::ListWindow kWindow{.procedure = "TLegalDocType",
                                .caption = "Legal Document Type",
                                .sort = false,
                                .lists = {{.table = &LS_LEGALDOCTYPE,
                                           .format = "40L(2)|M~Type ID~@s5@100L(2)|M~Description~@s25@",
                                           .columns = {{"LS2:TypeID"}, {"LS2:TypeDesc"}},
                                           .order = "LS2:TypeID",
                                           .save_format = true,
                                           .tip = ""}},
                                .exit_text = "Exit",
                                .form = fTLegalDocType,
                                .rights = &kRights};

}  // namespace

void TLegalDocType() {
    suite::ListProcedure(kWindow).run();
}

}  // namespace debko
