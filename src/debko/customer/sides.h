// sides.h: the forms of a customer's side rows and the customer template. The
// forms work on the customer in ARC7 and the row their caller made current,
// with the request in GLOBALREQUEST: collateral (fARCustCollaterall, with the
// read-only list TCollateral), further addresses (fARCustAddress), permitted
// terms of payment (fARCustTOPID, with the list TARTop), bank accounts
// (fARCustomerBank), further sales representatives (fCustSalesRep) and tax
// groups by item (fARCustomerTaxGroup). The customer form opens the forms
// from its child lists; TCollateral and TARTop show the customer a caller
// leaves in ARC7. AR_CustTemplate keeps the login's customer template and
// opens from the host's menu.
#pragma once

#include <span>

#include "db/connection.h"

namespace debko {

void fARCustCollaterall();
void TCollateral();
void fARCustAddress();
void fARCustTOPID();
void TARTop();
void fARCustomerBank();
void fCustSalesRep();
void fARCustomerTaxGroup();
void AR_CustTemplate();

namespace sides {

// A value of the customer template as the login's store names it
// ("CustTpl:CustStatus" ...), with its default; the currency's (null) is the
// home currency. In the order the template reads, shows and stores them.
struct TemplateKey {
    const char* key;
    const char* fallback;
};
std::span<const TemplateKey> template_keys();

// Demo rows: collateral, addresses, bank accounts with a cheque that used
// one, tax groups by item and a customer template.
void demo_sides(db::Connection& conn);

}  // namespace sides

}  // namespace debko
