// Approving an invoice from its three places: the form's own approval when a
// new invoice is saved with "Immediate Approve", the form's Approve button
// and the list's "&Approve", each on the same invoice; what each refuses and
// in which words. Then what the save does besides (the approver list the
// database builds, a failed build keeping the form open) and the lines
// list's buttons with the rebuild of the approvers after a line change.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "debko/dict/procedures.h"
#include "debko/dict/tables.h"
#include "runtime/date.h"
#include "runtime/event.h"
#include "runtime/message.h"
#include "suite/dbproc/objects.h"
#include "suite/dbproc/registry.h"
#include "suite/request.h"
#include "support/db_fixture.h"
#include "support/headless_ui.h"
#include "support/invoice_fixture.h"

namespace {

using invoice_test::InvoiceRow;

// Amounts go in as text, so that 0.0098 is parsed as a decimal and does not pass through a binary
// double first. The comparisons below turn on differences of that size.
rt::Value dec(std::string_view s) {
    return rt::Value::from_decimal(rt::Decimal::parse(s).value());
}

// The tests compare message().text as a whole, so the bar in the middle counts as part of the
// expected words.
constexpr const char* kScheduled = "Access denied !|Amount is not fully scheduled.";

// What each case adds to an invoice of one line before it is approved.
struct Arrange {
    std::string net;           // the line's net amount; "" keeps it
    // The form caller presses the line's own Delete for this and confirms it; the others delete
    // the rows by SQL.
    bool no_lines = false;     // the line removed
    bool zero_qty = false;     // a second line without quantity
    // arrange looks at the first character to see whether there is an advance, so this may be
    // empty but not null.
    const char* advance = "";  // a deduction line of -100 and what is allocated to it
    bool provisional = false;  // the number ":12"
};

// Fixture for an invoice type SI that needs approval. SetUp ties the type to the approval set
// 'SET', each test adds the bands and approvers it wants, and the helpers bring an invoice to the
// point where one press approves or refuses it. ANN is the approver whose row the callers try to
// approve; BOB is somebody else.
class FormApproval : public invoice_test::InvoiceTest {
  protected:
    void SetUp() override {
        InvoiceTest::SetUp();
        // Every item sells at 50 in the unit it is stocked in, so a line of quantity 2 comes to
        // 100.00 and one of 3 to 150.00 without a price being typed.
        sql("UPDATE DBA.INITEM SET SalesUnit = Inventory_Unit, SalesPrice = 50, SalesCurrencyID = 'USD'");
        // The approver build starts from this link between type and set; the test of a type
        // without approvers blanks it again.
        sql("UPDATE DBA.RPTRTYPE SET AppSetID = 'SET' WHERE TrType = 'SI'");
        sql("INSERT INTO DBA.QZAPPROVALSET (AppSetID, Description) VALUES ('SET', 'Invoices')");
        // New invoices thus open with Immediate Approve switched on, and a test that presses the
        // box turns it off.
        context_->ARImmediateApprove = 1;
    }
    void TearDown() override {
        // One test puts a failing procedure under this name in the registry, which outlives the
        // fixture. Registering the real one here restores it even when that test stopped at an
        // ASSERT.
        suite::dbproc::register_RPCreate_RPTransHdr_Approval();
        InvoiceTest::TearDown();
    }

    // The set's one band with its approvers {login, group}, in order.
    static void band(std::vector<std::pair<const char*, int>> who, int sequential = 0, int group = 0,
                     long pk = 1, const char* from = "0") {
        // The row's key comes from the caller, so a test with two bands passes a second pk and a
        // higher start: 1 from 0 and 2 from 150. Repeating a call with the default pk needs the
        // table emptied before.
        sql("INSERT INTO DBA.QZAPPROVALSETDTL (PK_, AppSetID, AmountFrom, Sequential, Partial, Minimal, "
            "Group_) "
            "VALUES (?, 'SET', ?, ?, 0, 0, ?)",
            {pk, dec(from), sequential, group});
        // Approvers are numbered from 1 in the order given, so {BOB, ANN} makes BOB approver 1 and
        // ANN approver 2. The sequential cases depend on this order.
        int no = 0;
        for (auto [login, g] : who)
            sql("INSERT INTO DBA.QZAPPROVALSETUSER (DetailPK, ApproverNo, LoginID, GroupNo) VALUES (?, ?, ?, "
                "?)",
                {pk, ++no, login, g});
    }
    // Runs the procedure directly for invoices written by SQL, which have not been through a save
    // that would build their approvers. The lookup happens at each call, so whatever is registered
    // under the name at that moment is what runs.
    static void build_approvers(long sys) {
        const auto* build = suite::dbproc::find("RPCreate_RPTransHdr_Approval");
        // A failed ASSERT leaves just this helper; the calling test goes on after it.
        ASSERT_NE(build, nullptr);
        std::vector<rt::Value> args{rt::Value("HQ"), rt::Value::from_int(sys), rt::Value("SI"),
                                    rt::Value(0.0)};
        (*build)(conn(), args);
    }
    // An insert form stores its header as soon as it opens, so the highest Sys belongs to the
    // invoice being entered, even before OK. In quick entry this must be read before the save,
    // since afterwards it gives the next header.
    static long newest() { return count("SELECT MAX(Sys) FROM DBA.RPTRANSHDR"); }
    static void schedule(long sys, const char* offset) {
        // The amount is taken from the header's NetAmt at the time of the call: a net of 100 with
        // the offset "0.004" schedules 100.004. It therefore has to run after the last change to
        // the lines. If the header is not found, nothing is inserted.
        sql("INSERT INTO DBA.RPPMTSCH (SiteID, Sys, No_, DueDate, Amount) SELECT SiteID, Sys, 1, ?, NetAmt + "
            "? "
            "FROM DBA.RPTRANSHDR WHERE SiteID = 'HQ' AND Sys = ?",
            {day(2024, 4, 15), dec(offset), sys});
    }
    static long approved_row(const char* login) {
        // Looks the row up by login alone, so the table should hold one invoice's approvers when
        // this is asked.
        return count("SELECT Approved FROM DBA.RPTRHDRAPPROVAL WHERE ApproverID = ?", {login});
    }
    // Every open message answered Ok; a question is a failure here.
    static void answer_all(headless::Ui& ui) {
        // The limit of ten ends the loop when a message comes back after each answer; the test
        // then fails on its own checks and does not hang.
        for (int n = 0; n < 10 && ui.has_message(); ++n) {
            const auto& b = ui.message().buttons;
            if (std::find(b.begin(), b.end(), "Ok") == b.end()) {
                // ADD_FAILURE records the question and carries on, and the No below clears it, so
                // the later steps still run. The text has to be read before the answer, while the
                // message is open.
                ADD_FAILURE() << "unexpected question: " << ui.message().text;
                ui.answer(rt::Button::No);
            } else {
                ui.answer(rt::Button::Ok);
            }
        }
    }
    // A new invoice of C001 with one trailer line entered through the line form.
    void new_invoice_with_line(headless::Ui& ui, const char* qty = "2", const char* price = "") {
        // With the default arguments the line has quantity 2 at the item's own price of 50. The
        // invoice form is left open and unsaved, so that the caller can add a schedule or
        // approvals before pressing OK.
        open(ui, suite::InsertRecord);
        ui.type("?RPT:CUSTID", "C001");
        answer_all(ui);
        enter_line(ui, "SRV-INSTALL", qty, price);
    }
    // The line form asks once; the frame deletes without asking again.
    static void confirm_delete(headless::Ui& ui) {
        ASSERT_TRUE(ui.has_message());
        EXPECT_EQ(ui.message().text, "Are you sure you want to delete the highlighted record?");
        ui.answer(rt::Button::Yes);
        // gtest evaluates what follows << when the check fails, so the text is read just when
        // there is a message to read.
        EXPECT_FALSE(ui.has_message()) << ui.message().text;
        answer_all(ui);
    }
    // In quick entry the line form stays open for the next line until Cancel.
    static void enter_line(headless::Ui& ui, const char* item, const char* qty, const char* price,
                           bool quick = false) {
        // A disabled Insert button would make each following step fail for a reason hard to see,
        // so it is ruled out first.
        ASSERT_FALSE(ui.control("?INSERT").disabled);
        ui.press("?INSERT");
        ASSERT_TRUE(ui.type("?RPT4:ItemID", item));
        answer_all(ui);
        ASSERT_TRUE(ui.type("?RPT4:QT", qty));
        // An empty price types nothing and leaves the price that came with the item. A given one
        // is typed after item and quantity, so that it has the last word.
        if (*price) {
            ASSERT_TRUE(ui.type("?RPT4:UnitPrice", price));
        }
        answer_all(ui);
        ASSERT_TRUE(ui.press("?OK"));
        answer_all(ui);
        if (quick) {
            ASSERT_TRUE(ui.press("?Cancel"));
            answer_all(ui);
        }
        // The caption belongs to the invoice form, so this proves the line was accepted and its
        // form closed. When the line is refused, the text names the field where the line form
        // stopped.
        ASSERT_EQ(ui.caption(), "Invoice - Record Will Be Added")
            << "the line form stays at " << ui.focused();
    }
    // Through the form the amounts come from the line form; what changes no
    // header total is written here for every caller.
    static void arrange(long sys, const Arrange& a, bool through_form) {
        // Skipped for the form, where the net amount has already been typed as the price and has
        // passed through the form's own totals.
        if (!a.net.empty() && !through_form)
            sql("UPDATE DBA.RPTRANSDTL SET NetAmt = ?, Taxable = ? WHERE SiteID = 'HQ' AND Sys = ? AND "
                "LineNo = 1",
                {dec(a.net), dec(a.net), rt::Value::from_int(sys)});
        if (a.zero_qty)
            sql("INSERT INTO DBA.RPTRANSDTL (SiteID, Sys, LineNo, TransCode, ItemID, QT, UnitID, UnitPrice, "
                "GrossAmt, Taxable, TaxAmt, NetAmt, LineType) VALUES ('HQ', ?, 2, 3, 'SRV-INSTALL', 0, 'HR', "
                "0, 0, "
                "0, 0, 0, 'T')",
                {rt::Value::from_int(sys)});
        // The number 3 leaves 2 free for the line without quantity, so both can be arranged on one
        // invoice.
        if (*a.advance) {
            sql("INSERT INTO DBA.RPTRANSDTL (SiteID, Sys, LineNo, TransCode, ItemID, QT, UnitID, UnitPrice, "
                "GrossAmt, Taxable, TaxAmt, NetAmt, LineType) VALUES ('HQ', ?, 3, 3, 'SRV-ADV', 1, 'LOT', "
                "-100, -100, -100, 0, -100, 'T')",
                {rt::Value::from_int(sys)});
            // The keys are copied from the deduction line inserted just above, so the order of the
            // two statements matters. The allocated amount is positive against a line of -100: 100
            // covers it in full, while 60 leaves 40 open.
            sql("INSERT INTO DBA.RPADVALLOCATION (SiteID, Sys, LineNo, AdvTrNo, AdvLineNo, Amount, "
                "JournalNo, No_) "
                "SELECT SiteID, Sys, LineNo, 'ADV1', 1, ?, '', 1 FROM DBA.RPTRANSDTL WHERE SiteID = 'HQ' AND "
                "Sys = ? "
                "AND ItemID = 'SRV-ADV'",
                {dec(a.advance), rt::Value::from_int(sys)});
        }
        // The leading colon is the shape that the button and the list refuse with kNumber.
        if (a.provisional)
            sql("UPDATE DBA.RPTRANSHDR SET TrNo = ':12' WHERE SiteID = 'HQ' AND Sys = ?",
                {rt::Value::from_int(sys)});
    }
};

// Form types a new invoice and lets its save approve it. Button and List start from an invoice
// written by SQL and press Approve on it.
enum class Caller { Form, Button, List };

// One situation with the outcome expected from each caller. The loop runs it up to three times,
// from emptied tables each time, so the cases do not depend on their order.
struct CallerCase {
    const char* name;
    Arrange arrange;
    const char* offset;  // the schedule is the net amount plus this; nullptr: none
    std::vector<std::pair<const char*, int>> approvers;
    // With sequential 1, group decides whose turn is checked: at 0 an earlier approver blocks ANN,
    // at 1 an earlier group does.
    int sequential, group;
    // The refusal each caller shows; "" approves; nullptr: the caller cannot meet the case.
    const char *form, *button, *list;
    // Written to the configuration in each pass, also when empty, so that the value of one case
    // does not reach the next.
    const char* opening_type = "";  // TRVOS_InvoiceType
};

// Each case is arranged afresh for each caller, one press is made, and then both the message and
// ANN's row are checked. The row shows that a refusal really approved nothing and that silence
// really was an approval.
TEST_P(FormApproval, TheThreeCallersApproveByTheirOwnRules) {
    const std::vector<std::pair<const char*, int>> ann = {{"ANN", 1}};
    const char* kEmpty = "Access denied !|Transaction detail is empty.";
    const char* kQty = "Access denied !|One or more item(s) has no quantity.";
    const char* kAdvance = "Access denied !|One or more advance item is not fully allocated.";
    const char* kUser = "Access denied !|Another user must approve first.";
    const char* kGroup = "Access denied !|Another group must approve first.";
    const char* kNumber = "Cannot approve document with malformed transaction number (:nnn...).";
    // The first three cases tell two ways of comparing apart. An excess of 0.004 passes everywhere
    // and 0.005 nowhere. With 99.9951 against 99.9951 + 0.0098 = 100.0049, both sides round to
    // 100.00: the list approves, while the form and the button refuse the difference of 0.0098. A
    // change that makes the three callers share one comparison would break this case.
    const CallerCase cases[] = {
        {"scheduled to 0.004 more", {.net = "100"}, "0.004", ann, 0, 0, "", "", ""},
        {"scheduled 0.005 more", {.net = "100"}, "0.005", ann, 0, 0, kScheduled, kScheduled, kScheduled},
        {"equal at the cent, 0.0098 apart",
         {.net = "99.9951"},
         "0.0098",
         ann,
         0,
         0,
         kScheduled,
         kScheduled,
         ""},
        {"no schedule", {}, nullptr, ann, 0, 0, kScheduled, kScheduled, kScheduled},
        {"a provisional number", {.provisional = true}, "0", ann, 0, 0, nullptr, kNumber, kNumber},
        {"no lines", {.no_lines = true}, "0", ann, 0, 0, kEmpty, kEmpty, kEmpty},
        {"no lines, the opening type", {.no_lines = true}, "0", ann, 0, 0, kEmpty, "", "", "SI"},
        {"a line without quantity", {.zero_qty = true}, "0", ann, 0, 0, kQty, kQty, kQty},
        // The form's own approval asks the same question; its line form wants an order for an advance.
        {"an advance of -100 allocated 100", {.advance = "100"}, "0", ann, 0, 0, nullptr, "", ""},
        {"an advance of -100 allocated 60", {.advance = "60"}, "0", ann, 0, 0, nullptr, kAdvance, kAdvance},
        {"approver 2 before 1", {}, "0", {{"BOB", 1}, {"ANN", 1}}, 1, 0, kUser, kUser, kUser},
        {"group 2 before group 1", {}, "0", {{"BOB", 1}, {"ANN", 2}}, 1, 1, kGroup, kGroup, kGroup},
    };
    context_->ARPicturePrice = 4;  // the form's line takes a price of four decimals
    for (const auto& c : cases) {
        for (Caller caller : {Caller::Form, Caller::Button, Caller::List}) {
            const char* expected = caller == Caller::Form     ? c.form
                                   : caller == Caller::Button ? c.button
                                                              : c.list;
            // A null expectation skips the caller and has to be sorted out before *expected is
            // read further down; an empty one means that the approval should succeed.
            if (!expected) continue;
            const char* who = caller == Caller::Form ? "form" : caller == Caller::Button ? "button" : "list";
            SCOPED_TRACE(std::string(c.name) + " / " + who);
            // Dependent rows go before the rows they refer to and the invoice header goes last.
            // Emptying the band table also lets band use its default pk again.
            for (const char* t : {"RPPMTSCH", "RPADVALLOCATION", "RPTRHDRAPPROVAL", "QZAPPROVALSETUSER",
                                  "QZAPPROVALSETDTL", "RPTRANSDTL", "RPTRANSHDR"})
                sql(std::string("DELETE FROM DBA.") + t);
            config("TRVOS_InvoiceType", c.opening_type);
            band(c.approvers, c.sequential, c.group);
            // ANN's position counted from 1, which is the row to pick in the approver list: {BOB,
            // ANN} gives 2.
            int row = 0;
            for (size_t k = 0; k < c.approvers.size(); ++k)
                if (std::string_view(c.approvers[k].first) == "ANN") row = static_cast<int>(k) + 1;
            headless::Ui ui;
            if (caller == Caller::Form) {
                Arrange a = c.arrange;
                if (a.net.empty())
                    new_invoice_with_line(ui);
                else
                    new_invoice_with_line(ui, "1", a.net.c_str());
                // Read while the form is still open; schedule and arrange need the key of the
                // header it has stored.
                long sys = newest();
                if (a.no_lines) {
                    // The line leaves through the form's own button, and the count proves that the
                    // table is empty before OK is pressed.
                    ui.pick_row("?LIST", 1);
                    ui.press("?DELETE");
                    confirm_delete(ui);
                    ASSERT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRANSDTL"), 0);
                } else {
                    arrange(sys, a, true);
                }
                // Placed after the lines are settled, because the scheduled amount is worked out
                // from the header's net amount.
                if (c.offset) schedule(sys, c.offset);
                // This one press saves the invoice, builds its approvers and tries the approval,
                // so the refusal looked for below comes out of the save.
                ui.press("?OK");
            } else {
                long sys = add_invoice({});
                add_line("HQ", sys, 1);
                if (c.arrange.no_lines) sql("DELETE FROM DBA.RPTRANSDTL");
                arrange(sys, c.arrange, false);
                // Follows arrange because the amount decides which band applies, and comes before
                // the form opens so that the approver list has rows to show.
                build_approvers(sys);
                if (c.offset) schedule(sys, c.offset);
                if (caller == Caller::Button) {
                    open(ui, suite::ChangeRecord, sys);
                    answer_all(ui);
                    // The approvers are on the sixth tab, and the button acts on the row picked
                    // there.
                    ui.tab("?SHEET1", 6);
                    ui.pick_row("?LIST:2", row);
                    // An enabled button shows that the refusal comes from the check behind the
                    // press and not from a greyed control.
                    ASSERT_FALSE(ui.control("?APPROVE").disabled);
                } else {
                    // The table holds this one invoice, so the list needs no row picked before
                    // Approve.
                    start(ui, [] { debko::TARInvoice(); });
                    ASSERT_FALSE(ui.control("?APPROVE").disabled);
                }
                ui.press("?APPROVE");
            }
            if (*expected) {
                ASSERT_TRUE(ui.has_message());
                EXPECT_EQ(ui.message().text, expected);
                ui.answer(rt::Button::Ok);
            } else {
                EXPECT_FALSE(ui.has_message()) << ui.message().text;
            }
            answer_all(ui);
            // A refused approval must leave the row at 0, whatever the message said.
            EXPECT_EQ(approved_row("ANN"), *expected ? 0 : 1);
            if (caller == Caller::Form) {
                EXPECT_TRUE(ui.finished()) << "a refusal still saves the invoice";
                // The number beginning with SI shows that the invoice went through the whole save
                // although its approval was refused.
                EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRANSHDR WHERE TrNo LIKE 'SI%'"), 1);
            } else {
                ui.press(caller == Caller::Button ? "?Cancel" : "?EXIT");
            }
        }
    }
}

// The login's row was given to another approver after the form showed it.
TEST_P(FormApproval, TheButtonWantsTheRowItShowed) {
    band({{"ANN", 1}});
    long sys = add_invoice({});
    add_line("HQ", sys, 1);
    build_approvers(sys);
    // The invoice is fully scheduled and ANN is its sole approver, so nothing but the changed row
    // can stop the approval.
    schedule(sys, "0");
    headless::Ui ui;
    open(ui, suite::ChangeRecord, sys);
    answer_all(ui);
    ui.tab("?SHEET1", 6);
    ui.pick_row("?LIST:2", 1);
    // Has to happen after the row is picked: the form goes on showing ANN while the table already
    // says BOB.
    sql("UPDATE DBA.RPTRHDRAPPROVAL SET ApproverID = 'BOB'");
    ui.press("?APPROVE");
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().text, "Approval list changed, Please approve again!");
    ui.answer(rt::Button::Ok);
    // BOB must not end up approved by a press that was meant for ANN's row.
    EXPECT_EQ(approved_row("BOB"), 0);
    ui.press("?Cancel");
}

TEST_P(FormApproval, WithoutImmediateApproveTheSaveBuildsTheApproversOnly) {
    band({{"ANN", 1}, {"BOB", 1}});
    headless::Ui ui;
    new_invoice_with_line(ui);
    // Fully scheduled, so the invoice could be approved; that it stays unapproved is then due to
    // the switch alone.
    schedule(newest(), "0");
    ui.press("?LOC:IMMEDIATEAPPROVE");
    ui.press("?OK");
    EXPECT_FALSE(ui.has_message()) << ui.message().text;
    EXPECT_TRUE(ui.finished());
    // Ordered by ApproverNo, the first row is ANN's; the count that follows covers BOB's.
    EXPECT_EQ(
        text("SELECT ApproverID || '/' || CAST(Approved AS VARCHAR(2)) FROM DBA.RPTRHDRAPPROVAL ORDER BY "
             "ApproverNo"),
        "ANN/0");
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRHDRAPPROVAL"), 2);
    EXPECT_EQ(count("SELECT Approved FROM DBA.RPTRANSHDR"), 0);
}

// Quick entry: the saved invoice is stored whole with its line, remark and
// approval; the form stays open on a new header that shows nothing of it,
// and that invoice is entered and saved on its own.
TEST_P(FormApproval, QuickEntryStoresTheInvoiceAndStartsTheNextOneEmpty) {
    config("AR_QuickForm3", "1");
    band({{"ANN", 1}});
    headless::Ui ui;
    open(ui, suite::InsertRecord);
    ui.type("?RPT:CUSTID", "C001");
    answer_all(ui);
    enter_line(ui, "SRV-INSTALL", "2", "", true);
    // Kept before the save, because afterwards newest() returns the header primed for the next
    // invoice.
    long first = newest();
    ui.type("?RPT:TRMANUALREF", "PO FIRST");
    ui.tab("?SHEET1", 5);
    ui.press("?INSERT:2");
    ASSERT_TRUE(ui.type("?QZAR:Remarks", "first remark"));
    // This OK closes the remark's form; the invoice's own OK comes after the schedule is written.
    ui.press("?OK");
    answer_all(ui);
    schedule(first, "0");
    ui.press("?OK");
    EXPECT_FALSE(ui.has_message()) << ui.message().text;
    answer_all(ui);
    ASSERT_FALSE(ui.finished());
    EXPECT_EQ(ui.caption(), "Invoice - Record Will Be Added");

    // In SQL a null in a || chain makes the whole text null, so this comparison also fails when
    // one of the four columns was not stored.
    EXPECT_EQ(
        text("SELECT TrNo || '|' || CustID || '|' || TrManualRef || '|' || CAST(Approved AS VARCHAR(2)) "
             "FROM DBA.RPTRANSHDR WHERE Sys = ?",
             {first}),
        "SI00001|C001|PO FIRST|1");
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRANSDTL WHERE Sys = ?", {first}), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.QZADDITIONALREMARKS WHERE Sys = ?", {first}), 1);
    EXPECT_EQ(approved_row("ANN"), 1);

    // The save has already stored a header for the next invoice, and its Sys has to be higher than
    // the first one's.
    long next = newest();
    EXPECT_GT(next, first) << "the next header is numbered already";
    // A value left over from the first invoice would be saved into the second without anybody
    // typing it.
    for (const char* use :
         {"?RPT:CUSTID", "?RPT:TRMANUALREF", "?RPT:TRNO", "?RPT:ORDERNO", "?RPT:TAXINVOICENO", "?EFDESC1_"})
        EXPECT_EQ(ui.control(use).value, "") << use;
    EXPECT_EQ(ui.control("?STANDARD_").value, "0");
    EXPECT_FALSE(ui.control("?STANDARD_").disabled);
    for (const char* use : {"?RPT:ORDERNO", "?RPT:PROJECTID", "?RPT:TAXPMT", "?TAXNOGROUP1", "?VOIDTAXNO",
                            "?REMOVETAXNO", "?TAXCANCEL:PROMPT"})
        EXPECT_TRUE(ui.control(use).hidden) << use;
    EXPECT_FALSE(ui.control("?RPT:TAXINVOICENO").hidden);
    for (const char* list : {"?LIST", "?LIST:2", "?LIST:3"}) EXPECT_TRUE(ui.rows(list).empty()) << list;
    EXPECT_TRUE(ui.control("?APPROVE").disabled);
    EXPECT_FALSE(ui.control("?RPT:TRDATE").value.empty()) << "dated as a new invoice is";

    // The next invoice: its type chosen again, the customer as newly typed, its own line.
    ASSERT_TRUE(ui.choose("?LOC:TRTYPE", "Sales Invoice"));
    answer_all(ui);
    ui.type("?RPT:CUSTID", "C001");
    answer_all(ui);
    enter_line(ui, "SRV-INSTALL", "3", "", true);
    schedule(next, "0");
    ui.press("?OK");
    EXPECT_FALSE(ui.has_message()) << ui.message().text;
    answer_all(ui);
    // The first invoice, the second and the header primed after it make three.
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRANSHDR"), 3)
        << "saved, and the third primed; at " << ui.focused();
    ui.press("?Cancel");
    answer_all(ui);
    EXPECT_TRUE(ui.finished());
    // TrManualRef was not typed this time, so COALESCE turns a possible null into an empty text;
    // "PO FIRST" here would mean that the first invoice leaked into the second.
    EXPECT_EQ(text("SELECT TrNo || '|' || CustID || '|' || COALESCE(TrManualRef, '') FROM DBA.RPTRANSHDR "
                   "WHERE Sys = ?",
                   {next}),
              "SI00002|C001|");
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRANSDTL WHERE Sys = ?", {next}), 1);
    // The first invoice still has its one line, so the second one's line was not added to it.
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRANSDTL WHERE Sys = ?", {first}), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.QZADDITIONALREMARKS WHERE Sys = ?", {next}), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRANSHDR"), 2) << "Cancel took the third primed header away";
}

// The database approves a document whose type names no approvers.
TEST_P(FormApproval, ATypeWithoutApproversIsApprovedByTheFirstSave) {
    sql("UPDATE DBA.RPTRTYPE SET AppSetID = '' WHERE TrType = 'SI'");
    long sys = add_invoice({});
    add_line("HQ", sys, 1);
    headless::Ui ui;
    open(ui, suite::ChangeRecord, sys);
    answer_all(ui);
    // Nothing is typed and no schedule is written, yet this save approves: without approvers the
    // full schedule is not asked for.
    ui.press("?OK");
    EXPECT_FALSE(ui.has_message()) << ui.message().text;
    EXPECT_TRUE(ui.finished());
    EXPECT_EQ(count("SELECT Approved FROM DBA.RPTRANSHDR"), 1);
    // The approval stands in the header alone, with no approver row behind it.
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRHDRAPPROVAL"), 0);
}

TEST_P(FormApproval, AFailedApproverBuildKeepsTheFormOpenWithNothingSaved) {
    band({{"ANN", 1}});
    long sys = add_invoice({.no = "SI00007"});
    add_line("HQ", sys, 1);
    // The replacement first changes the header and then refuses, so a save that kept part of its
    // work would leave 'half done' behind. args[1] is the Sys, in the same order as
    // build_approvers passes it.
    suite::dbproc::define("RPCreate_RPTransHdr_Approval",
                          [](db::Connection& c, std::span<const rt::Value> args) -> suite::dbproc::Reply {
                              c.execute("UPDATE DBA.RPTRANSHDR SET TrManualRef = 'half done' WHERE Sys = ?",
                                        {args[1]});
                              throw suite::dbproc::Refusal("the approvers are locked");
                          });
    headless::Ui ui;
    open(ui, suite::ChangeRecord, sys);
    answer_all(ui);
    ui.type("?RPT:TRMANUALREF", "PO 12");
    ui.press("?OK");
    ASSERT_TRUE(ui.has_message());
    // Searched for and not compared whole, since the form may put words of its own around the
    // reason.
    EXPECT_NE(ui.message().text.find("the approvers are locked"), std::string::npos) << ui.message().text;
    ui.answer(rt::Button::Ok);
    EXPECT_FALSE(ui.finished());
    EXPECT_EQ(ui.caption(), "Invoice - Record Will Be Changed");
    // Both columns must be empty: neither the typed "PO 12", nor the procedure's 'half done', nor
    // the stamp of who changed the invoice may remain after the failure.
    EXPECT_EQ(text("SELECT COALESCE(TrManualRef, '') || '|' || COALESCE(Changed_by, '') FROM DBA.RPTRANSHDR"),
              "|");
    // The procedure works again: the same OK saves.
    suite::dbproc::register_RPCreate_RPTransHdr_Approval();
    // Nothing is typed again, so "PO 12" below also shows that the form kept the entry through the
    // failed save.
    ui.press("?OK");
    EXPECT_FALSE(ui.has_message()) << ui.message().text;
    EXPECT_TRUE(ui.finished());
    EXPECT_EQ(text("SELECT TrManualRef FROM DBA.RPTRANSHDR"), "PO 12");
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRHDRAPPROVAL"), 1);
}

// A changed line changes the amount, and with it the band and its approvers.
TEST_P(FormApproval, ALineChangeRebuildsTheApproversWhileNothingIsApproved) {
    context_->ROUNDINGPROTECTIONLIMIT = rt::DECIMAL<19, 4>(rt::Decimal(1));
    // The line form keeps the net amount by the item's tax.
    sql("INSERT INTO DBA.QZTAXTYPE (TaxType, Description, RoundStep) VALUES ('VAT', 'VAT', 0.01)");
    sql("INSERT INTO DBA.INTAXGROUP (ID, Description) VALUES ('VAT10', 'VAT')");
    sql("INSERT INTO DBA.INTAXDETAIL (TaxGroupID, TypeID, Rate) VALUES ('VAT10', 'VAT', 10)");
    // The line as added falls into ANN's band, as the ASSERT after the build confirms. The new
    // price lifts the amount into BOB's, which starts at 150.
    band({{"ANN", 1}}, 0, 0, 1, "0");
    band({{"BOB", 1}}, 0, 0, 2, "150");
    long sys = add_invoice({});
    add_line("HQ", sys, 1);
    build_approvers(sys);
    ASSERT_EQ(text("SELECT ApproverID FROM DBA.RPTRHDRAPPROVAL"), "ANN");
    headless::Ui ui;
    open(ui, suite::ChangeRecord, sys);
    answer_all(ui);
    ui.pick_row("?LIST", 1);
    ui.press("?CHANGE");
    ASSERT_TRUE(ui.type("?RPT4:UnitPrice", "100"));
    answer_all(ui);
    ASSERT_TRUE(ui.press("?OK"));
    answer_all(ui);
    ASSERT_EQ(ui.caption(), "Invoice - Record Will Be Changed") << "the line form stays at " << ui.focused();
    // The table is checked before the list on the form, so a failure tells whether the rebuild or
    // the display went wrong. The invoice itself has not been saved at this point.
    EXPECT_EQ(text("SELECT ApproverID FROM DBA.RPTRHDRAPPROVAL"), "BOB");
    ASSERT_EQ(ui.rows("?LIST:2").size(), 1u);
    EXPECT_EQ(ui.rows("?LIST:2")[0][3], "BOB");
    ui.press("?Cancel");
}

// The totals under the lines follow what the line form stored.
TEST_P(FormApproval, TheTotalsFollowALineEnteredOrChanged) {
    auto gross = [](const headless::Ui& ui) {
        // The control's text is padded on the left. For an all-blank value find_first_not_of
        // returns npos, and min cuts that down to the size, so substr gives an empty text and does
        // not throw.
        std::string v = ui.control("?VSUMRP:GROSSAMT").value;
        return v.substr(std::min(v.size(), v.find_first_not_of(' ')));
    };
    headless::Ui ui;
    new_invoice_with_line(ui);
    EXPECT_EQ(gross(ui), "100.00");
    ui.pick_row("?LIST", 1);
    ui.press("?CHANGE");
    ASSERT_TRUE(ui.type("?RPT4:QT", "3"));
    answer_all(ui);
    ASSERT_TRUE(ui.press("?OK"));
    answer_all(ui);
    ASSERT_EQ(ui.caption(), "Invoice - Record Will Be Added") << "the line form stays at " << ui.focused();
    // Three at 50 each; a total still at 100.00 would mean that it was not worked out again after
    // the change.
    EXPECT_EQ(gross(ui), "150.00");
    ui.press("?Cancel");
    answer_all(ui);
}

// Rows another user adds show once the form is told to reload from outside.
TEST_P(FormApproval, AReloadFromOutsideShowsTheRowsOthersAdded) {
    long sys = add_invoice({});
    headless::Ui ui;
    open(ui, suite::ChangeRecord, sys);
    answer_all(ui);
    // Starting from an empty list makes sure that the rows seen later arrived with the reload.
    ASSERT_TRUE(ui.rows("?LIST").empty());
    add_line("HQ", sys, 1);
    sql("INSERT INTO DBA.RPTRHDRAPPROVAL (SiteID, Sys, ApproverNo, GroupNo, ApproverID, Approved) VALUES "
        "('HQ', "
        "?, 1, 1, 'BOB', 0)",
        {sys});
    sql("INSERT INTO DBA.QZADDITIONALREMARKS (SiteID, Sys, App, Number, Remarks) VALUES ('HQ', ?, 'RP', 1, "
        "'Deliver to gate 2')",
        {sys});
    // Nothing is pressed or typed, so this event alone has to refill all three lists: lines,
    // approvers and remarks.
    ui.post_from_outside(rt::event::OutsideReload);
    EXPECT_EQ(ui.rows("?LIST").size(), 1u);
    ASSERT_EQ(ui.rows("?LIST:2").size(), 1u);
    EXPECT_EQ(ui.rows("?LIST:2")[0][3], "BOB");
    ASSERT_EQ(ui.rows("?LIST:3").size(), 1u);
    EXPECT_EQ(ui.rows("?LIST:3")[0][1], "Deliver to gate 2");
    ui.press("?Cancel");
}

// A changed code part gives the saved number again at the save, unless
// another invoice took that number meanwhile.
TEST_P(FormApproval, AChangedCodePartIsCheckedAgainAtTheSave) {
    config("AR_UseNewTaxNumbering", "0");
    band({{"ANN", 1}});
    // Both runs do the same up to the save; they differ in whether a second invoice holds the new
    // number by then.
    for (bool taken : {false, true}) {
        SCOPED_TRACE(taken ? "taken meanwhile" : "free");
        sql("DELETE FROM DBA.RPTRANSHDR");
        long sys = add_invoice(
            {.tax_date = rt::make_date(2024, 3, 15), .tax_no = "010.000-24.00000005", .coaid = 1});
        headless::Ui ui;
        open(ui, suite::ChangeRecord, sys);
        answer_all(ui);
        ui.tab("?SHEET1", 2);
        // The code 02 turns 010.000-24.00000005 into 020.000-24.00000005.
        ui.type("?TAXTRCODE_", "02");
        answer_all(ui);
        // Inserted after the code was typed and its messages were answered, so a check made while
        // typing cannot have seen it and the one at the save has to.
        if (taken) add_invoice({.no = "SI00007", .tax_no = "020.000-24.00000005"});
        ui.press("?OK");
        if (taken) {
            ASSERT_TRUE(ui.has_message());
            EXPECT_EQ(ui.message().text, "TaxInvoiceNo already exists");
            ui.answer(rt::Button::Ok);
        }
        answer_all(ui);
        // The form closes in both runs: a number already taken costs the new number and not the
        // save.
        EXPECT_TRUE(ui.finished());
        // When the number is taken the invoice keeps its old 010 number; when it is free it gets
        // the 020 one. COAID stays at 1 either way.
        EXPECT_EQ(
            text("SELECT TaxInvoiceNo || '|' || CAST(COAID AS VARCHAR(3)) FROM DBA.RPTRANSHDR WHERE Sys = ?",
                 {sys}),
            taken ? "010.000-24.00000005|1" : "020.000-24.00000005|1");
    }
}

TEST_P(FormApproval, TheLineButtonsRefuseWithTheirWords) {
    // The approvals are given by another user once the form is open.
    struct Case {
        const char* name;
        const char* button;
        std::function<void(long)> arrange;
        const char* message;
        const char* title;
        // When true, arrange runs after the form has opened, so the form still shows the invoice
        // as it was and the press itself has to find the change.
        bool meanwhile = false;
    };
    const Case cases[] = {
        {"insert after an approval", "?INSERT",
         [](long sys) {
             // One approver of two has approved, which is already enough to lock the lines
             // although ANN's row is still open.
             sql("INSERT INTO DBA.RPTRHDRAPPROVAL (SiteID, Sys, ApproverNo, GroupNo, ApproverID, Approved) "
                 "VALUES "
                 "('HQ', ?, 1, 1, 'BOB', 1), ('HQ', ?, 2, 1, 'ANN', 0)",
                 {sys, sys});
         },
         "Cannot insert detail to approved transaction.", "", true},
        {"delete after an approval", "?DELETE",
         [](long sys) {
             sql("INSERT INTO DBA.RPTRHDRAPPROVAL (SiteID, Sys, ApproverNo, GroupNo, ApproverID, Approved) "
                 "VALUES "
                 "('HQ', ?, 1, 1, 'BOB', 1), ('HQ', ?, 2, 1, 'ANN', 0)",
                 {sys, sys});
         },
         "Cannot delete detail from approved transaction.", "", true},
        {"delete a shipped line", "?DELETE", [](long) { sql("UPDATE DBA.RPTRANSDTL SET LineType = 'N'"); },
         "It cannot be deleted", "Warning"},
        {"delete a trailer line of an order", "?DELETE",
         [](long) { sql("UPDATE DBA.RPTRANSDTL SET OrderNo = 'SO-1', OrderLineNo = 1"); },
         "It cannot be deleted", "Warning"},
        {"delete an advance line whose journal is posted", "?DELETE",
         [](long sys) {
             // The allocation needs an advance to point to, so a second invoice ADV1 with its own
             // line is added. The allocation names journal JV01, and the GLTRHDR row marks that
             // journal as posted.
             add_line("HQ", add_invoice({.no = "ADV1"}), 1, "SRV-ADV");
             sql("INSERT INTO DBA.RPADVALLOCATION (SiteID, Sys, LineNo, AdvTrNo, AdvLineNo, Amount, "
                 "JournalNo, "
                 "No_) VALUES ('HQ', ?, 1, 'ADV1', 1, 10, 'JV01', 1)",
                 {sys});
             sql("INSERT INTO DBA.GLTRHDR (Sys, JournalNo, JournalType, PeriodID, EntityID, Posted) VALUES "
                 "(1, "
                 "'JV01', 'FX', 24, 'TRADING', 1)");
         },
         "Error : Cannot delete because realized forex journal has been posted", "Delete Allocation"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* t : {"GLTRHDR", "RPADVALLOCATION", "RPTRHDRAPPROVAL", "RPTRANSDTL", "RPTRANSHDR"})
            sql(std::string("DELETE FROM DBA.") + t);
        long sys = add_invoice({});
        add_line("HQ", sys, 1);
        if (!c.meanwhile) c.arrange(sys);
        headless::Ui ui;
        open(ui, suite::ChangeRecord, sys);
        answer_all(ui);
        if (c.meanwhile) c.arrange(sys);
        ui.pick_row("?LIST", 1);
        // The button has to be enabled, or the words tested below could not appear at all.
        ASSERT_FALSE(ui.control(c.button).disabled);
        ui.press(c.button);
        ASSERT_TRUE(ui.has_message());
        EXPECT_EQ(ui.message().text, c.message);
        EXPECT_EQ(ui.message().title, c.title);
        ui.answer(rt::Button::Ok);
        EXPECT_EQ(ui.caption(), "Invoice - Record Will Be Changed") << "no line form";
        // Counted for this invoice alone, because the advance case has stored a line for ADV1 too.
        EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRANSDTL WHERE Sys = ?", {sys}), 1);
        ui.press("?Cancel");
    }
}

TEST_P(FormApproval, ATrailerLineIsDeletedAfterTheHeaderIsWritten) {
    long sys = add_invoice({});
    add_line("HQ", sys, 1);
    headless::Ui ui;
    open(ui, suite::ChangeRecord, sys);
    answer_all(ui);
    // Left unsaved on purpose: the reference can reach the table just through the header write
    // that goes with deleting the line.
    ui.type("?RPT:TRMANUALREF", "PO 9");
    ui.pick_row("?LIST", 1);
    ui.press("?DELETE");
    confirm_delete(ui);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRANSDTL"), 0);
    // The invoice's own OK is not pressed in this test, so the stored "PO 9" comes from the
    // delete.
    EXPECT_EQ(text("SELECT TrManualRef FROM DBA.RPTRANSHDR"), "PO 9");
    EXPECT_TRUE(ui.rows("?LIST").empty());
    ui.press("?Cancel");
}

TEST_P(FormApproval, NoToTheLineDeleteKeepsTheLineAndLeavesTheHeaderUnstamped) {
    long sys = add_invoice({});
    add_line("HQ", sys, 1);
    // Another user's name serves as a marker: a header write by this form would replace it with
    // its own stamp.
    sql("UPDATE DBA.RPTRANSHDR SET Changed_by = 'BOB'");
    headless::Ui ui;
    open(ui, suite::ChangeRecord, sys);
    answer_all(ui);
    ui.pick_row("?LIST", 1);
    ui.press("?DELETE");
    ASSERT_TRUE(ui.has_message());
    ui.answer(rt::Button::No);
    EXPECT_FALSE(ui.has_message()) << ui.message().text;
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRANSDTL"), 1);
    // BOB still there means that the question came before the header was written, so No had
    // nothing to undo.
    EXPECT_EQ(text("SELECT Changed_by FROM DBA.RPTRANSHDR"), "BOB");
    EXPECT_EQ(ui.rows("?LIST").size(), 1u);
    ui.press("?Cancel");
    answer_all(ui);
}

// TEST_P defines a pattern that gtest runs once it is instantiated; without this line none of the
// tests above would run.
DEBKO_INSTANTIATE_ENGINES(FormApproval);

}  // namespace
