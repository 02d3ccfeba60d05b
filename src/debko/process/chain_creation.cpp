// chain_creation.cpp: the creation window of a shipment or sales-return run:
// date, AR type, rate period, grouping and terms; OK hands the ticked rows
// to DBA.RPCreateInvoiceToProcess_One or RPCreateInvoiceToProcess (returns:
// _Ret, _Ret2) and reports the count. A refused call is reported and the
// window stays open. Leaves its date in GLO:DATE.
#include <string>

#include "appframe/component.h"
#include "appframe/errors.h"
#include "db/connection.h"
#include "db/error.h"
#include "debko/dict/procedures.h"
#include "debko/dict/tables.h"
#include "debko/process/invoicing_chain.h"
#include "runtime/event.h"
#include "runtime/message.h"
#include "runtime/picture.h"
#include "suite/config.h"
#include "suite/globals.h"
#include "suite/pickers/pickers.h"
#include "suite/process_procedure.h"
#include "suite/request.h"
#include "suite/sqltext.h"
#include "suite/tables/tables.h"

namespace debko::chain {

namespace {

constexpr const char* kDate = "?GLO:DATE";
constexpr const char* kType = "?LOC:RPTRTYPESTR";
constexpr const char* kPeriod = "?LOC:XRPERIOD";
constexpr const char* kPeriodLookup = "?LookupXRPeriod";
constexpr const char* kNumber = "?LOC:TRNO";
constexpr const char* kNumberPrompt = "?LOC:TRNO:Prompt";
constexpr const char* kAdvance = "?LOC:INCLUDEITEMADV";
constexpr const char* kTerms = "?OPTIONTOP";
constexpr const char* kTermsOne = "?OPTIONTOP:Radio1";
constexpr const char* kDaysGroup = "?DaysGroup";
constexpr const char* kDueGroup = "?DueGroup";

// The grouping option's use label and its first choice.
const char* option_use(bool returns) {
    return returns ? "?OPTIONSR" : "?OPTIONSHIP";
}
std::string first_option_use(bool returns) {
    return option_use(returns) + std::string(":Radio1");
}

rt::WindowDef window_def(const CreationKind& kind) {
    const bool r = kind.returns;
    rt::WindowDef w{.label = "Window",
                    .caption = kind.caption,
                    .controls = {
                        rt::prompt("Date:"),
                        rt::entry(kDate, "@d6-"),
                        rt::prompt("Type:"),
                        rt::drop_list(kType, "160L(2)|M~Description~@s40@"),
                        rt::prompt("Currency ID:"),
                        rt::string("?LOC:CURRENCYID", "@s3"),
                        rt::prompt("Exc. Rate ID:"),
                        rt::entry(kPeriod, "@n-7"),
                        rt::button(kPeriodLookup, "..."),
                        rt::string("?LOC:XRTYPE", "@s5"),
                        rt::prompt("Invoice No:", kNumberPrompt),
                        rt::entry(kNumber, "@s15"),
                    }};
    if (!r) w.controls.push_back(rt::check(kAdvance, "Include Advance Allocation"));
    w.controls.push_back(rt::option(
        option_use(r), "",
        {rt::radio(r ? "1 Sales Return        ->  1 Sales Return Invoice" : "1 Shipment        -> 1 Invoice",
                   "1", first_option_use(r)),
         rt::radio(r ? "Many Sales Return ->  1 Sales Return Invoice" : "Many Shipment  ->  1 Invoice",
                   "2")}));
    w.controls.push_back(
        rt::option(kTerms, "TOP Type:",
                   {rt::radio(r ? "From TOP Sales Return" : "From TOP Shipment", "1", kTermsOne),
                    rt::radio("TOP days", "2"), rt::radio("Due Date", "3")}));
    w.controls.push_back(rt::group(
        kDaysGroup, "", {rt::label("=>TOP"), rt::entry("?LOC:TOP_DAYS", "@n-7"), rt::label("days")}));
    w.controls.push_back(
        rt::group(kDueGroup, "", {rt::label("=> Due Date"), rt::entry("?LOC:DUEDATE", "@d6-")}));
    w.controls.push_back(rt::button("?OK", "OK"));
    w.controls.push_back(rt::button("?Cancel", "Cancel"));
    return w;
}

std::string clip(std::string_view s) {
    return std::string(rt::clip(s));
}
std::string d6(rt::LONG d) {
    return rt::format_picture(rt::Value::from_date(d), "@d6-");
}
std::string d10(rt::LONG d) {
    return rt::format_picture(rt::Value::from_date(d), "@D10-");
}
rt::Value txt(const std::string& s) {
    return rt::Value::from_text(s);
}
rt::Value num(int64_t n) {
    return rt::Value::from_int(n);
}

class Creation {
  public:
    Creation(suite::ProcessProcedure& d, const CreationKind& kind, const Run& run)
        : d_(d), kind_(kind), run_(run), one_(first_option_use(kind.returns)) {
        currency_ = run.currency;
    }

    void bind() {
        rt::Window& w = d_.window();
        w.bind(kDate, &date_);
        w.bind(kType, &type_);
        w.bind("?LOC:CURRENCYID", &currency_);
        w.bind(kPeriod, &period_);
        w.bind("?LOC:XRTYPE", &xr_type_);
        w.bind(kNumber, &number_);
        if (!kind_.returns) w.bind(kAdvance, &advance_);
        w.bind(option_use(kind_.returns), &option_);
        w.bind(kTerms, &terms_);
        w.bind("?LOC:TOP_DAYS", &days_);
        w.bind("?LOC:DUEDATE", &due_);
    }

    void open() {
        clear_entity_ =
            rt::Value::from_text(suite::GETCONFIG("UseClearEntityOnTRType_", "G", "G", "0")).as_int();
        last_date_ = run_.to_date;
        date_ = rt::today();
        rt::LONG start = 0, end = 0;
        if (period_dates(start, end)) {
            if (date_ < start) date_ = start;
            if (date_ > end) date_ = end;
            if (date_ < run_.to_date) date_ = run_.to_date;
        }
        fill_types();
        number_shown(false);
        if (!kind_.returns) {
            // Returns in the run only go into grouped invoices.
            if (returns_in_run()) {
                d_.window()[one_].disable();
                option_ = 2;
                option_rule();
            }
            period_enabled(false);
        }
        terms_rule();
        d_.window().display();
        if (!date_ || run_.to_date) d_.window().post(rt::event::Accepted, d_.number_of(kDate));
    }

    // Until a date has passed, the date is checked whenever the cursor comes
    // back to it; a date already refused once is not checked again, or a
    // period that starts before the shipments would refuse without end.
    void date_focused() {
        if (d_.in_accept_all() || !date_ || last_date_ || date_ == refused_) return;
        d_.window().post(rt::event::Accepted, d_.number_of(kDate));
    }

    void close() { Glo::DATE() = date_; }

    // ---- field checks ----

    suite::Check date_check() {
        Glo::DATE() = date_;
        rt::LONG start = 0, end = 0;
        if (period_dates(start, end)) {
            auto back = [&](std::string text) {
                refused_ = date_;
                date_ = last_date_ < start ? start : last_date_;
                Glo::DATE() = date_;
                return suite::Check::refuse(std::move(text), "Warning", kDate, rt::Icon::Hand);
            };
            if (date_ < start || date_ > end)
                return back("Date must be within " + d6(start) + " and " + d6(end) + " for this period.");
            rt::LONG latest = 0;
            try {
                auto v = af::connection().query_value(
                    "SELECT MAX(a.TRDate) FROM DBA.INTRANSHDR a JOIN DBA.RPInvoiceToProcess b ON a.TRNo = "
                    "b.TrNo WHERE b.Selected = 1 AND b.SessionID = ? AND b.TrNo <> '0'",
                    {num(run_.session)});
                if (v && !v->is_null())
                    latest = db::convert_for_field(*v, rt::Value::Kind::Date, 0).as_date();
            } catch (const db::DbError& e) {
                rt::stop(e.driver_message());
            }
            if (latest && date_ < latest)
                return back("Invoice Date must be greater than or equal with maximum Shipment Date : " +
                            d6(latest));
            last_date_ = date_;
        }
        if (type_read()) {
            period_enabled(true);
            searches();
        }
        return {};
    }

    suite::Check type_check() {
        if (!type_read()) return {};
        const bool manual = clip(RPT1.Numbering.view()) == "1";
        number_shown(manual);
        if (manual) {
            if (option_ != 2) {
                option_ = 2;
                option_rule();
            }
        } else {
            number_ = "";
        }
        d_.window()[one_].disable(manual || (!kind_.returns && returns_in_run()));
        if (date_) {
            period_enabled(true);
            xr_type_ = RPT1.XRType.str();
            searches();
        }
        d_.window().display();
        return {};
    }

    suite::Check period_check() {
        if (!type_read()) return {};
        xr_type_ = RPT1.XRType.str();
        auto v = af::connection().query_value(
            "SELECT XRType FROM DBA.QZXRPeriod WHERE XRPeriod = ? AND ? BETWEEN Date1 AND Date2",
            {num(period_), rt::Value::from_date(date_)});
        if (!v || v->is_null()) {
            period_ = 0;
            rate2_ = rate_ = rt::Decimal(0);
            xr_type_ = "";
            return suite::Check::back_to(kPeriod);
        }
        xr_type_ = std::string(v->as_text());
        return rates(true);
    }

    suite::Check lookup_period() {
        QZX3.XRPeriod = period_;
        suite::GLOBALREQUEST() = suite::SelectRecord;
        if (kind_.returns)
            suite::SELECTVIEWXRRATE(period_);
        else
            SelectXPeriodProcess();
        if (suite::GLOBALRESPONSE() == suite::RequestCompleted) period_ = QZX3.XRPeriod;
        return period_check();
    }

    suite::Check number_check() {
        const std::string no = clip(number_.view());
        if (no.empty() || !type_read() || clip(RPT1.Numbering.view()) != "1") return {};
        auto v =
            af::connection().query_value("SELECT COUNT(*) FROM DBA.RPTRANSHDR WHERE TrNo = ?", {txt(no)});
        if (v && v->as_int() > 0) {
            number_ = "";
            return suite::Check::refuse("Transaction No already exists", "Warning", kNumber, rt::Icon::Hand);
        }
        return {};
    }

    // Grouped invoices take no shipment's terms.
    suite::Check option_rule() {
        d_.window()[kTermsOne].disable(option_ == 2);
        if (option_ == 2 && terms_ == 1) {
            terms_ = 2;
            terms_rule();
        }
        d_.window().display();
        return {};
    }

    suite::Check terms_rule() {
        d_.window()[kDaysGroup].hide(terms_ != 2);
        d_.window()[kDueGroup].hide(terms_ != 3);
        d_.window().display();
        return {};
    }

    // ---- OK ----

    suite::Check ok() {
        if (!date_) return suite::Check::back_to(kDate);
        if (clip(type_.view()).empty()) return suite::Check::back_to(kType);
        if (!period_) return suite::Check::back_to(kPeriod);
        if (suite::Check c = rates(false); !c.passed) return c;
        if (!kind_.returns) {
            if (!tax_period_ && run_.tax_calc != "N") tax_period_ = period_;
            if (option_ == 2 && advance_ == 1) {
                advance_ = 0;
                return suite::Check::refuse(
                    "Include Advance Allocation option must be use with One Shipment to One Invoice option",
                    "Warning", {}, rt::Icon::Exclamation);
            }
        }
        if (!type_read()) return suite::Check::back_to(kType);
        const bool manual = clip(RPT1.Numbering.view()) == "1";
        if (manual && clip(number_.view()).empty()) return suite::Check::back_to(kNumber);
        if (!manual) number_ = "";
        if (terms_ == 3 && !due_) return suite::Check::back_to("?LOC:DUEDATE");
        if (terms_ != 3) due_ = date_;
        if (terms_ != 2) days_ = 0;
        if (option_ == 2 && manual && !clip(number_.view()).empty()) {
            int64_t groups = 0;
            try {
                auto v = af::connection().query_value(
                    "SELECT COUNT(*) FROM (SELECT CustID FROM DBA.RPInvoiceToProcess WHERE SessionID = ? AND "
                    "Selected = 1 AND TrNo <> '0' GROUP BY CustID, CustTaxTo, TaxCalc, CurrentyID, "
                    "ProjectID) "
                    "ZZZ",
                    {num(run_.session)});
                groups = v ? v->as_int() : 0;
            } catch (const db::DbError& e) {
                rt::message(e.driver_message(), "File Error", rt::Icon::Hand);
            }
            if (groups > 1)
                return suite::Check::refuse("Cannot create " + std::to_string(groups) +
                                                " manual numbering invoices.|Must use the same ProjectID!",
                                            "Warning", {}, rt::Icon::Hand);
        }
        suite::SqlReply q;
        // Arguments as the functions take them; the login in its full 12 characters.
        const std::string login = Glo::CurrentLogin().str();
        const rt::Value session = num(run_.session), date = txt(d10(date_)), type = txt(clip(type_.view())),
                        entity = txt(clip(Glo::CurrentEntityID().str())), period = num(Glo::CurrentPeriod()),
                        site = txt(clip(Glo::CurrentSiteID().str()));
        bool called = false;
        if (kind_.returns && option_ == 1)
            called = q.call("DBA.RPCreateInvoiceToProcess_Ret",
                            {session, date, type, num(period_), entity, period, site, txt(login), num(days_),
                             txt(d10(due_)), num(terms_)});
        else {
            std::vector<rt::Value> args{session,
                                        date,
                                        type,
                                        num(period_),
                                        num(tax_period_),
                                        entity,
                                        period,
                                        site,
                                        txt(login),
                                        num(days_),
                                        txt(d10(due_)),
                                        num(terms_),
                                        txt(clip(number_.view()))};
            if (!kind_.returns && option_ == 1) args.push_back(num(advance_));
            called = q.call(kind_.returns  ? "DBA.RPCreateInvoiceToProcess_Ret2"
                            : option_ == 1 ? "DBA.RPCreateInvoiceToProcess_One"
                                           : "DBA.RPCreateInvoiceToProcess",
                            args);
        }
        // A refused creation is no success: reported, and the window stays.
        if (!called) return suite::Check::refuse(af::FILEERROR(), "File Error", {}, rt::Icon::Hand);
        made_ = q.next() ? DUM.LongResult : 0;
        return {};
    }

    void report() {
        rt::message(std::to_string(made_) + (kind_.returns ? " sales return invoice(s) created successfully"
                                                           : " sales invoice(s) created successfully"),
                    "Information", rt::Icon::Information);
    }

  private:
    bool returns_in_run() const { return !kind_.returns && run_.include_return == 1; }

    bool type_read() {
        const std::string code = clip(type_.view());
        if (code.empty()) return false;
        RPT1.TrType = code;
        return RPTRTYPE.fetch("PK");
    }

    bool period_dates(rt::LONG& start, rt::LONG& end) {
        QZP.PeriodID = Glo::CurrentPeriod();
        if (!QZPERIOD.fetch("KEY1")) return false;
        start = QZP.StartDate;
        end = QZP.EndDate;
        return true;
    }

    // Shipment runs choose the type before the period.
    void period_enabled(bool on) {
        if (kind_.returns) return;
        d_.window()[kPeriod].disable(!on);
        d_.window()[kPeriodLookup].disable(!on);
    }

    rt::LONG period_of(const std::string& type) {
        auto v = af::connection().query_value(
            "SELECT XRPeriod FROM DBA.QZXRPeriod WHERE XRType = ? AND ? BETWEEN Date1 AND Date2 AND XRPeriod "
            "<> 0 ORDER BY XRPeriod",
            {txt(type), rt::Value::from_date(date_)});
        return v && !v->is_null() ? static_cast<rt::LONG>(v->as_int()) : 0;
    }

    // The commercial period of the type, then its tax period: for returns 0
    // when none; for shipments the commercial one when none, 0 without tax.
    void searches() {
        period_ = period_of(clip(RPT1.XRType.view()));
        if (!period_) {
            xr_type_ = "";
            rt::message("There is no appropriate Exchange Rate ID for this type.", "Warning",
                        rt::Icon::Information);
        } else {
            rates(true);
        }
        if (kind_.returns) {
            tax_period_ = period_of(clip(RPT1.XRTypeTax.view()));
        } else if (run_.tax_calc == "I" || run_.tax_calc == "E") {
            tax_period_ = period_of(clip(RPT1.XRTypeTax.view()));
            if (!tax_period_) tax_period_ = period_;
        } else {
            tax_period_ = 0;
        }
        d_.window().display();
    }

    // A rate as stored: one below a cent is still set.
    rt::Decimal rate(const std::string& ccy) {
        auto v = af::connection().query_value(
            "SELECT Rate FROM DBA.QZXRate WHERE XRPeriod = ? AND Ccy1 = ? AND Ccy2 = ?",
            {num(period_), txt(clip(Glo::CCY1().str())), txt(ccy)});
        if (!v || v->is_null()) return rt::Decimal(0);
        return db::convert_for_field(*v, rt::Value::Kind::Decimal, 6).as_decimal();
    }

    suite::Check rates(bool warn_only) {
        rate2_ = rate(clip(Glo::CCY2().str()));
        rate_ = rate(clip(currency_.view()));
        const std::string p = std::to_string(period_);
        std::string text;
        if (rate2_.is_zero())
            text = "WARNING: 2nd Currency Rate for Exchange Rate Period = " + p + " had not been set";
        else if (rate_.is_zero())
            text = "WARNING: Currency Rate for Exchange Rate Period = " + p + " had not been set";
        if (text.empty()) return {};
        if (warn_only) {
            rt::message(text, "Warning", rt::Icon::Information);
            return {};
        }
        return suite::Check::refuse(text, "Warning", kPeriod, rt::Icon::Information);
    }

    void number_shown(bool on) {
        d_.window()[kNumber].hide(!on);
        d_.window()[kNumberPrompt].hide(!on);
    }

    // AR sales (return) types of the site the login may use, of the run's project setting.
    void fill_types() {
        std::string choices;
        auto st = af::connection().prepare(
            "SELECT t.TrType, t.Description FROM DBA.RPTRTYPEUSERS u JOIN DBA.RPTRTYPE t ON t.TrType = "
            "u.TrType WHERE t.SiteID = ? AND t.TransCode = ? AND u.LoginID = ? AND t.UseProject = ? AND (? = "
            "1 OR t.EntityID = ?) ORDER BY u.TrType");
        st->bind_all({txt(clip(Glo::CurrentSiteID().str())), num(kind_.returns ? 4 : 3),
                      txt(clip(Glo::CurrentLogin().str())), num(run_.use_project), num(clear_entity_),
                      txt(clip(Glo::CurrentEntityID().str()))});
        while (st->step())
            choices += (choices.empty() ? "" : "|") +
                       clip(st->column_as(1, rt::Value::Kind::Text).as_text()) + "|#" +
                       clip(st->column_as(0, rt::Value::Kind::Text).as_text());
        d_.window()[kType].set_choices(choices);
    }

    suite::ProcessProcedure& d_;
    const CreationKind& kind_;
    const Run& run_;
    const std::string one_;
    int64_t clear_entity_ = 0;
    rt::LONG date_ = 0, last_date_ = 0, due_ = 0, refused_ = 0;
    rt::CSTRING<21> type_;
    rt::STRING<3> currency_;
    rt::LONG period_ = 0, tax_period_ = 0;
    rt::CSTRING<6> xr_type_;
    rt::CSTRING<16> number_;
    rt::SHORT option_ = 1, terms_ = 1, days_ = 0, advance_ = 0;
    rt::Decimal rate_, rate2_;
    long made_ = 0;
};

class DateFocus : public af::WindowComponent {
  public:
    DateFocus(suite::ProcessProcedure& d, Creation& c) : d_(d), c_(c) {}
    int take_field_event(int control, int event) override {
        if (event == rt::event::Selected && control == d_.number_of(kDate)) c_.date_focused();
        return af::ResultGoOn;
    }

  private:
    suite::ProcessProcedure& d_;
    Creation& c_;
};

}  // namespace

void creation(const CreationKind& kind, const Run& run) {
    const rt::WindowDef window = window_def(kind);
    const suite::ProcessWindow dialog{
        .window = &window,
        .tables = {&DUMMYTOTALS, &INTRANSHDR, &QZPERIOD, &QZXRPERIOD, &RPINVOICETOPROCESS, &RPTRTYPE},
        .rights = kind.rights};
    suite::ProcessProcedure dlg(dialog, kind.procedure);
    Creation c(dlg, kind, run);
    c.bind();
    DateFocus focus(dlg, c);
    dlg.ADDITEM(focus);
    dlg.on_open([&c](suite::ProcessProcedure&) { c.open(); });
    dlg.on_close([&c](suite::ProcessProcedure&) { c.close(); });
    dlg.on_accepted(kDate, [&c] { return c.date_check(); });
    dlg.on_accepted(kType, [&c] { return c.type_check(); });
    dlg.on_accepted(kPeriod, [&c] { return c.period_check(); });
    dlg.on_accepted(kPeriodLookup, [&c] { return c.lookup_period(); });
    dlg.on_accepted(kNumber, [&c] { return c.number_check(); });
    dlg.on_accepted(option_use(kind.returns), [&c] { return c.option_rule(); });
    dlg.on_accepted(kTerms, [&c] { return c.terms_rule(); });
    dlg.on_ok([&c] { return c.ok(); });
    dlg.work([&c] { c.report(); });
    dlg.run();
}

}  // namespace debko::chain
