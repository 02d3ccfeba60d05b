// FARCustomer.cpp: the customer form: opening (settings, group captions,
// automatic codes, the priming of a new customer from the saved defaults,
// the GPS position), the field checks and parent rules, OK's checks, the save
// with the login stamps and the main representative's row in ARCUSTSALESREP,
// "Save as Default", "Update GPS", the rights' extra steps and the six child
// lists. Opened by TARCustomer with the request in GLOBALREQUEST.
// Writes ARCUSTOMER and ARCUSTSALESREP in one transaction.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "appframe/errors.h"
#include "appframe/filedrop.h"
#include "db/connection.h"
#include "debko/customer/FARCustomer_controls.h"
#include "debko/customer/codes.h"
#include "debko/customer/custform.h"
#include "debko/customer/sides.h"
#include "debko/customer/text_range.h"
#include "debko/dict/classification.h"
#include "debko/dict/procedures.h"
#include "debko/dict/salesorg.h"
#include "debko/dict/tables.h"
#include "runtime/date.h"
#include "runtime/message.h"
#include "runtime/numtext.h"
#include "runtime/picture.h"
#include "runtime/strings.h"
#include "suite/config.h"
#include "suite/form_procedure.h"
#include "suite/globals.h"
#include "suite/list_procedure.h"
#include "suite/pickers/pickers.h"
#include "suite/request.h"
#include "suite/server_clock.h"
#include "suite/sqltext.h"
#include "suite/tables/tables.h"
#include "suite/vxmsql1.h"

namespace debko {

namespace {

using namespace custform;
using suite::Check;

// Pickers by the form's numbering.
enum Picker {
    kFormSetPicker = 1,
    kParentPicker,
    kAreaPicker,
    kSalesRepPicker,
    kCollectorPicker,
    // First of four consecutive numbers: the constructor registers kExtraPicker1 + n for n = 0 to
    // 3, so with kFormSetPicker at 1 the extra fields use 6, 7, 8 and 9. A new picker has to be
    // put before this one or start at 10, or two screens would share a number.
    kExtraPicker1
};

constexpr const char* kCodeMessage = "Cannot contain any of the following characters:', \"[space]";

// Fields the history key restores: those edited through entries, texts,
// check boxes, options and the fixed-choice lists.
const std::vector<std::string> kHistory = {kCustID,
                                           kCustName,
                                           "?ARC7:ADDRESS",
                                           "?ARC7:CITY",
                                           "?ARC7:POSTCODE",
                                           "?ARC7:STATE",
                                           "?ARC7:PHONES",
                                           "?ARC7:TELEX",
                                           "?ARC7:FAX",
                                           "?ARC7:EMAIL",
                                           "?ARC7:OUR_ID",
                                           kCustStatus,
                                           "?ARC7:AFFILIATE_",
                                           kBlockAR,
                                           kBlockSale,
                                           kBlockShip,
                                           "?ARC7:IGNORECL_",
                                           kCreditLimit,
                                           kCreditStatus,
                                           kConsiderOverdue,
                                           "?ARC7:CREDITDAYS",
                                           kFormSet,
                                           kParent,
                                           kArea,
                                           "?ARC7:TAXID",
                                           "?ARC7:TAXDESCRIPTION1",
                                           "?ARC7:TAXDESCRIPTION2",
                                           "?ARC7:TAXNAME",
                                           "?ARC7:TAXADDRESS",
                                           "?ARC7:TAXGROUPID",
                                           kInvTaxCode,
                                           "?ARC7:PKP_",
                                           "?ARC7:LASTTRANSDATE",
                                           "?ARC7:CONTACT_SALES",
                                           "?ARC7:CONTACT_ACC",
                                           kSalesRep,
                                           kCollector,
                                           "?ARC7:DAYTOSUBMIT",
                                           "?ARC7:DAYTOCOLLECT",
                                           kExtraField[0],
                                           kExtraField[1],
                                           kExtraField[2],
                                           kExtraField[3],
                                           "?ARC7:BARCODE",
                                           "?ARC7:REMARKS",
                                           kPosMember,
                                           kPosMemberNo,
                                           "?ARC7:DATEOFBIRTH",
                                           "?ARC7:GENDER",
                                           "?ARC7:PERSONALID",
                                           kInvoiceOption,
                                           kTopType,
                                           kTopDays,
                                           kTopFromDate};

// Has to stay below kHistory: objects at namespace scope in one source file are initialised in the
// order they are defined, and this initialiser reads kHistory.
const suite::FormWindow kForm{
    .window = &form_window(),
    .table = &ARCUSTOMER,
    .tables = {&DUMMYTOTALS,      &ARTABLENAMES,     &ARCUSTOMER2, &ARCUSTOMERGROUPA, &ARCUSTOMERGROUPB,
               &ARCUSTOMERGROUPC, &ARCUSTOMERGROUPD, &QZCOUNTRY,   &QZCURRENCY,       &VINPRICEMASTER,
               &QZDELIVERYMTD,    &ARGLGROUP,        &QZDISPATCH,  &QZFORWARDER,      &QZFORMSET,
               &ARSALESREP,       &ARCOLLECTOR,      &ARAREAE,     &ARAREAEENTITY,    &ARCUSTEXTFIELDS,
               &ARCUSTSALESREP,   &ARCUSTTOPID,      &QZTOPID},
    .ok = kOK,
    .cancel = kCancel,
    .history = kHistory,
    .rights = &form_rights()};

// Prepares a string as an SQL parameter. Clipping comes first, so that padding at the end of a
// record field does not become part of the value compared in the database.
rt::Value text(std::string_view s) {
    return rt::Value::from_text(std::string(rt::clip(s)));
}

std::string login() {
    return std::string(rt::clip(Glo::CurrentLogin().get().str()));
}

// Hands "0" to GETCONFIG as the fallback, so a setting nobody has stored is meant to read as off.
bool setting_on(const char* key) {
    return suite::switch_on(suite::GETCONFIG(key, "G", "G", "0"));
}

// Only reports. The caller decides whether to go on: code_accepted, read_gps and update_gps
// continue after the message, while draw_code sends the user back.
void file_error() {
    rt::message(af::FILEERROR(), "File Error", rt::Icon::Hand);
}

// A child list of the form: the rows of one side table for the customer in ARC7.
struct ChildJoin {
    const char* prefix;
    // Pairs of labels that tie the joined table to the side table, the joined table's field first,
    // as in INI26:ItemID with ARC16:ItemID.
    std::vector<std::pair<std::string, std::string>> on;
};
// Describes one child list as data. set_up_children builds the ChildList at the same index from
// it, and filter_children later reads the prefix and the kind of filter, so a further list of the
// usual kind needs just a new entry in kChildren.
struct ChildSpec {
    const char* id;
    const char* list;
    const char* prefix;  // the side table, found by its record prefix
    // Column number in the list box, then the label of the field shown there. sales_rep_tab
    // addresses columns 4 and 5 of the terms list by number, so moving SalesRepID or CreditLimit
    // in that entry means changing the numbers there too.
    std::vector<std::pair<int, std::string>> fields;
    std::vector<ChildJoin> joins;
    // Suffix that turns "?INSERT", "?CHANGE" and "?DELETE" into this list's own buttons: ":2"
    // gives "?INSERT:2". The collateral list has an empty suffix and so takes the plain names.
    std::string buttons;  // ":2" ...
    void (*form)();       // the row's form
    // Makes filter_children hand the customer condition to SETGLOBALFILTER instead of
    // SETWHERECLAUSE.
    bool global_filter = false;
    // Makes the parent form reread its rights each time the row's form has closed, through
    // ChildList::after_form.
    bool rereads_rights = false;
    // Turns on the icon that UPDATEQUEUE puts in column 1. The bank list leaves that number out of
    // its fields for this reason: they run 0, 2, 3 and so on.
    bool blocked_icon = false;
    // May be set for one list at most, because set_up_children attaches the form's single locator_
    // object and its one set of locator controls.
    bool locator = false;
};

// clang-format off
const ChildSpec kChildren[] = {
    {"SQL36", kTaxGroupList, "ARC16",
     {{1, "ARC16:ItemID"}, {2, "INI26:Description"}, {3, "ARC16:TaxGroupID"}, {4, "INT3:Description"}},
     {{"INI26", {{"INI26:ItemID", "ARC16:ItemID"}}}, {"INT3", {{"INT3:ID", "ARC16:TaxGroupID"}}}},
     ":6", fARCustomerTaxGroup, false, false, false, true},
    {"SQL30", kSalesRepList, "ARC15", {{1, "ARC15:SalesRepID"}, {2, "ARS5:Name_"}},
     {{"ARS5", {{"ARS5:SalesRepID", "ARC15:SalesRepID"}}}}, ":5", fCustSalesRep, true},
    {"SQL19", kCollateralList, "ARC12",
     {{1, "ARC12:No_"}, {2, "ARC12:Type_"}, {3, "ARC12:CurrencyID"}, {4, "ARC12:Amount"}, {5, "ARC12:Expired"},
      {6, "ARC12:Remarks"}, {7, "ARC12:Remarks2"}},
     {}, "", fARCustCollaterall, false, true},
    {"SQL21", kAddressList, "ARC13",
     {{1, "ARC13:No_"}, {2, "ARC13:Address"}, {3, "ARC13:PostCode"}, {4, "ARC13:City"}, {5, "ARC13:CountryID"}},
     {}, ":2", fARCustAddress},
    {"SQL23", kTermsList, "ARC17",
     {{1, "ARC17:TOP_ID"}, {2, "QZTP:Description"}, {3, "QZTP:Days"}, {4, "ARC17:SalesRepID"}, {5, "ARC17:CreditLimit"}},
     {{"QZTP", {{"QZTP:TOP_ID", "ARC17:TOP_ID"}}}}, ":3", fARCustTOPID, false, true},
    {"SQL28", kBankList, "ARCB",
     {{0, "ARCB:Blocked"}, {2, "ARCB:No"}, {3, "ARCB:BankName"}, {4, "ARCB:BankAddress"}, {5, "ARCB:CurrencyID"},
      {6, "ARCB:AccountHolder"}, {7, "ARCB:AccountNo"}, {8, "ARCB:Remarks"}},
     {}, ":4", fARCustomerBank, false, false, true},
};
// clang-format on

class ChildList : public suite::VXMSQL1 {
  public:
    const ChildSpec* spec = nullptr;
    // Stays null when by_prefix finds no side table. Such a list is never initialised or added to
    // the form, so code that walks children_ has to test this pointer first, as filter_children
    // does.
    const af::TableBase* table = nullptr;
    std::function<void()> after_form;

    // Runs after_form whatever the row's form returned, so a cancelled edit rereads the rights as
    // well.
    rt::BYTE CALLUPDATE(rt::BYTE request) override {
        rt::BYTE r = VXMSQL1::CALLUPDATE(request);
        if (after_form) after_form();
        return r;
    }
    // The base class fills the queue row first and the icon is then set on that row. A bank
    // account with Blocked = 1 gets the icon; any other value sets an empty name, which keeps a
    // row from showing an icon left from before.
    void UPDATEQUEUE() override {
        VXMSQL1::UPDATEQUEUE();
        if (spec && spec->blocked_icon && table)
            set_icon(1, table->get("Blocked").as_int() == 1 ? "~Wizcncl.ico" : "");
    }
};

// The customer form. Its constructor only registers bindings, lists, pickers and handlers;
// opened() then loads the settings and the opening values those handlers depend on. Field handlers
// keep ARC7, the record being edited, consistent as the user types, and ok_checks repeats the
// essential rules because a user may never visit a field. A new customer is written by the base
// class and followed by mirror_sales_rep; a changed one goes through TAKECOMPLETED.
class CustomerForm : public suite::FormProcedure {
  public:
    CustomerForm() : FormProcedure(kForm, "FARCustomer") {
        rt::Window& w = window();
        w.bind(kGpsLong, &gps_long_);
        w.bind(kGpsLat, &gps_lat_);
        w.bind(kParentName, &parent_name_);
        w.bind(kSalesRepName, &sales_rep_name_);
        w.bind(kCollectorName, &collector_name_);
        w.bind(kCcy1, &ccy1_);
        // The register stamp is one date-and-time field; its two entries show the halves.
        w.bind("?ARC7:REGISTERDATE_DATE",
               rt::Binding([] { return rt::Value::from_date(ARC7.RegisterDate.date); }, nullptr));
        w.bind("?ARC7:REGISTERDATE_TIME",
               rt::Binding([] { return rt::Value::from_time(ARC7.RegisterDate.time); }, nullptr));
        // These names are what the group drop lists' filters refer to, so they must match the
        // filter texts in set_up_drop_lists. The order matters too: even indexes are lower bounds
        // and odd ones upper bounds, two per group from A to D, as ranges() and group_shown
        // expect.
        static const char* const kRangeNames[8] = {"Loc:CusGrpAF", "Loc:CusGrpAT", "Loc:CusGrpBF",
                                                   "Loc:CusGrpBT", "Loc:CusGrpCF", "Loc:CusGrpCT",
                                                   "Loc:CusGrpDF", "Loc:CusGrpDT"};
        for (int i = 0; i < 8; ++i) w.names().bind(kRangeNames[i], &ranges_[i]);

        set_up_drop_lists();
        set_up_children();

        picker(kFormSetPicker, suite::TQZFORMSET);
        picker(kParentPicker, SelectARCustomer2_UnblockAR);
        picker(kAreaPicker, TARArea_A);
        picker(kSalesRepPicker, SelectARSalesRep);
        picker(kCollectorPicker, SelectCollector);
        for (int n = 0; n < 4; ++n)
            picker(kExtraPicker1 + n, codes::extra_field_list(static_cast<rt::SHORT>(n + 1))->open);

        // hide_credit_limit depends on three settings that opened() loads. If rights are applied
        // before that, the flags are still false and it changes nothing; on later applications it
        // hides the controls again.
        declared_rights()->on_apply([this](const suite::WindowRights&) { hide_credit_limit(); });

        // Starting values for a blank record. prime_new_customer may replace both with saved
        // defaults, but turns a CreditStatus of 0 back into 1.
        on_prime([] {
            ARC7.CustStatus = 0;
            ARC7.CreditStatus = 1;
        });
        on_open([this](FormProcedure&) { opened(); });

        on_accepted(
            kCustID, [this] { return code_accepted(); }, af::Phase::Before, af::InPass::Yes);
        on_accepted(
            kCustName, [this] { return name_accepted(); }, af::Phase::Before);
        on_accepted(
            kBlockAR, [this] { return block_ar_accepted(); }, af::Phase::Before);
        on_accepted(
            kConsiderOverdue, [this] { return credit_option_accepted(); }, af::Phase::Before);
        on_accepted(
            kInvTaxCode, [this] { return tax_code_accepted(); }, af::Phase::Before);
        // The representative has two handlers. sales_rep_typed rejects an unknown code at once and
        // does nothing in the pass over all fields; sales_rep_after also works in that pass and
        // opens the picker when the code is still unknown.
        on_accepted(
            kSalesRep, [this] { return sales_rep_typed(); }, af::Phase::Before);
        on_accepted(
            kSalesRep, [this] { return sales_rep_after(); }, af::Phase::After, af::InPass::Yes);
        on_accepted(
            kCollector, [this] { return collector_accepted(); }, af::Phase::After, af::InPass::Yes);
        on_accepted(
            kFormSet, [this] { return form_set_accepted(); }, af::Phase::After, af::InPass::Yes);
        on_accepted(
            kParent, [this] { return parent_accepted(); }, af::Phase::After, af::InPass::Yes);
        on_accepted(
            kArea, [this] { return area_accepted(); }, af::Phase::After, af::InPass::Yes);
        for (int n = 0; n < 4; ++n)
            on_accepted(
                kExtraField[n], [this, n] { return extra_field_accepted(n); }, af::Phase::After);
        on_accepted(
            kPosMember, [this] { return member_accepted(); }, af::Phase::After, af::InPass::Yes);
        on_accepted(
            kPosMemberNo, [this] { return member_no_accepted(); }, af::Phase::After);
        on_accepted(
            kInvoiceOption, [this] { return invoice_option_follows(); }, af::Phase::After, af::InPass::Yes);
        on_accepted(
            kTopType, [this] { return top_type_follows(); }, af::Phase::After, af::InPass::Yes);

        // The first function loads the current code into the lookup record before the picker
        // opens, and the second copies the pick back. lookup_button calls the second only after a
        // completed pick, so cancelling leaves the customer's code as it was.
        lookup_button(
            kFormSetLookup, kFormSet, kFormSetPicker, [] { QZFS.FormSetID = ARC7.FormSetID; },
            [] { ARC7.FormSetID = QZFS.FormSetID; });
        // The pick arrives in ARC, the record behind ARCUSTOMER2, and not in ARC7. Reading other
        // customers through ARC keeps the values being edited intact.
        lookup_button(
            kParentLookup, kParent, kParentPicker, [] { ARC.CustID = ARC7.ParentID; },
            [] { ARC7.ParentID = ARC.CustID; });
        // No field is named here, so lookup_button posts no Accepted event for the area; the pick
        // goes straight into ARC7.AreaID.
        lookup_button(
            kAreaLookup, nullptr, kAreaPicker, [] { ARA5.AreaID = ARC7.AreaID; },
            [] { ARC7.AreaID = ARA5.AreaID; });
        lookup_button(
            kSalesRepLookup, kSalesRep, kSalesRepPicker, [] { ARS5.SalesRepID = ARC7.SalesRepID; },
            [] { ARC7.SalesRepID = ARS5.SalesRepID; });
        lookup_button(
            kCollectorLookup, kCollector, kCollectorPicker, [] { ARCL.CollectorID = ARC7.CollectorID; },
            [] { ARC7.CollectorID = ARCL.CollectorID; });
        for (int n = 0; n < 4; ++n)
            lookup_button(
                kExtraLookup[n], kExtraField[n], kExtraPicker1 + n,
                [n] {
                    // The table counts the extra fields from 1 and this code from 0: ExtraField3
                    // is n = 2 and is looked up under ExtFieldsType 3.
                    ARCC1.ExtFieldsType = static_cast<rt::SHORT>(n + 1);
                    ARCC1.ID = extra_field(n);
                },
                [n] { extra_field(n) = ARCC1.ID; });

        on_accepted(kSaveDefault, [this] { return save_as_default(); });
        on_accepted(kUpdateGps, [this] { return update_gps(); });

        // Runs before the button's own handling, so a refused check stops the save before anything
        // is written. ok_checks may itself change ARC7, for example by drawing the customer's
        // code.
        add_rule(ok_button, af::Phase::Before, [this] {
            Check c = ok_checks();
            return c.passed ? int(af::ResultGoOn) : refuse(c);
        });
        // For a new customer the representative's pair follows the write, when ARC7.CustID holds
        // its final code. A change returns ok here because TAKECOMPLETED writes the pair itself.
        after_write([this] { return request == suite::InsertRecord ? mirror_sales_rep() : Check::ok(); });
    }

    // Reset outside the pass: the shown names follow the record.
    void RESET(rt::BYTE force) override {
        if (!in_accept_all()) refresh_names();
        FormProcedure::RESET(force);
    }

    // A changed customer is written through its relations, so that a new code
    // carries its side rows; the representative's pair goes and comes around it.
    int TAKECOMPLETED() override {
        // The three steps of a change depend on their order: the opening pair is deleted, the
        // customer and its related rows are written, then the current pair is inserted. With
        // representative R1 replaced by R2 on customer C1, (R1, C1) goes first and (R2, C1) is
        // added last. If R1 was kept, its pair is deleted and put back.
        if (request != suite::ChangeRecord) return FormProcedure::TAKECOMPLETED();
        Check c = before_save();
        if (!c.passed) return refuse(c);
        // Any level other than Benign counts as a failed write. The form then stays open, and
        // mirror_sales_rep is not reached, so no pair is added for a customer that was not
        // written.
        if (ARCUSTOMER.relate().update(false) != af::Level::Benign) {
            report_write_failure();
            return af::ResultStay;
        }
        c = mirror_sales_rep();
        if (!c.passed) return refuse(c);
        return af::ResultGoOn;
    }

    // Choosing a radio button should change the dependent controls at once, without waiting for
    // the option to be accepted. The base class goes first so that the selection is handled before
    // ARC7 is read; its result is returned unchanged.
    int TAKESELECTED() override {
        int r = FormProcedure::TAKESELECTED();
        if (field() == number_of(kInvoiceOption)) invoice_option_follows();
        if (field() == number_of(kTopType)) top_type_follows();
        return r;
    }

    // A statement that failed while the record was written is shown once the
    // transaction has been rolled back.
    int TAKEWINDOWEVENT() override {
        int r = FormProcedure::TAKEWINDOWEVENT();
        // The exchange empties failed_ as it reads it, so one failure gives one message and not
        // another at each later window event.
        if (!failed_.empty()) rt::message(std::exchange(failed_, {}), "File Error", rt::Icon::Hand);
        return r;
    }

  private:
    // Looks a control up by its screen name. In TAKECOMPLETED a local Check of the same name hides
    // this method, so a control has to be reached there through window().
    rt::Control& c(std::string_view use) { return window()[use]; }

    // Returns a reference, so assigning to the result changes the customer record. Callers keep n
    // between 0 and 3; any value outside 0 to 2 ends at ExtraField4.
    static rt::CSTRING<11>& extra_field(int n) {
        switch (n) {
            case 0:
                return ARC7.ExtraField1;
            case 1:
                return ARC7.ExtraField2;
            case 2:
                return ARC7.ExtraField3;
            default:
                return ARC7.ExtraField4;
        }
    }

    bool inserting() const { return request == suite::InsertRecord; }
    bool blocked_ar() const { return ARC7.BlockAR_ == 1; }

    // ---- set-up ----

    void drop(af::FileDropClass& d, const char* use, const af::TableBase& table, const char* key,
              const char* shown, const char* stored, rt::Binding target, const char* filter = nullptr) {
        // The list shows one field and stores another: the user picks a country by QZC2:Name_ and
        // ARC7 receives QZC2:CountryID. For the currency and the price list both labels are the
        // same. A null filter leaves the list unrestricted.
        d.INIT(number_of(use), table);
        d.SETORDER(key);
        d.ADDFIELD(shown);
        d.ADDUPDATEFIELD(stored, std::move(target));
        if (filter) d.SETFILTER(filter);
        ADDITEM(d);
    }

    void set_up_drop_lists() {
        // The index in drops_ has a meaning: 2 to 5 must remain the lists of groups A to D,
        // because ranges() reloads exactly those after reading their bounds.
        drop(drops_[0], kCountry, QZCOUNTRY, "KEY1", "QZC2:Name_", "QZC2:CountryID",
             rt::Binding(&ARC7.CountryID));
        drop(drops_[1], kCurrency, QZCURRENCY, "KEY1", "QZC:CurrencyID", "QZC:CurrencyID",
             rt::Binding(&ARC7.CurrencyID));
        // The filter names the bounds and does not contain their values. ranges() can therefore
        // change ranges_ after this set-up, and a reload of the list applies the new bounds.
        drop(drops_[2], kGroupList[0], ARCUSTOMERGROUPA, "KEY1", "ARC11:Description", "ARC11:GroupA_ID",
             rt::Binding(&ARC7.GroupA_ID),
             "ARC11:GroupA_ID >= Loc:CusGrpAF  AND ARC11:GroupA_ID <= Loc:CusGrpAT");
        drop(drops_[3], kGroupList[1], ARCUSTOMERGROUPB, "KEY1", "ARC8:Description", "ARC8:GroupB_ID",
             rt::Binding(&ARC7.GroupB_ID),
             "ARC8:GroupB_ID >= Loc:CusGrpBF  AND ARC8:GroupB_ID <=  Loc:CusGrpBT");
        drop(drops_[4], kGroupList[2], ARCUSTOMERGROUPC, "KEY1", "ARC9:Description", "ARC9:GroupC_ID",
             rt::Binding(&ARC7.GroupC_ID),
             "ARC9:GroupC_ID >= Loc:CusGrpCF  AND ARC9:GroupC_ID <=  Loc:CusGrpCT");
        drop(drops_[5], kGroupList[3], ARCUSTOMERGROUPD, "KEY1", "ARC10:Description", "ARC10:GroupD_ID",
             rt::Binding(&ARC7.GroupD_ID),
             "ARC10:GroupD_ID >= Loc:CusGrpDF  AND ARC10:GroupD_ID <=  Loc:CusGrpDT");
        drop(drops_[6], kPriceList, VINPRICEMASTER, "KEY1", "VINP:PriceID", "VINP:PriceID",
             rt::Binding(&ARC7.PriceID), "vINP:SP='S'");
        drop(drops_[7], kDeliveryList, QZDELIVERYMTD, "QZDELIVERYMTD", "QZD:Description", "QZD:DeliveryMtdID",
             rt::Binding(&ARC7.DeliveryMtdID));
        drop(drops_[8], kGLGroupList, ARGLGROUP, "KEY1", "ARG:Description", "ARG:ID",
             rt::Binding(&ARC7.GL_GroupID));
        drop(drops_[9], kDispatchList, QZDISPATCH, "QZDispatch", "QZD2:Description", "QZD2:DispatchID",
             rt::Binding(&ARC7.DispatchID));
        drop(drops_[10], kForwarderList, QZFORWARDER, "KEY1", "QZF:Description", "QZF:ForwarderID",
             rt::Binding(&ARC7.ForwarderID));
    }

    // Entry i of kChildren always belongs to children_[i], even when its table is absent and the
    // object stays unused. The customer filter is not set here, since the code of a new customer
    // is settled only while the form opens.
    void set_up_children() {
        for (size_t i = 0; i < std::size(kChildren); ++i) {
            const ChildSpec& s = kChildren[i];
            ChildList& l = children_[i];
            l.spec = &s;
            l.table = af::TableBase::by_prefix(s.prefix);
            if (!l.table) continue;  // the side table is not in this build
            l.INIT(s.id, "FARCustomer");
            l.SETVIEW(*l.table);
            l.SETLIST(number_of(s.list));
            // A joined table that cannot be found is passed over; the list itself is still set up
            // on its side table.
            for (const ChildJoin& j : s.joins)
                if (const af::TableBase* t = af::TableBase::by_prefix(j.prefix)) l.ADDRELATION(*t, j.on);
            for (const auto& [column, label] : s.fields) l.ADDQUEUEFIELD(column, label);
            l.SAVEBROWSEFORMAT(0);
            l.ALLOWSWAPPING(1);
            l.INITUPDATE(number_of("?INSERT" + s.buttons), rt::key::Insert, number_of("?CHANGE" + s.buttons),
                         0, number_of("?DELETE" + s.buttons), rt::key::Delete);
            l.set_form(s.form);
            if (s.rereads_rights) l.after_form = [this] { reapply_rights(); };
            if (s.locator)
                l.INITLOCATOR(locator_, number_of("?LOCATOR"), number_of("?BUTTONLOCATORCLEAR"),
                              number_of("?PROMPT:LOCATOR"));
            ADDITEM(l);
        }
    }

    // Called once, near the end of opened(), so the lists keep to the code the form opened with
    // even if the user types a new one. Until the save the side rows are still stored under that
    // old code. The code becomes part of a filter text here, not a parameter, and therefore has to
    // go through db::quote.
    void filter_children() {
        for (ChildList& l : children_) {
            if (!l.table) continue;
            std::string f = std::string(l.spec->prefix) + ".CUSTID = " + db::quote(ARC7.CustID.view());
            if (l.spec->global_filter)
                l.SETGLOBALFILTER(f);
            else
                l.SETWHERECLAUSE(f);
        }
    }

    // ---- opening ----

    void opened() {
        // The order in this method matters. The settings are loaded before prime_new_customer,
        // which reads use_parent_ and area_by_entity_, and filter_children comes after the branch
        // that settles ARC7.CustID.
        ccy1_ = Glo::CCY1().get();
        group_captions();
        QZFS.FormSetID = ARC7.FormSetID;
        // Clears the description when the form set does not exist, so that the text of a form set
        // read earlier is not shown beside the code.
        if (!QZFORMSET.fetch("QZFORMSET")) QZFS.Description = "";
        // Posted, not called: credit_option_accepted runs once the window handles events, and then
        // sees the values that priming has put in the record. It shows or hides the credit days to
        // match.
        window().post(rt::event::Accepted, number_of(kConsiderOverdue));
        extra_fields();
        // Taken before the user can edit anything. before_save needs both values to find the
        // stored pair after the representative or the code has been changed on screen.
        opening_rep_ = std::string(rt::clip(ARC7.SalesRepID.view()));
        opening_code_ = std::string(rt::clip(ARC7.CustID.view()));
        use_parent_ = setting_on("AR_UseParentCustomer");
        multi_rep_ = setting_on("AR_UseMultiSalesRepCust");
        rep_by_term_ = setting_on("AR_UseSalesRepCustTOP");
        limit_by_term_ = setting_on("AR_UseCreLimitTOPInsteadCust");
        c(kTabBank).hide(!setting_on("AR_UseCustBankInReceiveCheck"));
        area_by_entity_ = setting_on("UseEntityinARAreaE");
        automatic_code();
        if (inserting()) {
            // A new customer has no stored code. With this empty, parent_accepted cannot mistake a
            // real parent's code for the customer's own.
            opening_code_.clear();
            prime_new_customer();
        } else {
            // Numbering applies to new customers only. Clearing the flag makes code_accepted check
            // the characters of a code typed over an old one, and makes ok_checks insist that it
            // is not blank.
            auto_code_ = false;
            last_code_ = opening_code_;
            parent_name_ = fetch_parent(ARC7.ParentID.view()) ? ARC.CustName.str() : std::string();
            parent_enabled(use_parent_);
            refresh_names();
        }
        invoicing_options();
        sales_rep_tab();
        c(kTabTaxGroup).hide(!setting_on("UseCustomerTaxGroup_"));
        ranges();
        read_gps();
        c(kGroupPos).hide(ARC7.POSMember_ != 1);
        filter_children();
        // The rows of these tabs hang on a customer code that is not stored yet while inserting.
        // The representatives' tab is missing from the list because sales_rep_tab hides it for a
        // new customer.
        for (const char* tab : {kTabCollateral, kTabAddress, kTabTerms, kTabBank, kTabTaxGroup})
            c(tab).disable(inserting());
        window().display();
    }

    // The captions come from the row with ID 1. A blank caption means the group is not used, so
    // its prompt and list are hidden, and ok_checks does not ask for it either. If the row is
    // missing, the controls stay as the window defines them. The names are kept because draw_code
    // passes them to the numbering procedure.
    void group_captions() {
        ARTABLENAMES.access().clear();
        ART.ID = 1;
        has_names_ = ARTABLENAMES.fetch("KEY1");
        const rt::CSTRING<26>* names[4] = {&ART.GROUPA, &ART.GROUPB, &ART.GROUPC, &ART.GROUPD};
        for (int i = 0; i < 4; ++i) {
            group_names_[i] = has_names_ ? std::string(names[i]->trimmed()) : std::string();
            if (!has_names_) continue;
            bool blank = group_names_[i].empty();
            if (!blank) c(kGroupPrompt[i]).set_text(group_names_[i]);
            c(kGroupPrompt[i]).hide(blank);
            c(kGroupList[i]).hide(blank);
        }
    }

    // Each field has two settings: for n = 0, AR_Cust1Name is the caption and AR_Cust1Val says
    // whether codes are checked. No caption hides the whole field. A caption without checking
    // leaves a free text entry, and the lookup button is hidden because there is no list to hold
    // the code to.
    void extra_fields() {
        for (int n = 0; n < 4; ++n) {
            std::string k = std::to_string(n + 1);
            std::string caption(rt::clip(suite::GETCONFIG("AR_Cust" + k + "Name", "G", "G", "")));
            extra_checked_[n] = setting_on(("AR_Cust" + k + "Val").c_str());
            bool blank = caption.empty();
            if (!blank) c(kExtraPrompt[n]).set_text(caption);
            c(kExtraPrompt[n]).hide(blank);
            c(kExtraField[n]).hide(blank);
            c(kExtraLookup[n]).hide(blank || !extra_checked_[n]);
        }
    }

    // Numbering is on when the query gives 1 for the ARCustomer entry. If the query fails, the
    // error is shown and the form falls back to typed codes, which keeps it usable. The entry is
    // locked only while inserting, so an existing customer's code can still be changed.
    void automatic_code() {
        suite::SqlReply q;
        if (q.send("SELECT Autonumber FROM DBA.QZSETUPAUTOMATICID WHERE masterID = ?",
                   {rt::Value::from_text("ARCustomer")})) {
            q.next();
            auto_code_ = DUM.LongResult == 1;
        } else {
            auto_code_ = false;
            file_error();
        }
        c(kCustID).disable(auto_code_ && inserting());
    }

    // ---- priming of a new customer ----

    // A saved value of a text field, by the storage RVQ_UserLimited chooses now;
    // per login the field keeps its value when nothing was saved.
    static void take_field(const char* field, const char* section, const char* key) {
        af::FileManager& fm = ARCUSTOMER.access();
        std::string now = suite::remembered_form(fm.get(field));
        fm.set_field(field, rt::Value::from_text(suite::remembered_text(key, section, now, "")));
    }
    // Numbers are kept as text; an empty text is 0.
    static void take_number(const char* field, const char* section, const char* key) {
        af::FileManager& fm = ARCUSTOMER.access();
        std::string now = suite::remembered_form(fm.get(field));
        std::string t(rt::clip(suite::remembered_text(key, section, now, "")));
        fm.set_field(field, rt::Value::from_int(rt::text_to_int(t)));
    }

    // The order of the sections matters: the code, the name and BlockAR_ must be in ARC7 before
    // prime_parent, which copies the first two when the customer becomes its own parent and
    // chooses its case by the third.
    void prime_new_customer() {
        // ID
        take_field("CustID", "ID", "CustID");
        take_number("CustStatus", "ID", "CustStatus");
        // Makes the primed code the one code_accepted compares with, so accepting it unchanged
        // does not touch the parent.
        last_code_ = std::string(rt::clip(ARC7.CustID.view()));
        take_field("CurrencyID", "ID", "CurrencyID");
        if (ARC7.CurrencyID.trimmed().empty()) ARC7.CurrencyID = Glo::CCY1().get().str();
        if (ARC7.CountryID.trimmed().empty()) ARC7.CountryID = "ID";
        for (const auto& [field, key] :
             std::initializer_list<std::pair<const char*, const char*>>{{"CustName", "CustName"},
                                                                        {"Address", "Address"},
                                                                        {"City", "City"},
                                                                        {"PostCode", "PostCode"},
                                                                        {"State", "State"}})
            take_field(field, "ID", key);
        // An absent country keeps "ID"; a saved (or cleared) one is taken.
        {
            std::string now(rt::clip(ARC7.CountryID.view()));
            ARC7.CountryID = suite::remembered_text("CountryID", "ID", now, now);
        }
        for (const char* f : {"Phones", "Telex", "Fax", "Email"}) take_field(f, "ID", f);
        {
            std::string t = suite::remembered_text("CreditLimit", "ID",
                                                   suite::remembered_form(ARCUSTOMER.get("CreditLimit")), "");
            // An empty text stands for no limit saved, and is turned into "0" before the
            // conversion to a decimal.
            ARC7.CreditLimit = rt::text_to_decimal(t.empty() ? "0" : t);
        }
        take_number("IgnoreCL_", "ID", "IgnoreCL");
        take_number("CreditStatus", "ID", "CreditStatus");
        // take_number turns an empty text into 0, and 0 is not kept as a credit status here; the
        // field returns to the value set in on_prime.
        if (ARC7.CreditStatus == 0) ARC7.CreditStatus = 1;
        take_number("Affiliate_", "ID", "Affiliate");
        take_number("BlockAR_", "ID", "BlockAR");
        take_number("BlockSale_", "ID", "BlockSale");
        take_number("BlockShip_", "ID", "BlockShip");
        // The event posted in opened() runs after this. Saved credit days therefore survive only
        // when this flag is 1; otherwise credit_option_accepted sets them to 0.
        take_number("ConsiderOverdueDays_", "ID", "ConsiderOverdueDays_");
        take_number("CreditDays", "ID", "CreditDays");
        // GROUPING
        take_number("GroupA_ID", "GROUPING", "GroupA_ID");
        take_number("GroupB_ID", "GROUPING", "GroupB_ID");
        take_number("GroupC_ID", "GROUPING", "GroupC_ID");
        take_number("GroupD_ID", "GROUPING", "GroupD_ID");
        for (const char* f : {"PriceID", "DeliveryMtdID", "FormSetID", "GL_GroupID", "ParentID", "AreaID"})
            take_field(f, "GROUPING", f);
        // A saved area may belong to another entity than the current one. It is dropped, and since
        // ok_checks requires an area, the user has to choose one.
        if (area_by_entity_ && !area_in_entity()) ARC7.AreaID = "";
        prime_parent();
        // Tax_Info
        for (const char* f :
             {"TaxID", "TaxDescription1", "TaxDescription2", "TaxName", "TaxAddress", "TaxGroupID"})
            take_field(f, "Tax_Info", f);
        if (ARC7.TaxGroupID.trimmed().empty()) ARC7.TaxGroupID = "A1";
        take_field("DispatchID", "Other_Info", "DispatchID");
        take_field("ForwarderID", "Other_Info", "ForwarderID");
        // The home currency, the login and the server's clock, whatever was saved.
        ARC7.CurrencyID = Glo::CCY1().get().str();
        ARC7.Added_by = login();
        if (auto now = suite::server_now()) {
            ARC7.RegisterDate.date = now->date;
            // Rebuilt from hours, minutes and seconds, which drops any finer part of the server's
            // time. If the clock cannot be read, the stamp stays empty and the form still opens
            // after the message.
            ARC7.RegisterDate.time = rt::make_time(rt::time_hour(now->time), rt::time_minute(now->time),
                                                   rt::time_second(now->time));
        } else {
            ARC7.RegisterDate = {};
            rt::message(af::FILEERROR(), "File Error", rt::Icon::Hand);
        }
        for (const char* f : {"Contact_Sales", "Contact_Acc", "Our_ID", "SalesRepID", "CollectorID"})
            take_field(f, "Other_Info", f);
        take_number("DayToSubmit", "Other_Info", "DayToSubmit");
        take_number("DayToCollect", "Other_Info", "DayToCollect");
        refresh_names();
    }

    // Without the parent setting the customer is its own parent and the field is locked. With it,
    // BlockAR_ decides: a blocked customer gets an open field and keeps a valid saved parent or
    // none, while one that is not blocked gets a locked field and keeps a valid saved parent or
    // becomes its own.
    void prime_parent() {
        if (!use_parent_) {
            parent_enabled(false);
            own_parent();
            return;
        }
        // A parent that is itself blocked for AR does not count, here as in valid_parent and
        // ok_checks.
        bool valid = fetch_parent(ARC7.ParentID.view()) && ARC.BlockAR_ != 1;
        if (blocked_ar()) {
            parent_enabled(true);
            if (valid) {
                parent_name_ = ARC.CustName.str();
            } else {
                ARC7.ParentID = "";
                parent_name_ = "";
            }
        } else {
            parent_enabled(false);
            if (valid)
                parent_name_ = ARC.CustName.str();
            else
                own_parent();
        }
    }

    void invoicing_options() {
        if (!setting_on("AR_UseInvoiceOptionFromMaster")) {
            c(kTabInvoicing).hide();
            return;
        }
        c(kTabInvoicing).unhide();
        // 0 means that no option has been chosen yet, and none of the radio buttons would match
        // it. The three fields start at 1 together; a customer with a stored option keeps its
        // values.
        if (ARC7.InvoiceOption == 0) {
            ARC7.InvoiceOption = 1;
            ARC7.TOPType = 1;
            ARC7.TOPFromDate = 1;
        }
        // The two events bring the dependent radio buttons, texts and day count into line with the
        // record by the same handlers that serve the user's own choices.
        window().post(rt::event::Accepted, number_of(kInvoiceOption));
        window().post(rt::event::Accepted, number_of(kTopType));
    }

    // When several representatives are allowed but not by payment term, they are listed on their
    // own tab and the field on the form becomes the default one. When they are set by term, the
    // tab is hidden and column 4 of the terms list shows them. Column 5, the credit limit by term,
    // needs all three settings. A width of 0 is how a column is hidden.
    void sales_rep_tab() {
        int m = multi_rep_, s = rep_by_term_;
        rt::Control& terms = c(kTermsList);
        if (request == suite::ChangeRecord) {
            if (m && !s) {
                c(kTabSalesRep).unhide();
                c(kSalesRepPrompt).set_text("Default Sales Rep:");
                terms.set_column_width(4, 0);
            } else if (!m && !s) {
                c(kTabSalesRep).hide();
                c(kSalesRepPrompt).set_text("Sales Rep:");
                terms.set_column_width(4, 0);
            } else if (m && s) {
                terms.set_column_width(4, 40);
                c(kTabSalesRep).hide();
                c(kSalesRepPrompt).set_text("Sales Rep:");
            }
            terms.set_column_width(5, m && s && limit_by_term_ ? 30 : 0);
        } else {
            c(kTabSalesRep).hide();
            c(kSalesRepPrompt).set_text("Sales Rep:");
            terms.set_column_width(4, 0);
        }
    }

    void hide_credit_limit() {
        // The same three settings that open column 5 of the terms list. The limit is then kept by
        // term, so the customer's own limit is taken off the screen.
        if (!(multi_rep_ && rep_by_term_ && limit_by_term_)) return;
        for (const char* u : {kCreditLimitPrompt, kCcy1, kCreditLimit}) c(u).hide();
    }

    // Reads the entity's lowest and highest allowed group for A to D. The fallbacks 0 and 9999999
    // leave a group practically unrestricted when nothing is configured.
    void ranges() {
        const char* keys[8] = {"CusGrpAF", "CusGrpAT", "CusGrpBF", "CusGrpBT",
                               "CusGrpCF", "CusGrpCT", "CusGrpDF", "CusGrpDT"};
        std::string entity(rt::clip(Glo::CurrentEntityID().get().str()));
        for (int i = 0; i < 8; ++i)
            ranges_[i] = static_cast<rt::LONG>(
                rt::text_to_int(suite::GETENTCONFIG(entity, keys[i], i % 2 == 0 ? "0" : "9999999")));
        // The group lists must be filled again now, because their filters read ranges_ and the
        // bounds have just changed.
        for (int i = 2; i < 6; ++i) drops_[i].RESETQUEUE(1);
    }

    // Asks the procedure twice, with "0" for the latitude and "1" for the longitude. The text is
    // cut to 50 characters, what a CSTRING<51> holds beside its terminator. If a call fails, that
    // value stays as it was and the other is still read.
    void read_gps() {
        for (auto [selector, target] :
             {std::pair<const char*, rt::CSTRING<51>*>{"0", &gps_lat_}, {"1", &gps_long_}}) {
            suite::SqlReply q({"TextResult"});
            if (q.call("DBA.GetGPSValue", {text(ARC7.CustID.view()), rt::Value::from_text(selector)})) {
                q.next();
                *target = std::string(rt::clip(DUM.TextResult.view())).substr(0, 50);
            } else {
                file_error();
            }
        }
        window().display(number_of(kGpsLong));
        window().display(number_of(kGpsLat));
    }

    // Besides the shown names this moves the lookup records ARS5, ARCL, ARA5 and ARG. Code that
    // needs one of them after a RESET outside the pass must not expect its own earlier row to be
    // there still.
    void refresh_names() {
        sales_rep_name_ = fetch_rep(ARC7.SalesRepID.view()) ? ARS5.Name_.str() : std::string();
        collector_name_ = fetch_collector(ARC7.CollectorID.view()) ? ARCL.Name_.str() : std::string();
        ARA5.AreaID = ARC7.AreaID;
        if (!ARAREAE.fetch("KEY1")) ARA5.Description = "";
        ARG.ID = ARC7.GL_GroupID;
        ARGLGROUP.fetch("KEY1");
    }

    // ---- lookups of the form ----

    static bool fetch_parent(std::string_view id) {
        // The key is set even when it is blank, but a blank code returns false without a read.
        // After true, ARC holds the parent's row, and callers take its name, block flag and group
        // from there. fetch_rep and fetch_collector work the same way on ARS5 and ARCL.
        ARC.CustID = rt::clip(id);
        return !rt::clip(id).empty() && ARCUSTOMER2.fetch("KEY1");
    }
    static bool fetch_rep(std::string_view id) {
        ARS5.SalesRepID = rt::clip(id);
        return !rt::clip(id).empty() && ARSALESREP.fetch("KEY1");
    }
    static bool fetch_collector(std::string_view id) {
        ARCL.CollectorID = rt::clip(id);
        return !rt::clip(id).empty() && ARCOLLECTOR.fetch("ARCollector");
    }
    bool area_in_entity() {
        ARA5E.AreaID = ARC7.AreaID;
        ARA5E.EntityID = Glo::CurrentEntityID().get().str();
        return ARAREAEENTITY.fetch("Key1");
    }

    void parent_enabled(bool on) {
        // The entry and its lookup button are switched together; otherwise the button could still
        // change a locked field.
        c(kParent).disable(!on);
        c(kParentLookup).disable(!on);
    }
    // Copies the code and name as they are now. Whoever changes either later has to bring the
    // parent along, which code_accepted, name_accepted and draw_code do.
    void own_parent() {
        ARC7.ParentID = ARC7.CustID;
        parent_name_ = ARC7.CustName.str();
    }
    void clear_parent() {
        ARC7.ParentID = "";
        parent_name_ = "";
    }
    void reapply_rights() {
        if (auto* r = declared_rights()) r->reread(*this);
    }

    // A "..." button: the screen into the record, the picker, the pick back
    // into the field, whose own checks then run on it.
    void lookup_button(const char* button, const char* field, int number, std::function<void()> prime,
                       std::function<void()> copy) {
        on_accepted(button, [this, field, number, prime = std::move(prime), copy = std::move(copy)] {
            // Puts what is typed on the screen into ARC7 first, so the picker starts from the
            // current entry and the RESET at the end does not bring back an older value.
            UPDATE();
            // The event waits in the queue until this handler has returned. By then the pick is in
            // the field, so its checks see the new code although the event is posted before the
            // picker runs.
            if (field) window().post(rt::event::Accepted, number_of(field));
            prime();
            if (RUN(number, suite::SelectRecord) == suite::RequestCompleted) copy();
            RESET(0);
            return Check::ok();
        });
    }

    // ---- field checks ----

    Check refused_code() {
        ARC7.CustID = "";
        return Check::refuse(kCodeMessage, "Warning: Customer ID", kCustID);
    }

    Check code_accepted() {
        std::string code(rt::clip(ARC7.CustID.view()));
        // A drawn code is not typed by the user, so the character checks are skipped. The
        // apostrophe is tested here and the other characters by the database procedure, where 1
        // means refused. If that call fails, the error is shown and the code is let through this
        // check.
        if (!auto_code_) {
            if (code.find('\'') != std::string::npos) return refused_code();
            suite::SqlReply q({"DecimalResult"});
            if (q.call("DBA.QZ_CheckPunctuation", {rt::Value::from_text(code)})) {
                q.next();
                if (DUM.DecimalResult == rt::Decimal(1)) return refused_code();
            } else {
                file_error();
            }
        }
        if (in_accept_all()) return Check::ok();
        if (code != last_code_ && !blocked_ar()) {
            std::string parent(rt::clip(ARC7.ParentID.view()));
            // Lets the parent follow the code while the customer is its own parent. With C1
            // renamed to C2, a parent of C1 becomes C2, while a parent of P9 stays. While
            // inserting, any parent is replaced. last_code_ must still hold the previous code
            // here, so it is updated afterwards.
            if (inserting() || parent.empty() || parent == last_code_) own_parent();
        }
        last_code_ = code;
        return Check::ok();
    }

    Check name_accepted() {
        // When the parent's code equals the customer's own, the parent name on screen is this same
        // name and has to change with it.
        if (!in_accept_all() && ARC7.ParentID.trimmed() == ARC7.CustID.trimmed())
            parent_name_ = ARC7.CustName.str();
        return Check::ok();
    }

    // Keeps the rule that a customer blocked for AR is not its own parent, and that one not
    // blocked always has a parent. Setting the flag removes the customer's own code from the
    // parent field; clearing it fills a blank parent with that code. A parent naming another
    // customer is kept both ways. A new customer's parent field is open only while the flag is
    // set.
    Check block_ar_accepted() {
        if (in_accept_all()) return Check::ok();
        bool own = ARC7.ParentID.trimmed() == ARC7.CustID.trimmed();
        if (inserting()) {
            if (blocked_ar()) {
                if (own) clear_parent();
                parent_enabled(true);
            } else {
                if (ARC7.ParentID.trimmed().empty()) own_parent();
                parent_enabled(false);
            }
        } else {
            parent_enabled(true);
            if (blocked_ar() && own) clear_parent();
            if (!blocked_ar() && ARC7.ParentID.trimmed().empty()) own_parent();
        }
        return Check::ok();
    }

    Check credit_option_accepted() {
        if (in_accept_all()) return Check::ok();
        bool days = ARC7.ConsiderOverdueDays_ == 1;
        c(kCreditDaysGroup).hide(!days);
        // The days are hidden when this option is off, so a number left there would be saved
        // without the user seeing it.
        if (!days) ARC7.CreditDays = 0;
        return Check::ok();
    }

    Check tax_code_accepted() {
        if (in_accept_all()) return Check::ok();
        std::string code(rt::clip(ARC7.InvTaxCode.view()));
        // Exactly two characters, '0' and then '1' to '9': "07" passes, while "00", "10", "7" and
        // a blank are refused. The field is emptied before the message.
        if (code.size() == 2 && code[0] == '0' && code[1] >= '1' && code[1] <= '9') return Check::ok();
        ARC7.InvTaxCode = "";
        return Check::refuse("Must be between '01' and '09'", "Warning", kInvTaxCode);
    }

    // An unknown or blank code is cleared together with its name, and the cursor stays in the
    // field. A known one rereads the rights, since the record they are applied to has changed.
    Check sales_rep_typed() {
        if (in_accept_all()) return Check::ok();
        if (!fetch_rep(ARC7.SalesRepID.view())) {
            sales_rep_name_ = "";
            ARC7.SalesRepID = "";
            return Check::back_to(kSalesRep);
        }
        sales_rep_name_ = ARS5.Name_.str();
        reapply_rights();
        return Check::ok();
    }

    Check sales_rep_after() {
        // In the pass over all fields sales_rep_typed has checked nothing, so an unknown code
        // first shows up here and opens the picker. Cancelling it returns to the field, which also
        // stops the pass from going through.
        if (!fetch_rep(ARC7.SalesRepID.view())) {
            ARS5.SalesRepID = ARC7.SalesRepID;
            if (RUN(kSalesRepPicker, suite::SelectRecord) != suite::RequestCompleted)
                return Check::back_to(kSalesRep);
            ARC7.SalesRepID = ARS5.SalesRepID;
            sales_rep_name_ = ARS5.Name_.str();
        }
        RESET(0);
        if (ARCUSTOMER.access().validate_field(30) != af::Level::Benign) return Check::back_to(kSalesRep);
        return Check::ok();
    }

    Check collector_accepted() {
        if (!in_accept_all()) {
            if (!fetch_collector(ARC7.CollectorID.view())) {
                collector_name_ = "";
                ARC7.CollectorID = "";
                return Check::back_to(kCollector);
            }
            collector_name_ = ARCL.Name_.str();
            reapply_rights();
        }
        // Reached with a blank code only in the pass, since the block above sends a blank back to
        // the field. It lets an entry that is not marked as required go by; ok_checks still
        // insists on a collector.
        if (ARC7.CollectorID.trimmed().empty() && !c(kCollector).required()) {
            RESET(0);
            return Check::ok();
        }
        if (!fetch_collector(ARC7.CollectorID.view())) {
            if (RUN(kCollectorPicker, suite::SelectRecord) != suite::RequestCompleted)
                return Check::back_to(kCollector);
            ARC7.CollectorID = ARCL.CollectorID;
            collector_name_ = ARCL.Name_.str();
        }
        RESET(0);
        return Check::ok();
    }

    // Outside the pass an unknown code is cleared at once. In the pass it opens the picker
    // instead, unless the code is blank and the entry is not required.
    Check form_set_accepted() {
        if (!in_accept_all()) {
            QZFS.FormSetID = ARC7.FormSetID;
            if (ARC7.FormSetID.trimmed().empty() || !QZFORMSET.fetch("QZFORMSET")) {
                QZFS.Description = "";
                // Blanks the customer's field but leaves the typed code in QZFS. The test below
                // reads QZFS for that reason: in ARC7 a wrong code and a blank one would now look
                // the same.
                ARC7.FormSetID = "";
                // A blank form set is allowed; only a code that names none goes back.
                if (!rt::clip(QZFS.FormSetID.view()).empty()) return Check::back_to(kFormSet);
            }
        }
        reapply_rights();
        if (ARC7.FormSetID.trimmed().empty() && !c(kFormSet).required()) {
            RESET(0);
            return Check::ok();
        }
        QZFS.FormSetID = ARC7.FormSetID;
        if (!QZFORMSET.fetch("QZFORMSET")) {
            if (RUN(kFormSetPicker, suite::SelectRecord) != suite::RequestCompleted)
                return Check::back_to(kFormSet);
            ARC7.FormSetID = QZFS.FormSetID;
        }
        RESET(0);
        return Check::ok();
    }

    // A parent is valid when it exists, is not blocked for AR and its group A
    // lies in the login's range.
    bool valid_parent(std::string_view id) {
        // fetch_parent has to come first, because the other conditions read the row it leaves in
        // ARC.
        return fetch_parent(id) && ARC.BlockAR_ != 1 && ARC.GroupA_ID >= Glo::FromCustGroup().get() &&
               ARC.GroupA_ID <= Glo::ToCustGroup().get();
    }

    Check parent_accepted() {
        if (in_accept_all()) {
            reapply_rights();
            return Check::ok();
        }
        std::string parent(rt::clip(ARC7.ParentID.view()));
        Check result = Check::ok();
        // The customer's own opening code counts as no separate parent. If C1 has been renamed to
        // C2 on screen and C1 is entered as the parent, a customer not blocked for AR gets C2
        // through own_parent. A blocked one must name another customer, so its field is cleared
        // and kept active.
        if (!valid_parent(parent) || parent == opening_code_) {
            if (blocked_ar()) {
                clear_parent();
                result = Check::back_to(kParent);
            } else {
                own_parent();
            }
        } else {
            parent_name_ = ARC.CustName.str();
        }
        reapply_rights();
        return result;
    }

    Check area_accepted() {
        if (!in_accept_all()) {
            ARA5.AreaID = ARC7.AreaID;
            // With areas kept by entity it is not enough that the area exists: it must also have a
            // row for the current entity. Either failure clears the code and its description.
            if (!ARAREAE.fetch("KEY1") || (area_by_entity_ && !area_in_entity())) {
                ARC7.AreaID = "";
                ARA5.Description = "";
                return Check::back_to(kArea);
            }
        }
        reapply_rights();
        if (ARCUSTOMER.access().validate_field(25) != af::Level::Benign) return Check::back_to(kArea);
        return Check::ok();
    }

    Check extra_field_accepted(int n) {
        if (in_accept_all()) return Check::ok();
        rt::CSTRING<11>& f = extra_field(n);
        std::string code(rt::clip(f.view()));
        // Without checking, whatever text was typed is accepted. With it, the code must lie in the
        // range configured for this field and also exist under its type, so a code known for field
        // 1 does not pass for field 2.
        bool ok = !extra_checked_[n];
        if (!ok) {
            codes::TextRange range = codes::extra_field_range(static_cast<rt::SHORT>(n + 1));
            ARCC1.ExtFieldsType = static_cast<rt::SHORT>(n + 1);
            ARCC1.ID = code;
            ok = range.holds(code) && ARCUSTEXTFIELDS.fetch("KEY1");
        }
        if (ok) {
            reapply_rights();
            return Check::ok();
        }
        // f is a reference to the record's field, so this empties the customer's value and not a
        // copy.
        f = "";
        return Check::back_to(kExtraField[n]);
    }

    // Used both when the member flag is cleared and by ok_checks, so a customer who is not a
    // member is not saved with an old number or personal data that the hidden group no longer
    // shows. Gender goes back to 1, not to 0.
    static void clear_member_fields() {
        ARC7.POSMemberNo = "";
        ARC7.PersonalID = "";
        ARC7.DateOfBirth = 0;
        ARC7.Gender = 1;
    }

    Check member_accepted() {
        c(kGroupPos).hide(ARC7.POSMember_ != 1);
        RESET(0);
        if (!in_accept_all() && ARC7.POSMember_ != 1) clear_member_fields();
        return Check::ok();
    }

    // Looks for the number on any other customer. If A1 holds 500, entering 500 on B2 gives 1 and
    // is refused, while accepting it again on A1 gives 0 because the customer's own code is
    // excluded. A failed query sends the user back and does not let the number through unchecked.
    Check member_no_accepted() {
        if (in_accept_all()) return Check::ok();
        suite::SqlReply q;
        if (!q.send("SELECT CASE WHEN EXISTS (SELECT 1 FROM DBA.ARCustomer WHERE POSMemberNo = ? AND CustID "
                    "<> ?) "
                    "THEN 1 ELSE 0 END",
                    {text(ARC7.POSMemberNo.view()), text(ARC7.CustID.view())})) {
            rt::stop(af::FILEERROR());
            return Check::back_to(kPosMemberNo);
        }
        q.next();
        if (DUM.LongResult != 1) return Check::ok();
        ARC7.POSMemberNo = "";
        return Check::refuse("There is another customer had used this member no!", "Warning", kPosMemberNo,
                             rt::Icon::Information);
    }

    Check invoice_option_follows() {
        bool single = ARC7.InvoiceOption == 1;
        // The other two starting dates are disabled for option 1, so a value of 2 or 3 chosen
        // earlier has to be reset; the user could not change it any more.
        if (single) ARC7.TOPFromDate = 1;
        c(kTopFromRadio2).disable(single);
        c(kTopFromRadio3).disable(single);
        c(kTopTypeRadio1)
            .set_text(ARC7.InvoiceOption == 2 ? "From TOP of Latest Shipment" : "From TOP Shipment");
        return Check::ok();
    }

    Check top_type_follows() {
        bool days = ARC7.TOPType == 2;
        for (const char* u : {kTopText, kTopDays, kTopDaysText}) c(u).hide(!days);
        // Only type 2 uses a number of days. For another type the entry is hidden and its value
        // cleared, so no unseen number is saved.
        if (!days) ARC7.TOPDays = 0;
        return Check::ok();
    }

    // ---- buttons ----

    Check save_as_default() {
        // Brings the screen into ARC7 before the values are read. The values are stored under the
        // sections and keys of default_sections(), which have to agree with those
        // prime_new_customer reads, or a saved default would not come back. The customer itself is
        // not written here.
        UPDATE();
        for (const DefaultSection& s : default_sections())
            for (const DefaultKey& k : s.keys)
                store_default(s.name, k.key, suite::remembered_form(ARCUSTOMER.get(k.field)));
        return Check::ok();
    }

    // The question is answered No by default, because the procedure changes data in the database
    // at once and does not wait for OK. The position is read again even after a failed call, so
    // the screen shows what the database holds.
    Check update_gps() {
        UPDATE();
        if (rt::message("Are you sure to update GPS data?", "update", rt::Icon::Question,
                        rt::Button::Yes | rt::Button::No, rt::Button::No) == rt::Button::No)
            return Check::ok();
        suite::SqlReply q;
        if (!q.call_no_result("DBA.AR_UpdateGPSFromLastTrans", {text(ARC7.CustID.view())})) file_error();
        read_gps();
        return Check::ok();
    }

    // ---- OK ----

    Check ok_checks() {
        // The checks run from the groups to the parent, and the first failure puts the cursor in
        // its field. Drawing a new code is left until nearly the end, so a form sent back for a
        // missing area or collector has not asked for a number yet.
        ARTABLENAMES.access().clear();
        ART.ID = 1;
        if (ARTABLENAMES.fetch("KEY1")) {
            const rt::CSTRING<26>* names[4] = {&ART.GROUPA, &ART.GROUPB, &ART.GROUPC, &ART.GROUPD};
            const rt::LONG groups[4] = {ARC7.GroupA_ID, ARC7.GroupB_ID, ARC7.GroupC_ID, ARC7.GroupD_ID};
            for (int i = 0; i < 4; ++i)
                if (!names[i]->trimmed().empty() && !group_shown(i, groups[i]))
                    return Check::back_to(kGroupList[i]);
        }
        if (ARC7.GL_GroupID.trimmed().empty()) return Check::back_to(kGLGroupList);
        if (ARC7.POSMember_ == 1) {
            if (ARC7.POSMemberNo.trimmed().empty())
                return Check::refuse("Membership code cannot blank!", "Warning", kPosMemberNo,
                                     rt::Icon::Information);
        } else {
            clear_member_fields();
        }
        if (ARC7.SalesRepID.trimmed().empty()) return Check::back_to(kSalesRep);
        if (ARC7.CollectorID.trimmed().empty()) return Check::back_to(kCollector);
        // A customer who is its own parent needs no lookup, and a new one could not be found in
        // the table yet. Any other parent must exist and not be blocked. If it fails, a new
        // customer not blocked for AR becomes its own parent without a message; in other cases the
        // user has to correct the field.
        if (use_parent_ && ARC7.ParentID.trimmed() != ARC7.CustID.trimmed()) {
            if (!fetch_parent(ARC7.ParentID.view()) || ARC.BlockAR_ == 1) {
                if (inserting() && !blocked_ar())
                    own_parent();
                else
                    return Check::back_to(kParent);
            }
        }
        if (ARC7.AreaID.trimmed().empty()) return Check::back_to(kArea);
        if (auto_code_ && inserting()) {
            Check drawn = draw_code();
            if (!drawn.passed) return drawn;
        } else if (ARC7.CustID.trimmed().empty()) {
            return Check::back_to(kCustID);
        }
        // Catches what the comparison above lets through: with automatic numbering a new
        // customer's code and parent can both be blank there, and so count as equal. After the
        // code is drawn, a customer blocked for AR still has no parent and goes back to the field.
        if (use_parent_ && ARC7.ParentID.trimmed().empty()) return Check::back_to(kParent);
        return Check::ok();
    }

    // The drop list of dimension i shows a group: the customer's group is one it offers.
    bool group_shown(int i, rt::LONG group) {
        // The group must exist and lie within the bounds of its pair: for group B, i is 1 and the
        // bounds are ranges_[2] and ranges_[3]. This also refuses an old group that has since
        // fallen outside the entity's range. 0 means none was chosen.
        if (group == 0) return false;
        const af::TableBase* tables[4] = {&ARCUSTOMERGROUPA, &ARCUSTOMERGROUPB, &ARCUSTOMERGROUPC,
                                          &ARCUSTOMERGROUPD};
        const char* fields[4] = {"GroupA_ID", "GroupB_ID", "GroupC_ID", "GroupD_ID"};
        tables[i]->access().set_field(fields[i], rt::Value::from_int(group));
        return tables[i]->fetch("KEY1") && group >= ranges_[2 * i] && group <= ranges_[2 * i + 1];
    }

    Check draw_code() {
        // The procedure takes its arguments by position. Nine values and the four group captions
        // make 13, and blanks fill them up to 21, so a new argument must go in its right place and
        // not simply at the end of this list.
        std::vector<rt::Value> args{rt::Value::from_text("ARCustomer"),
                                    text(Glo::CurrentEntityID().get().str()),
                                    text(Glo::CurrentSiteID().get().str()),
                                    text(ARC7.CustName.view()),
                                    text(ARC7.AreaID.view()),
                                    rt::Value::from_text(std::to_string(ARC7.GroupA_ID)),
                                    rt::Value::from_text(std::to_string(ARC7.GroupB_ID)),
                                    rt::Value::from_text(std::to_string(ARC7.GroupC_ID)),
                                    rt::Value::from_text(std::to_string(ARC7.GroupD_ID))};
        for (int i = 0; i < 4; ++i) args.push_back(rt::Value::from_text(group_names_[i]));
        while (args.size() < 21) args.push_back(rt::Value::from_text(""));
        suite::SqlReply q({"TextResult"});
        if (!q.call("DBA.QZGetNewMasterID", args)) {
            file_error();
            return Check::back_to(kCustID);
        }
        q.next();
        std::string reply(rt::clip(DUM.TextResult.view()));
        if (reply.size() > 50) reply.resize(50);
        // A code may have at most 10 characters: one of 10 is accepted, one of 11 is refused. The
        // reply is cut to 50 first, which keeps the message short. Trying again would not help
        // while the numbering format is wrong, so OK is disabled and the cursor goes to Cancel.
        if (reply.size() > 10) {
            c(kOK).disable();
            return Check::refuse(
                "Length of Automatic CustomerID [" + reply +
                    "] cannot more than 10 digit, please check setting automatic numbering format",
                "File Error", kCancel, rt::Icon::Hand);
        }
        ARC7.CustID = reply;
        // The parent could not be set to the customer's own code before that code existed. A
        // customer blocked for AR keeps the parent the user chose.
        if (!blocked_ar()) ARC7.ParentID = reply;
        return Check::ok();
    }

    // ---- the save ----

    Check failed(const std::string& message) {
        // The message is only stored here, and TAKEWINDOWEVENT shows it later; a box opened now
        // would hold the transaction open until the user answered it. The empty name means that no
        // field is at fault.
        failed_ = message;
        return Check::back_to({});
    }

    // Uses the values from the opening of the form, not those in ARC7, because the stored pair
    // still has the old representative and code. If there is no such pair, the DELETE removes
    // nothing and the save goes on.
    Check before_save() {
        if (request != suite::ChangeRecord) return Check::ok();
        ARC7.Changed_by = login();
        // The pair as the form opened goes; the write carries the other rows
        // to a new code and the current pair is written after it.
        try {
            af::connection().execute(
                "DELETE FROM DBA.ARCustSalesRep WHERE SalesRepID = ? AND CustID = ?",
                {rt::Value::from_text(opening_rep_), rt::Value::from_text(opening_code_)});
        } catch (const db::DbError& e) {
            return failed(e.driver_message().empty() ? e.what() : e.driver_message());
        }
        return Check::ok();
    }

    // Counts first because the pair may be there already, for instance when the new main
    // representative was entered earlier in the list of representatives. A second insert would
    // then repeat the row. A count that returns no value is treated as 0.
    Check mirror_sales_rep() {
        rt::Value rep = text(ARC7.SalesRepID.view()), cust = text(ARC7.CustID.view());
        try {
            auto n = af::connection().query_value(
                "SELECT COUNT(*) FROM DBA.ARCustSalesRep WHERE SalesRepID = ? AND CustID = ?", {rep, cust});
            if (!n || n->as_int() == 0)
                af::connection().execute("INSERT INTO DBA.ARCustSalesRep (SalesRepID, CustID) VALUES (?, ?)",
                                         {rep, cust});
        } catch (const db::DbError& e) {
            return failed(e.driver_message().empty() ? e.what() : e.driver_message());
        }
        return Check::ok();
    }

    // True only for a new customer whose code the database will draw; opened() clears it for
    // existing ones.
    bool auto_code_ = false;
    bool has_names_ = false;
    bool use_parent_ = false, multi_rep_ = false, rep_by_term_ = false, limit_by_term_ = false;
    bool area_by_entity_ = false;
    bool extra_checked_[4] = {};
    std::string group_names_[4];
    // The opening values stay fixed while the form is open and identify the stored rows.
    // last_code_ moves with each accepted code, so that code_accepted can tell whether the parent
    // still equals the previous one.
    std::string opening_code_, last_code_, opening_rep_;
    std::string failed_;
    rt::CSTRING<51> gps_long_, gps_lat_, parent_name_;
    rt::CSTRING<26> sales_rep_name_, collector_name_;
    rt::STRING<3> ccy1_;
    // Lower and upper bounds in turn for groups A to D. The drop lists' filters read them through
    // the names bound in the constructor, so the array must live as long as the form.
    rt::LONG ranges_[8] = {};
    af::FileDropClass drops_[11];
    ChildList children_[std::size(kChildren)];
    suite::VXMLOCMANAGER locator_;
};

}  // namespace

// Builds a new form for each call, so settings and opening values are read afresh and nothing
// carries over from the customer edited before.
void FARCustomer() {
    CustomerForm form;
    form.run();
}

}  // namespace debko
