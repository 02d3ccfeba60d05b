// fARTableNames.cpp: the group structure form: the names of the four customer-group
// dimensions and their twenty levels, and the GL cost-centre name of each level 1.
// Opened from the host's menu; adds the one ARTABLENAMES row when the table is empty, else changes its first
// row.
#include <array>
#include <string>

#include "appframe/errors.h"
#include "appframe/filedrop.h"
#include "debko/classification/classification.h"
#include "debko/classification/shapes.h"
#include "runtime/message.h"
#include "suite/form_procedure.h"
#include "suite/request.h"
#include "suite/tables/gl_ledger.h"

namespace debko {

namespace {

using classification::CcNameField;
using classification::is_blank;
using classification::NameField;
using R = ARTABLENAMES_Record;

// Lets the user edit the one ARTABLENAMES row through the shared buffer ART. fARTableNames reads
// the row first, which decides between insert and change, then builds the window, binds a drop
// list to each cost-centre field and registers the handlers, all before wm.run(). kDimensions
// drives these steps: its member pointers say which ART field belongs to a dimension and level,
// and the small name functions give the matching control. Manager keeps tabs and prompts in step
// with the names and remembers the cost-centre ids to fall back on.
const suite::RightsList kRights{"GroupStructure", "Access|||||||||||||||||||||||||||||||"};

// Holds pointers to members, not values, so an entry is read by applying it to ART. The arrays
// count from 0 while control names count levels from 1: levels[2] of B is B3.
struct Dimension {
    char letter;
    NameField name;
    std::array<NameField, 5> levels;
    std::array<CcNameField, 5> cc_names;
};

// A dimension's position, A = 0 to D = 3, is also its first index in remembered and drops.
const std::array<Dimension, 4> kDimensions{{
    {'A',
     &R::GROUPA,
     {&R::A1, &R::A2, &R::A3, &R::A4, &R::A5},
     {&R::A1CCNO, &R::A2CCNO, &R::A3CCNO, &R::A4CCNO, &R::A5CCNO}},
    {'B',
     &R::GROUPB,
     {&R::B1, &R::B2, &R::B3, &R::B4, &R::B5},
     {&R::B1CCNO, &R::B2CCNO, &R::B3CCNO, &R::B4CCNO, &R::B5CCNO}},
    {'C',
     &R::GROUPC,
     {&R::C1, &R::C2, &R::C3, &R::C4, &R::C5},
     {&R::C1CCNO, &R::C2CCNO, &R::C3CCNO, &R::C4CCNO, &R::C5CCNO}},
    {'D',
     &R::GROUPD,
     {&R::D1, &R::D2, &R::D3, &R::D4, &R::D5},
     {&R::D1CCNO, &R::D2CCNO, &R::D3CCNO, &R::D4CCNO, &R::D5CCNO}},
}};

std::string level_code(const Dimension& d, int level) {
    return std::string(1, d.letter) + std::to_string(level);
}
std::string tab_use(const Dimension& d) {
    return std::string("?TAB") + d.letter;
}
std::string prompt_use(const Dimension& d, int level) {
    return "?PROMPT" + level_code(d, level);
}
// Gives "?ART:B3CCNO" for dimension B, level 3. The window, the drops and the handlers find the
// control by this text, so it is built in one place.
std::string drop_use(const Dimension& d, int level) {
    return "?ART:" + level_code(d, level) + "CCNO";
}

rt::WindowDef structure_window() {
    std::vector<rt::ControlDef> names;
    for (const Dimension& d : kDimensions) {
        names.push_back(
            rt::prompt(std::string("Group ") + d.letter + ":", std::string("?PROMPTGROUP") + d.letter));
        names.push_back(rt::entry(std::string("?ART:GROUP") + d.letter, "@s25"));
    }
    std::vector<rt::ControlDef> tabs;
    tabs.push_back(rt::tab("Structure Names", std::move(names), "?TABNAMES"));
    for (const Dimension& d : kDimensions) {
        std::vector<rt::ControlDef> rows{rt::label("Segment Name"), rt::label("Cost Center Name")};
        for (int n = 1; n <= 5; ++n) {
            rows.push_back(
                rt::prompt(std::string(1, d.letter) + " " + std::to_string(n) + ":", prompt_use(d, n)));
            rows.push_back(rt::entry("?ART:" + level_code(d, n), "@s25"));
            // Levels 2 to 5 start hidden but still need their control, because fARTableNames binds
            // a drop to every level.
            rows.push_back(rt::drop_list(drop_use(d, n), "100L|M~Description~@s25@").hidden(n > 1));
        }
        tabs.push_back(rt::tab(std::string("Group ") + d.letter, std::move(rows), tab_use(d)));
    }
    return suite::form_window("Update Group Structures", std::move(tabs));
}

// A level-1 cost-centre name another level of the dimension, or another
// dimension's level 1, holds already. 0 is never taken.
bool cost_centre_name_taken(size_t dim) {
    // The drop list has already put the new choice in ART when this runs, so the id under test is
    // read from there.
    const rt::LONG id = ART.*kDimensions[dim].cc_names[0];
    if (id == 0) return false;
    for (size_t d = 0; d < kDimensions.size(); ++d)
        for (int n = 0; n < 5; ++n) {
            if (d == dim && n == 0) continue;
            // Other dimensions count at level 1 only. With 2 chosen for A1, a 2 in B1CCNO or
            // A3CCNO refuses it, while a 2 in B3CCNO does not.
            if (d != dim && n != 0) continue;
            if (ART.*kDimensions[d].cc_names[n] == id) return true;
        }
    return false;
}

class Manager : public suite::FormProcedure {
  public:
    explicit Manager(const suite::FormWindow& form) : FormProcedure(form, "fARTableNames") {}

    // Filled when the window opens; afterwards only the level-1 entries, index 0, are read and
    // renewed.
    std::array<std::array<rt::LONG, 5>, 4> remembered{};

    // The tabs and prompts follow the names as they are typed.
    void show_names() {
        rt::Window& w = window();
        for (const Dimension& d : kDimensions) {
            const auto& name = ART.*d.name;
            rt::Control& tab = w[tab_use(d)];
            if (is_blank(name.view())) {
                tab.hide();
            } else {
                tab.unhide();
                tab.set_text(std::string(name.view()));
            }
            // The name "Channel" gives "Channel 1" to "Channel 5", replacing the "A 1:" style of
            // the window definition.
            for (int n = 1; n <= 5; ++n)
                w[prompt_use(d, n)].set_text(std::string(name.view()) + " " + std::to_string(n));
        }
    }

    // Refreshes before the base class handles the event, whatever the event is, so the name
    // entries need no handlers of their own.
    int TAKEEVENT() override {
        show_names();
        return FormProcedure::TAKEEVENT();
    }
};

}  // namespace

void fARTableNames() {
    // The mode follows the table: a failed read is no empty table, so nothing opens.
    const bool found = classification::read_group_structure();
    // Tested straight after the read, before another file operation can change the error code. Any
    // other code with no row found counts as an empty table and leads to an insert.
    if (!found && af::ERRORCODE() == af::errc::kFileError) {
        rt::message(af::ErrorClass::message_for(af::errc::kFileError, "ARTABLENAMES", af::FILEERROR()),
                    "File Error", rt::Icon::Hand);
        suite::GLOBALRESPONSE() = suite::RequestCancelled;
        return;
    }
    suite::GLOBALREQUEST() = found ? suite::ChangeRecord : suite::InsertRecord;

    const rt::WindowDef window = structure_window();
    // Keeps the address of window, so both must outlive wm.
    const suite::FormWindow form{
        .window = &window, .table = &ARTABLENAMES, .tables = {&GLCOSTCENTERNAMES}, .rights = &kRights};
    Manager wm(form);

    // Declared outside the loop because the drops handed to wm must still exist while wm.run() is
    // working.
    std::array<std::array<af::FileDropClass, 5>, 4> drops;
    for (size_t d = 0; d < kDimensions.size(); ++d)
        for (int n = 1; n <= 5; ++n) {
            af::FileDropClass& drop = drops[d][n - 1];
            drop.INIT(wm.number_of(drop_use(kDimensions[d], n)), GLCOSTCENTERNAMES);
            drop.SETORDER("GLC5:KEY1");
            drop.ADDFIELD("GLC5:Description");
            // Ties the chosen row's number to the ART field, so the user picks a description and
            // the id is stored.
            drop.ADDUPDATEFIELD("GLC5:No_", &(ART.*kDimensions[d].cc_names[n - 1]));
            wm.ADDITEM(drop);
        }

    // Only level 1 can be chosen on screen, so only it is checked. d is captured by value, as the
    // loop variable is gone when the handler runs.
    for (size_t d = 0; d < kDimensions.size(); ++d)
        wm.on_accepted(drop_use(kDimensions[d], 1), [&wm, d] {
            rt::LONG& id = ART.*kDimensions[d].cc_names[0];
            if (cost_centre_name_taken(d)) {
                rt::message("Cost center value has been used...!!!", "WARNING", rt::Icon::Hand);
                // A refusal puts the old id back and redraws instead of failing the check. If A1
                // held 1 and the user picks the 2 of B1, A1 returns to 1.
                id = wm.remembered[d][0];
                wm.RESET(1);
            } else {
                // The accepted id becomes the one to fall back on, in place of the one found at
                // opening.
                wm.remembered[d][0] = id;
            }
            return suite::Check::ok();
        });
    // Before the accept-all pass starts.
    wm.on_accepted(
        "?OK",
        [&wm] {
            // Comes first because the tests below read the names from ART, not from the controls.
            // Each turn touches only its own dimension's levels, so the result does not depend on
            // the order 1, 0, 2, 3.
            wm.UPDATE();
            // A dimension without a name keeps no level names; its cost-centre names stay.
            for (size_t d : {1, 0, 2, 3})
                if (is_blank((ART.*kDimensions[d].name).view()))
                    for (NameField level : kDimensions[d].levels) (ART.*level).clear();
            return suite::Check::ok();
        },
        af::Phase::Before);
    // The cast holds because this handler is registered on wm, which is a Manager. show_names is
    // called here so that tabs and prompts are right before the first event arrives.
    wm.on_open([](suite::FormProcedure& f) {
        auto& m = static_cast<Manager&>(f);
        m.show_names();
        for (size_t d = 0; d < kDimensions.size(); ++d)
            for (int n = 0; n < 5; ++n) m.remembered[d][n] = ART.*kDimensions[d].cc_names[n];
        for (const Dimension& dim : kDimensions)
            for (int n = 2; n <= 5; ++n) f.window()[drop_use(dim, n)].hide();
        // The row written back is the one read with the table open.
        if (m.request == suite::ChangeRecord) classification::read_group_structure();
    });
    // Stays last: the drops and handlers above have to be in place when the window opens.
    wm.run();
}

}  // namespace debko
