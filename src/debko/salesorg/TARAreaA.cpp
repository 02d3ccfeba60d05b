// TARAreaA.cpp: the customer area structure window: areas A to E on five
// linked tabs, each level showing the children of the area highlighted above.
// Opened from the host's menu (or with SelectRecord to pick an area A).
// Writes nothing itself; its lists open the area forms and delete rows.
#include "appframe/resizer.h"
#include "appframe/toolbar.h"
#include "appframe/windowmanager.h"
#include "debko/salesorg/level_list.h"
#include "debko/salesorg/salesorg.h"
#include "debko/dict/salesorg.h"
#include "suite/frame_rights.h"
#include "suite/print_scheme.h"
#include "suite/request.h"

namespace debko {

namespace {

rt::ControlDef level_tab(const char* text, const char* list, const char* format, const char* level) {
    std::string l(level);
    return rt::tab(text, {rt::list(list, format).rows(10), rt::button("?ADD" + l, "ADD"),
                          rt::button("?Edit" + l, "Edit"), rt::button("?Delete" + l, "Delete")});
}

const rt::WindowDef kWindow{
    .label = "P1$BROWSEWINDOW",
    .caption = "Customer Area Structure",
    .controls = {
        rt::sheet(
            "?CurrentTab",
            {rt::tab("Top level",
                     {rt::list("?ListA", "48L(2)|M~ID~@s10@100L(2)|M~Description~@s25@").rows(10),
                      rt::button("?Print", "&Print")}),
             level_tab("B-level", "?ListB",
                       "48L(2)|M~ID~@s10@100L(2)|M~Description~@s25@48L(2)|M~Parent ID~@s10@", "B"),
             level_tab("C-level", "?ListC",
                       "48L(2)|M~ID~@s10@100L(2)|M~Description~@s25@48L(2)|M~Parent ID~@s10@", "C"),
             level_tab("D-level", "?ListD",
                       "48L(2)|M~ID~@s10@100L(2)|M~Description~@s25@48L(2)|M~Parent ID~@s10@", "D"),
             level_tab("E-level", "?ListE",
                       "68L(2)|M~Area ID~@s15@100L(2)|M~Description~@s25@48L(2)|M~Parent ID~@s10@", "E")}),
        rt::button("?Insert", "&Insert").tip("Insert new record."),
        rt::button("?Change", "&Change").tip("Change current record."),
        rt::button("?Delete", "&Delete").tip("Delete current record."), rt::button("?Select", "&Select"),
        rt::button("?Exit", "E&xit")}};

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

class Manager : public af::WindowManager {
  public:
    using WindowManager::WindowManager;

    int TAKEACCEPTED() override {
        int r = WindowManager::TAKEACCEPTED();
        if (r != af::ResultGoOn) return r;
        if (field() == window().number_of("?Print"))
            suite::PrintByReportID("1510038", "Master Customer Area Structure");
        return af::ResultGoOn;
    }

    int KILL() override {
        int r = WindowManager::KILL();
        suite::print_kill();
        return r;
    }
};

}  // namespace

void TARAreaA() {
    af::set_request_globals({&suite::GLOBALREQUEST, &suite::GLOBALRESPONSE});
    rt::Window w(kWindow);
    // Rights are asked under "TARArea_"; the error reporter knows the procedure's name.
    Manager wm(w, "TARAreaA");
    auto rights = suite::use_rights(wm, kRights);
    af::ToolbarClass toolbar;
    af::WindowResizeClass resizer;
    LevelList a, b, c, d, e;

    auto set_up = [&](LevelList& l, const char* list, const af::TableBase& table,
                      std::vector<const char*> columns, void (*form)(), const std::string& insert,
                      const std::string& change, const std::string& remove) {
        l.INIT(list + 1, "TARAreaA");
        l.SETVIEW(table);
        l.SETLIST(w.number_of(list));
        for (size_t i = 0; i < columns.size(); ++i) l.ADDQUEUEFIELD(static_cast<int>(i) + 1, columns[i]);
        l.ALLOWSWAPPING(1);
        l.set_form(form);
        l.INITUPDATE(w.number_of(insert), 0, w.number_of(change), 0, w.number_of(remove), 0);
        wm.use_table(table);
    };
    set_up(a, "?ListA", ARAREAA, {"ARA:ID", "ARA:Decription"}, fTARAreaA, "?Insert", "?Change", "?Delete");
    a.SAVEBROWSEFORMAT(1);
    a.INITSELECT(w.number_of("?Select"));
    a.INITCLOSE(w.number_of("?Exit"));
    set_up(b, "?ListB", ARAREAB, {"ARA2:ID", "ARA2:Decription", "ARA2:ParentID"}, fTARAreaB, "?ADDB",
           "?EditB", "?DeleteB");
    b.ADDRELATION(ARAREAA, {{"ARA:ID", "ARA2:ParentID"}});
    set_up(c, "?ListC", ARAREAC, {"ARA3:ID", "ARA3:Decription", "ARA3:ParentID"}, fTARAreaC, "?ADDC",
           "?EditC", "?DeleteC");
    c.ADDRELATION(ARAREAB, {{"ARA2:ID", "ARA3:ParentID"}});
    set_up(d, "?ListD", ARAREAD, {"ARA4:ID", "ARA4:Description", "ARA4:ParentID"}, fTARAreaD, "?ADDD",
           "?EditD", "?DeleteD");
    d.ADDRELATION(ARAREAC, {{"ARA3:ID", "ARA4:ParentID"}});
    set_up(e, "?ListE", ARAREAE, {"ARA5:AreaID", "ARA5:Description", "ARA5:ParentID"}, fTARAreaE, "?ADDE",
           "?EditE", "?DeleteE");
    e.ADDRELATION(ARAREAD, {{"ARA4:ID", "ARA5:ParentID"}});
    b.follow(a, {{"ARA2:ParentID", "ARA:ID"}});
    c.follow(b, {{"ARA3:ParentID", "ARA2:ID"}});
    d.follow(c, {{"ARA4:ParentID", "ARA3:ID"}});
    e.follow(d, {{"ARA5:ParentID", "ARA4:ID"}});

    suite::print_tables(wm);
    wm.first_field = w.number_of("?ListA");
    wm.ADDITEM(toolbar);
    a.ADDTOOLBARTARGET(toolbar);
    resizer.INIT(2, 1, 0);
    resizer.SETPARENTDEFAULTS();
    wm.ADDITEM(resizer);
    for (LevelList* l : {&a, &b, &c, &d, &e}) wm.ADDITEM(*l);
    suite::GLOBALRESPONSE() = wm.RUN();
}

}  // namespace debko
