// members.cpp: the customer classification's family as one table: the four
// customer-group lists with their forms and the twenty level lists with their
// forms, a row each, and the menu rows of the folder. Each procedure runs its
// shape with what its row holds; what differs between members is in the rows.
#include <cstddef>
#include <deque>
#include <string_view>
#include <utility>

#include "debko/classification/classification.h"
#include "debko/classification/shapes.h"

namespace debko {

namespace {

using namespace classification;
using R = ARTABLENAMES_Record;

// ---- the rows --------------------------------------------------------------------------------

struct GroupRow {
    const char* list;    // the list procedure
    const char* rights;  // the list's rights name
    const char* form;    // the form procedure
    const char* menu;    // the menu entry's text
    const af::TableBase& table;
    const char* number_field;   // "GroupA_ID"
    const char* number_prompt;  // the form's prompt
    const char* number_header;  // the list's column header
    NameField dimension;
    std::array<NameField, 5> levels;
    std::array<const LevelTable*, 5> level_tables;
    bool list_joins_levels = true;
    const char* report_id;
    const char* report_title;
    int number_width;
    int description_width;
};

// clang-format off
constexpr GroupRow kGroups[] = {
    {.list = "TARCustomerGroupA", .rights = "TARCustomerGroupA", .form = "fTARCustomerGroupA", .menu = "Customer Group A",
     .table = ARCUSTOMERGROUPA, .number_field = "GroupA_ID", .number_prompt = "Group A ID:", .number_header = "Group A ID",
     .dimension = &R::GROUPA, .levels = {&R::A1, &R::A2, &R::A3, &R::A4, &R::A5},
     .level_tables = {&ARGROUPA1, &ARGROUPA2, &ARGROUPA3, &ARGROUPA4, &ARGROUPA5},
     .report_id = "1510032", .report_title = "Master AR Customer Group A", .number_width = 67, .description_width = 173},
    // The one group list that never looks at its level tables; its form does.
    {.list = "TARCustomerGroupB", .rights = "TARCustomerGroupB", .form = "fTARCustomerGroupB", .menu = "Customer Group B",
     .table = ARCUSTOMERGROUPB, .number_field = "GroupB_ID", .number_prompt = "Group B ID:", .number_header = "Group B ID",
     .dimension = &R::GROUPB, .levels = {&R::B1, &R::B2, &R::B3, &R::B4, &R::B5},
     .level_tables = {&ARGROUPB1, &ARGROUPB2, &ARGROUPB3, &ARGROUPB4, &ARGROUPB5}, .list_joins_levels = false,
     .report_id = "1510033", .report_title = "Master AR Customer Group B", .number_width = 55, .description_width = 148},
    {.list = "TARCustomerGroupC", .rights = "TARCustomerGroupC", .form = "fTARCustomerGroupC", .menu = "Customer Group C",
     .table = ARCUSTOMERGROUPC, .number_field = "GroupC_ID", .number_prompt = "Group C ID:", .number_header = "Group C ID",
     .dimension = &R::GROUPC, .levels = {&R::C1, &R::C2, &R::C3, &R::C4, &R::C5},
     .level_tables = {&ARGROUPC1, &ARGROUPC2, &ARGROUPC3, &ARGROUPC4, &ARGROUPC5},
     .report_id = "1510034", .report_title = "Master AR Customer Group C", .number_width = 68, .description_width = 174},
    {.list = "TARCustomerGroupD", .rights = "TARCustomerGroupD", .form = "fTARCustomerGroupD", .menu = "Customer Group D",
     .table = ARCUSTOMERGROUPD, .number_field = "GroupD_ID", .number_prompt = "Group D ID:", .number_header = "Group D ID",
     .dimension = &R::GROUPD, .levels = {&R::D1, &R::D2, &R::D3, &R::D4, &R::D5},
     .level_tables = {&ARGROUPD1, &ARGROUPD2, &ARGROUPD3, &ARGROUPD4, &ARGROUPD5},
     .report_id = "1510035", .report_title = "Master AR Customer Group D", .number_width = 53, .description_width = 159},
};
// clang-format on

struct LevelRow {
    const char* list;    // the list procedure
    const char* rights;  // the list's rights name
    const char* form;    // the form procedure
    const char* menu;    // the menu entry's text
    const LevelTable& table;
    NameField level;      // the caption
    CcNameField cc_name;  // the form's argument
    const char* report_id;
    const char* report_title;
    // The level-1 members: the list shows the cost centre and does not keep the
    // user's column layout, the form shows the cost centre.
    bool level_one = false;
    const char* drop_format = "40L(2)|M~CC ID~@s10@160L(2)|M~Description~@s40@";
    const char* drop_text = "Cost Center";
    bool description_only = false;  // the form's drop list rows begin with the description
    bool text_first = false;        // the form's text comes before its drop list
    bool id_by_field_rule = false;  // the form tests its ID by the field rule, not as required
    int id_width = 50;
    int description_width = 110;
};

// TARgroupA2 is spelled with a small "g" and keeps its rights under "TARGroupA2".
// clang-format off
constexpr LevelRow kLevels[] = {
    {.list = "TARGroupA1", .rights = "TARGroupA1", .form = "fTARGroupA1", .menu = "Group A1", .table = ARGROUPA1, .level = &R::A1, .cc_name = &R::A1CCNO, .report_id = "1510041", .report_title = "Master AR Group A1", .level_one = true, .drop_format = "160L(2)|M~Description~@s40@", .drop_text = "Cost Center:", .description_only = true},
    {.list = "TARgroupA2", .rights = "TARGroupA2", .form = "fTARGroupA2", .menu = "Group A2", .table = ARGROUPA2, .level = &R::A2, .cc_name = &R::A2CCNO, .report_id = "1510042", .report_title = "Master AR Group A2", .drop_format = "52L(2)|M~CC ID~@s10@160L(2)|M~Description~@s40@"},
    {.list = "TARGroupA3", .rights = "TARGroupA3", .form = "fTARGroupA3", .menu = "Group A3", .table = ARGROUPA3, .level = &R::A3, .cc_name = &R::A3CCNO, .report_id = "1510043", .report_title = "Master AR Group A3"},
    {.list = "TARGroupA4", .rights = "TARGroupA4", .form = "fTARGroupA4", .menu = "Group A4", .table = ARGROUPA4, .level = &R::A4, .cc_name = &R::A4CCNO, .report_id = "1510044", .report_title = "Master AR Group A4"},
    {.list = "TARGroupA5", .rights = "TARGroupA5", .form = "fTARGroupA5", .menu = "Group A5", .table = ARGROUPA5, .level = &R::A5, .cc_name = &R::A5CCNO, .report_id = "1510045", .report_title = "Master AR Group A5"},
    {.list = "TARGroupB1", .rights = "TARGroupB1", .form = "fTARGroupB1", .menu = "Group B1", .table = ARGROUPB1, .level = &R::B1, .cc_name = &R::B1CCNO, .report_id = "1510046", .report_title = "Master AR Group B1", .level_one = true, .drop_format = "160L(2)|M~Cost Center Description~@s40@", .drop_text = "Cost Center:", .description_only = true},
    {.list = "TARGroupB2", .rights = "TARGroupB2", .form = "fTARGroupB2", .menu = "Group B2", .table = ARGROUPB2, .level = &R::B2, .cc_name = &R::B2CCNO, .report_id = "1510047", .report_title = "Master AR Group B2", .drop_format = "53L(2)|M~CC ID~@s10@160L(2)|M~Description~@s40@"},
    {.list = "TARGroupB3", .rights = "TARGroupB3", .form = "fTARGroupB3", .menu = "Group B3", .table = ARGROUPB3, .level = &R::B3, .cc_name = &R::B3CCNO, .report_id = "1510048", .report_title = "Master AR Group B3"},
    {.list = "TARGroupB4", .rights = "TARGroupB4", .form = "fTARGroupB4", .menu = "Group B4", .table = ARGROUPB4, .level = &R::B4, .cc_name = &R::B4CCNO, .report_id = "1510049", .report_title = "Master AR Group B4"},
    {.list = "TARGroupB5", .rights = "TARGroupB5", .form = "fTARGroupB5", .menu = "Group B5", .table = ARGROUPB5, .level = &R::B5, .cc_name = &R::B5CCNO, .report_id = "1510050", .report_title = "Master AR Group B5", .id_by_field_rule = true},
    {.list = "TARGroupC1", .rights = "TARGroupC1", .form = "fTARGroupC1", .menu = "Group C1", .table = ARGROUPC1, .level = &R::C1, .cc_name = &R::C1CCNO, .report_id = "1510051", .report_title = "Master AR Group C1", .level_one = true, .drop_format = "160L(2)|M~Cost Center Description~@s40@", .drop_text = "Cost Center:", .description_only = true},
    {.list = "TARGroupC2", .rights = "TARGroupC2", .form = "fTARGroupC2", .menu = "Group C2", .table = ARGROUPC2, .level = &R::C2, .cc_name = &R::C2CCNO, .report_id = "1510052", .report_title = "Master AR Group C2", .id_width = 68, .description_width = 113},
    {.list = "TARGroupC3", .rights = "TARGroupC3", .form = "fTARGroupC3", .menu = "Group C3", .table = ARGROUPC3, .level = &R::C3, .cc_name = &R::C3CCNO, .report_id = "1510053", .report_title = "Master AR Group C3", .drop_format = "160L(2)|M~Description~@s40@", .drop_text = "Cost Center:", .description_only = true, .text_first = true},
    {.list = "TARGroupC4", .rights = "TARGroupC4", .form = "fTARGroupC4", .menu = "Group C4", .table = ARGROUPC4, .level = &R::C4, .cc_name = &R::C4CCNO, .report_id = "1510054", .report_title = "Master AR Group C4"},
    {.list = "TARGroupC5", .rights = "TARGroupC5", .form = "fTARGroupC5", .menu = "Group C5", .table = ARGROUPC5, .level = &R::C5, .cc_name = &R::C5CCNO, .report_id = "1510055", .report_title = "Master AR Group C5"},
    {.list = "TARGroupD1", .rights = "TARGroupD1", .form = "fTARGroupD1", .menu = "Group D1", .table = ARGROUPD1, .level = &R::D1, .cc_name = &R::D1CCNO, .report_id = "1510056", .report_title = "Master AR Group D1", .level_one = true, .drop_format = "160L(2)|M~Cost Center Description~@s40@", .drop_text = "Cost Center:", .description_only = true},
    {.list = "TARGroupD2", .rights = "TARGroupD2", .form = "fTARGroupD2", .menu = "Group D2", .table = ARGROUPD2, .level = &R::D2, .cc_name = &R::D2CCNO, .report_id = "1510057", .report_title = "Master AR Group D2"},
    {.list = "TARGroupD3", .rights = "TARGroupD3", .form = "fTARGroupD3", .menu = "Group D3", .table = ARGROUPD3, .level = &R::D3, .cc_name = &R::D3CCNO, .report_id = "1510058", .report_title = "Master AR Group D3"},
    {.list = "TARGroupD4", .rights = "TARGroupD4", .form = "fTARGroupD4", .menu = "Group D4", .table = ARGROUPD4, .level = &R::D4, .cc_name = &R::D4CCNO, .report_id = "1510059", .report_title = "Master AR Group D4"},
    {.list = "TARGroupD5", .rights = "TARGroupD5", .form = "fTARGroupD5", .menu = "Group D5", .table = ARGROUPD5, .level = &R::D5, .cc_name = &R::D5CCNO, .report_id = "1510060", .report_title = "Master AR Group D5"},
};
// clang-format on

// ---- the rights, declared at start so that the store knows every name ------------------

template <class Row, std::size_t N>
std::deque<suite::RightsList> rights_of(const Row (&rows)[N], const char* items,
                                        std::vector<suite::RightsRule> (*rules)()) {
    std::deque<suite::RightsList> lists;
    for (const Row& row : rows) lists.emplace_back(row.rights, items, rules());
    return lists;
}

// Each list family has its own bit order.
const std::deque<suite::RightsList> kGroupRights = rights_of(kGroups, kGroupListItems, group_list_rules);
const std::deque<suite::RightsList> kLevelRights = rights_of(kLevels, kLevelListItems, level_list_rules);

// ---- the procedures of a row ---------------------------------------------------------------

// The row of a procedure's name, found at compile time.
template <class Row, std::size_t N>
consteval std::size_t row_of(const Row (&rows)[N], std::string_view procedure) {
    for (std::size_t i = 0; i < N; ++i)
        if (procedure == rows[i].list || procedure == rows[i].form) return i;
    throw "no row of this procedure";
}

template <std::size_t I>
void group_form() {
    const GroupRow& r = kGroups[I];
    static const GroupForm form{.procedure = r.form,
                                .table = r.table,
                                .number_field = r.number_field,
                                .number_prompt = r.number_prompt,
                                .dimension = r.dimension,
                                .levels = r.levels,
                                .level_tables = r.level_tables};
    run_group_form(form);
}

template <std::size_t I>
void group_list() {
    const GroupRow& r = kGroups[I];
    static const GroupList list{
        .procedure = r.list,
        .rights = kGroupRights[I],
        .table = r.table,
        .number_field = r.number_field,
        .dimension = r.dimension,
        .levels = r.levels,
        .level_tables = r.list_joins_levels ? r.level_tables : std::array<const LevelTable*, 5>{},
        .form = group_form<I>,
        .report_id = r.report_id,
        .report_title = r.report_title,
        .number_header = r.number_header,
        .number_width = r.number_width,
        .description_width = r.description_width};
    run_group_list(list);
}

template <std::size_t I>
void level_form(rt::LONG cc_name) {
    const LevelRow& r = kLevels[I];
    static const LevelForm form{.procedure = r.form,
                                .table = r.table,
                                .level = r.level,
                                .shows_cost_centre = r.level_one,
                                .description_only = r.description_only,
                                .drop_format = r.drop_format,
                                .drop_text = r.drop_text,
                                .text_first = r.text_first,
                                .id_by_field_rule = r.id_by_field_rule};
    run_level_form(form, cc_name);
}

template <std::size_t I>
void level_list() {
    const LevelRow& r = kLevels[I];
    static const LevelList list{.procedure = r.list,
                                .rights = kLevelRights[I],
                                .table = r.table,
                                .level = r.level,
                                .cc_name = r.cc_name,
                                .form = level_form<I>,
                                .report_id = r.report_id,
                                .report_title = r.report_title,
                                .cost_centre_column = r.level_one,
                                .save_layout = !r.level_one,
                                .id_width = r.id_width,
                                .description_width = r.description_width};
    run_level_list(list);
}

template <std::size_t... G, std::size_t... L>
std::vector<MenuRow> menu_of(std::index_sequence<G...>, std::index_sequence<L...>) {
    return {{"Group Structure", "fARTableNames", fARTableNames, "GroupStructure"},
            {kGroups[G].menu, kGroups[G].list, group_list<G>, kGroups[G].rights}...,
            {kLevels[L].menu, kLevels[L].list, level_list<L>, kLevels[L].rights}...};
}

}  // namespace

namespace classification {

std::vector<MenuRow> menu_rows() {
    return menu_of(std::make_index_sequence<std::size(kGroups)>(),
                   std::make_index_sequence<std::size(kLevels)>());
}

}  // namespace classification

// The procedures by name, each run from its row.
void TARCustomerGroupA() {
    group_list<row_of(kGroups, "TARCustomerGroupA")>();
}
void TARCustomerGroupB() {
    group_list<row_of(kGroups, "TARCustomerGroupB")>();
}
void TARCustomerGroupC() {
    group_list<row_of(kGroups, "TARCustomerGroupC")>();
}
void TARCustomerGroupD() {
    group_list<row_of(kGroups, "TARCustomerGroupD")>();
}
void fTARCustomerGroupA() {
    group_form<row_of(kGroups, "fTARCustomerGroupA")>();
}
void fTARCustomerGroupB() {
    group_form<row_of(kGroups, "fTARCustomerGroupB")>();
}
void fTARCustomerGroupC() {
    group_form<row_of(kGroups, "fTARCustomerGroupC")>();
}
void fTARCustomerGroupD() {
    group_form<row_of(kGroups, "fTARCustomerGroupD")>();
}
void TARGroupA1() {
    level_list<row_of(kLevels, "TARGroupA1")>();
}
void TARgroupA2() {
    level_list<row_of(kLevels, "TARgroupA2")>();
}
void TARGroupA3() {
    level_list<row_of(kLevels, "TARGroupA3")>();
}
void TARGroupA4() {
    level_list<row_of(kLevels, "TARGroupA4")>();
}
void TARGroupA5() {
    level_list<row_of(kLevels, "TARGroupA5")>();
}
void TARGroupB1() {
    level_list<row_of(kLevels, "TARGroupB1")>();
}
void TARGroupB2() {
    level_list<row_of(kLevels, "TARGroupB2")>();
}
void TARGroupB3() {
    level_list<row_of(kLevels, "TARGroupB3")>();
}
void TARGroupB4() {
    level_list<row_of(kLevels, "TARGroupB4")>();
}
void TARGroupB5() {
    level_list<row_of(kLevels, "TARGroupB5")>();
}
void TARGroupC1() {
    level_list<row_of(kLevels, "TARGroupC1")>();
}
void TARGroupC2() {
    level_list<row_of(kLevels, "TARGroupC2")>();
}
void TARGroupC3() {
    level_list<row_of(kLevels, "TARGroupC3")>();
}
void TARGroupC4() {
    level_list<row_of(kLevels, "TARGroupC4")>();
}
void TARGroupC5() {
    level_list<row_of(kLevels, "TARGroupC5")>();
}
void TARGroupD1() {
    level_list<row_of(kLevels, "TARGroupD1")>();
}
void TARGroupD2() {
    level_list<row_of(kLevels, "TARGroupD2")>();
}
void TARGroupD3() {
    level_list<row_of(kLevels, "TARGroupD3")>();
}
void TARGroupD4() {
    level_list<row_of(kLevels, "TARGroupD4")>();
}
void TARGroupD5() {
    level_list<row_of(kLevels, "TARGroupD5")>();
}
void fTARGroupA1(rt::LONG cc_name) {
    level_form<row_of(kLevels, "fTARGroupA1")>(cc_name);
}
void fTARGroupA2(rt::LONG cc_name) {
    level_form<row_of(kLevels, "fTARGroupA2")>(cc_name);
}
void fTARGroupA3(rt::LONG cc_name) {
    level_form<row_of(kLevels, "fTARGroupA3")>(cc_name);
}
void fTARGroupA4(rt::LONG cc_name) {
    level_form<row_of(kLevels, "fTARGroupA4")>(cc_name);
}
void fTARGroupA5(rt::LONG cc_name) {
    level_form<row_of(kLevels, "fTARGroupA5")>(cc_name);
}
void fTARGroupB1(rt::LONG cc_name) {
    level_form<row_of(kLevels, "fTARGroupB1")>(cc_name);
}
void fTARGroupB2(rt::LONG cc_name) {
    level_form<row_of(kLevels, "fTARGroupB2")>(cc_name);
}
void fTARGroupB3(rt::LONG cc_name) {
    level_form<row_of(kLevels, "fTARGroupB3")>(cc_name);
}
void fTARGroupB4(rt::LONG cc_name) {
    level_form<row_of(kLevels, "fTARGroupB4")>(cc_name);
}
void fTARGroupB5(rt::LONG cc_name) {
    level_form<row_of(kLevels, "fTARGroupB5")>(cc_name);
}
void fTARGroupC1(rt::LONG cc_name) {
    level_form<row_of(kLevels, "fTARGroupC1")>(cc_name);
}
void fTARGroupC2(rt::LONG cc_name) {
    level_form<row_of(kLevels, "fTARGroupC2")>(cc_name);
}
void fTARGroupC3(rt::LONG cc_name) {
    level_form<row_of(kLevels, "fTARGroupC3")>(cc_name);
}
void fTARGroupC4(rt::LONG cc_name) {
    level_form<row_of(kLevels, "fTARGroupC4")>(cc_name);
}
void fTARGroupC5(rt::LONG cc_name) {
    level_form<row_of(kLevels, "fTARGroupC5")>(cc_name);
}
void fTARGroupD1(rt::LONG cc_name) {
    level_form<row_of(kLevels, "fTARGroupD1")>(cc_name);
}
void fTARGroupD2(rt::LONG cc_name) {
    level_form<row_of(kLevels, "fTARGroupD2")>(cc_name);
}
void fTARGroupD3(rt::LONG cc_name) {
    level_form<row_of(kLevels, "fTARGroupD3")>(cc_name);
}
void fTARGroupD4(rt::LONG cc_name) {
    level_form<row_of(kLevels, "fTARGroupD4")>(cc_name);
}
void fTARGroupD5(rt::LONG cc_name) {
    level_form<row_of(kLevels, "fTARGroupD5")>(cc_name);
}

}  // namespace debko
