// rptransdtl.cpp: declarations of the document lines and their tax rows, and the
// database's upkeep of the header totals (see rptransdtl.h).
#include "debko/dict/rptransdtl.h"

#include <string>

namespace debko {

namespace {

// The header's totals move by each line's change, so writing a line costs the
// same however long the document is. The first line of a document sets them
// (a header written with totals before its lines is not counted twice) and the
// last one's delete clears them. SQLite keeps amounts as reals: each sum is
// rounded back to the columns' four places, which the exact round does.
// A document whose lines a run writes gets its totals from the run (lines_run.h).
std::string doc_of(const std::string& row) {
    return "SiteID = " + row + ".SiteID AND Sys = " + row + ".Sys AND NOT EXISTS (SELECT 1 FROM RPLINESRUN r WHERE " +
           "r.SiteID = " + row + ".SiteID AND r.Sys = " + row + ".Sys)";
}
std::string others_of(const std::string& row) {
    return "EXISTS (SELECT 1 FROM RPTRANSDTL d WHERE d.SiteID = " + row + ".SiteID AND d.Sys = " + row +
           ".Sys AND d.LineNo <> " + row + ".LineNo)";
}
std::string sqlite_move(const std::string& row, const char* sign) {
    auto term = [&](const char* hdr, const char* line) {
        return std::string(hdr) + " = ROUND(COALESCE(" + hdr + ", 0) " + sign + " COALESCE(" + row + "." + line +
               ", 0), 4)";
    };
    return "UPDATE RPTRANSHDR SET " + term("Taxable", "Taxable") + ", " + term("Tax", "TaxAmt") + ", " +
           term("NetAmt", "NetAmt") + " WHERE " + doc_of(row);
}
std::string sqlite_insert() {
    return sqlite_move("NEW", "+") + " AND " + others_of("NEW") +
           "; UPDATE RPTRANSHDR SET Taxable = COALESCE(NEW.Taxable, 0), Tax = COALESCE(NEW.TaxAmt, 0), "
           "NetAmt = COALESCE(NEW.NetAmt, 0) WHERE " +
           doc_of("NEW") + " AND NOT " + others_of("NEW") + "; ";
}
std::string sqlite_delete() {
    return sqlite_move("OLD", "-") + " AND " + others_of("OLD") +
           "; UPDATE RPTRANSHDR SET Taxable = 0, Tax = 0, NetAmt = 0 WHERE " + doc_of("OLD") + " AND NOT " +
           others_of("OLD") + "; ";
}

const char* const kPostgresTotals =
    "CREATE OR REPLACE FUNCTION dba.rptransdtl_totals() RETURNS trigger LANGUAGE plpgsql AS $$ "
    "BEGIN "
    // The header is held before the first-line test, so a session adding lines
    // at the same time has committed and is seen, or waits for this one.
    "IF TG_OP IN ('DELETE', 'UPDATE') THEN "
    "PERFORM 1 FROM dba.rptranshdr h WHERE h.siteid = OLD.siteid AND h.sys = OLD.sys FOR UPDATE; "
    "END IF; "
    "IF TG_OP IN ('INSERT', 'UPDATE') THEN "
    "PERFORM 1 FROM dba.rptranshdr h WHERE h.siteid = NEW.siteid AND h.sys = NEW.sys FOR UPDATE; "
    "END IF; "
    "IF TG_OP IN ('DELETE', 'UPDATE') THEN "
    "IF TG_OP = 'DELETE' THEN "
    "DELETE FROM dba.rptranstaxdtl t WHERE t.siteid = OLD.siteid AND t.sys = OLD.sys AND t.lineno = OLD.lineno; "
    "DELETE FROM dba.qzadditionalremarksdetail r WHERE r.siteid = OLD.siteid AND r.sys = OLD.sys "
    "AND r.lineno = OLD.lineno AND r.app = 'RP'; "
    "END IF; "
    "IF TG_OP = 'DELETE' AND NOT EXISTS (SELECT 1 FROM dba.rptransdtl d WHERE d.siteid = OLD.siteid "
    "AND d.sys = OLD.sys) THEN "
    "UPDATE dba.rptranshdr SET taxable = 0, tax = 0, netamt = 0 WHERE siteid = OLD.siteid AND sys = OLD.sys AND NOT EXISTS (SELECT 1 FROM dba.rplinesrun r WHERE r.siteid = OLD.siteid AND r.sys = OLD.sys); "
    "ELSE "
    "UPDATE dba.rptranshdr SET taxable = COALESCE(taxable, 0) - COALESCE(OLD.taxable, 0), "
    "tax = COALESCE(tax, 0) - COALESCE(OLD.taxamt, 0), netamt = COALESCE(netamt, 0) - COALESCE(OLD.netamt, 0) "
    "WHERE siteid = OLD.siteid AND sys = OLD.sys AND NOT EXISTS (SELECT 1 FROM dba.rplinesrun r WHERE r.siteid = OLD.siteid AND r.sys = OLD.sys); "
    "END IF; "
    "END IF; "
    "IF TG_OP IN ('INSERT', 'UPDATE') THEN "
    "IF TG_OP = 'INSERT' AND NOT EXISTS (SELECT 1 FROM dba.rptransdtl d WHERE d.siteid = NEW.siteid "
    "AND d.sys = NEW.sys AND d.lineno <> NEW.lineno) THEN "
    "UPDATE dba.rptranshdr SET taxable = COALESCE(NEW.taxable, 0), tax = COALESCE(NEW.taxamt, 0), "
    "netamt = COALESCE(NEW.netamt, 0) WHERE siteid = NEW.siteid AND sys = NEW.sys AND NOT EXISTS (SELECT 1 FROM dba.rplinesrun r WHERE r.siteid = NEW.siteid AND r.sys = NEW.sys); "
    "ELSE "
    "UPDATE dba.rptranshdr SET taxable = COALESCE(taxable, 0) + COALESCE(NEW.taxable, 0), "
    "tax = COALESCE(tax, 0) + COALESCE(NEW.taxamt, 0), netamt = COALESCE(netamt, 0) + COALESCE(NEW.netamt, 0) "
    "WHERE siteid = NEW.siteid AND sys = NEW.sys AND NOT EXISTS (SELECT 1 FROM dba.rplinesrun r WHERE r.siteid = NEW.siteid AND r.sys = NEW.sys); "
    "END IF; "
    "END IF; "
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
            .trigger("RPTRANSDTL_TOTALS_INS",
                     "CREATE TRIGGER RPTRANSDTL_TOTALS_INS AFTER INSERT ON RPTRANSDTL BEGIN " + sqlite_insert() +
                         "END",
                     {kPostgresTotals,
                      "CREATE TRIGGER RPTRANSDTL_TOTALS_INS AFTER INSERT OR DELETE OR UPDATE OF SiteID, Sys, "
                      "Taxable, TaxAmt, NetAmt ON DBA.RPTRANSDTL FOR EACH ROW EXECUTE FUNCTION "
                      "dba.rptransdtl_totals()"})
            .trigger("RPTRANSDTL_TOTALS_UPD",
                     "CREATE TRIGGER RPTRANSDTL_TOTALS_UPD AFTER UPDATE OF SiteID, Sys, Taxable, TaxAmt, NetAmt "
                     "ON RPTRANSDTL BEGIN " +
                         sqlite_move("OLD", "-") + "; " + sqlite_move("NEW", "+") + "; END",
                     {})
            .trigger("RPTRANSDTL_TOTALS_DEL",
                     "CREATE TRIGGER RPTRANSDTL_TOTALS_DEL AFTER DELETE ON RPTRANSDTL BEGIN "
                     "DELETE FROM RPTRANSTAXDTL WHERE SiteID = OLD.SiteID AND Sys = OLD.Sys "
                     "AND LineNo = OLD.LineNo; "
                     "DELETE FROM QZAdditionalRemarksDetail WHERE SiteID = OLD.SiteID AND Sys = OLD.Sys "
                     "AND LineNo = OLD.LineNo AND App = 'RP'; " +
                         sqlite_delete() + "END",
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
