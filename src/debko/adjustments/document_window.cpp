// document_window.cpp: the window parts the adjustment and return forms share.
#include <string>

#include "debko/adjustments/document_form.h"

namespace debko::adjustments::window_parts {

using namespace rt;

// Four text fields come first, then one number and one date, in the order in which the controls
// are listed. The caller's picture applies to the four text entries; the number and date entries
// have fixed pictures of their own.
std::vector<ControlDef> extra_fields(const char* picture) {
    std::vector<ControlDef> c;
    for (int n = 0; n < 4; ++n) {
        // Control names count from 1 while the ui arrays count from 0, so n = 0 pairs
        // kExtraEntry[0] with "?QZS:HDR1NAME".
        std::string k = std::to_string(n + 1);
        c.push_back(string("?QZS:HDR" + k + "NAME", "@s40"));
        c.push_back(entry(ui::kExtraEntry[n], picture));
        // The lookup button is built hidden, so it stays out of sight until the form shows it.
        c.push_back(button(ui::kExtraLookup[n], "...").hidden());
        // The first description carries no number: n = 0 gives "?QZH:DESCRIPTION", n = 1 gives
        // "?QZH2:DESCRIPTION".
        c.push_back(string("?QZH" + std::string(n ? k : "") + ":DESCRIPTION", "@s255"));
    }
    c.push_back(string("?QZS:HDR5NAME", "@s40"));
    c.push_back(entry(ui::kNumeric, "@n-21.4"));
    c.push_back(string("?QZS:HDRDATE1", "@s40"));
    c.push_back(entry(ui::kDate1, "@D6-"));
    return c;
}

// The fields sit in one group with its own name, so a rights rule can disable them all through
// kTaxGroup.
ControlDef tax_invoice_group() {
    return group(ui::kTaxGroup, "",
                 {prompt("Tax Invoice No:"), entry("?RPT:TAXINVOICENO", "@s25"), prompt("Tax Invoice Date:"),
                  entry("?RPT:TAXINVOICEDATE", "@d6-"), prompt("Tax Submit Date:"),
                  entry("?RPT:TAXSUBMITDATE", "@d6-"), prompt("Tax Deduction Slip:"),
                  entry("?RPT:TAXDEDUCTIONSLIP", "@s50"), prompt("Deduction Slip Date:"),
                  entry("?RPT:DEDUCTIONSLIPDATE", "@d6-")});
}

// The tab and its three buttons have separate names, so a form's rights can hide the whole tab or
// just one of the actions.
ControlDef remarks_tab() {
    return tab("Remarks",
               {list(ui::kRemarksList, "25R(2)|M~No~L@n-14@1020L(2)|M~Remarks~@s255@").rows(6),
                button(ui::kRemarksInsert, "Insert"), button(ui::kRemarksChange, "Change"),
                button(ui::kRemarksDelete, "Delete")},
               ui::kRemarksTab);
}

// Approve starts disabled, so the form has to enable it once the document may be approved.
ControlDef approval_tab() {
    return tab("Approval",
               {list(ui::kApprovers,
                     "20L(2)I|M~Approved~@n3@30R(2)|M~Group~@n-7@30R(2)|M~No~@n-7@60L(2)|M~Approver~@s12@"
                     "50L(2)|M~Date~@d6-@")
                    .rows(5),
                button(ui::kApprove, "Approve").disabled(), string("?LOC:Sequential", "@s40"),
                string("?LOC:Partial", "@s40"), string("?LOC:SetDescription", "@s40")},
               ui::kApprovalTab);
}

}  // namespace debko::adjustments::window_parts

namespace debko::adjustments {

// Lays out the window from shared controls and three insertions from the kind: term after Other
// Ref., after_contra at the end of the General tab, and action just before Cost Center. The kind
// is const and its lists are copied, so it can be used again.
rt::WindowDef adjustment_window(const AdjustmentWindow& kind) {
    using namespace rt;
    std::vector<ControlDef> general = {
        prompt("Date:"),        entry(ui::kDate, "@d6-"),
        prompt("Type"),         drop_list(ui::kType, "160L(2)|M~Description~@s40@"),
        prompt("No:"),          entry(ui::kNumber, "@s15"),
        prompt("Manual Ref.:"), entry(ui::kManualRef, "@s25"),
        prompt("Other Ref.:"),  entry(ui::kOtherRef, "@s25")};
    general.insert(general.end(), kind.term.begin(), kind.term.end());
    for (ControlDef c : {prompt("Rate ID:"),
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
                         string("?GLC7:LONGDESC", "@s100")})
        general.push_back(std::move(c));
    // These must go in before the General tab is built, because general is moved into the sheet
    // below and is empty of use afterwards.
    general.insert(general.end(), kind.after_contra.begin(), kind.after_contra.end());
    WindowDef w;
    w.label = "P1$FORMWINDOW";
    w.caption = kind.caption;
    // What follows the sheet lies outside the tabs, so entity, amounts and buttons stay in view
    // whichever tab is open. The Entity ID prompt has an explicit name so that it can be hidden
    // together with its list.
    w.controls = {
        sheet("?SHEET1", {tab("General", std::move(general)), tab("Tax", {window_parts::tax_invoice_group()}),
                          tab("Note", {prompt("Note:"), entry(ui::kNote, "@s255"), prompt("Added By:"),
                                       string("?RPT:ADDED_BY", "@s12"), prompt("Changed By:"),
                                       string("?RPT:CHANGED_BY", "@s12")}),
                          tab("Extra Fields", window_parts::extra_fields("@s80"), ui::kExtraTab),
                          window_parts::remarks_tab(), window_parts::approval_tab()}),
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
        kind.action,
        button(ui::kCostCentre, "Cost Center"),
        check(ui::kImmediate, "Immediate Approve"),
        button(ui::kOK, "OK"),
        button("?Cancel", "Cancel"),
    };
    return w;
}

}  // namespace debko::adjustments
