// qz_reference.h: the suite's small reference tables that the module reads:
// countries, dispatch codes, forwarders, projects, printout form sets, approval
// sets, terms of payment, delivery methods and the suite's own transaction types (sales orders and
// shipments). The customer master, the document forms and the reference pickers read them; the suite and its
// other modules keep them.
#pragma once

#include "appframe/dict.h"
#include "appframe/filemanager.h"

namespace suite {

struct QZCOUNTRY_Record {
    rt::STRING<2> CountryID;
    rt::CSTRING<26> Name_;
};
const af::TableDef& QZCOUNTRY_def();

struct QZDISPATCH_Record {
    rt::CSTRING<11> DispatchID;
    rt::CSTRING<26> Description;
};
const af::TableDef& QZDISPATCH_def();

struct QZFORWARDER_Record {
    rt::CSTRING<11> ForwarderID;
    rt::CSTRING<51> Description;
    rt::CSTRING<101> Address;
    rt::CSTRING<26> Phones;
    rt::CSTRING<26> Fax;
    rt::CSTRING<26> Attention;
};
const af::TableDef& QZFORWARDER_def();

// A project carries the GL cost centre (name number and id) its postings use.
struct QZPROJECTS_Record {
    rt::CSTRING<11> ProjectID;
    rt::CSTRING<51> Description;
    rt::CSTRING<11> GroupID;
    rt::SHORT Closed = 0;  // 0 open
    rt::LONG CC_No = 0;
    rt::CSTRING<11> CC_ID;
};
const af::TableDef& QZPROJECTS_def();

struct QZFORMSET_Record {
    rt::CSTRING<11> FormSetID;
    rt::CSTRING<26> Description;
};
const af::TableDef& QZFORMSET_def();

struct QZAPPROVALSET_Record {
    rt::CSTRING<11> AppSetID;
    rt::CSTRING<41> Description;
    rt::SHORT Active_ = 0;  // only active sets (1) may be given to a transaction type
};
const af::TableDef& QZAPPROVALSET_def();

// A term of payment: the days from the document date to its due date.
struct QZTOPID_Record {
    rt::CSTRING<11> TOP_ID;
    rt::CSTRING<41> Description;
    rt::SHORT Days = 0;
};
const af::TableDef& QZTOPID_def();

struct QZDELIVERYMTD_Record {
    rt::CSTRING<11> DeliveryMtdID;
    rt::CSTRING<26> Description;
};
const af::TableDef& QZDELIVERYMTD_def();

// One band of an approval set: documents whose net amount in the home currency
// is at least AmountFrom (and below the next band's) are approved under its
// order rules by its approvers (QZAPPROVALSETUSER).
struct QZAPPROVALSETDTL_Record {
    rt::LONG PK_ = 0;
    rt::CSTRING<11> AppSetID;
    rt::DECIMAL<19, 4> AmountFrom;
    rt::SHORT Sequential = 0;  // 1: the approvers act in order
    rt::SHORT Partial = 0;     // 1: Minimal approvals are enough
    rt::SHORT Minimal = 0;
    rt::BYTE Group_ = 0;  // not 0: the order is by approver group
};
const af::TableDef& QZAPPROVALSETDTL_def();

struct QZAPPROVALSETUSER_Record {
    rt::LONG DetailPK = 0;  // QZAPPROVALSETDTL PK_
    rt::SHORT ApproverNo = 0;
    rt::CSTRING<13> LoginID;
    rt::BYTE GroupNo = 0;
};
const af::TableDef& QZAPPROVALSETUSER_def();

// The suite's transaction types of the sales and inventory modules; their codes
// share one name space with the AR, GL, purchase and cash types.
struct QZTRTYPE_Record {
    rt::CSTRING<6> TrType;
    rt::CSTRING<11> SiteID;
    rt::CSTRING<41> Description;
    rt::STRING<1> Numbering;  // as RPTRTYPE: "1" manual .. "5" yearly
    rt::SHORT TransCode = 0;  // 52 sales order, 3 shipment, 4 shipment return
    rt::CSTRING<11> EntityID;
    rt::SHORT UseProject = 0;
    rt::SHORT UsePriceList = 0;
    rt::STRING<5> XRType;
    rt::STRING<1> TaxCalc;  // "E", "I" or "N"
    rt::SHORT SameInvoiceNo_ = 0;   // a shipment's invoice takes the shipment's number
    rt::SHORT UseDropshipment = 0;  // shipped by the supplier against a receiving
};
const af::TableDef& QZTRTYPE_def();

// The logins that may use each of the suite's transaction types.
struct QZTRTYPEUSERS_Record {
    rt::CSTRING<6> TrType;
    rt::CSTRING<13> LoginID;
};
const af::TableDef& QZTRTYPEUSERS_def();

}  // namespace suite

DEBKO_TABLE(QZCOUNTRY, suite::QZCOUNTRY_Record, QZC2, suite::QZCOUNTRY_def);
DEBKO_TABLE(QZDISPATCH, suite::QZDISPATCH_Record, QZD2, suite::QZDISPATCH_def);
DEBKO_TABLE(QZFORWARDER, suite::QZFORWARDER_Record, QZF, suite::QZFORWARDER_def);
DEBKO_TABLE(QZPROJECTS, suite::QZPROJECTS_Record, QZP2, suite::QZPROJECTS_def);
DEBKO_TABLE(QZFORMSET, suite::QZFORMSET_Record, QZFS, suite::QZFORMSET_def);
DEBKO_TABLE(QZAPPROVALSET, suite::QZAPPROVALSET_Record, QZA, suite::QZAPPROVALSET_def);
DEBKO_TABLE(QZTOPID, suite::QZTOPID_Record, QZTP, suite::QZTOPID_def);
DEBKO_TABLE(QZDELIVERYMTD, suite::QZDELIVERYMTD_Record, QZD, suite::QZDELIVERYMTD_def);
DEBKO_TABLE(QZAPPROVALSETDTL, suite::QZAPPROVALSETDTL_Record, QZA2, suite::QZAPPROVALSETDTL_def);
DEBKO_TABLE(QZAPPROVALSETUSER, suite::QZAPPROVALSETUSER_Record, QZA3, suite::QZAPPROVALSETUSER_def);
DEBKO_TABLE(QZTRTYPE, suite::QZTRTYPE_Record, QZT, suite::QZTRTYPE_def);
DEBKO_TABLE(QZTRTYPEUSERS, suite::QZTRTYPEUSERS_Record, QZTU, suite::QZTRTYPEUSERS_def);
