// arcollection.cpp: declarations of the collectors and the collection runs, and
// the run's order number given at insert (see arcollection.h).
#include "debko/dict/arcollection.h"

#include "appframe/schema.h"
#include "db/connection.h"

namespace debko {

const af::TableDef& ARCOLLECTOR_def() {
    using R = ARCOLLECTOR_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("ARCOLLECTOR", "ARCL");
        d.AF_FIELD(CollectorID)
            .AF_FIELD(Name_)
            .key("ARCollector", {"CollectorID"}, af::kPrimary)
            .key("KEY_Name", {"Name_"});
        return d;
    }();
    return def;
}

const af::TableDef& ARCOLLECTION_def() {
    using R = ARCOLLECTION_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("ARCOLLECTION", "ARC1");
        d.AF_FIELD(SiteID)
            .AF_FIELD(Sys)
            .AF_DATE(CollectionDate)
            .AF_FIELD(EntityID)
            .AF_FIELD(DaysAhead)
            .AF_FIELD(Void_)
            .AF_FIELD(TrManualRef)
            .AF_FIELD(Note)
            .AF_FIELD(Confirm)
            .AF_FIELD(ControlTotalCcy)
            .AF_FIELD(ControlTotalAmt)
            .AF_FIELD(OrderNo)
            .key("PK", {"SiteID", "Sys"}, af::kPrimary | af::kAutoNumber)
            // Read backward for the newest first: a descending index read
            // backward sorts its ties again.
            .key("KEY_CollectionDate", {"CollectionDate"})
            .key("OrderNo_", {"OrderNo"})
            .key("KEY_Entity", {"EntityID"})
            // The lists of a site's runs in their orders (with the site fixed,
            // not after a date range, which leaves the site's ties to a sort).
            .key("KEY_Site_Date", {"SiteID", "CollectionDate"})
            .key("KEY_Site_Entity", {"SiteID", "EntityID"}, af::kNoCase)
            .key("KEY_Site_OrderNo", {"SiteID", "OrderNo"}, af::kNoCase)
            // A run goes with its lines, but not once a payment was made from it.
            .restrict_delete("ARCOLLECTIONDTLHISTORY", {"SiteID", "Sys"},
                             {"payment was created", "payments were created", "from this collection run"})
            .cascade_delete("ARCOLLECTIONDTL", {"SiteID", "Sys"})
            .sql_name("ARCollection")
            // The run's number is the site and its Sys: "HQ-00012". The Sys has
            // five digits, fewer (at least four) where a long site ID leaves no
            // room, and is never cut: the text after the last "-" gives back the
            // Sys and what stands before it the site, so two runs never share a
            // number. A run whose number cannot fit is refused. Rows inserted
            // with a number keep it.
            .trigger("ARCOLLECTION_ORDERNO",
                     "CREATE TRIGGER ARCOLLECTION_ORDERNO AFTER INSERT ON ARCollection "
                     "WHEN NEW.OrderNo IS NULL OR NEW.OrderNo = '' BEGIN "
                     "SELECT RAISE(ABORT, '" +
                         std::string(kOrderNoTooLong) +
                         "') "
                         "WHERE length(NEW.SiteID) + 1 + length(NEW.Sys) > 15; "
                         "UPDATE ARCollection SET OrderNo = NEW.SiteID || '-' || "
                         "substr('0000' || NEW.Sys, -max(min(5, 14 - length(NEW.SiteID)), length(NEW.Sys))) "
                         "WHERE SiteID = NEW.SiteID AND Sys = NEW.Sys; END",
                     {"CREATE OR REPLACE FUNCTION dba.arcollection_orderno() RETURNS trigger LANGUAGE "
                      "plpgsql AS $$ "
                      "BEGIN IF NEW.orderno IS NULL OR NEW.orderno = '' THEN "
                      "IF length(NEW.siteid) + 1 + length(NEW.sys::text) > 15 THEN RAISE EXCEPTION '" +
                          std::string(kOrderNoTooLong) +
                          "'; END IF; "
                          "NEW.orderno := NEW.siteid || '-' || lpad(NEW.sys::text, "
                          "greatest(least(5, 14 - length(NEW.siteid)), length(NEW.sys::text)), '0'); "
                          "END IF; RETURN NEW; END $$",
                      "CREATE TRIGGER ARCOLLECTION_ORDERNO BEFORE INSERT ON DBA.ARCollection "
                      "FOR EACH ROW EXECUTE FUNCTION dba.arcollection_orderno()"});
        return d;
    }();
    return def;
}

namespace {
const af::Register r_collector(ARCOLLECTOR_def());
const af::Register r_collection(ARCOLLECTION_def());

// The date's descending index, now an ascending one.
void drop_descending_date(db::Connection& conn) {
    conn.execute("DROP INDEX IF EXISTS DBA.ARCollection_KEY_CollectionDate_Desc");
}

const bool date_index = [] {
    af::add_migration({2026123001, "collection date index ascending", drop_descending_date});
    return true;
}();
}  // namespace

}  // namespace debko
