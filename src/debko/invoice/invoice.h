// invoice.h: the AR sales invoice: its form, the routines of its tax invoice
// number (tax_numbers.h), and the exported conversion and detail-existence
// functions that the document forms call. The invoice list and the
// outstanding history open the form.
#pragma once

#include <string_view>

#include "debko/dict/procedures.h"
#include "runtime/types.h"

namespace debko {

// The form of one free-text remark of the document named by GLO:SITEID,
// GLO:SYS and GLO:APP; the request in GLOBALREQUEST, the answer in GLOBALRESPONSE.
void fARAddRemarks();

}  // namespace debko
