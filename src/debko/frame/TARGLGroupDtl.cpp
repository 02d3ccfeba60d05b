// TARGLGroupDtl.cpp: the accounts of one GL integration group per entity, with their codes.
// Opened by "Account Details" of TARGLGroup on its highlighted group; opens fARGLGroupDtl2.
// Writes nothing itself; the form writes ARGLGROUPDTL.
#include "db/connection.h"
#include "debko/dict/tables.h"
#include "debko/frame/settings.h"
#include "suite/list_procedure.h"
#include "suite/rights_list.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {

const suite::RightsList kRights{
    "TARGLGroupDtl",
    "Access|Insert|Change|Delete||||||||||||||||||||||||||||",
    {suite::without("Insert").disable("?Insert"), suite::without("Change").disable("?Change"),
     suite::without("Delete").disable("?Delete")}};

// Each shown account is read through a buffer of its own, so one query gives
// every code of a row; an account of 0 still shows its row, without a code.
const suite::ListWindow kWindow{
    .procedure = "TARGLGroupDtl",
    .table = &ARGLGROUPDTL,
    .format =
        "45L(2)|M~ID~@s10@45L(2)|M~Entity ID~@s10@75L(2)|M~Account Receivable~@s100@"
        "75L(2)|M~Temporary Account~@s100@75L(2)|M~Deferred Payment~@s100@75L(2)|M~Sales Account~@s100@"
        "75L(2)|M~Sales Temp Acc~@s100@75L(2)|M~Sales Return Acc~@s100@"
        "75L(2)|M~Sales Return Temp Acc~@s100@",
    .columns = {{"ARG22:ID"},
                {"ARG22:EntityID"},
                {"GLC7:Code"},
                {"GLC72:Code"},
                {"GLC76:Code"},
                {"GLC73:Code"},
                {"GLC74:Code"},
                {"GLC77:Code"},
                {"GLC7G:Code"}},
    .joins = {{&GLCOA, {{"GLC7:COAID", "ARG22:AR_Acc"}}},
              {&GLCOA2, {{"GLC72:COAID", "ARG22:AR_TEMPACC"}}},
              {&GLCOA3, {{"GLC73:COAID", "ARG22:Sales_Acc"}}},
              {&GLCOA4, {{"GLC74:COAID", "ARG22:SALES_TEMPACC"}}},
              {&GLCOA5, {{"GLC75:COAID", "ARG22:AR_ADVANCE"}}},
              {&GLCOA6, {{"GLC76:COAID", "ARG22:AR_DEFERREDPMT"}}},
              {&GLCOA7, {{"GLC77:COAID", "ARG22:SalesReturn_Acc"}}},
              {&GLCOA_GIT, {{"GLC7G:COAID", "ARG22:SALESRETURN_TEMPACC"}}}},
    .sorts = {{"ID", "ARG22:ID"},
              {"Entity ID", "ARG22:EntityID"},
              {"Account Receivable", "GLC7:Code"},
              {"Temporary Account", "GLC72:Code"},
              {"Deferred Payment", "GLC76:Code"},
              {"Sales Account", "GLC73:Code"},
              {"Sales Temp Acc", "GLC74:Code"},
              {"Sales Return Acc", "GLC77:Code"},
              {"Sales Return Temp Acc", "GLC7G:Code"}},
    .form = fARGLGroupDtl2,
    .rights = &kRights};

}  // namespace

void TARGLGroupDtl() {
    // The group is the one current when the list opens; the list keeps it as its condition.
    suite::ListWindow window = kWindow;
    window.where = "ARG22.\"ID\" = " + db::quote(ARG.ID.view());
    window.caption = ARG.Description.str();
    suite::ListProcedure(window).run();
}

}  // namespace debko
