// fARCustExtraFields.cpp: the form of one extra-field code.
// Opened by the Insert, Change and Delete of the four extra-field lists, each
// passing its kind; the calling list's rights decide what it may do.
// Writes ARCUSTEXTFIELDS; the code takes the kind of the list that called.
#include "debko/customer/codes.h"
#include "debko/dict/tables.h"
#include "suite/form_procedure.h"

namespace debko {

namespace {

const rt::WindowDef kWindow{
    .label = "P1$FORMWINDOW",
    .caption = "Customer Extra Fields",
    .controls = {rt::prompt("ID:", "?ARCC1:ID:Prompt"), rt::entry("?ARCC1:ID", "@s10"),
                 rt::prompt("Description:", "?ARCC1:Description:Prompt"),
                 rt::entry("?ARCC1:Description", "@s40"), rt::button("?OK", "OK"),
                 rt::button("?Cancel", "Cancel")}};

const suite::FormWindow kForm{.window = &kWindow, .table = &ARCUSTEXTFIELDS, .lower_case_will_be = true};

}  // namespace

void fARCustExtraFields(rt::SHORT kind) {
    suite::FormProcedure form(kForm, "fARCustExtraFields");
    // Whatever the buffer held before, the code belongs to the calling list.
    form.before_write([kind] {
        ARCC1.ExtFieldsType = kind;
        return suite::Check::ok();
    });
    form.run();
}

}  // namespace debko
