// route_focus.h: the focus items of the sales force: numbered versions per
// entity, each valid for a date range that no other version of the entity
// shares (INPRIORITYMASTER), and the items of each version (INPRIORITYITEM).
// Kept by the focus-item windows of route/ and the database's item copy.
#pragma once

#include "appframe/dict.h"
#include "appframe/filemanager.h"

namespace debko {

struct INPRIORITYMASTER_Record {
    rt::CSTRING<11> EntityID;
    rt::LONG VersionNo = 0;
    rt::LONG FromDate = 0;
    rt::LONG ToDate = 0;
    rt::LONG RegisterDate_DATE = 0;  // server date and time of the insert
    rt::LONG RegisterDate_TIME = 0;
    rt::CSTRING<256> Note;
};
const af::TableDef& INPRIORITYMASTER_def();

struct INPRIORITYITEM_Record {
    rt::CSTRING<11> EntityID;
    rt::LONG VersionNo = 0;
    rt::CSTRING<31> ItemID;  // an INITEM item that is not blocked
};
const af::TableDef& INPRIORITYITEM_def();

}  // namespace debko

DEBKO_TABLE(INPRIORITYMASTER, debko::INPRIORITYMASTER_Record, INPM, debko::INPRIORITYMASTER_def);
DEBKO_TABLE(INPRIORITYITEM, debko::INPRIORITYITEM_Record, INPI, debko::INPRIORITYITEM_def);
