// fARCustCollaterall.cpp: the form of one pledge of collateral of the customer in ARC7.
// Opened by the customer form's collateral list for insert, change, view and delete.
// Writes ARCUSTCOLLATERAL; a number the customer has already is refused by the key.
#include "appframe/errors.h"
#include "appframe/filedrop.h"
#include "debko/customer/side_queries.h"
#include "debko/customer/sides.h"
#include "debko/dict/tables.h"
#include "runtime/message.h"
#include "suite/form_procedure.h"
#include "suite/globals.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {

constexpr const char* kCurrency = "?ARC12:CurrencyID";

const rt::WindowDef kWindow{
    .label = "P1$FORMWINDOW",
    .caption = "Customer Collateral",
    .controls = {
        rt::sheet(
            "?CurrentTab",
            {rt::tab(
                "General",
                {rt::prompt("No :", "?ARC12:No_:Prompt"), rt::entry("?ARC12:No_", "@n-7"),
                 rt::prompt("Type:", "?ARC12:Type_:Prompt"),
                 rt::drop_list("?ARC12:Type_", "60L(2)|M~Type~@s15@",
                               "Deposit|Bank Guarantee|Vehicle Reg|Land Deed|PerformanceBond|Bid "
                               "Bond|Other"),
                 rt::prompt("Currency ID:", "?ARC12:CurrencyID:Prompt"),
                 rt::drop_list(kCurrency, "20L(2)|M~Currency ID~@s3@"),
                 rt::prompt("Amount:", "?ARC12:Amount:Prompt"), rt::entry("?ARC12:Amount", "@N25.4"),
                 rt::prompt("Expired:", "?ARC12:Expired:Prompt"), rt::entry("?ARC12:Expired", "@d6-"),
                 rt::prompt("Remarks:", "?ARC12:Remarks:Prompt"), rt::entry("?ARC12:Remarks", "@s25"),
                 rt::prompt("Other Remarks:", "?ARC12:Remarks2:Prompt"), rt::entry("?ARC12:Remarks2", "@s25"),
                 rt::check("?ARC12:Ignored", "Ignore Collateral")})}),
        rt::button("?OK", "OK"), rt::button("?Cancel", "Cancel"), rt::button("?Help", "Help")}};

const suite::FormWindow kForm{
    .window = &kWindow,
    .table = &ARCUSTCOLLATERAL,
    .tables = {&ARCUSTOMER, &QZCURRENCY},
    .history = {"?ARC12:No_", "?ARC12:Type_", kCurrency, "?ARC12:Amount", "?ARC12:Expired", "?ARC12:Remarks",
                "?ARC12:Remarks2", "?ARC12:Ignored"}};

class CollateralForm : public suite::FormProcedure {
  public:
    CollateralForm() : FormProcedure(kForm, "fARCustCollaterall") {
        currency_.INIT(number_of(kCurrency), QZCURRENCY);
        currency_.SETORDER("KEY1");
        currency_.ADDFIELD("QZC:CurrencyID");
        currency_.ADDUPDATEFIELD("QZC:CurrencyID", &ARC12.CurrencyID);
        ADDITEM(currency_);
        on_prime([] { prime_pledge(); });
    }

  protected:
    // A restored currency shows as the drop list's choice.
    void RESTOREFIELD(int control) override {
        FormProcedure::RESTOREFIELD(control);
        if (control == number_of(kCurrency)) currency_.RESETQUEUE(0);
    }

  private:
    static void prime_pledge() {
        ARC12.CustID = ARC7.CustID;
        ARC12.CurrencyID = Glo::CCY1().get();
        // The next free number, so that a new pledge does not meet the key.
        auto next = sides::next_number("ARCustCollateral", "No_", ARC7.CustID.view());
        if (next)
            ARC12.No_ = static_cast<rt::SHORT>(*next);
        else
            rt::message(af::FILEERROR(), "File Error", rt::Icon::Hand);
    }

    af::FileDropClass currency_;
};

}  // namespace

void fARCustCollaterall() {
    CollateralForm form;
    form.run();
}

}  // namespace debko
