// The invoice form's demo rows hold together with the rest of the demo: the
// tax numbering of both entities (branch "0" and one branch each, drawn on by
// the invoice types), a pool of this year's serials, counters above the demo
// invoices' numbers, unit sets for every item's units, the shipment that
// carries its invoice's number, and the extra fields sales invoices show. A
// second fill writes nothing new, and a new number can be taken at once.
#include <gtest/gtest.h>

#include "debko/demo.h"
#include "debko/dict/tables.h"
#include "debko/invoice/demo.h"
#include "debko/invoice/tax_numbers.h"
#include "runtime/date.h"
#include "suite/registry.h"
#include "suite/tables/report_tables.h"
#include "support/db_fixture.h"
#include "support/headless_ui.h"
#include "support/module_fixture.h"

namespace {

class InvoiceDemo : public dbtest::ModuleTest {
  protected:
    static long count(std::string_view sql) {
        auto v = conn().query_value(sql);
        return v && !v->is_null() ? static_cast<long>(v->as_int()) : -1;
    }
};

TEST_P(InvoiceDemo, TheNumberingRowsHoldTogetherWithTheDemoDocuments) {
    load_demo_rows();
    const char* tables[] = {"QZTAXINVOICENO", "QZTAXINVOICESET", "QZTAXINVOICECODE",   "QZNEWTAXINVOICENO",
                            "INUNITSETDTL",   "INTRANSHDR",      "QZHEADERTRANSACTION"};
    std::vector<long> rows;
    for (const char* t : tables) rows.push_back(count(std::string("SELECT COUNT(*) FROM DBA.") + t));
    debko::demo_shared_tables(conn());
    debko::demo_invoice(conn());
    for (size_t i = 0; i < std::size(tables); ++i) {
        EXPECT_GT(rows[i], 0) << tables[i];
        EXPECT_EQ(count(std::string("SELECT COUNT(*) FROM DBA.") + tables[i]), rows[i]) << tables[i];
    }

    EXPECT_EQ(count("SELECT COUNT(DISTINCT EntityID) FROM DBA.QZTAXINVOICENO WHERE BranchCode = '0'"), 2);
    EXPECT_EQ(count("SELECT COUNT(DISTINCT EntityID) FROM DBA.QZTAXINVOICENO WHERE BranchCode <> '0'"), 2);
    EXPECT_EQ(
        count(
            "SELECT COUNT(*) FROM DBA.QZTAXINVOICESET s WHERE NOT EXISTS (SELECT 1 FROM DBA.RPTRTYPE t "
            "WHERE t.TrType = s.TRType AND t.TransCode = 3) OR NOT EXISTS (SELECT 1 FROM DBA.QZTAXINVOICENO "
            "n WHERE n.EntityID = s.EntityID AND n.BranchCode = s.BranchCode)"),
        0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRTYPE t WHERE t.TransCode = 3 AND t.RP_ = 1 AND t.System_ = "
                    "0 AND t.TaxCalc <> 'N' "
                    "AND NOT EXISTS (SELECT 1 FROM DBA.QZTAXINVOICESET s WHERE s.TRType = t.TrType)"),
              0)
        << "every invoice type with a tax calculation draws tax numbers";
    EXPECT_GT(
        count(("SELECT COUNT(*) FROM DBA.QZNEWTAXINVOICENO n JOIN DBA.QZTAXINVOICECODE c ON c.No_ = n.No_ "
               "WHERE c.Year = " +
               std::to_string(rt::date_year(rt::today())) + " AND COALESCE(n.Used_, 0) = 0")
                  .c_str()),
        10);
    // The demo's composed numbers stay below the counter that gives the next.
    auto st = conn().prepare("SELECT TaxInvoiceNo FROM DBA.RPTRANSHDR WHERE TaxInvoiceNo <> ''");
    long numbered = 0;
    while (st->step()) {
        std::string no = st->column(0).as_text();
        ++numbered;
        EXPECT_LT(
            std::stol(no.substr(no.size() - 8)),
            count("SELECT LastNo FROM DBA.QZTAXINVOICENO WHERE EntityID = 'TRADING' AND BranchCode = '000'"))
            << no;
    }
    EXPECT_GT(numbered, 0);
    // A unit set is known by its first five characters, as the conversion looks it up.
    EXPECT_EQ(
        count("SELECT COUNT(*) FROM DBA.INITEM i WHERE NOT EXISTS (SELECT 1 FROM DBA.INUNITSETDTL u WHERE "
              "u.UnitSetID = SUBSTR(i.UnitSetID, 1, 5) AND u.UnitID = i.Inventory_Unit)"),
        0)
        << "every item's unit set has its units";
    // Besides the shipment the tax demo bills for its own invoice; returns bring their own.
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.INTRANSHDR h JOIN DBA.RPTRANSHDR r ON r.TrNo = h.InvoiceNo WHERE "
                    "h.TRNo <> 'SHP-T1304' AND h.TransCode <> 4"),
              1);
    EXPECT_EQ(
        count("SELECT COUNT(*) FROM DBA.INTRANSDTL d WHERE NOT EXISTS (SELECT 1 FROM DBA.INTRANSHDR h WHERE "
              "h.SiteID = d.SiteID AND h.Sys = d.Sys)"),
        0)
        << "every shipment line has its shipment";
}

TEST_P(InvoiceDemo, ANewDemoInvoiceTakesASerialOfThisYear) {
    load_demo_rows();
    std::string number;
    headless::Ui ui;
    ui.start([&] {
        RPT.SiteID = "HQ";
        RPT.Sys = 999;
        RPT.TrNo = "SI-NEW";
        RPT.TrType = "SI";
        RPT.CustTaxto = "C001";
        RPT.TaxInvoiceDate = rt::today();
        debko::TaxNumbering tax;
        tax.read_settings();
        tax.PrepareNewTaxNo();
        number = RPT.TaxInvoiceNo.str();
    });
    while (ui.has_message()) ui.answer(rt::Button::Ok);
    ASSERT_EQ(number.size(), 19u) << number;
    EXPECT_EQ(number.substr(4, 2), std::to_string(rt::date_year(rt::today()) % 100));
}

TEST_P(InvoiceDemo, AnOpenInvoiceHasItsDiscountSpreadOverItsLines) {
    load_demo_rows();
    EXPECT_EQ(
        count("SELECT COUNT(*) FROM DBA.RPTRANSHDR h WHERE h.DiscAmt > 0 AND COALESCE(h.Approved, 0) = 0 "
              "AND h.DiscAmt = (SELECT SUM(l.InvDiscAmt) FROM DBA.RPTRANSDTL l WHERE l.SiteID = h.SiteID "
              "AND l.Sys = h.Sys) AND (SELECT COUNT(*) FROM DBA.RPTRANSDTL l WHERE l.SiteID = h.SiteID "
              "AND l.Sys = h.Sys AND l.InvDiscAmt > 0) >= 2"),
        1);
}

// --demo-size documents carry lines of several kinds: beams priced by their
// volume, paint counted in a second unit, each with its tax row, the header
// totals following its lines.
TEST_P(InvoiceDemo, SizedDemoInvoicesCarryVolumeAndSecondUnitLines) {
    suite::set_demo_size(6);
    load_demo_rows();
    suite::set_demo_size(0);
    EXPECT_GT(count("SELECT COUNT(*) FROM DBA.RPTRANSDTL WHERE ItemID = 'ITM-2001' AND UnitID = 'M3'"), 0);
    EXPECT_EQ(
        count("SELECT COUNT(*) FROM DBA.RPTRANSDTL WHERE ItemID = 'ITM-2001' AND (Qty <> QT * Length_ * "
              "Width_ * Height OR GrossAmt <> ROUND(Qty * UnitPrice, 4) OR Qty = 0)"),
        0)
        << "a volume line is priced by its volume";
    EXPECT_GT(count("SELECT COUNT(*) FROM DBA.RPTRANSDTL d JOIN DBA.INITEM i ON i.ItemID = d.ItemID WHERE "
                    "i.Unit2 <> '' AND d.Qty2 <> 0"),
              0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRANSDTL d JOIN DBA.RPTRANSHDR h ON h.SiteID = d.SiteID AND "
                    "h.Sys = d.Sys WHERE h.TaxCalc = 'E' AND NOT EXISTS (SELECT 1 FROM DBA.RPTRANSTAXDTL t "
                    "WHERE t.SiteID = d.SiteID AND t.Sys = d.Sys AND t.LineNo = d.LineNo)"),
              0)
        << "every taxed line has its tax row";
    EXPECT_EQ(
        count("SELECT COUNT(*) FROM DBA.RPTRANSHDR h WHERE EXISTS (SELECT 1 FROM DBA.RPTRANSDTL d WHERE "
              "d.SiteID = h.SiteID AND d.Sys = h.Sys AND d.ItemID = 'ITM-2001') AND h.NetAmt <> (SELECT "
              "SUM(d.NetAmt) FROM DBA.RPTRANSDTL d WHERE d.SiteID = h.SiteID AND d.Sys = h.Sys)"),
        0)
        << "the header totals follow the added lines";
}

// Every live invoice of HQ can be approved from the list: it is scheduled
// and has the accountant's approver row, drafts are scheduled in full, the form
// sets have printout forms and a print caption is longer than 12 characters.
TEST_P(InvoiceDemo, TheListsInvoicesAreScheduledAndHaveApprovers) {
    load_demo_rows();
    suite::fill_report_demo(conn());
    const char* live = "FROM DBA.RPTRANSHDR h WHERE h.SiteID = 'HQ' AND h.TransCode = 3 AND h.Void_ = 0";
    EXPECT_GT(count(std::string("SELECT COUNT(*) ") + live), 0);
    EXPECT_EQ(
        count(std::string("SELECT COUNT(*) ") + live +
              " AND NOT EXISTS (SELECT 1 FROM DBA.RPTRHDRAPPROVAL a WHERE a.SiteID = h.SiteID AND a.Sys = "
              "h.Sys)"),
        0);
    EXPECT_GT(
        count(std::string("SELECT COUNT(*) ") + live +
              " AND h.Approved = 0 AND h.NetAmt = (SELECT SUM(s.Amount) FROM DBA.RPPMTSCH s WHERE s.SiteID = "
              "h.SiteID AND s.Sys = h.Sys)"),
        0);
    EXPECT_GT(count("SELECT COUNT(*) FROM DBA.QZFORM WHERE TrType = 'SI' AND PrintNo = 41"), 0);
    EXPECT_GT(count("SELECT COUNT(*) FROM DBA.QZ_PRINTBUTTONREPORTFILE WHERE ReportID = '1500003' AND "
                    "LENGTH(Caption) > 12"),
              0);
    long before = count("SELECT COUNT(*) FROM DBA.RPTRHDRAPPROVAL");
    debko::demo_invoice_list(conn());
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRHDRAPPROVAL"), before);
}

DEBKO_INSTANTIATE_ENGINES(InvoiceDemo);

}  // namespace
