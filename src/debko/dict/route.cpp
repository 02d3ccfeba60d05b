// route.cpp: declarations of the route tables (see route.h). A route's
// visit list goes with it; a route that a call day names stays.
#include "debko/dict/route.h"

namespace debko {

const af::TableDef& ARSALESREPROUTE_def() {
    using R = ARSALESREPROUTE_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("ARSALESREPROUTE", "ARR");
        d.AF_FIELD(EntityID)
            .AF_FIELD(RouteID)
            .AF_FIELD(Desciption)
            .AF_FIELD(WarehouseID)
            .AF_FIELD(SiteID)
            .key("ARSalesRepRoute", {"EntityID", "RouteID"}, af::kUnique | af::kPrimary)
            .key("KEY_Desciption", {"Desciption"})
            .key("FK_ARSalesRepRoute_REF_INWarehouse", {"WarehouseID"})
            .restrict_delete("ARSALESREPCALLHDR", {"EntityID", "RouteID"},
                             {"call day names", "call days name", "this route"})
            // A later route of the same number would take over the old visits.
            .cascade_delete("ARSALESSUBROUTE", {"EntityID", "RouteID"});
        return d;
    }();
    return def;
}

const af::TableDef& ARSALESSUBROUTE_def() {
    using R = ARSALESSUBROUTE_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("ARSALESSUBROUTE", "ARRS");
        d.AF_FIELD(EntityID)
            .AF_FIELD(RouteID)
            .AF_FIELD(SalesRepID)
            .AF_FIELD(CustomerID)
            .AF_FIELD(SqNo)
            .AF_FIELD(SiteID)
            .key("ARSalesSubRoute", {"EntityID", "RouteID", "SalesRepID", "CustomerID"},
                 af::kUnique | af::kPrimary)
            // The visits of a representative or of a customer, whatever the route.
            .key("KEY_SalesRep", {"SalesRepID"})
            .key("KEY_Customer", {"CustomerID"});
        return d;
    }();
    return def;
}

const af::TableDef& ARSALESSUBROUTEHIST_def() {
    using R = ARSALESSUBROUTEHIST_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("ARSALESSUBROUTEHIST", "ARRSH");
        d.AF_FIELD(No_)
            .AF_FIELD(EntityID)
            .AF_FIELD(RouteID)
            .AF_FIELD(SalesRepID)
            .AF_FIELD(SiteID)
            .AF_FIELD(EventStr)
            .key("Key1", {"No_"}, af::kUnique | af::kPrimary)
            .key("KEY_Route", {"EntityID", "RouteID", "SalesRepID"});
        return d;
    }();
    return def;
}

const af::TableDef& ARSALESREPCALLHDR_def() {
    using R = ARSALESREPCALLHDR_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("ARSALESREPCALLHDR", "ARCH");
        d.AF_FIELD(Sys)
            .AF_FIELD(EntityID)
            .AF_DATE(CallDate)
            .AF_FIELD(RouteID)
            .AF_FIELD(PeriodID)
            .AF_FIELD(SiteID)
            .AF_FIELD(DownCall)
            .key("ARSalesRepCallHdr", {"Sys"}, af::kUnique | af::kPrimary | af::kAutoNumber)
            .key("FK_ARSalesRepCallHdr_REF_ARSalesRepRoute", {"EntityID", "RouteID"})
            // Whether a calendar day is in use: entity, site and date.
            .key("KEY_CallDay", {"EntityID", "SiteID", "CallDate"})
            // One call day per entity and date; a day not yet dated (NULL) is not counted.
            .key("KEY_EntityDate", {"EntityID", "CallDate"}, af::kUnique)
            // The list of a period's call days, in date order.
            .key("KEY_PeriodDate", {"PeriodID", "CallDate"})
            .key("KEY_CallDate", {"CallDate"})
            .cascade_delete("ARSALESREPCALLDTLITEM", {"Sys"})
            .cascade_delete("ARSALESREPCALLDTL", {"Sys"});
        return d;
    }();
    return def;
}

namespace {
const af::Register r_route(ARSALESREPROUTE_def());
const af::Register r_subroute(ARSALESSUBROUTE_def());
const af::Register r_subroute_hist(ARSALESSUBROUTEHIST_def());
const af::Register r_call_hdr(ARSALESREPCALLHDR_def());
}  // namespace

}  // namespace debko
