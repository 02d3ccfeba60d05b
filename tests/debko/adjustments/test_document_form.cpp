// The document form both adjustment kinds share, over each kind's form:
// quick entry starting every next document afresh, the extra fields a kind
// does not use staying hidden when the focus comes back, and a type of
// another entity clearing a contra account that does not fit it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "credit_fixture.h"
#include "debko/adjustments/adjustments.h"
#include "debko/adjustments/document_form.h"
#include "debko/dict/tables.h"
#include "runtime/date.h"
#include "runtime/event.h"
#include "runtime/message.h"
#include "runtime/picture.h"
#include "runtime/strings.h"
#include "suite/request.h"
#include "support/db_fixture.h"

namespace {

using adjustment_test::CreditTest;
namespace ui_ = debko::adjustments::ui;
namespace cui = debko::adjustments::credit_ui;

// Runs the same steps over the credit and the debit form by looping over kKinds, whose rows hold
// what differs between the two. The fixture adds the types and number counters these steps need,
// open starts a kind's form, and the tests drive its window and read the saved rows back by SQL.
// Both kinds share one database within a test, so the second meets what the first has left unless
// the test clears it. The date returned here is typed as text, in the picture the date field
// takes.
std::string march_15() {
    return rt::format_picture(rt::Value::from_date(rt::make_date(2024, 3, 15)), "@d6-");
}

// The three types are held by description, since that is the text chosen in the type list. The
// descriptions must match the rows that SetUp inserts and, for the default type, the row of the
// base fixture.
struct Kind {
    const char* name;
    int trans_code;
    const char* quick_setting;
    const char* type;        // the login's default type
    const char* branch;      // a second type of the same entity
    const char* distrib;     // a type of entity DISTRIB
    const char* extra_kind;  // the extra fields' transaction kind
    void (*form)(rt::SHORT);
};

const Kind kKinds[] = {
    {"credit", 34, "AR_QuickForm34", "Credit Note", "Branch Credit", "Distrib Credit", "AR Credit Adjustment",
     debko::fCreditNote},
    {"debit", 13, "AR_QuickForm13", "Debit Note", "Branch Debit", "Distrib Debit", "AR Debit Adjustment",
     debko::fDebitNote},
};

class DocumentForm : public CreditTest {
  protected:
    // The base fixture runs first, because the types and counters below are added to what it has
    // set up.
    void SetUp() override {
        CreditTest::SetUp();
        struct Type {
            const char* code;
            const char* description;
            int trans_code;
            const char* entity;
        };
        // The codes are the kind's prefix followed by B or D. The quick entry test builds the
        // expected CNB and DNB from that prefix, so a renamed code must be changed there too.
        for (const Type& t :
             {Type{"CNB", "Branch Credit", 34, "TRADING"}, Type{"CND", "Distrib Credit", 34, "DISTRIB"},
              Type{"DNB", "Branch Debit", 13, "TRADING"}, Type{"DND", "Distrib Debit", 13, "DISTRIB"}}) {
            sql("INSERT INTO DBA.RPTRTYPE (TrType, SiteID, Description, Numbering, TransCode, DC, RP_, "
                "AppSetID, "
                "System_, XRType, XRTypeTax, UseOrder, CL, TaxCalc, UseProject, EntityID) "
                "VALUES (?, 'HQ', ?, '2', ?, 'C', 1, '', 0, 'COM', 'TAX', 0, 5, 'N', 0, ?)",
                {t.code, t.description, t.trans_code, t.entity});
            sql("INSERT INTO DBA.RPTRTYPEUSERS (TrType, LoginID) VALUES (?, 'ANN')", {t.code});
        }
        // DN starts at 7 because the expected numbers are built alike for both kinds: the first
        // saved document is CN00007 or DN00007. The other counters start at 1, which gives
        // CNB00001 and DNB00001.
        sql("INSERT INTO DBA.RPNUMBERING (TrType, SeqSet, NextNo) VALUES ('DN', '', 7), ('CNB', '', 1), "
            "('DNB', '', 1), ('CND', '', 1), ('DND', '', 1)");
    }
    // Starts a kind's form for a new document by default. For another request, sys must be the key
    // of an existing header of site HQ.
    void open(headless::Ui& ui, const Kind& k, rt::BYTE request = suite::InsertRecord, long sys = 0) {
        context_->DefaultJournalType = k.trans_code == 34 ? "CN" : "DN";
        auto form = k.form;
        // The lambda holds copies of the request, the key and the form pointer, so it does not
        // depend on the arguments of open staying alive.
        start(ui, [request, sys, form] {
            // A form opened on an existing document expects its header in the buffer, so the row
            // is fetched by site and Sys beforehand. An insert has no row to fetch.
            if (request != suite::InsertRecord) {
                RPT.SiteID = "HQ";
                RPT.Sys = static_cast<rt::LONG>(sys);
                RPTRANSHDR.fetch("PK");
            }
            suite::GLOBALREQUEST() = request;
            form(0);
        });
    }
    // The kind's documents but the fixture's open debit adjustment, one line each.
    static std::string documents(int trans_code) {
        // Sorting by number lets a test compare the whole result with one string. Digits sort
        // before letters, so CN00007 and CN00008 come before CNB00001 whatever the order of entry.
        auto st = conn().prepare(
            "SELECT TrNo || '|' || TrType || '|' || EntityID || '|' || CAST(COAID AS VARCHAR(9)) || '|' || "
            "CurrencyID || '|' || CustID FROM DBA.RPTRANSHDR WHERE TransCode = ? AND TrNo <> 'DN-OPEN' ORDER "
            "BY "
            "TrNo");
        st->bind(1, rt::Value::from_int(trans_code));
        std::string all;
        while (st->step()) all += st->column_as(0, rt::Value::Kind::Text).as_text() + "\n";
        return all;
    }
};

TEST_P(DocumentForm, QuickEntryStartsEveryNextDocumentWithoutTheLastOnesValues) {
    // A type that is not null works as a flag: the loop then chooses the kind's own branch type,
    // and the word stored here is not used.
    struct Doc {
        const char* type;  // the kind's default type when null
        const char* customer;
        const char* contra;
        const char* taxable;
        const char* allocated;  // credit only; "" for none
    };
    // The middle document differs from the first in type, customer, account and amount. The third
    // goes back to the first one's values with 50 instead of 100, so an amount or allocation
    // carried over from the first would show.
    const Doc docs[] = {{nullptr, "C001", "TR-6400", "100", "100"},
                        {"branch", "C003", "DS-6700", "250", ""},
                        {nullptr, "C001", "TR-6400", "50", "50"}};
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.name);
        config(k.quick_setting, "1");
        headless::Ui ui;
        open(ui, k);
        for (const Doc& d : docs) {
            SCOPED_TRACE(d.customer + std::string(" ") + d.contra);
            ui.choose(ui_::kType, d.type ? k.branch : k.type);
            while (ui.has_message()) ui.answer(rt::Button::Ok);
            ui.type(ui_::kDate, march_15());
            ASSERT_FALSE(ui.has_message()) << ui.message().text;
            ui.type(ui_::kCustomer, d.customer);
            ui.type(ui_::kContra, d.contra);
            ui.type(ui_::kTaxable, d.taxable);
            ASSERT_FALSE(ui.has_message()) << ui.message().text;
            // The debit form has no invoices to pay, and an empty amount leaves the credit
            // unallocated.
            if (k.trans_code == 34 && *d.allocated) {
                ui.press(cui::kInvToPay);
                ASSERT_EQ(ui.caption(), "Invoice to Pay");
                // The credit is still unsaved here and has a provisional number beginning with a
                // colon, so its number is looked up by that mark. This relies on a single
                // provisional credit being present.
                allocate(text("SELECT TrNo FROM DBA.RPTRANSHDR WHERE TransCode = 34 AND TrNo LIKE ':%'"),
                         d.allocated);
                ui.press("?EXIT");
            }
            ui.press(ui_::kOK);
            ASSERT_FALSE(ui.has_message()) << ui.message().text;
            // In quick entry, OK saves the document and keeps the window open for the next one, so
            // the loop can go on in the same form.
            ASSERT_FALSE(ui.finished());
            EXPECT_EQ(ui.caption(), "Record Will Be Added");
            EXPECT_EQ(rt::clip(ui.control(ui_::kType).value), "");
            EXPECT_EQ(rt::clip(ui.control(ui_::kContra).value), "");
            EXPECT_EQ(rt::clip(ui.control(ui_::kCustomer).value), "");
            EXPECT_EQ(rt::clip(ui.control(ui_::kTaxCalc).value), "No-tax calculation");
            // The highest Sys belongs to the document just begun. Its number must still start with
            // the colon, which shows that the form has moved on from the saved header.
            EXPECT_EQ(
                text("SELECT SUBSTR(TrNo, 1, 1) FROM DBA.RPTRANSHDR WHERE TransCode = ? AND Sys = (SELECT "
                     "MAX(Sys) FROM DBA.RPTRANSHDR)",
                     {k.trans_code}),
                ":")
                << "the next document has its provisional number and header row";
        }
        // Leaves the fourth document, which was begun but not filled in. The list compared below
        // has three lines, so that provisional header must be gone by then.
        ui.press("?Cancel");
        while (ui.has_message()) ui.answer(rt::Button::Yes);
        ASSERT_TRUE(ui.finished());
        const std::string p = k.trans_code == 34 ? "CN" : "DN";
        const std::string b = p + "B";
        // For the credit kind the first line reads CN00007|CN|TRADING|6400|USD|C001. The branch
        // document comes last though it was entered second, and its EUR shows that the currency of
        // the customer before it was not kept.
        EXPECT_EQ(documents(k.trans_code), p + "00007|" + p + "|TRADING|6400|USD|C001\n" + p + "00008|" + p +
                                               "|TRADING|6400|USD|C001\n" + b + "00001|" + b +
                                               "|TRADING|6700|EUR|C003\n");
        if (k.trans_code == 34) {
            // The second CN document must hold 50, not 150, and the branch document nothing,
            // although it was entered right after one with 100 allocated.
            const std::pair<const char*, long> allocated[] = {
                {"CN00007", 100}, {"CN00008", 50}, {"CNB00001", 0}};
            for (auto [no, amount] : allocated)
                EXPECT_EQ(
                    count("SELECT CAST(COALESCE(SUM(Amount), 0) AS INTEGER) FROM DBA.RPPMTALLOCATION WHERE "
                          "TrNo = ?",
                          {std::string(no)}),
                    amount)
                    << no << " keeps its own allocations";
        }
        // Puts the setting back before the loop turns to the other kind.
        config(k.quick_setting, "0");
    }
}

TEST_P(DocumentForm, ExtraFieldsTheKindDoesNotUseStayHiddenWhenTheFocusReturns) {
    // Names five extra fields, two of them with a lookup. Region has none, so its button and
    // description stay hidden even where the field itself is used.
    sql("UPDATE DBA.QZSETUP SET Hdr1Name = 'Department', Hdr1Lookup = 1, Hdr2Name = 'Region', Hdr2Lookup = "
        "0, "
        "Hdr3Name = 'Campaign', Hdr3Lookup = 1, Hdr5Name = 'Weight', HdrDate1 = 'Due'");
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.name);
        sql("DELETE FROM DBA.QZHEADERTRANSACTION");
        // Removes the document of the previous kind but keeps the fixture's open debit adjustment.
        sql("DELETE FROM DBA.RPTRANSHDR WHERE TrNo <> 'DN-OPEN'");
        // Only HT2 and NHT are tied to this kind. The other three belong to sales invoices, so of
        // the named fields just Region and Weight may be visible.
        sql("INSERT INTO DBA.QZHEADERTRANSACTION (ID, Transcode) VALUES ('HT2', ?), ('NHT', ?), ('HT1', "
            "'Sales "
            "Invoice'), ('HT3', 'Sales Invoice'), ('DHT', 'Sales Invoice')",
            {k.extra_kind, k.extra_kind});
        long sys = k.trans_code == 34 ? add_credit({.tax_calc = "N"}) : add_debit({.tax_calc = "N"});
        headless::Ui ui;
        open(ui, k, suite::ChangeRecord, sys);
        ASSERT_FALSE(ui.has_message()) << ui.message().text;
        struct Case {
            const char* control;
            bool hidden;
        };
        // The fields of the unused headers are listed with their name, entry, lookup button and
        // description, since a refresh could bring back one of these controls alone.
        const Case cases[] = {
            {"?QZS:HDR1NAME", true},      {"?RPT:STRING1", true},       {"?CALLLOOKUP:EXTRA1", true},
            {"?QZH:DESCRIPTION", true},   {"?QZS:HDR2NAME", false},     {"?RPT:STRING2", false},
            {"?CALLLOOKUP:EXTRA2", true}, {"?QZH2:DESCRIPTION", true},  {"?QZS:HDR3NAME", true},
            {"?RPT:STRING3", true},       {"?CALLLOOKUP:EXTRA3", true}, {"?QZH3:DESCRIPTION", true},
            {"?QZS:HDR5NAME", false},     {"?RPT:NUMERIC1", false},     {"?QZS:HDRDATE1", true},
            {"?RPT:DATE1", true},
        };
        for (const char* moment : {"opened", "focus regained"}) {
            SCOPED_TRACE(moment);
            // The comparison goes through string_view because two char pointers would be compared
            // by address. The event makes the form refresh itself as it does when a user returns
            // to the window.
            if (std::string_view(moment) == "focus regained") ui.post_from_outside(rt::event::GainFocus);
            for (const auto& c : cases) EXPECT_EQ(ui.control(c.control).hidden, c.hidden) << c.control;
        }
        // A field the kind does not use asks for nothing.
        ui.press(ui_::kOK);
        EXPECT_FALSE(ui.has_message()) << ui.message().text;
        EXPECT_TRUE(ui.finished()) << "stopped at " << ui.focused();
    }
}

TEST_P(DocumentForm, ATypeOfAnotherEntityClearsAnAccountThatDoesNotFitItAndANewOneReplacesTheSplit) {
    config("AR_FILTER_CONTRA_TO_HDR_ENTITY", "1");
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.name);
        // Removes the splits of the previous kind, so that the count further down concerns this
        // document.
        sql("DELETE FROM DBA.RPTRCCDTL");
        headless::Ui ui;
        open(ui, k);
        ui.type(ui_::kDate, march_15());
        ui.type(ui_::kCustomer, "C001");
        ui.type(ui_::kContra, "TR-6410");
        ui.type(ui_::kTaxable, "100");
        ASSERT_FALSE(ui.has_message()) << ui.message().text;
        // The header row already exists while the form is open, so the newest Sys is the document
        // on screen. The split below is written straight to the table under that key.
        long sys = count("SELECT MAX(Sys) FROM DBA.RPTRANSHDR");
        sql("INSERT INTO DBA.RPTRCCDTL (SiteID, Sys, CC_No, CC_ID, Pct, Amount) VALUES ('HQ', ?, 1, 'SALES', "
            "100, "
            "100)",
            {sys});
        // The document stands on TRADING with an account that suits it. The DISTRIB type must be
        // accepted and the account dropped, not the other way round.
        ui.choose(ui_::kType, k.distrib);
        ASSERT_FALSE(ui.has_message()) << ui.message().text;
        EXPECT_EQ(rt::clip(ui.control(ui_::kType).value), k.distrib) << "the type stays";
        EXPECT_EQ(rt::clip(ui.control(ui_::kContra).value), "");
        EXPECT_EQ(ui.focused(), ui_::kContra);
        // A blank account stops the save without a message; the cursor in the field is the only
        // sign.
        ui.press(ui_::kOK);
        EXPECT_FALSE(ui.has_message()) << ui.message().text;
        EXPECT_FALSE(ui.finished()) << "no account, no save";
        EXPECT_EQ(ui.focused(), ui_::kContra);
        ui.type(ui_::kContra, "DS-6700");
        ASSERT_FALSE(ui.has_message()) << ui.message().text;
        EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRCCDTL WHERE Sys = ?", {sys}), 0)
            << "the old account's split goes with it";
        ui.press(ui_::kOK);
        EXPECT_FALSE(ui.has_message()) << ui.message().text;
        ASSERT_TRUE(ui.finished());
        EXPECT_EQ(
            text("SELECT EntityID || '|' || CAST(COAID AS VARCHAR(9)) FROM DBA.RPTRANSHDR WHERE Sys = ?",
                 {sys}),
            "DISTRIB|6700");
        // Looks across the headers of both kinds, so a mismatch left by the first pass would show
        // in the second as well.
        EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRANSHDR h JOIN DBA.GLCOA a ON a.COAID = h.COAID WHERE "
                        "a.EntityID <> h.EntityID"),
                  0);
    }
}

DEBKO_INSTANTIATE_ENGINES(DocumentForm);

}  // namespace
