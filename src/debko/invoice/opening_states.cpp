// opening_states.cpp: the states fARInvoice gives its controls when it opens, by the
// request, the invoice's type and status and the setup: the tax fields and the layout of
// the tax invoice number, the defaults of a new invoice, the locks of an existing one,
// the approval characteristics and the extra fields. Reads only; writes no row.
#include "appframe/errors.h"
#include "db/connection.h"
#include "debko/dict/tables.h"
#include "debko/invoice/invoice_controls.h"
#include "debko/invoice/invoice_form.h"
#include "runtime/date.h"
#include "runtime/message.h"
#include "suite/globals.h"
#include "suite/request.h"
#include "suite/server_clock.h"
#include "suite/sqltext.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {

namespace ui = invoice_ui;

// Passes a text through rt::clip before it becomes a bound value; the SQL calls and the lookups of
// the extra fields below use it.
rt::Value text(std::string_view s) {
    return rt::Value::from_text(std::string(rt::clip(s)));
}

// The approval-set step that governs the invoice (DBA.GetPK_Approval), 0 for
// none; a failed question stops.
rt::LONG approval_set_step() {
    suite::SqlReply q;
    if (!q.call("DBA.GetPK_Approval", {text(RPT.SiteID.view()), rt::Value::from_int(RPT.Sys), text("RP")})) {
        rt::stop(af::FILEERROR());
        return 0;
    }
    // next() brings the reply's row into the shared DUM record, so LongResult is read straight
    // after it, before another query can reuse the field.
    q.next();
    return DUM.LongResult;
}

}  // namespace

// The current period's AR status (0 open); 0 without a period row.
rt::SHORT InvoiceForm::period_status() const {
    // This moves the shared QZPERIOD record to the current period, so whatever QZP held before the
    // call is lost.
    QZP.PeriodID = Glo::CurrentPeriod();
    return QZPERIOD.fetch("KEY1") ? QZP.ARStatus : 0;
}

// Runs from the general to the particular: the request's own branch first fills or locks the
// fields, then the steps that depend on its outcome follow. A request other than insert, change or
// view passes through neither branch.
void InvoiceForm::opening_states() {
    // The tax fields by the tax calculation.
    tax_.TaxFieldRule();
    // A cancelled tax number offers no action.
    if (RPT.TaxCancelled == 1) {
        c(ui::kTaxCancelled).unhide();
        c(ui::kVoid).disable();
        c(ui::kSaveRemove).set_text(ui::kRemoveCaption);
        c(ui::kSaveRemove).disable();
    } else {
        c(ui::kTaxCancelled).hide();
    }
    if (request == suite::InsertRecord)
        insert_states();
    else if (request == suite::ChangeRecord || request == suite::ViewRecord)
        change_states();
    // Read after the branch, because insert_states may replace RPT.EntityID with the entity of the
    // transaction type. A missing row blanks the description, so that no earlier entity's name
    // stays on screen.
    QZE.EntityID = RPT.EntityID;
    if (!QZENTITY.fetch("KEY1")) QZE.Description = "";
    // Repeated because the branch may have changed what the first pass saw: insert_states copies
    // TaxCalc from the type and enables or disables the tax calculation itself.
    tax_.TaxFieldRule();
    tax_.TaxNumberButtonRule();
    extra_field_states();
    // Approve is thus left open to a change request at most; a new invoice and a viewed one cannot
    // be approved from here.
    if (request == suite::InsertRecord || request == suite::ViewRecord) c(ui::kApprove).disable();
}

// Starts with the entry fields closed and the working values reset, then opens what the default
// transaction type permits. If read_type() fails, the closed state stays: no customer entry, no
// order, no project, and a blank type text.
void InvoiceForm::insert_states() {
    for (const char* use :
         {ui::kTaxPartGroup1, ui::kTaxPartGroup2, ui::kTaxPartGroup3, ui::kVoid, ui::kSaveRemove})
        c(use).hide();
    c(ui::kTaxNumber).unhide();

    ImmediateApprove = Glo::ARImmediateApprove();
    if (ImmediateApprove == 0) c(ui::kImmediate).disable();
    ShipmentLines = 0;
    // The whole of remembered is reset, so that no value of an earlier invoice passes for an
    // accepted one. Only TaxCalc is carried across the reset, which is why it is copied out first.
    rt::CSTRING<2> calc = remembered.TaxCalc;
    remembered = Remembered{};
    remembered.TaxCalc = calc;  // as primed
    tax_.remembered_tax_period = 0;
    CustPriceID = "";

    RPT.EntryTime = {rt::today(), rt::clock_time()};
    RPT.PriceID = "";
    RPT.EntityID = Glo::CurrentEntityID().get();
    RPT.TrType = Glo::DefaultJournalType().get();

    // Customer, sales rep, their lookups and the currency begin closed. Only the branch for a type
    // without orders opens them again further down; with an order type they stay as set here.
    for (const char* use : {ui::kCustomer, ui::kSalesRep}) {
        c(use).set_readonly(true);
        c(use).set_skip(true);
    }
    for (const char* use : {ui::kCustomerLookup, ui::kSalesRepLookup, ui::kCurrency}) c(use).disable();
    c(ui::kTaxCalc).enable();
    c(ui::kTaxTo).enable();
    c(ui::kTaxToLookup).enable();
    order_fields(false);
    // OK starts disabled. While the invoice has no lines, taxcalc_rule enables it after a changed
    // tax calculation, once ready_conditions() holds.
    c(ui::kOK).disable();
    c(ui::kInvDisc).disable();

    UseProject = 0;
    UseOrder = 0;
    LOC_TRTYPE = "";
    if (read_type()) {
        RPT.TaxCalc = RPT1.TaxCalc;
        RPU.TrType = RPT.TrType;
        RPU.LoginID = Glo::CurrentLogin().get();
        // The login must have a row for this type. Without one neither of the two tests below
        // succeeds, and the form keeps its closed state.
        bool user = RPTRTYPEUSERS.fetch("PK");
        std::string entity = RPT1.EntityID.str();
        // The entities are compared as text with both ends included: from "B" to "D", the values
        // "B" and "C5" pass and "E" does not. An empty entity on the type passes only while
        // ClearEntity is 1.
        bool in_range = (entity >= Glo::Entity1().str() && entity <= Glo::Entity2().str()) ||
                        (ClearEntity == 1 && entity.empty());
        // The type the list shows counts as accepted: a refused change of
        // type puts it back.
        if (user && RPT1.TransCode == 3 && RPT1.SiteID.trimmed() == Glo::CurrentSiteID().str() && in_range) {
            LOC_TRTYPE = RPT1.Description;
            remembered.TrType = RPT.TrType;
        }
        // A separate test from the one above: this one decides which defaults and controls the
        // type brings, and it looks at System_ instead of the site and the entity range.
        if (user && RPT1.TransCode == 3 && RPT1.System_ == 0) {
            // The type's entity replaces the current one set earlier, unless ClearEntity is 1 or
            // the type names none.
            if (ClearEntity != 1 && !entity.empty()) RPT.EntityID = entity;
            if (rt::clip(RPT1.Numbering.view()) == "1") c(ui::kNumber).enable();
            UseProject = RPT1.UseProject;
            UseOrder = RPT1.UseOrder;
            // With an order type the order fields open, while terms and tax calculation close and
            // the parties stay closed from above. Without orders the customer, sales rep, tax
            // calculation and currency are entered by hand.
            if (UseOrder == 1) {
                order_fields(true);
                c(ui::kTerms).disable();
                c(ui::kTaxCalc).disable();
            } else {
                for (const char* use : {ui::kCustomer, ui::kSalesRep}) {
                    c(use).set_readonly(false);
                    c(use).set_skip(false);
                }
                for (const char* use :
                     {ui::kCustomerLookup, ui::kSalesRepLookup, ui::kTaxCalc, ui::kCurrency})
                    c(use).enable();
            }
        }
    }
    // The argument is the condition for disabling, so the entity can be entered only while
    // ClearEntity is 1.
    c(ui::kEntity).disable(ClearEntity != 1);
    for (const char* use : {ui::kProjectPrompt, ui::kProject, ui::kProjectLookup})
        c(use).hide(UseProject != 1);
    c(ui::kDeleteTaxAdj).disable();

    // The database server's date; the cursor on it validates it (TAKESELECTED).
    RPT.TrDate = suite::server_today();
    // A zero date means that the server gave none. The message reports it, and the form still
    // opens.
    if (RPT.TrDate == 0) rt::message(af::FILEERROR(), "File Error", rt::Icon::Hand);
}

// Serves both change and view. It applies the locks in layers: order, shipment lines, source, then
// period and approval. Some later layers enable controls again, so moving a step can reopen a
// field that an earlier one closed.
void InvoiceForm::change_states() {
    // The tax number in parts once the form registered it, else as one text.
    TaxScheme scheme = tax_.scheme();
    bool composed = scheme != TaxScheme::FixedPrefix;
    if (RPT.COAID == 1 && composed) {
        c(ui::kTaxPartGroup1).unhide();
        c(ui::kTaxNumber).hide();
        // Group 1 belongs to both composed schemes. Old adds group 2 and New adds group 3, so two
        // groups show at a time and the single text field is hidden.
        c(ui::kTaxPartGroup2).hide(scheme != TaxScheme::Old);
        c(ui::kTaxPartGroup3).hide(scheme != TaxScheme::New);
        tax_.SplitTaxNo();
    } else {
        for (const char* use : {ui::kTaxPartGroup1, ui::kTaxPartGroup2, ui::kTaxPartGroup3}) c(use).hide();
        c(ui::kTaxNumber).unhide();
    }
    c(ui::kVoid).hide(!composed);
    c(ui::kSaveRemove).hide(!composed);
    // Taken after SplitTaxNo. taxcode_rule and taxstatus_rule put these values back when they
    // refuse an entry, and blank the entry when the remembered value is blank.
    tax_.remembered_code = tax_.TAXTRCODE_;
    tax_.remembered_status = tax_.TAXNUMBER_;

    ImmediateApprove = 0;
    c(ui::kImmediate).disable();
    c(ui::kType).disable();
    ARC7.CustID = RPT.CustID;
    if (ARCUSTOMER.fetch("KEY1")) CustPriceID = ARC7.PriceID;
    c(ui::kApprovalGroup).unhide();

    read_type();
    UseOrder = RPT1.UseOrder;
    LOC_TRTYPE = RPT1.Description;
    // Closes both ways of changing a party: typing, by read-only fields that still show their
    // value, and choosing, by disabled lookups.
    auto close_parties = [this] {
        for (const char* use : {ui::kCustomer, ui::kSalesRep}) c(use).set_readonly(true);
        for (const char* use : {ui::kCustomerLookup, ui::kSalesRepLookup}) c(use).disable();
    };
    // The order number on the invoice decides here, not the type's UseOrder. Once an order is
    // named, it can no longer be exchanged, and the parties, terms, tax calculation and currency
    // are fixed with it.
    if (!RPT.OrderNo.trimmed().empty()) {
        order_fields(true);
        c(ui::kOrder).set_readonly(true);
        c(ui::kOrderLookup).disable();
        close_parties();
        for (const char* use : {ui::kTerms, ui::kTaxCalc, ui::kCurrency}) c(use).disable();
    } else {
        order_fields(false);
        for (const char* use : {ui::kCustomer, ui::kSalesRep}) c(use).set_readonly(false);
        for (const char* use : {ui::kCustomerLookup, ui::kSalesRepLookup, ui::kCurrency}) c(use).enable();
    }

    suite::SqlReply q;
    // A line counts only when it has both a shipment number and a nonzero shipment line. The CASE
    // makes the query answer 1 or 0 in one row, even for an invoice without lines.
    if (!q.send("SELECT CASE WHEN EXISTS (SELECT 1 FROM DBA.RPTRANSDTL WHERE SiteID = ? AND Sys = ? AND "
                "ShipmentTRNo <> '' AND ShipmentLineNo <> 0) THEN 1 ELSE 0 END",
                {text(RPT.SiteID.view()), rt::Value::from_int(RPT.Sys)}))
        rt::message(af::FILEERROR(), "File Error", rt::Icon::Hand);
    q.next();
    ShipmentLines = DUM.LongResult == 1 ? 1 : 0;
    if (ShipmentLines == 1) {
        for (const char* use : {ui::kCustomer, ui::kTaxTo, ui::kSalesRep}) c(use).set_readonly(true);
        for (const char* use : {ui::kCustomerLookup, ui::kTaxToLookup, ui::kTaxCalc, ui::kCurrency})
            c(use).disable();
    }

    UseProject = RPT1.UseProject;
    for (const char* use : {ui::kProjectPrompt, ui::kProject, ui::kProjectLookup})
        c(use).hide(UseProject != 1);
    // On an existing invoice the project stays visible but cannot be changed.
    if (UseProject == 1) {
        c(ui::kProject).set_readonly(true);
        c(ui::kProjectLookup).disable();
    }
    if (RPT.SourceLocked == 1) {
        close_parties();
        c(ui::kCurrency).disable();
    }

    rt::SHORT status = period_status();
    // Approval is kept out of locked_ and added only to the local below, because the last step of
    // this method asks about approval alone. Status 1 or 2 locks; a status of 3 would not, though
    // it would still close the remarks further down.
    locked_ = RPT.Void_ != 0 || viewer_ || status == 1 || status == 2;
    bool locked = locked_by_approval() || locked_;
    if (locked) {
        for (const char* use :
             {ui::kEntity, ui::kProject, ui::kProjectLookup, ui::kDate, ui::kManualRef, ui::kOtherRef,
              ui::kCurrency, ui::kCustomer, ui::kCustomerLookup, ui::kSalesRep, ui::kSalesRepLookup,
              ui::kTerms, ui::kSeparateTax, ui::kTaxCalc, ui::kTaxTo, ui::kTaxToLookup, ui::kCollectionDate})
            c(use).disable();
        for (const char* use : ui::kExtraEntry) c(use).disable();
        for (const char* use : ui::kExtraLookup) c(use).disable();
        // The lines can still be looked at.
        c(ui::kLines).enable();
        c(ui::kLineChange).enable();
        if (approved()) c(ui::kApprove).set_text("Approve");
    } else {
        c(ui::kEntity).disable(ClearEntity != 1);
        for (const char* use : {ui::kTaxTo, ui::kTaxToLookup, ui::kLines, ui::kLineInsert, ui::kLineChange,
                                ui::kLineDelete, ui::kOtherRef, ui::kCollectionDate})
            c(use).enable();
        // viewer_ is part of locked_, so it is false in this branch and both loops enable their
        // controls.
        for (const char* use : ui::kExtraEntry) c(use).disable(viewer_);
        for (const char* use : ui::kExtraLookup) c(use).disable(viewer_);
    }
    // The remarks and the note follow their own rule. Posting or any nonzero period status closes
    // them, but approval does not: an approved, unposted invoice in an open period still takes
    // remarks.
    if (RPT.Posted != 0 || RPT.Void_ != 0 || viewer_ || status != 0) {
        for (const char* use : {ui::kRemarksInsert, ui::kRemarksDelete, ui::kNote}) c(use).disable();
    }

    // A tax adjustment can be deleted while the number and the period allow it.
    tax_.CheckReturnLink();
    // The tax-to customer is read through ARCUSTOMER2 and its own record, so the invoice's
    // customer fetched above into ARC7 stays in place.
    ARC.CustID = RPT.CustTaxto;
    bool taxto = ARCUSTOMER2.fetch("KEY1");
    bool home = RPT.CurrencyID.trimmed() == Glo::CCY1().str();
    // In the home currency the tax-to customer must have tax group "A2"; in another currency the
    // group does not matter. Either way the invoice needs a tax calculation other than "N", a tax
    // number, an open period, and a created adjustment or a linked return.
    bool adjustable = RPT.TaxCalc.trimmed() != "N" && !RPT.TaxInvoiceNo.trimmed().empty() && status == 0 &&
                      taxto && (!home || ARC.TaxGroupID.trimmed() == "A2") &&
                      (RPT.TaxAdjCreated == 1 || tax_.return_link > 0);
    // With only a return link the button stays disabled and the notice hidden, but the tax status
    // is closed all the same.
    if (adjustable) {
        c(ui::kDeleteTaxAdj).disable(RPT.TaxAdjCreated != 1);
        c(ui::kTaxAdjNotice).hide(RPT.TaxAdjCreated != 1);
        c(ui::kTaxStatus).disable();
    } else {
        c(ui::kDeleteTaxAdj).disable();
        c(ui::kTaxAdjNotice).hide();
        c(ui::kTaxStatus).enable();
    }

    read_rates(true, true);
    // These copies are the last accepted values. The field rules compare with them to detect a
    // change and restore from them on a refusal; the tax invoice date is also the starting side of
    // the numbering boundary test.
    remembered.TrDate = RPT.TrDate;
    remembered.TrType = RPT.TrType;
    remembered.XRPeriod = RPT.XRPeriod;
    tax_.remembered_tax_period = RPT.XRPeriodTax;
    remembered.OrderNo = RPT.OrderNo;
    remembered.ProjectID = RPT.ProjectID;
    remembered.CustID = RPT.CustID;
    remembered.CurrencyID = RPT.CurrencyID;
    remembered.TOP_ID = RPT.TOP_ID;
    remembered.EntityID = RPT.EntityID;
    remembered.TaxCalc = RPT.TaxCalc;
    remembered.TaxInvoiceDate = RPT.TaxInvoiceDate;
    remembered.CollectionDate = RPT.CollectionDate;
    show_approval_set();

    tax_.ChooseTaxEntity();
    // A numbered invoice closes the Standard choice, and one with only a tax date opens it. With
    // neither, the control keeps the state it had.
    if (!RPT.TaxInvoiceNo.trimmed().empty()) {
        tax_.saved_number = RPT.TaxInvoiceNo;
        c(ui::kStandard).disable();
    } else if (RPT.TaxInvoiceDate != 0) {
        c(ui::kStandard).enable();
    }
    read_salesrep();
    CurrencyRule();
    // Comes after the enabling steps above; the unlocked branch, for one, enables the tax-to
    // lookup that the shipment step had disabled.
    if (!locked_by_approval() && ShipmentLines == 1) ShipmentLock();
}

// Needs RPT1 to hold the invoice's type, since the set is found by RPT1.AppSetID; change_states
// calls read_type() before it. Step 0 hides the whole group, and a step whose row is missing shows
// it with blank texts.
void InvoiceForm::show_approval_set() {
    rt::LONG step = approval_set_step();
    if (step == 0) {
        c(ui::kApprovalGroup).hide();
        return;
    }
    c(ui::kApprovalGroup).unhide();
    QZA.AppSetID = RPT1.AppSetID;
    if (!QZAPPROVALSET.fetch("KEY1")) QZA.Description = "";
    QZA2.PK_ = step;
    if (!QZAPPROVALSETDTL.fetch("PK_")) {
        approval_order_ = "";
        approval_partial_ = "";
        return;
    }
    // Group_ matters only in a sequential set: Sequential 1 with Group_ 0 gives "Sequential, No
    // Group", while Sequential 0 gives "Not Sequential" whatever Group_ holds.
    approval_order_ = QZA2.Sequential != 1 ? "Not Sequential"
                      : QZA2.Group_ != 0   ? "Sequential, Group"
                                           : "Sequential, No Group";
    // Partial 1 with Minimal 2 reads "Partial, Minimal = 2"; any other Partial leaves the minimum
    // out.
    approval_partial_ =
        QZA2.Partial == 1 ? "Partial, Minimal = " + std::to_string(QZA2.Minimal) : "Not Partial";
}

// The six extra fields are handled by position in parallel arrays, so an entry must keep the same
// index in each of them. Only the first four have a lookup, a code table and a description.
void InvoiceForm::extra_field_states() {
    QZS.ID = 1;
    bool setup = QZSETUP.fetch("KEY1");
    // Clearing the record blanks the captions, so without a setup row no field counts as used.
    if (!setup) QZSETUP.clear();
    const rt::CSTRING<26>* captions[] = {&QZS.Hdr1Name, &QZS.Hdr2Name, &QZS.Hdr3Name,
                                         &QZS.Hdr4Name, &QZS.Hdr5Name, &QZS.HdrDate1};
    bool any = false;
    for (auto* caption : captions) any |= !caption->trimmed().empty();
    // The tab goes by the captions alone, while each field below also needs its transaction row.
    c(ui::kExtraTab).hide(!(setup && any));
    const char* codes[] = {"HT1", "HT2", "HT3", "HT4", "NHT", "DHT"};
    const rt::SHORT lists[] = {QZS.Hdr1Lookup, QZS.Hdr2Lookup, QZS.Hdr3Lookup, QZS.Hdr4Lookup};
    const af::TableBase* code_tables[] = {&QZHEADER1, &QZHEADER2, &QZHEADER3, &QZHEADER4};
    const rt::CSTRING<81>* values[] = {&RPT.String1, &RPT.String2, &RPT.String3, &RPT.String4};
    // Example for n = 1: with a caption in Hdr2Name and a 'Sales Invoice' row for "HT2", the
    // caption and entry show. The lookup and description show as well only if Hdr2Lookup is 1.
    for (int n = 0; n < 6; ++n) {
        bool used = false;
        if (!captions[n]->trimmed().empty()) {
            suite::SqlReply q;
            if (!q.send("SELECT CASE WHEN EXISTS (SELECT 1 FROM DBA.QZHEADERTRANSACTION WHERE ID = ? AND "
                        "Transcode = 'Sales Invoice') THEN 1 ELSE 0 END",
                        {text(codes[n])}))
                rt::message(af::FILEERROR(), "File Error", rt::Icon::Hand);
            q.next();
            used = DUM.LongResult == 1;
        }
        c(ui::kExtraCaption[n]).hide(!used);
        c(ui::kExtraEntry[n]).hide(!used);
        if (n < 4) {
            bool listed = used && lists[n] == 1;
            c(ui::kExtraLookup[n]).hide(!listed);
            c(ui::kExtraDesc[n]).hide(!listed);
            EFDESC_[n] = "";
            const af::TableBase& table = *code_tables[n];
            // The four tables are reached through their common base, hence the field and key by
            // name. The description was blanked just before, so a code without a row shows
            // nothing.
            table.access().set_field("ID", text(values[n]->view()));
            if (table.fetch(table.def().primary_key().name)) EFDESC_[n] = table.get("Description").as_text();
        }
    }
}

}  // namespace debko
