// AR_CustTemplate.cpp: "Set Customer Template", the login's template of 37 customer values.
// Opened by the host's menu; opens the form-set, parent-customer, area, representative,
// collector and extra-field pickers. Writes only the login's preserved values
// ("CustTpl:..." in section "Preserved" of module "AR"), all 37 at once on OK.
#include <array>
#include <string>

#include "appframe/errors.h"
#include "appframe/filedrop.h"
#include "db/connection.h"
#include "debko/customer/codes.h"
#include "debko/customer/side_queries.h"
#include "debko/customer/sides.h"
#include "debko/customer/text_range.h"
#include "debko/dict/classification.h"
#include "debko/dict/procedures.h"
#include "debko/dict/salesorg.h"
#include "debko/dict/tables.h"
#include "runtime/message.h"
#include "runtime/numtext.h"
#include "suite/config.h"
#include "suite/form_procedure.h"
#include "suite/globals.h"
#include "suite/pickers/pickers.h"
#include "suite/request.h"
#include "suite/sqltext.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {

using suite::Check;

// The window's values, in the order they are read, shown and stored.
struct Template {
    // These initial values last only until opened() sets each field from its preserved value or
    // from the fallback in kKeys; a changed default belongs in kKeys.
    rt::SHORT CustStatus = 0;
    rt::STRING<3> CurrencyID;
    rt::SHORT Affiliate_ = 0;
    rt::SHORT BlockAR_ = 0;
    rt::SHORT BlockSale_ = 0;
    rt::SHORT BlockShip_ = 0;
    rt::SHORT IgnoreCL = 0;
    rt::DECIMAL<19, 4> CreditLimit;
    // Starts at 1 because the drop list offers 1 to 4 and has no entry for 0.
    rt::SHORT CreditStatus = 1;
    rt::SHORT ConsiderOverdueDays_ = 0;
    // Counts only while ConsiderOverdueDays_ is 1; check_option_accepted() sets it to 0 for the
    // other options.
    rt::SHORT CreditDays = 0;
    rt::LONG GroupA_ID = 0;
    rt::LONG GroupB_ID = 0;
    rt::LONG GroupC_ID = 0;
    rt::LONG GroupD_ID = 0;
    rt::CSTRING<11> PriceID;
    rt::CSTRING<11> DeliveryMtdID;
    rt::CSTRING<11> FormSetID;
    rt::CSTRING<11> GL_GroupID;
    // Filled only while parent_in_use() holds; block_ar_accepted() blanks it otherwise.
    rt::CSTRING<11> ParentID;
    rt::CSTRING<16> AreaID;
    rt::STRING<2> TaxGroupID;
    rt::CSTRING<3> InvTaxCode;
    rt::SHORT PKP_ = 0;
    rt::CSTRING<11> DispatchID;
    rt::CSTRING<11> ForwarderID;
    rt::CSTRING<41> Contact_Sales;
    rt::CSTRING<41> Contact_Acc;
    rt::CSTRING<11> SalesRepID;
    rt::CSTRING<11> CollectorID;
    // Holds a number from kDays: 0 for every day, 1 to 6 for Monday to Saturday. DayToCollect uses
    // the same list.
    rt::SHORT DaytoSubmit = 0;
    rt::SHORT DayToCollect = 0;
    rt::CSTRING<11> ExtraField1;
    rt::CSTRING<11> ExtraField2;
    rt::CSTRING<11> ExtraField3;
    rt::CSTRING<11> ExtraField4;
    rt::CSTRING<11> TOP_ID;
};

// The keys as the store spells them, each with its default ("" and, for the
// currency, the home currency).
const std::array<sides::TemplateKey, 37> kKeys{{
    {"CustTpl:CustStatus", "0"},   {"CustTpl:CurrencyID", nullptr},
    {"CustTpl:Affiliate_", "0"},   {"CustTpl:BlockAR_", "0"},
    {"CustTpl:BlockSale_", "0"},   {"CustTpl:BlockShip_", "0"},
    {"CustTpl:IgnoreCL", "0"},     {"CustTpl:CreditLimit", "0"},
    {"CustTpl:CreditStatus", "1"}, {"CustTpl:ConsiderOverdueDays_", "0"},
    {"CustTpl:CreditDays", "0"},   {"CustTpl:GroupA_ID", "0"},
    {"CustTpl:GroupB_ID", "0"},    {"CustTpl:GroupC_ID", "0"},
    {"CustTpl:GroupD_ID", "0"},    {"CustTpl:PriceID", ""},
    {"CustTpl:DeliveryMtdID", ""}, {"CustTpl:FormSetID", ""},
    {"CustTpl:GL_GroupID", ""},    {"CustTpl:ParentID", ""},
    {"CustTpl:AreaID", ""},        {"CustTpl:TaxGroupID", "A1"},
    {"CustTpl:InvTaxCode", ""},    {"CustTpl:PKP_", "0"},
    {"CustTpl:DispatchID", ""},    {"CustTpl:ForwarderID", ""},
    {"CustTpl:Contact_Sales", ""}, {"CustTpl:Contact_Acc", ""},
    {"CustTpl:SalesRepID", ""},    {"CustTpl:CollectorID", ""},
    {"CustTpl:DaytoSubmit", "0"},  {"CustTpl:DayToCollect", "0"},
    {"CustTpl:ExtraField1", ""},   {"CustTpl:ExtraField2", ""},
    {"CustTpl:ExtraField3", ""},   {"CustTpl:ExtraField4", ""},
    {"CustTpl:TOP_ID", ""},
}};

// kExtraPicker must stay last. The four extra fields take the numbers from it onwards,
// kExtraPicker + n - 1, which is 6 to 9; a picker added after it would collide with the second
// extra field.
enum Picker {
    kFormSetPicker = 1,
    kParentPicker,
    kAreaPicker,
    kSalesRepPicker,
    kCollectorPicker,
    kExtraPicker
};

// After "?TPL:" these names repeat the tail of a key in kKeys. bind_values() builds the control
// name from the key, so renaming one side alone leaves the control without its value.
constexpr const char* kBlockAR = "?TPL:BlockAR_";
constexpr const char* kCheckOption = "?TPL:ConsiderOverdueDays_";
constexpr const char* kCreditDaysGroup = "?GroupCreditDays";
constexpr const char* kTaxCode = "?TPL:InvTaxCode";
constexpr const char* kFormSet = "?TPL:FormSetID";
constexpr const char* kParent = "?TPL:ParentID";
constexpr const char* kParentLookup = "?LookupParent";
constexpr const char* kArea = "?TPL:AreaID";
constexpr const char* kSalesRep = "?TPL:SalesRepID";
constexpr const char* kCollector = "?TPL:CollectorID";
constexpr const char* kPrice = "?TPL:PriceID";
constexpr const char* kGlGroup = "?TPL:GL_GroupID";
constexpr const char* kDispatch = "?TPL:DispatchID";
constexpr const char* kForwarder = "?TPL:ForwarderID";

// Pairs of shown text and stored value, so choosing Tuesday stores 2.
constexpr const char* kDays =
    "Everyday|#0|Monday|#1|Tuesday|#2|Wednesday|#3|Thursday|#4|Friday|#5|Saturday|#6";

// A customer-group dimension: its box, prompt, drop list and table.
struct Dimension {
    const char* box;
    const char* prompt;
    const char* list;
    const char* number;  // the group number's label
    // Configuration keys, read per entity, for the lowest and highest group number that the drop
    // list offers; opened() turns them into its filter.
    const char* low_key;
    const char* high_key;
};
// The order A to D is relied on: the same index picks the drop list in groups_ and the name in the
// names arrays of opened() and required_present().
const Dimension kDimensions[] = {
    {"?GroupA", "?GroupA:Prompt", "?TPL:GroupA_ID", "ARC11:GroupA_ID", "CusGrpAF", "CusGrpAT"},
    {"?GroupB", "?GroupB:Prompt", "?TPL:GroupB_ID", "ARC8:GroupB_ID", "CusGrpBF", "CusGrpBT"},
    {"?GroupC", "?GroupC:Prompt", "?TPL:GroupC_ID", "ARC9:GroupC_ID", "CusGrpCF", "CusGrpCT"},
    {"?GroupD", "?GroupD:Prompt", "?TPL:GroupD_ID", "ARC10:GroupD_ID", "CusGrpDF", "CusGrpDT"},
};

// An empty second argument names the entry itself: extra(2, "") is "?TPL:ExtraField2" and extra(2,
// ":Prompt") is its prompt.
std::string extra(int n, const char* what) {
    return std::string("?TPL:ExtraField") + std::to_string(n) + what;
}
std::string extra_lookup(int n) {
    return "?LookupExtra" + std::to_string(n);
}

// Prompt and list sit in one group so that opened() can hide an unused dimension by hiding the box
// alone.
rt::ControlDef group_box(const Dimension& d, const char* name) {
    return rt::group(d.box, "",
                     {rt::prompt(name, d.prompt), rt::drop_list(d.list, "160L(2)|M~Description~@s40@")});
}

rt::WindowDef template_window() {
    std::vector<rt::ControlDef> other{
        rt::prompt("Dispatch:"),
        rt::drop_list(kDispatch, "100L(2)|M~Description~@s25@"),
        rt::prompt("Forwarder:"),
        rt::drop_list(kForwarder, "200L(2)|M~Description~@s50@"),
        rt::prompt("Contact, Sales:"),
        rt::entry("?TPL:Contact_Sales", "@s40"),
        rt::prompt("Contact, Accounting:"),
        rt::entry("?TPL:Contact_Acc", "@s40"),
        rt::prompt("Sales Rep:"),
        rt::entry(kSalesRep, "@s10"),
        rt::button("?LookupSalesRep", "..."),
        rt::string("?LOC:SalesRepName", "@s25"),
        rt::prompt("Collector:"),
        rt::entry(kCollector, "@s10"),
        rt::button("?LookupCollector", "..."),
        rt::string("?LOC:CollectorName", "@s25"),
        rt::prompt("Day To Submit:"),
        rt::drop_list("?TPL:DaytoSubmit", "", kDays),
        rt::prompt("Day To Collect:"),
        rt::drop_list("?TPL:DayToCollect", "", kDays),
    };
    // These are appended before the return expression because the list is moved into its tab
    // there. The names come from extra() and extra_lookup(), the same helpers that the handlers
    // use to find the controls.
    for (int n = 1; n <= 4; ++n) {
        other.push_back(rt::prompt("Extra Field " + std::to_string(n) + ":", extra(n, ":Prompt")));
        other.push_back(rt::entry(extra(n, ""), "@s10"));
        other.push_back(rt::button(extra_lookup(n), "..."));
    }
    return rt::WindowDef{
        .label = "P1$FORMWINDOW",
        .caption = "Set Customer Template",
        .controls = {
            rt::sheet(
                "?CurrentTab",
                {rt::tab("ID",
                         {rt::prompt("Customer Status:"),
                          rt::drop_list("?TPL:CustStatus", "", "Normal|#0|Prospect|#1"),
                          rt::prompt("Currency ID:"),
                          rt::drop_list("?TPL:CurrencyID", "12L(2)|M~Currency ID~@s3@"),
                          rt::check("?TPL:Affiliate_", "Affiliate "), rt::check(kBlockAR, "Block A/R"),
                          rt::check("?TPL:BlockSale_", "Block Sales"),
                          rt::check("?TPL:BlockShip_", "Block Shipment"),
                          rt::check("?TPL:IgnoreCL", " Credit Exception"), rt::prompt("Credit Limit:"),
                          rt::entry("?TPL:CreditLimit", "@n-25.2"), rt::string("?LOC:HomeCurrency", "@s3"),
                          rt::prompt("Credit Status:"),
                          rt::drop_list("?TPL:CreditStatus", "",
                                        "Normal|#1|Doubtful|#2|Account Closed|#3|Need Higher Approval|#4"),
                          rt::prompt("Credit Check Option:"),
                          rt::drop_list(kCheckOption, "",
                                        "Deactived|#0|Consider Overdue Days|#1|Single Unpaid SO|#2"),
                          rt::group(kCreditDaysGroup, "",
                                    {rt::prompt("Credit Days:"), rt::entry("?TPL:CreditDays", "@n-7"),
                                     rt::label("days")})
                              .hidden()}),
                 rt::tab("Grouping", {group_box(kDimensions[0], "Group A:"),
                                      group_box(kDimensions[1], "Group B:"),
                                      group_box(kDimensions[2], "Group C:"),
                                      group_box(kDimensions[3], "Group D:"),
                                      rt::prompt("Price ID:"),
                                      rt::drop_list(kPrice, "40L(2)|M~Price ID~@s10@"),
                                      rt::prompt("Delivery Method:"),
                                      rt::drop_list("?TPL:DeliveryMtdID", "100L(2)|M~Delivery Method~@s25@"),
                                      rt::prompt("Form Set ID:"),
                                      rt::entry(kFormSet, "@s10"),
                                      rt::button("?LookupFormSet", "..."),
                                      rt::string("?LOC:FormSetDesc", "@s25"),
                                      rt::prompt("GL Group ID:"),
                                      rt::drop_list(kGlGroup, "160L(2)|M~Description~@s40@"),
                                      rt::prompt("Parent ID:"),
                                      rt::entry(kParent, "@s10"),
                                      rt::button(kParentLookup, "..."),
                                      rt::string("?LOC:ParentName", "@s50"),
                                      rt::prompt("Area ID:"),
                                      rt::entry(kArea, "@s15"),
                                      rt::button("?LookupArea", "..."),
                                      rt::string("?LOC:AreaDesc", "@s25")}),
                 rt::tab("Tax Info",
                         {rt::prompt("Tax Group ID:"), rt::drop_list("?TPL:TaxGroupID", "", "A1|A2|A3"),
                          rt::prompt("Invoice Tax Code:"), rt::entry(kTaxCode, "@s2"),
                          rt::check("?TPL:PKP_", "PKP")}),
                 rt::tab("Other Info", std::move(other)),
                 rt::tab("Payment Terms",
                         {rt::prompt("TOP ID:"), rt::drop_list("?TPL:TOP_ID", "40L(2)|M~TOP_ID~@s10@")})}),
            rt::button("?OK", "OK"), rt::button("?Cancel", "Cancel")}};
}

// kForm keeps a pointer to this definition, so it has to outlive every form; namespace scope gives
// it that life.
const rt::WindowDef kWindow = template_window();

const suite::FormWindow kForm{
    .window = &kWindow,
    .tables = {&ARAREAE, &ARAREAEENTITY, &ARCOLLECTOR, &ARCUSTEXTFIELDS, &ARCUSTOMER2, &ARCUSTOMERGROUPA,
               &ARCUSTOMERGROUPB, &ARCUSTOMERGROUPC, &ARCUSTOMERGROUPD, &ARGLGROUP, &ARSALESREP, &DUMMYTOTALS,
               &QZCURRENCY, &QZDELIVERYMTD, &QZDISPATCH, &QZFORMSET, &QZFORWARDER, &QZTOPID,
               &VINPRICEMASTER}};

bool on(std::string_view key) {
    return suite::switch_on(suite::GETCONFIG(key, "G", "G", "0"));
}

// The form edits no table record. Its constructor wires fields, drop lists, pickers and checks;
// opened() loads the preserved values into t_, the accepted handlers keep t_ and the descriptions
// consistent, and store() writes t_ back. values_ is the bridge between t_ and kKeys for both
// loading and storing.
class TemplateForm : public suite::FormProcedure {
  public:
    TemplateForm() : FormProcedure(kForm, "AR_CustTemplate") {
        // Fills values_, which opened() and store() index without a bounds check, so it belongs in
        // the constructor, ahead of either.
        bind_values();
        window().bind("?LOC:HomeCurrency", &home_currency_);
        window().bind("?LOC:FormSetDesc", &form_set_desc_);
        window().bind("?LOC:ParentName", &parent_name_);
        window().bind("?LOC:AreaDesc", &area_desc_);
        window().bind("?LOC:SalesRepName", &rep_name_);
        window().bind("?LOC:CollectorName", &collector_name_);
        drop_lists();

        picker(kFormSetPicker, suite::TQZFORMSET);
        picker(kParentPicker, SelectARCustomer2_UnblockAR);
        picker(kAreaPicker, TARArea_A);
        picker(kSalesRepPicker, SelectARSalesRep);
        picker(kCollectorPicker, SelectCollector);
        // Extra field n opens the picker of its own code list, so extra_field_list() must answer a
        // list for each n from 1 to 4.
        for (int n = 1; n <= 4; ++n) picker(kExtraPicker + n - 1, codes::extra_field_list(n)->open);

        on_open([this](FormProcedure&) { opened(); });
        // These handlers run when the user leaves a control, and also when opened() or a lookup
        // button posts an Accepted event, so they must work from t_ alone and bear being run
        // repeatedly.
        on_accepted(kBlockAR, [this] { return block_ar_accepted(); });
        on_accepted(kCheckOption, [this] { return check_option_accepted(); });
        on_accepted(kTaxCode, [this] { return tax_code_accepted(); });
        on_accepted(kFormSet, [this] { return form_set_accepted(); });
        on_accepted(kParent, [this] { return parent_accepted(); });
        on_accepted(kArea, [this] { return area_accepted(); });
        on_accepted(kSalesRep, [this] { return rep_accepted(); });
        on_accepted(kCollector, [this] { return collector_accepted(); });
        // n is captured by value because the handler runs long after the loop variable is gone.
        for (int n = 1; n <= 4; ++n) on_accepted(extra(n, ""), [this, n] { return extra_accepted(n); });

        // The picker and the form exchange the code through the table's shared record: the first
        // function puts the current code there, the second takes the chosen one back.
        lookup_button(
            "?LookupFormSet", kFormSet, kFormSetPicker, [this] { QZFS.FormSetID = t_.FormSetID; },
            [this] { t_.FormSetID = QZFS.FormSetID; });
        lookup_button(
            kParentLookup, kParent, kParentPicker, [this] { ARC.CustID = t_.ParentID; },
            [this] { t_.ParentID = ARC.CustID; });
        lookup_button(
            "?LookupArea", kArea, kAreaPicker, [this] { ARA5.AreaID = t_.AreaID; },
            [this] { t_.AreaID = ARA5.AreaID; });
        lookup_button(
            "?LookupSalesRep", kSalesRep, kSalesRepPicker, [this] { ARS5.SalesRepID = t_.SalesRepID; },
            [this] { t_.SalesRepID = ARS5.SalesRepID; });
        lookup_button(
            "?LookupCollector", kCollector, kCollectorPicker, [this] { ARCL.CollectorID = t_.CollectorID; },
            [this] { t_.CollectorID = ARCL.CollectorID; });
        // The four extra fields share the one ARCC1 record, so the captured n decides both the
        // picker opened and the field that receives the choice.
        for (int n = 1; n <= 4; ++n)
            lookup_button(
                extra_lookup(n), extra(n, ""), kExtraPicker + n - 1, [this, n] { ARCC1.ID = extra_value(n); },
                [this, n] { extra_value(n) = ARCC1.ID; });

        on_ok([this] { return required_present(); });
        // store() is hooked in as the step before the form's own write and can still refuse;
        // required_present() is the check on OK.
        before_write([this] { return store(); });
    }

  private:
    rt::Control& c(std::string_view use) { return window()[use]; }

    void bind_values() {
        // The order must match kKeys entry by entry, since the two are joined by index alone:
        // index 7 is CreditLimit in both. A value added to one has to be added to the other at the
        // same place, or values are stored under the wrong keys.
        values_ = {
            &t_.CustStatus,  &t_.CurrencyID,    &t_.Affiliate_,  &t_.BlockAR_,     &t_.BlockSale_,
            &t_.BlockShip_,  &t_.IgnoreCL,      &t_.CreditLimit, &t_.CreditStatus, &t_.ConsiderOverdueDays_,
            &t_.CreditDays,  &t_.GroupA_ID,     &t_.GroupB_ID,   &t_.GroupC_ID,    &t_.GroupD_ID,
            &t_.PriceID,     &t_.DeliveryMtdID, &t_.FormSetID,   &t_.GL_GroupID,   &t_.ParentID,
            &t_.AreaID,      &t_.TaxGroupID,    &t_.InvTaxCode,  &t_.PKP_,         &t_.DispatchID,
            &t_.ForwarderID, &t_.Contact_Sales, &t_.Contact_Acc, &t_.SalesRepID,   &t_.CollectorID,
            &t_.DaytoSubmit, &t_.DayToCollect,  &t_.ExtraField1, &t_.ExtraField2,  &t_.ExtraField3,
            &t_.ExtraField4, &t_.TOP_ID};
        // Each control "?TPL:<name>" shows the value stored under "CustTpl:<name>";
        // the drop lists over tables are bound by their own class.
        for (size_t i = 0; i < kKeys.size(); ++i) {
            // The 8 skips the length of "CustTpl:", so "CustTpl:PriceID" becomes "?TPL:PriceID". A
            // key with another prefix length would yield a wrong control name.
            std::string use = std::string("?TPL:") + (kKeys[i].key + 8);
            // find() may answer null, so a key without a control of that name is passed over and
            // still loaded and stored.
            if (rt::Control* ctl = window().find(use)) ctl->bind(values_[i]);
        }
    }

    // Ties one drop list to its table: order names the key that sorts it, shown is the column
    // displayed, and stored is the column copied into target on a choice. Shown and stored may be
    // the same column, as for the currency.
    void drop_list(af::FileDropClass& d, const char* use, const af::TableBase& table, const char* order,
                   const char* shown, const char* stored, rt::Binding target) {
        d.INIT(number_of(use), table);
        d.SETORDER(order);
        d.ADDFIELD(shown);
        d.ADDUPDATEFIELD(stored, std::move(target));
        ADDITEM(d);
    }

    void drop_lists() {
        drop_list(currency_, "?TPL:CurrencyID", QZCURRENCY, "KEY1", "QZC:CurrencyID", "QZC:CurrencyID",
                  &t_.CurrencyID);
        // The groups display a description but store a number. The table prefixes do not follow
        // the letters: A is ARC11, B is ARC8, C is ARC9 and D is ARC10, the same as in
        // kDimensions.
        drop_list(groups_[0], kDimensions[0].list, ARCUSTOMERGROUPA, "KEY1", "ARC11:Description",
                  "ARC11:GroupA_ID", &t_.GroupA_ID);
        drop_list(groups_[1], kDimensions[1].list, ARCUSTOMERGROUPB, "KEY1", "ARC8:Description",
                  "ARC8:GroupB_ID", &t_.GroupB_ID);
        drop_list(groups_[2], kDimensions[2].list, ARCUSTOMERGROUPC, "KEY1", "ARC9:Description",
                  "ARC9:GroupC_ID", &t_.GroupC_ID);
        drop_list(groups_[3], kDimensions[3].list, ARCUSTOMERGROUPD, "KEY1", "ARC10:Description",
                  "ARC10:GroupD_ID", &t_.GroupD_ID);
        drop_list(price_, kPrice, VINPRICEMASTER, "KEY1", "VINP:PriceID", "VINP:PriceID", &t_.PriceID);
        // The condition uses the dotted SQL form of the prefix, VINP.SP, whereas the field names
        // above use a colon.
        price_.SETSQLFILTER("VINP.SP = 'S'");
        drop_list(delivery_, "?TPL:DeliveryMtdID", QZDELIVERYMTD, "QZDELIVERYMTD", "QZD:Description",
                  "QZD:DeliveryMtdID", &t_.DeliveryMtdID);
        drop_list(gl_group_, kGlGroup, ARGLGROUP, "KEY1", "ARG:Description", "ARG:ID", &t_.GL_GroupID);
        drop_list(dispatch_, kDispatch, QZDISPATCH, "QZDispatch", "QZD2:Description", "QZD2:DispatchID",
                  &t_.DispatchID);
        drop_list(forwarder_, kForwarder, QZFORWARDER, "KEY1", "QZF:Description", "QZF:ForwarderID",
                  &t_.ForwarderID);
        drop_list(term_, "?TPL:TOP_ID", QZTOPID, "QZTOPID", "QZTP:TOP_ID", "QZTP:TOP_ID", &t_.TOP_ID);
    }

    // Sets up one "..." button. Everything is captured by value, since the handler outlives this
    // call and the temporaries passed to it.
    void lookup_button(std::string button, std::string entry, int number, std::function<void()> prime,
                       std::function<void()> copy) {
        on_accepted(button, [this, entry, number, prime, copy] {
            // Brings what is on the screen into t_ first, so that prime() starts the picker from
            // the code as it is now typed.
            UPDATE();
            prime();
            // When the picker is left without a choice, copy() is skipped and the field keeps its
            // code, which is then checked all the same by the event posted below.
            if (RUN(number, suite::SelectRecord) == suite::RequestCompleted) copy();
            RESET(1);
            // The entry's own check shows what was picked.
            window().post(rt::event::Accepted, number_of(entry));
            return Check::ok();
        });
    }

    // Returns a reference so that a lookup can assign through it. Callers pass 1 to 4; the default
    // branch serves 4.
    rt::CSTRING<11>& extra_value(int n) {
        switch (n) {
            case 1:
                return t_.ExtraField1;
            case 2:
                return t_.ExtraField2;
            case 3:
                return t_.ExtraField3;
            default:
                return t_.ExtraField4;
        }
    }

    // ---- opening ----

    void opened() {
        // The home currency is shown beside the credit limit and is also the fallback for the
        // template's currency further down.
        home_currency_ = Glo::CCY1().get();
        // The switches must be read before the Accepted events at the end are handled, because the
        // parent, area and extra-field checks depend on them.
        use_parent_ = on("AR_UseParentCustomer");
        for (int n = 1; n <= 4; ++n) {
            std::string k = std::to_string(n);
            extra_name_[n - 1] = suite::GETCONFIG("AR_Cust" + k + "Name", "G", "G", "");
            // Tells whether the field's code must come from its list; it governs both the lookup
            // button and extra_accepted().
            extra_listed_[n - 1] = on("AR_Cust" + k + "Val");
        }
        entity_areas_ = on("UseEntityinARAreaE");

        ART.ID = 1;
        // The four group names are read from the row with ID 1. If that row is not found, the
        // boxes keep the captions and the visibility of the window definition.
        if (ARTABLENAMES.fetch("KEY1")) {
            const rt::CSTRING<26>* names[] = {&ART.GROUPA, &ART.GROUPB, &ART.GROUPC, &ART.GROUPD};
            for (int i = 0; i < 4; ++i) {
                bool named = !names[i]->trimmed().empty();
                c(kDimensions[i].box).hide(!named);
                if (named) c(kDimensions[i].prompt).set_text(names[i]->str());
            }
        }
        for (int n = 1; n <= 4; ++n) {
            const std::string& name = extra_name_[n - 1];
            // An extra field without a configured name disappears completely: prompt, entry and
            // button.
            bool shown = !rt::clip(name).empty();
            for (const std::string& use : {extra(n, ":Prompt"), extra(n, ""), extra_lookup(n)})
                c(use).hide(!shown);
            if (!shown) continue;
            c(extra(n, ":Prompt")).set_text(name);
            // A named field that is not bound to a list keeps its entry for free text and loses
            // only the button.
            c(extra_lookup(n)).hide(!extra_listed_[n - 1]);
        }

        for (size_t i = 0; i < kKeys.size(); ++i) {
            // A null fallback marks the currency, whose default is known only at run time. A login
            // with nothing stored thus gets tax group "A1" from the table and the home currency
            // from here.
            std::string fallback = kKeys[i].fallback ? kKeys[i].fallback : Glo::CCY1().get().str();
            std::string v = suite::GETPRESERVED(suite::kModuleAR, Glo::CurrentLogin(), kKeys[i].key, fallback,
                                                suite::kPreservedSection);
            // Every value is preserved as text; the binding converts it to the type of its field
            // in t_.
            values_[i].set(rt::Value::from_text(v));
        }

        // A stored template shows its descriptions and the controls that depend on it.
        auto stored = sides::exists(
            "SELECT CASE WHEN EXISTS (SELECT 1 FROM DBA.QZPreserved WHERE Preserved LIKE ? AND UserID = ?) "
            "THEN 1 "
            "ELSE 0 END",
            {rt::Value::from_text("CustTpl:%"), sides::text(Glo::CurrentLogin().get().view())});
        // Three outcomes: no answer shows the error, true posts the checks, and false posts
        // nothing. Without that last case a new login's blank collector, representative and area
        // would be looked up at once and fail their checks.
        if (!stored)
            rt::message(af::FILEERROR(), "File Error", rt::Icon::Hand);
        else if (*stored)
            for (const char* use : {kCollector, kSalesRep, kArea, kParent, kFormSet, kCheckOption, kBlockAR})
                window().post(rt::event::Accepted, number_of(use));

        // Limits each group list to the current entity's range of group numbers. Without settings
        // the range is 0 to 9999999.
        for (int i = 0; i < 4; ++i) {
            rt::LONG low = static_cast<rt::LONG>(
                rt::text_to_int(suite::GETENTCONFIG(Glo::CurrentEntityID(), kDimensions[i].low_key, "0")));
            rt::LONG high = static_cast<rt::LONG>(rt::text_to_int(
                suite::GETENTCONFIG(Glo::CurrentEntityID(), kDimensions[i].high_key, "9999999")));
            // SQL needs a dot where the field label has a colon, so "ARC11:GroupA_ID" gives
            // "ARC11.GroupA_ID BETWEEN 0 AND 9999999". The bounds have passed through text_to_int,
            // so only numbers reach the filter text.
            std::string column = std::string(kDimensions[i].number);
            column[column.find(':')] = '.';
            groups_[i].SETSQLFILTER(column + " BETWEEN " + std::to_string(low) + " AND " +
                                    std::to_string(high));
        }
        window().display();
    }

    // ---- field checks ----

    bool parent_in_use() const { return use_parent_ && t_.BlockAR_ != 0; }

    // A parent can be entered only when the parent-customer switch is on and this customer's A/R
    // is blocked. The parent itself must have its A/R unblocked, which parent_accepted() tests.
    Check block_ar_accepted() {
        bool usable = parent_in_use();
        c(kParent).disable(!usable);
        c(kParentLookup).disable(!usable);
        // store() writes every value, including those of disabled controls, so a parent left over
        // from before would be preserved if it were not blanked here.
        if (!usable) {
            t_.ParentID = "";
            parent_name_ = "";
        }
        window().display();
        return Check::ok();
    }

    Check check_option_accepted() {
        // Only option 1 uses credit days; options 0 and 2 hide the group and reset the number, so
        // that no unseen value is stored.
        bool days = t_.ConsiderOverdueDays_ == 1;
        c(kCreditDaysGroup).hide(!days);
        if (!days) t_.CreditDays = 0;
        window().display();
        return Check::ok();
    }

    Check tax_code_accepted() {
        std::string_view code = t_.InvTaxCode.trimmed();
        // Accepts "01" to "09" only. "7", "00", "10" and a blank code are refused and cleared.
        // opened() does not post this check, so a blank code that is never touched stays blank
        // without a warning.
        if (code.size() == 2 && code[0] == '0' && code[1] >= '1' && code[1] <= '9') return Check::ok();
        t_.InvTaxCode = "";
        window().display();
        return Check::refuse("Must be between '01' and '09'", "Warning", kTaxCode, rt::Icon::Exclamation);
    }

    // A code not found is cleared with what it showed, and keeps the cursor.
    Check cleared(rt::CSTRING<11>& value, rt::CSTRING<26>* shown, const char* use) {
        // value refers to the field in t_, so this empties the template's own value and not a
        // copy.
        value = "";
        // The extra fields have no description on the window and pass null here.
        if (shown) *shown = "";
        window().display();
        return Check::back_to(use);
    }

    Check form_set_accepted() {
        // A blank form set is allowed and skips the lookup. The area, representative and collector
        // checks have no such exit, so a blank code there is looked up like any other.
        if (t_.FormSetID.trimmed().empty()) {
            form_set_desc_ = "";
            return Check::ok();
        }
        QZFS.FormSetID = t_.FormSetID;
        if (!QZFORMSET.fetch("QZFORMSET")) return cleared(t_.FormSetID, &form_set_desc_, kFormSet);
        form_set_desc_ = QZFS.Description;
        window().display();
        return Check::ok();
    }

    Check parent_accepted() {
        // The control is disabled while no parent is in use, and opened() posts this check
        // regardless, so it has to pass quietly then.
        if (!parent_in_use()) return Check::ok();
        ARC.CustID = t_.ParentID;
        // The order matters: ARC.BlockAR_ belongs to the entered parent only after a successful
        // fetch. An existing customer whose A/R is blocked is refused just as an unknown code is.
        if (!ARCUSTOMER2.fetch("KEY1") || ARC.BlockAR_ != 0) {
            // cleared() does not fit here because the parent's name is a wider string than the
            // descriptions it takes. In area_accepted() it is the code that is wider.
            t_.ParentID = "";
            parent_name_ = "";
            window().display();
            return Check::back_to(kParent);
        }
        parent_name_ = ARC.CustName;
        window().display();
        return Check::ok();
    }

    Check area_accepted() {
        ARA5.AreaID = t_.AreaID;
        bool found = ARAREAE.fetch("KEY1");
        // With entity areas switched on, an area must also have a row for the current entity. An
        // area that exists but belongs only to another entity is cleared like an unknown one.
        if (found && entity_areas_) {
            ARA5E.AreaID = t_.AreaID;
            ARA5E.EntityID = Glo::CurrentEntityID().get();
            found = ARAREAEENTITY.fetch("Key1");
        }
        if (!found) {
            t_.AreaID = "";
            area_desc_ = "";
            window().display();
            return Check::back_to(kArea);
        }
        area_desc_ = ARA5.Description;
        window().display();
        return Check::ok();
    }

    Check rep_accepted() {
        // The code goes into the key field of the record before the fetch, which looks the row up
        // by the named key. The name is copied only after the row is found, so the window never
        // shows one left in the record by an earlier fetch.
        ARS5.SalesRepID = t_.SalesRepID;
        if (!ARSALESREP.fetch("KEY1")) return cleared(t_.SalesRepID, &rep_name_, kSalesRep);
        rep_name_ = ARS5.Name_;
        window().display();
        return Check::ok();
    }

    Check collector_accepted() {
        ARCL.CollectorID = t_.CollectorID;
        if (!ARCOLLECTOR.fetch("ARCollector")) return cleared(t_.CollectorID, &collector_name_, kCollector);
        collector_name_ = ARCL.Name_;
        window().display();
        return Check::ok();
    }

    Check extra_accepted(int n) {
        rt::CSTRING<11>& value = extra_value(n);
        ARCC1.ID = value;
        // The codes of all four extra fields live in one table, told apart by this number, so it
        // must be set along with the ID before the fetch.
        ARCC1.ExtFieldsType = static_cast<rt::SHORT>(n);
        // A code has to lie in the range that applies to the field and also exist in the table;
        // the range is tested first, so a code outside it costs no fetch.
        bool valid = codes::extra_field_range(static_cast<rt::SHORT>(n)).holds(value.trimmed()) &&
                     ARCUSTEXTFIELDS.fetch("KEY1");
        // A field not bound to a list keeps any text, even if the lookup failed. Only a listed
        // field with an invalid code goes on to be cleared.
        if (valid || !extra_listed_[n - 1]) return Check::ok();
        return cleared(value, nullptr, extra(n, "").c_str());
    }

    // ---- OK ----

    Check required_present() {
        // The names are fetched again so that a group is demanded only if its dimension has a
        // name, the same rule by which opened() shows its box.
        ART.ID = 1;
        if (ARTABLENAMES.fetch("KEY1")) {
            const rt::CSTRING<26>* names[] = {&ART.GROUPA, &ART.GROUPB, &ART.GROUPC, &ART.GROUPD};
            for (int i = 0; i < 4; ++i)
                if (!names[i]->trimmed().empty() && shows_nothing(kDimensions[i].list))
                    return Check::back_to(kDimensions[i].list);
        }
        // The first missing value ends the check and takes the cursor there without a message. The
        // tests follow the order of the tabs; form set and delivery method are not required.
        if (t_.PriceID.trimmed().empty()) return Check::back_to(kPrice);
        if (t_.GL_GroupID.trimmed().empty()) return Check::back_to(kGlGroup);
        // Demanding a parent while its control is disabled would leave the user unable to press
        // OK, hence the same condition as in block_ar_accepted().
        if (parent_in_use() && t_.ParentID.trimmed().empty()) return Check::back_to(kParent);
        if (t_.AreaID.trimmed().empty()) return Check::back_to(kArea);
        if (shows_nothing(kDispatch)) return Check::back_to(kDispatch);
        if (shows_nothing(kForwarder)) return Check::back_to(kForwarder);
        if (t_.SalesRepID.trimmed().empty()) return Check::back_to(kSalesRep);
        if (t_.CollectorID.trimmed().empty()) return Check::back_to(kCollector);
        return Check::ok();
    }

    // Asks the control and not t_, because a group number is never blank as text: an unset one
    // would read "0".
    bool shows_nothing(const char* use) { return rt::clip(c(use).value().as_text()).empty(); }

    // All 37 or none.
    Check store() {
        // Opened on af::connection() and committed only after the last key. A failed write returns
        // from inside the loop, so commit() is not reached and the login keeps its former
        // template.
        db::Transaction tx(af::connection());
        for (size_t i = 0; i < kKeys.size(); ++i) {
            // Read through the same binding that opened() wrote through, which keeps loading and
            // storing symmetrical. A credit limit of 2500.5000 is stored as 2500.5.
            rt::Value v = values_[i].get();
            // The credit limit as a number's text, without trailing zeros.
            std::string text = std::string_view(kKeys[i].key) == "CustTpl:CreditLimit"
                                   ? t_.CreditLimit.value().trimmed().to_string()
                                   : suite::remembered_form(v);
            if (!suite::SETPRESERVED(suite::kModuleAR, Glo::CurrentLogin(), kKeys[i].key, text,
                                     suite::kPreservedSection))
                return Check::refuse(af::FILEERROR(), "File Error", {}, rt::Icon::Hand);
        }
        tx.commit();
        return Check::ok();
    }

    // values_ and the drop lists hold pointers into this struct, so the form must not be copied or
    // moved once constructed.
    Template t_;
    std::vector<rt::Binding> values_;
    // Members rather than locals of drop_lists(), since they are registered with the form there
    // and the group lists receive their filter later, in opened().
    af::FileDropClass currency_, price_, delivery_, gl_group_, dispatch_, forwarder_, term_;
    af::FileDropClass groups_[4];
    rt::STRING<3> home_currency_;
    rt::CSTRING<26> form_set_desc_, area_desc_, rep_name_, collector_name_;
    rt::CSTRING<51> parent_name_;
    // Read once when the window opens; a setting changed meanwhile takes effect at the next
    // opening.
    bool use_parent_ = false, entity_areas_ = false;
    // Indexed by n - 1, as is extra_listed_, while the control names and helpers count from 1.
    std::string extra_name_[4];
    bool extra_listed_[4] = {};
};

}  // namespace

namespace sides {

// The span looks at the static array, so it stays valid after the call, and it lists the keys in
// the order in which they are stored.
std::span<const TemplateKey> template_keys() {
    return kKeys;
}

}  // namespace sides

void AR_CustTemplate() {
    // A new form for each opening, so nothing typed and then cancelled carries over to the next
    // one.
    TemplateForm form;
    form.run();
}

}  // namespace debko
