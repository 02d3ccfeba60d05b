// period_fixture.h: what the period tests share, on top of the posting fixture:
// periods 19 (closed, inventory closed permanently), 20 (open, inventory
// closed, closing rate 8) and 21 (open); both entities with their exchange-
// difference journal type ARX and batch B1 and a run logged for period 20; a
// posted AR system journal GJ-AR posted before TRADING's posted exchange-
// difference journal UFX-TRADING, so a close of 20 needs no new run.
#pragma once

#include <string>
#include <vector>

#include "support/headless_ui.h"
#include "support/posting_fixture.h"

namespace period_test {

class PeriodTest : public posting_test::PostingTest {
  protected:
    void SetUp() override;

    // The three periods back to their starting rows.
    static void reset_periods();
    static int ar_status(long period);  // -1 without a row
    int window_count() const;
    // Opens Close_Prd_ar, presses the button and answers every message; their texts.
    std::vector<std::string> press_close(const std::string& button);
    // The title of the last message answered by press_close.
    const std::string& last_title() const { return last_title_; }
    // A table the statements of a check read goes missing, and comes back.
    void break_table(const std::string& table);
    void mend_table(const std::string& table);
    // A journal of `type` for period 20 and `entity`, posted or not, stamped at `time` on 31 August.
    static void journal(const std::string& no, const std::string& type, const std::string& entity, int posted,
                        long time);

  private:
    std::string last_title_;
};

}  // namespace period_test
