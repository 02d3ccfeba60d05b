// header_codes.h: what the pickers of the documents' extra-field values share:
// the caption from the suite's setup row, the blocked icon, and the condition
// of header list k that ties its values to open GL cost centres of dimension k
// when the setup's cost-centre mode is "2" (not on debit and credit
// adjustments). Used by TQZHeader1_AR .. TQZHeader4_AR and TQZDetail1_AR.
#pragma once

#include <string>

#include "suite/list_procedure.h"

namespace debko::lookup {

// The window of one value list over `table` (prefix `prefix`); the Description
// column shows `description_picture`.
suite::ListWindow code_window(std::string procedure, const af::TableBase& table, const std::string& prefix,
                              const std::string& description_picture = "@s40");

// Header list k (1..4): the caption is `caption` of the setup row, the
// condition that of the document in the RPTRANSHDR buffer; `kind_first`
// writes the document kind before the mode test (lists 3 and 4).
void run_header_codes(const suite::ListWindow& window, int k, bool kind_first);
// The detail list: the caption Dtl1Name, only the blocked test.
void run_detail_codes(const suite::ListWindow& window);

}  // namespace debko::lookup
