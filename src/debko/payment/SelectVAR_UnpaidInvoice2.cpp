// SelectVAR_UnpaidInvoice2.cpp: picker of the unpaid instalments that the
// payment in RPT allocates (VAR_OUTSTANDING), of its customer, entity and
// currency, with the amount in the payment's currency. Exported; no caller in
// the module. A pick leaves the row in vAR3; writes nothing.
#include <string>

#include "appframe/windowmanager.h"
#include "db/connection.h"
#include "debko/dict/tables.h"
#include "debko/payment/payment.h"
#include "runtime/event.h"
#include "runtime/strings.h"
#include "suite/list_procedure.h"

namespace debko {

namespace {

constexpr int kPaymentCurrencyColumn = 10;

// The last column's header names the payment's currency, set again at every
// window event before the event is handled.
class HeaderEvents : public af::WindowRights {
  public:
    int take_event(af::WindowManager& wm) override {
        if (wm.field() != 0 && rt::event::is_field_event(wm.event())) return af::ResultGoOn;
        if (int list = wm.window().number_of("?LIST"))
            wm.window().control(list).set_column_header(
                kPaymentCurrencyColumn, "Amount in payment currency ( " + RPT.CurrencyID.str() + " )");
        return af::ResultGoOn;
    }
};

const suite::ListWindow kWindow{
    .procedure = "SelectVAR_UnpaidInvoice2",
    .caption = "Browse Records...",
    .head = {rt::string("?Loc:Customer", "@s40")},
    .locator_picture = "@s200",
    .lists = {{.table = &VAR_OUTSTANDING,
               .format = "43L(2)|M~Date~@d6-@40L(2)|M~EntityID~@s10@65L(2)|M~Invoice No#~@s15@"
                         "18R(2)|M~Schedule No~@n3@47L(2)|M~Due date~@d6-@"
                         "[15L(2)|M@s3@67D(12)|M~Amount~@n-25.2@67D(12)|M~Paid~@n-36.2@"
                         "67D(12)|M~Discrepancy~@n-39.2@]|M~Original Amount~"
                         "67D(12)|M~Amt in Pmt Ccy~@n-25.2@",
               .columns = {"vAR3:TrDate", "vAR3:EntityID", "vAR3:TrNo", "vAR3:No_", "vAR3:duedate",
                           "vAR3:ccy1", "vAR3:org_amt", "vAR3:AmtPaid", "vAR3:Discrepancy",
                           "vAR3:amt_in_ccy"},
               .carried = {"vAR3:SiteID", "vAR3:Sys"}}},
    .tables = {&ARCUSTOMER, &RPTRANSHDR}};

}  // namespace

void SelectVAR_UnpaidInvoice2() {
    rt::CSTRING<41> caption;
    HeaderEvents events;
    suite::ListProcedure list(kWindow, &events);
    list.on_open([&caption](suite::ListProcedure& l) {
        l.window().bind("?Loc:Customer", &caption);
        ARC7.CustID = RPT.CustID;
        caption = ARCUSTOMER.fetch("KEY1") ? ARC7.CustName.str() : std::string();
        l.add_filter("vAR3.CUSTID = " + db::quote(RPT.CustID.view()) + " AND vAR3.ENTITYID = " +
                     db::quote(RPT.EntityID.view()) + " AND vAR3.PmtNo = " + db::quote(RPT.TrNo.view()));
        l.add_where("vAR3.CUSTID = " + db::quote(RPT.CustID.view()) +
                    " AND vAR3.CCY1 = " + db::quote(RPT.CurrencyID.view()));
    });
    list.run();
}

}  // namespace debko
