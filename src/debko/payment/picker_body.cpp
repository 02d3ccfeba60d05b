// picker_body.cpp: the one body of the open-invoice pickers (see
// open_invoice_pickers.h): the list over VINVOICETOPAY with the row's columns,
// the customer caption, the filter from the source record, the setting's
// pictures and widths. A pick leaves the whole view row in vIn3 (read again
// by vIn3:PK). The pickers ignore the reload event from outside the library
// and skip the window's reload right after opening: they read their rows
// once, when they open.
#include <string>

#include "appframe/windowmanager.h"
#include "db/connection.h"
#include "debko/dict/tables.h"
#include "debko/payment/open_invoice_pickers.h"
#include "runtime/event.h"
#include "runtime/strings.h"
#include "suite/config.h"
#include "suite/globals.h"
#include "suite/list_procedure.h"

namespace debko::payment {

namespace {

// The window's own event hooks (the pickers check no rights).
class PickerEvents : public af::WindowRights {
  public:
    int take_event(af::WindowManager& wm) override {
        if (wm.field() != 0 && rt::event::is_field_event(wm.event())) return af::ResultGoOn;
        if (wm.event() == rt::event::OutsideReload) return af::ResultStay;
        if (wm.event() == rt::event::PostOpenReload && !reset_skipped_) {
            reset_skipped_ = true;
            return af::ResultStay;
        }
        return af::ResultGoOn;
    }

  private:
    bool reset_skipped_ = false;
};

// What the picker reads when it opens.
struct Opening {
    bool four_places = false;  // Glo:ARPicturePrice 4
    bool tax_payment = false;  // RPT:TaxPmt of the document
    bool show_remarks = false;
    std::string money;
};

int width_of(const PickerColumn& c, const Opening& o) {
    switch (c.rule) {
        case WidthRule::TaxPayment:
        case WidthRule::TaxMark:
            return o.tax_payment ? 90 : 0;
        case WidthRule::Remarks:
            return o.show_remarks ? 80 : 0;
        case WidthRule::Fixed:
            break;
    }
    return c.width;
}

std::string format_of(const InvoicePicker& p, const Opening& o) {
    std::string f;
    const char* open_group = nullptr;
    auto close_group = [&] {
        if (open_group) f += std::string("]|M~") + open_group + "~";
        open_group = nullptr;
    };
    for (const auto& c : p.columns) {
        bool same = open_group && c.group && std::string_view(open_group) == c.group;
        if (!same) {
            close_group();
            if (c.group) {
                f += "[";
                open_group = c.group;
            }
        }
        std::string picture = c.picture ? c.picture : o.money;
        f += std::to_string(width_of(c, o)) + (c.right ? "R(2)" : "L(2)") + "|M~" + c.header + "~" + picture +
             "@";
    }
    close_group();
    return f;
}

std::string customer_caption(const InvoicePicker& p) {
    if (p.copy_customer) ARC7.CustID = p.source == Source::Document ? RPT.CustID.str() : vAR5.custid.str();
    if (!ARCUSTOMER.fetch("KEY1")) return {};
    std::string name = ARC7.CustName.str();
    if (p.caption == Caption::NameOnly) return name.substr(0, rt::utf8_cut(name, 50));
    std::string text = ARC7.CustID.str() + " ( " + name + " )";
    return text.substr(0, rt::utf8_cut(text, 65));
}

std::string filter_of(const InvoicePicker& p, const Opening& o) {
    const bool doc = p.source == Source::Document;
    std::string f = "vIn3.PaymentCloseFlag = 0";
    f += " AND vIn3.CustID = " + db::quote(doc ? RPT.CustID.view() : vAR5.custid.view());
    f += " AND vIn3.CurrencyID = " + db::quote(doc ? RPT.CurrencyID.view() : vAR5.TransCcy.view());
    if (p.entity_bound)
        f += " AND vIn3.EntityID = " + db::quote(doc ? RPT.EntityID.view() : vAR5.entityid.view());
    // Open: something left at two places, or at all four with four-place amounts.
    f += o.four_places ? " AND vIn3.Discrepancy <> 0" : " AND ROUND(vIn3.Discrepancy, 2) <> 0";
    if (p.sheet_excluded)
        f += " AND NOT EXISTS (SELECT 1 FROM DBA.ARCollectionDtl c WHERE c.InvoiceNo = vIn3.TRNo AND "
             "c.Selected = " +
             std::to_string(kHeldOnSheet) + ")";
    if (p.tax_mark) f += std::string(" AND vIn3.Taxpmt = ") + (o.tax_payment ? "1" : "0");
    return f;
}

}  // namespace

void run_invoice_picker(const InvoicePicker& p) {
    Opening o;
    o.four_places = Glo::ARPicturePrice().get() == 4;
    o.tax_payment = p.source == Source::Document && RPT.TaxPmt != 0;
    for (const auto& c : p.columns)
        if (c.rule == WidthRule::Remarks)
            o.show_remarks = suite::switch_on(suite::GETCONFIG("CA_ShowRemarksINPayment", "G", "G", "0"));
    o.money = o.four_places ? "@n-25.4" : "@n-25.2";

    suite::ListWindow w;
    w.procedure = p.procedure;
    w.caption = "Browse Invoice to Pay Records...";
    w.head = {rt::string("?Loc:Customer", p.caption == Caption::NameOnly ? "@s50" : "@s65")};
    w.locator = p.locator_and_sort;
    w.sort = p.locator_and_sort;
    w.locator_picture = "@s200";
    w.sorts = p.sorts;
    w.tables = {&ARCUSTOMER, p.source == Source::Document ? static_cast<const af::TableBase*>(&RPTRANSHDR)
                                                          : static_cast<const af::TableBase*>(&VARMOV)};
    auto& l = w.first();
    l.table = &VINVOICETOPAY;
    l.format = format_of(p, o);
    for (const auto& c : p.columns) l.columns.emplace_back(c.field);
    for (const char* f : {"vIn3:SiteID", "vIn3:Sys", "vIn3:No_", "vIn3:PeriodID"}) {
        bool shown = false;
        for (const auto& c : p.columns) shown |= rt::equal_nocase(c.field, f);
        if (!shown) l.carried.emplace_back(f);
    }

    rt::CSTRING<66> caption;
    PickerEvents events;
    suite::ListProcedure list(w, &events);
    list.on_open([&](suite::ListProcedure& lp) {
        lp.window().bind("?Loc:Customer", &caption);
        caption = customer_caption(p);
        lp.add_filter(filter_of(p, o));
        // The filter leaves out invoices not yet approved or without a schedule: the user is told so.
        lp.window().set_status("Only approved invoices with a payment schedule are listed.");
    });
    list.run();
}

}  // namespace debko::payment
