// document_window.cpp: the window parts the adjustment and return forms share.
#include <string>

#include "debko/dict/document_form.h"

namespace debko::adjustments::window_parts {

using namespace rt;

std::vector<ControlDef> extra_fields(const char* picture) {
    std::vector<ControlDef> c;
    for (int n = 0; n < 4; ++n) {
        std::string k = std::to_string(n + 1);
        c.push_back(string("?QZS:HDR" + k + "NAME", "@s40"));
        c.push_back(entry(ui::kExtraEntry[n], picture));
        c.push_back(button(ui::kExtraLookup[n], "...").hidden());
        c.push_back(string("?QZH" + std::string(n ? k : "") + ":DESCRIPTION", "@s255"));
    }
    c.push_back(string("?QZS:HDR5NAME", "@s40"));
    c.push_back(entry(ui::kNumeric, "@n-21.4"));
    c.push_back(string("?QZS:HDRDATE1", "@s40"));
    c.push_back(entry(ui::kDate1, "@D6-"));
    return c;
}

ControlDef tax_invoice_group() {
    return group(ui::kTaxGroup, "",
                 {prompt("Tax Invoice No:"), entry("?RPT:TAXINVOICENO", "@s25"), prompt("Tax Invoice Date:"),
                  entry("?RPT:TAXINVOICEDATE", "@d6-"), prompt("Tax Submit Date:"),
                  entry("?RPT:TAXSUBMITDATE", "@d6-"), prompt("Tax Deduction Slip:"),
                  entry("?RPT:TAXDEDUCTIONSLIP", "@s50"), prompt("Deduction Slip Date:"),
                  entry("?RPT:DEDUCTIONSLIPDATE", "@d6-")});
}

ControlDef remarks_tab() {
    return tab("Remarks",
               {list(ui::kRemarksList, "25R(2)|M~No~L@n-14@1020L(2)|M~Remarks~@s255@").rows(6),
                button(ui::kRemarksInsert, "Insert"), button(ui::kRemarksChange, "Change"),
                button(ui::kRemarksDelete, "Delete")},
               ui::kRemarksTab);
}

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
