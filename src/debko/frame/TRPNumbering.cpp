// TRPNumbering.cpp: the list of the running counters of one AR transaction type.
// Opened by TRPTRType's "Numbering" on its highlighted type; opens fRPNumbering.
// Writes nothing itself.
#include <string>

#include "db/connection.h"
#include "debko/dict/tables.h"
#include "debko/frame/trtypes.h"
#include "suite/list_procedure.h"
#include "suite/rights_list.h"

namespace debko {

namespace {

const suite::RightsList kRights{
    "TRPNumbering",
    "Access|Insert|Change|Delete||||||||||||||||||||||||||||",
    {suite::without("Insert").disable("?INSERT"), suite::without("Change").disable("?CHANGE"),
     suite::without("Delete").disable("?DELETE")}};

const suite::ListWindow kWindow{
    .procedure = "TRPNumbering",
    .head = {rt::prompt("For Type: ", "?ForTypePrompt"), rt::string("?RPT1:TrType", "@s5")},
    .locator = false,
    .sort = false,
    .lists = {{.table = &RPNUMBERING,
               .format = "49L(2)|M~Seq Set~@s4@56R(2)|M~Next No~L@n-14@",
               .columns = {"RPN:SeqSet", "RPN:NextNo"},
               .carried = {"RPN:TrType", "RPT1:TrType", "RPT1:Numbering"},
               .joins = {{&RPTRTYPE, {{"RPT1:TrType", "RPN:TrType"}}}},
               .order = "RPN:SeqSet",
               .rows = 8}},
    .form = fRPNumbering,
    .rights = &kRights};

}  // namespace

void TRPNumbering() {
    // The counters of the type highlighted in the type list when the window opened.
    suite::ListWindow window = kWindow;
    window.first().filter = "RPN.\"TRTYPE\" = " + db::quote(RPT1.TrType.view());
    suite::ListProcedure(window).run();
}

}  // namespace debko
