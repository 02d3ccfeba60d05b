// TSalesInvoiceReturn.cpp: the list "AR Sales Return" of the current period's
// sales returns (TransCode 4) on the document list the adjustments share.
// Opened by the host's menu; opens fSalesInvoiceReturn, ChangeTRNo_AR,
// PostBatch, ARBatchPrint, TAR_Allocated2 and Pre_InvoicetoProcess_Ret.
// Writes the void flag, the changing login, the login's approver row and the
// edit log of completed deletes.
#include <string>

#include "appframe/component.h"
#include "db/connection.h"
#include "debko/dict/document_list.h"
#include "debko/dict/procedures.h"
#include "debko/dict/tables.h"
#include "debko/returns/returns.h"
#include "runtime/decimal.h"
#include "runtime/strings.h"
#include "suite/globals.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {

using suite::without;
using suite::dbproc::ApprovalRefusal;
using suite::dbproc::MaybeRefusal;

// Copies the view, so the query parameter owns its text and does not lean on a record buffer.
rt::Value text(std::string_view s) {
    return rt::Value::from_text(std::string(s));
}

// Gives the checks below one title and icon. They return it as a MaybeRefusal, where nullopt means
// that the check has no objection.
ApprovalRefusal warn(std::string message) {
    return {std::move(message), "Warning", rt::Icon::Hand};
}

}  // namespace

// A return must be allocated in full when the login says so, and once any
// allocation exists when it does not.
MaybeRefusal returns::fully_allocated() {
    db::Connection& c = af::connection();
    // The setting has three outcomes: 1 checks every return, 0 checks only a return that has an
    // allocation row, and another value skips the check altogether.
    int must = Glo::ARMustAllocateRet();
    bool check = must == 1;
    if (must == 0) {
        auto any = c.query_value(
            "SELECT CASE WHEN EXISTS (SELECT 1 FROM DBA.RPPMTALLOCATION WHERE TrNo = ?) THEN 1 ELSE 0 END",
            {text(RPT.TrNo.str())});
        check = any && !any->is_null() && any->as_int() == 1;
    }
    if (!check) return std::nullopt;
    auto v =
        c.query_value("SELECT SUM(Amount) FROM DBA.RPPMTALLOCATION WHERE TrNo = ?", {text(RPT.TrNo.str())});
    // SUM over no rows is NULL and counts as zero here. With the setting at 1, a return of 120.00
    // without allocations is therefore refused, while a return of zero passes.
    rt::Decimal sum = v && !v->is_null() ? db::convert_for_field(*v, rt::Value::Kind::Decimal, 4).as_decimal()
                                         : rt::Decimal();
    // Both sides are brought to two decimals first, so a difference in the fourth decimal does not
    // block approval. For a net amount of 120.00, allocations of 80 and 40 pass; 80 and 39.99 are
    // refused, and so is a sum above 120.00.
    if (rt::Decimal(RPT.NetAmt).rescale(2) != sum.rescale(2))
        return warn("Access denied !|Amount is not fully allocated.");
    return std::nullopt;
}

// With header cost centres the four extra fields must name open cost centres.
MaybeRefusal returns::header_cost_centres(int* failed) {
    // Loads the setup row with ID 1 into the shared QZS buffer. If the row is missing or its mode
    // is not "2", the fields are not checked.
    QZS.ID = 1;
    if (!QZSETUP.fetch("KEY1") || rt::clip(QZS.HdrCCMode.view()) != "2") return std::nullopt;
    // Values and names are paired by position, and the position plus one is the CC_No searched:
    // String3 goes with Hdr3Name and CC_No 3. Keep both arrays in the same order.
    const std::string values[4] = {RPT.String1.str(), RPT.String2.str(), RPT.String3.str(),
                                   RPT.String4.str()};
    const std::string names[4] = {QZS.Hdr1Name.str(), QZS.Hdr2Name.str(), QZS.Hdr3Name.str(),
                                  QZS.Hdr4Name.str()};
    for (int k = 0; k < 4; ++k) {
        // A NULL Closed counts as open. An empty field is not skipped but looked up like any other
        // value.
        auto v = af::connection().query_value(
            "SELECT CASE WHEN EXISTS (SELECT 1 FROM DBA.GLCOSTCENTER WHERE CC_No = ? AND CC_ID = ? AND "
            "COALESCE(Closed, 0) <> 1) THEN 1 ELSE 0 END",
            {rt::Value::from_int(k + 1), text(rt::clip(values[k]))});
        // The first field that fails ends the loop, so one refusal names one field. A caller that
        // passes failed gets its index from 0, such as 2 for String3; when all four pass, it is
        // left untouched.
        if (!v || v->is_null() || v->as_int() != 1) {
            if (failed) *failed = k;
            return warn("Extra Field : " + std::string(rt::clip(names[k])) +
                        " must be in Cost Center Details");
        }
    }
    return std::nullopt;
}

namespace {

// The names given to without() repeat the labels in the bar-separated list and must match them.
// Access, Restrict ChangeNo, Print, Price and Reprint have no control rule here, so a control that
// depends on them is not handled by this table.
const suite::RightsList kRights{
    "TSalesInvoiceReturn",
    "Access|Insert|Change|Delete|Post/Unpost|Restrict ChangeNo|Print||Void||Print2|Print3|Print4|Print5|"
    "Approve|Price|Preview|Create Ret Inv|Allocate|Reprint||||||||||||",
    {without("Insert").disable("?INSERT"), without("Change").disable("?CHANGE"),
     without("Delete").disable("?DELETE"), without("Post/Unpost").hide("?POST"),
     without("Void").hide("?VOID"), without("Print2").hide("?PRINT2_"), without("Print3").hide("?PRINT3_"),
     without("Print4").hide("?PRINT4_"), without("Print5").hide("?PRINT5_"),
     without("Approve").hide("?APPROVE"), without("Preview").hide("?PREVIEW"),
     without("Create Ret Inv").hide("?CREATERETINV"), without("Allocate").disable("?ALLOCATE")}};

// The format string and columns run in parallel, fifteen of each, so a column must be added or
// moved in both. The last text of each print row is the right it needs, spelled as in kRights, and
// is empty for ?PRINT. Two approve checks are wrapped in lambdas because their functions have
// parameters, while the list calls its checks with none.
const adjustments::DocumentListKind kKind{
    .procedure = "TSalesInvoiceReturn",
    .caption = "AR Sales Return",
    .trans_code = 4,
    .rights = &kRights,
    .other_ref_setting = "OtherRef_AR_SalesReturn",
    .preview_report = "1500013",
    .preview_title = "AR Sales Invoice Return",
    .reprint_caption_id = "1500013R",
    .prints = {{"?PRINT", "1500013", 46, "AR Sales Invoice Return", "1510072", ""},
               {"?PRINT2_", "1500014", 47, "AR Sales Invoice Return 2", "1510073", "Print2"},
               {"?PRINT3_", "1500015", 48, "AR Sales Invoice Return 3", "1510074", "Print3"},
               {"?PRINT4_", "1500016", 49, "AR Sales Invoice Return 4", "1510075", "Print4"},
               {"?PRINT5_", "1500017", 50, "AR Sales Invoice Return 5", "1510076", "Print5"}},
    .post_row = PostList::SalesReturns,
    .form = fSalesInvoiceReturn,
    .approve_checks = {returns::fully_allocated, adjustments::number_not_provisional,
                       [] { return adjustments::extra_fields_set("Sales Return Invoice"); },
                       [] { return returns::header_cost_centres(); }, adjustments::no_statement_allocation},
    .allocate = true,
    .create = adjustments::DocumentListKind::Action{"?CREATERETINV", "Create &Ret Inv",
                                                    [] { Pre_InvoicetoProcess_Ret(); }},
    .system_tab = false,
    .format =
        "10L(2)I|M~V~@n-7@10L(2)I|M~P~@n-7@20L(2)I|M~Pr~@n-7@10L(2)I|M~A~@n-7@35L(2)|M~Entity ID~@s10@"
        "30L(2)|M~Site ID~@s10@45L(2)|M~Date~@d6-@70L(2)|M~No~@s15@80L(2)|M~Manual Ref.~@s25@"
        "70L(2)|M~Other Ref.~@s25@80L(2)|M~Customer Name~@s50@20L(2)|M~Ccy~@s3@70R(2)|M~Net "
        "Amount~@n-25.2@80L(2)|M~Tax Invoice No~@s50@80L(2)|M~Tax Deduction Slip~@s50@",
    .columns = {"RPT:Void_", "RPT:Posted", "RPT:Printed", "RPT:Approved", "RPT:EntityID", "RPT:SiteID",
                "RPT:TrDate", "RPT:TrNo", "RPT:TrManualRef", "RPT:TrManualRef2", "ARC7:CustName",
                "RPT:CurrencyID", "RPT:NetAmt", "RPT:TaxInvoiceNo", "RPT:TaxDeductionSlip"},
    .sorts = 8,
    .locator_picture = "@D10-",
    .insert_before_first_event = true,
    .printed_icon = "~print.ico"};

}  // namespace

// The list's behaviour lives in the shared run_document_list; only what kKind says is particular
// to returns, so a change made there reaches the adjustment lists too.
void TSalesInvoiceReturn() {
    adjustments::run_document_list(kKind);
}

}  // namespace debko
