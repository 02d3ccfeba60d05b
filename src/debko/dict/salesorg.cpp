// salesorg.cpp: declarations of the sales-force and area tables (see salesorg.h).
// The parent keys are plain indexes: that a row names an existing parent is
// kept by the forms, and that a parent is not deleted under its rows by the
// declared restrictions.
#include "debko/dict/salesorg.h"

namespace debko {

// The sales force is a chain: director, country manager, manager, supervisor, representative. Each
// restriction names the table one level down and the column there that holds this table's ID, so a
// branch has to be emptied or reassigned from the bottom up before its top can go. The three texts
// word the refusal: singular, plural and ending.
const af::TableDef& ARSALESDIRECTOR_def() {
    using R = ARSALESDIRECTOR_Record;
    // The lambda runs once, on the first call; later calls return the same object, so a reference
    // to it may be kept.
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("ARSALESDIRECTOR", "ARS");
        d.AF_FIELD(SalesDirID)
            .AF_FIELD(Name_)
            .key("KEY1", {"SalesDirID"}, af::kPrimary)
            .key("KEY_Name", {"Name_"})
            .restrict_delete("ARSALESCOUNTRYMGR", {"SalesDirID"},
                             {"country manager is", "country managers are", "under this director"});
        return d;
    }();
    return def;
}

// SalesDirID has a plain index because the director's restriction looks for rows by it; it is not
// unique, since several country managers may share a director.
const af::TableDef& ARSALESCOUNTRYMGR_def() {
    using R = ARSALESCOUNTRYMGR_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("ARSALESCOUNTRYMGR", "ARS2");
        d.AF_FIELD(CountryMgrID)
            .AF_FIELD(Name_)
            .AF_FIELD(SalesDirID)
            .key("KEY1", {"CountryMgrID"}, af::kPrimary)
            .key("FK_ARSALESCOUNTRYMGR_REF_ARSALESDIRECTOR", {"SalesDirID"})
            .key("KEY_Name", {"Name_"})
            .restrict_delete("ARSALESMGR", {"CountryMgrID"},
                             {"sales manager is", "sales managers are", "under this country manager"});
        return d;
    }();
    return def;
}

// One supervisor is enough to hold a manager; giving that supervisor another MgrID releases the
// row. Representatives are not tested here, as they hang on a supervisor and not directly on a
// manager.
const af::TableDef& ARSALESMGR_def() {
    using R = ARSALESMGR_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("ARSALESMGR", "ARS3");
        d.AF_FIELD(MgrID)
            .AF_FIELD(Name_)
            .AF_FIELD(CountryMgrID)
            .key("KEY1", {"MgrID"}, af::kPrimary)
            .key("FK_ARSALESMGR_REF_ARSALESCOUNTRYMGR", {"CountryMgrID"})
            .key("KEY_Name", {"Name_"})
            .restrict_delete("ARSALESSPV", {"MgrID"},
                             {"supervisor is", "supervisors are", "under this manager"});
        return d;
    }();
    return def;
}

// The restriction tests the present SpvID in ARSALESREP only. ARSALESREPHIST has an SpvID too, but
// its rows do not hold a supervisor back.
const af::TableDef& ARSALESSPV_def() {
    using R = ARSALESSPV_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("ARSALESSPV", "ARS4");
        d.AF_FIELD(SpvID)
            .AF_FIELD(Name_)
            .AF_FIELD(MgrID)
            .key("KEY1", {"SpvID"}, af::kPrimary)
            .key("FK_ARSALESSPV_REF_ARSALESMGR", {"MgrID"})
            .key("KEY_Name", {"Name_"})
            .restrict_delete(
                "ARSALESREP", {"SpvID"},
                {"sales representative is", "sales representatives are", "under this supervisor"});
        return d;
    }();
    return def;
}

// The chain ends here, and the dependants are treated in two ways: customers and documents refuse
// the delete, the detail row goes with it. A representative without customers still stays if a
// single old invoice or payment names the ID, because all document kinds share RPTRANSHDR.
// ARSALESREPHIST is not named, so this declaration neither removes its rows nor lets them block
// the delete.
const af::TableDef& ARSALESREP_def() {
    using R = ARSALESREP_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("ARSALESREP", "ARS5");
        d.AF_FIELD(SalesRepID)
            .AF_FIELD(Name_)
            .AF_FIELD(SpvID)
            .AF_DATE(RegisterDate_DATE)
            .AF_TIME(RegisterDate_TIME)
            .AF_FIELD(Added_by)
            .AF_FIELD(Changed_by)
            .key("KEY1", {"SalesRepID"}, af::kPrimary)
            .key("FK_ARSALESREP_REF_ARSALESSPV", {"SpvID"})
            .key("KEY_Name", {"Name_"})
            .restrict_delete("ARCUSTOMER", {"SalesRepID"},
                             {"customer has", "customers have", "this sales representative"})
            .restrict_delete("RPTRANSHDR", {"SalesRepID"},
                             {"document names", "documents name", "this sales representative"})
            // The detail row would pass its Blocked flag and device to a new
            // representative of the same ID.
            .cascade_delete("ARSALESREPDTL", {"SalesRepID"});
        return d;
    }();
    return def;
}

// SalesRepID alone is the primary key, so a representative has at most one detail row, tied to
// ARSALESREP by the same ID. IMEIKey is not unique: the table itself accepts the same IMEI on
// several rows.
const af::TableDef& ARSALESREPDTL_def() {
    using R = ARSALESREPDTL_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("ARSALESREPDTL", "ARS6");
        d.AF_FIELD(SalesRepID)
            .AF_FIELD(Address1)
            .AF_FIELD(Address2)
            .AF_FIELD(City)
            .AF_FIELD(Phone)
            .AF_FIELD(HP)
            .AF_FIELD(Email)
            .AF_FIELD(LatestEducation)
            .AF_DATE(DateOfBirth)
            .AF_FIELD(PlaceOfBirth)
            .AF_DATE(HireDate)
            .AF_FIELD(BankName)
            .AF_FIELD(BankAccount)
            .AF_FIELD(Status)
            .AF_FIELD(Blocked)
            .AF_FIELD(Active_)
            .AF_FIELD(IMEI)
            .key("KEY1", {"SalesRepID"}, af::kPrimary)
            .key("IMEIKey", {"IMEI"});
        return d;
    }();
    return def;
}

// Rows have their own number, so one representative can have many. SalesRepKey puts No_ second and
// thus reads a representative's rows in number order, not by date: of rows 4, 9 and 12, row 12
// comes last even if its StartDate is the earliest.
const af::TableDef& ARSALESREPHIST_def() {
    using R = ARSALESREPHIST_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("ARSALESREPHIST", "ARRH");
        d.AF_FIELD(No_)
            .AF_FIELD(SalesRepID)
            .AF_FIELD(SalesName)
            .AF_DATE(StartDate)
            .AF_DATE(EndDate)
            .AF_FIELD(SpvID)
            .key("ARSalesRepHist", {"No_"}, af::kPrimary)
            .key("SalesRepKey", {"SalesRepID", "No_"});
        return d;
    }();
    return def;
}

// The areas form a second chain, from A down to E, in which the ParentID of a row holds the ID of
// a row one level up. ARAREAA is the top: no table in this file restricts its own delete on
// ARAREAA rows, and ParentID has no index here.
const af::TableDef& ARAREAA_def() {
    using R = ARAREAA_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("ARAREAA", "ARA");
        d.AF_FIELD(ID)
            .AF_FIELD(Decription)
            .AF_FIELD(ParentID)
            .key("KEY1", {"ID"}, af::kPrimary)
            .restrict_delete("ARAREAB", {"ParentID"},
                             {"B-level area is", "B-level areas are", "under this area"});
        return d;
    }();
    return def;
}

// The index on ParentID serves the restriction declared by ARAREAA, which has to find the B rows
// under an area.
const af::TableDef& ARAREAB_def() {
    using R = ARAREAB_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("ARAREAB", "ARA2");
        d.AF_FIELD(ID)
            .AF_FIELD(Decription)
            .AF_FIELD(ParentID)
            .key("KEY1", {"ID"}, af::kPrimary)
            .key("FK_ARAREAB_REF_ARAREAA", {"ParentID"})
            .restrict_delete("ARAREAC", {"ParentID"},
                             {"C-level area is", "C-level areas are", "under this area"});
        return d;
    }();
    return def;
}

// An ID is unique only within its own level's table, so the same ID may exist as a B and as a C
// area; ParentID is always to be read against ARAREAB.
const af::TableDef& ARAREAC_def() {
    using R = ARAREAC_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("ARAREAC", "ARA3");
        d.AF_FIELD(ID)
            .AF_FIELD(Decription)
            .AF_FIELD(ParentID)
            .key("KEY1", {"ID"}, af::kPrimary)
            .key("FK_ARAREAC_REF_ARAREAB", {"ParentID"})
            .restrict_delete("ARAREAD", {"ParentID"},
                             {"D-level area is", "D-level areas are", "under this area"});
        return d;
    }();
    return def;
}

// From this level down the text member is Description, while the three levels above spell it
// Decription; code that handles several levels has to use the right name for each.
const af::TableDef& ARAREAD_def() {
    using R = ARAREAD_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("ARAREAD", "ARA4");
        d.AF_FIELD(ID)
            .AF_FIELD(Description)
            .AF_FIELD(ParentID)
            .key("KEY1", {"ID"}, af::kPrimary)
            .key("FK_ARAREAD_REF_ARAREAC", {"ParentID"})
            .restrict_delete("ARAREAE", {"ParentID"},
                             {"E-level area is", "E-level areas are", "under this area"});
        return d;
    }();
    return def;
}

// The lowest level is keyed by AreaID instead of ID, and the tables that refer to it use that name
// too. Entities and customers both hold an area. The entity rows are not cascaded, so they must be
// removed first, even when no customer is left in the area.
const af::TableDef& ARAREAE_def() {
    using R = ARAREAE_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("ARAREAE", "ARA5");
        d.AF_FIELD(AreaID)
            .AF_FIELD(Description)
            .AF_FIELD(ParentID)
            .AF_FIELD(OutletUniverse)
            .AF_FIELD(Population)
            .AF_FIELD(Household)
            .key("KEY1", {"AreaID"}, af::kPrimary)
            .key("FK_ARAREAE_REF_ARAREAD", {"ParentID"})
            .key("KEY_Description", {"Description"})
            .restrict_delete("ARAREAEENTITY", {"AreaID"}, {"entity uses", "entities use", "this area"})
            .restrict_delete("ARCUSTOMER", {"AreaID"}, {"customer is", "customers are", "in this area"});
        return d;
    }();
    return def;
}

// The pair is the key, so an area can belong to several entities but to each only once. With
// AreaID first, the key also finds the rows of one area, which the restriction of ARAREAE asks
// for.
const af::TableDef& ARAREAEENTITY_def() {
    using R = ARAREAEENTITY_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("ARAREAEENTITY", "ARA5E");
        d.AF_FIELD(AreaID).AF_FIELD(EntityID).key("Key1", {"AreaID", "EntityID"}, af::kPrimary);
        return d;
    }();
    return def;
}

namespace {
// A new table in this file needs a line here as well as its function, since the function alone
// only builds the declaration when called and registers nothing.
const af::Register r_director(ARSALESDIRECTOR_def());
const af::Register r_country(ARSALESCOUNTRYMGR_def());
const af::Register r_mgr(ARSALESMGR_def());
const af::Register r_spv(ARSALESSPV_def());
const af::Register r_rep(ARSALESREP_def());
const af::Register r_repdtl(ARSALESREPDTL_def());
const af::Register r_rephist(ARSALESREPHIST_def());
const af::Register r_area_a(ARAREAA_def());
const af::Register r_area_b(ARAREAB_def());
const af::Register r_area_c(ARAREAC_def());
const af::Register r_area_d(ARAREAD_def());
const af::Register r_area_e(ARAREAE_def());
const af::Register r_area_entity(ARAREAEENTITY_def());
}  // namespace

}  // namespace debko
