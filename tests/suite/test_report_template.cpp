// Report templates as written by hand: what a template declares, which texts
// are refused with which reason, how named parameters become bound marks,
// and that every template the product ships reads.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "runtime/date.h"
#include "suite/crystalrpt.h"
#include "suite/report_template.h"
#include "test_report_support.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The query is laid with traps for the parameter scan: a name in a comment, one inside quotes, a
// :: cast, a second spelling of FromType in lower case and a closing semicolon. The columns leave
// cells out on purpose, so that the defaults for alignment and total show up in the checks below.
constexpr const char* kFull = R"(# a comment
[report]
title = Master AR Transaction Type
orientation = landscape
paper = Letter
size = 8
empty = Nothing to print.

[parameters]
PrintedBy = text
FromType  = text 'A '
AsOf      = date 2011-10-23
Limit     = number 12.5

[query]
SELECT TrType, Description, TransCode, CL
FROM DBA.RPTRTYPE
WHERE TrType >= :FromType AND CL < :Limit -- :NotAParameter
  AND Description <> ':Quoted' AND CL::text <> '' AND TrType >= :fromtype
ORDER BY TransCode, TrType;

[header]
left = {title}
right = {PrintedBy}

[footer]
center = Page {page}

[columns]
TrType      | Type  | @s5  | 20 | left | count
Description | Text  | @s40 | 80
CL          | Len   | @n3  | 12 |      | sum

[group TransCode]
header = Code {TransCode}
footer = Total {TransCode}

[totals]
caption = All
)";

// The ASSERT on r.ok() has to come first, because the body dereferences r.report. The later
// ASSERTs on sizes guard the indexing in the same way, while the EXPECTs let one run show several
// wrong fields.
TEST(ReportTemplate, ReadsEverythingATemplateDeclares) {
    auto r = suite::parse_report_template(kFull);
    ASSERT_TRUE(r.ok()) << r.error;
    const auto& t = *r.report;
    EXPECT_EQ(t.title, "Master AR Transaction Type");
    EXPECT_TRUE(t.landscape);
    // 215.9 mm is the 8.5 inch side of Letter (8.5 * 25.4). The template is landscape, so
    // page_width holds the upright paper's width and orientation is kept apart in the landscape
    // flag.
    EXPECT_DOUBLE_EQ(t.page_width, 215.9);
    EXPECT_DOUBLE_EQ(t.font_size, 8);
    EXPECT_EQ(t.empty_text, "Nothing to print.");

    ASSERT_EQ(t.parameters.size(), 4u);
    EXPECT_EQ(t.parameters[1].default_value, rt::Value("A "));  // quotes keep the blank
    EXPECT_EQ(t.parameters[2].type, suite::ReportParamType::Date);
    // A date default is held as a day number. 77000 is 2011-10-23, the same pair the conversion
    // test below uses.
    EXPECT_EQ(t.parameters[2].default_value.as_date(), 77000);
    EXPECT_EQ(t.parameters[3].default_value.as_decimal(), *rt::Decimal::parse("12.5"));

    // Names in comments and quotes, and "::" casts, are no parameters; names match in any case.
    EXPECT_THAT(t.query_params, ElementsAre("FromType", "Limit", "fromtype"));
    // The marks are bound by position, so query_params carries one entry for each ? in order.
    // FromType stands there twice, the second time as the query spells it, and folding the two
    // into one would leave three marks with two values. The comment's text stays in the SQL
    // untouched.
    EXPECT_THAT(t.query_sql, HasSubstr("TrType >= ? AND CL < ? -- :NotAParameter"));
    EXPECT_THAT(t.query_sql, HasSubstr("':Quoted' AND CL::text <> ''"));
    // The semicolon that ends the query is dropped. It is the only one in the text, so a search of
    // the whole SQL is enough.
    EXPECT_EQ(t.query_sql.find(';'), std::string::npos);

    // Placeholders stay in their braces here; reading a template does not fill them in.
    EXPECT_EQ(t.header.left, "{title}");
    EXPECT_EQ(t.footer.center, "Page {page}");
    ASSERT_EQ(t.columns.size(), 3u);
    EXPECT_EQ(t.columns[0].total, suite::ReportTotal::Count);
    // Description has no align cell at all and CL has a blank one. Both fall back to the picture:
    // @s40 goes left, @n3 goes right.
    EXPECT_EQ(t.columns[1].align, suite::ReportAlign::Left);
    EXPECT_EQ(t.columns[2].align, suite::ReportAlign::Right);  // numbers line up right unless told
    EXPECT_EQ(t.columns[2].total, suite::ReportTotal::Sum);
    ASSERT_EQ(t.groups.size(), 1u);
    EXPECT_EQ(t.groups[0].field, "TransCode");
    EXPECT_EQ(t.groups[0].footer, "Total {TransCode}");
    // [totals] holds nothing but a caption in this template, and that is enough to turn the grand
    // total on.
    EXPECT_TRUE(t.grand_total);
    EXPECT_EQ(t.total_caption, "All");
}

// A template that does not read is refused whole, with the line and the reason.
TEST(ReportTemplate, RefusesWhatItCannotPrintWithTheLineAndReason) {
    // Four lines that read without error by themselves. A case that puts its mistake in front
    // expects the number of that early line, and one that appends a line expects the mistake on
    // the fifth. Keep the length at four lines or the expected numbers shift.
    const std::string query = "[query]\nSELECT 1 AS A\n[columns]\nA\n";
    // The case with a zero byte passes its length, 20, to std::string. Built from the bare
    // literal, the string would end after "SELECT 1" and the byte under test would be lost.
    struct Case {
        std::string text, error;
    } cases[] = {
        {"title = x\n" + query, "line 1: text before the first section"},
        {"[report]\ntitel = x\n" + query, "line 2: unknown key \"titel\" in [report]"},
        {"[reprot]\n" + query, "line 1: unknown section [reprot]"},
        {"[report]\nsize = huge\n" + query, "line 2: size must be a number of points from 4 to 72"},
        {"[report]\norientation = sideways\n" + query, "line 2: orientation is portrait or landscape"},
        {"[parameters]\nFrom = money\n" + query, "line 2: parameter type is text, date or number"},
        {"[parameters]\nFrom = date 31-02-2011\n" + query,
         "line 2: default of From: \"31-02-2011\" is not a date"},
        {"[parameters]\nA = text\na = text\n" + query, "line 3: parameter a declared twice"},
        {"[query]\nSELECT :Missing AS A\n[columns]\nA\n",
         "line 2: the query names :Missing, which [parameters] does not declare"},
        {"[query]\nDELETE FROM DBA.RPTRTYPE\n[columns]\nA\n",
         "line 2: the query must be one SELECT statement"},
        {"[query]\nSELECT 1 AS A; DROP TABLE DBA.X\n[columns]\nA\n",
         "line 2: the query must be one statement"},
        {"[query]\nSELECT 'open AS A\n[columns]\nA\n", "line 2: a quote in the query is not closed"},
        {"[query]\nSELECT ? AS A\n[columns]\nA\n",
         "line 2: the query marks parameters by name (:Name), not with ?"},
        {"[columns]\nA\n", "the template has no [query]"},
        {"[query]\nSELECT 1 AS A\n", "the template has no [columns]"},
        {query + "B | b | @q5\n", "line 5: picture @q5: "},
        {query + "B | b | @s5 | wide\n", "line 5: width must be millimetres above 0"},
        {query + "B | b | @s5 | 10 | middle\n", "line 5: align is left, center or right"},
        {query + "B | b | @s5 | 10 | left | avg\n", "line 5: total is sum, count or none"},
        {query + "[group]\n", "line 5: [group] needs the field it groups by: [group TransCode]"},
        {std::string("[query]\nSELECT 1\0 AS A\n", 20), "the file is not a text"},
        {"[fields]\nSELECT :Nope AS B\n" + query,
         "line 2: [fields] names :Nope, which [parameters] does not declare"},
        {"[fields]\nSELECT 1 AS B\n[fields]\nSELECT 2 AS C\n" + query, "line 3: a second [fields]"},
        {"[fields]\nDELETE FROM DBA.X\n" + query, "line 2: the query must be one SELECT statement"},
        {"[opening]\na | b | c | d\n" + query, "line 2: a line has at most left | center | right"},
    };
    for (const auto& c : cases) {
        auto r = suite::parse_report_template(c.text);
        EXPECT_FALSE(r.ok()) << c.text;
        // Only a part of the message is compared, so the @q5 case can stop after "picture @q5: "
        // and leave the wording that follows open. The template text is printed on failure because
        // the cases have no names.
        EXPECT_THAT(r.error, HasSubstr(c.error)) << c.text;
    }
}

// A document's head comes from a query of its own; its lines print once,
// before the first headings and after the totals. Only a default written
// in the template lets a caller leave a parameter out.
TEST(ReportTemplate, ReadsTheDocumentsHeadItsBlocksAndWhichParametersHaveADefault) {
    // The four parameters cover no default, an empty one, a word that stands for a date, and zero.
    // The blocks cover one, two and three cells on a line, with blanks around the bars to be
    // trimmed.
    auto r = suite::parse_report_template(R"([parameters]
No = text
Empty = text ''
Day = date today
Count = number 0
[fields]
SELECT CustName FROM DBA.ARCUSTOMER WHERE CustID = :No
[query]
SELECT 1 AS A
[columns]
A
[opening]
{CustName}  |  Invoice {No}
|
left | middle | right
[closing]
| Total
)");
    ASSERT_TRUE(r.ok()) << r.error;
    const auto& t = *r.report;
    std::vector<bool> defaults;
    for (const auto& p : t.parameters) defaults.push_back(p.has_default);
    // has_default follows what is written, not whether the value is empty or zero: Empty = text ''
    // and Count = number 0 both count as having one, and only No must be supplied by the caller.
    EXPECT_THAT(defaults, ElementsAre(false, true, true, true));
    EXPECT_EQ(t.parameters[1].default_value, rt::Value(""));
    EXPECT_THAT(t.fields_sql, HasSubstr("WHERE CustID = ?"));
    // [fields] has its own list of bound names, separate from that of [query], since the two
    // statements run with their own marks.
    EXPECT_THAT(t.fields_params, ElementsAre("No"));
    // The line with a lone bar is counted. It is kept as an empty line and not skipped, which lets
    // a template space its head.
    ASSERT_EQ(t.opening.size(), 3u);
    EXPECT_EQ(t.opening[0].left, "{CustName}");
    // Two cells mean left and right, so "Invoice {No}" does not land in the center. The center is
    // filled only when a line has three cells.
    EXPECT_EQ(t.opening[0].right, "Invoice {No}");
    EXPECT_TRUE(t.opening[1].empty());
    EXPECT_EQ(t.opening[2].center, "middle");
    ASSERT_EQ(t.closing.size(), 1u);
    EXPECT_EQ(t.closing[0].left, "");
    EXPECT_EQ(t.closing[0].right, "Total");
}

TEST(ReportTemplate, ParameterValuesConvertToTheDeclaredTypeOrSayWhyNot) {
    using T = suite::ReportParamType;
    // An empty out means the value must be refused. Dates are taken as ISO text, as a day number
    // or as the digits of one, and empty text becomes day 0 and no error. Numbers may have blanks
    // around them, and a date turned into text comes out in ISO form.
    struct Case {
        T type;
        rt::Value in;
        std::optional<rt::Value> out;
    } cases[] = {
        {T::Date, rt::Value::from_date(77000), rt::Value::from_date(77000)},
        {T::Date, rt::Value("2011-10-23"), rt::Value::from_date(77000)},
        {T::Date, rt::Value("77000"), rt::Value::from_date(77000)},
        {T::Date, rt::Value(77000), rt::Value::from_date(77000)},
        {T::Date, rt::Value(""), rt::Value::from_date(0)},
        {T::Date, rt::Value("23 Oct"), std::nullopt},
        {T::Number, rt::Value(" 12.50 "), rt::Value(*rt::Decimal::parse("12.50"))},
        {T::Number, rt::Value("twelve"), std::nullopt},
        {T::Text, rt::Value::from_date(77000), rt::Value("2011-10-23")},
        {T::Text, rt::Value(4711), rt::Value("4711")},
    };
    for (const auto& c : cases) {
        std::string why;
        auto v = suite::convert_parameter(c.type, c.in, &why);
        // This must be an ASSERT: past it, v and c.out are either both set or both empty, so the
        // branch below may dereference both.
        ASSERT_EQ(v.has_value(), c.out.has_value()) << c.in << " " << why;
        if (v) {
            EXPECT_EQ(*v, *c.out) << c.in;
        } else {
            EXPECT_FALSE(why.empty());
        }
    }
}

TEST(ReportTemplate, EveryShippedTemplateReads) {
    int n = 0;
    // The iterator does not descend, so a template in a subfolder would not be checked here.
    for (const auto& entry : std::filesystem::directory_iterator(reporttest::shipped_reports())) {
        if (entry.path().extension() != ".report") continue;
        auto r = suite::read_report_template(entry.path());
        EXPECT_TRUE(r.ok()) << entry.path().filename() << ": " << r.error;
        ++n;
    }
    // Without this the test would pass on a folder that holds no template at all.
    EXPECT_GT(n, 0);
}

// Without a folder set (no --reports, nothing in the environment) templates
// come from the product's reports/ folder; a folder set wins until reset.
TEST(ReportsFolder, TheDefaultHoldsTheShippedTemplatesAndASetFolderWins) {
    namespace fs = std::filesystem;
    fs::path shipped = reporttest::shipped_reports();
    // equivalent() asks the file system whether both paths are the same folder, so a different
    // spelling of the path does not fail the test.
    EXPECT_TRUE(fs::equivalent(suite::default_reports_folder(), shipped));
    // The folder is a setting that outlives the test, so the test starts from a known value before
    // it resolves anything.
    suite::set_reports_folder(suite::default_reports_folder());
    auto found = suite::resolve_report_path("1510036.rpt");
    ASSERT_TRUE(found);
    EXPECT_TRUE(fs::equivalent(found->parent_path(), shipped));

    reporttest::TempDir other;
    reporttest::write_file(other.path() / "only.report", "[report]\ntitle = Only\n");
    suite::set_reports_folder(other.path());
    EXPECT_TRUE(suite::resolve_report_path("only.report"));
    std::string why;
    // A set folder replaces the default one and is not merely searched first: a template that
    // ships is not found while the folder points elsewhere.
    EXPECT_FALSE(suite::resolve_report_path("1510036.report", &why));
    // Reset while the temporary folder still exists. It is deleted when the test returns, and a
    // later test in the same process would otherwise look for templates in a folder that is gone.
    suite::set_reports_folder(suite::default_reports_folder());
    EXPECT_FALSE(suite::resolve_report_path("only.report"));
    EXPECT_TRUE(suite::resolve_report_path("1510036.report"));
}

}  // namespace
