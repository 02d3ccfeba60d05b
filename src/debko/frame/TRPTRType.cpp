// TRPTRType.cpp: the list of the AR transaction types, and their picker.
// Opened by the host's menu (or with SelectRecord); opens fRPTRType, TRPNumbering and PreCopyARTypeUser.
// Writes nothing itself; prints the master list "1510036".
#include <string>

#include "debko/dict/tables.h"
#include "debko/frame/trtypes.h"
#include "suite/list_procedure.h"
#include "suite/print_scheme.h"
#include "suite/rights_list.h"
#include "suite/sqltext.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {

// Describes the type list as data and runs it through the suite's list procedure, adding handlers
// for the three extra buttons. The Numbering button follows the highlighted row, both at start and
// on each list event, while Numbering and Copy Users work on the type held in the RPT1 buffer.
// Three helper tables are opened when the list starts and closed after it ends.
const suite::RightsList kRights{
    "TRPTRType",
    "Access|Insert|Change|Delete|Numbering|Copy Users|Print|||||||||||||||||||||||||",
    {suite::without("Insert").disable("?INSERT"), suite::without("Change").disable("?CHANGE"),
     suite::without("Delete").disable("?DELETE"), suite::without("Numbering").hide("?Numbering"),
     suite::without("Copy Users").disable("?CopyUsers"), suite::without("Print").hide("?Print")}};

// Numbering is carried without a column because numbering_follows_row reads it from the row. The
// fixed filter keeps types whose RP_ is not 1 off the list.
const suite::ListWindow kWindow{
    .procedure = "TRPTRType",
    .caption = "AR Transaction Type",
    .table = &RPTRTYPE,
    .format =
        "25L(2)|M~Type~@s5@99L(2)|M~Description~@s40@40R(2)|M~Transcode~L@n-7@47L(2)|M~Approval Set~@s10@"
        "28R(2)|M~System~L@n-7@40L(2)|M~Entity ID~@s10@",
    .columns = {{"RPT1:TrType"},
                {"RPT1:Description"},
                {"RPT1:TransCode"},
                {"RPT1:AppSetID"},
                {"RPT1:System_"},
                {"RPT1:EntityID"}},
    .carried = {"RPT1:Numbering"},
    .filter = "RPT1.\"RP_\" = 1",
    .sorts = {{"Type", "RPT1:TrType"},
              {"Description", "RPT1:Description"},
              {"Transcode", "RPT1:TransCode"},
              {"Approval Set", "RPT1:AppSetID"},
              {"System", "RPT1:System_"},
              {"Entity ID", "RPT1:EntityID"}},
    .buttons = {{"?Print", "&Print"}, {"?Numbering", "Numbering"}, {"?CopyUsers", "Copy &Users"}},
    .form = fRPTRType,
    .rights = &kRights};

// Types numbered by hand keep no counters.
void numbering_follows_row(suite::ListProcedure& l) {
    // With no row selected the first test already decides, so no value is read from an empty list.
    // A row with Numbering "1" disables the button, one with "2" enables it.
    bool has_row = l.list().selected() > 0;
    l.disable("?Numbering", !has_row || rt::clip(l.list().value("RPT1:Numbering").as_text()) == "1");
}

}  // namespace

void TRPTRType() {
    suite::ListProcedure list(kWindow);
    // Set only once the init handler has opened the tables; if run() returns without getting
    // there, the clean-up below is skipped.
    bool opened = false;
    list.on_init([&](suite::ListProcedure& l) {
        DUMMYTOTALS.open();
        QZPERIOD.open();
        QZ_PRINTBUTTONPARAMETER.open();
        opened = true;
        numbering_follows_row(l);
    });
    list.on_list_event(numbering_follows_row);
    list.on_accepted("?Print", [](suite::ListProcedure&) {
        suite::PrintByReportID("1510036", "Master AR Transaction Type");
    });
    list.on_accepted("?Numbering", [](suite::ListProcedure& l) { l.call(TRPNumbering); });
    list.on_accepted("?CopyUsers", [](suite::ListProcedure& l) {
        l.call([] {
            // Takes the code out of the shared RPT1 buffer first, so later reads into that buffer
            // cannot change this string.
            std::string type = RPT1.TrType.str();
            PreCopyARTypeUser(type);
        });
    });
    list.run();
    if (opened) {
        // Printing is ended before its tables go, and these close in the reverse order of their
        // opening.
        suite::print_kill();
        QZ_PRINTBUTTONPARAMETER.close();
        QZPERIOD.close();
        DUMMYTOTALS.close();
    }
}

}  // namespace debko
