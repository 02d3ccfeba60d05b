// trtypes.h: the AR transaction types and their numbering: the type list and
// form (TRPTRType, fRPTRType), the users of a type (fRPTRTypeUsers,
// PreCopyARTypeUser), the counters (TRPNumbering, fRPNumbering), the four
// new-number functions and the change of a document's number (ChangeTRNo_AR).
// The host opens the type list; the document forms call ARTRTYPEGETNEWTRNO and
// the document lists open ChangeTRNo_AR. The rules the windows apply are
// callable on their own for tests and other procedures.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "db/connection.h"
#include "runtime/types.h"
#include "runtime/value.h"
#include "suite/doc_numbers.h"
#include "suite/rights.h"

namespace debko {

// ---- the procedures -----------------------------------------------------------------------------

void TRPTRType();
void fRPTRType();
void fRPTRTypeUsers();
void PreCopyARTypeUser(std::string_view from_type);
void TRPNumbering();
void fRPNumbering();
void ChangeTRNo_AR();

// New document numbers: the number of the next document of the type in the
// period (a QZPERIOD id), or "" when none was made. Each call advances the
// type's counter for good, in a transaction of its own.
std::string ARTRTYPEGETNEWTRNO(std::string_view type, rt::LONG period);
std::string new_number_with_save(std::string_view type, rt::LONG period);
std::string OLD_RPTRTYPEGETNEWTRNO(std::string_view type, rt::LONG period);
std::string RPGETNEWTRNO1(std::string_view type, rt::LONG period);
// The next GL journal number of a journal type (GLJOURNALTYPE, GLNUMBERING).
std::string ARGLGETNEWTRNO(std::string_view journal_type, rt::LONG period);

// Demo rows of the types, their users and counters (the host's --demo).
void demo_trtypes(db::Connection& conn);

// ---- rules of the type form ---------------------------------------------------------------------

// An existence test sent through DUMMYTOTALS: true when the statement
// answers 1. nullopt when it failed (error 90 and the driver's message are in
// the thread's error status).
std::optional<bool> answers_one(std::string_view sql, const std::vector<rt::Value>& params);

// The longest counter that fits a 15-character number: 15 less the code's
// length for Continuous, 4 less again for the kinds with a sequence set;
// 0 for Manual.
int longest_counter(std::string_view type_code, std::string_view numbering);

// The users' removal when a type is saved: every user of the type without a
// LoginEntities row for the entity or a LoginSites row for the site. Runs on
// the caller's transaction; false and the driver's text on a failure.
bool remove_users_without_access(std::string_view type, std::string_view entity, std::string_view site,
                                 std::string* error);

// The logins fRPTRTypeUsers offers for a type's site and entity (the entity
// test is skipped when clear_entity is 1): the users of the access-rights
// library's list that are not left out, cut to 12 characters, in ascending
// order. nullopt and the driver's text when a test failed.
std::optional<std::vector<std::string>> logins_for_type(const std::vector<suite::rights::UsersExRow>& users,
                                                        std::string_view site, std::string_view entity,
                                                        rt::SHORT clear_entity, std::string* error);

// ---- the parts of a new number ------------------------------------------------------------------

// The sequence set of a numbering kind in a period, as Continuous ("2"),
// Periodic ("3"), YYMM ("4") and YYYY ("5") make it.
using suite::SequenceSet;
// Reads the period (the QZPERIOD buffer holds it afterwards) for "4" and "5".
SequenceSet sequence_set(std::string_view numbering, rt::LONG period);
// "Period record:14 not found".
std::string period_not_found(rt::LONG period);

using suite::counter_length_of;
using suite::counter_text;
using suite::cut_number;

// Takes the next value of a counter row in one statement (creating the row
// with 2 when it is missing, so the first value is 1) and commits it at once:
// outside the caller's transaction where the engine allows a second writer,
// else inside it (SQLite has one writer per database, so the caller already
// holds it). The buffer of the counter table ends as a fetch and update would
// leave it.
struct CounterTake {
    enum class Outcome { Taken, UpdateRefused, InsertRefused } outcome = Outcome::Taken;
    rt::LONG value = 0;
};
// With in_callers_transaction the take is part of the caller's transaction on
// every engine: undone with it, and holding the counter row until it ends.
CounterTake take_rp_counter(std::string_view type, std::string_view seq_set,
                            bool in_callers_transaction = false);
CounterTake take_gl_counter(std::string_view journal_type, std::string_view seq_set);

using suite::kNumberLength;
inline constexpr std::string_view kSequenceUpdateFailure = "Sequence update failure";

}  // namespace debko
