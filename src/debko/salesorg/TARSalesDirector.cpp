// TARSalesDirector.cpp: the salesperson structure window: directors, country
// managers, managers, supervisors and representatives on five linked tabs.
// Opened from the host's menu (or with SelectRecord to pick a director).
// Writes nothing itself; its lists open the forms of the five levels.
#include "appframe/resizer.h"
#include "appframe/toolbar.h"
#include "appframe/windowmanager.h"
#include "debko/salesorg/level_list.h"
#include "debko/salesorg/salesorg.h"
#include "debko/dict/salesorg.h"
#include "suite/config.h"
#include "suite/frame_rights.h"
#include "suite/print_scheme.h"
#include "suite/request.h"

namespace debko {

namespace {

const rt::WindowDef kWindow{
    .label = "P1$BROWSEWINDOW",
    .caption = "Salesperson Structure",
    .controls = {
        rt::sheet(
            "?CurrentTab",
            {rt::tab("Sales Director",
                     {rt::list("?SQL1", "48L(2)|M~Sales Dir ID~@s10@100L(2)|M~Name~@s25@").rows(10),
                      rt::button("?Insert", "&Insert").tip("Insert new record."),
                      rt::button("?Change", "&Change").tip("Change current record."),
                      rt::button("?Print", "&Print"),
                      rt::button("?Delete", "&Delete").tip("Delete current record.")}),
             rt::tab("Sales Country Mgr",
                     {rt::list("?SQL6",
                               "52L(2)|M~Country Mgr ID~@s10@100L(2)|M~Name~@s25@48L(2)|M~Sales "
                               "Dir ID~@s10@")
                          .rows(10),
                      rt::button("?ADDCountryMgr", "ADD"), rt::button("?EditCountryMgr", "Edit"),
                      rt::button("?DeleteCountryMgr", "Delete")}),
             rt::tab("Sales Mgr", {rt::list("?SQL8",
                                            "48L(2)|M~Mgr ID~@s10@100L(2)|M~Name~@s25@52L(2)|M~Country Mgr "
                                            "ID~@s10@")
                                       .rows(10),
                                   rt::button("?ADDMgr", "ADD"), rt::button("?EditMgr", "Edit"),
                                   rt::button("?DeleteMgr", "Delete")}),
             rt::tab("Sales Spv",
                     {rt::list("?SQL9", "48L(2)|M~Spv ID~@s10@100L(2)|M~Name~@s25@48L(2)|M~Mgr ID~@s10@")
                          .rows(10),
                      rt::button("?ADDSpv", "ADD"), rt::button("?EditSpv", "Edit"),
                      rt::button("?DeleteSpv", "Delete")}),
             rt::tab(
                 "Sales Rep",
                 {rt::list("?SQL10", "48L(2)|M~Sales Rep ID~@s10@100L(2)|M~Name~@s25@48L(2)|M~Spv ID~@s10@")
                      .rows(10),
                  rt::button("?ADDRep", "ADD"), rt::button("?EditRep", "Edit"),
                  rt::button("?DeleteRep", "Delete"), rt::button("?History", "History"),
                  rt::button("?CreateWAPUser", "Create WAP User"), rt::button("?Detail", "Detail")})}),
        rt::button("?Select", "&Select"), rt::button("?Exit", "E&xit")}};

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

class Manager : public af::WindowManager {
  public:
    using WindowManager::WindowManager;

    int TAKEACCEPTED() override {
        int r = WindowManager::TAKEACCEPTED();
        if (r != af::ResultGoOn) return r;
        rt::Window& w = window();
        int ctl = field();
        if (ctl == w.number_of("?Print")) {
            suite::PrintByReportID("1510039", "Master Sales Person");
        } else if (ctl == w.number_of("?History")) {
            reread_rights();
            open_on_rep(fSalesHist);
        } else if (ctl == w.number_of("?CreateWAPUser")) {
            open_on_rep(fWAPUser_StandIn);
            reread_rights();
        } else if (ctl == w.number_of("?Detail")) {
            open_on_rep(fSalRepDetail);
            reread_rights();
        }
        return af::ResultGoOn;
    }

    int KILL() override {
        int r = WindowManager::KILL();
        suite::print_kill();
        return r;
    }

  private:
    // The highlighted representative is the current record of ARSALESREP.
    void open_on_rep(void (*procedure)()) {
        UPDATE();
        procedure();
        RESET();
    }

    void reread_rights() {
        if (af::WindowRights* r = rights()) r->reread(*this);
    }
};

}  // namespace

void TARSalesDirector() {
    af::set_request_globals({&suite::GLOBALREQUEST, &suite::GLOBALRESPONSE});
    rt::Window w(kWindow);
    LevelList directors, country, managers, supervisors, reps;
    bool use_call_route = suite::switch_on(suite::GETCONFIG("IN_UseCallSalesRoute", "G", "G", 0));
    Manager wm(w, "TARSalesDirector");
    auto rights = suite::use_rights(wm, kRights);
    rights.on_apply([&w, &reps, use_call_route](const suite::WindowRights&) {
        // The mobile-user and detail buttons need the call-route setting and a representative.
        if (!use_call_route) {
            w["?CreateWAPUser"].hide();
            w["?Detail"].hide();
        }
        bool none = reps.records() == 0;
        w["?CreateWAPUser"].disable(none);
        w["?Detail"].disable(none);
    });
    af::ToolbarClass toolbar;
    af::WindowResizeClass resizer;

    auto set_up = [&](LevelList& l, const char* id, const af::TableBase& table,
                      std::vector<const char*> columns, void (*form)(), const char* insert,
                      const char* change, const char* remove) {
        l.INIT(id, "TARSalesDirector");
        l.SETVIEW(table);
        l.SETLIST(w.number_of(std::string("?") + id));
        for (size_t i = 0; i < columns.size(); ++i) l.ADDQUEUEFIELD(static_cast<int>(i) + 1, columns[i]);
        l.ALLOWSWAPPING(1);
        l.set_form(form);
        l.INITUPDATE(w.number_of(insert), 0, w.number_of(change), 0, w.number_of(remove), 0);
        wm.use_table(table);
    };
    set_up(directors, "SQL1", ARSALESDIRECTOR, {"ARS:SalesDirID", "ARS:Name_"}, fTARSalesDirector, "?Insert",
           "?Change", "?Delete");
    directors.SAVEBROWSEFORMAT(1);
    directors.INITSELECT(w.number_of("?Select"));
    directors.INITCLOSE(w.number_of("?Exit"));
    set_up(country, "SQL6", ARSALESCOUNTRYMGR, {"ARS2:CountryMgrID", "ARS2:Name_", "ARS2:SalesDirID"},
           fTARSalesCountryMgr, "?ADDCountryMgr", "?EditCountryMgr", "?DeleteCountryMgr");
    country.ADDRELATION(ARSALESDIRECTOR, {{"ARS:SalesDirID", "ARS2:SalesDirID"}});
    set_up(managers, "SQL8", ARSALESMGR, {"ARS3:MgrID", "ARS3:Name_", "ARS3:CountryMgrID"}, fSalesMgr,
           "?ADDMgr", "?EditMgr", "?DeleteMgr");
    managers.ADDRELATION(ARSALESCOUNTRYMGR, {{"ARS2:CountryMgrID", "ARS3:CountryMgrID"}});
    set_up(supervisors, "SQL9", ARSALESSPV, {"ARS4:SpvID", "ARS4:Name_", "ARS4:MgrID"}, fSalesSpv, "?ADDSpv",
           "?EditSpv", "?DeleteSpv");
    supervisors.ADDRELATION(ARSALESMGR, {{"ARS3:MgrID", "ARS4:MgrID"}});
    set_up(reps, "SQL10", ARSALESREP, {"ARS5:SalesRepID", "ARS5:Name_", "ARS5:SpvID"}, fSalesRep, "?ADDRep",
           "?EditRep", "?DeleteRep");
    reps.ADDRELATION(ARSALESSPV, {{"ARS4:SpvID", "ARS5:SpvID"}});
    // Each level shows the children of the row highlighted on the tab before.
    country.follow(directors, {{"ARS2:SalesDirID", "ARS:SalesDirID"}});
    managers.follow(country, {{"ARS3:CountryMgrID", "ARS2:CountryMgrID"}});
    supervisors.follow(managers, {{"ARS4:MgrID", "ARS3:MgrID"}});
    reps.follow(supervisors, {{"ARS5:SpvID", "ARS4:SpvID"}});

    suite::print_tables(wm);
    wm.first_field = w.number_of("?SQL1");
    wm.ADDITEM(toolbar);
    directors.ADDTOOLBARTARGET(toolbar);
    resizer.INIT(2, 1, 0);
    resizer.SETPARENTDEFAULTS();
    wm.ADDITEM(resizer);
    for (LevelList* l : {&directors, &country, &managers, &supervisors, &reps}) wm.ADDITEM(*l);
    suite::GLOBALRESPONSE() = wm.RUN();
}

}  // namespace debko
