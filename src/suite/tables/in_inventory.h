// in_inventory.h: the inventory module's tables that the module reads: items
// and their GL groups (with the entities a group serves), price-list masters and
// their price rows (and the view of price lists VINPRICEMASTER), warehouses with
// their groups and locations, inventory transactions and their lines, unit
// sets, item tax groups and their tax rates, and the contra-account
// lists that inventory and receivables share with their permitted logins. The
// invoice lines, the customer master, the adjustments and the reference pickers
// read them; the inventory module keeps them.
#pragma once

#include "appframe/dict.h"
#include "appframe/filemanager.h"

namespace suite {

struct INITEM_Record {
    rt::CSTRING<31> ItemID;
    rt::CSTRING<251> Description;
    rt::SHORT ItemType = 0;  // 0 stock item, 3 service item
    rt::LONG ItemGroupID = 0;
    rt::CSTRING<31> Barcode;
    rt::BYTE Blocked = 0;
    rt::SHORT NotForSale_ = 0;   // 1: kept out of sales plans
    rt::CSTRING<11> GL_GroupID;  // INGLGROUP
    rt::CSTRING<11> Tax_GroupID;
    rt::CSTRING<6> Inventory_Unit;  // the stock unit
    rt::CSTRING<11> UnitSetID;
    rt::CSTRING<6> SalesUnit;
    rt::DECIMAL<19, 4> SalesPrice;  // the item's own price, in SalesUnit and SalesCurrencyID
    rt::STRING<3> SalesCurrencyID;
    rt::CSTRING<6> Unit2;       // second unit, empty for none
    rt::SHORT UseVolume = 0;    // 1: quantity and price by volume
    rt::SHORT PriceByQty2 = 0;  // 1: priced by the second quantity
    rt::CSTRING<6> VolumeUnit;
    rt::SHORT QtyMode = 0;  // 1 or 2: quantity fixed at locations that lock it
};
const af::TableDef& INITEM_def();

struct INGLGROUP_Record {
    rt::CSTRING<11> ID;
    rt::CSTRING<41> Description;
    rt::SHORT X = 0;  // kind: 2 advance items, 6 advance write-off items
};
const af::TableDef& INGLGROUP_def();

// A tax group of items (the customer's tax group by item names one).
struct INTAXGROUP_Record {
    rt::CSTRING<11> ID;
    rt::CSTRING<26> Description;
};
const af::TableDef& INTAXGROUP_def();

// The entities an item GL group serves, with its accounts there.
struct INGLGROUPDTL_Record {
    rt::CSTRING<11> ID;
    rt::CSTRING<11> EntityID;
    rt::LONG InventoryAcc = 0;
    rt::LONG COGSAcc = 0;
    rt::LONG SalesAcc = 0;
};
const af::TableDef& INGLGROUPDTL_def();

// One version of a price list; "S" marks a selling list.
struct INPRICEMASTER_Record {
    rt::CSTRING<11> PriceID;
    rt::CSTRING<26> Description;
    rt::LONG FromDate = 0;
    rt::LONG ToDate = 0;
    rt::SHORT Hold_ = 0;  // 1: not to be used
    rt::CSTRING<2> SP;
    rt::LONG VersionNo = 0;
};
const af::TableDef& INPRICEMASTER_def();

// The price of an item and unit from a quantity on, for one terms of payment.
struct INPRICELIST_Record {
    rt::CSTRING<11> PriceID;
    rt::CSTRING<11> TOP_ID;
    rt::CSTRING<31> ItemID;
    rt::STRING<5> UnitID;
    rt::DECIMAL<19, 4> Qty;
    rt::DECIMAL<19, 4> UnitPrice;
    rt::STRING<3> CurrencyID;
    rt::LONG VersionNo = 0;
    rt::DECIMAL<7, 4> DiscPct;
    rt::DECIMAL<7, 4> DiscPct2;
    rt::DECIMAL<7, 4> DiscPct3;
    rt::DECIMAL<7, 4> DiscPct4;
    rt::DECIMAL<7, 4> DiscPct5;
};
const af::TableDef& INPRICELIST_def();

// View: one row per price list and kind.
struct VINPRICEMASTER_Record {
    rt::CSTRING<11> PriceID;
    rt::CSTRING<2> SP;
    rt::CSTRING<26> Description;
};
const af::TableDef& VINPRICEMASTER_def();

struct INWAREHOUSEGROUP_Record {
    rt::CSTRING<11> WhsGroupID;
    rt::CSTRING<41> Description;
};
const af::TableDef& INWAREHOUSEGROUP_def();

struct INWAREHOUSE_Record {
    rt::CSTRING<11> ID;
    rt::CSTRING<26> Description;
    rt::CSTRING<101> Address;
    rt::CSTRING<26> City;
    rt::STRING<2> CountryID;
    rt::CSTRING<11> SiteID;
    rt::CSTRING<11> EntityID;
    rt::CSTRING<11> WhsGroupID;
};
const af::TableDef& INWAREHOUSE_def();

struct INLOCATION_Record {
    rt::CSTRING<11> LocationID;
    rt::CSTRING<11> WarehouseID;
    rt::CSTRING<51> Description;
    rt::SHORT LocationType = 0;
    rt::CSTRING<11> Building;
    rt::CSTRING<11> Hall;
    rt::CSTRING<11> Aisle;
    rt::CSTRING<11> Column_ID;
    rt::CSTRING<11> Row_ID;
    rt::CSTRING<11> Bin_ID;
    rt::DECIMAL<19, 4> CapacityM3;
    rt::SHORT Blocked = 0;
    rt::SHORT QtyModeLock = 0;  // 1: items with a quantity mode take no typed quantity here
};
const af::TableDef& INLOCATION_def();

// A line of an inventory transaction (a shipment, a shipment return ...).
struct INTRANSDTL_Record {
    rt::CSTRING<11> SiteID;
    rt::LONG Sys = 0;
    rt::LONG LineNo = 0;
    rt::SHORT TransCode = 0;
    rt::CSTRING<31> ItemID;
    rt::CSTRING<11> LocationID;
    rt::DECIMAL<19, 4> QT;
    rt::CSTRING<6> UnitID;
    rt::DECIMAL<19, 4> Qty;  // in the stock unit
    rt::DECIMAL<19, 4> Qty2;
    rt::DECIMAL<19, 4> UnitPrice;
    rt::SHORT DiscPct_ = 0;
    rt::DECIMAL<7, 4> DiscPct;
    rt::DECIMAL<19, 4> DiscPct2;
    rt::DECIMAL<19, 4> DiscPct3;
    rt::DECIMAL<19, 4> DiscPct4;
    rt::DECIMAL<19, 4> DiscPct5;
    rt::DECIMAL<19, 4> DiscAmt;
    rt::CSTRING<16> OrderNo;  // the sales order shipped
    rt::LONG OrderLineNo = 0;
    rt::CSTRING<256> Description;
    rt::DECIMAL<19, 4> GrossAmt;
};
const af::TableDef& INTRANSDTL_def();

// The header of an inventory transaction: a shipment (TransCode 3) carries the
// AR invoice that billed it in InvoiceNo.
struct INTRANSHDR_Record {
    rt::CSTRING<11> SiteID;
    rt::LONG Sys = 0;
    rt::CSTRING<16> TRNo;
    rt::LONG TRDate = 0;
    rt::SHORT TransCode = 0;
    rt::CSTRING<11> EntityID;
    rt::CSTRING<11> CustID;
    rt::CSTRING<16> OrderNo;
    rt::CSTRING<16> InvoiceNo;  // empty until an invoicing run claims the shipment
    rt::CSTRING<6> TrType;
    rt::CSTRING<26> TrManualRef;
    rt::CSTRING<11> CustTaxTo;
    rt::CSTRING<4> CurrencyID;
    rt::CSTRING<11> TOP_ID;
    rt::CSTRING<11> SalesRepID;
    rt::CSTRING<2> TaxCalc;  // "E", "I" or "N"
    rt::CSTRING<11> ProjectID;
    rt::SHORT Approved = 0;
    rt::SHORT Void_ = 0;
    rt::SHORT Posted = 0;
    rt::SHORT POS_ = 0;  // 1: a point-of-sale shipment
};
const af::TableDef& INTRANSHDR_def();

// A load sheet of shipments and its lines (by shipment number).
struct INLOADSHEET_Record {
    rt::CSTRING<11> SiteID;
    rt::LONG Sys = 0;
    rt::CSTRING<16> LoadNo;
    rt::SHORT Void_ = 0;
    rt::SHORT Status = 1;  // 3: closed
};
const af::TableDef& INLOADSHEET_def();
struct INLOADSHEETDTL_Record {
    rt::CSTRING<11> SiteID;
    rt::LONG Sys = 0;
    rt::LONG LineNo = 0;
    rt::CSTRING<16> ShipmentNo;
};
const af::TableDef& INLOADSHEETDTL_def();

// One unit of a unit set: a quantity in unit A is one in unit B after dividing
// by A's factor and multiplying by B's.
struct INUNITSETDTL_Record {
    rt::CSTRING<6> UnitSetID;
    rt::SHORT No_ = 0;
    rt::CSTRING<6> UnitID;
    rt::DECIMAL<19, 4> Factor;
};
const af::TableDef& INUNITSETDTL_def();

// The tax rates of an item tax group, one per tax type.
struct INTAXDETAIL_Record {
    rt::CSTRING<11> TaxGroupID;
    rt::CSTRING<11> TypeID;
    rt::DECIMAL<7, 4> Rate;
};
const af::TableDef& INTAXDETAIL_def();

// A contra-account list names accounts (by number and code) for the modules in Module_.
struct INRP_CONTRAACCLIST_Record {
    rt::CSTRING<11> ListID;
    rt::LONG COAID = 0;
    rt::CSTRING<51> Description;
    rt::CSTRING<101> Code;
    rt::CSTRING<21> Module_;  // "AR", "IN" or both, "AR,IN"
};
const af::TableDef& INRP_CONTRAACCLIST_def();

struct INRP_CONTRAACCLISTUSERS_Record {
    rt::CSTRING<11> ListID;
    rt::CSTRING<13> LoginID;
};
const af::TableDef& INRP_CONTRAACCLISTUSERS_def();

}  // namespace suite

DEBKO_TABLE(INITEM, suite::INITEM_Record, INI26, suite::INITEM_def);
DEBKO_TABLE(INGLGROUP, suite::INGLGROUP_Record, ING, suite::INGLGROUP_def);
DEBKO_TABLE(INTAXGROUP, suite::INTAXGROUP_Record, INT3, suite::INTAXGROUP_def);
DEBKO_TABLE(INGLGROUPDTL, suite::INGLGROUPDTL_Record, ING2, suite::INGLGROUPDTL_def);
DEBKO_TABLE(INPRICEMASTER, suite::INPRICEMASTER_Record, INP3, suite::INPRICEMASTER_def);
DEBKO_TABLE(INPRICELIST, suite::INPRICELIST_Record, INP2, suite::INPRICELIST_def);
DEBKO_TABLE(VINPRICEMASTER, suite::VINPRICEMASTER_Record, VINP, suite::VINPRICEMASTER_def);
DEBKO_TABLE(INWAREHOUSEGROUP, suite::INWAREHOUSEGROUP_Record, INW2, suite::INWAREHOUSEGROUP_def);
DEBKO_TABLE(INWAREHOUSE, suite::INWAREHOUSE_Record, INW, suite::INWAREHOUSE_def);
DEBKO_TABLE(INLOCATION, suite::INLOCATION_Record, INL, suite::INLOCATION_def);
DEBKO_TABLE(INTRANSDTL, suite::INTRANSDTL_Record, INT2, suite::INTRANSDTL_def);
DEBKO_TABLE(INTRANSHDR, suite::INTRANSHDR_Record, INT4, suite::INTRANSHDR_def);
DEBKO_TABLE(INLOADSHEET, suite::INLOADSHEET_Record, INLS, suite::INLOADSHEET_def);
DEBKO_TABLE(INLOADSHEETDTL, suite::INLOADSHEETDTL_Record, INLSD, suite::INLOADSHEETDTL_def);
DEBKO_TABLE(INUNITSETDTL, suite::INUNITSETDTL_Record, INU3, suite::INUNITSETDTL_def);
DEBKO_TABLE(INTAXDETAIL, suite::INTAXDETAIL_Record, INTD, suite::INTAXDETAIL_def);
DEBKO_TABLE(INRP_CONTRAACCLIST, suite::INRP_CONTRAACCLIST_Record, INRP, suite::INRP_CONTRAACCLIST_def);
DEBKO_TABLE(INRP_CONTRAACCLISTUSERS, suite::INRP_CONTRAACCLISTUSERS_Record, INRU,
            suite::INRP_CONTRAACCLISTUSERS_def);
