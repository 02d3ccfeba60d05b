// demo_customers.cpp: demo customers (see demo.h): domestic, export and
// affiliated customers of both entities, a branch whose parent is another
// customer, one blocked for AR, one prospect who is a loyalty member.
#include <string>

#include "debko/dict/arcustomer.h"
#include "debko/dict/demo.h"
#include "runtime/date.h"
#include "suite/tables/demo.h"

namespace debko {

namespace {

// Turns a fixed table of customers into ARCUSTOMER rows. demo_customers walks the table once,
// copies the fields that differ between customers and derives the rest from the country, the
// ledger group or the row's position. Three customers then get extra settings, picked by their id,
// before the row is inserted. The ledger groups and collectors named here are the ones
// demo_setup.cpp writes, and the documents of demo_documents.cpp name customers from this table by
// id.
struct Customer {
    const char* id;
    const char* name;
    const char* address;
    const char* city;
    const char* country;
    const char* gl_group;
    const char* parent;
    const char* area;
    const char* currency;
    const char* sales_rep;
    rt::LONG group_a;
    rt::LONG group_b;
    const char* price_list;
    const char* form_set;
    const char* collector;
    const char* credit_limit;
    const char* tax_group;
};

// C006 has C001 as its parent, so C001 must stay above it for the parent to be written first. A
// customer without a parent customer above it may name itself. Credit limits are text here because
// demo_amount turns them into decimals.
const Customer kCustomers[] = {
    {"C001", "Harbour Office Supplies", "Harbour Road 21", "Port City", "ID", "DOMESTIC", "C001", "E-PORT",
     "USD", "SR01", 1, 1, "PL-STD", "STD", "COL01", "50000", "A1"},
    {"C002", "Northwind Retail", "Market Square 2", "Hillside", "ID", "DOMESTIC", "C002", "E-HILL", "USD",
     "SR02", 1, 2, "PL-VIP", "STD", "COL02", "80000", "A1"},
    {"C003", "Greenfield Construction", "Quarry Lane 7", "Port City", "ID", "DOMESTIC", "C003", "E-PORT",
     "USD", "SR01", 2, 1, "PL-STD", "STD", "COL01", "120000", "A1"},
    {"C004", "Nordic Interiors GmbH", "Hafenstrasse 14", "Hamburg", "DE", "EXPORT", "C004", "E-EXPORT", "EUR",
     "SR03", 3, 3, "PL-EUR", "EXP", "COL03", "40000", "A2"},
    {"C005", "Sunrise Hotels", "Beach Road 100", "Bayview", "ID", "DOMESTIC", "C005", "E-BAY", "EUR", "SR03",
     2, 2, "PL-EUR", "STD", "COL03", "60000", "A1"},
    {"C006", "Harbour Office Supplies, Branch", "Station Street 5", "Hillside", "ID", "DOMESTIC", "C001",
     "E-HILL", "USD", "SR02", 1, 2, "PL-STD", "STD", "COL02", "10000", "A1"},
    {"C007", "Old Mill Traders", "Mill Road 3", "Port City", "ID", "DOMESTIC", "", "E-PORT", "USD", "SR01", 1,
     1, "", "STD", "COL01", "0", "A1"},
    {"C008", "Lakeside Cafe", "Lake Promenade 9", "Hillside", "ID", "DOMESTIC", "C008", "E-HILL", "USD",
     "SR02", 4, 2, "", "STD", "COL02", "2500", "A3"},
    {"C009", "Harbour Distribution Ltd", "Harbour Road 3", "Port City", "ID", "AFFIL", "C009", "E-PORT",
     "USD", "SR01", 5, 1, "PL-STD", "STD", "COL01", "250000", "A1"},
};

}  // namespace

void demo_customers(db::Connection& conn) {
    int n = 0;
    for (const auto& c : kCustomers) {
        // A fresh record for each row keeps the settings of C002, C007 and C008 from leaking into
        // the customers after them.
        ARCUSTOMER_Record r;
        r.CustID = c.id;
        r.CustName = c.name;
        r.Address = c.address;
        // n is the row's position from 0 and keeps the made-up values distinct: C003 has n = 2 and
        // gets 1000 + 74, so "11074".
        r.PostCode = "1" + std::to_string(1000 + 37 * n);
        r.Phones = "+62 21 555 " + std::to_string(2000 + n);
        r.Email = std::string("accounts@") + c.id + ".example";
        r.TaxID = "01." + std::to_string(100 + n) + ".555.1-021.000";
        r.TaxName = c.name;
        r.TaxAddress = std::string(c.address) + ", " + c.city;
        r.City = c.city;
        r.State = std::string_view(c.country) == "DE" ? "Hamburg" : "Coast Province";
        r.CountryID = c.country;
        // The flag follows the ledger group, so the two can't disagree; C009 is the row that gets
        // it.
        r.Affiliate_ = std::string_view(c.gl_group) == "AFFIL" ? 1 : 0;
        r.GL_GroupID = c.gl_group;
        r.ParentID = c.parent;
        r.DispatchID = std::string_view(c.country) == "DE" ? "SEA" : "TRUCK";
        r.ForwarderID = std::string_view(c.country) == "DE" ? "FWD-SEA" : "";
        r.AreaID = c.area;
        r.Contact_Sales = "Purchasing office";
        r.Contact_Acc = "Accounts payable";
        r.Our_ID = std::string("V-") + std::to_string(4400 + n);
        r.CurrencyID = c.currency;
        r.SalesRepID = c.sales_rep;
        r.GroupA_ID = c.group_a;
        r.GroupB_ID = c.group_b;
        r.PriceID = c.price_list;
        r.DeliveryMtdID = "STD";
        r.FormSetID = c.form_set;
        r.CustStatus = 0;
        r.CreditStatus = 1;
        r.CollectorID = c.collector;
        r.CreditLimit = suite::demo_amount(c.credit_limit);
        // Each later row registers one month nearer to today, one day later in the month and a
        // quarter of an hour later in the day. The time has 360000 units to the hour, so C003 (n =
        // 2) gets twelve months back, day 5, 08:30.
        r.RegisterDate = {suite::demo_day(14 - n, 3 + n), 8 * 360000 + n * 90000 + 1};
        r.DayToSubmit = static_cast<rt::SHORT>(n % 6);
        r.DayToCollect = static_cast<rt::SHORT>((n + 2) % 7);
        r.TaxGroupID = c.tax_group;
        r.InvTaxCode = "01";
        r.PKP_ = 1;
        r.Added_by = "ADMIN";
        r.InvoiceOption = 1;
        r.TOPType = 1;
        r.TOPFromDate = 1;
        r.Gender = 1;
        r.ExtraField1 = "";
        ++n;
        // The special cases must follow the common assignments, because they overwrite some of
        // them, such as InvoiceOption here. They go by id and not by n, which has already moved on
        // to the next row. The string_view makes the comparison one of text and not of pointers.
        if (std::string_view(c.id) == "C002") {
            r.ConsiderOverdueDays_ = 1;
            r.CreditDays = 30;
            r.InvoiceOption = 2;
            r.TOPType = 2;
            r.TOPDays = 45;
            r.TOPFromDate = 2;
        }
        if (std::string_view(c.id) == "C007") {
            r.BlockAR_ = 1;
            r.BlockSale_ = 1;
            r.CreditStatus = 3;
            r.Remarks = "Account closed after repeated late payment.";
        }
        if (std::string_view(c.id) == "C008") {
            r.CustStatus = 1;
            r.POSMember_ = 1;
            r.POSMemberNo = "M-000123";
            r.DateOfBirth = rt::make_date(1984, 5, 17);
            r.Gender = 2;
            r.PersonalID = "3174055705840002";
            r.IgnoreCL_ = 1;
        }
        suite::demo_insert(conn, ARCUSTOMER_def(), &r);
    }
}

}  // namespace debko
