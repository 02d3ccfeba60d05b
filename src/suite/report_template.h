// report_template.h: the report templates of the product, one text file per
// report in the reports folder ("reports/1510036.report"). A template names
// its title, page header and footer, the query it reads (SQL with named
// parameters, always bound), its columns with pictures, groups with
// subtotals and grand totals. The format is written by hand and documented
// in docs/reports.md; the report object (suite/crystalrpt.h) loads it and the
// renderer (suite/report_render.h) prints it.
//
//   [report]
//   title = Master AR Transaction Type
//   [parameters]
//   PrintedBy = text
//   [query]
//   SELECT TrType, Description FROM DBA.RPTRTYPE WHERE RP_ = 1 ORDER BY TrType
//   [columns]
//   TrType      | Type        | @s5  | 20
//   Description | Description | @s40 | 80
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/value.h"

namespace suite {

enum class ReportParamType { Text, Date, Number };
enum class ReportAlign { Left, Center, Right };
enum class ReportTotal { None, Sum, Count };

struct ReportParamDef {
    std::string name;
    ReportParamType type = ReportParamType::Text;
    rt::Value default_value;   // what the report uses when nobody sets the parameter
    bool has_default = false;  // written in the template; without one the caller must set it
};

struct ReportColumn {
    std::string field;    // column of the query, any case
    std::string caption;  // heading
    std::string picture;  // "@s40", "@n-25.2", "@d6-"; empty: the value's plain text
    double width = 30;    // millimetres; shrunk to the page when the columns are wider
    ReportAlign align = ReportAlign::Left;
    ReportTotal total = ReportTotal::None;
};

// Texts of a page band or of one line of a block; {title}, {page},
// {pages}, {today}, {report}, the parameters' names and the columns of the
// [fields] query are replaced when printed.
struct ReportBand {
    std::string left, center, right;
    bool empty() const { return left.empty() && center.empty() && right.empty(); }
};

struct ReportGroup {
    std::string field;   // a column of the query; the query orders by it
    std::string header;  // printed where a new value starts, "" for none
    std::string footer;  // printed with the subtotals where the value ends
};

struct ReportTemplate {
    std::string title;
    bool landscape = false;
    double page_width = 210, page_height = 297;  // millimetres, portrait
    double margin = 12;
    std::string font = "DejaVu Sans";
    double font_size = 9;  // points
    std::string empty_text = "No data.";
    std::vector<ReportParamDef> parameters;
    std::string query;                      // as written, with :Name parameters
    std::string query_sql;                  // with ? in their place
    std::vector<std::string> query_params;  // parameter names in the order of the ?
    // A query of one row (the document's head: customer, entity, totals)
    // whose columns the bands, blocks and captions name; empty for none.
    std::string fields;
    std::string fields_sql;
    std::vector<std::string> fields_params;
    ReportBand header, footer;
    // Lines printed once: before the first row's headings, after the totals.
    std::vector<ReportBand> opening, closing;
    std::vector<ReportColumn> columns;
    std::vector<ReportGroup> groups;  // outermost first
    bool grand_total = false;
    std::string total_caption = "Total";

    // The declared parameter, by name in any case; null when there is none.
    const ReportParamDef* parameter(std::string_view name) const;
};

struct TemplateResult {
    std::optional<ReportTemplate> report;
    std::string error;  // "line 12: ..." when the text is no template
    bool ok() const { return report.has_value(); }
};

TemplateResult parse_report_template(std::string_view text);
TemplateResult read_report_template(const std::filesystem::path& file);

// The query with its :Name parameters replaced by ? marks; names that are
// in quotes or comments, and PostgreSQL's "::" casts, stay as they are.
// False and a reason for a text that is not one SELECT (or WITH) statement.
bool bind_named_parameters(std::string_view query, std::string& sql, std::vector<std::string>& names,
                           std::string* error);

// A value of the parameter's type from what a caller set; nullopt and a
// reason when the value does not read as that type.
std::optional<rt::Value> convert_parameter(ReportParamType type, const rt::Value& v, std::string* error);

}  // namespace suite
