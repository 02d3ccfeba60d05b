// accounts.cpp: the one place that chooses the rights store behind the host.
#include "host/accounts.h"

#include "host/suite_accounts.h"
#include "suite/rights.h"

namespace host {

std::string access_only_items() {
    return "Access" + std::string(31, '|');
}

std::unique_ptr<Accounts> make_accounts() {
    return std::make_unique<SuiteAccounts>();
}

void access_restricted_message() {
    suite::ds_SecwinMessage("AccessRestricted");
}

}  // namespace host
