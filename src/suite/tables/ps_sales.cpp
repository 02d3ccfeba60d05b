// ps_sales.cpp: declarations of the sales-order tables, the purchase types and
// the two order views (see ps_sales.h).
#include "suite/tables/ps_sales.h"

namespace suite {

// Describes the sales-order header and lines, the purchase types and five views to the table
// dictionary. Three views select from the order tables and share the condition kLiveOrder; the two
// history views select from RPTRANSHDR and RPTRANSDTL and share kSalesDocument. Both conditions
// refer to the header as h, so a view that uses them must give its header table that alias.
// Definitions are built on first call and registered by the constants at the end.
const af::TableDef& PSTRANSHDR_def() {
    using R = PSTRANSHDR_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("PSTRANSHDR", "PST2");
        // Sys is numbered automatically within the site and ties the lines to their header; TrNo
        // is an ordinary key. KEY_TypeNo holds the numbers of one order type together in sequence,
        // so its last number can be found at the end of that run. TrDate and Date1 are declared
        // with AF_DATE to mark them as dates.
        d.AF_FIELD(SiteID)
            .AF_FIELD(Sys)
            .AF_FIELD(PeriodID)
            .AF_FIELD(EntityID)
            .AF_FIELD(TrNo)
            .AF_DATE(TrDate)
            .AF_FIELD(TrType)
            .AF_FIELD(TransCode)
            .AF_FIELD(TrManualRef)
            .AF_FIELD(TrManualRef2)
            .AF_FIELD(CustID)
            .AF_FIELD(CustSellTo)
            .AF_FIELD(CustBillTo)
            .AF_FIELD(CustTaxto)
            .AF_FIELD(TOP_ID)
            .AF_FIELD(TOP_days)
            .AF_FIELD(TaxCalc)
            .AF_FIELD(SalesRepID)
            .AF_FIELD(CurrencyID)
            .AF_FIELD(ProjectID)
            .AF_FIELD(HeaderNote)
            .AF_FIELD(FooterNote)
            .AF_FIELD(String1)
            .AF_FIELD(String2)
            .AF_FIELD(String3)
            .AF_FIELD(String4)
            .AF_FIELD(Numeric1)
            .AF_DATE(Date1)
            .AF_FIELD(Taxable)
            .AF_FIELD(Tax)
            .AF_FIELD(NetAmt)
            .AF_FIELD(Approved)
            .AF_FIELD(Void_)
            .AF_FIELD(Closed_)
            .AF_FIELD(XRPeriod)
            .key("KEY1", {"SiteID", "Sys"}, af::kPrimary | af::kAutoNumber)
            .key("TRNO_", {"TrNo"})
            .key("KEY_TypeNo", {"TrType", "TrNo"})
            .key("Customer_", {"CustID"})
            .key("SellTo_", {"CustSellTo"})
            // Whether orders billed to a customer use a term of payment.
            .key("BillTo_TOP", {"CustBillTo", "TOP_ID"});
        return d;
    }();
    return def;
}

// LineNo is numbered automatically within SiteID and Sys, so both must be set before a line is
// added. Qty and QtyShipped have to be in the same unit, the stock unit, because the order views
// compare and subtract them directly; QT is the quantity in the line's own UnitID.
const af::TableDef& PSTRANSDTL_def() {
    using R = PSTRANSDTL_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("PSTRANSDTL", "PST");
        d.AF_FIELD(SiteID)
            .AF_FIELD(Sys)
            .AF_FIELD(LineNo)
            .AF_FIELD(TransCode)
            .AF_FIELD(ItemID)
            .AF_FIELD(Description)
            .AF_FIELD(LocationID)
            .AF_FIELD(QT)
            .AF_FIELD(UnitID)
            .AF_FIELD(Qty)
            .AF_FIELD(QtyShipped)
            .AF_FIELD(UnitPrice)
            .AF_FIELD(DiscPct_)
            .AF_FIELD(DiscPct)
            .AF_FIELD(DiscPct2)
            .AF_FIELD(DiscPct3)
            .AF_FIELD(DiscPct4)
            .AF_FIELD(DiscPct5)
            .AF_FIELD(DiscAmt)
            .AF_FIELD(GrossAmt)
            .AF_FIELD(Taxable)
            .AF_FIELD(TaxAmt)
            .AF_FIELD(NetAmt)
            .AF_FIELD(Tax_GroupID)
            .key("KEY1", {"SiteID", "Sys", "LineNo"}, af::kPrimary | af::kAutoNumber)
            .key("FK_SOTRANSDTL_REF_INITEM", {"ItemID"});
        return d;
    }();
    return def;
}

// TrType alone is the key although the row also has a site, so a type code cannot be used again
// for a second site.
const af::TableDef& PRTRTYPE_def() {
    using R = PRTRTYPE_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("PRTRTYPE", "PRT");
        d.AF_FIELD(TrType)
            .AF_FIELD(SiteID)
            .AF_FIELD(Description)
            .AF_FIELD(TransCode)
            .AF_FIELD(Numbering)
            .AF_FIELD(EntityID)
            .key("KEY1", {"TrType"}, af::kPrimary);
        return d;
    }();
    return def;
}

namespace {
// Orders that count: approved, not void, of transaction code 52.
constexpr const char* kLiveOrder = "h.TransCode = 52 AND h.Approved = 1 AND h.Void_ = 0";
}  // namespace

// An order with lines of 10 and 5, shipped 10 and 3, is left out while it is open, because the
// second line is short; once closed it is in, as something has shipped. If nothing has shipped,
// the first EXISTS keeps it out even when closed. The SELECT starts as a std::string because two
// character pointers cannot be joined with +, and the pieces need their blanks at the ends to keep
// the SQL words apart.
const af::TableDef& VSO_BATCH_SHIPPEDCOMPLETED_def() {
    using R = VSO_BATCH_SHIPPEDCOMPLETED_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("VSO_BATCH_SHIPPEDCOMPLETED", "vSO3");
        d.AF_FIELD(SiteID)
            .AF_FIELD(Sys)
            .AF_FIELD(TRNo)
            .AF_FIELD(TransCode)
            .AF_FIELD(ProjectID)
            .AF_DATE(TRDate)
            .AF_FIELD(EntityID)
            .key("PK", {"SiteID", "Sys"}, af::kPrimary)
            .key("Key_", {"TRNo", "TransCode"})
            // Shipped in full, or closed once something has shipped; an order
            // without lines ships nothing.
            .view(
                std::string(
                    "SELECT h.SiteID AS SiteID, h.Sys AS Sys, h.TrNo AS TRNo, h.TransCode AS TransCode, "
                    "h.ProjectID AS ProjectID, h.TrDate AS TRDate, h.EntityID AS EntityID "
                    "FROM DBA.PSTRANSHDR h WHERE ") +
                kLiveOrder +
                " AND EXISTS (SELECT 1 FROM DBA.PSTRANSDTL d WHERE d.SiteID = h.SiteID AND d.Sys = h.Sys "
                "AND d.QtyShipped > 0) "
                "AND (h.Closed_ = 1 OR NOT EXISTS (SELECT 1 FROM DBA.PSTRANSDTL d WHERE d.SiteID = h.SiteID "
                "AND d.Sys = h.Sys AND d.QtyShipped < d.Qty))");
        return d;
    }();
    return def;
}

// The open-line test is in EXISTS and not in the join, so NetAmt adds up all lines of the order,
// shipped ones included: a shipped line of 100 and an open one of 50 give 150. VSO_OUTSTANDING has
// the open part per line. A header column added to the SELECT must be added to GROUP BY too, which
// keeps the result at one row per order.
const af::TableDef& VSO_BATCH_OUTSTANDING_def() {
    using R = VSO_BATCH_OUTSTANDING_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("VSO_BATCH_OUTSTANDING", "vSOB");
        d.AF_FIELD(SiteID)
            .AF_FIELD(Sys)
            .AF_FIELD(TRNo)
            .AF_FIELD(TransCode)
            .AF_DATE(TRDate)
            .AF_FIELD(EntityID)
            .AF_FIELD(NetAmt)
            .key("PK", {"SiteID", "Sys"}, af::kPrimary)
            .key("KEY1", {"TRNo"})
            // Open orders with a line still to ship.
            .view(std::string(
                      "SELECT h.SiteID AS SiteID, h.Sys AS Sys, h.TrNo AS TRNo, h.TransCode AS TransCode, "
                      "h.TrDate AS TRDate, h.EntityID AS EntityID, SUM(l.NetAmt) AS NetAmt "
                      "FROM DBA.PSTRANSHDR h JOIN DBA.PSTRANSDTL l ON l.SiteID = h.SiteID AND l.Sys = h.Sys "
                      "WHERE ") +
                  kLiveOrder +
                  " AND h.Closed_ = 0 AND EXISTS (SELECT 1 FROM DBA.PSTRANSDTL d WHERE d.SiteID = h.SiteID "
                  "AND d.Sys = h.Sys AND d.QtyShipped < d.Qty) "
                  "GROUP BY h.SiteID, h.Sys, h.TrNo, h.TransCode, h.TrDate, h.EntityID");
        return d;
    }();
    return def;
}

// Take a line of 2 boxes that is 24 in the stock unit, with 6 shipped and a net amount of 100. The
// amount outstanding is 18 * 100 / 24 = 75, the shipped quantity 6 * 2 / 24 = 0.5 boxes and the
// outstanding one 18 * 2 / 24 = 1.5. In whole-number division the 0.5 would become 0, hence the
// factor 1.0 before the division. Qty is the divisor in all three, so the condition l.Qty > 0 must
// stay.
const af::TableDef& VSO_OUTSTANDING_def() {
    using R = VSO_OUTSTANDING_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("VSO_OUTSTANDING", "vSO");
        d.AF_FIELD(SiteID)
            .AF_FIELD(Sys)
            .AF_FIELD(TRNo)
            .AF_DATE(TRDate)
            .AF_FIELD(TRManualRef2)
            .AF_FIELD(LineNo)
            .AF_FIELD(TransCode)
            .AF_FIELD(CurrencyID)
            .AF_FIELD(CustSellTo)
            .AF_FIELD(EntityID)
            .AF_FIELD(NetAmtOS)
            .AF_FIELD(QtyCalc)
            .AF_FIELD(UnitCalc)
            .AF_FIELD(QtyShippedCalc)
            .AF_FIELD(QtyOutstandingCalc)
            .key("PK", {"SiteID", "Sys", "LineNo"}, af::kPrimary)
            .key("KEY1", {"TRNo"})
            .key("SellTo_", {"CustSellTo"})
            // The lines of open orders with something still to ship; shipped
            // quantities are kept in the stock unit and turned into the line's
            // (1.0: SQLite divides whole numbers without a remainder).
            .view(std::string(
                      "SELECT h.SiteID AS SiteID, h.Sys AS Sys, h.TrNo AS TRNo, h.TrDate AS TRDate, "
                      "h.TrManualRef2 AS TRManualRef2, l.LineNo AS LineNo, h.TransCode AS TransCode, "
                      "h.CurrencyID AS CurrencyID, h.CustSellTo AS CustSellTo, h.EntityID AS EntityID, "
                      "ROUND((l.Qty - l.QtyShipped) * 1.0 * l.NetAmt / l.Qty, 4) AS NetAmtOS, l.QT AS QtyCalc, "
                      "l.UnitID AS UnitCalc, ROUND(l.QtyShipped * 1.0 * l.QT / l.Qty, 4) AS QtyShippedCalc, "
                      "ROUND((l.Qty - l.QtyShipped) * 1.0 * l.QT / l.Qty, 4) AS QtyOutstandingCalc "
                      "FROM DBA.PSTRANSHDR h JOIN DBA.PSTRANSDTL l ON l.SiteID = h.SiteID AND l.Sys = h.Sys "
                      "WHERE ") +
                  kLiveOrder + " AND h.Closed_ = 0 AND l.Qty > 0 AND l.QtyShipped < l.Qty");
        return d;
    }();
    return def;
}

namespace {
// Sales documents that count in the history: approved, not void invoices and returns.
constexpr const char* kSalesDocument = "h.TransCode IN (3, 4) AND h.Approved = 1 AND h.Void_ = 0";
}  // namespace

// For a return (code 4) InvoiceNo is the invoice it came from; for an invoice it is the document's
// own number. An invoice and its returns thus share one InvoiceNo and can be gathered by it, while
// TrNo still tells them apart.
const af::TableDef& VINTRANSHDRHISTORY_def() {
    using R = VINTRANSHDRHISTORY_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("VINTRANSHDRHISTORY", "vIN4");
        d.AF_FIELD(SiteID)
            .AF_FIELD(Sys)
            .AF_FIELD(TransCode)
            .AF_FIELD(TrNo)
            .AF_FIELD(TrManualRef)
            .AF_DATE(TrDate)
            .AF_FIELD(CustSellTo)
            .AF_FIELD(TOP_ID)
            .AF_FIELD(CurrencyID)
            .AF_FIELD(InvoiceNo)
            .AF_FIELD(OrderNo)
            .AF_FIELD(NetAmt)
            .key("PK", {"SiteID", "Sys"}, af::kPrimary)
            .key("FK_REF_CUSTOMER2", {"CustSellTo"})
            .key("FK_REF_TOP", {"TOP_ID"})
            .key("FK_REF_Currency", {"CurrencyID"})
            .view(std::string("SELECT h.SiteID AS SiteID, h.Sys AS Sys, h.TransCode AS TransCode, h.TrNo AS TrNo, "
                              "h.TrManualRef AS TrManualRef, h.TrDate AS TrDate, h.CustSellTo AS CustSellTo, "
                              "h.TOP_ID AS TOP_ID, h.CurrencyID AS CurrencyID, "
                              "CASE WHEN h.TransCode = 4 THEN h.FromInvoiceNo ELSE h.TrNo END AS InvoiceNo, "
                              "h.OrderNo AS OrderNo, h.NetAmt AS NetAmt FROM DBA.RPTRANSHDR h WHERE ") +
                  kSalesDocument);
        return d;
    }();
    return def;
}

// The header is joined only for its condition; no column of it is selected. Using the same
// kSalesDocument as the header view keeps the two in step, so a document's lines appear here
// exactly when its header passes. SiteID and Sys lead from a line to its row in
// VINTRANSHDRHISTORY.
const af::TableDef& VINTRANSDTLHISTORY_def() {
    using R = VINTRANSDTLHISTORY_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("VINTRANSDTLHISTORY", "vIN5");
        d.AF_FIELD(SiteID)
            .AF_FIELD(Sys)
            .AF_FIELD(LineNo)
            .AF_FIELD(ItemID)
            .AF_FIELD(QT)
            .AF_FIELD(UnitID)
            .AF_FIELD(UnitPrice)
            .AF_FIELD(NetAmt)
            .AF_FIELD(GrossAmt)
            .AF_FIELD(TaxAmt)
            .key("PK", {"SiteID", "Sys", "LineNo"}, af::kPrimary)
            .key("FK_INITEM", {"ItemID"})
            .key("FK_UNITID", {"UnitID"})
            .view(std::string("SELECT l.SiteID AS SiteID, l.Sys AS Sys, l.LineNo AS LineNo, l.ItemID AS ItemID, "
                              "l.QT AS QT, l.UnitID AS UnitID, l.UnitPrice AS UnitPrice, l.NetAmt AS NetAmt, "
                              "l.GrossAmt AS GrossAmt, l.TaxAmt AS TaxAmt "
                              "FROM DBA.RPTRANSDTL l JOIN DBA.RPTRANSHDR h ON h.SiteID = l.SiteID AND h.Sys = l.Sys "
                              "WHERE ") +
                  kSalesDocument);
        return d;
    }();
    return def;
}

namespace {
// These names are local to the file, so r_outstanding does not clash with the constant of the same
// name in in_balance.cpp, which registers a different view.
const af::Register r_order(PSTRANSHDR_def());
const af::Register r_order_line(PSTRANSDTL_def());
const af::Register r_purchase_type(PRTRTYPE_def());
const af::Register r_shipped(VSO_BATCH_SHIPPEDCOMPLETED_def());
const af::Register r_outstanding(VSO_BATCH_OUTSTANDING_def());
const af::Register r_open_lines(VSO_OUTSTANDING_def());
const af::Register r_sales_history(VINTRANSHDRHISTORY_def());
const af::Register r_sales_history_lines(VINTRANSDTLHISTORY_def());
}  // namespace

}  // namespace suite
