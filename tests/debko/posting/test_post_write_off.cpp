// The rounding write-off: its settings window (defaults, checks, the contra
// account's rules, the keys it stores), the run window's refusals and the
// database's write-off, which leaves the rests at 0 and never writes one off twice.
#include <gtest/gtest.h>

#include <thread>

#include "debko/posting/posting.h"
#include "runtime/date.h"
#include "runtime/picture.h"
#include "runtime/strings.h"
#include "suite/dbproc/registry.h"
#include "suite/sqltext.h"
#include "support/db_fixture.h"
#include "support/posting_fixture.h"

namespace {

// Drives the settings window, the run window and the RP_FixDiscrepancy routine against a seeded
// ledger for entity TRADING, period 20. SetUp lays down contra accounts, transaction types and an
// approver; helpers then add invoices, payments and allocations, and rests() measures what is
// still open before and after a run. The settings window writes ARFix_ keys to DBA.QZCONFIG and
// the run window reads them back, so a test that goes through the run window stores them first,
// while tests that call the routine directly pass the same values as arguments.
class PostWriteOff : public posting_test::PostingTest {
  protected:
    void SetUp() override {
        PostingTest::SetUp();
        // The settings window shows this currency in its amount prompt, "Amount (in IDR)".
        context_->CCY1 = "IDR";
        // The run window refuses a period whose ClosingRateID is 0, so the period needs a rate
        // before a run can get as far as its OK button.
        sql("UPDATE DBA.QZPERIOD SET ClosingRateID = 8 WHERE PeriodID = 20");
        // The doubled quotes are SQL escaping: the stored code is O'K. Tests type it and read it
        // back, so a lookup that pasted the code unescaped into its SQL would fail here.
        sql("INSERT INTO DBA.GLCOA (COAID, Code, EntityID, LongDesc, Blocked, SystemAcc_) VALUES (310, "
            "'O''K', "
            "'TRADING', 'Rounding contra', 0, 0)");
        // Accounts 320 to 350 each break one rule and are otherwise like 310: wrong entity,
        // blocked, system account, not in the contra list. A rejection therefore points at a
        // single rule.
        sql("INSERT INTO DBA.GLCOA (COAID, Code, EntityID, LongDesc, Blocked, SystemAcc_) VALUES (320, "
            "'3200', "
            "'DISTRIB', 'Other entity', 0, 0)");
        sql("INSERT INTO DBA.GLCOA (COAID, Code, EntityID, LongDesc, Blocked, SystemAcc_) VALUES (330, "
            "'3300', "
            "'TRADING', 'Blocked', 1, 0)");
        sql("INSERT INTO DBA.GLCOA (COAID, Code, EntityID, LongDesc, Blocked, SystemAcc_) VALUES (340, "
            "'3400', "
            "'TRADING', 'System', 0, 2)");
        sql("INSERT INTO DBA.GLCOA (COAID, Code, EntityID, LongDesc, Blocked, SystemAcc_) VALUES (350, "
            "'3500', "
            "'TRADING', 'Not listed', 0, 0)");
        // Account 350 is left out of the contra list on purpose; it is the "not listed for AR"
        // case.
        for (auto [coaid, code] :
             {std::pair{310, "O'K"}, std::pair{320, "3200"}, std::pair{330, "3300"}, std::pair{340, "3400"}})
            sql("INSERT INTO DBA.INRP_CONTRAACCLIST (ListID, COAID, Description, Code, Module_) VALUES "
                "('L1', ?, "
                "'Contra', ?, 'AR,IN')",
                {coaid, code});
        // A debit type of another entity. It stays out of the TRADING choices until types are
        // shared between entities.
        add_type({.code = "DX", .entity = "DISTRIB", .description = "Distribution Debit", .trans_code = 13});
        // The adjustments' approval set: ANN approves every amount.
        sql("INSERT INTO DBA.QZAPPROVALSETDTL (PK_, AppSetID, AmountFrom, Sequential, Partial, Minimal, "
            "Group_) VALUES "
            "(1, 'AR1', 0, 0, 0, 0, 0)");
        sql("INSERT INTO DBA.QZAPPROVALSETUSER (DetailPK, ApproverNo, LoginID, GroupNo) VALUES (1, 1, 'ANN', "
            "0)");
    }
    void settings(std::initializer_list<std::pair<const char*, const char*>> rows) {
        for (auto [k, v] : rows) config(k, v);
    }
    void complete_settings() {
        settings(
            {{"ARFix_DBType_TRADING", "DA"}, {"ARFix_CRType_TRADING", "CA"}, {"ARFix_COAID_TRADING", "310"}});
    }
    // A document of `net` with a schedule row of the same amount.
    static long scheduled(const std::string& no, int code, const std::string& net) {
        // The schedule row gets number 1 and site HQ, which is what allocation() points at. The
        // tax is 0, so net and scheduled amount agree. The amount must be a parsable decimal,
        // since the parse result is dereferenced unchecked.
        long sys = add_doc({.trno = no, .trans_code = code, .net = net, .tax = "0"});
        sql("INSERT INTO DBA.RPPMTSCH (SiteID, Sys, No_, DueDate, Amount) VALUES ('HQ', ?, 1, ?, ?)",
            {sys, rt::Value::from_date(aug(30)), *rt::Decimal::parse(net)});
        return sys;
    }
    static void allocation(long no, const std::string& paying, long sch_sys, const std::string& amount) {
        // Links a payment, by its number, to schedule row 1 of the document sch_sys. FromMovt is 1
        // here, so a later count of rows with FromMovt = 0 finds just the allocations that a
        // write-off added.
        sql("INSERT INTO DBA.RPPMTALLOCATION (SiteID, CATRSys, CA_DetSys, No_, TrNo, SchSiteID, SchSys, "
            "SchNo_, "
            "Amount, FromMovt) VALUES ('', 0, 0, ?, ?, 'HQ', ?, 1, ?, 1)",
            {no, paying, sch_sys, *rt::Decimal::parse(amount)});
    }
    static std::string stored(const char* key) {
        return text("SELECT ConfigValue FROM DBA.QZCONFIG WHERE ConfigKey = ?", {key});
    }
    static std::string run_function() {
        suite::SqlReply q;
        // Calls the routine without the window, using the window's default limits of 1000 and 10
        // percent. The last argument is the include-unpaid switch, off here. A failing call gives
        // "failed", which cannot be mistaken for a count.
        if (!q.call("DBA.RP_FixDiscrepancy", {1, 20, "TRADING", 1, *rt::Decimal::parse("1000"), 1,
                                              *rt::Decimal::parse("10"), "DA", "CA", 310, "ANN         ", 0}))
            return "failed";
        // The reply's row has to be fetched before DUM.LongResult holds the number of adjustments
        // created.
        q.next();
        return std::to_string(DUM.LongResult);
    }
    // The rests the write-off looks at: what invoices lack and payments did not allocate.
    static rt::Decimal decimal(const std::string& sql_text, const std::string& no) {
        // Reads a single amount with 4 decimals. A query without a row counts as 0, so a missing
        // document shows up as a wrong rest and not as an error.
        auto st = conn().prepare(sql_text);
        st->bind(1, rt::Value(no));
        return st->step() ? st->column_as(0, rt::Value::Kind::Decimal, 4).as_decimal() : rt::Decimal();
    }
    // The rests the write-off looks at: what invoices lack and payments did not allocate.
    static std::string rests() {
        rt::Decimal lacking, unallocated;
        // An allocation carries the payment's number, not the invoice's, so the invoice side has
        // to be joined through SchSiteID and SchSys. The payment side below can match on TrNo
        // directly.
        for (const char* no : {"SI0001", "SI0002"})
            lacking +=
                decimal("SELECT NetAmt FROM DBA.RPTRANSHDR WHERE TrNo = ?", no) -
                decimal(
                    "SELECT COALESCE(SUM(p.Amount), 0) FROM DBA.RPPMTALLOCATION p JOIN DBA.RPTRANSHDR a ON "
                    "p.SchSiteID = a.SiteID AND p.SchSys = a.Sys WHERE a.TrNo = ?",
                    no);
        for (const char* no : {"PM0001", "PM0002"})
            unallocated +=
                decimal("SELECT NetAmt FROM DBA.RPTRANSHDR WHERE TrNo = ?", no) -
                decimal("SELECT COALESCE(SUM(Amount), 0) FROM DBA.RPPMTALLOCATION WHERE TrNo = ?", no);
        // Trailing zeros are cut so the text compares equal whatever the scale: 0.5000 and 0.3000
        // give "0.5/0.3". SI0003 and PM0003 are not part of either sum.
        return lacking.trimmed().to_string() + "/" + unallocated.trimmed().to_string();
    }
    // Invoice SI0001 paid 0.50 short by PM0001; PM0002 paying SI0002 in full leaves 0.30; SI0003 half paid.
    void rounding_rests() {
        // With limits of 1000 and 10 percent, SI0001 lacks 0.50 of 100 (0.5 percent) and PM0002
        // has 0.30 of 200 left (0.15 percent), so both qualify. SI0003 lacks 500 of 1000: within
        // the amount limit, but at 50 percent over the other one. It shows that a rest must pass
        // both limits when both are on.
        long si1 = scheduled("SI0001", 3, "100");
        long si2 = scheduled("SI0002", 3, "199.70");
        long si3 = scheduled("SI0003", 3, "1000");
        add_doc({.trno = "PM0001", .trans_code = 14, .net = "99.50", .tax = "0"});
        add_doc({.trno = "PM0002", .trans_code = 14, .net = "200", .tax = "0"});
        add_doc({.trno = "PM0003", .trans_code = 14, .net = "500", .tax = "0"});
        allocation(1, "PM0001", si1, "99.50");
        allocation(2, "PM0002", si2, "199.70");
        allocation(3, "PM0003", si3, "500");
    }
};

TEST_P(PostWriteOff, WithNothingStoredTheSettingsOpenWithTheDefaultsAndTheRunRefuses) {
    headless::Ui ui;
    start(ui, [] { debko::ARSetFixDiscrepancy(); });
    EXPECT_EQ(ui.caption(), "Set Write Off AR Rounding");
    EXPECT_EQ(ui.control("?USEAMOUNT").text, "Amount (in IDR)");
    EXPECT_EQ(ui.control("?CODE_:Prompt").text, "Contra Account (Entity=TRADING):");
    EXPECT_TRUE(ui.control("?USEAMOUNT").checked);
    EXPECT_TRUE(ui.control("?USEPCT").checked);
    EXPECT_EQ(ui.control("?LIMITAMT").value, rt::format_picture(rt::Value(rt::Decimal(1000)), "@n-25.4"));
    EXPECT_EQ(ui.control("?LIMITPCT").value, rt::format_picture(rt::Value(rt::Decimal(10)), "@n-9.4"));
    EXPECT_EQ(ui.control("?CODE_").value, "");
    EXPECT_FALSE(ui.control("?INCUNPAIDINV_").checked);
    // DX has the same transaction code as DA but belongs to DISTRIB, so it must not be offered
    // here.
    EXPECT_EQ(ui.control("?DBTYPEDESC").choices, std::vector<std::string>{"Type DA"});
    EXPECT_EQ(ui.control("?CRTYPEDESC").choices, std::vector<std::string>{"Type CA"});
    ASSERT_TRUE(ui.press("?CANCELBUTTON"));

    // The window above was cancelled, so its displayed defaults must not have been stored; the run
    // still finds no types and no account, reports that and closes by itself.
    headless::Ui run;
    start(run, [] { debko::AR_FixDiscrepancy(); });
    EXPECT_EQ(run.message().title, "Warning: Write-off AR Rounding");
    EXPECT_EQ(messages(run),
              std::vector<std::string>{
                  "Cannot process write-off AR rounding.|Complete required write-off info first "
                  "in Setup: Set Write-off: Write Off AR Rounding."});
    EXPECT_TRUE(run.finished());
}

TEST_P(PostWriteOff, OkChecksInOrderAndStoresEveryKey) {
    headless::Ui ui;
    start(ui, [] { debko::ARSetFixDiscrepancy(); });
    // Both limits start ticked, so one press switches a limit off and hides its entry field.
    ASSERT_TRUE(ui.press("?USEAMOUNT"));
    EXPECT_TRUE(ui.control("?LIMITAMT").hidden);
    ASSERT_TRUE(ui.press("?USEPCT"));
    EXPECT_TRUE(ui.control("?LIMITPCT").hidden);
    EXPECT_TRUE(ui.control("?STRING3").hidden);
    // From here on OK is pressed after each single correction. Each refusal must move the focus to
    // the first field still wrong, which pins the order of the checks: limits, amount, debit type,
    // credit type, account.
    ASSERT_TRUE(ui.press("?OKBUTTON"));
    EXPECT_EQ(ui.message().icon, "exclamation");
    EXPECT_EQ(messages(ui), std::vector<std::string>{
                                "You must choose one or both amount limit and percentage limit to process."});
    EXPECT_EQ(ui.focused(), "?USEAMOUNT");
    ASSERT_TRUE(ui.press("?USEAMOUNT"));
    ASSERT_TRUE(ui.type("?LIMITAMT", "0"));
    ASSERT_TRUE(ui.press("?OKBUTTON"));
    EXPECT_EQ(ui.focused(), "?LIMITAMT");
    ASSERT_TRUE(ui.type("?LIMITAMT", "2.5"));
    ASSERT_TRUE(ui.press("?OKBUTTON"));
    EXPECT_EQ(ui.focused(), "?DBTYPEDESC");
    ASSERT_TRUE(ui.choose("?DBTYPEDESC", "Type DA"));
    ASSERT_TRUE(ui.press("?OKBUTTON"));
    EXPECT_EQ(ui.focused(), "?CRTYPEDESC");
    ASSERT_TRUE(ui.choose("?CRTYPEDESC", "Type CA"));
    ASSERT_TRUE(ui.press("?OKBUTTON"));
    EXPECT_EQ(ui.focused(), "?CODE_");
    ASSERT_TRUE(ui.type("?CODE_", "O'K"));
    ASSERT_TRUE(ui.press("?INCUNPAIDINV_"));
    ASSERT_TRUE(ui.press("?OKBUTTON"));
    EXPECT_FALSE(ui.has_message());
    EXPECT_TRUE(ui.finished());
    EXPECT_EQ(stored("ARFix_UseAmt"), "1");
    // Compared as decimals, so the number of stored decimals does not matter.
    EXPECT_EQ(rt::Decimal::parse(stored("ARFix_LimitAmt")).value(), rt::Decimal::parse("2.5").value());
    EXPECT_EQ(stored("ARFix_UsePct"), "0");
    EXPECT_EQ(stored("ARFix_DBType_TRADING"), "DA");
    EXPECT_EQ(stored("ARFix_CRType_TRADING"), "CA");
    EXPECT_EQ(stored("ARFix_COAID_TRADING"), "310");
    EXPECT_EQ(stored("ARFix_IncUnpaidInv_TRADING"), "1");
    // Without shared types the keys carry the entity suffix, and the plain key must stay empty.
    EXPECT_EQ(stored("ARFix_DBType"), "");
}

TEST_P(PostWriteOff, AContraAccountThatDoesNotQualifyIsEmptied) {
    const std::pair<const char*, const char*> cases[] = {
        {"another entity's", "3200"},  {"blocked", "3300"}, {"a system account", "3400"},
        {"not listed for AR", "3500"}, {"unknown", "9999"},
    };
    // Each case opens its own window and cancels it, so no typed code carries over and the key
    // checked at the end must still be empty.
    for (auto [what, code] : cases) {
        SCOPED_TRACE(what);
        headless::Ui ui;
        start(ui, [] { debko::ARSetFixDiscrepancy(); });
        ASSERT_TRUE(ui.type("?CODE_", code));
        EXPECT_FALSE(ui.has_message());
        EXPECT_EQ(ui.control("?CODE_").value, "");
        EXPECT_EQ(ui.focused(), "?CODE_");
        ASSERT_TRUE(ui.press("?CANCELBUTTON"));
    }
    EXPECT_EQ(stored("ARFix_COAID_TRADING"), "");
}

TEST_P(PostWriteOff, SharedTypesServeEveryEntityWhileTheAccountStaysPerEntity) {
    // With this switch on, types of other entities are offered too and are stored under keys
    // without an entity suffix. The account and the unpaid switch keep their suffix.
    config("UseClearEntityOnTRType_", "1");
    headless::Ui ui;
    start(ui, [] { debko::ARSetFixDiscrepancy(); });
    EXPECT_EQ(ui.control("?DBTYPEDESC").choices, (std::vector<std::string>{"Type DA", "Distribution Debit"}));
    ASSERT_TRUE(ui.choose("?DBTYPEDESC", "Type DA"));
    ASSERT_TRUE(ui.choose("?CRTYPEDESC", "Type CA"));
    ASSERT_TRUE(ui.type("?CODE_", "O'K"));
    ASSERT_TRUE(ui.press("?OKBUTTON"));
    EXPECT_TRUE(ui.finished());
    EXPECT_EQ(stored("ARFix_DBType"), "DA");
    EXPECT_EQ(stored("ARFix_CRType"), "CA");
    EXPECT_EQ(stored("ARFix_DBType_TRADING"), "");
    EXPECT_EQ(stored("ARFix_COAID_TRADING"), "310");
    EXPECT_EQ(stored("ARFix_IncUnpaidInv_TRADING"), "0");
}

TEST_P(PostWriteOff, TheRunRefusesAPeriodWithoutClosingRate) {
    // The settings are completed first, so the refusal can only come from the missing rate.
    complete_settings();
    sql("UPDATE DBA.QZPERIOD SET ClosingRateID = 0 WHERE PeriodID = 20");
    headless::Ui ui;
    start(ui, [] { debko::AR_FixDiscrepancy(); });
    EXPECT_EQ(ui.message().title, "Warning: Write-off AR Rounding");
    EXPECT_EQ(messages(ui),
              std::vector<std::string>{"Closing rate for period 20 is not available. |This is needed to "
                                       "perform calculations for this process."});
    EXPECT_TRUE(ui.finished());
}

TEST_P(PostWriteOff, ARunWritesOffBothKindsOfRestOnce) {
    complete_settings();
    rounding_rests();
    EXPECT_EQ(rests(), "0.5/0.3");
    headless::Ui ui;
    start(ui, [] { debko::AR_FixDiscrepancy(); });
    EXPECT_EQ(ui.control("?CODE_").value, "O'K");
    EXPECT_EQ(ui.control("?LOC:ClosingRateID").value, rt::format_picture(rt::Value(8), "@n_9"));
    // The run window shows the stored account for information; changing it belongs to the settings
    // window.
    EXPECT_TRUE(ui.control("?CODE_").disabled);
    ASSERT_TRUE(ui.press("?OKBUTTON"));
    EXPECT_EQ(ui.message().title, "Write-off AR Rounding");
    EXPECT_EQ(messages(ui), std::vector<std::string>{"2 transaction(s) AR Adjustment created successfully."});
    EXPECT_TRUE(ui.finished());
    EXPECT_EQ(rests(), "0/0");
    // SI0003's rest is half its amount, beyond the limits.
    EXPECT_EQ(
        count("SELECT COUNT(*) FROM DBA.RPPMTALLOCATION WHERE SchSys = (SELECT Sys FROM DBA.RPTRANSHDR WHERE "
              "TrNo = 'SI0003')"),
        1);
    // Returns the first write-off of the given transaction code as one line, or "none". Date and
    // amount are read as their own kinds and formatted here, so the expected text has one fixed
    // form.
    auto adjustment = [](int code) {
        std::string where =
            " FROM DBA.RPTRANSHDR WHERE TransCode = " + std::to_string(code) + " AND Note LIKE 'Write-off%'";
        auto st = conn().prepare("SELECT TrType, TaxCalc, COAID, CustID, PeriodID, Approved, TrDate, NetAmt" +
                                 where);
        if (!st->step()) return std::string("none");
        std::string out;
        for (int i = 0; i < 6; ++i) out += st->column_as(i, rt::Value::Kind::Text).as_text() + "|";
        out += rt::iso_date(st->column_as(6, rt::Value::Kind::Date).as_date()) + "|";
        return out + st->column_as(7, rt::Value::Kind::Decimal, 4).as_decimal().trimmed().to_string();
    };
    // The credit (34) fills the 0.50 that SI0001 lacks; the debit (13) takes up the 0.30 left on
    // PM0002. Both are booked on contra account 310 and start unapproved.
    EXPECT_EQ(adjustment(34), "CA|N|310|C1|20|0|2017-08-31|0.5");
    EXPECT_EQ(adjustment(13), "DA|N|310|C1|20|0|2017-08-31|0.3");
    // Allocations point at a schedule row, so the debit needs one of its own to receive the
    // payment's rest.
    EXPECT_EQ(
        count(
            "SELECT COUNT(*) FROM DBA.RPPMTSCH WHERE Sys = (SELECT Sys FROM DBA.RPTRANSHDR WHERE TransCode = "
            "13 AND Note LIKE 'Write-off%')"),
        1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPPMTALLOCATION WHERE FromMovt = 0"), 2);
    // A second run over the same documents must create nothing.
    EXPECT_EQ(run_function(), "0");

    // Each adjustment waits for its approver and is approved once he has.
    const std::string written_off = "(SELECT Sys FROM DBA.RPTRANSHDR WHERE Note LIKE 'Write-off%')";
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRHDRAPPROVAL WHERE ApproverID = 'ANN' AND Approved = 0 AND "
                    "Sys IN " +
                    written_off),
              2);
    // Just the approval rows are changed; the header's Approved flag has to follow from that.
    sql("UPDATE DBA.RPTRHDRAPPROVAL SET Approved = 1 WHERE Sys IN " + written_off);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRANSHDR WHERE Note LIKE 'Write-off%' AND Approved = 1"), 2);
}

TEST_P(PostWriteOff, ARunThatFindsNothingSaysSo) {
    complete_settings();
    scheduled("SI0001", 3, "100");  // unpaid, and the switch is off
    headless::Ui ui;
    start(ui, [] { debko::AR_FixDiscrepancy(); });
    ASSERT_TRUE(ui.press("?OKBUTTON"));
    EXPECT_EQ(ui.message().icon, "information");
    EXPECT_EQ(messages(ui), std::vector<std::string>{"0 transaction(s) AR Adjustment created successfully."});
    EXPECT_TRUE(ui.finished());
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRANSHDR WHERE Note LIKE 'Write-off%'"), 0);
}

TEST_P(PostWriteOff, UnpaidInvoicesTakePartOnlyWithTheIncludeSwitch) {
    complete_settings();
    // Unpaid means the rest is 100 percent of the invoice. The second call therefore turns the
    // percentage limit off and relies on the amount limit of 1, which 0.40 meets.
    scheduled("SI0009", 3, "0.40");
    EXPECT_EQ(run_function(), "0");
    suite::SqlReply q;
    ASSERT_TRUE(q.call("DBA.RP_FixDiscrepancy", {1, 20, "TRADING", 1, *rt::Decimal::parse("1"), 0,
                                                 rt::Decimal(), "DA", "CA", 310, "ANN", 1}));
    q.next();
    EXPECT_EQ(DUM.LongResult, 1);
}

TEST_P(PostWriteOff, TwoRunsAtOnceWriteEachRestOffOnce) {
    rounding_rests();
    std::atomic<long> created{0};
    // Each thread opens its own connection, registers the routine's SQL functions on it and
    // commits its own transaction, so the two runs meet only in the database.
    auto run = [&] {
        auto c = db::Connection::open(setting());
        for (const auto& f : suite::dbproc::sql_functions()) c->register_function(f);
        const suite::dbproc::Proc* p = suite::dbproc::find("RP_FixDiscrepancy");
        std::vector<rt::Value> args{
            1,    20,  "TRADING", 1, *rt::Decimal::parse("1000"), 1, *rt::Decimal::parse("10"), "DA",
            "CA", 310, "ANN",     0};
        db::Transaction tx(*c);
        auto reply = (*p)(*c, args);
        tx.commit();
        created += static_cast<long>(reply[0][0].as_int());
    };
    std::thread one(run), two(run);
    one.join();
    two.join();
    // The split between the threads is left open, 2 and 0 or 1 and 1; the sum must be 2. A rest
    // written off twice would raise it and push the rests away from 0.
    EXPECT_EQ(created, 2);
    EXPECT_EQ(rests(), "0/0");
}

// Supplies the engine parameters that the TEST_P cases above run with.
DEBKO_INSTANTIATE_ENGINES(PostWriteOff);

}  // namespace
