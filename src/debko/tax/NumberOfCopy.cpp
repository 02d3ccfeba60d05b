// NumberOfCopy.cpp: the number of copies the tax invoice prints make, and the
// "don't show" flag kept for whoever offers this dialog; per login or in
// ".\AR.INI", as the remembered values are kept.
#include "debko/tax/tax.h"
#include "suite/config.h"
#include "suite/process_procedure.h"

namespace debko {

namespace {

constexpr std::string_view kIni = ".\\AR.INI";

const rt::WindowDef kWindow{
    .label = "Window",
    .caption = "Number Of Copy ",
    .controls = {rt::prompt("Number Of Copy:"), rt::entry("?Loc:Copies", "@n-7"), rt::prompt("pcs"),
                 rt::check("?Loc:DoNotShow", "Don't show this window again"), rt::button("?OK", "OK")}};

const suite::ProcessWindow kDialog{.window = &kWindow, .cancel = ""};

}  // namespace

void NumberOfCopy() {
    rt::SHORT copies = 0, do_not_show = 0;
    suite::ProcessProcedure dlg(kDialog, "NumberOfCopy");
    dlg.window().bind("?Loc:Copies", &copies);
    dlg.window().bind("?Loc:DoNotShow", &do_not_show);
    dlg.on_open([&](suite::ProcessProcedure& d) {
        suite::load_remembered(copies, "NumberOfCopy_Tax", "Info_Print", kIni);
        suite::load_remembered(do_not_show, "DoNotShow", "Preserved", kIni);
        d.window().display();
    });
    dlg.work([&] {
        suite::store_remembered(copies, "NumberOfCopy_Tax", "Info_Print", kIni);
        suite::store_remembered(do_not_show, "DoNotShow", "Preserved", kIni);
    });
    dlg.run();
}

}  // namespace debko
