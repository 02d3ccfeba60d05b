// fARGLGroupDtl2.cpp: the form that keeps the accounts of one GL integration group in one entity.
// Opened by the Insert, Change and Delete actions of TARGLGroupDtl; opens SelectGLCOA3.
// Writes ARGLGROUPDTL: open accounts of the row's entity with SystemAcc_ 2.
#include <array>
#include <string>
#include <vector>

#include "appframe/filedrop.h"
#include "debko/dict/procedures.h"
#include "debko/dict/tables.h"
#include "debko/frame/settings.h"
#include "runtime/numtext.h"
#include "suite/config.h"
#include "suite/form_procedure.h"
#include "suite/request.h"
#include "suite/sqltext.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {

// Which rows the form shows follows the setup and the journal switch.
enum class Row {
    Always,        // always shown and checked
    CustomerDiff,  // only with "UseAltSalesJournal" and sales accounts kept
    Sales,         // tab "Sales"
    SalesTemp,     // tab "Sales", in a box of its own
    Discount,      // tab "Discount"
    DiscountTemp,  // tab "Discount", in a box of its own
    Never,         // never shown; their stored values are kept
};

// The field name does double duty: field_value() and set_field() pass it to the ARGLGROUPDTL
// access object, and entry_of(), button_of() and display_of() build the row's control names from
// it. A name changed here must therefore still be a field of that table, and must also be changed
// in make_window().
struct Account {
    const char* field;  // of ARGLGROUPDTL
    const char* prompt;
    Row row;
    rt::SHORT picker_arg;  // what SelectGLCOA3 is given (it does not read it)
};

// In window order, the order of the accept-all pass.
constexpr std::array<Account, 17> kAccounts{{
    {"AR_Acc", "Account Receivable:", Row::Always, 1},
    {"AR_TEMPACC", "Temporary Account:", Row::Always, 1},
    {"AR_DEFERREDPMT", "Deferred Payment:", Row::Always, 1},
    {"CUSTOMERDIFFACC", "Customer Difference Acc:", Row::CustomerDiff, 0},
    {"Sales_Acc", "Sales Acc:", Row::Sales, 0},
    {"SALES_TEMPACC", "Sales Temp Acc:", Row::SalesTemp, 0},
    {"SalesReturn_Acc", "Sales Return Acc:", Row::Sales, 0},
    {"SALESRETURN_TEMPACC", "Sales Return Temp Acc:", Row::SalesTemp, 0},
    {"ITEMDISC_ACC", "Item Discount Acc:", Row::Discount, 0},
    {"INVOICEDISC_ACC", "Invoice Discount Acc:", Row::Discount, 0},
    {"ITEMDISC_TEMPACC", "Item Disc Temp Acc:", Row::DiscountTemp, 0},
    {"INVOICEDISC_TEMPACC", "Invoice Discount Temporary Acc:", Row::DiscountTemp, 0},
    {"VAT", "Tax Account:", Row::Always, 1},
    {"AP_PMTSUSPACC", "AR Pmt Susp Acc:", Row::Never, 1},
    {"AP_UNREALIZED", "Unrealized Forex Gain/Loss:", Row::Always, 1},
    {"AR_REALIZED", "Realized Forex Gain/Loss:", Row::Always, 1},
    {"AR_ADVANCE", "Advance Account:", Row::Never, 1},
}};

constexpr const char* kEntity = "?ARG22:EntityID";
constexpr const char* kId = "?ARG22:ID";
// These two are the numbers under which the pickers are registered and called by RUN, not the
// arguments themselves. An account with picker_arg 1 runs number 1, which calls SelectGLCOA3(1);
// one with picker_arg 0 runs number 2, which calls SelectGLCOA3(0).
constexpr int kPickerArg1 = 1;  // SelectGLCOA3(1)
constexpr int kPickerArg0 = 2;  // SelectGLCOA3(0)

// For "AR_Acc" the three helpers give "?Loc:AR_Acc", "?Lookup:AR_Acc" and "?Desc:AR_Acc". The
// window and the handlers both go through them, so the names cannot drift apart.
std::string entry_of(const Account& a) {
    return std::string("?Loc:") + a.field;
}
std::string button_of(const Account& a) {
    return std::string("?Lookup:") + a.field;
}
std::string display_of(const Account& a) {
    return std::string("?Desc:") + a.field;
}

std::vector<rt::ControlDef> row_of(std::string_view field) {
    for (const auto& a : kAccounts)
        if (field == a.field) {
            auto entry = rt::entry(entry_of(a), "@s100");
            if (a.row == Row::CustomerDiff)
                entry = std::move(entry).tip("Account Customer Difference, lookup ke GLCOA");
            return {rt::prompt(a.prompt, std::string("?Prompt:") + a.field), std::move(entry),
                    rt::button(button_of(a), "..."), rt::string(display_of(a), "@s200")};
        }
    // A field name that is not in kAccounts adds no controls and raises no error here, so a
    // misspelt name in make_window() shows up only as an absent row.
    return {};
}

std::vector<rt::ControlDef> rows_of(std::initializer_list<std::string_view> fields,
                                    std::vector<rt::ControlDef> first = {}) {
    for (auto f : fields)
        for (auto& c : row_of(f)) first.push_back(std::move(c));
    return first;
}

// The box exists so that opened() can hide a whole row by one name, and hidden_row() then finds
// the row hidden through its parent.
rt::ControlDef box(std::string use, std::string_view field) {
    return rt::group(std::move(use), "", row_of(field));
}

// Each field of kAccounts has to be placed exactly once: the constructor binds an entry and a
// display for all of them, including the rows that are never shown.
rt::WindowDef make_window() {
    std::vector<rt::ControlDef> sales = rows_of({"Sales_Acc"});
    sales.push_back(box("?Box:SalesTemp", "SALES_TEMPACC"));
    for (auto& c : row_of("SalesReturn_Acc")) sales.push_back(std::move(c));
    sales.push_back(box("?Box:SalesReturnTemp", "SALESRETURN_TEMPACC"));
    std::vector<rt::ControlDef> discount = rows_of({"ITEMDISC_ACC", "INVOICEDISC_ACC"});
    discount.push_back(box("?Box:ItemDiscTemp", "ITEMDISC_TEMPACC"));
    discount.push_back(box("?Box:InvoiceDiscTemp", "INVOICEDISC_TEMPACC"));
    return rt::WindowDef{
        .label = "P1$FORMWINDOW",
        .caption = "AR GL Group Accounts",
        .controls = {
            rt::sheet("?CurrentTab",
                      {rt::tab("Account Receivable",
                               rows_of({"AR_Acc", "AR_TEMPACC", "AR_DEFERREDPMT", "CUSTOMERDIFFACC"},
                                       {rt::prompt("ID:"), rt::entry(kId, "@s10"), rt::prompt("Entity ID:"),
                                        rt::drop_list(kEntity, "200L(2)|M~Description~@s50@")})),
                       rt::tab("Sales", std::move(sales), "?Tab:Sales"),
                       rt::tab("Discount", std::move(discount), "?Tab:Discount"),
                       rt::tab("Tax", rows_of({"VAT", "AP_PMTSUSPACC"})),
                       rt::tab("Forex Gain/Loss", rows_of({"AP_UNREALIZED", "AR_REALIZED", "AR_ADVANCE"}))}),
            rt::button("?OK", "OK"), rt::button("?Cancel", "Cancel"), rt::button("?Help", "Help").hidden()}};
}

// Built during static initialisation; kAccounts is constexpr and so already has its values when
// make_window() reads it.
const rt::WindowDef kWindow = make_window();

const suite::FormWindow kForm{
    .window = &kWindow, .table = &ARGLGROUPDTL, .tables = {&ARGLGROUP, &QZENTITY, &QZSETUP, &GLCOA}};

class GroupAccountsForm : public suite::FormProcedure {
  public:
    GroupAccountsForm() : FormProcedure(kForm, "fARGLGroupDtl2") {
        rt::Window& w = window();
        // The index i ties everything together: kAccounts[i], codes_[i] and descriptions_[i]
        // belong to the same row. The handlers capture i by value because they run long after the
        // loop has ended.
        for (size_t i = 0; i < kAccounts.size(); ++i) {
            const Account& a = kAccounts[i];
            w.bind(entry_of(a), &codes_[i]);
            w.bind(display_of(a), &descriptions_[i]);
            on_accepted(
                entry_of(a), [this, i] { return check_account(i); }, af::Phase::After, af::InPass::Yes);
            on_accepted(button_of(a), [this, i] { return pick_account(i); });
        }
        on_accepted(
            kId, [] { return check_group_id(); }, af::Phase::After, af::InPass::Yes);
        // The pass takes only the fields of the tab in front; the others are checked first.
        on_ok([this] { return check_all(); });
        on_open([this](FormProcedure&) { opened(); });
        picker(kPickerArg1, [] { SelectGLCOA3(1); });
        picker(kPickerArg0, [] { SelectGLCOA3(0); });

        entity_.INIT(w.number_of(kEntity), QZENTITY);
        entity_.SETORDER("QZE:KEY1");
        entity_.ADDFIELD("QZE:Description");
        entity_.ADDUPDATEFIELD("QZE:EntityID", &ARG22.EntityID);
        ADDITEM(entity_);
    }

    // The event is handled first, so that lock_entity() judges the codes as the event left them.
    // During the accept-all pass the lock is left alone.
    int TAKEEVENT() override {
        int r = FormProcedure::TAKEEVENT();
        if (!in_accept_all()) lock_entity();
        return r;
    }

  private:
    rt::Control& entry(size_t i) { return window()[entry_of(kAccounts[i])]; }

    // The control or a box or tab holding it is hidden.
    bool hidden_row(size_t i) {
        rt::Window& w = window();
        // Climbs from the entry through its parents until a control has parent number 0.
        // SALES_TEMPACC, for example, counts as hidden when either "?Box:SalesTemp" or
        // "?Tab:Sales" is hidden.
        for (const rt::Control* c = &entry(i); c; c = c->parent() ? &w.control(c->parent()) : nullptr)
            if (c->hidden()) return true;
        return false;
    }

    rt::Value field_value(size_t i) { return ARGLGROUPDTL.access().get(kAccounts[i].field); }
    // The table stores the account's COAID, while the user types and sees its Code; 0 stands for
    // no account.
    void set_field(size_t i, rt::LONG coaid) {
        ARGLGROUPDTL.access().set_field(kAccounts[i].field, rt::Value::from_int(coaid));
    }

    void opened() {
        // The form works for the group in the ARG buffer, so that record must be current before
        // the form is opened.
        ARG22.ID = ARG.ID;
        if (request != suite::InsertRecord)
            for (size_t i = 0; i < kAccounts.size(); ++i) {
                GLCOA.clear();
                GLC7.COAID = static_cast<rt::LONG>(field_value(i).as_int());
                // A stored 0, or a COAID no longer found in GLCOA, leaves the code and description
                // of that row blank.
                if (GLC7.COAID != 0 && GLCOA.fetch("KEY1")) {
                    codes_[i] = GLC7.Code;
                    descriptions_[i] = GLC7.LongDesc;
                }
            }
        QZSETUP.clear();
        QZS.ID = 1;
        // If the setup row cannot be fetched, no_sales is false and the sales and discount tabs
        // stay visible.
        bool no_sales = QZSETUP.fetch("KEY1") && QZS.NoARSalesAccounts == 1;
        bool alt_journal = rt::text_to_int(suite::GETCONFIG("UseAltSalesJournal", "G", "G", "0")) != 0;
        rt::Window& w = window();
        w["?Tab:Sales"].hide(no_sales);
        w["?Tab:Discount"].hide(no_sales);
        // With sales accounts kept and the journal switch off, the four boxes show and the
        // customer difference row is hidden. With the switch on it is the other way round. Without
        // sales accounts both are hidden, along with the two tabs.
        bool temp_boxes = !no_sales && !alt_journal;
        for (const char* b :
             {"?Box:SalesTemp", "?Box:SalesReturnTemp", "?Box:ItemDiscTemp", "?Box:InvoiceDiscTemp"})
            w[b].hide(!temp_boxes);
        for (size_t i = 0; i < kAccounts.size(); ++i) {
            const Account& a = kAccounts[i];
            bool hide = a.row == Row::Never || (a.row == Row::CustomerDiff && (no_sales || !alt_journal));
            if (!hide) continue;
            for (const std::string& use :
                 {std::string("?Prompt:") + a.field, entry_of(a), button_of(a), display_of(a)})
                w[use].hide();
        }
        // This picks the row by position: it is AR_ADVANCE as long as that stays last in
        // kAccounts. An account appended to the table would be disabled in its place.
        w[entry_of(kAccounts.back())].disable();
    }

    // The entity is chosen before the first account and changed only once all are empty again.
    void lock_entity() {
        bool empty = true;
        for (size_t i = 0; i < kAccounts.size(); ++i)
            if (std::string_view(kAccounts[i].field) != "VAT" && !codes_[i].trimmed().empty()) empty = false;
        rt::Control& drop = window()[kEntity];
        drop.disable(!empty);
    }

    static suite::Check check_group_id() {
        suite::SqlReply q;
        // The count comes back in DUM.LongResult. A query that fails is treated like an unknown ID
        // and sends the user back to the field.
        if (q.send("SELECT COUNT(*) FROM DBA.ARGLGROUP WHERE ID = ?", {rt::Value(ARG22.ID.str())}) &&
            q.next() && DUM.LongResult > 0)
            return suite::Check::ok();
        return suite::Check::back_to(kId);
    }

    suite::Check check_account(size_t i) {
        const Account& a = kAccounts[i];
        // A row the user cannot see must not stop the save, so a hidden one passes unchecked and
        // its field keeps its value. With the sales tabs hidden, for instance, Sales_Acc may stay
        // 0.
        if (hidden_row(i) && a.row != Row::Never) return suite::Check::ok();
        if (a.row == Row::Never) return look_up_kept(i);
        ARG22.ID = ARG.ID;
        std::string code = codes_[i].str();
        GLCOA.clear();
        GLC7.Code = code;
        // A blank code fails this test too, which makes each visible account mandatory. The
        // account must also exist, be unblocked, belong to the chosen entity and have SystemAcc_
        // 2, since the picker's choice is not trusted to meet these conditions.
        if (!code.empty() && GLCOA.fetch("CODE_") && GLC7.Blocked == 0 && GLC7.EntityID == ARG22.EntityID &&
            GLC7.SystemAcc_ == 2) {
            set_field(i, GLC7.COAID);
            descriptions_[i] = GLC7.LongDesc;
            return suite::Check::ok();
        }
        // A refused code is wiped together with its field and description, so that no earlier
        // COAID remains behind an entry that looks empty.
        set_field(i, 0);
        codes_[i] = "";
        descriptions_[i] = "";
        return suite::Check::back_to(entry_of(a));
    }

    // The two rows never shown: a code is only looked up; their fields keep what is stored.
    suite::Check look_up_kept(size_t i) {
        std::string code = codes_[i].str();
        if (code.empty()) return suite::Check::ok();
        GLCOA.clear();
        GLC7.Code = code;
        if (GLCOA.fetch("CODE_")) return suite::Check::ok();
        // An unknown code opens the picker, and cancelling it refuses the row. A pick changes the
        // code in memory, while the ARGLGROUPDTL field is not touched.
        if (RUN(kAccounts[i].picker_arg == 1 ? kPickerArg1 : kPickerArg0, suite::SelectRecord) !=
            suite::RequestCompleted)
            return suite::Check::back_to(entry_of(kAccounts[i]));
        codes_[i] = GLC7.Code;
        return suite::Check::ok();
    }

    suite::Check pick_account(size_t i) {
        const Account& a = kAccounts[i];
        rt::Window& w = window();
        // The check then runs on what was picked.
        if (!in_accept_all()) w.post(rt::event::Accepted, w.number_of(entry_of(a)));
        UPDATE();
        GLC7.Code = codes_[i];
        if (RUN(a.picker_arg == 1 ? kPickerArg1 : kPickerArg0, suite::SelectRecord) ==
            suite::RequestCompleted)
            codes_[i] = GLC7.Code;
        RESET(1);
        return suite::Check::ok();
    }

    // Stops at the first failure, in kAccounts order after the group ID, so the user is led to one
    // field at a time. Rows never shown are passed over, which keeps their picker from opening
    // here.
    suite::Check check_all() {
        suite::Check c = check_group_id();
        if (!c.passed) return c;
        for (size_t i = 0; i < kAccounts.size(); ++i) {
            if (kAccounts[i].row == Row::Never) continue;
            c = check_account(i);
            if (!c.passed) return c;
        }
        return suite::Check::ok();
    }

    // One slot per row of kAccounts, bound to the window by address, so the form object must stay
    // where it was built. The sizes leave one character for the terminator: 101 for "@s100" here
    // and 201 for "@s200" below.
    std::array<rt::CSTRING<101>, kAccounts.size()> codes_;
    std::array<rt::CSTRING<201>, kAccounts.size()> descriptions_;
    af::FileDropClass entity_;
};

}  // namespace

void fARGLGroupDtl2() {
    GroupAccountsForm form;
    form.run();
}

}  // namespace debko
