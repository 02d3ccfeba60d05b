// rptranshdr.cpp: declaration of the AR document header (see rptranshdr.h).
#include "debko/dict/rptranshdr.h"

#include <string>

#include "appframe/schema.h"
#include "db/connection.h"

namespace debko {

namespace {

// The deleted header's rows, written once for both engines: `old` is the
// trigger's row ("OLD"), `p` the tables' prefix ("" or "dba.").
// Allocations are named by the paying document's number; while another
// header still carries that number (one being entered), they stay.
std::string own_allocations(const std::string& p) {
    return "OLD.TrNo <> '' AND a.TrNo = OLD.TrNo AND a.CATRSys = 0 AND NOT EXISTS (SELECT 1 FROM " + p +
           "RPTRANSHDR o WHERE o.TrNo = OLD.TrNo)";
}
std::string own_journals(const std::string& p) {
    return "COALESCE(j.Posted, 0) = 0 AND ((j.SourceModule = 'RP' AND j.SourceSiteID = OLD.SiteID AND "
           "j.SourceSys = OLD.Sys) OR j.JournalNo IN (SELECT a.GLJournalNo FROM " +
           p + "RPPMTALLOCATION a WHERE a.GLJournalNo <> '' AND " + own_allocations(p) +
           ") OR j.JournalNo IN (SELECT v.JournalNo FROM " + p +
           "RPADVALLOCATION v WHERE v.JournalNo <> '' AND v.SiteID = OLD.SiteID AND v.Sys = OLD.Sys))";
}
std::string delete_rows(const std::string& p) {
    const std::string doc = " WHERE SiteID = OLD.SiteID AND Sys = OLD.Sys";
    return "DELETE FROM " + p + "GLTRDTL WHERE Sys IN (SELECT j.Sys FROM " + p + "GLTRHDR j WHERE " +
           own_journals(p) + "); DELETE FROM " + p + "GLTRHDR WHERE Sys IN (SELECT j.Sys FROM " + p +
           "GLTRHDR j WHERE " + own_journals(p) + "); DELETE FROM " + p +
           "RPPMTALLOCATION WHERE No_ IN (SELECT a.No_ FROM " + p + "RPPMTALLOCATION a WHERE " +
           own_allocations(p) + "); DELETE FROM " + p + "RPADVALLOCATION" + doc + "; DELETE FROM " + p +
           "RPPMTSCH" + doc + "; DELETE FROM " + p + "RPTRCCDTL" + doc + "; DELETE FROM " + p +
           "QZAdditionalRemarks" + doc + " AND App = 'RP'; DELETE FROM " + p + "RPTRANSDTL" + doc +
           "; DELETE FROM " + p + "RPTRANSTAXDTL" + doc + "; DELETE FROM " + p + "RPTRHDRAPPROVAL" + doc +
           "; ";
}
std::string delete_sqlite() {
    return "CREATE TRIGGER RPTRANSHDR_DELETE_LINES AFTER DELETE ON RPTRANSHDR BEGIN " + delete_rows("") +
           "END";
}
std::string delete_pg_function() {
    return "CREATE OR REPLACE FUNCTION dba.rptranshdr_delete_lines() RETURNS trigger LANGUAGE plpgsql AS $$ "
           "BEGIN " +
           delete_rows("dba.") + "RETURN NULL; END $$";
}

}  // namespace

const af::TableDef& RPTRANSHDR_def() {
    using R = RPTRANSHDR_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("RPTRANSHDR", "RPT");
        d.AF_FIELD(SiteID)
            .AF_FIELD(Sys)
            .AF_FIELD(PeriodID)
            .AF_FIELD(EntityID)
            .AF_FIELD(XRPeriod)
            .AF_FIELD(XRPeriodTax)
            .AF_FIELD(TrNo)
            .AF_FIELD(TrManualRef)
            .AF_FIELD(TrManualRef2)
            .AF_DATE(TrDate)
            .AF_FIELD(TrType)
            .AF_FIELD(TransCode)
            .AF_FIELD(CustID)
            .AF_FIELD(CustTaxto)
            .AF_FIELD(SuppID)
            .AF_FIELD(TOP_days)
            .AF_FIELD(TaxCalc)
            .AF_FIELD(TaxInvoiceNo)
            .AF_DATE(TaxInvoiceDate)
            .AF_DATE(TaxSubmitDate)
            .AF_FIELD(SalesRepID)
            .AF_FIELD(CurrencyID)
            .AF_FIELD(Taxable)
            .AF_FIELD(Tax)
            .AF_FIELD(NetAmt)
            .AF_FIELD(Note)
            .AF_FIELD(EntryTime)
            .AF_FIELD(Added_by)
            .AF_FIELD(Changed_by)
            .AF_FIELD(Posted)
            .AF_FIELD(GLTrSys)
            .AF_FIELD(Approved)
            .AF_FIELD(IC_)
            .AF_FIELD(TaxPmt)
            .AF_FIELD(COAID)
            .AF_FIELD(OrderNo)
            .AF_FIELD(TOP_ID)
            .AF_FIELD(PriceID)
            .AF_FIELD(DiscPct_)
            .AF_FIELD(DiscPct)
            .AF_FIELD(DiscPct2)
            .AF_FIELD(DiscPct3)
            .AF_FIELD(DiscPct4)
            .AF_FIELD(DiscPct5)
            .AF_FIELD(DiscAmt)
            .AF_FIELD(CustSellTo)
            .AF_FIELD(SourceLocked)
            .AF_FIELD(Printed)
            .AF_FIELD(Void_)
            .AF_FIELD(ProjectID)
            .AF_DATE(PostedDate)
            .AF_FIELD(PostedBy)
            .AF_DATE(VoidDate)
            .AF_FIELD(VoidBy)
            .AF_FIELD(String1)
            .AF_FIELD(String2)
            .AF_FIELD(String3)
            .AF_FIELD(String4)
            .AF_FIELD(Numeric1)
            .AF_FIELD(BatchID)
            .AF_FIELD(ContraListID)
            .AF_FIELD(TaxStatusRef)
            .AF_FIELD(TaxCancelled)
            .AF_DATE(TaxCancelDate)
            .AF_FIELD(FromInvoiceNo)
            .AF_FIELD(TaxDeductionSlip)
            .AF_DATE(DeductionSlipDate)
            .AF_DATE(DueDate)
            .AF_FIELD(SessionID)
            .AF_FIELD(Remarks)
            .AF_FIELD(TaxAdjCreated)
            .AF_DATE(CollectionDate)
            .AF_FIELD(Revision)
            .AF_DATE(Date1)
            // Sys is the next free number within the site.
            .key("PK", {"SiteID", "Sys"}, af::kPrimary | af::kAutoNumber)
            // Not unique in the table: a form may save a header before it has its
            // number; the forms keep numbers unique themselves.
            .key("No_", {"TrNo"})
            .key("Type_", {"TrType"})
            .key("Customer_", {"CustID"})
            // The open invoices of a customer in a currency.
            .key("CustCcy_", {"CustID", "CurrencyID"})
            .key("CustEntityPeriod_", {"CustID", "EntityID", "PeriodID"})
            .key("CustTax_", {"CustTaxto"})
            // A customer named as sell-to stays while documents name it.
            .key("KEY_CustSellTo", {"CustSellTo"})
            // Whether a tax invoice number is taken is asked for every number given.
            .key("KEY_TaxInvoiceNo", {"TaxInvoiceNo"})
            .key("COAID_", {"COAID"})
            .key("KEY_OrderNo", {"OrderNo"})
            .key("Key_Project", {"ProjectID"})
            .key("XRPeriod_", {"XRPeriod"})
            .key("XRPeriod2_", {"XRPeriodTax"})
            .key("KEY_FromInvoiceNo", {"FromInvoiceNo"})
            // The document lists' date and manual-reference orders.
            .key("KEY_TrDate", {"TrDate"})
            .key("KEY_TrManualRef", {"TrManualRef"})
            // The document lists of one kind in a period, in their first order, the
            // date, and their entity, currency and amount orders.
            .key("KEY_Period_Kind_TrDate", {"PeriodID", "TransCode", "TrDate"})
            // The invoice list opens in number order.
            .key("KEY_Period_Kind_TrNo", {"PeriodID", "TransCode", "TrNo"})
            .key("KEY_EntityID", {"EntityID"})
            .key("KEY_CurrencyID", {"CurrencyID"})
            .key("KEY_NetAmt", {"NetAmt"})
            // The invoice list of a period by amount.
            .key("KEY_Period_Kind_NetAmt", {"PeriodID", "TransCode", "NetAmt"})
            // The document lists' other orders within a period and kind; the
            // texts are read without regard to case only.
            .key("KEY_Period_Kind_EntityID", {"PeriodID", "TransCode", "EntityID"}, af::kNoCase)
            .key("KEY_Period_Kind_SiteID", {"PeriodID", "TransCode", "SiteID"}, af::kNoCase)
            .key("KEY_Period_Kind_TrManualRef", {"PeriodID", "TransCode", "TrManualRef"}, af::kNoCase)
            .key("KEY_Period_Kind_CurrencyID", {"PeriodID", "TransCode", "CurrencyID"}, af::kNoCase)
            .key("KEY_Period_Kind_OrderNo", {"PeriodID", "TransCode", "OrderNo"}, af::kNoCase)
            .key("KEY_Period_Kind_TaxInvoiceNo", {"PeriodID", "TransCode", "TaxInvoiceNo"}, af::kNoCase)
            .key("KEY_Period_Kind_XRPeriod", {"PeriodID", "TransCode", "XRPeriod"})
            // The approval inbox of a period, its kinds together, by date.
            .key("KEY_Period_TrDate", {"PeriodID", "TrDate"})
            // No index holds the posted flag or the posting stamps: marking a
            // document posted then changes no index, and on PostgreSQL the row is
            // rewritten in place on its page (see the migration below). The period
            // close finds a period's unposted documents through the period's index.
            // A document's own rows go with it, however it is deleted: lines, tax
            // rows, approvers, schedule rows, cost-centre rows, remarks, the
            // allocations it pays with and its unposted system journals. The
            // database does it after the header row is gone, so the lines' total
            // upkeep never changes a header being deleted. A schedule row another
            // document's allocation pays is kept by its own guard, which refuses
            // the whole delete ("Cannot delete Schedule record").
            .trigger("RPTRANSHDR_DELETE_LINES", delete_sqlite(),
                     {delete_pg_function(),
                      "CREATE TRIGGER RPTRANSHDR_DELETE_LINES AFTER DELETE ON DBA.RPTRANSHDR FOR EACH ROW "
                      "EXECUTE FUNCTION dba.rptranshdr_delete_lines()"});
        return d;
    }();
    return def;
}

namespace {
const af::Register r_header(RPTRANSHDR_def());

// The header's pages keep room for a second version of their rows, so that
// posting, which changes no indexed column, writes the new row beside the old
// one (a heap-only update) instead of moving it and adding an entry to every
// index. Room is kept on pages written from now on; a rewrite of the table
// (VACUUM FULL) gives it to the old ones.
void free_room_for_posting(db::Connection& conn) {
    conn.execute("DROP INDEX IF EXISTS DBA.RPTRANSHDR_Period_Posted_");
    if (conn.engine() == db::Engine::PostgreSQL)
        conn.execute("ALTER TABLE DBA.RPTRANSHDR SET (fillfactor = 50)");
}

const bool room_for_posting = [] {
    af::add_migration(
        {2026122955, "posted flag out of the header's indexes, room on its pages", free_room_for_posting});
    return true;
}();
}  // namespace

}  // namespace debko
