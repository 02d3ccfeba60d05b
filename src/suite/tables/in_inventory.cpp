// in_inventory.cpp: declarations of the inventory module's tables and the
// price-list view (see in_inventory.h).
#include "suite/tables/in_inventory.h"

namespace suite {

// Describes the inventory tables to the table dictionary: columns, keys, delete rules and, for
// VINPRICEMASTER, the SELECT behind it. Each function builds its definition on its first call,
// keeps it in a local static and returns the same object from then on. The constants at the end
// pass the definitions to af::Register at start-up. Key fields and view columns are named in
// strings that the compiler does not compare with the record, so a renamed field must be changed
// in the key lists and SQL text too.
const af::TableDef& INITEM_def() {
    using R = INITEM_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("INITEM", "INI26");
        d.AF_FIELD(ItemID)
            .AF_FIELD(Description)
            .AF_FIELD(ItemType)
            .AF_FIELD(ItemGroupID)
            .AF_FIELD(Barcode)
            .AF_FIELD(Blocked)
            .AF_FIELD(NotForSale_)
            .AF_FIELD(GL_GroupID)
            .AF_FIELD(Tax_GroupID)
            .AF_FIELD(Inventory_Unit)
            .AF_FIELD(UnitSetID)
            .AF_FIELD(SalesUnit)
            .AF_FIELD(SalesPrice)
            .AF_FIELD(SalesCurrencyID)
            .AF_FIELD(Unit2)
            .AF_FIELD(UseVolume)
            .AF_FIELD(PriceByQty2)
            .AF_FIELD(VolumeUnit)
            .AF_FIELD(QtyMode)
            .key("KEY1", {"ItemID"}, af::kPrimary)
            .key("KEY2", {"Description"})
            .key("KEY3", {"Barcode"})
            .key("FK_INITEM_REF_INITEMGROUP", {"ItemGroupID"})
            .key("FK_INITEM_REF_INGLGROUP", {"GL_GroupID"});
        return d;
    }();
    return def;
}

const af::TableDef& INTAXGROUP_def() {
    using R = INTAXGROUP_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("INTAXGROUP", "INT3");
        // The dictionary knows the table in upper case; sql_name gives the mixed-case spelling
        // separately, so the two have to be kept in step by hand.
        d.AF_FIELD(ID).AF_FIELD(Description).key("KEY1", {"ID"}, af::kPrimary).sql_name("INTaxGroup");
        return d;
    }();
    return def;
}

const af::TableDef& INGLGROUP_def() {
    using R = INGLGROUP_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("INGLGROUP", "ING");
        d.AF_FIELD(ID).AF_FIELD(Description).AF_FIELD(X).key("KEY1", {"ID"}, af::kPrimary);
        return d;
    }();
    return def;
}

// The key is the pair of group and entity, so one group can have different inventory, cost and
// sales accounts in each entity, and an entity without a row here is not served by the group.
const af::TableDef& INGLGROUPDTL_def() {
    using R = INGLGROUPDTL_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("INGLGROUPDTL", "ING2");
        d.AF_FIELD(ID)
            .AF_FIELD(EntityID)
            .AF_FIELD(InventoryAcc)
            .AF_FIELD(COGSAcc)
            .AF_FIELD(SalesAcc)
            .key("KEY1", {"ID", "EntityID"}, af::kPrimary);
        return d;
    }();
    return def;
}

const af::TableDef& INPRICEMASTER_def() {
    using R = INPRICEMASTER_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("INPRICEMASTER", "INP3");
        // The two dates are plain LONG values in the record; AF_DATE instead of AF_FIELD declares
        // them as dates. The delete rules at the end differ in reach: with versions 1 and 2
        // stored, price rows naming version 2 block its deletion, but a customer on the list does
        // not, because version 1 remains. Once a single version is left, the customer blocks that
        // one too.
        d.AF_FIELD(PriceID)
            .AF_FIELD(Description)
            .AF_DATE(FromDate)
            .AF_DATE(ToDate)
            .AF_FIELD(Hold_)
            .AF_FIELD(SP)
            .AF_FIELD(VersionNo)
            // A new master takes the next version of its price list.
            .key("KEY1", {"PriceID", "VersionNo"}, af::kPrimary | af::kAutoNumber)
            .key("KEY_Description", {"Description"})
            .key("KEY_FromDate", {"FromDate"})
            .key("KEY_ToDate", {"ToDate"})
            // A version's prices keep it; customers keep the list while it
            // has no other version.
            .restrict_delete("INPRICELIST", {"PriceID", "VersionNo"},
                             {"price row names", "price rows name", "this price list version"})
            .restrict_delete("ARCUSTOMER", {"PriceID"}, {"customer uses", "customers use", "this price list"},
                             {"PriceID"});
        return d;
    }();
    return def;
}

// Qty is part of the key, so an item and unit can have several price breaks, for example one row
// from 1 and another from 10. VersionNo comes after Qty, so versions interleave in key order: 1 in
// version 1, 1 in version 2, then 10 in version 1. Code that walks the breaks must therefore check
// the version of each row. The last key finds the rows of one version, the same pair the master's
// delete rule uses.
const af::TableDef& INPRICELIST_def() {
    using R = INPRICELIST_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("INPRICELIST", "INP2");
        d.AF_FIELD(PriceID)
            .AF_FIELD(TOP_ID)
            .AF_FIELD(ItemID)
            .AF_FIELD(UnitID)
            .AF_FIELD(Qty)
            .AF_FIELD(UnitPrice)
            .AF_FIELD(CurrencyID)
            .AF_FIELD(VersionNo)
            .AF_FIELD(DiscPct)
            .AF_FIELD(DiscPct2)
            .AF_FIELD(DiscPct3)
            .AF_FIELD(DiscPct4)
            .AF_FIELD(DiscPct5)
            .key("KEY1", {"PriceID", "TOP_ID", "ItemID", "UnitID", "Qty", "VersionNo"}, af::kPrimary)
            .key("FK_INPRICELIST_REF_INITEM", {"ItemID"})
            .key("FK_INPRICELIST_REF_INPRICEMASTER", {"PriceID", "VersionNo"});
        return d;
    }();
    return def;
}

const af::TableDef& VINPRICEMASTER_def() {
    using R = VINPRICEMASTER_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("VINPRICEMASTER", "VINP");
        // The subquery takes the lowest version still stored, not version 1 as such. If versions 1
        // to 3 exist and 1 is deleted, the row stays but shows the description of version 2.
        d.AF_FIELD(PriceID)
            .AF_FIELD(SP)
            .AF_FIELD(Description)
            .key("KEY1", {"PriceID"}, af::kPrimary)
            // The versions of a list collapse into one row; the description is
            // that of its first version.
            .view(
                "SELECT m.PriceID AS PriceID, m.SP AS SP, m.Description AS Description FROM "
                "DBA.INPRICEMASTER m "
                "WHERE m.VersionNo = (SELECT MIN(v.VersionNo) FROM DBA.INPRICEMASTER v "
                "WHERE v.PriceID = m.PriceID AND v.SP = m.SP)");
        return d;
    }();
    return def;
}

const af::TableDef& INWAREHOUSEGROUP_def() {
    using R = INWAREHOUSEGROUP_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("INWAREHOUSEGROUP", "INW2");
        d.AF_FIELD(WhsGroupID).AF_FIELD(Description).key("KEY1", {"WhsGroupID"}, af::kPrimary);
        return d;
    }();
    return def;
}

const af::TableDef& INWAREHOUSE_def() {
    using R = INWAREHOUSE_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("INWAREHOUSE", "INW");
        // Warehouses can be looked up by country, site, entity or group; these keys are not
        // primary, so many warehouses may share a value.
        d.AF_FIELD(ID)
            .AF_FIELD(Description)
            .AF_FIELD(Address)
            .AF_FIELD(City)
            .AF_FIELD(CountryID)
            .AF_FIELD(SiteID)
            .AF_FIELD(EntityID)
            .AF_FIELD(WhsGroupID)
            .key("KEY1", {"ID"}, af::kPrimary)
            .key("FK_INWAREHOUSE_REF_QZCOUNTRY", {"CountryID"})
            .key("QZSITE_", {"SiteID"})
            .key("QZEntity_", {"EntityID"})
            .key("FK_INWAREHOUSE_REF_INWAREHOUSEGROUP", {"WhsGroupID"});
        return d;
    }();
    return def;
}

// LocationID alone is the primary key, so a location code can be used once over all warehouses,
// not once per warehouse. The single-field keys let a list be ordered or searched by any one of
// the place columns.
const af::TableDef& INLOCATION_def() {
    using R = INLOCATION_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("INLOCATION", "INL");
        d.AF_FIELD(LocationID)
            .AF_FIELD(WarehouseID)
            .AF_FIELD(Description)
            .AF_FIELD(LocationType)
            .AF_FIELD(Building)
            .AF_FIELD(Hall)
            .AF_FIELD(Aisle)
            .AF_FIELD(Column_ID)
            .AF_FIELD(Row_ID)
            .AF_FIELD(Bin_ID)
            .AF_FIELD(CapacityM3)
            .AF_FIELD(Blocked)
            .AF_FIELD(QtyModeLock)
            .key("KEY1", {"LocationID"}, af::kPrimary)
            .key("FK_INLOCATION_REF_INWAREHOUSE", {"WarehouseID"})
            .key("KEY_Description", {"Description"})
            .key("KEY_LocationType", {"LocationType"})
            .key("KEY_Building", {"Building"})
            .key("KEY_Hall", {"Hall"})
            .key("KEY_Aisle", {"Aisle"})
            .key("KEY_Column_ID", {"Column_ID"})
            .key("KEY_Row_ID", {"Row_ID"})
            .key("KEY_Bin_ID", {"Bin_ID"})
            .key("KEY_CapacityM3", {"CapacityM3"});
        return d;
    }();
    return def;
}

const af::TableDef& INTRANSDTL_def() {
    using R = INTRANSDTL_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("INTRANSDTL", "INT2");
        d.AF_FIELD(SiteID)
            .AF_FIELD(Sys)
            .AF_FIELD(LineNo)
            .AF_FIELD(TransCode)
            .AF_FIELD(ItemID)
            .AF_FIELD(LocationID)
            .AF_FIELD(QT)
            .AF_FIELD(UnitID)
            .AF_FIELD(Qty)
            .AF_FIELD(Qty2)
            .AF_FIELD(UnitPrice)
            .AF_FIELD(DiscPct_)
            .AF_FIELD(DiscPct)
            .AF_FIELD(DiscPct2)
            .AF_FIELD(DiscPct3)
            .AF_FIELD(DiscPct4)
            .AF_FIELD(DiscPct5)
            .AF_FIELD(DiscAmt)
            .AF_FIELD(OrderNo)
            .AF_FIELD(OrderLineNo)
            .AF_FIELD(Description)
            .AF_FIELD(GrossAmt)
            .key("KEY1", {"SiteID", "Sys", "LineNo"}, af::kPrimary | af::kAutoNumber)
            .key("FK_INTRANSDTL_REF_INITEM", {"ItemID"})
            .key("KEY_OrderNo", {"OrderNo"});
        return d;
    }();
    return def;
}

// An account can stand once in a list but in many lists. The two further keys find the lists that
// name an account, one by its number and one by its code.
const af::TableDef& INRP_CONTRAACCLIST_def() {
    using R = INRP_CONTRAACCLIST_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("INRP_CONTRAACCLIST", "INRP");
        d.AF_FIELD(ListID)
            .AF_FIELD(COAID)
            .AF_FIELD(Description)
            .AF_FIELD(Code)
            .AF_FIELD(Module_)
            .key("INRP_ContraAccList", {"ListID", "COAID"}, af::kPrimary)
            .key("FK_to_GLCOA", {"COAID"})
            .key("FK_to_GLCOA2", {"Code"});
        return d;
    }();
    return def;
}

// A row permits one login to one list. The key starts with the list, so it serves the question who
// may use a list better than which lists a login has.
const af::TableDef& INRP_CONTRAACCLISTUSERS_def() {
    using R = INRP_CONTRAACCLISTUSERS_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("INRP_CONTRAACCLISTUSERS", "INRU");
        d.AF_FIELD(ListID).AF_FIELD(LoginID).key("KEY1", {"ListID", "LoginID"}, af::kPrimary);
        return d;
    }();
    return def;
}

// Sys is numbered automatically within the site, while TRNo is an ordinary key. KEY_ToInvoice puts
// code and customer before the date, so the shipments (code 3) of one customer can be read as one
// run in date order. InvoiceNo is not part of that key: a reader looking for unbilled shipments
// has to test it for empty on each row. KEY_InvoiceNo goes the other way, from an invoice to the
// shipments it billed.
const af::TableDef& INTRANSHDR_def() {
    using R = INTRANSHDR_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("INTRANSHDR", "INT4");
        d.AF_FIELD(SiteID)
            .AF_FIELD(Sys)
            .AF_FIELD(TRNo)
            .AF_DATE(TRDate)
            .AF_FIELD(TransCode)
            .AF_FIELD(EntityID)
            .AF_FIELD(CustID)
            .AF_FIELD(OrderNo)
            .AF_FIELD(InvoiceNo)
            .AF_FIELD(TrType)
            .AF_FIELD(TrManualRef)
            .AF_FIELD(CustTaxTo)
            .AF_FIELD(CurrencyID)
            .AF_FIELD(TOP_ID)
            .AF_FIELD(SalesRepID)
            .AF_FIELD(TaxCalc)
            .AF_FIELD(ProjectID)
            .AF_FIELD(Approved)
            .AF_FIELD(Posted)
            .AF_FIELD(POS_)
            .AF_FIELD(Void_)
            .key("PK", {"SiteID", "Sys"}, af::kPrimary | af::kAutoNumber)
            .key("TRNO_", {"TRNo"})
            .key("KEY_ToInvoice", {"TransCode", "CustID", "TRDate"})
            .key("KEY_OrderNo", {"OrderNo"})
            .key("KEY_InvoiceNo", {"InvoiceNo"})
            .key("KEY_Customer", {"CustID"})
            .key("KEY_CustTaxTo", {"CustTaxTo"});
        return d;
    }();
    return def;
}

// Unlike the transaction header, this key is declared without kAutoNumber, so whoever adds a sheet
// has to supply Sys.
const af::TableDef& INLOADSHEET_def() {
    using R = INLOADSHEET_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("INLOADSHEET", "INLS");
        d.AF_FIELD(SiteID).AF_FIELD(Sys).AF_FIELD(LoadNo).AF_FIELD(Void_).AF_FIELD(Status).key(
            "PK", {"SiteID", "Sys"}, af::kPrimary);
        return d;
    }();
    return def;
}

const af::TableDef& INLOADSHEETDTL_def() {
    using R = INLOADSHEETDTL_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("INLOADSHEETDTL", "INLSD");
        // KEY_ShipmentNo finds the sheets a shipment is on. Void_ and Status are kept in the sheet
        // header, so they have to be read there through SiteID and Sys.
        d.AF_FIELD(SiteID)
            .AF_FIELD(Sys)
            .AF_FIELD(LineNo)
            .AF_FIELD(ShipmentNo)
            .key("PK", {"SiteID", "Sys", "LineNo"}, af::kPrimary)
            .key("KEY_ShipmentNo", {"ShipmentNo"});
        return d;
    }();
    return def;
}

// A conversion needs two rows of the same set, each found by unit through FK3. With factor 12 for
// pieces and 1 for dozens, 24 pieces become 24 / 12 * 1 = 2 dozens. The factor of the source unit
// is the divisor and must not be zero.
const af::TableDef& INUNITSETDTL_def() {
    using R = INUNITSETDTL_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("INUNITSETDTL", "INU3");
        d.AF_FIELD(UnitSetID)
            .AF_FIELD(No_)
            .AF_FIELD(UnitID)
            .AF_FIELD(Factor)
            .key("PK", {"UnitSetID", "No_"}, af::kPrimary)
            .key("FK3", {"UnitSetID", "UnitID"});
        return d;
    }();
    return def;
}

// The key allows one rate per tax type in a group, so a group with two taxes has two rows. The
// rounding step is not here but with the tax type in QZTAXTYPE.
const af::TableDef& INTAXDETAIL_def() {
    using R = INTAXDETAIL_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("INTAXDETAIL", "INTD");
        d.AF_FIELD(TaxGroupID)
            .AF_FIELD(TypeID)
            .AF_FIELD(Rate)
            .key("PK", {"TaxGroupID", "TypeID"}, af::kPrimary);
        return d;
    }();
    return def;
}

namespace {
// A new table needs its line here as well as its function, or its definition is never handed to
// af::Register from this list. The order of the lines does not affect how definitions are built,
// since each function builds its own when first called.
const af::Register r_item(INITEM_def());
const af::Register r_gl_group(INGLGROUP_def());
const af::Register r_tax_group(INTAXGROUP_def());
const af::Register r_gl_group_dtl(INGLGROUPDTL_def());
const af::Register r_price_master(INPRICEMASTER_def());
const af::Register r_price_list(INPRICELIST_def());
const af::Register r_price_view(VINPRICEMASTER_def());
const af::Register r_warehouse_group(INWAREHOUSEGROUP_def());
const af::Register r_warehouse(INWAREHOUSE_def());
const af::Register r_location(INLOCATION_def());
const af::Register r_trans_dtl(INTRANSDTL_def());
const af::Register r_trans_hdr(INTRANSHDR_def());
const af::Register r_load_sheet(INLOADSHEET_def());
const af::Register r_load_sheet_dtl(INLOADSHEETDTL_def());
const af::Register r_unit_sets(INUNITSETDTL_def());
const af::Register r_tax_detail(INTAXDETAIL_def());
const af::Register r_contra(INRP_CONTRAACCLIST_def());
const af::Register r_contra_users(INRP_CONTRAACCLISTUSERS_def());
}  // namespace

}  // namespace suite
