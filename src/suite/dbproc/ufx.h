// ufx.h: unrealised exchange differences of AR, shared by DBA.fUFX_CurrencyList
// and DBA.Create_UFXAllEntity. The rules are in docs/periods.md: an entity's
// open foreign-currency balance per pair of group accounts and currency is
// what its posted documents up to the period leave, revalued at the period's
// closing rate against what receivables hold for it: the documents at their
// own rates, the realised differences of their settling and the revaluations
// of the periods before.
#pragma once

#include <string>

#include "db/connection.h"
#include "runtime/types.h"

namespace suite::dbproc::ufx {

// The entity's foreign currencies with an open balance up to `period` that have
// no rate to its home currency in `rate_period`, in order, joined by ", ".
std::string missing_currencies(db::Connection& conn, const std::string& entity, rt::LONG period,
                               rt::LONG rate_period);

// Revalues every entity for `period`; refuses (Refusal) and writes nothing
// for a permanently closed period, or when a rate or an account is missing. Answers the journals with an amount.
long create_all(db::Connection& conn, rt::LONG period, const std::string& login);

}  // namespace suite::dbproc::ufx
