// report_render.h: prints a report template to a PDF file with Cairo and
// Pango. The query runs with the report's parameters bound and its rows are
// drawn as they are read, page after page, so a long report never sits in
// memory whole. Used by the report object (suite/crystalrpt.h) and the
// report benchmark.
//
// Every page shows the title, the page header, the column headings and the
// page footer; groups print their header where a value starts and their
// subtotals where it ends; [totals] adds the grand totals. Cells are cut with
// an ellipsis at their column's width, never drawn over the next column.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "db/connection.h"
#include "suite/report_template.h"

namespace suite {

// Parameter values as callers set them, by name (any case; the last wins).
using ReportValues = std::vector<std::pair<std::string, rt::Value>>;

struct RenderOptions {
    std::string title;   // the caller's title; the template's title when empty
    std::string report;  // the template's name, for {report}
    int copies = 1;      // whole copies one after the other, each from page 1
};

struct RenderResult {
    bool ok = false;
    std::string error;  // what the user is told when the report cannot be produced
    int pages = 0;      // of one copy
    long rows = 0;      // of one copy
    std::string title;  // as printed, its placeholders filled in
};

RenderResult render_report(db::Connection& conn, const ReportTemplate& report, const ReportValues& values,
                           const RenderOptions& options, const std::filesystem::path& pdf);

// One report of several printed into one PDF, in order, each from a page of
// its own with its own page size (a batch of documents, each with its form).
struct ReportPart {
    const ReportTemplate* report = nullptr;
    ReportValues values;
    std::string name;  // the template's name, for {report}
    int copies = 1;
};

struct BatchRenderResult {
    bool ok = false;                  // the file was written with at least one part
    std::string error;                // why there is no file
    std::vector<RenderResult> parts;  // per part: ok when it is in the file
};

// A part whose query fails leaves no page (its rows are read before it
// draws); the others still print. Without any part printed there is no file.
BatchRenderResult render_reports(db::Connection& conn, const std::vector<ReportPart>& parts,
                                 const std::string& title, const std::filesystem::path& pdf);

}  // namespace suite
