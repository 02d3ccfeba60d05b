// A regained focus (a child window or picker closing, the host bringing the
// window back) reads the rights again: it gives back only what the rights
// took, never what the window's own state rules took. One row per window and
// state, each run on the fixture of its window; rows where a right is withdrawn
// or granted while the window is away.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "db/database_clock.h"
#include "debko/adjustments/credit_fixture.h"
#include "debko/collection/collection.h"
#include "debko/collection/collection_fixture.h"
#include "debko/dict/procedures.h"
#include "debko/dict/route.h"
#include "debko/dict/route_calls.h"
#include "debko/dict/tables.h"
#include "debko/posting/periods.h"
#include "debko/returns/returns.h"
#include "debko/route/route.h"
#include "suite/globals.h"
#include "suite/request.h"
#include "suite/rights.h"
#include "support/call_fixture.h"
#include "support/db_fixture.h"
#include "support/headless_ui.h"
#include "support/invoice_fixture.h"
#include "support/period_fixture.h"

namespace {

// A window on the fixture of its tests: the fixture's set-up and tear-down
// (the books check included) run around the row.
class Scene {
  public:
    // The login is the user whose rights a row changes, and rights is the procedure name those
    // rights are stored under. Both must match what the scene's window runs with, or a changed
    // right would not touch it.
    Scene(std::string login, std::string rights) : login_(std::move(login)), rights_(std::move(rights)) {}
    virtual ~Scene() = default;
    virtual void up() = 0;
    virtual void down() = 0;
    const std::string& login() const { return login_; }
    const std::string& rights() const { return rights_; }
    // Opens the window and brings it to the state the row looks at.
    virtual void open(headless::Ui& ui) = 0;
    // The control that opens a child window or picker over it; "" for none.
    virtual std::string child() const { return ""; }
    // After the row: Cancel, and no to what the window asks.
    virtual void close(headless::Ui& ui) {
        // A cancelled form may ask more than one question, so the loop answers until no message is
        // left. The test then expects the window to have finished.
        ui.press("?Cancel");
        while (ui.has_message()) ui.answer(rt::Button::No);
    }

  private:
    std::string login_, rights_;
};

// Joins a gtest fixture to the Scene interface, so one test can build windows from different
// fixtures and drive them all through Scene pointers. gtest does not run these objects; the test
// calls up() and down() itself.
template <class Fixture>
class On : public Fixture, public Scene {
  public:
    On(std::string login, std::string rights) : Scene(std::move(login), std::move(rights)) {}
    // testing::Test declares TestBody as pure virtual, so without this empty body a scene could
    // not be constructed outside a TEST macro.
    void TestBody() override {}
    // SetUp and TearDown are normally protected in a fixture. These forwarders let the test reach
    // them through a Scene, and derived scenes call On::up() first because the rows they add need
    // the fixture's database.
    void up() override { Fixture::SetUp(); }
    void down() override { Fixture::TearDown(); }
};

// The document `sys` of `site` in RPT, for a change.
void fetch_document(long sys, const char* site = "HQ") {
    // The key fields are filled before the fetch, since the fetch reads the record they name. The
    // request is set last, so the form opened next starts as a change of that record.
    RPT.SiteID = site;
    RPT.Sys = static_cast<rt::LONG>(sys);
    RPTRANSHDR.fetch("PK");
    suite::GLOBALREQUEST() = suite::ChangeRecord;
}

// ---- the windows that lost their state ------------------------------------------------------

// A call day whose visit has its order: "Create Order" and the download are off.
class CallDay : public On<call_test::CallTest> {
  public:
    CallDay() : On(salesorg_test::kLogin, "UpdateARSalesRepCall") {}
    void up() override {
        On::up();
        add_call_day(7, "A", 1, "S1", day(2017, 4, 3));
        // The last two arguments, which CallItem leaves out for its own visit, are what set this
        // one apart as a visit that already has its order.
        add_visit(7, "R1", "C1", day(2017, 4, 3), 1, 0, 1);
    }
    void open(headless::Ui& ui) override {
        // Everything the form expects is prepared inside the started procedure: the file is
        // opened, the record with Sys 7 is read and the request is set. The file is closed only
        // after the form has returned, so it stays open while the test works with the window.
        start(ui, [] {
            ARSALESREPCALLHDR.open();
            ARCH.Sys = 7;
            ARSALESREPCALLHDR.fetch("ARSalesRepCallHdr");
            suite::GLOBALREQUEST() = suite::ChangeRecord;
            debko::UpdateARSalesRepCall();
            ARSALESREPCALLHDR.close();
        });
    }
    std::string child() const override { return "?ChangeVisit"; }
};

// A call item line under "Use Discount percentage": the amount is worked out, not typed.
class CallItem : public On<call_test::CallTest> {
  public:
    CallItem() : On(salesorg_test::kLogin, "FUpdateItem") {}
    void up() override {
        On::up();
        add_call_day(7, "A", 1, "S1", day(2017, 4, 3));
        add_visit(7, "R1", "C1", day(2017, 4, 3), 1);
    }
    void open(headless::Ui& ui) override {
        start(ui, [] { item_form(suite::InsertRecord); });
        // The state comes from typing, not from stored data. The item and a quantity of 10 go in
        // before the 10 percent discount, so the line has something for the percentage to work on.
        ui.choose("?ARCDI:TOPID", "T30");
        ui.type("?ARCDI:ItemID", "I1");
        ui.type("?ARCDI:QT", "10");
        ui.type("?ARCDI:DiscPct", "10");
    }
    std::string child() const override { return "?LookupItem"; }
    void close(headless::Ui& ui) override {
        // This window is an insert with typed values, so what it asks on Cancel is answered with
        // Yes, where the base class answers No.
        ui.press("?Cancel");
        while (ui.has_message()) ui.answer(rt::Button::Yes);
    }
};

// An invoice line: its discount by percentage, a price-locked line, a locked header.
class InvoiceLine : public On<invoice_test::InvoiceTest> {
  public:
    // Each kind takes one route to a disabled control. Percentage and PriceLocked change the line
    // under an open header, while Approved leaves the line alone and locks it through its header.
    enum class Kind { Percentage, PriceLocked, Approved };
    explicit InvoiceLine(Kind k) : On("ANN", "fInvoiceDtl"), kind_(k) {}
    void up() override {
        On::up();
        // Only the Approved kind gives the header approved = 1. The other two keep it at 0, so
        // whatever they find disabled comes from the line itself and not from a locked invoice.
        long sys = add_invoice({.no = "SI00001", .approved = kind_ == Kind::Approved ? 1 : 0});
        add_line("HQ", sys, 1);
        sys_ = sys;
        if (kind_ == Kind::Percentage)
            sql("UPDATE DBA.RPTRANSDTL SET DiscPct_ = 1, DiscPct = 10 WHERE Sys = ?",
                {rt::Value::from_int(sys)});
        if (kind_ == Kind::PriceLocked)
            sql("UPDATE DBA.RPTRANSDTL SET PriceLocked = 1 WHERE Sys = ?", {rt::Value::from_int(sys)});
    }
    void open(headless::Ui& ui) override {
        start(ui, [sys = sys_] {
            fetch_document(sys);
            RPT4.SiteID = "HQ";
            RPT4.Sys = static_cast<rt::LONG>(sys);
            RPT4.LineNo = 1;
            RPTRANSDTL.fetch("RPTransDtl");
            debko::fInvoiceDtl(2, 0, 0, "");
        });
    }
    std::string child() const override { return "?TaxDetails"; }

  private:
    Kind kind_;
    long sys_ = 0;
};

// The period close of a closed period, or of one without its closing rate.
class PeriodClose : public On<period_test::PeriodTest> {
  public:
    // Keeps just the pointer to the SQL text, so the text must outlive the scene. The rows pass
    // kClosed and kNoRate, which are string literals and last for the whole program.
    explicit PeriodClose(const char* setup) : On("ANN", "Close_Prd_AR"), setup_(setup) {}
    void up() override {
        On::up();
        sql(setup_);
    }
    // Messages shown at opening are cleared with Ok here, because the test stops if one is still
    // waiting once open() returns.
    void open(headless::Ui& ui) override {
        start(ui, [] { debko::Close_Prd_ar(); });
        while (ui.has_message()) ui.answer(rt::Button::Ok);
    }
    void close(headless::Ui& ui) override { ui.press("?CANCELBUTTON"); }

  private:
    const char* setup_;
};

// A collection run opened for a change: its days ahead stay as they were.
class CollectionRun : public On<collection_test::CollectionTest> {
  public:
    CollectionRun() : On(payment_test::kLogin, "fCollection") {}
    void up() override {
        On::up();
        // Creates the run with the key S1 and 1, the same key that open() fills in before its
        // fetch.
        run("S1", 1, "A", collection_test::day(3, 10), 2);
    }
    void open(headless::Ui& ui) override {
        start(ui, [] {
            ARC1.SiteID = "S1";
            ARC1.Sys = 1;
            ARCOLLECTION.fetch("PK");
            suite::GLOBALREQUEST() = suite::ChangeRecord;
            debko::fCollection();
        });
    }
};

// A cheque's payment: its amount comes from the cheque.
class CollectionPayment : public On<collection_test::CollectionTest> {
  public:
    CollectionPayment() : On(payment_test::kLogin, "fPaidColResult") {}
    void up() override {
        On::up();
        // Two clocks are pinned, the program's and the database's, and both to the date of the run
        // created below. With only one of them pinned, the two could disagree about today.
        rt::Clock::set_for_test(collection_test::day(3, 10), 0);
        db::pin_database_clock_for_test(conn(), collection_test::day(3, 10), rt::make_time(10, 0, 0));
        // Account 202 is what the rest hangs on: the RC transaction type and the receipts list L1
        // both point to it, and the collection line is then given ListID L1.
        sql("INSERT INTO DBA.GLCOA (COAID, Code, EntityID, LongDesc, AccType, Blocked, SystemAcc_, FixedCcy, "
            "CurrencyID, OneCurrency_) VALUES (202, 'A-1010', 'A', 'Bank', 'A', 0, 0, 1, 'USD', 1)");
        sql("INSERT INTO DBA.CATRTYPE (TrType, SiteID, Description, DocType, Numbering, COAID, XRType, "
            "System_, EntityID, LastNo) VALUES ('RC', 'S1', 'Received cheque', '5', '0', 202, 'C', 0, 'A', "
            "0)");
        // The type is also linked to the login, as this fixture's user would otherwise have no
        // entry for RC.
        sql("INSERT INTO DBA.CATRTYPEUSERS (TrType, LoginID) VALUES ('RC', ?)", {payment_test::kLogin});
        sql("INSERT INTO DBA.CACONTRAACCLIST (ListID, COAID, Description, ConnType, PmtAlloc_, Blocked_, "
            "AR_TypeID) VALUES ('L1', 202, 'Receipts', 0, 1, 0, '')");
        invoice("I3", 3, "30.00", collection_test::day(3, 1));
        run("S1", 1, "A", collection_test::day(3, 10), 0, 1);
        line("S1", 1, "I3", 1, 3);
        // There is no WHERE, so this reaches each collection line in the table, including the one
        // just added. The amount of 30 equals the 30.00 of invoice I3.
        sql("UPDATE DBA.ARCollectionDtl SET Type_ = 3, ListID = 'L1', Amount = 30");
        // Without the restricting item, a disabled amount at opening can only be put down to the
        // cheque. The row that lifts the restriction grants the item again after up() has run,
        // which is why this has to happen here and not later.
        withdraw("fPaidColResult", "Restrict Amount");
    }
    // Both clocks are released before the fixture's own tear-down, so the pinned date does not
    // carry over into the next row's scene.
    void down() override {
        rt::Clock::reset();
        db::shift_database_clock_for_test(0);
        On::down();
    }
    void open(headless::Ui& ui) override {
        start(ui, [] {
            ARC1.SiteID = "S1";
            ARC1.Sys = 1;
            ARCOLLECTION.fetch("PK");
            debko::fPaidColResult();
        });
        // Choosing this kind is what brings the window to the cheque state the rows look at; the
        // fetch alone does not select it.
        ui.choose("?Kind", "AR Checks");
    }
    // Answers no questions after Cancel. If one came up, the window would still be open and the
    // test's check that it finished would fail.
    void close(headless::Ui& ui) override { ui.press("?Cancel"); }
};

// ---- the windows that kept it -----------------------------------------------------------------

// The calendar list on a closed day: "Closed" stays off.
class CalendarList : public On<call_test::CallTest> {
  public:
    CalendarList() : On(salesorg_test::kLogin, "TARSalesRepRouteCal") {}
    void up() override {
        On::up();
        add_year(2017);
        add_calendar("A", "S1", 2017);
        // The first argument is the calendar's key, made of the entity, the site and the year
        // added above: "A", "S1" and 2017 give "AS12017". All three must agree or the day would
        // not belong to that calendar.
        add_day("AS12017", day(2017, 4, 3), 1, 1);
    }
    void open(headless::Ui& ui) override {
        start(ui, [] { debko::TARSalesRepRouteCal(); });
    }
    std::string child() const override { return "?ChangeDtl"; }
    void close(headless::Ui& ui) override { ui.press("?EXIT"); }
};

// The call list without call days: "Print" stays off.
class CallList : public On<call_test::CallTest> {
  public:
    // There is no up() of its own, so the list opens on the bare fixture, and that is what leaves
    // it without rows.
    CallList() : On(salesorg_test::kLogin, "TARSalesRepCall") {}
    void open(headless::Ui& ui) override {
        start(ui, [] { debko::TARSalesRepCall(); });
    }
    void close(headless::Ui& ui) override { ui.press("?EXIT"); }
};

// A credit note whose kind uses only the second extra field: the others stay hidden.
class CreditForm : public On<adjustment_test::CreditTest> {
  public:
    CreditForm() : On("ANN", "fCreditNote") {}
    void up() override {
        On::up();
        // Both extra fields get a name, so a missing name cannot be why the first one is hidden.
        // The difference comes from the next insert, which ties HT2 to this kind of document and
        // HT1 to sales invoices.
        sql("UPDATE DBA.QZSETUP SET Hdr1Name = 'Department', Hdr1Lookup = 1, Hdr2Name = 'Region', "
            "Hdr2Lookup = 0");
        sql("INSERT INTO DBA.QZHEADERTRANSACTION (ID, Transcode) VALUES ('HT2', 'AR Credit Adjustment'), "
            "('HT1', 'Sales Invoice')");
        sys_ = add_credit({.tax_calc = "N"});
    }
    void open(headless::Ui& ui) override { open_credit_form(ui, suite::ChangeRecord, sys_); }

  private:
    long sys_ = 0;
};

// A sales return whose kind uses only the second extra field.
class ReturnForm : public On<invoice_test::InvoiceTest> {
  public:
    ReturnForm() : On("ANN", "fSalesInvoiceReturn") {}
    void up() override {
        On::up();
        // The return type SR has to exist in three places before the form can be opened on it: as
        // the default journal type, as a type of site HQ and as a type the login may use.
        context_->DefaultJournalType = "SR";
        sql("INSERT INTO DBA.RPTRTYPE (TrType, SiteID, Description, Numbering, TransCode, DC, RP_, AppSetID, "
            "System_, XRType, XRTypeTax, UseOrder, CL, TaxCalc, UseProject, EntityID) VALUES ('SR', 'HQ', "
            "'Sales Return', '2', 4, 'C', 1, '', 0, 'COM', 'TAX', 0, 5, 'E', 0, 'TRADING')");
        sql("INSERT INTO DBA.RPTRTYPEUSERS (TrType, LoginID) VALUES ('SR', 'ANN')");
        sql("UPDATE DBA.QZSETUP SET Hdr1Name = 'Department', Hdr1Lookup = 1, Hdr2Name = 'Region'");
        sql("INSERT INTO DBA.QZHEADERTRANSACTION (ID, Transcode) VALUES ('HT2', 'Sales Return Invoice'), "
            "('HT1', 'Sales Invoice')");
        // The type and trans_code 4 repeat the values of the RPTRTYPE row above, so the document
        // is a return of that type and not an ordinary invoice.
        sys_ = add_invoice({.no = "SR00001", .type = "SR", .trans_code = 4});
    }
    void open(headless::Ui& ui) override {
        start(ui, [sys = sys_] {
            fetch_document(sys);
            debko::fSalesInvoiceReturn(0);
        });
        while (ui.has_message()) ui.answer(rt::Button::Ok);
    }

  private:
    long sys_ = 0;
};

// An approved payment: locked but for OK.
class PaymentForm : public On<payment_test::PaymentTest> {
  public:
    PaymentForm() : On(payment_test::kLogin, "fARPayment") {}
    void up() override {
        On::up();
        header({.sys = 50, .trno = "P0001", .trans = 14, .approved = 1});
    }
    void open(headless::Ui& ui) override {
        start(ui, [] {
            // The site is given because this payment belongs to S1, while fetch_document looks in
            // HQ by default.
            fetch_document(50, "S1");
            debko::fARPayment(0);
        });
        while (ui.has_message()) ui.answer(rt::Button::Ok);
    }
};

// An approved invoice: what its saved state fixes stays fixed.
class InvoiceForm : public On<invoice_test::InvoiceTest> {
  public:
    InvoiceForm() : On("ANN", "fARInvoice") {}
    void up() override {
        On::up();
        sys_ = add_invoice({.no = "SI00001", .approved = 1});
        // The line gives "?CHANGE" something to open, since that button is how the rows bring a
        // child window over this form.
        add_line("HQ", sys_, 1);
    }
    void open(headless::Ui& ui) override {
        // The fixture's own open() must be named with its class. The override declared here hides
        // it, so a plain call with three arguments would not compile.
        InvoiceTest::open(ui, suite::ChangeRecord, sys_);
        while (ui.has_message()) ui.answer(rt::Button::Ok);
    }
    std::string child() const override { return "?CHANGE"; }

  private:
    long sys_ = 0;
};

// ---- the table ----------------------------------------------------------------------------------

enum class Back { Child, Host };
// A right changed while the window is away: withdrawn, granted, or a
// restricting item held at opening and withdrawn.
enum class Change { None, Withdrawn, Granted, Lifted };

// "disabled", "enabled", "hidden", "shown", "readonly" or "writable".
struct Stand {
    const char* use;
    // Names the property to check as well as the value wanted, so one control may appear twice in
    // a row, for example once as hidden and once as disabled.
    const char* state;
};

struct Row {
    const char* what;
    // A factory and not a ready scene, because the table is built once and kept for the whole
    // program, while each run of the test needs a new fixture.
    std::function<std::unique_ptr<Scene>()> scene;
    Back back;
    std::vector<Stand> stands;  // once it has the focus again (and, but for a change, at opening)
    Change change = Change::None;
    // Used only when change is not None, and then it must be an item stored under the scene's
    // rights name.
    const char* item = "";  // the right changed
};

// Returns a function that builds the scene later. The arguments are captured by copy, so they are
// still there when the test calls it, long after the table was built.
template <class S, class... A>
std::function<std::unique_ptr<Scene>()> make(A... a) {
    return [=] { return std::make_unique<S>(a...); };
}

// Picks the property from the expected word and returns the actual value in the same vocabulary.
// If "hidden" is expected and the control is visible, the result is "shown", and the failure reads
// clearly. A word outside the six falls through to the last pair and can match neither, so a
// misspelled row fails instead of passing.
std::string stand_of(const rt::ControlState& c, std::string_view state) {
    if (state == "disabled" || state == "enabled") return c.disabled ? "disabled" : "enabled";
    if (state == "hidden" || state == "shown") return c.hidden ? "hidden" : "shown";
    return c.readonly ? "readonly" : "writable";
}

// Checks with EXPECT, so one wrong control does not keep the others from being reported; the text
// in when tells a failure at opening from one after the return.
void expect_stands(const headless::Ui& ui, const std::vector<Stand>& stands, const char* when) {
    for (const Stand& s : stands)
        EXPECT_EQ(stand_of(ui.control(s.use), s.state), s.state) << s.use << " " << when;
}

const char* const kClosed = "UPDATE DBA.QZPERIOD SET ARStatus = 1 WHERE PeriodID = 20";
const char* const kNoRate = "UPDATE DBA.QZPERIOD SET ClosingRateID = 0 WHERE PeriodID = 20";
using Line = InvoiceLine::Kind;

// A row with a changed right shows that two reasons are kept apart. Where "Create Order" is
// withdrawn, the button must be hidden by the right and still disabled by the visit's order. Where
// "Down Call Item" is granted, the control must stay disabled, since giving back the right does
// not undo the order. The table is built on the first call and shared by later ones.
const std::vector<Row>& rows() {
    static const std::vector<Row> table{
        // Lost their state before the rights kept a layer of their own.
        {"call day: ordered visit, child",
         make<CallDay>(),
         Back::Child,
         {{"?CreateOrder", "disabled"}, {"?ARCH:DownCall", "disabled"}, {"?DeleteVisit", "disabled"}}},
        {"call day: ordered visit, host",
         make<CallDay>(),
         Back::Host,
         {{"?CreateOrder", "disabled"}, {"?ARCH:DownCall", "disabled"}}},
        {"call day: order right withdrawn",
         make<CallDay>(),
         Back::Child,
         {{"?CreateOrder", "hidden"}, {"?CreateOrder", "disabled"}},
         Change::Withdrawn,
         "Create Order"},
        {"call day: download right granted",
         make<CallDay>(),
         Back::Child,
         {{"?ARCH:DownCall", "disabled"}},
         Change::Granted,
         "Down Call Item"},
        {"call item: percentage, picker", make<CallItem>(), Back::Child, {{"?ARCDI:DiscAmt", "disabled"}}},
        {"call item: percentage, host", make<CallItem>(), Back::Host, {{"?ARCDI:DiscAmt", "disabled"}}},
        {"call item: amount right granted",
         make<CallItem>(),
         Back::Child,
         {{"?ARCDI:DiscAmt", "disabled"}},
         Change::Granted,
         "DiscAmt"},
        {"call item: percentage right withdrawn",
         make<CallItem>(),
         Back::Child,
         {{"?ARCDI:DiscAmt", "disabled"}, {"?ARCDI:DiscPct", "disabled"}},
         Change::Withdrawn,
         "DiscPct"},
        {"invoice line: percentage, picker",
         make<InvoiceLine>(Line::Percentage),
         Back::Child,
         {{"?RPT4:DiscAmt", "disabled"}, {"?PctGroup", "enabled"}}},
        {"invoice line: percentage right granted",
         make<InvoiceLine>(Line::Percentage),
         Back::Host,
         {{"?RPT4:DiscAmt", "disabled"}},
         Change::Granted,
         "DiscPct"},
        {"invoice line: price locked, picker",
         make<InvoiceLine>(Line::PriceLocked),
         Back::Child,
         {{"?PriceGroup", "disabled"}}},
        {"invoice line: price locked, price right granted",
         make<InvoiceLine>(Line::PriceLocked),
         Back::Child,
         {{"?PriceGroup", "disabled"}},
         Change::Granted,
         "EnablePrice"},
        {"invoice line: locked header, host",
         make<InvoiceLine>(Line::Approved),
         Back::Host,
         {{"?RPT4:DiscPct_", "disabled"},
          {"?RPT4:UnitPrice", "disabled"},
          {"?RPT4:LocationID", "readonly"},
          {"?ChangePrice", "hidden"},
          {"?OK", "disabled"}}},
        {"invoice line: locked header, price right granted",
         make<InvoiceLine>(Line::Approved),
         Back::Child,
         {{"?ChangePrice", "hidden"}},
         Change::Granted,
         "ChangePrice"},
        {"invoice line: locked header, percentage right granted",
         make<InvoiceLine>(Line::Approved),
         Back::Host,
         {{"?RPT4:DiscPct_", "disabled"}},
         Change::Granted,
         "DiscPct"},
        {"period close: closed period",
         make<PeriodClose>(kClosed),
         Back::Host,
         {{"?CLOSE", "disabled"}, {"?PERMANENT", "enabled"}}},
        {"period close: no closing rate",
         make<PeriodClose>(kNoRate),
         Back::Host,
         {{"?CLOSE", "disabled"}, {"?PERMANENT", "disabled"}}},
        {"period close: close right granted",
         make<PeriodClose>(kClosed),
         Back::Host,
         {{"?CLOSE", "shown"}, {"?CLOSE", "disabled"}},
         Change::Granted,
         "Close"},
        {"period close: permanent right withdrawn",
         make<PeriodClose>(kNoRate),
         Back::Host,
         {{"?PERMANENT", "hidden"}, {"?CLOSE", "disabled"}},
         Change::Withdrawn,
         "Close Permanent"},
        {"collection run: days ahead on a change",
         make<CollectionRun>(),
         Back::Host,
         {{"?ARC1:DaysAhead", "disabled"}, {"?ARC1:CollectionDate", "disabled"}}},
        {"collection run: days right granted",
         make<CollectionRun>(),
         Back::Host,
         {{"?ARC1:DaysAhead", "disabled"}},
         Change::Granted,
         "Col. Days Ahead"},
        {"collection payment: cheque, host",
         make<CollectionPayment>(),
         Back::Host,
         {{"?AmountGroup", "disabled"}}},
        {"collection payment: amount restriction lifted",
         make<CollectionPayment>(),
         Back::Host,
         {{"?AmountGroup", "disabled"}},
         Change::Lifted,
         "Restrict Amount"},
        // Kept it: their state runs after the re-read.
        {"credit form: unused extra fields, host",
         make<CreditForm>(),
         Back::Host,
         {{"?RPT:STRING1", "hidden"}, {"?QZS:HDR1NAME", "hidden"}, {"?RPT:STRING2", "shown"}}},
        {"credit form: extra field right withdrawn",
         make<CreditForm>(),
         Back::Host,
         {{"?RPT:STRING1", "hidden"}, {"?RPT:STRING2", "hidden"}},
         Change::Withdrawn,
         "ExtField2"},
        {"credit form: extra field right granted",
         make<CreditForm>(),
         Back::Host,
         {{"?RPT:STRING1", "hidden"}},
         Change::Granted,
         "ExtField1"},
        {"return form: unused extra fields, host",
         make<ReturnForm>(),
         Back::Host,
         {{"?RPT:STRING1", "hidden"}, {"?CALLLOOKUP:EXTRA1", "hidden"}, {"?RPT:STRING2", "shown"}}},
        {"return form: extra field right granted",
         make<ReturnForm>(),
         Back::Host,
         {{"?RPT:STRING1", "hidden"}},
         Change::Granted,
         "ExtField1"},
        {"payment form: approved, host",
         make<PaymentForm>(),
         Back::Host,
         {{"?RPT:TrDate", "disabled"}, {"?RPT:TaxPmt", "disabled"}, {"?RPT:IC_", "disabled"}}},
        {"payment form: separate tax right granted",
         make<PaymentForm>(),
         Back::Host,
         {{"?RPT:TaxPmt", "shown"}, {"?RPT:TaxPmt", "disabled"}},
         Change::Granted,
         "Separate Tax"},
        {"invoice form: approved, line child",
         make<InvoiceForm>(),
         Back::Child,
         {{"?LOC:TRTYPE", "disabled"}, {"?INSERT", "disabled"}}},
        {"invoice form: approved, insert right granted",
         make<InvoiceForm>(),
         Back::Host,
         {{"?INSERT", "disabled"}},
         Change::Granted,
         "Insert"},
        {"calendar list: closed day, child", make<CalendarList>(), Back::Child, {{"?Closed", "disabled"}}},
        {"calendar list: close right granted",
         make<CalendarList>(),
         Back::Host,
         {{"?Closed", "disabled"}},
         Change::Granted,
         "Close"},
        {"call list: no rows, host", make<CallList>(), Back::Host, {{"?Print", "disabled"}}},
        {"call list: print right withdrawn",
         make<CallList>(),
         Back::Host,
         {{"?Print", "hidden"}},
         Change::Withdrawn,
         "Print"},
    };
    return table;
}

// Has no database set-up of its own, as each row brings a fixture. gtest keeps the current
// parameter in a static member shared by all tests with the same parameter type, so a fixture that
// also takes a std::string can read this test's value.
class RegainedFocus : public ::testing::TestWithParam<std::string> {};

// Each row goes through the same steps: set up the scene, prepare the right, open the window, take
// the focus away, change the right, give the focus back and compare the controls.
TEST_P(RegainedFocus, TheControlsStandAsTheWindowsStateSays) {
    for (const Row& row : rows()) {
        SCOPED_TRACE(row.what);
        auto scene = row.scene();
        scene->up();
        // Writes to the rights store directly and not through the window, so an open window learns
        // of the change only when it reads the rights again. The item comes from the row and the
        // user from the scene.
        auto set_right = [&](bool on) {
            suite::rights::Store store;
            auto who = suite::rights::Grantee::user(scene->login());
            EXPECT_TRUE(on ? store.grant(who, scene->rights(), row.item)
                           : store.withdraw(who, scene->rights(), row.item));
        };
        // Puts the right into the opposite state first, so that the later change really changes
        // something. A Withdrawn row needs no such step, as it starts from the rights the fixture
        // gives. This comes after up(), which may itself set rights, and before the window opens.
        if (row.change == Change::Granted) set_right(false);
        if (row.change == Change::Lifted) set_right(true);
        {
            // The inner block destroys the UI before down() runs, so the fixture is not torn down
            // under a live window.
            headless::Ui ui;
            scene->open(ui);
            ASSERT_FALSE(ui.has_message()) << ui.message().text;
            // Caption and window count are taken while the scene's window is on top. The caption
            // later tells activate() which window to bring back, and the count shows whether a
            // child has opened and closed.
            const std::string caption = ui.caption();
            const int windows = ui.window_count();
            // Rows with a change are not checked here, because their stands describe the end.
            // "?CreateOrder", for instance, is not expected to be hidden until its right has been
            // withdrawn.
            if (row.change == Change::None) expect_stands(ui, row.stands, "at opening");
            if (row.back == Back::Child) {
                ASSERT_FALSE(scene->child().empty());
                ASSERT_TRUE(ui.press(scene->child()));
                ASSERT_FALSE(ui.has_message()) << ui.message().text;
                ASSERT_EQ(ui.window_count(), windows + 1) << "no child opened";
            }
            // Only Granted passes true; Withdrawn and Lifted both take the item away. For a child
            // row this happens while the child is open, so closing it is the first moment the
            // window can notice. For a host row the call to activate() below plays that part.
            if (row.change != Change::None) set_right(row.change == Change::Granted);
            if (row.back == Back::Child) {
                // Closes the child on top, not the scene's window. Its questions are answered with
                // Ok until the count is back to what it was, which proves that the focus has
                // returned.
                ui.close();
                while (ui.has_message()) ui.answer(rt::Button::Ok);
                ASSERT_EQ(ui.window_count(), windows);
            } else {
                ASSERT_TRUE(ui.activate(caption));
            }
            // The check that counts: the rights have been read again by now, and each control must
            // still stand as the window's state demands.
            expect_stands(ui, row.stands, "once back");
            scene->close(ui);
            EXPECT_TRUE(ui.finished());
        }
        // Runs the fixture's tear-down before the next row sets up its own, so no row sees the
        // data of the one before.
        scene->down();
    }
}

// gtest runs a TEST_P only for the parameters it is instantiated with, so the whole table is gone
// through once for each engine.
DEBKO_INSTANTIATE_ENGINES(RegainedFocus);

}  // namespace
