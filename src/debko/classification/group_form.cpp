// group_form.cpp: the shape of the customer-group forms fTARCustomerGroupA..D:
// one group's number, description and a value of each named level, the tab
// and prompts from the group structure, and OK's check that the number fits
// the automatic customer numbers' segment bearing the dimension's name.
#include <memory>
#include <string>

#include "appframe/filedrop.h"
#include "debko/classification/shapes.h"
#include "runtime/message.h"
#include "runtime/strings.h"
#include "suite/request.h"

namespace debko::classification {

namespace {

constexpr const char* kDropFormat = "100L(2)|M~Description~@s25@";

std::string segment_use(const GroupForm& m, int level) {
    return use_of(m.table, "Segment0" + std::to_string(level));
}

std::string segment_prompt(int level) {
    return "?SEGMENTPROMPT" + std::to_string(level);
}

rt::WindowDef group_form_window(const GroupForm& m) {
    std::vector<rt::ControlDef> on_tab;
    on_tab.push_back(rt::prompt(m.number_prompt, "?NUMBERPROMPT"));
    on_tab.push_back(rt::entry(use_of(m.table, m.number_field), "@n-14").req());
    on_tab.push_back(rt::prompt("Description:", "?DESCRIPTIONPROMPT"));
    on_tab.push_back(rt::entry(use_of(m.table, "Description"), "@s40"));
    for (int n = 1; n <= 5; ++n) {
        on_tab.push_back(rt::prompt("Segment 0" + std::to_string(n) + ":", segment_prompt(n)));
        on_tab.push_back(rt::drop_list(segment_use(m, n), kDropFormat));
    }
    return one_tab_window(std::move(on_tab));
}

// The "ARCustomer" row, read afresh: a cleared record when there is none, so a
// row another procedure read on this thread never stands in for it.
const suite::QZSETUPAUTOMATICID_Record& customer_numbering() {
    QZSETUPAUTOMATICID.clear();
    QZSID.masterID = kCustomerMaster;
    QZSETUPAUTOMATICID.fetch("KEY1");  // a missing row leaves the cleared record
    return QZSID;
}

}  // namespace

suite::Check group_number_check(std::string_view dimension, rt::LONG number,
                                const suite::QZSETUPAUTOMATICID_Record& ids, std::string number_control) {
    const std::string digits = std::to_string(number);
    const std::string_view names[] = {ids.SegmentName1.view(), ids.SegmentName2.view(),
                                      ids.SegmentName3.view(), ids.SegmentName4.view(),
                                      ids.SegmentName5.view()};
    const rt::SHORT lengths[] = {ids.SegmentLength1, ids.SegmentLength2, ids.SegmentLength3,
                                 ids.SegmentLength4, ids.SegmentLength5};
    for (int n = 0; n < 5; ++n) {
        if (rt::clip(names[n]) != rt::clip(dimension) || lengths[n] == 0) continue;
        if (static_cast<int>(digits.size()) > lengths[n])
            return suite::Check::refuse(
                "Max length of current records is " + std::to_string(lengths[n]) + " digits.", "Warning",
                std::move(number_control), rt::Icon::Hand);
    }
    return suite::Check::ok();
}

void run_group_form(const GroupForm& m) {
    const rt::WindowDef window = group_form_window(m);
    suite::FormWindow form{.window = &window, .table = &m.table};
    for (const LevelTable* level : m.level_tables) form.tables.push_back(level);
    form.tables.push_back(&ARTABLENAMES);
    form.tables.push_back(&QZSETUPAUTOMATICID);
    const std::string number_use = use_of(m.table, m.number_field);
    form.first_field = number_use;

    suite::FormProcedure wm(form, m.procedure);
    std::array<std::unique_ptr<af::FileDropClass>, 5> drops;
    for (int n = 1; n <= 5; ++n) {
        const LevelTable& level = *m.level_tables[n - 1];
        auto drop = std::make_unique<af::FileDropClass>();
        drop->INIT(wm.number_of(segment_use(m, n)), level);
        drop->SETORDER(level.prefix() + ":KEY1");
        drop->ADDFIELD(level.prefix() + ":Description");
        drop->ADDUPDATEFIELD(
            level.prefix() + ":ID",
            m.table.field_binding(m.table.def().field_index("Segment0" + std::to_string(n))));
        wm.ADDITEM(*drop);
        drops[n - 1] = std::move(drop);
    }

    name_tab_on_open(wm, m.dimension);
    wm.on_open([&m](suite::FormProcedure& f) {
        rt::Window& w = f.window();
        for (int n = 1; n <= 5; ++n) {
            const auto& name = ART.*m.levels[n - 1];
            rt::Control& prompt = w[segment_prompt(n)];
            rt::Control& drop = w[segment_use(m, n)];
            const bool shown = !is_blank(name.view());
            if (shown) prompt.set_text(std::string(name.view()));
            prompt.hide(!shown);
            drop.hide(!shown);
            drop.set_skip(!shown);
            drop.set_required(shown);
        }
    });

    // The number check comes before anything else OK does, also in a view.
    wm.on_accepted(
        "?OK",
        [&m, number_use] {
            const auto& ids = customer_numbering();
            ART.ID = 1;
            if (!ARTABLENAMES.fetch("KEY1")) return suite::Check::ok();
            const rt::LONG number = static_cast<rt::LONG>(m.table.get(m.number_field).as_int());
            return group_number_check((ART.*m.dimension).view(), number, ids, number_use);
        },
        af::Phase::Before);
    wm.run();
}

}  // namespace debko::classification
