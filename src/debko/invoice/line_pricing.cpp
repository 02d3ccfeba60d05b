// line_pricing.cpp: the price, quantity and amount steps of the invoice line
// form on the line in RPT4 and the invoice in RPT (see line_form.h). The
// amounts and taxes are the shared line arithmetic's.
#include "appframe/filemanager.h"
#include "debko/dict/procedures.h"
#include "debko/invoice/line_form.h"
#include "runtime/message.h"
#include "runtime/strings.h"
#include "suite/globals.h"
#include "suite/tables/tables.h"

namespace debko {

namespace sl = suite::lines;

// Fills RPT4.UnitPrice from the price list version when the invoice has a price list and the
// setting is on, otherwise from the item's own sales price. keep_price at 1 leaves the line's
// price as it is.
void LineForm::LookupUnitPrice() {
    if (keep_price == 1) return;
    rt::Decimal price;
    std::string unit, currency;
    if (!CustPriceID.empty() && AR::ItemTrailerUsePL().get() != 0) {
        currency = RPT.CurrencyID.str();
        // The version's rows in key order; the first of the invoice's terms
        // and the line's item gives the price (no quantity breaks).
        INP2.PriceID = CustPriceID;
        INP2.VersionNo = price_version;
        INPRICELIST.set("FK_INPRICELIST_REF_INPRICEMASTER");
        while (INPRICELIST.next()) {
            // The rows come in key order, so the first row of another price list ends the scan.
            // Rows of this list with another version, terms or item are passed over.
            if (rt::clip(INP2.PriceID.view()) != rt::clip(CustPriceID)) break;
            if (INP2.VersionNo != price_version ||
                rt::clip(INP2.TOP_ID.view()) != rt::clip(RPT.TOP_ID.view()) ||
                rt::clip(INP2.ItemID.view()) != rt::clip(RPT4.ItemID.view()))
                continue;
            price = INP2.UnitPrice;
            unit = INP2.UnitID.str();
            currency = INP2.CurrencyID.str();
            break;
        }
    } else {
        price = INI26.SalesPrice;
        unit = INI26.SalesUnit.str();
        currency = INI26.SalesCurrencyID.str();
    }
    // The factor is how many priced units one line unit holds. With a price of 5 per piece and a
    // line unit of 12 pieces, the factor is 12 and the line price 60, before the currency
    // conversion.
    double factor = INGETCONVUNIT2(INI26.UnitSetID.view(), RPT4.UnitID.view(), unit, 1.0);
    RPT4.UnitPrice =
        INGETCONVCURR2(RPT.XRPeriod, currency, RPT.CurrencyID.view(), price.to_double() * factor);
}

// Turns the typed QT into Qty in the inventory unit. A volume item multiplies by its dimensions
// instead: QT 2 at 3 by 4 by 5 gives 120. Callers passing false skip that branch and convert by
// unit alone.
void LineForm::ComputeQty(bool with_volume) {
    if (with_volume && INI26.UseVolume == 1) {
        RPT4.Qty = rt::Decimal(RPT4.QT) * rt::Decimal(RPT4.Length_) * rt::Decimal(RPT4.Width_) *
                   rt::Decimal(RPT4.Height);
        return;
    }
    if (rt::clip(RPT4.UnitID.view()) == rt::clip(INI26.Inventory_Unit.view())) {
        RPT4.Qty = RPT4.QT;
        return;
    }
    RPT4.Qty = INGETCONVUNIT2(INI26.UnitSetID.view(), RPT4.UnitID.view(), INI26.Inventory_Unit.view(),
                              rt::Decimal(RPT4.QT).to_double());
}

sl::PricingFlags LineForm::pricing() const {
    return {.by_qty2 = INI26.PriceByQty2 == 1, .by_volume = INI26.UseVolume == 1};
}

void LineForm::ComputeGross() {
    sl::compute_gross(RPT4, pricing());
}

void LineForm::ComputeLine() {
    // The tax step takes its item from remembered_item, the last code item_rule accepted, not from
    // what the entry holds.
    tax_state.item = remembered_item.str();
    sl::Outcome out = sl::ComputeLine(af::connection(), RPT4, RPT, tax_rows_, tax_state);
    if (!out.db_error.empty()) rt::message(out.db_error, "Error", rt::Icon::Hand);
    window().display();
}

void LineForm::ApplyDiscountPct() {
    if (rt::Decimal(RPT4.DiscPct) > rt::Decimal(100)) {
        RPT4.DiscPct = 0;
        rt::message("Discount cannot higher than 100", "Error", rt::Icon::Hand);
        window().select("?RPT4:DiscPct");
        window().display();
        return;
    }
    RecalcDiscountPct();
}

// Gross comes first, then the percentages, then the line totals. Over 100 it returns silently,
// since ApplyDiscountPct is the one that tells the user.
void LineForm::RecalcDiscountPct() {
    if (rt::Decimal(RPT4.DiscPct) > rt::Decimal(100)) return;
    ComputeGross();
    sl::discount_chain(RPT4);
    ComputeLine();
}

// Leaves out discount_chain so that a typed DiscAmt stands.
void LineForm::RecalcFromDiscountAmt() {
    ComputeGross();
    ComputeLine();
}

void LineForm::CheckAdvanceItem() {
    INI26.ItemID = RPT4.ItemID;
    bool advance = false;
    if (INITEM.fetch("KEY1")) {
        ING.ID = INI26.GL_GroupID;
        advance = INGLGROUP.fetch("KEY1") && ING.X == 2;
    }
    // The order groups show for an item whose group has X at 2, and then only at a price above
    // zero. Such an item at price 0 also loses its order number.
    bool shown = advance && rt::Decimal(RPT4.UnitPrice) > rt::Decimal(0);
    advance_item = use_order_advance = shown ? 1 : 0;
    if (advance && !shown) RPT4.OrderNo = "";
    c("?UseOrderGroup").hide(!shown);
    c("?AdvOrderGroup").hide(!shown);
    window().display();
}

bool LineForm::over_stock() {
    // Only "N" lines are held to the stock. Qty equal to the available balance still passes: 10 of
    // 10 is accepted, 10.5 is not.
    return rt::clip(RPT4.LineType.view()) == "N" && rt::Decimal(RPT4.Qty) > rt::Decimal(available);
}

void LineForm::stock_message() {
    rt::message("Item's quantity in this location is not enough.|Maximum available quantity = " +
                    rt::Decimal(available).trimmed().to_string() + " " +
                    std::string(rt::clip(INI26.Inventory_Unit.view())),
                "Warning", rt::Icon::Information);
}

}  // namespace debko
