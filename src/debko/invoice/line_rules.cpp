// line_rules.cpp: the rules of the invoice line form's fields and buttons and the
// checks and records of its OK (see line_form.h).
#include <string>

#include "appframe/errors.h"
#include "appframe/filemanager.h"
#include "db/connection.h"
#include "debko/dict/procedures.h"
#include "debko/invoice/line_extra_fields.h"
#include "debko/invoice/line_form.h"
#include "runtime/message.h"
#include "runtime/strings.h"
#include "suite/GETDETAILAPPROVED.h"
#include "suite/globals.h"
#include "suite/request.h"
#include "suite/sqltext.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {

namespace lf = line_fields;
namespace sl = suite::lines;
using suite::Check;

// Indexed by the same zero-based n as pct_of and clear_pct, so kPct[2] is the entry of DiscPct3.
constexpr const char* kPct[] = {"?RPT4:DiscPct", "?RPT4:DiscPct2", "?RPT4:DiscPct3", "?RPT4:DiscPct4",
                                "?RPT4:DiscPct5"};

// Binds a string clipped. A value whose trailing blanks matter must not go through here;
// stamp_header binds its login directly for that reason.
rt::Value text(std::string_view s) {
    return rt::Value::from_text(std::string(rt::clip(s)));
}

std::string plain(const rt::Decimal& d) {
    return d.trimmed().to_string();
}

// Zero-based: pct_of(2) is DiscPct3. Zero and any number outside 1 to 4 give the first percentage,
// while clear_pct ignores numbers outside 0 to 4.
rt::Decimal pct_of(int n) {
    switch (n) {
        case 1:
            return RPT4.DiscPct2;
        case 2:
            return RPT4.DiscPct3;
        case 3:
            return RPT4.DiscPct4;
        case 4:
            return RPT4.DiscPct5;
    }
    return RPT4.DiscPct;
}

void clear_pct(int n) {
    switch (n) {
        case 0:
            RPT4.DiscPct = 0;
            break;
        case 1:
            RPT4.DiscPct2 = 0;
            break;
        case 2:
            RPT4.DiscPct3 = 0;
            break;
        case 3:
            RPT4.DiscPct4 = 0;
            break;
        case 4:
            RPT4.DiscPct5 = 0;
            break;
    }
}

// A look-up question of the item rule that fails stops with the driver's message.
std::optional<long> ask(std::string_view sql, std::initializer_list<rt::Value> params) {
    suite::SqlReply q;
    if (!q.send(sql, params)) {
        rt::stop(af::FILEERROR());
        // An empty result means the question failed, which callers must tell apart from an answer
        // of 0.
        return std::nullopt;
    }
    // Both questions asked through here, a COUNT and a CASE, return exactly one row, so the result
    // of next() is not tested.
    q.next();
    return DUM.LongResult;
}

}  // namespace

// Binds each entry and button to its rule. Many rules end by posting Accepted to the quantity
// entry, which makes qty_rule the common place where price, quantity and amounts are worked out
// again. Posts are mostly held back during the accept-all pass, where in_accept_all() is true.
void LineForm::declare_rules() {
    using af::Phase;
    on_accepted("?RPT4:ItemID", [this] { return item_rule(); });
    on_accepted("?LookupItem", [this] { return lookup("?RPT4:ItemID", 1); });
    on_accepted("?RPT4:LocationID", [this] { return location_rule(); });
    on_accepted("?LookupLocation", [this] { return lookup("?RPT4:LocationID", 2); });
    on_accepted(
        "?RPT4:QT", [this] { return qty_rule(); }, Phase::Before);
    on_accepted("?RPT4:UnitID", [this] { return unit_rule(); });
    on_accepted("?ChangeQty", [this] { return change_qty(); });
    on_accepted(
        "?RPT4:Qty2",
        [this] {
            // Qty2 matters to the amounts only for items priced by it, so other items need no
            // recalculation here.
            if (INI26.PriceByQty2 == 1 && !in_accept_all())
                window().post(rt::event::Accepted, number_of("?RPT4:QT"));
            return Check::ok();
        },
        Phase::Before);
    on_accepted("?RPT4:UnitPrice", [this] { return unit_price_rule(); });
    on_accepted("?ChangePrice", [this] { return change_price(); });
    on_accepted(
        "?LOC:UseOrderAdvance", [this] { return use_order_rule(); }, Phase::Before);
    // The entry has two rules that work as a pair: the one before sets unknown_order_, and the one
    // after opens the picker when it is set.
    on_accepted(
        "?AdvOrderNo", [this] { return order_number_rule(); }, Phase::Before);
    on_accepted("?AdvOrderNo", [this] { return order_number_after(); });
    on_accepted("?LookupOrder", [this] { return order_lookup(); });
    // Marked to run in the accept-all pass too, where discount_mode_rule sets the entry states and
    // stops before touching any amount.
    on_accepted(
        "?RPT4:DiscPct_", [this] { return discount_mode_rule(); }, Phase::After, af::InPass::Yes);
    // The lambda captures n by value, so each entry keeps its own index after the loop has moved
    // on.
    for (int n = 0; n < 5; ++n) on_accepted(kPct[n], [this, n] { return percentage_rule(n); });
    on_accepted(
        "?RPT4:DiscAmt", [this] { return discount_amount_rule(); }, Phase::Before);
    on_accepted(
        "?RPT4:Rounding", [this] { return rounding_rule(); }, Phase::Before);
    on_accepted("?TaxDetails", [this] {
        UPDATE();
        TARTransTaxDtl();
        window().display();
        return Check::ok();
    });
    for (int n = 0; n < 4; ++n) {
        on_accepted("?RPT4:String" + std::to_string(n + 1), [this, n] { return extra_value_rule(n, false); });
        on_accepted("?FRONT:String" + std::to_string(n + 1), [this, n] { return extra_value_rule(n, true); });
        on_accepted("?Lookup" + std::to_string(n + 1), [this, n] { return extra_lookup(n, false); });
        on_accepted("?FRONT:Lookup" + std::to_string(n + 1), [this, n] { return extra_lookup(n, true); });
    }
    // The dimensions have no calculation of their own. They reach Qty when qty_rule calls
    // ComputeQty with volume.
    for (const char* use : {"?RPT4:Length_", "?RPT4:Width_", "?RPT4:Height"})
        on_accepted(use, [this] {
            if (!in_accept_all()) window().post(rt::event::Accepted, number_of("?RPT4:QT"));
            return Check::ok();
        });
    on_accepted("?EditExtraFields", [this] { return edit_extra_fields(); });

    // advance_amount_check lets an empty order number through, so use_order_check is the one that
    // demands a number when the switch is on.
    on_ok([this] { return trailer_item_check(); });
    on_ok([this] { return use_order_check(); });
    on_ok([this] { return advance_amount_check(); });
    on_ok([this] { return rounding_check(); });
    // An approved invoice takes no line: checked before anything is written.
    before_write([this] { return approved_check(); });
    // By now the line is written. Neither step can refuse it: change_log returns nothing and
    // stamp_header returns ok even when its update fails.
    after_write([this] {
        change_log();
        return stamp_header();
    });
}

// Opens the picker for the item (1) or the location (2), starting from the code on the line. The
// code is copied back only when a row was chosen.
Check LineForm::lookup(const char* entry, int number) {
    UPDATE();
    if (number == 1) INI26.ItemID = RPT4.ItemID;
    if (number == 2) INL.LocationID = RPT4.LocationID;
    if (RUN(number, suite::SelectRecord) == suite::RequestCompleted) {
        if (number == 1) RPT4.ItemID = INI26.ItemID;
        if (number == 2) RPT4.LocationID = INL.LocationID;
    }
    window().display();
    // Posting Accepted sends the picked code through item_rule or location_rule, just like a typed
    // one.
    if (!in_accept_all()) window().post(rt::event::Accepted, number_of(entry));
    return Check::ok();
}

// Accepts a new item in two stages. First come the checks, each ending in refuse(); then, once
// remembered_item is set, the line is refilled from the item: taxes, description, units, location,
// stock and price.
Check LineForm::item_rule() {
    // Accepting the same code again must change nothing, or it would overwrite the description,
    // quantity and location the user has since entered.
    if (rt::clip(RPT4.ItemID.view()) == rt::clip(remembered_item.view())) return Check::ok();
    // Restores the item record along with the code, because other rules read INI26 for units,
    // prices and flags and would otherwise work with the refused item.
    auto refuse = [this] {
        RPT4.ItemID = remembered_item;
        INI26.ItemID = remembered_item;
        if (!rt::clip(remembered_item.view()).empty()) INITEM.fetch("KEY1");
        window().display();
        return Check::back_to("?RPT4:ItemID");
    };
    INI26.ItemID = RPT4.ItemID;
    if (!INITEM.fetch_code("KEY1") || INI26.Blocked != 0) return refuse();
    // The line holds the code as stored, however it was typed.
    RPT4.ItemID = INI26.ItemID;
    // With price lists in force the item must have a row for the invoice's list, version and
    // terms, the same match LookupUnitPrice makes. A count of 0 refuses it, and so does a question
    // that failed.
    if (AR::ItemTrailerUsePL().get() == 1 && !CustPriceID.empty()) {
        auto n =
            ask("SELECT COUNT(*) FROM DBA.INPriceList WHERE PriceID = ? AND VersionNo = ? AND TOP_ID = ? AND "
                "ItemID = ?",
                {text(CustPriceID), rt::Value::from_int(price_version), text(RPT.TOP_ID.view()),
                 text(RPT4.ItemID.view())});
        if (!n || *n == 0) return refuse();
    }
    // An invoice with TaxCalc "N" cannot take an item of a group with X at 2 if its tax group
    // holds a rate other than zero. A tax group with only zero rates passes.
    if (rt::clip(RPT.TaxCalc.view()) == "N") {
        ING.ID = INI26.GL_GroupID;
        if (INGLGROUP.fetch("KEY1") && ING.X == 2) {
            auto taxed =
                ask("SELECT CASE WHEN EXISTS (SELECT 1 FROM DBA.INTaxDetail WHERE TaxGroupID = ? AND Rate "
                    "<> 0) THEN 1 ELSE 0 END",
                    {text(INI26.Tax_GroupID.view())});
            if (!taxed) return refuse();
            if (*taxed == 1) {
                rt::message(
                    "Cannot choose advance item that have tax rate in no tax calculation transaction.",
                    "Warning", rt::Icon::Exclamation);
                return refuse();
            }
        }
    }
    // No refusal follows this line. Any new check that can refuse must come before it, or the old
    // code would be lost and its tax rows already deleted.
    remembered_item = RPT4.ItemID;
    // The old item's taxes go before the new item's are written.
    af::connection().execute(
        "DELETE FROM DBA.RPTRANSTAXDTL WHERE SiteID = ? AND Sys = ? AND LineNo = ?",
        {text(RPT4.SiteID.view()), rt::Value::from_int(RPT4.Sys), rt::Value::from_int(RPT4.LineNo)});
    RPT4.Description = INI26.Description;
    // The unit is reset only when the unit set differs. Moving between two items that share a set
    // keeps the unit already chosen on the line.
    if (rt::clip(INI26.UnitSetID.view()) != rt::clip(unit_set.view())) {
        unit_set = INI26.UnitSetID;
        if (INI26.UseVolume == 1) {
            RPT4.UnitID = INI26.VolumeUnit;
            c("?RPT4:UnitID").disable();
            qty_unit_text = INI26.VolumeUnit.str();
            c("?TabVolume").unhide();
        } else {
            RPT4.UnitID = INI26.SalesUnit;
            qty_unit_text = INI26.Inventory_Unit.str();
            c("?TabVolume").hide();
        }
        unit_choices();
        ComputeQty(false);
    }
    // An item without a second unit has its Qty2 cleared as well as disabled, so a figure from the
    // previous item does not stay on the line.
    if (!rt::clip(INI26.Unit2.view()).empty()) {
        qty2_unit_text = INI26.Unit2.str();
        c("?RPT4:Qty2").enable();
    } else {
        qty2_unit_text = "";
        RPT4.Qty2 = 0;
        c("?RPT4:Qty2").disable();
    }
    INB.ItemID = RPT4.ItemID;
    INB.LocationID = RPT4.LocationID;
    INB.PeriodID = RPT4.PeriodID;
    // Without a balance row for the item, location and period, the location is emptied.
    // remembered_location is emptied with it, so that choosing the same location again counts as a
    // change in location_rule.
    if (!INITEMBALANCE.fetch("PK")) {
        RPT4.LocationID = "";
        remembered_location = "";
    }
    VIN.ItemID = RPT4.ItemID;
    VIN.LocationID = RPT4.LocationID;
    VIN.PeriodID = RPT4.PeriodID;
    if (VINITEMBALANCE.fetch("PK")) available = VIN.Balance;
    INL.LocationID = RPT4.LocationID;
    bool location = INLOCATION.fetch("KEY1");
    // When both the item's quantity mode and the location's lock apply, the quantity cannot be
    // typed. It starts at 0, becomes read-only, and the unit is fixed to the inventory unit, so
    // Qty can be copied from QT without conversion.
    if (location && (INI26.QtyMode == 1 || INI26.QtyMode == 2) && INL.QtyModeLock == 1) {
        RPT4.QT = 0;
        window().post(rt::event::Accepted, number_of("?RPT4:QT"));
        c("?RPT4:QT").set_readonly(true);
        RPT4.UnitID = INI26.Inventory_Unit;
        c("?RPT4:UnitID").disable();
        RPT4.Qty = RPT4.QT;
    } else {
        c("?RPT4:QT").set_readonly(false);
    }
    if (over_stock()) {
        stock_message();
        RPT4.Qty = 0;
        RPT4.QT = 0;
        window().select("?RPT4:QT");
    }
    bool trailer = rt::clip(RPT4.LineType.view()) == "T";
    if (trailer) RPT4.QT = 1;
    // A quantity filled in here takes the quantity's rule as a typed one
    // would; a trailer line keeps no stock, so it needs no location for it.
    if (!RPT4.QT.is_zero() && (trailer || !rt::clip(RPT4.LocationID.view()).empty()))
        window().post(rt::event::Accepted, number_of("?RPT4:QT"));
    else
        LookupUnitPrice();
    // Runs after the price lookup because whether the order groups show depends on the unit price.
    // When the quantity rule was only posted, its price is not in yet.
    CheckAdvanceItem();
    window().display();
    return Check::ok();
}

// Checks a changed location and restores the previous one when it does not fit. The description is
// read again at the end even when the location has not changed.
Check LineForm::location_rule() {
    if (rt::clip(RPT4.LocationID.view()) != rt::clip(remembered_location.view())) {
        INL.LocationID = RPT4.LocationID;
        bool found = INLOCATION.fetch("KEY1");
        INW.ID = INL.WarehouseID;
        // The conditions stop at the first failure, so the warehouse is read only for a location
        // that exists. It must belong to the line's site and the invoice's entity.
        bool fits = found && INWAREHOUSE.fetch("KEY1") &&
                    rt::clip(INW.SiteID.view()) == rt::clip(RPT4.SiteID.view()) &&
                    rt::clip(INW.EntityID.view()) == rt::clip(RPT.EntityID.view());
        if (!fits) {
            RPT4.LocationID = remembered_location;
            INL.LocationID = remembered_location;
            INLOCATION.fetch("KEY1");
            location_desc = INL.Description;
            window().display();
            return Check::back_to("?RPT4:LocationID");
        }
        INB.ItemID = RPT4.ItemID;
        INB.LocationID = RPT4.LocationID;
        INB.PeriodID = RPT4.PeriodID;
        // A missing balance row does not refuse the location; the user is only informed. With no
        // item on the line there is nothing to report.
        if (!INITEMBALANCE.fetch("PK") && !rt::clip(RPT4.ItemID.view()).empty())
            rt::message(
                "Item Balance for ItemID=" + RPT4.ItemID.str() + " LocationID=" + RPT4.LocationID.str() +
                    " PeriodID=" + std::to_string(RPT4.PeriodID) + " is not exist|It will be created by now.",
                "Information", rt::Icon::Information);
        remembered_location = RPT4.LocationID;
        // A changed location restarts the line at a quantity of 1, and the posted rule then works
        // out the price and amounts for it.
        RPT4.QT = 1;
        window().post(rt::event::Accepted, number_of("?RPT4:QT"));
        ComputeQty(false);
    }
    INL.LocationID = RPT4.LocationID;
    location_desc = INLOCATION.fetch("KEY1") ? INL.Description.str() : std::string();
    window().display();
    return Check::ok();
}

// Recalculates the whole line from the quantity. With keep_price at 0 it looks up the price,
// converts the quantity and checks the stock; with keep_price at 1 it goes straight to the
// amounts.
Check LineForm::qty_rule() {
    UPDATE();
    if (keep_price == 0) {
        LookupUnitPrice();
        // auto_price is the figure change_log later compares the final price with. last_price is
        // what unit_price_rule falls back to when it rejects a typed price.
        auto_price = RPT4.UnitPrice;
        last_price = RPT4.UnitPrice;
        ComputeQty();
        if (INI26.PriceByQty2 == 1) RPT4.GrossAmt = rt::Decimal(RPT4.UnitPrice) * rt::Decimal(RPT4.Qty2);
        if (over_stock()) {
            stock_message();
            RPT4.Qty = 0;
            RPT4.GrossAmt = 0;
            RPT4.QT = 0;
            window().display();
            return Check::back_to("?RPT4:QT");
        }
    }
    ComputeGross();
    // DiscPct_ at 1 means the discount comes from the percentages, so it must be rebuilt on the
    // new gross. In the other mode the typed DiscAmt stands.
    if (RPT4.DiscPct_ == 1) sl::discount_chain(RPT4);
    ComputeLine();
    // The flag holds for one run only. Left at 1, it would stop the price lookup for every later
    // quantity change.
    keep_price = 0;
    window().display();
    return Check::ok();
}

// A new unit changes Qty without QT changing, so the stock is checked again. With 30 available, a
// QT of 3 passes in pieces but fails in a unit of 12 pieces, which makes 36.
Check LineForm::unit_rule() {
    ComputeQty(false);
    if (over_stock()) {
        stock_message();
        RPT4.Qty = 0;
        RPT4.QT = 0;
        window().display();
        return Check::back_to("?RPT4:QT");
    }
    // The price depends on the unit too, so the quantity rule is posted to look it up again.
    window().post(rt::event::Accepted, number_of("?RPT4:QT"));
    return Check::ok();
}

Check LineForm::change_qty() {
    UPDATE();
    ARChangeQT(qty_unit_text.view(), qty2_unit_text.view(), std::to_string(INI26.UseVolume), unit_set.view());
    window().display();
    if (!in_accept_all()) {
        // Keeps the line's present price through the posted quantity rule, which then clears the
        // flag. It is set only together with the post, as otherwise nothing here would clear it.
        keep_price = 1;
        window().post(rt::event::Accepted, number_of("?RPT4:QT"));
    }
    return Check::ok();
}

// The price on the sales order is the lowest that can be typed here. With an order price of 100,
// typing 90 puts last_price back, while 100 or 110 is accepted and becomes the new last_price.
Check LineForm::unit_price_rule() {
    if (rt::Decimal(RPT4.UnitPrice) < rt::Decimal(sales_order.UnitPrice)) {
        rt::message("Use \"Change Price\" button to change unit price", "Warning", rt::Icon::Information);
        RPT4.UnitPrice = last_price;
        window().display();
        return Check::ok();
    }
    last_price = RPT4.UnitPrice;
    ComputeQty();
    ComputeGross();
    if (over_stock()) {
        stock_message();
        RPT4.Qty = 0;
        RPT4.GrossAmt = 0;
        RPT4.QT = 0;
        window().post(rt::event::Accepted, number_of("?RPT4:QT"));
        window().display();
        return Check::back_to("?RPT4:QT");
    }
    if (RPT4.DiscPct_ == 1) sl::discount_chain(RPT4);
    ComputeLine();
    // A price that moves to or from zero shows or hides the order groups of an advance item.
    CheckAdvanceItem();
    return Check::ok();
}

// Hands the order's price and discount terms to the dialog, then recalculates in whichever
// discount mode the line comes back with. This path does not go through the minimum in
// unit_price_rule.
Check LineForm::change_price() {
    UPDATE();
    suite::GLOBALREQUEST() = suite::ChangeRecord;
    auto r = [](const rt::DECIMAL<19, 4>& d) { return rt::Decimal(d).to_double(); };
    ARChangePrice(r(sales_order.UnitPrice), sales_order.DiscPct_, r(sales_order.Pct[0]),
                  r(sales_order.Pct[1]), r(sales_order.Pct[2]), r(sales_order.Pct[3]), r(sales_order.Pct[4]),
                  r(sales_order.DiscAmt), UseOrder);
    window().display();
    if (in_accept_all()) return Check::ok();
    last_price = RPT4.UnitPrice;
    // The dialog may have changed the discount mode, so the entry states are set again before the
    // amounts.
    discount_mode_states();
    if (RPT4.DiscPct_ == 1)
        RecalcDiscountPct();
    else
        RecalcFromDiscountAmt();
    CheckAdvanceItem();
    return Check::ok();
}

Check LineForm::use_order_rule() {
    UPDATE();
    if (use_order_advance == 1) {
        c("?AdvOrderGroup").unhide();
    } else {
        // The number is cleared along with the hidden entry, so that a line not using an order
        // does not keep one unseen.
        RPT4.OrderNo = "";
        c("?AdvOrderGroup").hide();
    }
    window().display();
    return Check::ok();
}

// Tests the typed order number but always returns ok. A number that does not fit only sets
// unknown_order_, and order_number_after deals with it.
Check LineForm::order_number_rule() {
    UPDATE();
    if (rt::clip(RPT4.OrderNo.view()).empty()) return Check::ok();
    vOTA.TrNo = RPT4.OrderNo;
    // The order must exist, have transaction code 52 or 54, be dated no later than the invoice,
    // and share its entity, customer, currency and project.
    bool fits = VORDERTOADVANCE.fetch("PK_OrderNo") && (vOTA.TransCode == 52 || vOTA.TransCode == 54) &&
                rt::clip(vOTA.EntityID.view()) == rt::clip(RPT.EntityID.view()) &&
                vOTA.TRDate <= RPT.TrDate &&
                rt::clip(vOTA.CustBillTo.view()) == rt::clip(RPT.CustID.view()) &&
                rt::clip(vOTA.CurrencyID.view()) == rt::clip(RPT.CurrencyID.view()) &&
                rt::clip(vOTA.ProjectID.view()) == rt::clip(RPT.ProjectID.view());
    if (fits) return Check::ok();
    // Unknown numbers go to the order picker after the frame's handling.
    unknown_order_ = true;
    return Check::ok();
}

Check LineForm::order_number_after() {
    if (in_accept_all() || !unknown_order_) return Check::ok();
    // Cleared before the picker opens, so one bad number brings it up only once.
    unknown_order_ = false;
    // The picker starts from the typed number while the line's own number is emptied. If the user
    // cancels, the number that did not fit is gone and the entry is returned to.
    vOTA.TrNo = RPT4.OrderNo;
    RPT4.OrderNo = "";
    if (RUN(3, suite::SelectRecord) == suite::RequestCompleted) {
        RPT4.OrderNo = vOTA.TrNo;
        window().display();
        return Check::ok();
    }
    window().display();
    return Check::back_to("?AdvOrderNo");
}

Check LineForm::order_lookup() {
    UPDATE();
    vOTA.TrNo = RPT4.OrderNo;
    if (RUN(3, suite::SelectRecord) == suite::RequestCompleted) RPT4.OrderNo = vOTA.TrNo;
    window().display();
    if (!in_accept_all()) window().post(rt::event::Accepted, number_of("?AdvOrderNo"));
    return Check::ok();
}

// Switches between discount by percentage and discount by amount. The side being left is cleared,
// so the line never carries both kinds from before the switch.
Check LineForm::discount_mode_rule() {
    discount_mode_states();
    window().display();
    if (in_accept_all()) return Check::ok();
    if (RPT4.DiscPct_ == 1) {
        RPT4.DiscAmt = 0;
        ApplyDiscountPct();
    } else {
        for (int n = 0; n < 5; ++n) clear_pct(n);
        // All five percentages are zero here, so the limit of 100 cannot trip and the line is
        // recalculated without the old discount.
        ApplyDiscountPct();
    }
    return Check::ok();
}

Check LineForm::percentage_rule(int n) {
    // Entries 1 to 4 are checked here, while the first is left to ApplyDiscountPct, which has its
    // own check. A DiscPct3 of 120 is cleared and the user is sent back to kPct[2].
    if (n > 0 && pct_of(n) > rt::Decimal(100)) {
        clear_pct(n);
        window().display();
        return Check::refuse("Discount cannot higher than 100", "Error", kPct[n], rt::Icon::Hand);
    }
    ApplyDiscountPct();
    return Check::ok();
}

Check LineForm::discount_amount_rule() {
    UPDATE();
    // A negative amount would raise the line instead of lowering it, so it is set to 0 and the
    // user returns to the entry.
    if (rt::Decimal(RPT4.DiscAmt) < rt::Decimal(0)) {
        RPT4.DiscAmt = 0;
        window().display();
        return Check::back_to("?RPT4:DiscAmt");
    }
    ComputeGross();
    ComputeLine();
    return Check::ok();
}

// Checks the rounding against its limit and works out the net again. A refused rounding is set to
// 0 first, so the net is then calculated without it.
Check LineForm::rounding_rule() {
    UPDATE();
    rt::Decimal limit = sl::rounding_limit(RPT4, RPT, Glo::ROUNDINGPROTECTIONLIMIT().get());
    std::optional<std::string> refusal = sl::rounding_refusal(RPT4.Rounding, limit);
    if (refusal) {
        rt::message(*refusal, "Warning", rt::Icon::Information);
        RPT4.Rounding = 0;
        window().select("?RPT4:Rounding");
    }
    tax_state.item = remembered_item.str();
    sl::net_after_rounding(af::connection(), RPT4, RPT, tax_state);
    window().display();
    return Check::ok();
}

// Checks one of the four extra values against its list. Values without a list are accepted as
// typed. The front flag picks the entry to return to, and only the other entry updates extra_desc.
Check LineForm::extra_value_rule(int n, bool front) {
    if (!extra_listed[n] || in_accept_all()) return Check::ok();
    UPDATE();
    auto d = lf::listed_value(n);
    if (!d) {
        lf::value_of(n) = "";
        if (!front) extra_desc[n] = "";
        window().display();
        return Check::back_to(front ? "?FRONT:String" + std::to_string(n + 1)
                                    : "?RPT4:String" + std::to_string(n + 1));
    }
    if (!front) extra_desc[n] = *d;
    window().display();
    return Check::ok();
}

Check LineForm::extra_lookup(int n, bool front) {
    UPDATE();
    // The front buttons use pickers 4 to 7 and the others 8 to 11, so n = 2 opens 6 or 10. Either
    // way the choice goes to the same String field.
    if (RUN((front ? 4 : 8) + n, suite::SelectRecord) == suite::RequestCompleted) {
        switch (n) {
            case 0:
                RPT4.String1 = QZD1.ID;
                break;
            case 1:
                RPT4.String2 = QZDL2.ID;
                break;
            case 2:
                RPT4.String3 = QZDL3.ID;
                break;
            case 3:
                RPT4.String4 = QZDL4.ID;
                break;
        }
    }
    window().display();
    if (!in_accept_all())
        window().post(rt::event::Accepted,
                      number_of((front ? "?FRONT:String" : "?RPT4:String") + std::to_string(n + 1)));
    return Check::ok();
}

Check LineForm::edit_extra_fields() {
    UPDATE();
    suite::GLOBALREQUEST() = suite::ChangeRecord;
    Edit_EF("Sales Invoice");
    if (suite::GLOBALRESPONSE() == suite::RequestCompleted) {
        // The dialog can change any of the extra values, so each listed one gets its description
        // read again. A value not found in its list shows an empty description.
        for (int n = 0; n < 4; ++n)
            if (extra_listed[n]) extra_desc[n] = lf::listed_value(n).value_or("");
    } else {
        RPTRANSDTL.fetch("RPTransDtl");
    }
    window().display();
    return Check::ok();
}

// ---- OK ----

Check LineForm::trailer_item_check() {
    // Only trailer lines are restricted. The check below accepts item type 3 for them.
    if (rt::clip(RPT4.LineType.view()) != "T") return Check::ok();
    INI26.ItemID = RPT4.ItemID;
    if (INITEM.fetch("KEY1") && INI26.ItemType != 3)
        return Check::refuse("Item ID is not available for Trailer Type", "Error", "?RPT4:ItemID",
                             rt::Icon::Hand);
    return Check::ok();
}

Check LineForm::use_order_check() {
    if (use_order_advance == 1 && rt::clip(RPT4.OrderNo.view()).empty()) return Check::back_to("?AdvOrderNo");
    return Check::ok();
}

// Compares the line's taxable amount with what DBA.RP_CalcAdvAmt still allows for the order. It
// applies only when CheckAdvanceItem has set advance_item and an order number is present.
Check LineForm::advance_amount_check() {
    if (advance_item != 1 || rt::clip(RPT4.OrderNo.view()).empty()) return Check::ok();
    suite::SqlReply mixed;
    // Becomes 1 when another invoice of the site has a line for the same order, with an item of a
    // group with X at 2, under a different TaxCalc. The function takes this as its last argument.
    long other_calc = 0;
    if (mixed.send(
            "SELECT CASE WHEN EXISTS (SELECT 1 FROM DBA.RPTRANSDTL l JOIN DBA.RPTRANSHDR h ON h.SiteID = "
            "l.SiteID AND h.Sys = l.Sys JOIN DBA.INITEM i ON i.ItemID = l.ItemID JOIN DBA.INGLGROUP g ON "
            "g.ID "
            "= i.GL_GroupID WHERE l.SiteID = ? AND l.Sys <> ? AND g.X = 2 AND l.OrderNo = ? AND h.TaxCalc "
            "<> ?) THEN 1 ELSE 0 END",
            {text(RPT4.SiteID.view()), rt::Value::from_int(RPT4.Sys), text(RPT4.OrderNo.view()),
             text(RPT.TaxCalc.view())}) &&
        mixed.next())
        other_calc = DUM.LongResult;
    rt::Decimal allowed;
    try {
        auto v = af::connection().query_value(
            "SELECT DBA.RP_CalcAdvAmt(?, ?, ?, ?, 'AR', ?)",
            {text(RPT4.SiteID.view()), rt::Value::from_int(RPT4.Sys), rt::Value::from_int(RPT4.LineNo),
             text(RPT4.OrderNo.view()), rt::Value::from_int(other_calc)});
        if (v && !v->is_null()) allowed = v->as_decimal();
    } catch (const std::exception& e) {
        // An error from the function refuses the line, and its text completes the message shown to
        // the user.
        return Check::refuse(std::string("Sum amount advance that has been allocated = ") + e.what(),
                             "Warning");
    }
    // An equal amount passes: with 500 allowed, a taxable amount of 500 is accepted and 500.01 is
    // refused.
    if (allowed < rt::Decimal(RPT4.Taxable))
        return Check::refuse(
            "Advance amount is greater than SO amount. Must be less than or equal " + plain(allowed),
            "Warning", "?RPT4:UnitPrice", rt::Icon::Exclamation);
    return Check::ok();
}

// Repeats the rounding check at OK, because the amounts behind the limit may have changed since
// the rounding was typed. Unlike rounding_rule it stops the OK, so the user sees the new net
// before saving.
Check LineForm::rounding_check() {
    rt::Decimal limit = sl::rounding_limit(RPT4, RPT, Glo::ROUNDINGPROTECTIONLIMIT().get());
    std::optional<std::string> refusal = sl::rounding_refusal(RPT4.Rounding, limit, true);
    if (!refusal) return Check::ok();
    rt::message(*refusal, "Warning", rt::Icon::Information);
    RPT4.Rounding = 0;
    tax_state.item = remembered_item.str();
    sl::net_after_rounding(af::connection(), RPT4, RPT, tax_state);
    window().display();
    return Check::back_to("?RPT4:Rounding");
}

Check LineForm::approved_check() {
    // Reads the flag from the database rather than from RPT, so an approval given while the form
    // was open is noticed. A missing row or a null counts as not approved, and the detail approval
    // is then asked for as well.
    auto approved =
        af::connection().query_value("SELECT Approved FROM DBA.RPTRANSHDR WHERE SiteID = ? AND Sys = ?",
                                     {text(RPT.SiteID.view()), rt::Value::from_int(RPT.Sys)});
    bool is_approved = approved && !approved->is_null() && approved->as_int() == 1;
    if (is_approved || suite::GETDETAILAPPROVED(RPT.SiteID.view(), RPT.Sys, "RP") == 1)
        return Check::refuse("Cannot insert/update detail to approved transaction.", "", "", rt::Icon::None);
    return Check::ok();
}

// Writes one log entry when a line taken from an order or shipment was given other terms by hand.
// Lines of a type other than "N" are not logged.
void LineForm::change_log() {
    if (!(UseOrder == 1 || from_shipment == 1) || rt::clip(RPT4.LineType.view()) != "N") return;
    rt::Decimal price = RPT4.UnitPrice, automatic = auto_price;
    // A price counts as changed only if it differs from both the source and the automatic price.
    // With a source of 100 and an automatic price of 95, a line at 95 logs nothing, while 90 logs
    // "UnitPrice:95 to 90".
    bool price_changed = price != rt::Decimal(source.UnitPrice) && price != automatic;
    bool mode_changed = RPT4.DiscPct_ != source.DiscPct_ && price != automatic;
    bool pct_changed[5] = {};
    bool amount_changed = false;
    // Only the discount fields of the current mode are compared, since discount_mode_rule clears
    // the other side on a switch.
    if (RPT4.DiscPct_ == 1) {
        for (int n = 0; n < 5; ++n)
            pct_changed[n] =
                pct_of(n) != rt::Decimal(source.Pct[n]) && pct_of(n) != rt::Decimal(opening.Pct[n]);
    } else {
        amount_changed = rt::Decimal(RPT4.DiscAmt) != rt::Decimal(source.DiscAmt) &&
                         rt::Decimal(RPT4.DiscAmt) != rt::Decimal(opening.DiscAmt);
    }
    bool any = price_changed || mode_changed || amount_changed;
    for (bool b : pct_changed) any |= b;
    if (!any) return;
    std::string log = "User " + std::string(rt::clip(Glo::CurrentLogin().get().view()));
    // On an invoice still being inserted the entry names the site and Sys; otherwise it gives the
    // invoice number.
    if (HeaderRequest == suite::InsertRecord)
        log += " changes RPTransDtl (Site=" + RPT.SiteID.str() + " Sys=" + std::to_string(RPT.Sys);
    else
        log += " changes RPTransDtl (No=" + RPT.TrNo.str();
    log += " ItemID=" + RPT4.ItemID.str() + ")";
    if (price_changed) log += " UnitPrice:" + plain(automatic) + " to " + plain(price);
    if (mode_changed) log += RPT4.DiscPct_ == 1 ? " UseDiscAmt to UseDiscPct" : " UseDiscPct to UseDiscAmt";
    for (int n = 0; n < 5; ++n)
        if (pct_changed[n])
            log += " Pct" + std::to_string(n + 1) + ":" + plain(opening.Pct[n]) + " to " + plain(pct_of(n));
    if (amount_changed) log += " DiscAmt:" + plain(opening.DiscAmt) + " to " + plain(RPT4.DiscAmt);
    // Keeps the first 255 characters, so in a long entry the last changes are cut off while the
    // user and the line stay readable.
    if (log.size() > 255) log.resize(255);
    suite::SqlReply q;
    // The line is already written at this point, so a failed log entry is reported and nothing is
    // undone.
    if (!q.call_no_result("DBA.QZInsert_QZExceptionLog",
                          {rt::Value::from_int(0), rt::Value::from_text(log), rt::Value::from_text("AR"),
                           rt::Value::from_text("Transaction"), rt::Value::from_text("Sales")}))
        rt::message(af::FILEERROR(), "File Error", rt::Icon::Hand);
}

// Records the current login on the invoice header after a line is saved. A failed update is shown
// to the user, but the result is still ok.
Check LineForm::stamp_header() {
    // The full login, blanks included, as the header keeps it.
    std::string login = Glo::CurrentLogin().get().str();
    // Brings the login to exactly 12 characters: one of 5 gains seven blanks, and a longer one is
    // cut.
    login.resize(12, ' ');
    try {
        af::connection().execute(
            "UPDATE DBA.RPTRANSHDR SET Changed_by = ? WHERE SiteID = ? AND Sys = ?",
            {rt::Value::from_text(login), text(RPT.SiteID.view()), rt::Value::from_int(RPT.Sys)});
    } catch (const std::exception& e) {
        rt::message(e.what(), "File Error", rt::Icon::Hand);
    }
    return Check::ok();
}

}  // namespace debko
