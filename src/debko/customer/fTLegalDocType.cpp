// fTLegalDocType.cpp: the form of one kind of legal document; any login may open it.
// Opened by the Insert, Change and Delete of TLegalDocType.
// Writes LS_LEGALDOCTYPE; a type code another row has is refused by its key.
#include "debko/customer/codes.h"
#include "debko/dict/tables.h"
#include "suite/form_procedure.h"

namespace debko {

namespace {

const rt::WindowDef kWindow{
    .label = "P1$QUICKWINDOW",
    .caption = "Update the LS_LegalDocType File",
    .controls = {
        rt::sheet("?CurrentTab", {rt::tab("General", {rt::prompt("Type ID:", "?LS2:TypeID:Prompt"),
                                                      rt::entry("?LS2:TypeID", "@s5"),
                                                      rt::prompt("Description:", "?LS2:TypeDesc:Prompt"),
                                                      rt::entry("?LS2:TypeDesc", "@s25")})}),
        rt::button("?OK", "OK"), rt::button("?Cancel", "Cancel")}};

const suite::FormWindow kForm{
    .window = &kWindow, .table = &LS_LEGALDOCTYPE, .cancel_action = af::CancelAction::Confirm};

}  // namespace

void fTLegalDocType() {
    suite::FormProcedure form(kForm, "fTLegalDocType");
    form.caption_insert = "Adding a Legal Document Type";
    form.caption_change = "Changing a Legal Document Type";
    form.run();
}

}  // namespace debko
