// The suite's globals: one set per login context shared by that session's
// threads, per-thread values kept apart, the names the evaluator may read and
// the secret it may not.
#include <gtest/gtest.h>

#include "runtime/binding.h"
#include "runtime/expr.h"
#include "runtime/thread.h"
#include "suite/globals.h"
#include "suite/rights_audit.h"

namespace {

// Threads or scopes are given a login context, write globals through accessors such as
// Glo::CurrentLogin(), and check who sees the values afterwards. The accessors look up the context
// current on the calling thread, so the same call gives ANN's value in one place and BOB's in
// another. Some values, such as GLOBALREQUEST and AdvancePeriodID, belong to the thread instead
// and do not cross to a thread it starts.
std::shared_ptr<suite::LoginContext> login(std::string_view name) {
    auto ctx = suite::new_login_context();
    ctx->CurrentLogin = name;
    return ctx;
}

TEST(Globals, TwoLoginsNeverSeeEachOthersValues) {
    auto ann = login("ANN"), bob = login("BOB");
    auto run_as = [](std::shared_ptr<suite::LoginContext> ctx, std::function<void()> body) {
        // The join makes the three bodies run strictly one after another, so the results do not
        // depend on timing.
        rt::start_thread([ctx, body] {
            suite::install_login_context(ctx);
            body();
        }).join();
    };
    run_as(ann, [] {
        Glo::ARPicturePrice() = 4;
        Glo::CurrentEntityID() = "E1";
        suite::INIMGR2().INIT(".\\AR.INI");
    });
    // ANN has written 4 and BOB still reads 0. He then writes 2, and ANN's next thread must read 4
    // again; a shared value would give 2.
    run_as(bob, [] {
        EXPECT_EQ(Glo::CurrentLogin(), "BOB");
        EXPECT_EQ(Glo::ARPicturePrice(), 0);
        EXPECT_EQ(Glo::CurrentEntityID(), "");
        EXPECT_EQ(suite::INIMGR2().file(), "");
        Glo::ARPicturePrice() = 2;
    });
    // A second thread of the same session sees what the first left.
    run_as(ann, [] {
        EXPECT_EQ(Glo::ARPicturePrice(), 4);
        EXPECT_EQ(Glo::CurrentEntityID(), "E1");
        EXPECT_EQ(suite::INIMGR2().file(), ".\\AR.INI");
    });
}

TEST(Globals, StartedThreadRunsInItsCallersContextWithItsOwnThreadValues) {
    auto ann = login("ANN");
    suite::LoginContextScope as(ann);
    suite::GLOBALREQUEST() = suite::ChangeRecord;
    Glo::DISCREPANCYALLOCATION() = *rt::Decimal::parse("12.5");
    Glo::AdvancePeriodID() = 201101;
    // TRANSCODE belongs to the session, so the 14 set here is seen by the caller. AdvancePeriodID
    // belongs to the thread: it starts at 0 here, and the 7 leaves the caller's 201101 alone.
    rt::start_thread(suite::in_this_context([] {
        EXPECT_EQ(Glo::CurrentLogin(), "ANN");
        EXPECT_EQ(suite::GLOBALREQUEST(), 0);
        EXPECT_TRUE(Glo::DISCREPANCYALLOCATION().is_zero());
        EXPECT_EQ(Glo::AdvancePeriodID(), 0);
        Glo::TRANSCODE() = 14;
        Glo::AdvancePeriodID() = 7;
    })).join();
    EXPECT_EQ(Glo::TRANSCODE(), 14);
    EXPECT_EQ(Glo::AdvancePeriodID(), 201101);
    EXPECT_EQ(rt::Decimal(Glo::DISCREPANCYALLOCATION()), *rt::Decimal::parse("12.5"));
}

TEST(Globals, ContextScopePutsBackThePreviousContext) {
    auto ann = login("ANN");
    // The default context outlives a single test, so the name is cleared in case another test has
    // left one.
    suite::default_login_context().CurrentLogin = "";
    {
        suite::LoginContextScope as(ann);
        EXPECT_EQ(Glo::CurrentLogin(), "ANN");
        {
            suite::LoginContextScope inner(login("BOB"));
            EXPECT_EQ(Glo::CurrentLogin(), "BOB");
        }
        EXPECT_EQ(Glo::CurrentLogin(), "ANN");
    }
    // No context is installed any more, yet CurrentLogin can still be read and gives the empty
    // name set on the default context above.
    EXPECT_EQ(suite::current_login_context(), nullptr);
    EXPECT_EQ(Glo::CurrentLogin(), "");
}

TEST(Globals, NewContextTakesTheLibraryValuesSetAtLoad) {
    suite::default_login_context().AppNameDesc = "tavro";
    suite::default_login_context().AppNumQueue = 17;
    // Made after the two assignments, because the values are taken over when the context is
    // created.
    auto ctx = suite::new_login_context();
    EXPECT_EQ(ctx->AppNameDesc, "tavro");
    EXPECT_EQ(ctx->AppNumQueue, 17);
    EXPECT_EQ(ctx->ARPicturePrice, 0);
}

TEST(Globals, ValuesKeepTheirFieldTypes) {
    suite::LoginContextScope as(login("ANN"));
    Glo::DefaultJournalType() = "INVOICE";  // STRING(5) cuts
    EXPECT_EQ(Glo::DefaultJournalType(), "INVOI");
    Glo::RPTRTYPE() = Glo::DefaultJournalType();
    EXPECT_EQ(Glo::RPTRTYPE(), Glo::DefaultJournalType());
    // "ANN" is held with nine blanks behind it to fill the 12 characters; str() drops them.
    EXPECT_EQ(Glo::CurrentLogin().get().view(), "ANN         ");  // the 12 characters as held
    EXPECT_EQ(Glo::CurrentLogin().str(), "ANN");
    Glo::ARMaxOS() = *rt::Decimal::parse("12.34567");  // DECIMAL(7,4) rounds
    EXPECT_EQ(Glo::ARMaxOS().get().to_string(), "12.3457");
    // with() hands over a reference, so the value is changed in place: 0 + 5 gives 5.
    Glo::TaxLogSession().with([](rt::LONG& v) { v += 5; });
    EXPECT_EQ(Glo::TaxLogSession(), 5);
    EXPECT_TRUE(Glo::ARPicturePrice() < 4);
}

TEST(Globals, EvaluatorReadsTheGlobalsButNeverTheReportPassword) {
    suite::LoginContextScope as(login("ANN"));
    Glo::Entity1() = "E1";
    Glo::Entity2() = "E9";
    Glo::PWD() = "s3cret";
    rt::NameTable names;
    suite::bind_globals(names);
    // 'E5' lies between "E1" and "E9" by text comparison, so all three parts hold and the result
    // is 1. GLO:ENTITY2 shows that names are found whatever their case.
    auto r = rt::evaluate("Glo:CurrentLogin = 'ANN' and 'E5' >= Glo:Entity1 and 'E5' <= GLO:ENTITY2", names);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.value.as_int(), 1);

    EXPECT_FALSE(names.contains("GLO:PWD"));
    auto secret = rt::evaluate("GLO:PWD", names);
    EXPECT_FALSE(secret.ok());
    // The failure text must not give the value away either.
    EXPECT_EQ(secret.error.find("s3cret"), std::string::npos);
    EXPECT_TRUE(rt::is_secret_name("Glo:PWD"));
    EXPECT_EQ(Glo::PWD().get(), "s3cret");

    // A table bound once reads the context of the thread that evaluates.
    {
        suite::LoginContextScope other(login("BOB"));
        // The table was bound while ANN was current, so BOB's name shows that the value is looked
        // up at evaluation, not at binding.
        EXPECT_EQ(rt::evaluate("Glo:CurrentLogin", names).value.as_text(), "BOB         ");
    }
}

// An argument of 1 counts up and 0 counts down, and the new count is returned.
TEST(Globals, WindowCountersRecordWhatTheyAreTold) {
    suite::LoginContextScope as(login("ANN"));
    EXPECT_EQ(suite::SETCOUNTWINDOW(1), 1);
    EXPECT_EQ(suite::SETCOUNTWINDOW(1), 2);
    EXPECT_EQ(suite::SETCOUNTWINDOW(0), 1);
    EXPECT_EQ(suite::SETCOUNTWINDOW(0), 0);
    EXPECT_EQ(suite::SETCOUNTWINDOW(0), 0);  // never below zero
    suite::SETCOUNTWINDOW3(1);
    suite::SETCOUNTPENDAPPROVAL(1);
    suite::MYACCESSECURITY(1, "TARInvoice");
    suite::MYACCESSECURITY(1, "TARCreditNote");
    // 1 enters a procedure and 2 removes it, so of the two entered only TARCreditNote is left.
    suite::MYACCESSECURITY(2, "TARInvoice");
    auto a = suite::login_context().Activity.get();
    EXPECT_EQ(a.windows3, 1);
    EXPECT_EQ(a.pending_approval, 1);
    EXPECT_EQ(a.procedures, std::vector<std::string>{"TARCreditNote"});
    suite::LoginContextScope other(login("BOB"));
    EXPECT_EQ(suite::login_context().Activity.get().windows3, 0);
}

}  // namespace
