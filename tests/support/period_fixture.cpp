// period_fixture.cpp: the period tests' periods, entities and journals (see period_fixture.h).
#include "support/period_fixture.h"

#include "debko/posting/periods.h"
#include "runtime/date.h"
#include "suite/globals.h"

namespace period_test {

// The posting fixture's SetUp has to run first: it adds the period, entity and journal type rows
// that the statements here update or refer to. reset_periods then overwrites what it gave periods
// 19 and 20.
void PeriodTest::SetUp() {
    PostingTest::SetUp();
    reset_periods();
    sql("UPDATE DBA.QZENTITY SET AR_UFXType = 'ARX', BatchID = 'B1'");
    for (const char* e : {"TRADING", "DISTRIB"})
        sql("INSERT INTO DBA.QZCALCULATEUFXLOG (AppID, PeriodID, EntityID, Reprocess_) VALUES ('AR', 20, ?, "
            "0)",
            {e});
    journal("GJ-AR", "ARJ", "TRADING", 1, 100000);
    journal("UFX-TRADING", "ARX", "TRADING", 1, 200000);
}

void PeriodTest::reset_periods() {
    struct Row {
        long id;
        int month, ar, in;
        long rate;
    };
    for (Row r : {Row{19, 7, 1, 2, 7}, Row{20, 8, 0, 1, 8}, Row{21, 9, 0, 0, 9}}) {
        // A period is inserted only when its row is missing, so this works both in SetUp and in
        // the middle of a test. The UPDATE below then sets the columns that matter, whether or not
        // the row is new.
        if (count("SELECT COUNT(*) FROM DBA.QZPERIOD WHERE PeriodID = ?", {r.id}) == 0)
            add_period(r.id, 2017, r.month);
        rt::LONG first = rt::make_date(2017, r.month, 1);
        // Dates are day numbers, so the last day is the first of the next month less one: month 8
        // gives 1 September - 1 = 31 August.
        rt::LONG last = rt::make_date(2017, r.month + 1, 1) - 1;
        sql("UPDATE DBA.QZPERIOD SET ARStatus = ?, INStatus = ?, GLClosed = 0, TransferBalance = 0, "
            "ClosingRateID = ?, StartDate = ?, EndDate = ? WHERE PeriodID = ?",
            {r.ar, r.in, r.rate, rt::Value::from_date(first), rt::Value::from_date(last), r.id});
    }
}

int PeriodTest::ar_status(long period) {
    // The row is looked for first, because a missing period must give -1 and not look like status
    // 0.
    if (count("SELECT COUNT(*) FROM DBA.QZPERIOD WHERE PeriodID = ?", {period}) == 0) return -1;
    return static_cast<int>(count("SELECT ARStatus FROM DBA.QZPERIOD WHERE PeriodID = ?", {period}));
}

int PeriodTest::window_count() const {
    return static_cast<int>(context_->Activity.get().windows);
}

// Messages shown at opening are collected but leave last_title_ alone; it changes only for
// messages that follow the button, and keeps its old value when there are none.
std::vector<std::string> PeriodTest::press_close(const std::string& button) {
    headless::Ui ui;
    start(ui, [] { debko::Close_Prd_ar(); });
    std::vector<std::string> shown = messages(ui);  // warnings at open
    if (!ui.finished() && ui.press(button)) {
        while (ui.has_message()) {
            last_title_ = ui.message().title;
            shown.push_back(ui.message().text);
            // A message that can't be answered stays open, so the loop has to end here or it would
            // never stop.
            if (!ui.answer(ui.message().stop ? rt::Button::Ignore : rt::Button::Ok)) break;
        }
    }
    // A refused close leaves the window open; cancelling it lets the procedure end before ui goes
    // out of scope.
    if (!ui.finished()) ui.press("?CANCELBUTTON");
    return shown;
}

void PeriodTest::break_table(const std::string& table) {
    // Pass the table without a schema: the prefix is added here for PostgreSQL, whose RENAME TO
    // takes a bare new name.
    if (is_postgres())
        conn().execute_script("ALTER TABLE dba." + table + " RENAME TO " + table + "_gone");
    else
        conn().execute_script("ALTER TABLE " + table + " RENAME TO " + table + "_gone");
}

void PeriodTest::mend_table(const std::string& table) {
    if (is_postgres())
        conn().execute_script("ALTER TABLE dba." + table + "_gone RENAME TO " + table);
    else
        conn().execute_script("ALTER TABLE " + table + "_gone RENAME TO " + table);
}

void PeriodTest::journal(const std::string& no, const std::string& type, const std::string& entity,
                         int posted, long time) {
    auto next = conn().query_value("SELECT COALESCE(MAX(Sys), 0) + 1 FROM DBA.GLTRHDR");
    long sys = next ? static_cast<long>(next->as_int()) : 1;
    // Only the header is written, with no lines and no SourceModule.
    sql("INSERT INTO DBA.GLTRHDR (Sys, JournalNo, JournalType, PeriodID, EntityID, BatchID, PostDate, "
        "Posted) "
        "VALUES (?, ?, ?, 20, ?, 'B1', ?, ?)",
        {sys, no, type, entity, rt::Value::from_datetime(aug(31), time), posted});
}

}  // namespace period_test
