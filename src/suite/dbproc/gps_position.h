// gps_position.h: where the suite keeps GPS positions (QZGPSPOSITION, prefix
// QZGPS): one row per thing that has a position, by its kind and code, the
// latitude and longitude as the device reported them (text). Customers are
// kind "ARCustomer" with their code; AR documents kind "RPTransHdr" with
// their SiteID and Sys. Written by DBA.AR_UpdateGPSFromLastTrans and by the
// devices that record a document's position; read by DBA.GetGPSValue.
// docs/gps.md describes the rows.
#pragma once

#include "appframe/dict.h"
#include "appframe/filemanager.h"

namespace suite {

struct QZGPSPOSITION_Record {
    rt::CSTRING<21> RefType;  // "ARCustomer", "RPTransHdr"
    rt::CSTRING<31> RefID;    // the customer code, or the document's SiteID
    rt::LONG Sys = 0;         // the document's Sys; 0 for a customer
    rt::CSTRING<51> Latitude;
    rt::CSTRING<51> Longitude;
};
const af::TableDef& QZGPSPOSITION_def();

inline constexpr const char* kGpsCustomer = "ARCustomer";
inline constexpr const char* kGpsDocument = "RPTransHdr";

}  // namespace suite

DEBKO_TABLE(QZGPSPOSITION, suite::QZGPSPOSITION_Record, QZGPS, suite::QZGPSPOSITION_def);
