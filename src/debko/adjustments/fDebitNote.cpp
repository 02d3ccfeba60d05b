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
namespace window_parts = adjustments::window_parts;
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
    WindowDef w;
    w.label = "P1$FORMWINDOW";
    w.caption = "Update the Debit Adjusment File";
    const std::vector<ControlDef> extra = window_parts::extra_fields("@s80");
    w.controls = {
        sheet("?SHEET1",
              {tab("General", {prompt("Date:"),
                               entry(ui::kDate, "@d6-"),
                               prompt("Type"),
                               drop_list(ui::kType, "160L(2)|M~Description~@s40@"),
                               prompt("No:"),
                               entry(ui::kNumber, "@s15"),
                               prompt("Manual Ref.:"),
                               entry(ui::kManualRef, "@s25"),
                               prompt("Other Ref.:"),
                               entry(ui::kOtherRef, "@s25"),
                               prompt("Term:"),
                               entry(ui::kTerm, "@n-7"),
                               label("days"),
                               prompt("Rate ID:"),
                               entry(ui::kRate, "@n-14"),
                               button(ui::kRateLookup, "..."),
                               string("?XRDate1_", "@d6-"),
                               label(" to "),
                               string("?XRDate2_", "@d6-"),
                               string("?XRType_", "@s5"),
                               prompt("Tax Calculation:"),
                               drop_list(ui::kTaxCalc, "", "Exclude|#E|Include|#I|No-tax calculation|#N"),
                               prompt("Customer ID:"),
                               entry(ui::kCustomer, "@s10"),
                               button(ui::kCustomerLookup, "..."),
                               string("?ARC7:CUSTNAME", "@s50"),
                               string("?ARC7:ADDRESS", "@s60"),
                               string("?ARC7:CITY", "@s25"),
                               string("?ARC7:PHONES", "@s30"),
                               prompt("Currency ID:"),
                               drop_list(ui::kCurrency, "20L(2)|M~Currency ID~@s3@"),
                               prompt("Contra Account:"),
                               entry(ui::kContra, "@s100"),
                               button(ui::kContraLookup, "..."),
                               string("?GLC7:LONGDESC", "@s100")}),
               tab("Tax", {window_parts::tax_invoice_group()}),
               tab("Note", {prompt("Note:"), entry(ui::kNote, "@s255"), prompt("Added By:"),
                            string("?RPT:ADDED_BY", "@s12"), prompt("Changed By:"),
                            string("?RPT:CHANGED_BY", "@s12")}),
               tab("Extra Fields", extra, ui::kExtraTab),
               window_parts::remarks_tab(),
               window_parts::approval_tab()}),
        prompt("Entity ID:", "?RPT:ENTITYID:Prompt"),
        drop_list(ui::kEntity, "40L(2)|M~Entity ID~@s10@"),
        string("?QZE:DESCRIPTION", "@s40"),
        prompt("Remarks:"),
        entry(ui::kRemarks, "@s25"),
        prompt("Taxable:"),
        entry(ui::kTaxable, "@n-25.2"),
        prompt("Tax Amount:"),
        entry(ui::kTax, "@n-25.2"),
        prompt("Net Amount:"),
        entry(ui::kNet, "@n-25.2"),
        button(ui::kSchedule, "Payment Schedule"),
        button(ui::kCostCentre, "Cost Center"),
        check(ui::kImmediate, "Immediate Approve"),
        button(ui::kOK, "OK"),
        button("?Cancel", "Cancel"),
    };
    return w;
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
                                          .schedule = true};

}  // namespace

void fDebitNote(rt::SHORT read_only) {
    adjustments::AdjustmentForm form(kKind, kForm, read_only);
    form.run_form();
}

}  // namespace debko
