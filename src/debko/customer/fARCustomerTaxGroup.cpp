// fARCustomerTaxGroup.cpp: the form of the tax group that applies to one item for the customer in ARC7.
// Opened by the customer form's tax-group list for insert, change, view and delete;
// opens the inventory's TINITEM and TINTAXGROUP. Writes ARCUSTOMERTAXGROUP; a row's
// item is fixed once saved, and a second row for the same item is refused by the key.
#include "debko/customer/sides.h"
#include "debko/dict/tables.h"
#include "suite/form_procedure.h"
#include "suite/globals.h"
#include "suite/pickers/pickers.h"
#include "suite/request.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {

using suite::Check;

constexpr int kItemPicker = 1;
constexpr int kTaxGroupPicker = 2;

constexpr const char* kItem = "?ARC16:ItemID";
constexpr const char* kItemLookup = "?LookupItem";
constexpr const char* kItemDescription = "?LOC:ITEMDESC";
constexpr const char* kTaxGroup = "?ARC16:TaxGroupID";
constexpr const char* kTaxGroupLookup = "?LookupTaxGroup";
constexpr const char* kTaxGroupDescription = "?LOC:TAXGROUPDESC";

const rt::WindowDef kWindow{
    .label = "P1$FORMWINDOW",
    .caption = "Update Customer Tax Group",
    .controls = {
        rt::sheet(
            "?CurrentTab",
            {rt::tab("General",
                     {rt::prompt("Customer ID:", "?ARC16:CustID:Prompt"), rt::entry("?ARC16:CustID", "@s10"),
                      rt::prompt("ItemID:", "?ARC16:ItemID:Prompt"), rt::string(kItemDescription, "@s250"),
                      rt::entry(kItem, "@s30"), rt::button(kItemLookup, "..."),
                      rt::prompt("TaxGroupID:", "?ARC16:TaxGroupID:Prompt"), rt::entry(kTaxGroup, "@s10"),
                      rt::button(kTaxGroupLookup, "..."), rt::string(kTaxGroupDescription, "@s25")})}),
        rt::button("?OK", "OK"), rt::button("?Cancel", "Cancel")}};

const suite::FormWindow kForm{.window = &kWindow,
                              .table = &ARCUSTOMERTAXGROUP,
                              .tables = {&INITEM, &INTAXGROUP},
                              .history_key = rt::key::CtrlH,
                              .history = {"?ARC16:CustID", kItem, kTaxGroup},
                              .cancel_action = af::CancelAction::Confirm,
                              .lower_case_will_be = true};

// The form reads the item and tax group only into their own buffers; the
// customer in ARC7, which the calling customer form may not have saved yet,
// is never read again here.
class TaxGroupForm : public suite::FormProcedure {
  public:
    TaxGroupForm() : FormProcedure(kForm, "fARCustomerTaxGroup") {
        window().bind(kItemDescription, &item_description_);
        window().bind(kTaxGroupDescription, &tax_group_description_);
        picker(kItemPicker, suite::TINITEM);
        picker(kTaxGroupPicker, suite::TINTAXGROUP);

        on_prime([] { ARC16.CustID = ARC7.CustID; });
        on_open([this](FormProcedure&) { opened(); });
        on_accepted(
            kItem, [this] { return item_typed(); }, af::Phase::Before);
        on_accepted(
            kItem, [this] { return item_found(); }, af::Phase::After, af::InPass::Yes);
        on_accepted(kItemLookup, [this] { return item_lookup(); });
        on_accepted(
            kTaxGroup, [this] { return tax_group_typed(); }, af::Phase::Before);
        on_accepted(
            kTaxGroup, [this] { return tax_group_found(); }, af::Phase::After, af::InPass::Yes);
        on_accepted(kTaxGroupLookup, [this] { return tax_group_lookup(); });
        on_ok([] {
            if (ARC16.ItemID.trimmed().empty()) return Check::back_to(kItem);
            if (ARC16.TaxGroupID.trimmed().empty()) return Check::back_to(kTaxGroup);
            ARC16.UserID = Glo::LOGIN().get();
            return Check::ok();
        });
    }

  private:
    rt::Control& c(std::string_view use) { return window()[use]; }

    static bool find_item(std::string_view id) {
        INI26.ItemID = id;
        return INITEM.fetch("KEY1");
    }
    static bool find_tax_group(std::string_view id) {
        INT3.ID = id;
        return INTAXGROUP.fetch("KEY1");
    }

    void opened() {
        if (request != suite::ChangeRecord) return;
        if (find_item(ARC16.ItemID.view())) item_description_ = INI26.Description;
        if (find_tax_group(ARC16.TaxGroupID.view())) tax_group_description_ = INT3.Description;
        // The item is fixed once saved.
        c(kItem).disable();
        c(kItemLookup).disable();
        window().display();
    }

    // A code that is not there, or an item that is blocked, is emptied without a message.
    Check item_typed() {
        if (in_accept_all()) return Check::ok();
        if (find_item(ARC16.ItemID.view()) && INI26.Blocked == 0) {
            item_description_ = INI26.Description;
        } else {
            ARC16.ItemID = "";
            item_description_ = "";
        }
        window().display();
        return Check::ok();
    }

    Check tax_group_typed() {
        if (in_accept_all()) return Check::ok();
        if (find_tax_group(ARC16.TaxGroupID.view())) {
            tax_group_description_ = INT3.Description;
        } else {
            ARC16.TaxGroupID = "";
            tax_group_description_ = "";
        }
        window().display();
        return Check::ok();
    }

    // A code that is still not there (in the pass, or a required empty entry) is picked.
    Check item_found() {
        if (!ARC16.ItemID.trimmed().empty() || c(kItem).required()) {
            if (!find_item(ARC16.ItemID.view())) {
                if (RUN(kItemPicker, suite::SelectRecord) != suite::RequestCompleted)
                    return Check::back_to(kItem);
                ARC16.ItemID = INI26.ItemID;
            }
        }
        RESET(0);
        return Check::ok();
    }

    Check tax_group_found() {
        if (!ARC16.TaxGroupID.trimmed().empty() || c(kTaxGroup).required()) {
            if (!find_tax_group(ARC16.TaxGroupID.view())) {
                if (RUN(kTaxGroupPicker, suite::SelectRecord) != suite::RequestCompleted)
                    return Check::back_to(kTaxGroup);
                ARC16.TaxGroupID = INT3.ID;
            }
        }
        RESET(0);
        return Check::ok();
    }

    // The pick is accepted again after this event, so a blocked item goes too.
    Check item_lookup() {
        UPDATE();
        if (!in_accept_all()) window().post(rt::event::Accepted, number_of(kItem));
        INI26.ItemID = ARC16.ItemID;
        if (RUN(kItemPicker, suite::SelectRecord) == suite::RequestCompleted) ARC16.ItemID = INI26.ItemID;
        RESET(1);
        return Check::ok();
    }

    Check tax_group_lookup() {
        UPDATE();
        if (!in_accept_all()) window().post(rt::event::Accepted, number_of(kTaxGroup));
        INT3.ID = ARC16.TaxGroupID;
        if (RUN(kTaxGroupPicker, suite::SelectRecord) == suite::RequestCompleted) ARC16.TaxGroupID = INT3.ID;
        RESET(1);
        return Check::ok();
    }

    rt::CSTRING<251> item_description_;
    rt::CSTRING<26> tax_group_description_;
};

}  // namespace

void fARCustomerTaxGroup() {
    TaxGroupForm form;
    form.run();
}

}  // namespace debko
