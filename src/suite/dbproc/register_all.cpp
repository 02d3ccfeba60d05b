// register_all.cpp: the list of every DBA object of the suite. A new object adds its
// registration function here (static registration would be dropped by the linker).
#include "appframe/filemanager.h"
#include "suite/dbproc/objects.h"
#include "suite/dbproc/registry.h"

namespace suite::dbproc {

// Fills the registry by calling the registration functions one after another, then hooks the
// opening of connections so that the SQL functions gathered on the way are installed there.
// Callers look objects up by name afterwards, so this has to run before the first lookup and
// before the first connection that needs those functions. The registry replaces an entry that is
// defined again under the same name, so the order of the calls matters just where two of them
// share a name: the later one wins.
void register_all() {
    // The list runs inside the initializer of a local static, which C++ runs once even when
    // several threads arrive together: the others wait until it has finished, so none goes on with
    // a half-filled registry. If a registration throws, the static stays uninitialized and the
    // next call starts the list again from the top, where define simply replaces the entries
    // already made.
    static const bool once = [] {
        register_QZ_CheckPunctuation();
        register_GetConfig();
        register_QZ_CallReportID();
        register_QZ_LabelReportID();
        register_QZ_PermissionReportID();
        register_QZGetNewMasterID();
        register_insertARSalesRepHist();
        register_RPChangeTRNo();
        register_RPCopyRPTrTypeUsers();
        register_RPLockTRNo();
        register_IsValidLimitAdjByUser();
        register_IN_CheckSiteEntity();
        register_QZ_CheckTrType();
        register_RP_CreateGL_No();
        register_RP_BatchUnPost_NO();
        register_RP_CreateGL();
        register_RP_BatchUnpost();
        register_QZ_InsertTempExceptionLog();
        register_RP_FixDiscrepancy();
        register_RP_BatchPrint();
        register_QZInsert_QZExceptionLog();
        register_RPTrHdr_CheckCC();
        register_GetPK_Approval();
        register_QZ_AllowedToApprove();
        register_QZ_AllowedToUnapprove();
        register_RPCreate_RPTransHdr_Approval();
        register_RP_ARApproveAll();
        register_QZ_TextInRange();
        register_GetGPSValue();
        register_AR_UpdateGPSFromLastTrans();
        register_QZInsert_QZExceptionLogLogin();
        register_RP_CheckTaxNoExist();
        register_RP_RemoveTaxInvNo();
        register_ARSalesRepCalendarCopyWeek();
        register_ARSalesRepCalendarCopy();
        register_INCopy_PriorityItem();
        register_ARCollectionSheet();
        register_IN_DesktopDownloadCallMgmt();
        register_WAPSOCallTime();
        register_AR_WAPInsertHdr();
        register_IN_CreateSOFromCallManagement();
        register_WAPEncrypt();
        register_RP_CheckPeriod();
        register_RP_QuickAllocation();
        register_ARFXGLMovement();
        register_ARCreate_ClosePeriod();
        register_fUFX_CurrencyList();
        register_Create_UFXAllEntity();
        register_ARCreate_ReopenPeriod();
        register_ARCreate_TransferBalance();
        register_ARBeginning();
        register_AR_CalcUnrealized();
        register_QZ_EditDeleteLog();
        register_IN_CheckVoidDropship();
        register_IN_VoidSameInvNo();
        register_RP_DelTaxAdj();
        register_RP_CheckTaxNumberChange();
        register_RP_DuplicateInv4Tax();
        register_QZ_InsCCIDTemp();
        register_QZ_ProrateCCID();
        register_QZ_CopyCCID();
        register_GetTaxGroupID2();
        register_RP_CalcAdvAmt();
        register_Curr_Conv();
        register_DaysBetween();
        register_AR_CheckCollectionRunRounding();
        register_AR_PaidCollRun();
        register_ARFXGLAdvAllocation();
        register_RP_FixAdvanceDiscrepancy();
        register_AR_CoupleCreditAdj();
        register_AR_InvoiceToProcess();
        register_AR_CreateInvoiceToProcess();
        register_RPCreateInvoiceToProcess();
        register_RPInvoiceToProcess();
        register_RP_CheckTaxNoExist2();
        register_RP_GetTaxInvDate();
        register_RPTaxToProcess();
        register_RPCreateTaxToProcess();
        register_AR_BatchTaxToProcess();
        register_AR_CreateBatchTaxToProcess();
        register_RPInvoiceToProcess_Ret();
        register_RPCreateInvoiceToProcess_Ret();
        register_ARTaxAdjust();
        register_ARTaxAdjustReprocess();
        register_ARCreateTaxAdj();
        register_ARCreateTaxAdjReprocess();
        // The list of SQL functions is read when a connection opens, not when this hook is set, so
        // a function defined later still reaches the connections opened after it. The hook is set
        // inside the once-block because a second one would register the functions twice on each
        // connection.
        af::on_connection_open([](db::Connection& conn) {
            for (const auto& f : sql_functions()) conn.register_function(f);
        });
        return true;
    }();
    (void)once;
}

}  // namespace suite::dbproc
