// process_fixture.h: the invoicing tests' database: the invoice fixture's
// reference rows (site HQ, entity TRADING, period 24 = March 2024, types SI
// numbered and SIM by hand, customers C001 and C003, terms NET30 and NET60)
// plus a 10% tax on the installation item, and helpers for shipments and runs.
#pragma once

#include <string>
#include <vector>

#include "db/connection.h"
#include "runtime/value.h"
#include "support/invoice_fixture.h"

namespace process_test {

struct ShipLine {
    const char* item = "SRV-INSTALL";
    const char* qt = "1";
    const char* price = "100";
};

struct Shipment {
    std::string no;
    std::string customer = "C001";
    int day = 10;  // of March 2024
    int code = 3;  // 4 a shipment return
    std::string tax_calc = "E";
    std::string project;
    std::string top = "NET30";
    std::string order;
    int approved = 1;
    std::vector<ShipLine> lines = {ShipLine{}};
    std::string currency = "USD";
};

class ProcessTest : public invoice_test::InvoiceTest {
  protected:
    void SetUp() override;

    // Writes the shipment with its lines; returns its Sys.
    static long add_shipment(const Shipment& s);
    // A run holding every shipment of C001 in March (returns too), all ticked.
    static rt::LONG ticked_run(db::Connection& c, const std::string& customer = "C001");
    // Calls a DBA function on `c` the way DUMMYTOTALS sends it; the first column.
    static long call(db::Connection& c, const std::string& name, std::vector<rt::Value> args);
    static std::vector<rt::Value> create_args(rt::LONG run, int grouping, int terms = 1, int days = 0,
                                              int terms_from = 1, const std::string& type = "SI");
};

}  // namespace process_test
