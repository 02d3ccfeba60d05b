// invoice_fixture.h: what the invoice tests share. A fresh database per test on
// the engine of the parameter, the module started on it, the clock pinned to
// 15 March 2024 and a login "ANN" of site HQ and entity TRADING holding every
// declared right, in a login context of the test's own (home currency USD,
// second currency EUR, current period 24 = March 2024). The reference rows:
// entities, currencies, rate types, the periods of February and March 2024
// with their commercial (6, 7) and tax (106, 107) rate periods and rates (no
// GBP rate in period 7), invoice types (SI numbered, SIM by hand, SIO by
// order, SIP by project, XS of another site), customers C001 (usable), C002
// (blocked), C003 (in EUR), terms, representatives SR01 and SR02 (blocked),
// projects PRJ-A and PRJ-X (group outside the default range), and a setup row.
//
//   long sys = add_invoice({.no = "SI00001", .approved = 1});
//   headless::Ui ui;
//   open(ui, suite::ChangeRecord, sys);
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/value.h"
#include "suite/globals.h"
#include "support/headless_ui.h"
#include "support/module_fixture.h"

namespace invoice_test {

struct InvoiceRow {
    std::string site = "HQ";
    std::string no = "SI00001";
    std::string type = "SI";
    std::string customer = "C001";
    std::string currency = "USD";
    std::string tax_calc = "E";
    rt::LONG date = 0;      // 15 March 2024 when 0
    rt::LONG tax_date = 0;  // none when 0
    std::string tax_no;
    rt::LONG xr_period = 7;
    rt::LONG xr_period_tax = 107;
    int approved = 0;
    int void_ = 0;
    int posted = 0;
    int coaid = 0;
    std::string order;
    std::string tax_status_ref;
    int trans_code = 3;
    std::string from_invoice;
    int tax_adj_created = 0;
    std::string tax_to = "C001";
};

class InvoiceTest : public dbtest::ModuleTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    bool is_postgres() const { return GetParam() == "postgresql"; }

    using ModuleTest::conn;
    static void sql(std::string_view text, std::initializer_list<rt::Value> params = {});
    static long count(std::string_view text, std::initializer_list<rt::Value> params = {});
    // The first column of the first row as text, "" when there is none.
    static std::string text(std::string_view sql, std::initializer_list<rt::Value> params = {});
    static void config(std::string_view key, std::string_view value);
    static rt::Value day(int year, int month, int d);

    // A header row; returns its Sys.
    static long add_invoice(const InvoiceRow& r);
    static void add_line(std::string_view site, long sys, long line_no, std::string_view item = "SRV-INSTALL",
                         std::string_view shipment = "", long shipment_line = 0);
    static void add_login(std::string_view login, int level = 0);
    static void withdraw(std::string_view login, std::string_view item);

    // Runs the procedure on a session thread in the test's login context.
    void start(headless::Ui& ui, std::function<void()> body);
    // fARInvoice with a request: insert primes a new header, the others work
    // on the header (site, sys) read into the buffer first.
    void open(headless::Ui& ui, rt::BYTE request, long sys = 0, rt::SHORT read_only = 0,
              std::string site = "HQ");

    std::shared_ptr<suite::LoginContext> context_;
    // The running test's login context (for case tables of plain functions).
    static suite::LoginContext& login();

  private:
    std::unique_ptr<suite::LoginContextScope> scope_;
};

}  // namespace invoice_test
