// fUpdWAPSOPlanDtl.cpp: the priced line form of a visit's mobile sales-order
// plan ("WAP SO Plan Dtl"), and the bare numbering form fUpdWAPSOPlanDtl3.
// A visit's first line makes its plan (DBA.AR_WAPInsertHdr); a new line is
// written at once as a row of its numbers and then edited as a change; closing
// without "OK" removes that row (the plan stays). Items must be usable stock
// items; prices, discounts and tax follow the call lines' rule with the plan's
// price list, version, terms and tax rule. With an order made for the visit or
// the plan, "OK" stays off.
// Opened on the visit's plan (WAPSOPLANDTL current on change); opens SelectINItemPL2.
// Writes WAPSOPLANDTL (and through the function WAPSOPLAN).
#include <optional>
#include <string>
#include <vector>

#include "appframe/errors.h"
#include "debko/dict/procedures.h"
#include "debko/dict/route_calls.h"
#include "debko/route/call_sql.h"
#include "debko/route/plan_lines.h"
#include "debko/route/route.h"
#include "runtime/event.h"
#include "runtime/message.h"
#include "suite/call_pricing.h"
#include "suite/config.h"
#include "suite/form_procedure.h"
#include "suite/globals.h"
#include "suite/request.h"
#include "suite/rights_list.h"
#include "suite/sqltext.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {

using suite::Check;
namespace pricing = suite::pricing;

// Edits a sales-order plan line while keeping its price, discounts, tax and net amount in step,
// and prepares the stored row such a line needs. The entry function turns an insert into a change:
// it obtains a plan if there is none, adds a row, loads it into WAPD and runs the form on it. In
// the form, item and unit changes lead to the quantity handler, which fetches the price and
// discounts and then recomputes the totals. WAP supplies the price list, version and tax rule
// throughout, so it is loaded before anything is priced. A second, plain form shows just the row's
// number.
constexpr const char* kItem = "?WAPD:ItemID";
constexpr const char* kItemLookup = "?LookupItem";
constexpr const char* kQty = "?WAPD:QT";
constexpr const char* kUnit = "?WAPD:UnitID";
constexpr const char* kPrice = "?WAPD:UnitPrice";
constexpr const char* kUsePct = "?WAPD:UseDiscPct";
constexpr const char* kPctGroup = "?PctGroup";
constexpr const char* kDiscAmt = "?WAPD:DiscAmt";
// Kept in the order of the five discount fields, matching the order in which recompute fills the
// pricing line.
const char* const kPct[] = {"?WAPD:DiscPct", "?WAPD:DiscPct2", "?WAPD:DiscPct3", "?WAPD:DiscPct4",
                            "?WAPD:DiscPct5"};
constexpr int kItemPicker = 1;

// Without the "UnitPrice" right the price entry is disabled; the price still comes from the price
// list when an item or quantity is accepted.
const suite::RightsList kRights{"fUpdWAPSOPlanDtl",
                                "Access|UnitPrice||||||||||||||||||||||||||||||",
                                {suite::without("UnitPrice").disable(kPrice)}};

const rt::WindowDef kWindow{
    .label = "P1$FORMWINDOW",
    .caption = "WAP SO Plan Dtl",
    .controls = {
        rt::sheet("?CurrentTab",
                  {rt::tab("General", {rt::prompt("ItemID:", "?WAPD:ItemID:Prompt"),
                                       rt::entry(kItem, "@s30"),
                                       rt::button(kItemLookup, "..."),
                                       rt::string("?Loc:ItemText", "@s250"),
                                       rt::string("?Loc:TaxText", "@s50"),
                                       rt::prompt("Qty:", "?WAPD:QT:Prompt"),
                                       rt::entry(kQty, "@n-25.2"),
                                       rt::prompt("Unit ID:", "?WAPD:UnitID:Prompt"),
                                       rt::drop_list(kUnit, "30L(2)|M~Unit ID~@s5@"),
                                       rt::prompt("UnitPrice:"),
                                       rt::entry(kPrice, "@n-25.2"),
                                       rt::string("?Loc:Currency", "@s4"),
                                       rt::check(kUsePct, "Use Discount Precentage"),
                                       rt::group(kPctGroup, "",
                                                 {rt::entry(kPct[0], "@N6.2"), rt::entry(kPct[1], "@N6.2"),
                                                  rt::entry(kPct[2], "@N6.2"), rt::entry(kPct[3], "@N6.2"),
                                                  rt::entry(kPct[4], "@N6.2")}),
                                       rt::prompt("Gross Amount:"),
                                       rt::entry("?WAPD:Amount", "@n-25.2").readonly().skip(),
                                       rt::prompt("Disc. Amount:"),
                                       rt::entry(kDiscAmt, "@n-25.2"),
                                       rt::prompt("Taxable:"),
                                       rt::entry("?WAPD:Taxable", "@n-25.2").readonly().skip(),
                                       rt::prompt("Tax Amount:"),
                                       rt::entry("?WAPD:TaxAmt", "@n-25.2").readonly().skip(),
                                       rt::prompt("Net Amt:"),
                                       rt::entry("?WAPD:NetAmt", "@n-25.2").readonly().skip(),
                                       rt::string("?Loc:Currency2", "@s4"),
                                       rt::prompt("Invoice Disc Amt:"),
                                       rt::entry("?WAPD:InvDiscAmt", "@n-25.2")})}),
        rt::button("?OK", "OK"), rt::button("?Cancel", "Cancel"), rt::button("?Help", "Help")}};

const suite::FormWindow kForm{.window = &kWindow,
                              .table = &WAPSOPLANDTL,
                              .tables = {&DUMMYTOTALS, &WAPSOPLAN, &INITEM},
                              .rights = &kRights};

std::string tax_text(std::string_view rule) {
    if (rule == "E") return "Tax Calculation : Exclude";
    if (rule == "I") return "Tax Calculation : Include";
    if (rule == "N") return "Tax Calculation : No Tax Calculation";
    return {};
}

// The form works on the WAPD row already in memory and on the plan row it loads into WAP. Handlers
// change WAPD first and then call recompute, which derives the remaining amounts from it. The OK
// button doubles as a state flag: it is disabled while the line has no valid price or may not be
// saved.
class PlanLineForm : public suite::FormProcedure {
  public:
    PlanLineForm(bool ordered) : FormProcedure(kForm, "fUpdWAPSOPlanDtl"), ordered_(ordered) {
        window().bind("?Loc:ItemText", &item_text_);
        window().bind("?Loc:TaxText", &tax_text_);
        window().bind("?Loc:Currency", &currency_);
        // Both currency labels share one buffer, so they cannot differ.
        window().bind("?Loc:Currency2", &currency_);
        // The lambda reads WAP when the picker is run, not when it is registered; at construction
        // the plan has not been loaded by opened() yet.
        picker(kItemPicker,
               [this] { SelectINItemPL2(WAP.PriceID.str(), WAP.TopID.str(), "N", 0, WAP.VersionNo); });
        on_open([this](FormProcedure&) { opened(); });
        // Skipped in accept-all mode, here and in the handlers below, because repricing then would
        // replace a price or discount the user has typed.
        on_accepted(kItem, [this] { return in_accept_all() ? Check::ok() : item_accepted(); });
        on_accepted(kItemLookup, [this] {
            if (request == suite::ViewRecord) return Check::ok();
            UPDATE();
            // Places the picker on the item now in the line; the same field carries the chosen
            // item back.
            INI26.ItemID = WAPD.ItemID.str();
            if (RUN(kItemPicker, suite::SelectRecord) != suite::RequestCompleted) return Check::ok();
            WAPD.ItemID = INI26.ItemID.str();
            return item_accepted();
        });
        on_accepted(kQty, [this] { return in_accept_all() ? Check::ok() : quantity_accepted(); });
        on_accepted(kUnit, [this] {
            // A new unit can have another price, so the quantity handler is made to run again and
            // reprice the line.
            if (!in_accept_all()) window().post(rt::event::Accepted, number_of(kQty));
            return Check::ok();
        });
        on_accepted(kPrice, [this] {
            if (in_accept_all()) return Check::ok();
            // The typed price is multiplied directly instead of going through quantity_accepted,
            // which would put the list price back. A price of 12.50 and a quantity of 3 give a
            // gross amount of 37.5000.
            WAPD.Amount = (WAPD.UnitPrice.value() * WAPD.QT.value()).rescale(4);
            recompute(true);
            return Check::ok();
        });
        for (const char* p : kPct)
            on_accepted(p, [this] {
                // The gross amount does not depend on the percentages, so it is left alone and the
                // discounts are worked out again from it.
                if (!in_accept_all()) recompute(true);
                return Check::ok();
            });
        on_accepted(kDiscAmt, [this] {
            // False keeps the typed amount: the discount step is skipped and just the tax step
            // runs on it.
            if (!in_accept_all()) recompute(false);
            return Check::ok();
        });
        on_accepted(kUsePct, [this] {
            // Switches which discount fields are open; the amounts change at the next handler that
            // recomputes.
            discount_controls();
            return Check::ok();
        });
        on_ok([this] {
            // View and delete do not edit the line, so an incomplete one must not keep the user
            // from closing the form with OK.
            if (request == suite::ViewRecord || request == suite::DeleteRecord) return Check::ok();
            if (WAPD.ItemID.str().empty()) return Check::back_to(kItem);
            // Zero alone is refused; a negative quantity passes this check.
            if (WAPD.QT.is_zero()) return Check::back_to(kQty);
            return Check::ok();
        });
    }

  private:
    rt::Control& c(std::string_view use) { return window()[use]; }

    // The order matters: the plan is fetched first, because the currency, tax text and price
    // version come from it, and held_ must be known before the OK button is set.
    void opened() {
        // Quantities and amounts have separate settings: each shows four decimals when its own
        // setting is 4, and two otherwise.
        std::string qty = suite::GETCONFIG("AR_QtyFormat", "G", "G", "2") == "4" ? "@n-25.4" : "@n-25.2";
        std::string amount = Glo::ARPicturePrice().get() == 4 ? "@n-25.4" : "@n-25.2";
        c(kQty).set_picture(qty);
        for (const char* u : {kPrice, "?WAPD:Amount", kDiscAmt, "?WAPD:Taxable", "?WAPD:TaxAmt",
                              "?WAPD:NetAmt", "?WAPD:InvDiscAmt"})
            c(u).set_picture(amount);
        WAP.Sys = WAPD.Sys;
        // A plan that cannot be read leaves a cleared buffer, so the values of a plan read earlier
        // are not used for this line.
        if (!WAPSOPLAN.fetch("WAPSOPLAN")) WAPSOPLAN.clear();
        currency_ = WAP.CurrencyID.str();
        tax_text_ = tax_text(WAP.TaxCalc.str());
        // An empty answer from the check counts as not held.
        held_ = pricing::version_held(af::connection(), WAP.PriceID.str(), WAP.VersionNo).value_or(false);
        if (held_)
            rt::message("Price ID " + WAP.PriceID.str() + " for this transaction had been held", "Warning",
                        rt::Icon::Exclamation);
        // Either reason is enough to keep OK off; the later handlers test both again before
        // turning it on.
        c("?OK").disable(ordered_ || held_);
        read_item();
        discount_controls();
        window().display();
    }

    // Leaves the item's row in INI26 for the caller. The blank test comes first so that no fetch
    // is made for an empty code, and the flags are read after a successful fetch, when they belong
    // to this item.
    bool item_usable() {
        INI26.ItemID = WAPD.ItemID.str();
        return !WAPD.ItemID.str().empty() && INITEM.fetch("KEY1") && INI26.Blocked == 0 &&
               INI26.ItemType == 0 && INI26.UseVolume == 0 && INI26.PriceByQty2 == 0 &&
               INI26.NotForSale_ == 0;
    }

    // Loads what depends on the item: its description, tax rows and units. It does not test
    // whether the item may be sold, so a stored line still shows an item that has since been
    // blocked.
    void read_item() {
        INI26.ItemID = WAPD.ItemID.str();
        bool found = !WAPD.ItemID.str().empty() && INITEM.fetch("KEY1");
        item_text_ = found ? INI26.Description.str() : std::string();
        std::vector<rt::Choice> units;
        if (found) {
            // Kept in the form because recompute needs the rows at each change of an amount, and
            // they change with the item alone.
            tax_rows_ = pricing::tax_rows(af::connection(), WAPD.ItemID.str());
            suite::SqlReply q({"ShortResult"});
            // The units are offered in the order of No_ in the item's unit set.
            if (q.send("SELECT UnitID FROM DBA.INUNITSETDTL WHERE UnitSetID = ? ORDER BY No_",
                       {route::text(INI26.UnitSetID.str())}))
                while (q.next()) units.push_back({DUM.ShortResult.str(), DUM.ShortResult.str()});
        }
        // Also runs for an unknown item, where the empty list removes the units of the item before
        // it.
        c(kUnit).set_choices(std::move(units));
    }

    // Percentages and a typed discount amount exclude each other: with UseDiscPct at 1 the five
    // percentages are open and the amount is closed, otherwise the reverse.
    void discount_controls() {
        bool pct = WAPD.UseDiscPct == 1;
        c(kPctGroup).disable(!pct);
        c(kDiscAmt).disable(pct);
        window().display();
    }

    // Tests and loads the item, proposes its sales unit and finds a first price. An unusable item
    // is blanked and the focus goes back to the field.
    Check item_accepted() {
        if (!item_usable()) {
            WAPD.ItemID = "";
            item_text_ = "";
            window().display();
            return Check::back_to(kItem);
        }
        read_item();
        WAPD.UnitID = INI26.SalesUnit.str();
        // Without a price the former UnitPrice stays; the refusal with a message is left to
        // quantity_accepted.
        if (auto p = pricing::price(af::connection(), WAP.PriceID.str(), WAP.VersionNo, WAPD.ItemID.str(),
                                    WAPD.UnitID.str(), WAP.TopID.str(), WAPD.QT.value()))
            WAPD.UnitPrice = p->unit_price;
        // The posted event makes quantity_accepted fetch the discounts and recompute the totals.
        // With no quantity yet, OK is turned off until one has been accepted and priced.
        if (!WAPD.QT.is_zero() && !held_) {
            window().post(rt::event::Accepted, number_of(kQty));
            c("?OK").disable(ordered_);
        } else {
            c("?OK").disable();
        }
        window().display();
        return Check::ok();
    }

    // Prices the line for its current item, unit and quantity and is the central step of the form:
    // the item and unit handlers post an event that ends here. It replaces a typed price and typed
    // percentages with those of the price list.
    Check quantity_accepted() {
        Check result = Check::ok();
        auto p = pricing::price(af::connection(), WAP.PriceID.str(), WAP.VersionNo, WAPD.ItemID.str(),
                                WAPD.UnitID.str(), WAP.TopID.str(), WAPD.QT.value());
        if (!p) {
            // The refusal is kept in result instead of being returned at once, so the amounts
            // below are still brought into line with the new quantity, using the unit price
            // already there.
            c("?OK").disable();
            result = Check::refuse("Price List is not available", "Warning", kQty);
        } else {
            WAPD.UnitPrice = p->unit_price;
            WAPD.DiscPct = p->pct[0];
            WAPD.DiscPct2 = p->pct[1];
            WAPD.DiscPct3 = p->pct[2];
            WAPD.DiscPct4 = p->pct[3];
            WAPD.DiscPct5 = p->pct[4];
            // A valid price turns OK on again, unless the visit has an order; with a held version
            // the button is left as it is.
            if (!held_) c("?OK").disable(ordered_);
        }
        // Must come before recompute, which takes the gross amount from WAPD.Amount. The product
        // is kept to four decimals whatever the window shows.
        WAPD.Amount = (WAPD.UnitPrice.value() * WAPD.QT.value()).rescale(4);
        recompute(true);
        return result;
    }

    // Copies the line into a pricing::Line, lets the shared pricing functions work on it and
    // copies the results back. Pass true when price, quantity or percentages changed, and false
    // when the discount amount itself was typed.
    void recompute(bool with_discounts) {
        pricing::Line l;
        l.gross = WAPD.Amount.value();
        l.inv_disc = WAPD.InvDiscAmt.value();
        l.disc_amt = WAPD.DiscAmt.value();
        l.taxable = WAPD.Taxable.value();
        l.tax = WAPD.TaxAmt.value();
        l.net = WAPD.NetAmt.value();
        l.use_pct = WAPD.UseDiscPct == 1;
        l.pct = {WAPD.DiscPct.value(), WAPD.DiscPct2.value(), WAPD.DiscPct3.value(), WAPD.DiscPct4.value(),
                 WAPD.DiscPct5.value()};
        // Discounts come before taxes, since the tax step works on the line as the discounts leave
        // it.
        if (with_discounts) pricing::discounts(l);
        pricing::taxes(l, WAP.TaxCalc.str(), tax_rows_);
        // Only the derived amounts are copied back; the gross amount, the percentages and the
        // invoice discount remain as they stand in WAPD.
        WAPD.DiscAmt = l.disc_amt;
        WAPD.Taxable = l.taxable;
        WAPD.TaxAmt = l.tax;
        WAPD.NetAmt = l.net;
        window().display();
    }

    // Fixed when the form is made, as the order test is done by the entry function before the form
    // runs.
    bool ordered_;
    bool held_ = false;
    // Empty until an item has been read; passed to the tax step as it is.
    std::optional<std::vector<pricing::TaxRow>> tax_rows_;
    rt::CSTRING<251> item_text_;
    rt::CSTRING<51> tax_text_;
    rt::CSTRING<5> currency_;
};

// The visit or its plan has an order.
bool plan_has_order(rt::LONG plan, std::string_view rep, std::string_view customer, rt::LONG date,
                    rt::LONG day) {
    // The visit is asked first, as it can have an order even when no plan exists.
    if (route::visit_ordered(day, rep, customer, date)) return true;
    // Plan 0 means there is no plan, so no query is sent. A null and an empty SONumber both count
    // as no order.
    return plan != 0 && route::asks_yes(
                            "SELECT CASE WHEN EXISTS (SELECT 1 FROM DBA.WAPSOPlan WHERE Sys = ? AND "
                            "COALESCE(SONumber, '') <> '') THEN 1 ELSE 0 END",
                            {rt::Value::from_int(plan)});
}

// Makes the stored row current in WAPD, which the form edits; the row must already exist, so this
// follows add_plan_line.
void open_line(rt::LONG dtl) {
    WAPSOPLANDTL.open();
    WAPD.DtlSys = dtl;
    WAPSOPLANDTL.fetch("WAPSOPlanDtl");
}

const suite::RightsList& access_rights() {
    return kRights;
}

}  // namespace

// For an insert the steps build on each other: rights, plan, row, form. A failure before the form
// sets the response to cancelled, so the caller does not take the line as added. For other
// requests the caller has already made the row current and the form runs directly.
void fUpdWAPSOPlanDtl(rt::LONG plan, std::string_view rep, std::string_view customer, rt::LONG date,
                      rt::LONG call_day) {
    // Read once at the start, because the global request is overwritten further down.
    rt::BYTE request = suite::GLOBALREQUEST();
    bool ordered = plan_has_order(plan, rep, customer, date, call_day);
    if (request != suite::InsertRecord) {
        PlanLineForm form(ordered);
        form.run();
        return;
    }
    // Without "Access" nothing is numbered: the check shows the message and cancels.
    suite::WindowRights rights(access_rights());
    if (!rights.check_open()) return;
    suite::SqlReply q;
    if (plan == 0) {
        if (!q.call("DBA.AR_WAPInsertHdr",
                    {route::text(rep), route::text(customer), rt::Value::from_date(date)})) {
            rt::message(af::FILEERROR(), "File Error", rt::Icon::Hand);
            suite::GLOBALRESPONSE() = suite::RequestCancelled;
            return;
        }
        // No row and a zero number are treated alike: no plan was made, which the user is told as
        // a missing price list.
        plan = q.next() ? DUM.LongResult : 0;
        if (plan == 0) {
            rt::message("Price List is not available", "Warning", rt::Icon::Exclamation);
            suite::GLOBALRESPONSE() = suite::RequestCancelled;
            return;
        }
    }
    rt::LONG dtl = route::add_plan_line(plan);
    if (dtl == 0) {
        suite::GLOBALRESPONSE() = suite::RequestCancelled;
        return;
    }
    open_line(dtl);
    // The row is stored by now, so the form has to update it; left as an insert, the request would
    // have it add a second one.
    suite::GLOBALREQUEST() = suite::ChangeRecord;
    PlanLineForm form(ordered);
    rt::BYTE response = form.run();
    // Undoes the early insert when the form closes without completing. The row is found by dtl,
    // the number kept here, not by what WAPD holds after the form.
    if (response != suite::RequestCompleted) {
        suite::SqlReply del;
        if (!del.send("DELETE FROM DBA.WAPSOPlanDtl WHERE DtlSys = ?", {rt::Value::from_int(dtl)}))
            rt::message("Delete from DBA.WAPSOPlanDtl = " + af::FILEERROR(), "", rt::Icon::None);
    }
    WAPSOPLANDTL.close();
}

namespace {

const rt::WindowDef kBareWindow{
    .label = "P1$FORMWINDOW",
    .caption = "Update Records...",
    .controls = {
        rt::sheet("?CurrentTab", {rt::tab("General", {rt::prompt("DtlSys:"),
                                                      rt::entry("?WAPD:DtlSys", "@n-14").readonly()})}),
        rt::button("?OK", "OK"), rt::button("?Cancel", "Cancel"), rt::string("?Loc:Request", "@S40")}};

// No rights list and no related tables are given, as this form just shows a number.
const suite::FormWindow kBareForm{.window = &kBareWindow,
                                  .table = &WAPSOPLANDTL,
                                  .history_key = rt::key::CtrlH,
                                  .message_control = "?Loc:Request",
                                  .lower_case_will_be = true};

}  // namespace

// Numbers and stores a new line at once; its arguments are not read.
void fUpdWAPSOPlanDtl3(rt::LONG, std::string_view, std::string_view, rt::LONG) {
    if (suite::GLOBALREQUEST() == suite::InsertRecord) {
        // Adds the row under plan 0, that is, without attaching it to a visit's plan.
        rt::LONG dtl = route::add_plan_line(0);
        if (dtl == 0) {
            suite::GLOBALRESPONSE() = suite::RequestCancelled;
            return;
        }
        open_line(dtl);
        // As in the priced form, the row already exists, so the form opens it as a change.
        suite::GLOBALREQUEST() = suite::ChangeRecord;
    }
    // The base class is used as it is, with no handlers or checks added.
    suite::FormProcedure form(kBareForm, "fUpdWAPSOPlanDtl3");
    form.run();
}

}  // namespace debko
