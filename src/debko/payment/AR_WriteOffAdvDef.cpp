// AR_WriteOffAdvDef.cpp: "Set Write Off AR Advance Rounding", the settings of
// the advance rounding write-off (limits, the AR sales invoice type, per
// entity unless UseClearEntityOnTRType_ is 1, and the write-off item, of GL
// group kind 6), stored in the suite configuration. Opened from the host's menu.
#include <string>

#include "appframe/filedrop.h"
#include "debko/dict/procedures.h"
#include "debko/dict/tables.h"
#include "debko/payment/payment.h"
#include "runtime/message.h"
#include "suite/globals.h"
#include "suite/process_procedure.h"
#include "suite/request.h"
#include "suite/rights_audit.h"
#include "suite/rights_list.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {

using suite::Check;

const suite::RightsList kRights{"AR_setWriteoffAdv", "Access|||||||||||||||||||||||||||||||"};

// The limit, type and item controls come from payment::advance_write_off_controls() and are bound
// to the settings by its counterpart bind_advance_write_off(). The three controls added here
// belong to this dialog alone, so it binds ?ITEMDESC itself.
const rt::WindowDef kWindow = [] {
    std::vector<rt::ControlDef> c = payment::advance_write_off_controls();
    c.push_back(rt::string("?ITEMDESC", "@s250"));
    c.push_back(rt::button("?OKBUTTON", "OK"));
    c.push_back(rt::button("?CANCELBUTTON", "Cancel"));
    return rt::WindowDef{
        .label = "P1$WINDOW", .caption = "Set Write Off AR Advance Rounding", .controls = std::move(c)};
}();

const suite::ProcessWindow kDialog{.window = &kWindow,
                                   .tables = {&INGLGROUP, &INITEM, &RPTRTYPE},
                                   .ok = "?OKBUTTON",
                                   .cancel = "?CANCELBUTTON",
                                   .rights = &kRights};

// An item of the write-off kind (its GL group's kind 6), its description in INI26.
bool write_off_item(std::string_view item) {
    // item_exists() must come first: it leaves the item in INI26, and the next line takes the
    // group key from there. A group that can't be fetched counts as the wrong kind. INI26 stays
    // filled even when the answer is false, so the caller has to clear its own description.
    if (!payment::item_exists(item)) return false;
    ING.ID = INI26.GL_GroupID;
    return INGLGROUP.fetch("KEY1") && ING.X == 6;
}

}  // namespace

// The dialog edits one local copy of the settings. Controls and filter names are bound to it, and
// the configuration is written in the work step alone, so the handlers can change s freely before
// that.
void AR_WriteOffAdvDef() {
    payment::AdvanceWriteOff s = payment::load_advance_write_off(Glo::CurrentEntityID().str());
    rt::CSTRING<11> entity(s.entity);
    rt::CSTRING<251> description;
    suite::ProcessProcedure dlg(kDialog, "AR_WriteOffAdvDef");
    rt::Window& w = dlg.window();
    payment::bind_advance_write_off(w, s);
    w.bind("?ITEMDESC", &description);
    // The type filter below refers to these two variables by name, so they must be bound before it
    // is evaluated and must live until run() returns.
    w.names().bind("Loc:ClearEntity", &s.clear_entity);
    w.names().bind("Loc:EntityID", &entity);

    af::FileDropClass types;
    types.INIT(w.number_of("?TYPEDESC"), RPTRTYPE);
    types.SETORDER("RPT1:PK");
    types.ADDFIELD("RPT1:Description");
    // Picking a description puts the type's code in s.type, which is what the OK check tests and
    // the work step stores.
    types.ADDUPDATEFIELD("RPT1:TrType", &s.type);
    // With clear_entity 1 the types of every entity pass; with 0 and entity "A", just those whose
    // EntityID is "A".
    types.SETFILTER(
        "RPT1:Transcode=3 and RPT1:Numbering<>'1' and RPT1:System_=0 and (Loc:ClearEntity=1 or "
        "(Loc:ClearEntity=0 and RPT1:EntityID=Loc:EntityID))");
    dlg.ADDITEM(types);

    // Shared by typing and lookup, so both meet the same group test. An unsuitable item is blanked
    // instead of refused, which lets the user leave the field; the OK check then catches the empty
    // item.
    auto item_accepted = [&] {
        if (write_off_item(s.item.view())) {
            description = INI26.Description.str();
        } else {
            s.item = "";
            description = "";
        }
        w.display();
        return Check::ok();
    };

    dlg.on_open([&](suite::ProcessProcedure&) {
        suite::SETCOUNTWINDOW(1);
        w["?USEAMOUNT"].set_text("Amount (in " + Glo::CCY1().str() + ")");
        if (payment::item_exists(s.item.view())) description = INI26.Description.str();
        payment::show_advance_limits(w, s);
        w.display();
    });
    dlg.on_close([](suite::ProcessProcedure&) { suite::SETCOUNTWINDOW(0); });
    for (const char* use : {"?USEAMOUNT", "?USEPCT"})
        dlg.on_accepted(use, [&] {
            payment::show_advance_limits(w, s);
            return Check::ok();
        });
    dlg.on_accepted("?ITEMID", item_accepted);
    dlg.on_accepted("?CALLLOOKUP", [&] {
        // The request is set before the picker opens, and INI26 is read after it reports
        // completion, so a cancelled lookup keeps the item already entered.
        suite::GLOBALREQUEST() = suite::SelectRecord;
        SelectServiceItem_ARAdv();
        if (suite::GLOBALRESPONSE() == suite::RequestCompleted) s.item = INI26.ItemID.str();
        return item_accepted();
    });
    // The first failing check decides where the cursor returns. With use_amount 1, limit_amount 0
    // and no type, it goes to ?LIMITAMT first. A limit whose box is off isn't checked, and an item
    // of blanks counts as empty.
    dlg.on_ok([&] {
        if (s.use_amount == 0 && s.use_percent == 0)
            return Check::refuse("You must choose one or both amount limit and percentage limit to process.",
                                 "Warning", "?USEAMOUNT");
        if (s.use_amount != 0 && s.limit_amount.is_zero()) return Check::back_to("?LIMITAMT");
        if (s.use_percent != 0 && s.limit_percent.is_zero()) return Check::back_to("?LIMITPCT");
        if (s.type.trimmed().empty()) return Check::back_to("?TYPEDESC");
        if (s.item.trimmed().empty()) return Check::back_to("?ITEMID");
        return Check::ok();
    });
    dlg.work([&] { payment::store_advance_write_off(s); });
    dlg.run();
}

}  // namespace debko
