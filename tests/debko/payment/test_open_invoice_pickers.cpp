// The open-invoice pickers and their choosers, on each engine: which schedule
// rows each lists for a paying document or a statement movement (entity,
// currency, the closing flag, what counts as open under each setting, invoices
// held on a collection sheet, the tax-payment mark), the caption, the tax and
// remarks columns, the whole row left in the buffer by a pick, the reload
// event ignored, the choosers' routing, the run hook, the unpaid-instalment
// picker and the export table.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>

#include "debko/dict/procedures.h"
#include "debko/dict/tables.h"
#include "payment_fixture.h"
#include "runtime/event.h"
#include "suite/exports.h"
#include "suite/globals.h"
#include "suite/request.h"
#include "support/db_fixture.h"

namespace {

using payment_test::column;
using payment_test::Doc;
using payment_test::trimmed;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

using Procedure = void (*)();

// The name does more than label a trace: some tests compare it to decide what a picker should
// show, so a changed string changes the expectation.
struct Member {
    const char* name;
    Procedure open;
};

// The loops over this table check a rule on each picker in it. A picker added here must also fit
// the name comparisons in those tests, or it falls under their default expectation.
const Member kPickers[] = {
    {"Select_ARInvoicetoPay", debko::Select_ARInvoicetoPay},
    {"Select_ARInvoicetoPayEntity", debko::Select_ARInvoicetoPayEntity},
    {"Select_ARInvoicetoPayMovt", debko::Select_ARInvoicetoPayMovt},
    {"Select_ARInvoicetoPayMovtEntity", debko::Select_ARInvoicetoPayMovtEntity},
    {"Select_ARInvoicetoPayMovt2", debko::Select_ARInvoicetoPayMovt2},
    {"Select_ARInvoicetoPayMovtEntity2", debko::Select_ARInvoicetoPayMovtEntity2},
    {"Select_ARInvoicetoPay_LS", debko::Select_ARInvoicetoPay_LS},
    {"Select_ARInvoicetoPayEntity_LS", debko::Select_ARInvoicetoPayEntity_LS},
    {"Select_ARInvoicetoPayMovt2_LS", debko::Select_ARInvoicetoPayMovt2_LS},
    {"Select_ARInvoicetoPayMovtEntity2_LS", debko::Select_ARInvoicetoPayMovtEntity2_LS},
    {"Select_ARInvoicetoPayMovt_LS", debko::Select_ARInvoicetoPayMovt_LS},
    {"Select_ARInvoicetoPayMovtEntity_LS", debko::Select_ARInvoicetoPayMovtEntity_LS},
};

// What the caller has in its buffers: the paying document, the statement
// movement and the statement's customer.
struct Caller {
    // The pointers are copied into the lambda that opens the picker, not the text behind them, so
    // the strings must live as long as the window.
    const char* customer = "C001";
    const char* currency = "USD";
    const char* entity = "A";
    int ic = 0;
    int tax_pmt = 0;
    const char* movement = "";        // vAR5:trno
    // Set apart from the customer to show which of the two the caption follows.
    const char* statement = nullptr;  // ARC7:CustID, the customer by default
    // PAY is also the number most tests give to the document their allocations belong to.
    const char* document = "PAY";     // RPT:TrNo
};

// What the caller reads back once the picker answered.
struct Answer {
    // Written last by open(), after the row and the header number, so a completed response means
    // that the other fields are filled.
    std::atomic<int> response{0};
    std::mutex mutex;
    debko::VINVOICETOPAY_Record row;
    std::string header_no;  // RPT:TrNo afterwards
};

// Adds two customers and the helpers that open a picker as its caller would and read its list by
// column header.
class Pickers : public payment_test::PaymentTest {
  protected:
    void SetUp() override {
        PaymentTest::SetUp();
        customer("C001", "Acme");
        customer("C002", "Beta Trading");
    }

    // Runs a picker with the caller's buffers filled in and, when an answer is passed, copies out
    // what the picker left behind. The answer is shared because both the test and the started
    // lambda hold it, and either may let go first.
    static void open(headless::Ui& ui, Procedure picker, Caller c = {},
                     std::shared_ptr<Answer> answer = nullptr) {
        start(ui, [picker, c, answer] {
            // The buffers are emptied before the chosen fields are set, so nothing from an earlier
            // window can affect the picker.
            RPT = {};
            RPT.CustID = c.customer;
            RPT.CurrencyID = c.currency;
            RPT.EntityID = c.entity;
            RPT.IC_ = static_cast<rt::BYTE>(c.ic);
            RPT.TaxPmt = static_cast<rt::BYTE>(c.tax_pmt);
            RPT.TrNo = c.document;
            vAR5 = {};
            vAR5.trno = c.movement;
            vAR5.custid = c.customer;
            vAR5.TransCcy = c.currency;
            vAR5.entityid = c.entity;
            ARC7.CustID = c.statement ? c.statement : c.customer;
            // The request has to be in place before the call: it makes the window a picker, with
            // the select button shown and the insert button hidden.
            suite::GLOBALREQUEST() = suite::SelectRecord;
            picker();
            if (!answer) return;
            std::lock_guard lock(answer->mutex);
            answer->row = vIn3;
            answer->header_no = RPT.TrNo.str();
            answer->response = suite::GLOBALRESPONSE();
        });
    }

    // An approved invoice of one schedule row.
    static void invoice(int sys, const char* no, const char* amount, Doc d = {}) {
        // The arguments overwrite sys, trno and net in d, so a test passes in d just what differs,
        // such as {.entity = "B"}. The single schedule row is number 1 and carries the full net
        // amount.
        d.sys = sys;
        d.trno = no;
        d.net = amount;
        header(d);
        schedule("S1", sys, 1, amount);
    }

    // Gives the position of the column with this header, or -1 when there is none. Tests use the
    // -1 to check that a picker lacks a column, so a renamed header would look like a missing one.
    static int column_of(const headless::Ui& ui, const char* header) {
        const auto& cols = ui.control("?LIST").columns;
        for (size_t i = 0; i < cols.size(); ++i)
            if (cols[i].header == header) return static_cast<int>(i);
        return -1;
    }
    static std::vector<std::string> invoices(const headless::Ui& ui) {
        return column(ui, "?LIST", column_of(ui, "Invoice No"));
    }
};

// Each invoice besides OPEN differs in one respect. PAY allocates 100 of 100 to PAID, which drops
// out, and 50 of 100 to PART-PAID, which stays.
TEST_P(Pickers, ListTheCustomersOpenRowsInTheDocumentsCurrencyAndEntity) {
    invoice(1, "OPEN", "100");
    invoice(2, "OTHER-ENTITY", "100", {.entity = "B"});
    invoice(3, "OTHER-CCY", "100", {.currency = "EUR"});
    invoice(4, "OTHER-CUST", "100", {.customer = "C002"});
    invoice(5, "UNAPPROVED", "100", {.approved = 0});
    invoice(6, "VOID", "100", {.void_ = 1});
    invoice(7, "PAID", "100");
    invoice(8, "PART-PAID", "100");
    header({.sys = 9, .trno = "PAY", .trans = 14, .net = "150"});
    allocation("PAY", "S1", 7, 1, "100");
    allocation("PAY", "S1", 8, 1, "50");
    headless::Ui ui;
    open(ui, debko::Select_ARInvoicetoPay);
    EXPECT_EQ(ui.caption(), "Browse Invoice to Pay Records...");
    EXPECT_EQ(ui.control("?Loc:Customer").value, "C001 ( Acme )");
    EXPECT_THAT(invoices(ui), UnorderedElementsAre("OPEN", "PART-PAID"));
    EXPECT_TRUE(ui.control("?INSERT").hidden);
    EXPECT_FALSE(ui.control("?SELECT").hidden);
    ui.press("?EXIT");
    // Across entities.
    headless::Ui all;
    // Looking across entities adds the invoice of entity B and nothing else: currency, customer,
    // approval, void and payment still count.
    open(all, debko::Select_ARInvoicetoPayEntity);
    EXPECT_THAT(invoices(all), UnorderedElementsAre("OPEN", "OTHER-ENTITY", "PART-PAID"));
    all.press("?EXIT");
}

// A row paid past its amount still has something open (below zero) and stays
// listed, so that the user finds it to mend it.
TEST_P(Pickers, ARowPaidPastItsAmountStaysListed) {
    // Called before any data is inserted, because the overpayment below is deliberate.
    skip_books_check("it pays a schedule row past its amount: the pickers must still list it");
    invoice(1, "PAID", "100");
    invoice(2, "OVERPAID", "100");
    header({.sys = 3, .trno = "PAY", .trans = 14, .net = "250"});
    allocation("PAY", "S1", 1, 1, "100");
    // 150 against 100 leaves -50. The row is listed because what is left is not zero; a test for
    // more than zero would hide it. PAID, with exactly 0 left, must be absent.
    allocation("PAY", "S1", 2, 1, "150");
    for (Procedure picker : {debko::Select_ARInvoicetoPay, debko::Select_ARInvoicetoPayEntity}) {
        headless::Ui ui;
        open(ui, picker);
        EXPECT_THAT(invoices(ui), ElementsAre("OVERPAID"));
        ui.press("?EXIT");
    }
}

// 100.004 with 100 paid leaves 0.004. At two places that is 0.00 and the row is settled; at four
// places it is 0.0040 and the row is open. The rule is checked on each picker in the table.
TEST_P(Pickers, ARowIsOpenWhileSomethingIsLeftAtThePlacesTheSettingCounts) {
    invoice(1, "ALMOST", "100.004");
    header({.sys = 2, .trno = "PAY", .trans = 14, .net = "100"});
    allocation("PAY", "S1", 1, 1, "100");
    for (int places : {2, 4}) {
        Glo::ARPicturePrice() = places;
        for (const Member& m : kPickers) {
            SCOPED_TRACE(std::string(m.name) + " at " + std::to_string(places));
            headless::Ui ui;
            open(ui, m.open);
            if (places == 2) {
                EXPECT_THAT(invoices(ui), IsEmpty());
            } else {
                ASSERT_THAT(invoices(ui), ElementsAre("ALMOST"));
                // The instalment document pair shows two places whatever the setting.
                bool two = std::string_view(m.name) == "Select_ARInvoicetoPay_LS" ||
                           std::string_view(m.name) == "Select_ARInvoicetoPayEntity_LS";
                // Two pickers print the remainder as 0.00 although they list the row, so the shown
                // amount does not tell whether a row is open at four places.
                EXPECT_EQ(column(ui, "?LIST", column_of(ui, "Discrepancy"))[0], two ? "0.00" : "0.0040");
            }
            ui.press("?EXIT");
        }
    }
}

// HELD has two schedule rows, and one collection line is enough to remove both from the pickers
// that heed the sheet. FREE stays in spite of two collection lines, whose last argument is 1 and 0
// instead of 2.
TEST_P(Pickers, AnInvoiceHeldOnACollectionSheetIsLeftOutOnlyWhereTheSheetCounts) {
    header({.trno = "HELD"});
    schedule("S1", 1, 1, "60");
    schedule("S1", 1, 2, "40");
    invoice(2, "FREE", "50");
    collection_line("HELD", 1, 2);
    collection_line("FREE", 1, 1);
    collection_line("FREE", 1, 0);
    // Each line stands in a run of its own.
    for (int run : {1, 2, 3})
        sql("INSERT INTO DBA.ARCollection (SiteID, Sys, CollectionDate, EntityID, Void_) VALUES ('S1', ?, "
            "'2024-03-01', 'A', 0)",
            {run});
    for (const Member& m : kPickers) {
        SCOPED_TRACE(m.name);
        std::string_view name = m.name;
        // These four leave held invoices out. The others must list HELD twice, once for each
        // schedule row.
        bool counts = name == "Select_ARInvoicetoPay" || name == "Select_ARInvoicetoPayEntity" ||
                      name == "Select_ARInvoicetoPayMovt" || name == "Select_ARInvoicetoPayMovtEntity";
        headless::Ui ui;
        open(ui, m.open);
        if (counts)
            EXPECT_THAT(invoices(ui), ElementsAre("FREE"));
        else
            EXPECT_THAT(invoices(ui), UnorderedElementsAre("HELD", "HELD", "FREE"));
        ui.press("?EXIT");
    }
}

// A chooser opens one of two pickers, and the invoices listed show which: IN-A alone for the
// entity's own picker, both for the one across entities. The inter-entity mark of the document
// decides, except in IC_OR_NOMOVT, which stays with the entity's own picker even when the mark is
// set.
TEST_P(Pickers, TheChoosersOpenTheAllEntityPickerForAnInterEntityDocument) {
    invoice(1, "IN-A", "100");
    invoice(2, "IN-B", "100", {.entity = "B"});
    header({.sys = 3, .trno = "IC-PAY", .trans = 14, .net = "1", .ic = 1});
    header({.sys = 4, .trno = "PLAIN-PAY", .trans = 14, .net = "1"});
    struct Case {
        const char* name;
        Procedure chooser;
        int ic;
        const char* movement;
        // Recognised in the window by the column "Sch. No", which only the pickers of this family
        // have.
        bool instalment;  // the principal and interest family
        bool all_entities;
    };
    const Case cases[] = {
        {"IC_OR_NO", debko::IC_OR_NO, 0, "", false, false},
        {"IC_OR_NO inter-entity", debko::IC_OR_NO, 1, "", false, true},
        {"IC_OR_NOMOVT inter-entity", debko::IC_OR_NOMOVT, 1, "", false, false},
        {"IC_OR_NOMOVT_AR2", debko::IC_OR_NOMOVT_AR2, 0, "", false, false},
        {"IC_OR_NOMOVT_AR2 inter-entity", debko::IC_OR_NOMOVT_AR2, 1, "", false, true},
        {"LS_IC_OR_NO", debko::LS_IC_OR_NO, 0, "", true, false},
        {"LS_IC_OR_NO inter-entity", debko::LS_IC_OR_NO, 1, "", true, true},
        {"IC_OR_NOMOVT_AR2_LS", debko::IC_OR_NOMOVT_AR2_LS, 0, "", true, false},
        {"IC_OR_NOMOVT_AR2_LS inter-entity", debko::IC_OR_NOMOVT_AR2_LS, 1, "", true, true},
        // The movement's own document decides, not the one left in the buffer.
        {"IC_OR_NOMOVT_LS inter-entity movement", debko::IC_OR_NOMOVT_LS, 0, "IC-PAY", true, true},
        {"IC_OR_NOMOVT_LS plain movement", debko::IC_OR_NOMOVT_LS, 1, "PLAIN-PAY", true, false},
        {"IC_OR_NOMOVT_LS unknown movement", debko::IC_OR_NOMOVT_LS, 1, "NO-SUCH", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto answer = std::make_shared<Answer>();
        headless::Ui ui;
        // The buffer starts with the number STALE, so a different number afterwards proves that
        // the chooser fetched the movement's document.
        open(ui, c.chooser, {.ic = c.ic, .movement = c.movement, .document = "STALE"}, answer);
        EXPECT_EQ(ui.caption(), "Browse Invoice to Pay Records...");
        EXPECT_EQ(column_of(ui, "Sch. No") >= 0, c.instalment);
        if (c.all_entities)
            EXPECT_THAT(invoices(ui), UnorderedElementsAre("IN-A", "IN-B"));
        else
            EXPECT_THAT(invoices(ui), ElementsAre("IN-A"));
        ui.double_click("?LIST", 1);
        ASSERT_TRUE(ui.finished());
        EXPECT_EQ(answer->response, suite::RequestCompleted);
        // The fetched document stays in the buffer.
        if (*c.movement) {
            // A movement without a document leaves an empty header rather than the stale one. That
            // also explains its case above: the mark set in the buffer is gone, so the picker for
            // one entity opens.
            EXPECT_EQ(answer->header_no, std::string_view(c.movement) == "NO-SUCH" ? "" : c.movement);
        }
    }
}

TEST_P(Pickers, TheCaptionNamesTheCustomer) {
    // Longer than both limits, so each cut can be seen.
    std::string longname(70, 'n');
    customer("C003", longname.c_str());
    invoice(1, "INV", "10", {.customer = "C003"});
    struct Case {
        const char* name;
        Procedure picker;
        Caller caller;
        std::string caption;
    };
    const Case cases[] = {
        {"code and name", debko::Select_ARInvoicetoPay, {}, "C001 ( Acme )"},
        {"cut to 65",
         debko::Select_ARInvoicetoPay,
         {.customer = "C003"},
         ("C003 ( " + longname).substr(0, 65)},
        {"name alone, cut to 50",
         debko::Select_ARInvoicetoPay_LS,
         {.customer = "C003"},
         longname.substr(0, 50)},
        {"the statement's customer",
         debko::Select_ARInvoicetoPayMovt,
         {.statement = "C002"},
         "C002 ( Beta Trading )"},
        {"no such customer", debko::Select_ARInvoicetoPay, {.customer = "C009"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        headless::Ui ui;
        open(ui, c.picker, c.caller);
        EXPECT_EQ(ui.control("?Loc:Customer").value, c.caption);
        ui.press("?EXIT");
    }
}

// A width of 0 hides a column but leaves it in the list, so its header is still found. The tax
// mark also filters in Select_ARInvoicetoPay_LS, which lists GOODS for 0 and TAX for 1, while the
// other pickers tried here list both.
TEST_P(Pickers, TheTaxColumnsFollowTheSeparateTaxPayment) {
    invoice(1, "GOODS", "100");
    invoice(2, "TAX", "10", {.tax_pmt = 1});
    struct Case {
        Procedure picker;
        int tax_pmt;
        const char* column;
        int width;
        std::vector<std::string> listed;
    };
    const Case cases[] = {
        {debko::Select_ARInvoicetoPay, 0, "Tax", 0, {"GOODS", "TAX"}},
        {debko::Select_ARInvoicetoPay, 1, "Tax", 90, {"GOODS", "TAX"}},
        {debko::Select_ARInvoicetoPay_LS, 0, "Taxable", 0, {"GOODS"}},
        {debko::Select_ARInvoicetoPay_LS, 1, "Taxable", 90, {"TAX"}},
        {debko::Select_ARInvoicetoPay_LS, 1, "Tax", 80, {"TAX"}},
        {debko::Select_ARInvoicetoPayEntity_LS, 1, "Invoice Amount", 80, {"GOODS", "TAX"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + std::to_string(c.tax_pmt));
        headless::Ui ui;
        open(ui, c.picker, {.tax_pmt = c.tax_pmt});
        int col = column_of(ui, c.column);
        ASSERT_GE(col, 0);
        EXPECT_EQ(ui.control("?LIST").columns[col].width, c.width);
        auto listed = invoices(ui);
        // Sorted because the order of the rows is not the subject here.
        std::sort(listed.begin(), listed.end());
        EXPECT_EQ(listed, c.listed);
        ui.press("?EXIT");
    }
}

// The picker is opened again for each value, after the setting is stored. The column exists either
// way; the setting changes its width between 80 and 0.
TEST_P(Pickers, TheRemarksColumnFollowsTheSetting) {
    invoice(1, "INV", "10");
    for (const char* setting : {"1", "0"}) {
        config("CA_ShowRemarksINPayment", setting);
        for (Procedure picker : {debko::Select_ARInvoicetoPayMovt, debko::Select_ARInvoicetoPayMovt_LS}) {
            SCOPED_TRACE(setting);
            headless::Ui ui;
            open(ui, picker);
            int col = column_of(ui, "Remarks");
            ASSERT_GE(col, 0);
            EXPECT_EQ(ui.control("?LIST").columns[col].width, std::string_view(setting) == "1" ? 80 : 0);
            ui.press("?EXIT");
        }
    }
}

// Picks the second schedule row, which has 250 due and 100 paid. The buffer must then hold row
// number 2, the open 150 and the invoice's own net amount of 1000, not the 250 of the row.
TEST_P(Pickers, APickLeavesTheWholeScheduleRowInTheBuffer) {
    invoice(1, "INV1", "1000");
    schedule("S1", 1, 2, "250");
    header({.sys = 2, .trno = "PAY", .trans = 14, .net = "100"});
    allocation("PAY", "S1", 1, 2, "100");
    auto answer = std::make_shared<Answer>();
    headless::Ui ui;
    open(ui, debko::Select_ARInvoicetoPay, {}, answer);
    ASSERT_EQ(ui.rows("?LIST").size(), 2u);
    // This picker shows no such column, yet the amount is expected in the buffer below: a pick has
    // to load the whole row, not just what the list displays.
    EXPECT_EQ(column_of(ui, "Invoice Amount"), -1);
    ui.pick_row("?LIST", 2);
    ui.press("?SELECT");
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(answer->response, suite::RequestCompleted);
    EXPECT_EQ(answer->row.No_, 2);
    EXPECT_EQ(answer->row.SiteID.str(), "S1");
    EXPECT_EQ(answer->row.NetAmt.value(), rt::Decimal(1000));
    EXPECT_EQ(answer->row.Discrepancy.value(), rt::Decimal(150));
    EXPECT_EQ(answer->row.TRNo.str(), "INV1");
    auto left = std::make_shared<Answer>();
    headless::Ui exit;
    open(exit, debko::Select_ARInvoicetoPay, {}, left);
    exit.press("?EXIT");
    // Leaving without a pick must be reported as cancelled, so that the caller does not use the
    // buffer.
    EXPECT_EQ(left->response, suite::RequestCancelled);
}

// The first press sorts upwards by the chosen column, and a second press on the same column turns
// the order round. Choosing another column starts upwards again.
TEST_P(Pickers, SortTheRowsByTheChosenColumn) {
    invoice(1, "INV1", "30");
    schedule("S1", 1, 2, "10");
    invoice(2, "INV2", "20");
    headless::Ui ui;
    open(ui, debko::Select_ARInvoicetoPayMovt2_LS);
    ui.choose("?SORTLIST", "Discrepancy");
    ui.press("?SORTBUTTON");
    EXPECT_THAT(column(ui, "?LIST", column_of(ui, "Discrepancy")), ElementsAre("10.00", "20.00", "30.00"));
    ui.choose("?SORTLIST", "Sch. No");
    ui.press("?SORTBUTTON");
    EXPECT_THAT(column(ui, "?LIST", column_of(ui, "Sch. No")), ElementsAre("1", "1", "2"));
    ui.press("?SORTBUTTON");
    EXPECT_THAT(column(ui, "?LIST", column_of(ui, "Sch. No")), ElementsAre("2", "1", "1"));
    ui.press("?EXIT");
}

TEST_P(Pickers, AQuoteInACodeStaysPartOfTheValue) {
    customer("O'K", "Quoted");
    invoice(1, "Q1", "10", {.customer = "O'K"});
    // This customer's code begins with O'K and goes on with text that would read as part of a
    // condition. If the quote ended the value, the query would fail or could match the wrong rows;
    // the expected result is Q1 alone.
    invoice(2, "Q2", "10", {.customer = "O'K' OR 'X"});
    headless::Ui ui;
    open(ui, debko::Select_ARInvoicetoPay, {.customer = "O'K"});
    EXPECT_EQ(ui.control("?Loc:Customer").value, "O'K ( Quoted )");
    EXPECT_THAT(invoices(ui), ElementsAre("Q1"));
    ui.press("?EXIT");
}

// INV3 is added while the first picker is open, and the reload must not bring it in. The second
// picker does answer the event, and it lists invoices that PAY allocates, so INV3 appears there
// once it has an allocation and the reload has been sent.
TEST_P(Pickers, IgnoreTheReloadFromOutsideWhichTheUnpaidInstalmentPickerTakes) {
    invoice(1, "INV1", "100");
    header({.sys = 2, .trno = "PAY", .trans = 14, .net = "100"});
    allocation("PAY", "S1", 1, 1, "10");
    headless::Ui ui;
    open(ui, debko::Select_ARInvoicetoPay);
    invoice(3, "INV3", "100");
    ui.post_from_outside(rt::event::OutsideReload);
    EXPECT_THAT(invoices(ui), ElementsAre("INV1"));
    ui.press("?EXIT");
    headless::Ui unpaid;
    open(unpaid, debko::SelectVAR_UnpaidInvoice2);
    EXPECT_THAT(column(unpaid, "?LIST", 2), ElementsAre("INV1"));
    allocation("PAY", "S1", 3, 1, "10");
    unpaid.post_from_outside(rt::event::OutsideReload);
    EXPECT_THAT(column(unpaid, "?LIST", 2), ElementsAre("INV1", "INV3"));
    unpaid.press("?EXIT");
}

// Of the three allocated invoices one qualifies: OTHER-ENTITY is paid by PAY but belongs to entity
// B, and OTHER-PMT is allocated by PAY2 instead.
TEST_P(Pickers, TheUnpaidInstalmentPickerListsWhatThePaymentAllocates) {
    invoice(1, "INV1", "100");
    invoice(2, "OTHER-ENTITY", "100", {.entity = "B"});
    invoice(3, "OTHER-PMT", "100");
    header({.sys = 4, .trno = "PAY", .trans = 14, .net = "100"});
    header({.sys = 5, .trno = "PAY2", .trans = 14, .net = "100"});
    allocation("PAY", "S1", 1, 1, "30");
    allocation("PAY", "S1", 2, 1, "30");
    allocation("PAY2", "S1", 3, 1, "30");
    auto answer = std::make_shared<Answer>();
    headless::Ui ui;
    open(ui, debko::SelectVAR_UnpaidInvoice2);
    EXPECT_EQ(ui.caption(), "Browse Records...");
    EXPECT_EQ(ui.control("?Loc:Customer").value, "Acme");
    ASSERT_EQ(ui.control("?LIST").columns.size(), 10u);
    EXPECT_EQ(ui.control("?LIST").columns[9].header, "Amount in payment currency ( USD )");
    ASSERT_EQ(ui.rows("?LIST").size(), 1u);
    EXPECT_EQ(trimmed(ui.rows("?LIST")[0][2]), "INV1");
    // Still open is 100 - 30 = 70, and beside it stands the 30 that this payment allocates.
    EXPECT_EQ(trimmed(ui.rows("?LIST")[0][8]), "70.00");
    EXPECT_EQ(trimmed(ui.rows("?LIST")[0][9]), "30.00");
    ui.press("?EXIT");
}

// A caller that is viewing gets a cancelled response and its chooser is not run. Callers that
// change or insert get the chooser's own response.
TEST_P(Pickers, TheRunHookGivesAViewingCallerNothing) {
    // These are static because the chooser is a plain function pointer, and a lambda converts to
    // one only when it captures nothing. They outlive a single run, so they are reset before use
    // on each engine.
    static std::atomic<int> opened{0};
    static std::atomic<int> request{0};
    opened = 0;
    Procedure chooser = [] {
        ++opened;
        request = suite::GLOBALREQUEST();
        suite::GLOBALRESPONSE() = suite::RequestCompleted;
    };
    struct Case {
        rt::BYTE caller;
        rt::BYTE answer;
        // Counts the calls since the start of the test, not per case, so it goes 0, 1, 2 and
        // depends on the order of the cases.
        int opened;
    };
    for (const Case& c : {Case{suite::ViewRecord, suite::RequestCancelled, 0},
                          Case{suite::ChangeRecord, suite::RequestCompleted, 1},
                          Case{suite::InsertRecord, suite::RequestCompleted, 2}}) {
        std::atomic<int> answer{0};
        headless::Ui ui;
        start(ui, [&answer, c, chooser] { answer = debko::run_invoice_chooser(c.caller, chooser); });
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(opened, c.opened);
    }
    // The hook sets the request itself: the last caller was inserting, yet the chooser saw a
    // select request.
    EXPECT_EQ(request, suite::SelectRecord);
}

TEST_P(Pickers, AreExportedUnderTheirDecoratedNames) {
    for (const char* name :
         {"SELECT_ARINVOICETOPAY@F", "SELECT_ARINVOICETOPAYMOVTENTITY_LS@F", "IC_OR_NO@F", "LS_IC_OR_NO@F",
          "IC_OR_NOMOVT_LS@F", "SELECTVAR_UNPAIDINVOICE2@F", "TARPMTSCH@F"}) {
        SCOPED_TRACE(name);
        EXPECT_NE(suite::find_export(name), nullptr);
    }
    invoice(1, "INV1", "100");
    // The lookup ignores case, as the names in the loop above are in capitals.
    const suite::ExportedProcedure* picker = suite::find_export("select_arinvoicetopayentity@f");
    ASSERT_NE(picker, nullptr);
    headless::Ui ui;
    // Calls the picker through the table entry, which shows that the entry leads to a working
    // procedure and not just to a name.
    open(ui, [] { suite::find_export("SELECT_ARINVOICETOPAYENTITY@F")->call(); });
    EXPECT_THAT(invoices(ui), ElementsAre("INV1"));
    ui.press("?EXIT");
}

DEBKO_INSTANTIATE_ENGINES(Pickers);

}  // namespace
