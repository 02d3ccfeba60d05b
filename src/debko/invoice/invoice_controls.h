// invoice_controls.h: the use labels of the invoice form's controls that its
// rules and routines name, in one place (the form declares the window).
#pragma once

namespace debko::invoice_ui {

// Tab "ID".
inline constexpr const char* kDate = "?RPT:TRDATE";
// The LOC: prefix marks text held by the form and not a field of the RPT header: InvoiceForm keeps
// it in LOC_TRTYPE, while the type it remembers for comparison is the five-character TrType.
inline constexpr const char* kType = "?LOC:TRTYPE";
inline constexpr const char* kRate = "?RPT:XRPERIOD";
// The number after CALLLOOKUP does not follow the order of the fields, so a button is matched to
// its entry only through these names: 7 belongs to the rate period, 3 to the order, 4 to the
// project, and the label without a number to the customer.
inline constexpr const char* kRateLookup = "?CALLLOOKUP:7";
// The order field is three controls: prompt, entry and look-up button. A rule that hides or
// disables only the entry leaves the other two as they were. The project field below is built the
// same way.
inline constexpr const char* kOrderPrompt = "?RPT:ORDERNO:Prompt";
inline constexpr const char* kOrder = "?RPT:ORDERNO";
inline constexpr const char* kOrderLookup = "?CALLLOOKUP:3";
inline constexpr const char* kProjectPrompt = "?RPT:PROJECTID:Prompt";
inline constexpr const char* kProject = "?RPT:PROJECTID";
inline constexpr const char* kProjectLookup = "?CALLLOOKUP:4";
// The document's own number, apart from the tax invoice number in kTaxNumber. line_fields::kNumber
// is an unrelated int, so code that opens both namespaces must qualify the name.
inline constexpr const char* kNumber = "?RPT:TRNO";
inline constexpr const char* kCustomer = "?RPT:CUSTID";
inline constexpr const char* kCustomerLookup = "?CALLLOOKUP";
inline constexpr const char* kCollectionPrompt = "?RPT:COLLECTIONDATE:Prompt";
inline constexpr const char* kCollectionDate = "?RPT:COLLECTIONDATE";
inline constexpr const char* kCurrency = "?RPT:CURRENCYID";
inline constexpr const char* kSalesRepGroup = "?GROUPSALESREP";
inline constexpr const char* kSalesRep = "?RPT:SALESREPID";
inline constexpr const char* kSalesRepLookup = "?CALLLOOKUP:5";
inline constexpr const char* kSalesRepName = "?SALESREP_";
inline constexpr const char* kTerms = "?RPT:TOP_ID";
inline constexpr const char* kTermsGroup = "?GROUPTOP";
inline constexpr const char* kSeparateTax = "?RPT:TAXPMT";

// Tab "Tax".
inline constexpr const char* kTaxTo = "?RPT:CUSTTAXTO";
inline constexpr const char* kTaxToLookup = "?CALLLOOKUP:2";
inline constexpr const char* kTaxCalcGroup = "?GROUPTAXCALC";
inline constexpr const char* kTaxCalc = "?RPT:TAXCALC";
inline constexpr const char* kTaxDate = "?RPT:TAXINVOICEDATE";
// The tax side has its own rate period beside kRate. The form keeps StdRate and CurrRate for the
// one, TaxStdRate and TaxCurrRate for the other, so a rule must address the matching control.
inline constexpr const char* kTaxRate = "?RPT:XRPERIODTAX";
inline constexpr const char* kTaxRateLookup = "?CALLLOOKUP:8";
inline constexpr const char* kTaxRateDate1 = "?PTAX:DATE1";
inline constexpr const char* kTaxRateDate2 = "?PTAX:DATE2";
inline constexpr const char* kTaxRateType = "?PTAX:XRTYPE";
inline constexpr const char* kTaxPartGroup1 = "?TAXNOGROUP1";
inline constexpr const char* kTaxPartGroup2 = "?TAXNOGROUP2";
inline constexpr const char* kTaxPartGroup3 = "?TAXNOGROUP3";
inline constexpr const char* kTaxCode = "?TAXTRCODE_";
inline constexpr const char* kTaxStatus = "?TAXNUMBER_";
inline constexpr const char* kTaxBranch = "?BRANCHCODE_";
inline constexpr const char* kTaxYear = "?TAXYEAR_";
// This label and the next differ only by the 2, yet each control has its own rule in InvoiceForm,
// taxsequence_rule and taxserial_rule.
inline constexpr const char* kTaxSequence = "?TAXSEQUENCE_";
inline constexpr const char* kTaxSerial = "?TAX2SEQUENCE_";
inline constexpr const char* kVoidGroup = "?GROUPVOIDTAXNO";
inline constexpr const char* kVoid = "?VOIDTAXNO";
inline constexpr const char* kSaveRemoveGroup = "?GROUPREMOVETAXNO";
// One button serves both actions; kSaveCaption and kRemoveCaption at the end of this header are
// its two texts.
inline constexpr const char* kSaveRemove = "?REMOVETAXNO";
inline constexpr const char* kTaxNumber = "?RPT:TAXINVOICENO";
inline constexpr const char* kTaxCancelled = "?TAXCANCEL:PROMPT";
inline constexpr const char* kStandard = "?STANDARD_";
// The trailing underscore matters: without it the label is that of kSimpleButton, a different
// control.
inline constexpr const char* kSimple = "?SIMPLE_";
// Controls are found by this text, so it must stay equal to the label in the window, whatever the
// constant is called.
inline constexpr const char* kStandardButton = "?STANDART";
inline constexpr const char* kSimpleButton = "?SIMPLE";
inline constexpr const char* kSubmitDate = "?RPT:TAXSUBMITDATE";
inline constexpr const char* kDeleteTaxAdj = "?DELTAXADJ";
inline constexpr const char* kTaxAdjNotice = "?DELTAXADJ:PROMPT";
inline constexpr const char* kDeductionSlip = "?RPT:TAXDEDUCTIONSLIP";
inline constexpr const char* kDeductionDate = "?RPT:DEDUCTIONSLIPDATE";

// Tab "Note".
inline constexpr const char* kNote = "?RPT:NOTE";
inline constexpr const char* kRemarks = "?RPT:REMARKS";

// Tab "Extra Fields": groups, captions, entries, look-ups and descriptions of
// fields 1 to 4; field 5 the number, field 6 the date.
inline constexpr const char* kExtraTab = "?TABEXTRA";
inline constexpr const char* kExtraGroup = "?GROUPEXTRA";
// The index is the field number less one, the same in the caption and entry arrays: field 1 is at
// 0, the number at 4, the date at 5. The last label breaks the pattern of the others, so labels
// cannot be built from the number.
inline constexpr const char* kExtraFieldGroup[] = {"?EXTFIELD1GROUP", "?EXTFIELD2GROUP", "?EXTFIELD3GROUP",
                                                   "?EXTFIELD4GROUP", "?EXTFIELD5GROUP", "?GROUPEXTRA6"};
inline constexpr const char* kExtraCaption[] = {"?QZS:HDR1NAME", "?QZS:HDR2NAME", "?QZS:HDR3NAME",
                                                "?QZS:HDR4NAME", "?QZS:HDR5NAME", "?QZS:HDRDATE1"};
inline constexpr const char* kExtraEntry[] = {"?RPT:STRING1", "?RPT:STRING2",  "?RPT:STRING3",
                                              "?RPT:STRING4", "?RPT:NUMERIC1", "?RPT:DATE1"};
// Only the four text fields have a look-up button and a description. A loop over the six groups
// must leave this array and kExtraDesc alone after index 3, since index 4 is past their end.
inline constexpr const char* kExtraLookup[] = {"?CALLLOOKUP:6", "?CALLLOOKUP:9", "?CALLLOOKUP:10",
                                               "?CALLLOOKUP:11"};
inline constexpr const char* kExtraDesc[] = {"?EFDESC1_", "?EFDESC2_", "?EFDESC3_", "?EFDESC4_"};

// Tab "Remarks".
inline constexpr const char* kRemarksTab = "?TABREMARKS";
// List 3 is the remarks, list 2 the approvers and the plain label the lines, but the buttons
// ending in :2 belong to the remarks.
inline constexpr const char* kRemarksList = "?LIST:3";
inline constexpr const char* kRemarksInsert = "?INSERT:2";
inline constexpr const char* kRemarksChange = "?CHANGE:2";
inline constexpr const char* kRemarksDelete = "?DELETE:2";

// Tab "Approval".
inline constexpr const char* kApprovers = "?LIST:2";
inline constexpr const char* kApprovalGroup = "?GROUP3";
inline constexpr const char* kApprovalSet = "?QZA:DESCRIPTION";
inline constexpr const char* kApprovalOrder = "?LOC:APPROVALORDER";
inline constexpr const char* kApprovalPartial = "?LOC:APPROVALPARTIAL";
inline constexpr const char* kApprove = "?APPROVE";
inline constexpr const char* kEntityPrompt = "?RPT:ENTITYID:Prompt";
inline constexpr const char* kEntity = "?RPT:ENTITYID";
inline constexpr const char* kEntityName = "?QZE:DESCRIPTION";

// Below the sheet.
inline constexpr const char* kLines = "?LIST";
inline constexpr const char* kLineInsert = "?INSERT";
inline constexpr const char* kLineChange = "?CHANGE";
inline constexpr const char* kLineDelete = "?DELETE";
inline constexpr const char* kInvDiscGroup = "?GROUPINVDISC";
inline constexpr const char* kInvDisc = "?INVDISC";
inline constexpr const char* kPaymentSchedule = "?PAYMENTSCHEDULE";
inline constexpr const char* kAdvanceAllocation = "?ADVALLOC";
inline constexpr const char* kManualRef = "?RPT:TRMANUALREF";
inline constexpr const char* kOtherRef = "?RPT:TRMANUALREF2";
inline constexpr const char* kImmediate = "?LOC:IMMEDIATEAPPROVE";
inline constexpr const char* kOK = "?OK";
inline constexpr const char* kCancel = "?Cancel";

// The ampersand makes the next letter the shortcut key, S here and R below, and is part of the
// string when captions are compared.
inline constexpr const char* kSaveCaption = "&Save Tax Invoice No";
inline constexpr const char* kRemoveCaption = "&Remove Tax Invoice No";

}  // namespace debko::invoice_ui
