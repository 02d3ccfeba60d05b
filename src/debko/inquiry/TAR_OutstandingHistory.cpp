// TAR_OutstandingHistory.cpp: what moved the outstanding line in vAR8 (one
// schedule row, or the whole document when its number is 0): the document
// and the payments, returns and adjustments on it, their totals and what
// remains; opens the highlighted row's document read-only. Opened by
// "&History" of TAR_OutStanding. Writes nothing.
#include <string>

#include "appframe/errors.h"
#include "db/connection.h"
#include "debko/dict/procedures.h"
#include "debko/dict/tables.h"
#include "debko/inquiry/inquiry.h"
#include "runtime/message.h"
#include "suite/globals.h"
#include "suite/list_procedure.h"
#include "suite/request.h"
#include "suite/rights.h"
#include "suite/sqltext.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {

// Shows the movements behind one outstanding line, with debit and credit totals and their
// difference. The line arrives in the vAR8 buffer; its key is copied first and then feeds both the
// list filter and the two sums, which choose between schedule row and whole document by the same
// test. The Source button goes the other way: it loads the highlighted movement, fetches its
// header into RPT and opens the form that fits its kind.
const suite::RightsList kRights{"TAR_OutstandingHistory", "Access|Source||||||||||||||||||||||||||||||",
                                {suite::without("Source").hide("?SOURCE")}};

suite::ListWindow make_window() {
    const std::string money = Glo::ARPicturePrice().get() == 4 ? "@n-25.4" : "@n-25.2";
    suite::ListWindow w;
    w.procedure = "TAR_OutstandingHistory";
    w.caption = "AR Outstanding History";
    w.width = 420;
    w.height = 273;
    w.locator = false;
    w.sort = false;
    w.select_use.clear();
    w.update_buttons = false;
    w.head = {rt::prompt("AR No:"),      rt::string("?VAR8:TRNO", "@s15"),        rt::prompt("Currency ID:"),
              rt::string("?CURRENCY", "@s3"), rt::prompt("Customer:"),        rt::string("?LOC:CUSTIDNAME", "@s65"),
              rt::prompt("Entity ID:"),  rt::string("?LOC:ENTITYIDDESC", "@s65")};
    suite::ListSpec& l = w.first();
    l.table = &VRPOUTSTANDINGHISTORY;
    l.format = "45L(2)|M~Date~@d6-@65L(2)|M~Transaction No~@s15@40L(2)|M~Type~@s25@17L(2)|M@s3@54R(2)|M~Net "
               "Amount~L" +
               money + "@80R(2)|M~Debit~" + money + "@80R(2)|M~Credit~" + money +
               "@80L(2)|M~Manual Ref~@s25@80L(2)|M~Other Ref~@s25@60L(2)|M~Cash/Bank No~@s15@20L(2)|M~Payment "
               "Type~@s5@";
    l.columns = {"vRPOH:TRDate",      "vRPOH:TRNo",         "vRPOH:desc_eng", "vRPOH:CurrencyID",
                 "vRPOH:NetAmt",      "vRPOH:Debit",        "vRPOH:Credit",   "vRPOH:TRManualRef",
                 "vRPOH:TRManualRef2", "vRPOH:CATRNo",      "vRPOH:PmtType"};
    // Not shown, but the Source button needs them: the site and system number find the header, and
    // Transcode chooses the form.
    l.carried = {"vRPOH:Transcode", "vRPOH:SiteID", "vRPOH:Sys"};
    l.order = "vRPOH:TRDate";
    w.buttons = {{"?SOURCE", "&Source"}};
    w.below = {rt::prompt("Total Movement:"), rt::string("?TOTALDB", money), rt::string("?TOTALCR", money),
               rt::string("?ENDING", money), rt::prompt("Ending/Outstanding:")};
    w.tables = {&DUMMYTOTALS, &QZENTITY, &RPTRANSHDR, &VAR_OUTSTANDINGBYSCHEDULE};
    w.rights = &kRights;
    return w;
}

// Unlike the totals of the outstanding window, a failure here raises the stop prompt. If the user
// goes on from it, the total counts as zero.
rt::Decimal ask(const std::string& sql, std::initializer_list<rt::Value> params) {
    suite::SqlReply q({"DecimalResult"});
    if (!q.send(sql, params)) {
        rt::stop(af::FILEERROR());
        return {};
    }
    q.next();
    return DUM.DecimalResult.value();
}

}  // namespace

// A nonzero number matches the schedule columns, so 2 lists what moved schedule row 2. With 0 the
// second half applies and matches the row's own site, system number and No_ = 0. Both halves are
// always in the text; the constant in front turns one of them off. The five kinds are those the
// Source button can open.
std::string history_filter(std::string_view site, rt::LONG sys, rt::LONG no) {
    const std::string n = std::to_string(no), s = db::quote(site), y = std::to_string(sys);
    return "vRPOH.Transcode IN (3, 4, 13, 14, 34) AND ((" + n + " <> 0 AND vRPOH.SchSiteID = " + s +
           " AND vRPOH.SchSys = " + y + " AND vRPOH.SchNo_ = " + n + ") OR (" + n + " = 0 AND vRPOH.SiteID = " + s +
           " AND vRPOH.Sys = " + y + " AND vRPOH.No_ = " + n + "))";
}

void TAR_OutstandingHistory() {
    const suite::ListWindow window = make_window();
    suite::ListProcedure list(window);
    rt::CSTRING<66> customer, entity_text;
    rt::STRING<3> currency;
    rt::DECIMAL<31, 4> total_db, total_cr, ending;
    // The key is copied before the window opens, so the filter and the sums use the line the user
    // came from even if the vAR8 buffer changes later.
    const std::string site(vAR8.SiteID.trimmed());
    const rt::LONG sys = vAR8.Sys, no = vAR8.No_;
    list.on_open([&](suite::ListProcedure& l) {
        rt::Window& w = l.window();
        w.bind("?VAR8:TRNO", &vAR8.TrNo);
        w.bind("?CURRENCY", &currency);
        w.bind("?LOC:CUSTIDNAME", &customer);
        w.bind("?LOC:ENTITYIDDESC", &entity_text);
        w.bind("?TOTALDB", &total_db);
        w.bind("?TOTALCR", &total_cr);
        w.bind("?ENDING", &ending);
        w.names().bind("vRPOH:Transcode", &vRPOH.Transcode);
        w.names().bind("vRPOH:SiteID", &vRPOH.SiteID);
        w.names().bind("vRPOH:Sys", &vRPOH.Sys);
        customer = std::string(ARC7.CustID.trimmed()) + " (" + std::string(ARC7.CustName.trimmed()) + ")";
        // The key goes into the buffer first, since fetch looks the row up by what the buffer
        // holds. The header fetch below works the same way with site and system number.
        QZE.EntityID = vAR8.EntityID;
        QZENTITY.fetch("KEY1");
        entity_text = std::string(vAR8.EntityID.trimmed()) + " (" + std::string(QZE.Description.trimmed()) + ")";
        RPT.SiteID = vAR8.SiteID;
        RPT.Sys = vAR8.Sys;
        // The currency comes from the document's header; if that row is not found, the first home
        // currency is shown instead.
        currency = RPTRANSHDR.fetch("PK") ? RPT.CurrencyID.str() : Glo::CCY1().get().str();
        // Makes the same choice as history_filter, so a change to one must be made to the other.
        // Both variants take site, system number and number in that order, which lets one
        // parameter list serve them.
        const std::string where = no != 0 ? " WHERE SchSiteID = ? AND SchSys = ? AND SchNo_ = ?"
                                          : " WHERE SiteID = ? AND Sys = ? AND No_ = ?";
        const std::initializer_list<rt::Value> key = {rt::Value::from_text(site), rt::Value::from_int(sys),
                                                      rt::Value::from_int(no)};
        total_db = ask("SELECT SUM(Debit) FROM DBA.vRPOutstandingHistory" + where, key);
        total_cr = ask("SELECT SUM(Credit) FROM DBA.vRPOutstandingHistory" + where, key);
        // Debit less credit: an invoice of 100 with 30 paid leaves 70. A document on the credit
        // side ends negative.
        ending = total_db.value() - total_cr.value();
        l.add_filter(history_filter(site, sys, no));
    });
    // Runs on each new selection, so the button follows the list when it becomes empty or gets
    // rows again.
    list.on_new_selection([](suite::ListProcedure& l) { l.disable("?SOURCE", l.list().records() == 0); });
    list.on_accepted("?SOURCE", [](suite::ListProcedure& l) {
        if (l.list().records() == 0) return;
        // Loads the highlighted row into vRPOH, which the next lines read. Without it the key
        // could belong to another row.
        l.list().UPDATE();
        RPT.SiteID = vRPOH.SiteID;
        RPT.Sys = vRPOH.Sys;
        RPTRANSHDR.fetch("PK");
        const int kind = vRPOH.Transcode;
        // Set just before the form opens, after the fetch, so that the form starts with this
        // request and the header already in RPT.
        suite::GLOBALREQUEST() = suite::ChangeRecord;
        // Covers the same five kinds as history_filter; a kind added there needs its form here, or
        // the button does nothing for it.
        switch (kind) {
            case 3: fARInvoice(1); break;
            case 4: fSalesInvoiceReturn(1); break;
            case 13: fDebitNote(1); break;
            case 14: fARPayment(1); break;
            case 34: fCreditNote(1); break;
            default: break;
        }
    });
    list.run();
}

}  // namespace debko
