// Two sessions at once over every window whose Insert writes its numbered
// header at once: a cancelled new document leaves no entry that refuses,
// hides or removes a later row of its key; a row whose removal its own rules
// refuse is kept as an ordinary saved row, with the refusal shown; and after
// each case the provisional entries are those of the forms still open.
#include <gtest/gtest.h>

#include <string>

#include "appframe/filemanager.h"
#include "db/connection.h"
#include "support/db_fixture.h"
#include "test_windows.h"

namespace {

using hosttest::Browser;
using hosttest::control;
using hosttest::Harness;
using hosttest::top_window;
using nlohmann::json;

struct NewDocument {
    const char* list;   // the list whose Insert opens the form
    const char* table;  // the header it writes
    // The list reads every row of the demo at once (its total is the table's,
    // not a page's), and shows a blank new row.
    bool whole;
};
const NewDocument kWindows[] = {
    {"TARInvoice", "RPTRANSHDR", false},    {"TARPayment", "RPTRANSHDR", false},
    {"TARCreditNote", "RPTRANSHDR", false}, {"TARDebitNote", "RPTRANSHDR", false},
    {"TCollection", "ARCOLLECTION", false}, {"TARSalesRepCall", "ARSALESREPCALLHDR", true},
};

using hosttest::number;

int64_t entries() {
    return number("SELECT COUNT(*) FROM DBA.QZPROVISIONAL");
}

size_t windows(const Browser::Reply& r) {
    return r.body["state"]["windows"].size();
}

// Closes every window of the session from the top.
void close_all(Browser& b) {
    for (int i = 0; i < 10; ++i) {
        auto s = b.get("/api/state");
        if (windows(s) == 0) return;
        if (!s.body["state"]["messages"].empty()) {
            b.event({{"action", "answer"}, {"button", s.body["state"]["messages"][0]["default"]}});
            continue;
        }
        b.event({{"action", "close"}, {"window", top_window(s.body)["id"]}});
    }
}

// The rows the list of `w` offers, read afresh.
long listed(Browser& b, const NewDocument& w) {
    auto r = b.open(w.list);
    EXPECT_EQ(r.status, 200) << r.raw;
    long total = -1;
    for (const json& c : top_window(r.body)["controls"])
        if (c["kind"] == "list") {
            total = c["totalRows"];
            break;
        }
    close_all(b);
    return total;
}

// Whether the list, scrolled to its end (the newest rows in the list's
// order by site and number), shows a row with this cell.
bool shows(Browser& b, const NewDocument& w, const std::string& cell) {
    auto r = b.open(w.list);
    EXPECT_EQ(r.status, 200) << r.raw;
    std::string list;
    for (const json& c : top_window(r.body)["controls"])
        if (c["kind"] == "list" && list.empty()) list = c["use"];
    r = b.event({{"action", "scroll"}, {"control", list}, {"scroll", "bottom"}});
    bool found = false;
    for (const json& row : control(top_window(r.body), list)["rows"])
        for (const json& v : row["cells"])
            if (v.is_string() && v.get<std::string>().find(cell) != std::string::npos) found = true;
    close_all(b);
    return found;
}

// Opens the list and presses Insert: the form, with no message.
Browser::Reply insert(Browser& b, const NewDocument& w) {
    auto list = b.open(w.list);
    EXPECT_EQ(list.status, 200) << list.raw;
    auto form = b.event({{"action", "press"}, {"control", "?INSERT"}});
    EXPECT_EQ(form.status, 200) << form.raw;
    EXPECT_TRUE(form.body["state"]["messages"].empty()) << form.raw;
    EXPECT_EQ(windows(form), windows(list) + 1) << form.raw;
    return form;
}

// Cancel by the form's button or by its close box.
Browser::Reply cancel(Browser& b, const Browser::Reply& form, bool close_box) {
    if (close_box) return b.event({{"action", "close"}, {"window", top_window(form.body)["id"]}});
    return b.event({{"action", "press"}, {"control", "?Cancel"}});
}

std::string newest(const NewDocument& w) {
    return "SELECT COALESCE(MAX(Sys), 0) FROM DBA." + std::string(w.table);
}

class ProvisionalSessions : public ::testing::TestWithParam<std::string> {
  protected:
    void SetUp() override {
        db_ = std::make_unique<dbtest::TestDatabase>(GetParam());
        Harness::Options o;
        o.demo = true;
        o.database = db_->setting();
        host_ = std::make_unique<Harness>(o);
    }
    void TearDown() override {
        host_.reset();
        db_.reset();
    }
    std::unique_ptr<dbtest::TestDatabase> db_;
    std::unique_ptr<Harness> host_;
};

TEST_P(ProvisionalSessions, ACancelledNewDocumentLeavesNothingThatRefusesAnotherUsersInsert) {
    Browser a(*host_), b(*host_);
    a.login_offered("accountant");
    b.login_offered("clerk");
    for (const NewDocument& w : kWindows)
        for (bool close_box : {false, true}) {
            SCOPED_TRACE(std::string(w.list) + (close_box ? " close box" : " Cancel"));
            const int64_t rows = number("SELECT COUNT(*) FROM DBA." + std::string(w.table));
            auto form = insert(a, w);
            EXPECT_EQ(entries(), 1);
            auto gone = cancel(a, form, close_box);
            ASSERT_EQ(gone.status, 200) << gone.raw;
            EXPECT_TRUE(gone.body["state"]["messages"].empty()) << gone.raw;
            EXPECT_EQ(number("SELECT COUNT(*) FROM DBA." + std::string(w.table)), rows);
            EXPECT_EQ(entries(), 0) << "the list alone is open";
            close_all(a);
            // The other user's new documents, one after the other, take the same next number.
            for (int i = 0; i < 3; ++i) {
                auto other = insert(b, w);
                EXPECT_EQ(entries(), 1);
                cancel(b, other, false);
                EXPECT_EQ(entries(), 0);
                close_all(b);
            }
        }
}

TEST_P(ProvisionalSessions, ANewDocumentIsLeftOutOfAnotherUsersListUntilItIsGone) {
    Browser a(*host_), b(*host_);
    a.login_offered("accountant");
    b.login_offered("accountant");
    for (const NewDocument& w : kWindows) {
        SCOPED_TRACE(w.list);
        long seen = listed(b, w);
        auto form = insert(a, w);
        EXPECT_EQ(listed(b, w), seen);
        EXPECT_EQ(entries(), 1);
        cancel(a, form, false);
        close_all(a);
        EXPECT_EQ(entries(), 0);
        EXPECT_EQ(listed(b, w), seen);
    }
}

// A rule of the test's own stands for what keeps a new document (a sales
// order made from a new call day, a schedule another document pays).
void keep_rows_of(const std::string& table, bool on) {
    auto& conn = af::connection();
    const bool pg = conn.engine() == db::Engine::PostgreSQL;
    const std::string name = table + "_TEST_KEEP";
    if (!on) {
        conn.execute(pg ? "DROP TRIGGER IF EXISTS " + name + " ON DBA." + table
                        : "DROP TRIGGER IF EXISTS DBA." + name);
        return;
    }
    if (pg) {
        conn.execute(
            "CREATE OR REPLACE FUNCTION dba.test_keep() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
            "RAISE EXCEPTION 'Kept by the test''s rule.'; END $$");
        conn.execute("CREATE TRIGGER " + name + " BEFORE DELETE ON DBA." + table +
                     " FOR EACH ROW EXECUTE FUNCTION dba.test_keep()");
    } else {
        conn.execute("CREATE TRIGGER " + name + " BEFORE DELETE ON " + table +
                     " BEGIN SELECT RAISE(ABORT, 'Kept by the test''s rule.'); END");
    }
}

TEST_P(ProvisionalSessions, ARemovalTheRowsRulesRefuseLeavesAnOrdinarySavedRowAndSaysWhy) {
    Browser b(*host_);
    b.login_offered("clerk");
    for (const NewDocument& w : kWindows) {
        SCOPED_TRACE(w.list);
        Browser a(*host_);
        a.login_offered("accountant");
        long seen = listed(b, w);
        auto form = insert(a, w);
        const int64_t sys = number(newest(w));
        keep_rows_of(w.table, true);
        auto kept = cancel(a, form, false);
        ASSERT_EQ(kept.status, 200) << kept.raw;
        ASSERT_FALSE(kept.body["state"]["messages"].empty()) << kept.raw;
        const json& m = kept.body["state"]["messages"][0];
        EXPECT_EQ(m["text"], "Kept by the test's rule.") << kept.raw;
        EXPECT_EQ(m["title"].get<std::string>().find("File Error"), std::string::npos) << kept.raw;
        EXPECT_EQ(m["text"].get<std::string>().find("File Error"), std::string::npos) << kept.raw;
        close_all(a);
        EXPECT_EQ(entries(), 0);
        // No entry is left that a list's filter would leave it out by.
        if (w.whole) {
            EXPECT_EQ(listed(b, w), seen + 1) << "the other user lists it";
            EXPECT_EQ(listed(a, w), seen + 1);
        }
        ASSERT_EQ(a.post("/api/logout", json::object()).status, 200);
        EXPECT_EQ(number(newest(w)), sys) << "the session's end leaves it";
        if (w.whole) EXPECT_EQ(listed(b, w), seen + 1);
        keep_rows_of(w.table, false);
        af::connection().execute("DELETE FROM DBA." + std::string(w.table) + " WHERE Sys = ?",
                                 {rt::Value::from_int(sys)});
    }
}

// What its session's end could not remove because the rules keep it stays
// too, listed by everyone: the entry goes, the row is not tried again.
TEST_P(ProvisionalSessions, ARowTheRulesKeepAtTheSessionsEndIsNoLongerProvisional) {
    Browser b(*host_);
    b.login_offered("clerk");
    const NewDocument& w = kWindows[5];
    long seen = listed(b, w);
    Browser a(*host_);
    a.login_offered("accountant");
    insert(a, w);
    const int64_t sys = number(newest(w));
    keep_rows_of(w.table, true);
    ASSERT_EQ(a.post("/api/logout", json::object()).status, 200);
    EXPECT_EQ(entries(), 0);
    EXPECT_EQ(number(newest(w)), sys);
    EXPECT_EQ(listed(b, w), seen + 1);
    keep_rows_of(w.table, false);
}

// A run that writes a header with the site's next number, right after a
// cancelled new payment took that number and gave it back: its document is
// everyone's and stays after the first user's logout.
TEST_P(ProvisionalSessions, AHeaderARunWritesAfterACancelledPaymentIsListedAndStays) {
    Browser a(*host_), b(*host_);
    a.login_offered("accountant");
    b.login_offered("clerk");
    const NewDocument& payments = kWindows[1];
    auto form = insert(a, payments);
    const int64_t taken = number(newest(payments));
    cancel(a, form, false);
    close_all(a);
    // As the write-off, coupling and shipment runs number their headers: a
    // copy of a payment the list shows.
    auto& conn = af::connection();
    conn.execute(
        "INSERT INTO DBA.RPTRANSHDR (SiteID, Sys, PeriodID, EntityID, TrNo, TrDate, TrType, TransCode, "
        "CustID, "
        "CurrencyID, TaxCalc, Taxable, Tax, NetAmt, Added_by, Approved, Posted, Void_, Printed) "
        "SELECT SiteID, (SELECT COALESCE(MAX(Sys), 0) + 1 FROM DBA.RPTRANSHDR WHERE SiteID = h.SiteID), "
        "PeriodID, "
        "EntityID, 'RUN-1', TrDate, TrType, TransCode, CustID, CurrencyID, TaxCalc, Taxable, Tax, NetAmt, "
        "'run', 0, 0, 0, 0 FROM DBA.RPTRANSHDR h WHERE TrNo = 'PMT202600002'");
    ASSERT_EQ(number("SELECT Sys FROM DBA.RPTRANSHDR WHERE TrNo = 'RUN-1'"), taken);
    EXPECT_TRUE(shows(b, payments, "RUN-1"));
    EXPECT_TRUE(shows(a, payments, "RUN-1"));
    ASSERT_EQ(a.post("/api/logout", json::object()).status, 200);
    EXPECT_EQ(number("SELECT COUNT(*) FROM DBA.RPTRANSHDR WHERE TrNo = 'RUN-1'"), 1);
    EXPECT_TRUE(shows(b, payments, "RUN-1"));
}

INSTANTIATE_TEST_SUITE_P(Engines, ProvisionalSessions, ::testing::ValuesIn(dbtest::test_engines()),
                         dbtest::engine_test_name);

}  // namespace
