// shapes.h: the four shapes the classification windows share: the group list,
// the group form, the level list and the level form. Each procedure is a row of
// members.cpp (its table, names, texts, rights and report id) and runs its shape;
// what differs in behaviour is in the row too.
// Also the group structure's first-row read that every window makes.
#pragma once

#include <array>
#include <functional>
#include <string_view>
#include <vector>

#include "debko/dict/classification.h"
#include "suite/form_procedure.h"
#include "suite/rights_list.h"
#include "suite/tables/qz_setup.h"

namespace suite {
struct ListWindow;
class ListProcedure;
}  // namespace suite

namespace debko::classification {

using NameField = rt::CSTRING<26> ARTABLENAMES_Record::*;
using CcNameField = rt::LONG ARTABLENAMES_Record::*;
using LevelTable = af::Table<ARGROUP_Record>;

// ---- the group structure -------------------------------------------------------------------

// read_group_structure() is beside its table (dict/classification.h).
// A name of nothing but blanks.
bool is_blank(std::string_view name);

// ---- what the lists share -----------------------------------------------------------------

// Runs a classification list: its caption from the group structure, the
// Insert, Change and Delete buttons out of sight (their keys and the toolbar
// still work), `call_form` for each request (the request is in GLOBALREQUEST),
// the Print button printing the master report; `opened` runs once the window is
// open and the group structure read.
void run_list(const suite::ListWindow& window, NameField caption, const char* report_id,
              const char* report_title, std::function<void()> call_form,
              std::function<void(suite::ListProcedure&)> opened = {});

// ---- group lists ---------------------------------------------------------------------------

// Bit order of the group lists; stored rights depend on it.
inline constexpr const char* kGroupListItems = "Access|Insert|Change|Delete|Print|||||||||||||||||||||||||||";
std::vector<suite::RightsRule> group_list_rules();

struct GroupList {
    const char* procedure;  // also the rights name
    const suite::RightsList& rights;
    const af::TableBase& table;
    const char* number_field;         // "GroupA_ID"
    NameField dimension;              // the caption
    std::array<NameField, 5> levels;  // the headers of the segment columns
    // Joined on the segments; all null for a list that never looks at its levels.
    std::array<const LevelTable*, 5> level_tables;
    void (*form)();
    const char* report_id;
    const char* report_title;
    const char* number_header;
    int number_width;
    int description_width;
};
void run_group_list(const GroupList& list);

// ---- group forms ---------------------------------------------------------------------------

struct GroupForm {
    const char* procedure;
    const af::TableBase& table;
    const char* number_field;   // "GroupA_ID"
    const char* number_prompt;  // "Group A ID:"
    NameField dimension;
    std::array<NameField, 5> levels;
    std::array<const LevelTable*, 5> level_tables;
};
void run_group_form(const GroupForm& form);

// The master kind whose automatic numbers a group number must fit.
inline constexpr const char* kCustomerMaster = "ARCustomer";
// OK's number check: the first segment of the automatic customer numbers that
// bears the dimension's name and has a length the number's text exceeds
// refuses it. `ids` is the "ARCustomer" row (a cleared record when there is none).
suite::Check group_number_check(std::string_view dimension, rt::LONG number,
                                const suite::QZSETUPAUTOMATICID_Record& ids, std::string number_control = {});

// ---- level lists ---------------------------------------------------------------------------

// Bit order of the level lists, unlike the group lists'; stored rights depend on it.
inline constexpr const char* kLevelListItems = "Access|Print|Insert|Change|Delete|||||||||||||||||||||||||||";
std::vector<suite::RightsRule> level_list_rules();

struct LevelList {
    const char* procedure;  // the name for the error reporter and the list class
    const suite::RightsList& rights;
    const LevelTable& table;
    NameField level;      // the caption
    CcNameField cc_name;  // the form's argument
    void (*form)(rt::LONG cc_name);
    const char* report_id;
    const char* report_title;
    bool cost_centre_column;  // the level-1 lists show the cost centre
    bool save_layout;         // the user's column layout comes back
    int id_width = 50;
    int description_width = 110;
};
void run_level_list(const LevelList& list);

// ---- level forms ---------------------------------------------------------------------------

struct LevelForm {
    const char* procedure;
    const LevelTable& table;
    NameField level;         // the tab's text
    bool shows_cost_centre;  // the level-1 forms; elsewhere drop list and text stay hidden
    bool description_only;   // the drop list's rows begin with the description
    const char* drop_format;
    const char* drop_text;
    bool text_first = false;  // the text comes before the drop list
    // The ID is not a required entry but tested by the table's field rule each
    // time it is accepted, and the cost centre is not read before a refresh.
    bool id_by_field_rule = false;
};
void run_level_form(const LevelForm& form, rt::LONG cc_name);

// The level tables' rule for ID, as the field test of a form applies it.
suite::Check level_id_rule(std::string_view id, std::string id_control = {});

}  // namespace debko::classification
