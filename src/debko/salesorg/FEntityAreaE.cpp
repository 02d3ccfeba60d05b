// FEntityAreaE.cpp: one entity in which an area E may be used; the entity
// must be in the login's range and granted to the login.
// Opened with a request by the entity tab of fTARAreaE, with the area's ID.
// Writes ARAREAEENTITY.
#include "appframe/errors.h"
#include "debko/dict/procedures.h"
#include "debko/dict/salesorg.h"
#include "debko/salesorg/salesorg.h"
#include "runtime/message.h"
#include "suite/form_procedure.h"
#include "suite/globals.h"
#include "suite/request.h"
#include "suite/sqltext.h"
#include "suite/tables/qz_login_tables.h"

namespace debko {

namespace {

// Entity ID is the only field that takes input here. The area ID and the description are
// rt::string controls, which only show text, and "?Loc:EntityDescription" is not a table field, so
// it stays without a source until FEntityAreaE binds it.
const rt::WindowDef kWindow{
    .label = "P1$FORMWINDOW",
    .caption = "Update Records...",
    .controls = {
        rt::sheet("?CurrentTab",
                  {rt::tab("General", {rt::prompt("Area ID:"), rt::string("?ARA5E:AreaID", "@s10"),
                                       rt::prompt("Entity ID:"), rt::entry("?ARA5E:EntityID", "@s10"),
                                       rt::button("?LookupEntity", "..."),
                                       rt::string("?Loc:EntityDescription", "@s50")})}),
        rt::button("?OK", "OK"), rt::button("?Cancel", "Cancel")}};

const suite::FormWindow kForm{.window = &kWindow,
                              .table = &ARAREAEENTITY,
                              .tables = {&DUMMYTOTALS, &QZENTITY},
                              .history_key = rt::key::CtrlH,
                              .history = {"?ARA5E:AreaID", "?ARA5E:EntityID"},
                              .lower_case_will_be = true};

// Ties the picker registered with form.picker to the lookup that names it in l.picker; both must
// use the same number.
constexpr int kEntityPicker = 1;
constexpr const char* kEntity = "?ARA5E:EntityID";

// The entity may be used by the login: in its range and granted to it.
bool usable_entity() {
    std::string entity = ARA5E.EntityID.str();
    QZE.EntityID = entity;
    // The fetch does more than test for existence: it leaves the entity's row in QZE, and the
    // entity rule reads QZE.Description from there after a true result.
    if (!QZENTITY.fetch("KEY1")) return false;
    // The bounds are inclusive and compared as text, character by character, not as numbers. With
    // a range of "E1" to "E2", the entity "E10" lies inside and "E3" outside.
    if (entity < Glo::Entity1().get().str() || entity > Glo::Entity2().get().str()) return false;
    suite::SqlReply q;
    // A failed statement leaves no 1, so the entity is refused.
    if (!q.send("SELECT 1 FROM DBA.LOGINENTITIES WHERE EntityID = ? AND LoginID = ?",
                {rt::Value::from_text(entity), rt::Value::from_text(Glo::CurrentLogin().get().str())}))
        return false;
    // next() is tested first, so DUM.LongResult is looked at only when a row has come back; no row
    // means no grant.
    return q.next() && DUM.LongResult == 1;
}

}  // namespace

void FEntityAreaE(std::string_view area_id) {
    // 51 holds the 50 characters of the "@s50" picture plus the terminating zero. The window and
    // the handlers refer to this local, so it must live until form.run() returns.
    rt::CSTRING<51> description;
    ARA5E.AreaID = std::string(area_id);
    suite::FormProcedure form(kForm, "FEntityAreaE");
    form.window().bind("?Loc:EntityDescription", &description);
    auto clear_entity = [&description] {
        ARA5E.EntityID = "";
        description = "";
    };
    // The prime handler runs later and takes its own copy of the text, so it does not depend on
    // the caller's string_view.
    std::string area(area_id);
    form.on_prime([area] { ARA5E.AreaID = area; });
    // A row whose entity has gone is not offered for change.
    form.on_request([&form, &description, clear_entity] {
        if (form.request != suite::ChangeRecord) return suite::Check::ok();
        // Only the entity's row is looked for here; the login's range and grant are the business
        // of usable_entity.
        QZE.EntityID = ARA5E.EntityID.str();
        if (QZENTITY.fetch("KEY1")) {
            description = QZE.Description.str();
            return suite::Check::ok();
        }
        clear_entity();
        return suite::Check::back_to({});
    });
    form.on_open([](suite::FormProcedure& f) {
        // The entity of a row is never changed.
        if (f.request == suite::ChangeRecord) {
            f.window()[kEntity].disable();
            f.window()["?LookupEntity"].disable();
        }
    });
    // A refused entity is wiped together with its description, so the window never shows the name
    // of one entity beside the ID of another.
    form.add_rule(form.number_of(kEntity), af::Phase::Before, [&form, &description, clear_entity] {
        if (usable_entity()) {
            description = QZE.Description.str();
            form.window().display();
            return int(af::ResultGoOn);
        }
        clear_entity();
        form.window().display();
        form.window().select(kEntity);
        return int(af::ResultStay);
    });
    form.picker(kEntityPicker, SelectAREntity);
    af::Lookup l;
    l.entry = form.number_of(kEntity);
    l.button = form.number_of("?LookupEntity");
    l.picker = kEntityPicker;
    l.table = &QZENTITY;
    l.key = "KEY1";
    // The ID travels both ways through QZE: prime puts the form's value there before the lookup,
    // and copy brings the found or picked one back.
    l.prime = [] { QZE.EntityID = ARA5E.EntityID.str(); };
    l.copy = [] { ARA5E.EntityID = QZE.EntityID.str(); };
    l.in_pass = false;
    form.add_lookup(std::move(l));
    form.on_ok([&form, clear_entity] {
        // trimmed() makes an entry of blanks count as empty, so it is sent back to the field like
        // a missing one.
        if (ARA5E.EntityID.trimmed().empty()) return suite::Check::back_to(kEntity);
        // The duplicate test is for inserts only. A row being changed already stands in the table,
        // so the query would find that very row and refuse it.
        if (form.request != suite::InsertRecord) return suite::Check::ok();
        suite::SqlReply q;
        if (!q.send("SELECT 1 FROM DBA.ARAREAEENTITY WHERE AreaID = ? AND EntityID = ?",
                    {rt::Value::from_text(ARA5E.AreaID.str()), rt::Value::from_text(ARA5E.EntityID.str())})) {
            // A failed query proves nothing about duplicates, so the error is shown and the save
            // is held back instead of being taken as "not found".
            rt::stop(af::FILEERROR());
            return suite::Check::back_to(kEntity);
        }
        if (q.next() && DUM.LongResult == 1) {
            clear_entity();
            form.window().display();
            return suite::Check::refuse("EntityID already exists", "Warning", kEntity, rt::Icon::Hand);
        }
        return suite::Check::ok();
    });
    form.run();
}

}  // namespace debko
