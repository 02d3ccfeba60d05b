// fInvoiceDtl.cpp: the update form of one line of an AR sales invoice (RPTRANSDTL).
// Opened by the invoice form's line list for insert, change, delete and view, on the
// line in RPT4 and the invoice in RPT. Writes the line (its tax rows at once, while
// it is edited), the header's Changed_by and a change log of "N" lines.
#include <string>

#include "appframe/errors.h"
#include "appframe/filemanager.h"
#include "db/connection.h"
#include "debko/dict/procedures.h"
#include "debko/invoice/line_extra_fields.h"
#include "debko/invoice/line_form.h"
#include "runtime/message.h"
#include "runtime/numtext.h"
#include "runtime/strings.h"
#include "suite/GETDETAILAPPROVED.h"
#include "suite/config.h"
#include "suite/globals.h"
#include "suite/request.h"
#include "suite/rights_list.h"
#include "suite/sqltext.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {

namespace lf = line_fields;
using suite::Check;

// Each entry ties a right to the controls it governs. A without() entry acts when the user lacks
// the right; the with() entry for "Restrict Rounding" works the other way round, since holding it
// takes the rounding field away. ShowPrice and EnablePrice both act on ?PriceGroup, one hiding it
// and the other disabling it, and the Change Price button sits inside that group. The control
// names must match those in kWindow.
const suite::RightsList kRights{
    "fInvoiceDtl",
    "Access||DiscPct||ShowPrice|ExtraField|UnitID|ChangePrice|EnablePrice|LineType|Description|Restrict "
    "Rounding|UseOrder|Tax Detail|Insert Remarks|Change Remarks|Delete Remarks|Additional "
    "Remarks||||||||||||||",
    {suite::without("DiscPct").disable("?RPT4:DiscPct_").disable("?PctGroup").disable("?RPT4:DiscAmt"),
     suite::without("ShowPrice").hide("?PriceGroup"),
     suite::without("ExtraField")
         .disable("?ExtraFront")
         .disable("?ExtraTabGroup")
         .disable("?EditExtraFields"),
     suite::without("UnitID").disable("?UnitGroup"), suite::without("ChangePrice").disable("?ChangePrice"),
     suite::without("EnablePrice").disable("?PriceGroup"),
     suite::without("LineType").disable("?LineTypeGroup"),
     suite::without("Description").disable("?DescriptionGroup"),
     suite::with("Restrict Rounding").hide("?RPT4:Rounding").hide("?RPT4:Rounding:Prompt").level3(),
     suite::without("UseOrder").disable("?UseOrderGroup"), suite::without("Tax Detail").hide("?TaxDetails"),
     suite::without("Insert Remarks").hide("?InsertRemark"),
     suite::without("Change Remarks").hide("?ChangeRemark"),
     suite::without("Delete Remarks").hide("?DeleteRemark"),
     suite::without("Additional Remarks").hide("?TabRemarks")}};

// The extra fields in both places: "front" on the first tab, else on their tab.
std::string extra_use(const char* what, int n, bool front) {
    // The index counts from 0 and the control names from 1, so extra_use("Caption", 0, true) gives
    // "?FRONT:Caption1" and the same call with false gives "?Caption1". The constructor and
    // extra_field_states() build their names here too, so a change of pattern reaches them all.
    return std::string(front ? "?FRONT:" : "?") + what + std::to_string(n + 1);
}

// Builds one extra field for one of its two places. The control names must differ between the
// places because both copies live in the same window.
rt::ControlDef extra_group(int n, bool front) {
    // The number field has the fixed name Numeric1; a text field takes its index plus one, so
    // index 2 on the front gives "?FRONT:String3".
    std::string entry = n == lf::kNumber ? (front ? "?FRONT:Numeric1" : "?RPT4:Numeric1")
                                         : (front ? "?FRONT:String" : "?RPT4:String") + std::to_string(n + 1);
    std::vector<rt::ControlDef> inner{rt::string(extra_use("Caption", n, front), "@s25")};
    if (n == lf::kNumber) {
        inner.push_back(rt::entry(entry, "@n-25.4"));
    } else {
        inner.push_back(rt::entry(entry, "@s80"));
        inner.push_back(rt::button(extra_use("Lookup", n, front), "..."));
        // The description of a listed value is shown on the tab copy alone, which is why the
        // constructor binds extra_desc just for that copy.
        if (!front) inner.push_back(rt::string(extra_use("Desc", n, front), "@s60"));
    }
    return rt::group(extra_use("EFGroup", n, front), "", std::move(inner));
}

// Called twice by kWindow, once for each place; extra_field_states() later decides which set the
// user sees.
std::vector<rt::ControlDef> extra_groups(bool front) {
    std::vector<rt::ControlDef> v;
    for (int n = 0; n < lf::kCount; ++n) v.push_back(extra_group(n, front));
    return v;
}

// Entries named "?RPT4:..." carry the name of the line's field, while the others, such as ?LOC:
// and ?FRONT:, get their variables from the constructor's bind calls. What is declared hidden or
// disabled here is the starting state: change_states() opens ?UseOrderGroup, ?AdvOrderGroup and
// ?EditExtraFields when the line calls for it. The pictures of the unit price and the quantities
// are replaced in opened().
const rt::WindowDef kWindow{
    .label = "P1$FORMWINDOW",
    .caption = "Update Invoice Detail",
    .controls = {
        rt::sheet(
            "?SHEET1",
            {rt::tab(
                 "General",
                 {rt::prompt("Order No:", "?RPT4:OrderNo:Prompt"),
                  rt::entry("?RPT4:OrderNo", "@s15"),
                  rt::prompt("Order Line No:", "?RPT4:OrderLineNo:Prompt"),
                  rt::entry("?RPT4:OrderLineNo", "@n_10").readonly(),
                  rt::group("?LineTypeGroup", "",
                            {rt::prompt("Line Type:", "?RPT4:LineType:Prompt"),
                             rt::drop_list("?RPT4:LineType", "", "Normal|#N|Trailer|#T")}),
                  rt::prompt("Item ID:", "?RPT4:ItemID:Prompt"),
                  rt::entry("?RPT4:ItemID", "@s30"),
                  rt::button("?LookupItem", "..."),
                  rt::prompt("Location ID:", "?RPT4:LocationID:Prompt"),
                  rt::entry("?RPT4:LocationID", "@s10"),
                  rt::button("?LookupLocation", "..."),
                  rt::string("?LOC:LocationDesc", "@s50"),
                  rt::group("?DescriptionGroup", "",
                            {rt::prompt("Description:", "?RPT4:Description:Prompt"),
                             rt::entry("?RPT4:Description", "@s100")}),
                  rt::prompt("Qty", "?RPT4:QT:Prompt"),
                  rt::entry("?RPT4:QT", "@n-25.2"),
                  rt::group("?UnitGroup", "",
                            {rt::prompt("Unit ID:", "?RPT4:UnitID:Prompt"),
                             rt::drop_list("?RPT4:UnitID", "20L(2)|M~Unit ID~@s5@"),
                             rt::button("?ChangeQty", "Change Qty")}),
                  rt::prompt("Inv Qty:", "?RPT4:Qty:Prompt"),
                  rt::entry("?RPT4:Qty", "@n-25.2").readonly(),
                  rt::string("?LOC:QtyUnit", "@s10"),
                  rt::prompt("Secondary Qty:", "?RPT4:Qty2:Prompt"),
                  rt::entry("?RPT4:Qty2", "@n-25.2"),
                  rt::string("?LOC:Qty2Unit", "@s10"),
                  rt::group("?PriceGroup", "",
                            {rt::string("?RPT:CurrencyID", "@s3"),
                             rt::prompt("Unit Price:", "?RPT4:UnitPrice:Prompt"),
                             rt::entry("?RPT4:UnitPrice", "@n-25.2"),
                             rt::button("?ChangePrice", "Change Price")}),
                  rt::prompt("Gross Amount:", "?RPT4:GrossAmt:Prompt"),
                  rt::entry("?RPT4:GrossAmt", "@n-25.2").readonly(),
                  rt::string("?RPT:CurrencyID:2", "@s3"),
                  rt::group("?UseOrderGroup", "", {rt::check("?LOC:UseOrderAdvance", "Use Order")}).hidden(),
                  rt::group("?AdvOrderGroup", "",
                            {rt::entry("?AdvOrderNo", "@s15"), rt::button("?LookupOrder", "...")})
                      .hidden(),
                  rt::check("?RPT4:DiscPct_", " Use Discount Percentage:"),
                  rt::group("?PctGroup", "",
                            {rt::entry("?RPT4:DiscPct", "@N6.2"), rt::entry("?RPT4:DiscPct2", "@N6.2"),
                             rt::entry("?RPT4:DiscPct3", "@N6.2"), rt::entry("?RPT4:DiscPct4", "@N6.2"),
                             rt::entry("?RPT4:DiscPct5", "@N6.2")}),
                  rt::prompt("Disc. Amount:", "?RPT4:DiscAmt:Prompt"),
                  rt::entry("?RPT4:DiscAmt", "@n-25.2"),
                  rt::prompt("Invoice Disc Amt:", "?RPT4:InvDiscAmt:Prompt"),
                  rt::entry("?RPT4:InvDiscAmt", "@n-25.2").readonly(),
                  rt::prompt("Taxable:", "?RPT4:Taxable:Prompt"),
                  rt::entry("?RPT4:Taxable", "@n-25.2").readonly(),
                  rt::prompt("Tax Amount:", "?RPT4:TaxAmt:Prompt"),
                  rt::entry("?RPT4:TaxAmt", "@n-25.2").readonly(),
                  rt::button("?TaxDetails", "Tax &Details"),
                  rt::prompt("Rounding:", "?RPT4:Rounding:Prompt"),
                  rt::entry("?RPT4:Rounding", "@n-10.2"),
                  rt::prompt("Net Amt:", "?RPT4:NetAmt:Prompt"),
                  rt::entry("?RPT4:NetAmt", "@n-25.2").readonly(),
                  rt::prompt("Remarks:", "?RPT4:Remarks:Prompt"),
                  rt::entry("?RPT4:Remarks", "@s100"),
                  rt::group("?ExtraFront", "", extra_groups(true))},
                 "?TabGeneral"),
             rt::tab(
                 "Volume",
                 {rt::prompt("Length :", "?RPT4:Length_:Prompt"), rt::entry("?RPT4:Length_", "@n25.4"),
                  rt::prompt("Width :", "?RPT4:Width_:Prompt"), rt::entry("?RPT4:Width_", "@n25.4"),
                  rt::prompt("Height:", "?RPT4:Height:Prompt"), rt::entry("?RPT4:Height", "@n25.4"),
                  rt::prompt("Diameter:", "?RPT4:Diameter:Prompt"), rt::entry("?RPT4:Diameter", "@n25.4")},
                 "?TabVolume"),
             rt::tab("Extra Fields", {rt::group("?ExtraTabGroup", "", extra_groups(false))}, "?TabExtra"),
             rt::tab("Additional Remarks",
                     {rt::list("?RemarksList", "30R(2)|M~No~@n_10@200L(2)|M~Remarks~@s255@").rows(8),
                      rt::button("?InsertRemark", "&Insert"), rt::button("?ChangeRemark", "&Change"),
                      rt::button("?DeleteRemark", "&Delete")},
                     "?TabRemarks")}),
        rt::button("?EditExtraFields", "Edit Extra Fields").disabled(), rt::button("?OK", "OK"),
        rt::button("?Cancel", "Cancel")}};

// Ties the window, the line table, the related tables and the rights together for FormProcedure.
// The controls under history are given by name, so renaming one in kWindow means renaming it here
// as well.
const suite::FormWindow kForm{
    .window = &kWindow,
    .table = &RPTRANSDTL,
    .tables = {&DUMMYTOTALS, &INGLGROUP,   &INITEM,        &INLOCATION,
               &INPRICELIST, &INTAXDETAIL, &INUNITSETDTL,  &QZADDITIONALREMARKSDETAIL,
               &QZDETAIL1,   &QZDETAIL2,   &QZDETAIL3,     &QZDETAIL4,
               &QZSETUP,     &RPTRANSHDR,  &RPTRANSTAXDTL, &VORDERTOADVANCE,
               &INTAXGROUP,  &QZTAXTYPE,   &INITEMBALANCE, &VINITEMBALANCE,
               &INWAREHOUSE, &QZPROJECTS,  &QZPERIOD,      &VSO_OUTSTANDING2,
               &PSTRANSHDR,  &PSTRANSDTL,  &INTRANSHDR,    &INTRANSDTL},
    .history = {"?RPT4:OrderNo",    "?RPT4:OrderLineNo", "?RPT4:LineType",  "?RPT4:ItemID",
                "?RPT4:LocationID", "?RPT4:Description", "?RPT4:QT",        "?RPT4:Qty",
                "?RPT4:Qty2",       "?RPT4:UnitID",      "?RPT4:UnitPrice", "?RPT4:DiscPct_",
                "?RPT4:DiscPct",    "?RPT4:DiscPct2",    "?RPT4:DiscPct3",  "?RPT4:DiscPct4",
                "?RPT4:DiscPct5",   "?RPT4:GrossAmt",    "?RPT4:DiscAmt",   "?RPT4:InvDiscAmt",
                "?RPT4:Taxable",    "?RPT4:TaxAmt",      "?RPT4:Rounding",  "?RPT4:NetAmt",
                "?RPT4:Remarks",    "?RPT4:String1",     "?RPT4:String2",   "?RPT4:String3",
                "?RPT4:String4",    "?RPT4:Numeric1",    "?RPT4:Length_",   "?RPT4:Width_",
                "?RPT4:Height",     "?RPT4:Diameter"},
    .first_field = "?RPT4:ItemID",
    .rights = &kRights};

// Clips trailing blanks before the text goes to SQL as a parameter, so that padding takes no part
// in the comparison.
rt::Value text(std::string_view s) {
    return rt::Value::from_text(std::string(rt::clip(s)));
}

// The header cannot take changes of its lines: approved, void, in a closed
// period, or its details approved.
bool header_locked() {
    // The period tested is the current one from the globals, not the period of the invoice. The
    // fetch moves the QZP record, so a caller can't count on its earlier content. A period that
    // isn't found counts as open.
    QZP.PeriodID = Glo::CurrentPeriod().get();
    bool closed = QZPERIOD.fetch("KEY1") && (QZP.ARStatus == 1 || QZP.ARStatus == 2);
    // The call to GETDETAILAPPROVED stands last, so it is made just when the header's own flags
    // and the period have not already settled the answer.
    return RPT.Approved == 1 || closed || RPT.Void_ == 1 ||
           suite::GETDETAILAPPROVED(RPT.SiteID.view(), RPT.Sys, "RP") == 1;
}

}  // namespace

// Sets up everything that doesn't depend on the line's content: bindings, the remarks list, the
// unit list, pickers and hooks. What depends on the line waits for opened(). CustPriceID is
// clipped here so that the empty() test there also holds for a price ID of blanks.
LineForm::LineForm(rt::SHORT header_request, rt::SHORT use_order, rt::SHORT source_locked,
                   std::string cust_price_id)
    : FormProcedure(kForm, "fInvoiceDtl"),
      HeaderRequest(header_request),
      UseOrder(use_order),
      SourceLocked(source_locked),
      CustPriceID(rt::clip(cust_price_id)),
      tax_rows_(af::connection()) {
    rt::Window& w = window();
    w.bind("?LOC:QtyUnit", &qty_unit_text);
    w.bind("?LOC:Qty2Unit", &qty2_unit_text);
    w.bind("?LOC:LocationDesc", &location_desc);
    w.bind("?LOC:UseOrderAdvance", &use_order_advance);
    // This entry and ?RPT4:OrderNo show the same field, so an order chosen for an advance is
    // stored as the line's order number.
    w.bind("?AdvOrderNo", &RPT4.OrderNo);
    w.bind("?RPT:CurrencyID", &RPT.CurrencyID);
    w.bind("?RPT:CurrencyID:2", &RPT.CurrencyID);
    // Both places share one caption string per field, so extra_field_states() has to set it once.
    // The text fields are the indexes 0 to 3; the number field is bound after the loop because its
    // control has a different name.
    for (int n = 0; n < lf::kCount; ++n) {
        w.bind(extra_use("Caption", n, true), &extra_caption[n]);
        w.bind(extra_use("Caption", n, false), &extra_caption[n]);
        if (n < 4) {
            // The front entry is bound to the field's own storage, so there is no second copy of
            // the value to keep in step with the tab.
            w.bind("?FRONT:String" + std::to_string(n + 1), &lf::value_of(n));
            w.bind(extra_use("Desc", n, false), &extra_desc[n]);
        }
    }
    w.bind("?FRONT:Numeric1", &RPT4.Numeric1);

    // The rights table hides the remark buttons; these guards put the same three rights on the
    // insert, change and delete requests themselves. The pointer is tested because a form may have
    // no declared rights.
    if (suite::FrameRights* r = declared_rights()) {
        r->guard(suite::InsertRecord, "Insert Remarks");
        r->guard(suite::ChangeRecord, "Change Remarks");
        r->guard(suite::DeleteRecord, "Delete Remarks");
    }

    // Remarks are listed from their own table. Columns 1 and 2 match the two columns in the format
    // of ?RemarksList; the fields added with column 0 are carried in the queue without being
    // displayed, so that a row keeps the key of its line.
    remarks_.INIT("SQL10", "fInvoiceDtl");
    remarks_.SETVIEW(QZADDITIONALREMARKSDETAIL);
    remarks_.SETLIST(number_of("?RemarksList"));
    remarks_.ADDQUEUEFIELD(1, "QZAD:Number");
    remarks_.ADDQUEUEFIELD(2, "QZAD:Remarks");
    remarks_.ADDQUEUEFIELD(0, "QZAD:SiteID");
    remarks_.ADDQUEUEFIELD(0, "QZAD:Sys");
    remarks_.ADDQUEUEFIELD(0, "QZAD:LineNo");
    remarks_.ADDQUEUEFIELD(0, "QZAD:App");
    remarks_.SAVEBROWSEFORMAT(0);
    // Insert and Delete also work from the keyboard; Change is given 0 and so has no key of its
    // own here.
    remarks_.INITUPDATE(number_of("?InsertRemark"), rt::key::Insert, number_of("?ChangeRemark"), 0,
                        number_of("?DeleteRemark"), rt::key::Delete);
    remarks_.set_form(fARAddRemarksDtl);
    ADDITEM(remarks_);

    // Choosing a unit copies INU3:UnitID into RPT4.UnitID. No filter is set here, because the unit
    // set is known only once unit_choices() runs for an item.
    units_.INIT(number_of("?RPT4:UnitID"), INUNITSETDTL);
    units_.SETORDER("PK");
    units_.ADDFIELD("INU3:UnitID");
    units_.ADDUPDATEFIELD("INU3:UnitID", &RPT4.UnitID);
    ADDITEM(units_);

    picker(1, [] { CHOOSEITEMSERVICE(); });
    picker(2, [] { SelectRPLocation(); });
    picker(3, [] { SelectOrderToAdvance(); });
    // Numbers 4 to 7 and 8 to 11 lead to the same four pickers, so field index 2 is reached by
    // both 6 and 10. The index is captured by value because the lambda runs long after the loop
    // has ended.
    for (int n = 0; n < 4; ++n) {
        picker(4 + n, [n] { lf::run_picker(n); });
        picker(8 + n, [n] { lf::run_picker(n); });
    }

    // The line form asks before its delete and stamps the header.
    ask_before_delete = false;
    // Delete is the one request that is checked here; the others pass straight on. A result other
    // than ok from confirm_delete() keeps the delete from going ahead.
    on_request([this] {
        if (request == suite::DeleteRecord) return confirm_delete();
        return Check::ok();
    });
    // A new line takes its key parts, transaction code and period from the header, so RPT must
    // hold the invoice before the form is run. The line type "T" is the "Trailer" choice of the
    // drop list, and insert_states() disables that list. LineNo is not set here.
    on_prime([] {
        RPT4.SiteID = RPT.SiteID;
        RPT4.Sys = RPT.Sys;
        RPT4.TransCode = RPT.TransCode;
        RPT4.PeriodID = RPT.PeriodID;
        RPT4.LineType = "T";
        RPT4.ProjectID = Glo::DEFAULTPROJECTID().get();
    });
    on_open([this](FormProcedure&) { opened(); });
    declare_rules();
}

// Publishes the key of the current line for procedures that read it from the globals.
// remarks_states() takes the App part of its filter from here, so this has to run before it.
void LineForm::set_globals() {
    Glo::SITEID() = RPT4.SiteID.str();
    Glo::SYS() = RPT4.Sys;
    Glo::LINENO() = RPT4.LineNo;
    Glo::APP() = "RP";
}

// The globals are renewed before each event, since a procedure opened from this form may have left
// its own values in them. After a saved line in batch mode they are set a second time, because
// RPT4 then holds the next line with a new LineNo.
int LineForm::TAKEEVENT() {
    set_globals();
    int r = FormProcedure::TAKEEVENT();
    if (next_line_) {
        // Cleared before the work, so that one saved line prepares one new line and later events
        // don't blank the entry again.
        next_line_ = false;
        set_globals();
        prepare_next();
    }
    return r;
}

// The globals come first because the frame's reset may refresh lists that depend on the line's
// key.
void LineForm::RESET(rt::BYTE force) {
    set_globals();
    FormProcedure::RESET(force);
}

// A line is discounted either by percentages or by an amount. With DiscPct_ at 1 the five
// percentages are open and the amount is closed; with any other value it is the reverse.
void LineForm::discount_mode_states() {
    bool pct = RPT4.DiscPct_ == 1;
    c("?PctGroup").disable(!pct);
    c("?RPT4:DiscAmt").disable(pct);
}

// Runs once the form is open. The order matters: the globals come first, then the states for the
// request, which load the item and location, then the extra fields and remarks, and the window is
// displayed at the end.
void LineForm::opened() {
    set_globals();
    rt::Window& w = window();
    keep_price = 0;
    price_version = 0;
    if (!CustPriceID.empty()) {
        suite::SqlReply q;
        // Finds the lowest version of the customer's sales price list that is not on hold and
        // covers the invoice date, both end dates included. TrDate is passed twice, once for each
        // end. COALESCE turns "no such version" into 0, the value price_version also keeps when
        // there is no price ID or the query fails.
        if (!q.send(
                "SELECT COALESCE(MIN(VersionNo), 0) FROM DBA.INPriceMaster WHERE PriceID = ? AND Hold_ = 0 "
                "AND FromDate <= ? AND ToDate >= ? AND SP = 'S'",
                {text(CustPriceID), rt::Value::from_date(RPT.TrDate), rt::Value::from_date(RPT.TrDate)}))
            rt::message(af::FILEERROR(), "File Error", rt::Icon::Hand);
        else if (q.next())
            price_version = DUM.LongResult;
    }
    c("?TaxDetails").disable(rt::clip(RPT.TaxCalc.view()) == "N");
    // The pictures in kWindow are defaults; here prices and quantities get four or two decimals,
    // each by its own setting. A new quantity entry has to join the list below to follow the
    // setting.
    std::string price_pic = Glo::ARPicturePrice().get() == 4 ? "@n-25.4" : "@n-25.2";
    c("?RPT4:UnitPrice").set_picture(price_pic);
    std::string qty_pic = suite::GETCONFIG("AR_QtyFormat4", "G", "G", "2") == "4" ? "@n-25.4" : "@n-25.2";
    for (const char* use : {"?RPT4:QT", "?RPT4:Qty", "?RPT4:Qty2"}) c(use).set_picture(qty_pic);
    // On an invoice made from orders the unit and the measurements belong to the order line, so
    // they can't be altered here.
    if (UseOrder == 1) {
        c("?RPT4:UnitID").disable();
        for (const char* use : {"?RPT4:Length_", "?RPT4:Width_", "?RPT4:Height"}) c(use).set_readonly(true);
    }
    // Batch mode keeps the form open for another line after a save. TAKECOMPLETED() tests
    // insert_action to know whether a next line follows.
    if (request == suite::InsertRecord && suite::GETCONFIG("AR_QuickForm3", "G", "G", "0") == "1")
        insert_action = af::InsertAction::Batch;
    // Change, delete and view all take the second branch, since each of them works on a stored
    // line.
    if (request == suite::InsertRecord)
        insert_states();
    else
        change_states();
    extra_field_states();
    remarks_states();
    discount_mode_states();
    // Both prices start from the line as it was opened, before any edit can move UnitPrice.
    last_price = RPT4.UnitPrice;
    auto_price = RPT4.UnitPrice;
    opened_ = true;
    w.display();
}

// Serves the first new line and, through prepare_next(), each later one in batch mode, so it must
// reset whatever the previous line left in the form's members. unit_set is emptied before
// unit_choices(), which builds its filter from it.
void LineForm::insert_states() {
    c("?RPT4:LineType").disable();
    remembered_item = "";
    unit_set = "";
    unit_choices();
    remembered_location = "";
    location_desc = "";
    available = 0;
    for (const char* use : {"?RPT4:OrderNo", "?RPT4:OrderNo:Prompt", "?RPT4:OrderLineNo",
                            "?RPT4:OrderLineNo:Prompt", "?ChangeQty"})
        c(use).hide();
    c("?TabVolume").hide();
    // Without this the item record would still hold the values of the last item read.
    INITEM.clear();
}

// A stored line keeps its item and location. The method loads the records behind the line, takes
// the price and discount snapshots, then closes controls step by step. Conditions are cumulative:
// later ones mostly take away more, so a new rule that enables something has to mind those before
// it.
void LineForm::change_states() {
    c("?ChangeQty").hide(suite::GETCONFIG("UseAltSalesJournal", "G", "G", "1") != "1");
    c("?RPT4:LineType").disable();
    for (const char* use : {"?RPT4:OrderNo", "?RPT4:ItemID", "?RPT4:LocationID"}) c(use).set_readonly(true);
    c("?LookupItem").disable();
    c("?LookupLocation").disable();
    // Either part of the order reference is enough to show the order fields, whereas has_order
    // further down asks for both before it fixes the quantity.
    bool order_shown = UseOrder == 1 && (!rt::clip(RPT4.OrderNo.view()).empty() || RPT4.OrderLineNo != 0);
    for (const char* use :
         {"?RPT4:OrderNo", "?RPT4:OrderNo:Prompt", "?RPT4:OrderLineNo", "?RPT4:OrderLineNo:Prompt"})
        c(use).hide(!order_shown);

    // The location is read before the item because the quantity lock below tests INL.QtyModeLock
    // together with the item's QtyMode.
    INL.LocationID = RPT4.LocationID;
    if (INLOCATION.fetch("KEY1")) {
        remembered_location = RPT4.LocationID;
        location_desc = INL.Description;
    }
    INI26.ItemID = RPT4.ItemID;
    if (INITEM.fetch("KEY1")) {
        remembered_item = INI26.ItemID;
        unit_set = INI26.UnitSetID;
        unit_choices();
        if ((INI26.QtyMode == 1 || INI26.QtyMode == 2) && INL.QtyModeLock == 1) {
            c("?RPT4:QT").set_readonly(true);
            c("?RPT4:UnitID").disable();
        }
        // An item kept by volume is counted in its volume unit and shows its measurements on the
        // Volume tab; other items use the inventory unit and the tab stays hidden.
        if (INI26.UseVolume == 1) {
            c("?RPT4:UnitID").disable();
            qty_unit_text = INI26.VolumeUnit.str();
            c("?TabVolume").unhide();
        } else {
            qty_unit_text = INI26.Inventory_Unit.str();
            c("?TabVolume").hide();
        }
        VIN.ItemID = RPT4.ItemID;
        VIN.LocationID = RPT4.LocationID;
        VIN.PeriodID = RPT4.PeriodID;
        rt::Decimal balance = VINITEMBALANCE.fetch("PK") ? rt::Decimal(VIN.Balance) : rt::Decimal();
        // The line's own quantity is added back so that it doesn't count against itself: with a
        // balance of 5 and a line of 3, available is 8. A missing balance row counts as 0.
        available = balance + rt::Decimal(RPT4.Qty);
        // The second quantity is open just for items that have a second unit; for the others the
        // unit text is emptied too.
        bool second = !rt::clip(INI26.Unit2.view()).empty();
        c("?RPT4:Qty2").disable(!second);
        qty2_unit_text = second ? INI26.Unit2.str() : std::string();
        ING.ID = INI26.GL_GroupID;
        // Three things must hold for the advance option: the group is found, its X is 2 and the
        // unit price is above zero. If the line already names an order, the box is shown ticked
        // and the order can no longer be switched.
        if (INGLGROUP.fetch("KEY1") && ING.X == 2 && rt::Decimal(RPT4.UnitPrice) > rt::Decimal(0)) {
            advance_item = 1;
            c("?UseOrderGroup").unhide();
            if (!rt::clip(RPT4.OrderNo.view()).empty()) {
                c("?AdvOrderGroup").unhide();
                use_order_advance = 1;
                for (const char* use : {"?LOC:UseOrderAdvance", "?AdvOrderNo", "?LookupOrder"})
                    c(use).disable();
            }
        }
    }

    // A snapshot of price and discounts before editing. RPT4 itself is edited in place, so the
    // values at opening can't be read from it later.
    opening.UnitPrice = RPT4.UnitPrice;
    opening.DiscPct_ = RPT4.DiscPct_;
    opening.Pct[0] = rt::Decimal(RPT4.DiscPct);
    opening.Pct[1] = RPT4.DiscPct2;
    opening.Pct[2] = RPT4.DiscPct3;
    opening.Pct[3] = RPT4.DiscPct4;
    opening.Pct[4] = RPT4.DiscPct5;
    opening.DiscAmt = RPT4.DiscAmt;
    if (UseOrder == 1) {
        VSO2.TRNo = RPT4.OrderNo;
        VSO2.LineNo = RPT4.OrderLineNo;
        VSO2.TransCode = 52;
        if (VSO_OUTSTANDING2.fetch("KEY1")) {
            // Order values are brought to two decimals, so 12.5000 is kept as 12.50. If the order
            // line isn't found, sales_order keeps the values it had.
            auto two = [](const rt::Decimal& d) { return d.rescale(2); };
            sales_order.UnitPrice = two(VSO2.UnitPrice);
            sales_order.DiscPct_ = VSO2.DiscPct_;
            sales_order.Pct[0] = two(VSO2.DiscPct);
            sales_order.Pct[1] = two(VSO2.DiscPct2);
            sales_order.Pct[2] = two(VSO2.DiscPct3);
            sales_order.Pct[3] = two(VSO2.DiscPct4);
            sales_order.Pct[4] = two(VSO2.DiscPct5);
            sales_order.DiscAmt = two(VSO2.DiscAmt);
        }
    }
    // A line counts as coming from a shipment when both the shipment number and its line number
    // are present and the invoice doesn't work from orders.
    from_shipment = UseOrder == 0 && !rt::clip(RPT4.ShipmentTRNo.view()).empty() && RPT4.ShipmentLineNo != 0;
    bool has_order = !rt::clip(RPT4.OrderNo.view()).empty() && RPT4.OrderLineNo != 0;
    // Any one of the three sources fixes the quantities, measurements and unit, because they were
    // settled there. Price and discount are not closed by this test.
    if ((UseOrder == 1 && has_order) || SourceLocked == 1 || from_shipment) {
        for (const char* use : {"?RPT4:QT", "?RPT4:Length_", "?RPT4:Width_", "?RPT4:Height", "?RPT4:Qty2"})
            c(use).set_readonly(true);
        c("?RPT4:UnitID").disable();
    }
    // The source line is found in two steps: the transaction number gives the header, and the
    // header's SiteID and Sys with the line number give the detail. If either fetch fails, source
    // is left as it was.
    if (UseOrder == 1) {
        PSTRANSHDR.clear();
        PST2.TrNo = RPT4.OrderNo;
        if (PSTRANSHDR.fetch("TRNO_")) {
            PSTRANSDTL.clear();
            suite::PSTRANSDTL_Record& d = PST;
            d.SiteID = PST2.SiteID;
            d.Sys = PST2.Sys;
            d.LineNo = RPT4.OrderLineNo;
            if (PSTRANSDTL.fetch("KEY1")) {
                source.UnitPrice = d.UnitPrice;
                source.DiscPct_ = d.DiscPct_;
                source.Pct[0] = rt::Decimal(d.DiscPct);
                source.Pct[1] = d.DiscPct2;
                source.Pct[2] = d.DiscPct3;
                source.Pct[3] = d.DiscPct4;
                source.Pct[4] = d.DiscPct5;
                source.DiscAmt = d.DiscAmt;
            }
        }
    } else if (from_shipment) {
        // The same two steps as for an order, with the shipment's header and detail tables.
        INT4.TRNo = RPT4.ShipmentTRNo;
        if (INTRANSHDR.fetch("TRNO_")) {
            INT2.SiteID = INT4.SiteID;
            INT2.Sys = INT4.Sys;
            INT2.LineNo = RPT4.ShipmentLineNo;
            if (INTRANSDTL.fetch("KEY1")) {
                source.UnitPrice = INT2.UnitPrice;
                source.DiscPct_ = INT2.DiscPct_;
                source.Pct[0] = rt::Decimal(INT2.DiscPct);
                source.Pct[1] = INT2.DiscPct2;
                source.Pct[2] = INT2.DiscPct3;
                source.Pct[3] = INT2.DiscPct4;
                source.Pct[4] = INT2.DiscPct5;
                source.DiscAmt = INT2.DiscAmt;
            }
        }
    }
    // One allocation row for this line is enough to close OK, for a delete as well as a change.
    // The result is tested for being present and not null before as_int() is called.
    auto allocated = af::connection().query_value(
        "SELECT COUNT(*) FROM DBA.RPAdvAllocation WHERE SiteID = ? AND Sys = ? AND LineNo = ?",
        {text(RPT4.SiteID.view()), rt::Value::from_int(RPT4.Sys), rt::Value::from_int(RPT4.LineNo)});
    if (allocated && !allocated->is_null() && allocated->as_int() > 0) c("?OK").disable();
    if (RPT4.PriceLocked != 0) c("?PriceGroup").disable();
    lock_states();
    // On an approved invoice lock_states() has just closed both groups of extra fields, so this
    // button is the way left to edit them. It stays disabled for a void invoice and for a view.
    if (RPT.Approved == 1 && RPT.Void_ == 0 && request != suite::ViewRecord) c("?EditExtraFields").enable();
}

// Closes the line's entries when the header can no longer take changes. It only takes away and
// never reopens, so it can follow the other states. The location is made read-only rather than
// disabled, and its lookup button is disabled with it.
void LineForm::lock_states() {
    if (!header_locked()) return;
    c("?RPT4:LocationID").set_readonly(true);
    for (const char* use :
         {"?LookupLocation",  "?RPT4:Description", "?RPT4:QT",       "?RPT4:UnitID",   "?RPT4:Qty",
          "?RPT4:Qty2",       "?RPT4:UnitPrice",   "?RPT4:DiscPct_", "?RPT4:DiscPct",  "?RPT4:DiscPct2",
          "?RPT4:DiscPct3",   "?RPT4:DiscPct4",    "?RPT4:DiscPct5", "?RPT4:GrossAmt", "?RPT4:DiscAmt",
          "?RPT4:InvDiscAmt", "?RPT4:Taxable",     "?RPT4:TaxAmt",   "?RPT4:Rounding", "?RPT4:NetAmt",
          "?RPT4:Remarks",    "?ExtraFront",       "?ExtraTabGroup"})
        c(use).disable();
    c("?ChangePrice").hide();
    c("?ChangeQty").hide();
    c("?OK").disable();
}

void LineForm::extra_field_states() {
    // With no caption set up at all, both places are hidden and the fields are not looked at one
    // by one.
    if (!lf::any_caption()) {
        c("?TabExtra").hide();
        c("?ExtraFront").hide();
        return;
    }
    // One setting picks the place for all fields. A shown field therefore appears once: with the
    // setting at "1" its front group is visible and its tab group hidden, otherwise the reverse.
    extra_front = suite::GETCONFIG("Extrafield_infront", "G", "G", "0") == "1";
    c("?TabExtra").hide(extra_front);
    c("?ExtraFront").hide(!extra_front);
    for (int n = 0; n < lf::kCount; ++n) {
        lf::Setup s = lf::setup_of(n);
        extra_caption[n] = s.caption;
        extra_listed[n] = s.listed;
        // A field needs both a caption and a setup that applies to "Sales Invoice"; the caption
        // and listed flag are stored even when it is not shown.
        bool shown = !rt::clip(s.caption).empty() && lf::applies(n, "Sales Invoice");
        c(extra_use("EFGroup", n, true)).hide(!shown || !extra_front);
        c(extra_use("EFGroup", n, false)).hide(!shown || extra_front);
        // What follows concerns lookups and descriptions, which the number field doesn't have; its
        // controls were never created in extra_group().
        if (!shown || n == lf::kNumber) continue;
        std::string front = "?FRONT:String" + std::to_string(n + 1),
                    tab = "?RPT4:String" + std::to_string(n + 1);
        // A field with a list must be filled in. Both copies get the same setting, so the rule
        // holds whichever place is in use.
        c(front).set_required(s.listed);
        c(tab).set_required(s.listed);
        c(extra_use("Lookup", n, true)).hide(!s.listed);
        c(extra_use("Lookup", n, false)).hide(!s.listed);
        c(extra_use("Desc", n, false)).hide(!s.listed);
        // A stored value that has no match in the list leaves the description blank.
        if (s.listed) extra_desc[n] = lf::listed_value(n).value_or("");
    }
}

// Limits the drop list to the units of the current unit set, so unit_set has to be assigned before
// the call. The queue is rebuilt at once, because the old rows belong to the former set.
void LineForm::unit_choices() {
    units_.SETSQLFILTER(units_.view().sql_name("INU3:UnitSetID") + " = " +
                        db::quote(rt::clip(unit_set.view())));
    units_.RESETQUEUE(1);
}

// Limits the list to the remarks of this line by all four key parts; App keeps them apart from
// remarks that another module holds under the same numbers. The line must already have its LineNo,
// or the filter would point at the wrong remarks.
void LineForm::remarks_states() {
    remarks_.SETGLOBALFILTER(remarks_.GETFIELDSQLNAME("QZAD:SiteID") + " = " + db::quote(RPT4.SiteID.view()) +
                             " AND " + remarks_.GETFIELDSQLNAME("QZAD:Sys") + " = " +
                             std::to_string(RPT4.Sys) + " AND " + remarks_.GETFIELDSQLNAME("QZAD:LineNo") +
                             " = " + std::to_string(RPT4.LineNo) + " AND " +
                             remarks_.GETFIELDSQLNAME("QZAD:App") + " = " + db::quote(Glo::APP().str()));
    remarks_.RESETQUEUE();
    bool closed = RPT.Posted == 1 || RPT.Void_ == 1;
    QZP.PeriodID = Glo::CurrentPeriod().get();
    // Any status other than 0 closes the remarks, which is wider than header_locked(), where just
    // 1 and 2 count: a status of 3 stops adding and deleting remarks but doesn't lock the line by
    // itself.
    if (QZPERIOD.fetch("KEY1") && QZP.ARStatus != 0) closed = true;
    // A line being inserted is exempt. For stored lines in a closed state the Change button is
    // left as it is.
    if (request != suite::InsertRecord && closed) {
        c("?InsertRemark").disable();
        c("?DeleteRemark").disable();
    }
    // A line opened to be looked at keeps its remarks as they are.
    if (request == suite::ViewRecord)
        for (const char* use : {"?InsertRemark", "?ChangeRemark", "?DeleteRemark"}) c(use).disable();
}

// No is the default button, so a stray Enter doesn't delete. After a Yes the approval is tested,
// and the header is stamped last, so a refused delete leaves it untouched; the outcome of
// stamp_header() decides whether the delete goes on.
Check LineForm::confirm_delete() {
    if (rt::message("Are you sure you want to delete the highlighted record?", "Confirm Delete",
                    rt::Icon::Question, rt::Button::Yes | rt::Button::No, rt::Button::No) != rt::Button::Yes)
        return Check::back_to("");
    if (suite::GETDETAILAPPROVED(RPT.SiteID.view(), RPT.Sys, "RP") == 1)
        return Check::refuse("It cannot be deleted.", "Warning");
    return stamp_header();
}

// The flag is worked out anew on each completion, so a save that failed or a mode other than batch
// leaves it false. TAKEEVENT() acts on it once the frame has finished with the event.
int LineForm::TAKECOMPLETED() {
    int r = FormProcedure::TAKECOMPLETED();
    // The next line is prepared once the frame has primed it (its LineNo
    // is needed for the remarks list).
    next_line_ =
        r == af::ResultGoOn && request == suite::InsertRecord && insert_action == af::InsertAction::Batch;
    return r;
}

void LineForm::prepare_next() {
    // The primed line is a new line: nothing of the saved line's item may
    // stand for it, or the same item typed again would keep no price.
    insert_states();
    // Repeated after insert_states() because the new line has another LineNo and its remarks list
    // must not show those of the saved line.
    remarks_states();
    INITEM.clear();
    qty_unit_text = "";
    location_desc = "";
    RPT4.LineType = "T";
    // The new line starts in amount mode, the same state discount_mode_states() gives for a line
    // without percentages.
    c("?PctGroup").disable();
    c("?RPT4:DiscAmt").enable();
    window().display();
}

// The frame goes first because response is read after it. A cancelled insert has no stored line to
// return to and a view has changed nothing, so both are left out; a cancelled delete is handled
// like a cancelled change.
int LineForm::TAKECLOSEEVENT() {
    int r = FormProcedure::TAKECLOSEEVENT();
    if (response == suite::RequestCancelled && request != suite::InsertRecord && request != suite::ViewRecord)
        cancelled_change();
    return r;
}

// Reading the line again replaces the abandoned edits in RPT4 with the stored values. If a
// quantity went from 2 to 5 before Cancel, the tax rows were already written for 5 and are
// computed here again for 2. Without a stored line there is nothing to compute from.
void LineForm::cancelled_change() {
    // The tax rows follow the stored line again.
    if (!RPTRANSDTL.fetch("RPTransDtl")) return;
    // The tax rows of a void or approved invoice are left as they stand.
    if (RPT.Void_ == 1 || RPT.Approved == 1 ||
        suite::GETDETAILAPPROVED(RPT.SiteID.view(), RPT.Sys, "RP") == 1)
        return;
    // Set before ComputeLine() so that the state handed to it names the item of the stored line,
    // not one from the edit.
    tax_state.item = RPT4.ItemID.str();
    suite::lines::ComputeLine(af::connection(), RPT4, RPT, tax_rows_, tax_state);
}

// The caller must have the invoice in RPT and, for a stored line, the line in RPT4, as the form
// works directly on those records. The price ID is copied into a string of the form's own, so the
// caller's text need not outlive the call.
void fInvoiceDtl(rt::SHORT HeaderRequest, rt::SHORT UseOrder, rt::SHORT SourceLocked,
                 std::string_view CustPriceID) {
    LineForm form(HeaderRequest, UseOrder, SourceLocked, std::string(CustPriceID));
    form.run();
}

}  // namespace debko
