// FARCustomer_controls.h: the customer form's controls by use label, its
// window and its rights list, shared by the form's files (layout, rules).
#pragma once

#include "runtime/window.h"
#include "suite/rights_list.h"

namespace debko::custform {

// Gives the code behind the customer form one shared spelling for its control labels, plus
// read-only access to the form's window definition and rights list. Labels are compile-time
// pointers to string literals, so a mistyped constant name fails to compile, while a typo inside
// the quotes still builds. Because the constants are inline, several source files can include them
// without duplicate definitions. Using == on two labels compares addresses, not text, so match
// them by content.
const rt::WindowDef& form_window();
// Returned by const reference: bind the result to a reference, since plain auto would ask for a
// copy of the list.
const suite::RightsList& form_rights();

inline constexpr const char* kSheet = "?CURRENTTAB";
inline constexpr const char* kTabID = "?TabID";
inline constexpr const char* kTabGrouping = "?TabGrouping";
inline constexpr const char* kTabTaxInfo = "?TabTaxInfo";
inline constexpr const char* kTabTaxGroup = "?TabTaxGroup";
inline constexpr const char* kTabOtherInfo = "?TabOtherInfo";
inline constexpr const char* kTabSalesRep = "?TabSalesRep";
inline constexpr const char* kTabCollateral = "?TabCollateral";
inline constexpr const char* kTabAddress = "?TabDetailAddress";
inline constexpr const char* kTabTerms = "?TabPaymentTerms";
inline constexpr const char* kTabBank = "?TabBankInfo";
inline constexpr const char* kTabPOS = "?TabPOS";
inline constexpr const char* kTabInvoicing = "?TabInvoicing";

// Spellings vary within this set (GROUP_ID, GROUPPOS, BLOCKED:GROUP), so a group's label can't be
// built from a prefix and a name.
inline constexpr const char* kGroupId = "?GROUP_ID";
inline constexpr const char* kGroupGrouping = "?GROUP_GROUPING";
inline constexpr const char* kGroupTax = "?GROUP_TAX";
inline constexpr const char* kGroupOther = "?GROUP_OTHER";
inline constexpr const char* kGroupInvoicing = "?GROUP_INVOICING";
inline constexpr const char* kGroupPos = "?GROUPPOS";
inline constexpr const char* kGroupCredit = "?GROUPCREDIT";
inline constexpr const char* kBlockedGroup = "?BLOCKED:GROUP";
inline constexpr const char* kCreditDaysGroup = "?CREDITDAYSGROUP";

inline constexpr const char* kCustID = "?ARC7:CUSTID";
inline constexpr const char* kCustName = "?ARC7:CUSTNAME";
inline constexpr const char* kCountry = "?COUNTRYSTR";
inline constexpr const char* kGpsLong = "?LOC:GPSLONG";
inline constexpr const char* kGpsLat = "?LOC:GPSLAT";
inline constexpr const char* kCustStatus = "?ARC7:CUSTSTATUS";
inline constexpr const char* kCurrency = "?QZC:CURRENCYID";
inline constexpr const char* kBlockAR = "?ARC7:BLOCKAR_";
inline constexpr const char* kBlockSale = "?ARC7:BLOCKSALE_";
inline constexpr const char* kBlockShip = "?ARC7:BLOCKSHIP_";
inline constexpr const char* kCcy1 = "?GLO:CCY1";
inline constexpr const char* kCreditLimitPrompt = "?PROMPT:CREDITLIMIT";
inline constexpr const char* kCreditLimit = "?ARC7:CREDITLIMIT";
inline constexpr const char* kCreditStatus = "?ARC7:CREDITSTATUS";
inline constexpr const char* kConsiderOverdue = "?ARC7:CONSIDEROVERDUEDAYS_";
inline constexpr const char* kUpdateGps = "?UPDATEGPS";

// Runs parallel to kGroupList: index 2 gives "?PROMPT:GROUPC" here and "?GROUPCSTR" there. Reorder
// both together or a prompt gets paired with another group's list. Valid indexes are 0 to 3;
// dropping an entry while keeping the size of 4 leaves a null pointer in the last slot.
inline constexpr const char* kGroupPrompt[4] = {"?PROMPT:GROUPA", "?PROMPT:GROUPB", "?PROMPT:GROUPC",
                                                "?PROMPT:GROUPD"};
inline constexpr const char* kGroupList[4] = {"?GROUPASTR", "?GROUPBSTR", "?GROUPCSTR", "?GROUPDSTR"};
inline constexpr const char* kPriceList = "?INP3:DESCRIPTION";
inline constexpr const char* kDeliveryList = "?DLVMTDSTR";
inline constexpr const char* kFormSet = "?ARC7:FORMSETID";
// The number in a CALLLOOKUP label does not follow the order of the fields here: form set has 2,
// parent 5, and area has no number at all. Take the pairing from these constants, not from
// position.
inline constexpr const char* kFormSetLookup = "?CALLLOOKUP:2";
inline constexpr const char* kGLGroupList = "?ARG:DESCRIPTION";
inline constexpr const char* kParent = "?ARC7:PARENTID";
inline constexpr const char* kParentLookup = "?CALLLOOKUP:5";
inline constexpr const char* kParentName = "?LOC:PARENTNAME";
inline constexpr const char* kArea = "?ARC7:AREAID";
inline constexpr const char* kAreaLookup = "?CALLLOOKUP";

inline constexpr const char* kInvTaxCode = "?ARC7:INVTAXCODE";

inline constexpr const char* kDispatchList = "?DISPATCHSTR";
inline constexpr const char* kForwarderList = "?FORWARDERSTR";
inline constexpr const char* kSalesRepPrompt = "?PROMPT:SALESREPID";
inline constexpr const char* kSalesRep = "?ARC7:SALESREPID";
inline constexpr const char* kSalesRepLookup = "?CALLLOOKUP:3";
inline constexpr const char* kSalesRepName = "?LOC:SALESREP";
inline constexpr const char* kCollector = "?ARC7:COLLECTORID";
inline constexpr const char* kCollectorLookup = "?CALLLOOKUP:4";
inline constexpr const char* kCollectorName = "?LOC:COLLECTOR";
// The three extra-field arrays share one index, so slot 0 joins EXTRAFIELD1's prompt and entry
// field with "?CALLLOOKUP:6". Labels count from 1 and slots from 0, which puts the lookup number
// at index plus 6.
inline constexpr const char* kExtraPrompt[4] = {"?PROMPT:EXTRAFIELD1", "?PROMPT:EXTRAFIELD2",
                                                "?PROMPT:EXTRAFIELD3", "?PROMPT:EXTRAFIELD4"};
inline constexpr const char* kExtraField[4] = {"?ARC7:EXTRAFIELD1", "?ARC7:EXTRAFIELD2", "?ARC7:EXTRAFIELD3",
                                               "?ARC7:EXTRAFIELD4"};
inline constexpr const char* kExtraLookup[4] = {"?CALLLOOKUP:6", "?CALLLOOKUP:7", "?CALLLOOKUP:8",
                                                "?CALLLOOKUP:9"};

// List numbers also run out of step with this order: tax group is 6, sales rep 5, and collateral
// is the bare "?LIST". Swapping two of them still compiles but addresses the wrong list.
inline constexpr const char* kTaxGroupList = "?LIST:6";
inline constexpr const char* kSalesRepList = "?LIST:5";
inline constexpr const char* kCollateralList = "?LIST";
inline constexpr const char* kAddressList = "?LIST:2";
inline constexpr const char* kTermsList = "?LIST:3";
inline constexpr const char* kBankList = "?LIST:4";

inline constexpr const char* kPosMember = "?ARC7:POSMEMBER_";
inline constexpr const char* kPosMemberNo = "?ARC7:POSMEMBERNO";

inline constexpr const char* kInvoiceOption = "?ARC7:INVOICEOPTION";
inline constexpr const char* kTopType = "?ARC7:TOPTYPE";
inline constexpr const char* kTopTypeRadio1 = "?TOPTYPE:RADIO1";
inline constexpr const char* kTopText = "?TEXT:TOP";
inline constexpr const char* kTopDays = "?ARC7:TOPDAYS";
inline constexpr const char* kTopDaysText = "?TEXT:DAYS";
inline constexpr const char* kTopFromDate = "?ARC7:TOPFROMDATE";
// Constants exist only for radios 2 and 3 of this option, and the digit in the name matches the
// one in the label, not a zero-based index.
inline constexpr const char* kTopFromRadio2 = "?TOPFROMDATE:RADIO2";
inline constexpr const char* kTopFromRadio3 = "?TOPFROMDATE:RADIO3";

inline constexpr const char* kSaveDefault = "?BUTTON15";
inline constexpr const char* kOK = "?OK";
inline constexpr const char* kCancel = "?CANCEL";

}  // namespace debko::custform
