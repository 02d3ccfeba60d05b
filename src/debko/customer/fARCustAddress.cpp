// fARCustAddress.cpp: the form of one further address of the customer in ARC7.
// Opened by the customer form's address list for insert, change, view and delete.
// Writes ARCUSTADDRESS; a number the customer has already is refused by the key.
#include "appframe/errors.h"
#include "appframe/filedrop.h"
#include "debko/customer/side_queries.h"
#include "debko/customer/sides.h"
#include "debko/dict/tables.h"
#include "runtime/message.h"
#include "suite/form_procedure.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {

constexpr const char* kCountry = "?ARC13:CountryID";

const rt::WindowDef kWindow{
    .label = "P1$FORMWINDOW",
    .caption = "Update the ARCustAddress File",
    .controls = {
        rt::sheet(
            "?CurrentTab",
            {rt::tab("General",
                     {rt::prompt("No :", "?ARC13:No_:Prompt"), rt::entry("?ARC13:No_", "@n-7"),
                      rt::prompt("Address:", "?ARC13:Address:Prompt"), rt::text("?ARC13:Address", "@s100"),
                      rt::prompt("Post Code:", "?ARC13:PostCode:Prompt"),
                      rt::entry("?ARC13:PostCode", "@s10"), rt::prompt("City:", "?ARC13:City:Prompt"),
                      rt::entry("?ARC13:City", "@s25"), rt::prompt("Country:", "?ARC13:CountryID:Prompt"),
                      rt::drop_list(kCountry, "100L(2)|M~Name~@s25@")})}),
        rt::button("?OK", "OK"), rt::button("?Cancel", "Cancel"), rt::button("?Help", "Help")}};

const suite::FormWindow kForm{.window = &kWindow,
                              .table = &ARCUSTADDRESS,
                              .tables = {&ARCUSTOMER, &QZCOUNTRY},
                              .history = {"?ARC13:No_", "?ARC13:Address", "?ARC13:PostCode", "?ARC13:City"}};

class AddressForm : public suite::FormProcedure {
  public:
    AddressForm() : FormProcedure(kForm, "fARCustAddress") {
        country_.INIT(number_of(kCountry), QZCOUNTRY);
        country_.SETORDER("KEY1");
        country_.ADDFIELD("QZC2:Name_");
        country_.ADDUPDATEFIELD("QZC2:CountryID", &ARC13.CountryID);
        ADDITEM(country_);
        on_prime([] { prime_address(); });
        // Whatever the request, the row belongs to the customer in ARC7.
        on_open([](FormProcedure& f) {
            ARC13.CustID = ARC7.CustID;
            f.window().display();
        });
    }

  private:
    static void prime_address() {
        ARC13.CustID = ARC7.CustID;
        // The next free number, so that a new address does not meet the key.
        auto next = sides::next_number("ARCustAddress", "No_", ARC7.CustID.view());
        if (next)
            ARC13.No_ = static_cast<rt::SHORT>(*next);
        else
            rt::message(af::FILEERROR(), "File Error", rt::Icon::Hand);
    }

    af::FileDropClass country_;
};

}  // namespace

void fARCustAddress() {
    AddressForm form;
    form.run();
}

}  // namespace debko
