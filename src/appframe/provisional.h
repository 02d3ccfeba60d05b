// provisional.h: rows a form writes as it opens (an auto-numbered header, so
// that side rows added while it is open have their parent) before the user
// saves them. Each is recorded with the session that holds it: other users'
// lists leave it out, and it goes with its side rows when that session ends
// without saving it, or when the host starts again after it was killed.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "appframe/dict.h"

namespace db {
class Connection;
}

namespace af {

class FileManager;

// The holder of the calling thread's provisional rows, "<host>:<session>",
// as the program tells it; empty where no session holds them (batch work).
void set_row_holder_source(std::function<std::string()> source);
std::string row_holder();

// Records (or forgets) the row in the manager's buffer as the thread's holder's.
void record_provisional(const FileManager& fm);
void forget_provisional(const FileManager& fm);

// Whether the removal just tried (ERRORCODE() and the file error of this
// thread) was refused by the row's own rules: a restriction, a trigger or a
// constraint of the database, not a lost connection, a wait broken off or a
// failure of the database itself. Such a row stays for good, so its entry
// goes; refusal_text() is the refusal in its own words.
bool removal_refused();
std::string refusal_text();

// Removes the provisional rows of `holder`, or with `whole_host` of every
// holder of that host ("<host>:" leading), each with its side rows; returns
// how many went. Rows that cannot go now stay recorded for the next try;
// rows their rules keep are no longer provisional.
int remove_provisional(std::string_view holder, bool whole_host = false);

// The triggers by which deleting a row of a numbered table, by any path,
// takes its entry with it in the same transaction (schema upgrade).
void keep_provisional_with_rows(db::Connection& conn);

// The condition by which a list over `def` (named `alias` in its SQL) leaves
// out the provisional rows other holders than the thread's hold; "" when
// nothing is to be left out.
std::string provisional_filter(const TableDef& def, std::string_view alias);

}  // namespace af
