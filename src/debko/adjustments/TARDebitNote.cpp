// TARDebitNote.cpp: the list of AR debit adjustments (TransCode 13) of the
// current period. Opened by the host's menu; opens fDebitNote, ChangeTRNo_AR,
// PostBatch and ARBatchPrint. Writes the void flag, the changing login, the
// login's approver row and the edit log of completed deletes.
#include "debko/adjustments/adjustments.h"
#include "debko/adjustments/document_list.h"

namespace debko {

namespace {

using suite::without;

const suite::RightsList kRights{
    "TARDebitNote",
    "Access|Insert|Change|Delete|Post/Unpost||Print|Restrict "
    "ChangeNo|Void||Print2|Print3|Print4|Print5|Approve|"
    "Price|Preview|Reprint||||||||||||||",
    {without("Insert").disable("?INSERT"), without("Change").disable("?CHANGE"),
     without("Delete").disable("?DELETE"), without("Post/Unpost").hide("?POST"),
     without("Void").hide("?VOID"), without("Print2").hide("?PRINT2_"), without("Print3").hide("?PRINT3_"),
     without("Print4").hide("?PRINT4_"), without("Print5").hide("?PRINT5_"),
     without("Approve").hide("?APPROVE"), without("Preview").hide("?PREVIEW")}};

const adjustments::DocumentListKind kKind{
    .procedure = "TARDebitNote",
    .caption = "AR Debit Adjusment",
    .trans_code = 13,
    .rights = &kRights,
    .other_ref_setting = "OtherRef_AR_DebitAdjustment",
    .preview_report = "1500018",
    .preview_title = "AR Debit Note",
    .reprint_caption_id = "1500018R",
    .prints = {{"?PRINT", "1500018", 71, "AR Debit Note", "1510077", ""},
               {"?PRINT2_", "1500019", 72, "AR Debit Note 2", "1510078", "Print2"},
               {"?PRINT3_", "1500020", 73, "AR Debit Note 3", "1510079", "Print3"},
               {"?PRINT4_", "1500021", 74, "AR Debit Note 4", "1510080", "Print4"},
               {"?PRINT5_", "1500022", 75, "AR Debit Note 5", "1510081", "Print5"}},
    .post_row = PostList::DebitAdjustments,
    .form = fDebitNote,
    .approve_checks = {adjustments::schedule_present, adjustments::schedule_total,
                       adjustments::number_not_provisional, adjustments::no_default_cost_centre,
                       [] { return adjustments::extra_fields_set("AR Debit Adjustment"); },
                       adjustments::cost_centre_total, adjustments::amounts_not_zero}};

}  // namespace

void TARDebitNote() {
    adjustments::run_document_list(kKind);
}

}  // namespace debko
