// custform.h: the customer form FARCustomer and the customer list TARCustomer,
// with what the two share: the keys the form's "Save as Default" keeps (and
// the list clears when it closes) and the list's rights, which two customer
// pickers follow. The host opens TARCustomer from the menu; FARCustomer opens
// only from the list.
#pragma once

#include <span>
#include <string_view>

#include "db/connection.h"
#include "runtime/types.h"

namespace suite {
class RightsList;
}

namespace debko {

// Inserts, changes, shows or deletes the customer in ARC7 by GLOBALREQUEST.
void FARCustomer();
// The customers the login may see, with their panel, open invoices and cheques.
void TARCustomer();

namespace custform {

// One section of the defaults "Save as Default" keeps: its keys in the order
// they are written, each with the ARC7 field it holds.
struct DefaultKey {
    const char* key;
    const char* field;
};
struct DefaultSection {
    const char* name;  // "ID", "GROUPING", "Tax_Info", "Other_Info"
    std::span<const DefaultKey> keys;
};
std::span<const DefaultSection> default_sections();

// Stores `value` under a section's key by RVQ_UserLimited as it stands now:
// per login, else in ".\AR.INI". False when it could not be written.
bool store_default(std::string_view section, std::string_view key, std::string_view value);
// Clears every key of the four sections (the customer list on closing).
void clear_defaults();

// The item list registered under "TARCustomer": the customer list's ten
// items. The two customer pickers that follow the list's rights register the
// same list; in them only "Access", "Insert", "Change" and "Delete" govern.
inline constexpr const char* kCustomerListItems =
    "Access|Insert|Change|Delete|Print|Customer Statament|Advance|Outstanding|Sales History|Outstanding Order"
    "||||||||||||||||||||||";
// The customer list's rights.
const suite::RightsList& customer_list_rights();

// The customer form's credit-status text in the list's panel.
const char* credit_status_text(rt::SHORT status);

// Demo rows: the settings that show every tab of the form, GPS positions,
// open invoices and uncleared cheques of the demo customers.
void demo_form(db::Connection& conn);

}  // namespace custform

}  // namespace debko
