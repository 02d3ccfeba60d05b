// lookup.h: the module's reference-data pickers and small lists. Each takes
// its request from GLOBALREQUEST and leaves its answer in GLOBALRESPONSE
// (RequestCompleted after a pick, RequestCancelled otherwise); a pick leaves
// the row in the record buffers of the picker's tables, from which the caller
// copies the key. Opened by the module's forms and process dialogs through
// their RUN(number, SelectRecord), and from the host's menus.
#pragma once

#include <string_view>

#include "debko/dict/procedures.h"
#include "runtime/types.h"

namespace debko {

// Dispatch codes, forwarders, banks.
void SelectDispatch();
void SelectQZForwarder();
void SelectARCABAnks();

// Values of the documents' extra header fields 1 to 4 and of the first extra line field.
void TQZHeader1_AR();
void TQZHeader2_AR();
void TQZHeader3_AR();
void TQZHeader4_AR();
void TQZDetail1_AR();

// The ledger's system journal types.
void ARTGLType();

// Exchange-rate periods covering the document date, the working date or the
// tax invoice date, with their rates; one period by its number.
void SelectXPeriod();
void SelectXPeriod2();
void SelectXPeriodProcess();
void SelectRPXRPeriodCom();
void SelectARRPXRPeriodTax();
void SelectViewXRRate2(rt::LONG period);

// Service items, plain or priced in a price list; the chooser of an invoice line.
void CHOOSEITEMSERVICE();
void SelectServiceItem();
void SelectServiceItem_ARAdv();
void SelectServiceItemPL(std::string_view price_id, std::string_view top_id, rt::LONG version);
void SelectServiceItemPL2(std::string_view price_id, std::string_view top_id, rt::LONG version);
void SelectINItemPL2(std::string_view price_id, std::string_view top_id, std::string_view item_kind,
                     rt::SHORT column_mode, rt::LONG version);

// Sales price-list masters.
void ARPriceMaster();
void UpdateARPriceMaster();
void SelectINPriceMaster();

// GL accounts and the rounding contra-account lists.
void SelectGLCOA3IN(rt::SHORT unused);
void SelectGLCOA_AR_CurEnt(std::string_view entity);
void Select_CAL_Rounding(std::string_view currency);

// AR contra-account lists (the unfiltered one, SelectGLCOA3 and SelectAREntity,
// which other folders open, are declared in debko/dict/procedures.h).
void Select_ContraAccList_AR_Filter(rt::SHORT sort_column, rt::SHORT flag);

// GL cost centres; the cost-centre templates of an account.
void tglcost();
void SelectQZCCTpl2();

// Open projects.
void SelectQZProjects();
void SelectQZProjects_AR();

// Locations of the invoice line's site and entity; warehouses of an entity and site.
void SelectRPLocation();
void SelectINWarehouse(std::string_view entity, std::string_view site);

// The login's sites and entities.
void SelectLoginSites();
void SelectLoginEntities();

// Sales orders to invoice; the chooser of the invoice's order number.
void Select_SOBatchShip();
void Select_SOBatchShipProject();
void Select_SOBatchOutStanding();
void SELECTARPROJECT();

}  // namespace debko
