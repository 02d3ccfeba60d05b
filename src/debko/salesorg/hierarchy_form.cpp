// hierarchy_form.cpp: the shared design of the sales-force forms (see hierarchy_form.h).
#include "debko/salesorg/hierarchy_form.h"

#include "appframe/errors.h"
#include "debko/dict/salesorg.h"
#include "runtime/date.h"
#include "runtime/message.h"
#include "runtime/strings.h"
#include "suite/request.h"
#include "suite/server_clock.h"
#include "suite/sqltext.h"

namespace debko {

const std::string kForbiddenIdCharacters = "Cannot contain any of the following characters:', \"[space]";

namespace {
constexpr int kParentPicker = 1;
}

std::optional<std::string> refused_id(std::string_view id, const HierarchyLevel& level) {
    // An apostrophe is refused without asking the database.
    if (id.find('\'') != std::string_view::npos) return level.apostrophe_title;
    suite::SqlReply q;
    if (!q.send("SELECT DBA.QZ_CheckPunctuation(?)", {rt::Value::from_text(std::string(id))})) {
        rt::message(af::FILEERROR(), "File Error", rt::Icon::Hand);
        return std::nullopt;
    }
    q.next();
    if (DUM.LongResult == 1) return level.punctuation_title;
    return std::nullopt;
}

std::string blank_id_text(const HierarchyLevel& level) {
    // The warning titles name the ID after "Warning:".
    std::string_view name = level.apostrophe_title;
    if (auto colon = name.find(':'); colon != std::string_view::npos) name.remove_prefix(colon + 1);
    while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
    return std::string(name) + " cannot be empty.";
}

bool parent_exists(const af::TableBase& parent, std::string_view id_field, const rt::Value& id) {
    if (rt::clip(id.as_text()).empty()) return false;
    parent.access().set_field(id_field, id);
    return parent.fetch("KEY1");
}

// The register stamp of a new representative: who adds it, and the database
// server's date and time now, to the second. A failed question leaves both empty.
void stamp_new_rep(std::string_view login) {
    ARS5.Added_by = login;
    ARS5.RegisterDate_DATE = 0;
    ARS5.RegisterDate_TIME = 0;
    auto now = suite::server_now();
    if (!now) {
        rt::message(af::FILEERROR(), "File Error", rt::Icon::Hand);
        return;
    }
    ARS5.RegisterDate_DATE = now->date;
    ARS5.RegisterDate_TIME =
        rt::make_time(rt::time_hour(now->time), rt::time_minute(now->time), rt::time_second(now->time));
}

HierarchyForm::HierarchyForm(const HierarchyLevel& level)
    : suite::FormProcedure(level.form, level.procedure), level_(level) {
    if (level.cancel_completes) cancel_completes();

    on_accepted(
        id_control(), [this] { return check_id(); }, af::Phase::Before, af::InPass::Yes);
    if (!level.parent) return;

    const af::TableBase& own = *level.form.table;
    const af::TableBase& parent = *level.parent;
    // A new row takes the parent current in the caller (the row highlighted
    // on the tab before).
    on_prime(
        [&own, &parent, &level] { own.access().set_field(level.parent_field, parent.get(level.parent_id)); });
    on_open([this, &own, &parent, &level](suite::FormProcedure&) {
        own.access().set_field(level.parent_field, parent.get(level.parent_id));
        opening_parent_ = own.get(level.parent_field);
        window().display();
    });
    picker(kParentPicker, level.picker);
    add_rule(number_of(parent_control()), af::Phase::Before, [this] { return parent_back_to_opening(); });
    af::Lookup l;
    l.entry = number_of(parent_control());
    l.button = number_of("?LookupParent");
    l.picker = kParentPicker;
    l.table = &parent;
    l.key = "KEY1";
    l.prime = [&own, &parent, &level] {
        parent.access().set_field(level.parent_id, own.get(level.parent_field));
    };
    l.copy = [&own, &parent, &level] {
        own.access().set_field(level.parent_field, parent.get(level.parent_id));
    };
    l.pick_when_blank = true;
    add_lookup(std::move(l));
    add_rule(
        number_of(parent_control()), af::Phase::After, [this] { return parent_rule(); }, af::InPass::Yes);
}

rt::WindowDef hierarchy_window(std::string caption, std::string tab, std::string id_prompt,
                               std::string id_use, std::string name_prompt, std::string name_use,
                               std::string parent_prompt, std::string parent_use) {
    std::vector<rt::ControlDef> fields{rt::prompt(std::move(id_prompt)), rt::entry(std::move(id_use), "@s10"),
                                       rt::prompt(std::move(name_prompt)),
                                       rt::entry(std::move(name_use), "@s25")};
    if (!parent_use.empty()) {
        fields.push_back(rt::prompt(std::move(parent_prompt)));
        fields.push_back(rt::entry(std::move(parent_use), "@s10"));
        fields.push_back(rt::button("?LookupParent", "..."));
    }
    return rt::WindowDef{.label = "P1$FORMWINDOW",
                         .caption = std::move(caption),
                         .controls = {rt::sheet("?CurrentTab", {rt::tab(std::move(tab), std::move(fields))}),
                                      rt::button("?OK", "OK"), rt::button("?Cancel", "Cancel")}};
}

std::string HierarchyForm::id_control() const {
    return "?" + level_.form.table->prefix() + ":" + level_.id_field;
}

std::string HierarchyForm::parent_control() const {
    return "?" + level_.form.table->prefix() + ":" + level_.parent_field;
}

suite::Check HierarchyForm::check_id() {
    const af::TableBase& own = *level_.form.table;
    std::string id(rt::clip(own.get(level_.id_field).as_text()));
    // A blank ID is answered here when the record is saved, never by the
    // database; leaving the empty field says nothing.
    if (id.empty()) {
        if (!in_accept_all()) return suite::Check::ok();
        return suite::Check::refuse(blank_id_text(level_), level_.apostrophe_title, id_control(),
                                    rt::Icon::Exclamation);
    }
    auto title = refused_id(id, level_);
    if (!title) return suite::Check::ok();
    // The refused ID is emptied and must be typed again.
    own.access().set_field(level_.id_field, rt::Value::from_text(""));
    window().display();
    return suite::Check::refuse(kForbiddenIdCharacters, *title, id_control(), rt::Icon::Exclamation);
}

// Typed outside the pass, an ID that names no parent falls back to the
// parent the form opened with; the lookup then asks for a parent if that
// names none either.
int HierarchyForm::parent_back_to_opening() {
    const af::TableBase& own = *level_.form.table;
    rt::Value typed = own.get(level_.parent_field);
    if (!parent_exists(*level_.parent, level_.parent_id, typed)) {
        own.access().set_field(level_.parent_field, opening_parent_);
        window().display();
    }
    return af::ResultGoOn;
}

int HierarchyForm::parent_rule() {
    const af::TableBase& own = *level_.form.table;
    if (parent_exists(*level_.parent, level_.parent_id, own.get(level_.parent_field))) return af::ResultGoOn;
    window().select(number_of(parent_control()));
    return af::ResultStay;
}

}  // namespace debko
