// fCollectionDtl.cpp: the form of one collection line ("Update the
// ARCollectionDtl File"): the instalment, its collection and result status,
// the receipt, and for a paid result how it was paid.
// Opened by UpdateCollectionSheet for insert, change, delete and view, on the
// run in ARC1; "Access" of "Collection Sheet" opens it; opens Select_CAL_ar.
// Writes ARCOLLECTIONDTL.
#include <optional>
#include <string>

#include "appframe/filedrop.h"
#include "db/connection.h"
#include "debko/collection/collection.h"
#include "debko/collection/line_rules.h"
#include "debko/collection/sheet_rights.h"
#include "debko/dict/tables.h"
#include "runtime/message.h"
#include "suite/form_procedure.h"
#include "suite/globals.h"
#include "suite/request.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {

using suite::Check;

constexpr const char* kInvoice = "?ARC14:InvoiceNo";
constexpr const char* kSchNo = "?ARC14:SchNo";
constexpr const char* kCollector = "?ARC14:CollectorID";
constexpr const char* kResult = "?ARC14:ResultStatus";
constexpr const char* kType = "?ARC14:Type_";
constexpr const char* kList = "?ARC14:ListID";
constexpr const char* kListLookup = "?LookupList";
constexpr const char* kAmount = "?ARC14:Amount";
constexpr const char* kChkNo = "?ARC14:ChkNo";
constexpr const char* kBank = "?ARC14:BankID";
constexpr const char* kAccount = "?ARC14:BankIDAcc";
constexpr const char* kEffective = "?ARC14:Date_Effective";
constexpr const char* kPayment = "?PaymentGroup";
constexpr const char* kCheque = "?ChequeGroup";
constexpr const char* kCreated = "?PaymentCreated";
constexpr int kListPicker = 1;

// The numbers after # are the codes held in ResultStatus and Type_, and they do not follow the
// order of the list: Unpaid stands fourth but is 5. The handlers below test for results 3 and 4
// and for type 3, so a code changed here must change there too.
const rt::WindowDef kWindow{
    .label = "P1$FORMWINDOW",
    .caption = "Update the ARCollectionDtl File",
    .controls = {
        rt::sheet(
            "?CurrentTab",
            {rt::tab(
                "General",
                {rt::option("?ARC14:CollStatus", "Collection Status",
                            {rt::radio("To Submit", "1"), rt::radio("To Collect", "2")}),
                 rt::prompt("Schedule No:", "?ARC14:SchNo:Prompt"),
                 rt::entry(kSchNo, "@n_4"),
                 rt::prompt("Invoice No:", "?ARC14:InvoiceNo:Prompt"),
                 rt::entry(kInvoice, "@s15"),
                 rt::prompt("Collector ID:", "?ARC14:CollectorID:Prompt"),
                 rt::entry(kCollector, "@s10"),
                 rt::string("?ARCL:Name_", "@s25"),
                 rt::prompt("Result Status:", "?ARC14:ResultStatus:Prompt"),
                 rt::drop_list(
                     kResult, "",
                     "Open|#0|Rejected Submission|#1|Collection Receipt|#2|Unpaid|#5|Paid|#3|Partial "
                     "Paid|#4"),
                 rt::prompt("Receipt No:", "?ARC14:ReceiptNo:Prompt"),
                 rt::entry("?ARC14:ReceiptNo", "@s15"),
                 rt::prompt("Received By:", "?ARC14:ReceivedBy:Prompt"),
                 rt::entry("?ARC14:ReceivedBy", "@s12"),
                 rt::prompt("Remarks:", "?ARC14:Remarks:Prompt"),
                 rt::entry("?ARC14:Remarks", "@s50"),
                 rt::prompt("Return Date:", "?ARC14:ReturnDate:Prompt"),
                 rt::entry("?ARC14:ReturnDate", "@d6-").tip("Return date on receipt No"),
                 rt::group(kPayment, "",
                           {rt::prompt("Type:", "?ARC14:Type_:Prompt"),
                            rt::drop_list(kType, "", "Cash|#1|Bank|#2|AR Checks|#3"),
                            rt::prompt("Contra List ID:", "?ARC14:ListID:Prompt"), rt::entry(kList, "@s10"),
                            rt::button(kListLookup, "..."), rt::prompt("Amount:", "?ARC14:Amount:Prompt"),
                            rt::entry(kAmount, "@n-25.2")}),
                 rt::group(kCheque, "",
                           {rt::prompt("Check No:", "?ARC14:ChkNo:Prompt"), rt::entry(kChkNo, "@s15"),
                            rt::prompt("From Bank", "?ARC14:BankID:Prompt"),
                            rt::drop_list(kBank, "160L(2)|M~Description~@s40@"),
                            rt::prompt("Bank Account to Deposit:", "?ARC14:BankIDAcc:Prompt"),
                            rt::drop_list(kAccount, "160L(2)|M~Bank Description~@s40@"),
                            rt::prompt("Date Effective:", "?ARC14:Date_Effective:Prompt"),
                            rt::entry(kEffective, "@d10-")}),
                 rt::label(line_rules::kPaymentCreated, kCreated)})}),
        rt::button("?OK", "OK"), rt::button("?Cancel", "Cancel"), rt::button("?Help", "Help")}};

const suite::FormWindow kForm{
    .window = &kWindow,
    .table = &ARCOLLECTIONDTL,
    .tables = {&CABANKS, &CACASHACCOUNTS, &CACONTRAACCLIST, &RPTRANSHDR, &ARCOLLECTOR, &GLCOA},
    .history = {"?ARC14:CollStatus", kSchNo, kInvoice, kCollector, kResult, "?ARC14:ReceiptNo",
                "?ARC14:ReceivedBy", "?ARC14:Remarks", "?ARC14:ReturnDate", kType, kList, kAmount, kChkNo,
                kEffective},
    .rights = &kCollectionSheetRights};

// Works directly on ARC14 and keeps open_ beside it: the instalment's open amount, which caps
// Amount, is proposed when a result is chosen and goes into the final status. A change of invoice
// or schedule number has to refresh open_, or the amount is judged against another instalment.
class LineForm : public suite::FormProcedure {
  public:
    LineForm() : FormProcedure(kForm, "fCollectionDtl") {
        // Both drop lists show a description and put an id into ARC14: the bank its BankID, the
        // account its COAID. GLCOA is related to the accounts because the filter set in opened()
        // tests GLC7.EntityID.
        banks_.INIT(number_of(kBank), CABANKS);
        banks_.SETORDER("KEY1");
        banks_.ADDFIELD("CAB:Description");
        banks_.ADDUPDATEFIELD("CAB:BankID", &ARC14.BankID);
        ADDITEM(banks_);
        accounts_.INIT(number_of(kAccount), CACASHACCOUNTS);
        accounts_.SETORDER("KEY1");
        accounts_.ADDRELATION(GLCOA, {{"GLC7:COAID", "CAC3:COAID"}});
        accounts_.ADDFIELD("CAC3:BankDescription");
        accounts_.ADDUPDATEFIELD("CAC3:COAID", &ARC14.BankIDAcc);
        ADDITEM(accounts_);
        picker(kListPicker, Select_CAL_ar);
        on_prime([] {
            // A new line belongs to the run the sheet shows.
            ARC14.SiteID = ARC1.SiteID;
            ARC14.Sys = ARC1.Sys;
        });
        on_open([this](FormProcedure&) { opened(); });
        on_accepted(kInvoice, [this] { return instalment_changed(); });
        on_accepted(kSchNo, [this] { return instalment_changed(); });
        on_accepted(kCollector, [this] {
            show_collector();
            return Check::ok();
        });
        // Choosing a result proposes the whole open amount. Without the accept-all test that pass
        // would do so too: with 500 open and 200 typed, it would put 500 back. Both groups are
        // unhidden first, and type_rule then hides the cheque group again unless the type is 3.
        on_accepted(kResult, [this] {
            if (in_accept_all()) return Check::ok();
            window()[kPayment].unhide();
            window()[kCheque].unhide();
            ARC14.Amount = open_;
            type_rule();
            window().display();
            return Check::ok();
        });
        // The effective date is set after type_rule, and for a cheque it replaces any earlier date
        // with the run's collection date. The accept-all test keeps that pass from overwriting a
        // date typed since.
        on_accepted(kType, [this] {
            if (in_accept_all()) return Check::ok();
            current_payment_type() = ARC14.Type_;
            type_rule();
            if (ARC14.Type_ == 3) ARC14.Date_Effective = ARC1.CollectionDate;
            window().display();
            return Check::ok();
        });
        // An amount above the open one is cut back before the warning: 600 against 500 open
        // becomes 500. The accept-all pass skips this, so payment_fields repeats the test on OK.
        on_accepted(kAmount, [this] {
            if (in_accept_all() || !line_rules::above_open(ARC14.Amount, open_)) return Check::ok();
            ARC14.Amount = open_;
            window().display();
            return Check::refuse(line_rules::kAboveOpen, "Warning", kAmount, rt::Icon::Exclamation);
        });
        on_accepted(
            kList, [this] { return list_known(); }, af::Phase::After, af::InPass::Yes);
        on_accepted(kListLookup, [this] {
            UPDATE();
            if (pick_list()) ARC14.ListID = CAC5.ListID;
            window().display();
            return Check::ok();
        });
        on_ok([this] { return instalment_allowed(); });
        on_ok([this] { return payment_fields(); });
        // The status stored is what result_for makes of the chosen status, the amount and open_,
        // so it need not be the one picked. A missing return date becomes the run's collection
        // date; one already entered is kept.
        before_write([this] {
            ARC14.ResultStatus = line_rules::result_for(ARC14.ResultStatus, ARC14.Amount, open_);
            if (ARC14.ReturnDate == 0) ARC14.ReturnDate = ARC1.CollectionDate;
            if (request == suite::InsertRecord) line_rules::fill_new_line(true);
            return Check::ok();
        });
    }

  private:
    void opened() {
        if (Glo::ARPicturePrice() == 4) window()[kAmount].set_picture("@n-25.4");
        window()[kCreated].hide();
        // The deposit accounts of the run's entity.
        accounts_.SETSQLFILTER("CAC3.CB_ = 2 AND GLC7.EntityID = " + db::quote(ARC1.EntityID.view()));
        // The queue is filled after the filter is set, or the list would not be limited to the
        // entity's accounts.
        accounts_.RESETQUEUE(1);
        read_instalment();
        type_rule();
        // A line that already has a payment number can be looked at but not saved: OK is disabled
        // and the label is shown.
        if (!ARC14.PaymentNo.trimmed().empty()) {
            window()["?OK"].disable();
            window()[kCreated].unhide();
        }
        // Site, run, invoice and schedule number together identify a line, so the last two are
        // fixed once it exists.
        if (request == suite::ChangeRecord)
            for (const char* c : {kInvoice, kSchNo}) window()[c].disable();
    }

    // The instalment's open amount and invoice (the invoice in RPT for the contra lists).
    void read_instalment() {
        open_ = line_rules::open_amount(ARC14.InvoiceNo.view(), ARC14.SchNo);
        RPT.TrNo = ARC14.InvoiceNo;
        // Clearing RPT for an unknown invoice keeps the contra lists from working with the invoice
        // read before.
        if (!RPTRANSHDR.fetch("No_")) RPT = {};
        show_collector();
    }

    // The name is blanked when the collector is not found, or the previous one would stay beside
    // the new code.
    void show_collector() {
        ARCL.CollectorID = ARC14.CollectorID;
        if (!ARCOLLECTOR.fetch("ARCollector")) ARCL.Name_ = "";
        window().display();
    }

    // Runs for the invoice and for the schedule number, since either one changes open_. Amount is
    // left as it stands, even when it now exceeds the new open amount; payment_fields catches that
    // on OK.
    Check instalment_changed() {
        if (in_accept_all()) return Check::ok();
        read_instalment();
        return Check::ok();
    }

    // Cheque details only for an AR cheque.
    void type_rule() {
        // This runs on opening too, so a line of another type has its cheque fields emptied in the
        // record at once. Going from type 3 to 1 and back therefore starts with no cheque number,
        // bank or account, while the type handler fills the date again.
        bool cheque = ARC14.Type_ == 3;
        window()[kCheque].hide(!cheque);
        if (!cheque) {
            ARC14.ChkNo = "";
            ARC14.BankID = "";
            ARC14.BankIDAcc = 0;
            ARC14.Date_Effective = 0;
        }
    }

    bool pick_list() {
        // The type is set here as well because an existing line can reach the picker without its
        // type being touched on the form, and the value, kept per thread, could still be that of
        // another line.
        current_payment_type() = ARC14.Type_;
        CAC5.ListID = ARC14.ListID;
        return RUN(kListPicker, suite::SelectRecord) == suite::RequestCompleted;
    }

    // A blank list passes unless the result is 3 or 4, where it opens the picker. A list that is
    // filled in gets looked up whatever the result, so an unknown one opens the picker even on an
    // unpaid line.
    Check list_known() {
        if (ARC14.ResultStatus != 3 && ARC14.ResultStatus != 4 && ARC14.ListID.trimmed().empty())
            return Check::ok();
        auto found = ARC14.ListID.trimmed().empty()
                         ? std::optional<rt::Value>()
                         : af::connection().query_value("SELECT 1 FROM DBA.CACONTRAACCLIST WHERE ListID = ?",
                                                        {rt::Value::from_text(ARC14.ListID.str())});
        if (found) return Check::ok();
        if (!pick_list()) return Check::back_to(kList);
        ARC14.ListID = CAC5.ListID;
        window().display();
        return Check::ok();
    }

    Check instalment_allowed() {
        if (request != suite::InsertRecord) return Check::ok();
        if (ARC14.InvoiceNo.trimmed().empty()) return Check::back_to(kInvoice);
        std::string why =
            line_rules::refusal(ARC14.SiteID.view(), ARC14.Sys, ARC14.InvoiceNo.view(), ARC14.SchNo);
        if (!why.empty()) return Check::refuse(why, "Warning", kInvoice, rt::Icon::Exclamation);
        // Read again because instalment_changed skips the accept-all pass, which could leave open_
        // at an earlier instalment's amount. payment_fields, registered after this check, compares
        // against it.
        open_ = line_rules::open_amount(ARC14.InvoiceNo.view(), ARC14.SchNo);
        return Check::ok();
    }

    // Stops at the first gap and puts the user on that field. Results other than 3 and 4 need
    // nothing here. Cash (1) and bank (2) are done once the amount has passed; an AR cheque (3)
    // goes on to need its number, bank, deposit account and effective date.
    Check payment_fields() {
        if (ARC14.ResultStatus != 3 && ARC14.ResultStatus != 4) return Check::ok();
        if (ARC14.Type_ == 0) return Check::back_to(kType);
        if (ARC14.ListID.trimmed().empty()) return Check::back_to(kList);
        if (ARC14.Amount.value().is_zero()) return Check::back_to(kAmount);
        if (line_rules::above_open(ARC14.Amount, open_))
            return Check::refuse(line_rules::kAboveOpen, "Warning", kAmount, rt::Icon::Exclamation);
        if (ARC14.Type_ != 3) return Check::ok();
        if (ARC14.ChkNo.trimmed().empty()) return Check::back_to(kChkNo);
        if (ARC14.BankID.trimmed().empty()) return Check::back_to(kBank);
        if (ARC14.BankIDAcc == 0) return Check::back_to(kAccount);
        if (ARC14.Date_Effective == 0) return Check::back_to(kEffective);
        return Check::ok();
    }

    af::FileDropClass banks_, accounts_;
    rt::Decimal open_{0};
};

}  // namespace

void fCollectionDtl() {
    LineForm form;
    form.run();
}

}  // namespace debko
