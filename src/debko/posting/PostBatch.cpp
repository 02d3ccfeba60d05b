// PostBatch.cpp: "Determine G/L Batch ID", the window that posts the document
// current in the RPTRANSHDR buffer into a ledger batch of the login's.
// Opened by POST_OR_UNPOST and the document lists' "&Post"; posts through
// DBA.RP_CreateGL_No, which writes the journal and sets RPT:Posted; the
// callers re-read the document afterwards.
#include <string>
#include <vector>

#include "appframe/errors.h"
#include "appframe/filedrop.h"
#include "debko/dict/procedures.h"
#include "debko/dict/tables.h"
#include "runtime/message.h"
#include "runtime/strings.h"
#include "suite/globals.h"
#include "suite/process_procedure.h"
#include "suite/sqltext.h"
#include "suite/tables/gl_ledger.h"
#include "suite/tables/qz_login_tables.h"

namespace debko {

namespace {

// This one name ties the drop list in the window to its binding, to the file drop and to the OK
// check that sends the user back to it, so all of these must keep using the constant.
constexpr const char* kBatch = "?LOC:BatchID";

const rt::WindowDef kWindow{.label = "P1$WINDOW",
                            .caption = "Determine G/L Batch ID",
                            .controls = {rt::prompt("Batch ID:", "?LOC:BatchID:Prompt"),
                                         rt::drop_list(kBatch, "200L(2)|M~Description~@s50@").req(),
                                         rt::button("?OK", "OK"), rt::button("?Cancel", "Cancel")}};

const suite::ProcessWindow kDialog{
    .window = &kWindow, .tables = {&ARCUSTOMER, &ARGLGROUPDTL, &DUMMYTOTALS, &GLBATCHUSERS, &RPTRANSHDR}};

// The accounts of the customer's GL group each kind posts to, in the order
// they are checked, with the warning for a missing one.
struct AccountCheck {
    // Spliced into the SELECT text by group_account, so it must be a literal column name of
    // ARGLGROUPDTL and never user input.
    const char* column;
    const char* message;
};
struct KindAccounts {
    int trans_code;
    std::vector<AccountCheck> accounts;
};

constexpr const char* kNoReceivable = "COAID From Account Receivable not found in Table Customer Group";
constexpr const char* kNoSales = "COAID From Sales Account not found in Table Customer Group";
constexpr const char* kNoTax = "COAID From Tax Account not found in Table Customer Group";

// Built on the first call and kept for the life of the program, so the returned reference stays
// valid. The codes here are the same five that postable accepts; a new kind has to be added in
// both places.
const std::vector<KindAccounts>& kind_accounts() {
    static const std::vector<KindAccounts> kinds = {
        {3, {{"AR_Acc", kNoReceivable}, {"Sales_Acc", kNoSales}, {"VAT", kNoTax}}},
        {4, {{"AR_Acc", kNoReceivable}, {"SalesReturn_Acc", kNoSales}, {"VAT", kNoTax}}},
        {14, {{"AR_Acc", kNoReceivable}}},
        {34, {{"AR_Acc", "COAID From Account Receivable not found"}}},
        {13, {{"AR_Acc", "COAID From Account Receivable not found"}}},
    };
    return kinds;
}

// The account of the document's customer in its entity; 0 when missing.
rt::LONG group_account(const char* column) {
    // A column name cannot be a bound parameter, so it is concatenated, while customer and entity
    // are bound. A failed query also gives 0 after showing its error, and the caller then shows
    // its missing-account warning as well.
    suite::SqlReply q;
    if (!q.send(
            std::string("SELECT B.") + column +
                " FROM DBA.ARCUSTOMER A, DBA.ARGLGROUPDTL B WHERE A.CustID = ? AND A.GL_GroupID = B.ID AND "
                "B.EntityID = ?",
            {rt::Value::from_text(RPT.CustID.str()), rt::Value::from_text(RPT.EntityID.str())})) {
        rt::message(af::FILEERROR());
        return 0;
    }
    // The buffer is read only after next() reports a row; without one it could still hold the
    // number of an earlier query.
    return q.next() ? DUM.LongResult : 0;
}

// Only warns: nothing is returned, so the window stays usable and posting is not blocked here.
// Each account is its own query and its own message. For example, code 3 with only the VAT account
// missing gives one warning, while code 14 looks up AR_Acc alone. A code without an entry gives
// none.
void warn_missing_accounts() {
    for (const auto& k : kind_accounts()) {
        if (k.trans_code != RPT.TransCode) continue;
        for (const auto& a : k.accounts)
            if (group_account(a.column) == 0) rt::message(a.message, "Warning", rt::Icon::Hand);
    }
}

// Judges the RPT buffer as it stands, without fetching again. Code 3 with Posted 0 and Approved 1
// passes; with Approved 0 it does not, and the work step then ends without a message.
bool postable() {
    int code = RPT.TransCode;
    bool kind = code == 3 || code == 4 || code == 13 || code == 14 || code == 34;
    return kind && RPT.Posted == 0 && RPT.Approved == 1;
}

}  // namespace

// The caller must have the document in RPT before the call, because nothing here fetches it.
// Everything is registered first and run() comes last; the callbacks hold references to the local
// batch, which therefore has to live until run() returns.
void PostBatch() {
    rt::CSTRING<11> batch;
    suite::ProcessProcedure dlg(kDialog, "PostBatch");
    rt::Window& w = dlg.window();
    w.bind(kBatch, &batch);
    // The drop list's filter below names Glo:currentlogin in its text, so the name has to be bound
    // for the filter to be evaluated.
    w.names().bind("Glo:currentlogin", Glo::CurrentLogin().binding());

    af::FileDropClass batches;
    batches.INIT(w.number_of(kBatch), GLBATCHUSERS);
    batches.ADDRELATION(GLBATCH, {{"GLB2:BatchID", "GLBU:BatchID"}});
    batches.SETORDER("GLBU:KEY1");
    batches.ADDFIELD("GLB2:Description");
    // The list shows the batch description, but choosing a row copies its ID into batch, the value
    // the OK check tests and the procedure receives.
    batches.ADDUPDATEFIELD("GLBU:BatchID", &batch);
    batches.SETFILTER("GLBU:loginID=Glo:currentlogin");
    dlg.ADDITEM(batches);

    dlg.on_open([](suite::ProcessProcedure&) { warn_missing_accounts(); });
    dlg.on_ok([&] { return batch.trimmed().empty() ? suite::Check::back_to(kBatch) : suite::Check::ok(); });
    dlg.work([&] {
        if (!postable()) return;
        suite::SqlReply q;
        // The document number doubles as the journal number. Any count other than 0 stops the work
        // before the posting procedure is called.
        if (!q.send("SELECT COUNT(*) FROM DBA.GLTRHDR WHERE JournalNo = ?",
                    {rt::Value::from_text(std::string(rt::clip(RPT.TrNo.str())))})) {
            rt::message(af::FILEERROR());
            return;
        }
        if (q.next() && DUM.LongResult != 0) {
            rt::message("Journal number already in GL.", "Warning", rt::Icon::Hand);
            return;
        }
        if (!q.call_no_result("DBA.RP_CreateGL_No",
                              {rt::Value::from_text(RPT.SiteID.str()), rt::Value::from_int(RPT.Sys),
                               rt::Value::from_text(std::string(Glo::CurrentLogin().get().view())),
                               rt::Value::from_text(batch.str())}))
            rt::message(af::FILEERROR());
    });
    dlg.run();
}

}  // namespace debko
