// The tax invoice number routines on their own, without the form's window:
// the scheme by the tax invoice date (a fixed prefix before 2007, the old
// composed number, the pool's serials from the new numbering's start), the
// counters and the pool they move, the refusals with their texts, the checks
// of numbers held by other invoices and of the links that forbid a change,
// and many users taking numbers of one branch at once.
#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "appframe/filemanager.h"
#include "debko/dict/tables.h"
#include "debko/invoice/tax_numbers.h"
#include "runtime/date.h"
#include "runtime/message.h"
#include "suite/globals.h"
#include "support/db_fixture.h"
#include "support/invoice_fixture.h"

namespace {

using debko::TaxNumbering;

// Drives TaxNumbering directly. The routines take the invoice from the RPT buffer and leave the
// number there, so a test fills the buffer with header, calls read_settings and a routine, and
// copies the results out, all inside one body handed to run. Counters, pool and log are then read
// back through SQL. The helpers build pools and serials, so the tests can state exact numbers.
class TaxNumbers : public invoice_test::InvoiceTest {
  protected:
    void SetUp() override {
        InvoiceTest::SetUp();
        // Branch '0' starts at 0 for the test of the first prefix number; branch '000' starts at
        // 1000, so its first composed sequence is 00001000.
        sql("INSERT INTO DBA.QZTAXINVOICENO (EntityID, BranchCode, PrefixStr, LastNo, TaxID) VALUES "
            "('TRADING', '0', 'TR-', 0, '01.234'), ('TRADING', '000', '', 1000, '01.234')");
        // SIM is linked to branch '0' alone, which is what makes its numbers of later dates
        // impossible to prepare; SI has both branches.
        sql("INSERT INTO DBA.QZTAXINVOICESET (TRType, EntityID, BranchCode) VALUES ('SI', 'TRADING', '0'), "
            "('SI', 'TRADING', '000'), ('SIM', 'TRADING', '0')");
        pool(1, 2013, 5, 0);
    }

    // A batch of `count` serials of a year for TRADING/000, the first `used` taken.
    static void pool(long batch, int year, int count, int used) {
        sql("INSERT INTO DBA.QZTAXINVOICECODE (No_, EntityID, BranchCode, Year, Reference) VALUES (?, "
            "'TRADING', "
            "'000', ?, 'r')",
            {batch, year});
        // Serials count from 1 and the taken ones come first: of 10 with 8 used, numbers 9 and 10
        // are free.
        for (int n = 1; n <= count; ++n)
            sql("INSERT INTO DBA.QZNEWTAXINVOICENO (No_, EntityID, BranchCode, TaxInvNo, Used_) VALUES (?, "
                "'TRADING', '000', ?, ?)",
                {batch, serial(year, n), n <= used ? 1 : 0});
    }
    // Two digits of the year and thirteen of the count: (2013, 1) gives "130000000000001", 15
    // characters, well within the buffer.
    static std::string serial(int year, int n) {
        char s[24];
        std::snprintf(s, sizeof s, "%02d%013d", year % 100, n);
        return s;
    }
    static long last_no(const char* branch) {
        return count("SELECT LastNo FROM DBA.QZTAXINVOICENO WHERE EntityID = 'TRADING' AND BranchCode = ?",
                     {branch});
    }

    // The header in the buffer for a routine.
    struct Header {
        rt::LONG tax_date = 0;
        std::string type = "SI";
        std::string tax_to = "C001";
        std::string status_ref;
        std::string number;
    };
    // Fills the buffer only; no header row is written. It has to run on the thread that calls the
    // routine, which is why the tests call it inside the body. COAID 0 marks the number as not
    // registered yet.
    static void header(const Header& h) {
        RPT.SiteID = "HQ";
        RPT.Sys = 1;
        RPT.TrNo = "SI00001";
        RPT.TrType = h.type;
        RPT.TransCode = 3;
        RPT.CustTaxto = h.tax_to;
        RPT.TaxInvoiceDate = h.tax_date;
        RPT.TaxStatusRef = h.status_ref;
        RPT.TaxInvoiceNo = h.number;
        RPT.COAID = 0;
    }

    // Runs a routine on a session thread, answering its messages; returns them.
    std::vector<std::string> run(std::function<void()> body) {
        // Collects the messages in the order shown and answers each with OK, which lets the body
        // go on. A body that never stops sending messages would keep this loop running, so such a
        // test needs a loop with a limit.
        headless::Ui ui;
        std::vector<std::string> messages;
        start(ui, std::move(body));
        while (ui.has_message()) {
            messages.push_back(ui.message().text);
            ui.answer(rt::Button::Ok);
        }
        // With no message waiting, the body must have ended; otherwise it is stuck on something
        // else.
        EXPECT_TRUE(ui.finished());
        return messages;
    }
};

// A case gives the date and the setting, and then the three things that may move: the number, the
// branch counter and the free serials.
struct SchemeCase {
    const char* name;
    rt::LONG date;
    rt::SHORT use_new;
    std::string number;  // TaxInvoiceNo afterwards
    long last_no_000;    // the branch's counter afterwards
    long free_serials;   // free 2013 serials afterwards
};

// Each scheme moves its own store only. A composed number uses the counter and leaves the pool
// alone; a serial does the opposite.
TEST_P(TaxNumbers, ThePreparedNumberFollowsTheSchemeOfTheTaxInvoiceDate) {
    // The counter holds the next number to give: at 1000 the number gets sequence 00001000 and the
    // counter goes to 1001. From 01-04-2013 serial 1 is taken, so 4 of 5 stay free and the counter
    // keeps 1000.
    const SchemeCase cases[] = {
        {"old scheme from 2007", rt::make_date(2007, 1, 1), 1, "010.000-07.00001000", 1001, 5},
        {"old scheme before the new numbering", rt::make_date(2013, 3, 31), 1, "010.000-13.00001000", 1001,
         5},
        {"a serial of the year from the new numbering's start", rt::make_date(2013, 4, 1), 1,
         "010." + serial(2013, 1), 1000, 4},
        {"old scheme throughout without the new numbering", rt::make_date(2013, 4, 1), 0,
         "010.000-13.00001000", 1001, 5},
    };
    for (const auto& c : cases) {
        // Counter, pool and log go back to the start for each case, so the expected values do not
        // depend on the order of cases.
        sql("UPDATE DBA.QZTAXINVOICENO SET LastNo = 1000 WHERE BranchCode = '000'");
        sql("UPDATE DBA.QZNEWTAXINVOICENO SET Used_ = 0");
        sql("DELETE FROM DBA.QZEXCEPTIONLOG");
        std::string number, year_part;
        auto messages = run([&] {
            header({.tax_date = c.date});
            TaxNumbering tax;
            tax.read_settings();
            // Set after read_settings, so that the case's value is the one in force when the
            // number is prepared.
            tax.UseNewTax = c.use_new;
            tax.PrepareNewTaxNo();
            number = RPT.TaxInvoiceNo.str();
            year_part = tax.TAXYEAR_.str();
        });
        EXPECT_EQ(number, c.number) << c.name;
        EXPECT_EQ(last_no("000"), c.last_no_000) << c.name;
        EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.QZNEWTAXINVOICENO WHERE Used_ = 0"), c.free_serials)
            << c.name;
        EXPECT_EQ(text("SELECT EventStr FROM DBA.QZEXCEPTIONLOG"),
                  "User ANN set tax invoice no : " + c.number + " to invoice no : SI00001")
            << c.name;
        // Five serials of which four stay free: no warning.
        EXPECT_TRUE(messages.empty()) << c.name << ": " << (messages.empty() ? "" : messages[0]);
    }
}

// A counter of 0 is taken as 1: the first number is TR-0000001 and the counter moves to 2, past
// the number just given. The second call takes 2 and leaves 3.
TEST_P(TaxNumbers, TheFixedPrefixNumberCountsAZeroAsOne) {
    std::string number;
    run([&] {
        header({.tax_date = rt::make_date(2006, 12, 31)});
        TaxNumbering tax;
        tax.CreateOldTaxNo();
        number = RPT.TaxInvoiceNo.str();
    });
    EXPECT_EQ(number, "TR-0000001");
    EXPECT_EQ(last_no("0"), 2);
    run([&] {
        header({.tax_date = rt::make_date(2006, 12, 31)});
        TaxNumbering tax;
        tax.CreateOldTaxNo();
        number = RPT.TaxInvoiceNo.str();
    });
    EXPECT_EQ(number, "TR-0000002");
    EXPECT_EQ(last_no("0"), 3);
}

// The share is measured after the serial is taken. With 8 of 10 used, one is left, 10%, and the
// warning comes; with 7 used, two are left, exactly 20%, and it does not. The warning does not
// hold the number back.
TEST_P(TaxNumbers, FewerThanOneInFiveFreeSerialsWarnsAndTheNumberIsTaken) {
    for (auto [used, warns] : {std::pair{8, true}, std::pair{7, false}}) {
        // Batch 2 is removed and built again for each round, because the first round has taken a
        // serial from it.
        sql("DELETE FROM DBA.QZNEWTAXINVOICENO WHERE No_ = 2");
        sql("DELETE FROM DBA.QZTAXINVOICECODE WHERE No_ = 2");
        pool(2, 2024, 10, used);
        std::string number;
        auto messages = run([&] {
            header({.tax_date = rt::make_date(2024, 3, 15)});
            TaxNumbering tax;
            tax.read_settings();
            tax.PrepareNewTaxNo();
            number = RPT.TaxInvoiceNo.str();
        });
        // The lowest free serial is taken, the one right after those used.
        EXPECT_EQ(number, "010." + serial(2024, used + 1)) << used << " used";
        if (warns)
            EXPECT_EQ(messages, std::vector<std::string>{
                                    "Less than 20% of remaining tax invoice numbers are available."});
        else
            EXPECT_TRUE(messages.empty()) << used << " used";
    }
}

// Holds a change to make the data unfit, the header's values, the one message expected, and the
// parts that are already filled in when the routine gives up.
struct RefusalCase {
    const char* name;
    std::function<void()> data;
    std::string tax_to;
    std::string type;
    rt::LONG tax_date;
    std::string message;
    std::string code_after, status_after;
};

TEST_P(TaxNumbers, ANumberThatCannotBePreparedSaysWhy) {
    // The first three refusals come before any part is set, so code and status stay empty. In the
    // last, customer and branch are fine and only a serial for 2025 is missing, so code 01 and
    // status 0 are already there.
    const RefusalCase cases[] = {
        {"no such tax-to customer", [] {}, "C999", "SI", rt::make_date(2024, 3, 15),
         "Cannot create tax invoice number: \"Customer Tax To\" is not valid.", "", ""},
        {"no customer tax code",
         [] { sql("UPDATE DBA.ARCUSTOMER SET InvTaxCode = '' WHERE CustID = 'C001'"); }, "C001", "SI",
         rt::make_date(2024, 3, 15), " Cannot create tax invoice number: Missing customer tax code.", "", ""},
        {"a type without a branch of its own", [] {}, "C001", "SIM", rt::make_date(2024, 3, 15),
         "Cannot create tax invoice number: this transaction type must be linked to a specific tax numbering "
         "sequence.",
         "", ""},
        {"no free serial of the year", [] {}, "C001", "SI", rt::make_date(2025, 1, 10),
         " Cannot create tax invoice number: Tax sequence is not available.", "01", "0"},
    };
    for (const auto& c : cases) {
        // Puts back the tax code that the second case empties, before the case makes its own
        // change.
        sql("UPDATE DBA.ARCUSTOMER SET InvTaxCode = '01'");
        c.data();
        std::string number, code, status;
        auto messages = run([&] {
            header({.tax_date = c.tax_date, .type = c.type, .tax_to = c.tax_to});
            TaxNumbering tax;
            tax.read_settings();
            tax.PrepareNewTaxNo();
            number = RPT.TaxInvoiceNo.str();
            code = tax.TAXTRCODE_.str();
            status = tax.TAXNUMBER_.str();
        });
        EXPECT_EQ(messages, std::vector<std::string>{c.message}) << c.name;
        EXPECT_EQ(number, "") << c.name;
        EXPECT_EQ(code, c.code_after) << c.name;
        EXPECT_EQ(status, c.status_after) << c.name;
        // A refusal must not use up a number of the branch.
        EXPECT_EQ(last_no("000"), 1000) << c.name;
    }
}

// A pool whose every update fails: one message, no number, nothing written,
// and the routine returns to the form instead of trying serial after serial.
TEST_P(TaxNumbers, APoolThatCannotBeUpdatedEndsWithOneMessage) {
    // PostgreSQL needs a trigger function, while the other engine raises the error in the trigger
    // itself. Both use the text "pool closed", so one check of the message serves both.
    if (is_postgres()) {
        sql("CREATE FUNCTION dba.pool_closed() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
            "RAISE EXCEPTION 'pool closed'; END $$");
        sql("CREATE TRIGGER pool_closed BEFORE UPDATE ON dba.qznewtaxinvoiceno FOR EACH ROW EXECUTE FUNCTION "
            "dba.pool_closed()");
    } else {
        sql("CREATE TRIGGER DBA.pool_closed BEFORE UPDATE ON QZNEWTAXINVOICENO BEGIN "
            "SELECT RAISE(ABORT, 'pool closed'); END");
    }
    // Counted beforehand, because the test compares the log with its earlier size and does not
    // assume that it is empty.
    long logged = count("SELECT COUNT(*) FROM DBA.QZEXCEPTIONLOG");
    std::string number;
    headless::Ui ui;
    start(ui, [&] {
        header({.tax_date = rt::make_date(2013, 5, 2)});
        TaxNumbering tax;
        tax.read_settings();
        tax.PrepareNewTaxNo();
        number = RPT.TaxInvoiceNo.str();
    });
    std::vector<std::string> messages;
    // The limit of 5 keeps a routine that tries serial after serial from holding the test forever;
    // run has no such limit.
    while (ui.has_message() && messages.size() < 5) {
        messages.push_back(ui.message().text);
        ui.answer(rt::Button::Ok);
    }
    ASSERT_EQ(messages.size(), 1u);
    // rfind with position 0 finds the text only at the very start, so this tests the beginning of
    // the message and the next line the engine's own words.
    EXPECT_EQ(messages[0].rfind("Update DBA.QZNewTaxInvoiceNo error = ", 0), 0u) << messages[0];
    EXPECT_NE(messages[0].find("pool closed"), std::string::npos) << messages[0];
    EXPECT_TRUE(ui.finished());
    EXPECT_EQ(number, "");
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.QZNEWTAXINVOICENO WHERE COALESCE(Used_, 0) <> 0"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.QZEXCEPTIONLOG"), logged);
}

TEST_P(TaxNumbers, TheStatusPartSaysWhetherTheInvoiceCarriesAStatusReference) {
    for (auto [ref, status] : {std::pair{"", "0"}, std::pair{"REF-7", "1"}}) {
        std::string got;
        run([&] {
            header({.tax_date = rt::make_date(2010, 5, 2), .status_ref = ref});
            TaxNumbering tax;
            tax.read_settings();
            tax.PrepareNewTaxNo();
            // The third character is the status: "011.000-10..." gives "1", "010.000-10..." gives
            // "0".
            got = RPT.TaxInvoiceNo.str().substr(2, 1);
        });
        EXPECT_EQ(got, status) << "reference \"" << ref << "\"";
    }
}

TEST_P(TaxNumbers, ASerialTakenOrUnknownIsNotReserved) {
    struct Case {
        const char* name;
        std::string serial;
        bool reserved;
        long used_after;
    };
    pool(2, 2024, 3, 1);
    // The cases share the pool and depend on their order: the third asks again for the serial the
    // first has just reserved. Its Used_ must stay 1 after the second attempt, and a serial
    // without a row counts as 0.
    const Case cases[] = {
        {"a free serial", serial(2024, 2), true, 1},
        {"a serial taken", serial(2024, 1), false, 1},
        {"the serial just reserved", serial(2024, 2), false, 1},
        {"a serial the pool does not hold", serial(2024, 99), false, 0},
    };
    for (const auto& c : cases) {
        bool reserved = true;
        rt::SHORT collision = 0;
        run([&] {
            header({.tax_date = rt::make_date(2024, 3, 15)});
            TaxNumbering tax;
            tax.read_settings();
            // ReservePoolNumber is called without the preparation around it, so branch and serial
            // are set by hand first.
            QZT4.EntityID = "TRADING";
            QZT4.BranchCode = "000";
            tax.TAX2SEQUENCE_ = c.serial;
            reserved = tax.ReservePoolNumber();
            collision = tax.collision;
        });
        EXPECT_EQ(reserved, c.reserved) << c.name;
        // The collision flag must agree with the return value: 0 when reserved, 1 when the serial
        // was taken or not found.
        EXPECT_EQ(collision, c.reserved ? 0 : 1) << c.name;
        EXPECT_EQ(
            count("SELECT COALESCE(MAX(Used_), 0) FROM DBA.QZNEWTAXINVOICENO WHERE TaxInvNo = ?", {c.serial}),
            c.used_after)
            << c.name;
    }
}

TEST_P(TaxNumbers, SplittingAndComposingGiveTheNumberBack) {
    struct Case {
        rt::LONG date;
        std::string number;
        std::string branch, year, sequence, serial;
    };
    // The old number fills branch, year and sequence. The new one has none of these separators, so
    // branch and year stay empty, its 15 digits go into the serial, and the sequence receives the
    // first eight, "24000000".
    const Case cases[] = {
        {rt::make_date(2010, 1, 1), "011.000-10.00001234", "000", "10", "00001234", ""},
        {rt::make_date(2024, 1, 1), "010." + serial(2024, 7), "", "", serial(2024, 7).substr(0, 8),
         serial(2024, 7)},
    };
    for (const auto& c : cases) {
        TaxNumbering tax;
        // Given by hand because read_settings is not called here; splitting and composing need it
        // to tell the schemes apart by date.
        tax.NewTaxStart = rt::make_date(2013, 4, 1);
        std::string back;
        run([&] {
            header({.tax_date = c.date, .number = c.number});
            tax.SplitTaxNo();
            // Emptied between the two steps, so that the number read back can only come from
            // composing the parts.
            RPT.TaxInvoiceNo = "";
            tax.ComposeTaxNo();
            back = RPT.TaxInvoiceNo.str();
        });
        EXPECT_EQ(tax.TAXTRCODE_.str(), c.number.substr(0, 2));
        EXPECT_EQ(tax.TAXNUMBER_.str(), c.number.substr(2, 1));
        EXPECT_EQ(tax.BRANCHCODE_.str(), c.branch);
        EXPECT_EQ(tax.TAXYEAR_.str(), c.year);
        EXPECT_EQ(tax.TAXSEQUENCE_.str(), c.sequence);
        EXPECT_EQ(tax.TAX2SEQUENCE_.str(), c.serial);
        EXPECT_EQ(back, c.number);
    }
}

TEST_P(TaxNumbers, ANumberAnotherInvoiceHoldsIsNotRegistered) {
    add_invoice({.no = "SI00009", .tax_no = "010.000-24.00000001"});
    add_invoice({.no = "SI00010", .tax_no = "010.000-24.00000002", .void_ = 1});
    struct Case {
        const char* name;
        std::string number;
        std::vector<std::string> messages;
        std::string after;
        rt::LONG coaid;
    };
    // A refused number is wiped from the buffer and COAID stays 0; an accepted one is kept and
    // COAID becomes 1. A void invoice does not count as a holder.
    const Case cases[] = {
        {"held by another invoice",
         "010.000-24.00000001",
         {"Tax invoice no is already used by other invoice"},
         "",
         0},
        {"held only by a void invoice", "010.000-24.00000002", {}, "010.000-24.00000002", 1},
        {"held by none", "010.000-24.00000003", {}, "010.000-24.00000003", 1},
    };
    for (const auto& c : cases) {
        std::string after;
        // Starts at a value no case expects, so a body that never reached its end would show.
        rt::LONG coaid = -1;
        auto messages = run([&] {
            header({.tax_date = rt::make_date(2024, 3, 15), .number = c.number});
            // Set after header, which puts 1 there. A Sys shared with one of the rows above could
            // make that row look like the invoice itself and not like another holder.
            RPT.Sys = 99;
            TaxNumbering tax;
            tax.read_settings();
            tax.RegisterTaxNo();
            after = RPT.TaxInvoiceNo.str();
            coaid = RPT.COAID;
        });
        EXPECT_EQ(messages, c.messages) << c.name;
        EXPECT_EQ(after, c.after) << c.name;
        EXPECT_EQ(coaid, c.coaid) << c.name;
    }
}

// State 1 means this invoice has a return, 2 that one of several others with its number has, and 0
// that nothing is linked. With only one other holder, a return of that one still gives 0.
TEST_P(TaxNumbers, AReturnLinksTheInvoiceOrAnotherWithTheSameNumber) {
    struct Case {
        const char* name;
        int other_invoices;  // others holding the number
        int return_of;       // 0 none, 1 this invoice, 2 another holder
        rt::SHORT state;
    };
    const Case cases[] = {
        {"a return of this invoice", 0, 1, 1},
        {"a return of one of two others with the number", 2, 2, 2},
        {"a return of the only other one with the number", 1, 2, 0},
        {"no return", 2, 0, 0},
    };
    for (const auto& c : cases) {
        sql("DELETE FROM DBA.RPTRANSHDR");
        long self = add_invoice({.no = "SI00001", .tax_no = "010.000-24.00000005", .approved = 1});
        // The others are named SI01000, SI01001 and so on; a return "of another" points at the
        // first of them.
        for (int i = 0; i < c.other_invoices; ++i)
            add_invoice({.no = "SI0100" + std::to_string(i), .tax_no = "010.000-24.00000005"});
        if (c.return_of)
            add_invoice({.no = "SR00001",
                         .type = "SR",
                         .trans_code = 4,
                         .from_invoice = c.return_of == 1 ? "SI00001" : "SI01000"});
        rt::SHORT state = -1;
        run([&] {
            RPT.SiteID = "HQ";
            RPT.Sys = static_cast<rt::LONG>(self);
            // The routine works on the saved row here, so site and Sys are set as the key and the
            // rest of the buffer is loaded from the database.
            RPTRANSHDR.fetch("PK");
            TaxNumbering tax;
            tax.CheckReturnLink();
            state = tax.return_link;
        });
        EXPECT_EQ(state, c.state) << c.name;
    }
}

// The doubled quote in the SQL text stores O'K. Both the reservation and the search for other
// holders look the value up, and a statement with it pasted in would break at the quote or miss
// the row.
TEST_P(TaxNumbers, AQuoteInANumberOrSerialIsJustACharacter) {
    sql("INSERT INTO DBA.QZNEWTAXINVOICENO (No_, EntityID, BranchCode, TaxInvNo, Used_) VALUES (1, "
        "'TRADING', "
        "'000', 'O''K', 0)");
    add_invoice({.no = "SI00009", .tax_no = "01O'K"});
    bool reserved = false;
    std::string registered;
    auto messages = run([&] {
        header({.tax_date = rt::make_date(2013, 5, 1), .number = "01O'K"});
        RPT.Sys = 99;
        TaxNumbering tax;
        tax.read_settings();
        QZT4.EntityID = "TRADING";
        QZT4.BranchCode = "000";
        tax.TAX2SEQUENCE_ = "O'K";
        reserved = tax.ReservePoolNumber();
        tax.RegisterTaxNo();
        registered = RPT.TaxInvoiceNo.str();
    });
    EXPECT_TRUE(reserved);
    EXPECT_EQ(count("SELECT Used_ FROM DBA.QZNEWTAXINVOICENO WHERE TaxInvNo = 'O''K'"), 1);
    // The other invoice's number was found despite its quote; a failed search would have given
    // another message or none.
    EXPECT_EQ(messages, std::vector<std::string>{"Tax invoice no is already used by other invoice"});
    EXPECT_EQ(registered, "");
}

TEST_P(TaxNumbers, UsersTakingNumbersAtOnceNeverShareOne) {
    constexpr int kThreads = 8, kEach = 200;
    // Eight threads take 200 numbers each, 1600 serials in all; the 40 extra keep the pool from
    // running out at the end.
    pool(3, 2024, kThreads * kEach + 40, 0);
    std::vector<std::vector<std::string>> old_numbers(kThreads), serials(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back(suite::in_this_context([&, t] {
            // Each thread has its own TaxNumbering and fills RPT for itself; what the threads
            // share is the database.
            TaxNumbering tax;
            tax.read_settings();
            for (int i = 0; i < kEach; ++i) {
                // Takes a serial and a composed number in turn, so pool and counter are contended
                // for in the same run.
                header({.tax_date = rt::make_date(2024, 3, 15)});
                tax.PrepareNewTaxNo();
                serials[t].push_back(RPT.TaxInvoiceNo.str());
                header({.tax_date = rt::make_date(2012, 3, 15)});
                tax.PrepareNewTaxNo();
                old_numbers[t].push_back(RPT.TaxInvoiceNo.str());
            }
            // The connection was used by this thread, so it is closed here before the thread ends.
            af::close_connection();
        }));
    // Results are read only after all threads have ended. Each wrote to its own slot of vectors
    // sized beforehand, so no lock is needed.
    for (auto& th : threads) th.join();
    // A set keeps one copy of equal numbers, so two users with the same number make it smaller
    // than 1600.
    std::set<std::string> all_old, all_new;
    for (int t = 0; t < kThreads; ++t) {
        all_old.insert(old_numbers[t].begin(), old_numbers[t].end());
        all_new.insert(serials[t].begin(), serials[t].end());
    }
    // A call that gave no number left "", which must not count as one; each such call then shows
    // up as a missing number.
    all_old.erase("");
    all_new.erase("");
    EXPECT_EQ(all_old.size(), size_t(kThreads * kEach));
    EXPECT_EQ(all_new.size(), size_t(kThreads * kEach));
    // A serial reserved twice by adding to Used_ would show here as 2, even if the numbers handed
    // out looked distinct.
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.QZNEWTAXINVOICENO WHERE Used_ > 1"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.QZNEWTAXINVOICENO WHERE No_ = 3 AND Used_ = 1"),
              kThreads * kEach);
    // Each composed number moves the counter by exactly one: 1000 + 1600 = 2600.
    EXPECT_EQ(last_no("000"), 1000 + kThreads * kEach);
}

// Has to name the suite, or its TEST_P bodies are not run.
DEBKO_INSTANTIATE_ENGINES(TaxNumbers);

}  // namespace
