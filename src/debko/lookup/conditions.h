// conditions.h: pieces of the pickers' list conditions that several pickers
// share: quoted texts and dates, the login's entities, and the two user limits
// on items and on contra accounts. Every value a picker splices into SQL text
// goes through here (db::quote), so a quote in an entity, a login or a setting
// still gives a valid condition. Used by the pickers of the lookups.
#pragma once

#include <string>
#include <string_view>

#include "runtime/types.h"

namespace debko::lookup {

// A text value in single quotes, inner quotes doubled, trailing blanks dropped.
std::string text(std::string_view value);
// A date as the conditions compare it ('yyyy-mm-dd'); NULL for no date, which
// compares true with nothing, so a picker without its date lists nothing.
std::string date(rt::LONG day);
// The login of this thread as its conditions name it.
std::string login();

// A row of DBA.LoginEntities for the login and the entity column exists.
std::string login_has_entity(std::string_view entity_column);

// The item user limit ("RVQ_Item_UserLimited", read now): "0" lets every
// item through, "1" only items whose GL group (the column) serves an entity of
// the login, any other value none.
std::string item_user_limit(std::string_view gl_group_column);

// The contra-account user limit as the database decides it per row, through
// its GetConfig of "RVQ_CounterAcc_UserLimited": 0 no limit, 1 the login must
// hold the account's entity (the column).
std::string counter_account_user_limit(std::string_view entity_column);

}  // namespace debko::lookup
