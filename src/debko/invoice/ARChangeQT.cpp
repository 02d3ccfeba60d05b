// ARChangeQT.cpp: "Change QT", the invoice and secondary quantity of a line
// invoiced from a shipment, beside the shipment line's quantities. Opened by
// the line form's "Change Qty" on the line in RPT4; edits that buffer only, the
// line form prices and saves the line.
#include <string>

#include "debko/dict/procedures.h"
#include "debko/dict/tables.h"
#include "runtime/strings.h"
#include "suite/form_procedure.h"
#include "suite/globals.h"
#include "suite/sqltext.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {

// Keeps a line's quantity, its invoice quantity and its secondary quantity consistent while the
// user edits them in RPT4. ARChangeQT passes the units, the volume switch and the unit set to the
// form and runs it. Opening and each accepted entry lead to recompute, which derives the other
// quantities from the one typed last, remembered in qty2_last_; convert does the unit conversion
// through INGETCONVUNIT2. The shipment line's quantities are read once on opening, for display
// only. RPT4 has to hold the line, with its unit and measurements, before the form runs.
constexpr const char* kQT = "?RPT4:QT";
constexpr const char* kQty = "?RPT4:Qty";
constexpr const char* kQty2 = "?RPT4:Qty2";
constexpr const char* kQty2Prompt = "?RPT4:Qty2:Prompt";
constexpr const char* kInQT = "?IN:QT";
constexpr const char* kInQty = "?IN:Qty";
constexpr const char* kInQty2 = "?IN:Qty2";
constexpr const char* kQty2Unit = "?LOC:Qty2Unit";

// The invoice quantity is read-only because recompute sets it from the other entries.
const rt::WindowDef kWindow{
    .label = "P1$FORMWINDOW",
    .caption = "Change QT",
    .controls = {rt::prompt("Qty:", "?RPT4:QT:Prompt"), rt::entry(kQT, "@n-25.2"),
                 rt::string("?RPT4:UnitID", "@s5"), rt::string(kInQT, "@n-25.2"),
                 rt::prompt("Inv Qty:", "?RPT4:Qty:Prompt"), rt::entry(kQty, "@n-25.2").readonly(),
                 rt::string("?LOC:QtyUnit", "@s5"), rt::string(kInQty, "@n-25.2"),
                 rt::prompt("Secondary Qty:", kQty2Prompt), rt::entry(kQty2, "@n-25.2"),
                 rt::string(kQty2Unit, "@s5"), rt::string(kInQty2, "@n-25.2"), rt::button("?Exit", "E&xit")}};

const suite::FormWindow kForm{
    .window = &kWindow, .tables = {&INTRANSDTL, &INTRANSHDR, &DUMMYTOTALS}, .ok = "?Exit"};

class ChangeQuantity : public suite::FormProcedure {
  public:
    ChangeQuantity(std::string_view qty_unit, std::string_view qty2_unit, std::string_view use_volume,
                   std::string_view unit_set)
        : FormProcedure(kForm, "ARChangeQT") {
        // Cut to five characters, which is what the six-byte CSTRING holds beside its terminator.
        qty_unit_ = std::string(rt::clip(qty_unit)).substr(0, 5);
        qty2_unit_ = std::string(rt::clip(qty2_unit)).substr(0, 5);
        // Only "1" switches volume on; blank or any other text means conversion by unit.
        volume_ = rt::clip(use_volume) == "1";
        unit_set_ = rt::clip(unit_set);
        bind_fields(RPTRANSDTL, "RPT4");
        rt::Window& w = window();
        w.bind("?LOC:QtyUnit", &qty_unit_);
        w.bind(kQty2Unit, &qty2_unit_);
        w.bind(kInQT, &in_qt_);
        w.bind(kInQty, &in_qty_);
        w.bind(kInQty2, &in_qty2_);
        on_open([this](FormProcedure&) { opened(); });
        on_accepted(
            kQT,
            [this] {
                // Set before recompute, which reads it to decide which quantity leads.
                qty2_last_ = false;
                recompute();
                return suite::Check::ok();
            },
            af::Phase::Before);
        on_accepted(
            kQty2,
            [this] {
                // From here Qty2 leads: recompute no longer converts QT into it, until QT is
                // accepted again.
                qty2_last_ = true;
                recompute();
                return suite::Check::ok();
            },
            af::Phase::Before);
    }

  private:
    void opened() {
        rt::Window& w = window();
        std::string pic = Glo::ARPicturePrice().get() == 4 ? "@n-25.4" : "@n-25.2";
        for (const char* use : {kQT, kQty, kQty2, kInQT, kInQty, kInQty2}) w[use].set_picture(pic);
        // Without a second unit its prompt, unit and shipment quantity are hidden; recompute
        // disables the entry itself and zeroes Qty2.
        bool no_second = rt::clip(qty2_unit_.view()).empty();
        for (const char* use : {kQty2Prompt, kInQty2, kQty2Unit}) w[use].hide(no_second);
        // Opening counts as QT typed last, so Qty and Qty2 are derived from QT before the user
        // types anything.
        qty2_last_ = false;
        recompute();
        // The shipment line's quantities, 0 when it is not found.
        INT4.TRNo = RPT4.ShipmentTRNo;
        // The document number only leads to the header; its SiteID and Sys then complete the key
        // of the shipment line. A blank number skips both reads.
        if (!rt::clip(RPT4.ShipmentTRNo.view()).empty() && INTRANSHDR.fetch("TRNO_")) {
            INT2.SiteID = INT4.SiteID;
            INT2.Sys = INT4.Sys;
            INT2.LineNo = RPT4.ShipmentLineNo;
            if (INTRANSDTL.fetch("KEY1")) {
                in_qt_ = INT2.QT;
                in_qty_ = INT2.Qty;
                in_qty2_ = INT2.Qty2;
            }
        }
        w.display();
    }

    // Converts QT from the line's own unit. With factors 1 for the line's unit and 12 for the
    // target, a QT of 3 gives 3 / 1 * 12 = 36. The result is 0 when the set lacks either unit.
    double convert(std::string_view to) const {
        return INGETCONVUNIT2(unit_set_.view(), RPT4.UnitID.view(), to, rt::Decimal(RPT4.QT).to_double());
    }

    // Qty is settled first, because Qty2 may be copied from it. By volume, a QT of 2 with sides 3,
    // 1.5 and 1 gives 9; otherwise QT is converted, unless Qty2 was typed last.
    void recompute() {
        UPDATE();
        if (volume_)
            RPT4.Qty = rt::Decimal(RPT4.QT) * rt::Decimal(RPT4.Length_) * rt::Decimal(RPT4.Width_) *
                       rt::Decimal(RPT4.Height);
        else if (!qty2_last_)
            RPT4.Qty = convert(qty_unit_.view());
        rt::Window& w = window();
        std::string_view unit = rt::clip(RPT4.UnitID.view()), second = rt::clip(qty2_unit_.view());
        if (second.empty()) {
            // No second unit, so no quantity from an earlier state may stay in the line.
            RPT4.Qty2 = 0;
            w[kQty2].disable();
        } else if (unit == second) {
            // Same unit as the line: Qty2 simply mirrors QT, so there is nothing to type.
            w[kQty2].disable();
            RPT4.Qty2 = RPT4.QT;
        } else {
            w[kQty2].enable();
            if (rt::clip(qty_unit_.view()) == second) {
                // Both quantities are in one unit and have to agree; the one typed last overwrites
                // the other.
                if (qty2_last_)
                    RPT4.Qty = RPT4.Qty2;
                else
                    RPT4.Qty2 = RPT4.Qty;
            } else if (!qty2_last_) {
                double q2 = convert(second);
                // A 0 may mean that the set has no such unit, so the Qty2 already there is kept.
                if (q2 != 0) RPT4.Qty2 = q2;
            }
        }
        w.display();
    }

    rt::CSTRING<6> qty_unit_, qty2_unit_;
    rt::CSTRING<7> unit_set_;
    rt::DECIMAL<19, 4> in_qt_, in_qty_, in_qty2_;
    bool volume_ = false;
    // True while Qty2 was the last quantity accepted, false after QT or on opening.
    bool qty2_last_ = false;
};

}  // namespace

void ARChangeQT(std::string_view qty_unit, std::string_view qty2_unit, std::string_view use_volume,
                std::string_view unit_set) {
    ChangeQuantity form(qty_unit, qty2_unit, use_volume, unit_set);
    form.run();
}

}  // namespace debko
