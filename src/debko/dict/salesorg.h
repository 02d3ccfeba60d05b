// salesorg.h: the tables of the sales organisation and the customer areas: the
// five levels of the sales force (director to representative), the
// representative's details and history, the area levels A to E and the
// entities of an area E. Read by the lists, forms and pickers of salesorg/,
// and by the customer, invoice, return and route procedures that take a
// representative or an area.
#pragma once

#include "appframe/dict.h"
#include "appframe/filemanager.h"

namespace debko {

// ---- the sales force ---------------------------------------------------------------------------

struct ARSALESDIRECTOR_Record {
    rt::CSTRING<11> SalesDirID;
    rt::CSTRING<26> Name_;
};
const af::TableDef& ARSALESDIRECTOR_def();

struct ARSALESCOUNTRYMGR_Record {
    rt::CSTRING<11> CountryMgrID;
    rt::CSTRING<26> Name_;
    rt::CSTRING<11> SalesDirID;  // the director above
};
const af::TableDef& ARSALESCOUNTRYMGR_def();

struct ARSALESMGR_Record {
    rt::CSTRING<11> MgrID;
    rt::CSTRING<26> Name_;
    rt::CSTRING<11> CountryMgrID;  // the country manager above
};
const af::TableDef& ARSALESMGR_def();

struct ARSALESSPV_Record {
    rt::CSTRING<11> SpvID;
    rt::CSTRING<26> Name_;
    rt::CSTRING<11> MgrID;  // the manager above
};
const af::TableDef& ARSALESSPV_def();

struct ARSALESREP_Record {
    rt::CSTRING<11> SalesRepID;
    rt::CSTRING<26> Name_;
    rt::CSTRING<11> SpvID;           // the supervisor above
    rt::LONG RegisterDate_DATE = 0;  // server date and time of the entry
    rt::LONG RegisterDate_TIME = 0;
    rt::CSTRING<13> Added_by;
    rt::CSTRING<13> Changed_by;
};
const af::TableDef& ARSALESREP_def();

// At most one row per representative; without one (or while Blocked is not 0)
// the representative cannot be picked.
struct ARSALESREPDTL_Record {
    rt::CSTRING<11> SalesRepID;
    rt::CSTRING<256> Address1;
    rt::CSTRING<256> Address2;
    rt::CSTRING<51> City;
    rt::CSTRING<31> Phone;
    rt::CSTRING<31> HP;
    rt::CSTRING<51> Email;
    rt::CSTRING<101> LatestEducation;
    rt::LONG DateOfBirth = 0;
    rt::CSTRING<51> PlaceOfBirth;
    rt::LONG HireDate = 0;
    rt::CSTRING<51> BankName;
    rt::CSTRING<21> BankAccount;
    rt::SHORT Status = 0;  // 0 sales, 1 surveyor
    rt::BYTE Blocked = 0;
    rt::SHORT Active_ = 0;  // not 0: the device is in use (kept outside the module)
    rt::CSTRING<21> IMEI;
};
const af::TableDef& ARSALESREPDTL_def();

// Written only by DBA.insertARSalesRepHist.
struct ARSALESREPHIST_Record {
    rt::LONG No_ = 0;
    rt::CSTRING<11> SalesRepID;
    rt::CSTRING<51> SalesName;
    rt::LONG StartDate = 0;
    rt::LONG EndDate = 0;  // 0 while the period is open
    rt::CSTRING<11> SpvID;
};
const af::TableDef& ARSALESREPHIST_def();

// ---- customer areas ----------------------------------------------------------------------------

struct ARAREAA_Record {
    rt::CSTRING<11> ID;
    rt::CSTRING<26> Decription;
    rt::CSTRING<11> ParentID;  // free text, read by nothing
};
const af::TableDef& ARAREAA_def();

struct ARAREAB_Record {
    rt::CSTRING<11> ID;
    rt::CSTRING<26> Decription;
    rt::CSTRING<11> ParentID;  // an area A
};
const af::TableDef& ARAREAB_def();

struct ARAREAC_Record {
    rt::CSTRING<11> ID;
    rt::CSTRING<26> Decription;
    rt::CSTRING<11> ParentID;  // an area B
};
const af::TableDef& ARAREAC_def();

struct ARAREAD_Record {
    rt::CSTRING<11> ID;
    rt::CSTRING<26> Description;
    rt::CSTRING<11> ParentID;  // an area C
};
const af::TableDef& ARAREAD_def();

// The area customers carry (ARC7:AreaID).
struct ARAREAE_Record {
    rt::CSTRING<16> AreaID;
    rt::CSTRING<26> Description;
    rt::CSTRING<11> ParentID;  // an area D
    rt::REAL OutletUniverse = 0;
    rt::REAL Population = 0;
    rt::REAL Household = 0;
};
const af::TableDef& ARAREAE_def();

// The entities an area E may be used in (when "UseEntityinARAreaE" is 1).
struct ARAREAEENTITY_Record {
    rt::CSTRING<16> AreaID;
    rt::CSTRING<11> EntityID;
};
const af::TableDef& ARAREAEENTITY_def();

}  // namespace debko

DEBKO_TABLE(ARSALESDIRECTOR, debko::ARSALESDIRECTOR_Record, ARS, debko::ARSALESDIRECTOR_def);
DEBKO_TABLE(ARSALESCOUNTRYMGR, debko::ARSALESCOUNTRYMGR_Record, ARS2, debko::ARSALESCOUNTRYMGR_def);
DEBKO_TABLE(ARSALESMGR, debko::ARSALESMGR_Record, ARS3, debko::ARSALESMGR_def);
DEBKO_TABLE(ARSALESSPV, debko::ARSALESSPV_Record, ARS4, debko::ARSALESSPV_def);
DEBKO_TABLE(ARSALESREP, debko::ARSALESREP_Record, ARS5, debko::ARSALESREP_def);
DEBKO_TABLE(ARSALESREPDTL, debko::ARSALESREPDTL_Record, ARS6, debko::ARSALESREPDTL_def);
DEBKO_TABLE(ARSALESREPHIST, debko::ARSALESREPHIST_Record, ARRH, debko::ARSALESREPHIST_def);
DEBKO_TABLE(ARAREAA, debko::ARAREAA_Record, ARA, debko::ARAREAA_def);
DEBKO_TABLE(ARAREAB, debko::ARAREAB_Record, ARA2, debko::ARAREAB_def);
DEBKO_TABLE(ARAREAC, debko::ARAREAC_Record, ARA3, debko::ARAREAC_def);
DEBKO_TABLE(ARAREAD, debko::ARAREAD_Record, ARA4, debko::ARAREAD_def);
DEBKO_TABLE(ARAREAE, debko::ARAREAE_Record, ARA5, debko::ARAREAE_def);
DEBKO_TABLE(ARAREAEENTITY, debko::ARAREAEENTITY_Record, ARA5E, debko::ARAREAEENTITY_def);
