// Two sessions of two logins at once, through the protocol: the same update
// form over one table primes each session's own entity into that session's
// record buffer, and what one session has typed but not saved never shows in
// the other, neither in its window nor in the table.
#include <gtest/gtest.h>

#include "appframe/dict.h"
#include "appframe/filemanager.h"
#include "db/connection.h"
#include "suite/form_procedure.h"
#include "suite/globals.h"
#include "suite/request.h"
#include "test_windows.h"

namespace {

struct Memo_Record {
    rt::CSTRING<11> Code;
    rt::CSTRING<11> EntityID;
    rt::CSTRING<31> Text;
};

const af::TableDef& MEMO_def() {
    using R = Memo_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("HOSTMEMO", "HMEM");
        d.field<&R::Code>("Code")
            .field<&R::EntityID>("EntityID")
            .field<&R::Text>("Text")
            .key("PK", {"Code"}, af::kUnique | af::kPrimary);
        return d;
    }();
    return def;
}

const af::Register kRegMemo(MEMO_def());

}  // namespace

DEBKO_TABLE(HOSTMEMO, Memo_Record, HMEM, MEMO_def);

namespace {

using hosttest::Browser;
using hosttest::control;
using hosttest::Harness;
using hosttest::top_window;
using nlohmann::json;

const rt::WindowDef kMemoWindow{
    .label = "P1$FORMWINDOW",
    .caption = "Update Memo",
    .controls = {rt::prompt("&Code:"), rt::entry("?HMEM:Code", "@s10").req(), rt::prompt("Entity:"),
                 rt::string("?HMEM:EntityID", "@s10"), rt::prompt("&Text:"), rt::entry("?HMEM:Text", "@s30"),
                 rt::button("?OK", "OK"), rt::button("?Cancel", "Cancel")}};

const suite::FormWindow kMemoForm{.window = &kMemoWindow, .table = &HOSTMEMO};

// The menu opens the form to insert, as a list's Insert would.
void TestMemo() {
    HOSTMEMO.open();
    HOSTMEMO.clear();
    suite::GLOBALREQUEST() = suite::InsertRecord;
    suite::FormProcedure form(kMemoForm, "fTestMemo");
    form.on_prime([] { HMEM.EntityID = Glo::CurrentEntityID().str(); });
    form.run();
    HOSTMEMO.close();
}

Harness::Options memo_menu() {
    Harness::Options o;
    o.menu = {{host::kGroupFrame, "&Memo", "TestMemo", [] { TestMemo(); }}};
    return o;
}

class TwoSessions : public ::testing::Test {
  protected:
    Harness host{memo_menu()};
    Browser alice{host}, bob{host};

    // The memos written, "code entity text" each, in code order.
    static std::vector<std::string> memos() {
        std::vector<std::string> out;
        auto st = af::connection().prepare("SELECT Code, EntityID, Text FROM DBA.HOSTMEMO ORDER BY Code");
        while (st->step())
            out.push_back(st->column(0).as_text() + " " + st->column(1).as_text() + " " +
                          st->column(2).as_text());
        return out;
    }
    static std::string value(const json& reply, const std::string& use) {
        return control(top_window(reply), use).value("value", "");
    }
    static json type(Browser& b, int window, const std::string& use, const std::string& text) {
        auto r = b.event({{"action", "type"}, {"window", window}, {"control", use}, {"text", text}});
        EXPECT_EQ(r.status, 200) << r.raw;
        return r.body;
    }
};

TEST_F(TwoSessions, TheSameFormPrimesEachSessionsEntityAndKeepsItsUnsavedEntry) {
    alice.login_ready("alice");
    bob.login_ready("bob");
    auto a = alice.open("TestMemo");
    auto b = bob.open("TestMemo");
    ASSERT_EQ(top_window(a.body)["caption"], "Record Will Be Added") << a.raw;
    ASSERT_EQ(top_window(b.body)["caption"], "Record Will Be Added") << b.raw;
    int aw = top_window(a.body)["id"], bw = top_window(b.body)["id"];
    EXPECT_EQ(value(a.body, "?HMEM:EntityID"), "TRADING");
    EXPECT_EQ(value(b.body, "?HMEM:EntityID"), "DISTRIB");

    // Alice types, and does not save.
    type(alice, aw, "?HMEM:Code", "A1");
    json typed = type(alice, aw, "?HMEM:Text", "Alice's draft");
    EXPECT_EQ(value(typed, "?HMEM:Text"), "Alice's draft");
    auto seen = bob.get("/api/state");
    EXPECT_EQ(value(seen.body, "?HMEM:Code"), "");
    EXPECT_EQ(value(seen.body, "?HMEM:Text"), "");
    EXPECT_EQ(value(seen.body, "?HMEM:EntityID"), "DISTRIB");
    EXPECT_EQ(memos(), std::vector<std::string>{});

    // Bob saves his own; Alice's buffer is not touched by it.
    type(bob, bw, "?HMEM:Code", "B1");
    type(bob, bw, "?HMEM:Text", "Bob's memo");
    auto saved = bob.event({{"action", "press"}, {"window", bw}, {"control", "?OK"}});
    ASSERT_EQ(saved.status, 200) << saved.raw;
    EXPECT_TRUE(saved.body["state"]["windows"].empty()) << saved.raw;
    EXPECT_EQ(memos(), std::vector<std::string>{"B1 DISTRIB Bob's memo"});
    auto still = alice.get("/api/state");
    EXPECT_EQ(value(still.body, "?HMEM:Code"), "A1");
    EXPECT_EQ(value(still.body, "?HMEM:Text"), "Alice's draft");
    EXPECT_EQ(value(still.body, "?HMEM:EntityID"), "TRADING");

    // A new form of Bob's starts from his own entity, with nothing of Alice's.
    auto again = bob.open("TestMemo");
    EXPECT_EQ(value(again.body, "?HMEM:EntityID"), "DISTRIB");
    EXPECT_EQ(value(again.body, "?HMEM:Code"), "");
    EXPECT_EQ(value(again.body, "?HMEM:Text"), "");

    // Alice's Cancel leaves the table as it was; her OK writes her own entity.
    auto cancelled = alice.event({{"action", "press"}, {"window", aw}, {"control", "?Cancel"}});
    ASSERT_EQ(cancelled.status, 200) << cancelled.raw;
    EXPECT_TRUE(cancelled.body["state"]["windows"].empty()) << cancelled.raw;
    EXPECT_EQ(memos(), std::vector<std::string>{"B1 DISTRIB Bob's memo"});
    auto next = alice.open("TestMemo");
    int nw = top_window(next.body)["id"];
    EXPECT_EQ(value(next.body, "?HMEM:Text"), "") << "the cancelled draft is gone";
    type(alice, nw, "?HMEM:Code", "A2");
    type(alice, nw, "?HMEM:Text", "Alice's memo");
    ASSERT_EQ(alice.event({{"action", "press"}, {"window", nw}, {"control", "?OK"}}).status, 200);
    EXPECT_EQ(memos(), (std::vector<std::string>{"A2 TRADING Alice's memo", "B1 DISTRIB Bob's memo"}));
}

}  // namespace
