// fARAddRemarks.cpp: the update forms of one free-text remark of an AR document
// (fARAddRemarks, QZADDITIONALREMARKS) and of one of its lines
// (fARAddRemarksDtl, QZADDITIONALREMARKSDETAIL). Opened by the remarks lists of
// the document forms and of the line form, which name the row by GLO:SITEID,
// GLO:SYS, GLO:APP (and GLO:LINENO) and leave the header in RPT and the
// period in QZP. Writes the remark; its number comes from the table's key.
#include "debko/dict/procedures.h"
#include "debko/dict/tables.h"
#include "suite/form_procedure.h"
#include "suite/globals.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {

rt::WindowDef remarks_window(const char* use) {
    return suite::form_window(
        "Additional Remarks",
        {rt::tab("General", {rt::prompt("Remarks:", "?Remarks:Prompt"), rt::text(use, "@s1000")}, "?Tab1")});
}

const rt::WindowDef kDocWindow = remarks_window("?QZAR:Remarks");
const rt::WindowDef kLineWindow = remarks_window("?QZAD:Remarks");

const suite::FormWindow kDocForm{.window = &kDocWindow, .table = &QZADDITIONALREMARKS};
const suite::FormWindow kLineForm{.window = &kLineWindow, .table = &QZADDITIONALREMARKSDETAIL};

// A posted or void document, or a period closed for receivables: its remarks
// are shown, not saved.
void lock_closed(suite::FormProcedure& f) {
    if (RPT.Posted == 1 || RPT.Void_ == 1 || QZP.ARStatus != 0) f.window()["?OK"].disable();
}

}  // namespace

void fARAddRemarks() {
    suite::FormProcedure form(kDocForm, "fARAddRemarks");
    form.on_prime([] {
        QZAR.SiteID = Glo::SITEID().get();
        QZAR.Sys = Glo::SYS().get();
        QZAR.App = Glo::APP().get();
    });
    form.on_open(lock_closed);
    form.run();
}

void fARAddRemarksDtl() {
    suite::FormProcedure form(kLineForm, "fARAddRemarksDtl");
    form.on_prime([] {
        QZAD.SiteID = Glo::SITEID().get();
        QZAD.Sys = Glo::SYS().get();
        QZAD.LineNo = Glo::LINENO().get();
        QZAD.App = Glo::APP().get();
    });
    form.on_open(lock_closed);
    form.run();
}

}  // namespace debko
