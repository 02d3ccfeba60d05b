// The sales-return form: the insert checks in their order, a read-only
// opening that writes nothing, the tax invoice date limit, the tie to the
// returned invoice (tax-to customer, open tax with its one-unit tolerance),
// the invoice's validity on OK, deleting the tax adjustments, and a failed
// approver list stopping the save.
#include <gtest/gtest.h>

#include "db/error.h"
#include "debko/dict/document_form.h"
#include "debko/dict/tables.h"
#include "debko/returns/returns.h"
#include "runtime/date.h"
#include "runtime/event.h"
#include "runtime/message.h"
#include "runtime/picture.h"
#include "runtime/strings.h"
#include "suite/dbproc/objects.h"
#include "suite/dbproc/registry.h"
#include "suite/globals.h"
#include "suite/request.h"
#include "suite/rights.h"
#include "support/db_fixture.h"
#include "support/invoice_fixture.h"

namespace {

using invoice_test::InvoiceRow;
namespace ui_ = debko::adjustments::ui;

// Turns a date into the text a user would type into a date entry. It goes through the picture
// "@d6-", so the cases below can name year, month and day and leave the digit order and separators
// to the runtime.
std::string d6(int y, int m, int d) {
    return rt::format_picture(rt::Value::from_date(rt::make_date(y, m, d)), "@d6-");
}

// Extends the invoice fixture with two sales-return types, a login allowed to use them and helpers
// that seed documents directly in the tables. The tests store the starting state first, then drive
// the form through a headless UI, then read the tables again to see what was really written.
class ReturnForm : public invoice_test::InvoiceTest {
  protected:
    // The base set-up has to run first, because the context and the tables used below come from
    // it. After that ANN is given both return types and the declared rights, so a test that needs
    // a missing right has to withdraw it itself.
    void SetUp() override {
        InvoiceTest::SetUp();
        context_->DefaultJournalType = "SR";
        // The two types differ in Numbering: SR has '2' and SRM has '1', which the insert test
        // treats as numbered by hand. Both have an empty AppSetID, so a test that wants an
        // approval set has to assign one to the type.
        sql("INSERT INTO DBA.RPTRTYPE (TrType, SiteID, Description, Numbering, TransCode, DC, RP_, AppSetID, "
            "System_, XRType, XRTypeTax, UseOrder, CL, TaxCalc, UseProject, EntityID) "
            "VALUES ('SR', 'HQ', 'Sales Return', '2', 4, 'C', 1, '', 0, 'COM', 'TAX', 0, 5, 'E', 0, "
            "'TRADING'), ('SRM', 'HQ', 'Sales Return by hand', '1', 4, 'C', 1, '', 0, 'COM', 'TAX', 0, 5, "
            "'E', "
            "0, 'TRADING')");
        sql("INSERT INTO DBA.RPTRTYPEUSERS (TrType, LoginID) VALUES ('SR', 'ANN'), ('SRM', 'ANN')");
        // The declared rights are registered before they are granted, so that the grant to ANN has
        // rights to cover.
        suite::rights::Store store;
        ASSERT_TRUE(store.register_declared());
        ASSERT_TRUE(store.grant_all(suite::rights::Grantee::user("ANN")));
    }
    // A return of E with the taxable whose 10 % is `tax` (100 when no tax is given).
    static long add_return(InvoiceRow r, const char* tax = "0") {
        // The row is taken by value and its type and transaction code are overwritten here, so
        // whatever a caller puts in those two fields has no effect.
        r.type = "SR";
        r.trans_code = 4;
        long sys = add_invoice(r);
        rt::Decimal t = rt::Decimal::parse(tax).value();
        // Works back from the tax at 10 %. A tax of "4.5" gives a taxable of 45 and a net of 49.5.
        // A tax of "0" cannot be worked back, so the taxable becomes 100 and the net is 100 too.
        rt::Decimal taxable =
            t.is_zero() ? rt::Decimal::parse("100").value() : t * rt::Decimal::parse("10").value();
        // The three amounts are written together so that NetAmt always equals Taxable plus Tax,
        // whatever amounts the invoice helper stored.
        sql("UPDATE DBA.RPTRANSHDR SET Tax = ?, Taxable = ?, NetAmt = ? WHERE SiteID = 'HQ' AND Sys = ?",
            {rt::Value::from_decimal(t), rt::Value::from_decimal(taxable),
             rt::Value::from_decimal(taxable + t), sys});
        return sys;
    }
    // Invoice SI-PAID (sys 900) of 1000 in one schedule row, which the tests' allocations pay.
    static void invoice_to_pay() {
        // Sys is fixed at 900 because the allocations in the tests name that schedule row
        // directly. Tests that call this in a loop empty RPTRANSHDR before each call.
        sql("INSERT INTO DBA.RPTRANSHDR (SiteID, Sys, PeriodID, EntityID, TrNo, TrDate, TrType, TransCode, "
            "CustID, CurrencyID, Approved, Void_, Posted, Taxable, Tax, NetAmt) VALUES ('HQ', 900, 24, "
            "'TRADING', 'SI-PAID', ?, 'SI', 3, 'C001', 'EUR', 1, 0, 0, 1000, 0, 1000)",
            {day(2024, 3, 1)});
        sql("INSERT INTO DBA.RPPMTSCH (SiteID, Sys, No_, DueDate, Amount) VALUES ('HQ', 900, 1, ?, 1000)",
            {day(2024, 3, 31)});
    }
    // The journal of a posted document, not yet posted in the ledger.
    static void add_journal(long sys, const std::string& no, const char* amount) {
        // Takes the next free journal key. On an empty table MAX is null, so COALESCE makes the
        // first key 1.
        long journal = count("SELECT COALESCE(MAX(Sys), 0) + 1 FROM DBA.GLTRHDR");
        // SourceSiteID and SourceSys tie the journal to its document, so sys must be the key of
        // the document whose posting is being imitated. Posted stays 0 here even though the
        // document itself is marked as posted.
        sql("INSERT INTO DBA.GLTRHDR (Sys, JournalNo, JournalType, PeriodID, EntityID, Posted, SourceModule, "
            "SourceSiteID, SourceSys) VALUES (?, ?, 'SR', 24, 'TRADING', 0, 'RP', 'HQ', ?)",
            {journal, no, sys});
        const rt::Value value = rt::Value::from_decimal(rt::Decimal::parse(amount).value());
        sql("INSERT INTO DBA.GLTRDTL (Sys, Line, COAID, Debit, Credit) VALUES (?, 1, 1200, ?, 0), "
            "(?, 2, 4100, 0, ?)",
            {journal, value, journal, value});
    }
    // Changes the Tax column alone and leaves Taxable and NetAmt as they were. That is enough for
    // tests about an invoice's open tax, but the row's amounts no longer need to add up.
    static void set_tax(std::string_view no, const char* tax) {
        sql("UPDATE DBA.RPTRANSHDR SET Tax = ? WHERE TrNo = ?",
            {rt::Value::from_decimal(rt::Decimal::parse(tax).value()), std::string(no)});
    }
    // Opens the form the way a calling list would: the current record is placed in the table
    // buffer and the kind of request in a global. The lambda captures its values by copy, so it
    // does not depend on this function's parameters still existing when it runs.
    void open_form(headless::Ui& ui, rt::BYTE request, long sys = 0, rt::SHORT read_only = 0) {
        start(ui, [request, sys, read_only] {
            // An insert has no stored record to load. For the other requests the primary key
            // fields are filled before the fetch, since the fetch by "PK" reads them from the
            // buffer.
            if (request != suite::InsertRecord) {
                RPT.SiteID = "HQ";
                RPT.Sys = static_cast<rt::LONG>(sys);
                RPTRANSHDR.fetch("PK");
            }
            // The form receives its request through this global and not as a parameter, so it has
            // to be set before the call.
            suite::GLOBALREQUEST() = request;
            debko::fSalesInvoiceReturn(read_only);
        });
    }
    // Joins the columns a careless save would touch into one string, so a single comparison covers
    // them. The nullable ones go through COALESCE, because joining a null with || would make the
    // whole result null.
    static std::string row(long sys) {
        return text(
            "SELECT TrNo || '|' || COALESCE(Changed_by, '') || '|' || COALESCE(FromInvoiceNo, '') || '|' || "
            "CAST(COALESCE(TaxAdjCreated, 0) AS VARCHAR(3)) || '|' || CAST(COALESCE(Void_, 0) AS VARCHAR(3)) "
            "FROM DBA.RPTRANSHDR WHERE Sys = ?",
            {sys});
    }
};

// Calls the date rule directly, without opening a form. The later test of the tax invoice date
// relies on the same rule through the screen.
TEST_P(ReturnForm, TheLimitIsTheLastDayOfTheMonthAfterTheBaseDatesMonth) {
    struct Case {
        rt::LONG base, limit;
    };
    // Each row guards a different edge. 15 March 2024 gives 30 April, December rolls over into the
    // next year, January 2024 ends at the leap day 29 February, and 31 January 2023 gives 28
    // February although that month has no 31st.
    const Case cases[] = {{rt::make_date(2024, 3, 15), rt::make_date(2024, 4, 30)},
                          {rt::make_date(2023, 12, 10), rt::make_date(2024, 1, 31)},
                          {rt::make_date(2024, 1, 20), rt::make_date(2024, 2, 29)},
                          {rt::make_date(2023, 1, 31), rt::make_date(2023, 2, 28)}};
    for (const auto& c : cases)
        EXPECT_EQ(debko::returns::tax_invoice_date_limit(c.base), c.limit) << rt::iso_date(c.base);
}

// Each case gets one check further than the one before, which proves the order. XX fails at the
// type, SRM has a type but no number, and SR passes both and stops at the missing rate period.
TEST_P(ReturnForm, ANewReturnIsRefusedAtTheFirstMissingFieldInOrder) {
    struct Case {
        const char* name;
        const char* type;  // the login's default type
        const char* rate;  // typed into Rate ID unless empty
        const char* focus;
    };
    const Case cases[] = {{"no type", "XX", "", ui_::kType},
                          {"a type numbered by hand without a number", "SRM", "", ui_::kNumber},
                          {"no rate period", "SR", "", ui_::kRate}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The default type has to be changed before the form opens, since a new return starts from
        // it.
        login().DefaultJournalType = c.type;
        headless::Ui ui;
        open_form(ui, suite::InsertRecord);
        while (ui.has_message()) ui.answer(rt::Button::Ok);
        // On an insert the customer and the amounts are closed from the start, so the checks on OK
        // cannot be met by typing into them.
        EXPECT_TRUE(ui.control(ui_::kCustomer).disabled);
        EXPECT_TRUE(ui.control(ui_::kTaxable).disabled);
        if (*c.rate) ui.type(ui_::kRate, c.rate);
        while (ui.has_message()) ui.answer(rt::Button::Ok);
        ui.press(ui_::kOK);
        // A missing field is refused without a message. The sole sign for the user is that the
        // form stays open with the focus on the field, which is why the focus is compared next.
        EXPECT_FALSE(ui.has_message()) << ui.message().text;
        EXPECT_FALSE(ui.finished());
        EXPECT_EQ(ui.focused(), c.focus);
        // Cancelling an insert may ask for confirmation. Yes is the answer here, whereas the tests
        // of a change answer No, and afterwards no return may be left in the table.
        ui.press("?Cancel");
        while (ui.has_message()) ui.answer(rt::Button::Yes);
        EXPECT_TRUE(ui.finished());
        EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRANSHDR WHERE TransCode = 4"), 0);
    }
}

// Opens with a change request and the read-only argument set to 1. The caption is the same as for
// a normal change, so the disabled controls are what tells the two apart.
TEST_P(ReturnForm, AReadOnlyOpeningWritesNothing) {
    long sys = add_return({.no = "SR00001"});
    std::string before = row(sys);
    headless::Ui ui;
    open_form(ui, suite::ChangeRecord, sys, 1);
    EXPECT_EQ(ui.caption(), "Record Will Be Changed");
    EXPECT_TRUE(ui.control(ui_::kOK).disabled);
    EXPECT_TRUE(ui.control("?RPT:FROMINVOICENO").disabled);
    ui.press("?Cancel");
    while (ui.has_message()) ui.answer(rt::Button::No);
    EXPECT_TRUE(ui.finished());
    // The compared string includes Changed_by, so even a save that did no more than stamp the
    // login would make this fail.
    EXPECT_EQ(row(sys), before);
}

TEST_P(ReturnForm, TheExtraFieldsShowWhatSalesReturnsUse) {
    // Fields 1, 2, 3 and 5 and the first date get a name, while field 4 gets none. Lookup is on
    // for 1 and 3 and off for 2, so having a name, being used by returns and having a lookup can
    // be told apart.
    sql("UPDATE DBA.QZSETUP SET Hdr1Name = 'Department', Hdr1Lookup = 1, Hdr2Name = 'Region', Hdr2Lookup = "
        "0, "
        "Hdr3Name = 'Campaign', Hdr3Lookup = 1, Hdr5Name = 'Weight', HdrDate1 = 'Due'");
    // The second condition for showing a field is a row that ties its ID to sales returns. HT1,
    // HT2 and NHT have one, but HT3 and DHT are tied to sales invoices, so field 3 and the date
    // must stay hidden although they have names.
    sql("INSERT INTO DBA.QZHEADERTRANSACTION (ID, Transcode) VALUES ('HT1', 'Sales Return Invoice'), "
        "('HT2', 'Sales Return Invoice'), ('HT3', 'Sales Invoice'), ('NHT', 'Sales Return Invoice'), "
        "('DHT', 'Sales Invoice')");
    long sys = add_return({.no = "SR00001"});
    headless::Ui ui;
    open_form(ui, suite::ChangeRecord, sys);
    EXPECT_FALSE(ui.has_message()) << ui.message().text;
    struct Case {
        const char* control;
        bool hidden;
    };
    // Read with the set-up above: field 1 shows its name, entry, lookup and description. Field 2
    // shows name and entry, but no lookup or description because its lookup is off. Field 3
    // belongs to another document, field 4 has no name, and field 5 appears as the numeric entry.
    const Case cases[] = {
        {"?QZS:HDR1NAME", false},     {"?RPT:STRING1", false},      {"?CALLLOOKUP:EXTRA1", false},
        {"?QZH:DESCRIPTION", false},  {"?QZS:HDR2NAME", false},     {"?RPT:STRING2", false},
        {"?CALLLOOKUP:EXTRA2", true}, {"?QZH2:DESCRIPTION", true},  {"?QZS:HDR3NAME", true},
        {"?RPT:STRING3", true},       {"?CALLLOOKUP:EXTRA3", true}, {"?QZH3:DESCRIPTION", true},
        {"?QZS:HDR4NAME", true},      {"?RPT:STRING4", true},       {"?QZS:HDR5NAME", false},
        {"?RPT:NUMERIC1", false},     {"?QZS:HDRDATE1", true},      {"?RPT:DATE1", true},
    };
    for (const auto& c : cases) EXPECT_EQ(ui.control(c.control).hidden, c.hidden) << c.control;
    ui.press("?Cancel");
    while (ui.has_message()) ui.answer(rt::Button::No);
    EXPECT_TRUE(ui.finished());
}

// Checks that a database failure while the extra fields are prepared does not keep the user out of
// the document.
TEST_P(ReturnForm, AFailedExtraFieldQueryIsReportedOnceAndTheFormOpens) {
    sql("UPDATE DBA.QZSETUP SET Hdr1Name = 'Department', Hdr2Name = 'Region', Hdr5Name = 'Weight'");
    long sys = add_return({.no = "SR00001"});
    // Dropping the table before the form opens makes the query for the used extra fields fail on a
    // real database error.
    sql("DROP TABLE DBA.QZHEADERTRANSACTION");
    headless::Ui ui;
    open_form(ui, suite::ChangeRecord, sys);
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().title, "File Error");
    EXPECT_EQ(ui.message().icon, "exclamation");
    EXPECT_FALSE(ui.message().text.empty());
    ui.answer(rt::Button::Ok);
    // Three extra fields have names, yet one answer must clear the error. A report for each field
    // would leave a further message waiting here.
    EXPECT_FALSE(ui.has_message()) << ui.message().text;
    EXPECT_EQ(ui.caption(), "Record Will Be Changed");
    // When it is not known whether returns use a field, it stays hidden, although its name is set
    // up.
    for (const char* use : {"?RPT:STRING1", "?RPT:STRING2", "?RPT:NUMERIC1"})
        EXPECT_TRUE(ui.control(use).hidden) << use;
    ui.press("?Cancel");
    while (ui.has_message()) ui.answer(rt::Button::No);
    EXPECT_TRUE(ui.finished());
}

TEST_P(ReturnForm, AChangeSavesAndStampsTheLogin) {
    long sys = add_return({.no = "SR00001"});
    headless::Ui ui;
    open_form(ui, suite::ChangeRecord, sys);
    // Type and number identify a stored return, so a change may not edit them, while OK stays
    // available.
    EXPECT_TRUE(ui.control(ui_::kType).disabled);
    EXPECT_TRUE(ui.control(ui_::kNumber).disabled);
    EXPECT_FALSE(ui.control(ui_::kOK).disabled);
    ui.type(ui_::kManualRef, "RMA-7");
    ui.press(ui_::kOK);
    EXPECT_FALSE(ui.has_message()) << ui.message().text;
    EXPECT_TRUE(ui.finished());
    // Both values are read from the same row: the typed reference shows that the save happened,
    // and ANN shows that it was stamped with the current login.
    EXPECT_EQ(text("SELECT TrManualRef || '|' || Changed_by FROM DBA.RPTRANSHDR WHERE Sys = ?", {sys}),
              "RMA-7|ANN");
}

// The base date is the return's own date unless an inventory transaction of the return exists;
// then that transaction's date counts. Each base is tried on its last allowed day and on the day
// after.
TEST_P(ReturnForm, TheTaxInvoiceDateStaysWithinTheMonthAfterTheBaseDate) {
    struct Case {
        const char* name;
        bool inventory;  // an inventory transaction of the return dated 10 February
        // Holds a std::string because d6 returns a temporary. A const char* taken from it would
        // point to freed memory by the time the loop runs.
        std::string typed;
        bool refused;
        std::string no = "SR00001";
    };
    // With the return's date in March the limit is 30 April, and with the inventory date of 10
    // February it is 31 March. The quoted number uses 1 April on purpose: if its inventory rows
    // were not found, the limit would fall back to 30 April and the date would be accepted.
    const Case cases[] = {{"return date, last day", false, d6(2024, 4, 30), false},
                          {"return date, next day", false, d6(2024, 5, 1), true},
                          {"inventory date, last day", true, d6(2024, 3, 31), false},
                          {"inventory date, next day", true, d6(2024, 4, 1), true},
                          {"a number with a quote", true, d6(2024, 4, 1), true, "R'1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases reuse the same return numbers and inventory keys, so both tables are emptied
        // to keep one case from affecting the next.
        sql("DELETE FROM DBA.RPTRANSHDR");
        sql("DELETE FROM DBA.INTRANSHDR");
        long sys = add_return({.no = c.no});
        // Two transactions are stored for the return, dated 10 February and 1 March. The February
        // one must decide: the March one would give a limit of 30 April, and the refused case of 1
        // April would then pass.
        if (c.inventory)
            sql("INSERT INTO DBA.INTRANSHDR (SiteID, Sys, TRNo, TRDate, TransCode, InvoiceNo) VALUES "
                "('HQ', 1, 'IR-1', ?, 4, ?), ('HQ', 2, 'IR-2', ?, 4, ?)",
                {day(2024, 2, 10), c.no, day(2024, 3, 1), c.no});
        headless::Ui ui;
        open_form(ui, suite::ChangeRecord, sys);
        ui.tab("?SHEET1", 2);
        ui.type("?RPT:TAXINVOICEDATE", c.typed);
        EXPECT_EQ(ui.has_message(), c.refused);
        if (c.refused) {
            // Compares the beginning of the text alone, because the limit date follows it. A
            // result of 0 from rfind starting at position 0 means that the text has this prefix.
            EXPECT_EQ(ui.message().text.rfind("Tax Invoice Date must be lower than or equal with ", 0), 0u)
                << ui.message().text;
            ui.answer(rt::Button::Ok);
            // A refused date is removed from the entry, so it cannot be saved by simply pressing
            // OK afterwards.
            EXPECT_EQ(rt::clip(ui.control("?RPT:TAXINVOICEDATE").value), "");
        }
        ui.press("?Cancel");
        while (ui.has_message()) ui.answer(rt::Button::No);
    }
}

// Typing an invoice number triggers two checks. The tax-to customer has to match when the currency
// is foreign or the customer's tax group is A2, and the return's tax may exceed the invoice's open
// tax by less than one home unit.
TEST_P(ReturnForm, TheInvoiceIsTiedByItsTaxToCustomerAndItsOpenTax) {
    struct Case {
        const char* name;
        std::string currency;
        const char* tax_group;  // the customer's
        const char* invoice_tax_to;
        const char* other_return_tax;  // a second return of the invoice
        const char* return_tax;
        bool taken;
        // An empty text together with taken = false means a silent refusal: the entry is cleared
        // and nothing is said. That is how a wrong tax-to customer is handled, while too much tax
        // is explained in a message.
        const char* message;
    };
    // The invoice's tax is 10; one home unit is 1 USD or its EUR rate.
    const Case cases[] = {
        {"home currency without A2 ignores the tax-to customer", "USD", "A1", "C003", "0", "5", true, ""},
        {"home currency with A2 needs the tax-to customer", "USD", "A2", "C003", "0", "5", false, ""},
        {"foreign currency needs the tax-to customer", "EUR", "A1", "C003", "0", "5", false, ""},
        {"foreign currency with the tax-to customer", "EUR", "A1", "C001", "0", "5", true, ""},
        {"over the open tax by less than a home unit", "USD", "A1", "C001", "6", "4.5", true, ""},
        {"over the open tax by more than a home unit", "USD", "A1", "C001", "6", "5.5", false,
         "Tax amount from Return Invoice greater than total tax amount from Invoice.|Invoice No : SI00001"},
    };
    // In the last two cases the invoice's tax of 10 less the other return's 6 leaves 4 open. A
    // return with 4.5 is over by 0.5 and is taken, while one with 5.5 is over by 1.5 and is
    // refused.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sql("DELETE FROM DBA.RPTRANSHDR");
        sql("UPDATE DBA.ARCUSTOMER SET TaxGroupID = ? WHERE CustID = 'C001'", {c.tax_group});
        add_invoice({.no = "SI00001", .currency = c.currency, .approved = 1, .tax_to = c.invoice_tax_to});
        set_tax("SI00001", "10");
        // Compared as std::string because != on two const char* would compare addresses and not
        // text. With "0" no second return is stored and the full tax of 10 stays open.
        if (std::string(c.other_return_tax) != "0") {
            add_return({.no = "SR00009", .currency = c.currency, .from_invoice = "SI00001"},
                       c.other_return_tax);
        }
        // The return is stored without an invoice, so the number typed below is a real change and
        // has to pass the checks.
        long sys = add_return({.no = "SR00001", .currency = c.currency}, c.return_tax);
        headless::Ui ui;
        open_form(ui, suite::ChangeRecord, sys);
        while (ui.has_message()) ui.answer(rt::Button::Ok);
        ui.tab("?SHEET1", 2);
        ui.type("?RPT:FROMINVOICENO", "SI00001");
        if (*c.message) {
            ASSERT_TRUE(ui.has_message());
            EXPECT_EQ(ui.message().text, c.message);
            ui.answer(rt::Button::Ok);
        } else {
            EXPECT_FALSE(ui.has_message()) << ui.message().text;
        }
        // The outcome is judged by the entry itself: an accepted number stays, and a refused one
        // is blanked whether or not a message was shown.
        EXPECT_EQ(rt::clip(ui.control("?RPT:FROMINVOICENO").value), c.taken ? "SI00001" : "");
        ui.press("?Cancel");
        while (ui.has_message()) ui.answer(rt::Button::No);
    }
}

// The return's tax of 50 is far over the invoice's 1, so the tax check would refuse this number if
// it ran. Typing the number that is already stored is no change, and an old return can still be
// opened and confirmed.
TEST_P(ReturnForm, TheStoredInvoiceSkipsTheTaxCheck) {
    add_invoice({.no = "SI00001", .approved = 1});
    set_tax("SI00001", "1");
    long sys = add_return({.no = "SR00001", .from_invoice = "SI00001"}, "50");
    headless::Ui ui;
    open_form(ui, suite::ChangeRecord, sys);
    ui.tab("?SHEET1", 2);
    ui.type("?RPT:FROMINVOICENO", "SI00001");
    EXPECT_FALSE(ui.has_message()) << ui.message().text;
    EXPECT_EQ(rt::clip(ui.control("?RPT:FROMINVOICENO").value), "SI00001");
    ui.press("?Cancel");
}

// The invoice is already stored on the return and is not typed again, so it is OK itself that must
// look at the invoice's current state.
TEST_P(ReturnForm, OkRefusesAnInvoiceThatIsNotApprovedOrVoid) {
    struct Case {
        const char* name;
        int approved, void_;
        bool valid;
        std::string no = "SI00001";
    };
    // The numbers with a quote come in pairs. The approved one must be found and accepted, and the
    // unapproved one must be refused, so a lookup that failed on the quote could not pass both.
    const Case cases[] = {{"approved", 1, 0, true},
                          {"not approved", 0, 0, false},
                          {"void", 1, 1, false},
                          {"a number with a quote", 1, 0, true, "S'1"},
                          {"a quote, not approved", 0, 0, false, "S'1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sql("DELETE FROM DBA.RPTRANSHDR");
        add_invoice({.no = c.no, .approved = c.approved, .void_ = c.void_});
        long sys = add_return({.no = "SR00001", .from_invoice = c.no});
        headless::Ui ui;
        open_form(ui, suite::ChangeRecord, sys);
        ui.press(ui_::kOK);
        if (c.valid) {
            EXPECT_FALSE(ui.has_message()) << ui.message().text;
            EXPECT_TRUE(ui.finished());
            // The form has closed after a successful save, so the checks of the refusal and the
            // Cancel below do not apply.
            continue;
        }
        ASSERT_TRUE(ui.has_message());
        EXPECT_EQ(ui.message().text, "\"From Invoice No\" is not valid");
        ui.answer(rt::Button::Ok);
        EXPECT_FALSE(ui.finished());
        EXPECT_EQ(ui.focused(), "?RPT:FROMINVOICENO");
        // The refused save left the stored row alone, so it still names the invalid invoice.
        EXPECT_EQ(text("SELECT FromInvoiceNo FROM DBA.RPTRANSHDR WHERE Sys = ?", {sys}), c.no);
        ui.press("?Cancel");
        while (ui.has_message()) ui.answer(rt::Button::No);
    }
}

// The adjustments and the return's mark go together in the database: a form
// cancelled afterwards leaves no mark without adjustments.
TEST_P(ReturnForm, DeletingTheTaxAdjustmentsClearsTheFlagWithThemWhateverTheFormDoesNext) {
    struct Case {
        const char* name;
        // A kind of 0 means that no adjustment document is stored. Otherwise it is the transaction
        // code of the adjustment: the messages name 34 a credit note and 13 a debit note.
        int kind, posted;
        bool allocated;
        const char* message;
    };
    const Case cases[] = {
        {"none posted: cancelled", 0, 0, false, ""},
        {"none posted: saved", 0, 0, false, ""},
        {"allocated credit", 34, 0, true,
         "Error: Cannot delete Tax Adjustment.|AR Credit Note no. TA-1 has been posted or allocated"},
        {"posted debit", 13, 1, false,
         "Error: Cannot delete Tax Adjustment.|AR Debit Note no. TA-1 has been posted"},
        {"allocated debit", 13, 0, true,
         "Error: Cannot delete Tax Adjustment.|AR Debit Note no. TA-1 has been posted"},
    };
    // Separates the two cases without an adjustment, which differ in name alone. It is false for
    // the first, which cancels the form, and true for the second, which presses OK, so their order
    // in the table matters.
    bool saved_case = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sql("DELETE FROM DBA.RPPMTALLOCATION");
        sql("DELETE FROM DBA.RPTRANSHDR");
        // The tax invoice number and the created flag put the return in the state after its
        // adjustments were made, which is what makes the delete button available.
        long sys = add_return(
            {.no = "SR00001", .currency = "EUR", .tax_no = "010.000-24.00000001", .tax_adj_created = 1});
        invoice_to_pay();
        if (c.kind) {
            long adj =
                add_invoice({.no = "TA-1", .currency = "EUR", .posted = c.posted, .trans_code = c.kind});
            // This is what makes TA-1 an adjustment of the return: its manual reference holds the
            // return's number and its remark is '*TaxAdj*'. The amount of 5 matches the journal
            // and the allocation below.
            sql("UPDATE DBA.RPTRANSHDR SET TrManualRef = 'SR00001', Remarks = '*TaxAdj*', Taxable = 5, "
                "NetAmt = 5 WHERE Sys = ?",
                {adj});
            if (c.posted) add_journal(adj, "TA-1", "5");
            // The allocation lets TA-1 pay 5 of invoice 900. With posted at 0, this row alone is
            // the reason for the refusal.
            if (c.allocated)
                sql("INSERT INTO DBA.RPPMTALLOCATION (SiteID, CATRSys, CA_DetSys, No_, TrNo, SchSiteID, "
                    "SchSys, "
                    "SchNo_, Amount, FromMovt) VALUES ('', 0, 0, 1, 'TA-1', 'HQ', 900, 1, 5, 0)");
        }
        headless::Ui ui;
        open_form(ui, suite::ChangeRecord, sys);
        EXPECT_FALSE(ui.control("?DELTAXADJ").disabled);
        EXPECT_FALSE(ui.control("?TAXADJCREATED").hidden);
        // While adjustments exist, the invoice they were worked out from may not be exchanged.
        EXPECT_TRUE(ui.control("?RPT:FROMINVOICENO").disabled);
        ui.tab("?SHEET1", 2);
        ui.press("?DELTAXADJ");
        if (*c.message) {
            ASSERT_TRUE(ui.has_message());
            EXPECT_EQ(ui.message().text, c.message);
            EXPECT_EQ(ui.message().title, "Delete Tax Adjustment");
            ui.answer(rt::Button::Ok);
            // A refusal changes nothing: the button stays available for another try, and TA-1 is
            // still stored after the form is cancelled.
            EXPECT_FALSE(ui.control("?DELTAXADJ").disabled);
            ui.press("?Cancel");
            while (ui.has_message()) ui.answer(rt::Button::No);
            EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRANSHDR WHERE TrNo = 'TA-1'"), 1);
            continue;
        }
        EXPECT_FALSE(ui.has_message()) << ui.message().text;
        // Success shows at once on the form: the button is closed, the mark disappears and the tax
        // invoice date can be edited again.
        EXPECT_TRUE(ui.control("?DELTAXADJ").disabled);
        EXPECT_TRUE(ui.control("?TAXADJCREATED").hidden);
        EXPECT_FALSE(ui.control("?RPT:TAXINVOICEDATE").disabled);
        if (!saved_case) {
            saved_case = true;
            ui.press("?Cancel");
            while (ui.has_message()) ui.answer(rt::Button::No);
            // The query yields the flag's value and not a number of rows. It must be 0 even though
            // the form was cancelled, because the deletion itself has already written it.
            EXPECT_EQ(count("SELECT TaxAdjCreated FROM DBA.RPTRANSHDR WHERE Sys = ?", {sys}), 0);
            EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRANSHDR WHERE TrNo = 'TA-1'"), 0);
        } else {
            ui.press(ui_::kOK);
            EXPECT_FALSE(ui.has_message()) << ui.message().text;
            EXPECT_TRUE(ui.finished());
            EXPECT_EQ(count("SELECT TaxAdjCreated FROM DBA.RPTRANSHDR WHERE Sys = ?", {sys}), 0);
        }
    }
}

TEST_P(ReturnForm, NoTaxCalculationClearsTheTaxFields) {
    long sys = add_return({.no = "SR00001",
                           .tax_calc = "N",
                           .tax_date = rt::make_date(2024, 3, 20),
                           .tax_no = "010.000-24.00000001"});
    headless::Ui ui;
    open_form(ui, suite::ChangeRecord, sys);
    // The stored number is gone from the screen as soon as the form opens, before any input. The
    // table follows when OK is pressed.
    EXPECT_EQ(rt::clip(ui.control("?RPT:TAXINVOICENO").value), "");
    EXPECT_TRUE(ui.control("?RPT:TAXINVOICENO").disabled);
    EXPECT_TRUE(ui.control("?RPT:XRPERIODTAX").disabled);
    ui.press(ui_::kOK);
    EXPECT_FALSE(ui.has_message()) << ui.message().text;
    EXPECT_TRUE(ui.finished());
    // COALESCE makes null and empty read alike, so "|0" asks for no number and no tax rate period
    // without fixing how the absence is stored.
    EXPECT_EQ(text("SELECT COALESCE(TaxInvoiceNo, '') || '|' || CAST(COALESCE(XRPeriodTax, 0) AS VARCHAR(9)) "
                   "FROM DBA.RPTRANSHDR WHERE Sys = ?",
                   {sys}),
              "|0");
}

// A failed approver-list call shows the driver's code untitled and stops the
// save; the driver's "no reply" code lets it go on.
TEST_P(ReturnForm, AFailedApproverListShowsTheDriversCodeAndStopsTheSaveButNoReplyGoesOn) {
    struct Case {
        const char* name;
        const char* code;  // "": the database's own failure
        bool saves;
    };
    const Case cases[] = {
        {"a missing table", "", false}, {"another code", "40001", false}, {"no reply", "24000", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sql("DELETE FROM DBA.RPTRANSHDR");
        long sys = add_return({.no = "SR00001"});
        // The type gets an approval set, since it has none from the set-up and the save would
        // otherwise have no approver list to build.
        sql("UPDATE DBA.RPTRTYPE SET AppSetID = 'SET1' WHERE TrType = 'SR'");
        // For the cases with a code the procedure is replaced by one that throws a driver error
        // carrying that code. With an empty code the real procedure stays and fails later on a
        // renamed table.
        if (*c.code)
            suite::dbproc::define("RPCreate_RPTransHdr_Approval",
                                  [&c](db::Connection&, std::span<const rt::Value>) -> suite::dbproc::Reply {
                                      throw db::DbError(db::ErrorKind::Other, "refused by the driver",
                                                        c.code);
                                  });
        headless::Ui ui;
        open_form(ui, suite::ChangeRecord, sys);
        ui.type(ui_::kManualRef, "RMA-7");
        // The approval set's bands can no longer be read.
        if (!*c.code) sql("ALTER TABLE DBA.QZAPPROVALSETDTL RENAME TO QZAPPROVALSETDTL_GONE");
        ui.press(ui_::kOK);
        if (c.saves) {
            EXPECT_FALSE(ui.has_message()) << ui.message().text;
            EXPECT_TRUE(ui.finished());
            EXPECT_EQ(text("SELECT TrManualRef FROM DBA.RPTRANSHDR WHERE Sys = ?", {sys}), "RMA-7");
        } else {
            ASSERT_TRUE(ui.has_message());
            EXPECT_EQ(ui.message().title, "");
            // The exact text is compared for the chosen code alone. The database's own failure
            // depends on the engine, so there it is enough that some text is shown.
            if (*c.code) {
                EXPECT_EQ(ui.message().text, c.code);
            }
            EXPECT_NE(ui.message().text, "");
            ui.answer(rt::Button::Ok);
            EXPECT_FALSE(ui.finished());
            ui.press("?Cancel");
            while (ui.has_message()) ui.answer(rt::Button::No);
            EXPECT_TRUE(ui.finished());
        }
        // The table gets its name back and the real procedure is registered again before the next
        // case. Otherwise later cases would meet the replacement, which refers to this loop's case
        // by reference.
        if (!*c.code) sql("ALTER TABLE DBA.QZAPPROVALSETDTL_GONE RENAME TO QZAPPROVALSETDTL");
        suite::dbproc::register_RPCreate_RPTransHdr_Approval();
    }
}

TEST_P(ReturnForm, UnapprovingIsRefusedForAStatementAllocationBeforeATaxAdjustmentOne) {
    struct Case {
        const char* name;
        std::vector<int> from;  // FromMovt of its allocations
        const char* message;    // "" withdraws
    };
    // The first case stores the tax adjustment's allocation ahead of the statement's, yet the
    // statement's message must appear. So the order of the checks decides, not the order of the
    // rows. An allocation with FromMovt 0 does not block.
    const Case cases[] = {
        {"both",
         {2, 1},
         "Cannot unapprove because this transaction has been allocated from customer statement.|Please "
         "delete the "
         "allocation(s) first."},
        {"a tax adjustment's",
         {2},
         "Cannot unapprove because this transaction has been allocated from tax adjustment.|Please delete "
         "tax "
         "adjustment(s) first."},
        {"a document's", {0}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* t : {"RPPMTALLOCATION", "RPTRHDRAPPROVAL", "RPTRANSHDR"})
            sql(std::string("DELETE FROM DBA.") + t);
        // The header is approved and ANN's approver row is too, which makes the button read
        // Unapprove for her.
        long sys = add_return({.no = "SR00001", .approved = 1});
        sql("INSERT INTO DBA.RPTRHDRAPPROVAL (SiteID, Sys, ApproverNo, GroupNo, ApproverID, Approved) VALUES "
            "('HQ', ?, 1, 1, 'ANN', 1)",
            {sys});
        invoice_to_pay();
        long no = 1;
        // Each allocation takes the next No_ and pays 10 of invoice 900, so the rows differ in
        // number and in where they come from.
        for (int from : c.from)
            sql("INSERT INTO DBA.RPPMTALLOCATION (SiteID, CATRSys, CA_DetSys, No_, TrNo, SchSiteID, SchSys, "
                "SchNo_, Amount, FromMovt) VALUES ('', 0, 0, ?, 'SR00001', 'HQ', 900, 1, 10, ?)",
                {no++, from});
        headless::Ui ui;
        open_form(ui, suite::ChangeRecord, sys);
        ui.tab("?SHEET1", 6);
        ASSERT_EQ(ui.control(ui_::kApprove).text, "Unapprove");
        ui.press(ui_::kApprove);
        if (*c.message) {
            ASSERT_TRUE(ui.has_message());
            EXPECT_EQ(ui.message().text, c.message);
            ui.answer(rt::Button::Ok);
            // The value read is the approver row's flag: still 1 after a refusal, and 0 in the
            // other branch once the approval is withdrawn.
            EXPECT_EQ(count("SELECT Approved FROM DBA.RPTRHDRAPPROVAL"), 1);
        } else {
            while (ui.has_message()) ui.answer(rt::Button::Ok);
            EXPECT_EQ(count("SELECT Approved FROM DBA.RPTRHDRAPPROVAL"), 0);
        }
        ui.press("?Cancel");
        while (ui.has_message()) ui.answer(rt::Button::No);
    }
}

// The approver row belongs to ANN while SUP is logged in, so the button would have no approval of
// SUP's own to withdraw. It must still be enabled and clear ANN's row.
TEST_P(ReturnForm, ASupervisorWithdrawsAnotherApproversApprovalAndItIsLogged) {
    add_login("SUP", 3);
    ASSERT_TRUE(suite::rights::Store().grant_all(suite::rights::Grantee::user("SUP")));
    // The current login is switched after SUP exists and has rights, and before the form opens.
    context_->CurrentLogin = "SUP";
    long sys = add_return({.no = "SR00031", .approved = 1});
    sql("INSERT INTO DBA.RPTRHDRAPPROVAL (SiteID, Sys, ApproverNo, GroupNo, ApproverID, Approved) VALUES "
        "('HQ', ?, 1, 1, 'ANN', 1)",
        {sys});
    headless::Ui ui;
    open_form(ui, suite::ChangeRecord, sys);
    ui.tab("?SHEET1", 6);
    ASSERT_FALSE(ui.control(ui_::kApprove).disabled);
    ui.press(ui_::kApprove);
    while (ui.has_message()) ui.answer(rt::Button::Ok);
    EXPECT_EQ(count("SELECT Approved FROM DBA.RPTRHDRAPPROVAL"), 0);
    // The log entry names both the supervisor and the document, so it stays traceable who withdrew
    // an approval that was someone else's.
    EXPECT_EQ(text("SELECT EventStr FROM DBA.QZEXCEPTIONLOG"), "Supervisor (SUP) unapprove trno: SR00031");
    ui.press("?Cancel");
    while (ui.has_message()) ui.answer(rt::Button::No);
}

// Each button is tried twice: with its right it opens the list and returns to the form, and
// without the right it is hidden.
TEST_P(ReturnForm, DetailsAndPaymentOpenTheirListsAndFollowTheirRights) {
    struct Case {
        const char* item;
        const char* button;
        const char* caption;
    };
    const Case cases[] = {{"Details", "?DETAILS", "Browse Return Details Records..."},
                          {"Payment", "?PAYMENT", "Invoice to Pay"}};
    long sys = add_return({.no = "SR00001"});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        {
            // The first UI lives in its own block, so it is gone before the right is withdrawn and
            // the form is opened a second time.
            headless::Ui ui;
            open_form(ui, suite::ChangeRecord, sys);
            ASSERT_FALSE(ui.control(c.button).hidden);
            ui.press(c.button);
            EXPECT_EQ(ui.caption(), c.caption);
            ui.press("?EXIT");
            EXPECT_EQ(ui.caption(), "Record Will Be Changed");
            ui.press("?Cancel");
            while (ui.has_message()) ui.answer(rt::Button::No);
        }
        // A right is addressed by the form's procedure name and the item, so withdrawing "Details"
        // leaves "Payment" in place for the next round.
        auto outcome = suite::rights::Store().withdraw(suite::rights::Grantee::user("ANN"),
                                                       "fSalesInvoiceReturn", c.item);
        ASSERT_TRUE(outcome) << outcome.error;
        headless::Ui ui;
        open_form(ui, suite::ChangeRecord, sys);
        EXPECT_TRUE(ui.control(c.button).hidden);
        ui.press("?Cancel");
        while (ui.has_message()) ui.answer(rt::Button::No);
    }
}

// The delete request is refused on opening. One answer to the message ends the form, and the row
// must still be there.
TEST_P(ReturnForm, AnApprovedReturnIsNotDeleted) {
    long sys = add_return({.no = "SR00001", .approved = 1});
    headless::Ui ui;
    open_form(ui, suite::DeleteRecord, sys);
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().text, "Cannot delete Approved record");
    ui.answer(rt::Button::Ok);
    EXPECT_TRUE(ui.finished());
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRANSHDR WHERE Sys = ?", {sys}), 1);
}

// A return's amounts, customer and currency are its lines': a change asks for none of them.
TEST_P(ReturnForm, AChangeIsSavedWhateverTheAmountCustomerCurrencyOrTaxCalculation) {
    struct Case {
        const char* name;
        const char* update;
    };
    // Each update empties one thing that a stricter form might demand. The rest of the row stays
    // as the helper stored it, so a failure points at that one field.
    const Case cases[] = {{"Taxable 0", "Taxable = 0, Tax = 0, NetAmt = 0"},
                          {"no customer", "CustID = ''"},
                          {"no currency", "CurrencyID = ''"},
                          {"no tax calculation", "TaxCalc = ''"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sql("DELETE FROM DBA.RPTRANSHDR");
        long sys = add_return({.no = "SR00001"});
        sql(std::string("UPDATE DBA.RPTRANSHDR SET ") + c.update + " WHERE Sys = ?", {sys});
        headless::Ui ui;
        // Messages raised on opening are answered first, so that the check after OK sees those of
        // the save alone.
        open_form(ui, suite::ChangeRecord, sys);
        while (ui.has_message()) ui.answer(rt::Button::Ok);
        ui.type(ui_::kManualRef, "RMA-7");
        ui.press(ui_::kOK);
        EXPECT_FALSE(ui.has_message()) << ui.message().text;
        ASSERT_TRUE(ui.finished()) << "stopped at " << ui.focused();
        EXPECT_EQ(text("SELECT TrManualRef FROM DBA.RPTRANSHDR WHERE Sys = ?", {sys}), "RMA-7");
    }
}

// Hiding on opening is not enough, because the form refreshes its controls when it regains the
// focus. Fields 1 and 3 have names and lookups but are tied to sales invoices, so that refresh
// must not bring them back, while field 2 stays visible.
TEST_P(ReturnForm, ExtraFieldsSalesReturnsDoNotUseStayHiddenWhenTheFocusReturns) {
    sql("UPDATE DBA.QZSETUP SET Hdr1Name = 'Department', Hdr1Lookup = 1, Hdr2Name = 'Region', Hdr3Name = "
        "'Campaign', Hdr3Lookup = 1");
    sql("INSERT INTO DBA.QZHEADERTRANSACTION (ID, Transcode) VALUES ('HT2', 'Sales Return Invoice'), ('HT1', "
        "'Sales Invoice'), ('HT3', 'Sales Invoice')");
    long sys = add_return({.no = "SR00001"});
    headless::Ui ui;
    open_form(ui, suite::ChangeRecord, sys);
    // Posts the event as if the user had come back from another window, before any control is
    // touched.
    ui.post_from_outside(rt::event::GainFocus);
    for (const char* use : {"?QZS:HDR1NAME", "?RPT:STRING1", "?CALLLOOKUP:EXTRA1", "?QZH:DESCRIPTION",
                            "?QZS:HDR3NAME", "?RPT:STRING3", "?CALLLOOKUP:EXTRA3", "?QZH3:DESCRIPTION"})
        EXPECT_TRUE(ui.control(use).hidden) << use;
    EXPECT_FALSE(ui.control("?RPT:STRING2").hidden);
    ui.press(ui_::kOK);
    EXPECT_FALSE(ui.has_message()) << ui.message().text;
    EXPECT_TRUE(ui.finished()) << "stopped at " << ui.focused();
}

// Adds what the approval tests share: a return waiting for ANN's approval, extra fields checked
// against cost centres, and a way to compare the header before and after. The return types and
// rights come from ReturnForm.
class ReturnApproval : public ReturnForm {
  protected:
    // An unapproved return with the login's approver row; its four extra fields
    // name open cost centres but the first, BAD.
    long unapproved_return(InvoiceRow r = {}) {
        // The number is fixed whatever the caller passes. With a tax of 10 the return has a
        // taxable of 100 and a net of 110.
        r.no = "SR00001";
        long sys = add_return(r, "10");
        // With Approved at 0 in ANN's own row the button reads Approve, and a later count of 0
        // proves that the approval did not go through.
        sql("INSERT INTO DBA.RPTRHDRAPPROVAL (SiteID, Sys, ApproverNo, GroupNo, ApproverID, Approved) VALUES "
            "('HQ', ?, 1, 1, 'ANN', 0)",
            {sys});
        return sys;
    }
    void cost_centre_fields(long sys) {
        // HdrCCMode '2' is the setting under which the tests expect extra fields to be checked
        // against cost centres. The refusal test sets it back to '0' before each case.
        sql("UPDATE DBA.QZSETUP SET HdrCCMode = '2', Hdr1Name = 'Department', Hdr2Name = 'Region', Hdr3Name "
            "= "
            "'Campaign', Hdr4Name = 'Channel'");
        for (const char* id : {"HT1", "HT2", "HT3", "HT4"})
            sql("INSERT INTO DBA.QZHEADERTRANSACTION (ID, Transcode) VALUES (?, 'Sales Return Invoice')",
                {id});
        // The cost centre number runs with the extra field's number, so each of the four fields
        // has one open centre, 'OK'. No row has the ID 'BAD', so field 1, Department, is the one
        // that fails.
        for (int k = 1; k <= 4; ++k)
            sql("INSERT INTO DBA.GLCOSTCENTER (CC_No, CC_ID, Description, Closed) VALUES (?, 'OK', 'open', "
                "0)",
                {k});
        sql("UPDATE DBA.RPTRANSHDR SET String1 = 'BAD', String2 = 'OK', String3 = 'OK', String4 = 'OK' WHERE "
            "Sys = ?",
            {sys});
    }
    // Reads the header fields that the refused cases could change. COALESCE keeps a null in one of
    // them from hiding the others.
    std::string stored(long sys) {
        return text(
            "SELECT COALESCE(TrManualRef, '') || '|' || COALESCE(String1, '') || '|' || "
            "COALESCE(FromInvoiceNo, '') FROM DBA.RPTRANSHDR WHERE Sys = ?",
            {sys});
    }
};

TEST_P(ReturnApproval, ARefusedApproveShowsItsCheckMessageAndWritesNothing) {
    struct Case {
        const char* name;
        const char* message;
        const char* focus;  // "" leaves it
    };
    const Case cases[] = {
        {"an extra field no open cost centre", "Extra Field : Department must be in Cost Center Details",
         "?RPT:STRING1"},
        {"an invoice not approved", "\"From Invoice No\" is not valid", "?RPT:FROMINVOICENO"},
        {"not fully allocated", "Access denied !|Amount is not fully allocated.", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* t : {"RPTRHDRAPPROVAL", "RPTRANSHDR", "QZHEADERTRANSACTION", "GLCOSTCENTER"})
            sql(std::string("DELETE FROM DBA.") + t);
        // The setting and the global below outlive a case, so both are put back first. Otherwise
        // the cost-centre case would also refuse the ones after it.
        sql("UPDATE DBA.QZSETUP SET HdrCCMode = '0'");
        Glo::ARMustAllocateRet() = 0;
        long sys = 0;
        // The expected focus also selects the set-up. It is compared as std::string so that the
        // text counts and not the pointer.
        if (c.focus == std::string("?RPT:STRING1")) {
            sys = unapproved_return();
            cost_centre_fields(sys);
        } else if (c.focus == std::string("?RPT:FROMINVOICENO")) {
            add_invoice({.no = "SI00001", .approved = 0});
            sys = unapproved_return({.from_invoice = "SI00001"});
        } else {
            // Turns on the rule that a return must be fully allocated. This return has no
            // allocation against its net of 110, so the approval is refused.
            Glo::ARMustAllocateRet() = 1;
            sys = unapproved_return();
        }
        const std::string before = stored(sys);
        headless::Ui ui;
        open_form(ui, suite::ChangeRecord, sys);
        while (ui.has_message()) ui.answer(rt::Button::Ok);
        // Leaves an unsaved edit on the form. If a refused approval saved the header anyway, RMA-9
        // would show up in the comparison below.
        ui.type(ui_::kManualRef, "RMA-9");
        ui.tab("?SHEET1", 6);
        ASSERT_EQ(ui.control(ui_::kApprove).text, "Approve");
        ui.press(ui_::kApprove);
        ASSERT_TRUE(ui.has_message());
        EXPECT_EQ(ui.message().text, c.message);
        ui.answer(rt::Button::Ok);
        // Two cases name a field at fault, which gets the focus and is blanked on the screen. The
        // allocation refusal has no such field, so the focus is not checked.
        if (*c.focus) {
            EXPECT_EQ(ui.focused(), c.focus);
            EXPECT_EQ(rt::clip(ui.control(c.focus).value), "") << "the refused value is cleared";
        }
        EXPECT_EQ(stored(sys), before) << "the header as it was";
        EXPECT_EQ(count("SELECT Approved FROM DBA.RPTRHDRAPPROVAL"), 0);
        ui.press("?Cancel");
        while (ui.has_message()) ui.answer(rt::Button::No);
    }
    // The flag is a global and not part of the database, so it is turned off again for the tests
    // that follow.
    Glo::ARMustAllocateRet() = 0;
}

// The same rule as on approving, reached through OK. The description beside the entry must be
// cleared as well, or it would go on describing a value that is no longer there.
TEST_P(ReturnApproval, OkRefusesAnExtraFieldThatIsNoOpenCostCentreAndClearsIt) {
    long sys = unapproved_return();
    cost_centre_fields(sys);
    headless::Ui ui;
    open_form(ui, suite::ChangeRecord, sys);
    ui.press(ui_::kOK);
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().text, "Extra Field : Department must be in Cost Center Details");
    ui.answer(rt::Button::Ok);
    EXPECT_FALSE(ui.finished());
    EXPECT_EQ(ui.focused(), "?RPT:STRING1");
    EXPECT_EQ(rt::clip(ui.control("?RPT:STRING1").value), "");
    EXPECT_EQ(rt::clip(ui.control("?QZH:DESCRIPTION").value), "");
    ui.press("?Cancel");
    while (ui.has_message()) ui.answer(rt::Button::No);
}

TEST_P(ReturnApproval, UnapproveFreesOnlyTheReferenceAndExtraFieldsAndOkKeepsTheLinesAmounts) {
    sql("UPDATE DBA.QZSETUP SET Hdr1Name = 'Department', Hdr5Name = 'Weight', HdrDate1 = 'Due'");
    // One extra text field, the number and the date are all tied to sales returns, so each kind of
    // extra entry can be checked after the approval is withdrawn.
    for (const char* id : {"HT1", "NHT", "DHT"})
        sql("INSERT INTO DBA.QZHEADERTRANSACTION (ID, Transcode) VALUES (?, 'Sales Return Invoice')", {id});
    long sys = add_return({.no = "SR00001", .approved = 1}, "10");
    sql("INSERT INTO DBA.RPTRHDRAPPROVAL (SiteID, Sys, ApproverNo, GroupNo, ApproverID, Approved) VALUES "
        "('HQ', ?, 1, 1, 'ANN', 1)",
        {sys});
    headless::Ui ui;
    open_form(ui, suite::ChangeRecord, sys);
    ui.tab("?SHEET1", 6);
    ASSERT_EQ(ui.control(ui_::kApprove).text, "Unapprove");
    ui.press(ui_::kApprove);
    while (ui.has_message()) ui.answer(rt::Button::Ok);
    ASSERT_EQ(count("SELECT Approved FROM DBA.RPTRHDRAPPROVAL"), 0);
    for (const char* use : {ui_::kManualRef, ui_::kExtraEntry[0], ui_::kNumeric, ui_::kDate1})
        EXPECT_FALSE(ui.control(use).disabled) << use;
    // These values come from the return's lines or its origin, so they stay closed even when the
    // return is no longer approved.
    for (const char* use : {ui_::kDate, ui_::kCustomer, ui_::kCustomerLookup, ui_::kTerm, ui_::kTaxCalc,
                            ui_::kOtherRef, ui_::kTaxable, ui_::kTax, ui_::kNet, ui_::kCurrency, ui_::kEntity,
                            "?RPT:SALESREPID", "?RPT:PROJECTID", "?RPT:CUSTTAXTO", "?RPT:TAXPMT"})
        EXPECT_TRUE(ui.control(use).disabled) << use;
    ui.press(ui_::kOK);
    EXPECT_FALSE(ui.has_message()) << ui.message().text;
    ASSERT_TRUE(ui.finished());
    // Packs two amounts into one number: Taxable 100 gives 10000, and Tax 10 gives 1000 times
    // 1000000, so the sum is 1000010000. A change to either amount alters the result.
    EXPECT_EQ(count("SELECT CAST(Taxable * 100 AS INTEGER) + CAST(Tax * 100 AS INTEGER) * 1000000 FROM "
                    "DBA.RPTRANSHDR WHERE Sys = ?",
                    {sys}),
              10000 + 1000 * 1000000L)
        << "Taxable 100 and Tax 10 as the lines give them";
    EXPECT_EQ(count("SELECT CAST(NetAmt AS INTEGER) FROM DBA.RPTRANSHDR WHERE Sys = ?", {sys}), 110);
}

TEST_P(ReturnApproval, FromInvoiceNoTakesOnlyAnApprovedInvoiceThatIsNotVoid) {
    struct Case {
        const char* no;
        int approved, void_;
        bool taken;
    };
    const Case cases[] = {{"SI-NA", 0, 0, false}, {"SI-VOID", 1, 1, false}, {"SI00001", 1, 0, true}};
    for (const auto& c : cases) {
        add_invoice({.no = c.no, .approved = c.approved, .void_ = c.void_});
        // The invoice's tax equals the return's 10, so the open-tax check passes and the approved
        // and void flags alone decide.
        set_tax(c.no, "10");
    }
    long sys = unapproved_return();
    headless::Ui ui;
    open_form(ui, suite::ChangeRecord, sys);
    while (ui.has_message()) ui.answer(rt::Button::Ok);
    ui.tab("?SHEET1", 2);
    // The three numbers are typed into the same open form, the valid one last. This also shows
    // that a refused number does not block the next entry.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.no);
        ui.type("?RPT:FROMINVOICENO", c.no);
        EXPECT_FALSE(ui.has_message()) << ui.message().text;
        EXPECT_EQ(rt::clip(ui.control("?RPT:FROMINVOICENO").value), c.taken ? c.no : "");
        // After a silent refusal the focus stays on the entry, so the user can type another number
        // at once.
        if (!c.taken) EXPECT_EQ(ui.focused(), "?RPT:FROMINVOICENO");
    }
    ui.press("?Cancel");
    while (ui.has_message()) ui.answer(rt::Button::No);
}

}  // namespace

DEBKO_INSTANTIATE_ENGINES(ReturnForm);
// Tests declared with TEST_P belong to the fixture they name, so ReturnApproval needs its own
// line. It inherits the helpers of ReturnForm but does not run its tests again.
DEBKO_INSTANTIATE_ENGINES(ReturnApproval);
