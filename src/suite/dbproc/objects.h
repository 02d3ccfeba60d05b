// objects.h: registration functions of the DBA objects, one per file of this folder.
#pragma once

namespace suite::dbproc {

// Declares one plain function per database object, with no arguments and no result, so that the
// list of objects can call them without knowing anything about the code behind each one. Such a
// function hands its object to the registry by name, as register_insertARSalesRepHist does with a
// single call to define. Including this header registers nothing: an object can be found by name
// after its function has run, which register_all sees to. The order of the declarations has no
// effect, and a declared function that nobody calls leaves its object unknown to find.
void register_QZ_CheckPunctuation();
void register_GetConfig();
void register_ARBeginning();
void register_AR_CalcUnrealized();
void register_QZ_CallReportID();
void register_QZ_LabelReportID();
void register_QZ_PermissionReportID();
void register_QZGetNewMasterID();
void register_insertARSalesRepHist();
void register_RPChangeTRNo();
void register_RPCopyRPTrTypeUsers();
void register_RPLockTRNo();
void register_IsValidLimitAdjByUser();
void register_IN_CheckSiteEntity();
void register_QZ_CheckTrType();
void register_RP_CreateGL_No();
void register_RP_BatchUnPost_NO();
void register_RP_CreateGL();
void register_RP_BatchUnpost();
void register_QZ_InsertTempExceptionLog();
void register_RP_FixDiscrepancy();
void register_RP_BatchPrint();
void register_QZInsert_QZExceptionLog();
void register_RPTrHdr_CheckCC();
void register_GetPK_Approval();
void register_QZ_AllowedToApprove();
void register_QZ_AllowedToUnapprove();
void register_RPCreate_RPTransHdr_Approval();
void register_RP_ARApproveAll();
void register_QZ_TextInRange();
void register_GetGPSValue();
void register_AR_UpdateGPSFromLastTrans();
void register_QZInsert_QZExceptionLogLogin();
void register_RP_CheckTaxNoExist();
void register_RP_RemoveTaxInvNo();
void register_ARSalesRepCalendarCopyWeek();
void register_ARSalesRepCalendarCopy();
void register_INCopy_PriorityItem();
void register_ARCollectionSheet();
void register_IN_DesktopDownloadCallMgmt();
void register_WAPSOCallTime();
void register_AR_WAPInsertHdr();
void register_IN_CreateSOFromCallManagement();
void register_WAPEncrypt();
void register_RP_CheckPeriod();
void register_RP_QuickAllocation();
void register_ARFXGLMovement();
void register_ARCreate_ClosePeriod();
void register_fUFX_CurrencyList();
void register_Create_UFXAllEntity();
void register_ARCreate_ReopenPeriod();
void register_ARCreate_TransferBalance();

}  // namespace suite::dbproc
