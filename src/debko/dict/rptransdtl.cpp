// rptransdtl.cpp: declarations of the document lines and their tax rows, and the
// database's upkeep of the header totals (see rptransdtl.h).
#include "debko/dict/rptransdtl.h"

#include <string>

namespace debko {

namespace {

// The header's totals from its lines, for the document of `row` (NEW or OLD):
// one indexed pass over that document's lines.
std::string sqlite_totals(const std::string& row) {
    std::string doc = "SiteID = " + row + ".SiteID AND Sys = " + row + ".Sys";
    return "UPDATE RPTRANSHDR SET (Taxable, Tax, NetAmt) = (SELECT COALESCE(SUM(Taxable), 0), "
           "COALESCE(SUM(TaxAmt), 0), COALESCE(SUM(NetAmt), 0) FROM RPTRANSDTL WHERE " +
           doc + ") WHERE " + doc + "; ";
}

const char* const kPostgresTotals =
    "CREATE OR REPLACE FUNCTION dba.rptransdtl_totals() RETURNS trigger LANGUAGE plpgsql AS $$ "
    "DECLARE s VARCHAR; n INTEGER; "
    "BEGIN "
    "IF TG_OP = 'DELETE' THEN "
    "s := OLD.siteid; n := OLD.sys; "
    "DELETE FROM dba.rptranstaxdtl t WHERE t.siteid = s AND t.sys = n AND t.lineno = OLD.lineno; "
    "DELETE FROM dba.qzadditionalremarksdetail r WHERE r.siteid = s AND r.sys = n AND r.lineno = OLD.lineno "
    "AND r.app = 'RP'; "
    "ELSE s := NEW.siteid; n := NEW.sys; END IF; "
    "UPDATE dba.rptranshdr SET (taxable, tax, netamt) = (SELECT COALESCE(SUM(d.taxable), 0), "
    "COALESCE(SUM(d.taxamt), 0), COALESCE(SUM(d.netamt), 0) FROM dba.rptransdtl d "
    "WHERE d.siteid = s AND d.sys = n) WHERE siteid = s AND sys = n; "
    "RETURN NULL; END $$";

}  // namespace

const af::TableDef& RPTRANSDTL_def() {
    using R = RPTRANSDTL_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("RPTRANSDTL", "RPT4");
        d.AF_FIELD(SiteID)
            .AF_FIELD(Sys)
            .AF_FIELD(LineNo)
            .AF_FIELD(TransCode)
            .AF_FIELD(ItemID)
            .AF_FIELD(PeriodID)
            .AF_FIELD(CustItemID)
            .AF_FIELD(LocationID)
            .AF_FIELD(ProjectID)
            .AF_FIELD(QT)
            .AF_FIELD(UnitID)
            .AF_FIELD(Qty)
            .AF_FIELD(Qty2)
            .AF_FIELD(Description)
            .AF_FIELD(Remarks)
            .AF_FIELD(Length_)
            .AF_FIELD(Width_)
            .AF_FIELD(Height)
            .AF_FIELD(Diameter)
            .AF_FIELD(UnitPrice)
            .AF_FIELD(DiscPct)
            .AF_FIELD(GrossAmt)
            .AF_FIELD(DiscAmt)
            .AF_FIELD(Taxable)
            .AF_FIELD(TaxAmt)
            .AF_FIELD(Rounding)
            .AF_FIELD(NetAmt)
            .AF_FIELD(OrderNo)
            .AF_FIELD(OrderLineNo)
            .AF_FIELD(SourceTrNo)
            .AF_FIELD(DiscPct2)
            .AF_FIELD(DiscPct3)
            .AF_FIELD(DiscPct4)
            .AF_FIELD(DiscPct5)
            .AF_FIELD(DiscPct_)
            .AF_FIELD(InvDiscAmt)
            .AF_FIELD(UnitCost)
            .AF_FIELD(CostAmt)
            .AF_FIELD(LineType)
            .AF_FIELD(ShipmentTRNo)
            .AF_FIELD(ShipmentLineNo)
            .AF_FIELD(String1)
            .AF_FIELD(Numeric1)
            .AF_FIELD(ParentLineNo)
            .AF_FIELD(PriceLocked)
            .AF_FIELD(NetAmt1)
            .AF_FIELD(NetAmt2)
            .AF_FIELD(TaxAmt1)
            .AF_FIELD(TaxAmt2)
            .AF_FIELD(PostedLineNo)
            .AF_FIELD(String2)
            .AF_FIELD(String3)
            .AF_FIELD(String4)
            // LineNo is the next free number within the document.
            .key("RPTransDtl", {"SiteID", "Sys", "LineNo"}, af::kPrimary | af::kAutoNumber)
            .key("FK_RPTRANSDTL_REF_RPTRANSHDR", {"SiteID", "Sys"})
            .key("key_item", {"ItemID"})
            .key("KEY_SourceTrNo", {"SourceTrNo"})
            .key("KEY_OrderNo", {"OrderNo"})
            .key("KEY_ShipmentTRNo", {"ShipmentTRNo"})
            // Whoever writes lines (the forms, the invoicing procedures, SQL
            // text), the header's totals follow, and a deleted line takes its tax
            // rows and remarks along.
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
                     "AND LineNo = OLD.LineNo; "
                     "DELETE FROM QZAdditionalRemarksDetail WHERE SiteID = OLD.SiteID AND Sys = OLD.Sys "
                     "AND LineNo = OLD.LineNo AND App = 'RP'; " +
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
        d.AF_FIELD(SiteID)
            .AF_FIELD(Sys)
            .AF_FIELD(LineNo)
            .AF_FIELD(TypeID)
            .AF_FIELD(TaxAmt)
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
