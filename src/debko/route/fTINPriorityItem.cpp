// fTINPriorityItem.cpp: the form of one item of a focus-item version: an item
// of INITEM that is not blocked, once per version.
// Opened by TINPriorityItem for insert, change, delete and view, with the
// version in the INPM buffer; opens TINITEM.
// Writes INPRIORITYITEM.
#include <string>

#include "appframe/errors.h"
#include "debko/dict/route_focus.h"
#include "debko/route/route.h"
#include "suite/form_procedure.h"
#include "suite/pickers/pickers.h"
#include "suite/request.h"
#include "suite/sqltext.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {

using suite::Check;

constexpr const char* kItem = "?INPI:ItemID";
constexpr const char* kItemLookup = "?LookupItem";
constexpr int kItemPicker = 1;

const rt::WindowDef kWindow{
    .label = "P1$FORMWINDOW",
    .caption = "Update Focus Items List Records...",
    .controls = {
        rt::sheet(
            "?CurrentTab",
            {rt::tab("General",
                     {rt::prompt("Entity ID:"), rt::entry("?INPI:EntityID", "@s10").readonly().skip(),
                      rt::prompt("Version No:"), rt::entry("?INPI:VersionNo", "@n-14").readonly().skip(),
                      rt::prompt("Item ID:", "?INPI:ItemID:Prompt"), rt::entry(kItem, "@s30"),
                      rt::button(kItemLookup, "..."), rt::prompt("Item Description:"),
                      rt::text("?Loc:ItemDescription", "@s250")})}),
        rt::button("?OK", "OK"), rt::button("?Cancel", "Cancel")}};

const suite::FormWindow kForm{.window = &kWindow,
                              .table = &INPRIORITYITEM,
                              .tables = {&DUMMYTOTALS, &INITEM},
                              .history_key = rt::key::CtrlH,
                              .history = {"?INPI:EntityID", "?INPI:VersionNo", kItem}};

// Typing an item and picking one both lead to item_accepted(), which decides whether the item may
// be used and shows its description. The OK checks then ask for an item and, for a new record,
// whether the version already has it. INI26 is the shared item buffer: it carries the key into the
// lookup and into the picker, and the chosen item back.
class ItemForm : public suite::FormProcedure {
  public:
    ItemForm() : FormProcedure(kForm, "fTINPriorityItem") {
        // Shown only; what is typed there is not kept.
        window().bind("?Loc:ItemDescription", &description_);
        picker(kItemPicker, suite::TINITEM);
        // Entity and version are read-only in the window, so a new record gets them here from the
        // version in the INPM buffer. Together with the item they form the combination that
        // item_unused() tests.
        on_prime([] {
            INPI.EntityID = INPM.EntityID.str();
            INPI.VersionNo = INPM.VersionNo;
        });
        on_open([this](FormProcedure&) {
            if (request == suite::ChangeRecord) {
                // An item blocked since it was stored is kept in the record, but its description
                // stays empty.
                INI26.ItemID = INPI.ItemID.str();
                if (INITEM.fetch("KEY1") && INI26.Blocked == 0) description_ = INI26.Description.str();
                // The item of a stored record is fixed. item_unused() relies on this, as it looks
                // for duplicates on insert only.
                window()[kItem].disable();
                window()[kItemLookup].disable();
            }
            window().display();
        });
        on_accepted(kItem, [this] { return item_accepted(); });
        on_accepted(kItemLookup, [this] {
            if (request == suite::ViewRecord) return Check::ok();
            UPDATE();
            // The picker gets the current item through INI26 and leaves the chosen one there. It
            // is copied only after a completed selection, so a cancelled pick keeps the item.
            INI26.ItemID = INPI.ItemID.str();
            if (RUN(kItemPicker, suite::SelectRecord) == suite::RequestCompleted)
                INPI.ItemID = INI26.ItemID.str();
            RESET(1);
            // The picked item still has to pass item_accepted(), which refuses a blocked one and
            // fills in the description. No event is posted during the pass that accepts all the
            // fields.
            if (!in_accept_all()) window().post(rt::event::Accepted, number_of(kItem));
            return Check::ok();
        });
        on_ok([] { return INPI.ItemID.trimmed().empty() ? Check::back_to(kItem) : Check::ok(); });
        on_ok([this] { return item_unused(); });
    }

  private:
    // An unknown item and a blocked one are treated alike: item and description are both cleared,
    // so no description of an earlier item remains, and the cursor goes back to the field.
    Check item_accepted() {
        INI26.ItemID = INPI.ItemID.str();
        if (INITEM.fetch("KEY1") && INI26.Blocked == 0) {
            description_ = INI26.Description.str();
            window().display();
            return Check::ok();
        }
        INPI.ItemID = "";
        description_ = "";
        window().display();
        return Check::back_to(kItem);
    }

    Check item_unused() {
        if (request != suite::InsertRecord) return Check::ok();
        suite::SqlReply q;
        // A row comes back only if entity, version and item all match: item A1 in version 2 does
        // not stop A1 in version 3. If the query itself fails, the record is refused, as it is
        // then unknown whether the item is there.
        if (!q.send("SELECT 1 FROM DBA.INPriorityItem WHERE EntityID = ? AND VersionNo = ? AND ItemID = ?",
                    {rt::Value::from_text(INPI.EntityID.str()), rt::Value::from_int(INPI.VersionNo),
                     rt::Value::from_text(INPI.ItemID.str())}))
            return Check::refuse(af::FILEERROR(), "File Error", kItem, rt::Icon::Hand);
        // The selected constant 1 arrives in DUM.LongResult. With no row next() is false and the
        // item is free.
        if (q.next() && DUM.LongResult == 1)
            return Check::refuse("Item ID = " + INPI.ItemID.str() + " already exists.", "Warning", kItem);
        return Check::ok();
    }

    rt::CSTRING<251> description_;
};

}  // namespace

void fTINPriorityItem() {
    ItemForm form;
    form.run();
}

}  // namespace debko
