// demo_logins.cpp: demo logins and their rights, as a business would give
// them: a sales clerk of two sites and one entity who enters and changes
// documents and customers, an accountant of everything who also approves,
// posts, unposts and closes periods, and a trainee who looks.
#include <algorithm>
#include <cctype>
#include <set>
#include <stdexcept>
#include <utility>

#include "host/demo.h"
#include "host/menu.h"

namespace host {

namespace {

void must(const std::string& result) {
    if (!result.empty()) throw std::runtime_error("demo logins: " + result);
}

// The accountant's alone: posting, approval, period close, write-offs and the
// module's settings and numbering.
const std::set<std::string> kAccounting = {"ARPre_BatchPost",
                                           "ARPre_BatchUnPost",
                                           "Close_Prd_AR",
                                           "Pre_ReopenPeriod",
                                           "ReopenPeriod_AR",
                                           "TRPApproval",
                                           "AR_FixDiscrepancy",
                                           "AR_SetfixDiscrepency",
                                           "AR_WriteOffAdv",
                                           "AR_setWriteoffAdv",
                                           "fARUFX",
                                           "ARSetDefault",
                                           "ARSetDefault_Old",
                                           "TRPTRType",
                                           "fRPTRType",
                                           "TRPNumbering",
                                           "TQZTaxInvoiceNo",
                                           "TRPTax2Process",
                                           "Pre_TaxtoProcess",
                                           "Pre_CreateARTaxAdj",
                                           "ARTGLType",
                                           "TARGLGroup",
                                           "TARGLGroupDtl",
                                           "TransferBalance",
                                           "Pre_ARCreditAdj",
                                           "AR_CustTemplate",
                                           "GroupStructure",
                                           "DEBKOHOST"};

// Windows that write as they run with only "Access": the clerk's, not the trainee's.
const std::set<std::string> kRuns = {
    "CreateInvoice",    "CreateInvoice_Ret", "Pre_InvoicetoProcess", "TROInvoice2Process",
    "Collection Sheet", "fARCollectionAdd",  "AddCollectionLine",    "fCollection",
    "fPaidColResult",   "WAP_CreateSO",      "UpdateARSalesRepCall", "FUpdateItem",
    "fUpdWAPSOPlanDtl", "fSRouteCalDtl",     "TARPmtAllocation",     "TRPAdvAllocation"};

// Of the windows the host guards under their own name, those that only show or
// print, which the trainee opens too; the others write with "Access" alone.
const std::set<std::string> kGuardedViews = {
    "SelectCustomerTSales", "SelectINPriceMaster",       "SelectDispatch",   "SelectQZForwarder",
    "SelectARCABAnks",      "SelectQZProjects",          "SelectLoginSites", "SelectLoginEntities",
    "SelectAREntity",       "Select_SOBatchOutStanding", "AR_ExceptionLog",  "TTaxReport"};

// Items whose holding takes a control away below level 3. The accountant holds
// none of them; the clerk and the trainee hold them all. Other items named
// "Restrict ..." give their control the usual way, or change nothing here.
const std::set<std::pair<std::string, std::string>> kTakesControl = {
    {"fARInvoice", "Restrict TOP"},         {"fARInvoice", "Restrict SaveTaxNo"},
    {"fARInvoice", "Restrict OtherRef"},    {"fARInvoice", "Restrict Coll Date"},
    {"fARInvoice", "RestrictTaxStatus"},    {"fInvoiceDtl", "Restrict Rounding"},
    {"fARCustomerBank", "Restrict Status"}, {"fSRouteCalDtl", "Restrict Status"},
    {"fPaidColResult", "Restrict Date"},    {"fPaidColResult", "Restrict Amount"}};

// Named for approval, but they give the adjustment forms' contra account, without
// which no adjustment is entered: the clerk's too.
const std::set<std::pair<std::string, std::string>> kEntering = {{"fCreditNote", "Chg_Approve"},
                                                                 {"fDebitNote", "Chg_Approve"}};

// Buttons that open views writing nothing, which the trainee may look at.
const std::set<std::pair<std::string, std::string>> kViews = {{"TARCustomer", "Customer Statament"},
                                                              {"TARCustomer", "Advance"},
                                                              {"TARCustomer", "Outstanding"},
                                                              {"TARCustomer", "Sales History"},
                                                              {"TARCustomer", "Outstanding Order"}};

bool has_word(const std::string& label, std::initializer_list<const char*> words) {
    std::string l = label;
    std::transform(l.begin(), l.end(), l.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char* w : words)
        if (l.find(w) != std::string::npos) return true;
    return false;
}

// What the clerk may not do wherever it stands: approve, post or unpost,
// void, delete, close.
bool back_office(const std::string& label) {
    return has_word(label, {"approve", "immediate", "post", "void", "delete", "close", "create tax"});
}

void add(Accounts& a, const DemoOptions& o, UserInfo u) {
    if (a.user(u.login)) return;
    must(a.add_user(u, o.password));
    must(a.set_ranges(u.login, u.site1, u.site2, u.entity1, u.entity2));
    must(a.set_sites(u.login, u.sites));
    must(a.set_entities(u.login, u.entities));
}

}  // namespace

void demo_logins(Accounts& accounts, const DemoOptions& options) {
    if (options.password.empty()) throw std::runtime_error("demo logins need a password");
    add(accounts, options,
        {"clerk",
         "Sam",
         "Clerk",
         1,
         "SALES",
         true,
         "HQ",
         "NORTH",
         "TRADING",
         "TRADING",
         {"HQ", "NORTH"},
         {"TRADING"}});
    add(accounts, options,
        {"accountant",
         "Alex",
         "Ledger",
         2,
         "ACCOUNTING",
         true,
         "HQ",
         "SOUTH",
         "DISTRIB",
         "TRADING",
         {"HQ", "NORTH", "SOUTH"},
         {"DISTRIB", "TRADING"}});
    add(accounts, options,
        {"trainee",
         "Kim",
         "Trainee",
         0,
         "TRAINEES",
         true,
         "HQ",
         "HQ",
         "TRADING",
         "TRADING",
         {"HQ"},
         {"TRADING"}});
    if (!options.admin_login.empty() && accounts.user(options.admin_login)) {
        const std::string& a = options.admin_login;
        must(accounts.set_ranges(a, "HQ", "SOUTH", "DISTRIB", "TRADING"));
        must(accounts.set_sites(a, {"HQ", "NORTH", "SOUTH"}));
        must(accounts.set_entities(a, {"DISTRIB", "TRADING"}));
    }
    std::set<std::string> guarded;
    for (const MenuEntry& e : Menu::entries())
        if (e.host_guard) guarded.insert(e.rights_name);
    for (const RightsName& r : accounts.rights_names()) {
        if (r.name == "DEBKOHOST") continue;
        // Accounting may do everything that is registered; of the items that take a
        // control away it holds none.
        for (int item = 1; item <= 32; ++item) {
            const std::string& label = r.items[item - 1];
            if (!label.empty() && !kTakesControl.count({r.name, label}))
                must(accounts.grant({true, "ACCOUNTING"}, r.name, item));
        }
        if (kAccounting.count(r.name)) continue;
        if (guarded.count(r.name)) {
            must(accounts.grant({true, "SALES"}, r.name, 1));
            if (kGuardedViews.count(r.name)) must(accounts.grant({true, "TRAINEES"}, r.name, 1));
            continue;
        }
        bool run = kRuns.count(r.name) > 0;
        for (int item = 1; item <= 32; ++item) {
            const std::string& label = r.items[item - 1];
            if (label.empty()) continue;
            bool held_back = kTakesControl.count({r.name, label}) > 0;
            // Sales enters and changes, and is held back.
            if (item == 1 || held_back || kEntering.count({r.name, label}) || !back_office(label))
                must(accounts.grant({true, "SALES"}, r.name, item));
            // The trainee opens what shows and prints, and is held back too.
            if (!run && (item == 1 || held_back || kViews.count({r.name, label}) ||
                         has_word(label, {"print", "source", "details"})))
                must(accounts.grant({true, "TRAINEES"}, r.name, item));
        }
    }
}

}  // namespace host
