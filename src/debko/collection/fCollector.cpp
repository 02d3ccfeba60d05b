// fCollector.cpp: the form of one collector ("Update the ARCollector File").
// Opened by TCollector for insert, change, delete and view; opens
// fResetCollection on the collector shown. Writes ARCOLLECTOR.
#include "debko/collection/collection.h"
#include "debko/dict/tables.h"
#include "suite/form_procedure.h"
#include "suite/request.h"

namespace debko {

namespace {

using suite::Check;

const rt::WindowDef kWindow{
    .label = "P1$FORMWINDOW",
    .caption = "Update the ARCollector File",
    .controls = {
        rt::sheet("?CurrentTab", {rt::tab("General", {rt::prompt("Collector ID:", "?ARCL:CollectorID:Prompt"),
                                                      rt::entry("?ARCL:CollectorID", "@s10"),
                                                      rt::prompt("Name:", "?ARCL:Name_:Prompt"),
                                                      rt::entry("?ARCL:Name_", "@s25")})}),
        rt::button("?Reset", "Reset"), rt::button("?OK", "OK"), rt::button("?Cancel", "Cancel"),
        rt::button("?Help", "Help")}};

const suite::FormWindow kForm{.window = &kWindow, .table = &ARCOLLECTOR};

}  // namespace

void fCollector() {
    suite::FormProcedure form(kForm, "fCollector");
    form.on_open([](suite::FormProcedure& f) {
        if (f.request == suite::InsertRecord) f.window()["?Reset"].hide();
    });
    form.on_accepted("?Reset", [&form] {
        form.UPDATE();
        fResetCollection();
        form.window().display();
        return Check::ok();
    });
    form.run();
}

}  // namespace debko
