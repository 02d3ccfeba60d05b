// fDebitNote.cpp: the update form of one AR debit adjustment (RPTRANSHDR,
// TransCode 13). Opened by TARDebitNote (flag 0) and by the outstanding
// history (flag 1, a viewer that writes nothing). Writes the header, its
// approver list and, on a new document, its number and immediate approval.
#include "debko/adjustments/adjustments.h"
#include "debko/adjustments/document_form.h"
#include "debko/dict/tables.h"
#include "suite/sqltext.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {

namespace ui = adjustments::ui;
using suite::without;

const suite::RightsList kRights{
    "fDebitNote",
    "Access|Schedule|ExtraField|Entity ID|Immediate|TrDate|Chg_Approve|Tax|ExtField1|ExtField2|ExtField3|"
    "ExtField4|ExtField5|Payment Schedule|Cost Center|Insert Remarks|Change Remarks|Delete Remarks|TaxCalc|"
    "ExtField6|Remarks|||||||||||",
    {without("Schedule").hide(ui::kSchedule), without("Payment Schedule").hide(ui::kSchedule),
     without("ExtraField").disable(ui::kExtraTab),
     without("Entity ID").hide(ui::kEntity).hide("?RPT:ENTITYID:Prompt").hide("?QZE:DESCRIPTION"),
     without("Immediate").hide(ui::kImmediate), without("TrDate").readonly(ui::kDate),
     without("Tax").disable(ui::kTaxGroup),
     without("ExtField1").hide(ui::kExtraEntry[0]).hide(ui::kExtraLookup[0]),
     without("ExtField2").hide(ui::kExtraEntry[1]).hide(ui::kExtraLookup[1]),
     without("ExtField3").hide(ui::kExtraEntry[2]).hide(ui::kExtraLookup[2]),
     without("ExtField4").hide(ui::kExtraEntry[3]).hide(ui::kExtraLookup[3]),
     without("ExtField5").hide(ui::kNumeric), without("Cost Center").hide(ui::kCostCentre),
     without("Insert Remarks").hide(ui::kRemarksInsert), without("Change Remarks").hide(ui::kRemarksChange),
     without("Delete Remarks").hide(ui::kRemarksDelete), without("TaxCalc").disable(ui::kTaxCalc),
     without("ExtField6").hide(ui::kDate1), without("Remarks").hide(ui::kRemarksTab)}};

rt::WindowDef window() {
    using namespace rt;
    return adjustments::adjustment_window({.caption = "Update the Debit Adjusment File",
                                           .term = {prompt("Term:"), entry(ui::kTerm, "@n-7"), label("days")},
                                           .after_contra = {},
                                           .action = button(ui::kSchedule, "Payment Schedule")});
}

const rt::WindowDef kWindow = window();

const suite::FormWindow kForm{.window = &kWindow,
                              .table = &RPTRANSHDR,
                              .tables = {&GLCOA,
                                         &GLCOACC,
                                         &GLCOACCDTL,
                                         &INRP_CONTRAACCLIST,
                                         &INRP_CONTRAACCLISTUSERS,
                                         &QZADDITIONALREMARKS,
                                         &QZCURRENCY,
                                         &QZENTITY,
                                         &QZHEADER1,
                                         &QZHEADER2,
                                         &QZHEADER3,
                                         &QZHEADER4,
                                         &QZSETUP,
                                         &QZXRPERIOD,
                                         &RPTRHDRAPPROVAL,
                                         &RPTRTYPEUSERS,
                                         &RPTRTYPE,
                                         &ARCUSTOMER,
                                         &QZPERIOD,
                                         &DUMMYTOTALS},
                              .history = {ui::kDate,
                                          ui::kNumber,
                                          ui::kManualRef,
                                          ui::kOtherRef,
                                          ui::kTerm,
                                          ui::kRate,
                                          ui::kTaxCalc,
                                          ui::kCustomer,
                                          ui::kCurrency,
                                          "?RPT:TAXINVOICENO",
                                          "?RPT:TAXINVOICEDATE",
                                          "?RPT:TAXSUBMITDATE",
                                          "?RPT:TAXDEDUCTIONSLIP",
                                          "?RPT:DEDUCTIONSLIPDATE",
                                          ui::kNote,
                                          ui::kExtraEntry[0],
                                          ui::kExtraEntry[1],
                                          ui::kExtraEntry[2],
                                          ui::kExtraEntry[3],
                                          ui::kNumeric,
                                          ui::kDate1,
                                          ui::kEntity,
                                          ui::kRemarks,
                                          ui::kTaxable,
                                          ui::kTax,
                                          ui::kNet},
                              .rights = &kRights};

const adjustments::DocumentFormKind kKind{.procedure = "fDebitNote",
                                          .caption = "Update the Debit Adjusment File",
                                          .trans_code = 13,
                                          .rights = &kRights,
                                          .extra_field_kind = "AR Debit Adjustment",
                                          .quick_form_setting = "AR_QuickForm13",
                                          .schedule = true,
                                          .unapprove_guard_first = true};

}  // namespace

void fDebitNote(rt::SHORT read_only) {
    adjustments::AdjustmentForm form(kKind, kForm, read_only);
    form.run_form();
}

}  // namespace debko
