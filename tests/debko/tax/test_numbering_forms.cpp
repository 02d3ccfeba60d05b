// The numbering rows' list and forms through the headless UI: the form's
// branch code and its set tab, the site it stamps, and the rule that a type
// stands in branch "0" and in at most one other branch of its entity.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <tuple>

#include "debko/dict/tables.h"
#include "debko/tax/tax.h"
#include "runtime/event.h"
#include "runtime/message.h"
#include "suite/request.h"
#include "tax_fixture.h"

namespace {

// Adds branch 002 to the two numbering rows of the fixture, with type SIO in its set. The helpers
// open a form the way a caller does: key fields and request are put into shared buffers first,
// then the form procedure is called.
class NumberingForms : public tax_test::TaxTest {
  protected:
    // The site "OLD" differs from the "HQ" that a saved form stamps, so a row that should be left
    // alone can be told from one that was written.
    void SetUp() override {
        TaxTest::SetUp();
        sql("INSERT INTO DBA.QZTAXINVOICENO (EntityID, BranchCode, LastNo, SiteID) VALUES ('TRADING', '002', "
            "1, "
            "'OLD')");
        sql("INSERT INTO DBA.QZTAXINVOICESET (EntityID, BranchCode, TrType) VALUES ('TRADING', '002', "
            "'SIO')");
    }
    // An insert starts from the key fields alone; other requests fetch the stored row first, so
    // the form opens on its values. The branch is copied into a string that the lambda owns, so
    // the form does not lean on the caller's pointer.
    void numbering_form(headless::Ui& ui, rt::BYTE request, const char* branch) {
        std::string b = branch;
        start(ui, [request, b] {
            QZT4.EntityID = "TRADING";
            QZT4.BranchCode = b;
            if (request != suite::InsertRecord) QZTAXINVOICENO.fetch("QZTaxInvoiceNo");
            suite::GLOBALREQUEST() = request;
            debko::fQZTaxInvoiceNo();
        });
    }
    // Fetches the numbering row the new type will belong to and then asks for an insert. The
    // insert is of a row in its set, not of the numbering row itself.
    void set_form(headless::Ui& ui, const char* branch) {
        std::string b = branch;
        start(ui, [b] {
            QZT4.EntityID = "TRADING";
            QZT4.BranchCode = b;
            QZTAXINVOICENO.fetch("QZTaxInvoiceNo");
            suite::GLOBALREQUEST() = suite::InsertRecord;
            debko::fTQZTaxInvoiceSet();
        });
    }
};

TEST_P(NumberingForms, TheListShowsEveryRowInEntityAndBranchOrder) {
    headless::Ui ui;
    start(ui, [] { debko::TQZTaxInvoiceNo(); });
    EXPECT_EQ(ui.caption(), "Browse Tax Invoice No Records...");
    auto rows = ui.rows("?LIST");
    // Branches "0" and "001" come from the base fixture and "002" from this one. Column 1 holds
    // the branch code, so the first and last rows prove the order.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0][1], "0");
    EXPECT_EQ(rows[2][1], "002");
}

TEST_P(NumberingForms, AnEmptyBranchKeepsTheFormOpenAndTheSetsWaitForASavedRow) {
    headless::Ui ui;
    numbering_form(ui, suite::InsertRecord, "");
    // The types of a set hang on the entity and branch of a saved row, and this row is not saved
    // yet.
    EXPECT_FALSE(ui.control("?TabTrType").usable);
    ui.choose("?QZT4:EntityID", "Harbour Trading");
    ui.press("?OK");
    EXPECT_FALSE(ui.has_message());
    // The refusal is silent: no message, the form stays open and the focus goes to the empty
    // branch code.
    EXPECT_FALSE(ui.finished());
    EXPECT_EQ(ui.focused(), "?QZT4:BranchCode");
    ui.type("?QZT4:BranchCode", "003");
    ui.press("?OK");
    // The site is not typed anywhere in the test; the form fills it in when it saves.
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.QZTAXINVOICENO WHERE BranchCode = '003' AND SiteID = 'HQ'"), 1);

    headless::Ui change;
    numbering_form(change, suite::ChangeRecord, "002");
    // Passes when the tab can be used or is at least not hidden, as it may lie behind the tab in
    // front.
    EXPECT_TRUE(change.control("?TabTrType").usable || !change.control("?TabTrType").hidden);
    EXPECT_EQ(change.rows("?SetList").size(), 1u);
    change.press("?Cancel");
}

TEST_P(NumberingForms, AViewWritesNoSite) {
    headless::Ui ui;
    numbering_form(ui, suite::ViewRecord, "002");
    ui.press("?OK");
    // OK on a viewed row closes the form without the site stamp that an insert gets, so "OLD" must
    // still be there.
    EXPECT_EQ(text("SELECT SiteID FROM DBA.QZTAXINVOICENO WHERE BranchCode = '002'"), "OLD");
}

TEST_P(NumberingForms, ATypeStandsInOneBranchBesidesBranchZero) {
    struct Case {
        const char* branch;
        const char* type;
        bool refused;
    } cases[] = {{"001", "Invoice from Orders", true},  // SIO stands in 002
                 {"0", "Invoice from Orders", false},   // branch 0 is never compared
                 {"001", "Project Invoice", false}};
    // A refused save leaves the form open with its message answered, so it needs a Cancel; an
    // accepted one closes by itself.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.branch) + " " + c.type);
        headless::Ui ui;
        set_form(ui, c.branch);
        ui.choose("?QZTIS:TrType", c.type);
        ui.press("?OK");
        if (c.refused) {
            ASSERT_TRUE(ui.has_message());
            EXPECT_EQ(ui.message().text,
                      "This transaction type has been used in another branch code with the same entityid");
            EXPECT_EQ(ui.message().title, "Warning");
            ui.answer(rt::Button::Ok);
            EXPECT_FALSE(ui.finished());
            ui.press("?Cancel");
        } else {
            EXPECT_FALSE(ui.has_message()) << ui.message().text;
        }
        // Type SI is left out because the fixture already has it in branches "0" and "001". What
        // remains is the row this case tried to add: one if accepted, none if refused.
        EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.QZTAXINVOICESET WHERE BranchCode = ? AND TrType <> 'SI'",
                        {c.branch}),
                  c.refused ? 0 : 1);
        // Brings the sets back to the starting rows, so that a type saved by one case cannot
        // affect the next.
        sql("DELETE FROM DBA.QZTAXINVOICESET WHERE BranchCode <> '002' AND TrType <> 'SI'");
    }
}

TEST_P(NumberingForms, TheTypeListOffersOtherEntitiesTypesOnlyWithMultiEntityTax) {
    // DX belongs to another entity and is no system type; SYS belongs to the form's own entity but
    // is a system type. Each type thus tests one of the two conditions.
    for (auto [code, entity, system] : {std::tuple{"DX", "DISTRIB", 0}, std::tuple{"SYS", "TRADING", 1}})
        sql("INSERT INTO DBA.RPTRTYPE (TrType, SiteID, Description, Numbering, TransCode, DC, RP_, AppSetID, "
            "System_, EntityID) VALUES (?, 'HQ', ?, '2', 3, 'D', 1, '', ?, ?)",
            {code, std::string(code) + " type", system, entity});
    struct Case {
        const char* setting;
        bool other_entity;
    } cases[] = {{"0", false}, {"1", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        config("AR_MultiEntityTax", c.setting);
        headless::Ui ui;
        set_form(ui, "001");
        auto choices = ui.control("?QZTIS:TrType").choices;
        auto offered = [&](const char* d) {
            return std::find(choices.begin(), choices.end(), d) != choices.end();
        };
        // Offered under both settings, which shows that the list is filled and that a missing type
        // was really left out.
        EXPECT_TRUE(offered("Invoice from Orders"));
        EXPECT_EQ(offered("DX type"), c.other_entity);
        // The entity matches, so it is the system flag that keeps this type out, whatever the
        // setting.
        EXPECT_FALSE(offered("SYS type"));
        ui.press("?Cancel");
    }
}

TEST_P(NumberingForms, TheHistoryKeyRestoresAFieldFromTheRowLastSaved) {
    sql("INSERT INTO DBA.RPTAXTOPROCESS (SessionID, TrNo, CustTaxTo, CurrencyID, Selected) VALUES (5, 'H1', "
        "'C001', 'EUR', 1)");
    struct Case {
        const char* what;
        std::function<void()> form;
        const char* field;
        const char* saved;
        const char* typed;
    } cases[] = {
        {"numbering row",
         [] {
             QZT4.EntityID = "TRADING";
             QZT4.BranchCode = "001";
             QZTAXINVOICENO.fetch("QZTaxInvoiceNo");
             suite::GLOBALREQUEST() = suite::ChangeRecord;
             debko::fQZTaxInvoiceNo();
         },
         "?QZT4:TaxID", "55.555", "99.999"},
        {"session row",
         [] {
             RPT2.SessionID = 5;
             RPT2.TrNo = "H1";
             RPTAXTOPROCESS.fetch("RPTaxtoProcess");
             suite::GLOBALREQUEST() = suite::ChangeRecord;
             debko::fARTaxtoprocess();
         },
         "?RPT2:CustTaxTo", "O'K", "C002"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        headless::Ui ui;
        // The form saved once, then opened again on the same thread.
        start(ui, [&c] {
            c.form();
            c.form();
        });
        ASSERT_TRUE(ui.type(c.field, c.saved));
        ASSERT_TRUE(ui.press("?OK"));
        ASSERT_FALSE(ui.has_message()) << ui.message().text;
        // One window is open again, and it is the second form. From here on the typing goes there.
        ASSERT_EQ(ui.window_count(), 1);
        ASSERT_TRUE(ui.type(c.field, c.typed));
        // The key must put back the value of the first save in place of the one just typed:
        // "55.555" for "99.999" in the numbering row.
        ASSERT_TRUE(ui.key(c.field, rt::key::History));
        EXPECT_EQ(ui.control(c.field).value, c.saved);
        ASSERT_TRUE(ui.press("?Cancel"));
        EXPECT_TRUE(ui.finished());
    }
    // The first form's save reached the table, quote included, and the value typed in the second
    // was dropped by Cancel.
    EXPECT_EQ(text("SELECT CustTaxTo FROM DBA.RPTAXTOPROCESS WHERE TrNo = 'H1'"), "O'K");
}

DEBKO_INSTANTIATE_ENGINES(NumberingForms);

}  // namespace
