// salesorg.h: the procedures of the sales organisation and the customer areas:
// the salesperson structure window and the forms of its five levels, the
// representative's details and history, the representative and upper-level
// pickers, the director list, the simple representative list and form, the
// area structure window, the area forms, the entities of an area, the area
// picker and the simple area list. The host opens the lists from its menu;
// the customer, invoice, return and route forms open the pickers.
#pragma once

#include <string_view>

namespace debko {

// The salesperson structure window and its forms.
void TARSalesDirector();
void fTARSalesDirector();
void fTARSalesCountryMgr();
void fSalesMgr();
void fSalesSpv();
void fSalesRep();
void fSalRepDetail();
void fSalesHist();

// Pickers of a representative (ARS5 holds the pick).
void SelectARSalesRep();
void TARSalesRep();
// Pickers of the upper levels.
void SelectSPV();
void SelectManager();
void SelectCountrMgr();
void SelectDirector();

// The director list and its form.
void TSalesH();
void fDirector();

// The simple representative list and form.
void TARSalesRep_Vesk();
void fSalesRep_Vesk();

// The area structure window, the area forms, the entities of an area E.
void TARAreaA();
void fTARAreaA();
void fTARAreaB();
void fTARAreaC();
void fTARAreaD();
void fTARAreaE();
void fTARAreaB1();
void FEntityAreaE(std::string_view area_id);

// The area picker (ARA5 holds the pick) and the simple area list.
void TARArea_A();
void TARAreaE_Vesk();

}  // namespace debko
