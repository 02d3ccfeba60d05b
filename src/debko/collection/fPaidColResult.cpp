// fPaidColResult.cpp: "Create Payment": turns the paid lines of the run in ARC1
// into cash-module receipts of one kind (cash, bank or received cheque). The
// window picks the date, kind, cash type, rate period and cheque details,
// computes what the lines come to in the type's currency and checks the
// rounding; DBA.AR_PaidCollRun does all the writing.
// Opened by UpdateCollectionSheetQuickForm; opens SELECTVIEWXRRATE,
// SelectARCustomerForARCollCheck, MM_BANK, MT_CUSTOMERBANK and Select_CAL_Rounding.
#include <string>
#include <vector>

#include "appframe/errors.h"
#include "debko/collection/collection.h"
#include "debko/dict/procedures.h"
#include "debko/dict/tables.h"
#include "runtime/message.h"
#include "runtime/numtext.h"
#include "runtime/picture.h"
#include "suite/GETCONVCURR.h"
#include "suite/QZ_INTLOOKUP.h"
#include "suite/config.h"
#include "suite/form_procedure.h"
#include "suite/globals.h"
#include "suite/pickers/pickers.h"
#include "suite/request.h"
#include "suite/rights_list.h"
#include "suite/server_clock.h"
#include "suite/sqltext.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {

using suite::Check;

// Names of the window's controls. The same constant declares a control in kWindow, binds its
// value, registers its handler and is the target of Check::back_to(), so a renamed control needs
// changing here alone.
constexpr const char* kDate = "?GLO:DATE";
constexpr const char* kKind = "?Kind";
constexpr const char* kKindGroup = "?KindGroup";
constexpr const char* kTypePrompt = "?TypePrompt";
// Indexed by kind_ - 1: kind 1 uses ?CashType, 2 ?BankType, 3 ?CheckType. doc_types, prompts and
// kCreated follow the same order, so they must be changed together.
constexpr const char* kTypes[3] = {"?CashType", "?BankType", "?CheckType"};
constexpr const char* kPeriod = "?XRPeriod";
constexpr const char* kRateLookup = "?LookupRate";
constexpr const char* kRateGroup = "?RateGroup";
constexpr const char* kCheque = "?CheckGroup";
constexpr const char* kCustomer = "?CustID";
constexpr const char* kCustomerLookup = "?LookupCustomer";
constexpr const char* kCustomerGroup = "?CustomerGroup";
constexpr const char* kChkNo = "?ChkNo";
constexpr const char* kBankGroup = "?BankGroup";
constexpr const char* kBank = "?BankID";
constexpr const char* kBankLookup = "?LookupBank";
constexpr const char* kCustBankGroup = "?CustBankGroup";
constexpr const char* kCustBank = "?CustBankNo";
constexpr const char* kCustBankLookup = "?LookupCustBank";
constexpr const char* kDeposit = "?DepositAccount";
constexpr const char* kEffective = "?EffectiveDate";
constexpr const char* kChequeCcy = "?CheckCurrency";
constexpr const char* kChequeAmount = "?CheckAmount";
constexpr const char* kTotals = "?TotalsGroup";
constexpr const char* kTotal = "?TotalAllocated";
constexpr const char* kAmountGroup = "?AmountGroup";
constexpr const char* kAmount = "?Amount";
constexpr const char* kRoundingGroup = "?RoundingGroup";
constexpr const char* kRounding = "?RoundingList";
constexpr const char* kRoundingLookup = "?LookupRounding";
// Numbers that tie a picker registered in the constructor to the RUN() call that opens it; they
// must stay distinct.
constexpr int kRatePicker = 1, kCustomerPicker = 2, kBankPicker = 3, kCustBankPicker = 4, kRoundingPicker = 5;

// The first argument of with() must match a name in the bar-separated list. "Restrict Date" locks
// the payment date, "Restrict Amount" the group holding the amount.
const suite::RightsList kRights{"fPaidColResult",
                                "Access|Restrict Date|Restrict Amount|||||||||||||||||||||||||||||",
                                {suite::with("Restrict Date").disable(kDate).level3(),
                                 suite::with("Restrict Amount").disable(kAmountGroup).level3()}};

// The three type lists stand for one choice, and the two "From Bank:" groups are alternatives.
// kind_chosen() decides which type list and whether the cheque group shows; opened() picks the
// bank group from the configuration.
const rt::WindowDef kWindow{
    .label = "P1$FORMWINDOW",
    .caption = "Create Payment",
    .controls = {
        rt::prompt("Transaction Date:"), rt::entry(kDate, "@d6-"), rt::prompt("Entity ID:"),
        rt::string("?ARC1:EntityID", "@s10"),
        rt::group(kKindGroup, "",
                  {rt::prompt("Transaction Code:"), rt::drop_list(kKind, "", ""),
                   rt::prompt("Cash Receipt Type:", kTypePrompt),
                   rt::drop_list(kTypes[0], "160L(2)|M~Description~@s40@"),
                   rt::drop_list(kTypes[1], "160L(2)|M~Description~@s40@").hidden(),
                   rt::drop_list(kTypes[2], "160L(2)|M~Description~@s40@").hidden()}),
        rt::group(kRateGroup, "",
                  {rt::prompt("Rate ID:"), rt::entry(kPeriod, "@n-14"), rt::button(kRateLookup, "...")}),
        rt::group(kCheque, " Check Detail",
                  {rt::group(kCustomerGroup, "",
                             {rt::prompt("Customer ID:"), rt::entry(kCustomer, "@s10"),
                              rt::button(kCustomerLookup, "...")}),
                   rt::prompt("Check No:"), rt::entry(kChkNo, "@s15"),
                   rt::group(kBankGroup, "",
                             {rt::prompt("From Bank:"), rt::entry(kBank, "@s10"), rt::button(kBankLookup, "..."),
                              rt::string("?BankDescription", "@s40")}),
                   rt::group(kCustBankGroup, "",
                             {rt::prompt("From Bank:"), rt::entry(kCustBank, "@n-7"), rt::button(kCustBankLookup, "..."),
                              rt::string("?CustBankID", "@s10"), rt::prompt("Account No:"),
                              rt::string("?AccountNo", "@s50")})
                       .hidden(),
                   rt::prompt("Bank Account to Deposit:"), rt::drop_list(kDeposit, "160L(2)|M~Description~@s40@"),
                   rt::prompt("Effective Date:"), rt::entry(kEffective, "@d6-"), rt::prompt("Currency ID:"),
                   rt::drop_list(kChequeCcy, "40L(2)|M~Currency~@s3@"), rt::prompt("Check Amount:"),
                   rt::entry(kChequeAmount, "@n-25.2")})
            .hidden(),
        rt::group(kTotals, "",
                  {rt::string("?Currency", "@s3"), rt::prompt("Total Allocated:"), rt::string(kTotal, "@n-25.2"),
                   rt::group(kAmountGroup, "", {rt::prompt("Amount:"), rt::entry(kAmount, "@n-25.2")}),
                   rt::group(kRoundingGroup, "",
                             {rt::prompt("Rounding Acc List:"), rt::entry(kRounding, "@s10"),
                              rt::button(kRoundingLookup, "..."), rt::string("?RoundingDescription", "@s50")})}),
        rt::button("?OK", "&OK"), rt::button("?Cancel", "&Cancel")}};

// The tables whose record buffers the window works with. DUMMYTOTALS supplies the DUM fields into
// which the SQL replies are read; the other four back the fetches and pickers.
const suite::FormWindow kForm{
    .window = &kWindow,
    .tables = {&DUMMYTOTALS, &QZXRPERIOD, &CABANKS, &CACONTRAACCLIST, &ARCUSTOMER},
    .rights = &kRights};

// Each text starts with a space because create() puts the count straight before it: 3 and kind 1
// give "3 Cash Receive has been created!".
const char* const kCreated[3] = {" Cash Receive has been created!", " Bank Receive has been created!",
                                 " Receive Check has been created!"};

// Date as the user sees it on the window, for messages.
std::string shown(rt::LONG date) {
    return rt::format_picture(rt::Value::from_date(date), "@d6-");
}
// Date as text for the SQL arguments that are passed as strings, kept apart from the display
// format so that a change to one does not alter the other.
std::string iso(rt::LONG date) {
    return rt::format_picture(rt::Value::from_date(date), "@D10-");
}
rt::Value text(std::string s) {
    return rt::Value::from_text(std::move(s));
}
void file_error() {
    rt::message(af::FILEERROR(), "File Error", rt::Icon::Hand);
}

// The paid lines of the run: chosen, paid or partly paid, with an amount, and
// not yet paid out (a receipt made from the run leaves its number on each line).
constexpr const char* kPaidLines =
    "FROM DBA.ARCollectionDtl d JOIN DBA.RPTRANSHDR h ON h.TrNo = d.InvoiceNo "
    "WHERE d.SiteID = ? AND d.Sys = ? AND d.Selected = 1 AND d.ResultStatus IN (3, 4) AND d.Amount > 0 "
    "AND COALESCE(d.PaymentNo, '') = ''";

// State runs one way: the kind selects a type list, the type gives currency_ and xr_type_, these
// and the date give period_, and only then can total_ and amount_ be worked out. A handler that
// changes one of these has to refresh what depends on it. Their difference, amount_ - total_, is
// the rounding, which is recomputed wherever it is needed and not stored.
class PaymentWindow : public suite::FormProcedure {
  public:
    PaymentWindow() : FormProcedure(kForm, "fPaidColResult") {
        window().bind(kDate, &date_);
        window().bind(kKind, &kind_);
        // One variable serves the three lists, so the code below needs no test of which list is
        // visible, but kind_chosen() must empty it when the kind changes.
        for (auto* t : kTypes) window().bind(t, &type_);
        window().bind(kPeriod, &period_);
        window().bind("?Currency", &currency_);
        window().bind(kCustomer, &customer_);
        window().bind(kChkNo, &chk_no_);
        window().bind(kBank, &bank_);
        window().bind("?BankDescription", &bank_desc_);
        window().bind(kCustBank, &cust_bank_);
        // Shows the same bank_ as the typed bank field. With customer banks in use it is filled by
        // customer_bank() and not typed.
        window().bind("?CustBankID", &bank_);
        window().bind("?AccountNo", &account_no_);
        window().bind(kDeposit, &deposit_);
        window().bind(kEffective, &effective_);
        window().bind(kChequeCcy, &cheque_ccy_);
        window().bind(kChequeAmount, &cheque_amount_);
        window().bind(kTotal, &total_);
        window().bind(kAmount, &amount_);
        window().bind(kRounding, &rounding_list_);
        window().bind("?RoundingDescription", &rounding_desc_);
        // Pickers that take an argument from a member are wrapped in a lambda, so they see the
        // value at the time of opening and not at construction.
        picker(kRatePicker, [this] { suite::SELECTVIEWXRRATE(period_); });
        // Limited to the current run by its key in ARC1.
        picker(kCustomerPicker, [] { SelectARCustomerForARCollCheck(ARC1.SiteID.view(), ARC1.Sys); });
        picker(kBankPicker, suite::MM_BANK);
        picker(kCustBankPicker, [this] { MT_CUSTOMERBANK(customer_.str()); });
        picker(kRoundingPicker, [this] { Select_CAL_Rounding(currency_.str()); });
        on_open([this](FormProcedure&) { opened(); });
        // Field handlers do nothing while in_accept_all() is true. Otherwise accepting the whole
        // form would open pickers, reset fields and repeat messages; confirm() makes the checks
        // needed at that point. The lookup buttons carry no such guard.
        on_accepted(kDate, [this] { return in_accept_all() ? Check::ok() : date_changed(); });
        on_accepted(kKind, [this] { return in_accept_all() ? Check::ok() : kind_chosen(); });
        for (auto* t : kTypes) on_accepted(t, [this] { return in_accept_all() ? Check::ok() : type_chosen(); });
        on_accepted(kPeriod, [this] { return in_accept_all() ? Check::ok() : period_typed(); });
        on_accepted(kRateLookup, [this] { return pick_rate(); });
        on_accepted(kCustomer, [this] { return in_accept_all() ? Check::ok() : customer_typed(); });
        on_accepted(kCustomerLookup, [this] { return pick_customer(); });
        on_accepted(kChkNo, [this] { return in_accept_all() ? Check::ok() : cheque_unique(); });
        on_accepted(kBank, [this] { return in_accept_all() ? Check::ok() : bank_typed(); });
        on_accepted(kBankLookup, [this] { return pick_bank(); });
        on_accepted(kCustBank, [this] { return in_accept_all() ? Check::ok() : customer_bank(); });
        on_accepted(kCustBankLookup, [this] { return pick_customer_bank(); });
        on_accepted(kChequeAmount, [this] { return in_accept_all() ? Check::ok() : cheque_amount_entered(); });
        on_accepted(kAmount, [this] { return in_accept_all() ? Check::ok() : rounding_check(); });
        on_accepted(kRounding, [this] { return in_accept_all() ? Check::ok() : rounding_typed(); });
        on_accepted(kRoundingLookup, [this] { return pick_rounding(); });
        // confirm() validates and may still send the user back to a field; create() does the
        // writing and relies on the values confirm() has passed.
        on_ok([this] { return confirm(); });
        before_write([this] { return create(); });
    }

  private:
    rt::Control& c(std::string_view use) { return window()[use]; }
    // Kind 3 is the received cheque. It alone has a customer, a cheque number and an amount in its
    // own currency.
    bool cheque() const { return kind_ == 3; }
    rt::Value site() const { return text(ARC1.SiteID.str()); }
    rt::Value sys() const { return rt::Value::from_int(ARC1.Sys); }

    // The order matters: days_ must be read before date_rule() uses it, and date_ must be settled
    // before kinds(), which may run kind_chosen() and copy the date into effective_.
    void opened() {
        days_ = rt::text_to_int(suite::GETCONFIG("AR_ColRunDays", "G", "G", "0"));
        cust_banks_ = suite::GETCONFIG("AR_UseCustBankInReceiveCheck", "G", "G", "0") == "1";
        date_ = suite::server_today();
        // A zero date counts as a failed read of the server's clock. The window still opens, and
        // date_rule() then tests the zero like any other date.
        if (date_ == 0) file_error();
        date_rule();
        Glo::DATE() = date_;
        // Changes the display only. The amounts are held with four decimals whichever picture is
        // used, so a difference can exist that two decimals do not show.
        if (Glo::ARPicturePrice() == 4)
            for (auto* a : {kChequeAmount, kTotal, kAmount}) c(a).set_picture("@n-25.4");
        // Exactly one of the two bank groups is visible, for as long as the window is open.
        c(kBankGroup).hide(cust_banks_);
        c(kCustBankGroup).hide(!cust_banks_);
        kinds();
        type_choices();
        deposit_choices();
        currency_choices();
        // Stays off until rounding_check() finds a difference between amount and total.
        c(kRoundingGroup).disable();
        window().display();
    }

    // The payment date lies from the collection date to AR_ColRunDays after it.
    bool date_rule() {
        // Both ends are allowed. With a collection date of 10 March and days_ = 5, payments from
        // 10 to 15 March pass; with the default of 0 only 10 March does.
        rt::LONG last = ARC1.CollectionDate + static_cast<rt::LONG>(days_);
        if (date_ >= ARC1.CollectionDate && date_ <= last) return true;
        rt::message("Payment date must be between " + shown(ARC1.CollectionDate) + " and " + shown(last),
                    "Warning", rt::Icon::Exclamation);
        // A refused date is replaced and not left in place, so the caller can go on with a valid
        // date whatever the result. opened() ignores the result; date_changed() uses it to return
        // to the field.
        date_ = ARC1.CollectionDate;
        return false;
    }

    // The kinds of the paid lines whose instalment is still open.
    void kinds() {
        std::vector<rt::Choice> choices;
        static const char* const names[3] = {"Cash", "Bank", "AR Checks"};
        suite::SqlReply q({"LongResult"});
        // The text added after kPaidLines must start with " AND", since the constant ends inside
        // its WHERE clause. Its two placeholders are the site and the run number, in that order.
        if (q.send(std::string("SELECT DISTINCT d.Type_ ") + kPaidLines +
                       " AND EXISTS (SELECT 1 FROM DBA.vInvoiceToPay v WHERE v.TRNo = d.InvoiceNo AND v.No_ = "
                       "d.SchNo AND v.Discrepancy > 0) ORDER BY d.Type_",
                   {site(), sys()})) {
            // Type_ values outside 1 to 3 are passed over, because they would index outside names
            // and have no type list.
            while (q.next())
                if (DUM.LongResult >= 1 && DUM.LongResult <= 3)
                    choices.push_back({names[DUM.LongResult - 1], std::to_string(DUM.LongResult)});
        } else {
            file_error();
        }
        // A failed query ends here too, after its message: with no kind to offer, the entry groups
        // are hidden and OK is off.
        bool none = choices.empty();
        for (auto* u : {kKindGroup, kRateGroup, kCustomerGroup, kTotals}) c(u).hide(none);
        c("?OK").disable(none);
        if (none) return;
        c(kKind).set_choices(choices);
        // The first kind is selected in code, so kind_chosen() has to be called by hand to bring
        // the prompts, lists and cheque group into line with it.
        kind_ = static_cast<rt::LONG>(rt::text_to_int(choices.front().value));
        kind_chosen();
    }

    // Fills the three lists once, at opening; a change of kind then only shows another list. A
    // type is offered when the login is assigned to it, it is not a system type, its Numbering is
    // not '1' and its account belongs to the entity of the run.
    void type_choices() {
        static const char* const doc_types[3] = {"1", "3", "5"};
        for (int k = 0; k < 3; ++k) {
            std::vector<rt::Choice> choices;
            suite::SqlReply q({"TextResult", "LongResult"});
            // LongResult is unused; TextResult carries "type\tdescription".
            if (q.send("SELECT t.TrType || '|' || t.Description FROM DBA.CATRTYPE t JOIN DBA.CATRTYPEUSERS u ON "
                       "u.TrType = t.TrType AND u.LoginID = ? JOIN DBA.GLCOA g ON g.COAID = t.COAID "
                       "WHERE t.DocType = ? AND t.System_ = 0 AND COALESCE(t.Numbering, '') <> '1' AND "
                       "g.EntityID = ? ORDER BY t.TrType",
                       {text(Glo::CurrentLogin().str()), text(doc_types[k]), text(ARC1.EntityID.str())})) {
                while (q.next()) {
                    std::string row = DUM.TextResult.str();
                    // The row is split at the first bar: "C1|Counter cash" gives the value "C1",
                    // which goes to type_, and the label "Counter cash". A bar inside the
                    // description does no harm, but one inside TrType would cut it short.
                    auto bar = row.find('|');
                    choices.push_back({row.substr(bar + 1), row.substr(0, bar)});
                }
            } else {
                file_error();
            }
            c(kTypes[k]).set_choices(std::move(choices));
        }
    }

    // Offers the cash accounts with CB_ = 2 in the entity of the run. The label is the description
    // and the value the COAID, which ends up in deposit_; 0 there means nothing chosen.
    void deposit_choices() {
        std::vector<rt::Choice> choices;
        suite::SqlReply q({"LongResult", "TextResult"});
        if (q.send("SELECT a.COAID, a.BankDescription FROM DBA.CACashAccounts a JOIN DBA.GLCOA g ON g.COAID = "
                   "a.COAID WHERE a.CB_ = 2 AND g.EntityID = ? ORDER BY a.COAID",
                   {text(ARC1.EntityID.str())}))
            while (q.next()) choices.push_back({DUM.TextResult.str(), std::to_string(DUM.LongResult)});
        else
            file_error();
        c(kDeposit).set_choices(std::move(choices));
    }

    void currency_choices() {
        std::vector<rt::Choice> choices;
        suite::SqlReply q({"TextResult"});
        if (q.send("SELECT CurrencyID FROM DBA.QZCURRENCY ORDER BY CurrencyID"))
            while (q.next()) choices.push_back({DUM.TextResult.str(), DUM.TextResult.str()});
        else
            file_error();
        c(kChequeCcy).set_choices(std::move(choices));
    }

    Check kind_chosen() {
        // Accepting the same kind again must not wipe the type and amounts already entered.
        // last_kind_ starts at 0, so the first call from kinds() gets through.
        if (kind_ == last_kind_) return Check::ok();
        last_kind_ = kind_;
        static const char* const prompts[3] = {"Cash Receipt Type:", "Bank Receipt Type:", "Receive Check Type:"};
        int k = static_cast<int>(kind_) - 1;
        if (k < 0 || k > 2) return Check::ok();
        c(kTypePrompt).set_text(prompts[k]);
        for (int i = 0; i < 3; ++i) c(kTypes[i]).hide(i != k);
        c(kCheque).hide(!cheque());
        // For a cheque the amount is derived from the cheque amount by cheque_amount_entered(), so
        // it cannot be typed.
        c(kAmountGroup).disable(cheque());
        if (cheque()) {
            // Starting values only: the first base currency and the payment date. The user can
            // change both.
            cheque_ccy_ = Glo::CCY1().str();
            effective_ = date_;
        }
        // The old type is not in the list now shown, and the period and amounts came from that
        // type, so they are reset with it.
        type_ = "";
        period_ = 0;
        total_ = rt::Decimal(0);
        amount_ = rt::Decimal(0);
        window().display();
        return Check::ok();
    }

    // Each step feeds the next: type_currency() sets the currency and rate type, rate_search()
    // needs the rate type to find period_, and allocated() needs period_ and the currency. Moving
    // allocated() up would total with the values of the previous type.
    Check type_chosen() {
        if (date_ == 0) return Check::ok();
        type_currency();
        rate_search(true);
        allocated();
        // A cheque's amount comes from converting the cheque. For cash and bank the amount starts
        // equal to the total, so there is no rounding until the user changes it.
        if (cheque())
            cheque_amount_entered();
        else
            amount_ = total_.value();
        window().display();
        return Check::ok();
    }

    void type_currency() {
        // Emptied first, so a type without an account row does not keep the currency of the type
        // chosen before. allocated() then leaves the total at 0.
        currency_ = "";
        xr_type_ = "";
        suite::SqlReply q({"TextResult"});
        if (!q.send("SELECT g.CurrencyID FROM DBA.CATRTYPE t JOIN DBA.GLCOA g ON g.COAID = t.COAID WHERE "
                    "t.TrType = ?",
                    {text(type_.str())}))
            file_error();
        else if (q.next())
            currency_ = DUM.TextResult.str();
        suite::SqlReply x({"TextResult"});
        // xr_type_ selects the rate periods in rate_search(). If this finds nothing it stays
        // empty.
        if (x.send("SELECT XRType FROM DBA.CATRTYPE WHERE TrType = ?", {text(type_.str())}) && x.next())
            xr_type_ = DUM.TextResult.str();
    }

    // The first period of the type's rate type over the payment date; with
    // `by_type` (a type was chosen) its outcome also decides OK.
    void rate_search(bool by_type) {
        // Periods may overlap, and the lowest number wins: if 7 and 9 both cover the payment date,
        // period_ becomes 7. A failed query leaves 0 and so also leads to the "no appropriate"
        // message.
        period_ = 0;
        suite::SqlReply q({"LongResult"});
        if (!q.send("SELECT XRPeriod FROM DBA.QZXRPERIOD WHERE XRType = ? AND Date1 <= ? AND Date2 >= ? ORDER BY "
                    "XRPeriod",
                    {text(xr_type_), rt::Value::from_date(date_), rt::Value::from_date(date_)}))
            file_error();
        else if (q.next())
            period_ = DUM.LongResult;
        if (period_ == 0) {
            rt::message(by_type ? "There is no appropriate Exchange Rate ID for this type."
                                : "There is no appropriate Exchange Rate ID for this cash type.",
                        "Information", rt::Icon::Information);
            // OK is switched only when a type was chosen. After a change of date the user gets the
            // message, but the state of OK stays as it was.
            if (by_type) c("?OK").disable();
            return;
        }
        suite::SqlReply r({"LongResult"});
        // A period alone is not enough: it must also hold a rate from the first to the second base
        // currency. When that is absent period_ keeps the number found, so a non-zero period_ does
        // not prove that this rate exists.
        bool rate = r.send("SELECT 1 FROM DBA.QZXRATE WHERE XRPeriod = ? AND Ccy1 = ? AND Ccy2 = ?",
                           {rt::Value::from_int(period_), text(Glo::CCY1().str()), text(Glo::CCY2().str())}) &&
                    r.next();
        if (!rate) {
            rt::message((by_type ? "2nd currency rate for period " : "2nd currency rate for exchange rate period ") +
                            std::to_string(period_) + " unavailable.",
                        "Information", rt::Icon::Information);
            if (by_type) c("?OK").disable();
            return;
        }
        // Undoes the disabling left by an earlier type that had no usable rate.
        if (by_type) c("?OK").enable();
    }

    // What the paid lines of the kind (cheques: the customer's invoices) come to in the currency.
    void allocated() {
        total_ = rt::Decimal(0);
        // Without a period or a currency nothing can be converted, and the total stays 0.
        if (period_ == 0 || currency_.str().empty()) return;
        suite::SqlReply q({"DecimalResult"});
        // Lines may be in different currencies, so each is converted before summing. COALESCE
        // turns the null sum of no rows into 0.
        std::string sql = std::string("SELECT COALESCE(SUM(DBA.Curr_Conv(?, h.CurrencyID, ?, d.Amount)), 0) ") +
                          kPaidLines + " AND d.Type_ = ?";
        // Arguments go by position: the two placeholders in the SELECT list come before those of
        // kPaidLines, then the kind. The customer is appended last because its condition is added
        // last.
        std::vector<rt::Value> args{rt::Value::from_int(period_), text(currency_.str()), site(), sys(),
                                    rt::Value::from_int(kind_)};
        if (cheque()) {
            sql += " AND h.CustID = ?";
            args.push_back(text(customer_.str()));
        }
        if (!q.send(sql, args))
            file_error();
        else if (q.next())
            total_ = DUM.DecimalResult.value();
    }

    Check date_changed() {
        // Even when the date was refused the rest runs, because date_rule() has put the collection
        // date in its place and the rate must fit that date. The focus goes back to the field only
        // at the end.
        bool kept = date_rule();
        Glo::DATE() = date_;
        // Overwrites an effective date the user has already entered.
        if (cheque()) effective_ = date_;
        // With no type there is no rate type to search by; type_chosen() will do the search later.
        if (!type_.str().empty()) rate_search(false);
        window().display();
        return kept ? Check::ok() : Check::back_to(kDate);
    }

    bool show_period() {
        // fetch() looks up the record by the key fields in the table's buffer, so the key is set
        // first. The customer and bank lookups below work the same way.
        QZX3.XRPeriod = period_;
        return period_ != 0 && QZXRPERIOD.fetch("KEY1");
    }
    Check period_typed() {
        // Zero is let through so that the user can leave the field; confirm() stops it on OK. An
        // unknown number opens the picker.
        if (period_ == 0 || show_period()) return Check::ok();
        return pick_rate();
    }
    Check pick_rate() {
        if (RUN(kRatePicker, suite::SelectRecord) != suite::RequestCompleted) return Check::back_to(kPeriod);
        // The picker leaves its choice in the table's record buffer. Another period means other
        // rates, so the total is worked out again, and for cash and bank the amount follows it.
        period_ = QZX3.XRPeriod;
        allocated();
        if (!cheque()) amount_ = total_.value();
        window().display();
        return Check::ok();
    }

    Check customer_typed() {
        ARC7.CustID = customer_.str();
        // An empty customer is accepted and handled as a change, which clears what belonged to the
        // previous one. confirm() insists on a customer for a cheque.
        if (!customer_.str().empty() && !ARCUSTOMER.fetch("KEY1")) return pick_customer();
        customer_changed();
        return Check::ok();
    }
    Check pick_customer() {
        ARC7.CustID = customer_.str();
        if (RUN(kCustomerPicker, suite::SelectRecord) != suite::RequestCompleted) return Check::back_to(kCustomer);
        customer_ = ARC7.CustID.str();
        customer_changed();
        return Check::ok();
    }
    void customer_changed() {
        // Accepting an unchanged customer would otherwise clear the chosen bank account and repeat
        // the conversion messages.
        if (customer_.str() == last_customer_) return;
        last_customer_ = customer_.str();
        // The account number and bank belong to the customer left behind. Banks typed from the
        // general list do not depend on the customer and are kept.
        if (cust_banks_) {
            bank_ = bank_desc_ = account_no_ = "";
            cust_bank_ = 0;
        }
        allocated();
        // A new customer means a new total, so the difference must be judged again. With no cheque
        // amount yet there is nothing to compare. The returned Check is not used here.
        if (!cheque_amount_.value().is_zero()) cheque_amount_entered();
        window().display();
    }

    // Looks for the number among the cheques in CACHECKS, whatever the customer or bank. An empty
    // number passes, so callers that need one must test for it themselves. A failed query does not
    // pass: uniqueness was not established.
    Check cheque_unique() {
        std::string no(chk_no_.trimmed());
        if (no.empty()) return Check::ok();
        suite::SqlReply q({"LongResult"});
        if (!q.send("SELECT 1 FROM DBA.CACHECKS WHERE ChkNo = ?", {text(no)})) {
            file_error();
            return Check::back_to(kChkNo);
        }
        if (!q.next()) return Check::ok();
        // The duplicate is cleared as well as refused, so the same number cannot simply be
        // accepted again without being retyped.
        chk_no_ = "";
        window().display();
        return Check::refuse("Check No is not unique.", "Warning", kChkNo);
    }

    Check bank_typed() {
        CAB.BankID = bank_.str();
        if (!bank_.str().empty() && CABANKS.fetch("KEY1")) {
            bank_desc_ = CAB.Description.str();
            window().display();
            return Check::ok();
        }
        // An empty or unknown bank clears both fields, so a description cannot stand beside a bank
        // it does not belong to.
        bank_ = bank_desc_ = "";
        window().display();
        return Check::back_to(kBank);
    }
    Check pick_bank() {
        CAB.BankID = bank_.str();
        // On cancel the bank and description entered before are kept.
        if (RUN(kBankPicker, suite::SelectRecord) == suite::RequestCompleted) {
            bank_ = CAB.BankID.str();
            bank_desc_ = CAB.Description.str();
        }
        window().display();
        return Check::ok();
    }

    Check pick_customer_bank() {
        // Customer and account number are both set in the buffer before the picker opens. The
        // account picked then goes through customer_bank(), so a blocked one is refused here just
        // as when typed.
        ARCB.CustID = customer_.str();
        ARCB.No = cust_bank_;
        if (RUN(kCustBankPicker, suite::SelectRecord) != suite::RequestCompleted) return Check::ok();
        cust_bank_ = ARCB.No;
        return customer_bank();
    }

    // The cheque's bank from the customer's bank accounts.
    Check customer_bank() {
        // The lambda returns the reason for refusal, or an empty string on success, so that every
        // failure shares the clearing below. A failed query and a missing account give the same
        // message.
        auto conn = [&]() -> std::string {
            suite::SqlReply q({"LongResult", "TextResult"});
            if (!q.send("SELECT Blocked, BankName FROM DBA.ARCustomerBank WHERE CustID = ? AND No = ?",
                        {text(customer_.str()), rt::Value::from_int(cust_bank_)}) ||
                !q.next())
                return "This BankID is not available in Bank master, please choose another BankID";
            if (DUM.LongResult == 1) return "This account number already blocked, please choose another account";
            // Must be copied before the next query, which reads its own result into the same
            // DUM.TextResult.
            bank_ = DUM.TextResult.str();
            suite::SqlReply a({"TextResult"});
            if (a.send("SELECT AccountNo FROM DBA.ARCustomerBank WHERE CustID = ? AND No = ?",
                       {text(customer_.str()), rt::Value::from_int(cust_bank_)}) &&
                a.next())
                account_no_ = DUM.TextResult.str();
            CAB.BankID = bank_.str();
            // The bank name on the customer's account must also exist as a BankID in CABANKS,
            // which supplies the description.
            if (!CABANKS.fetch("KEY1"))
                return "This BankID is not available in Bank master, please choose another BankID";
            bank_desc_ = CAB.Description.str();
            return {};
        }();
        if (conn.empty()) {
            window().display();
            return Check::ok();
        }
        // bank_ and account_no_ may already have been filled when a later test failed, so
        // everything is cleared together.
        bank_ = bank_desc_ = account_no_ = "";
        cust_bank_ = 0;
        window().display();
        return Check::refuse(conn, "Warning", kCustBankLookup);
    }

    Check cheque_amount_entered() {
        if (period_ == 0) return Check::ok();
        // Converts from the cheque's currency to the currency of the type and rounds to four
        // decimals, the scale of amount_.
        amount_ = rt::Decimal::from_double(
            suite::GETCONVCURR(period_, cheque_ccy_.str(), currency_.str(), cheque_amount_.value().to_double()), 4);
        // A non-zero cheque that converts to zero is taken as a rate not set. The cheque amount is
        // cleared and the user sent to the period, where another one can be chosen.
        if (!cheque_amount_.value().is_zero() && amount_.value().is_zero()) {
            rt::message("Currency Rate for Exchange Rate Period = " + std::to_string(period_) + " had not been set",
                        "Information", rt::Icon::Information);
            cheque_amount_ = rt::Decimal(0);
            window().display();
            return Check::back_to(kPeriod);
        }
        window().display();
        return rounding_check();
    }

    Check rounding_check() {
        // With a total of 1000.00, an amount of 1000.50 gives +0.50 and 999.50 gives -0.50. Zero
        // needs no rounding account, so any chosen before is dropped.
        rt::Decimal rounding = amount_.value() - total_.value();
        if (rounding.is_zero()) {
            rounding_list_ = rounding_desc_ = "";
            c(kRoundingGroup).disable();
            window().display();
            return Check::ok();
        }
        c(kRoundingGroup).enable();
        // The limit applies to shortfalls only. An excess passes here, though confirm() still asks
        // for a rounding account.
        if (!(rounding < rt::Decimal(0))) return Check::ok();
        suite::SqlReply q;
        // The procedure receives the size without its sign: a shortfall of -0.50 is sent as 0.50.
        // A non-zero answer means over the limit; no row counts as within it. If the call fails
        // the amount is not accepted.
        if (!q.call("DBA.AR_CheckCollectionRunRounding",
                    {site(), sys(), text(std::to_string(kind_)), rt::Value::from_int(period_), text(currency_.str()),
                     rt::Value::from_decimal(rounding.abs())})) {
            rt::message("AR_CheckCollectionRunRounding = " + af::FILEERROR());
            return Check::back_to(cheque() ? kChequeAmount : kAmount);
        }
        if (q.next() && DUM.LongResult != 0)
            return Check::refuse("Rounding Amount exceeds limit amount of write off AR rounding", "Information",
                                 cheque() ? kChequeAmount : kAmount, rt::Icon::Information);
        return Check::ok();
    }

    Check rounding_typed() {
        // Empty is fine while typing; confirm() requires an entry when there is a difference.
        if (rounding_list_.str().empty()) return Check::ok();
        suite::SqlReply q({"TextResult"});
        if (q.send("SELECT Description FROM DBA.CACONTRAACCLIST WHERE ListID = ?", {text(rounding_list_.str())}) &&
            q.next()) {
            rounding_desc_ = DUM.TextResult.str();
            window().display();
            return Check::ok();
        }
        return pick_rounding();
    }
    Check pick_rounding() {
        CAC5.ListID = rounding_list_.str();
        if (RUN(kRoundingPicker, suite::SelectRecord) != suite::RequestCompleted) return Check::back_to(kRounding);
        rounding_list_ = CAC5.ListID.str();
        rounding_desc_ = CAC5.Description.str();
        window().display();
        return Check::ok();
    }

    // Runs from cheap to costly: required fields first, then the cheque, then the state of the
    // lines in the database, and last the rounding and effective date. A missing field returns the
    // focus to it without a message.
    Check confirm() {
        if (date_ == 0) return Check::back_to(kDate);
        if (type_.str().empty()) return Check::back_to(kTypes[kind_ >= 1 && kind_ <= 3 ? kind_ - 1 : 0]);
        if (period_ == 0) return Check::back_to(kPeriod);
        if (cheque()) {
            if (customer_.str().empty()) return Check::back_to(kCustomer);
            // cheque_unique() comes first and its result is returned as it is, to keep its
            // message. It lets an empty number pass, hence the separate test that follows.
            if (Check u = cheque_unique(); !u.passed) return u;
            if (chk_no_.trimmed().empty()) return Check::back_to(kChkNo);
            if (bank_.str().empty()) return Check::back_to(cust_banks_ ? kCustBankLookup : kBank);
            if (deposit_ == 0) return Check::back_to(kDeposit);
            if (effective_ == 0) return Check::back_to(kEffective);
            if (cheque_amount_.value().is_zero()) return Check::back_to(kChequeAmount);
        }
        suite::SqlReply over({"LongResult"});
        // Looks for a paid line that is now larger than what its instalment still has open, for
        // instance 500 on the line against 300 left after another payment. There is no condition
        // on Type_, so a line of another kind in the run also stops this one.
        if (!over.send(std::string("SELECT 1 ") + kPaidLines +
                           " AND EXISTS (SELECT 1 FROM DBA.vInvoiceToPay v WHERE v.TRNo = d.InvoiceNo AND v.No_ = "
                           "d.SchNo AND v.Discrepancy > 0 AND d.Amount > v.Discrepancy)",
                       {site(), sys()})) {
            rt::message("Paid amount compare with outstanding amount  = " + af::FILEERROR());
            return Check::back_to({});
        }
        if (over.next()) {
            c("?OK").disable();
            return Check::refuse("Total Allocated Amount is no longer valid. It cannot greater than outstanding amount",
                                 "Warning");
        }
        // The lines may have changed since the type was chosen, so the total is read again.
        // amount_ is left alone, and a change therefore shows up as a rounding, which the next
        // check judges.
        allocated();
        window().display();
        if (Check r = rounding_check(); !r.passed) return r;
        if (!(amount_.value() - total_.value()).is_zero() && rounding_list_.str().empty())
            return Check::back_to(kRounding);
        if (cheque() && suite::GETCONFIG("CA:OneCheck", "G", "G", "2") == "2") {
            if (suite::GETCONFIG("CA:ConsiderEffectiveDate", "G", "G", "0") == "1" && effective_ != 0) {
                // If the earliest due date is 1 March and the limit 30, an effective date of 31
                // March gives 30 - 30 = 0 and passes, while 5 April gives 35 - 30 = 5 and is
                // refused.
                auto limit = rt::text_to_int(suite::GETCONFIG("CA:ConsiderEffectiveDateLimit", "G", "G", "0"));
                // Days from the earliest due date of the run's invoices, plus the limit, to the
                // effective date; no schedule row gives 0.
                rt::LONG over = suite::QZ_INTLOOKUP(
                    "DBA.DaysBetween((SELECT MIN(s.DueDate) FROM DBA.ARCollectionDtl d JOIN DBA.RPTRANSHDR h "
                    "ON h.TrNo = d.InvoiceNo JOIN DBA.RPPMTSCH s ON s.SiteID = h.SiteID AND s.Sys = h.Sys "
                    "WHERE d.SiteID = ? AND d.Sys = ?), ?) - ?",
                    {site(), sys(), text(iso(effective_)),
                     rt::Value::from_int(static_cast<rt::LONG>(limit))});
                // The lookup returns just a number, so a failure can be told from a real 0 only by
                // the error code.
                if (af::ERRORCODE() != 0) {
                    rt::message(af::FILEERROR(), "File Error", rt::Icon::Hand);
                    return Check::back_to({});
                }
                if (over > 0) {
                    rt::message("Tolerance of receive check effective date exceeded", "Warning",
                                rt::Icon::Exclamation);
                    // Clearing the date is what makes the test below send the user back to it.
                    effective_ = 0;
                    window().display();
                }
            }
            if (effective_ == 0) return Check::back_to(kEffective);
        }
        return Check::ok();
    }

    Check create() {
        // Signed here, unlike in rounding_check(): negative when less was received than the lines
        // come to.
        rt::Decimal rounding = amount_.value() - total_.value();
        suite::SqlReply q;
        // Arguments are positional and must follow the order of the procedure's parameters. The
        // effective date is null unless the kind is a cheque; the other cheque fields are passed
        // as they stand for any kind.
        bool ok = q.call(
            "DBA.AR_PaidCollRun",
            {site(), sys(), text(Glo::CurrentEntityID().str()), rt::Value::from_int(Glo::CurrentPeriod()),
             text(Glo::CurrentLogin().str()), text(type_.str()), text(iso(date_)), rt::Value::from_int(period_),
             rt::Value::from_int(kind_), rt::Value::from_decimal(rounding), text(rounding_list_.str()),
             text(customer_.str()), text(std::string(chk_no_.trimmed())), text(bank_.str()), rt::Value::from_int(deposit_),
             cheque() ? text(iso(effective_)) : rt::Value(), rt::Value::from_decimal(cheque_amount_.value())});
        if (!ok) {
            // Nothing was written: the user may put it right and try again.
            rt::message("AR_PaidCollRun = " + af::FILEERROR());
            return Check::back_to({});
        }
        // The procedure answers with the number of receipts made; no row is reported as 0.
        rt::LONG n = q.next() ? DUM.LongResult : 0;
        // kind_ is 1 to 3 here, because kinds() offers no other value and turns OK off when it has
        // none to offer.
        rt::message(std::to_string(n) + kCreated[kind_ - 1], "Information", rt::Icon::Information);
        return Check::ok();
    }

    // Dates and numbers use 0 for "not set", which is what confirm() tests. last_kind_, like
    // last_customer_, holds the value last acted on, to tell a real change from a repeated accept.
    rt::LONG date_ = 0, kind_ = 0, last_kind_ = 0, period_ = 0, deposit_ = 0, effective_ = 0;
    rt::CSTRING<6> type_;
    rt::STRING<3> currency_, cheque_ccy_;
    std::string xr_type_, last_customer_;
    // One more than the ten characters of the entry fields, for the terminating null.
    rt::CSTRING<11> customer_, bank_, rounding_list_;
    rt::CSTRING<16> chk_no_;
    rt::CSTRING<41> bank_desc_;
    rt::SHORT cust_bank_ = 0;
    rt::CSTRING<51> account_no_, rounding_desc_;
    // Four decimals, matching the rounding in cheque_amount_entered(). Comparing amount_ with
    // total_ for exact equality depends on both having the same scale.
    rt::DECIMAL<19, 4> cheque_amount_, total_, amount_;
    int64_t days_ = 0;
    bool cust_banks_ = false;
};

}  // namespace

// The window object lives for one call, so each opening starts with empty fields and reads the
// configuration and lists again.
void fPaidColResult() {
    PaymentWindow w;
    w.run();
}

}  // namespace debko
