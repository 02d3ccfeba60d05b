// TARSalesDirector.cpp: the salesperson structure window: directors, country
// managers, managers, supervisors and representatives on five linked tabs.
// Opened from the host's menu (or with SelectRecord to pick a director).
// Writes nothing itself; its lists open the forms of the five levels.
#include "debko/dict/procedures.h"
#include "debko/dict/salesorg.h"
#include "debko/salesorg/level_list.h"
#include "debko/salesorg/salesorg.h"
#include "suite/config.h"
#include "suite/frame_rights.h"
#include "suite/list_procedure.h"

namespace debko {

namespace {

// Built in a function because the tab returned by level_tab gets three more buttons before it goes
// into kWindow. Their names are repeated in kRights and in the handlers of TARSalesDirector and
// must stay the same in all three places.
suite::ListTab reps_tab() {
    // The 3 is the position of the "Sales Spv" tab in kWindow, whose ARS4:SpvID selects the
    // representatives shown here.
    suite::ListTab t =
        level_tab("Sales Rep", "Rep", "SQL10", ARSALESREP,
                  "48L(2)|M~Sales Rep ID~@s10@100L(2)|M~Name~@s25@48L(2)|M~Spv ID~@s10@",
                  {"ARS5:SalesRepID", "ARS5:Name_", "ARS5:SpvID"}, ARSALESSPV, "ARS4:SpvID", 3, fSalesRep);
    t.buttons.push_back({"?History", "History"});
    t.buttons.push_back({"?CreateWAPUser", "Create WAP User"});
    t.buttons.push_back({"?Detail", "Detail"});
    return t;
}

// Insert and Change are granted for all five levels at once; only Delete also has a right for each
// level below the directors. Without "Delete" all five delete buttons are disabled, while without
// "Delete (Sales Mgr)" only "?DeleteMgr" is. Print, CreateWAP, History and CreateDetail hide their
// buttons instead of disabling them.
const suite::RightsList kRights{
    "TARSalesDirector",
    "Access|Insert|Change|Delete|Print|CreateWAP|Delete (Sls Cnt Mgr)|Delete (Sales Mgr)|Delete (Sales "
    "Spv)|Delete (Sales Rep)|History|CreateDetail||||||||||||||||||||",
    {suite::without("Insert")
         .disable("?Insert")
         .disable("?ADDCountryMgr")
         .disable("?ADDMgr")
         .disable("?ADDSpv")
         .disable("?ADDRep"),
     suite::without("Change")
         .disable("?Change")
         .disable("?EditCountryMgr")
         .disable("?EditMgr")
         .disable("?EditSpv")
         .disable("?EditRep"),
     suite::without("Delete")
         .disable("?Delete")
         .disable("?DeleteCountryMgr")
         .disable("?DeleteMgr")
         .disable("?DeleteSpv")
         .disable("?DeleteRep"),
     suite::without("Print").hide("?Print"), suite::without("CreateWAP").hide("?CreateWAPUser"),
     suite::without("Delete (Sls Cnt Mgr)").disable("?DeleteCountryMgr"),
     suite::without("Delete (Sales Mgr)").disable("?DeleteMgr"),
     suite::without("Delete (Sales Spv)").disable("?DeleteSpv"),
     suite::without("Delete (Sales Rep)").disable("?DeleteRep"), suite::without("History").hide("?History"),
     suite::without("CreateDetail").hide("?Detail")}};

// The order of the tabs carries meaning: each level_tab call gives the zero-based position of its
// parent tab, 0 to 3 from the country managers down to the representatives, and kReps gives the
// position of the last one. Moving a tab means changing these numbers together.
const suite::ListWindow kWindow{
    .procedure = "TARSalesDirector",
    .caption = "Salesperson Structure",
    .select_use = "?Select",
    .exit_use = "?Exit",
    .tabs = {{.text = "Sales Director",
              .list = {.id = "SQL1",
                       .use = "?SQL1",
                       .table = &ARSALESDIRECTOR,
                       .format = "48L(2)|M~Sales Dir ID~@s10@100L(2)|M~Name~@s25@",
                       .columns = {"ARS:SalesDirID", "ARS:Name_"},
                       .save_format = true,
                       .tip = ""},
              .buttons = {{"?Insert", "&Insert", "Insert new record."},
                          {"?Change", "&Change", "Change current record."},
                          {"?Print", "&Print"},
                          {"?Delete", "&Delete", "Delete current record."}},
              .update = {"?Insert", "?Change", "?Delete"},
              .form = fTARSalesDirector},
             level_tab("Sales Country Mgr", "CountryMgr", "SQL6", ARSALESCOUNTRYMGR,
                       "52L(2)|M~Country Mgr ID~@s10@100L(2)|M~Name~@s25@48L(2)|M~Sales Dir ID~@s10@",
                       {"ARS2:CountryMgrID", "ARS2:Name_", "ARS2:SalesDirID"}, ARSALESDIRECTOR,
                       "ARS:SalesDirID", 0, fTARSalesCountryMgr),
             level_tab("Sales Mgr", "Mgr", "SQL8", ARSALESMGR,
                       "48L(2)|M~Mgr ID~@s10@100L(2)|M~Name~@s25@52L(2)|M~Country Mgr ID~@s10@",
                       {"ARS3:MgrID", "ARS3:Name_", "ARS3:CountryMgrID"}, ARSALESCOUNTRYMGR,
                       "ARS2:CountryMgrID", 1, fSalesMgr),
             level_tab("Sales Spv", "Spv", "SQL9", ARSALESSPV,
                       "48L(2)|M~Spv ID~@s10@100L(2)|M~Name~@s25@48L(2)|M~Mgr ID~@s10@",
                       {"ARS4:SpvID", "ARS4:Name_", "ARS4:MgrID"}, ARSALESMGR, "ARS3:MgrID", 2, fSalesSpv),
             reps_tab()},
    .print = {"1510039", "Master Sales Person"},
    .rights = &kRights};

// Zero-based position of the tab made by reps_tab: directors 0, country managers 1, managers 2,
// supervisors 3, representatives 4.
constexpr size_t kReps = 4;

}  // namespace

void TARSalesDirector() {
    // Read once for each opening of the window and copied into the handler below, so a changed
    // setting shows only when the window is opened again.
    bool use_call_route = suite::switch_on(suite::GETCONFIG("IN_UseCallSalesRoute", "G", "G", 0));
    suite::ListProcedure list(kWindow);
    // Registered before run() so that it is in place when the window works. The handler holds list
    // by reference, which is sound because both last until this function ends. rights() is used
    // without a null test, which relies on kWindow naming kRights.
    list.rights()->on_apply([&list, use_call_route](const suite::WindowRights&) {
        // The mobile-user and detail buttons need the call-route setting and a representative.
        if (!use_call_route) {
            // With the setting off the two buttons are hidden altogether; an empty list of
            // representatives, tested next, only disables them.
            list.hide("?CreateWAPUser");
            list.hide("?Detail");
        }
        // Counts the rows of the representatives' tab, whichever tab is in front. With 0 rows none
        // is true and both buttons are disabled; with 3 rows it is false.
        bool none = list.list(kReps).records() == 0;
        list.disable("?CreateWAPUser", none);
        list.disable("?Detail", none);
    });
    // Unlike the use above, this tests for a list without rights and then does nothing. It
    // captures nothing, so each button handler can keep its own copy.
    auto reread_rights = [](suite::ListProcedure& l) {
        if (suite::FrameRights* r = l.rights()) r->reread(l.manager());
    };
    // The highlighted representative is the current record of ARSALESREP.
    list.on_accepted("?History", [reread_rights](suite::ListProcedure& l) {
        // Here the rights are reread before the called window opens; the two handlers below reread
        // them after it has returned.
        reread_rights(l);
        l.call(fSalesHist);
    });
    list.on_accepted("?CreateWAPUser", [reread_rights](suite::ListProcedure& l) {
        l.call(fWAPUser);
        reread_rights(l);
    });
    list.on_accepted("?Detail", [reread_rights](suite::ListProcedure& l) {
        l.call(fSalRepDetail);
        reread_rights(l);
    });
    list.run();
}

}  // namespace debko
