// Report PDFs as a reader sees them (through pdftotext), on every engine:
// groups with subtotals and grand totals, accented text, cells cut at their
// column, page after page for long reports, parameters and their defaults,
// and the reasons a report cannot be produced.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "runtime/date.h"
#include "suite/report_render.h"
#include "support/db_fixture.h"
#include "test_report_support.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Each test writes a small report template as text, renders it to a PDF in a temporary directory
// and checks what can be read back out of that PDF. SetUp fills one table with three rows, and
// tests needing more add them under a Kind of their own, so a WHERE on Kind keeps the sets apart.
// render() parses the template, runs it and leaves the outcome in result_ and the path in pdf_, so
// both describe only the latest call. Tests read word positions from that file where layout
// matters, and plain text elsewhere.
class ReportRender : public dbtest::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Pins the clock to the same day number that add() stores in D. The clock is set through a
        // static call and outlives the fixture, so TearDown has to reset it.
        rt::Clock::set_for_test(77000, 1);
        conn().execute_script(
            "CREATE TABLE DBA.TREPORT (Code VARCHAR(10), Name VARCHAR(250), Kind INTEGER, Amount "
            "NUMERIC(19,4), "
            "D DATE)");
        // Kind 3 adds up to 10.25 + 20 = 30.25 and Kind 4 to -5.5, which makes 24.75 in all. The
        // tests rely on these sums, so a changed amount changes their expected texts too.
        add("A1", "Crème brûlée", 3, "10.25");
        add("A2", "Ærø Ønskø – Ünïcödé €", 3, "20");
        add("B1", "Plain", 4, "-5.5");
    }
    void TearDown() override {
        rt::Clock::reset();
        EngineTest::TearDown();
    }
    // The amount comes as text and is parsed to a decimal, so no binary rounding reaches the sums.
    // The parse result is dereferenced unchecked, so the text must be a valid number.
    void add(const std::string& code, const std::string& name, int kind, const std::string& amount) {
        conn().execute("INSERT INTO DBA.TREPORT (Code, Name, Kind, Amount, D) VALUES (?, ?, ?, ?, ?)",
                       {code, name, kind, *rt::Decimal::parse(amount), rt::Value::from_date(77000)});
    }

    // A template that does not parse marks the test failed but does not stop it: the caller goes
    // on with an empty template.
    suite::ReportTemplate report(const std::string& text) {
        auto r = suite::parse_report_template(text);
        EXPECT_TRUE(r.ok()) << r.error;
        return r.ok() ? *r.report : suite::ReportTemplate();
    }
    // Renders and gives the PDF's text ("" when it failed; result_ says why).
    std::string render(const std::string& text, const suite::ReportValues& values = {}, int copies = 1) {
        auto t = report(text);
        suite::RenderOptions o;
        o.title = "Caller's title";
        o.report = "test.report";
        o.copies = copies;
        // Set before rendering, so a test can check that a failed report left nothing at this
        // path. Every call in a test uses the same name.
        pdf_ = dir_.path() / "out.pdf";
        result_ = suite::render_report(conn(), t, values, o, pdf_);
        return result_.ok ? reporttest::pdf_text(pdf_) : std::string();
    }

    reporttest::TempDir dir_;
    std::filesystem::path pdf_;
    suite::RenderResult result_;
};

// MinKind defaults to 0, which lets all three base rows through. The query sorts by Kind first
// because a group is a run of adjacent rows with the same value. Code carries the count and Amount
// the sum that the group footers and the grand total print.
constexpr const char* kGrouped = R"([report]
title = Kinds and amounts
[parameters]
MinKind = number 0
[query]
SELECT Code, Name, Kind, Amount, D FROM DBA.TREPORT WHERE Kind >= :MinKind ORDER BY Kind, Code
[footer]
left = {report}
right = Page {page}
[columns]
Code   | Code   | @s10    | 20 | left | count
Name   | Name   | @s60    | 80
D      | Date   | @d6-    | 25
Amount | Amount | @n-15.2 | 30 | right | sum
[group Kind]
header = Kind {Kind}
footer = Kind {Kind}: {count} rows
[totals]
caption = Grand total
)";

TEST_P(ReportRender, GroupsPrintSubtotalsAndTheReportItsGrandTotal) {
    std::string text = render(kGrouped);
    ASSERT_TRUE(result_.ok) << result_.error;
    EXPECT_EQ(result_.rows, 3);
    EXPECT_EQ(result_.pages, 1);
    EXPECT_THAT(text, HasSubstr("Kinds and amounts"));
    EXPECT_THAT(text, HasSubstr("Kind 3"));
    EXPECT_THAT(text, HasSubstr("Kind 3: 2 rows"));
    EXPECT_THAT(text, HasSubstr("30.25"));  // 10.25 + 20, exactly
    EXPECT_THAT(text, HasSubstr("Kind 4: 1 rows"));
    EXPECT_THAT(text, HasSubstr("-5.50"));
    EXPECT_THAT(text, HasSubstr("Grand total"));
    // 10.25 + 20 - 5.5, across both groups.
    EXPECT_THAT(text, HasSubstr("24.75"));
    // Day 77000 as the picture @d6- writes it.
    EXPECT_THAT(text, HasSubstr("23-10-2011"));
    EXPECT_THAT(text, HasSubstr("test.report"));
    EXPECT_THAT(text, HasSubstr("Page 1"));
    // Subtotals come before the next group's header.
    EXPECT_LT(text.find("Kind 3: 2 rows"), text.find("Kind 4"));
}

// The dash and the euro sign lie outside Latin-1, so a font encoding limited to that range would
// lose them even if the accented letters came through.
TEST_P(ReportRender, AccentedTextPrintsAsStored) {
    std::string text = render(kGrouped);
    EXPECT_THAT(text, HasSubstr("Crème brûlée"));
    EXPECT_THAT(text, HasSubstr("Ærø Ønskø – Ünïcödé €"));
}

TEST_P(ReportRender, ALongCellEndsAtItsColumnWithAnEllipsis) {
    // 64 characters without a space, so the cell comes back as one word, and TAIL would show only
    // if the text were not cut.
    add("C1", std::string(60, 'W') + "TAIL", 5, "1");
    render(R"([query]
SELECT Code, Name, Kind FROM DBA.TREPORT WHERE Kind = 5
[columns]
Name | Name | | 25
Kind | Kind | | 15
)");
    ASSERT_TRUE(result_.ok) << result_.error;
    // What is drawn stops before the next column, and the text reads as drawn.
    const reporttest::PdfWord *cell = nullptr, *next = nullptr;
    // cell and next point into this vector, so it has to stay alive and unchanged until the last
    // check.
    auto words = reporttest::pdf_words(pdf_);
    for (const auto& w : words) {
        if (w.text.starts_with("WWWW")) cell = &w;
        if (w.text == "5") next = &w;
    }
    // Both words must have been found before the pointers are followed below.
    ASSERT_TRUE(cell && next);
    EXPECT_TRUE(cell->text.ends_with("\u2026")) << cell->text;
    EXPECT_EQ(cell->text.find("TAIL"), std::string::npos) << cell->text;
    EXPECT_LE(cell->x_max, next->x_min);
    // Word positions are in points, 72 to the inch, so the 25 mm column is 25 * 72 / 25.4, about
    // 70.9 points wide.
    EXPECT_LT(cell->x_max - cell->x_min, 25 * 72 / 25.4);
}

// Values drawn again from their kept shapes, plain and accented, line up as
// the column's alignment says, each on its own row.
TEST_P(ReportRender, RepeatedCellsKeepTheirColumnsAlignment) {
    {
        db::Transaction t(conn());
        const char* names[] = {"4444", "22", "333", "Ünï", "office"};
        // Codes run from R10 to R24, all the same length, so sorting them as text keeps the order
        // of insertion. With i % 5 each of the five names comes up three times, which gives the
        // repeats.
        for (int i = 0; i < 15; ++i) add("R" + std::to_string(10 + i), names[i % 5], 7, "1");
        t.commit();
    }
    // Each alignment is paired with the part of a word that should stay put: its left edge, its
    // middle or its right edge. The names differ in width, so a wrong alignment shifts that point
    // from row to row.
    struct Case {
        const char* align;
        double (*edge)(const reporttest::PdfWord&);
    } cases[] = {
        {"left", [](const reporttest::PdfWord& w) { return w.x_min; }},
        {"center", [](const reporttest::PdfWord& w) { return (w.x_min + w.x_max) / 2; }},
        {"right", [](const reporttest::PdfWord& w) { return w.x_max; }},
    };
    for (const auto& c : cases) {
        std::string text =
            render(std::string("[query]\nSELECT Name FROM DBA.TREPORT WHERE Kind = 7 ORDER BY Code\n") +
                   "[columns]\nName | Name | | 40 | " + c.align + "\n");
        ASSERT_TRUE(result_.ok) << result_.error;
        EXPECT_THAT(text, HasSubstr("office")) << c.align;
        std::vector<reporttest::PdfWord> cells;
        // Keeps just the data cells; the heading, title and footer words match none of the five
        // names.
        for (const auto& w : reporttest::pdf_words(pdf_))
            if (w.text == "4444" || w.text == "22" || w.text == "333" || w.text == "Ünï" ||
                w.text == "office")
                cells.push_back(w);
        ASSERT_EQ(cells.size(), 15u) << c.align;
        for (size_t i = 1; i < cells.size(); ++i) {
            // Every cell is held against the first one, not its neighbour, so small shifts cannot
            // add up unnoticed down the column.
            EXPECT_NEAR(c.edge(cells[i]), c.edge(cells[0]), 0.6) << c.align << " " << cells[i].text;
            // y grows down the page, so a strictly larger value puts each cell on a row below the
            // one before.
            EXPECT_GT(cells[i].y_min, cells[i - 1].y_min) << c.align << " " << cells[i].text;
        }
    }
}

TEST_P(ReportRender, ALongReportRunsOverPagesEachWithItsHeadings) {
    {
        db::Transaction t(conn());
        // Codes N1000 to N1399 have equal length and sort as text in number order, so N1399 is the
        // last row printed. An amount of 1 each makes the total 400.00.
        for (int i = 0; i < 400; ++i) add("N" + std::to_string(1000 + i), "Row " + std::to_string(i), 9, "1");
        t.commit();
    }
    std::string text = render(R"([report]
title = Many rows
[query]
SELECT Code, Amount FROM DBA.TREPORT WHERE Kind = 9 ORDER BY Code
[columns]
Code   | Code   | @s10   | 30
Amount | Amount | @n10.2 | 30 | | sum
[totals]
)");
    ASSERT_TRUE(result_.ok) << result_.error;
    EXPECT_EQ(result_.rows, 400);
    EXPECT_GT(result_.pages, 3);
    EXPECT_EQ(reporttest::pdf_pages(text), result_.pages);
    EXPECT_THAT(text, HasSubstr("Page " + std::to_string(result_.pages)));
    // Counts how often the title occurs; matching the number of pages means it is repeated at the
    // head of each page.
    size_t headings = 0;
    for (size_t at = text.find("Many rows"); at != std::string::npos; at = text.find("Many rows", at + 1))
        ++headings;
    EXPECT_EQ(headings, static_cast<size_t>(result_.pages));
    EXPECT_THAT(text, HasSubstr("N1399"));
    EXPECT_THAT(text, HasSubstr("400.00"));
}

TEST_P(ReportRender, CopiesFollowEachOtherFromPageOne) {
    // The report fits on one page, so two copies make two pages that both read Page 1, and no Page
    // 2 may appear.
    std::string text = render(kGrouped, {}, 2);
    ASSERT_TRUE(result_.ok) << result_.error;
    EXPECT_EQ(reporttest::pdf_pages(text), 2);
    size_t first = text.find("Page 1");
    ASSERT_NE(first, std::string::npos);
    EXPECT_NE(text.find("Page 1", first + 1), std::string::npos);
    EXPECT_THAT(text, Not(HasSubstr("Page 2")));
}

TEST_P(ReportRender, AParameterNobodySetsTakesItsDefaultAndASetValueWins) {
    std::string all = render(kGrouped);
    EXPECT_THAT(all, HasSubstr("Crème"));
    // The name is given in lower case while the template says MinKind, so parameter names match
    // regardless of case. The value is the text 4, converted because the parameter is a number;
    // only the Kind 4 row remains.
    std::string four = render(kGrouped, {{"minkind", rt::Value("4")}});
    ASSERT_TRUE(result_.ok) << result_.error;
    EXPECT_THAT(four, Not(HasSubstr("Crème")));
    EXPECT_THAT(four, HasSubstr("Plain"));
}

TEST_P(ReportRender, TheCallersTitleStandsInForAnEmptyTitle) {
    // With no [report] section the title is empty, so the one render() passes in its options is
    // printed. A column line may also be just a name, with the heading, picture and width left
    // out.
    std::string text = render("[query]\nSELECT Code FROM DBA.TREPORT\n[columns]\nCode\n");
    EXPECT_THAT(text, HasSubstr("Caller's title"));
    EXPECT_THAT(text, HasSubstr("A1"));
}

TEST_P(ReportRender, AnEmptyResultSaysSo) {
    std::string text = render(R"([report]
empty = No types to print.
[query]
SELECT Code FROM DBA.TREPORT WHERE Kind = 99
[columns]
Code
)");
    // A query without rows is a success with zero rows, not an error, and the PDF is still
    // written.
    ASSERT_TRUE(result_.ok) << result_.error;
    EXPECT_EQ(result_.rows, 0);
    EXPECT_THAT(text, HasSubstr("No types to print."));
}

// A report that cannot be produced says why and leaves no file behind.
TEST_P(ReportRender, WhatStopsAReportIsToldAndLeavesNoFile) {
    struct Case {
        std::string text;
        suite::ReportValues values;
        std::string error;
    } cases[] = {
        {"[query]\nSELECT Code FROM DBA.NOSUCHTABLE\n[columns]\nCode\n", {}, "The report's query failed: "},
        {"[query]\nSELECT Code FROM DBA.TREPORT\n[columns]\nMissing\n",
         {},
         "The report's query gives no column Missing."},
        {"[query]\nSELECT Code FROM DBA.TREPORT\n[columns]\nCode\n[group Kind]\n",
         {},
         "The report groups by Kind, which its query does not give."},
        {kGrouped, {{"MinKind", rt::Value("three")}}, "Report parameter MinKind: \"three\" is not a number"},
    };
    for (const auto& c : cases) {
        render(c.text, c.values);
        EXPECT_FALSE(result_.ok) << c.text;
        // Compared as a part of the message, because after the query failure prefix comes the
        // database's own text, which differs between engines.
        EXPECT_THAT(result_.error, HasSubstr(c.error));
        EXPECT_FALSE(std::filesystem::exists(pdf_)) << c.text;
    }
}

// Several reports in one PDF: in order, each from a page of its own; one
// whose query fails leaves no page and the others still print; none printed,
// no file.
TEST_P(ReportRender, SeveralReportsShareOneFileInOrderWithoutTheOnesThatFail) {
    // The parts below hold pointers to these templates, so the templates are named locals that
    // outlive the render call.
    const auto grouped = report(kGrouped);
    const auto failing = report("[query]\nSELECT Code FROM DBA.NOSUCHTABLE\n[columns]\nCode\n");
    const auto codes = report(
        "[report]\ntitle = Codes\n[parameters]\nKind = number 0\n[query]\nSELECT Code FROM DBA.TREPORT WHERE "
        "Kind = :Kind ORDER BY Code\n[columns]\nCode\n");
    pdf_ = dir_.path() / "batch.pdf";
    std::vector<suite::ReportPart> parts = {{&grouped, {{"MinKind", rt::Value("4")}}, "grouped.report"},
                                            {&failing, {}, "failing.report"},
                                            {&codes, {{"Kind", rt::Value("3")}}, "codes.report"}};
    suite::BatchRenderResult r = suite::render_reports(conn(), parts, "Batch", pdf_);
    // The batch counts as ok although one part failed; the failure is reported in that part's own
    // result, at the same index as in the input.
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_EQ(r.parts.size(), 3u);
    EXPECT_TRUE(r.parts[0].ok);
    EXPECT_FALSE(r.parts[1].ok);
    EXPECT_THAT(r.parts[1].error, HasSubstr("The report's query failed: "));
    EXPECT_TRUE(r.parts[2].ok);
    EXPECT_EQ(r.parts[2].rows, 2);
    std::string text = reporttest::pdf_text(pdf_);
    EXPECT_EQ(reporttest::pdf_pages(text), 2);
    // MinKind 4 keeps A1 out of the first report, so A1 can only come from the second, and Plain
    // only from the first. Their positions therefore show the order of the reports.
    size_t plain = text.find("Plain"), codes_title = text.find("Codes"), a1 = text.find("A1");
    ASSERT_NE(plain, std::string::npos);
    ASSERT_NE(a1, std::string::npos);
    EXPECT_LT(plain, codes_title);
    EXPECT_LT(codes_title, a1);
    EXPECT_THAT(text, Not(HasSubstr("Crème")));

    std::filesystem::path none = dir_.path() / "none.pdf";
    // The only part fails, so nothing is printed and the batch as a whole is not ok.
    suite::BatchRenderResult nothing =
        suite::render_reports(conn(), {{&failing, {}, "failing.report"}}, "Batch", none);
    EXPECT_FALSE(nothing.ok);
    EXPECT_FALSE(nothing.parts[0].ok);
    EXPECT_FALSE(std::filesystem::exists(none));
}

// A parameter the template gives no default and nobody sets stops the
// report with its name and the report's, instead of printing nothing.
TEST_P(ReportRender, AParameterWithoutADefaultMustBeGiven) {
    // Shown has an explicit empty default and so counts as given; Kind has none. The error must
    // name Kind alone.
    const std::string text = R"([parameters]
Kind = number
Shown = text ''
[query]
SELECT Code FROM DBA.TREPORT WHERE Kind = :Kind
[columns]
Code
)";
    render(text);
    EXPECT_FALSE(result_.ok);
    EXPECT_EQ(result_.error, "Report test.report: the parameter Kind is not given.");
    EXPECT_FALSE(std::filesystem::exists(pdf_));
    std::string printed = render(text, {{"KIND", rt::Value("4")}});
    ASSERT_TRUE(result_.ok) << result_.error;
    EXPECT_THAT(printed, HasSubstr("B1"));
}

// Amounts and dates print whole: a column too narrow for its widest value
// grows, text columns give way, and where the page is still too narrow the
// font steps down. Every value is one word of its own, inside the page, and
// no two cells overlap.
TEST_P(ReportRender, AmountsPrintWholeTheColumnGrowsOrTheFontStepsDown) {
    // The two amounts add up to 24,691,356,902.47, so the total is a third long value that has to
    // fit the same column.
    add("W1", "Wide", 8, "123456789012.34");
    add("W2", "Wide", 8, "-98765432109.87");
    struct Case {
        const char* name;
        int columns;  // copies of the amount column, 12 mm each
        double name_mm;
    } cases[] = {
        {"one narrow amount column", 1, 60},
        {"amounts wider than the page together", 7, 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string select = "SELECT Name",
                    columns = "Name | Name | @s40 | " + std::to_string(c.name_mm) + "\n";
        // Each copy of the amount gets its own alias, A0, A1 and so on, so every column line finds
        // a distinct query column.
        for (int i = 0; i < c.columns; ++i) {
            select += ", Amount AS A" + std::to_string(i);
            columns +=
                "A" + std::to_string(i) + " | A" + std::to_string(i) + " | @n-25.2 | 12 | right | sum\n";
        }
        std::string text =
            render("[query]\n" + select + " FROM DBA.TREPORT WHERE Kind = 8 ORDER BY Code\n[columns]\n" +
                   columns + "[totals]\n");
        ASSERT_TRUE(result_.ok) << result_.error;
        EXPECT_THAT(text, Not(HasSubstr("\u2026")));
        auto words = reporttest::pdf_words(pdf_);
        std::vector<reporttest::PdfWord> amounts;
        for (const auto& w : words)
            if (w.text == "123,456,789,012.34" || w.text == "-98,765,432,109.87" ||
                w.text == "24,691,356,902.47")
                amounts.push_back(w);
        // Two rows and a total for each amount column: 3 for one column, 21 for seven. A value
        // that was cut or split into several words would not match exactly and the count would
        // fall short.
        EXPECT_EQ(amounts.size(), static_cast<size_t>(3 * c.columns)) << text;
        for (const auto& a : amounts) {
            EXPECT_GE(a.x_min, 0);
            // The width of an A4 page, 210 mm, in points: about 595.3.
            EXPECT_LE(a.x_max, 210 * 72 / 25.4) << a.text;
            // Two amounts share a row when their tops differ by less than a point; one must then
            // end before the other begins.
            for (const auto& b : amounts)
                if (&a != &b && std::abs(a.y_min - b.y_min) < 1)
                    EXPECT_TRUE(a.x_max <= b.x_min || b.x_max <= a.x_min) << a.text << " overlaps " << b.text;
        }
    }
}

// Every page says which it is of how many, in the default footer and in one
// of the template's own; copies count their own pages.
TEST_P(ReportRender, PagesSayWhichOfHowManyTheyAre) {
    {
        db::Transaction t(conn());
        for (int i = 0; i < 150; ++i) add("P" + std::to_string(1000 + i), "Row", 6, "1");
        t.commit();
    }
    const std::string query =
        "[query]\nSELECT Code FROM DBA.TREPORT WHERE Kind = 6 ORDER BY Code\n[columns]\nCode\n";
    // expected is a printf format that takes the page number first and the page count second.
    struct Case {
        std::string footer, expected;
        int copies;
    } cases[] = {
        {"", "Page %d of %d", 1},
        {"[footer]\ncenter = Sheet {page}/{pages}\n", "Sheet %d/%d", 2},
    };
    for (const auto& c : cases) {
        std::string text = render(query + c.footer, {}, c.copies);
        ASSERT_TRUE(result_.ok) << result_.error;
        ASSERT_GT(result_.pages, 1);
        // result_.pages counts the pages of one copy, so the file holds that number times the
        // copies.
        EXPECT_EQ(reporttest::pdf_pages(text), result_.pages * c.copies);
        size_t at = 0;
        for (int copy = 0; copy < c.copies; ++copy)
            for (int page = 1; page <= result_.pages; ++page) {
                char want[64];
                std::snprintf(want, sizeof want, c.expected.c_str(), page, result_.pages);
                // Each search starts just past the previous hit, so the labels must appear in page
                // order, and for the second copy start again from 1. The check for npos has to
                // come before the increment, which would otherwise wrap round to 0 and search from
                // the top.
                at = text.find(want, at);
                ASSERT_NE(at, std::string::npos) << want;
                ++at;
            }
    }
}

// A document: its head from [fields], printed once before the lines and
// once after the totals, with pictures for its amounts; a line whose values
// are all empty takes no room, label and all, as do those of a head the
// query does not find.
TEST_P(ReportRender, ADocumentPrintsItsHeadBeforeItsLinesAndItsTotalsAfter) {
    // The head is looked up by Code and the lines by Kind 3. With Code B1, a Kind 4 row, head and
    // lines share no data, so each text found below can come from one place only. Blank is always
    // empty, and the leading bar in [closing] leaves the left cell empty.
    const std::string text = R"([parameters]
Code = text
[fields]
SELECT Name, Amount, D, '' AS Blank FROM DBA.TREPORT WHERE Code = :Code
[query]
SELECT Code, Amount FROM DBA.TREPORT WHERE Kind = 3 ORDER BY Code
[opening]
Customer {Name} | Dated {D}
{Blank}
Tax ID {Blank}
Second line
[columns]
Code   | Code   | @s10    | 20
Amount | Amount | @n-15.2 | 30 | right | sum
[totals]
caption = Lines
[closing]
| Due {Amount:@n-15.2}
)";
    std::string printed = render(text, {{"Code", rt::Value("B1")}});
    ASSERT_TRUE(result_.ok) << result_.error;
    EXPECT_THAT(printed, HasSubstr("Customer Plain"));
    EXPECT_THAT(printed, HasSubstr("Dated 23-10-2011"));
    EXPECT_THAT(printed, HasSubstr("Due -5.50"));
    // No brace may remain, which shows that every placeholder was replaced or went away with its
    // line.
    EXPECT_THAT(printed, Not(HasSubstr("{")));
    // Head, lines, totals, then the closing lines; the empty line left no gap.
    size_t head = printed.find("Customer Plain"), second = printed.find("Second line"),
           line = printed.find("A1"), total = printed.find("30.25"), due = printed.find("Due -5.50");
    EXPECT_LT(head, second);
    EXPECT_LT(second, line);
    EXPECT_LT(line, total);
    EXPECT_LT(total, due);
    // The two lines holding only Blank stood between these texts, and an empty line here would
    // mean they still took up room.
    EXPECT_EQ(printed.substr(head, second - head).find("\n\n"), std::string::npos) << printed;
    EXPECT_THAT(printed, Not(HasSubstr("Tax ID")));

    // No row has this code, so the head's values are all missing. The report still succeeds: lines
    // with placeholders disappear, while Second line, which has none, is printed.
    std::string none = render(text, {{"Code", rt::Value("ZZ")}});
    ASSERT_TRUE(result_.ok) << result_.error;
    EXPECT_THAT(none, Not(HasSubstr("Customer")));
    EXPECT_THAT(none, Not(HasSubstr("{Name}")));
    EXPECT_THAT(none, HasSubstr("Second line"));
}

// The tests are parameterized and run only through this instantiation, once per engine.
DEBKO_INSTANTIATE_ENGINES(ReportRender);

}  // namespace
