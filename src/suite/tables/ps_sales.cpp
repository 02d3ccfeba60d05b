// ps_sales.cpp: declarations of the sales-order tables, the purchase types and
// the two order views (see ps_sales.h).
#include "suite/tables/ps_sales.h"

namespace suite {

const af::TableDef& PSTRANSHDR_def() {
    using R = PSTRANSHDR_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("PSTRANSHDR", "PST2");
        d.field<&R::SiteID>("SiteID")
            .field<&R::Sys>("Sys")
            .field<&R::PeriodID>("PeriodID")
            .field<&R::EntityID>("EntityID")
            .field<&R::TrNo>("TrNo")
            .date<&R::TrDate>("TrDate")
            .field<&R::TrType>("TrType")
            .field<&R::TransCode>("TransCode")
            .field<&R::TrManualRef>("TrManualRef")
            .field<&R::TrManualRef2>("TrManualRef2")
            .field<&R::CustID>("CustID")
            .field<&R::CustSellTo>("CustSellTo")
            .field<&R::CustBillTo>("CustBillTo")
            .field<&R::CustTaxto>("CustTaxto")
            .field<&R::TOP_ID>("TOP_ID")
            .field<&R::TOP_days>("TOP_days")
            .field<&R::TaxCalc>("TaxCalc")
            .field<&R::SalesRepID>("SalesRepID")
            .field<&R::CurrencyID>("CurrencyID")
            .field<&R::ProjectID>("ProjectID")
            .field<&R::HeaderNote>("HeaderNote")
            .field<&R::FooterNote>("FooterNote")
            .field<&R::String1>("String1")
            .field<&R::String2>("String2")
            .field<&R::String3>("String3")
            .field<&R::String4>("String4")
            .field<&R::Numeric1>("Numeric1")
            .date<&R::Date1>("Date1")
            .field<&R::Taxable>("Taxable")
            .field<&R::Tax>("Tax")
            .field<&R::NetAmt>("NetAmt")
            .field<&R::Approved>("Approved")
            .field<&R::Void_>("Void_")
            .field<&R::Closed_>("Closed_")
            .key("KEY1", {"SiteID", "Sys"}, af::kPrimary | af::kAutoNumber)
            .key("TRNO_", {"TrNo"})
            .key("Customer_", {"CustID"})
            .key("SellTo_", {"CustSellTo"});
        return d;
    }();
    return def;
}

const af::TableDef& PSTRANSDTL_def() {
    using R = PSTRANSDTL_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("PSTRANSDTL", "PST");
        d.field<&R::SiteID>("SiteID")
            .field<&R::Sys>("Sys")
            .field<&R::LineNo>("LineNo")
            .field<&R::TransCode>("TransCode")
            .field<&R::ItemID>("ItemID")
            .field<&R::Description>("Description")
            .field<&R::LocationID>("LocationID")
            .field<&R::QT>("QT")
            .field<&R::UnitID>("UnitID")
            .field<&R::Qty>("Qty")
            .field<&R::QtyShipped>("QtyShipped")
            .field<&R::UnitPrice>("UnitPrice")
            .field<&R::DiscPct_>("DiscPct_")
            .field<&R::DiscPct>("DiscPct")
            .field<&R::DiscPct2>("DiscPct2")
            .field<&R::DiscPct3>("DiscPct3")
            .field<&R::DiscPct4>("DiscPct4")
            .field<&R::DiscPct5>("DiscPct5")
            .field<&R::DiscAmt>("DiscAmt")
            .field<&R::GrossAmt>("GrossAmt")
            .field<&R::Taxable>("Taxable")
            .field<&R::TaxAmt>("TaxAmt")
            .field<&R::NetAmt>("NetAmt")
            .key("KEY1", {"SiteID", "Sys", "LineNo"}, af::kPrimary | af::kAutoNumber)
            .key("FK_SOTRANSDTL_REF_INITEM", {"ItemID"});
        return d;
    }();
    return def;
}

const af::TableDef& PRTRTYPE_def() {
    using R = PRTRTYPE_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("PRTRTYPE", "PRT");
        d.field<&R::TrType>("TrType")
            .field<&R::SiteID>("SiteID")
            .field<&R::Description>("Description")
            .field<&R::TransCode>("TransCode")
            .field<&R::Numbering>("Numbering")
            .field<&R::EntityID>("EntityID")
            .key("KEY1", {"TrType"}, af::kPrimary);
        return d;
    }();
    return def;
}

namespace {
// Orders that count: approved, not void, of transaction code 52.
constexpr const char* kLiveOrder = "h.TransCode = 52 AND h.Approved = 1 AND h.Void_ = 0";
}  // namespace

const af::TableDef& VSO_BATCH_SHIPPEDCOMPLETED_def() {
    using R = VSO_BATCH_SHIPPEDCOMPLETED_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("VSO_BATCH_SHIPPEDCOMPLETED", "vSO3");
        d.field<&R::SiteID>("SiteID")
            .field<&R::Sys>("Sys")
            .field<&R::TRNo>("TRNo")
            .field<&R::TransCode>("TransCode")
            .field<&R::ProjectID>("ProjectID")
            .date<&R::TRDate>("TRDate")
            .field<&R::EntityID>("EntityID")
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

const af::TableDef& VSO_BATCH_OUTSTANDING_def() {
    using R = VSO_BATCH_OUTSTANDING_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("VSO_BATCH_OUTSTANDING", "vSOB");
        d.field<&R::SiteID>("SiteID")
            .field<&R::Sys>("Sys")
            .field<&R::TRNo>("TRNo")
            .field<&R::TransCode>("TransCode")
            .date<&R::TRDate>("TRDate")
            .field<&R::EntityID>("EntityID")
            .field<&R::NetAmt>("NetAmt")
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

namespace {
const af::Register r_order(PSTRANSHDR_def());
const af::Register r_order_line(PSTRANSDTL_def());
const af::Register r_purchase_type(PRTRTYPE_def());
const af::Register r_shipped(VSO_BATCH_SHIPPEDCOMPLETED_def());
const af::Register r_outstanding(VSO_BATCH_OUTSTANDING_def());
}  // namespace

}  // namespace suite
