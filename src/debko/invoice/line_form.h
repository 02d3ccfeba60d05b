// line_form.h: the window manager of fInvoiceDtl, the update form of one line
// of an AR sales invoice. fInvoiceDtl.cpp holds its window, rights, opening,
// pickers and closing; line_rules.cpp the rules of its fields and buttons and
// the checks and records of OK; line_pricing.cpp the price and quantity
// steps. The values the form keeps while it is open are its members.
#pragma once

#include <string>
#include <string_view>

#include "debko/dict/tables.h"
#include "runtime/types.h"
#include "suite/form_procedure.h"
#include "suite/line_amounts.h"
#include "suite/vxmsql1.h"

namespace debko {

// The five percentages, the mode and the amount of a line's discount.
struct DiscountValues {
    rt::DECIMAL<19, 4> UnitPrice;
    rt::SHORT DiscPct_ = 0;
    rt::DECIMAL<19, 4> Pct[5];
    rt::DECIMAL<19, 4> DiscAmt;
};

class LineForm : public suite::FormProcedure {
  public:
    LineForm(rt::SHORT header_request, rt::SHORT use_order, rt::SHORT source_locked,
             std::string cust_price_id);

    // ---- parameters ----
    rt::SHORT HeaderRequest = 0;
    rt::SHORT UseOrder = 0;
    rt::SHORT SourceLocked = 0;
    std::string CustPriceID;

    // ---- values the form keeps while it is open ----
    rt::LONG price_version = 0;
    rt::SHORT keep_price = 0;
    rt::CSTRING<31> remembered_item;
    rt::CSTRING<11> remembered_location;
    rt::CSTRING<7> unit_set;
    rt::STRING<10> qty_unit_text;
    rt::CSTRING<11> qty2_unit_text;
    rt::CSTRING<51> location_desc;
    rt::DECIMAL<19, 4> available;
    rt::SHORT use_order_advance = 0;
    rt::SHORT advance_item = 0;
    rt::SHORT from_shipment = 0;
    DiscountValues source;       // of the order or shipment line
    DiscountValues sales_order;  // of the open order line, 2 places
    DiscountValues opening;
    rt::DECIMAL<19, 4> auto_price;
    rt::DECIMAL<19, 4> last_price;
    suite::lines::LineState tax_state;
    rt::CSTRING<26> extra_caption[5];
    rt::CSTRING<256> extra_desc[4];
    bool extra_listed[5] = {};
    bool extra_front = false;

    // ---- steps the rules share (line_pricing.cpp) ----
    // The price from the price list or the item, unless the keep-price flag is set.
    void LookupUnitPrice();
    // Qty from QT by the item's unit or volume.
    void ComputeQty(bool with_volume = true);
    void ComputeGross();
    suite::lines::PricingFlags pricing() const;
    // The line computation; shows a failed tax group question.
    void ComputeLine();
    void ApplyDiscountPct();
    void RecalcDiscountPct();
    void RecalcFromDiscountAmt();
    void CheckAdvanceItem();
    // The stock message: whether an "N" line's Qty exceeds what it may take.
    bool over_stock();
    void stock_message();

  protected:
    void RESET(rt::BYTE force = 0) override;
    int TAKEEVENT() override;
    int TAKECOMPLETED() override;
    int TAKECLOSEEVENT() override;

  private:
    rt::Control& c(std::string_view use) { return window()[use]; }
    void set_globals();

    // fInvoiceDtl.cpp
    void opened();
    void insert_states();
    void change_states();
    void lock_states();
    void extra_field_states();
    void remarks_states();
    void discount_mode_states();
    void prepare_next();
    void cancelled_change();
    suite::Check confirm_delete();

    // line_rules.cpp
    void declare_rules();
    suite::Check item_rule();
    suite::Check location_rule();
    suite::Check qty_rule();
    suite::Check unit_rule();
    suite::Check unit_price_rule();
    suite::Check change_price();
    suite::Check change_qty();
    suite::Check use_order_rule();
    suite::Check order_number_rule();
    suite::Check order_number_after();
    suite::Check order_lookup();
    suite::Check discount_mode_rule();
    suite::Check percentage_rule(int n);
    suite::Check discount_amount_rule();
    suite::Check rounding_rule();
    suite::Check extra_value_rule(int n, bool front);
    suite::Check extra_lookup(int n, bool front);
    suite::Check edit_extra_fields();
    suite::Check lookup(const char* entry, int picker);
    suite::Check trailer_item_check();
    suite::Check use_order_check();
    suite::Check advance_amount_check();
    suite::Check rounding_check();
    suite::Check approved_check();
    void change_log();
    suite::Check stamp_header();

    suite::VXMSQL1 remarks_;
    suite::lines::SqlTaxRows tax_rows_;
    bool opened_ = false;
    bool unknown_order_ = false;
};

}  // namespace debko
