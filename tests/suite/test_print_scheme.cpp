// Printing by report id, on every engine: which parameter rows give which
// report parameters, what a failed step shows, the print count of AR
// documents, the preview's permission, where templates may come from, and
// that two sessions printing at once each get their own report.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

#include "appframe/schema.h"
#include "appframe/windowmanager.h"
#include "db/connection.h"
#include "runtime/date.h"
#include "runtime/document.h"
#include "runtime/message.h"
#include "runtime/window.h"
#include "suite/crystalrpt.h"
#include "suite/dbproc/registry.h"
#include "suite/globals.h"
#include "suite/print_scheme.h"
#include "suite/request.h"
#include "suite/sqltext.h"
#include "suite/tables/report_tables.h"
#include "support/db_fixture.h"
#include "support/headless_ui.h"
#include "test_report_support.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using Params = std::vector<std::pair<std::string, std::string>>;

// These three values go into every login context. They are distinctive enough that finding one in
// a PDF or in the log means it leaked from the connection.
constexpr const char* kPassword = "s3cret-Pw!";
constexpr const char* kUser = "report_reader";
constexpr const char* kDsn = "debko_dsn_42";

// The tables of other parts of the suite that printing touches, as far as
// the reports read them, where the dictionary does not declare them yet.
void ensure_tables(db::Connection& c) {
    // Each table is created only when absent, because upgrade_schema has already run and may have
    // made it.
    if (!c.table_exists("RPTRANSHDR"))
        c.execute_script(
            "CREATE TABLE DBA.RPTRANSHDR (SiteID VARCHAR(10), Sys INTEGER, TrNo VARCHAR(15), TrDate DATE, "
            "TrType VARCHAR(5), CustID VARCHAR(10), CurrencyID VARCHAR(3), Taxable NUMERIC(19,4), Tax "
            "NUMERIC(19,4), NetAmt NUMERIC(19,4), Printed SMALLINT, TaxInvoiceNo VARCHAR(50), TaxInvoiceDate "
            "DATE, "
            "PRIMARY KEY (SiteID, Sys))");
    if (!c.table_exists("RPTRTYPE"))
        c.execute_script(
            "CREATE TABLE DBA.RPTRTYPE (TrType VARCHAR(5) PRIMARY KEY, SiteID VARCHAR(10), Description "
            "VARCHAR(40), "
            "Numbering CHAR(1), TransCode SMALLINT, DC CHAR(1), RP_ SMALLINT, AppSetID VARCHAR(10), System_ "
            "SMALLINT, "
            "XRType VARCHAR(5), XRTypeTax VARCHAR(5), UseOrder SMALLINT, CL INTEGER, TaxCalc CHAR(1), "
            "UseProject SMALLINT, EntityID VARCHAR(10))");
    // The StartDate and EndDate keywords take their dates from this table, by the period of the
    // login.
    if (!c.table_exists("QZPERIOD"))
        c.execute_script(
            "CREATE TABLE DBA.QZPERIOD (PeriodID INTEGER PRIMARY KEY, Description VARCHAR(25), StartDate "
            "DATE, "
            "EndDate DATE)");
}

// Every case gets a new database, its own copy of the templates, a captured log, a fixed clock and
// ALICE as the login. Cases may therefore alter rows and files freely.
class PrintScheme : public ::testing::TestWithParam<std::string> {
  protected:
    void SetUp() override {
        suite::dbproc::register_all();
        // Must come before upgrade_schema, so that the report tables are part of the dictionary by
        // the time the schema is brought up to date.
        suite::declare_report_tables();
        setting_ = dbtest::make_database(GetParam());
        af::set_database(setting_);
        auto& c = af::connection();
        af::upgrade_schema(c);
        ensure_tables(c);
        suite::fill_report_demo(c);
        // This period matches CurrentPeriod in login(). StartDate thus gives 2011-10-01 and
        // EndDate 2011-10-31, while a period such as 209912 has no row.
        c.execute("INSERT INTO DBA.QZPERIOD (PeriodID, Description, StartDate, EndDate) VALUES (?, ?, ?, ?)",
                  {201110, "October 2011", rt::Value::from_date(rt::make_date(2011, 10, 1)),
                   rt::Value::from_date(rt::make_date(2011, 10, 31))});
        // Three types carry 1 in RP_ and the fourth carries 0. The master list must therefore
        // report three types and leave out Stock Transfer.
        add_type("SI", "Sales Invoice", 3, 1);
        add_type("SR", "Sales Return", 4, 1);
        add_type("PY", "Customer Payment", 14, 1);
        add_type("XX", "Stock Transfer", 7, 0);  // another module's type

        // Works on a copy, because cases add templates, a broken one and a symbolic link to this
        // folder.
        for (const auto& e : std::filesystem::directory_iterator(reporttest::shipped_reports()))
            std::filesystem::copy(e.path(), reports_.path() / e.path().filename());
        // The probe selects a constant and reads no table, so parameter and permission cases do
        // not depend on the demo data.
        reporttest::write_file(reports_.path() / "probe.report",
                               "[report]\ntitle = Probe\n[query]\nSELECT 'probe' AS Word\n[columns]\nWord\n");
        c.execute("INSERT INTO DBA.QZ_PRINTBUTTONREPORTFILE (ReportID, ReportFile, Caption) VALUES (?, ?, ?)",
                  {"1519999", "probe.report", "Probe"});
        // Neighbours in key order whose rows must never reach the probe.
        add_row("1519998", "Other", "Text", "U", "never");
        // This id begins with the probe's own id, so a look-up by prefix or by key position would
        // bring in the parameter Other.
        add_row("1519999R", "Other", "Text", "U", "never");
        suite::set_reports_folder(reports_.path());
        suite::set_documents_folder(documents_.path());
        // Session threads log as well as the test thread, hence the lock. The callback captures
        // the fixture, so TearDown has to remove it before the fixture is gone.
        suite::set_report_log([this](std::string_view t) {
            std::lock_guard lock(log_mutex_);
            log_.emplace_back(t);
        });

        ctx_ = login("ALICE");
        suite::install_login_context(ctx_);
        // Day 77000 is 23 October 2011. Fixing it makes Today, the print dates and the default
        // dates in the reports predictable.
        rt::Clock::set_for_test(77000, 1);
        // Documents are kept per thread, so without this last_document() could return one that an
        // earlier case printed.
        rt::clear_thread_documents();
    }
    void TearDown() override {
        // Cases bind names to local variables of the test body, and those no longer exist by now.
        // The names must not survive into the next case.
        rt::thread_names().clear();
        suite::install_login_context(nullptr);
        suite::set_report_log(nullptr);
        // The temporary folder disappears with the fixture, so the setting goes back to the
        // shipped templates.
        suite::set_reports_folder(reporttest::shipped_reports());
        rt::Clock::reset();
        af::close_connection();
        dbtest::drop_database(setting_);
    }

    // Each call makes a separate context, which is what gives ALICE and BOB a session each. Site,
    // entity and period agree with the rows that SetUp inserts.
    std::shared_ptr<suite::LoginContext> login(const std::string& name) {
        auto ctx = suite::new_login_context();
        ctx->CurrentLogin = name;
        ctx->CurrentSiteID = "HQ";
        ctx->CurrentEntityID = "TRADING";
        ctx->CurrentPeriod = 201110;
        ctx->DSN = kDsn;
        ctx->UID = kUser;
        ctx->PWD = kPassword;
        return ctx;
    }
    // Only the columns that differ between types are passed in. rp goes to RP_, which decides
    // whether the master AR list shows the type.
    void add_type(const char* type, const char* description, int code, int rp) {
        af::connection().execute(
            "INSERT INTO DBA.RPTRTYPE (TrType, SiteID, Description, Numbering, TransCode, RP_, System_, CL, "
            "EntityID) "
            "VALUES (?, 'HQ', ?, '2', ?, ?, 0, 6, 'TRADING')",
            {type, description, code, rp});
    }
    void add_row(const std::string& id, const std::string& name, const std::string& type,
                 const std::string& kind, const std::string& value) {
        af::connection().execute(
            "INSERT INTO DBA.QZ_PRINTBUTTONPARAMETER (ReportID, ParamName, ParamType, ValueKind, ParamValue) "
            "VALUES (?, ?, ?, ?, ?)",
            {id, name, type, kind, value});
    }
    // Sees only documents printed on the calling thread. Cases that print from a window read
    // ui.documents() instead. The pointer leads into the thread's list, so it is fetched again
    // after each print, and it is null when nothing was printed.
    const rt::DocumentState* last_document() const {
        const auto& docs = rt::thread_documents();
        return docs.empty() ? nullptr : &docs.back();
    }
    std::string log_text() {
        // The lock is held for the whole loop, since a session may still be adding lines.
        std::lock_guard lock(log_mutex_);
        std::string all;
        for (const auto& l : log_) all += l + "\n";
        return all;
    }
    // A list window with a print button, on a session thread of `ctx`.
    std::function<void()> list_window(std::shared_ptr<suite::LoginContext> ctx, std::function<void()> print) {
        // Both captures are copies, so the context and the print action live as long as the
        // returned function, which runs after list_window() has returned.
        return [ctx, print] {
            // The context belongs to the thread that runs the window, so it is entered here and
            // not left to the one SetUp installed from the test's thread.
            suite::LoginContextScope scope(ctx);
            rt::Window w(
                rt::WindowDef{.caption = "Test List",
                              .controls = {rt::button("?Print", "&Print"), rt::button("?Close", "E&xit")}});
            while (w.next_event()) {
                if (w.event().code != rt::event::Accepted) continue;
                if (w.field() == w.number_of("?Print")) print();
                // Posting the close lets next_event() return false, so the loop ends in the normal
                // way and the scope is left after the window.
                if (w.field() == w.number_of("?Close")) w.post(rt::event::CloseWindow);
            }
        };
    }

    std::string setting_;
    reporttest::TempDir reports_, documents_;
    std::shared_ptr<suite::LoginContext> ctx_;
    std::mutex log_mutex_;
    std::vector<std::string> log_;
};

// Each row of QZ_PRINTBUTTONPARAMETER gives at most one parameter, by its kind.
TEST_P(PrintScheme, ParameterRowsGiveTheirParametersByKind) {
    // The expression rows read these two variables through their bound names, so RPT:Sys + 1 gives
    // 4712 and RPT:TrDate gives 2011-10-23.
    rt::LONG sys = 4711;
    rt::LONG trdate = 77000;
    rt::thread_names().bind("RPT:Sys", &sys);
    rt::thread_names().bind("RPT:TrDate", &trdate);
    // Kind S takes a keyword, U the typed text and E an expression over bound names. Kinds and
    // keywords are matched by exact case, so "currentsite" and kind "s" give nothing. An empty
    // expected list means that the row is dropped while the report still prints.
    struct Case {
        const char *kind, *type, *name, *value;
        Params expected;
        // Cases that do not name a period use the one that has a row. Only the 209912 case
        // overrides it, to make StartDate find nothing.
        rt::LONG period = 201110;
    } cases[] = {
        {"S", "Text", "Site", "CurrentSite", {{"Site", "HQ"}}},
        {"S", "Text", "Site", "currentsite", {}},
        {"S", "Text", "Login", "CurrentLogin", {{"Login", "ALICE       "}}},
        {"S", "Text", "Period", "CurrentPeriod", {{"Period", "201110"}}},
        {"S", "Text", "Entity", "CurrentEntity", {{"Entity", "TRADING"}}},
        {"S", "Text", "From", "StartDate", {{"From", "2011-10-01"}}},  // the keyword decides the type
        {"S", "Date", "To", "EndDate", {{"To", "2011-10-31"}}},
        {"S", "Date", "From", "StartDate", {}, 209912},  // no period row
        {"S", "Date", "Day", "Today", {{"Day", "2011-10-23"}}},
        {"S", "Text", "Day", "Yesterday", {}},
        {"U", "Date", "Day", "77000", {{"Day", "2011-10-23"}}},
        {"U", "Text", "Note", " as typed", {{"Note", " as typed"}}},
        {"E", "Text", "Sys", "RPT:Sys", {{"Sys", "4711"}}},
        {"E", "Text", "Next", "RPT:Sys + 1", {{"Next", "4712"}}},
        {"E", "Date", "Day", "RPT:TrDate", {{"Day", "2011-10-23"}}},
        {"E", "Text", "Bad", "Loc:NotBound", {}},
        {"E", "Text", "Bad", "RPT:Sys +", {}},
        {"E", "Text", "Pwd", "GLO:PWD", {}},  // secrets are never evaluated
        {"s", "Text", "Site", "CurrentSite", {}},
        {"X", "Text", "Site", "HQ", {}},
    };
    for (const auto& c : cases) {
        // Removes the previous case's row, so each case sees exactly one parameter row. The entry
        // that maps the id to probe.report stays.
        af::connection().execute("DELETE FROM DBA.QZ_PRINTBUTTONPARAMETER WHERE ReportID = '1519999'");
        add_row("1519999", c.name, c.type, c.kind, c.value);
        Glo::CurrentPeriod() = c.period;
        rt::clear_thread_documents();
        // The id travels padded to 32 characters and still finds its rows.
        suite::PrintByReportID(suite::ReportID("1519999").view(), "Probe");
        const rt::DocumentState* doc = last_document();
        // A document is required even where no parameter is expected, because an unusable row must
        // not stop the print.
        ASSERT_NE(doc, nullptr) << c.kind << " " << c.value;
        EXPECT_EQ(doc->parameters, c.expected) << c.kind << " " << c.type << " " << c.value;
    }
}

TEST_P(PrintScheme, AMasterListPrintsItsReportFromTheDemoRows) {
    headless::Ui ui;
    // Runs inside a window, so that any message would show up in the UI and the document is the
    // session's own.
    ui.start(list_window(ctx_, [] { suite::PrintByReportID("1510036", "Master AR Transaction Type"); }));
    ASSERT_TRUE(ui.press("?Print"));
    EXPECT_FALSE(ui.has_message());
    ASSERT_EQ(ui.documents().size(), 1u);
    const rt::DocumentState& doc = ui.documents()[0];
    EXPECT_EQ(doc.title, "Master AR Transaction Type");
    EXPECT_EQ(doc.report, "1510036.report");
    EXPECT_EQ(doc.permission, 1);
    EXPECT_TRUE(doc.printable);
    EXPECT_TRUE(doc.downloadable);
    EXPECT_FALSE(doc.direct);
    // The login keeps its padding blanks when it becomes a parameter, so the expected value has
    // them too.
    EXPECT_EQ(doc.parameters, (Params{{"PrintDate", "2011-10-23"}, {"PrintedBy", "ALICE       "}}));

    // Reads the text back from the finished PDF, which shows that the rows reached the page and
    // not just the document's state.
    std::string text = reporttest::pdf_text(doc.path);
    EXPECT_THAT(text, HasSubstr("Master AR Transaction Type"));
    EXPECT_THAT(text, HasSubstr("SI"));
    EXPECT_THAT(text, HasSubstr("Sales Invoice"));
    EXPECT_THAT(text, HasSubstr("Customer Payment"));
    EXPECT_THAT(text, HasSubstr("All types: 3"));
    EXPECT_THAT(text, Not(HasSubstr("Stock Transfer")));
    EXPECT_THAT(text, HasSubstr("ALICE"));
    // The connection values never reach the page or the log.
    for (const char* secret : {kPassword, kUser, kDsn}) {
        EXPECT_THAT(text, Not(HasSubstr(secret)));
        EXPECT_THAT(log_text(), Not(HasSubstr(secret)));
    }
    {
        // The report object belongs to a login, so the test's thread enters the same context to
        // look at the one the window used.
        suite::LoginContextScope scope(ctx_);
        EXPECT_FALSE(suite::CRYSTALREPORT().loaded());  // reset after the preview
    }
    ui.press("?Close");
}

TEST_P(PrintScheme, NoParameterRowsShowTheReportWithItsDefaults) {
    // Only the parameter rows go. The id still resolves to its template, whose own defaults then
    // apply.
    af::connection().execute("DELETE FROM DBA.QZ_PRINTBUTTONPARAMETER WHERE ReportID = '1510036'");
    suite::PrintByReportID("1510036", "Master AR Transaction Type");
    const rt::DocumentState* doc = last_document();
    ASSERT_NE(doc, nullptr);
    EXPECT_THAT(doc->parameters, IsEmpty());
    std::string text = reporttest::pdf_text(doc->path);
    EXPECT_THAT(text, HasSubstr("Sales Return"));
    // The default is the fixed day 77000 in the report's day-month-year form, unlike the
    // 2011-10-23 form of a passed parameter.
    EXPECT_THAT(text, HasSubstr("23-10-2011"));  // PrintDate's default: today
}

TEST_P(PrintScheme, AFailedReportIdLookUpShowsTheDriversMessageAndPrintsNothing) {
    // Dropping the table makes the query itself fail, which is a different path from an id that
    // has no row.
    af::connection().execute_script("DROP TABLE DBA.QZ_PRINTBUTTONREPORTFILE");
    headless::Ui ui;
    ui.start(list_window(ctx_, [] { suite::PrintByReportID("1510036", "Master AR Transaction Type"); }));
    ui.press("?Print");
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().title, "File Error");
    EXPECT_EQ(ui.message().icon, "hand");
    // Lowered first, so the check does not depend on the letter case in which an engine reports
    // the table name.
    EXPECT_THAT(rt::lower(ui.message().text), HasSubstr("qz_printbuttonreportfile"));
    EXPECT_THAT(ui.message().buttons, ElementsAre("Ok"));
    // The session waits on the message. Only after the answer can the test see that no second
    // message and no document follow.
    ui.answer(rt::Button::Ok);
    EXPECT_FALSE(ui.has_message());
    EXPECT_THAT(ui.documents(), IsEmpty());
    ui.press("?Close");
}

TEST_P(PrintScheme, ATemplateOutsideTheReportsFolderFailsQuietlyAndIsLogged) {
    // The id still resolves, but to a path that climbs out of the folder, so the failure comes
    // from loading and not from the database. That is why a log line is expected here and no
    // message box.
    af::connection().execute(
        "UPDATE DBA.QZ_PRINTBUTTONREPORTFILE SET ReportFile = ? WHERE ReportID = '1510036'",
        {"..\\outside.report"});
    headless::Ui ui;
    ui.start(list_window(ctx_, [] { suite::PrintByReportID("1510036", "Master AR Transaction Type"); }));
    ui.press("?Print");
    EXPECT_FALSE(ui.has_message());
    EXPECT_THAT(ui.documents(), IsEmpty());
    EXPECT_THAT(log_text(), HasSubstr("leaves the reports folder"));
    {
        suite::LoginContextScope scope(ctx_);
        EXPECT_FALSE(suite::CRYSTALREPORT().loaded());
    }
    ui.press("?Close");
}

// Names from the database resolve inside the reports folder, as Windows paths did.
TEST_P(PrintScheme, LoadFindsTemplatesInsideTheReportsFolderOnly) {
    // The smallest template that loads. Using it for all the well-formed files leaves the path as
    // the only reason a load can differ.
    const std::string ok = "[query]\nSELECT 1 AS A\n[columns]\nA\n";
    reporttest::write_file(reports_.path() / "sub" / "nested.report", ok);
    reporttest::write_file(reports_.path() / "ar_payment.report", ok);
    reporttest::write_file(reports_.path() / "broken.report",
                           "[query]\nUPDATE DBA.X SET A = 1\n[columns]\nA\n");
    reporttest::TempDir outside;
    reporttest::write_file(outside.path() / "escape.report", ok);
    // By its text, up/escape.report stays inside the folder, and only following the link shows
    // that it does not. The file exists and is well formed, so its real location is the sole
    // ground for refusal.
    std::filesystem::create_symlink(outside.path(), reports_.path() / "up");
    // Accepted names may have outer blanks, backslashes, other letter case or an .rpt ending, as
    // AR_Payment.rpt finds ar_payment.report. A name with ".." is refused even when it would end
    // inside the folder, as sub/../1510036.report does.
    struct Case {
        const char* name;
        bool loads;
        const char* logged;
    } cases[] = {
        {"1510036.report", true, ""},
        {"  1510036.report  ", true, ""},
        {"sub\\nested.report", true, ""},
        {"SUB/Nested.Report", true, ""},
        {"AR_Payment.rpt", true, ""},
        {"C:\\Reports\\1510036.report", false, "drive"},
        {"\\\\server\\share\\1510036.report", false, "network"},
        {"/etc/passwd", false, "absolute"},
        {"..\\1510036.report", false, "leaves the reports folder"},
        {"sub/../1510036.report", false, "leaves the reports folder"},
        {"up/escape.report", false, "outside the reports folder"},
        {"missing.report", false, "no such template"},
        {"", false, "no report file"},
        {"broken.report", false, "line 2: the query must be one SELECT statement"},
    };
    auto& report = suite::CRYSTALREPORT();
    for (const auto& c : cases) {
        {
            // The inner block gives the lock back before load() runs. The log callback takes the
            // same mutex, so holding it any longer would deadlock on the first refused name.
            std::lock_guard lock(log_mutex_);
            log_.clear();
        }
        // One report object serves all cases, so a template loaded by the previous case must not
        // make loaded() true for a refused name.
        report.reset();
        EXPECT_EQ(report.load(c.name), c.loads ? 1 : 0) << c.name;
        EXPECT_EQ(report.loaded(), c.loads) << c.name;
        if (!c.loads) {
            EXPECT_THAT(log_text(), HasSubstr(c.logged)) << c.name;
        }
    }
}

TEST_P(PrintScheme, ModuleArCountsThePrintOnTheDocumentUpTo255) {
    auto& c = af::connection();
    // Bound by address below, so each increment in the loop also changes the Sys that the report
    // reads.
    rt::LONG sys = 0;
    rt::CSTRING<11> site = "HQ";
    rt::thread_names().bind("RPT:SiteID", &site);
    rt::thread_names().bind("RPT:Sys", &sys);
    struct Case {
        // An empty optional stands for NULL in Printed, both as the starting value and as the
        // expected result.
        std::optional<int> before;
        const char* module;
        std::optional<int> after;
    } cases[] = {
        {std::nullopt, "AR", 1},
        {0, "AR", 1},
        {7, "AR", 8},
        {254, "AR", 255},
        {255, "AR", 255},
        {0, "None", 0},
        {std::nullopt, "None", std::nullopt},
    };
    for (const auto& k : cases) {
        // SiteID and Sys form the primary key, so every case needs a new number for its own
        // document.
        ++sys;
        c.execute(
            "INSERT INTO DBA.RPTRANSHDR (SiteID, Sys, TrNo, TrDate, TrType, NetAmt, Printed) VALUES (?, ?, "
            "?, ?, ?, ?, ?)",
            {"HQ", sys, "SI" + std::to_string(sys), rt::Value::from_date(77000), "SI", rt::Decimal(100),
             k.before ? rt::Value(*k.before) : rt::Value()});
        suite::PrintRequest p;
        p.report_id = "1500001";
        p.title = "AR Sales Invoice";
        // The module decides whether the print is counted: "AR" takes NULL to 1, 7 to 8 and leaves
        // 255 as it is, while "None" leaves even a NULL untouched.
        p.module = k.module;
        p.site = "HQ";
        p.sys = sys;
        ASSERT_TRUE(suite::print_report(p)) << k.module;
        auto v = c.query_value("SELECT Printed FROM DBA.RPTRANSHDR WHERE SiteID = 'HQ' AND Sys = ?", {sys});
        ASSERT_TRUE(v);
        // A NULL is checked as such, so a 0 written in its place would be noticed.
        if (k.after)
            EXPECT_EQ(v->as_int(), *k.after) << k.module;
        else
            EXPECT_TRUE(v->is_null());
    }
    // The document's own rows reached the report through the names the list bound.
    const rt::DocumentState* doc = last_document();
    ASSERT_NE(doc, nullptr);
    // Seven cases have run, so the last document must carry Sys 7 and show the number SI7.
    EXPECT_EQ(doc->parameters, (Params{{"SiteID", "HQ"}, {"Sys", std::to_string(sys)}}));
    EXPECT_THAT(reporttest::pdf_text(doc->path), HasSubstr("SI" + std::to_string(sys)));
}

TEST_P(PrintScheme, PermissionZeroOffersNeitherPrintNorDownload) {
    // The value 2 shows that any permission tried other than 0 allows both, and that the number
    // itself is passed on unchanged.
    for (rt::LONG permission : {0, 1, 2}) {
        suite::PrintRequest p;
        p.report_id = "1519999";
        p.title = "Probe";
        p.permission = permission;
        ASSERT_TRUE(suite::print_report(p));
        const rt::DocumentState* doc = last_document();
        EXPECT_EQ(doc->permission, permission);
        EXPECT_EQ(doc->printable, permission != 0);
        EXPECT_EQ(doc->downloadable, permission != 0);
    }
    suite::PrintRequest direct;
    direct.report_id = "1519999";
    direct.direct = true;
    direct.copies = 2;
    ASSERT_TRUE(suite::print_report(direct));
    EXPECT_TRUE(last_document()->direct);
    EXPECT_EQ(last_document()->copies, 2);
    // Copies become pages of the one PDF: the probe fills a single page, so two copies give two.
    EXPECT_EQ(reporttest::pdf_pages(reporttest::pdf_text(last_document()->path)), 2);
}

TEST_P(PrintScheme, DatabaseFunctionsIgnoreTheIdsTrailingBlanks) {
    // A number other than 0 marks a permission query, whose reply must read "1". For the others
    // the text is compared.
    struct Case {
        std::string sql, text;
        int number;
    } cases[] = {
        {"SELECT DBA.QZ_CallReportID('1510036                         ')", "1510036.report", 0},
        {"SELECT DBA.QZ_CallReportID('1599999')", "", 0},
        {"SELECT DBA.QZ_LabelReportID('1500001R ')", "Reprint", 0},
        {"SELECT DBA.QZ_LabelReportID('1500002')", "Print2", 0},
        {"SELECT DBA.QZ_PermissionReportID('1500001   ', 'SI0001', 'AR', 2)", "", 1},
        {"SELECT DBA.QZ_PermissionReportID('1599999', 'SI0001', 'AR', 3)", "", 1},
    };
    for (const auto& c : cases) {
        suite::SqlReply q({"TextResult", "LongResult"});
        // On failure the database's own error text joins the output, which tells a broken function
        // from a wrong answer.
        ASSERT_TRUE(q.send(c.sql)) << c.sql << ": " << af::FILEERROR();
        ASSERT_TRUE(q.next()) << c.sql;
        // The permission arrives in the text column too, so it is compared as the string "1" and
        // not as a number.
        if (c.number)
            EXPECT_EQ(DUM.TextResult.str(), "1") << c.sql;
        else
            EXPECT_EQ(DUM.TextResult.str(), c.text) << c.sql;
    }
    // An explicit 0 in the row must come through as 0, whereas the unknown id 1599999 above is
    // answered with 1.
    af::connection().execute(
        "UPDATE DBA.QZ_PRINTBUTTONREPORTFILE SET Permission = 0 WHERE ReportID = '1500003'");
    EXPECT_EQ(suite::report_permission("1500003", "SI0001", 3), 0);
    EXPECT_EQ(suite::report_permission("1500001", "SI0001", 2), 1);
    EXPECT_EQ(suite::report_caption("1500001"), "Print");
    EXPECT_EQ(suite::resolve_report_file("1510031"), "1510031.report");
}

TEST_P(PrintScheme, FormSetsReplaceTheFileWhereTheyHaveAForm) {
    // Blanks after the type do not matter. A number without a form, or an empty set name, gives
    // nullopt, which leaves the caller with the report's usual file.
    EXPECT_EQ(suite::form_set_file("STD", "TRADING", "SI", 41), "ar_taxinvoice.report");
    EXPECT_EQ(suite::form_set_file("STD", "TRADING", "SI   ", 41), "ar_taxinvoice.report");
    EXPECT_EQ(suite::form_set_file("STD", "TRADING", "SI", 42), std::nullopt);
    EXPECT_EQ(suite::form_set_file("", "TRADING", "SI", 41), std::nullopt);

    headless::Ui ui;
    // The last argument asks for the notice when no form is found. DISTRIB has none in this set,
    // so the window must show it.
    ui.start(list_window(ctx_, [] { suite::form_set_file("STD", "DISTRIB", "SI", 41, true); }));
    ui.press("?Print");
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().text, "Specified Printout Form not found, using default form");
    EXPECT_EQ(ui.message().title, "Information");
    EXPECT_EQ(ui.message().icon, "information");
    ui.answer(rt::Button::Ok);
    ui.press("?Close");
}

// One report object per login: a report loaded in one session is not the
// one another session prints meanwhile, and each sees only its own PDF.
TEST_P(PrintScheme, TwoSessionsPrintingAtOnceGetTheirOwnReports) {
    // A second context gives Bob a report object apart from Alice's.
    auto bob = login("BOB");
    headless::Ui alice_ui, bob_ui;
    // Alice's print is written out step by step, so that a message can hold it between loading and
    // preview. Bob's whole print then fits into that gap.
    alice_ui.start(list_window(ctx_, [] {
        auto& r = suite::CRYSTALREPORT();
        r.reset();
        r.load(suite::resolve_report_file("1510036"));
        suite::connect_report(r);
        suite::set_report_parameters(r, "1510036");
        rt::message("Ready to print?", "Alice");
        r.QZ_CRPREVIEWPRINT(0, "Alice's types", "None", "0", 0, 1);
        r.reset();
    }));
    bob_ui.start(list_window(bob, [] { suite::PrintByReportID("1519999", "Bob's probe"); }));

    alice_ui.press("?Print");
    ASSERT_TRUE(alice_ui.has_message());  // Alice's report is loaded and waits
    // Bob loads, previews and resets while Alice waits. With a shared report object, Alice's
    // preview would show the probe or find nothing loaded.
    bob_ui.press("?Print");
    alice_ui.answer(rt::Button::Ok);

    ASSERT_EQ(alice_ui.documents().size(), 1u);
    ASSERT_EQ(bob_ui.documents().size(), 1u);
    const auto& a = alice_ui.documents()[0];
    const auto& b = bob_ui.documents()[0];
    EXPECT_EQ(a.title, "Alice's types");
    EXPECT_EQ(a.report, "1510036.report");
    EXPECT_EQ(a.parameters, (Params{{"PrintDate", "2011-10-23"}, {"PrintedBy", "ALICE       "}}));
    EXPECT_EQ(b.title, "Bob's probe");
    EXPECT_EQ(b.report, "probe.report");
    // Different paths mean that neither session's PDF overwrote the other's.
    EXPECT_NE(a.path, b.path);
    EXPECT_THAT(reporttest::pdf_text(a.path), HasSubstr("ALICE"));
    alice_ui.press("?Close");
    bob_ui.press("?Close");
}

TEST_P(PrintScheme, ResetForgetsTheReportAndItsConnection) {
    auto& r = suite::CRYSTALREPORT();
    ASSERT_TRUE(r.load("1510036.report"));
    suite::connect_report(r);
    r.set_text_parameter("PrintedBy", "X");
    EXPECT_TRUE(r.connected());
    // Must clear the template, the connection and the parameters together, since anything left
    // would carry over into the login's next print.
    suite::print_kill();
    EXPECT_FALSE(r.loaded());
    EXPECT_FALSE(r.connected());
    EXPECT_THAT(r.parameters(), IsEmpty());
    // With nothing loaded the preview has to report failure and add no document. The null check
    // below relies on SetUp having cleared the thread's list.
    EXPECT_FALSE(r.QZ_CRPREVIEWPRINT(0, "Nothing", "None", "0", 0, 1));
    EXPECT_EQ(last_document(), nullptr);
}

// A list that prints: its tables open with the window, and closing it leaves
// no report loaded even after a preview that kept its report.
class PrintingList : public af::WindowManager {
  public:
    using WindowManager::WindowManager;
    int INIT() override {
        // The print tables are handed over before the base INIT runs, so they are in place when
        // the window manager sets itself up.
        suite::print_tables(*this);
        return WindowManager::INIT();
    }
    int TAKEACCEPTED() override {
        if (field() == window().number_of("?Print")) {
            // Sampled while the window is running, because after RUN returns the list has given
            // its own opening back.
            open_while_running = DUMMYTOTALS.access().open_count();
            suite::PrintRequest p;
            p.report_id = "1519999";
            p.title = "Probe";
            p.reset_after = false;  // as "Pre&view" does
            suite::print_report(p);
            loaded_after_print = suite::CRYSTALREPORT().loaded();
        }
        return WindowManager::TAKEACCEPTED();
    }
    int KILL() override {
        // The base closes down first and its result is kept. print_kill() then resets the report
        // that the preview left loaded.
        int r = WindowManager::KILL();
        suite::print_kill();
        return r;
    }
    // Stays -1 if Print is never handled, a value no real count can have.
    int open_while_running = -1;
    bool loaded_after_print = false;
};

TEST_P(PrintScheme, AListOpensThePrintTablesAndItsKillResetsTheReport) {
    suite::use_suite_request_globals();
    headless::Ui ui;
    // The session's thread writes these and the test's thread reads them, hence the atomics. Each
    // starts with a value that fails its check, so a session that stops early cannot pass.
    std::atomic<int> open_before{-1}, open_while{-1}, open_after{-1};
    std::atomic<bool> loaded_after_print{false}, loaded_after_close{true};
    ui.start([&] {
        suite::LoginContextScope scope(ctx_);
        // The test holds an opening of its own, so the count runs from 1 to 2 while the list is up
        // and back to 1 afterwards. A list that closed the table outright would show 0.
        DUMMYTOTALS.open();  // already open: no error
        open_before = DUMMYTOTALS.access().open_count();
        rt::Window w(
            rt::WindowDef{.caption = "Test List",
                          .controls = {rt::button("?Print", "&Print"), rt::button("?Close", "E&xit")}});
        PrintingList wm(w, "TestList");
        wm.ADDITEM(w.number_of("?Close"), suite::RequestCancelled);
        wm.RUN();
        open_while = wm.open_while_running;
        loaded_after_print = wm.loaded_after_print;
        // Read after RUN has returned, when KILL has done its work, and before the test gives back
        // its own opening below.
        open_after = DUMMYTOTALS.access().open_count();
        loaded_after_close = suite::CRYSTALREPORT().loaded();
        DUMMYTOTALS.close();
    });
    ui.press("?Print");
    ASSERT_EQ(ui.documents().size(), 1u);
    ui.press("?Close");
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(open_before, 1);
    EXPECT_EQ(open_while, 2);
    EXPECT_EQ(open_after, 1);
    EXPECT_TRUE(loaded_after_print);
    EXPECT_FALSE(loaded_after_close);
}

// Each engine name becomes the parameter that SetUp passes to make_database(), so the whole set of
// cases runs once per engine.
INSTANTIATE_TEST_SUITE_P(Engines, PrintScheme, ::testing::ValuesIn(dbtest::test_engines()),
                         dbtest::engine_test_name);

}  // namespace
