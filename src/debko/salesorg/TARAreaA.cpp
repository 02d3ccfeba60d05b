// TARAreaA.cpp: the customer area structure window: areas A to E on five
// linked tabs, each level showing the children of the area highlighted above.
// Opened from the host's menu (or with SelectRecord to pick an area A).
// Writes nothing itself; its lists open the area forms and delete rows.
#include "debko/dict/salesorg.h"
#include "debko/salesorg/level_list.h"
#include "debko/salesorg/salesorg.h"
#include "suite/frame_rights.h"
#include "suite/list_procedure.h"

namespace debko {

namespace {

// Shared by levels B to D, whose lists have the same three columns. The order of the headings must
// follow the order of the column names given to level_tab. Level E has its own format because its
// ID column is wider, "@s15" instead of "@s10".
constexpr const char* kLevelFormat = "48L(2)|M~ID~@s10@100L(2)|M~Description~@s25@48L(2)|M~Parent ID~@s10@";

// The names in the bar-separated list and in the without() calls must be spelled alike; adjacent
// literals join, so "Insert " and "(C-Level)" give "Insert (C-Level)". A button on levels B to E
// is disabled by either of two missing rights: without "Insert" all five insert buttons go,
// without "Insert (C-Level)" only "?ADDC" does. A new level therefore needs its buttons added to
// the general entries as well as entries of its own. Print is hidden, not disabled.
const suite::RightsList kRights{
    "TARArea_",
    "Access|Insert|Change|Delete|Print|Insert (B-Level)|Change (B-Level)|Delete (B-Level)|Insert "
    "(C-Level)|Change "
    "(C-Level)|Delete (C-Level)|Insert (D-Level)|Change (D-Level)|Delete (D-Level)|Insert (E-Level)|Change "
    "(E-Level)|Delete (E-Level)|||||||||||||||",
    {suite::without("Insert").disable("?Insert").disable("?ADDB").disable("?ADDC").disable("?ADDD").disable(
         "?ADDE"),
     suite::without("Change")
         .disable("?Change")
         .disable("?EditB")
         .disable("?EditC")
         .disable("?EditD")
         .disable("?EditE"),
     suite::without("Delete")
         .disable("?Delete")
         .disable("?DeleteB")
         .disable("?DeleteC")
         .disable("?DeleteD")
         .disable("?DeleteE"),
     suite::without("Print").hide("?Print"), suite::without("Insert (B-Level)").disable("?ADDB"),
     suite::without("Change (B-Level)").disable("?EditB"),
     suite::without("Delete (B-Level)").disable("?DeleteB"),
     suite::without("Insert (C-Level)").disable("?ADDC"),
     suite::without("Change (C-Level)").disable("?EditC"),
     suite::without("Delete (C-Level)").disable("?DeleteC"),
     suite::without("Insert (D-Level)").disable("?ADDD"),
     suite::without("Change (D-Level)").disable("?EditD"),
     suite::without("Delete (D-Level)").disable("?DeleteD"),
     suite::without("Insert (E-Level)").disable("?ADDE"),
     suite::without("Change (E-Level)").disable("?EditE"),
     suite::without("Delete (E-Level)").disable("?DeleteE")}};

// The number before each form is the zero-based position of the tab above: the B-level passes 0
// for "Top level", and the E-level, itself at position 4, passes 3 for the D-level. Adding or
// moving a tab means renumbering those after it, and the parent table and ID column passed beside
// the number must belong to that same tab. Field names are plain strings and differ in spelling
// between levels, "Decription" on A to C and "Description" on D and E, so copying a tab needs
// care.
const suite::ListWindow kWindow{
    .procedure = "TARAreaA",
    .caption = "Customer Area Structure",
    .buttons = {{"?Insert", "&Insert", "Insert new record."},
                {"?Change", "&Change", "Change current record."},
                {"?Delete", "&Delete", "Delete current record."}},
    .select_use = "?Select",
    .exit_use = "?Exit",
    .tabs = {{.text = "Top level",
              .list = {.id = "ListA",
                       .use = "?ListA",
                       .table = &ARAREAA,
                       .format = "48L(2)|M~ID~@s10@100L(2)|M~Description~@s25@",
                       .columns = {"ARA:ID", "ARA:Decription"},
                       .save_format = true,
                       .tip = ""},
              .buttons = {{"?Print", "&Print"}},
              .update = {"?Insert", "?Change", "?Delete"},
              .form = fTARAreaA},
             level_tab("B-level", "B", "ListB", ARAREAB, kLevelFormat,
                       {"ARA2:ID", "ARA2:Decription", "ARA2:ParentID"}, ARAREAA, "ARA:ID", 0, fTARAreaB),
             level_tab("C-level", "C", "ListC", ARAREAC, kLevelFormat,
                       {"ARA3:ID", "ARA3:Decription", "ARA3:ParentID"}, ARAREAB, "ARA2:ID", 1, fTARAreaC),
             level_tab("D-level", "D", "ListD", ARAREAD, kLevelFormat,
                       {"ARA4:ID", "ARA4:Description", "ARA4:ParentID"}, ARAREAC, "ARA3:ID", 2, fTARAreaD),
             level_tab("E-level", "E", "ListE", ARAREAE,
                       "68L(2)|M~Area ID~@s15@100L(2)|M~Description~@s25@48L(2)|M~Parent ID~@s10@",
                       {"ARA5:AreaID", "ARA5:Description", "ARA5:ParentID"}, ARAREAD, "ARA4:ID", 3,
                       fTARAreaE)},
    .print = {"1510038", "Master Customer Area Structure"},
    .rights = &kRights};

}  // namespace

// No handlers are added here, so the behaviour peculiar to this window is all in kWindow and
// kRights. The temporary lives until run() returns.
void TARAreaA() {
    // Rights are asked under "TARArea_"; the error reporter knows the procedure's name.
    suite::ListProcedure(kWindow).run();
}

}  // namespace debko
