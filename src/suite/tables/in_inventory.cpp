// in_inventory.cpp: declarations of the inventory module's tables and the
// price-list view (see in_inventory.h).
#include "suite/tables/in_inventory.h"

namespace suite {

const af::TableDef& INITEM_def() {
    using R = INITEM_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("INITEM", "INI26");
        d.field<&R::ItemID>("ItemID")
            .field<&R::Description>("Description")
            .field<&R::ItemType>("ItemType")
            .field<&R::ItemGroupID>("ItemGroupID")
            .field<&R::Barcode>("Barcode")
            .field<&R::Blocked>("Blocked")
            .field<&R::NotForSale_>("NotForSale_")
            .field<&R::GL_GroupID>("GL_GroupID")
            .field<&R::Tax_GroupID>("Tax_GroupID")
            .field<&R::Inventory_Unit>("Inventory_Unit")
            .field<&R::UnitSetID>("UnitSetID")
            .field<&R::SalesUnit>("SalesUnit")
            .field<&R::SalesPrice>("SalesPrice")
            .field<&R::SalesCurrencyID>("SalesCurrencyID")
            .field<&R::Unit2>("Unit2")
            .field<&R::UseVolume>("UseVolume")
            .field<&R::PriceByQty2>("PriceByQty2")
            .field<&R::VolumeUnit>("VolumeUnit")
            .field<&R::QtyMode>("QtyMode")
            .key("KEY1", {"ItemID"}, af::kPrimary)
            .key("KEY2", {"Description"})
            .key("KEY3", {"Barcode"})
            .key("FK_INITEM_REF_INITEMGROUP", {"ItemGroupID"})
            .key("FK_INITEM_REF_INGLGROUP", {"GL_GroupID"});
        return d;
    }();
    return def;
}

const af::TableDef& INGLGROUP_def() {
    using R = INGLGROUP_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("INGLGROUP", "ING");
        d.field<&R::ID>("ID")
            .field<&R::Description>("Description")
            .field<&R::X>("X")
            .key("KEY1", {"ID"}, af::kPrimary);
        return d;
    }();
    return def;
}

const af::TableDef& INGLGROUPDTL_def() {
    using R = INGLGROUPDTL_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("INGLGROUPDTL", "ING2");
        d.field<&R::ID>("ID")
            .field<&R::EntityID>("EntityID")
            .field<&R::InventoryAcc>("InventoryAcc")
            .field<&R::COGSAcc>("COGSAcc")
            .field<&R::SalesAcc>("SalesAcc")
            .key("KEY1", {"ID", "EntityID"}, af::kPrimary);
        return d;
    }();
    return def;
}

const af::TableDef& INPRICEMASTER_def() {
    using R = INPRICEMASTER_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("INPRICEMASTER", "INP3");
        d.field<&R::PriceID>("PriceID")
            .field<&R::Description>("Description")
            .date<&R::FromDate>("FromDate")
            .date<&R::ToDate>("ToDate")
            .field<&R::Hold_>("Hold_")
            .field<&R::SP>("SP")
            .field<&R::VersionNo>("VersionNo")
            // A new master takes the next version of its price list.
            .key("KEY1", {"PriceID", "VersionNo"}, af::kPrimary | af::kAutoNumber);
        return d;
    }();
    return def;
}

const af::TableDef& INPRICELIST_def() {
    using R = INPRICELIST_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("INPRICELIST", "INP2");
        d.field<&R::PriceID>("PriceID")
            .field<&R::TOP_ID>("TOP_ID")
            .field<&R::ItemID>("ItemID")
            .field<&R::UnitID>("UnitID")
            .field<&R::Qty>("Qty")
            .field<&R::UnitPrice>("UnitPrice")
            .field<&R::CurrencyID>("CurrencyID")
            .field<&R::VersionNo>("VersionNo")
            .field<&R::DiscPct>("DiscPct")
            .field<&R::DiscPct2>("DiscPct2")
            .field<&R::DiscPct3>("DiscPct3")
            .field<&R::DiscPct4>("DiscPct4")
            .field<&R::DiscPct5>("DiscPct5")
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
        d.field<&R::PriceID>("PriceID")
            .field<&R::SP>("SP")
            .field<&R::Description>("Description")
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
        d.field<&R::WhsGroupID>("WhsGroupID")
            .field<&R::Description>("Description")
            .key("KEY1", {"WhsGroupID"}, af::kPrimary);
        return d;
    }();
    return def;
}

const af::TableDef& INWAREHOUSE_def() {
    using R = INWAREHOUSE_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("INWAREHOUSE", "INW");
        d.field<&R::ID>("ID")
            .field<&R::Description>("Description")
            .field<&R::Address>("Address")
            .field<&R::City>("City")
            .field<&R::CountryID>("CountryID")
            .field<&R::SiteID>("SiteID")
            .field<&R::EntityID>("EntityID")
            .field<&R::WhsGroupID>("WhsGroupID")
            .key("KEY1", {"ID"}, af::kPrimary)
            .key("FK_INWAREHOUSE_REF_QZCOUNTRY", {"CountryID"})
            .key("QZSITE_", {"SiteID"})
            .key("QZEntity_", {"EntityID"})
            .key("FK_INWAREHOUSE_REF_INWAREHOUSEGROUP", {"WhsGroupID"});
        return d;
    }();
    return def;
}

const af::TableDef& INLOCATION_def() {
    using R = INLOCATION_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("INLOCATION", "INL");
        d.field<&R::LocationID>("LocationID")
            .field<&R::WarehouseID>("WarehouseID")
            .field<&R::Description>("Description")
            .field<&R::LocationType>("LocationType")
            .field<&R::Building>("Building")
            .field<&R::Hall>("Hall")
            .field<&R::Aisle>("Aisle")
            .field<&R::Column_ID>("Column_ID")
            .field<&R::Row_ID>("Row_ID")
            .field<&R::Bin_ID>("Bin_ID")
            .field<&R::CapacityM3>("CapacityM3")
            .field<&R::Blocked>("Blocked")
            .field<&R::QtyModeLock>("QtyModeLock")
            .key("KEY1", {"LocationID"}, af::kPrimary)
            .key("FK_INLOCATION_REF_INWAREHOUSE", {"WarehouseID"});
        return d;
    }();
    return def;
}

const af::TableDef& INTRANSDTL_def() {
    using R = INTRANSDTL_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("INTRANSDTL", "INT2");
        d.field<&R::SiteID>("SiteID")
            .field<&R::Sys>("Sys")
            .field<&R::LineNo>("LineNo")
            .field<&R::TransCode>("TransCode")
            .field<&R::ItemID>("ItemID")
            .field<&R::LocationID>("LocationID")
            .field<&R::QT>("QT")
            .field<&R::UnitID>("UnitID")
            .field<&R::Qty>("Qty")
            .field<&R::Qty2>("Qty2")
            .field<&R::UnitPrice>("UnitPrice")
            .field<&R::DiscPct_>("DiscPct_")
            .field<&R::DiscPct>("DiscPct")
            .field<&R::DiscPct2>("DiscPct2")
            .field<&R::DiscPct3>("DiscPct3")
            .field<&R::DiscPct4>("DiscPct4")
            .field<&R::DiscPct5>("DiscPct5")
            .field<&R::DiscAmt>("DiscAmt")
            .field<&R::OrderNo>("OrderNo")
            .field<&R::OrderLineNo>("OrderLineNo")
            .key("KEY1", {"SiteID", "Sys", "LineNo"}, af::kPrimary | af::kAutoNumber)
            .key("FK_INTRANSDTL_REF_INITEM", {"ItemID"})
            .key("KEY_OrderNo", {"OrderNo"});
        return d;
    }();
    return def;
}

const af::TableDef& INRP_CONTRAACCLIST_def() {
    using R = INRP_CONTRAACCLIST_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("INRP_CONTRAACCLIST", "INRP");
        d.field<&R::ListID>("ListID")
            .field<&R::COAID>("COAID")
            .field<&R::Description>("Description")
            .field<&R::Code>("Code")
            .field<&R::Module_>("Module_")
            .key("INRP_ContraAccList", {"ListID", "COAID"}, af::kPrimary)
            .key("FK_to_GLCOA", {"COAID"})
            .key("FK_to_GLCOA2", {"Code"});
        return d;
    }();
    return def;
}

const af::TableDef& INRP_CONTRAACCLISTUSERS_def() {
    using R = INRP_CONTRAACCLISTUSERS_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("INRP_CONTRAACCLISTUSERS", "INRU");
        d.field<&R::ListID>("ListID").field<&R::LoginID>("LoginID").key("KEY1", {"ListID", "LoginID"},
                                                                        af::kPrimary);
        return d;
    }();
    return def;
}

namespace {
const af::Register r_item(INITEM_def());
const af::Register r_gl_group(INGLGROUP_def());
const af::Register r_gl_group_dtl(INGLGROUPDTL_def());
const af::Register r_price_master(INPRICEMASTER_def());
const af::Register r_price_list(INPRICELIST_def());
const af::Register r_price_view(VINPRICEMASTER_def());
const af::Register r_warehouse_group(INWAREHOUSEGROUP_def());
const af::Register r_warehouse(INWAREHOUSE_def());
const af::Register r_location(INLOCATION_def());
const af::Register r_trans_dtl(INTRANSDTL_def());
const af::Register r_contra(INRP_CONTRAACCLIST_def());
const af::Register r_contra_users(INRP_CONTRAACCLISTUSERS_def());
}  // namespace

}  // namespace suite
