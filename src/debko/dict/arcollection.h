// arcollection.h: the collectors (ARCOLLECTOR, prefix ARCL) and the collection
// runs (ARCOLLECTION, prefix ARC1; server table DBA.ARCollection): one run per
// site, entity and collection date, whose OrderNo the database gives when the
// row is inserted. Written by the collector and run forms of the collections
// subsystem; the customer master names a customer's default collector.
#pragma once

#include "appframe/dict.h"
#include "appframe/filemanager.h"

namespace debko {

struct ARCOLLECTOR_Record {
    rt::CSTRING<11> CollectorID;
    rt::CSTRING<26> Name_;
};
const af::TableDef& ARCOLLECTOR_def();

struct ARCOLLECTION_Record {
    rt::CSTRING<11> SiteID;
    rt::LONG Sys = 0;
    rt::LONG CollectionDate = 0;
    rt::CSTRING<11> EntityID;
    rt::LONG DaysAhead = 0;
    rt::SHORT Void_ = 0;  // once 1, stays 1
    rt::CSTRING<26> TrManualRef;
    rt::CSTRING<201> Note;
    rt::SHORT Confirm = 0;
    rt::STRING<3> ControlTotalCcy;
    rt::DECIMAL<19, 4> ControlTotalAmt;
    rt::CSTRING<16> OrderNo;  // "<site>-<sys>", unique over all sites
};
const af::TableDef& ARCOLLECTION_def();

// The database's refusal of a run whose number would not fit in OrderNo.
inline constexpr const char* kOrderNoTooLong =
    "The collection run number would be longer than 15 characters: the site ID is too long for it.";

}  // namespace debko

DEBKO_TABLE(ARCOLLECTOR, debko::ARCOLLECTOR_Record, ARCL, debko::ARCOLLECTOR_def);
DEBKO_TABLE(ARCOLLECTION, debko::ARCOLLECTION_Record, ARC1, debko::ARCOLLECTION_def);
