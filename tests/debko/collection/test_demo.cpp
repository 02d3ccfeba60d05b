// The collection demo: runs new, filled, confirmed (with a payment made from
// it) and voided, lines of each result and payment type, one downloaded, and
// --demo-size confirmed runs more; a confirmed one ready to pay; a second fill
// writes nothing.
#include <gtest/gtest.h>

#include "collection_fixture.h"
#include "debko/collection/collection.h"
#include "debko/collection/demo.h"
#include "debko/demo.h"
#include "debko/payment/payment.h"
#include "runtime/date.h"
#include "suite/config.h"
#include "suite/globals.h"
#include "suite/registry.h"
#include "suite/rights.h"
#include "support/db_fixture.h"
#include "support/headless_ui.h"
#include "support/module_fixture.h"

namespace {

class CollectionDemo : public collection_test::CollectionTest {};

TEST_P(CollectionDemo, TheDemoRunsShowEveryStateOfARun) {
    sql("DELETE FROM DBA.ARCOLLECTOR");
    sql("DELETE FROM DBA.ARCUSTOMER");
    debko::demo_shared_tables(conn());
    debko::demo_payment(conn());
    // One earlier run for every hundred invoices of --demo-size.
    suite::set_demo_size(500);
    debko::demo_collection(conn());
    suite::set_demo_size(0);
    EXPECT_EQ(count("ARCollection", "Confirm = 1 AND TrManualRef = 'Earlier run'"), 5);
    EXPECT_EQ(count("ARCollection", "Void_ = 1"), 1);
    EXPECT_GE(count("ARCollection a",
                    "Confirm = 0 AND Void_ = 0 AND NOT EXISTS (SELECT 1 FROM DBA.ARCollectionDtl d "
                    "WHERE d.SiteID = a.SiteID AND d.Sys = a.Sys)"),
              1);
    EXPECT_EQ(count("ARCollectionDtlHistory"), 1);
    for (int result = 0; result <= 5; ++result)
        EXPECT_GE(count("ARCollectionDtl", "ResultStatus = ?", {result}), 1) << result;
    for (int type = 1; type <= 3; ++type) EXPECT_GE(count("ARCollectionDtl", "Type_ = ?", {type}), 1) << type;
    EXPECT_EQ(count("ARCollectionDtl", "Selected = 2"), 1);
    // A confirmed run whose results wait for the payment step, with a control total.
    EXPECT_EQ(count("ARCollection a",
                    "Confirm = 1 AND ControlTotalAmt > 0 AND ControlTotalCcy <> '' AND EXISTS (SELECT 1 FROM "
                    "DBA.ARCollectionDtl d WHERE d.SiteID = a.SiteID AND d.Sys = a.Sys AND d.Type_ = ? AND "
                    "d.ResultStatus IN (3, 4) AND COALESCE(d.PaymentNo, '') = '')",
                    {1}),
              1);
    long runs = count("ARCollection"), lines = count("ARCollectionDtl");
    debko::demo_collection(conn());
    EXPECT_EQ(count("ARCollection"), runs);
    EXPECT_EQ(count("ARCollectionDtl"), lines);
}

DEBKO_INSTANTIATE_ENGINES(CollectionDemo);

// The collection sheet as the demo leaves it: the confirmed run "Week 2"
// goes from its list to the sheet and on to the payment window.
class CollectionSheetDemo : public dbtest::ModuleTest {
  protected:
    void SetUp() override {
        ModuleTest::SetUp();
        load_demo_rows();
        suite::rights::Store store;
        ASSERT_TRUE(store.register_declared());
        suite::rights::User u;
        u.login = "ANN";
        u.first_name = "Ann";
        u.level = 3;
        u.sites = {"HQ"};
        u.entities = {"TRADING"};
        ASSERT_TRUE(store.add_user(u, "s3cret-for-tests"));
        ASSERT_TRUE(store.grant_all(suite::rights::Grantee::user("ANN")));
        // The context a login to HQ and TRADING in this month is given.
        context_ = suite::new_login_context();
        scope_ = std::make_unique<suite::LoginContextScope>(context_);
        context_->CurrentLogin = context_->LOGIN = "ANN";
        context_->CurrentSiteID = "HQ";
        context_->CurrentEntityID = "TRADING";
        context_->SiteID1 = "HQ";
        context_->SiteID2 = "SOUTH";
        context_->Entity1 = "DISTRIB";
        context_->Entity2 = "TRADING";
        auto period =
            conn().query_value("SELECT PeriodID FROM DBA.QZPERIOD WHERE ? BETWEEN StartDate AND EndDate",
                               {rt::Value::from_date(rt::today())});
        ASSERT_TRUE(period && !period->is_null());
        context_->CurrentPeriod = static_cast<rt::LONG>(period->as_int());
        context_->CCY1 = "USD";
        context_->CCY2 = "EUR";
        context_->DATE = rt::today();
        suite::load_ar_settings(suite::ArSettingsWindow::SetDefault);
    }
    std::shared_ptr<suite::LoginContext> context_;
    std::unique_ptr<suite::LoginContextScope> scope_;
};

TEST_P(CollectionSheetDemo, TheConfirmedRunsCreatePaymentOpensThePaymentWindow) {
    headless::Ui ui;
    ui.start(suite::in_this_context([] { debko::TCollection(); }));
    while (ui.has_message()) ui.answer(rt::Button::Ok);
    const auto rows = ui.rows("?LIST");
    long week2 = 0;
    for (size_t i = 0; i < rows.size(); ++i)
        for (const std::string& cell : rows[i])
            if (cell.find("Week 2") != std::string::npos) week2 = static_cast<long>(i) + 1;
    ASSERT_GT(week2, 0);
    ui.pick_row("?LIST", week2);
    ui.press("?Sheet");
    ASSERT_EQ(ui.caption(), "Collection Detail");
    ui.press("?CreatePayment");
    // The payment window may put its date back to the collection date as it opens.
    std::string said;
    for (int i = 0; i < 3 && ui.has_message(); ++i) {
        said += ui.message().text + "\n";
        ui.answer(rt::Button::Ok);
    }
    EXPECT_EQ(ui.caption(), "Create Payment") << said;
    for (int i = 0; i < 10 && !ui.finished(); ++i) {
        if (ui.has_message())
            ui.answer(rt::Button::Ok);
        else
            ui.close();
    }
}

DEBKO_INSTANTIATE_ENGINES(CollectionSheetDemo);

}  // namespace
