// The demo rows of the settings and GL groups, on every engine: after the
// suite's demo and on a bare database alike, each entity has what the accounts
// form accepts, a contra account the settings keep and one they refuse, and the
// demo groups; a second run adds nothing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "debko/dict/tables.h"
#include "debko/frame/settings.h"
#include "suite/request.h"
#include "suite/tables/demo.h"
#include "support/db_fixture.h"
#include "support/headless_ui.h"
#include "support/settings_fixture.h"

namespace {

class SettingsDemo : public settings_test::SettingsTest {
  protected:
    static long total() {
        long n = 0;
        for (const char* t : {"GLCOA", "INRP_CONTRAACCLIST", "GLBATCH", "GLBATCHUSERS", "QZSETUP",
                              "ARGLGROUP", "ARGLGROUPDTL"})
            n += count(std::string("SELECT COUNT(*) FROM DBA.") + t);
        return n;
    }

    // Every row of the demo groups is one the accounts form saves unchanged.
    void expect_rows_the_form_accepts() {
        EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.ARGLGROUPDTL WHERE ID = 'LOCAL'"), 2);
        EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.ARGLGROUPDTL WHERE ID = 'EXPORT'"), 1);
        EXPECT_EQ(
            count("SELECT COUNT(*) FROM DBA.ARGLGROUPDTL WHERE AR_Acc = 0 OR VAT = 0 OR Sales_Acc = 0 "
                  "OR ITEMDISC_TEMPACC = 0 OR AR_ADVANCE = 0 OR AP_PMTSUSPACC = 0 OR CUSTOMERDIFFACC = 0"),
            0);
        for (const char* entity : {"TRADING", "DISTRIB"}) {
            SCOPED_TRACE(entity);
            std::atomic<int> response{-1};
            headless::Ui ui;
            ASSERT_TRUE(ui.start(in(context_, [&, e = std::string(entity)] {
                ARGLGROUP.open();
                ARGLGROUPDTL.open();
                ARG.ID = "LOCAL";
                ARGLGROUP.fetch("KEY1");
                ARG22.ID = "LOCAL";
                ARG22.EntityID = e;
                ARGLGROUPDTL.fetch("KEY1");
                suite::GLOBALREQUEST() = suite::ChangeRecord;
                debko::fARGLGroupDtl2();
                response = suite::GLOBALRESPONSE();
                ARGLGROUPDTL.close();
                ARGLGROUP.close();
            })));
            ASSERT_TRUE(ui.press("?OK"));
            EXPECT_FALSE(ui.has_message());
            EXPECT_TRUE(ui.finished());
            EXPECT_EQ(response, suite::RequestCompleted);
        }
    }

    // In each entity one open AR contra account the settings keep and one blocked one they refuse.
    static void expect_contra_accounts() {
        for (const char* entity : {"TRADING", "DISTRIB"}) {
            SCOPED_TRACE(entity);
            std::string open = text(
                "SELECT MIN(c.Code) FROM DBA.INRP_CONTRAACCLIST l JOIN DBA.GLCOA c ON c.COAID = l.COAID "
                "WHERE c.EntityID = ? AND c.SystemAcc_ = 0 AND c.Blocked = 0 AND l.Module_ LIKE '%AR%'",
                {std::string(entity)});
            std::string blocked = text(
                "SELECT MIN(c.Code) FROM DBA.INRP_CONTRAACCLIST l JOIN DBA.GLCOA c ON c.COAID = l.COAID "
                "WHERE c.EntityID = ? AND c.SystemAcc_ = 0 AND c.Blocked = 1 AND l.Module_ LIKE '%AR%'",
                {std::string(entity)});
            EXPECT_TRUE(debko::ar_contra_account_valid(open, entity)) << open;
            EXPECT_FALSE(blocked.empty());
            EXPECT_FALSE(debko::ar_contra_account_valid(blocked, entity)) << blocked;
        }
    }
};

TEST_P(SettingsDemo, AfterTheSuitesDemoEachEntityCanKeepItsGroupAccounts) {
    suite::demo_suite(conn());
    suite::demo_ledger(conn());
    suite::demo_inventory(conn());
    debko::demo_settings_rows(conn());
    expect_rows_the_form_accepts();
    expect_contra_accounts();
    // Ledger batches are the accountant's: the clerk posts into none.
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.GLBATCHUSERS WHERE LoginID = 'clerk'"), 0);
    EXPECT_GT(count("SELECT COUNT(*) FROM DBA.GLBATCHUSERS WHERE LoginID = 'accountant'"), 0);
    long rows = total();
    debko::demo_settings_rows(conn());
    EXPECT_EQ(total(), rows);
}

TEST_P(SettingsDemo, OnABareDatabaseTheRowsTheWindowsNeedAreAddedToo) {
    debko::demo_settings_rows(conn());
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.QZSETUP WHERE ID = 1"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.GLBATCH"), 1);
    expect_rows_the_form_accepts();
    expect_contra_accounts();
    long rows = total();
    debko::demo_settings_rows(conn());
    EXPECT_EQ(total(), rows);
}

DEBKO_INSTANTIATE_ENGINES(SettingsDemo);

}  // namespace
