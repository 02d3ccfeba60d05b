// demo.h: demo data for a new database: a small believable business that a
// new user can try every existing window on. One function per table family;
// a later family adds its function here and its call in fill_demo.
#pragma once

#include <string>

#include "db/connection.h"
#include "host/accounts.h"

namespace host {

struct DemoOptions {
    // Volume of the document tables for benchmarks (0: a handful).
    long size = 0;
    // Password of the demo logins (read like any other, never built in).
    std::string password;
    // The first administrator, who is given every demo site and entity.
    std::string admin_login;
};

// True when the database holds no sites yet.
bool database_is_empty(db::Connection& conn);

// Sites, entities, currencies and accounting periods.
void demo_reference(db::Connection& conn, const DemoOptions& options);
// Configuration values (remembered settings per login).
void demo_settings(db::Connection& conn, const DemoOptions& options);
// Logins with their sites, entities, ranges, groups and grants.
void demo_logins(Accounts& accounts, const DemoOptions& options);

// The remembered AR settings of every login there is (after the logins).
void demo_remembered(Accounts& accounts);

// Every family, each in its own transaction.
void fill_demo(db::Connection& conn, Accounts& accounts, const DemoOptions& options);

}  // namespace host
