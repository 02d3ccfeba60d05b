// arcustomer.h: the customer master ARCUSTOMER (prefix ARC7; server table
// DBA.ARCustomer), one row per customer for every entity, identified by CustID.
// Further buffers over the same table: ARCUSTOMER2 (ARC) for a second customer
// beside the one in ARC7 (parent, tax-to customer, process customers),
// ARCUSTOMER5 (ARC4) and ARCUSTOMER6 (ARC5) for the bill-to and sell-to
// customers of order lists and the customer of a sales call. Written only by the
// customer form; read by every subsystem.
#pragma once

#include "appframe/dict.h"
#include "appframe/filemanager.h"

namespace debko {

struct ARCUSTOMER_Record {
    rt::CSTRING<11> CustID;
    rt::CSTRING<201> CustName;
    rt::CSTRING<501> Address;
    rt::CSTRING<11> PostCode;
    rt::CSTRING<26> Phones;
    rt::CSTRING<26> Telex;
    rt::CSTRING<26> Fax;
    rt::CSTRING<41> Email;
    rt::CSTRING<26> TaxID;
    rt::CSTRING<26> TaxDescription1;
    rt::CSTRING<26> TaxDescription2;
    rt::CSTRING<201> TaxName;
    rt::CSTRING<501> TaxAddress;
    rt::CSTRING<26> City;
    rt::CSTRING<26> State;
    rt::STRING<2> CountryID;
    rt::SHORT Affiliate_ = 0;
    rt::CSTRING<11> GL_GroupID;  // ARGLGROUP
    rt::CSTRING<11> ParentID;
    rt::SHORT BlockShip_ = 0;
    rt::SHORT BlockAR_ = 0;
    rt::SHORT BlockSale_ = 0;
    rt::CSTRING<11> DispatchID;
    rt::CSTRING<11> ForwarderID;
    rt::CSTRING<16> AreaID;  // an E-level area
    rt::CSTRING<41> Contact_Sales;
    rt::CSTRING<41> Contact_Acc;
    rt::CSTRING<26> Our_ID;
    rt::STRING<3> CurrencyID;
    rt::CSTRING<11> SalesRepID;
    rt::LONG GroupA_ID = 0;
    rt::LONG GroupB_ID = 0;
    rt::LONG GroupC_ID = 0;
    rt::LONG GroupD_ID = 0;
    rt::CSTRING<11> PriceID;  // a selling price list
    rt::CSTRING<11> DeliveryMtdID;
    rt::CSTRING<11> FormSetID;
    rt::SHORT CustStatus = 0;    // 0 normal, 1 prospect
    rt::SHORT CreditStatus = 0;  // 1 normal, 2 doubtful, 3 account closed, 4 need higher approval
    rt::CSTRING<11> CollectorID;
    rt::DECIMAL<19, 4> CreditLimit;
    rt::DateTimePair RegisterDate;  // RegisterDate_DATE, RegisterDate_TIME
    rt::LONG LastTransDate = 0;
    rt::SHORT DayToSubmit = 0;  // 0 every day, 1 Monday .. 6 Saturday
    rt::SHORT DayToCollect = 0;
    rt::SHORT IgnoreCL_ = 0;
    rt::CSTRING<1001> Remarks;
    rt::SHORT ConsiderOverdueDays_ = 0;
    rt::SHORT CreditDays = 0;
    rt::STRING<2> TaxGroupID;  // "A1", "A2", "A3"
    rt::CSTRING<3> InvTaxCode;
    rt::SHORT PKP_ = 0;
    rt::SHORT POSMember_ = 0;
    rt::CSTRING<16> POSMemberNo;
    rt::CSTRING<13> Added_by;
    rt::CSTRING<13> Changed_by;
    rt::SHORT InvoiceOption = 0;  // 1 one shipment one invoice, 2 many to one, 3 many to many
    rt::SHORT TOPType = 0;        // 1 from shipment, 2 days, 3 due date
    rt::LONG TOPDays = 0;
    rt::SHORT TOPFromDate = 0;  // 1 invoice date, 2 latest, 3 earliest shipment
    rt::LONG DateOfBirth = 0;
    rt::SHORT Gender = 0;  // 1 male, 2 female
    rt::CSTRING<31> PersonalID;
    rt::CSTRING<11> ExtraField1;
    rt::CSTRING<11> ExtraField2;
    rt::CSTRING<11> ExtraField3;
    rt::CSTRING<11> ExtraField4;
    // Kept by the postings of other modules.
    rt::LONG FirstTransDate = 0;
    rt::LONG LastPaymentDate = 0;
    rt::SHORT Revision = 0;
    rt::CSTRING<31> Barcode;
};
const af::TableDef& ARCUSTOMER_def();

}  // namespace debko

DEBKO_TABLE(ARCUSTOMER, debko::ARCUSTOMER_Record, ARC7, debko::ARCUSTOMER_def);
DEBKO_ALIAS(ARCUSTOMER2, debko::ARCUSTOMER_Record, ARC, debko::ARCUSTOMER_def);
DEBKO_ALIAS(ARCUSTOMER5, debko::ARCUSTOMER_Record, ARC4, debko::ARCUSTOMER_def);
DEBKO_ALIAS(ARCUSTOMER6, debko::ARCUSTOMER_Record, ARC5, debko::ARCUSTOMER_def);
