// statement.h: the customer statement's figures over DBA.vARMov, shared by
// DBA.ARBeginning and DBA.AR_CalcUnrealized (docs/statements.md). Amounts
// are in one of three currencies: the customer's (kind 3) or the entity's
// first or second home currency (kinds 1, 2).
#pragma once

#include <string>

#include "db/connection.h"
#include "runtime/decimal.h"
#include "runtime/types.h"

namespace suite::dbproc::statement {

struct Scope {
    std::string entity, customer;
    int kind = 3;          // 3 the customer's currency, 1 and 2 the entity's home currencies
    std::string currency;  // the currency of the kind
    std::string customer_currency, ccy1, ccy2;
};

// The scope of an entity and a customer for a kind; the currency left empty
// when the entity or the customer is unknown.
Scope scope_of(db::Connection& conn, const std::string& entity, const std::string& customer, int kind);
// The same for a currency: the kind whose currency it is, the customer's first.
Scope scope_for_currency(db::Connection& conn, const std::string& entity, const std::string& customer,
                         const std::string& currency);

// The closing rate period of a period; 0 when it has none or does not exist.
rt::LONG closing_rate(db::Connection& conn, rt::LONG period);

// Whether the statement shows exchange differences in its period for the
// scope: always in a home currency; in the customer's when that is the first
// home currency, or the second while the period before has a closing rate.
bool exchange_shown(db::Connection& conn, const Scope& s, rt::LONG period);

// The unrealised difference of the scope's documents up to the period: their
// open foreign-currency balance at the period's closing rate less what they
// booked, realised differences included. 0 without a closing rate.
rt::Decimal unrealised_to(db::Connection& conn, const Scope& s, rt::LONG period);

// The balance the period opens with: what the documents of the periods before
// booked, with their realised and unrealised differences where shown.
rt::Decimal beginning(db::Connection& conn, const Scope& s, rt::LONG period);

}  // namespace suite::dbproc::statement
