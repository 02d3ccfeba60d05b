// posting.h: the posting procedures of this folder that the folder's own files
// share. PostBatch, POST_OR_UNPOST and the lists' post routine, which other
// folders call, are declared in debko/dict/procedures.h.
#pragma once

#include <string>

#include "db/connection.h"
#include "runtime/types.h"

namespace debko {

void ARPre_BatchPost();
void ARPre_BatchUnPost();
void ARSetFixDiscrepancy();
void AR_FixDiscrepancy();
void AR_ExceptionLog();
void BrowseAR_QZEXceptionLog(rt::LONG session_id);

namespace posting {

// The closing rate of the previous period, checked before posting: true when
// the current period is a first period, is not found, or the previous period
// has a closing rate; otherwise the message was shown.
bool closing_rate_ok();
// Demo rows of posting (after the documents and their approvers).
void demo_posting(db::Connection& conn);
// RVQ_AR_PostWithoutJurnal is not 0: documents post and unpost without a journal.
bool without_journal();

}  // namespace posting

}  // namespace debko
