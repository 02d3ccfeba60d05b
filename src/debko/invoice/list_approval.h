// list_approval.h: what the invoice list's "&Approve" checks before it
// writes the login's approver row, each a named step on the invoice in the
// RPTRANSHDR buffer, in the order the list runs them. A failed statement
// raises db::DbError.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "debko/dict/approval_model.h"

namespace debko::invoice {

struct ApproveStep {
    std::string name;
    std::function<approval::MaybeRefusal()> run;
};

// The steps before the header is written again, and those after it.
const std::vector<ApproveStep>& list_checks_before_write();
const std::vector<ApproveStep>& list_checks_after_write();

// Each check alone, for the callers that order them differently.
approval::MaybeRefusal number_not_provisional();
approval::MaybeRefusal lines_present();  // skipped for the type of TRVOS_InvoiceType
// The line checks for every type (the form's own approval skips none).
approval::MaybeRefusal lines_present_every_type();
approval::MaybeRefusal advances_allocated();
// The extra fields that must name open cost centres (cost-centre mode "2").
approval::MaybeRefusal CheckExtraFieldCostCentres();
// The same, naming the refused field (1 to 4) in `failed`, 0 when none.
approval::MaybeRefusal extra_field_cost_centres(int* failed);
// The schedule rows exist and their sum equals NetAmt at 0.01 (the form
// also wants them within 0.005 of each other).
approval::MaybeRefusal schedule_full(bool within_half_cent);
approval::MaybeRefusal schedule_equal_at_cents();
approval::MaybeRefusal extra_fields_set();

}  // namespace debko::invoice
