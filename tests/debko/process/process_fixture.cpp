// process_fixture.cpp: see process_fixture.h.
#include "process_fixture.h"

#include "suite/dbproc/registry.h"
#include "suite/work_run.h"

namespace process_test {

namespace {
// Seeds the invoicing tests' database and gives them shortcuts to the routines under test. SetUp
// adds reference rows on top of the invoice fixture's, add_shipment writes documents, ticked_run
// collects them into a work run, and create_args builds the argument list for invoicing that run
// through call. The shipments must exist before ticked_run, because the run is filled once, when
// it is opened.
rt::Value t(const std::string& s) {
    return rt::Value::from_text(s);
}
}  // namespace

void ProcessTest::SetUp() {
    InvoiceTest::SetUp();
    sql("INSERT INTO DBA.INTAXGROUP (ID, Description) VALUES ('VAT10', 'VAT 10%')");
    sql("INSERT INTO DBA.INTAXDETAIL (TaxGroupID, TypeID, Rate) VALUES ('VAT10', 'VAT', 10)");
    // The customers' GL group, which the customer pickers show.
    sql("INSERT INTO DBA.ARGLGROUP (ID, Description) VALUES ('DOMESTIC', 'Domestic')");
    // The login works in HQ (its login row says so); its shipment type there, and one of another login.
    sql("INSERT INTO DBA.QZSITE (SiteID, Description) VALUES ('HQ', 'Head Office'), ('NORTH', 'North')");
    // The two types differ in code, description and permitted login, so a list shown to ANN that
    // contains SHX has ignored QZTRTYPEUSERS.
    sql("INSERT INTO DBA.QZTRTYPE (TrType, SiteID, Description, Numbering, TransCode, EntityID, UseProject, "
        "UsePriceList, XRType, TaxCalc) VALUES ('SHP', 'HQ', 'Shipment', '2', 3, 'TRADING', 0, 0, 'COM', "
        "'E'), "
        "('SHX', 'HQ', 'Other Shipment', '2', 3, 'TRADING', 0, 0, 'COM', 'E')");
    sql("INSERT INTO DBA.QZTRTYPEUSERS (TrType, LoginID) VALUES ('SHP', 'ANN'), ('SHX', 'BOB')");
}

long ProcessTest::add_shipment(const Shipment& s) {
    // The first shipment gets Sys 1, later ones the highest number plus 1.
    long sys = count("SELECT COALESCE(MAX(Sys), 0) + 1 FROM DBA.INTRANSHDR WHERE SiteID = 'HQ'");
    sql("INSERT INTO DBA.INTRANSHDR (SiteID, Sys, TRNo, TRDate, TransCode, EntityID, CustID, OrderNo, "
        "InvoiceNo, "
        "TrType, TrManualRef, CustTaxTo, CurrencyID, TOP_ID, SalesRepID, TaxCalc, ProjectID, Approved, "
        "Void_) "
        "VALUES ('HQ', ?, ?, ?, ?, 'TRADING', ?, ?, '', 'SHP', ?, ?, ?, ?, 'SR01', ?, ?, ?, 0)",
        {sys, t(s.no), day(2024, 3, s.day), s.code, t(s.customer), t(s.order), t("REF " + s.no),
         t(s.customer), t(s.currency), t(s.top), t(s.tax_calc), t(s.project), s.approved});
    long line = 0;
    // Lines are numbered from 1 in the order given. The same quantity goes into both QT and Qty,
    // and no discount is set.
    for (const ShipLine& l : s.lines)
        sql("INSERT INTO DBA.INTRANSDTL (SiteID, Sys, LineNo, TransCode, ItemID, QT, UnitID, Qty, UnitPrice, "
            "DiscAmt, OrderNo) VALUES ('HQ', ?, ?, ?, ?, ?, 'HR', ?, ?, 0, ?)",
            {sys, ++line, s.code, t(l.item), rt::Value::from_decimal(*rt::Decimal::parse(l.qt)),
             rt::Value::from_decimal(*rt::Decimal::parse(l.qt)),
             rt::Value::from_decimal(*rt::Decimal::parse(l.price)), t(s.order)});
    return sys;
}

long ProcessTest::call(db::Connection& c, const std::string& name, std::vector<rt::Value> args) {
    // The registry is searched by the bare name, without the DBA prefix. An unknown name throws,
    // while an empty reply gives 0, so a 0 alone does not prove that a row came back.
    const suite::dbproc::Proc* p = suite::dbproc::find(name);
    if (!p) throw std::runtime_error("no " + name);
    auto reply = (*p)(c, args);
    return reply.empty() || reply[0].empty() ? 0 : static_cast<long>(reply[0][0].as_int());
}

rt::LONG ProcessTest::ticked_run(db::Connection& c, const std::string& customer) {
    const suite::WorkTable table{"DBA.RPInvoiceToProcess", "NetAmt", "AR"};
    // The order matters: the run number is drawn first, the routine then fills rows under it, and
    // only rows already there can be ticked.
    rt::LONG run = suite::open_run(c, table, suite::RunDraw::Next);
    call(c, "AR_InvoiceToProcess",
         {run, t("HQ"), t("A"), t("Z"), t("TRADING"), t(customer), t("USD"), t("2024-03-01"), t("2024-03-31"),
          t("A"), t("ZZZ"), 1, 0, t(""), 0, t(customer), t("ANN")});
    suite::tick_all(c, table, run, true);
    return run;
}

std::vector<rt::Value> ProcessTest::create_args(rt::LONG run, int grouping, int terms, int days,
                                                int terms_from, const std::string& type) {
    // The values are matched by position, so their order must follow the routine's parameters.
    // Period 24 and the date 2024-03-15 both lie in March 2024, the month of the shipments.
    return {run,  t("HQ"),         t("TRADING"), 24, t("2024-03-15"), t(type), grouping, terms,
            days, t("2024-04-30"), terms_from,   0,  t(""),           7,       107,      t("ANN")};
}

}  // namespace process_test
