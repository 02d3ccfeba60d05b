// RPTrCCDtl.cpp: "Cost Center Allocation", the split of the adjustment in
// RPTRANSHDR over the cost-centre numbers of its account: the numbers above,
// the document's rows of the highlighted number below. Rows come from the line
// form fRPTRCCDtl, from a cost-centre template or from fShowAllCCID_AR. The
// window closes only when every number adds up to Taxable (unless posted or
// in a closed period). Opened by the adjustment forms; writes RPTRCCDTL.
#include <string>

#include "appframe/errors.h"
#include "db/connection.h"
#include "debko/adjustments/adjustments.h"
#include "debko/dict/tables.h"
#include "runtime/message.h"
#include "runtime/strings.h"
#include "suite/GETCONVCURR.h"
#include "suite/config.h"
#include "suite/globals.h"
#include "suite/list_procedure.h"
#include "suite/request.h"
#include "suite/rights_list.h"
#include "suite/sqltext.h"
#include "suite/tables/gl_ledger.h"
#include "suite/tables/qz_cctemplate.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {

// These names tie three places together: the controls in kWindow, the masks in kRights and the
// handlers registered in RPTrCCDtl.
constexpr const char* kUseTpl = "?LOC:USETPL";
constexpr const char* kTpl = "?LOC:TPL";
constexpr const char* kTplPrompt = "?TplPrompt";
constexpr const char* kTplLookup = "?CallTpl";
constexpr const char* kTplGroup = "?TplGroup";
constexpr const char* kShowAll = "?ShowAll";
constexpr const char* kShowAllGroup = "?ShowAllGroup";
constexpr const char* kInsert = "?INSERT";
constexpr const char* kChange = "?CHANGE";
constexpr const char* kDelete = "?DELETE";

// Missing Insert, Change or Delete rights hide the button, while the template and Show All are
// disabled through their groups. The groups keep this apart from Split, which disables the single
// controls inside them.
const suite::RightsList kRights{
    "RPTrCCDtl",
    "Access|Insert|Change|Delete|UseTemplate_|ShowAll||||||||||||||||||||||||||",
    {suite::without("Insert").hide(kInsert), suite::without("Change").hide(kChange),
     suite::without("Delete").hide(kDelete), suite::without("UseTemplate_").disable(kTplGroup),
     suite::without("ShowAll").disable(kShowAllGroup)}};

// List 0 holds the cost-centre numbers of the account and list 1 the document's rows. Through
// master and link, list 1 shows only the rows whose CC_No equals the cc_no highlighted above. Code
// in Split refers to the lists by these indexes.
const suite::ListWindow kWindow{
    .procedure = "RPTrCCDtl",
    .caption = "Cost Center Allocation",
    .head = {rt::prompt("Account Code:"), rt::string("?GLC7:Code", "@s20"), rt::prompt("Description:"),
             rt::string("?GLC7:LongDesc", "@s40"), rt::prompt("Amount:"), rt::string("?LOC:Currency", "@s3"),
             rt::string("?RPT:Taxable", "@n-21.4"),
             rt::group(kTplGroup, "",
                       {rt::check(kUseTpl, "Use Template"), rt::prompt("TemplateID :", kTplPrompt),
                        rt::entry(kTpl, "@s10"), rt::button(kTplLookup, "...")})},
    .locator = false,
    .sort = false,
    .lists = {{.table = &VCCDTL,
               .format = "60R(2)|M~Cost Center No.~L@n-14@100L(2)|M~Cost Center Description~@s25@",
               .columns = {"VCC:cc_no", "VCC:description"},
               .carried = {"VCC:coaid"},
               .order = "VCC:cc_no"},
              {.id = "SQL2",
               .table = &RPTRCCDTL,
               .format = "40L(2)|M~CC ID~@s10@160L(2)|M~Description~@s40@37R(2)|M~Pct~L(2)@n-8.3@"
                         "100R(2)|M~Amount~L(2)@n-25.4@",
               .columns = {"RPT3:CC_ID", "GLC8:Description", "RPT3:Pct", "RPT3:Amount"},
               .carried = {"RPT3:SiteID", "RPT3:Sys", "RPT3:CC_No"},
               .joins = {{&GLCOSTCENTER, {{"GLC8:CC_No", "RPT3:CC_No"}, {"GLC8:CC_ID", "RPT3:CC_ID"}}}},
               .order = "RPT3:CC_ID",
               .master = 0,
               .link = {{"RPT3:CC_No", "VCC:cc_no"}}}},
    .below = {rt::group(kShowAllGroup, "", {rt::button(kShowAll, "&Show All")}),
              rt::button(kInsert, "Insert").tip("Insert new record."),
              rt::button(kChange, "Change").tip("Change current record."),
              rt::button(kDelete, "Delete").tip("Delete current record."), rt::prompt("TOTAL"),
              rt::string("?LOC:TPCT", "@n-8.3"), rt::string("?LOC:TAMOUNT", "@n-21.4")},
    .update_buttons = false,
    .select_use = "",
    .tables = {&QZCCTPL, &QZCCTPLDTL, &QZCONFIG, &QZPERIOD, &QZXRATE, &RPTRCCDTL, &RPTRANSHDR, &VCCDTL,
               &VSUMRPCCDTL, &GLCOSTCENTER, &DUMMYTOTALS},
    .rights = &kRights};

// Reads QZP as it stands. Nothing in this window fetches the period, so the adjustment's period
// must already be loaded when the window opens.
bool period_closed() {
    return QZP.ARStatus != 0;
}

// A rate row (period, GLO:CCY1, currency).
std::optional<double> rate(rt::LONG period, const std::string& currency) {
    // The constant 1 selected beside the rate marks a row that was really found, so a stored rate
    // of 0 can be told from no rate. A failed statement and a missing row both answer nothing.
    suite::SqlReply q({"DUM:RealResult", "DUM:LongResult"});
    if (!q.send("SELECT Rate, 1 FROM DBA.QZXRATE WHERE XRPeriod = ? AND Ccy1 = ? AND Ccy2 = ?",
                {rt::Value::from_int(period), rt::Value::from_text(Glo::CCY1().str()),
                 rt::Value::from_text(currency)}))
        return std::nullopt;
    if (!q.next() || DUM.LongResult != 1) return std::nullopt;
    return DUM.RealResult;
}

// Holds the window's state and does the work behind its buttons. It relies on RPT being the open
// adjustment throughout, and on RPT3.SiteID and RPT3.Sys carrying that document's key, which
// totals() and Show All read.
class Split {
  public:
    Split(suite::ListProcedure& l, rt::SHORT editable) : l_(l), editable_(editable) {}

    // Runs once when the window opens. It binds the fields, locks what a read-only call may not
    // use and limits both lists to this account and document.
    void open() {
        rt::Window& w = l_.window();
        currency_ = RPT.CurrencyID.str();
        account_ = RPT.COAID;
        w.bind("?LOC:Currency", &currency_);
        w.bind(kUseTpl, &use_tpl_);
        w.bind(kTpl, &tpl_);
        w.bind("?LOC:TPCT", &tpct_);
        w.bind("?LOC:TAMOUNT", &tamount_);
        w.bind("?RPT:Taxable", &RPT.Taxable);
        l_.hide(kShowAllGroup, suite::GETCONFIG("CCShowAll", "G", "G", "0") != "1");
        const bool locked = editable_ == 0;
        // Change is not in this list: it stays available when the window is opened read-only, and
        // the form receives editable_ to act on.
        for (const char* use : {kUseTpl, kTplPrompt, kTpl, kTplLookup, kInsert, kDelete, kShowAll})
            l_.disable(use, locked);
        // The fourth column of the lower list is the amount, and its heading becomes the
        // document's currency code.
        w.control(w.number_of(suite::ListProcedure::list_use(1))).set_column_header(4, currency_.str());
        RPT3.SiteID = RPT.SiteID;
        RPT3.Sys = RPT.Sys;
        template_shown();
        l_.add_filter("VCC.coaid = " + std::to_string(account_), 0);
        // In the where clause: the upper list's row sets the lower list's filter anew.
        l_.add_where(
            "RPT3.SiteID = " + db::quote(RPT.SiteID.view()) + " AND RPT3.Sys = " + std::to_string(RPT.Sys),
            1);
        // The flag is read when the form is opened, so the line form runs in the same mode as this
        // window.
        l_.list(1).set_form([this] { fRPTRCCDtl(editable_); });
    }

    void highlighted() {
        // An empty upper list gives number 0, which matches the link for no highlighted row.
        rt::LONG n =
            l_.list().selected() > 0 ? static_cast<rt::LONG>(l_.list().value("VCC:cc_no").as_int()) : 0;
        if (l_.list().selected() > 0) {
            // The VCC record is filled by hand from the highlighted row because Show All passes
            // VCC.cc_no to its database procedure.
            VCC.coaid = account_;
            VCC.cc_no = n;
            VCC.description = l_.list().value("VCC:description").as_text();
        }
        // The lower list is reloaded only when the number really changes. cc_no_ starts at -1, so
        // the first call always loads it, even for number 0.
        if (n != cc_no_) {
            cc_no_ = n;
            l_.list(1).RESET(1);
        }
        totals();
    }

    // Refreshes the sums under the lower list and the state of Insert from the totals view. It
    // must be called after each change to the rows, since nothing here adds up the rows itself.
    void totals() {
        VSU5.SiteID = RPT3.SiteID;
        VSU5.Sys = RPT3.Sys;
        VSU5.CC_No = cc_no_;
        if (VSUMRPCCDTL.fetch("PK2")) {
            tpct_ = VSU5.Pct.value().to_double();
            tamount_ = VSU5.Amount.value().to_double();
        } else {
            // A number without rows has no record in the view, so the record is zeroed too. The
            // Insert rule below reads it, and would otherwise see the previous number's
            // percentage.
            VSU5.Pct = rt::Decimal();
            VSU5.Amount = rt::Decimal();
            tpct_ = 0;
            tamount_ = 0;
        }
        // Insert is open only while the highlighted number is below 100 percent, the document is
        // unposted and the period is open. At 75 percent a row can be added; at 100 it cannot.
        l_.disable(kInsert, !(VSU5.Pct.value() < rt::Decimal::from_units(100, 0) && RPT.Posted != 1 &&
                              !period_closed()));
        l_.window().display();
    }

    void update(rt::BYTE request) {
        // Rows belong to a highlighted number, so without one there is nothing to add to or
        // change.
        if (l_.list().selected() < 1) return;
        suite::VXMSQL1& rows = l_.list(1);
        if (request == suite::InsertRecord)
            rows.INSERT();
        else if (request == suite::ChangeRecord)
            rows.CHANGE();
        else {
            rows.RESET(1);
            rows.DELETE();
        }
        totals();
    }

    // The template field, its prompt and its button are shown only while Use Template is ticked.
    // open() calls this too, and since the tick starts at 0 they begin hidden.
    void template_shown() {
        const bool on = use_tpl_ == 1;
        l_.hide(kTplPrompt, !on);
        l_.hide(kTpl, !on);
        l_.hide(kTplLookup, !on);
    }

    void template_lookup() {
        // The typed ID and the account are put into the records before the picker runs, and the
        // picker hands back its choice in the same QZC5 record. Only a completed selection goes on
        // to template_accepted.
        QZC5.TemplateID = tpl_;
        GLC7.COAID = account_;
        suite::GLOBALREQUEST() = suite::SelectRecord;
        SelectQZCCTpl2();
        if (suite::GLOBALRESPONSE() == suite::RequestCompleted) {
            tpl_ = QZC5.TemplateID;
            template_accepted();
        }
        l_.window().display();
    }

    void template_accepted() {
        // The ID is trimmed and put in upper case because the statements below compare it with
        // UPPER(TemplateID).
        std::string id = rt::upper(std::string(rt::clip(tpl_.view())));
        tpl_ = id;
        if (id.empty()) return;
        QZC5.TemplateID = id;
        // A template is found by ID and account together, so an ID that exists only for another
        // account is reported as not found.
        QZC5.COAID = account_;
        if (!QZCCTPL.fetch("PK_QZCCTpl")) {
            rt::message("Cannot find TemplateID.", "Warning", rt::Icon::Exclamation);
            tpl_ = "";
            l_.window().display();
            return;
        }
        suite::SqlReply has;
        has.send("SELECT COUNT(*) FROM DBA.RPTRCCDTL WHERE SiteID = ? AND Sys = ?",
                 {rt::Value::from_text(RPT.SiteID.str()), rt::Value::from_int(RPT.Sys)});
        has.next();
        // The count covers all rows of the document, so the question appears even if the rows
        // belong to numbers outside the template. No is the default button, and it clears the ID
        // and changes nothing.
        if (DUM.LongResult > 0) {
            if (rt::message("Change the template ?", "Warning", rt::Icon::Question,
                            rt::Button::Yes | rt::Button::No, rt::Button::No) == rt::Button::No) {
                tpl_ = "";
                l_.window().display();
                return;
            }
            suite::SqlReply del;
            // Only the numbers that the template allocates lose their rows. With rows under 10 and
            // 20 and a template that covers just 10, the rows of 20 stay.
            if (!del.send(
                    "NoResultCall DELETE FROM DBA.RPTRCCDTL WHERE SiteID = ? AND Sys = ? AND CC_No IN "
                    "(SELECT d.CC_No FROM DBA.QZCCTPLDTL d WHERE UPPER(d.TemplateID) = ? AND d.COAID = ?)",
                    {rt::Value::from_text(RPT.SiteID.str()), rt::Value::from_int(RPT.Sys),
                     rt::Value::from_text(id), rt::Value::from_int(account_)}))
                rt::message(af::FILEERROR(), "File Error", rt::Icon::Exclamation);
        }
        apply_template(id);
        l_.list(1).RESET(1);
        totals();
    }

  private:
    suite::ListProcedure& l_;
    rt::SHORT editable_;
    rt::STRING<3> currency_;
    rt::LONG account_ = 0;
    rt::SHORT use_tpl_ = 0;
    rt::CSTRING<11> tpl_;
    rt::REAL tpct_ = 0, tamount_ = 0;
    // A value no row is expected to have, so that highlighted() sees a change the first time.
    rt::LONG cc_no_ = -1;

    // Writes one RPTRCCDTL row for each template line, in LineNo order. template_accepted has
    // removed older rows of the same numbers first and reloads the list and totals afterwards.
    void apply_template(const std::string& id) {
        const rt::Decimal taxable = RPT.Taxable.value();
        const auto rate1 = rate(RPT.XRPeriod, RPT.CurrencyID.str());
        const auto rate2 = rate(RPT.XRPeriod, Glo::CCY2().str());
        suite::SqlReply lines({"DUM:LongResult", "DUM:ShortResult", "DUM:DecimalResult"});
        if (!lines.send(
                "SELECT CC_No, CC_ID, Pct FROM DBA.QZCCTPLDTL WHERE UPPER(TemplateID) = ? AND COAID = ? "
                "ORDER BY LineNo",
                {rt::Value::from_text(id), rt::Value::from_int(account_)})) {
            rt::message(af::FILEERROR(), "File Error", rt::Icon::Hand);
            return;
        }
        struct Line {
            rt::LONG cc_no;
            std::string cc_id;
            rt::Decimal pct;
        };
        // next() puts every row into the same DUM fields, so each is copied out before the next is
        // read. All lines are collected before the first insert.
        std::vector<Line> read;
        while (lines.next())
            read.push_back({DUM.LongResult, DUM.ShortResult.str(), DUM.DecimalResult.value()});
        for (const Line& line : read) {
            const rt::Decimal hundred = rt::Decimal::from_units(100, 0);
            RPT3.SiteID = RPT.SiteID;
            RPT3.Sys = RPT.Sys;
            RPT3.CC_No = line.cc_no;
            RPT3.CC_ID = line.cc_id;
            RPT3.PCT_ = 1;
            RPT3.Pct = line.pct;
            // The share of Taxable in the document's currency: 1000 at 25 percent gives 250.
            RPT3.Amount = taxable * line.pct / hundred;
            // The same share in GLO:CCY1, worked out from Taxable and the rate: 1000 at rate 2 and
            // 25 percent gives 500. Without a rate row the amount is 0.
            RPT3.Amount1 =
                rate1 ? rt::DECIMAL<19, 4>(taxable.to_double() * *rate1 * (line.pct / hundred).to_double())
                      : rt::DECIMAL<19, 4>();
            // Here the rate found above only decides whether to convert; GETCONVCURR does the
            // conversion from the amount just set, so Amount must be assigned first.
            RPT3.Amount2 = rate2 ? rt::DECIMAL<19, 4>(suite::GETCONVCURR(RPT.XRPeriod, RPT.CurrencyID.str(),
                                                                         Glo::CCY2().str(),
                                                                         RPT3.Amount.value().to_double()))
                                 : rt::DECIMAL<19, 4>();
            if (RPTRCCDTL.insert() != af::Level::Benign)
                rt::message(af::FILEERROR(), "File Error", rt::Icon::Hand);
        }
        // totals() and Show All take the document's key from RPT3, so it is set again after the
        // inserts, and also when the template had no lines.
        RPT3.SiteID = RPT.SiteID;
        RPT3.Sys = RPT.Sys;
    }
};

// Every number of the account must add up to Taxable, unless nothing can change any more.
bool split_complete() {
    if (RPT.Posted != 0 || period_closed()) return true;
    suite::SqlReply q;
    // Counts the account's numbers whose sum differs from Taxable. COALESCE turns a number without
    // rows into -1, so it counts as incomplete even when Taxable is 0. One such number is enough
    // to show the warning.
    if (!q.send("SELECT COUNT(*) FROM DBA.VCCDTL v WHERE v.coaid = ? AND COALESCE((SELECT s.Amount FROM "
                "DBA.VSUMRPCCDTL s WHERE s.SiteID = ? AND s.Sys = ? AND s.CC_No = v.cc_no), -1) <> ?",
                {rt::Value::from_int(RPT.COAID), rt::Value::from_text(RPT.SiteID.str()),
                 rt::Value::from_int(RPT.Sys), rt::Value::from_decimal(RPT.Taxable.value())}))
        return true;
    q.next();
    if (DUM.LongResult == 0) return true;
    rt::message("Cost Center total must be same with taxable", "Warning", rt::Icon::Exclamation);
    return false;
}

// The window stays open until the split adds up; opened read-only it cannot
// be completed there, so it warns and closes.
// Regaining the focus restores the controls before the mask: the totals rule
// decides Insert again.
class CloseCheck : public af::WindowComponent {
  public:
    CloseCheck(rt::SHORT editable, Split& split) : editable_(editable), split_(split) {}
    int take_window_event(int event) override {
        if (event == rt::event::GainFocus) split_.totals();
        if (event != rt::event::CloseWindow) return af::ResultGoOn;
        // split_complete is called first on purpose of order: its warning appears in read-only
        // mode too, and only then does editable_ decide whether the window stays.
        if (!split_complete() && editable_ != 0) return af::ResultStay;
        return af::ResultGoOn;
    }

  private:
    rt::SHORT editable_;
    Split& split_;
};

}  // namespace

// split and close_check are declared after list and used only while run() is active. The component
// must be added and the handlers registered before that call.
void RPTrCCDtl(rt::SHORT editable) {
    suite::ListProcedure list(kWindow);
    Split split(list, editable);
    CloseCheck close_check(editable, split);
    list.add(close_check);
    list.on_open([&](suite::ListProcedure&) { split.open(); });
    list.on_new_selection([&](suite::ListProcedure&) { split.highlighted(); });
    list.on_accepted(kInsert, [&](suite::ListProcedure&) { split.update(suite::InsertRecord); });
    list.on_accepted(kChange, [&](suite::ListProcedure&) { split.update(suite::ChangeRecord); });
    list.on_accepted(kDelete, [&](suite::ListProcedure&) { split.update(suite::DeleteRecord); });
    list.on_accepted(kUseTpl, [&](suite::ListProcedure&) { split.template_shown(); });
    list.on_accepted(kTpl, [&](suite::ListProcedure&) { split.template_accepted(); });
    list.on_accepted(kTplLookup, [&](suite::ListProcedure&) { split.template_lookup(); });
    list.on_accepted(kShowAll, [&](suite::ListProcedure& l) {
        suite::SqlReply del;
        // Rows left in the temporary table for this document are removed before the procedure
        // fills it again for the highlighted number, so the form does not start from an earlier
        // filling.
        if (!del.send(
                "NoResultCall DELETE FROM DBA.QZTEMPCCID WHERE SiteID = ? AND Sys = ? AND Module = 'RP'",
                {rt::Value::from_text(RPT3.SiteID.str()), rt::Value::from_int(RPT3.Sys)}))
            rt::message("Delete QZTempCCID : " + af::FILEERROR());
        suite::SqlReply fill;
        if (!fill.call_no_result(
                "DBA.QZ_InsCCIDTemp",
                {rt::Value::from_text(RPT3.SiteID.str()), rt::Value::from_int(RPT3.Sys),
                 rt::Value::from_int(0), rt::Value::from_text("RP"), rt::Value::from_int(VCC.cc_no)}))
            rt::message("QZ_InsCCIDTemp : " + af::FILEERROR());
        fShowAllCCID_AR();
        // The form may have changed the rows, so both lists are read again, the upper one first
        // because the lower one depends on its highlighted row. The totals follow last.
        l.list(0).RESET(1);
        l.list(1).RESET(1);
        split.totals();
    });
    list.run();
}

}  // namespace debko
