// fARCollectionAdd.cpp: "Add Collection": puts one instalment on the run
// (site, sys) by hand: the customer, the invoice and its schedule line, among
// the open instalments of the run's entity that no open run holds.
// Opened by the host through AddCollectionLine; opens SelectARCustomerForARColl
// and SelectInvoiceCollection. Writes ARCOLLECTIONDTL.
#include <string>

#include "db/connection.h"
#include "debko/collection/collection.h"
#include "debko/collection/line_rules.h"
#include "debko/dict/procedures.h"
#include "debko/dict/tables.h"
#include "runtime/event.h"
#include "runtime/message.h"
#include "suite/form_procedure.h"
#include "suite/globals.h"
#include "suite/request.h"
#include "suite/rights_list.h"
#include "suite/sqltext.h"

namespace debko {

namespace {

using suite::Check;

constexpr const char* kCustomer = "?Loc:CustID";
constexpr const char* kLookup = "?LookupCustomer";
constexpr const char* kInvoice = "?Loc:InvoiceNo";
constexpr const char* kSchNo = "?Loc:SchNo";
constexpr int kCustomerPicker = 1;
constexpr int kInvoicePicker = 2;

const suite::RightsList kRights{"fARCollectionAdd", "Access|||||||||||||||||||||||||||||||"};

const rt::WindowDef kWindow{
    .label = "P1$FORMWINDOW",
    .caption = "Add Collection",
    .controls = {
        rt::sheet("?CurrentTab",
                  {rt::tab("General",
                           {rt::prompt("Customer ID:", "?Loc:CustID:Prompt"), rt::entry(kCustomer, "@s10"),
                            rt::button(kLookup, "..."), rt::string("?Loc:CustName", "@s50"),
                            rt::prompt("Invoice No:", "?Loc:InvoiceNo:Prompt"), rt::entry(kInvoice, "@s15"),
                            rt::prompt("SchNo:", "?Loc:SchNo:Prompt"), rt::entry(kSchNo, "@n-14")})}),
        rt::button("?OK", "OK"), rt::button("?Cancel", "Cancel"), rt::button("?Help", "Help")}};

const suite::FormWindow kForm{.window = &kWindow,
                              .table = &ARCOLLECTIONDTL,
                              .tables = {&ARCUSTOMER, &DUMMYTOTALS, &VARCOLLECTIONDTLADD},
                              .history = {kCustomer, kInvoice, kSchNo},
                              .rights = &kRights};

// The entries are bound to members of the form and not to ARC14, so nothing typed reaches the
// record until before_write copies it over. The customer serves the name, the picker and the check
// on OK; this class does not copy it into the line.
class AddForm : public suite::FormProcedure {
  public:
    AddForm(std::string site, rt::LONG sys)
        : FormProcedure(kForm, "fARCollectionAdd"), site_(std::move(site)), sys_(sys) {
        window().bind(kCustomer, &customer_);
        window().bind("?Loc:CustName", &name_);
        window().bind(kInvoice, &invoice_);
        window().bind(kSchNo, &sch_no_);
        picker(kCustomerPicker, SelectARCustomerForARColl);
        picker(kInvoicePicker, SelectInvoiceCollection);
        on_prime([this] {
            ARC14.SiteID = site_;
            ARC14.Sys = sys_;
        });
        on_accepted(
            kCustomer, [this] { return show_name(); }, af::Phase::Before);
        on_accepted(
            kCustomer, [this] { return customer_known(); }, af::Phase::After, af::InPass::Yes);
        // ARC7.CustID is both the picker's starting value and the field its choice is read from. A
        // cancelled picker leaves customer_ as it was. Posting Accepted for the customer entry
        // makes that entry's own handlers run for the lookup as well.
        on_accepted(kLookup, [this] {
            UPDATE();
            window().post(rt::event::Accepted, number_of(kCustomer));
            ARC7.CustID = customer_;
            if (RUN(kCustomerPicker, suite::SelectRecord) == suite::RequestCompleted) customer_ = ARC7.CustID;
            window().display();
            return Check::ok();
        });
        on_accepted(
            kInvoice, [this] { return invoice_known(); }, af::Phase::After, af::InPass::Yes);
        on_ok([this] { return instalment_allowed(); });
        // The run's key is set again here beside the invoice and schedule number, so the row goes
        // to the run the form was opened with, whatever ARC14 held in between. fill_new_line comes
        // last, with these four fields in place.
        before_write([this] {
            ARC14.SiteID = site_;
            ARC14.Sys = sys_;
            ARC14.InvoiceNo = invoice_;
            ARC14.SchNo = sch_no_;
            line_rules::fill_new_line();
            return Check::ok();
        });
    }

  private:
    // On success the customer's record is left in ARC7, where show_name reads the group and name.
    // An empty id returns false without a fetch, though ARC7.CustID has been overwritten by then.
    static bool find_customer(std::string_view id) {
        ARC7.CustID = std::string(id);
        return !id.empty() && ARCUSTOMER.fetch("KEY1");
    }

    // Clears the name first, so that an unknown customer, or one outside the group range, does not
    // keep the previous name. Both ends of the range count: with B to D, group D shows its name
    // and group E a blank. This affects the display and refuses nothing.
    Check show_name() {
        if (in_accept_all()) return Check::ok();
        name_ = "";
        if (find_customer(customer_.trimmed()) && ARC7.GroupA_ID >= Glo::FromCustGroup() &&
            ARC7.GroupA_ID <= Glo::ToCustGroup())
            name_ = ARC7.CustName;
        return Check::ok();
    }

    // An empty entry passes here; instalment_allowed asks for it on OK. An unknown code opens the
    // picker, and cancelling that sends the user back to the entry.
    Check customer_known() {
        if (customer_.trimmed().empty()) {
            window().display();
            return Check::ok();
        }
        if (!find_customer(customer_.trimmed())) {
            ARC7.CustID = customer_;
            if (RUN(kCustomerPicker, suite::SelectRecord) != suite::RequestCompleted)
                return Check::back_to(kCustomer);
            customer_ = ARC7.CustID;
        }
        window().display();
        return Check::ok();
    }

    // Tests no more than that the view holds the invoice number; run, schedule line and customer
    // are left to instalment_allowed. From the picker this takes TrNo and leaves sch_no_ alone.
    Check invoice_known() {
        if (invoice_.trimmed().empty()) {
            window().display();
            return Check::ok();
        }
        auto found = af::connection().query_value("SELECT 1 FROM DBA.vARCollectionDtlAdd WHERE TrNo = ?",
                                                  {rt::Value::from_text(invoice_.str())});
        if (!found) {
            if (RUN(kInvoicePicker, suite::SelectRecord) != suite::RequestCompleted)
                return Check::back_to(kInvoice);
            invoice_ = vARCA.TrNo;
        }
        window().display();
        return Check::ok();
    }

    // Only an open instalment of the run's entity and of the named customer,
    // not on the run yet.
    Check instalment_allowed() {
        if (request != suite::InsertRecord) return Check::ok();
        if (customer_.trimmed().empty()) return Check::back_to(kCustomer);
        if (invoice_.trimmed().empty()) return Check::back_to(kInvoice);
        // An empty answer means the instalment may be added; otherwise it is the text to show. The
        // customer is passed as well, which the line form's call leaves out.
        std::string why = line_rules::refusal(site_, sys_, invoice_.trimmed(), sch_no_, customer_.trimmed());
        if (!why.empty()) return Check::refuse(why, "Warning", kInvoice, rt::Icon::Exclamation);
        return Check::ok();
    }

    std::string site_;
    rt::LONG sys_;
    // Each text is one longer than its entry's picture, for the terminator: 11 for @s10, 51 for
    // @s50, 16 for @s15.
    rt::CSTRING<11> customer_;
    rt::CSTRING<51> name_;
    rt::CSTRING<16> invoice_;
    rt::LONG sch_no_ = 0;
};

}  // namespace

void fARCollectionAdd(std::string_view site, rt::LONG sys) {
    AddForm form(std::string(site), sys);
    form.run();
}

}  // namespace debko
