// The collateral and further addresses of a customer: what a new row starts
// with (the next number among the customer's rows), the choices the forms
// store, a view that writes nothing, a number taken twice, and the read-only
// collateral list with its "ignored" icon.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "debko/customer/sides.h"
#include "debko/dict/tables.h"
#include "runtime/date.h"
#include "suite/request.h"
#include "support/db_fixture.h"
#include "support/sides_fixture.h"

namespace {

using sides_test::cells;
using sides_test::FormCaller;
using sides_test::shown;
using ::testing::ElementsAre;

// Drives the collateral form, the address form and the read-only collateral list in a headless
// window and checks what reached the tables. A test inserts rows by SQL, opens a form with a
// callback that loads the global row buffer, works the controls, then compares the caller's
// response and the stored row with what it expects. The buffers ARC12 and ARC13 are shared with
// the form, so the callback decides which row the form works on. The list takes no arguments
// either: it shows the customer held in ARC7.
class CollateralAndAddresses : public sides_test::SidesTest {
  protected:
    // The second customer lets a test hold rows that must not count for the first. The countries
    // are needed because the address form shows a name and stores a code: choosing Indonesia
    // stores ID, and a stored DE is shown as Germany.
    void SetUp() override {
        SidesTest::SetUp();
        add_customer("C1", "First Customer");
        add_customer("C2", "Second Customer");
        add_country("DE", "Germany");
        add_country("ID", "Indonesia");
    }

    // The amount must be text that parses as a decimal, such as "2500.75", because the parse
    // result is dereferenced directly. Currency and remarks are fixed; the view test and the list
    // test rely on finding 'kept' again. Expired is left out of the insert.
    static void add_pledge(std::string_view customer, int no, std::string_view type, std::string_view amount,
                           int ignored) {
        sql("INSERT INTO DBA.ARCustCollateral (CustID, No_, Type_, Amount, CurrencyID, Ignored, Remarks) "
            "VALUES (?, ?, ?, ?, 'USD', ?, 'kept')",
            {rt::Value::from_text(std::string(customer)), no, rt::Value::from_text(std::string(type)),
             rt::Value::from_decimal(*rt::Decimal::parse(amount)), ignored});
    }
    // The country is fixed to DE, so the row stays valid only while SetUp adds that country, and
    // the change test expects to see its name.
    static void add_address(std::string_view customer, int no, std::string_view city) {
        sql("INSERT INTO DBA.ARCustAddress (CustID, No_, Address, City, CountryID) VALUES (?, ?, 'Street 1', "
            "?, "
            "'DE')",
            {rt::Value::from_text(std::string(customer)), no, rt::Value::from_text(std::string(city))});
    }
    // With no number the buffer is only cleared, which is how an insert begins. With a number the
    // callback fills both parts of KEY1, customer and number, and fetches that row of C1 for a
    // change or view.
    static void open_pledge(headless::Ui& ui, FormCaller& call, rt::BYTE request, int no = 0) {
        call.open(ui, debko::fARCustCollaterall, request, "C1", [no] {
            ARCUSTCOLLATERAL.clear();
            if (!no) return;
            ARC12.CustID = "C1";
            ARC12.No_ = static_cast<rt::SHORT>(no);
            ASSERT_TRUE(ARCUSTCOLLATERAL.fetch("KEY1"));
        });
    }
    // The row's customer is separate from the "C1" given to the form, so a test can open an
    // address that belongs to somebody else.
    static void open_address(headless::Ui& ui, FormCaller& call, rt::BYTE request, int no = 0,
                             std::string row_customer = "C1") {
        // Both values are captured by copy, so the callback does not depend on this function's
        // parameters still being alive.
        call.open(ui, debko::fARCustAddress, request, "C1", [no, row_customer] {
            ARCUSTADDRESS.clear();
            if (!no) return;
            ARC13.CustID = row_customer;
            ARC13.No_ = static_cast<rt::SHORT>(no);
            ASSERT_TRUE(ARCUSTADDRESS.fetch("KEY1"));
        });
    }
};

TEST_P(CollateralAndAddresses, ANewPledgeStartsWithTheHomeCurrencyAndTheNextNumber) {
    // The numbers are chosen to tell the rules apart. C1 holds 1 and 3, so the highest plus one
    // gives 4; filling the gap would give 2, counting rows would give 3, and looking at C2 as well
    // would give 9.
    add_pledge("C1", 1, "Deposit", "100", 0);
    add_pledge("C1", 3, "Other", "5", 0);
    add_pledge("C2", 8, "Other", "5", 0);
    headless::Ui ui;
    FormCaller call;
    open_pledge(ui, call, suite::InsertRecord);
    EXPECT_EQ(ui.caption(), "Record Will Be Added");
    EXPECT_EQ(shown(ui, "?ARC12:No_"), "4");
    EXPECT_EQ(ui.control("?ARC12:CurrencyID").value, "USD");
    EXPECT_EQ(ui.control("?ARC12:Type_").value, "");
    EXPECT_THAT(ui.control("?ARC12:Type_").choices,
                ElementsAre("Deposit", "Bank Guarantee", "Vehicle Reg", "Land Deed", "PerformanceBond",
                            "Bid Bond", "Other"));
    // Values that differ from the starting ones are chosen, so the stored row proves that the form
    // saved the choices and not its defaults.
    ui.choose("?ARC12:Type_", "Bank Guarantee");
    ui.choose("?ARC12:CurrencyID", "EUR");
    ui.type("?ARC12:Amount", "1250.5");
    // The two-digit year is completed as soon as the field is left: 25 becomes 2025 before OK is
    // pressed.
    ui.type("?ARC12:Expired", "31-12-25");
    EXPECT_EQ(ui.control("?ARC12:Expired").value, "31-12-2025");
    // One press turns the flag on, which the row below must show as 1.
    ui.press("?ARC12:Ignored");
    ui.press("?OK");
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(call.response(), suite::RequestCompleted);
    EXPECT_EQ(text("SELECT Type_ || '/' || CurrencyID || '/' || CAST(Ignored AS VARCHAR(3)) FROM "
                   "DBA.ARCustCollateral WHERE CustID = 'C1' AND No_ = 4"),
              "Bank Guarantee/EUR/1");
    EXPECT_EQ(amount("SELECT Amount FROM DBA.ARCustCollateral WHERE CustID = 'C1' AND No_ = 4"), "1250.5");
    // The date is bound as a value, so the check does not depend on how an engine writes dates as
    // text.
    EXPECT_EQ(count("ARCustCollateral", "No_ = 4 AND Expired = ?",
                    {rt::Value::from_date(rt::make_date(2025, 12, 31))}),
              1);
}

TEST_P(CollateralAndAddresses, ANewAddressStartsEmptyButForItsCustomerAndNumber) {
    // The only address has number 2, so the proposal must be 3; a count of the rows plus one would
    // give 2.
    add_address("C1", 2, "Hamburg");
    headless::Ui ui;
    FormCaller call;
    open_address(ui, call, suite::InsertRecord);
    EXPECT_EQ(ui.caption(), "Record Will Be Added");
    EXPECT_EQ(shown(ui, "?ARC13:No_"), "3");
    EXPECT_EQ(ui.control("?ARC13:Address").value, "");
    EXPECT_EQ(ui.control("?ARC13:City").value, "");
    EXPECT_EQ(ui.control("?ARC13:CountryID").value, "");
    ui.type("?ARC13:Address", "Harbour Road 1");
    ui.choose("?ARC13:CountryID", "Indonesia");
    ui.press("?OK");
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(
        text("SELECT CustID || '/' || Address || '/' || CountryID FROM DBA.ARCustAddress WHERE No_ = 3"),
        "C1/Harbour Road 1/ID");
}

TEST_P(CollateralAndAddresses, OpenedToViewOkWritesNothing) {
    add_pledge("C1", 1, "Deposit", "100", 0);
    add_address("C1", 1, "Hamburg");
    // Pairs each form with one of its text fields, so a single loop can try the same forbidden
    // edit on both.
    struct Case {
        void (*form)();
        const char* use;
    };
    for (const Case& c :
         {Case{debko::fARCustCollaterall, "?ARC12:Remarks"}, Case{debko::fARCustAddress, "?ARC13:City"}}) {
        SCOPED_TRACE(c.use);
        headless::Ui ui;
        FormCaller call;
        // The callback loads both buffers whichever form is opened, so it needs no branch per
        // case.
        call.open(ui, c.form, suite::ViewRecord, "C1", [] {
            ARC12.CustID = "C1";
            ARC12.No_ = 1;
            ASSERT_TRUE(ARCUSTCOLLATERAL.fetch("KEY1"));
            ARC13.CustID = "C1";
            ARC13.No_ = 1;
            ASSERT_TRUE(ARCUSTADDRESS.fetch("KEY1"));
        });
        EXPECT_EQ(ui.caption(), "View Record");
        ui.type(c.use, "changed");
        ui.press("?OK");
        ASSERT_TRUE(ui.finished());
        // OK on a view answers cancelled, which tells the caller that nothing was saved.
        EXPECT_EQ(call.response(), suite::RequestCancelled);
    }
    // No WHERE is needed, since each table holds exactly the one row inserted above.
    EXPECT_EQ(text("SELECT Remarks FROM DBA.ARCustCollateral"), "kept");
    EXPECT_EQ(text("SELECT City FROM DBA.ARCustAddress"), "Hamburg");
}

TEST_P(CollateralAndAddresses, ANumberTheCustomerHasIsRefusedByTheKey) {
    add_pledge("C1", 1, "Deposit", "100", 0);
    headless::Ui ui;
    FormCaller call;
    open_pledge(ui, call, suite::InsertRecord);
    // The form proposes 2 here; typing 1 over it forces the clash with the existing row.
    ui.type("?ARC12:No_", "1");
    ui.press("?OK");
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().title, "File Error");
    ui.answer(rt::Button::Ok);
    // After the refusal the form is still open and still inserting, so the number can be corrected
    // and OK pressed again. The final count of 2 is the first row plus this one.
    EXPECT_EQ(ui.caption(), "Record Will Be Added");
    ui.type("?ARC12:No_", "2");
    ui.press("?OK");
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(count("ARCustCollateral", "CustID = 'C1'"), 2);
}

TEST_P(CollateralAndAddresses, AnAddressOpenedForChangeTakesTheCurrentCustomer) {
    add_address("C2", 5, "Hamburg");
    headless::Ui ui;
    FormCaller call;
    // The row fetched is number 5 of C2 while the form runs for C1. Only the city is typed, yet
    // saving also moves the row to C1.
    open_address(ui, call, suite::ChangeRecord, 5, "C2");
    EXPECT_EQ(ui.caption(), "Record Will Be Changed");
    EXPECT_EQ(ui.control("?ARC13:CountryID").value, "Germany");
    ui.type("?ARC13:City", "Bremen");
    ui.press("?OK");
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(text("SELECT CustID || '/' || City FROM DBA.ARCustAddress WHERE No_ = 5"), "C1/Bremen");
}

TEST_P(CollateralAndAddresses, TheCollateralListShowsOneCustomerAndMarksIgnoredPledges) {
    // The apostrophe checks that the customer code is treated as data: pasted unescaped into a
    // quoted filter it would end the string early.
    add_customer("O'K", "Quote Customer");
    add_pledge("O'K", 1, "Deposit", "100", 0);
    add_pledge("O'K", 2, "Land Deed", "2500.75", 1);
    // This pledge of another customer has to stay out of the list; it would make a third row.
    add_pledge("C1", 1, "Other", "9", 1);
    headless::Ui ui;
    start(ui, [] {
        // The customer's row must be in the buffer before the list is opened, because TCollateral
        // reads its customer from there. The close matches the open once the list has returned.
        ARCUSTOMER.open();
        ARC7.CustID = "O'K";
        ARCUSTOMER.fetch("KEY1");
        debko::TCollateral();
        ARCUSTOMER.close();
    });
    EXPECT_EQ(ui.caption(), "Browse Collateral Records...");
    auto rows = cells(ui, "?LIST");
    // Stops the test here on a wrong count, since the lines below index both rows.
    ASSERT_EQ(rows.size(), 2u);
    // The cells hold formatted text: 100 is shown as 100.00 and 2500.75 as 2,500.75.
    EXPECT_THAT(rows[0], ElementsAre("0", "1", "Deposit", "USD", "100.00", "", "kept", ""));
    EXPECT_THAT(rows[1], ElementsAre("1", "2", "Land Deed", "USD", "2,500.75", "", "kept", ""));
    const auto& list = ui.control("?LIST");
    // The icon belongs to the first column and follows the flag: none for 0, the cancel icon for
    // 1.
    EXPECT_EQ(list.rows[0].icons[0], "");
    EXPECT_EQ(list.rows[1].icons[0], "~wizcncl.ico");
    // Read only: no update or select buttons.
    for (const char* use : {"?INSERT", "?CHANGE", "?DELETE", "?SELECT"})
        EXPECT_EQ(ui.window().controls.end(),
                  std::find_if(ui.window().controls.begin(), ui.window().controls.end(),
                               [use](const rt::ControlState& c) { return c.use == use; }))
            << use;
    ui.press("?EXIT");
    ASSERT_TRUE(ui.finished());
}

// Parameterised tests run only once their suite is instantiated, so the tests above depend on this
// line.
DEBKO_INSTANTIATE_ENGINES(CollateralAndAddresses);

}  // namespace
