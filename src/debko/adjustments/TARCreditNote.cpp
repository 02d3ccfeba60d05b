// TARCreditNote.cpp: the list of AR credit adjustments (TransCode 34) of the
// current period. Opened by the host's menu; opens fCreditNote, ChangeTRNo_AR,
// PostBatch, ARBatchPrint, TAR_Allocated2 and Pre_CreateARCRAdj. Writes the
// void flag, the changing login, the login's approver row and the edit log of
// completed deletes.
#include "debko/adjustments/adjustments.h"
#include "debko/adjustments/document_list.h"
#include "runtime/numtext.h"
#include "suite/config.h"
#include "suite/globals.h"

namespace debko {

namespace {

using suite::without;

// Each right named in a rule is spelled exactly as in the bar-separated string, so a rename has to
// be made in both places. Access, Print, Restrict ChangeNo and Price have no rule here, so this
// table ties no control to them.
const suite::RightsList kRights{
    "TARCreditNote",
    "Access|Insert|Change|Delete|Post/Unpost|Print|Restrict ChangeNo|Void||Print2|Print3|Print4|Print5|"
    "Approve|Price|Preview|Create CR Adj|Reprint||||||||||||||",
    {without("Insert").disable("?INSERT"), without("Change").disable("?CHANGE"),
     without("Delete").disable("?DELETE"), without("Post/Unpost").hide("?POST"),
     without("Void").hide("?VOID"), without("Print2").hide("?PRINT2_"), without("Print3").hide("?PRINT3_"),
     without("Print4").hide("?PRINT4_"), without("Print5").hide("?PRINT5_"),
     without("Approve").hide("?APPROVE"), without("Preview").hide("?PREVIEW"),
     without("Create CR Adj").hide("?CREATECRADJ"), without("Reprint").hide("?GROUPREPRINT")}};

// The last text of each print row names the right from kRights that goes with its button; the
// first row leaves it blank. Unlike the debit list, the checks ask for full allocation and for no
// statement allocation instead of a payment schedule. Checks that need an argument are wrapped in
// a lambda, so each entry can be called without one.
const adjustments::DocumentListKind kKind{
    .procedure = "TARCreditNote",
    .caption = "AR Credit Adjusment",
    .trans_code = 34,
    .rights = &kRights,
    .other_ref_setting = "OtherRef_AR_CreditAdjustment",
    .preview_report = "1500023",
    .preview_title = "AR Credit Note",
    .reprint_caption_id = "1500023R",
    .prints = {{"?PRINT", "1500023", 76, "AR Credit Note", "1510082", ""},
               {"?PRINT2_", "1500024", 77, "AR Credit Note 2", "1510083", "Print2"},
               {"?PRINT3_", "1500025", 78, "AR Credit Note 3", "1510084", "Print3"},
               {"?PRINT4_", "1500026", 79, "AR Credit Note 4", "1510085", "Print4"},
               {"?PRINT5_", "1500027", 80, "AR Credit Note 5", "1510086", "Print5"}},
    .post_row = PostList::CreditAdjustments,
    .form = fCreditNote,
    .approve_checks = {[] { return adjustments::extra_fields_set("AR Credit Adjustment"); },
                       adjustments::allocated_in_full, adjustments::number_not_provisional,
                       adjustments::no_default_cost_centre,
                       [] { return adjustments::cost_centre_refusal("Cost Center total must be same with detail amount"); },
                       adjustments::no_statement_allocation, adjustments::amounts_not_zero},
    .carried = {"RPT:PriceID", "RPT:CustSellTo"},
    .at_open =
        [] {
            // Being inside a lambda, the setting is read when the lambda is called, not while this
            // constant is built at program start. The text becomes a number, with "0" passed as
            // the default.
            Glo::ARMustAllocateAdj() =
                static_cast<rt::SHORT>(rt::text_to_int(suite::GETCONFIG("AR_MustAllocateAdj", "G", "G", "0")));
        },
    .allocate = true,
    .create = adjustments::DocumentListKind::Action{"?CREATECRADJ", "&Create CR Adj", [] { Pre_CreateARCRAdj(); }}};

}  // namespace

void TARCreditNote() {
    // TARDebitNote runs the same function with its own table, so a change to the shared function
    // reaches both lists, while a change to kKind stays here.
    adjustments::run_document_list(kKind);
}

}  // namespace debko
