// rptransdtl.cpp: declarations of the document lines and their tax rows, and the
// database's upkeep of the header totals (see rptransdtl.h).
#include "debko/dict/rptransdtl.h"

#include <string>

namespace debko {

namespace {

// The header's totals from its lines, for the document of `row` (NEW or OLD).
std::string sqlite_totals(const std::string& row) {
    std::string doc = "SiteID = " + row + ".SiteID AND Sys = " + row + ".Sys";
    std::string of = " FROM RPTRANSDTL WHERE " + doc + ")";
    return "UPDATE RPTRANSHDR SET Taxable = (SELECT COALESCE(SUM(Taxable), 0)" + of +
           ", Tax = (SELECT COALESCE(SUM(TaxAmt), 0)" + of + ", NetAmt = (SELECT COALESCE(SUM(NetAmt), 0)" +
           of + " WHERE " + doc + "; ";
}

const char* const kPostgresTotals =
    "CREATE OR REPLACE FUNCTION dba.rptransdtl_totals() RETURNS trigger LANGUAGE plpgsql AS $$ "
    "DECLARE s VARCHAR; n INTEGER; "
    "BEGIN "
    "IF TG_OP = 'DELETE' THEN "
    "s := OLD.siteid; n := OLD.sys; "
    "DELETE FROM dba.rptranstaxdtl t WHERE t.siteid = s AND t.sys = n AND t.lineno = OLD.lineno; "
    "ELSE s := NEW.siteid; n := NEW.sys; END IF; "
    "UPDATE dba.rptranshdr SET "
    "taxable = (SELECT COALESCE(SUM(d.taxable), 0) FROM dba.rptransdtl d WHERE d.siteid = s AND d.sys = n), "
    "tax = (SELECT COALESCE(SUM(d.taxamt), 0) FROM dba.rptransdtl d WHERE d.siteid = s AND d.sys = n), "
    "netamt = (SELECT COALESCE(SUM(d.netamt), 0) FROM dba.rptransdtl d WHERE d.siteid = s AND d.sys = n) "
    "WHERE siteid = s AND sys = n; "
    "RETURN NULL; END $$";

}  // namespace

const af::TableDef& RPTRANSDTL_def() {
    using R = RPTRANSDTL_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("RPTRANSDTL", "RPT4");
        d.field<&R::SiteID>("SiteID")
            .field<&R::Sys>("Sys")
            .field<&R::LineNo>("LineNo")
            .field<&R::TransCode>("TransCode")
            .field<&R::ItemID>("ItemID")
            .field<&R::PeriodID>("PeriodID")
            .field<&R::CustItemID>("CustItemID")
            .field<&R::LocationID>("LocationID")
            .field<&R::ProjectID>("ProjectID")
            .field<&R::QT>("QT")
            .field<&R::UnitID>("UnitID")
            .field<&R::Qty>("Qty")
            .field<&R::Qty2>("Qty2")
            .field<&R::Description>("Description")
            .field<&R::Remarks>("Remarks")
            .field<&R::Length_>("Length_")
            .field<&R::Width_>("Width_")
            .field<&R::Height>("Height")
            .field<&R::Diameter>("Diameter")
            .field<&R::UnitPrice>("UnitPrice")
            .field<&R::DiscPct>("DiscPct")
            .field<&R::GrossAmt>("GrossAmt")
            .field<&R::DiscAmt>("DiscAmt")
            .field<&R::Taxable>("Taxable")
            .field<&R::TaxAmt>("TaxAmt")
            .field<&R::Rounding>("Rounding")
            .field<&R::NetAmt>("NetAmt")
            .field<&R::OrderNo>("OrderNo")
            .field<&R::OrderLineNo>("OrderLineNo")
            .field<&R::SourceTrNo>("SourceTrNo")
            .field<&R::DiscPct2>("DiscPct2")
            .field<&R::DiscPct3>("DiscPct3")
            .field<&R::DiscPct4>("DiscPct4")
            .field<&R::DiscPct5>("DiscPct5")
            .field<&R::DiscPct_>("DiscPct_")
            .field<&R::InvDiscAmt>("InvDiscAmt")
            .field<&R::UnitCost>("UnitCost")
            .field<&R::CostAmt>("CostAmt")
            .field<&R::LineType>("LineType")
            .field<&R::ShipmentTRNo>("ShipmentTRNo")
            .field<&R::ShipmentLineNo>("ShipmentLineNo")
            .field<&R::String1>("String1")
            .field<&R::Numeric1>("Numeric1")
            .field<&R::ParentLineNo>("ParentLineNo")
            .field<&R::PriceLocked>("PriceLocked")
            .field<&R::NetAmt1>("NetAmt1")
            .field<&R::NetAmt2>("NetAmt2")
            .field<&R::TaxAmt1>("TaxAmt1")
            .field<&R::TaxAmt2>("TaxAmt2")
            .field<&R::PostedLineNo>("PostedLineNo")
            .field<&R::String2>("String2")
            .field<&R::String3>("String3")
            .field<&R::String4>("String4")
            // LineNo is the next free number within the document.
            .key("RPTransDtl", {"SiteID", "Sys", "LineNo"}, af::kPrimary | af::kAutoNumber)
            .key("FK_RPTRANSDTL_REF_RPTRANSHDR", {"SiteID", "Sys"})
            .key("key_item", {"ItemID"})
            .key("KEY_SourceTrNo", {"SourceTrNo"})
            .key("KEY_OrderNo", {"OrderNo"})
            .key("KEY_ShipmentTRNo", {"ShipmentTRNo"})
            // Whoever writes lines (the forms, the invoicing procedures, SQL
            // text), the header's totals follow, and a deleted line takes its tax
            // rows along.
            .trigger(
                "RPTRANSDTL_TOTALS_INS",
                "CREATE TRIGGER RPTRANSDTL_TOTALS_INS AFTER INSERT ON RPTRANSDTL BEGIN " +
                    sqlite_totals("NEW") + "END",
                {kPostgresTotals,
                 "CREATE TRIGGER RPTRANSDTL_TOTALS_INS AFTER INSERT OR UPDATE OR DELETE ON DBA.RPTRANSDTL "
                 "FOR EACH ROW EXECUTE FUNCTION dba.rptransdtl_totals()"})
            .trigger("RPTRANSDTL_TOTALS_UPD",
                     "CREATE TRIGGER RPTRANSDTL_TOTALS_UPD AFTER UPDATE ON RPTRANSDTL BEGIN " +
                         sqlite_totals("NEW") + sqlite_totals("OLD") + "END",
                     {})
            .trigger("RPTRANSDTL_TOTALS_DEL",
                     "CREATE TRIGGER RPTRANSDTL_TOTALS_DEL AFTER DELETE ON RPTRANSDTL BEGIN "
                     "DELETE FROM RPTRANSTAXDTL WHERE SiteID = OLD.SiteID AND Sys = OLD.Sys "
                     "AND LineNo = OLD.LineNo; " +
                         sqlite_totals("OLD") + "END",
                     {});
        return d;
    }();
    return def;
}

const af::TableDef& RPTRANSTAXDTL_def() {
    using R = RPTRANSTAXDTL_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("RPTRANSTAXDTL", "RPT6");
        d.field<&R::SiteID>("SiteID")
            .field<&R::Sys>("Sys")
            .field<&R::LineNo>("LineNo")
            .field<&R::TypeID>("TypeID")
            .field<&R::TaxAmt>("TaxAmt")
            .key("KEY1", {"SiteID", "Sys", "LineNo", "TypeID"}, af::kPrimary)
            .key("FK_RPTRANSDTL", {"SiteID", "Sys", "LineNo"});
        return d;
    }();
    return def;
}

namespace {
const af::Register r_line(RPTRANSDTL_def());
const af::Register r_tax(RPTRANSTAXDTL_def());
}  // namespace

}  // namespace debko
