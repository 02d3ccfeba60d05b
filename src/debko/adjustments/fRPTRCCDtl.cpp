// fRPTRCCDtl.cpp: "Cost Center Detail", one split row of the adjustment in
// RPTRANSHDR for the number highlighted in RPTrCCDtl: a cost centre and its
// share of Taxable as a percentage or an amount, never more than the number's
// other rows leave. Opened by RPTrCCDtl; opens Select_CCID; writes RPTRCCDTL.
#include <string>

#include "debko/adjustments/adjustments.h"
#include "debko/dict/tables.h"
#include "runtime/strings.h"
#include "suite/form_procedure.h"
#include "suite/globals.h"
#include "suite/request.h"
#include "suite/sqltext.h"
#include "suite/tables/gl_ledger.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {

constexpr const char* kId = "?RPT3:CC_ID";
constexpr const char* kLookup = "?CallLookup";
constexpr const char* kPctFlag = "?RPT3:PCT_";
constexpr const char* kPct = "?RPT3:Pct";
constexpr const char* kPctPrompt = "?PctPrompt";
constexpr const char* kAmount = "?RPT3:Amount";

const rt::WindowDef kWindow = suite::form_window(
    "Cost Center Detail",
    {rt::tab("General",
             {rt::prompt("Cost Center No:"), rt::string("?RPT3:CC_No", "@n-14"),
              rt::prompt("Cost Center ID:"), rt::entry(kId, "@s10"), rt::button(kLookup, "..."),
              rt::string("?LOC:CCDesc", "@s40"), rt::check(kPctFlag, " Percentage?").values("1", "0"),
              rt::prompt("Pct:", kPctPrompt), rt::entry(kPct, "@n-8.3"), rt::prompt("Amount:"),
              rt::string("?RPT:CurrencyID", "@s3"), rt::entry(kAmount, "@n-25.4")})});

const suite::FormWindow kForm{
    .window = &kWindow,
    .table = &RPTRCCDTL,
    .tables = {&GLCOSTCENTER, &QZCCTPLDTL, &RPTRANSHDR, &VCCDTL, &VSUMRPCCDTL, &DUMMYTOTALS},
    .history_key = 734,
    .history = {"?RPT3:CC_No", kId, kPctFlag, kPct, kAmount}};

bool rate_row(const std::string& ccy) {
    suite::SqlReply q;
    q.send("SELECT COUNT(*) FROM DBA.QZXRATE WHERE XRPeriod = ? AND Ccy1 = ? AND Ccy2 = ?",
           {rt::Value::from_int(RPT.XRPeriod), rt::Value::from_text(Glo::CCY1().str()),
            rt::Value::from_text(ccy)});
    return q.next() && DUM.LongResult > 0;
}

rt::Decimal abs(const rt::Decimal& d) {
    return d < rt::Decimal() ? rt::Decimal() - d : d;
}

struct Line {
    rt::DECIMAL<9, 3> free_pct, prev_pct;
    rt::DECIMAL<19, 4> free_amount, prev_amount;
    rt::CSTRING<41> description;

    void limits(rt::BYTE request) {
        const rt::Decimal hundred = rt::Decimal::from_units(100, 0);
        free_pct = hundred - VSU5.Pct.value();
        free_amount = RPT.Taxable.value() - VSU5.Amount.value();
        prev_pct = rt::Decimal();
        prev_amount = rt::Decimal();
        if (request != suite::InsertRecord) {
            free_pct = free_pct.value() + RPT3.Pct.value();
            free_amount = free_amount.value() + RPT3.Amount.value();
            prev_pct = RPT3.Pct.value();
            prev_amount = RPT3.Amount.value();
        }
    }

    // The cost centre of the row, open; else the id is cleared.
    bool describe() {
        GLC8.CC_No = RPT3.CC_No;
        GLC8.CC_ID = RPT3.CC_ID;
        if (!RPT3.CC_ID.trimmed().empty() && GLCOSTCENTER.fetch("KEY1") && GLC8.Closed == 0) {
            description = GLC8.Description;
            return true;
        }
        description = "";
        RPT3.CC_ID = "";
        return false;
    }

    // Missing rate rows leave the home-currency amounts as they were.
    void home_amounts() {
        const double a = RPT3.Amount.value().to_double();
        if (rate_row(RPT.CurrencyID.str()))
            RPT3.Amount1 = INGETCONVCURR2(RPT.XRPeriod, RPT.CurrencyID.str(), Glo::CCY1().str(), a);
        if (rate_row(Glo::CCY2().str()))
            RPT3.Amount2 = INGETCONVCURR2(RPT.XRPeriod, RPT.CurrencyID.str(), Glo::CCY2().str(), a);
    }

    suite::Check pct_accepted() {
        if (abs(RPT3.Pct.value()) > abs(free_pct.value())) {
            RPT3.Pct = prev_pct.value();
            return suite::Check::refuse("Total Percentage is more than 100%", "Warning", kPct,
                                        rt::Icon::Information);
        }
        RPT3.Amount = RPT3.Pct.value() / rt::Decimal::from_units(100, 0) * RPT.Taxable.value();
        home_amounts();
        prev_pct = RPT3.Pct.value();
        prev_amount = RPT3.Amount.value();
        return suite::Check::ok();
    }

    suite::Check amount_accepted() {
        if (abs(RPT3.Amount.value()) > abs(free_amount.value())) {
            RPT3.Amount = prev_amount.value();
            return suite::Check::refuse("Total Percentage is more than 100%", "Warning", kAmount,
                                        rt::Icon::Information);
        }
        // No share of nothing: a zero Taxable gives 0 percent.
        if (RPT.Taxable.value() == rt::Decimal())
            RPT3.Pct = rt::Decimal();
        else
            RPT3.Pct = RPT3.Amount.value() / RPT.Taxable.value() * rt::Decimal::from_units(100, 0);
        home_amounts();
        prev_pct = RPT3.Pct.value();
        prev_amount = RPT3.Amount.value();
        return suite::Check::ok();
    }
};

}  // namespace

void fRPTRCCDtl(rt::SHORT editable) {
    suite::FormProcedure form(kForm, "fRPTRCCDtl");
    Line line;
    const rt::BYTE request = suite::GLOBALREQUEST();
    form.on_prime([] {
        RPT3.SiteID = RPT.SiteID;
        RPT3.Sys = RPT.Sys;
        RPT3.PCT_ = 1;
    });
    form.on_open([&](suite::FormProcedure& f) {
        RPT3.SiteID = RPT.SiteID;
        RPT3.Sys = RPT.Sys;
        RPT3.CC_No = VCC.cc_no;
        line.limits(request);
        f.window().bind("?LOC:CCDesc", &line.description);
        f.window().bind("?RPT:CurrencyID", &RPT.CurrencyID);
        const bool pct = RPT3.PCT_ == 1;
        f.window()[kPct].disable(!pct);
        f.window()[kAmount].disable(pct);
        if (request == suite::InsertRecord || request == suite::ChangeRecord) {
            f.window()[kPct].hide(!pct);
            f.window()[kPctPrompt].hide(!pct);
        }
        if (request == suite::ChangeRecord && editable == 0) f.window()["?OK"].disable();
        line.describe();
        f.caption_insert = "Record Will Be Added  (New)";
        f.caption_change = "Record Will Be Changed  (" + std::to_string(RPT3.CC_No) + ")";
        if (request == suite::InsertRecord) f.window().set_caption(f.caption_insert);
        if (request == suite::ChangeRecord) f.window().set_caption(f.caption_change);
        f.window().display();
    });
    form.on_accepted(kId, [&] {
        const bool typed = !RPT3.CC_ID.trimmed().empty();
        if (line.describe() || !typed) return suite::Check::ok();
        GLC8.CC_No = RPT3.CC_No;
        suite::GLOBALREQUEST() = suite::SelectRecord;
        Select_CCID();
        if (suite::GLOBALRESPONSE() != suite::RequestCompleted) return suite::Check::back_to(kId);
        RPT3.CC_No = GLC8.CC_No;
        RPT3.CC_ID = GLC8.CC_ID;
        line.describe();
        return suite::Check::ok();
    });
    form.on_accepted(kLookup, [&] {
        if (request == suite::ViewRecord) return suite::Check::ok();
        GLC8.CC_No = RPT3.CC_No;
        GLC8.CC_ID = RPT3.CC_ID;
        suite::GLOBALREQUEST() = suite::SelectRecord;
        Select_CCID();
        if (suite::GLOBALRESPONSE() == suite::RequestCompleted) {
            RPT3.CC_No = GLC8.CC_No;
            RPT3.CC_ID = GLC8.CC_ID;
            line.describe();
        }
        return suite::Check::ok();
    });
    form.on_accepted(kPctFlag, [&] {
        const bool pct = RPT3.PCT_ == 1;
        form.window()[kPct].hide(!pct);
        form.window()[kPctPrompt].hide(!pct);
        form.window()[kPct].disable(!pct);
        form.window()[kAmount].disable(pct);
        return suite::Check::ok();
    });
    form.on_accepted(kPct, [&] { return RPT3.PCT_ == 1 ? line.pct_accepted() : suite::Check::ok(); });
    form.on_accepted(kAmount, [&] { return line.amount_accepted(); });
    form.on_ok([] {
        if (RPT3.CC_ID.trimmed().empty()) return suite::Check::back_to(kId);
        return suite::Check::ok();
    });
    form.run();
}

}  // namespace debko
