// UpdateCollectionSheet.cpp: the sheet form of one collection run ("Update the
// ARCollection File"): its day to collect and its lines, added, changed and
// deleted one by one through fCollectionDtl.
// Opened by the host with a request; "Access" of "Collection Sheet" opens it.
// Writes ARCOLLECTION (a new run's row from the moment the form opens); the
// line form writes the lines.
#include <string>

#include "db/connection.h"
#include "debko/collection/collection.h"
#include "debko/collection/sheet_rights.h"
#include "debko/dict/tables.h"
#include "runtime/date.h"
#include "suite/form_procedure.h"
#include "suite/globals.h"
#include "suite/request.h"
#include "suite/vxmsql1.h"

namespace debko {

namespace {

// Edits one run whose header lives in the ARC1 buffer, with its lines shown in a database-driven
// list below the date. The constructor does all the list's layout first. On an insert, the prime
// step then fills the new header. The open step comes last, because the list's filter needs the
// run's number, which a new run has only once its reserved row is read back.
constexpr const char* kLines = "?LinesList";

// The order of the nine columns in the list's format is a contract with the ADDQUEUEFIELD numbers
// in the constructor: moving a column here means renumbering there.
const rt::WindowDef kWindow{
    .label = "P1$FORMWINDOW",
    .caption = "Update the ARCollection File",
    .controls = {
        rt::sheet("?CurrentTab",
                  {rt::tab("General", {rt::prompt("DayToCollect:", "?ARC1:CollectionDate:Prompt"),
                                       rt::entry("?ARC1:CollectionDate", "@d6-"),
                                       rt::list(kLines,
                                                "100L(2)|M~Collector~@s25@45L(2)|M~Status~@s10@"
                                                "65L(2)|M~Invoice No~@s15@20L(2)|M~Currency ID~@s3@"
                                                "60R(2)|M~Amount~L@n-25.2@65L(2)|M~Result Status~@s15@"
                                                "65L(2)|M~Receipt No~@s15@200L(2)|M~Remarks~@s50@"
                                                "50R(2)|M~Return Date~L@d6-@"),
                                       rt::button("?Insert", "ADD"), rt::button("?Change", "Edit"),
                                       rt::button("?Delete", "Delete")})}),
        rt::button("?OK", "OK"), rt::button("?Cancel", "E&xit"), rt::button("?Help", "Help")}};

// The quick form uses the same kCollectionSheetRights object, so a change of rights for this
// window reaches that one as well.
const suite::FormWindow kForm{.window = &kWindow,
                              .table = &ARCOLLECTION,
                              .tables = {&ARCOLLECTIONDTL, &VARCOLLECTIONDTL, &ARCOLLECTOR},
                              .history = {"?ARC1:CollectionDate"},
                              .rights = &kCollectionSheetRights};

class SheetForm : public suite::FormProcedure {
  public:
    SheetForm() : FormProcedure(kForm, "UpdateCollectionSheet") {
        lines_.INIT("SQL1", "UpdateCollectionSheet");
        lines_.SETVIEW(ARCOLLECTIONDTL);
        lines_.SETLIST(number_of(kLines));
        // Four fields pair a line with its row in the view. Without SchNo, two schedules of one
        // invoice would each match the other's row and show up twice.
        lines_.ADDRELATION(VARCOLLECTIONDTL, {{"vAR6:siteId", "ARC14:SiteID"},
                                              {"vAR6:sys", "ARC14:Sys"},
                                              {"vAR6:InvoiceNo", "ARC14:InvoiceNo"},
                                              {"vAR6:SchNo", "ARC14:SchNo"}});
        lines_.ADDRELATION(ARCOLLECTOR, {{"ARCL:CollectorID", "ARC14:CollectorID"}});
        // Each number is the column's place in kWindow's format: 1 is Collector, 5 is Amount, 9 is
        // Return Date.
        lines_.ADDQUEUEFIELD(1, "ARCL:Name_");
        lines_.ADDQUEUEFIELD(2, "vAR6:CollStatusDesc");
        lines_.ADDQUEUEFIELD(3, "ARC14:InvoiceNo");
        lines_.ADDQUEUEFIELD(4, "vAR6:CurrencyID");
        lines_.ADDQUEUEFIELD(5, "vAR6:Amount");
        lines_.ADDQUEUEFIELD(6, "vAR6:ResultStatusDesc");
        lines_.ADDQUEUEFIELD(7, "ARC14:ReceiptNo");
        lines_.ADDQUEUEFIELD(8, "ARC14:Remarks");
        lines_.ADDQUEUEFIELD(9, "ARC14:ReturnDate");
        lines_.SAVEBROWSEFORMAT(0);
        // Insert and Delete get a keyboard key besides their button, while Change passes 0 in that
        // place.
        lines_.INITUPDATE(number_of("?Insert"), rt::key::Insert, number_of("?Change"), 0,
                          number_of("?Delete"), rt::key::Delete);
        lines_.set_form(fCollectionDtl);
        ADDITEM(lines_);
        // Site and entity come from the session's globals. Sys is left alone here, since the
        // number is the database's to give.
        on_prime([] {
            ARC1.SiteID = Glo::CurrentSiteID().get();
            ARC1.EntityID = Glo::CurrentEntityID().get();
            // The workstation's date, where the run form takes the server's.
            ARC1.CollectionDate = rt::today();
        });
        on_open([this](FormProcedure&) {
            if (request == suite::InsertRecord) {
                // Read back the reserved row with the order number the database gave it.
                rt::LONG date = ARC1.CollectionDate;
                // The fetch loads the stored row over ARC1, so the primed date is held aside
                // before it and put back after it.
                ARCOLLECTION.fetch("PK");
                ARC1.CollectionDate = date;
                window().display();
            }
            caption_insert += "  (New)";
            // Site HQ with run 12 gives a change caption ending in "  (HQ 12)".
            caption_change += "  (" + ARC1.SiteID.str() + " " + std::to_string(ARC1.Sys) + ")";
            window().names().bind("ARC1:Sys", &ARC1.Sys);
            // This must come after the fetch above, or a new run's list would be filtered on a
            // number it does not have yet.
            lines_.SETGLOBALFILTER("ARC14.SiteID = " + db::quote(ARC1.SiteID.view()) +
                                   " AND ARC14.Sys = " + std::to_string(ARC1.Sys));
            // A view request closes the three line buttons, and the list itself stays open for
            // reading.
            if (request == suite::ViewRecord)
                for (const char* b : {"?Insert", "?Change", "?Delete"}) window()[b].disable();
        });
    }

  private:
    // It is laid out in the constructor but gets its filter in the open step, so it has no run to
    // show before then.
    suite::VXMSQL1 lines_;
};

}  // namespace

// The form object lasts for one call. What outlives it is the shared ARC1 buffer and the stored
// rows.
void UpdateCollectionSheet() {
    SheetForm form;
    form.run();
}

}  // namespace debko
