// fTDocStatus.cpp: the form of one legal-document status.
// Opened by the Insert, Change and Delete of TDocStatus.
// Writes LS_DOCSTATUS; a status code another row has is refused by its key.
#include "debko/customer/codes.h"
#include "debko/dict/tables.h"
#include "suite/form_procedure.h"
#include "suite/rights_list.h"

namespace debko {

namespace {

const suite::RightsList kRights{"fTDocStatus", "Access|||||||||||||||||||||||||||||||"};

const rt::WindowDef kWindow{
    .label = "P1$QUICKWINDOW",
    .caption = "Update the LS_DocStatus File",
    .controls = {
        rt::sheet("?CurrentTab", {rt::tab("General", {rt::prompt("Status ID:", "?LSD:StatusID:Prompt"),
                                                      rt::entry("?LSD:StatusID", "@n-14"),
                                                      rt::prompt("Description:", "?LSD:StatusDesc:Prompt"),
                                                      rt::entry("?LSD:StatusDesc", "@s25")})}),
        rt::button("?OK", "OK"), rt::button("?Cancel", "Cancel")}};

const suite::FormWindow kForm{.window = &kWindow,
                              .table = &LS_DOCSTATUS,
                              .cancel_action = af::CancelAction::Confirm,
                              .rights = &kRights};

}  // namespace

void fTDocStatus() {
    suite::FormProcedure form(kForm, "fTDocStatus");
    form.caption_insert = "Adding Document Status";
    form.caption_change = "Changing Document Status";
    form.run();
}

}  // namespace debko
