// route_focus.cpp: declarations of the focus-item tables (see route_focus.h).
// A version's items go with it, in its delete's transaction.
#include "debko/dict/route_focus.h"

namespace debko {

// Defines the focus versions and their items, each built on first use and registered at start-up.
// A version is known by entity and number together, and the cascade matches both: deleting version
// 3 of one entity leaves version 3 of another with its items. The date keys are not unique and
// accept overlapping ranges, so the one-version-per-date rule rests on the code that saves a
// version.
const af::TableDef& INPRIORITYMASTER_def() {
    using R = INPRIORITYMASTER_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("INPRIORITYMASTER", "INPM");
        d.AF_FIELD(EntityID)
            .AF_FIELD(VersionNo)
            .AF_DATE(FromDate)
            .AF_DATE(ToDate)
            .AF_DATE(RegisterDate_DATE)
            .AF_TIME(RegisterDate_TIME)
            .AF_FIELD(Note)
            .key("KEY1", {"EntityID", "VersionNo"}, af::kUnique | af::kPrimary)
            .key("KEY_VersionNo", {"VersionNo"})
            .key("KEY_FromDate", {"FromDate"})
            .key("KEY_ToDate", {"ToDate"})
            .cascade_delete("INPRIORITYITEM", {"EntityID", "VersionNo"});
        return d;
    }();
    return def;
}

// All three fields form the key, so an item appears once in a version but may return in others.
const af::TableDef& INPRIORITYITEM_def() {
    using R = INPRIORITYITEM_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("INPRIORITYITEM", "INPI");
        d.AF_FIELD(EntityID)
            .AF_FIELD(VersionNo)
            .AF_FIELD(ItemID)
            .key("KEY1", {"EntityID", "VersionNo", "ItemID"}, af::kUnique | af::kPrimary)
            .key("FK_INITEM", {"ItemID"});
        return d;
    }();
    return def;
}

namespace {
const af::Register r_priority_master(INPRIORITYMASTER_def());
const af::Register r_priority_item(INPRIORITYITEM_def());
}  // namespace

}  // namespace debko
