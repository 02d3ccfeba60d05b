// post_from_list.cpp: the document lists' "&Post" / "&Unpost" on the document in
// the RPTRANSHDR buffer: the checks every list makes (posting without journal,
// the entity's system error account, the closing rate, the ledger's posting of
// the journal), each list's own titles and checks from one table, then
// PostBatch or DBA.RP_BatchUnPost_NO. The list re-reads its row afterwards.
#include <functional>
#include <string>
#include <vector>

#include "appframe/errors.h"
#include "debko/dict/procedures.h"
#include "debko/dict/tables.h"
#include "debko/posting/posting.h"
#include "runtime/message.h"
#include "runtime/strings.h"
#include "suite/globals.h"
#include "suite/sqltext.h"

namespace debko {

namespace {

// A list's own check; false when it refused (its message shown).
using OwnCheck = std::function<bool(const char* title)>;

struct ListRow {
    PostList list;
    const char* system_error_title;
    bool closing_rate;
    const char* unpost_title;
    bool allocation_journals;
    bool unpost_failure_named;  // a failed unpost shows "RP_BatchUnPost_NO=" first
    OwnCheck before_post = nullptr;
};

bool allocation_journals_unposted(const char* title);
bool shipments_posted(const char* title);

// A return waits for the inventory return that carries its number.
bool inventory_return_posted(const char*) {
    suite::SqlReply q;
    if (q.send("SELECT 1 FROM DBA.INTRANSHDR a JOIN DBA.RPTRANSHDR b ON a.InvoiceNo = b.TrNo WHERE b.SiteID = ? "
               "AND b.Sys = ? AND a.Posted = 0",
               {rt::Value::from_text(RPT.SiteID.str()), rt::Value::from_int(RPT.Sys)}) &&
        q.next() && DUM.LongResult == 1) {
        rt::message("IN Sales Return must be posted first", "Warning", rt::Icon::Hand);
        return false;
    }
    return true;
}

const std::vector<ListRow>& list_rows() {
    // The inventory checks of the invoice and return lists join these rows
    // with their own lists.
    static const std::vector<ListRow> rows = {
        {PostList::SalesInvoices, "Post AR Sales Invoice Transaction", true, "Unposting Sales Invoice", false,
         false, shipments_posted},
        {PostList::OpeningInvoices, "Post Inventory Transaction", false, "Unposting Sales", false, false},
        {PostList::Payments, "Post Inventory Transaction", true, "Unposting AR Payment", true, true},
        {PostList::OutstandingPayments, "Post Inventory Transaction", false, "Unposting AR Payment", true,
         false},
        {PostList::SalesReturns, "Post Inventory Transaction", true, "Unposting Sales Invoice Return", true,
         false, inventory_return_posted},
        {PostList::CreditAdjustments, "Post Inventory Transaction", true, "Unposting AR Credit Note", true,
         false},
        {PostList::DebitAdjustments, "Post Inventory Transaction", true, "Unposting AR Debit Note", false,
         false},
    };
    return rows;
}

const ListRow& row_of(PostList list) {
    for (const auto& r : list_rows())
        if (r.list == list) return r;
    return list_rows().front();
}

std::string login() {
    return std::string(Glo::CurrentLogin().get().view());
}

// Posting or unposting without a journal: the flag and the changing login only.
void flip_posted(rt::SHORT posted) {
    suite::SqlReply q;
    if (!q.send("UPDATE DBA.RPTRANSHDR SET Posted = ?, Changed_by = ? WHERE SiteID = ? AND Sys = ?",
                {rt::Value::from_int(posted), rt::Value::from_text(Glo::CurrentLogin().str()),
                 rt::Value::from_text(RPT.SiteID.str()), rt::Value::from_int(RPT.Sys)})) {
        rt::message(af::FILEERROR(), "File Error", rt::Icon::Hand);
        return;
    }
    RPT.Posted = posted;
    RPT.Changed_by = Glo::CurrentLogin().str();
}

// False when the entity's system error account is missing in the chart (message shown).
bool system_error_account_ok(const char* title) {
    suite::SqlReply q;
    if (!q.send("SELECT SysErrorAccount FROM DBA.QZENTITY WHERE EntityID = ?",
                {rt::Value::from_text(RPT.EntityID.str())}))
        return true;
    if (!q.next()) return true;  // an entity that is not found skips the check
    rt::LONG account = DUM.LongResult;
    bool found = q.send("SELECT 1 FROM DBA.GLCOA WHERE COAID = ?", {rt::Value::from_int(account)}) &&
                 q.next() && DUM.LongResult == 1;
    if (found) return true;
    rt::message("Error : Field System Error Account in Entities has not been set", title, rt::Icon::Hand);
    return false;
}

// False when the document's journal is posted in the ledger (message shown).
bool journal_unposted(const char* title) {
    suite::SqlReply q;
    if (q.send("SELECT Posted FROM DBA.GLTRHDR WHERE JournalNo = ? ORDER BY Posted DESC",
               {rt::Value::from_text(std::string(rt::clip(RPT.TrNo.str())))}) &&
        q.next() && DUM.LongResult == 1) {
        rt::message("Error : Cannot unpost because computer generated journal in G/L has been posted.", title,
                    rt::Icon::Hand);
        return false;
    }
    return true;
}

// False when a journal of the document's allocations from statement movements
// is posted in the ledger (message shown).
bool allocation_journals_unposted(const char* title) {
    suite::SqlReply q({"TextResult"});
    if (!q.send("SELECT p.GLJournalNo FROM DBA.RPPMTALLOCATION p JOIN DBA.GLTRHDR j ON j.JournalNo = "
                "p.GLJournalNo WHERE p.TrNo = ? AND p.FromMovt = 1 AND p.GLJournalNo <> '' AND j.Posted = 1 "
                "ORDER BY p.No_",
                {rt::Value::from_text(RPT.TrNo.str())})) {
        rt::message(af::FILEERROR());
        return false;
    }
    if (!q.next()) return true;
    rt::message("Error : Cannot unpost because paid invoice computer generated journal in G/L no. " +
                    DUM.TextResult.str() + " has been posted.",
                title, rt::Icon::Hand);
    return false;
}

// False when a line of the invoice comes from an unposted inventory document (message shown).
bool shipments_posted(const char*) {
    suite::SqlReply q;
    if (!q.send("SELECT CASE WHEN EXISTS (SELECT 1 FROM DBA.RPTRANSDTL d JOIN DBA.INTRANSHDR i ON i.TRNo = "
                "d.ShipmentTRNo WHERE d.SiteID = ? AND d.Sys = ? AND COALESCE(d.ShipmentTRNo, '') <> '' AND "
                "i.Posted = 0) THEN 1 ELSE 0 END",
                {rt::Value::from_text(RPT.SiteID.str()), rt::Value::from_int(RPT.Sys)})) {
        rt::message(af::FILEERROR());
        return false;
    }
    if (!q.next() || DUM.LongResult != 1) return true;
    rt::message("IN Shipment or Sales Return must be posted first", "Warning", rt::Icon::Hand);
    return false;
}

void post(const ListRow& row) {
    if (posting::without_journal()) {
        flip_posted(1);
        return;
    }
    if (!system_error_account_ok(row.system_error_title)) return;
    if (row.closing_rate && !posting::closing_rate_ok()) return;
    if (row.before_post && !row.before_post(row.system_error_title)) return;
    if (RPT.Posted == 0) PostBatch();
}

void unpost(const ListRow& row) {
    if (posting::without_journal()) {
        flip_posted(0);
        return;
    }
    if (!journal_unposted(row.unpost_title)) return;
    if (row.allocation_journals && !allocation_journals_unposted(row.unpost_title)) return;
    suite::SqlReply q;
    if (!q.call_no_result("DBA.RP_BatchUnPost_NO",
                          {rt::Value::from_text(RPT.SiteID.str()), rt::Value::from_int(RPT.Sys),
                           rt::Value::from_text(login())}))
        rt::message((row.unpost_failure_named ? std::string("RP_BatchUnPost_NO=") : std::string()) +
                    af::FILEERROR());
}

}  // namespace

void post_from_list(PostList list) {
    const ListRow& row = row_of(list);
    if (RPT.Posted != 1)
        post(row);
    else if (RPT.Approved == 1)
        unpost(row);
}

}  // namespace debko
