// The legal-document status and type lists with their forms: a code added,
// changed and deleted from the list under the form's titles, a taken code
// refused with the row kept, the form opened to view writing nothing, the
// confirmation before changes are abandoned, and who may open what.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>

#include "appframe/filemanager.h"
#include "debko/customer/codes.h"
#include "debko/dict/tables.h"
#include "runtime/event.h"
#include "runtime/listformat.h"
#include "suite/globals.h"
#include "suite/request.h"
#include "suite/rights.h"
#include "suite/vxmsql1.h"
#include "support/codes_fixture.h"
#include "support/db_fixture.h"

namespace {

using codes_test::column;
using ::testing::ElementsAre;

// Adds nothing to the shared fixture. The name of its own lets the cases below be registered and
// run per engine apart from the other suites built on CodesTest.
class LegalCodes : public codes_test::CodesTest {};

// One list with its form, reduced to what differs between the two: titles, table, columns and the
// controls the form is typed into. A case runs the same steps over each entry. The list is opened
// directly, the form only through the list's buttons.
struct Pair {
    const char* name;
    std::function<void()> list;
    const char* caption;
    const char* table;
    const char* id_use;
    const char* desc_use;
    const char* id_column;
    const char* desc_column;
    const char* adding;
    const char* changing;
    // The code expected at the top of the list once both are added, so it has to sort before
    // second_id in the list's own order: 7 before 12, O'K before TAX.
    const char* first_id;  // as typed
    const char* second_id;
};

// As text "12" would come before "7", so the status entry passes only when its codes sort as
// numbers. O'K takes a quote through adding, changing and looking up. Keep statuses first and
// types second, since a later case picks them by index.
const Pair kPairs[] = {
    {"statuses", debko::TDocStatus, "Document Status", "LS_DocStatus", "?LSD:StatusID", "?LSD:StatusDesc",
     "StatusID", "StatusDesc", "Adding Document Status", "Changing Document Status", "7", "12"},
    {"types", debko::TLegalDocType, "Legal Document Type", "LS_LegalDocType", "?LS2:TypeID", "?LS2:TypeDesc",
     "TypeID", "TypeDesc", "Adding a Legal Document Type", "Changing a Legal Document Type", "O'K", "TAX"},
};

std::string desc_of(const Pair& p, const std::string& id) {
    auto v = af::connection().query_value(
        std::string("SELECT ") + p.desc_column + " FROM DBA." + p.table + " WHERE " + p.id_column + " = ?",
        {id});
    return v ? v->as_text() : "<none>";
}

TEST_P(LegalCodes, ACodeIsAddedChangedAndDeletedThroughItsForm) {
    for (const Pair& p : kPairs) {
        SCOPED_TRACE(p.name);
        headless::Ui ui;
        start(ui, p.list);
        EXPECT_EQ(ui.caption(), p.caption);
        EXPECT_EQ(ui.control("?EXIT").text, "Exit");
        // The later code goes in first, so the order checked afterwards cannot simply be the order
        // of entry.
        for (const char* id : {p.second_id, p.first_id}) {
            ui.press("?INSERT");
            EXPECT_EQ(ui.caption(), p.adding);
            ui.type(p.id_use, id);
            ui.type(p.desc_use, std::string("New ") + id);
            ui.press("?OK");
            EXPECT_EQ(ui.caption(), p.caption);
        }
        // Listed in code order: statuses as numbers, types as text.
        EXPECT_THAT(column(ui, "?LIST"), ElementsAre(p.first_id, p.second_id));
        // pick_row counts from 1 while the result of rows() is indexed from 0, so row 1 here and
        // rows()[0] below are the same row, that of first_id.
        ui.pick_row("?LIST", 1);
        ui.press("?CHANGE");
        EXPECT_EQ(ui.caption(), p.changing);
        ui.type(p.desc_use, "Renamed");
        ui.press("?OK");
        EXPECT_EQ(ui.rows("?LIST")[0][1], "Renamed");
        ui.pick_row("?LIST", 2);
        ui.press("?DELETE");
        // The answer is given only if a confirmation appears, so the case holds with or without
        // one; what counts is that the row is gone.
        if (ui.has_message()) ui.answer(rt::Button::Yes);
        EXPECT_THAT(column(ui, "?LIST"), ElementsAre(p.first_id));
        ui.press("?EXIT");
        EXPECT_EQ(desc_of(p, p.first_id), "Renamed");
        EXPECT_EQ(desc_of(p, p.second_id), "<none>");
    }
}

TEST_P(LegalCodes, ATakenCodeIsRefusedAndTheRowKept) {
    sql("INSERT INTO DBA.LS_DocStatus (StatusID, StatusDesc) VALUES (1, 'Valid')");
    sql("INSERT INTO DBA.LS_LegalDocType (TypeID, TypeDesc) VALUES ('TAX', 'Tax registration')");
    const std::pair<const Pair*, const char*> cases[] = {{&kPairs[0], "1"}, {&kPairs[1], "TAX"}};
    for (const auto& [p, id] : cases) {
        SCOPED_TRACE(p->name);
        headless::Ui ui;
        start(ui, p->list);
        ui.press("?INSERT");
        ui.type(p->id_use, id);
        ui.type(p->desc_use, "Other");
        ui.press("?OK");
        // Without a message there is nothing to answer, so the case stops here instead of pressing
        // on in an unknown window.
        ASSERT_TRUE(ui.has_message());
        ui.answer(rt::Button::Ok);
        // The refusal leaves the user in the form, which therefore has to be cancelled before the
        // list can be closed.
        EXPECT_EQ(ui.caption(), p->adding);
        ui.press("?Cancel");
        if (ui.has_message()) ui.answer(rt::Button::Yes);
        ui.press("?EXIT");
        // The count shows that no second row came in, the description that the old row was not
        // overwritten with "Other". Either check alone would let the other failure pass.
        EXPECT_EQ(count(p->table), 1);
        EXPECT_EQ(desc_of(*p, id), p == &kPairs[0] ? "Valid" : "Tax registration");
    }
}

// Seven characters are typed and five are stored. The code is read back from the table after both
// windows close, by a query without a condition, so it relies on this being the only row.
TEST_P(LegalCodes, ATypeCodeHoldsFiveCharacters) {
    headless::Ui ui;
    start(ui, debko::TLegalDocType);
    ui.press("?INSERT");
    ui.type("?LS2:TypeID", "ABCDEFG");
    ui.type("?LS2:TypeDesc", "Five");
    ui.press("?OK");
    ui.press("?EXIT");
    EXPECT_EQ(text("SELECT TypeID FROM DBA.LS_LegalDocType"), "ABCDE");
}

TEST_P(LegalCodes, CancelAsksBeforeAChangeIsAbandoned) {
    sql("INSERT INTO DBA.LS_DocStatus (StatusID, StatusDesc) VALUES (1, 'Valid')");
    headless::Ui ui;
    start(ui, debko::TDocStatus);
    // No row is picked first: ?CHANGE acts on the single row of the list, as the form's title
    // confirms further down.
    ui.press("?CHANGE");
    ui.type("?LSD:StatusDesc", "Changed");
    ui.press("?Cancel");
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().text, "Are you sure you want to abandon your changes?");
    // No returns to the form with the edit still pending, so the next Cancel has to ask again;
    // only Yes drops the edit and leads back to the list.
    ui.answer(rt::Button::No);
    EXPECT_EQ(ui.caption(), "Changing Document Status");
    ui.press("?Cancel");
    ui.answer(rt::Button::Yes);
    EXPECT_EQ(ui.caption(), "Document Status");
    ui.press("?EXIT");
    EXPECT_EQ(text("SELECT StatusDesc FROM DBA.LS_DocStatus"), "Valid");
}

TEST_P(LegalCodes, OpenedToViewOkClosesWithoutWriting) {
    sql("INSERT INTO DBA.LS_LegalDocType (TypeID, TypeDesc) VALUES ('TAX', 'Tax registration')");
    // Set only when the form's call returns, which is after OK is pressed below, so it may be read
    // only once the window is known to be finished.
    std::atomic<int> response{0};
    headless::Ui ui;
    start(ui, [&] {
        // The form works on the record in the global buffer: the key is filled in, fetch loads the
        // rest of the row by it, and the request is set before the call.
        LS2.TypeID = "TAX";
        ASSERT_TRUE(LS_LEGALDOCTYPE.fetch("LS_LegalDocType"));
        suite::GLOBALREQUEST() = suite::ViewRecord;
        debko::fTLegalDocType();
        response = suite::GLOBALRESPONSE();
    });
    EXPECT_EQ(ui.caption(), "View Record");
    ui.press("?OK");
    ASSERT_TRUE(ui.finished());
    // A viewed record answers RequestCancelled even on OK, so a caller that goes by the response
    // does not take it for a saved change.
    EXPECT_EQ(response, suite::RequestCancelled);
    EXPECT_EQ(text("SELECT TypeDesc FROM DBA.LS_LegalDocType"), "Tax registration");
}

// The type form has no rights of its own and opens for a login granted
// nothing; the status form and both lists open only with their own "Access".
TEST_P(LegalCodes, WhoMayOpenWhat) {
    // The user is stored but granted nothing, so a refusal comes from the missing right and not
    // from an unknown login.
    suite::rights::User nobody;
    nobody.login = "NOBODY";
    ASSERT_TRUE(suite::rights::Store().add_user(nobody, "pw"));
    Glo::CurrentLogin() = "NOBODY";
    struct Case {
        const char* name;
        std::function<void()> open;
        bool opens;
    };
    // Returns an opener that sets the insert request at the moment it runs, not while the table of
    // cases is built, so that each form finds the request fresh.
    auto insert = [](void (*form)()) {
        return [form] {
            suite::GLOBALREQUEST() = suite::InsertRecord;
            form();
        };
    };
    const Case cases[] = {
        {"type form", insert(debko::fTLegalDocType), true},
        {"status form", insert(debko::fTDocStatus), false},
        {"status list", debko::TDocStatus, false},
        {"type list", debko::TLegalDocType, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::atomic<int> response{0};
        headless::Ui ui;
        start(ui, [&] {
            c.open();
            response = suite::GLOBALRESPONSE();
        });
        if (c.opens) {
            EXPECT_EQ(ui.caption(), "Adding a Legal Document Type");
            ui.press("?Cancel");
        } else {
            ASSERT_TRUE(ui.has_message());
            // A refusal is a message alone: the procedure has opened no window, and it returns as
            // cancelled once the message is answered.
            EXPECT_EQ(ui.window_count(), 0);
            ui.answer(rt::Button::Ok);
            EXPECT_EQ(response, suite::RequestCancelled);
        }
        EXPECT_TRUE(ui.finished());
    }
}

// The legal-document lists bring back the layout a user leaves; the
// extra-field lists, which serve as pickers, keep their design.
TEST_P(LegalCodes, TheCodeListsBringBackTheUsersLayoutWhereTheyKeepIt) {
    struct Case {
        const char* procedure;
        const char* design;
        std::function<void()> open;
        int width;  // of the first column when the list opens again
    };
    // Every list gets a saved width of 90 for its first column. The first two must open with it;
    // CustExtra1Fields must show its designed 40 although a layout was saved under its name too.
    const Case cases[] = {
        {"TDocStatus", "56R(2)|M~Status ID~@n-14@100L(2)|M~Description~@s25@", debko::TDocStatus, 90},
        {"TLegalDocType", "40L(2)|M~Type ID~@s5@100L(2)|M~Description~@s25@", debko::TLegalDocType, 90},
        {"CustExtra1Fields", "40L(2)|M~ID~@s10@160L(2)|M~Description~@s40@", debko::CustExtra1Fields, 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.procedure);
        auto f = rt::ListFormat::parse(c.design);
        ASSERT_TRUE(f);
        // The design strings give the columns no field numbers, so they are numbered from 1 in
        // their order before the layout is saved.
        for (size_t i = 0; i < f->columns.size(); ++i) f->columns[i].field = static_cast<int>(i) + 1;
        f->columns[0].width = 90;
        // The layout is stored under the procedure's name before the list opens, since the width
        // is checked on that first opening.
        ASSERT_TRUE(suite::VXMSIZES::save(ini_.file(), c.procedure, "SQL1", *f));
        headless::Ui ui;
        start(ui, c.open);
        EXPECT_EQ(ui.control("?LIST").columns[0].width, c.width);
        ui.press("?EXIT");
    }
}

// The TEST_P bodies above run only for a suite that is instantiated, so they depend on this line.
DEBKO_INSTANTIATE_ENGINES(LegalCodes);

}  // namespace
