// chain_parameters.cpp: the parameter window of a shipment or sales-return
// run. OK reserves a random run number (its placeholder keeps two windows
// apart), fills the run through DBA.RPInvoiceToProcess or _Ret, shows it in
// the kind's list and removes the run's rows when that list returns.
#include <string>

#include "appframe/errors.h"
#include "db/connection.h"
#include "db/error.h"
#include "debko/dict/procedures.h"
#include "debko/dict/tables.h"
#include "debko/process/invoicing_chain.h"
#include "runtime/message.h"
#include "runtime/picture.h"
#include "suite/config.h"
#include "suite/globals.h"
#include "suite/process_procedure.h"
#include "suite/request.h"
#include "suite/rights_audit.h"
#include "suite/sqltext.h"
#include "suite/tables/tables.h"
#include "suite/work_run.h"

namespace debko::chain {

namespace {

// These names tie a control in window_def to its bound variable, its accepted handler and the
// field a failed check returns to. Using the constants in all of those places keeps them in step.
constexpr const char* kFrom = "?FRDATE";
constexpr const char* kTo = "?TODATE";
constexpr const char* kType1 = "?FRTYPE";
constexpr const char* kType2 = "?TOTYPE";
constexpr const char* kCustomer = "?LOC:CUSTID";
constexpr const char* kCustomerName = "?LOC:CUST1";
constexpr const char* kCustomerLookup = "?LookupCustomer";
constexpr const char* kTaxTo = "?LOC:CUSTTAXTO";
constexpr const char* kTaxToName = "?LOC:CUST2";
constexpr const char* kTaxToLookup = "?LookupTaxTo";
constexpr const char* kTaxCalc = "?LOC:TAXCALC";
constexpr const char* kCurrency = "?CURRENCYID";
constexpr const char* kUseProject = "?LOC:USEPROJECT";
constexpr const char* kIncludeReturn = "?LOC:INCLUDERETURN";

// Must name the same table as the descriptor in chain_list.cpp: the run number reserved here is
// the one by which that list filters, ticks and counts.
const suite::WorkTable kRunTable{"DBA.RPInvoiceToProcess", "NetAmt", ""};

rt::WindowDef window_def(const ParametersKind& kind) {
    rt::WindowDef w{.label = "Window",
                    .caption = kind.caption,
                    .controls = {
                        rt::prompt("From Date:"),
                        rt::entry(kFrom, "@d6-"),
                        rt::prompt("To Date:"),
                        rt::entry(kTo, "@d6-"),
                        rt::prompt("From Type:"),
                        rt::drop_list(kType1, "20L(2)|M~Type~@s5@"),
                        rt::prompt("To Type:"),
                        rt::drop_list(kType2, "20L(2)|M~Type~@s5@"),
                        rt::prompt("Customer Bill To:"),
                        rt::entry(kCustomer, "@s10"),
                        rt::button(kCustomerLookup, "..."),
                        rt::string(kCustomerName, "@s40"),
                        rt::prompt("Customer Tax To:"),
                        rt::entry(kTaxTo, "@s10"),
                        rt::button(kTaxToLookup, "..."),
                        rt::string(kTaxToName, "@s40"),
                        rt::prompt("Tax Calculation:"),
                        rt::drop_list(kTaxCalc, ""),
                        rt::prompt("Currency:"),
                        rt::drop_list(kCurrency, "20L(2)|M~Currency ID~@s3@"),
                        rt::check(kUseProject, "Use Project"),
                    }};
    // The box exists for shipments only. bind() and work() repeat the same test, so a return run
    // neither binds a control it lacks nor sends the extra argument.
    if (!kind.returns) w.controls.push_back(rt::check(kIncludeReturn, "Include Shipment Return"));
    w.controls.push_back(rt::button("?OK", "OK"));
    w.controls.push_back(rt::button("?Cancel", "Cancel"));
    return w;
}

std::string clip(std::string_view s) {
    return std::string(rt::clip(s));
}
// Turns a numeric date into text for the stored procedure. The D10 picture with a dash is year
// first, so 5 March 2024 is sent as 2024-03-05, although the entry fields show dates day first.
std::string d10(rt::LONG d) {
    return rt::format_picture(rt::Value::from_date(d), "@D10-");
}
rt::Value txt(const std::string& s) {
    return rt::Value::from_text(s);
}

// Holds what the user enters and the checks on it. A check returns an empty Check to accept a
// value, or one that names the field to go back to. Several checks also clear the bad value, so
// that required() catches it if the user presses OK anyway.
class Parameters {
  public:
    Parameters(suite::ProcessProcedure& d, const ParametersKind& kind) : d_(d), kind_(kind) {}

    // The window keeps pointers to these members, so the object must stay in place for as long as
    // the dialog runs.
    void bind() {
        rt::Window& w = d_.window();
        w.bind(kFrom, &from_);
        w.bind(kTo, &to_);
        w.bind(kType1, &type1_);
        w.bind(kType2, &type2_);
        w.bind(kCustomer, &customer_);
        w.bind(kCustomerName, &customer_name_);
        w.bind(kTaxTo, &tax_to_);
        w.bind(kTaxToName, &tax_to_name_);
        w.bind(kTaxCalc, &tax_calc_);
        w.bind(kCurrency, &currency_);
        w.bind(kUseProject, &use_project_);
        if (!kind_.returns) w.bind(kIncludeReturn, &include_return_);
    }

    void open() {
        suite::SETCOUNTWINDOW(1);
        if (kind_.returns) RPT.CustID = "";
        // Has to be read before fill_types(), which passes it to the type query.
        clear_entity_ =
            rt::Value::from_text(suite::GETCONFIG("UseClearEntityOnTRType_", "G", "G", "0")).as_int();
        tax_calc_ = "N";
        // The dates default to the whole current period. If its record is not found they stay 0,
        // which counts as blank, and the user has to enter them.
        if (period()) {
            from_ = QZP.StartDate;
            to_ = QZP.EndDate;
        }
        // Choices come in pairs of shown text and stored value: picking Include stores I. The N
        // set above therefore opens the list on No Tax Calculation.
        d_.window()[kTaxCalc].set_choices("Exclude|#E|Include|#I|No Tax Calculation|#N");
        fill_types();
        fill_currencies();
        d_.window().display();
    }

    // ---- field checks ----

    suite::Check from_check() {
        // A date of 0 is blank and is not compared. Equal dates pass, so a run may cover a single
        // day.
        if (from_ && to_ && from_ > to_) {
            from_ = 0;
            return suite::Check::refuse("From Date must be less than or equal with To Date", "Warning", kFrom,
                                        rt::Icon::Hand);
        }
        return {};
    }

    suite::Check to_check() {
        // The fetch also loads QZP, whose EndDate is the upper limit below. With a period ending
        // on 31 March, a To Date of 2 April is cleared and refused before it is compared with From
        // Date.
        if (!period()) return {};
        if (to_ && to_ > QZP.EndDate) {
            to_ = 0;
            return suite::Check::refuse("To Date must be less than or equal with " +
                                            rt::format_picture(rt::Value::from_date(QZP.EndDate), "@d6-"),
                                        "Warning", kTo, rt::Icon::Hand);
        }
        if (from_ && to_ && from_ > to_) {
            to_ = 0;
            return suite::Check::refuse("To Date must be greater than or equal with From Date", "Warning",
                                        kTo, rt::Icon::Hand);
        }
        return {};
    }

    // A typed bill-to code of no customer opens the picker (shipments only).
    suite::Check customer_typed() {
        const std::string id = clip(customer_.view());
        if (id.empty()) return {};
        // In a return run an unknown code skips the picker and goes straight to customer_check(),
        // which clears it. In a shipment run, cancelling the picker leaves the typed code in the
        // field and returns the user to it.
        if (!kind_.returns) {
            ARC7.CustID = id;
            if (!ARCUSTOMER.fetch("KEY1")) {
                // The request is set just before the picker opens and the response read just after
                // it closes, since both are shared globals. The chosen customer is then taken from
                // the ARC7 buffer.
                suite::GLOBALREQUEST() = suite::SelectRecord;
                SelectARCustomer();
                if (suite::GLOBALRESPONSE() != suite::RequestCompleted)
                    return suite::Check::back_to(kCustomer);
                customer_ = clip(ARC7.CustID.view());
            }
        }
        return customer_check();
    }

    // A bill-to customer must exist, lie in the login's groups and be open
    // for AR; it brings its name, currency and itself as tax-to customer.
    suite::Check customer_check() {
        const std::string id = clip(customer_.view());
        if (id.empty()) return {};
        ARC7.CustID = id;
        // The fetch goes first because the group and block fields describe this customer only once
        // its record is loaded; the && stops at the first condition that fails.
        bool ok = ARCUSTOMER.fetch("KEY1") && ARC7.GroupA_ID >= Glo::FromCustGroup() &&
                  ARC7.GroupA_ID <= Glo::ToCustGroup() && ARC7.BlockAR_ == 0;
        if (ok && kind_.returns &&
            rt::Value::from_text(suite::GETCONFIG("RVQ_Customer_UserLimited", "G", "G", "0")).as_int() == 1)
            ok = login_holds_group(id);
        if (!ok) {
            customer_ = "";
            customer_name_ = "";
            d_.window().display();
            return suite::Check::back_to(kCustomer);
        }
        customer_name_ = ARC7.CustName.str();
        currency_ = ARC7.CurrencyID.str();
        // tax_to_ is set before the check because tax_to_check() reads it, and may compare its
        // parent with customer_. With AR_UseParentCustomer at 1 in a return run, customer C1 with
        // parent P1 fails as its own tax-to: that field is cleared and gets the focus, while the
        // bill-to customer, name and currency stay.
        tax_to_ = id;
        suite::Check tax = tax_to_check();
        d_.window().display();
        return tax;
    }

    suite::Check tax_to_typed() {
        const std::string id = clip(tax_to_.view());
        if (id.empty()) return {};
        // Same course as customer_typed(), but through ARCUSTOMER2 and its ARC buffer, so the
        // bill-to record in ARC7 is not overwritten.
        if (!kind_.returns) {
            ARC.CustID = id;
            if (!ARCUSTOMER2.fetch("KEY1")) {
                suite::GLOBALREQUEST() = suite::SelectRecord;
                SelectTaxToCustomer();
                if (suite::GLOBALRESPONSE() != suite::RequestCompleted) return suite::Check::back_to(kTaxTo);
                tax_to_ = clip(ARC.CustID.view());
            }
        }
        return tax_to_check();
    }

    suite::Check tax_to_check() {
        const std::string id = clip(tax_to_.view());
        if (id.empty()) return {};
        ARC.CustID = id;
        bool ok = ARCUSTOMER2.fetch("KEY1") && ARC.GroupA_ID >= Glo::FromCustGroup() &&
                  ARC.GroupA_ID <= Glo::ToCustGroup();
        if (ok && kind_.returns) {
            // For returns, 1 demands that the tax-to customer's parent is the bill-to customer, 0
            // or blank asks for nothing more, and any other value refuses the customer.
            const std::string parent = suite::GETCONFIG("AR_UseParentCustomer", "G", "G", "0");
            if (parent == "1")
                ok = clip(ARC.ParentID.view()) == clip(customer_.view());
            else if (parent != "0" && !parent.empty())
                ok = false;
        }
        if (!ok) {
            tax_to_ = "";
            tax_to_name_ = "";
            return suite::Check::back_to(kTaxTo);
        }
        tax_to_name_ = ARC.CustName.str();
        d_.window().display();
        return {};
    }

    suite::Check lookup_customer() {
        // The current code is put in the buffer before the picker opens. A cancelled lookup keeps
        // that code but still runs customer_check(), which makes the bill-to customer the tax-to
        // customer again.
        ARC7.CustID = clip(customer_.view());
        suite::GLOBALREQUEST() = suite::SelectRecord;
        SelectARCustomer();
        if (suite::GLOBALRESPONSE() == suite::RequestCompleted) customer_ = clip(ARC7.CustID.view());
        return customer_check();
    }

    suite::Check lookup_tax_to() {
        if (kind_.returns) RPT.CustID = clip(customer_.view());  // the picker lists this customer's children
        ARC.CustID = clip(tax_to_.view());
        suite::GLOBALREQUEST() = suite::SelectRecord;
        SelectTaxToCustomer();
        if (suite::GLOBALRESPONSE() == suite::RequestCompleted) tax_to_ = clip(ARC.CustID.view());
        return tax_to_check();
    }

    // Sends the user to the first blank field, in window order. Currency is not demanded, so it
    // may reach the procedure as empty text.
    suite::Check required() {
        for (auto [use, missing] :
             {std::pair{kFrom, !from_}, std::pair{kTo, !to_}, std::pair{kType1, clip(type1_.view()).empty()},
              std::pair{kType2, clip(type2_.view()).empty()},
              std::pair{kCustomer, clip(customer_.view()).empty()},
              std::pair{kTaxTo, clip(tax_to_.view()).empty()}})
            if (missing) return suite::Check::back_to(use);
        return {};
    }

    // The run: reserved, filled, shown, removed.
    void work() {
        rt::LONG run = 0;
        try {
            // Nothing has been stored for the run if this fails, so the method can leave without
            // any removal.
            run = suite::open_run(af::connection(), kRunTable, suite::RunDraw::Random);
        } catch (const db::DbError& e) {
            return rt::stop(e.driver_message());
        }
        // The arguments are positional and must keep the order of the procedure's parameters.
        // Shipments send fourteen, with the include-return flag between entity and login; returns
        // send thirteen, without the flag.
        std::vector<rt::Value> args{rt::Value::from_int(run),
                                    txt(clip(Glo::CurrentSiteID().str())),
                                    txt(d10(from_)),
                                    txt(d10(to_)),
                                    txt(clip(type1_.view())),
                                    txt(clip(type2_.view())),
                                    txt(clip(customer_.view())),
                                    txt(clip(tax_to_.view())),
                                    txt(clip(tax_calc_.view())),
                                    txt(clip(currency_.view())),
                                    rt::Value::from_int(use_project_),
                                    txt(clip(Glo::CurrentEntityID().str()))};
        if (!kind_.returns) args.push_back(rt::Value::from_int(include_return_));
        args.push_back(txt(clip(Glo::CurrentLogin().str())));
        suite::SqlReply q;
        if (!q.call_no_result(kind_.returns ? "DBA.RPInvoiceToProcess_Ret" : "DBA.RPInvoiceToProcess", args))
            rt::stop(af::FILEERROR());
        // Control comes back once the list has closed, and only then may close_run() remove the
        // rows, because the list works on them while it is open. For a return run include_return
        // stays 0, as nothing is bound to it.
        kind_.list(Run{.session = run,
                       .to_date = to_,
                       .use_project = use_project_,
                       .currency = clip(currency_.view()),
                       .include_return = include_return_,
                       .tax_calc = clip(tax_calc_.view())});
        try {
            suite::close_run(af::connection(), kRunTable, run);
        } catch (const db::DbError& e) {
            rt::message(e.code());
        }
    }

  private:
    // Loads the current period into the shared QZP buffer. Callers may use its dates only after a
    // true result.
    bool period() {
        QZP.PeriodID = Glo::CurrentPeriod();
        return QZPERIOD.fetch("KEY1");
    }

    // Whether the customer's GL group has accounts in an entity of the login;
    // a refused question refuses the customer.
    bool login_holds_group(const std::string& id) {
        try {
            auto v = af::connection().query_value(
                "SELECT COUNT(*) FROM DBA.ARCustomer c JOIN DBA.ARGLGroupDtl g ON g.ID = c.GL_GroupID JOIN "
                "DBA.LoginEntities e ON e.EntityID = g.EntityID WHERE c.CustID = ? AND e.LoginID = ?",
                {txt(id), txt(clip(Glo::CurrentLogin().str()))});
            // One match is enough. A customer whose group has accounts in two of the login's
            // entities counts 2 and passes like a count of 1; a missing value counts as no.
            return v && v->as_int() > 0;
        } catch (const db::DbError& e) {
            rt::message(e.driver_message(), "File Error", rt::Icon::Hand);
            return false;
        }
    }

    // The shipment (and return) types of the current site that the login may
    // use, in the login's entities.
    void fill_types() {
        std::string choices;
        // Return runs offer types of TransCode 4 only, shipment runs those of 3 and 4. When the
        // clear-entity setting is 1, types with a blank entity are offered besides those in the
        // login's entity range.
        auto st = af::connection().prepare(
            std::string("SELECT t.TrType FROM DBA.QZTRTYPEUSERS u JOIN DBA.QZTRTYPE t ON t.TrType = u.TrType "
                        "WHERE ") +
            (kind_.returns ? "t.TransCode = 4" : "(t.TransCode = 3 OR t.TransCode = 4)") +
            " AND u.LoginID = ? AND t.SiteID = ? AND ((t.EntityID >= ? AND t.EntityID <= ?) OR (? = 1 AND "
            "t.EntityID = '')) ORDER BY u.TrType, u.LoginID");
        // Values are bound in the order of the question marks: login, site, first and last entity,
        // then the setting.
        st->bind_all({txt(clip(Glo::CurrentLogin().str())), txt(clip(Glo::CurrentSiteID().str())),
                      txt(clip(Glo::Entity1().str())), txt(clip(Glo::Entity2().str())),
                      rt::Value::from_int(clear_entity_)});
        while (st->step()) {
            std::string c = clip(st->column_as(0, rt::Value::Kind::Text).as_text());
            // Shown and stored text are the same, so types AB and CD give AB|#AB|CD|#CD. The bar
            // is left out before the first entry.
            choices += (choices.empty() ? "" : "|") + c + "|#" + c;
        }
        d_.window()[kType1].set_choices(choices);
        d_.window()[kType2].set_choices(choices);
    }

    void fill_currencies() {
        std::string choices;
        auto st = af::connection().prepare("SELECT CurrencyID FROM DBA.QZCURRENCY ORDER BY CurrencyID");
        while (st->step()) {
            std::string c = clip(st->column_as(0, rt::Value::Kind::Text).as_text());
            choices += (choices.empty() ? "" : "|") + c + "|#" + c;
        }
        d_.window()[kCurrency].set_choices(choices);
    }

    suite::ProcessProcedure& d_;
    const ParametersKind& kind_;
    int64_t clear_entity_ = 0;
    rt::LONG from_ = 0, to_ = 0;
    // A CSTRING counts its terminator, so 6, 11 and 4 hold the five, ten and three characters that
    // the @s5, @s10 and @s3 controls allow. The STRING members have no terminator and match their
    // controls exactly.
    rt::CSTRING<6> type1_, type2_;
    rt::CSTRING<11> customer_, tax_to_;
    rt::STRING<40> customer_name_, tax_to_name_;
    rt::STRING<1> tax_calc_;
    rt::CSTRING<4> currency_;  // blank until chosen, shown empty
    rt::SHORT use_project_ = 0, include_return_ = 0;
};

}  // namespace

void parameters(const ParametersKind& kind) {
    // dialog stores the address of window, so window is declared first and outlives it. In the
    // same way p must live until run() returns, since the handlers refer to it.
    const rt::WindowDef window = window_def(kind);
    const suite::ProcessWindow dialog{.window = &window,
                                      .tables = {&ARCUSTOMER, &ARCUSTOMER2, &DUMMYTOTALS, &QZCURRENCY,
                                                 &QZPERIOD, &QZTRTYPEUSERS, &RPINVOICETOPROCESS}};
    suite::ProcessProcedure dlg(dialog, kind.procedure);
    Parameters p(dlg, kind);
    p.bind();
    dlg.on_open([&p](suite::ProcessProcedure&) { p.open(); });
    // Undoes the SETCOUNTWINDOW(1) of open(), so the two calls belong together.
    dlg.on_close([](suite::ProcessProcedure&) { suite::SETCOUNTWINDOW(0); });
    dlg.on_accepted(kFrom, [&p] { return p.from_check(); });
    dlg.on_accepted(kTo, [&p] { return p.to_check(); });
    dlg.on_accepted(kCustomer, [&p] { return p.customer_typed(); });
    dlg.on_accepted(kTaxTo, [&p] { return p.tax_to_typed(); });
    dlg.on_accepted(kCustomerLookup, [&p] { return p.lookup_customer(); });
    dlg.on_accepted(kTaxToLookup, [&p] { return p.lookup_tax_to(); });
    // work() passes on dates, types and customers without testing them, so it depends on this
    // check having passed.
    dlg.on_ok([&p] { return p.required(); });
    dlg.work([&p] { p.work(); });
    dlg.run();
}

}  // namespace debko::chain
