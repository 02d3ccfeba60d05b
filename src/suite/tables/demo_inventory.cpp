// demo_inventory.cpp: demo rows of the inventory module's tables (see demo.h):
// item GL groups and the entities they serve, stock and service items (one
// blocked, one priced by volume, an advance and a write-off item), their unit
// sets, warehouses and locations of the demo sites, item tax groups with their
// rates, price
// lists with an old and a current
// version (one version on hold, one purchase list), and the AR and inventory
// contra-account lists with their logins.
#include "runtime/date.h"
#include "suite/tables/demo.h"
#include "suite/tables/in_inventory.h"

namespace suite {

namespace {

// Fills the inventory tables from constant arrays, one helper per subject, each building a record
// and handing it to demo_insert, so rows already present are kept. The helpers pass nothing to
// each other: their rows are tied together by ids repeated as literals, such as a tax group or a
// unit set named by an item. The GL groups and the contra-account lists look accounts up by code
// through demo_coaid, so the chart of accounts must exist before this filler runs. Price list
// dates are taken from the current year, while the other rows are the same whenever the filler
// runs.
void groups(db::Connection& conn) {
    struct Group {
        const char* id;
        const char* name;
        short kind;
        const char* sales;  // account number part of the sales account
    };
    // The last column is joined to the entity's prefix below: ADVANCE gives "TR-1130" and
    // "DS-1130", so advances go to the customer advances account and not to revenue. An account
    // named here must exist in the chart under each prefix it is combined with.
    const Group kGroups[] = {{"GOODS", "Trading Goods", 0, "4000"},
                             {"SERVICE", "Services", 1, "4000"},
                             {"ADVANCE", "Customer Advances", 2, "1130"},
                             {"WRITEOFF", "Advance Write-off", 6, "7900"}};
    for (const auto& g : kGroups) {
        INGLGROUP_Record r;
        r.ID = g.id;
        r.Description = g.name;
        r.X = g.kind;
        demo_insert(conn, INGLGROUP_def(), &r);
        for (auto [entity, prefix] : {std::pair{"TRADING", "TR-"}, std::pair{"DISTRIB", "DS-"}}) {
            // The write-off group serves the trading entity only.
            if (g.kind == 6 && std::string_view(entity) == "DISTRIB") continue;
            INGLGROUPDTL_Record d;
            d.ID = g.id;
            d.EntityID = entity;
            // Inventory and cost accounts are the same for every group of an entity; only the
            // sales account depends on the group. The prefix is made a std::string because two
            // char pointers cannot be added.
            d.InventoryAcc = demo_coaid(conn, std::string(prefix) + "1300");
            d.COGSAcc = demo_coaid(conn, std::string(prefix) + "5000");
            d.SalesAcc = demo_coaid(conn, std::string(prefix) + g.sales);
            demo_insert(conn, INGLGROUPDTL_def(), &d);
        }
    }
}

void items(db::Connection& conn) {
    // Prices are kept as text so that demo_amount can turn them into exact decimals; a double
    // would not hold an amount such as 0.1 exactly.
    struct Item {
        const char* id;
        const char* name;
        short type;
        int group_no;
        const char* barcode;
        const char* gl_group;
        const char* tax_group;
        const char* unit;
        const char* price;
        rt::BYTE blocked;
    };
    // The stock items have type 0 and the services type 3. ITM-1003 and SRV-MAINT are the blocked
    // ones. The sales orders and price lists name items by these ids, so an id changed here has to
    // change there too.
    const Item kItems[] = {
        {"ITM-1001", "Office chair, grey", 0, 10, "8990001001", "GOODS", "VAT10", "PCS", "85", 0},
        {"ITM-1002", "Desk 140 x 70 cm", 0, 10, "8990001002", "GOODS", "VAT10", "PCS", "210", 0},
        {"ITM-1003", "Filing cabinet, 4 drawers", 0, 10, "8990001003", "GOODS", "VAT10", "PCS", "145", 1},
        {"ITM-2001", "Pine beam 60 x 120", 0, 20, "8990002001", "GOODS", "VAT10", "PCS", "320", 0},
        {"ITM-2002", "Wall paint, white", 0, 20, "8990002002", "GOODS", "VAT10", "CAN", "24.5", 0},
        {"SRV-INSTALL", "Installation service", 3, 90, "", "SERVICE", "VAT10", "HR", "45", 0},
        {"SRV-DELIVERY", "Delivery charge", 3, 90, "", "SERVICE", "VAT10", "TRIP", "30", 0},
        {"SRV-ADV", "Advance payment", 3, 91, "", "ADVANCE", "NOTAX", "LOT", "0", 0},
        {"SRV-WOFF", "Advance rounding write-off", 3, 91, "", "WRITEOFF", "NOTAX", "LOT", "0", 0},
        {"SRV-MAINT", "Maintenance contract (discontinued)", 3, 90, "", "SERVICE", "VAT10", "MTH", "60", 1},
    };
    for (const auto& i : kItems) {
        INITEM_Record r;
        r.ItemID = i.id;
        r.Description = i.name;
        r.ItemType = i.type;
        r.ItemGroupID = i.group_no;
        r.Barcode = i.barcode;
        r.Blocked = i.blocked;
        r.GL_GroupID = i.gl_group;
        r.Tax_GroupID = i.tax_group;
        r.Inventory_Unit = i.unit;
        // The unit's name doubles as the name of its unit set, so a new unit in kItems also needs
        // a set of that name in unit_sets, unless the item is given another set below.
        r.UnitSetID = i.unit;
        r.SalesUnit = i.unit;
        r.SalesPrice = demo_amount(i.price);
        r.SalesCurrencyID = "USD";
        // Wrapping the id in a string_view compares the text; == on two char pointers would
        // compare addresses.
        if (std::string_view(i.id) == "ITM-2001") {
            // Sold by the cubic metre; a beam is 0.06 x 0.12 x its length.
            r.UseVolume = 1;
            r.VolumeUnit = "M3";
            // Overrides the set chosen above, which would have been PCS. Stock and sales units
            // stay PCS, and the VOLUME set has a PCS row as well as the M3 row, so both units can
            // be found in it.
            r.UnitSetID = "VOLUME";
        }
        // The second unit has to occur in the item's own set: CAN has L as its unit 2.
        if (std::string_view(i.id) == "ITM-2002") r.Unit2 = "L";
        demo_insert(conn, INITEM_def(), &r);
    }
}

// The units of the items' unit sets: a box of twelve pieces, a can of five
// litres, a four-metre beam of 0.0288 cubic metres; the other sets have their
// one unit. Sets are known by their first five characters.
void unit_sets(db::Connection& conn) {
    // The factor tells how many of this unit make up the set's reference quantity, so the units of
    // one set are converted through the ratio of their factors.
    struct Unit {
        const char* set;
        short no;
        const char* unit;
        const char* factor;
    };
    // In PCS the factors 12 and 1 say that 12 pieces equal 1 box. In CAN, 1 can equals 5 litres,
    // so 3 cans are 15 litres. In VOLUME, one beam is 0.06 x 0.12 x 4 = 0.0288 cubic metres, so 40
    // beams are 1.152. The PCS set is the one whose first unit does not have factor 1.
    const Unit kUnits[] = {
        {"PCS", 1, "PCS", "12"},       {"PCS", 2, "BOX", "1"}, {"CAN", 1, "CAN", "1"},
        {"CAN", 2, "L", "5"},          {"HR", 1, "HR", "1"},   {"TRIP", 1, "TRIP", "1"},
        {"LOT", 1, "LOT", "1"},        {"MTH", 1, "MTH", "1"}, {"VOLUME", 1, "PCS", "1"},
        {"VOLUME", 2, "M3", "0.0288"},
    };
    for (const auto& u : kUnits) {
        INUNITSETDTL_Record r;
        r.UnitSetID = u.set;
        r.No_ = u.no;
        r.UnitID = u.unit;
        r.Factor = demo_amount(u.factor);
        demo_insert(conn, INUNITSETDTL_def(), &r);
    }
}

void warehouses(db::Connection& conn) {
    // These ids are the ones the warehouses below give in their group column.
    for (auto [id, name] : {std::pair{"MAIN", "Main warehouses"}, std::pair{"OUTLET", "Outlets"}}) {
        INWAREHOUSEGROUP_Record r;
        r.WhsGroupID = id;
        r.Description = name;
        demo_insert(conn, INWAREHOUSEGROUP_def(), &r);
    }
    struct Warehouse {
        const char* id;
        const char* name;
        const char* address;
        const char* city;
        const char* site;
        const char* entity;
        const char* group;
    };
    // Site and entity are independent of each other: WH-HQD stands at HQ but belongs to DISTRIB,
    // so the entity cannot be derived from the site.
    const Warehouse kWarehouses[] = {
        {"WH-HQ", "Head office store", "Harbour Road 1", "Port City", "HQ", "TRADING", "MAIN"},
        {"WH-HQD", "Distribution hall", "Harbour Road 3", "Port City", "HQ", "DISTRIB", "MAIN"},
        {"WH-NTH", "North outlet", "Market Square 8", "Hillside", "NORTH", "TRADING", "OUTLET"},
        {"WH-STH", "South depot", "Ring Road 40", "Bayview", "SOUTH", "DISTRIB", "MAIN"},
    };
    for (const auto& w : kWarehouses) {
        INWAREHOUSE_Record r;
        r.ID = w.id;
        r.Description = w.name;
        r.Address = w.address;
        r.City = w.city;
        r.CountryID = "ID";
        r.SiteID = w.site;
        r.EntityID = w.entity;
        r.WhsGroupID = w.group;
        demo_insert(conn, INWAREHOUSE_def(), &r);
    }
    struct Location {
        const char* id;
        const char* warehouse;
        const char* name;
        short type;
        const char* aisle;
        const char* capacity;
        short blocked;
        short lock;
    };
    // The sales filler puts its order and shipment lines on HQ-A1 and STH-01, so renaming either
    // means changing it there as well. HQ-OLD is the blocked location and has no capacity; HQ-A2
    // is the one with the quantity lock set.
    const Location kLocations[] = {
        {"HQ-A1", "WH-HQ", "Aisle A, rack 1", 1, "A", "120", 0, 0},
        {"HQ-A2", "WH-HQ", "Aisle A, rack 2 (counted stock)", 1, "A", "80", 0, 1},
        {"HQ-OLD", "WH-HQ", "Old mezzanine", 2, "M", "0", 1, 0},
        {"HQD-01", "WH-HQD", "Distribution bay 1", 1, "B", "300", 0, 0},
        {"NTH-01", "WH-NTH", "Shop floor", 3, "S", "40", 0, 0},
        {"STH-01", "WH-STH", "Depot bay 1", 1, "D", "250", 0, 0},
    };
    for (const auto& l : kLocations) {
        INLOCATION_Record r;
        r.LocationID = l.id;
        r.WarehouseID = l.warehouse;
        r.Description = l.name;
        r.LocationType = l.type;
        // Building, hall, column and row are the same for every demo location, so HQ-A1 and HQ-A2
        // share all their coordinates and are told apart by LocationID.
        r.Building = "1";
        r.Hall = "1";
        r.Aisle = l.aisle;
        r.Column_ID = "01";
        r.Row_ID = "01";
        r.Bin_ID = "";
        r.CapacityM3 = demo_amount(l.capacity);
        r.Blocked = l.blocked;
        r.QtyModeLock = l.lock;
        demo_insert(conn, INLOCATION_def(), &r);
    }
}

void price_lists(db::Connection& conn) {
    // Versions are dated relative to the year of the run. A rerun in a later year does not move
    // the dates of rows that are already there, because demo_insert skips them.
    int year = rt::date_year(rt::today());
    // A version is valid for one whole calendar year, both ends included. The two PL-STD versions
    // therefore meet at the turn of the year without a gap or an overlap.
    auto master = [&](const char* id, int version, const char* name, int from_year, short hold,
                      const char* sp) {
        INPRICEMASTER_Record r;
        r.PriceID = id;
        r.VersionNo = version;
        r.Description = name;
        r.FromDate = rt::make_date(from_year, 1, 1);
        r.ToDate = rt::make_date(from_year, 12, 31);
        r.Hold_ = hold;
        r.SP = sp;
        demo_insert(conn, INPRICEMASTER_def(), &r);
    };
    master("PL-STD", 1, "Standard prices", year - 1, 0, "S");
    master("PL-STD", 2, "Standard prices", year, 0, "S");
    // Both PL-VIP versions cover the same year, so the dates do not separate them; the hold flag
    // on version 1 does.
    master("PL-VIP", 1, "Key accounts (draft)", year, 1, "S");
    master("PL-VIP", 2, "Key account prices", year, 0, "S");
    master("PL-EUR", 1, "Export prices in euro", year, 0, "S");
    master("PL-BUY", 1, "Supplier prices", year, 0, "P");

    // Id and version must match a row written by master, which nothing here checks. The discount
    // is a percentage and is zero when left out.
    auto price = [&](const char* id, int version, const char* terms, const char* item, const char* unit,
                     const char* qty, const char* amount, const char* ccy, const char* disc = "0") {
        INPRICELIST_Record r;
        r.PriceID = id;
        r.TOP_ID = terms;
        r.ItemID = item;
        r.UnitID = unit;
        r.Qty = demo_amount(qty);
        r.UnitPrice = demo_amount(amount);
        r.CurrencyID = ccy;
        r.VersionNo = version;
        r.DiscPct = demo_amount(disc);
        demo_insert(conn, INPRICELIST_def(), &r);
    };
    price("PL-STD", 1, "NET30", "ITM-1001", "PCS", "1", "80", "USD");
    price("PL-STD", 1, "NET30", "SRV-INSTALL", "HR", "1", "42", "USD");
    price("PL-STD", 2, "NET30", "ITM-1001", "PCS", "1", "85", "USD");
    // The same item, terms and version as the row before, but for a quantity of 10. Ten pieces
    // come to 795.00, less 2 percent (15.90) is 779.10, which is what the first demo sales order
    // charges.
    price("PL-STD", 2, "NET30", "ITM-1001", "PCS", "10", "79.5", "USD", "2");
    price("PL-STD", 2, "NET30", "ITM-1002", "PCS", "1", "210", "USD");
    price("PL-STD", 2, "NET30", "SRV-INSTALL", "HR", "1", "45", "USD");
    price("PL-STD", 2, "NET30", "SRV-DELIVERY", "TRIP", "1", "30", "USD");
    // Terms are part of what selects a price: under COD the same chair costs 83 where NET30 asks
    // 85.
    price("PL-STD", 2, "COD", "ITM-1001", "PCS", "1", "83", "USD");
    price("PL-STD", 2, "COD", "SRV-DELIVERY", "TRIP", "1", "28", "USD");
    price("PL-VIP", 1, "NET30", "ITM-1001", "PCS", "1", "75", "USD");
    price("PL-VIP", 2, "NET30", "ITM-1001", "PCS", "1", "78", "USD");
    price("PL-VIP", 2, "NET30", "SRV-INSTALL", "HR", "1", "40", "USD");
    price("PL-EUR", 1, "NET60", "ITM-1001", "PCS", "1", "79", "EUR");
    price("PL-EUR", 1, "NET60", "SRV-INSTALL", "HR", "1", "41", "EUR");
    price("PL-BUY", 1, "NET30", "ITM-1001", "PCS", "1", "52", "USD");
}

// Writes the lists first and then the logins entitled to them. The two loops share the list ids as
// literals, so a new list without a row in the second loop has no demo login.
void contra_lists(db::Connection& conn) {
    auto list = [&](const char* id, const char* account, const char* name, const char* modules) {
        INRP_CONTRAACCLIST_Record r;
        r.ListID = id;
        r.COAID = demo_coaid(conn, account);
        r.Description = name;
        // The account code is stored next to the COAID it resolves to; both come from the same
        // argument, which keeps them in step.
        r.Code = account;
        r.Module_ = modules;
        demo_insert(conn, INRP_CONTRAACCLIST_def(), &r);
    };
    list("BADDEBT", "TR-6100", "Bad debts written off", "AR");
    list("BADDEBT", "DS-6100", "Bad debts written off", "AR");
    // A list that serves several modules holds their codes in one field, separated by commas.
    list("PROMO", "TR-6200", "Sales promotion", "AR,IN");
    list("PROMO", "DS-6200", "Sales promotion", "AR,IN");
    list("FREIGHT", "TR-6400", "Freight charged on", "AR");
    list("STOCKADJ", "TR-5000", "Stock count differences", "IN");
    // Logins have to be spelled as in kDemoLogins. ADMIN is on every list, the accountant on
    // BADDEBT and PROMO, the clerk on PROMO and FREIGHT.
    for (auto [id, login] :
         {std::pair{"BADDEBT", "ADMIN"}, std::pair{"BADDEBT", "accountant"}, std::pair{"PROMO", "ADMIN"},
          std::pair{"PROMO", "clerk"}, std::pair{"PROMO", "accountant"}, std::pair{"FREIGHT", "ADMIN"},
          std::pair{"FREIGHT", "clerk"}, std::pair{"STOCKADJ", "ADMIN"}}) {
        INRP_CONTRAACCLISTUSERS_Record r;
        r.ListID = id;
        r.LoginID = login;
        demo_insert(conn, INRP_CONTRAACCLISTUSERS_def(), &r);
    }
}

// The item tax groups the items name, and one for exports.
void tax_groups(db::Connection& conn) {
    for (auto [id, name] : {std::pair{"VAT10", "Value added tax 10%"}, std::pair{"NOTAX", "Not taxed"},
                            std::pair{"EXPORT", "Export, zero rated"}}) {
        INTAXGROUP_Record r;
        r.ID = id;
        r.Description = name;
        demo_insert(conn, INTAXGROUP_def(), &r);
    }
    // Their rates by tax type.
    for (auto [group, rate] : {std::pair{"VAT10", "10"}, std::pair{"NOTAX", "0"}, std::pair{"EXPORT", "0"}}) {
        INTAXDETAIL_Record d;
        d.TaxGroupID = group;
        d.TypeID = "VAT";
        // The rate is a percentage, so 10 means 10%. NOTAX and EXPORT both have 0 and differ only
        // in their group, so the rate does not tell untaxed from zero-rated.
        d.Rate = demo_amount(rate);
        demo_insert(conn, INTAXDETAIL_def(), &d);
    }
}

}  // namespace

// Runs inside the caller's transaction and neither commits nor catches anything: when an account
// is missing, the exception from demo_coaid leaves with the steps before it already written on the
// connection, and the caller has to roll back.
void demo_inventory(db::Connection& conn) {
    tax_groups(conn);
    groups(conn);
    items(conn);
    unit_sets(conn);
    warehouses(conn);
    price_lists(conn);
    contra_lists(conn);
}

}  // namespace suite
