// The invoice form opening: titles by request, the rights, the states a new
// and an existing invoice get, the viewer of the outstanding history, and the
// refused deletes.
#include <gtest/gtest.h>

#include "debko/dict/procedures.h"
#include "debko/dict/tables.h"
#include "runtime/message.h"
#include "suite/request.h"
#include "support/db_fixture.h"
#include "support/headless_ui.h"
#include "support/invoice_fixture.h"

namespace {

using invoice_test::InvoiceRow;

class InvoiceOpening : public invoice_test::InvoiceTest {};

TEST_P(InvoiceOpening, Explore) {
    headless::Ui ui;
    open(ui, suite::InsertRecord);
    std::cerr << "caption " << ui.caption() << " msg " << ui.has_message() << " " << ui.message().text << "\n";
    for (auto& c : ui.window().controls)
        std::cerr << c.use << " v=" << c.value << " dis=" << c.disabled << " hid=" << c.hidden << " ro=" << c.readonly << "\n";
    ui.press("?Cancel");
}

TEST_P(InvoiceOpening, Explore2) {
    headless::Ui ui;
    open(ui, suite::InsertRecord);
    auto show = [&](const char* what) {
        std::cerr << what << ": msg=" << (ui.has_message() ? ui.message().text : std::string("-")) << " focus=" << ui.focused()
                  << " cust=" << ui.control("?RPT:CUSTID").value << " ccy=" << ui.control("?RPT:CURRENCYID").value
                  << " top=" << ui.control("?RPT:TOP_ID").value << " ok.dis=" << ui.control("?OK").disabled
                  << " name=" << ui.control("?ARC7:CUSTNAME").value << " rep=" << ui.control("?SALESREP_").value << "\n";
    };
    show("open");
    ui.type("?RPT:CUSTID", "C001");
    show("cust");
    while (ui.has_message()) { ui.answer(rt::Button::Ok); show("ans"); }
    ui.press("?OK");
    show("ok");
    while (ui.has_message()) { ui.answer(rt::Button::Ok); show("ans"); }
    std::cerr << "finished=" << ui.finished() << " rows=" << text("SELECT TrNo || '|' || CustID || '|' || TOP_ID || '|' || CurrencyID || '|' || CAST(XRPeriod AS VARCHAR(5)) FROM DBA.RPTRANSHDR") << "\n";
}

DEBKO_INSTANTIATE_ENGINES(InvoiceOpening);

}  // namespace
