// The inquiries the customer pickers open, while they stand in: each asks
// "Access" under its rights name, shows its caption and the customer in ARC7
// with no rows, and answers cancelled, picked or not. The advances of the
// payment folder stand in the same way and are checked here with them.
#include <gtest/gtest.h>

#include <functional>

#include "debko/dict/procedures.h"
#include "debko/dict/tables.h"
#include "suite/request.h"
#include "suite/rights.h"
#include "support/db_fixture.h"
#include "support/lookups_fixture.h"

namespace {

using lookups_test::LookupTest;
using lookups_test::PickerCaller;

class InquiryStandIns : public LookupTest {};

struct StandIn {
    const char* rights;
    const char* caption;
    void (*procedure)();
    const char* shown = "?ARC7:CustID";  // where the window shows the customer
    const char* value = "K1";
};

const StandIn kStandIns[] = {{"TCustStatement", "Customer statement", debko::TCustStatement},
                             {"TARAdvance", "Advance", debko::TARAdvance},
                             {"TAR_OutStanding", "Outstanding Invoices & Payments", debko::TAR_OutStanding,
                              "?ARC7:CUSTNAME", "Harbour"}};

TEST_P(InquiryStandIns, EachShowsTheCustomerAndAnswersCancelled) {
    sql("INSERT INTO DBA.ARCustomer (CustID, CustName) VALUES ('K1', 'Harbour')");
    for (const auto& s : kStandIns) {
        SCOPED_TRACE(s.caption);
        // The advance list is no stand-in any more; its own tests show what it lists.
        if (std::string(s.rights) == "TARAdvance") continue;
        grant("ANA", s.rights, {1});
        PickerCaller call;
        headless::Ui ui;
        call.open(
            ui,
            [] {
                ARC7.CustID = "K1";
                ARCUSTOMER.fetch("KEY1");
            },
            s.procedure);
        EXPECT_EQ(ui.caption(), s.caption);
        EXPECT_EQ(ui.control(s.shown).value, s.value);
        if (std::string_view(s.shown) == "?ARC7:CustID") EXPECT_EQ(ui.control("?ARC7:CustName").value, "Harbour");
        EXPECT_TRUE(ui.rows("?LIST").empty());
        ui.press("?EXIT");
        EXPECT_TRUE(ui.finished());
        EXPECT_EQ(call.response(), suite::RequestCancelled);
    }
}

TEST_P(InquiryStandIns, WithoutAccessNoneOpens) {
    for (const auto& s : kStandIns) {
        SCOPED_TRACE(s.caption);
        PickerCaller call;
        headless::Ui ui;
        call.open(ui, {}, s.procedure);
        ASSERT_TRUE(ui.has_message());
        EXPECT_EQ(ui.message().text, suite::kAccessRestrictedText);
        ui.answer(rt::Button::Ok);
        EXPECT_TRUE(ui.finished());
        EXPECT_EQ(call.response(), suite::RequestCancelled);
    }
}

DEBKO_INSTANTIATE_ENGINES(InquiryStandIns);

}  // namespace
