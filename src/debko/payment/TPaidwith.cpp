// TPaidwith.cpp: the allocations that consume one advance line (AdvTrNo,
// AdvLineNo), with the number of the invoice holding each deduction line.
// Opened by TARAdvance on the advance row left in VARADVANCE. Writes nothing.
#include <string>

#include "db/connection.h"
#include "debko/dict/procedures.h"
#include "debko/dict/tables.h"
#include "suite/list_procedure.h"

namespace debko {

namespace {

suite::ListWindow paid_with() {
    // Four places whatever the price picture: an allocation shows as stored.
    const std::string money = "@n-25.4";
    suite::ListWindow w;
    w.procedure = "TPaidwith";
    w.caption = "Paid with...";
    w.head = {rt::prompt("Advance No:"), rt::string("?vARAdv:TRNo", "@s15"), rt::prompt("Amount:"),
              rt::string("?vARAdv:NetAmt", money)};
    w.locator = false;
    w.sort = false;
    w.update_buttons = false;
    w.select_use = "";
    auto& l = w.first();
    l.table = &RPADVALLOCATION;
    l.format = "60L(2)|M~Invoice No~@s15@56R(2)|M~Line No~@n-14@80R(2)|M~Amount~" + money + "@";
    l.columns = {"RPT:TrNo", "RPA1:LineNo", "RPA1:Amount"};
    l.carried = {"RPA1:SiteID", "RPA1:Sys", "RPA1:AdvTrNo", "RPA1:AdvLineNo"};
    l.joins = {{&RPTRANSDTL,
                {{"RPT4:SiteID", "RPA1:SiteID"}, {"RPT4:Sys", "RPA1:Sys"}, {"RPT4:LineNo", "RPA1:LineNo"}}},
               {&RPTRANSHDR, {{"RPT:SiteID", "RPT4:SiteID"}, {"RPT:Sys", "RPT4:Sys"}}}};
    return w;
}

}  // namespace

void TPaidwith(std::string adv_trno, rt::LONG adv_line_no) {
    const suite::ListWindow window = paid_with();
    suite::ListProcedure list(window);
    rt::CSTRING<16> trno = VARADV.TRNo;
    rt::DECIMAL<19, 4> net = VARADV.NetAmt;
    list.on_open([&](suite::ListProcedure& l) {
        l.window().bind("?vARAdv:TRNo", &trno);
        l.window().bind("?vARAdv:NetAmt", &net);
        l.add_filter("RPA1.AdvTrNo = " + db::quote(adv_trno) +
                     " AND RPA1.AdvLineNo = " + std::to_string(adv_line_no));
    });
    list.run();
}

}  // namespace debko
