// adjustments.h: the AR credit and debit adjustments: their lists and
// forms, the cost-centre split of an adjustment and its line form,
// the creation of a credit adjustment for an open invoice and the invoice
// picker of returns with tax adjustment. The host opens the lists; the lists open the forms.
#pragma once

#include <string>
#include <string_view>

#include "debko/dict/procedures.h"
#include "runtime/decimal.h"
#include "runtime/types.h"

namespace debko {

// The list of AR debit adjustments (TransCode 13) of the current period.
void TARDebitNote();
// The form of one debit adjustment; read_only 1 shows it and writes nothing.
void fDebitNote(rt::SHORT read_only);

// The list of AR credit adjustments (TransCode 34) of the current period.
void TARCreditNote();
// The form of one credit adjustment; read_only 1 shows it and writes nothing.
void fCreditNote(rt::SHORT read_only);

// The split of the document in RPTRANSHDR over the cost-centre numbers of its
// account (GLCOA and QZPERIOD of the current period in their buffers);
// editable 0: read-only for the login.
void RPTrCCDtl(rt::SHORT editable);
// One split row of the number in VCCDTL, with the number's totals in VSUMRPCCDTL.
void fRPTRCCDtl(rt::SHORT editable);
// The process window that creates one credit adjustment for an open invoice.
void Pre_CreateARCRAdj();
// Its picker of the customer's documents open to a credit adjustment up to a
// date, of an entity, at most the maximum outstanding percent (SelectRecord).
void SelectInvToCreditAdj(rt::LONG date, std::string_view customer, std::string_view entity, rt::REAL max_os);
// The invoice picker of a return with tax adjustment (request SelectRecord).
void Select_ARInvoiceNo_TaxAdj();

namespace adjustments {

// The controls the credit-adjustment form adds to the shared form.
namespace credit_ui {
inline constexpr const char* kInvToPay = "?INVOICETOPAY";
inline constexpr const char* kAdjust2Other = "?LOC:Adjust2Other";
inline constexpr const char* kToCustomer = "?RPT:CUSTSELLTO";
inline constexpr const char* kToCustomerLookup = "?CALLLOOKUP:TOCUSTOMER";
inline constexpr const char* kCustDesc = "?LOC:CustDesc";
inline constexpr const char* kToType = "?LOC:ToDBTypeStr";
}  // namespace credit_ui

// The fixed 10 % tax of an adjustment: the three amounts from the one typed,
// each held to four places (half away from zero); Tax is the difference
// where the amount typed is the net amount.
struct TaxAmounts {
    rt::Decimal taxable, tax, net;
};
TaxAmounts tax_rule(std::string_view tax_calc, const rt::Decimal& taxable, const rt::Decimal& net);
// As above; net_leads computes "E" from the net amount as "I" is.
TaxAmounts tax_rule(std::string_view tax_calc, const rt::Decimal& taxable, const rt::Decimal& net,
                    bool net_leads);

}  // namespace adjustments

}  // namespace debko
