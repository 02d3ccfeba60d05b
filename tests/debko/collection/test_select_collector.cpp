// The collector picker and the suite's form-set picker, which the customer
// form opens: every row in code order, for every login, the pick left in the
// table's buffer, nothing left on a cancel.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "debko/dict/procedures.h"
#include "debko/dict/tables.h"
#include "suite/pickers/pickers.h"
#include "suite/request.h"
#include "suite/tables/tables.h"
#include "support/db_fixture.h"
#include "support/lookups_fixture.h"

namespace {

using lookups_test::column;
using lookups_test::LookupTest;
using lookups_test::PickerCaller;
using ::testing::ElementsAre;

// Opens both pickers through the same caller and the same steps, with the differences held in a
// table of cases. The rows go in against code order, COL2 before COL1 and STD before EXP, so a
// list in insertion order fails. The collectors' names also run against their codes, Anna on COL2
// and Zeno on COL1, so sorting by name fails too.
class CustomerFormPickers : public LookupTest {
  protected:
    void SetUp() override {
        LookupTest::SetUp();
        sql("INSERT INTO DBA.ARCOLLECTOR (CollectorID, Name_) VALUES ('COL2', 'Anna')");
        sql("INSERT INTO DBA.ARCOLLECTOR (CollectorID, Name_) VALUES ('COL1', 'Zeno')");
        sql("INSERT INTO DBA.QZFORMSET (FormSetID, Description) VALUES ('STD', 'Standard')");
        sql("INSERT INTO DBA.QZFORMSET (FormSetID, Description) VALUES ('EXP', 'Export')");
    }
};

TEST_P(CustomerFormPickers, ThePickIsLeftInTheBuffer) {
    struct Case {
        const char* name;
        void (*picker)();
        int id_column;
        std::vector<std::string> ids;
        std::function<std::string()> picked;
    };
    // The code stands in column 1 of the collector list but column 0 of the form-set list, so the
    // column belongs to the case.
    const Case cases[] = {
        {"collector",
         debko::SelectCollector,
         1,
         {"COL1", "COL2"},
         [] { return std::string(ARCL.CollectorID.trimmed()) + " " + std::string(ARCL.Name_.trimmed()); }},
        {"form set",
         suite::TQZFORMSET,
         0,
         {"EXP", "STD"},
         [] {
             return std::string(QZFS.FormSetID.trimmed()) + " " + std::string(QZFS.Description.trimmed());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool pick : {true, false}) {
            std::string seen;
            PickerCaller call;
            headless::Ui ui;
            // The first callback empties both buffers, so a value from an earlier pass can't pass
            // for this one's pick. The last callback copies the buffer's text into seen for the
            // comparison below.
            call.open(
                ui,
                [] {
                    ARCL = {};
                    QZFS = {};
                },
                c.picker, [&] { seen = c.picked(); });
            EXPECT_EQ(column(ui, c.id_column), c.ids);
            ui.pick_row("?LIST", 2);
            ui.press(pick ? "?SELECT" : "?EXIT");
            EXPECT_EQ(call.response(), pick ? suite::RequestCompleted : suite::RequestCancelled);
            // Row 2 in code order is COL2 or STD; a nonzero id_column tells that this is the
            // collector case.
            if (pick) EXPECT_EQ(seen, std::string(c.id_column ? "COL2 Anna" : "STD Standard"));
        }
    }
}

DEBKO_INSTANTIATE_ENGINES(CustomerFormPickers);

}  // namespace
