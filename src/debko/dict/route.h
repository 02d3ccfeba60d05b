// route.h: the sales routes of an entity (ARSALESREPROUTE), their visit lists
// (ARSALESSUBROUTE), the history of those lists (ARSALESSUBROUTEHIST, written
// outside the module) and the call-day headers of call management
// (ARSALESREPCALLHDR), which the route and calendar windows test before they
// delete or lock a day. Kept by the route windows of route/.
#pragma once

#include "appframe/dict.h"
#include "appframe/filemanager.h"

namespace debko {

// Numbered per entity from 1; the site plays no part in the number.
struct ARSALESREPROUTE_Record {
    rt::CSTRING<11> EntityID;
    rt::SHORT RouteID = 0;
    rt::CSTRING<201> Desciption;
    rt::CSTRING<11> WarehouseID;  // INWAREHOUSE of the route's entity and site
    rt::CSTRING<11> SiteID;
};
const af::TableDef& ARSALESREPROUTE_def();

// One representative calling on one customer on a route; the pair is unique per route.
struct ARSALESSUBROUTE_Record {
    rt::CSTRING<11> EntityID;
    rt::SHORT RouteID = 0;
    rt::CSTRING<11> SalesRepID;
    rt::CSTRING<11> CustomerID;
    rt::LONG SqNo = 0;  // visit order, shown only
    rt::CSTRING<11> SiteID;
};
const af::TableDef& ARSALESSUBROUTE_def();

struct ARSALESSUBROUTEHIST_Record {
    rt::LONG No_ = 0;
    rt::CSTRING<11> EntityID;
    rt::SHORT RouteID = 0;
    rt::CSTRING<11> SalesRepID;
    rt::CSTRING<11> SiteID;
    rt::CSTRING<256> EventStr;
};
const af::TableDef& ARSALESSUBROUTEHIST_def();

// One call day of an entity: the route worked on that date.
struct ARSALESREPCALLHDR_Record {
    rt::LONG Sys = 0;
    rt::CSTRING<11> EntityID;
    rt::LONG CallDate = 0;
    rt::SHORT RouteID = 0;
    rt::LONG PeriodID = 0;
    rt::CSTRING<11> SiteID;
    rt::SHORT DownCall = 0;
};
const af::TableDef& ARSALESREPCALLHDR_def();

}  // namespace debko

DEBKO_TABLE(ARSALESREPROUTE, debko::ARSALESREPROUTE_Record, ARR, debko::ARSALESREPROUTE_def);
DEBKO_TABLE(ARSALESSUBROUTE, debko::ARSALESSUBROUTE_Record, ARRS, debko::ARSALESSUBROUTE_def);
DEBKO_TABLE(ARSALESSUBROUTEHIST, debko::ARSALESSUBROUTEHIST_Record, ARRSH, debko::ARSALESSUBROUTEHIST_def);
DEBKO_TABLE(ARSALESREPCALLHDR, debko::ARSALESREPCALLHDR_Record, ARCH, debko::ARSALESREPCALLHDR_def);
