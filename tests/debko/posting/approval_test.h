// approval_test.h: what the approval tests share: a fresh database per test on
// the engine of the parameter with logins ANN, BOB, CAT (level 1) and BOSS
// (level 3), every declared right granted, site S1, entity E, the open period
// 5 and the closed period 6, a type T1 of each kind, and builders of approval
// bands and documents.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "appframe/errors.h"
#include "db/connection.h"
#include "debko/dict/approval_model.h"
#include "runtime/date.h"
#include "runtime/decimal.h"
#include "suite/globals.h"
#include "suite/request.h"
#include "suite/rights.h"
#include "suite/sqltext.h"
#include "support/headless_ui.h"
#include "support/module_fixture.h"

namespace approval_test {

// Prepares the users, rights, periods and document types that an approval needs, and offers short
// builders on top of them. A test usually adds bands and documents, builds a document's approver
// list from them, then approves rows as one login after another and reads the flags back. The
// order matters: a list is built from the bands and the document's type and amount, so these have
// to be there first. The current login and the other Glo values are shared state, and what a test
// changes in them stays in force for its later steps.
class ApprovalTest : public dbtest::ModuleTest {
  protected:
    // The base fixture goes first because the statements below need its connection. A fatal
    // failure in here keeps GoogleTest from running the test body, so a test doesn't start on
    // half-made data.
    void SetUp() override {
        ModuleTest::SetUp();
        suite::rights::Store store;
        // The declared rights are registered before the loop, so that grant_all has them to hand
        // out.
        ASSERT_TRUE(store.register_declared());
        for (auto [login, level] : {std::pair{"ANN", 1}, {"BOB", 1}, {"CAT", 1}, {"BOSS", 3}}) {
            suite::rights::User u;
            u.login = login;
            u.first_name = login;
            u.level = level;
            u.site1 = u.site2 = "S1";
            u.entity1 = u.entity2 = "E";
            ASSERT_TRUE(store.add_user(u, "pw"));
            ASSERT_TRUE(store.grant_all(suite::rights::Grantee::user(login)));
        }
        // ANN is the login a test starts with; a test that needs another one calls as() or
        // approve().
        as("ANN");
        Glo::SiteID1() = "S1";
        Glo::SiteID2() = "S1";
        Glo::Entity1() = "E";
        Glo::Entity2() = "E";
        Glo::CurrentPeriod() = 5;
        Glo::CCY1() = "USD";
        // Period 7 is flagged as an opening period but has the same ARStatus as the open period 5,
        // so a test can tell the two conditions apart.
        sql("INSERT INTO DBA.QZPERIOD (PeriodID, Description, ARStatus, OpeningPeriod) VALUES (5, 'Open', 0, "
            "0), "
            "(6, 'Closed', 1, 0), (7, 'Opening', 0, 1)");
        // The five types share the approval set 'SET', which is also the default set of band(), so
        // a band made without naming a set applies to each of them.
        for (auto [type, code] : {std::pair{"INV", 3}, {"RET", 4}, {"DN", 13}, {"PMT", 14}, {"CN", 34}})
            sql("INSERT INTO DBA.RPTRTYPE (TrType, Description, TransCode, RP_, AppSetID) VALUES (?, ?, ?, "
                "1, 'SET')",
                {rt::Value(type), rt::Value(type), rt::Value::from_int(code)});
    }

    static void as(const char* login) { Glo::CurrentLogin() = login; }
    static void sql(std::string_view text, std::initializer_list<rt::Value> params = {}) {
        conn().execute(text, params);
    }
    static std::string text(std::string_view query, std::initializer_list<rt::Value> params = {}) {
        auto v = conn().query_value(query, params);
        if (!v) return "<none>";
        return v->is_null() ? "<null>" : v->as_text();
    }
    // Gives -1 both for no row and for null. Use text() where the difference matters.
    static int number(std::string_view query, std::initializer_list<rt::Value> params = {}) {
        auto v = conn().query_value(query, params);
        return v && !v->is_null() ? static_cast<int>(v->as_int()) : -1;
    }
    // Parses the amount from text, so a value such as "100.10" reaches the database as an exact
    // decimal without passing through a double.
    static rt::Value money(const char* s) { return rt::Value::from_decimal(rt::Decimal::parse(s).value()); }

    // A band of set SET from a home-currency amount, with approvers {login, group}.
    static void band(int pk, const char* from, int sequential, int group,
                     std::vector<std::pair<const char*, int>> who, int partial = 0, int minimal = 0,
                     const char* set = "SET") {
        sql("INSERT INTO DBA.QZAPPROVALSETDTL (PK_, AppSetID, AmountFrom, Sequential, Partial, Minimal, "
            "Group_) "
            "VALUES (?, ?, ?, ?, ?, ?, ?)",
            {rt::Value::from_int(pk), rt::Value(set), money(from), rt::Value::from_int(sequential),
             rt::Value::from_int(partial), rt::Value::from_int(minimal), rt::Value::from_int(group)});
        int no = 0;
        for (auto [login, g] : who)
            sql("INSERT INTO DBA.QZAPPROVALSETUSER (DetailPK, ApproverNo, LoginID, GroupNo) VALUES (?, ?, ?, "
                "?)",
                {rt::Value::from_int(pk), rt::Value::from_int(++no), rt::Value(login),
                 rt::Value::from_int(g)});
    }
    // type and code are independent here, so a document of another type needs both: "INV" goes
    // with 3, and setting type alone would leave the code at 14.
    struct Doc {
        int sys;
        const char* type = "PMT";
        int code = 14;
        const char* net = "100";
        const char* trno = nullptr;  // "D<sys>"
        int period = 5;
        int void_ = 0;
        const char* date = "2024-05-10";
        const char* ref = "";
    };
    // The net amount is written as the taxable amount too. The currency is USD, the same as CCY1,
    // so the amount can be set directly against a band's starting amount. Without a trno, sys 7
    // becomes "D7".
    static void doc(const Doc& d) {
        std::string no = d.trno ? d.trno : "D" + std::to_string(d.sys);
        sql("INSERT INTO DBA.RPTRANSHDR (SiteID, Sys, PeriodID, EntityID, TrNo, TrManualRef, TrDate, TrType, "
            "TransCode, CurrencyID, Taxable, NetAmt, Void_, Approved, Posted) "
            "VALUES ('S1', ?, ?, 'E', ?, ?, ?, ?, ?, 'USD', ?, ?, ?, 0, 0)",
            {rt::Value::from_int(d.sys), rt::Value::from_int(d.period), rt::Value(no), rt::Value(d.ref),
             rt::Value::from_date(rt::parse_iso_date(d.date).value()), rt::Value(d.type),
             rt::Value::from_int(d.code), money(d.net), money(d.net), rt::Value::from_int(d.void_)});
    }
    // The approver list built as the forms build it.
    static void build(int sys, const char* type = "PMT") {
        std::string error;
        ASSERT_TRUE(debko::approval::build_list("S1", sys, type, 0, &error)) << error;
    }
    static int approved(int sys) {
        return number("SELECT Approved FROM DBA.RPTRANSHDR WHERE SiteID = 'S1' AND Sys = ?",
                      {rt::Value::from_int(sys)});
    }
    static int row_approved(int sys, int no) {
        return number(
            "SELECT Approved FROM DBA.RPTRHDRAPPROVAL WHERE SiteID = 'S1' AND Sys = ? AND ApproverNo = ?",
            {rt::Value::from_int(sys), rt::Value::from_int(no)});
    }
    // The approver's own row approved through the model, as the lists do.
    static debko::approval::Written approve(const char* login, int sys, int no) {
        as(login);
        return debko::approval::approve_row("S1", sys, no, true).written;
    }
    // The request globals are set up inside the started call, ahead of the procedure that uses
    // them. The lambda holds its own copy of the procedure and so doesn't depend on this
    // function's parameter.
    static headless::Outcome start(headless::Ui& ui, std::function<void()> procedure) {
        return ui.start([procedure] {
            suite::use_suite_request_globals();
            procedure();
        });
    }
};

}  // namespace approval_test
