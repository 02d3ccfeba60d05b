// accounts.cpp: the one place that chooses the rights store behind the host.
// The suite's store (database tables of its own) replaces the host's JSON
// store here once it answers the calls of accounts.h.
#include "host/accounts.h"

#include "host/memory_accounts.h"

namespace host {

std::unique_ptr<Accounts> make_accounts(const std::string& file) { return std::make_unique<MemoryAccounts>(file); }

}  // namespace host

#include "runtime/message.h"

namespace host {

void access_restricted_message() {
    rt::message("You are not allowed to open this window.", "Access Restricted", rt::Icon::Hand);
}

}  // namespace host
