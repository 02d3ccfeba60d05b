// demo_sides.cpp: demo rows of the customers' side forms (see sides.h):
// collateral (one pledge ignored), further addresses, bank accounts (one
// blocked, one held by two customers under "Allow duplicate", one that a
// received cheque was drawn on), tax groups by item of the export and cafe
// customers, and the accountant's customer template.
#include <map>
#include <string>

#include "debko/customer/sides.h"
#include "debko/dict/tables.h"
#include "runtime/date.h"
#include "suite/config.h"
#include "suite/tables/demo.h"
#include "suite/tables/tables.h"

namespace debko::sides {

namespace {

// The 28th of the month `months` months from now (back for a negative count).
rt::LONG months_ahead(int months) {
    rt::LONG today = rt::today();
    // Counts months from year 0 with January as 0, so that division and remainder carry over year
    // ends both ways. November 2024 plus 18 gives 24316, which splits into 2026 and remainder 4,
    // May 2026; January 2025 minus 2 gives 24298, November 2024.
    int m = rt::date_year(today) * 12 + rt::date_month(today) - 1 + months;
    // Every month has a 28th, so the result needs no clamping to the month's length.
    return rt::make_date(m / 12, m % 12 + 1, 28);
}

void collateral(db::Connection& conn) {
    struct Pledge {
        const char* cust;
        rt::SHORT no;
        const char* type;
        const char* amount;
        const char* currency;
        int months;  // until it expires
        const char* remarks;
        rt::BYTE ignored;
    };
    // Expiry is held as a distance in months, so whenever the rows are made the first three
    // pledges lie ahead and the one of C004, at -2, is already past.
    const Pledge pledges[] = {
        {"C001", 1, "Deposit", "25000", "USD", 12, "Cash deposit at opening", 0},
        {"C002", 1, "Bank Guarantee", "50000", "USD", 18, "Northern Commerce Bank", 0},
        {"C003", 1, "Land Deed", "120000", "USD", 60, "Quarry Lane plot", 0},
        {"C004", 1, "Vehicle Reg", "12000", "EUR", -2, "Expired, kept for the file", 1},
    };
    for (const auto& p : pledges) {
        // A fresh record each turn, so nothing set for one pledge carries over into the next.
        ARCUSTCOLLATERAL_Record r;
        r.CustID = p.cust;
        r.No_ = p.no;
        r.Type_ = p.type;
        r.Amount = suite::demo_amount(p.amount);
        r.CurrencyID = p.currency;
        r.Expired = months_ahead(p.months);
        r.Remarks = p.remarks;
        r.Ignored = p.ignored;
        suite::demo_insert(conn, ARCUSTCOLLATERAL_def(), &r);
    }
}

void addresses(db::Connection& conn) {
    struct Address {
        const char* cust;
        rt::SHORT no;
        const char* address;
        const char* post_code;
        const char* city;
        const char* country;
    };
    // Numbers count from 1 within each customer, as the customer and number together form the key:
    // C001 holds 1 and 2, while C004 and C005 each start again at 1.
    const Address rows[] = {
        {"C001", 1, "Warehouse 3, Harbour Road 40", "11040", "Port City", "ID"},
        {"C001", 2, "Accounts Payable, P.O. Box 118", "11001", "Port City", "ID"},
        {"C004", 1, "Lager Nord, Speicherweg 2", "20457", "Hamburg", "DE"},
        {"C005", 1, "Sunrise Hill Resort, Ridge Road 4", "31200", "Bayview", "ID"},
    };
    for (const auto& a : rows) {
        ARCUSTADDRESS_Record r;
        r.CustID = a.cust;
        r.No_ = a.no;
        r.Address = a.address;
        r.PostCode = a.post_code;
        r.City = a.city;
        r.CountryID = a.country;
        suite::demo_insert(conn, ARCUSTADDRESS_def(), &r);
    }
}

void bank_accounts(db::Connection& conn) {
    struct Account {
        const char* cust;
        rt::SHORT no;
        const char* currency;
        const char* bank;
        const char* account;
        const char* holder;
        // Goes into Blocked, which holds more than yes or no: 0 is an ordinary account, 1 a
        // blocked one, 2 one allowed to duplicate another customer's.
        rt::BYTE status;
        const char* remarks;
    };
    // C009 and C006 share bank HBK and account 5500-9000; only the row of C006 carries the 2 that
    // permits it, that of C009 stays at 0.
    const Account rows[] = {
        {"C001", 1, "USD", "NCB", "1100-2200-01", "Harbour Office Supplies", 0, "Cheques come from here"},
        {"C001", 2, "USD", "CSB", "7788-0001", "Harbour Office Supplies", 1, "Closed by the customer"},
        // A group account both customers pay from.
        {"C009", 1, "USD", "HBK", "5500-9000", "Harbour Holding", 0, "Group account"},
        {"C006", 1, "USD", "HBK", "5500-9000", "Harbour Holding", 2, "Pays from the group account"},
        {"C004", 1, "EUR", "HBK", "DE44 2005 0550 1234", "Nordic Interiors GmbH", 0, ""},
    };
    for (const auto& a : rows) {
        ARCUSTOMERBANK_Record r;
        r.CustID = a.cust;
        r.No = a.no;
        r.CurrencyID = a.currency;
        r.BankName = a.bank;
        r.BankAddress = "Main branch";
        r.AccountNo = a.account;
        r.AccountHolder = a.holder;
        r.Remarks = a.remarks;
        r.Blocked = a.status;
        suite::demo_insert(conn, ARCUSTOMERBANK_def(), &r);
    }
    // Bank and account repeat the first row of C001 above, which ties the cheque to that
    // customer's account; change them together. The cheque number differs from those demo_form
    // inserts for the same account, and with Cleared at 0 the cheque counts among the uncleared
    // ones.
    suite::CACHECKDTL_Record c;
    c.BankID = "NCB";
    c.AccountNo = "1100-2200-01";
    c.ChkNo = "CHQ-000101";
    c.CustomerID = "C001";
    c.Effective = suite::demo_day(0, 10);
    c.Amount1 = suite::demo_amount("1250");
    c.Cleared = 0;
    suite::demo_insert(conn, suite::CACHECKDTL_def(), &c);
}

void tax_groups(db::Connection& conn) {
    struct Row {
        const char* cust;
        const char* item;
        const char* group;
    };
    // The group is set per customer and item, so C004 needs one row for each exported item; other
    // items get no row here.
    for (const Row& t : {Row{"C004", "ITM-1001", "EXPORT"}, Row{"C004", "ITM-1002", "EXPORT"},
                         Row{"C008", "SRV-DELIVERY", "NOTAX"}}) {
        ARCUSTOMERTAXGROUP_Record r;
        r.CustID = t.cust;
        r.ItemID = t.item;
        r.TaxGroupID = t.group;
        r.UserID = "accountant";
        suite::demo_insert(conn, ARCUSTOMERTAXGROUP_def(), &r);
    }
}

// What the accountant keeps for new domestic customers.
void customer_template(db::Connection& conn) {
    // Looked up by the full key text, prefix included. An entry is written only if template_keys()
    // lists the same key, so a misspelt one is silently passed over.
    const std::map<std::string, std::string> values = {
        {"CustTpl:CurrencyID", "USD"},
        {"CustTpl:CreditLimit", "25000"},
        {"CustTpl:ConsiderOverdueDays_", "1"},
        {"CustTpl:CreditDays", "30"},
        {"CustTpl:GroupA_ID", "1"},
        {"CustTpl:GroupB_ID", "1"},
        {"CustTpl:GroupC_ID", "1"},
        {"CustTpl:PriceID", "PL-STD"},
        {"CustTpl:DeliveryMtdID", "STD"},
        {"CustTpl:FormSetID", "STD"},
        {"CustTpl:GL_GroupID", "DOMESTIC"},
        {"CustTpl:AreaID", "PORTSMOUTH"},
        {"CustTpl:InvTaxCode", "01"},
        {"CustTpl:DispatchID", "TRUCK"},
        {"CustTpl:ForwarderID", "FWD-NORTH"},
        {"CustTpl:Contact_Sales", "Purchasing office"},
        {"CustTpl:SalesRepID", "SR0001"},
        {"CustTpl:CollectorID", "COL01"},
        {"CustTpl:DaytoSubmit", "1"},
        {"CustTpl:DayToCollect", "5"},
        {"CustTpl:TOP_ID", "NET30"},
    };
    // The form's own key list drives the loop, so each template key gets a row even where the map
    // above has no value for it.
    for (const TemplateKey& k : template_keys()) {
        auto v = values.find(k.key);
        suite::QZPreserved_Record r;
        r.Module = suite::kModuleAR;
        // The rows are kept under this user, the same name the tax group rows carry.
        r.UserID = "accountant";
        r.Preserved = k.key;
        r.Section = suite::kPreservedSection;
        // The value comes from the map first, then from the key's own fallback, and last from
        // "USD". CustTpl:CreditDays thus gets "30" whatever its fallback. The null test must stay,
        // because a std::string cannot be built from a null pointer.
        r.PreservedValue = v != values.end() ? v->second : std::string(k.fallback ? k.fallback : "USD");
        suite::demo_insert(conn, suite::QZPreserved_def(), &r);
    }
}

}  // namespace

// The steps share only the connection, and none reads here what another wrote. Nothing is caught,
// so an exception in one step leaves the later ones undone.
void demo_sides(db::Connection& conn) {
    collateral(conn);
    addresses(conn);
    bank_accounts(conn);
    tax_groups(conn);
    customer_template(conn);
}

}  // namespace debko::sides
