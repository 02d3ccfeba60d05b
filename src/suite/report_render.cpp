// report_render.cpp: drawing a report template's rows into a PDF (see
// report_render.h). Units are points (1/72 inch) on the page; the template's
// millimetres are converted once. Pango lays out every text, so any
// character the font has prints, and cells end with an ellipsis at their
// column's edge.
#include "suite/report_render.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>

#include "db/error.h"
#include "runtime/date.h"
#include "runtime/picture.h"
#include "runtime/strings.h"

namespace suite {

namespace {

constexpr double kPointsPerMm = 72.0 / 25.4;
constexpr double kCellPad = 2.0;  // points on either side of a cell's text

struct LayoutDeleter {
    void operator()(PangoLayout* l) const { g_object_unref(l); }
};
using Layout = std::unique_ptr<PangoLayout, LayoutDeleter>;

struct ColumnRun {
    const ReportColumn* def = nullptr;
    std::optional<rt::Picture> picture;
    int index = -1;  // in the query's columns
    double x = 0, width = 0;
    Layout layout;  // body cells of this column, set up once
};

struct Totals {
    std::vector<rt::Decimal> sums;  // per column
    std::vector<long> counts;
    long rows = 0;
    void reset(size_t n) {
        sums.assign(n, rt::Decimal());
        counts.assign(n, 0);
        rows = 0;
    }
};

std::string one_line(std::string s) {
    for (char& c : s)
        if (c == '\n' || c == '\r' || c == '\t') c = ' ';
    return s;
}

PangoAlignment pango_align(ReportAlign a) {
    switch (a) {
        case ReportAlign::Center:
            return PANGO_ALIGN_CENTER;
        case ReportAlign::Right:
            return PANGO_ALIGN_RIGHT;
        default:
            return PANGO_ALIGN_LEFT;
    }
}

class Renderer {
  public:
    Renderer(db::Connection& conn, const ReportTemplate& t, const ReportValues& values,
             const RenderOptions& o)
        : conn_(conn), t_(t), values_(values), options_(o) {}

    RenderResult run(const std::filesystem::path& pdf) {
        RenderResult r;
        if (!resolve_parameters(r.error)) return r;
        double pw = (t_.landscape ? t_.page_height : t_.page_width) * kPointsPerMm;
        double ph = (t_.landscape ? t_.page_width : t_.page_height) * kPointsPerMm;
        page_w_ = pw;
        page_h_ = ph;
        margin_ = t_.margin * kPointsPerMm;
        cairo_surface_t* surface = cairo_pdf_surface_create(pdf.c_str(), pw, ph);
        if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(surface);
            r.error = "The report's file cannot be written.";
            return r;
        }
        cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, title_.c_str());
        cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "DEBKO");
        cr_ = cairo_create(surface);
        bool ok = setup_text() && print_copies(r);
        cleanup_text();
        cairo_destroy(cr_);
        cr_ = nullptr;
        cairo_surface_finish(surface);
        if (ok && cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
            ok = false;
            r.error = "The report's file cannot be written.";
        }
        cairo_surface_destroy(surface);
        if (!ok) {
            std::error_code ec;
            std::filesystem::remove(pdf, ec);
            return r;
        }
        r.ok = true;
        return r;
    }

  private:
    db::Connection& conn_;
    const ReportTemplate& t_;
    const ReportValues& values_;
    const RenderOptions& options_;
    std::string title_;
    std::vector<rt::Value> params_;  // per template parameter
    cairo_t* cr_ = nullptr;
    PangoContext* pango_ = nullptr;
    PangoFontDescription* font_ = nullptr;
    PangoFontDescription* bold_ = nullptr;
    PangoFontDescription* big_ = nullptr;
    Layout text_;  // bands, headings, group lines
    std::vector<ColumnRun> cols_;
    double page_w_ = 0, page_h_ = 0, margin_ = 0, line_h_ = 0;
    double y_ = 0, bottom_ = 0;
    int page_ = 0;
    bool page_open_ = false;
    std::vector<int> group_index_;  // query column of each group's field
    std::vector<Totals> group_totals_;
    Totals grand_;
    std::vector<rt::Value> prev_;  // the last row printed
    std::map<std::string, int> column_index_;

    bool resolve_parameters(std::string& error) {
        params_.clear();
        for (const auto& p : t_.parameters) {
            rt::Value v = p.default_value;
            for (const auto& [name, set] : values_)
                if (rt::equal_nocase(rt::clip(name), p.name)) {
                    std::string why;
                    auto c = convert_parameter(p.type, set, &why);
                    if (!c) {
                        error = "Report parameter " + p.name + ": " + why;
                        return false;
                    }
                    v = *c;
                }
            params_.push_back(std::move(v));
        }
        std::string raw = t_.title.empty() ? options_.title : t_.title;
        title_ = one_line(expand(raw, nullptr));
        return true;
    }

    bool setup_text() {
        pango_ = pango_cairo_create_context(cr_);
        pango_cairo_context_set_resolution(pango_, 72);  // one point is one unit of the page
        font_ = pango_font_description_from_string(t_.font.c_str());
        pango_font_description_set_absolute_size(font_, t_.font_size * PANGO_SCALE);
        bold_ = pango_font_description_copy(font_);
        pango_font_description_set_weight(bold_, PANGO_WEIGHT_BOLD);
        big_ = pango_font_description_copy(bold_);
        pango_font_description_set_absolute_size(big_, t_.font_size * 1.5 * PANGO_SCALE);
        text_.reset(pango_layout_new(pango_));
        pango_layout_set_ellipsize(text_.get(), PANGO_ELLIPSIZE_END);
        line_h_ = t_.font_size * 1.45;
        bottom_ = page_h_ - margin_ - line_h_ * 1.5;  // room for the footer

        // Columns take their width, shrunk together when they are wider than the page.
        double available = page_w_ - 2 * margin_;
        double wanted = 0;
        for (const auto& c : t_.columns) wanted += c.width * kPointsPerMm;
        double scale = wanted > available ? available / wanted : 1.0;
        double x = margin_;
        cols_.clear();
        for (const auto& c : t_.columns) {
            ColumnRun run;
            run.def = &c;
            if (!c.picture.empty()) run.picture = rt::Picture::parse(c.picture);
            run.x = x;
            run.width = c.width * kPointsPerMm * scale;
            x += run.width;
            run.layout.reset(pango_layout_new(pango_));
            pango_layout_set_font_description(run.layout.get(), font_);
            pango_layout_set_ellipsize(run.layout.get(), PANGO_ELLIPSIZE_END);
            pango_layout_set_width(run.layout.get(),
                                   static_cast<int>(std::max(1.0, run.width - 2 * kCellPad) * PANGO_SCALE));
            pango_layout_set_alignment(run.layout.get(), pango_align(c.align));
            cols_.push_back(std::move(run));
        }
        return true;
    }

    void cleanup_text() {
        cols_.clear();
        text_.reset();
        if (big_) pango_font_description_free(big_);
        if (bold_) pango_font_description_free(bold_);
        if (font_) pango_font_description_free(font_);
        big_ = bold_ = font_ = nullptr;
        if (pango_) g_object_unref(pango_);
        pango_ = nullptr;
    }

    // ---- texts ------------------------------------------------------------------------

    // {name} or {name:@picture}: the title, page, today, report, count, a
    // parameter, or a column of the given row. Unknown names stay as written.
    std::string expand(std::string_view s, const std::vector<rt::Value>* row, long count = -1) const {
        std::string out;
        size_t i = 0;
        while (i < s.size()) {
            size_t open = s.find('{', i);
            if (open == std::string_view::npos) {
                out.append(s.substr(i));
                break;
            }
            size_t close = s.find('}', open);
            if (close == std::string_view::npos) {
                out.append(s.substr(i));
                break;
            }
            out.append(s.substr(i, open - i));
            std::string_view inner = s.substr(open + 1, close - open - 1);
            std::string_view name = inner, pic;
            if (size_t colon = inner.find(':'); colon != std::string_view::npos) {
                name = inner.substr(0, colon);
                pic = inner.substr(colon + 1);
            }
            auto v = lookup(rt::lower(name), row, count);
            if (!v) {
                out.append(s.substr(open, close - open + 1));
            } else if (!pic.empty()) {
                out.append(rt::format_picture(*v, pic));
            } else {
                out.append(plain(*v));
            }
            i = close + 1;
        }
        return out;
    }

    static std::string plain(const rt::Value& v) {
        if (v.kind() == rt::Value::Kind::Date) return rt::format_picture(v, "@d6-");
        if (v.kind() == rt::Value::Kind::Time) return rt::format_picture(v, "@t1");
        return v.as_text();
    }

    std::optional<rt::Value> lookup(const std::string& name, const std::vector<rt::Value>* row,
                                    long count) const {
        if (name == "title") return rt::Value::from_text(options_.title);
        if (name == "page") return rt::Value::from_int(page_);
        if (name == "today") return rt::Value::from_date(rt::today());
        if (name == "report") return rt::Value::from_text(options_.report);
        if (name == "count" && count >= 0) return rt::Value::from_int(count);
        for (size_t i = 0; i < t_.parameters.size(); ++i)
            if (rt::lower(t_.parameters[i].name) == name) return params_[i];
        if (row) {
            auto it = column_index_.find(name);
            if (it != column_index_.end() && it->second < static_cast<int>(row->size())) {
                // A column's own picture formats it in a group line too.
                for (const auto& c : cols_)
                    if (c.index == it->second && c.picture)
                        return rt::Value::from_text(c.picture->format((*row)[it->second]));
                return (*row)[it->second];
            }
        }
        return std::nullopt;
    }

    std::string cell_text(const ColumnRun& c, const rt::Value& v) const {
        if (v.is_null()) return {};
        if (c.picture) return one_line(c.picture->format(v));
        return one_line(plain(v));
    }

    void draw(PangoLayout* layout, const std::string& text, double x, double y) {
        pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
        cairo_move_to(cr_, x, y);
        pango_cairo_show_layout(cr_, layout);
    }

    void draw_text(const std::string& text, PangoFontDescription* font, double x, double width,
                   ReportAlign align) {
        pango_layout_set_font_description(text_.get(), font);
        pango_layout_set_width(text_.get(), static_cast<int>(std::max(1.0, width) * PANGO_SCALE));
        pango_layout_set_alignment(text_.get(), pango_align(align));
        draw(text_.get(), one_line(text), x, y_);
    }

    void rule(double width) {
        cairo_set_line_width(cr_, width);
        cairo_move_to(cr_, margin_, y_ + 0.5);
        cairo_line_to(cr_, page_w_ - margin_, y_ + 0.5);
        cairo_stroke(cr_);
    }

    void band(const ReportBand& b, PangoFontDescription* font) {
        double w = page_w_ - 2 * margin_;
        if (!b.left.empty()) draw_text(expand(b.left, nullptr), font, margin_, w, ReportAlign::Left);
        if (!b.center.empty()) draw_text(expand(b.center, nullptr), font, margin_, w, ReportAlign::Center);
        if (!b.right.empty()) draw_text(expand(b.right, nullptr), font, margin_, w, ReportAlign::Right);
    }

    // ---- pages --------------------------------------------------------------------------

    void open_page() {
        ++page_;
        page_open_ = true;
        cairo_set_source_rgb(cr_, 0, 0, 0);
        y_ = margin_;
        draw_text(title_, big_, margin_, page_w_ - 2 * margin_, ReportAlign::Left);
        y_ += t_.font_size * 2.1;
        if (!t_.header.empty()) {
            band(t_.header, font_);
            y_ += line_h_;
        }
        y_ += line_h_ * 0.3;
        for (const auto& c : cols_)
            draw_text(c.def->caption, bold_, c.x + kCellPad, c.width - 2 * kCellPad, c.def->align);
        y_ += line_h_;
        rule(0.8);
        y_ += line_h_ * 0.3;
    }

    void close_page() {
        if (!page_open_) return;
        double keep = y_;
        y_ = page_h_ - margin_ - line_h_;
        ReportBand footer = t_.footer;
        if (footer.empty()) {
            footer.left = "{today}";
            footer.right = "Page {page}";
        }
        band(footer, font_);
        y_ = keep;
        cairo_show_page(cr_);
        page_open_ = false;
    }

    // Room for `lines` more lines on this page, else a new page.
    void need(double lines) {
        if (!page_open_) open_page();
        if (y_ + lines * line_h_ > bottom_) {
            close_page();
            open_page();
        }
    }

    // ---- rows ---------------------------------------------------------------------------

    void add_to(Totals& t, const std::vector<rt::Value>& row) {
        ++t.rows;
        for (size_t i = 0; i < cols_.size(); ++i) {
            const auto& c = cols_[i];
            if (c.def->total == ReportTotal::None || c.index < 0) continue;
            const rt::Value& v = row[c.index];
            if (v.is_null()) continue;
            ++t.counts[i];
            if (c.def->total == ReportTotal::Sum) {
                try {
                    t.sums[i] += v.kind() == rt::Value::Kind::Real ? rt::Decimal::from_double(v.as_real(), 4)
                                                                   : v.as_decimal();
                } catch (const rt::DecimalError&) {
                    // An amount beyond 31 digits cannot be summed exactly; it is left out.
                }
            }
        }
    }

    bool has_totals() const {
        return std::any_of(cols_.begin(), cols_.end(),
                           [](const ColumnRun& c) { return c.def->total != ReportTotal::None; });
    }

    void total_line(const std::string& caption, const Totals& t) {
        need(2.5);
        y_ += line_h_ * 0.2;
        rule(0.4);
        y_ += line_h_ * 0.2;
        // The caption takes the columns before the first total.
        double caption_end = page_w_ - margin_;
        for (const auto& c : cols_)
            if (c.def->total != ReportTotal::None) {
                caption_end = c.x;
                break;
            }
        if (caption_end <= margin_ + kCellPad) {
            // A total under the first column: the caption takes a line of its own.
            draw_text(caption, bold_, margin_ + kCellPad, page_w_ - 2 * margin_, ReportAlign::Left);
            y_ += line_h_;
        } else {
            draw_text(caption, bold_, margin_ + kCellPad, caption_end - margin_ - 2 * kCellPad,
                      ReportAlign::Left);
        }
        for (size_t i = 0; i < cols_.size(); ++i) {
            const auto& c = cols_[i];
            if (c.def->total == ReportTotal::None) continue;
            std::string text;
            if (c.def->total == ReportTotal::Count)
                text = std::to_string(t.counts[i]);
            else if (c.picture && c.picture->kind() == rt::Picture::Kind::Number)
                text = c.picture->format(rt::Value(t.sums[i]));
            else
                text = t.sums[i].to_string();
            draw_text(text, bold_, c.x + kCellPad, c.width - 2 * kCellPad, c.def->align);
        }
        y_ += line_h_ * 1.3;
    }

    void group_footer(size_t level) {
        const auto& g = t_.groups[level];
        std::string text = g.footer.empty() ? "Total " + expand("{" + g.field + "}", &prev_)
                                            : expand(g.footer, &prev_, group_totals_[level].rows);
        if (has_totals() || !g.footer.empty()) total_line(text, group_totals_[level]);
    }

    void group_header(size_t level, const std::vector<rt::Value>& row) {
        const auto& g = t_.groups[level];
        if (g.header.empty()) return;
        need(2.5);
        y_ += line_h_ * 0.3;
        draw_text(expand(g.header, &row), bold_, margin_ + kCellPad, page_w_ - 2 * margin_,
                  ReportAlign::Left);
        y_ += line_h_ * 1.1;
    }

    void print_row(const std::vector<rt::Value>& row) {
        need(1);
        for (auto& c : cols_) {
            if (c.index < 0) continue;
            draw(c.layout.get(), cell_text(c, row[c.index]), c.x + kCellPad, y_);
        }
        y_ += line_h_;
    }

    bool map_columns(db::Statement& st, std::string& error) {
        column_index_.clear();
        int n = st.column_count();
        for (int i = 0; i < n; ++i) column_index_[rt::lower(st.column_name(i))] = i;
        for (auto& c : cols_) {
            auto it = column_index_.find(rt::lower(c.def->field));
            if (it == column_index_.end()) {
                error = "The report's query gives no column " + c.def->field + ".";
                return false;
            }
            c.index = it->second;
        }
        group_index_.clear();
        for (const auto& g : t_.groups) {
            auto it = column_index_.find(rt::lower(g.field));
            if (it == column_index_.end()) {
                error = "The report groups by " + g.field + ", which its query does not give.";
                return false;
            }
            group_index_.push_back(it->second);
        }
        return true;
    }

    bool print_copies(RenderResult& r) {
        std::unique_ptr<db::Statement> st;
        try {
            st = conn_.prepare(t_.query_sql);
        } catch (const db::DbError& e) {
            r.error = "The report's query failed: " + e.driver_message();
            return false;
        }
        for (int copy = 0; copy < std::max(1, options_.copies); ++copy) {
            if (!print_one(*st, r)) return false;
        }
        return true;
    }

    bool print_one(db::Statement& st, RenderResult& r) {
        page_ = 0;
        page_open_ = false;
        prev_.clear();
        group_totals_.assign(t_.groups.size(), Totals());
        for (auto& g : group_totals_) g.reset(cols_.size());
        grand_.reset(cols_.size());
        long rows = 0;
        try {
            st.reset();
            for (size_t i = 0; i < t_.query_params.size(); ++i) {
                const ReportParamDef* p = t_.parameter(t_.query_params[i]);
                st.bind(static_cast<int>(i) + 1, params_[p - t_.parameters.data()]);
            }
            bool mapped = false;
            std::vector<rt::Value> row;
            while (st.step()) {
                if (!mapped) {
                    if (!map_columns(st, r.error)) return false;
                    mapped = true;
                }
                int n = st.column_count();
                row.resize(n);
                for (int i = 0; i < n; ++i) row[i] = st.column(i);
                // Where a group's value changes, it and every group inside it end.
                size_t changed = t_.groups.size();
                if (rows > 0)
                    for (size_t g = 0; g < t_.groups.size(); ++g)
                        if (!(row[group_index_[g]] == prev_[group_index_[g]])) {
                            changed = g;
                            break;
                        }
                if (rows > 0)
                    for (size_t g = t_.groups.size(); g-- > changed;) {
                        group_footer(g);
                        group_totals_[g].reset(cols_.size());
                    }
                for (size_t g = rows > 0 ? changed : 0; g < t_.groups.size(); ++g) group_header(g, row);
                print_row(row);
                for (auto& g : group_totals_) add_to(g, row);
                add_to(grand_, row);
                prev_.swap(row);
                ++rows;
            }
        } catch (const db::DbError& e) {
            r.error = "The report's query failed: " + e.driver_message();
            return false;
        }
        if (rows == 0) {
            need(1);
            draw_text(t_.empty_text, font_, margin_ + kCellPad, page_w_ - 2 * margin_, ReportAlign::Left);
            y_ += line_h_;
        } else {
            for (size_t g = t_.groups.size(); g-- > 0;) group_footer(g);
            if (t_.grand_total) total_line(expand(t_.total_caption, &prev_, grand_.rows), grand_);
        }
        close_page();
        r.pages = page_;
        r.rows = rows;
        return true;
    }
};

}  // namespace

RenderResult render_report(db::Connection& conn, const ReportTemplate& report, const ReportValues& values,
                           const RenderOptions& options, const std::filesystem::path& pdf) {
    return Renderer(conn, report, values, options).run(pdf);
}

}  // namespace suite
