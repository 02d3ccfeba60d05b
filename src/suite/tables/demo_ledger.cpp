// demo_ledger.cpp: demo rows of the general ledger's tables (see demo.h): a
// chart of accounts for each entity (accounts "TR-nnnn" of TRADING numbered from
// 1000, "DS-nnnn" of DISTRIB from 2000), cost-centre names and cost centres,
// journal types with counters, posting batches with their users, and the
// cost-centre templates of two expense accounts.
#include <string>
#include <tuple>

#include "suite/tables/demo.h"
#include "suite/tables/gl_ledger.h"
#include "suite/tables/qz_cctemplate.h"

namespace suite {

namespace {

// Builds a parallel chart of accounts for the two entities from one shared account table, then
// adds cost centres, journal types, posting batches and cost-centre templates. An account's COAID
// is computed as the entity's base plus the account's own number, and its code as the entity's
// prefix plus the four digits; other fillers find the account again by that code. The templates
// skip that lookup and repeat the sum, so numbering and templates have to change together. Rows go
// in through demo_insert, which makes a rerun harmless to rows already present.
struct Account {
    int n;  // COAID is the entity's base plus n
    const char* code;
    const char* name;
    const char* type;
    short system;
    short blocked = 0;
};

// Class 2 for what GL integration groups may name, 0 for contra and cash
// accounts, 1 for inventory, 9 for rounding.
const Account kChart[] = {
    {1, "1000", "Cash on Hand", "A", 0},
    {2, "1010", "Bank Current Account", "A", 0},
    {3, "1020", "Bank Account in Foreign Currency", "A", 0},
    {10, "1100", "Accounts Receivable", "A", 2},
    {11, "1110", "Receivables in Transit", "A", 2},
    {12, "1120", "Deferred Payments", "A", 2},
    {13, "1130", "Customer Advances", "L", 2},
    {14, "1190", "Customer Differences", "A", 2},
    {20, "1300", "Inventory", "A", 1},
    {30, "2300", "Sales Tax Payable", "L", 2},
    {31, "2310", "AR Payment Suspense", "L", 2},
    {40, "4000", "Sales Revenue", "R", 2},
    {41, "4010", "Sales Not Yet Invoiced", "R", 2},
    {42, "4100", "Sales Returns", "R", 2},
    {43, "4110", "Sales Returns in Transit", "R", 2},
    {44, "4200", "Item Discounts", "R", 2},
    {45, "4210", "Invoice Discounts", "R", 2},
    {46, "4220", "Item Discounts in Transit", "R", 2},
    {47, "4230", "Invoice Discounts in Transit", "R", 2},
    {48, "4900", "Sales Revenue (old chart)", "R", 2, 1},
    {50, "5000", "Cost of Goods Sold", "X", 1},
    {60, "6100", "Bad Debt Expense", "X", 0},
    {61, "6200", "Sales Promotion", "X", 0},
    {62, "6300", "Bank Charges", "X", 0},
    {63, "6400", "Freight Out", "X", 0},
    {70, "7100", "Unrealised Exchange Gain/Loss", "X", 2},
    {71, "7110", "Realised Exchange Gain/Loss", "X", 2},
    {79, "7900", "Rounding Differences", "X", 9},
};

// Drives both the chart and the templates: an entity added to kEntities gets a full set of
// accounts and its own copy of the templates.
struct Entity {
    const char* id;
    const char* prefix;
    int base;
    const char* foreign;  // currency of the foreign-currency bank account
};
// Bases are 1000 apart, so account numbers must stay below 1000 or the two ranges would collide.
// Each entity's foreign account is in the other one's home currency.
const Entity kEntities[] = {{"TRADING", "TR-", 1000, "EUR"}, {"DISTRIB", "DS-", 2000, "USD"}};

void chart(db::Connection& conn) {
    for (const auto& e : kEntities)
        for (const auto& a : kChart) {
            GLCOA_Record r;
            // For example, Inventory has n = 20, so it is COAID 1020 with code "TR-1300" for
            // TRADING and COAID 2020 with code "DS-1300" for DISTRIB. The COAID is not the digits
            // of the code: 1020 is also the code of another account.
            r.COAID = e.base + a.n;
            r.Code = std::string(e.prefix) + a.code;
            r.EntityID = e.id;
            r.LongDesc = a.name;
            r.AccType = a.type;
            r.Blocked = a.blocked;
            r.SystemAcc_ = a.system;
            // Picks the foreign-currency bank account by its number in kChart, so renumbering that
            // row would put the currency restriction on another account or on none.
            if (a.n == 3) {
                r.FixedCcy = 1;
                r.CurrencyID = e.foreign;
                r.OneCurrency_ = 1;
            }
            demo_insert(conn, GLCOA_def(), &r);
        }
}

// The numbers 1 to 4 are the cost-centre kinds; each centre below refers to its kind by the same
// number, and the template lines do so again.
void cost_centres(db::Connection& conn) {
    for (auto [no, name] : {std::pair{1, "Department"}, std::pair{2, "Region"}, std::pair{3, "Campaign"},
                            std::pair{4, "Project"}}) {
        GLCOSTCENTERNAMES_Record r;
        r.No_ = no;
        r.Description = name;
        demo_insert(conn, GLCOSTCENTERNAMES_def(), &r);
    }
    struct Centre {
        int no;
        const char* id;
        const char* name;
        rt::BYTE closed;
    };
    // ADMIN in this table is a department and has nothing to do with the login of that name; it is
    // the one closed centre.
    const Centre centres[] = {
        {1, "SALES", "Sales Department", 0},    {1, "MKT", "Marketing", 0},
        {1, "ADMIN", "Administration", 1},      {2, "NORTH", "North Region", 0},
        {2, "SOUTH", "South Region", 0},        {2, "EXPORT", "Export", 0},
        {3, "SPRING", "Spring Campaign", 0},    {3, "SUMMER", "Summer Campaign", 0},
        {4, "PRJ-A", "Warehouse Extension", 0}, {4, "PRJ-B", "Retail Roll-out", 0},
    };
    for (const auto& c : centres) {
        GLCOSTCENTER_Record r;
        r.CC_No = c.no;
        r.CC_ID = c.id;
        r.Description = c.name;
        r.Closed = c.closed;
        demo_insert(conn, GLCOSTCENTER_def(), &r);
    }
}

void journals(db::Connection& conn) {
    auto type = [&](const char* id, const char* name, const char* numbering, int cl, short system,
                    short budget) {
        GLJOURNALTYPE_Record r;
        r.JournalType = id;
        r.AppSetID = "GL1";
        r.Description = name;
        r.Numbering = numbering;
        r.CL = cl;
        r.System_ = system;
        r.Budget_ = budget;
        demo_insert(conn, GLJOURNALTYPE_def(), &r);
    };
    type("ARJ", "AR Journal", "2", 6, 1, 0);
    type("ARX", "AR Exchange Differences", "2", 6, 1, 0);
    type("ARR", "AR Rounding Write-off", "2", 5, 1, 0);
    type("GJ", "General Journal", "2", 6, 0, 0);
    type("BUD", "Budget Journal", "2", 6, 1, 1);
    // Only these two types get a counter row here. A counter that has moved on since the first run
    // is not set back, because demo_insert leaves an existing row untouched.
    for (auto [id, next] : {std::pair{"ARJ", 4}, std::pair{"GJ", 12}}) {
        GLNUMBERING_Record r;
        r.JournalType = id;
        r.NextNo = next;
        demo_insert(conn, GLNUMBERING_def(), &r);
    }

    for (auto [id, name] :
         {std::pair{"AR-MAIN", "AR Daily Postings"}, std::pair{"AR-MONTH", "AR Month-end Postings"},
          std::pair{"GL-ADJ", "Ledger Adjustments"}}) {
        GLBATCH_Record r;
        r.BatchID = id;
        r.Description = name;
        demo_insert(conn, GLBATCH_def(), &r);
    }
    // Ledger batches are the accountant's (and the administrator's): the clerk posts nothing.
    for (auto [batch, login] :
         {std::pair{"AR-MAIN", "ADMIN"}, std::pair{"AR-MAIN", "accountant"}, std::pair{"AR-MONTH", "ADMIN"},
          std::pair{"AR-MONTH", "accountant"}, std::pair{"GL-ADJ", "accountant"}}) {
        // The AR batches have both ADMIN and the accountant, GL-ADJ the accountant alone.
        GLBATCHUSERS_Record r;
        r.BatchID = batch;
        r.LoginID = login;
        demo_insert(conn, GLBATCHUSERS_def(), &r);
    }
}

void templates(db::Connection& conn) {
    for (const auto& e : kEntities) {
        // Defined inside the loop because it uses the entity's base. Both entities get templates
        // with the same ids, told apart by the account: PROMO is written for COAID 1061 and again
        // for 2061.
        auto tpl = [&](const char* id, const char* name, int account,
                       std::initializer_list<std::tuple<int, const char*, const char*>> lines) {
            QZCCTPL_Record t;
            t.TemplateID = id;
            t.Description = name;
            t.COAID = e.base + account;
            demo_insert(conn, QZCCTPL_def(), &t);
            short no = 0;
            for (auto [cc_no, cc_id, pct] : lines) {
                QZCCTPLDTL_Record l;
                l.TemplateID = id;
                // Incremented before use, so lines count from 1 within each template.
                l.LineNo = ++no;
                l.CC_No = cc_no;
                l.CC_ID = cc_id;
                l.Pct = demo_amount(pct);
                // The line repeats the header's account, since TemplateID alone would not say
                // which entity's template it belongs to.
                l.COAID = t.COAID;
                demo_insert(conn, QZCCTPLDTL_def(), &l);
            }
        };
        // The third argument is the account's number in kChart, not its code: 61 is account 6200.
        // The percentages of a template have to add up to 100 (60 + 40, and 50 + 30 + 20 below);
        // nothing here checks the sum.
        tpl("PROMO", "Promotion 60/40 Sales/Marketing", 61, {{1, "SALES", "60"}, {1, "MKT", "40"}});
        tpl("REGIONS", "Bad debts by region", 60,
            {{2, "NORTH", "50"}, {2, "SOUTH", "30"}, {2, "EXPORT", "20"}});
    }
}

}  // namespace

void demo_ledger(db::Connection& conn) {
    chart(conn);
    cost_centres(conn);
    journals(conn);
    templates(conn);
}

}  // namespace suite
