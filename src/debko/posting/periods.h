// periods.h: the period windows of this folder (close, reopen, balance
// transfer, unrealised exchange differences) and the run of unrealised
// exchange differences that the close and fARUFX share.
#pragma once

#include "runtime/types.h"

namespace debko {

void Close_Prd_ar();
void ReopenPeriod_ar();
void Pre_ReopenPeriod();
void TransferBalance();
void fARUFX();

namespace posting {

// The unrealised-difference run for period p: the current entity's rates (R1),
// every entity's journal type and batch (R2), then the journals of every entity
// (R3). A refusal has shown its message.
struct UfxOutcome {
    bool refused = false;
    long journals = 0;  // journals with an amount, when done
};
UfxOutcome ufx_run(rt::LONG period, rt::LONG date, rt::LONG rate_period, bool from_close);

// The statements of the close's checks, each with the period bound (twice in
// kJournalAfterRun); a row means "found".
namespace close_sql {
extern const char* const kUnpostedDocuments;
extern const char* const kUnpostedJournals;
extern const char* const kEntityWithoutRun;
extern const char* const kEntityMarked;
extern const char* const kJournalAfterRun;
}  // namespace close_sql

}  // namespace posting

}  // namespace debko
