// sheet_rights.cpp: the rights of the collection sheet (see sheet_rights.h).
// The items other than "Access" govern controls of the sheet window only; the
// line forms have none of them.
#include "debko/collection/sheet_rights.h"

namespace debko {

const suite::RightsList kCollectionSheetRights{
    "Collection Sheet",
    "Access|Create Payment|||Type|SelectAll|UnselectAll|Collector||||||||||||||||||||||||",
    {suite::without("Create Payment").disable("?CreatePayment"),
     suite::without("Type").disable("?PaymentGroup"), suite::without("SelectAll").disable("?SelectAllGroup"),
     suite::without("UnselectAll").disable("?UnselectAllGroup"),
     suite::without("Collector")
         .disable("?LOC:CollectorID")
         .disable("?LookupCollector")
         .disable("?LOC:CollectorName")}};

}  // namespace debko
