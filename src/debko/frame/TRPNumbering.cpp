// TRPNumbering.cpp: the list of the running counters of one AR transaction type.
// Opened by TRPTRType's "Numbering" on its highlighted type; opens fRPNumbering.
// Writes nothing itself.
#include <string>

#include "appframe/resizer.h"
#include "appframe/toolbar.h"
#include "appframe/windowmanager.h"
#include "db/connection.h"
#include "debko/dict/tables.h"
#include "debko/frame/trtypes.h"
#include "suite/frame_rights.h"
#include "suite/request.h"
#include "suite/rights_list.h"
#include "suite/vxmsql1.h"

namespace debko {

namespace {

// Runs the list window for the counters of a single transaction type. The type comes from the RPT1
// buffer, so the caller must have the wanted row loaded: its code goes quoted into the list's
// filter before the window runs. The list is then tied to the window's controls, the edit form and
// the toolbar and handed to the window manager, and RUN keeps control until the window ends. The
// rights table disables the button of each edit right a user lacks.
const suite::RightsList kRights{
    "TRPNumbering",
    "Access|Insert|Change|Delete||||||||||||||||||||||||||||",
    {suite::without("Insert").disable("?INSERT"), suite::without("Change").disable("?CHANGE"),
     suite::without("Delete").disable("?DELETE")}};

const rt::WindowDef kWindow{
    .label = "P1$BROWSEWINDOW",
    .caption = "Browse Records...",
    .controls = {
        rt::prompt("For Type: ", "?ForTypePrompt"), rt::string("?RPT1:TrType", "@s5"),
        rt::list("?LIST", "49L(2)|M~Seq Set~@s4@56R(2)|M~Next No~L@n-14@").tip("Browsing Records").rows(8),
        rt::button("?INSERT", "&Insert").tip("Insert new record."),
        rt::button("?CHANGE", "&Change").tip("Change current record."),
        rt::button("?DELETE", "&Delete").tip("Delete current record."), rt::button("?SELECT", "&Select"),
        rt::button("?EXIT", "E&xit")}};

}  // namespace

void TRPNumbering() {
    suite::use_suite_request_globals();
    rt::Window w(kWindow);
    af::WindowManager wm(w, "TRPNumbering");
    af::ToolbarClass toolbar;
    af::WindowResizeClass resizer;
    suite::VXMSQL1 list;

    int list_control = w.number_of("?LIST");
    list.INIT("SQL1", "TRPNumbering");
    list.SETVIEW(RPNUMBERING);
    list.SETLIST(list_control);
    // Joins each counter to its type, which is what makes the RPT1 fields queued below available
    // per row.
    list.ADDRELATION(RPTRTYPE, {{"RPT1:TrType", "RPN:TrType"}});
    list.ADDQUEUEFIELD(1, "RPN:SeqSet");
    list.ADDQUEUEFIELD(2, "RPN:NextNo");
    // Columns 1 and 2 match the two columns of the ?LIST format; the fields given 0 have no column
    // there and only travel with the row.
    list.ADDQUEUEFIELD(0, "RPN:TrType");
    list.ADDQUEUEFIELD(0, "RPT1:TrType");
    list.ADDQUEUEFIELD(0, "RPT1:Numbering");
    // The counters of the type highlighted in the type list when the window opened.
    list.SETGLOBALFILTER("RPN.\"TRTYPE\" = " + db::quote(RPT1.TrType.view()));
    list.SETFILTERSCOPE(1);
    list.SAVEBROWSEFORMAT(0);
    list.SETSORTCOLUMN("RPN:SeqSet");
    // Insert and Delete also get a keyboard key; the 0 passes none for Change.
    list.INITUPDATE(w.number_of("?INSERT"), rt::key::Insert, w.number_of("?CHANGE"), 0,
                    w.number_of("?DELETE"), rt::key::Delete);
    list.INITSELECT(w.number_of("?SELECT"));
    list.INITCLOSE(w.number_of("?EXIT"));
    list.set_form(fRPNumbering);

    wm.use_table(RPNUMBERING);
    wm.use_table(RPTRTYPE);
    wm.first_field = list_control;
    wm.ADDITEM(toolbar);
    list.ADDTOOLBARTARGET(toolbar);
    resizer.INIT(2, 1, 0);
    resizer.SETPARENTDEFAULTS();
    wm.ADDITEM(resizer);
    wm.ADDITEM(list);
    // Kept in a named local so that it lives until RUN has returned.
    auto rights = suite::use_rights(wm, kRights);
    wm.RUN();
}

}  // namespace debko
