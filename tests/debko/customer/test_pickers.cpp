// The customer pickers over the demo customers: which customers each member
// offers under the login's group range, the user limit, the parent-customer
// setting and the representative switches; what the buffers hold after a pick
// and after a cancel; the primed search, the credit-status text, the inquiry
// buttons, and the customer list's rights on the two pickers that follow them.
// Every value spliced into a filter may hold a quote. Every case runs on each engine.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "runtime/strings.h"
#include "debko/demo.h"
#include "debko/dict/procedures.h"
#include "debko/dict/tables.h"
#include "suite/globals.h"
#include "suite/request.h"
#include "suite/rights.h"
#include "support/db_fixture.h"
#include "support/lookups_fixture.h"

namespace {

using lookups_test::column;
using lookups_test::LookupTest;
using lookups_test::PickerCaller;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

using Ids = std::vector<std::string>;

// SetUp gives all cases the same customers, group range, entities and rights for the login ANA. A
// case changes what it needs and then opens a picker, through listed() when the codes are enough,
// or with its own PickerCaller when it also looks at buttons, buffers or the response.
class CustomerPickers : public LookupTest {
  protected:
    void SetUp() override {
        // The base set-up comes first and the demo rows next, since the extra customers and the
        // settings below build on both.
        LookupTest::SetUp();
        load_demo_rows();
        // Beside the demo: a customer without a group-A row, one outside the
        // range (its group has a row), one without a representative.
        sql("INSERT INTO DBA.ARCUSTOMERGROUPA (GroupA_ID, Description) VALUES (7, 'Outside the range')");
        // Each of these customers tests one rule. Group 6 lies inside the range 1 to 6, so only
        // its missing group row can keep C010 out. Group 7 has a row, so only the range can keep
        // C011 out. C012 passes both and differs by its empty representative.
        customer("C010", 6, "SR01");
        customer("C011", 7, "SR01");
        customer("C012", 1, "");
        Glo::FromCustGroup() = 1;
        Glo::ToCustGroup() = 6;
        entities("ANA", {"TRADING", "DISTRIB"});
        config("RVQ_Customer_UserLimited", "0");
        config("AR_UseParentCustomer", "0");
        grant("ANA", "TARCustomer", {1});
        // With the right to each inquiry granted, the inquiry buttons are left to depend on the
        // customer's own blocks, which is what the button cases look at.
        for (const char* inquiry :
             {"TCustStatement", "TARAdvance", "TAR_OutStanding", "TOutstandingSO", "Tm_SOHistory"})
            grant("ANA", inquiry, {1});
    }
    // Adds a customer that no block holds back: not blocked for AR or sales, credit status 1, GL
    // group DOMESTIC. An empty representative or parent means none. The values are bound as
    // parameters, so a code such as O'K needs no doubling of the quote.
    static void customer(const char* id, int group_a, const char* rep, const char* parent = "") {
        sql("INSERT INTO DBA.ARCustomer (CustID, CustName, GL_GroupID, GroupA_ID, SalesRepID, ParentID, "
            "BlockAR_, BlockSale_, CreditStatus) VALUES (?, ?, 'DOMESTIC', ?, ?, ?, 0, 0, 1)",
            {id, std::string("Customer ") + id, group_a, rep, parent});
    }
    // Replaces the login's entities and does not add to them, so a case can narrow the list and a
    // later call can restore it. An empty list leaves the login without any.
    static void entities(const char* login, std::vector<const char*> list) {
        sql("DELETE FROM DBA.LoginEntities WHERE LoginID = ?", {login});
        for (const char* e : list)
            sql("INSERT INTO DBA.LoginEntities (LoginID, EntityID) VALUES (?, ?)", {login, e});
    }
    // Opens the picker as a form's lookup does; returns the customers listed.
    static Ids listed(std::function<void()> picker, std::function<void()> prime = {}) {
        PickerCaller call;
        headless::Ui ui;
        call.open(
            ui,
            [prime] {
                // The document's customer is a global that outlives each picker. It steers the
                // tax-to filter and the starting search, so it is emptied first, and prime may
                // then set it for the case at hand.
                RPT.CustID = "";
                if (prime) prime();
            },
            picker);
        Ids ids = column(ui, 0);
        // A picker that has already ended, for instance because access was refused, has no window
        // left to close.
        if (!ui.finished()) ui.press("?EXIT");
        return ids;
    }
};

// C007 is missing as blocked for AR, C010 for its group without a row, C011 for its group beyond
// the range.
const Ids kInRange = {"C001", "C002", "C003", "C004", "C005", "C006", "C008", "C009", "C012"};
const Ids kInRangeWithBlocked = {"C001", "C002", "C003", "C004", "C005",
                                 "C006", "C007", "C008", "C009", "C012"};

// Each row of the table names a setting, a picker, a way to prime the document's customer and the
// exact codes expected. Codes are compared in order, so the sorting by code is checked along with
// the filter.
TEST_P(CustomerPickers, EachMemberOffersItsCustomers) {
    struct Case {
        const char* name;
        std::function<void()> setting;
        std::function<void()> picker;
        std::function<void()> prime;
        Ids ids;
    };
    // Returns a function that writes the setting when the case runs. Calling config directly would
    // write it while the table is being built, and the resets in the loop would then undo it.
    auto set = [](const char* key, const char* value) { return [=] { config(key, value); }; };
    // The group range still applies in the representative's picker: C010 and C011 both have SR01,
    // yet the SR01 case lists C001, C003 and C009 only. With parent customers in use, a document
    // customer offers itself and its children, no document customer offers those without a parent,
    // and a setting that is no number offers nobody.
    const Case cases[] = {
        {"general: blocked for AR, no group row and out of range left out",
         {},
         debko::SelectARCustomer,
         {},
         kInRange},
        {"second buffer: the same", {}, debko::SelectARCustomer2_UnblockAR, {}, kInRange},
        {"tax-to for processes: blocked ones too",
         {},
         debko::SelectTaxToCustomer_Process,
         {},
         kInRangeWithBlocked},
        {"tax-to, no parent customers", {}, debko::SelectTaxToCustomer, {}, kInRangeWithBlocked},
        {"tax-to, children of C001",
         set("AR_UseParentCustomer", "1"),
         debko::SelectTaxToCustomer,
         [] { RPT.CustID = "C001"; },
         {"C001", "C006"}},
        {"tax-to, no document customer: those without a parent",
         set("AR_UseParentCustomer", "1"),
         debko::SelectTaxToCustomer,
         {},
         {"C007", "C012"}},
        {"tax-to, parent setting no number",
         set("AR_UseParentCustomer", "x"),
         debko::SelectTaxToCustomer,
         [] { RPT.CustID = "C001"; },
         {}},
        {"user limit 1: GL group without an account in the login's entities",
         [] {
             config("RVQ_Customer_UserLimited", "1");
             // With TRADING taken away C009 is the one customer lost from the usual list, since
             // its GL group has no account in DISTRIB.
             entities("ANA", {"DISTRIB"});
         },
         debko::SelectARCustomer,
         {},
         {"C001", "C002", "C003", "C004", "C005", "C006", "C008", "C012"}},
        {"user limit 1 with both entities",
         set("RVQ_Customer_UserLimited", "1"),
         debko::SelectARCustomer,
         {},
         kInRange},
        {"user limit 2 lists nothing", set("RVQ_Customer_UserLimited", "2"), debko::SelectARCustomer, {}, {}},
        {"user limit 2 on the process picker",
         set("RVQ_Customer_UserLimited", "2"),
         debko::SelectTaxToCustomer_Process,
         {},
         {}},
        {"own representative (0, 1)",
         {},
         [] { debko::SelectARCustomerNoBlocked("SR02", 0, 1); },
         {},
         {"C002", "C006", "C008"}},
        {"payment terms of the representative (1, 1)",
         {},
         [] { debko::SelectARCustomerNoBlocked("SR02", 1, 1); },
         {},
         {"C001", "C002", "C008"}},
        {"additional representatives (1, 0)",
         {},
         [] { debko::SelectARCustomerNoBlocked("SR02", 1, 0); },
         {},
         {"C001", "C002", "C006", "C008"}},
        {"blocked for sales left out",
         {},
         [] { debko::SelectARCustomerNoBlocked("SR01", 0, 0); },
         {},
         {"C001", "C003", "C009"}},
        {"empty representative: customers without one",
         {},
         [] { debko::SelectARCustomerNoBlocked("", 0, 0); },
         {},
         {"C012"}},
        {"collection lines in an entity without instalments",
         [] { Glo::CurrentEntityID() = "NONE"; },
         debko::SelectARCustomerForARColl,
         {},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // These resets run ahead of the case's setting. The current entity is not among them: the
        // one case that changes it stands last, so no other case sees its value.
        config("RVQ_Customer_UserLimited", "0");
        config("AR_UseParentCustomer", "0");
        entities("ANA", {"TRADING", "DISTRIB"});
        // A case without a setting holds an empty function, and calling that would throw.
        if (c.setting) c.setting();
        EXPECT_THAT(listed(c.picker, c.prime), ElementsAreArray(c.ids));
    }
}

TEST_P(CustomerPickers, CollectionLinesOfferCustomersWithInstalmentsInTheEntity) {
    // Takes the entity with the most different customers, so that the expected list is as full as
    // the demo data allows.
    auto v = conn().query_value(
        "SELECT EntityID FROM DBA.vARCollectionDtlAdd GROUP BY EntityID ORDER BY COUNT(DISTINCT CustID) "
        "DESC");
    ASSERT_TRUE(v);
    Glo::CurrentEntityID() = v->as_text();
    Ids expected;
    // The expected codes come from a query of its own. It stops at group 5 although the range goes
    // to 6, because group 6 has no row and the picker leaves its customers out.
    auto st = conn().prepare(
        "SELECT DISTINCT v.CustID FROM DBA.vARCollectionDtlAdd v JOIN DBA.ARCustomer c ON c.CustID = "
        "v.CustID "
        "WHERE v.EntityID = ? AND c.GroupA_ID BETWEEN 1 AND 5 ORDER BY v.CustID");
    st->bind(1, *v);
    while (st->step()) expected.push_back(st->column(0).as_text());
    // Two empty lists would match and prove nothing.
    ASSERT_FALSE(expected.empty());
    EXPECT_THAT(listed(debko::SelectARCustomerForARColl), ElementsAreArray(expected));
}

TEST_P(CustomerPickers, ACollectionRunOffersTheCustomersOfItsLines) {
    // Lines of C001, C012 and C011 (outside the group range) on run O'K/1; C003 on another run.
    for (int run : {1, 2})
        sql("INSERT INTO DBA.ARCollection (SiteID, Sys, Confirm, Void_) VALUES ('O''K', ?, 0, 0)", {run});
    // Numbers the invoices, so each customer gets its own: C001 has ZZ1, C012 ZZ2, C011 ZZ3 and
    // C003 ZZ4.
    int sys = 1;
    for (auto [customer, run] :
         {std::pair{"C001", 1}, std::pair{"C012", 1}, std::pair{"C011", 1}, std::pair{"C003", 2}}) {
        const std::string trno = std::string("ZZ") + std::to_string(sys);
        sql("INSERT INTO DBA.RPTRANSHDR (SiteID, Sys, TrNo, TransCode, CustID, CurrencyID, EntityID) VALUES "
            "('ZZ', ?, ?, 3, ?, 'USD', 'TRADING')",
            {sys, trno, customer});
        // The collection line holds no customer, only the invoice number. The picker has to go
        // from the run to its lines and through the invoice to the customer. Site and number
        // together name the run, here O'K with 1 or 2.
        sql("INSERT INTO DBA.ARCollectionDtl (SiteID, Sys, InvoiceNo, SchNo, CollStatus, ResultStatus, "
            "CollectorID, Selected, Amount) VALUES ('O''K', ?, ?, 1, 1, 0, '', 1, 0)",
            {run, trno});
        ++sys;
    }
    // C012's group has no entity rows: a user limit leaves it out.
    sql("INSERT INTO DBA.ARGLGROUP (ID, Description) VALUES ('NOENT', 'No entities')");
    sql("UPDATE DBA.ARCustomer SET GL_GroupID = 'NOENT' WHERE CustID = 'C012'");
    struct Case {
        const char* limited;
        std::vector<const char*> entities;
        Ids ids;
    };
    // Without a limit, run 1 offers C001 and C012; C011 falls to the range and C003 is on run 2.
    // Limit 1 also drops C012, and with the login in the entity NONE alone C001 goes too. Limit 2
    // offers nobody.
    const Case cases[] = {
        {"0", {"TRADING", "DISTRIB"}, {"C001", "C012"}},
        {"1", {"TRADING", "DISTRIB"}, {"C001"}},
        {"1", {"NONE"}, {}},
        {"2", {"TRADING", "DISTRIB"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.limited) + " " + c.entities.front());
        config("RVQ_Customer_UserLimited", c.limited);
        entities("ANA", c.entities);
        EXPECT_THAT(listed([] { debko::SelectARCustomerForARCollCheck("O'K", 1); }), ElementsAreArray(c.ids));
    }

    // A blocked customer stays on offer; its inquiries are not.
    config("RVQ_Customer_UserLimited", "0");
    sql("UPDATE DBA.ARCustomer SET BlockAR_ = 1, BlockSale_ = 1 WHERE CustID = 'C001'");
    PickerCaller call;
    headless::Ui ui;
    call.open(
        ui, [] { RPT.CustID = ""; }, [] { debko::SelectARCustomerForARCollCheck("O'K", 1); });
    ASSERT_EQ(column(ui, 0), (Ids{"C001", "C012"}));
    const char* buttons[] = {"?CustStatement", "?Advance", "?Outstanding", "?SalesHistory",
                             "?OutstandingOrder"};
    // Row 1 is C001, now blocked, and row 2 is C012, which has no block. Going from one to the
    // other in the same window shows that the buttons come back.
    ui.pick_row("?LIST", 1);
    for (const char* b : buttons) EXPECT_TRUE(ui.control(b).disabled) << b;
    ui.pick_row("?LIST", 2);
    for (const char* b : buttons) EXPECT_FALSE(ui.control(b).disabled) << b;
    ui.press("?EXIT");
}

TEST_P(CustomerPickers, APickLeavesTheWholeRowAndTheTaxToPickersLoadTheMainBuffer) {
    // Holds what the record buffers contained when the picker returned to its caller.
    struct Seen {
        std::string arc7, arc7_email, arc;
    };
    auto run = [](std::function<void()> picker, bool pick, Seen& seen) {
        PickerCaller call;
        headless::Ui ui;
        call.open(
            ui,
            [] {
                RPT.CustID = "";
                // Both buffers are emptied before the picker opens, so whatever is found in them
                // later was put there by the picker, apart from the code CALLER, which shows
                // whether the caller's own customer was left alone.
                ARC7 = {};
                ARC7.CustID = "CALLER";
                ARC = {};
            },
            picker,
            [&seen] {
                seen.arc7 = ARC7.CustID.trimmed();
                seen.arc7_email = ARC7.Email.trimmed();
                seen.arc = ARC.CustID.trimmed();
            });
        // Row 3 is C003 in each of the lists used here, with or without the blocked C007, which
        // comes further down.
        ui.pick_row("?LIST", 3);
        if (pick)
            ui.press("?SELECT");
        else
            ui.press("?EXIT");
        return call.response();
    };
    struct Case {
        const char* name;
        std::function<void()> picker;
        bool pick;
        rt::BYTE response;
        const char* arc7;
        const char* arc;
    };
    // The general picker fills ARC7 and leaves ARC empty, the second-buffer picker does the
    // reverse, and the tax-to pickers fill both. Cancelling a tax-to picker does not restore ARC7:
    // the row highlighted last stays in it.
    const Case cases[] = {
        {"general picker", debko::SelectARCustomer, true, suite::RequestCompleted, "C003", ""},
        {"second buffer leaves the caller's customer", debko::SelectARCustomer2_UnblockAR, true,
         suite::RequestCompleted, "CALLER", "C003"},
        {"tax-to picked", debko::SelectTaxToCustomer, true, suite::RequestCompleted, "C003", "C003"},
        {"tax-to cancelled: the last highlighted in ARC7", debko::SelectTaxToCustomer, false,
         suite::RequestCancelled, "C003", "C003"},
        {"process tax-to cancelled", debko::SelectTaxToCustomer_Process, false, suite::RequestCancelled,
         "C003", "C003"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Seen seen;
        EXPECT_EQ(run(c.picker, c.pick, seen), c.response);
        EXPECT_EQ(seen.arc7, c.arc7);
        // The mail address shows that the whole row was loaded and not just its code. The main
        // buffer is compared after a pick alone.
        if (seen.arc7 == "C003") EXPECT_EQ(seen.arc7_email, "accounts@C003.example");
        if (c.pick) EXPECT_EQ(seen.arc, c.arc);
    }
}

// All five pickers are opened with C005 as the document's customer, but two of them take it over
// as the search text. For those two the highlight must have moved to its row as well.
TEST_P(CustomerPickers, TheSearchStartsAtTheDocumentsCustomerInTwoMembers) {
    struct Case {
        const char* name;
        std::function<void()> picker;
        const char* search;
    };
    const Case cases[] = {
        {"general", debko::SelectARCustomer, "C005"},
        {"representative's", [] { debko::SelectARCustomerNoBlocked("SR03", 0, 0); }, "C005"},
        {"second buffer", debko::SelectARCustomer2_UnblockAR, ""},
        {"tax-to", debko::SelectTaxToCustomer, ""},
        {"process tax-to", debko::SelectTaxToCustomer_Process, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PickerCaller call;
        headless::Ui ui;
        call.open(
            ui, [] { RPT.CustID = "C005"; }, c.picker);
        EXPECT_EQ(ui.control("?LOCATOR").value, c.search);
        if (*c.search) {
            auto rows = ui.rows("?LIST");
            // The selection counts through the whole list while rows holds what is loaded, so the
            // first loaded row is subtracted. With first row 1 and selection 5 the index is 4. The
            // two assertions keep that index inside rows before it is used.
            long sel = ui.control("?LIST").selected - ui.control("?LIST").first_row;
            ASSERT_GE(sel, 0);
            ASSERT_LT(sel, static_cast<long>(rows.size()));
            EXPECT_EQ(rows[sel][0], "C005");
        }
        ui.press("?EXIT");
    }
}

// Codes 0 and 3 share one text. The status is updated before each picker opens, so each round
// reads the new value from the table.
TEST_P(CustomerPickers, TheCreditStatusAndIgnoreMarkFollowTheHighlightedCustomer) {
    struct Case {
        int status;
        const char* text;
    };
    const Case cases[] = {{0, "Account Closed"},
                          {1, "Normal"},
                          {2, "Doubthful"},
                          {3, "Account Closed"},
                          {4, "Need Higher Approval"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        sql("UPDATE DBA.ARCustomer SET CreditStatus = ? WHERE CustID = 'C002'", {c.status});
        PickerCaller call;
        headless::Ui ui;
        call.open(
            ui, [] { RPT.CustID = ""; }, debko::SelectARCustomer);
        // Row 2 is C002, whose status was just set. It has no ignore mark, so moving on to C008
        // has to make the mark appear.
        ui.pick_row("?LIST", 2);
        EXPECT_EQ(ui.control("?Loc:CreditStatus").value, c.text);
        EXPECT_TRUE(ui.control("?Ignore").hidden);
        ui.pick_row("?LIST", 7);  // C008 ignores its credit limit
        EXPECT_FALSE(ui.control("?Ignore").hidden);
        ui.press("?EXIT");
    }
}

// Two separate blocks govern two groups of buttons: the AR block the first three, the sales block
// the last two. Lifting just one of them on C007 shows that neither group depends on the other's
// block.
TEST_P(CustomerPickers, InquiryButtonsFollowTheCustomersBlocks) {
    PickerCaller call;
    headless::Ui ui;
    call.open(
        ui, [] { RPT.CustID = ""; }, debko::SelectTaxToCustomer_Process);
    const char* ar[] = {"?CustStatement", "?Advance", "?Outstanding"};
    const char* sales[] = {"?SalesHistory", "?OutstandingOrder"};
    ui.pick_row("?LIST", 7);  // C007: blocked for AR and sales
    for (const char* b : ar) EXPECT_TRUE(ui.control(b).disabled) << b;
    for (const char* b : sales) EXPECT_TRUE(ui.control(b).disabled) << b;
    sql("UPDATE DBA.ARCustomer SET BlockAR_ = 0 WHERE CustID = 'C007'");
    // The row was changed in the table behind the open picker, so an event is posted from outside
    // and the row picked again before the buttons are looked at.
    ui.post_from_outside(1023);
    ui.pick_row("?LIST", 7);
    for (const char* b : ar) EXPECT_FALSE(ui.control(b).disabled) << b;
    for (const char* b : sales) EXPECT_TRUE(ui.control(b).disabled) << b;
    ui.pick_row("?LIST", 1);
    for (const char* b : sales) EXPECT_FALSE(ui.control(b).disabled) << b;
    // The inquiry shows the highlighted customer.
    ui.press("?CustStatement");
    EXPECT_EQ(ui.caption(), "Customer statement");
    EXPECT_EQ(ui.control("?ARC7:CustID").value, "C001");
    ui.press("?EXIT");
    EXPECT_EQ(ui.caption(), "Select CustomerTaxTo");
    ui.press("?EXIT");
}

// The inquiries show their customer through ARC7, the buffer that also holds the caller's
// customer. This picker promises its caller to leave that buffer as it was, even after all five
// inquiries have run for another customer.
TEST_P(CustomerPickers, TheParentPickersInquiriesShowTheHighlightedCustomerAndPutTheCallersBack) {
    // The newest open order and sales document of C002, shown first by the sales inquiries.
    sql("UPDATE DBA.ARCustomer SET BlockSale_ = 0 WHERE CustID = 'C002'");
    sql("INSERT INTO DBA.PSTRANSHDR (SiteID, Sys, TrNo, TrDate, TransCode, CustID, CustSellTo, CustBillTo, "
        "CurrencyID, EntityID, Approved, Void_, Closed_) VALUES ('ZZ', 1, 'SO-C002', '2099-01-01', 52, 'C002', "
        "'C002', 'C002', 'USD', 'A', 1, 0, 0)");
    // One piece ordered and none shipped, so the order still has something outstanding to list.
    sql("INSERT INTO DBA.PSTRANSDTL (SiteID, Sys, LineNo, TransCode, ItemID, QT, UnitID, Qty, QtyShipped, NetAmt) "
        "VALUES ('ZZ', 1, 1, 52, 'X', 1, 'PCS', 1, 0, 1)");
    sql("INSERT INTO DBA.RPTRANSHDR (SiteID, Sys, TrNo, TransCode, CustID, CustSellTo, CurrencyID, EntityID, "
        "PeriodID, TrDate, NetAmt, Approved, Void_) VALUES ('ZZ', 1, 'INV-C002', 3, 'C002', 'C002', 'USD', 'A', 1, "
        "'2099-01-01', 1, 1, 0)");
    std::string after;
    PickerCaller call;
    headless::Ui ui;
    call.open(
        ui,
        [] {
            // The caller holds the complete record of C005, read by key, and not just its code.
            ARC7.CustID = "C005";
            ARCUSTOMER.fetch("KEY1");
        },
        debko::SelectARCustomer2_UnblockAR, [&] { after = ARC7.CustID.trimmed(); });
    const char* buttons[] = {"?CustStatement", "?Advance", "?Outstanding", "?SalesHistory",
                             "?OutstandingOrder"};
    for (const char* b : buttons) {
        SCOPED_TRACE(b);
        // The row is picked anew in each round, after the previous inquiry has been closed and the
        // picker is in front again.
        ui.pick_row("?LIST", 2);
        ui.press(b);
        // The outstanding inquiry names the customer only.
        if (std::string_view(b) == "?Outstanding")
            EXPECT_EQ(std::string(rt::clip(ui.control("?ARC7:CUSTNAME").value)),
                      std::string(rt::clip(
                          conn().query_value("SELECT CustName FROM DBA.ARCustomer WHERE CustID = 'C002'")->as_text())));
        else if (std::string_view(b) == "?SalesHistory")
            EXPECT_EQ(ui.rows("?LIST").at(0).at(1), "INV-C002");
        else if (std::string_view(b) == "?OutstandingOrder")
            EXPECT_EQ(ui.rows("?LIST").at(0).at(1), "SO-C002");
        // The advance list shows its customer in its rows (C002 has none).
        else if (std::string(b) == "?Advance")
            EXPECT_EQ(ui.caption(), "Advance");
        else
            EXPECT_EQ(ui.control("?ARC7:CustID").value, "C002");
        ui.press("?EXIT");
    }
    ui.press("?EXIT");
    EXPECT_EQ(call.response(), suite::RequestCancelled);
    // Leaving without a pick must hand back C005, although the inquiries worked on C002.
    EXPECT_EQ(after, "C005");
}

TEST_P(CustomerPickers, DimensionNamesLabelThePanelAndTheGroupColumn) {
    // One dimension gets a new name and another an empty one. The new name must appear both as the
    // panel's label and as the heading of the fourth column, and the empty name hides its label.
    sql("UPDATE DBA.ARTABLENAMES SET GROUPA = 'Channel', GROUPC = ''");
    PickerCaller call;
    headless::Ui ui;
    call.open(
        ui, [] { RPT.CustID = ""; }, debko::SelectARCustomer);
    EXPECT_EQ(ui.control("?GroupAName").text, "Channel");
    EXPECT_FALSE(ui.control("?GroupAName").hidden);
    EXPECT_TRUE(ui.control("?GroupCName").hidden);
    EXPECT_FALSE(ui.control("?ARC9:Description").hidden);
    EXPECT_EQ(ui.control("?LIST").columns.at(3).header, "Channel");
    ui.press("?EXIT");
}

// These two pickers check the right to the customer list before they open. The refusal is a
// message, and once it is answered the picker has ended and the caller gets a cancelled request,
// the same as after leaving the picker without a choice.
TEST_P(CustomerPickers, WithoutAccessToTheCustomerListItsTwoPickersStayShut) {
    suite::rights::User bob;
    bob.login = "BOB";
    bob.level = 1;
    suite::rights::Store().add_user(bob, "pickers-test-pw");
    // BOB must exist before he can log in, and he is granted nothing. Entities were set up for ANA
    // alone, which does not matter for the last check because the user limit is 0.
    login("BOB");
    for (auto picker : {debko::SelectARCustomerForARColl, debko::SelectARCustomer2_UnblockAR}) {
        PickerCaller call;
        headless::Ui ui;
        call.open(ui, {}, picker);
        ASSERT_TRUE(ui.has_message());
        EXPECT_EQ(ui.message().text, suite::kAccessRestrictedText);
        ui.answer(rt::Button::Ok);
        EXPECT_TRUE(ui.finished());
        EXPECT_EQ(call.response(), suite::RequestCancelled);
    }
    // The other members ask no rights.
    EXPECT_THAT(listed(debko::SelectARCustomer), ElementsAreArray(kInRange));
}

// Quotes in the login, the entity, the representative and the document's
// customer reach the filter as values, not as SQL.
TEST_P(CustomerPickers, QuotesInFilterValuesStayValues) {
    // The same quoted code serves as representative and as parent, so this customer answers both
    // filters below.
    customer("OK1", 1, "O'K", "O'K");
    {
        SCOPED_TRACE("login");
        config("RVQ_Customer_UserLimited", "1");
        Glo::CurrentLogin() = "O'K";
        entities("O'K", {"DISTRIB"});
        Ids ids = listed(debko::SelectARCustomer);
        // An empty list would also lack C009, so the list must first be shown to hold customers.
        // C009 is missing for the same reason as for ANA with DISTRIB alone.
        EXPECT_FALSE(ids.empty());
        EXPECT_EQ(std::count(ids.begin(), ids.end(), "C009"), 0);
        // Login and limit are put back, so the blocks below test their own value and nothing else.
        Glo::CurrentLogin() = "ANA";
        config("RVQ_Customer_UserLimited", "0");
    }
    {
        SCOPED_TRACE("entity");
        Glo::CurrentEntityID() = "O'K";
        EXPECT_THAT(listed(debko::SelectARCustomerForARColl), ElementsAre());
    }
    {
        SCOPED_TRACE("representative");
        EXPECT_THAT(listed([] { debko::SelectARCustomerNoBlocked("O'K", 0, 0); }), ElementsAre("OK1"));
        // The added row makes O'K an additional representative of C002. With (1, 0) that table
        // decides, so C002 is listed and OK1 is not, though O'K is its own representative. With
        // (1, 1) the payment terms decide, and neither customer is found.
        sql("INSERT INTO DBA.ARCustSalesRep (SalesRepID, CustID) VALUES ('O''K', 'C002')");
        EXPECT_THAT(listed([] { debko::SelectARCustomerNoBlocked("O'K", 1, 0); }), ElementsAre("C002"));
        EXPECT_THAT(listed([] { debko::SelectARCustomerNoBlocked("O'K", 1, 1); }), ElementsAre());
    }
    {
        SCOPED_TRACE("document customer");
        config("AR_UseParentCustomer", "1");
        // No customer has the code O'K itself, so the one child that names it as parent is all
        // that is listed.
        EXPECT_THAT(listed(debko::SelectTaxToCustomer, [] { RPT.CustID = "O'K"; }), ElementsAre("OK1"));
    }
}

// Supplies the engines as parameters; without an instantiation the TEST_P cases above would not
// run.
DEBKO_INSTANTIATE_ENGINES(CustomerPickers);

}  // namespace
