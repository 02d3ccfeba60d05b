// collection_fixture.cpp: the collection tests' rows (see collection_fixture.h).
#include "collection_fixture.h"

#include "suite/globals.h"

namespace collection_test {

// The base SetUp runs first, and the rows here build on it. Period 1 spans 1 to 31 March 2024 and
// is also made the current period, so dates from day(3, d) fall inside it. Entity1 and Entity2
// give the range A to H, which leaves an entity such as Q outside.
void CollectionTest::SetUp() {
    PaymentTest::SetUp();
    sql("INSERT INTO DBA.QZPERIOD (PeriodID, Description, PeriodYear, PeriodMonth, StartDate, EndDate, "
        "GLClosed, "
        "ARStatus, INStatus, OpeningPeriod, TransferBalance, ClosingRateID) VALUES (1, 'March', 2024, 3, "
        "'2024-03-01', '2024-03-31', 0, 0, 0, 0, 0, 0)");
    Glo::CurrentPeriod() = 1;
    Glo::Entity1() = "A";
    Glo::Entity2() = "H";
    customer("C001", "First Customer");
    customer("C002", "Second Customer");
    // There is no WHERE, so this reaches the customers present at this point. One that a test adds
    // later has to be given its collector and group by that test.
    sql("UPDATE DBA.ARCUSTOMER SET CollectorID = 'C1', GroupA_ID = 1");
    for (const char* c : {"C1", "C2"})
        sql("INSERT INTO DBA.ARCOLLECTOR (CollectorID, Name_) VALUES (?, ?)",
            {c, std::string("Collector ") + c});
}

// The amount goes in twice, as the header's net and as instalment number 1, so the whole invoice
// falls due on one date. `sys` ties the two rows together and must differ between invoices.
void CollectionTest::invoice(const char* trno, int sys, const char* amount, rt::LONG due, const char* entity,
                             const char* customer, int approved) {
    header({.sys = sys,
            .trno = trno,
            .customer = customer,
            .entity = entity,
            .net = amount,
            .approved = approved});
    sql("INSERT INTO DBA.RPPMTSCH (SiteID, Sys, No_, DueDate, Amount, PrincipalAmt, InterestAmt, Remarks) "
        "VALUES ('S1', ?, 1, ?, ?, 0, 0, '')",
        {sys, rt::Value::from_date(due), dec(amount)});
}

// The values are bound in column order, so void_ goes before confirm although the parameters come
// the other way round.
void CollectionTest::run(const char* site, int sys, const char* entity, rt::LONG date, int days, int confirm,
                         int void_) {
    sql("INSERT INTO DBA.ARCollection (SiteID, Sys, CollectionDate, EntityID, DaysAhead, Void_, TrManualRef, "
        "Note, "
        "Confirm, ControlTotalCcy, ControlTotalAmt, OrderNo) VALUES (?, ?, ?, ?, ?, ?, '', '', ?, '', 0, '')",
        {site, sys, rt::Value::from_date(date), entity, days, void_, confirm});
}

// CollStatus is fixed at 1 and Amount at 0; collector is bound before selected, following the
// columns.
void CollectionTest::line(const char* site, int sys, const char* invoice, int sch, int result, int selected,
                          const char* collector) {
    sql("INSERT INTO DBA.ARCollectionDtl (SiteID, Sys, InvoiceNo, SchNo, CollStatus, ResultStatus, "
        "CollectorID, "
        "Selected, Amount) VALUES (?, ?, ?, ?, 1, ?, ?, ?, 0)",
        {site, sys, invoice, sch, result, collector, selected});
}

// A line with an entry time gets "+t" at its end: I1, instalment 1, status 1, selected 1 reads
// "I1/1/1/1", or "I1/1/1/1+t" once EntryTime is set.
std::vector<std::string> CollectionTest::lines(const char* site, int sys) {
    std::vector<std::string> out;
    auto st = conn().prepare(
        "SELECT InvoiceNo, SchNo, CollStatus, Selected, CASE WHEN EntryTime IS NULL THEN '' ELSE '+t' END "
        "FROM DBA.ARCollectionDtl WHERE SiteID = ? AND Sys = ? ORDER BY InvoiceNo, SchNo");
    st->bind(1, rt::Value::from_text(site));
    st->bind(2, rt::Value::from_int(sys));
    while (st->step())
        out.push_back(st->column(0).as_text() + "/" + st->column(1).as_text() + "/" +
                      st->column(2).as_text() + "/" + st->column(3).as_text() + st->column(4).as_text());
    return out;
}

std::string CollectionTest::order_no(const char* site, int sys) {
    return text("SELECT OrderNo FROM DBA.ARCollection WHERE SiteID = ? AND Sys = ?", {site, sys});
}

std::string CollectionTest::last_log() {
    return text("SELECT EventStr FROM DBA.QZEXCEPTIONLOG ORDER BY Sys DESC");
}

}  // namespace collection_test
