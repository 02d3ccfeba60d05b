// ARChangePrice.cpp: "Change Price", a new unit price and line discount beside
// the sales-order line's values for comparison. Opened by the line form's
// "Change Price" on the line in RPT4; edits that buffer only, the line form
// recomputes and saves the line.
#include <array>

#include "debko/dict/procedures.h"
#include "debko/dict/tables.h"
#include "runtime/message.h"
#include "suite/form_procedure.h"
#include "suite/globals.h"

namespace debko {

namespace {

// Lets the user retype a line's unit price and discount straight in the RPT4 buffer, next to
// display-only copies of the values the caller passed in. ARChangePrice builds the form from its
// parameters and runs it; the constructor copies the comparison values, binds both sets to the
// window and registers the handlers. A line is discounted either by percentages or by an amount,
// and RPT4.DiscPct_ picks which: toggling it first zeroes the other kind, then mode_rule locks
// that kind's entries. RPT4 has to hold the line beforehand, since the form loads no row itself.
constexpr const char* kPrice = "?RPT4:UnitPrice";
constexpr const char* kUsePct = "?RPT4:DiscPct_";
constexpr const char* kDiscAmt = "?RPT4:DiscAmt";
constexpr const char* kPct[] = {"?RPT4:DiscPct", "?RPT4:DiscPct2", "?RPT4:DiscPct3", "?RPT4:DiscPct4",
                                "?RPT4:DiscPct5"};
constexpr const char* kDefPrice = "?DEF:UnitPrice";
constexpr const char* kDefPct[] = {"?DEF:DiscPct", "?DEF:DiscPct2", "?DEF:DiscPct3", "?DEF:DiscPct4",
                                   "?DEF:DiscPct5"};

const rt::WindowDef kWindow{
    .label = "P1$FORMWINDOW",
    .caption = "Change Price",
    .controls = {
        rt::prompt("Unit Price:", "?RPT4:UnitPrice:Prompt"), rt::entry(kPrice, "@n-25.2"),
        rt::check(kUsePct, "Use Percentage"), rt::entry(kPct[0], "@N6.2"), rt::entry(kPct[1], "@N6.2"),
        rt::entry(kPct[2], "@N6.2"), rt::entry(kPct[3], "@N6.2"), rt::entry(kPct[4], "@N6.2"),
        rt::prompt("Disc. Amount:", "?RPT4:DiscAmt:Prompt"), rt::entry(kDiscAmt, "@N25.2"),
        rt::group("?DefaultGroup", "Default",
                  {rt::string(kDefPrice, "@n-25.2"), rt::check("?DEF:DiscPct_", "Use Percentage").disabled(),
                   rt::string(kDefPct[0], "@n10.2"), rt::string(kDefPct[1], "@n10.2"),
                   rt::string(kDefPct[2], "@n10.2"), rt::string(kDefPct[3], "@n10.2"),
                   rt::string(kDefPct[4], "@n10.2"), rt::string("?DEF:DiscAmt", "@N-21.2")}),
        rt::button("?Exit", "E&xit")}};

// Exit takes the OK role and there is no Cancel button; the class keeps no copy of the RPT4 values
// it could put back.
const suite::FormWindow kForm{.window = &kWindow, .tables = {&RPTRANSDTL}, .ok = "?Exit"};

class ChangePrice : public suite::FormProcedure {
  public:
    ChangePrice(rt::REAL price, rt::SHORT use_pct, const std::array<rt::REAL, 5>& pct, rt::REAL disc,
                rt::SHORT use_order)
        : FormProcedure(kForm, "ARChangePrice"), use_order_(use_order) {
        def_price_ = price;
        def_use_pct_ = use_pct;
        for (int i = 0; i < 5; ++i) def_pct_[i] = pct[i];
        def_disc_ = disc;
        bind_fields(RPTRANSDTL, "RPT4");
        rt::Window& w = window();
        // The window gets the addresses of the def_ members, so they have to live as long as it
        // uses them.
        w.bind(kDefPrice, &def_price_);
        w.bind("?DEF:DiscPct_", &def_use_pct_);
        for (int i = 0; i < 5; ++i) w.bind(kDefPct[i], &def_pct_[i]);
        w.bind("?DEF:DiscAmt", &def_disc_);
        on_open([this](FormProcedure&) { opened(); });
        on_accepted(
            kUsePct,
            [this] {
                // Brings the new state of the check box into RPT4.DiscPct_, which the test below
                // reads.
                UPDATE();
                if (RPT4.DiscPct_ == 1) {
                    RPT4.DiscAmt = 0;
                } else {
                    // With the box cleared, the amount is the only discount: a line at 10 and 5
                    // percent drops to 0 in all five, and the user types the amount afresh.
                    RPT4.DiscPct = 0;
                    RPT4.DiscPct2 = 0;
                    RPT4.DiscPct3 = 0;
                    RPT4.DiscPct4 = 0;
                    RPT4.DiscPct5 = 0;
                }
                window().display();
                return suite::Check::ok();
            },
            af::Phase::Before);
        // Runs after the Before handler above, so the entries are locked by the mode just chosen.
        on_accepted(kUsePct, [this] {
            mode_rule();
            return suite::Check::ok();
        });
        for (int i = 0; i < 5; ++i)
            on_accepted(kPct[i], [this, i] {
                // The refusal is held back until after the redraw, so that a percentage reset to 0
                // also shows as 0.
                suite::Check c = percentage_check(i);
                window().display();
                return c;
            });
    }

  private:
    // Serves indexes 1 to 4 only. Index 0 would give the shared static, which is no part of the
    // line, so percentage_check addresses RPT4.DiscPct by name.
    static rt::DECIMAL<19, 4>* pct_field(int i) {
        static rt::DECIMAL<19, 4> unused;
        switch (i) {
            case 1:
                return &RPT4.DiscPct2;
            case 2:
                return &RPT4.DiscPct3;
            case 3:
                return &RPT4.DiscPct4;
            case 4:
                return &RPT4.DiscPct5;
        }
        return &unused;
    }
    // Tests one percentage by itself, not the sum of the five: 100 passes, while 100.01 is set to
    // 0 and refused with a message naming its entry. Two entries of 60 both pass.
    static suite::Check percentage_check(int i) {
        rt::Decimal v = i == 0 ? rt::Decimal(RPT4.DiscPct) : rt::Decimal(*pct_field(i));
        if (v <= rt::Decimal(100)) return suite::Check::ok();
        if (i == 0)
            RPT4.DiscPct = 0;
        else
            *pct_field(i) = 0;
        return suite::Check::refuse("Discount cannot higher than 100", "Error", kPct[i], rt::Icon::Hand);
    }

    void opened() {
        rt::Window& w = window();
        if (use_order_ == 0) {
            // Without an order type the line starts in percentage mode whatever it held before;
            // mode_rule below relies on this being set first.
            RPT4.DiscPct_ = 1;
            w[kPct[0]].disable();
        } else {
            w[kPct[0]].enable();
        }
        // Only a setting of 4 gives four decimals, any other value two. Both prices share the
        // picture so that they compare digit for digit; the discount amounts keep their two
        // places.
        std::string pic = Glo::ARPicturePrice().get() == 4 ? "@n-25.4" : "@n-25.2";
        w[kPrice].set_picture(pic);
        w[kDefPrice].set_picture(pic);
        mode_rule();
    }

    // Percentages or the amount, by the check box.
    void mode_rule() {
        rt::Window& w = window();
        bool pct = RPT4.DiscPct_ == 1;
        // Without an order type the first percentage stays locked: the line
        // is in percentage mode and takes the other four.
        for (int i = 0; i < 5; ++i) w[kPct[i]].disable(!pct || (i == 0 && use_order_ == 0));
        // The exact opposite of the percentages: the amount opens only when the box is cleared,
        // also when use_order_ is 0.
        w[kDiscAmt].disable(pct);
        w.display();
    }

    // 0 means the line has no order type, which keeps the first percentage locked in both modes.
    rt::SHORT use_order_;
    rt::DECIMAL<19, 4> def_price_, def_disc_;
    rt::SHORT def_use_pct_ = 0;
    rt::DECIMAL<7, 4> def_pct_[5];
};

}  // namespace

void ARChangePrice(rt::REAL price, rt::SHORT use_pct, rt::REAL pct1, rt::REAL pct2, rt::REAL pct3,
                   rt::REAL pct4, rt::REAL pct5, rt::REAL disc_amt, rt::SHORT use_order) {
    ChangePrice form(price, use_pct, {pct1, pct2, pct3, pct4, pct5}, disc_amt, use_order);
    form.run();
}

}  // namespace debko
