// procedures.h: the procedures one folder of the module opens from another
// (a settings window or form picking a row of a lookup). A folder includes,
// of the module, only the dictionary and itself; another folder's procedure
// is declared here, and defined in its own folder.
#pragma once

#include <string>
#include <string_view>

#include "runtime/types.h"

namespace debko {

// lookup: GL accounts, AR contra-account lists, the login's AR entities.
void SelectGLCOA3(rt::SHORT unused);
void Select_ContraAccList_AR(std::string_view entity);
void SelectAREntity();
// The entity's AR contra accounts; a pick leaves the account in GLCOA.
void SelectGLCOA_AR_CurEnt(std::string_view entity);

// posting: one document in the RPTRANSHDR buffer to or from the ledger.
void PostBatch();
void POST_OR_UNPOST();
// The document lists' "&Post" / "&Unpost" button on the document in the
// RPTRANSHDR buffer; the list re-reads its row afterwards.
enum class PostList {
    SalesInvoices,
    OpeningInvoices,
    Payments,
    OutstandingPayments,
    SalesReturns,
    CreditAdjustments,
    DebitAdjustments
};
void post_from_list(PostList list);

// lookup: the cash module's banks (the pick stands in CAB); the login's sites
// and entities; the warehouses of an entity and site.
void SelectARCABAnks();
void SelectLoginSites();
void SelectLoginEntities();
void SelectINWarehouse(std::string_view entity, std::string_view site);

// salesorg: the picker of a representative that is not blocked (ARS5), and
// the area picker (ARA5).
void SelectARSalesRep();
void TARArea_A();

// allocation: the inbox's read-only schedule and allocation lists of the
// document in the RPTRANSHDR buffer.
void TARPmtSch2();
void TARPmtAllocation2();

// customer: the customer pickers. The pick stands in ARC7 (SelectARCustomer,
// SelectARCustomerNoBlocked, SelectARCustomerForARColl) or in ARC (the other
// three; the tax-to pickers also leave the last highlighted customer in ARC7).
void SelectARCustomer();
// rep: the caller's sales representative; multi: AR_UseMultiSalesRepCust;
// by_term: AR_UseSalesRepCustTOP (0 when multi is not 1).
void SelectARCustomerNoBlocked(std::string_view rep, rt::SHORT multi, rt::SHORT by_term);
void SelectARCustomerForARColl();
// The customers of the collection run (site, sys).
void SelectARCustomerForARCollCheck(std::string_view site, rt::LONG sys);
void SelectARCustomer2_UnblockAR();
void SelectTaxToCustomer();
void SelectTaxToCustomer_Process();

// frame: the next number of an automatically numbered type in a period.
std::string ARTRTYPEGETNEWTRNO(std::string_view type, rt::LONG period);
// The same number taken in the caller's transaction (a save): a refused save gives it back.
std::string new_number_with_save(std::string_view type, rt::LONG period);

// lookup: the order chooser of an invoice, open projects, tax rate periods,
// the values of the extra header fields 1 to 4.
void SELECTARPROJECT();
void SelectQZProjects_AR();
void SelectARRPXRPeriodTax();
// tax: the tax process and batch tax numbering, opened by the invoice list.
void Pre_TaxtoProcess();
void Pre_BatchTaxInv();
void TQZHeader1_AR();
void TQZHeader2_AR();
void TQZHeader3_AR();
void TQZHeader4_AR();
void TQZDetail1_AR();
// lookup: the service items and the stock locations a line may take.
void CHOOSEITEMSERVICE();
void SelectRPLocation();

// salesorg: the picker of sales representatives whose details are not blocked.
void TARSalesRep();

// invoice: the sales invoice form (read_only 1 from the outstanding history);
// the exported conversions and the detail-existence check of AR documents.
void fARInvoice(rt::SHORT read_only);
// The discount of the whole invoice in RPT (the argument is not used).
void fARInvDisc(rt::SHORT);
rt::REAL INGETCONVUNIT2(std::string_view unit_set, std::string_view from_unit, std::string_view to_unit,
                        rt::REAL quantity);
rt::REAL INGETCONVCURR2(rt::LONG period, std::string_view from_currency, std::string_view to_currency,
                        rt::REAL amount);
rt::SHORT ARDETAILSEXIST(std::string_view site, rt::LONG sys);
// invoice: the remarks of a document and of a line, named by GLO:SITEID,
// GLO:SYS, GLO:APP and GLO:LINENO; the request in GLOBALREQUEST.
void fARAddRemarks();
void fARAddRemarksDtl();
// invoice: the line form of the invoice in RPT on the line in RPT4, and its
// small windows on that line buffer.
void fInvoiceDtl(rt::SHORT HeaderRequest, rt::SHORT UseOrder, rt::SHORT SourceLocked,
                 std::string_view CustPriceID);
void ARChangePrice(rt::REAL price, rt::SHORT use_pct, rt::REAL pct1, rt::REAL pct2, rt::REAL pct3,
                   rt::REAL pct4, rt::REAL pct5, rt::REAL disc_amt, rt::SHORT use_order);
void ARChangeQT(std::string_view qty_unit, std::string_view qty2_unit, std::string_view use_volume,
                std::string_view unit_set);
void Edit_EF(std::string_view transcode);
void TARTransTaxDtl();
// payment: the orders an advance line of the document in RPT may be for (pick in vOTA).
void SelectOrderToAdvance();

// payment and inquiry: what the customer pickers' inquiry buttons open, each
// on the customer in ARC7.
void TARAdvance();
void TCustStatement();
void TAR_OutStanding();
void Tm_SOOutstanding();
void Tm_SOHistory();
// inquiry: the customer picker of the inquiries (host menu "Customer Inquiries").
void SelectCustomerTSales();
// allocation: the allocations of the statement movement in vAR5.
void TAR_Allocated(std::string entity, rt::LONG period);

// payment: the advance allocations of the invoice line in RPT4 (fARInvoice),
// the order picker of its lines' order numbers (fInvoiceDtl, vOTA:TrNo), the
// advance rounding write-off and its settings (host menu).
void TRPAdvAllocation();
void SelectOrderToAdvance();
void AR_WriteOffAdv();
void AR_WriteOffAdvDef();
// lookup: the write-off item picker.
void SelectServiceItem_ARAdv();

// collection: the collector picker (the pick stands in ARCL).
void SelectCollector();

// salesorg: the representative picker (the pick in ARS5) and the area picker
// (the pick in ARA5), opened by the customer form.
void SelectARSalesRep();
void TARArea_A();

// payment: the payment schedule of the document in RPT (the invoice and
// debit-adjustment forms open it after storing their fields into RPT).
void TARPmtSch();
// payment: the open-invoice pickers over VINVOICETOPAY, opened with
// SelectRecord on the paying document in RPT (or the statement movement in
// vAR5 with its customer in ARC7); a pick leaves the schedule row in vIn3.
void Select_ARInvoicetoPay();
void Select_ARInvoicetoPayEntity();
void Select_ARInvoicetoPayMovt();
void Select_ARInvoicetoPayMovtEntity();
void Select_ARInvoicetoPayMovt2();
void Select_ARInvoicetoPayMovtEntity2();
void Select_ARInvoicetoPay_LS();
void Select_ARInvoicetoPayEntity_LS();
void Select_ARInvoicetoPayMovt2_LS();
void Select_ARInvoicetoPayMovtEntity2_LS();
void Select_ARInvoicetoPayMovt_LS();
void Select_ARInvoicetoPayMovtEntity_LS();
// payment: the choosers of the allocation windows between the single-entity
// and the all-entity picker; they pass request and response through.
void IC_OR_NO();
void IC_OR_NOMOVT();
void IC_OR_NOMOVT_AR2();
void LS_IC_OR_NO();
void IC_OR_NOMOVT_AR2_LS();
void IC_OR_NOMOVT_LS();
// payment: the run hook of an allocation window's invoice lookup: 2 at once
// when the window itself was opened to view (caller_request 6), else the
// chooser opened with SelectRecord and its answer.
rt::BYTE run_invoice_chooser(rt::BYTE caller_request, void (*chooser)());
// payment: the unpaid instalments the payment in RPT allocates (pick in vAR3).
void SelectVAR_UnpaidInvoice2();

// inquiry: the batch print of a document kind (14 payments), primed with the
// document's number and date; the file of the batch report id and the id.
void ARBatchPrint(rt::LONG kind, rt::LONG button, std::string file, std::string trno, rt::LONG date,
                  std::string batch_report_id);
// allocation: the paying document's allocations before approval and after it,
// on the document in the RPTRANSHDR buffer.
void TARPmtAllocation();
void TAR_Allocated2();
// returns: the form of one sales return; read_only 1 shows it and writes nothing.
void fSalesInvoiceReturn(rt::SHORT read_only);
// frame: the number change of the document in the RPTRANSHDR buffer.
void ChangeTRNo_AR();
// lookup: the rate periods covering RPT:TrDate (the pick stands in QZX3).
void SelectXPeriod();
void SelectXPeriod2();
// payment: the payment form (read_only 1 from the outstanding history) and lists.
void fARPayment(rt::SHORT read_only);
// adjustments: the debit adjustment form (read-only with 1) on the document in RPT.
void fDebitNote(rt::SHORT read_only);
// lookup: the rounding contra lists of collection payments in a currency.
void Select_CAL_Rounding(std::string_view currency);
void TARPayment();
void TARPayment2();

// frame: a new document's provisional number, and its completion: the
// provisional (":" and a number unique over the headers) is written into
// the header row in the buffer the moment an insert begins, so allocation
// rows made before OK can name it.
bool give_provisional_number();
// In the caller's transaction, after the header was written: the number of
// an automatically numbered type (blank for a hand-numbered one keeps RPT:TrNo),
// the header written again and every allocation row carried from `stored`
// (the number the rows were made with) to RPT:TrNo. False after a failure,
// whose message was shown; the caller rolls back.
bool complete_document_number(std::string_view stored, bool automatic);
// A cancelled insert: the allocation rows made under the header's stored
// number go, inside the caller's transaction that removes the header.
void remove_new_allocations(std::string_view site, rt::LONG sys);

// collection: the collection history of the document in RPT.
void CollectHistory();

// route: the mobile login of the representative in ARS5.
void fWAPUser();
// lookup: the items of a price list, version and terms of payment (INI26 holds the pick).
void SelectINItemPL2(std::string_view price_id, std::string_view top_id, std::string_view item_kind,
                     rt::SHORT column_mode, rt::LONG version);

// frame: renumbers the document in RPT.
void ChangeTRNo_AR();
// lookup: the AR contra accounts the login may use (the pick stands in INRP).
void Select_ContraAccList_AR_Filter(rt::SHORT sort_column, rt::SHORT flag);
// invoice: the form of one remark of the document named by GLO:SITEID, GLO:SYS, GLO:APP.
void fARAddRemarks();
// invoice: the choice of the cost-centre ids of the number in VCCDTL for the
// document in RPTRCCDTL/RPTRANSHDR (scratch rows filled by the caller), and
// the picker of one open id of RPTRCCDTL's number (the pick stands in GLC8).
void fShowAllCCID_AR();
void Select_CCID();
// lookup: the cost-centre templates of the account in GLCOA (the pick stands in QZC5).
void SelectQZCCTpl2();

// invoice: the list of the current period's AR sales invoices.
void TARInvoice();
// process: invoices made from the login's unbilled shipments, and from sales returns.
void Pre_InvoicetoProcess();
void Pre_InvoicetoProcess_Ret();
// lookup: the commercial rate periods covering GLO:DATE (the pick stands in QZX3).
void SelectXPeriodProcess();
// payment: the orders of a customer with advances to allocate (the pick stands in VARADV).
void SelectOrderToAdvance_P(std::string cust_id, rt::LONG tr_date, std::string entity_id,
                            std::string currency_id);
// adjustments: the return's invoice picker of a foreign currency or tax group "A2".
void Select_ARInvoiceNo_TaxAdj();
// invoice: the opening-balance invoices of the current period, and the form of one.
void TSales();
void fSales();

}  // namespace debko
