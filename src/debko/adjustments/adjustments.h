// adjustments.h: the procedures of the credit and debit adjustments: the
// cost-centre split of an adjustment and its line form.
#pragma once

#include "debko/dict/procedures.h"
#include "runtime/types.h"

namespace debko {

// The split of the document in RPTRANSHDR over the cost-centre numbers of its
// account (GLCOA and QZPERIOD of the current period in their buffers);
// editable 0: read-only for the login.
void RPTrCCDtl(rt::SHORT editable);
// One split row of the number in VCCDTL, with the number's totals in VSUMRPCCDTL.
void fRPTRCCDtl(rt::SHORT editable);

}  // namespace debko
