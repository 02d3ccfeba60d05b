// test_demo_appender.cpp: the demo's bulk rows, many to a statement, arrive
// whole: every row of full statements and of the last short one, each value
// as the file managers store it (no date is NULL, texts without their blanks).
#include <gtest/gtest.h>

#include "db/connection.h"
#include "debko/dict/rptranshdr.h"
#include "runtime/date.h"
#include "suite/tables/demo.h"
#include "support/db_fixture.h"
#include "support/module_fixture.h"

namespace {

class DemoAppender : public dbtest::ModuleTest {};

TEST_P(DemoAppender, EveryRowArrivesWithItsValues) {
    const rt::LONG day = rt::make_date(2026, 3, 14);
    rt::LONG sys = 0;
    // Two and a half statements' worth of headers, then one more after a flush.
    for (int rows : {1000, 1}) {
        suite::DemoAppender headers(conn(), debko::RPTRANSHDR_def());
        for (int i = 0; i < rows; ++i) {
            debko::RPTRANSHDR_Record h;
            h.SiteID = "HQ";
            h.Sys = ++sys;
            h.TrNo = "B" + std::to_string(h.Sys);
            h.TrType = "SI";
            h.TrDate = day;
            h.NetAmt = rt::Decimal::parse("12.3456").value();
            h.Note = "kept  ";
            headers.add(&h);
        }
        headers.flush();
        EXPECT_EQ(headers.held(), 0u);
    }
    EXPECT_EQ(conn().query_value("SELECT COUNT(*) FROM DBA.RPTRANSHDR")->as_int(), 1001);
    EXPECT_EQ(conn().query_value("SELECT COUNT(DISTINCT Sys) FROM DBA.RPTRANSHDR")->as_int(), 1001);
    EXPECT_EQ(conn().query_value("SELECT MAX(Sys) FROM DBA.RPTRANSHDR")->as_int(), 1001);
    auto sum = conn().query_value("SELECT SUM(NetAmt) FROM DBA.RPTRANSHDR");
    EXPECT_EQ(db::convert_for_field(*sum, rt::Value::Kind::Decimal).as_decimal(),
              rt::Decimal::parse("12357.9456").value());
    EXPECT_EQ(conn()
                  .query_value("SELECT COUNT(*) FROM DBA.RPTRANSHDR WHERE TrDate = ? AND Note = 'kept' AND "
                               "TaxInvoiceDate IS NULL",
                               {rt::Value::from_date(day)})
                  ->as_int(),
              1001);
}

DEBKO_INSTANTIATE_ENGINES(DemoAppender);

}  // namespace
