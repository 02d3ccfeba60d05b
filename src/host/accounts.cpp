// accounts.cpp: the one place that chooses the rights store behind the host.
#include "host/accounts.h"

#include "host/server.h"
#include "host/suite_accounts.h"
#include "suite/rights.h"

namespace host {

std::string access_only_items() {
    return "Access" + std::string(31, '|');
}

std::string password_problem(std::string_view password) {
    // Characters, not bytes: a continuation byte does not start one.
    int chars = 0;
    for (char c : password)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++chars;
    if (chars >= kMinPasswordLength) return {};
    return "A password has at least " + std::to_string(kMinPasswordLength) + " characters.";
}

bool is_administrator(Accounts& accounts, const UserInfo& user) {
    return user.enabled && user.level == 3 &&
           (accounts.allowed(user.login, kHostRightsName) & item_bit(2)) != 0;
}

bool has_administrator(Accounts& accounts) {
    for (const UserInfo& u : accounts.users())
        if (is_administrator(accounts, u)) return true;
    return false;
}

std::unique_ptr<Accounts> make_accounts() {
    return std::make_unique<SuiteAccounts>();
}

void access_restricted_message() {
    suite::ds_SecwinMessage("AccessRestricted");
}

}  // namespace host
