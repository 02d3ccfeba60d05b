// The collection line forms through the headless UI: the amount and result
// rules against the instalment's open amount, the payment fields a paid
// result needs, a line whose payment was made, the sheet form's new lines on
// its own run, the contra-account lists a line may use, and the form that adds
// an instalment to a run by hand.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <thread>
#include <tuple>

#include "collection_fixture.h"
#include "debko/collection/collection.h"
#include "debko/dict/tables.h"
#include "suite/globals.h"
#include "suite/request.h"
#include "support/db_fixture.h"
#include "support/headless_ui.h"

namespace {

using collection_test::column;
using collection_test::day;
using ::testing::ElementsAre;

// Drives the collection forms against one small run: S1/1 of entity A, dated 10 March, holding
// instalment 1 of invoice I1 over 100.00. A test loads the records a form expects, sets the
// request and starts the form in a headless UI, then types and presses as a user would. What the
// form did is read back from the tables, not just from its controls. Where a test loops over cases
// the rows are not reset between them, so the order of the cases often matters.
class LineForms : public collection_test::CollectionTest {
  protected:
    void SetUp() override {
        CollectionTest::SetUp();
        invoice("I1", 1, "100.00", day(3, 1));
        run("S1", 1, "A", day(3, 10));
        line("S1", 1, "I1", 1);
        // AR1 points to account 101 and is the contra list the paid cases type in. The account's
        // own GLCOA row is added only by the test on contra lists.
        sql("INSERT INTO DBA.CACONTRAACCLIST (ListID, COAID, Description, ConnType, PmtAlloc_, Blocked_, "
            "AR_TypeID) "
            "VALUES ('AR1', 101, 'Receipts', 2, 1, 0, '')");
    }

    // The line form on the line I1/1 of run S1/1.
    static void open_line(headless::Ui& ui, rt::BYTE request = suite::ChangeRecord) {
        // The run (ARC1) and the line (ARC14) are both fetched by key before the form is called,
        // as it works on the current records. `request` is captured by value because the form is
        // still open after open_line has returned.
        start(ui, [request] {
            ARC1.SiteID = "S1";
            ARC1.Sys = 1;
            ARCOLLECTION.fetch("PK");
            ARC14.SiteID = "S1";
            ARC14.Sys = 1;
            ARC14.InvoiceNo = "I1";
            ARC14.SchNo = 1;
            ARCOLLECTIONDTL.fetch("PK");
            suite::GLOBALREQUEST() = request;
            debko::fCollectionDtl();
        });
    }

    // The name is spliced into the SQL, so an expression such as a CAST works as well as a plain
    // column. SchNo is not in the condition, which is enough while I1 has one line on the run.
    static std::string saved(const char* column_name) {
        return text(std::string("SELECT ") + column_name +
                    " FROM DBA.ARCollectionDtl WHERE SiteID = 'S1' AND Sys = 1 AND InvoiceNo = 'I1'");
    }
};

TEST_P(LineForms, APaidResultTakesTheOpenAmountAndTheAmountDecidesPaidOrPartlyPaid) {
    struct Case {
        const char* typed;
        bool refused;
        const char* result;
        const char* amount;
        rt::SHORT decimals = 2;
    };
    // An untouched amount stays at the open 100 and saves result 3 (paid); 40.00 turns the same
    // choice into 4 (partly paid). 100.004 still counts as paid and is stored unrounded, while
    // 100.01 is refused.
    const Case cases[] = {{"", false, "3", "100"},
                          {"40.00", false, "4", "40"},
                          {"100.004", false, "3", "100.004", 4},
                          {"100.01", true, "3", "100"}};
    // Each case reopens the line as the case before saved it. After the 40.00 case the amount must
    // go back to the full 100 when Paid is chosen again.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Set before the form opens, as it decides how many decimals the amount shows: 2 gives
        // "100.00", 4 gives "100.0000".
        Glo::ARPicturePrice() = c.decimals;
        headless::Ui ui;
        open_line(ui);
        ASSERT_EQ(ui.caption(), "Record Will Be Changed");
        EXPECT_EQ(ui.control("?ARC14:Type_").choices,
                  (std::vector<std::string>{"Cash", "Bank", "AR Checks"}));
        ui.choose("?ARC14:ResultStatus", "Paid");
        EXPECT_EQ(payment_test::trimmed(ui.control("?ARC14:Amount").value),
                  c.decimals == 4 ? "100.0000" : "100.00");
        ui.choose("?ARC14:Type_", "Cash");
        ui.type("?ARC14:ListID", "AR1");
        // An empty `typed` leaves the field alone, so that case checks the amount the form filled
        // in by itself.
        if (*c.typed) ui.type("?ARC14:Amount", c.typed);
        if (c.refused) {
            ASSERT_TRUE(ui.has_message());
            EXPECT_EQ(ui.message().text, "Paid amount cannot greater than outstanding amount");
            ui.answer(rt::Button::Ok);
            EXPECT_EQ(payment_test::trimmed(ui.control("?ARC14:Amount").value), "100.00");
        }
        ui.press("?OK");
        EXPECT_TRUE(ui.finished());
        EXPECT_EQ(saved("CAST(ResultStatus AS VARCHAR(3))"), c.result);
        // Compared as decimals, so "100" and "100.00" count as equal whatever scale the engine's
        // text has.
        EXPECT_EQ(rt::Value::from_text(saved("Amount")).as_decimal(), rt::Decimal::parse(c.amount).value());
        // Saved without a return date, the line takes the run's date.
        EXPECT_EQ(rt::Value::from_text(saved("ReturnDate")).as_date(), day(3, 10));
    }
}

TEST_P(LineForms, APaidResultNeedsItsPaymentFieldsInOrder) {
    struct Case {
        const char* name;
        const char* type;
        const char* list;
        bool cheque_fields;
        const char* focus;
    };
    // Each case gets one field further than the one before, and a null leaves the field untouched.
    // With AR Checks and AR1 filled in, the first thing still lacking is the cheque number, so the
    // focus lands there.
    const Case cases[] = {{"no type", nullptr, nullptr, false, "?ARC14:Type_"},
                          {"no contra list", "Bank", nullptr, false, "?ARC14:ListID"},
                          {"cheque without number", "AR Checks", "AR1", false, "?ARC14:ChkNo"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        headless::Ui ui;
        open_line(ui);
        ui.choose("?ARC14:ResultStatus", "Paid");
        if (c.type) ui.choose("?ARC14:Type_", c.type);
        if (c.list) ui.type("?ARC14:ListID", c.list);
        ui.press("?OK");
        EXPECT_FALSE(ui.has_message());
        EXPECT_EQ(ui.focused(), c.focus);
        // The refused OK wrote nothing: the result is still the 0 from SetUp. Cancelling then
        // leaves the row unchanged for the next case.
        EXPECT_EQ(saved("CAST(ResultStatus AS VARCHAR(3))"), "0");
        ui.press("?Cancel");
    }
    // Open and unpaid need nothing.
    headless::Ui ui;
    open_line(ui);
    ui.choose("?ARC14:ResultStatus", "Unpaid");
    ui.press("?OK");
    EXPECT_TRUE(ui.finished());
    EXPECT_EQ(saved("CAST(ResultStatus AS VARCHAR(3))"), "5");
}

TEST_P(LineForms, ALineWhosePaymentWasMadeCanOnlyBeLookedAt) {
    // A payment number on the line is what marks it as paid out; the update needs no condition
    // because the table holds one line.
    sql("UPDATE DBA.ARCollectionDtl SET PaymentNo = 'CR1'");
    headless::Ui ui;
    open_line(ui);
    EXPECT_FALSE(ui.control("?PaymentCreated").hidden);
    EXPECT_EQ(ui.control("?PaymentCreated").text, "Payment has been created!");
    EXPECT_TRUE(ui.control("?OK").disabled);
    ui.press("?Cancel");
}

TEST_P(LineForms, TheSheetFormAddsLinesOnItsOwnRunOnlyForInstalmentsItMayTake) {
    invoice("I2", 2, "50", day(3, 2));
    // I3 belongs to entity B while the run is for A, so it must be refused. I1 is refused too,
    // being on the run already, and only I2 fits.
    invoice("I3", 3, "50", day(3, 2), "B");
    headless::Ui ui;
    start(ui, [] {
        ARC1.SiteID = "S1";
        ARC1.Sys = 1;
        ARCOLLECTION.fetch("PK");
        suite::GLOBALREQUEST() = suite::ChangeRecord;
        debko::UpdateCollectionSheet();
    });
    ASSERT_EQ(ui.caption(), "Record Will Be Changed  (S1 1)");
    EXPECT_THAT(column(ui, "?LinesList", 2), ElementsAre("I1"));
    for (const char* inv : {"I3", "I1", "I2"}) {
        SCOPED_TRACE(inv);
        ui.press("?Insert");
        ui.type("?ARC14:InvoiceNo", inv);
        ui.type("?ARC14:SchNo", "1");
        ui.press("?OK");
        if (std::string(inv) != "I2") {
            ASSERT_TRUE(ui.has_message());
            ui.answer(rt::Button::Ok);
            // After a refusal the line form is still open and has to be cancelled before the sheet
            // can take the next Insert.
            ui.press("?Cancel");
        }
    }
    EXPECT_THAT(column(ui, "?LinesList", 2), ElementsAre("I1", "I2"));
    // I2 stays although the sheet is cancelled, because the line form's own OK had already saved
    // it.
    ui.press("?Cancel");
    EXPECT_THAT(lines("S1", 1), ElementsAre("I1/1/1/1", "I2/1/1/1"));
}

TEST_P(LineForms, TheSheetAndLineFormsAskForTheCollectionSheetRight) {
    withdraw("Collection Sheet", "Access");
    for (void (*form)() : {debko::UpdateCollectionSheet, debko::fCollectionDtl}) {
        headless::Ui ui;
        start(ui, [form] {
            ARC1.SiteID = "S1";
            ARC1.Sys = 1;
            ARCOLLECTION.fetch("PK");
            suite::GLOBALREQUEST() = suite::InsertRecord;
            form();
        });
        // A message is answered if there is one but not required. What counts is that both forms
        // end and that the run and line counts stay at 1.
        if (ui.has_message()) ui.answer(rt::Button::Ok);
        EXPECT_TRUE(ui.finished());
    }
    EXPECT_EQ(count("ARCollection"), 1);
    EXPECT_EQ(count("ARCollectionDtl"), 1);
}

TEST_P(LineForms, ContraListsFollowThePaymentTypeCurrencyEntityAndLogin) {
    sql("INSERT INTO DBA.QZENTITY (EntityID, Description, SysErrorAccount, Ccy1, Ccy2) VALUES ('Q', 'Q', 0, "
        "'USD', "
        "'EUR')");
    sql("INSERT INTO DBA.ARGLGROUP (ID, Description) VALUES ('G1', 'Group')");
    sql("UPDATE DBA.ARCUSTOMER SET GL_GroupID = 'G1'");
    // In group G1, account 101 is entity A's AR_Acc and 103 is Q's, while 102 is the
    // AR_DEFERREDPMT of both. The cases below expect cash to offer the list on AR_Acc and cheques
    // the one on AR_DEFERREDPMT.
    sql("INSERT INTO DBA.ARGLGROUPDTL (ID, EntityID, AR_Acc, AR_DEFERREDPMT) VALUES ('G1', 'A', 101, 102)");
    sql("INSERT INTO DBA.ARGLGROUPDTL (ID, EntityID, AR_Acc, AR_DEFERREDPMT) VALUES ('G1', 'Q', 103, 102)");
    for (auto [id, code, entity] :
         {std::tuple{101, "A-1100", "A"}, std::tuple{102, "A-1120", "A"}, std::tuple{103, "Q-1100", "Q"}})
        sql("INSERT INTO DBA.GLCOA (COAID, Code, EntityID, LongDesc, AccType, Blocked, SystemAcc_, FixedCcy, "
            "CurrencyID, OneCurrency_) VALUES (?, ?, ?, 'x', 'A', 0, 2, 0, '', 0)",
            {id, code, entity});
    sql("INSERT INTO DBA.CACONTRAACCLIST (ListID, COAID, Description, ConnType, PmtAlloc_, Blocked_, "
        "AR_TypeID) "
        "VALUES ('CHQ', 102, 'Cheques', 2, 1, 0, ''), ('ARQ', 103, 'Q receipts', 2, 1, 0, ''), "
        "('OTHER', 101, 'Not for receipts', 0, 1, 0, '')");
    struct Case {
        const char* name;
        rt::SHORT type;
        const char* entity;
        std::function<void()> setting;
        std::vector<std::string> lists;
    };
    // The settings pile up from case to case, so the order must stay. CB_ = 4 updates the row the
    // bank case inserted, and the USD case changes only CurrencyID, relying on FixedCcy = 1 from
    // the EUR case.
    const Case cases[] = {
        {"cash", 1, "A", [] {}, {"AR1"}},
        {"cheque", 3, "A", [] {}, {"CHQ"}},
        {"bank account of the cash module",
         2,
         "A",
         [] { sql("INSERT INTO DBA.CACashAccounts (COAID, CB_, BankDescription) VALUES (101, 2, 'Bank')"); },
         {}},
        {"clearing account of the cash module",
         2,
         "A",
         [] { sql("UPDATE DBA.CACashAccounts SET CB_ = 4"); },
         {"AR1"}},
        {"fixed to another currency",
         1,
         "A",
         [] { sql("UPDATE DBA.GLCOA SET FixedCcy = 1, CurrencyID = 'EUR' WHERE COAID = 101"); },
         {}},
        {"fixed to the invoice's currency",
         1,
         "A",
         [] { sql("UPDATE DBA.GLCOA SET CurrencyID = 'USD' WHERE COAID = 101"); },
         {"AR1"}},
        {"another entity, not limited", 1, "Q", [] { config("RVQ_CounterAcc_UserLimited", "0"); }, {"ARQ"}},
        {"another entity the login lacks", 1, "Q", [] { config("RVQ_CounterAcc_UserLimited", "1"); }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.setting();
        headless::Ui ui;
        rt::SHORT type = c.type;
        std::string entity = c.entity;
        start(ui, [type, entity] {
            // The lookup takes the invoice from RPT, the entity from ARC1 and the type from
            // current_payment_type(). Setting ARC1.EntityID directly lets the Q cases run without
            // a run of that entity.
            RPT.TrNo = "I1";
            RPTRANSHDR.fetch("No_");
            ARC1.EntityID = entity;
            debko::current_payment_type() = type;
            suite::GLOBALREQUEST() = suite::SelectRecord;
            debko::Select_CAL_ar();
        });
        // The whole column is compared, so an extra list fails as well as a missing one; OTHER,
        // with ConnType 0, is expected in no case.
        EXPECT_EQ(column(ui, "?LIST", 0), c.lists);
        ui.press("?EXIT");
    }
}

TEST_P(LineForms, TwoUsersCreatingRunsAtOnceGetTheirOwnNumbers) {
    // No date is given to the new runs, so the period is widened to keep the outcome from
    // depending on the day the test is run.
    sql("UPDATE DBA.QZPERIOD SET StartDate = '2000-01-01', EndDate = '2100-12-31'");
    headless::Ui a, b;
    auto open = [](headless::Ui* ui) {
        start(*ui, [] {
            suite::GLOBALREQUEST() = suite::InsertRecord;
            debko::fCollection();
        });
    };
    std::thread ta(open, &a), tb(open, &b);
    // Both forms are open together once the two starts have returned, and neither has been saved
    // or cancelled yet.
    ta.join();
    tb.join();
    // SetUp's run plus two new ones: a run's row and number exist as soon as its form opens,
    // before OK. Cancelling takes both rows away again, hence the final count of 1.
    EXPECT_EQ(count("ARCollection", "SiteID = 'S1'"), 3);
    EXPECT_EQ(text("SELECT CAST(COUNT(DISTINCT Sys) AS VARCHAR(3)) FROM DBA.ARCollection"), "3");
    EXPECT_NE(a.control("?ARC1:OrderNo").value, b.control("?ARC1:OrderNo").value);
    a.press("?Cancel");
    b.press("?Cancel");
    EXPECT_EQ(count("ARCollection"), 1);
}

TEST_P(LineForms, ARunGoesWithItsLinesUnlessAPaymentWasMadeFromIt) {
    // The paid pass must come first. Its refused delete leaves the run and its line in place for
    // the second pass, which removes the history row and then deletes both.
    for (bool paid : {true, false}) {
        SCOPED_TRACE(paid);
        if (paid)
            sql("INSERT INTO DBA.ARCollectionDtlHistory (SiteID, Sys, InvoiceNo, SchNo, Status, CATRNo, "
                "CADetSys) "
                "VALUES ('S1', 1, 'I1', 1, 0, 'CR1', 1)");
        else
            sql("DELETE FROM DBA.ARCollectionDtlHistory");
        headless::Ui ui;
        start(ui, [] { debko::TCollection(); });
        ui.pick_row("?LIST", 1);
        ui.press("?DELETE");
        ASSERT_TRUE(ui.has_message());
        ui.answer(rt::Button::Yes);
        if (paid) {
            ASSERT_TRUE(ui.has_message());
            EXPECT_EQ(ui.message().text, "Cannot delete: 1 payment was created from this collection run.");
            ui.answer(rt::Button::Ok);
        }
        ui.press("?EXIT");
        EXPECT_EQ(count("ARCollection"), paid ? 1 : 0);
        EXPECT_EQ(count("ARCollectionDtl"), paid ? 1 : 0);
    }
}

TEST_P(LineForms, TheAddFormWritesAnOpenInstalmentOfTheNamedCustomerOnTheRun) {
    invoice("I2", 2, "50", day(3, 2));
    // SetUp put both customers in group 1. Moving C002 to 5 takes it out of the range 1 to 4 set
    // below, so its name stays blank while C001 is found.
    sql("UPDATE DBA.ARCUSTOMER SET GroupA_ID = 5 WHERE CustID = 'C002'");
    Glo::FromCustGroup() = 1;
    Glo::ToCustGroup() = 4;
    headless::Ui ui;
    start(ui, [] {
        suite::GLOBALREQUEST() = suite::InsertRecord;
        debko::fARCollectionAdd("S1", 1);
    });
    ASSERT_EQ(ui.caption(), "Record Will Be Added");
    ui.type("?Loc:CustID", "C002");
    EXPECT_EQ(payment_test::trimmed(ui.control("?Loc:CustName").value), "");  // outside the group range
    ui.type("?Loc:CustID", "C001");
    EXPECT_EQ(payment_test::trimmed(ui.control("?Loc:CustName").value), "First Customer");
    // An unknown invoice number opens a lookup in place of a message. It offers I2 but not I1,
    // which is already on the run, and leaving it without a choice returns the focus to the field.
    ui.type("?Loc:InvoiceNo", "NOPE");
    EXPECT_EQ(ui.caption(), "Sales Rep");
    EXPECT_THAT(column(ui, "?LIST", 1), ElementsAre("I2"));
    ui.press("?EXIT");
    EXPECT_EQ(ui.focused(), "?Loc:InvoiceNo");
    ui.type("?Loc:InvoiceNo", "I2");
    ui.type("?Loc:SchNo", "1");
    ui.press("?OK");
    EXPECT_TRUE(ui.finished());
    EXPECT_THAT(lines("S1", 1), ElementsAre("I1/1/1/1", "I2/1/1/1"));
    // No collector was typed in; C1 is the one SetUp gave to the customer.
    EXPECT_EQ(text("SELECT CollectorID FROM DBA.ARCollectionDtl WHERE InvoiceNo = 'I2'"), "C1");
}

DEBKO_INSTANTIATE_ENGINES(LineForms);

}  // namespace
