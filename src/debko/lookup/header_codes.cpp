// header_codes.cpp: the shared part of the extra-field value pickers.
#include "debko/lookup/header_codes.h"

#include "debko/dict/tables.h"
#include "debko/lookup/conditions.h"
#include "suite/tables/tables.h"

namespace debko::lookup {

namespace {

// The setup row as it is; a missing row leaves the buffer as it was.
void read_setup() {
    QZS.ID = 1;
    QZSETUP.fetch("KEY1");
}

// run_detail_codes passes 0 to reach the default branch, so a k outside 1 to 4 shows the line
// field's name and raises no error.
std::string caption_of(int k) {
    switch (k) {
        case 1:
            return std::string(QZS.Hdr1Name.trimmed());
        case 2:
            return std::string(QZS.Hdr2Name.trimmed());
        case 3:
            return std::string(QZS.Hdr3Name.trimmed());
        case 4:
            return std::string(QZS.Hdr4Name.trimmed());
        default:
            return std::string(QZS.Dtl1Name.trimmed());
    }
}

// A null Blocked counts as unblocked. The prefix is spliced in as the table's alias, so it must be
// the one the list's view uses.
std::string blocked_test(const std::string& prefix) {
    return "COALESCE(" + prefix + ".Blocked, 0) = 0";
}

// Column 1 draws the blocked icon (never in practice: blocked values are not listed).
void blocked_icon(const af::TableBase& table, suite::VXMSQL1& list) {
    list.set_icon(1, table.get("Blocked").as_int() != 0 ? "~wizcncl.ico" : "");
}

}  // namespace

// The window keeps the address of the table, not a copy, so the table must live as long as the
// window. The prefix must be the table's own, because the run functions build their conditions
// from table->prefix().
PickerWindow code_window(std::string procedure, const af::TableBase& table, const std::string& prefix,
                         const std::string& description_picture) {
    return PickerWindow{.procedure = std::move(procedure),
                        .width = 297,
                        .height = 186,
                        .sorts = {{"ID", prefix + ":ID"}, {"Description", prefix + ":Description"}},
                        .lists = {{.table = &table,
                                   .format = "12L(5)|FI~B~L(2)@n-7@90L(2)|M~ID~@s80@160L(2)|M~Description~" +
                                             description_picture + "@",
                                   .columns = {prefix + ":Blocked", prefix + ":ID", prefix + ":Description"},
                                   .x = 8,
                                   .y = 24,
                                   .w = 281,
                                   .h = 139}},
                        .select_hidden = true};
}

// The filter is built in the open hook, from the setup row and document buffer as they stand then;
// a later change to either does not alter the list. For k = 3 and TransCode 13 the kind term reads
// "13 IN (13, 34)", which is true for every row, so only the blocked test still narrows the list.
void run_header_codes(const PickerWindow& window, int k, bool kind_first) {
    const std::string prefix = window.lists.front().table->prefix();
    Picker p(window);
    p.on_open([k, kind_first, prefix](Picker& p) {
        read_setup();
        // The setup row must be read before this, as both the caption and the mode below come from
        // QZS.
        p.window().set_caption(caption_of(k));
        // Under mode "2" a value must be the ID of an open cost centre of
        // dimension k, except on debit and credit adjustments.
        std::string mode = text(QZS.HdrCCMode.trimmed());
        std::string not_mode = mode + " <> '2'";
        std::string kind = std::to_string(RPT.TransCode) + " IN (13, 34)";
        std::string cost_centre =
            "(" + mode +
            " = '2' AND EXISTS (SELECT 1 FROM DBA.GLCostCenter CCX WHERE CCX.CC_No = " + std::to_string(k) +
            " AND CCX.CC_ID = " + prefix + ".ID AND CCX.Closed = 0))";
        // The order of the two terms changes only the SQL text; the OR gives the same rows either
        // way.
        std::string choice = kind_first ? kind + " OR " + not_mode : not_mode + " OR " + kind;
        // The brackets round the alternatives are needed: AND binds tighter than OR, so without
        // them the blocked test would apply to the cost-centre term alone.
        p.add_filter("(" + choice + " OR " + cost_centre + ") AND " + blocked_test(prefix));
    });
    const af::TableBase& table = *window.lists.front().table;
    p.on_update_queue([&table](suite::VXMSQL1& list) { blocked_icon(table, list); });
    p.run();
}

void run_detail_codes(const PickerWindow& window) {
    const std::string prefix = window.lists.front().table->prefix();
    Picker p(window);
    p.on_open([prefix](Picker& p) {
        read_setup();
        p.window().set_caption(caption_of(0));
        // The line list has no cost-centre condition, so neither the mode nor the document kind
        // matters here.
        p.add_filter(blocked_test(prefix));
    });
    const af::TableBase& table = *window.lists.front().table;
    p.on_update_queue([&table](suite::VXMSQL1& list) { blocked_icon(table, list); });
    p.run();
}

}  // namespace debko::lookup
