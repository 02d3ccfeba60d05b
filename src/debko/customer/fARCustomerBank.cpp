// fARCustomerBank.cpp: the form of one bank account of the customer in ARC7.
// Opened by the customer form's bank list for insert, change, view and delete;
// opens SelectARCABAnks. Writes ARCUSTOMERBANK and, when an account is newly
// allowed to duplicate another customer's, a line of the exception log in the
// same transaction. An account that cheque lines use keeps its bank and number.
#include <string>

#include "appframe/errors.h"
#include "appframe/filedrop.h"
#include "debko/customer/side_queries.h"
#include "debko/customer/sides.h"
#include "debko/dict/procedures.h"
#include "debko/dict/tables.h"
#include "runtime/message.h"
#include "suite/form_procedure.h"
#include "suite/globals.h"
#include "suite/request.h"
#include "suite/rights_list.h"
#include "suite/sqltext.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {

using suite::Check;

constexpr int kBankPicker = 1;

constexpr const char* kNo = "?ARCB:No";
constexpr const char* kCurrency = "?ARCB:CurrencyID";
constexpr const char* kBank = "?ARCB:BankName";
constexpr const char* kBankLookup = "?LookupBank";
constexpr const char* kBankDescription = "?LOC:BANKNAME";
constexpr const char* kAccount = "?ARCB:AccountNo";
constexpr const char* kStatus = "?ARCB:Blocked";

// The same 2 stands in the status list of the window ("Allow duplicate|#2") and as a literal in
// the duplicate query of account_rules; all three must change together.
constexpr rt::BYTE kAllowDuplicate = 2;

// The name given to with() repeats the entry in the list of rights, and the right acts on the
// status control alone.
const suite::RightsList kRights{"fARCustomerBank",
                                "Access|Restrict Status||||||||||||||||||||||||||||||",
                                {suite::with("Restrict Status").disable(kStatus).level3()}};

const rt::WindowDef kWindow{
    .label = "P1$FORMWINDOW",
    .caption = "Update the Customer Bank File",
    .controls = {
        rt::sheet("?CurrentTab",
                  {rt::tab("General",
                           {rt::prompt("No:", "?ARCB:No:Prompt"), rt::entry(kNo, "@n-7"),
                            rt::prompt("Currency ID:", "?ARCB:CurrencyID:Prompt"),
                            rt::drop_list(kCurrency, "20L(2)|M~Currency ID~@s3@"),
                            rt::prompt("Bank Name:", "?ARCB:BankName:Prompt"), rt::entry(kBank, "@s50"),
                            rt::button(kBankLookup, "..."), rt::string(kBankDescription, "@s41"),
                            rt::prompt("Bank Address:", "?ARCB:BankAddress:Prompt"),
                            rt::entry("?ARCB:BankAddress", "@s100"),
                            rt::prompt("Account Holder:", "?ARCB:AccountHolder:Prompt"),
                            rt::entry("?ARCB:AccountHolder", "@s50"),
                            rt::prompt("Account No:", "?ARCB:AccountNo:Prompt"), rt::entry(kAccount, "@s50"),
                            rt::prompt("Remarks:", "?ARCB:Remarks:Prompt"),
                            rt::entry("?ARCB:Remarks", "@s50"), rt::prompt("Status:", "?ARCB:Blocked:Prompt"),
                            rt::drop_list(kStatus, "", "Normal|#0|Blocked|#1|Allow duplicate|#2")})}),
        rt::button("?OK", "OK"), rt::button("?Cancel", "Cancel"), rt::button("?Help", "Help")}};

const suite::FormWindow kForm{.window = &kWindow,
                              .table = &ARCUSTOMERBANK,
                              .tables = {&ARCUSTOMER, &CABANKS, &DUMMYTOTALS, &QZCURRENCY},
                              .history = {kNo, kCurrency, kBank, "?ARCB:BankAddress", "?ARCB:AccountHolder",
                                          kAccount, "?ARCB:Remarks", kStatus},
                              .cancel_action = af::CancelAction::Confirm,
                              .rights = &kRights};

// Whether cheque lines of the customer were drawn on the account; empty when
// the statement failed.
std::optional<bool> account_used(std::string_view customer, std::string_view bank, std::string_view account) {
    // Bank and account are tested as a pair, so the same number at another bank does not count as
    // used. The three text parameters bind by position and must keep the order of the question
    // marks.
    return sides::exists(
        "SELECT CASE WHEN EXISTS (SELECT 1 FROM DBA.CACheckDtl WHERE CustomerID = ? AND BankID = ? AND "
        "AccountNo = ?) THEN 1 ELSE 0 END",
        {sides::text(customer), sides::text(bank), sides::text(account)});
}

// A failed statement: the driver's message, in a box without title.
Check failed(std::string control = {}) {
    // Callers that pass a control name it as the place of the error; without one the refusal
    // points at no control.
    return Check::refuse(af::FILEERROR(), "", std::move(control), rt::Icon::Hand);
}

// Keeps the bank, account and status found at opening beside the row buffer. account_rules uses
// the first two to see whether a used account was altered, and log_allowed_duplicate uses the
// status to see whether the permission is new.
class BankForm : public suite::FormProcedure {
  public:
    BankForm() : FormProcedure(kForm, "fARCustomerBank") {
        window().bind(kBankDescription, &bank_description_);
        currency_.INIT(number_of(kCurrency), QZCURRENCY);
        currency_.SETORDER("KEY1");
        currency_.ADDFIELD("QZC:CurrencyID");
        // The code shown in the list is also the value stored, so one field serves for display and
        // for update.
        currency_.ADDUPDATEFIELD("QZC:CurrencyID", &ARCB.CurrencyID);
        ADDITEM(currency_);
        picker(kBankPicker, SelectARCABAnks);

        on_prime([] { prime_account(); });
        on_request([this] { return deletion_allowed(); });
        on_open([this](FormProcedure&) { opened(); });
        on_accepted(kBank, [this] { return bank_accepted(); });
        on_accepted(kBankLookup, [this] { return bank_lookup(); });
        // The rules hold whatever the request, for a view as well.
        add_rule(ok_button, af::Phase::Before, [this] {
            Check c = account_rules();
            return c.passed ? af::ResultGoOn : refuse(c);
        });
        // Hooked after the write because the log line describes a row that has been saved; a
        // refusal from it is still passed back to the form.
        after_write([this] { return log_allowed_duplicate(); });
    }

  protected:
    // Restoring an earlier value changes the currency field without going through the drop list,
    // so the list is reset to follow it.
    void RESTOREFIELD(int control) override {
        FormProcedure::RESTOREFIELD(control);
        if (control == number_of(kCurrency)) currency_.RESETQUEUE(0);
    }

  private:
    rt::Control& c(std::string_view use) { return window()[use]; }

    // Fills a new row from the customer in ARC7 and proposes the next number for that customer. If
    // the number cannot be read, the user sees the error and the form continues with 1.
    static void prime_account() {
        ARCB.CustID = ARC7.CustID;
        ARCB.CurrencyID = ARC7.CurrencyID;
        ARCB.Blocked = 0;
        auto next = sides::next_number("ARCustomerBank", "No", ARC7.CustID.view());
        if (!next) {
            // The key refuses a number taken meanwhile.
            rt::message(af::FILEERROR(), "", rt::Icon::Hand);
            next = 1;
        }
        ARCB.No = static_cast<rt::SHORT>(*next);
    }

    void opened() {
        // A stored row, too, shows and saves the customer's current currency.
        ARCB.CustID = ARC7.CustID;
        ARCB.CurrencyID = ARC7.CurrencyID;
        // These values serve any request other than a change. An empty old account switches off
        // the comparison in account_rules, and status 0 makes a new row saved with status 2 count
        // as newly allowed.
        opening_account_ = "";
        opening_status_ = 0;
        if (request == suite::ChangeRecord) {
            // The number identifies the row among the customer's accounts, and account_rules uses
            // it to leave the row itself out of the duplicate search.
            c(kNo).disable();
            opening_bank_ = ARCB.BankName;
            CAB.BankID = ARCB.BankName;
            // A bank code that is no longer found leaves the description alone; the stored code
            // stays in the row.
            if (CABANKS.fetch("KEY1")) bank_description_ = CAB.Description;
            auto used = account_used(ARCB.CustID.view(), ARCB.BankName.view(), ARCB.AccountNo.view());
            // A failed test only shows the error and leaves the entries open. account_rules asks
            // again before it accepts a changed bank or account.
            if (!used) rt::message(af::FILEERROR(), "", rt::Icon::Hand);
            if (used && *used)
                for (const char* use : {kBank, kBankLookup, kAccount}) c(use).disable();
            opening_account_ = ARCB.AccountNo;
            opening_status_ = ARCB.Blocked;
        }
        window().display();
    }

    // Runs the same cheque-line test as opening, but here a failed statement refuses, because a
    // deletion has no later check to fall back on.
    Check deletion_allowed() {
        if (request != suite::DeleteRecord) return Check::ok();
        auto used = account_used(ARCB.CustID.view(), ARCB.BankName.view(), ARCB.AccountNo.view());
        if (!used) return failed();
        if (*used)
            return Check::refuse("Cannot delete Bank Info whose Account No has been used in transaction.",
                                 "Warning");
        return Check::ok();
    }

    Check bank_accepted() {
        // In the OK pass the bank is not looked up again; account_rules then requires only that
        // the code is not empty.
        if (in_accept_all()) return Check::ok();
        CAB.BankID = ARCB.BankName;
        if (CABANKS.fetch("KEY1")) {
            bank_description_ = CAB.Description;
            window().display();
            return Check::ok();
        }
        // An unknown code is removed together with its description, so the two on the screen keep
        // matching.
        ARCB.BankName = "";
        bank_description_ = "";
        window().display();
        return Check::back_to(kBank);
    }

    Check bank_lookup() {
        // Moves the typed code into ARCB before it is handed to the picker through CAB.
        UPDATE();
        CAB.BankID = ARCB.BankName;
        if (RUN(kBankPicker, suite::SelectRecord) == suite::RequestCompleted) {
            ARCB.BankName = CAB.BankID;
            bank_description_ = CAB.Description;
        }
        RESET(1);
        // The posted event sends the code through bank_accepted, also after a cancelled pick.
        // Inside the OK pass nothing is posted, as bank_accepted would not check there anyway.
        if (!in_accept_all()) window().post(rt::event::Accepted, number_of(kBank));
        return Check::ok();
    }

    // Stops at the first rule that fails: the required entries first, then the queries, which need
    // a bank and an account to search for.
    Check account_rules() {
        if (request == suite::InsertRecord && ARCB.No == 0) return Check::back_to(kNo);
        if (ARCB.BankName.trimmed().empty()) return Check::back_to(kBank);
        ARCB.AccountNo = ARCB.AccountNo.str();
        window().display();
        if (ARCB.AccountNo.view().empty()) return Check::back_to(kAccount);

        // Not twice at this customer, whatever the status.
        auto twice = sides::exists(
            "SELECT CASE WHEN EXISTS (SELECT 1 FROM DBA.ARCustomerBank WHERE CustID = ? AND No <> ? AND "
            "BankName = ? AND AccountNo = ?) THEN 1 ELSE 0 END",
            {sides::text(ARCB.CustID.view()), rt::Value::from_int(ARCB.No), sides::text(ARCB.BankName.view()),
             sides::text(ARCB.AccountNo.view())});
        // The query leaves out the row's own number: saving row 2 unchanged does not find itself,
        // while row 3 with the same bank and account does refuse it.
        if (!twice) return failed(kAccount);
        if (*twice)
            return Check::refuse("This Account No has been inserted into other Bank info on this customer.",
                                 "Warning", kAccount);

        // Another customer's account only where one of the two allows duplicates.
        if (ARCB.Blocked != kAllowDuplicate) {
            // Example: customer A holds the account with status 0, so B with status 0 is refused
            // and told A's ID. If A's row has status 2 it is left out of the search, and if B's
            // own status is 2 the search is not made at all.
            suite::SqlReply q({"TextResult"});
            // COALESCE counts a row without a status as normal; a plain comparison with NULL would
            // drop it from the search. MIN picks one customer to name in the message when several
            // match.
            if (!q.send("SELECT MIN(CustID) FROM DBA.ARCustomerBank WHERE CustID <> ? AND BankName = ? AND "
                        "AccountNo = ? AND COALESCE(Blocked, 0) <> 2",
                        {sides::text(ARCB.CustID.view()), sides::text(ARCB.BankName.view()),
                         sides::text(ARCB.AccountNo.view())}))
                return failed(kAccount);
            // Having no row is not an error in itself, so the error code decides whether the read
            // failed or simply found nothing.
            if (!q.next() && af::ERRORCODE() == af::errc::kFileError) return failed(kAccount);
            std::string other(DUM.TextResult.trimmed());
            if (!other.empty())
                return Check::refuse(
                    "Duplicate Bank Account No. This Bank Account No has been used by Cust ID : " + other,
                    "Warning", kAccount);
        }

        // A used account keeps its bank and number.
        bool account_changed =
            !opening_account_.trimmed().empty() && ARCB.AccountNo.trimmed() != opening_account_.trimmed();
        // An empty old value means there was nothing to protect, as on an insert, and does not
        // count as a change.
        bool bank_changed =
            !opening_bank_.trimmed().empty() && ARCB.BankName.trimmed() != opening_bank_.trimmed();
        if (account_changed || bank_changed) {
            // Searches with the old bank and account, since existing cheque lines carry those.
            // This also covers lines added after the form opened, when the entries were still
            // enabled.
            auto used = account_used(ARCB.CustID.view(), opening_bank_.view(), opening_account_.view());
            if (!used) return failed(kAccount);
            if (*used) {
                // Both fields go back together, even if one was changed, so the row again holds
                // the pair the cheque lines use. If both were changed, the refusal points at the
                // bank.
                ARCB.BankName = opening_bank_;
                ARCB.AccountNo = opening_account_;
                window().display();
                return Check::refuse("Cannot change Bank Info whose Account No has been used in transaction.",
                                     "Warning", bank_changed ? kBank : kAccount);
            }
        }
        return Check::ok();
    }

    // Written after the row, in its transaction: a save that fails leaves no line.
    Check log_allowed_duplicate() {
        // Only the step to 2 is logged: 0 to 2 or 1 to 2 writes a line, 2 to 2 and 2 to 0 write
        // none.
        if (ARCB.Blocked == opening_status_ || ARCB.Blocked != kAllowDuplicate) return Check::ok();
        std::string line = "User " + Glo::CurrentLogin().get().str() +
                           " allows duplicate bank accounts for Customer=" + ARCB.CustID.str() +
                           ", Bank ID=" + ARCB.BankName.str() + ", Account No=" + ARCB.AccountNo.str();
        suite::SqlReply q;
        if (!q.call_no_result("DBA.QZInsert_QZExceptionLog",
                              {rt::Value::from_int(0), rt::Value::from_text(line), rt::Value::from_text("AR"),
                               rt::Value::from_text("Master"), rt::Value::from_text("Customer : Bank Info")}))
            return failed();
        return Check::ok();
    }

    af::FileDropClass currency_;
    rt::CSTRING<41> bank_description_;
    rt::CSTRING<51> opening_bank_;
    rt::CSTRING<51> opening_account_;
    // Holds the status as stored, for a change; ARCB.Blocked itself follows the user's choice.
    rt::SHORT opening_status_ = 0;
};

}  // namespace

// Each call builds a new form object, so no opening values carry over from one account to the
// next.
void fARCustomerBank() {
    BankForm form;
    form.run();
}

}  // namespace debko
