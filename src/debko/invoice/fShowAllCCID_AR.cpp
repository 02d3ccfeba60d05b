// fShowAllCCID_AR.cpp: the choice of the cost-centre ids of one cost-centre
// number for the document in RPTRCCDTL/RPTRANSHDR ("Choose CC ID"). Lists the
// scratch rows the caller filled by DBA.QZ_InsCCIDTemp; a double-click
// selects or deselects an id, each selected id takes a percentage of Taxable,
// "&Prorate" shares it equally; OK hands the selection to DBA.QZ_CopyCCID once
// the amounts add up to Taxable. Every close removes the document's scratch
// rows. Opened by the cost-centre split of an adjustment.
#include <string>

#include "appframe/errors.h"
#include "db/connection.h"
#include "debko/dict/procedures.h"
#include "debko/dict/tables.h"
#include "debko/invoice/cost_centre_choice.h"
#include "runtime/message.h"
#include "suite/GETCONVCURR.h"
#include "suite/globals.h"
#include "suite/list_double_click.h"
#include "suite/list_procedure.h"
#include "suite/sqltext.h"
#include "suite/tables/gl_ledger.h"
#include "suite/tables/tables.h"

namespace debko {

namespace cost_centres {

// Shares the Taxable of one cost-centre number among the ids the user selects, with the scratch
// table as the working state and the screen as a view of it. Choice holds the document key, the
// highlighted row and the totals; its open() has to run first, since the later statements use the
// key it sets. Each change is written by SQL, then the list is reloaded and selected_totals sums
// the selected rows again. Both sums arrive in the shared field DUM.DecimalResult, so the first is
// copied out before the second query is sent.
std::optional<Totals> selected_totals(const std::string& site, rt::LONG sys, rt::LONG cc_no) {
    auto sum = [&](const char* column) -> std::optional<rt::Decimal> {
        suite::SqlReply q({"DUM:DecimalResult"});
        if (!q.send(std::string("SELECT SUM(") + column +
                        ") FROM DBA.QZTEMPCCID WHERE SiteID = ? AND Sys = ? AND Module = 'RP' AND CC_No = ? "
                        "AND Selected = 1",
                    {rt::Value::from_text(site), rt::Value::from_int(sys), rt::Value::from_int(cc_no)}))
            return std::nullopt;
        q.next();
        return DUM.DecimalResult.value();
    };
    auto pct = sum("Pct");
    if (!pct) return std::nullopt;
    auto amount = sum("Amount");
    if (!amount) return std::nullopt;
    Totals t;
    t.pct = *pct;
    t.amount = *amount;
    return t;
}

}  // namespace cost_centres

namespace {

constexpr const char* kList = "?LIST";
constexpr const char* kPct = "?_PCT";
constexpr const char* kAmount = "?_AMOUNT";
constexpr const char* kSave = "?SaveNext";
constexpr const char* kOk = "?OK";
constexpr const char* kProrate = "?Prorate";

// The format string and the columns pair up by position, the selection icon first and Amount
// fifth. open() and the icon handler address columns by these numbers, so reordering them here
// means changing both. CC_No is carried because the join matches on it.
const suite::ListWindow kWindow{
    .procedure = "fShowAllCCID_AR",
    .caption = "Choose CC ID",
    .locator_picture = "@s40",
    .sort = false,
    .lists = {{.table = &QZTEMPCCID,
               .format = "10L(2)|MI~S~@n3@40L(2)|M~CC ID~@s10@160L(2)|M~Description~@s40@"
                         "37R(2)|M~Pct~L(2)@n-8.3@100R(2)|M~Amount~L(2)@n-19.4@",
               .columns = {"QZTCC:Selected", "QZTCC:CC_ID", "GLC8:Description", "QZTCC:Pct", "QZTCC:Amount"},
               .carried = {"QZTCC:SiteID", "QZTCC:Sys", "QZTCC:CC_No"},
               .joins = {{&GLCOSTCENTER, {{"GLC8:CC_No", "QZTCC:CC_No"}, {"GLC8:CC_ID", "QZTCC:CC_ID"}}}},
               .order = "QZTCC:CC_ID"}},
    .below = {rt::group("?CurrentRow", "",
                        {rt::prompt("CC ID"), rt::string("?QZTCC:CC_ID", "@s10"),
                         rt::string("?GLC8:Description", "@s40"), rt::prompt("Pct"), rt::prompt("Amount"),
                         rt::entry(kPct, "@n-8.3"), rt::entry(kAmount, "@n-25.4"),
                         rt::button(kSave, "&Save changes and go to the next row")}),
              rt::label("*Double click to select or deselect each CC ID")},
    .update_buttons = false,
    .buttons = {{kOk, "&OK"}, {kProrate, "&Prorate"}},
    .select_use = "",
    .exit_use = "?Cancel",
    .exit_text = "Cancel",
    .tables = {&DUMMYTOTALS, &RPTRCCDTL, &RPTRANSHDR, &VCCDTL, &GLCOSTCENTER},
};

const std::vector<rt::ControlDef> kTotals = {
    rt::prompt("TOTAL"), rt::panel(), rt::string("?_TOTAMT", "@n-21.4"), rt::string("?_TOTPCT", "@n-8.3")};

class Choice {
  public:
    explicit Choice(suite::ListProcedure& l) : l_(l) {}

    // Copies the key out of RPT3 and VCC once, so later statements keep to the same document and
    // number even if those shared buffers move. The list filter is SQL text with the values
    // written in, hence the quoting of the site.
    void open() {
        site_ = RPT3.SiteID.str();
        sys_ = RPT3.Sys;
        cc_no_ = VCC.cc_no;
        rt::Window& w = l_.window();
        w.set_caption("Choose CC ID for CC No '" + std::to_string(cc_no_) + "'");
        w.control(w.number_of(kList)).set_column_header(5, std::string(RPT.CurrencyID.trimmed()));
        w.bind("?QZTCC:CC_ID", &cc_id_);
        w.bind("?GLC8:Description", &description_);
        w.bind(kPct, &pct_);
        w.bind(kAmount, &amount_);
        w.bind("?_TOTAMT", &tot_amt_);
        w.bind("?_TOTPCT", &tot_pct_);
        l_.add_filter("QZTCC.SiteID = " + db::quote(site_) + " AND QZTCC.Sys = " + std::to_string(sys_) +
                      " AND QZTCC.Module = 'RP' AND QZTCC.CC_No = " + std::to_string(cc_no_));
        totals();
    }

    // Every move of the highlight shows the row in the entries.
    void highlighted() {
        suite::VXMSQL1& list = l_.list();
        row_ = list.selected();
        // Without a highlighted row row_id_ is empty, which is what toggle() and save() test
        // before writing. The entries are blanked too, so figures of the previous row do not stay
        // on screen.
        if (row_ < 1) {
            row_id_.clear();
            cc_id_ = "";
            description_ = "";
            pct_ = rt::Decimal();
            amount_ = rt::Decimal();
            l_.disable(kPct);
        } else {
            row_id_ = std::string(rt::clip(list.value("QZTCC:CC_ID").as_text()));
            cc_id_ = row_id_;
            description_ = list.value("GLC8:Description").as_text();
            pct_ = list.value("QZTCC:Pct").as_decimal();
            amount_ = list.value("QZTCC:Amount").as_decimal();
            // A percentage can be typed only for a selected id: Selected = 0 makes the condition
            // true and disables the entry, 1 enables it.
            l_.disable(kPct, list.value("QZTCC:Selected").as_int() != 1);
        }
        l_.window().display();
    }

    // Works from the stored flag, not the one on screen. The figures are zeroed in both
    // directions, so an id that had 25 percent and is deselected and selected again starts from 0.
    void toggle() {
        if (row_id_.empty()) return;
        suite::SqlReply q;
        if (!q.send(
                "NoResultCall UPDATE DBA.QZTEMPCCID SET Selected = CASE WHEN Selected = 0 THEN 1 ELSE 0 END, "
                "Pct = 0, Amount = 0, Amount1 = 0, Amount2 = 0 WHERE SiteID = ? AND Sys = ? AND LineNo = 0 "
                "AND Module = 'RP' AND CC_No = ? AND CC_ID = ?",
                key()))
            rt::message(af::FILEERROR(), "File Error", rt::Icon::Hand);
        reload();
        // Posted because the highlight may stay on the same row: highlighted() has to run again to
        // read the new flag and enable or disable Pct.
        l_.window().post(rt::event::NewSelection, l_.list().list_control());
        totals();
    }

    // Nothing is stored here; save() does that. With a Taxable of 1000, 33.333 percent gives
    // 333.3300. Three such shares add up to 999.9900, which ok() refuses, while 33.333, 33.333 and
    // 33.334 give exactly 1000.
    void pct_accepted() {
        amount_ = (RPT.Taxable.value() * pct_.value() / rt::Decimal::from_units(100, 0)).rescale(4);
        l_.window().display();
    }

    // Writes the entries as they stand, so an amount typed over the derived one is kept without
    // the percentage being worked out again. The amount is converted to both Glo currencies first,
    // so the three amounts change in one statement.
    void save() {
        if (row_id_.empty()) return;
        const double a = amount_.value().to_double();
        rt::DECIMAL<19, 4> amount1 = suite_convert(Glo::CCY1().str(), a);
        rt::DECIMAL<19, 4> amount2 = suite_convert(Glo::CCY2().str(), a);
        suite::SqlReply q;
        std::vector<rt::Value> v{
            rt::Value::from_decimal(pct_.value()), rt::Value::from_decimal(amount_.value()),
            rt::Value::from_decimal(amount1.value()), rt::Value::from_decimal(amount2.value())};
        for (auto& x : key()) v.push_back(x);
        if (!q.send(
                "NoResultCall UPDATE DBA.QZTEMPCCID SET Pct = ?, Amount = ?, Amount1 = ?, Amount2 = ? "
                "WHERE SiteID = ? AND Sys = ? AND LineNo = 0 AND Module = 'RP' AND CC_No = ? AND CC_ID = ?",
                v))
            rt::message(af::FILEERROR(), "File Error", rt::Icon::Hand);
        reload();
        // Moves on to the next row, and the cursor returns to Pct below, so percentages can be
        // typed one after another. The reload comes first because it puts the highlight back on
        // the row just saved.
        l_.window().post(rt::event::ScrollDown, l_.list().list_control());
        totals();
        l_.window().select(l_.window().number_of(kPct));
    }

    void prorate() {
        suite::SqlReply q;
        if (!q.call_no_result(
                "DBA.QZ_ProrateCCID",
                {rt::Value::from_text(site_), rt::Value::from_int(sys_), rt::Value::from_int(0),
                 rt::Value::from_text("RP"), rt::Value::from_int(cc_no_), rt::Value::from_int(RPT.XRPeriod)}))
            rt::message(af::FILEERROR(), "File Error", rt::Icon::Hand);
        reload();
        l_.window().post(rt::event::NewSelection, l_.list().list_control());
        totals();
    }

    void ok() {
        suite::SqlReply zero;
        if (!zero.send(
                "SELECT COUNT(*) FROM DBA.QZTEMPCCID WHERE SiteID = ? AND Sys = ? AND Module = 'RP' AND "
                "CC_No = ? AND Selected = 1 AND Pct = 0",
                {rt::Value::from_text(site_), rt::Value::from_int(sys_), rt::Value::from_int(cc_no_)})) {
            rt::message("Error Sum pct = " + af::FILEERROR());
            return;
        }
        zero.next();
        if (DUM.LongResult > 0) {
            rt::message("There are CC ID with zero percent", "Warning", rt::Icon::Exclamation);
            return;
        }
        // Summed from the table again, so the comparison uses stored shares; an amount typed but
        // not saved does not count.
        totals();
        // Compared exactly at four decimals: a total of 999.9999 against 1000 is refused. The sum
        // of the percentages is not tested.
        if (tot_amt_.value().rescale(4) != RPT.Taxable.value().rescale(4)) {
            rt::message("Cost Center total must be same with taxable", "Warning", rt::Icon::Exclamation);
            return;
        }
        suite::SqlReply copy;
        if (!copy.call_no_result("DBA.QZ_CopyCCID", {rt::Value::from_text(site_), rt::Value::from_int(sys_),
                                                     rt::Value::from_int(0), rt::Value::from_text("RP"),
                                                     rt::Value::from_int(cc_no_)}))
            rt::message(af::FILEERROR(), "File Error", rt::Icon::Hand);
        // Comes after the copy because closing runs close(), which deletes the scratch rows.
        l_.window().post(rt::event::CloseWindow);
    }

    // Whatever the way out, the document's scratch rows of every number go.
    void close() {
        suite::SqlReply q;
        if (!q.send("NoResultCall DELETE FROM DBA.QZTEMPCCID WHERE SiteID = ? AND Sys = ? AND Module = 'RP'",
                    {rt::Value::from_text(site_), rt::Value::from_int(sys_)}))
            rt::message("Delete QZTempCCID : " + af::FILEERROR());
    }

  private:
    suite::ListProcedure& l_;
    std::string site_;
    rt::LONG sys_ = 0;
    rt::LONG cc_no_ = 0;
    long row_ = 0;
    std::string row_id_;
    // The window is bound to the addresses of these variables, so the object must stay in place
    // while the window is open.
    rt::CSTRING<11> cc_id_;
    rt::CSTRING<41> description_;
    rt::DECIMAL<7, 3> pct_;
    rt::DECIMAL<19, 4> amount_;
    rt::DECIMAL<9, 3> tot_pct_;
    rt::DECIMAL<19, 4> tot_amt_;

    // Values for the end of both UPDATE statements, in the order their conditions name them:
    // SiteID, Sys, CC_No, CC_ID. LineNo and Module are literals there and take no value.
    std::vector<rt::Value> key() const {
        return {rt::Value::from_text(site_), rt::Value::from_int(sys_), rt::Value::from_int(cc_no_),
                rt::Value::from_text(row_id_)};
    }

    rt::DECIMAL<19, 4> suite_convert(const std::string& to, double amount) const {
        return rt::DECIMAL<19, 4>(suite::GETCONVCURR(RPT.XRPeriod, RPT.CurrencyID.str(), to, amount));
    }

    void reload() {
        // The position is copied first, because a selection event during the reset would overwrite
        // row_. A row is found again by position, not by id, and a position past the new end is
        // not selected.
        const long row = row_;
        l_.list().RESET(1);
        if (row > 0 && row <= l_.list().records()) l_.list().select(row);
    }

    void totals() {
        if (auto t = cost_centres::selected_totals(site_, sys_, cc_no_)) {
            tot_pct_ = t->pct.value();
            tot_amt_ = t->amount.value();
        } else {
            rt::message("Error Sum pct = " + af::FILEERROR());
        }
        l_.window().display();
    }
};

suite::ListWindow window_with_totals() {
    suite::ListWindow w = kWindow;
    for (const auto& c : kTotals) w.below.push_back(c);
    return w;
}

}  // namespace

void fShowAllCCID_AR() {
    static const suite::ListWindow window = window_with_totals();
    suite::ListProcedure list(window);
    // The handlers hold choice by reference and choice holds list, so all of them have to outlive
    // list.run(). Handlers are registered before it, since it is the call that runs the window.
    Choice choice(list);
    list.on_open([&](suite::ListProcedure&) { choice.open(); });
    list.on_new_selection([&](suite::ListProcedure&) { choice.highlighted(); });
    suite::ListDoubleClick double_click(list, [&choice] { choice.toggle(); });
    list.add(double_click);
    list.on_update_queue([](suite::VXMSQL1& l) { l.set_icon(1, QZTCC.Selected == 1 ? "~yes3.ico" : ""); });
    list.on_accepted(kPct, [&](suite::ListProcedure&) { choice.pct_accepted(); });
    list.on_accepted(kSave, [&](suite::ListProcedure&) { choice.save(); });
    list.on_accepted(kProrate, [&](suite::ListProcedure&) { choice.prorate(); });
    list.on_accepted(kOk, [&](suite::ListProcedure&) { choice.ok(); });
    list.on_close([&](suite::ListProcedure&) { choice.close(); });
    list.run();
}

}  // namespace debko
