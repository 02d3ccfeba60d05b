// FUpdateItem.cpp: the form of one item line of a visit ("Update Records..."):
// the item priced from the customer's price list in its lowest version valid
// on the visit's date, the quantity break that fits, cascading discounts and
// the tax of the line's order type; a line needs a quantity or a counted stock.
// Opened by UpdateARSalesRepCall on the visit in ARCD and the line in ARCDI
// (a new line's number is taken when the form opens); opens SelectINItemPL2.
// Writes ARSALESREPCALLDTLITEM.
#include <optional>
#include <string>
#include <vector>

#include "appframe/errors.h"
#include "debko/dict/arcustomer.h"
#include "debko/dict/arcustsides.h"
#include "debko/dict/procedures.h"
#include "debko/dict/route_calls.h"
#include "debko/route/call_sql.h"
#include "debko/route/route.h"
#include "runtime/event.h"
#include "runtime/message.h"
#include "runtime/numtext.h"
#include "runtime/picture.h"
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

// Prices and edits an item line of a visit, working directly in the ARCDI record buffer. Opening
// the form settles the price list, its version and whether the visit is already ordered; those
// results decide later whether OK may be used. Accepting an item loads its units and tax rows and
// then falls through to the quantity step, which finds the price and discounts for that quantity.
// The amounts follow in a fixed order: gross first, then discounts, then taxes and net.
constexpr const char* kTop = "?ARCDI:TOPID";
constexpr const char* kTopGroup = "?TopGroup";
constexpr const char* kItem = "?ARCDI:ItemID";
constexpr const char* kItemLookup = "?LookupItem";
constexpr const char* kQty = "?ARCDI:QT";
constexpr const char* kUnit = "?ARCDI:UnitID";
constexpr const char* kStock = "?ARCDI:CustStock";
constexpr const char* kPrice = "?ARCDI:UnitPrice";
constexpr const char* kUsePct = "?ARCDI:UseDiscPct";
constexpr const char* kPctGroup = "?PctGroup";
constexpr const char* kDiscAmt = "?ARCDI:DiscAmt";
// The order matters: the entries stand for DiscPct to DiscPct5, and kRights addresses them by
// index.
const char* const kPct[] = {"?ARCDI:DiscPct", "?ARCDI:DiscPct2", "?ARCDI:DiscPct3", "?ARCDI:DiscPct4",
                            "?ARCDI:DiscPct5"};
constexpr int kItemPicker = 1;

// Each missing right disables one control. The TOPID right acts on the group around the list,
// while opened() and item_accepted() switch the list inside that group.
const suite::RightsList kRights{
    "FUpdateItem",
    "Access|TOPID|UnitPrice|DiscPct|DiscPct2|DiscPct3|DiscPct4|DiscPct5|DiscAmt|UseDiscPct"
    "||||||||||||||||||||||",
    {suite::without("TOPID").disable(kTopGroup), suite::without("UnitPrice").disable(kPrice),
     suite::without("DiscPct").disable(kPct[0]), suite::without("DiscPct2").disable(kPct[1]),
     suite::without("DiscPct3").disable(kPct[2]), suite::without("DiscPct4").disable(kPct[3]),
     suite::without("DiscPct5").disable(kPct[4]), suite::without("DiscAmt").disable(kDiscAmt),
     suite::without("UseDiscPct").disable(kUsePct)}};

// Gross, taxable, tax and net are read-only because the form derives them from quantity, price and
// discounts. The discount amount can be typed, but only while percentages are switched off.
const rt::WindowDef kWindow{
    .label = "P1$FORMWINDOW",
    .caption = "Update Records...",
    .controls = {
        rt::sheet(
            "?CurrentTab",
            {rt::tab("General", {rt::prompt("TOP ID:", "?ARCDI:TOPID:Prompt"),
                                 rt::group(kTopGroup, "", {rt::drop_list(kTop, "40L(2)|M~TOP_ID~@s10@")}),
                                 rt::prompt("TOP Days:"),
                                 rt::string("?Loc:TopDays", "@n-7"),
                                 rt::prompt("ItemID:", "?ARCDI:ItemID:Prompt"),
                                 rt::entry(kItem, "@s30"),
                                 rt::button(kItemLookup, "..."),
                                 rt::string("?Loc:ItemText", "@s30"),
                                 rt::string("?Loc:TaxText", "@s50"),
                                 rt::string("?Loc:StockUnit", "@s10"),
                                 rt::prompt("Qty:", "?ARCDI:QT:Prompt"),
                                 rt::entry(kQty, "@n-25.2"),
                                 rt::prompt("Unit ID:", "?ARCDI:UnitID:Prompt"),
                                 rt::drop_list(kUnit, "30L(2)|M~Unit ID~@s5@"),
                                 rt::prompt("CustStock:", "?ARCDI:CustStock:Prompt"),
                                 rt::entry(kStock, "@n-25.4"),
                                 rt::prompt("UnitPrice:", "?ARCDI:UnitPrice:Prompt"),
                                 rt::entry(kPrice, "@n-25.2"),
                                 rt::check(kUsePct, "Use Discount percentage"),
                                 rt::group(kPctGroup, "",
                                           {rt::entry(kPct[0], "@n-25.4"), rt::entry(kPct[1], "@n-25.4"),
                                            rt::entry(kPct[2], "@n-25.4"), rt::entry(kPct[3], "@n-25.4"),
                                            rt::entry(kPct[4], "@n-25.4")}),
                                 rt::prompt("GrossAmt:"),
                                 rt::entry("?ARCDI:GrossAmt", "@n-25.2").readonly().skip(),
                                 rt::prompt("DiscAmt:"),
                                 rt::entry(kDiscAmt, "@n-25.2"),
                                 rt::prompt("Taxable:"),
                                 rt::entry("?ARCDI:Taxable", "@n-25.2").readonly().skip(),
                                 rt::prompt("TaxAmt:"),
                                 rt::entry("?ARCDI:TaxAmt", "@n-25.2").readonly().skip(),
                                 rt::prompt("NetAmt:"),
                                 rt::entry("?ARCDI:NetAmt", "@n-25.2").readonly().skip()})}),
        rt::button("?OK", "OK"), rt::button("?Cancel", "Cancel"), rt::string("?Loc:Request", "@s39")}};

const suite::FormWindow kForm{.window = &kWindow,
                              .table = &ARSALESREPCALLDTLITEM,
                              .tables = {&DUMMYTOTALS, &ARCUSTOMER6, &INITEM, &QZTRTYPE, &QZTOPID},
                              .history_key = rt::key::CtrlH,
                              .message_control = "?Loc:Request",
                              .lower_case_will_be = true,
                              .rights = &kRights};

// A code other than these three gives an empty text, so the window then shows no tax rule.
std::string tax_text(std::string_view rule) {
    if (rule == "E") return "Tax Calculation : Exclude";
    if (rule == "I") return "Tax Calculation : Include";
    if (rule == "N") return "Tax Calculation : No Tax Calculation";
    return {};
}

// The form of one line. The constructor only wires handlers; the state that depends on the visit
// is filled in by opened(), once the record has been primed or read.
class ItemForm : public suite::FormProcedure {
  public:
    ItemForm() : FormProcedure(kForm, "FUpdateItem") {
        window().bind("?Loc:TopDays", &top_days_);
        window().bind("?Loc:ItemText", &item_text_);
        window().bind("?Loc:TaxText", &tax_text_);
        window().bind("?Loc:StockUnit", &stock_unit_);
        // The picker reads version_ when it is run, not when it is registered, so it gets the
        // version price_list() found on opening.
        picker(kItemPicker,
               [this] { SelectINItemPL2(ARCDI.PriceID.str(), ARCDI.TOPID.str(), "N", 0, version_); });
        on_prime([] {
            // The visit's line; its number comes with the primed row.
            ARCDI.Sys = ARCD.Sys;
            ARCDI.SalesRepID = ARCD.SalesRepID.str();
            ARCDI.CustomerID = ARCD.CustomerID.str();
            // A new line starts with percentages, so discount_controls() leaves the amount entry
            // disabled at first.
            ARCDI.UseDiscPct = 1;
        });
        on_open([this](FormProcedure&) { opened(); });
        // While the form accepts all its controls in one sweep, the handler does nothing.
        // Otherwise the sweep would look the price up again and overwrite a price or discount
        // typed by hand. The quantity, price and discount handlers keep the same rule.
        on_accepted(kItem, [this] { return in_accept_all() ? Check::ok() : item_accepted(); });
        on_accepted(kItemLookup, [this] { return pick_item(); });
        on_accepted(kQty, [this] { return in_accept_all() ? Check::ok() : quantity_accepted(); });
        on_accepted(kUnit, [this] {
            // A price belongs to a unit, so a new unit sends the line through the quantity step,
            // which looks the price up again.
            if (!in_accept_all()) window().post(rt::event::Accepted, number_of(kQty));
            return Check::ok();
        });
        on_accepted(kTop, [this] {
            show_top_days();
            return Check::ok();
        });
        on_accepted(kPrice, [this] {
            if (in_accept_all()) return Check::ok();
            // A typed price replaces the list price without a lookup, and the gross is redone
            // before recompute(), which does not set it. At 12.50 for 3 units the gross becomes
            // 37.5000. Accepting the quantity later brings back the list price.
            ARCDI.GrossAmt = (ARCDI.UnitPrice.value() * ARCDI.QT.value()).rescale(4);
            recompute();
            return Check::ok();
        });
        for (const char* p : kPct)
            on_accepted(p, [this] {
                if (!in_accept_all()) recompute();
                return Check::ok();
            });
        on_accepted(kDiscAmt, [this] {
            if (in_accept_all()) return Check::ok();
            // A negative discount is set to zero and the cursor returns to the entry; the other
            // amounts are not recalculated on this path.
            if (ARCDI.DiscAmt.value().sign() < 0) {
                ARCDI.DiscAmt = rt::Decimal();
                window().display();
                return Check::back_to(kDiscAmt);
            }
            // The discount step is skipped so that the typed amount stands; only taxes and net
            // follow from it.
            recompute(false);
            return Check::ok();
        });
        // The two ways to give a discount exclude each other, so a switch clears the side being
        // left: the amount when percentages are turned on, all five percentages when they are
        // turned off.
        on_accepted(kUsePct, [this] {
            if (ARCDI.UseDiscPct == 1)
                ARCDI.DiscAmt = rt::Decimal();
            else
                for (auto* f :
                     {&ARCDI.DiscPct, &ARCDI.DiscPct2, &ARCDI.DiscPct3, &ARCDI.DiscPct4, &ARCDI.DiscPct5})
                    *f = rt::Decimal();
            discount_controls();
            window().display();
            return Check::ok();
        });
        on_ok([this] {
            if (request == suite::ViewRecord || request == suite::DeleteRecord) return Check::ok();
            // A stock count alone is enough: quantity 0 with stock 12 passes, while 0 with 0 goes
            // back to the quantity.
            if (ARCDI.QT.value().sign() <= 0 && ARCDI.CustStock.value().sign() <= 0)
                return Check::back_to(kQty);
            return Check::ok();
        });
    }

  private:
    rt::Control& c(std::string_view use) { return window()[use]; }

    // The quantity's decimals come from the configuration and those of the amounts from a global;
    // in both cases 4 gives four decimals and anything else two. Stock and percentages keep the
    // pictures of the window definition.
    void pictures() {
        std::string qty = suite::GETCONFIG("AR_QtyFormat", "G", "G", "2") == "4" ? "@n-25.4" : "@n-25.2";
        std::string amount = Glo::ARPicturePrice().get() == 4 ? "@n-25.4" : "@n-25.2";
        c(kQty).set_picture(qty);
        for (const char* u :
             {kPrice, "?ARCDI:GrossAmt", kDiscAmt, "?ARCDI:Taxable", "?ARCDI:TaxAmt", "?ARCDI:NetAmt"})
            c(u).set_picture(amount);
    }

    void disable_ok() { c("?OK").disable(); }

    // The item groups the picker offers, as remembered now (they may have changed since the last line).
    static void item_group_range() {
        // Hands in the global's present value as text and stores the remembered text back as a
        // number, so one lambda serves both ends of the range.
        auto load = [](const char* name, auto& target) {
            std::string text = suite::remembered_text(name, suite::kPreservedSection, std::to_string(target.get()),
                                                      "0", ".\\in.ini", "IN");
            target = static_cast<rt::LONG>(rt::text_to_int(text));
        };
        load("Glo:Range1", Glo::Range1());
        load("Glo:Range2", Glo::Range2());
    }

    // The price list comes first because usable_, held_ and version_ steer what follows. A new
    // line gets its defaults here, while an existing one has its item and TOP locked.
    void opened() {
        pictures();
        item_group_range();
        price_list();
        ordered_ = route::visit_ordered(ARCDI.Sys, ARCDI.SalesRepID.str(), ARCDI.CustomerID.str(),
                                        ARCD.Actual_CallDate);
        if (request == suite::InsertRecord) {
            // The order type has to be settled before the QZTRTYPE lookup, since the line's tax
            // rule and the type used to find its XRPeriod are both read from that row.
            ARCDI.TrType = route::default_order_type(ARCDI.TrType.str());
            ARCDI.LocationID = route::default_location(ARCDI.LocationID.str());
            QZT.TrType = ARCDI.TrType.str();
            if (QZTRTYPE.fetch("KEY1")) {
                ARCDI.TaxCalc = QZT.TaxCalc.str();
                suite::SqlReply q;
                // If several periods include the visit's date, MIN takes the lowest number. The
                // answer arrives in the shared DUM buffer.
                if (q.send("SELECT MIN(XRPeriod) FROM DBA.QZXRPERIOD WHERE XRType = ? AND Date1 <= ? AND "
                           "Date2 >= ?",
                           {route::text(QZT.XRType.str()), rt::Value::from_date(ARCD.Actual_CallDate),
                            rt::Value::from_date(ARCD.Actual_CallDate)}) &&
                    q.next())
                    ARCDI.XRPeriod = DUM.LongResult;
            }
        } else {
            for (const char* u : {kItem, kItemLookup, kTop}) c(u).disable();
            c("?OK").disable(ordered_);
        }
        top_choices();
        show_top_days();
        read_item();
        discount_controls();
        tax_text_ = tax_text(ARCDI.TaxCalc.str());
        // These checks stand after the steps above because disable(ordered_) switches OK on when
        // ordered_ is false. A missing or held price list must have the last word.
        if (!usable_) disable_ok();
        if (held_) disable_ok();
        window().display();
    }

    // The customer's price list and its version on the visit's date.
    void price_list() {
        // usable_ is cleared first and set only on the last line, so every early return leaves the
        // form without a usable list.
        usable_ = false;
        version_ = 0;
        ARC5.CustID = ARCDI.CustomerID.str();
        if (!ARCUSTOMER6.fetch("KEY1")) return;
        std::string list = ARC5.PriceID.str();
        db::Connection& conn = af::connection();
        auto listed =
            conn.query_value("SELECT COUNT(*) FROM DBA.INPRICEMASTER WHERE PriceID = ?", {route::text(list)});
        // A customer without a list, a count that could not be read and a list with no rows are
        // handled alike: the line loses its price id and the user is told.
        if (list.empty() || !listed || listed->as_int() == 0) {
            ARCDI.PriceID = "";
            rt::message("This transaction has no Price ID", "Warning", rt::Icon::Exclamation);
            return;
        }
        auto v = pricing::valid_version(conn, list, ARCD.Actual_CallDate);
        std::string date = rt::format_picture(rt::Value::from_date(ARCD.Actual_CallDate), "@d6-");
        if (!v) {
            ARCDI.PriceID = "";
            rt::message("There is no Price ID for transaction date " + date, "Warning",
                        rt::Icon::Exclamation);
            return;
        }
        ARCDI.PriceID = list;
        version_ = *v;
        // A held list keeps its id and version, so quantity_accepted() can still show prices from
        // it, but usable_ stays false and OK stays disabled.
        if (pricing::version_held(conn, list, version_).value_or(false)) {
            held_ = true;
            rt::message("Price ID " + list + " for transaction date " + date + " has been held", "Warning",
                        rt::Icon::Exclamation);
            return;
        }
        usable_ = true;
    }

    // Offers the TOP ids stored for this customer and sales representative together. Each id is
    // both the text shown and the value stored.
    void top_choices() {
        std::vector<rt::Choice> choices;
        suite::SqlReply q({"ShortResult"});
        if (q.send("SELECT TOP_ID FROM DBA.ARCustTOPID WHERE CustID = ? AND SalesRepID = ? ORDER BY TOP_ID",
                   {route::text(ARCDI.CustomerID.str()), route::text(ARCDI.SalesRepID.str())}))
            while (q.next()) choices.push_back({DUM.ShortResult.str(), DUM.ShortResult.str()});
        c(kTop).set_choices(std::move(choices));
    }

    // An id that is not in QZTOPID shows 0 days.
    void show_top_days() {
        QZTP.TOP_ID = ARCDI.TOPID.str();
        top_days_ = QZTOPID.fetch("QZTOPID") ? QZTP.Days : 0;
        window().display();
    }

    // Loads what the form needs to know about the item in ARCDI and returns whether it exists. On
    // a miss the texts, the unit set and the unit choices are emptied, so nothing of the previous
    // item stays on screen.
    bool read_item() {
        INI26.ItemID = ARCDI.ItemID.str();
        bool found = !ARCDI.ItemID.str().empty() && INITEM.fetch("KEY1");
        if (!found) {
            item_text_ = stock_unit_ = "";
            unit_set_.clear();
            c(kUnit).set_choices(std::vector<rt::Choice>{});
            // A new line opens with no item yet, which is no reason to disable OK here;
            // item_accepted() does that when an entered item is not found.
            if (request != suite::InsertRecord) disable_ok();
            return false;
        }
        item_text_ = INI26.Description.str();
        stock_unit_ = INI26.Inventory_Unit.str();
        unit_set_ = INI26.UnitSetID.str();
        // The tax rows are kept with the form, so recompute() can run after each change without
        // reading them again.
        tax_rows_ = pricing::tax_rows(af::connection(), ARCDI.ItemID.str());
        std::vector<rt::Choice> units;
        suite::SqlReply q({"ShortResult"});
        if (q.send("SELECT UnitID FROM DBA.INUNITSETDTL WHERE UnitSetID = ? ORDER BY No_",
                   {route::text(unit_set_)}))
            while (q.next()) units.push_back({DUM.ShortResult.str(), DUM.ShortResult.str()});
        c(kUnit).set_choices(std::move(units));
        return true;
    }

    // Exactly one side is open at a time: the five percentages or the amount.
    void discount_controls() {
        bool pct = ARCDI.UseDiscPct == 1;
        c(kPctGroup).disable(!pct);
        c(kDiscAmt).disable(pct);
    }

    // Copies the record into a separate struct for the pricing functions. They change the copy,
    // and recompute() decides which results go back.
    pricing::Line line() const {
        pricing::Line l;
        l.qt = ARCDI.QT.value();
        l.unit_price = ARCDI.UnitPrice.value();
        l.gross = ARCDI.GrossAmt.value();
        l.inv_disc = ARCDI.InvDiscAmt.value();
        l.disc_amt = ARCDI.DiscAmt.value();
        l.taxable = ARCDI.Taxable.value();
        l.tax = ARCDI.TaxAmt.value();
        l.net = ARCDI.NetAmt.value();
        l.use_pct = ARCDI.UseDiscPct == 1;
        l.pct = {ARCDI.DiscPct.value(), ARCDI.DiscPct2.value(), ARCDI.DiscPct3.value(),
                 ARCDI.DiscPct4.value(), ARCDI.DiscPct5.value()};
        return l;
    }

    // Expects GrossAmt to be up to date, since it does not derive it. Discounts run before taxes
    // so that the tax step receives the line with its discount already set. Only discount,
    // taxable, tax and net are written back; price, quantity and percentages stay as they were.
    void recompute(bool with_discounts = true) {
        pricing::Line l = line();
        if (with_discounts) pricing::discounts(l);
        pricing::taxes(l, ARCDI.TaxCalc.str(), tax_rows_);
        ARCDI.DiscAmt = l.disc_amt;
        ARCDI.Taxable = l.taxable;
        ARCDI.TaxAmt = l.tax;
        ARCDI.NetAmt = l.net;
        window().display();
    }

    Check item_accepted() {
        if (!read_item()) {
            // An unknown item empties the line's item fields instead of refusing the entry, and
            // the TOP list opens again because no price depends on it any more.
            ARCDI.ItemID = ARCDI.Description = ARCDI.UnitID = "";
            c(kTop).enable();
            disable_ok();
            window().display();
            return Check::ok();
        }
        ARCDI.Description = INI26.Description.str();
        ARCDI.UnitID = INI26.Inventory_Unit.str();
        // The price lookup takes the TOP id as an argument, so the choice is locked once an item
        // stands on the line.
        c(kTop).disable();
        // Items with UseVolume 0 and PriceByQty2 1 get no price at this point; theirs comes from
        // quantity_accepted() once there is a quantity. Other items show a price even at quantity
        // 0.
        bool by_second = INI26.UseVolume == 0 && INI26.PriceByQty2 == 1;
        if (!by_second && usable_)
            if (auto p = pricing::price(af::connection(), ARCDI.PriceID.str(), version_, ARCDI.ItemID.str(),
                                        ARCDI.UnitID.str(), ARCDI.TOPID.str(), ARCDI.QT.value()))
                ARCDI.UnitPrice = p->unit_price;
        // An earlier unknown item may have disabled OK, so it is enabled again, but not for an
        // ordered visit. This comes before the quantity step, which can still disable it.
        if (usable_ && !ordered_) c("?OK").enable();
        return quantity_accepted();
    }

    // Looks up price and discounts only when quantity, item, unit and unit set are all present.
    // With quantity 0 the lookup is skipped and the result is accepted, which lets a line carry
    // just a stock count.
    Check quantity_accepted() {
        Check result = Check::ok();
        if (!ARCDI.QT.is_zero() && !ARCDI.ItemID.str().empty() && !ARCDI.UnitID.str().empty() &&
            !unit_set_.empty()) {
            // A held list is priced too, so the user sees the figures. With neither a usable nor a
            // held list there is no lookup, and the line is refused like one whose price was not
            // found.
            auto p = usable_ || held_
                         ? pricing::price(af::connection(), ARCDI.PriceID.str(), version_, ARCDI.ItemID.str(),
                                          ARCDI.UnitID.str(), ARCDI.TOPID.str(), ARCDI.QT.value())
                         : std::nullopt;
            if (!p) {
                disable_ok();
                result = Check::refuse("Price List is not available", "Warning", kQty);
            } else {
                // The list's price and all five percentages replace what the line held, including
                // values typed by hand, because another quantity may fall into another price
                // break.
                ARCDI.UnitPrice = p->unit_price;
                ARCDI.DiscPct = p->pct[0];
                ARCDI.DiscPct2 = p->pct[1];
                ARCDI.DiscPct3 = p->pct[2];
                ARCDI.DiscPct4 = p->pct[3];
                ARCDI.DiscPct5 = p->pct[4];
                discount_controls();
                // disable(ordered_) also enables OK again after an earlier failed lookup. A held
                // list is left out, or this line would undo the disabling done on opening.
                if (!held_) c("?OK").disable(ordered_);
            }
        }
        // Runs after a refused price as well, so Qty and the amounts follow the quantity shown.
        // With price 8.25 and quantity 4 the gross is 33.0000.
        ARCDI.Qty = ARCDI.QT.value();
        ARCDI.GrossAmt = (ARCDI.UnitPrice.value() * ARCDI.QT.value()).rescale(4);
        recompute();
        return result;
    }

    // UPDATE brings the typed item into ARCDI before it primes the picker. The choice comes back
    // in INI26 and goes straight to item_accepted(), so a picked item is handled like a typed one;
    // cancelling changes nothing.
    Check pick_item() {
        if (request == suite::ViewRecord) return Check::ok();
        UPDATE();
        INI26.ItemID = ARCDI.ItemID.str();
        if (RUN(kItemPicker, suite::SelectRecord) == suite::RequestCompleted) {
            ARCDI.ItemID = INI26.ItemID.str();
            window().display();
            return item_accepted();
        }
        return Check::ok();
    }

    // 0 until price_list() finds a version valid on the visit's date.
    rt::LONG version_ = 0;
    // usable_ means a valid list that is not held, and held_ a valid list that is held, so the two
    // are not true together. ordered_ keeps OK disabled whatever the price list says.
    bool usable_ = false, held_ = false, ordered_ = false;
    std::string unit_set_;
    std::optional<std::vector<pricing::TaxRow>> tax_rows_;
    rt::SHORT top_days_ = 0;
    rt::CSTRING<31> item_text_;
    rt::CSTRING<51> tax_text_;
    rt::CSTRING<11> stock_unit_;
};

}  // namespace

// The form object lives for one call, so the flags, version and tax rows start fresh each time a
// line is opened.
void FUpdateItem() {
    ItemForm form;
    form.run();
}

}  // namespace debko
