// document_list.h: the one list of AR documents that credit adjustments,
// debit adjustments and sales returns share: the current period's headers of
// one kind inside the login's ranges, by tab (ordinary or system types), with
// the row states, approve, post and unpost, void, change of number, the five
// print buttons and batch printing, and the edit log of completed deletes.
// What differs between the kinds is the data of a DocumentListKind.
// Declared with the dictionary so each document folder may use it; built in
// adjustments/.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "debko/dict/procedures.h"
#include "runtime/types.h"
#include "suite/dbproc/approval.h"
#include "suite/rights_list.h"

namespace debko::adjustments {

// One of the five print buttons.
struct PrintButton {
    std::string use;        // "?PRINT", "?PRINT2_" ...
    std::string report_id;  // "1500018"
    int form_kind = 0;      // the QZFORM print number, also passed to batch printing
    std::string title;      // "AR Debit Note"
    std::string batch_id;   // "1510077"
    std::string right;      // the rights item that hides it ("Print2"); "" for ?PRINT
};

// A check of approving from the list, on the document in RPT; a failed
// statement raises db::DbError (shown in a stop box).
using ListApproveCheck = std::function<suite::dbproc::MaybeRefusal()>;

struct DocumentListKind {
    std::string procedure;  // the rights name and the error reporter's
    std::string caption;
    rt::SHORT trans_code = 0;
    const suite::RightsList* rights = nullptr;
    std::string other_ref_setting;  // shows "Other Ref." when not 0
    std::string preview_report;     // "Pre&view"
    std::string preview_title;
    std::string reprint_caption_id;   // the caption of ?PRINT for a printed document
    std::vector<PrintButton> prints;  // ?PRINT first
    PostList post_row;
    std::function<void(rt::SHORT)> form;
    std::vector<ListApproveCheck> approve_checks;  // in the order they run
    // What a kind adds: fields carried in each row, settings read at opening,
    // "A&llocate" (TAR_Allocated2 on an approved document not yet allocated
    // from a document) and a button of its own that the period locks.
    std::vector<std::string> carried = {};
    std::function<void()> at_open = {};
    bool allocate = false;
    struct Action {
        std::string use, caption;
        std::function<void()> run;
    };
    std::optional<Action> create = {};
    // Where a kind's window differs from the adjustments': no second tab of
    // the system types, its own columns, the first `sorts` sort entries, the
    // locator's picture, and "Insert" disabled by any event of the list.
    bool system_tab = true;
    std::string format = {};  // "" the adjustments' columns
    std::vector<std::string> columns = {};
    size_t sorts = 10;
    std::string locator_picture = "@s200";
    bool insert_before_first_event = false;
    std::string printed_icon = "~Print.ico";  // the "Pr" column's icon for a printed document
};

// Runs the list of a kind (its window built once per kind).
void run_document_list(const DocumentListKind& kind);

// The list's fixed filter for a tab value (0 ordinary types, 1 system types).
// Tab -1: no tabs, the type's system flag is not asked.
std::string document_filter(rt::SHORT trans_code, int tab);

// The approve checks of an adjustment, on the document in RPT, each by its
// own statement: schedule present and total, number, cost centre "0",
// required extra fields (of the kind's name), cost-centre total, amounts.
suite::dbproc::MaybeRefusal schedule_present();
suite::dbproc::MaybeRefusal schedule_total();
suite::dbproc::MaybeRefusal number_not_provisional();
suite::dbproc::MaybeRefusal no_default_cost_centre();
suite::dbproc::MaybeRefusal extra_fields_set(const std::string& kind_name);
suite::dbproc::MaybeRefusal cost_centre_total();
// The same check with the message of the kind.
suite::dbproc::MaybeRefusal cost_centre_refusal(const std::string& message);
// The allocation check of a document that pays by its number: with
// Glo:ARMustAllocateAdj 1 always, with 0 once it has an allocation row, the
// allocated total must be the net amount to the cent.
suite::dbproc::MaybeRefusal allocated_in_full();
// An approved document allocated from a customer statement cannot be unapproved.
suite::dbproc::MaybeRefusal no_statement_allocation();
// Whether the document's number has an allocation made from a document.
bool allocated_from_document(std::string_view trno);
suite::dbproc::MaybeRefusal amounts_not_zero();

}  // namespace debko::adjustments
