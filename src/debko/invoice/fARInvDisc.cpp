// fARInvDisc.cpp: "Invoice Discount", the discount of a whole AR invoice as up
// to five successive percentages or as one amount, on the header in RPT. The
// invoice form opens it; its argument is not used. Exit writes the header
// when the invoice may still change, has the database spread the discount
// over the lines and rebuilds the approver list for the new line total.
#include <string>

#include "appframe/errors.h"
#include "appframe/filemanager.h"
#include "db/connection.h"
#include "debko/dict/procedures.h"
#include "debko/dict/tables.h"
#include "runtime/message.h"
#include "suite/GETDETAILAPPROVED.h"
#include "suite/config.h"
#include "suite/form_procedure.h"
#include "suite/globals.h"
#include "suite/sqltext.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {

// Turns typed percentages or a typed amount into the single figure RPT.DiscAmt, then saves it on
// Exit. Opening decides which inputs are usable and reads base_, the line total that cascade()
// works from; an accepted percentage runs the whole chain again. exit() repeats the lock tests,
// writes the header and calls the spreading procedure in one transaction. RPT is a shared buffer,
// so a refused spread has to leave it matching both the stored row and the typed discount.
constexpr const char* kUsePct = "?RPT:DiscPct_";
constexpr const char* kDiscAmt = "?RPT:DiscAmt";
constexpr const char* kPct[] = {"?RPT:DiscPct", "?RPT:DiscPct2", "?RPT:DiscPct3", "?RPT:DiscPct4",
                                "?RPT:DiscPct5"};
constexpr const char* kInputs = "?InputGroup";
constexpr const char* kPctGroup = "?PctGroup";

rt::ControlDef percentage(int i) {
    return rt::entry(kPct[i], "@N6.2");
}

const rt::WindowDef kWindow{
    .label = "Window",
    .caption = "Invoice Discount",
    .controls = {
        rt::group(kInputs, "",
                  {rt::check(kUsePct, "Use Percentage Discount"),
                   rt::group(kPctGroup, "Percentage Discount",
                             {rt::prompt("Percentage:", "?RPT:DiscPct:Prompt"), percentage(0), percentage(1),
                              percentage(2), percentage(3), percentage(4)}),
                   rt::prompt("Discount Amt:", "?RPT:DiscAmt:Prompt"), rt::entry(kDiscAmt, "@n-25.2")}),
        rt::button("?Exit", "E&xit")}};

// No table is named here as the form's own; exit() saves the header from the before_write step,
// and the Exit button takes the part of OK.
const suite::FormWindow kForm{.window = &kWindow,
                              .tables = {&RPTRANSHDR, &RPTRTYPE, &VSUMRPTRANSDTL, &DUMMYTOTALS, &QZPERIOD},
                              .ok = "?Exit"};

// Index 0 to 4 follows kPct. 0 has no case and reaches the last return, as would an index out of
// range.
rt::Decimal pct_of(int i) {
    switch (i) {
        case 1:
            return RPT.DiscPct2;
        case 2:
            return RPT.DiscPct3;
        case 3:
            return RPT.DiscPct4;
        case 4:
            return RPT.DiscPct5;
    }
    return RPT.DiscPct;
}

void clear_pct(int i) {
    switch (i) {
        case 1:
            RPT.DiscPct2 = 0;
            return;
        case 2:
            RPT.DiscPct3 = 0;
            return;
        case 3:
            RPT.DiscPct4 = 0;
            return;
        case 4:
            RPT.DiscPct5 = 0;
            return;
    }
    RPT.DiscPct = 0;
}

// The period of the session is closed for receivables.
bool period_closed() {
    // Sets the key in the shared QZP buffer and reads the row over it. A period that cannot be
    // found counts as open.
    QZP.PeriodID = Glo::CurrentPeriod().get();
    return QZPERIOD.fetch("KEY1") && QZP.ARStatus != 0;
}

rt::Value site_value() {
    return rt::Value::from_text(std::string(RPT.SiteID.trimmed()));
}

class InvoiceDiscount : public suite::FormProcedure {
  public:
    InvoiceDiscount() : FormProcedure(kForm, "fARInvDisc") {
        bind_fields(RPTRANSHDR, "RPT");
        on_open([this](FormProcedure&) { opened(); });
        on_accepted(kUsePct, [this] {
            mode_rule();
            if (RPT.DiscPct_ == 1) {
                // The fixed amount is dropped and stays 0 until a percentage is accepted and
                // cascade() works out a new one.
                RPT.DiscAmt = 0;
            } else {
                // DiscAmt is left alone, so the amount last worked out from the percentages
                // becomes the fixed amount to start from.
                for (int i = 0; i < 5; ++i) clear_pct(i);
            }
            window().display();
            return suite::Check::ok();
        });
        on_accepted(kPct[0], [this] { return cascade(); });
        for (int i = 1; i < 5; ++i)
            on_accepted(kPct[i], [this, i] {
                if (pct_of(i) > rt::Decimal(100)) return refuse_pct(i);
                // The chain runs again with every percentage.
                return cascade();
            });
        on_accepted(kDiscAmt, [this] {
            if (rt::Decimal(RPT.DiscAmt) >= rt::Decimal()) return suite::Check::ok();
            RPT.DiscAmt = 0;
            window().display();
            return suite::Check::back_to(kDiscAmt);
        });
        before_write([this] {
            exit();
            return suite::Check::ok();
        });
    }

  private:
    // Invoices of a sales order take their discount there when items and
    // bonuses are mixed.
    bool gated() const {
        // The order test matters only with this setting at 1. After that, either the type's use of
        // orders or an order number on the invoice is enough to close the inputs.
        if (suite::GETCONFIG("MixItemBonus", "G", "G", "0") != "1") return false;
        return use_order_ == 1 || !RPT.OrderNo.trimmed().empty();
    }

    void opened() {
        RPT1.TrType = RPT.TrType;
        // Has to precede gated(), which reads use_order_. A type that cannot be found counts as
        // using no orders.
        use_order_ = RPTRTYPE.fetch("PK") ? RPT1.UseOrder : 0;
        rt::Window& w = window();
        w[kInputs].disable(gated());
        const bool locked = RPT.Approved == 1 || period_closed() || RPT.Void_ == 1 ||
                            suite::GETDETAILAPPROVED(RPT.SiteID.trimmed(), RPT.Sys, "RP") == 1;
        if (locked) {
            w[kUsePct].disable();
            for (const char* p : kPct) w[p].set_readonly(true);
            w[kDiscAmt].set_readonly(true);
        }
        VSUMRP.SiteID = RPT.SiteID;
        VSUMRP.Sys = RPT.Sys;
        // With gross 1000 and line discounts of 50 the base is 950. Without a totals row the base
        // stays 0, and the percentages then give an amount of 0.
        if (VSUMRPTRANSDTL.fetch("PK_")) base_ = rt::Decimal(VSUMRP.GrossAmt) - rt::Decimal(VSUMRP.DiscAmt);
        // Comes last and changes just the disabled state, so the read-only marks set above still
        // hold on whichever input it enables.
        mode_rule();
    }

    void mode_rule() {
        rt::Window& w = window();
        const bool pct = RPT.DiscPct_ == 1;
        w[kPctGroup].disable(!pct);
        w[kDiscAmt].disable(pct);
        w.display();
    }

    suite::Check refuse_pct(int i) {
        clear_pct(i);
        window().display();
        return suite::Check::refuse("Discount cannot higher than 100", "Error", kPct[i], rt::Icon::Hand);
    }

    suite::Check cascade() {
        if (rt::Decimal(RPT.DiscPct) > rt::Decimal(100)) return refuse_pct(0);
        rt::Decimal amount;
        // Each percentage works on what the earlier ones left. With a base of 1000, 10 and then 5
        // percent give 100 + 900 * 5 / 100 = 145, not 150. The amount is brought to four decimals
        // at each step, so doing that once at the end could change the result.
        for (int i = 0; i < 5; ++i) {
            const rt::Decimal p = pct_of(i);
            if (p.is_zero()) continue;
            amount = (amount + (base_ - amount) * p / rt::Decimal(100)).rescale(4);
        }
        RPT.DiscAmt = amount;
        window().display();
        return suite::Check::ok();
    }

    static void file_error(const std::string& text) { rt::message(text, "File Error", rt::Icon::Hand); }

    // A void invoice is not changed either: its inputs were read-only.
    bool may_write() const {
        return RPT.Approved != 1 && !period_closed() && RPT.Void_ != 1 &&
               suite::GETDETAILAPPROVED(RPT.SiteID.trimmed(), RPT.Sys, "RP") == 0 && !gated();
    }

    void exit() {
        if (!may_write()) return;
        db::Connection& conn = af::connection();
        // The header and the spread stand or fall together: a refused spread
        // leaves the stored discount as it was, the typed one in the buffer.
        const RPTRANSHDR_Record typed = RPT;
        db::Transaction tx(conn);
        if (RPTRANSHDR.try_update() != af::Level::Benign) {
            tx.rollback();
            file_error(af::ERRORCODE() == af::errc::kFileError ? af::FILEERROR() : af::ERROR_TEXT());
            return;
        }
        suite::SqlReply q;
        if (!q.call_no_result("DBA.RP_InvDisc", {site_value(), rt::Value::from_int(RPT.Sys)})) {
            // Taken before the rollback and the fetch, which may replace the driver's message.
            const std::string text = af::FILEERROR();
            tx.rollback();
            RPTRANSHDR.fetch("PK");
            restore_discount(typed);
            file_error(text);
            return;
        }
        tx.commit();
        // The procedure worked on the stored rows, so the buffer is read again before the approver
        // list is built from it.
        RPTRANSHDR.fetch("PK");
        VSUMRP.SiteID = RPT.SiteID;
        VSUMRP.Sys = RPT.Sys;
        rt::Decimal net;
        if (VSUMRPTRANSDTL.fetch("PK_")) net = VSUMRP.NetAmt;
        if (!q.call_no_result(
                "DBA.RPCreate_RPTransHdr_Approval",
                {site_value(), rt::Value::from_int(RPT.Sys),
                 rt::Value::from_text(std::string(RPT.TrType.view())), rt::Value::from_decimal(net)}))
            file_error(af::FILEERROR());
    }

    // Puts back just the typed discount; the other header fields stay as the fetch read them.
    static void restore_discount(const RPTRANSHDR_Record& typed) {
        RPT.DiscPct_ = typed.DiscPct_;
        RPT.DiscPct = typed.DiscPct;
        RPT.DiscPct2 = typed.DiscPct2;
        RPT.DiscPct3 = typed.DiscPct3;
        RPT.DiscPct4 = typed.DiscPct4;
        RPT.DiscPct5 = typed.DiscPct5;
        RPT.DiscAmt = typed.DiscAmt;
    }

    rt::SHORT use_order_ = 0;
    rt::Decimal base_;
};

}  // namespace

void fARInvDisc(rt::SHORT) {
    InvoiceDiscount form;
    form.run();
}

}  // namespace debko
