// tax_numbering.h: how the database gives a sales invoice its tax invoice
// number, shared by the tax process and batch numbering procedures. The tax
// entity and branch follow the sets of the invoice's type (or the default tax
// entity under multi-entity tax); before 2007 the branch "0" prefix and seven
// digits; the old scheme TTK.BBB-YY.NNNNNNNN from the row's LastNo; the new
// scheme TTK. and a free serial of the entity, branch and year. TT is the
// tax-to customer's InvTaxCode, K "1" when the invoice has a tax status
// reference. Each invoice is numbered in a savepoint of its own: the counter
// or serial taken, the invoice written and its run row removed, or nothing.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "db/connection.h"
#include "runtime/types.h"
#include "runtime/value.h"

namespace suite::dbproc::tax {

enum class Scheme { FixedPrefix, Old, New };

struct Config {
    int64_t use_new = 1;         // AR_UseNewTaxNumbering
    rt::LONG new_start = 0;      // AR_StartDateNewTax
    int64_t multi_entity = 0;    // AR_MultiEntityTax
    std::string default_entity;  // AR_DefaultEntityTax
    rt::LONG multi_start = 0;    // AR_MultiEntTaxStartDate
};
Config read_config(db::Connection& conn);

// The day before which branch "0" numbers are given.
rt::LONG fixed_prefix_end();
Scheme scheme_of(const Config& cfg, rt::LONG tax_date);

// The invoice's qualifying condition, over alias h of DBA.RPTRANSHDR.
extern const char* const kQualifies;

struct Invoice {
    std::string site, trno, trtype, cust_tax_to;
    rt::LONG sys = 0;
    rt::LONG trdate = 0;
    bool status_ref = false;
};
// The invoice by number when it still qualifies for a tax number.
std::optional<Invoice> qualifying_invoice(db::Connection& conn, const std::string& trno);

// "" when the type stands in no set.
std::string tax_entity(db::Connection& conn, const Config& cfg, const std::string& trtype, rt::LONG tax_date);
// "0" before 2007, else the first other branch of the entity holding the type; "" when none.
std::string tax_branch(db::Connection& conn, const std::string& entity, const std::string& trtype,
                       rt::LONG tax_date);

struct Parts {
    Scheme scheme = Scheme::Old;
    std::string entity, branch, code, status, year;
};
// The parts of the invoice's number, or the refusal text ("Error ...").
std::optional<Parts> parts_of(db::Connection& conn, const Config& cfg, const Invoice& inv, rt::LONG tax_date,
                              const std::string& entity, std::string& refusal);

// The next number the scheme would give, nothing taken (a manual suggestion;
// a new-scheme one carries the branch in characters 20-22).
std::string suggestion(db::Connection& conn, const Parts& p, rt::LONG tax_date);

// Where a run last took a serial.
struct SerialCursor {
    std::string entity, branch;
    int year = 0;
    int64_t code = 0;
    std::string serial;
};

struct Writing {
    rt::LONG tax_date = 0;
    rt::LONG xr_period_tax = -1;     // -1 keeps the invoice's own
    rt::LONG submit_date = -1;       // -1 leaves it
    rt::LONG session = 0;            // the run row to remove
    SerialCursor* cursor = nullptr;  // a run's place in the pool
};
// Takes the next number and writes it to the invoice, all or nothing, in a
// savepoint; `given` writes that number instead, taking nothing. The number,
// or nullopt with `refusal` set.
std::optional<std::string> number_invoice(db::Connection& conn, const Invoice& inv, const Parts& p,
                                          const Writing& w, std::string& refusal,
                                          const std::string& given = {});

// Whether a live sales invoice carries the number.
bool number_taken(db::Connection& conn, const std::string& number);
// Holds a tax invoice number for the caller's transaction, so that the test
// that no invoice uses it and the write that gives it are one step: a second
// writer of the number waits here and then finds it used. Every writer of a
// number takes it (the batch, the invoice form's save).
void hold_number(db::Connection& conn, const std::string& number);
// For an old-scheme number given by hand: its refusal when its sequence is not
// below the LastNo of the entity and the number's branch.
std::optional<std::string> hand_sequence_refusal(db::Connection& conn, const std::string& entity,
                                                 const std::string& number);

// A refusal in the exception log (and the run's temporary log when session is not 0).
void log_refusal(db::Connection& conn, rt::LONG log_session, const std::string& login,
                 const std::string& text);

// Arguments: a date as a value or "@D10-" text (empty or the word null: 0), text clipped, number.
rt::LONG date_arg(std::span<const rt::Value> args, size_t i);
std::string text_arg(std::span<const rt::Value> args, size_t i);
int64_t number_arg(std::span<const rt::Value> args, size_t i);

// Commits the work so far when the transaction is the call's own.
void commit_step(db::Connection& conn);

}  // namespace suite::dbproc::tax
