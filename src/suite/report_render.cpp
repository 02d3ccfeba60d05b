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
#include <climits>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>

#include "db/error.h"
#include "runtime/date.h"
#include "runtime/picture.h"
#include "runtime/strings.h"

namespace suite {

namespace {

constexpr double kPointsPerMm = 72.0 / 25.4;
constexpr double kCellPad = 2.0;  // points on either side of a cell's text
constexpr int kLearnCells = 256;  // cells of a column that show whether its values repeat

struct ColumnRun {
    const ReportColumn* def = nullptr;
    std::optional<rt::Picture> picture;
    int index = -1;  // in the query's columns
    double x = 0, width = 0;
    PangoAlignment align = PANGO_ALIGN_LEFT;
    // A column whose values repeat (dates, customers) keeps its cells
    // shaped; one of numbers that never recur stops trying.
    bool keep = true;
    int looked = 0, found = 0;
    // Amounts and dates print whole: the longest text the column showed,
    // from which its width is worked out before the pages are drawn.
    bool whole = false;
    std::string widest;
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

std::string_view trim_blanks(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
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

// Glyphs of one font with the text they show, as Cairo takes them.
struct GlyphRun {
    cairo_scaled_font_t* font = nullptr;
    std::vector<cairo_glyph_t> glyphs;
    std::string text;
    std::vector<cairo_text_cluster_t> clusters;
    void clear() {
        glyphs.clear();
        text.clear();
        clusters.clear();
    }
};

// A text laid out at one font, width and alignment: its runs with glyph
// positions from the layout's top left. Runs are reused, never freed, so a
// text shaped for one draw costs no allocation once the buffers have grown.
struct ShapedText {
    std::vector<GlyphRun> runs;
    size_t used = 0;
    GlyphRun& next() {
        if (used == runs.size()) runs.emplace_back();
        GlyphRun& r = runs[used++];
        r.clear();
        return r;
    }
};

// Lays out and draws the report's texts. A page's glyphs are gathered per
// font and drawn in one call when the page ends: Cairo's cost is mostly per
// call, not per glyph. Plain ASCII in a font that has all of it is shaped
// straight from the item Pango would make for it, without building a
// layout; anything else (other scripts, fallback fonts, ellipsized text)
// goes through a layout. Texts that repeat are kept shaped, in a table
// cleared when full so that its size never depends on the report's length.
class TextPainter {
  public:
    explicit TextPainter(cairo_t* cr) : cr_(cr) {
        context_ = pango_cairo_create_context(cr);
        pango_cairo_context_set_resolution(context_, 72);  // one point is one unit of the page
        layout_ = pango_layout_new(context_);
        pango_layout_set_ellipsize(layout_, PANGO_ELLIPSIZE_END);
        glyphs_ = pango_glyph_string_new();
    }
    ~TextPainter() {
        for (auto& f : fonts_) {
            if (f.letters) pango_item_free(f.letters);
            if (f.others) pango_item_free(f.others);
        }
        pango_glyph_string_free(glyphs_);
        g_object_unref(layout_);
        g_object_unref(context_);
        for (auto* f : held_) cairo_scaled_font_destroy(f);
    }
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    // The font's number for draw(); the description stays the caller's.
    int add_font(const PangoFontDescription* desc) {
        Font f;
        f.desc = desc;
        f.letters = sample_item(desc, "A", f.baseline);
        int unused;
        f.others = sample_item(desc, "0", unused);
        if (f.letters && f.others && f.letters->analysis.font == f.others->analysis.font) {
            f.fast = true;
            for (gunichar c = 0x20; c < 0x7f && f.fast; ++c)
                f.fast = pango_font_has_char(f.letters->analysis.font, c);
            f.scaled = hold(f.letters->analysis.font);
            f.plain[0] = std::make_shared<Plain>();
            f.plain[1] = std::make_shared<Plain>();
        }
        fonts_.push_back(f);
        return static_cast<int>(fonts_.size()) - 1;
    }

    // Draws text with its layout's top left at (x, y), cut with an ellipsis
    // at width points. With keep, the shaped text is looked up and kept for
    // the next time; the result says whether it was found.
    bool draw(std::string_view text, int font, double x, double y, double width, PangoAlignment align,
              bool keep) {
        if (text.empty()) return false;
        // Cairo keeps a moved-to point in 1/256 units; texts start where
        // they would when drawn from the current point.
        x = std::nearbyint(x * 256) / 256;
        y = std::nearbyint(y * 256) / 256;
        int w = static_cast<int>(std::max(1.0, width) * PANGO_SCALE);
        if (keep) {
            key_.clear();
            key_.push_back(static_cast<char>('0' + font));
            key_.push_back(static_cast<char>('0' + align));
            key_.append(reinterpret_cast<const char*>(&w), sizeof w);
            key_.append(text);
            if (auto it = kept_.find(key_); it != kept_.end()) {
                add(it->second, x, y);
                return true;
            }
        }
        scratch_.used = 0;
        if (!shape(text, font, w, align, scratch_)) {
            show_directly(x, y);
            return false;
        }
        add(scratch_, x, y);
        if (keep) {
            if (kept_.size() >= kMaxKept) kept_.clear();
            ShapedText& s = kept_[key_];
            for (size_t i = 0; i < scratch_.used; ++i) s.next() = scratch_.runs[i];
        }
        return false;
    }

    // The text's width in points at the font, as a layout lays it out.
    double width(std::string_view text, int font) {
        pango_layout_set_font_description(layout_, fonts_[font].desc);
        pango_layout_set_width(layout_, -1);
        pango_layout_set_text(layout_, text.data(), static_cast<int>(text.size()));
        PangoRectangle logical;
        pango_layout_get_extents(layout_, nullptr, &logical);
        return static_cast<double>(logical.width) / PANGO_SCALE;
    }

    // Draws what the page has gathered; called before the page ends.
    void flush() {
        for (auto& r : page_) {
            if (r.glyphs.empty()) continue;
            cairo_set_scaled_font(cr_, r.font);
            cairo_show_text_glyphs(cr_, r.text.data(), static_cast<int>(r.text.size()), r.glyphs.data(),
                                   static_cast<int>(r.glyphs.size()), r.clusters.data(),
                                   static_cast<int>(r.clusters.size()), cairo_text_cluster_flags_t(0));
            r.clear();
        }
    }

  private:
    static constexpr size_t kMaxKept = 4096;

    // Printable ASCII as one item shapes to a glyph per character, each
    // advanced by its own width and the kerning with the next. What the
    // shaper gives for every character and every pair seen is kept, so a
    // text of them is put together without shaping it; a character or pair
    // that does not shape that way (a ligature, a mark) sends the text to
    // the shaper.
    static constexpr int kChars = 0x7f - 0x20;
    static constexpr int kUnknown = INT_MIN, kComplex = INT_MIN + 1;
    struct Plain {
        PangoGlyph glyph[kChars] = {};
        int width[kChars];
        std::vector<int> pair;  // advance of the first of two, kChars * kChars
        Plain() : pair(kChars * kChars, kUnknown) { std::fill(std::begin(width), std::end(width), kUnknown); }
    };

    struct Font {
        const PangoFontDescription* desc = nullptr;
        PangoItem* letters = nullptr;  // the item of a text with a Latin letter
        PangoItem* others = nullptr;   // of one of digits and signs only
        int baseline = 0;
        bool fast = false;
        cairo_scaled_font_t* scaled = nullptr;
        std::shared_ptr<Plain> plain[2];  // for letters, for others
    };

    cairo_t* cr_;
    PangoContext* context_ = nullptr;
    PangoLayout* layout_ = nullptr;  // for texts the quick way does not take
    PangoGlyphString* glyphs_ = nullptr;
    std::vector<Font> fonts_;
    std::vector<cairo_scaled_font_t*> held_;
    std::vector<GlyphRun> page_;  // per font, until the page ends
    std::unordered_map<std::string, ShapedText> kept_;
    std::string key_;
    ShapedText scratch_;

    PangoItem* sample_item(const PangoFontDescription* desc, const char* text, int& baseline) {
        pango_layout_set_font_description(layout_, desc);
        pango_layout_set_width(layout_, -1);
        pango_layout_set_alignment(layout_, PANGO_ALIGN_LEFT);
        pango_layout_set_text(layout_, text, -1);
        baseline = pango_layout_get_baseline(layout_);
        PangoLayoutLine* line = pango_layout_get_line_readonly(layout_, 0);
        if (!line || !line->runs || line->runs->next) return nullptr;
        auto* run = static_cast<PangoGlyphItem*>(line->runs->data);
        return pango_item_copy(run->item);
    }

    cairo_scaled_font_t* hold(PangoFont* font) {
        cairo_scaled_font_t* f = pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(font));
        if (!f) return nullptr;
        if (std::find(held_.begin(), held_.end(), f) == held_.end())
            held_.push_back(cairo_scaled_font_reference(f));
        return f;
    }

    int char_width(Plain& p, PangoItem* item, int c) {
        if (p.width[c] != kUnknown) return p.width[c];
        char ch = static_cast<char>(c + 0x20);
        pango_shape_with_flags(&ch, 1, &ch, 1, &item->analysis, glyphs_, PANGO_SHAPE_ROUND_POSITIONS);
        const PangoGlyphInfo& g = glyphs_->glyphs[0];
        bool one = glyphs_->num_glyphs == 1 && g.glyph != PANGO_GLYPH_EMPTY &&
                   !(g.glyph & PANGO_GLYPH_UNKNOWN_FLAG) && g.geometry.x_offset == 0 &&
                   g.geometry.y_offset == 0;
        p.glyph[c] = one ? g.glyph : 0;
        return p.width[c] = one ? g.geometry.width : kComplex;
    }

    int pair_width(Plain& p, PangoItem* item, int c, int d) {
        int& w = p.pair[c * kChars + d];
        if (w != kUnknown) return w;
        int second = char_width(p, item, d);
        if (char_width(p, item, c) == kComplex || second == kComplex) return w = kComplex;
        char two[2] = {static_cast<char>(c + 0x20), static_cast<char>(d + 0x20)};
        pango_shape_with_flags(two, 2, two, 2, &item->analysis, glyphs_, PANGO_SHAPE_ROUND_POSITIONS);
        const PangoGlyphInfo* g = glyphs_->glyphs;
        bool apart = glyphs_->num_glyphs == 2 && g[0].glyph == p.glyph[c] && g[1].glyph == p.glyph[d] &&
                     glyphs_->log_clusters[0] == 0 && glyphs_->log_clusters[1] == 1 &&
                     g[0].geometry.x_offset == 0 && g[0].geometry.y_offset == 0 &&
                     g[1].geometry.x_offset == 0 && g[1].geometry.y_offset == 0 &&
                     g[1].geometry.width == second;
        return w = apart ? g[0].geometry.width : kComplex;
    }

    // Where a line of the given width starts in a layout of layout_width,
    // as Pango places it.
    static int line_offset(PangoAlignment align, int layout_width, int line_width) {
        if (align == PANGO_ALIGN_RIGHT) return layout_width - line_width;
        if (align == PANGO_ALIGN_CENTER) {
            int x = (layout_width - line_width) / 2;
            if (((layout_width | line_width) & (PANGO_SCALE - 1)) == 0) x = PANGO_UNITS_ROUND(x);
            return x;
        }
        return 0;
    }

    // The text's runs into out; false when Pango must draw it itself (glyphs
    // the fonts lack, right-to-left runs), left set up in layout_.
    bool shape(std::string_view text, int font, int width, PangoAlignment align, ShapedText& out) {
        const Font& f = fonts_[font];
        if (f.fast) {
            bool plain = true, letter = false;
            for (char ch : text) {
                auto c = static_cast<unsigned char>(ch);
                if (c < 0x20 || c > 0x7e) {
                    plain = false;
                    break;
                }
                if ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') letter = true;
            }
            if (plain) {
                PangoItem* item = letter ? f.letters : f.others;
                Plain& p = *f.plain[letter ? 0 : 1];
                GlyphRun& r = out.next();
                r.font = f.scaled;
                int pos = 0;
                for (size_t i = 0; i < text.size() && plain; ++i) {
                    int c = text[i] - 0x20;
                    int w = i + 1 < text.size() ? pair_width(p, item, c, text[i + 1] - 0x20)
                                                : char_width(p, item, c);
                    if (w == kComplex) {
                        plain = false;
                        break;
                    }
                    r.glyphs.push_back({p.glyph[c], static_cast<double>(pos), 0});
                    r.clusters.push_back({1, 1});
                    pos += w;
                }
                if (plain && pos <= width) {
                    double dx = static_cast<double>(line_offset(align, width, pos)) / PANGO_SCALE;
                    double dy = static_cast<double>(f.baseline) / PANGO_SCALE;
                    for (auto& g : r.glyphs) {
                        g.x = g.x / PANGO_SCALE + dx;
                        g.y = dy;
                    }
                    r.text.append(text);
                    return true;
                }
                out.used = 0;
            }
        }
        pango_layout_set_font_description(layout_, f.desc);
        pango_layout_set_width(layout_, width);
        pango_layout_set_alignment(layout_, align);
        pango_layout_set_text(layout_, text.data(), static_cast<int>(text.size()));
        const char* all = pango_layout_get_text(layout_);
        PangoLayoutIter* it = pango_layout_get_iter(layout_);
        bool ok = true;
        do {
            PangoLayoutRun* run = pango_layout_iter_get_run_readonly(it);
            if (!run) continue;
            if (run->item->analysis.level & 1) {
                ok = false;
                break;
            }
            PangoRectangle logical;
            pango_layout_iter_get_run_extents(it, nullptr, &logical);
            GlyphRun& r = out.next();
            r.font = hold(run->item->analysis.font);
            if (!r.font || !add_run(r, all, run->item, run->glyphs, logical.x,
                                    pango_layout_iter_get_baseline(it) - run->y_offset)) {
                ok = false;
                break;
            }
        } while (pango_layout_iter_next_run(it));
        pango_layout_iter_free(it);
        return ok;
    }

    // One run's glyphs and clusters, as Pango's Cairo renderer gives them,
    // so that the PDF's text reads as printed. False for a glyph the font
    // lacks, which Pango draws as a box of its own.
    static bool add_run(GlyphRun& r, const char* text, PangoItem* item, PangoGlyphString* glyphs, int x,
                        int y) {
        int pos = 0;
        const size_t first = r.glyphs.size();
        for (int i = 0; i < glyphs->num_glyphs; ++i) {
            const PangoGlyphInfo& g = glyphs->glyphs[i];
            if (g.glyph != PANGO_GLYPH_EMPTY) {
                if (g.glyph & PANGO_GLYPH_UNKNOWN_FLAG) return false;
                r.glyphs.push_back({g.glyph, static_cast<double>(x + pos + g.geometry.x_offset) / PANGO_SCALE,
                                    static_cast<double>(y + g.geometry.y_offset) / PANGO_SCALE});
            }
            pos += g.geometry.width;
        }
        if (item->analysis.flags & PANGO_ANALYSIS_FLAG_IS_ELLIPSIS) {
            // What a cut text shows is what its text reads: the ellipsis, not what it hides.
            r.clusters.push_back({3, static_cast<int>(r.glyphs.size() - first)});
            r.text.append("\u2026");
            return true;
        }
        PangoGlyphItem gi{};
        gi.item = item;
        gi.glyphs = glyphs;
        PangoGlyphItemIter c;
        if (pango_glyph_item_iter_init_start(&c, &gi, text)) do {
                int n = c.end_glyph - c.start_glyph;
                for (int i = c.start_glyph; i < c.end_glyph; ++i)
                    if (glyphs->glyphs[i].glyph == PANGO_GLYPH_EMPTY) --n;
                r.clusters.push_back({c.end_index - c.start_index, n});
            } while (pango_glyph_item_iter_next_cluster(&c));
        r.text.append(text + item->offset, item->length);
        return true;
    }

    void add(const ShapedText& s, double x, double y) {
        for (size_t i = 0; i < s.used; ++i) {
            const GlyphRun& from = s.runs[i];
            GlyphRun* to = nullptr;
            for (auto& r : page_)
                if (r.font == from.font) to = &r;
            if (!to) {
                to = &page_.emplace_back();
                to->font = from.font;
            }
            for (const auto& g : from.glyphs) to->glyphs.push_back({g.index, g.x + x, g.y + y});
            to->text.append(from.text);
            to->clusters.insert(to->clusters.end(), from.clusters.begin(), from.clusters.end());
        }
    }

    void show_directly(double x, double y) {
        cairo_move_to(cr_, x, y);
        pango_cairo_show_layout(cr_, layout_);
    }
};

// The smallest font a report steps down to so that its amounts print whole,
// and the least share of its width a text column keeps before that.
constexpr double kMinFontSize = 5;
constexpr double kMinTextShare = 0.5;

class Renderer {
  public:
    Renderer(db::Connection& conn, const ReportTemplate& t, const ReportValues& values,
             const RenderOptions& o)
        : conn_(conn), t_(t), values_(values), options_(o) {}

    RenderResult run(const std::filesystem::path& pdf) {
        RenderResult r;
        if (!resolve_parameters(r.error)) return r;
        set_page_size();
        cairo_surface_t* surface = cairo_pdf_surface_create(pdf.c_str(), page_w_, page_h_);
        if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(surface);
            r.error = "The report's file cannot be written.";
            return r;
        }
        cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, title_.c_str());
        cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "DEBKO");
        cr_ = cairo_create(surface);
        bool ok = setup_text(t_.font_size) && print_copies(r);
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

    // Draws onto a PDF another part already writes to, from a page of its
    // own. The rows are read whole before the first page is drawn, so a part
    // whose query fails leaves no page behind.
    RenderResult draw_on(cairo_surface_t* surface, cairo_t* cr) {
        RenderResult r;
        if (!resolve_parameters(r.error)) return r;
        set_page_size();
        cairo_pdf_surface_set_size(surface, page_w_, page_h_);
        cr_ = cr;
        hold_rows_ = true;
        bool ok = setup_text(t_.font_size) && print_copies(r);
        cleanup_text();
        cr_ = nullptr;
        r.ok = ok;
        return r;
    }

  private:
    void set_page_size() {
        page_w_ = (t_.landscape ? t_.page_height : t_.page_width) * kPointsPerMm;
        page_h_ = (t_.landscape ? t_.page_width : t_.page_height) * kPointsPerMm;
        margin_ = t_.margin * kPointsPerMm;
    }

    db::Connection& conn_;
    const ReportTemplate& t_;
    const ReportValues& values_;
    const RenderOptions& options_;
    std::string title_;
    std::vector<rt::Value> params_;  // per template parameter
    cairo_t* cr_ = nullptr;
    std::unique_ptr<TextPainter> painter_;
    PangoFontDescription* font_ = nullptr;
    PangoFontDescription* bold_ = nullptr;
    PangoFontDescription* big_ = nullptr;
    int regular_ = 0, strong_ = 0, large_ = 0;  // the fonts' numbers in the painter
    double font_size_ = 9;
    std::string cell_;  // the cell being drawn
    std::vector<ColumnRun> cols_;
    double page_w_ = 0, page_h_ = 0, margin_ = 0, line_h_ = 0;
    double y_ = 0, bottom_ = 0;
    int page_ = 0;
    int pages_ = 0;  // of one copy, counted before the first page is drawn
    bool page_open_ = false;
    // A dry pass lays the pages out without drawing: it counts them and,
    // measuring, finds the widest amount of each column.
    bool dry_ = false, measure_ = false;
    bool hold_rows_ = false;  // read every row before drawing the first
    bool mapped_ = false;
    std::vector<std::vector<rt::Value>> held_;
    bool have_held_ = false;
    std::vector<int> group_index_;  // query column of each group's field
    std::vector<Totals> group_totals_;
    Totals grand_;
    std::vector<rt::Value> prev_;  // the last row printed
    std::map<std::string, int> column_index_;
    std::map<std::string, int> field_index_;  // columns of the [fields] query
    std::vector<rt::Value> fields_;

    std::string report_name() const { return options_.report.empty() ? title_ : options_.report; }

    bool resolve_parameters(std::string& error) {
        params_.clear();
        std::string raw = t_.title.empty() ? options_.title : t_.title;
        for (const auto& p : t_.parameters) {
            rt::Value v = p.default_value;
            bool given = false;
            for (const auto& [name, set] : values_)
                if (rt::equal_nocase(rt::clip(name), p.name)) {
                    std::string why;
                    auto c = convert_parameter(p.type, set, &why);
                    if (!c) {
                        error = "Report parameter " + p.name + ": " + why;
                        return false;
                    }
                    v = *c;
                    given = true;
                }
            if (!given && !p.has_default) {
                // A report that prints with what its caller forgot would be empty or wrong, silently.
                error = "Report " + (options_.report.empty() ? one_line(raw) : options_.report) +
                        ": the parameter " + p.name + " is not given.";
                return false;
            }
            params_.push_back(std::move(v));
        }
        title_ = one_line(expand(raw, nullptr));
        return true;
    }

    bool setup_text(double size) {
        font_size_ = size;
        font_ = pango_font_description_from_string(t_.font.c_str());
        pango_font_description_set_absolute_size(font_, size * PANGO_SCALE);
        bold_ = pango_font_description_copy(font_);
        pango_font_description_set_weight(bold_, PANGO_WEIGHT_BOLD);
        big_ = pango_font_description_copy(bold_);
        pango_font_description_set_absolute_size(big_, size * 1.5 * PANGO_SCALE);
        painter_ = std::make_unique<TextPainter>(cr_);
        regular_ = painter_->add_font(font_);
        strong_ = painter_->add_font(bold_);
        large_ = painter_->add_font(big_);
        line_h_ = size * 1.45;
        bottom_ = page_h_ - margin_ - line_h_ * 1.5;  // room for the footer
        if (cols_.empty()) {
            std::vector<double> widths;
            for (const auto& c : t_.columns) {
                ColumnRun run;
                run.def = &c;
                if (!c.picture.empty()) run.picture = rt::Picture::parse(c.picture);
                run.whole = run.picture && (run.picture->kind() == rt::Picture::Kind::Number ||
                                            run.picture->kind() == rt::Picture::Kind::Date);
                run.align = pango_align(c.align);
                cols_.push_back(std::move(run));
                widths.push_back(c.width * kPointsPerMm);
            }
            place_columns(widths);
        }
        return true;
    }

    void place_columns(std::vector<double> widths) {
        // Wider than the page together: shrunk in proportion, until measured.
        double available = page_w_ - 2 * margin_, wanted = 0;
        for (double w : widths) wanted += w;
        double scale = wanted > available ? available / wanted : 1.0;
        double x = margin_;
        for (size_t i = 0; i < cols_.size(); ++i) {
            cols_[i].x = x;
            cols_[i].width = widths[i] * scale;
            x += cols_[i].width;
        }
    }

    void cleanup_text() {
        painter_.reset();
        if (big_) pango_font_description_free(big_);
        if (bold_) pango_font_description_free(bold_);
        if (font_) pango_font_description_free(font_);
        big_ = bold_ = font_ = nullptr;
    }

    // Widths from what the measuring pass found: an amount or date column
    // takes the room its widest text needs, text columns give way down to
    // half their width, and where that is not enough the font steps down.
    // True when the font changed, so the pages must be counted again.
    bool fit_columns() {
        const double available = page_w_ - 2 * margin_;
        const size_t n = cols_.size();
        const double base = t_.font_size;
        bool changed = false;
        for (double size = base;; size -= 0.5) {
            const bool last = size - 0.5 < kMinFontSize;
            if (size != font_size_) {
                // Measured at the size itself: glyph positions are rounded, so widths do not scale.
                cleanup_text();
                setup_text(size);
                changed = true;
            }
            const double k = size / base;
            std::vector<double> want(n), least(n);
            double want_sum = 0, least_sum = 0;
            for (size_t i = 0; i < n; ++i) {
                double w = cols_[i].def->width * kPointsPerMm;
                double m = 0;
                if (cols_[i].whole && !cols_[i].widest.empty())
                    m = std::max(painter_->width(cols_[i].widest, strong_),
                                 painter_->width(cols_[i].def->caption, strong_)) *
                            1.02 +
                        2 * kCellPad + 1;
                if (m > 0) {
                    want[i] = std::max(w, m);
                    least[i] = m;
                } else {
                    want[i] = w * (cols_[i].whole ? k : 1);
                    least[i] = want[i] * (cols_[i].whole ? 1 : kMinTextShare);
                }
                want_sum += want[i];
                least_sum += least[i];
            }
            if (least_sum > available && !last) continue;
            std::vector<double> widths = want;
            if (want_sum > available) {
                if (least_sum >= available) {
                    widths = least;  // shrunk in proportion by place_columns
                } else {
                    double give = (want_sum - available) / (want_sum - least_sum);
                    for (size_t i = 0; i < n; ++i) widths[i] = want[i] - give * (want[i] - least[i]);
                }
            }
            place_columns(widths);
            return changed;
        }
    }

    // ---- texts ------------------------------------------------------------------------

    // {name} or {name:@picture}: the title, page, pages, today, report,
    // count, a parameter, a field, or a column of the given row. Unknown
    // names stay as written.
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
                // A picture pads to its length; in running text only the value counts.
                out.append(trim_blanks(rt::format_picture(*v, pic)));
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
        if (name == "pages") return rt::Value::from_int(pages_);
        if (name == "today") return rt::Value::from_date(rt::today());
        if (name == "report") return rt::Value::from_text(options_.report);
        if (name == "count" && count >= 0) return rt::Value::from_int(count);
        // The document's head as read wins over a parameter of its name.
        if (auto it = field_index_.find(name); it != field_index_.end()) {
            if (it->second >= static_cast<int>(fields_.size())) return rt::Value();
            return fields_[it->second];
        }
        for (size_t i = 0; i < t_.parameters.size(); ++i)
            if (rt::lower(t_.parameters[i].name) == name) return params_[i];
        if (row) {
            auto it = column_index_.find(name);
            if (it != column_index_.end() && it->second < static_cast<int>(row->size())) {
                // A column's own picture formats it in a group line too.
                for (const auto& c : cols_)
                    if (c.index == it->second && c.picture)
                        return rt::Value::from_text(
                            std::string(trim_blanks(c.picture->format((*row)[it->second]))));
                return (*row)[it->second];
            }
        }
        return std::nullopt;
    }

    // The cell's text into cell_, reusing its buffer; a picture's padding goes.
    void cell_text(const ColumnRun& c, const rt::Value& v) {
        cell_.clear();
        if (v.is_null()) return;
        if (c.picture)
            c.picture->format_to(cell_, v);
        else
            cell_ = plain(v);
        size_t lead = 0;
        while (lead < cell_.size() && cell_[lead] == ' ') ++lead;
        if (lead) cell_.erase(0, lead);
        while (!cell_.empty() && cell_.back() == ' ') cell_.pop_back();
        for (char& ch : cell_)
            if (ch == '\n' || ch == '\r' || ch == '\t') ch = ' ';
    }

    void note_width(ColumnRun& c, const std::string& text) {
        if (measure_ && c.whole && text.size() > c.widest.size()) c.widest = text;
    }

    void draw_text(const std::string& text, int font, double x, double width, ReportAlign align) {
        if (dry_) return;
        painter_->draw(one_line(text), font, x, y_, width, pango_align(align), true);
    }

    void rule(double width) {
        if (dry_) return;
        cairo_set_line_width(cr_, width);
        cairo_move_to(cr_, margin_, y_ + 0.5);
        cairo_line_to(cr_, page_w_ - margin_, y_ + 0.5);
        cairo_stroke(cr_);
    }

    void band(const ReportBand& b, int font) {
        double w = page_w_ - 2 * margin_;
        if (!b.left.empty()) draw_text(expand(b.left, nullptr), font, margin_, w, ReportAlign::Left);
        if (!b.center.empty()) draw_text(expand(b.center, nullptr), font, margin_, w, ReportAlign::Center);
        if (!b.right.empty()) draw_text(expand(b.right, nullptr), font, margin_, w, ReportAlign::Right);
    }

    // A text of a block whose placeholders all print empty ("Tax ID
    // {CustTaxID}" of a customer without one) is left out, label and all; a
    // line left with nothing takes no room. A line written empty is a gap.
    bool blank_part(const std::string& part) const {
        int named = 0;
        for (size_t open = part.find('{'); open != std::string::npos; open = part.find('{', open + 1)) {
            size_t close = part.find('}', open);
            if (close == std::string::npos) break;
            std::string_view inner = std::string_view(part).substr(open + 1, close - open - 1);
            auto v = lookup(rt::lower(inner.substr(0, inner.find(':'))), nullptr, -1);
            if (!v) continue;
            ++named;
            if (!trim_blanks(plain(*v)).empty()) return false;
        }
        return named > 0;
    }

    void block(const std::vector<ReportBand>& lines, bool paged) {
        for (const auto& line : lines) {
            ReportBand shown = line;
            for (std::string* part : {&shown.left, &shown.center, &shown.right})
                if (blank_part(*part)) part->clear();
            if (shown.empty() && !line.empty()) continue;
            if (paged) need(1);
            band(shown, regular_);
            y_ += line_h_;
        }
    }

    void opening_block() {
        block(t_.opening, false);
        if (!t_.opening.empty()) y_ += line_h_ * 0.5;
    }

    void closing_block() {
        if (t_.closing.empty()) return;
        need(1.5);
        y_ += line_h_ * 0.5;
        block(t_.closing, true);
    }

    // ---- pages --------------------------------------------------------------------------

    void open_page() {
        ++page_;
        page_open_ = true;
        if (!dry_) cairo_set_source_rgb(cr_, 0, 0, 0);
        y_ = margin_;
        draw_text(title_, large_, margin_, page_w_ - 2 * margin_, ReportAlign::Left);
        y_ += font_size_ * 2.1;
        if (!t_.header.empty()) {
            band(t_.header, regular_);
            y_ += line_h_;
        }
        y_ += line_h_ * 0.3;
        if (page_ == 1) opening_block();
        for (const auto& c : cols_)
            draw_text(c.def->caption, strong_, c.x + kCellPad, c.width - 2 * kCellPad, c.def->align);
        y_ += line_h_;
        rule(0.8);
        y_ += line_h_ * 0.3;
    }

    void close_page() {
        if (!page_open_) return;
        page_open_ = false;
        if (dry_) return;
        double keep = y_;
        y_ = page_h_ - margin_ - line_h_;
        ReportBand footer = t_.footer;
        if (footer.empty()) {
            footer.left = "{today}";
            footer.right = "Page {page} of {pages}";
        }
        band(footer, regular_);
        y_ = keep;
        painter_->flush();
        cairo_show_page(cr_);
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
            draw_text(caption, strong_, margin_ + kCellPad, page_w_ - 2 * margin_, ReportAlign::Left);
            y_ += line_h_;
        } else {
            draw_text(caption, strong_, margin_ + kCellPad, caption_end - margin_ - 2 * kCellPad,
                      ReportAlign::Left);
        }
        for (size_t i = 0; i < cols_.size(); ++i) {
            auto& c = cols_[i];
            if (c.def->total == ReportTotal::None) continue;
            if (dry_ && !measure_) continue;
            std::string text;
            if (c.def->total == ReportTotal::Count)
                text = std::to_string(t.counts[i]);
            else if (c.picture && c.picture->kind() == rt::Picture::Kind::Number)
                text = trim_blanks(c.picture->format(rt::Value(t.sums[i])));
            else
                text = t.sums[i].to_string();
            note_width(c, text);
            draw_text(text, strong_, c.x + kCellPad, c.width - 2 * kCellPad, c.def->align);
        }
        y_ += line_h_ * 1.3;
    }

    void group_footer(size_t level) {
        const auto& g = t_.groups[level];
        if (!has_totals() && g.footer.empty()) return;
        std::string text = dry_               ? std::string()
                           : g.footer.empty() ? "Total " + expand("{" + g.field + "}", &prev_)
                                              : expand(g.footer, &prev_, group_totals_[level].rows);
        total_line(text, group_totals_[level]);
    }

    void group_header(size_t level, const std::vector<rt::Value>& row) {
        const auto& g = t_.groups[level];
        if (g.header.empty()) return;
        need(2.5);
        y_ += line_h_ * 0.3;
        if (!dry_)
            draw_text(expand(g.header, &row), strong_, margin_ + kCellPad, page_w_ - 2 * margin_,
                      ReportAlign::Left);
        y_ += line_h_ * 1.1;
    }

    void print_row(const std::vector<rt::Value>& row) {
        need(1);
        if (dry_) {
            if (measure_)
                for (auto& c : cols_)
                    if (c.whole && c.index >= 0) {
                        cell_text(c, row[c.index]);
                        note_width(c, cell_);
                    }
            y_ += line_h_;
            return;
        }
        for (auto& c : cols_) {
            if (c.index < 0) continue;
            cell_text(c, row[c.index]);
            bool found =
                painter_->draw(cell_, regular_, c.x + kCellPad, y_, c.width - 2 * kCellPad, c.align, c.keep);
            if (c.keep && !cell_.empty() && ++c.looked <= kLearnCells) {
                c.found += found;
                if (c.looked == kLearnCells && c.found * 8 < kLearnCells) c.keep = false;
            }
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

    // One row: the groups that end and start with it, the row, its totals.
    void take_row(std::vector<rt::Value>& row, long& rows) {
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
        if (!dry_ || measure_) {
            for (auto& g : group_totals_) add_to(g, row);
            add_to(grand_, row);
        } else {
            for (auto& g : group_totals_) ++g.rows;
            ++grand_.rows;
        }
        prev_.swap(row);
        ++rows;
    }

    // The one row of [fields], its columns by name; none when the query
    // finds nothing, and then they print empty.
    bool read_fields(std::string& error) {
        if (t_.fields_sql.empty()) return true;
        try {
            auto st = conn_.prepare(t_.fields_sql);
            for (size_t i = 0; i < t_.fields_params.size(); ++i) {
                const ReportParamDef* p = t_.parameter(t_.fields_params[i]);
                st->bind(static_cast<int>(i) + 1, params_[p - t_.parameters.data()]);
            }
            bool found = st->step();
            int n = st->column_count();
            for (int i = 0; i < n; ++i) field_index_[rt::lower(st->column_name(i))] = i;
            if (found)
                for (int i = 0; i < n; ++i) fields_.push_back(st->column(i));
        } catch (const db::DbError& e) {
            error = "The report's query failed: " + e.driver_message();
            return false;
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
        if (!read_fields(r.error)) return false;
        if (!t_.fields_sql.empty())
            title_ = one_line(expand(t_.title.empty() ? options_.title : t_.title, nullptr));
        // Measured and counted first, so that amounts print whole and every
        // page knows how many there are.
        dry_ = measure_ = true;
        if (!print_one(*st, r)) return false;
        measure_ = false;
        if (fit_columns() && !print_one(*st, r)) return false;
        pages_ = page_;
        dry_ = false;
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
        if (!have_held_) {
            try {
                st.reset();
                for (size_t i = 0; i < t_.query_params.size(); ++i) {
                    const ReportParamDef* p = t_.parameter(t_.query_params[i]);
                    st.bind(static_cast<int>(i) + 1, params_[p - t_.parameters.data()]);
                }
                std::vector<rt::Value> row;
                while (st.step()) {
                    if (!mapped_) {
                        if (!map_columns(st, r.error)) return false;
                        mapped_ = true;
                    }
                    int n = st.column_count();
                    row.resize(n);
                    for (int i = 0; i < n; ++i) row[i] = st.column(i);
                    if (hold_rows_)
                        held_.push_back(row);
                    else
                        take_row(row, rows);
                }
            } catch (const db::DbError& e) {
                r.error = "The report's query failed: " + e.driver_message();
                return false;
            }
            have_held_ = hold_rows_;
        }
        if (hold_rows_)
            for (const auto& held : held_) {
                std::vector<rt::Value> row = held;
                take_row(row, rows);
            }
        if (rows == 0) {
            need(1);
            if (!t_.empty_text.empty())
                draw_text(t_.empty_text, regular_, margin_ + kCellPad, page_w_ - 2 * margin_,
                          ReportAlign::Left);
            y_ += line_h_;
        } else {
            for (size_t g = t_.groups.size(); g-- > 0;) group_footer(g);
            if (t_.grand_total)
                total_line(dry_ ? std::string() : expand(t_.total_caption, &prev_, grand_.rows), grand_);
        }
        closing_block();
        close_page();
        r.title = title_;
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

BatchRenderResult render_reports(db::Connection& conn, const std::vector<ReportPart>& parts,
                                 const std::string& title, const std::filesystem::path& pdf) {
    BatchRenderResult out;
    out.parts.resize(parts.size());
    if (parts.empty()) {
        out.error = "There is nothing to print.";
        return out;
    }
    // The first part's page size opens the file; each part sets its own.
    const ReportTemplate& first = *parts.front().report;
    double pw = (first.landscape ? first.page_height : first.page_width) * kPointsPerMm;
    double ph = (first.landscape ? first.page_width : first.page_height) * kPointsPerMm;
    cairo_surface_t* surface = cairo_pdf_surface_create(pdf.c_str(), pw, ph);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        out.error = "The report's file cannot be written.";
        return out;
    }
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, one_line(title).c_str());
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "DEBKO");
    cairo_t* cr = cairo_create(surface);
    int printed = 0;
    for (size_t i = 0; i < parts.size(); ++i) {
        RenderOptions options;
        options.title = title;
        options.report = parts[i].name;
        options.copies = std::max(1, parts[i].copies);
        try {
            out.parts[i] = Renderer(conn, *parts[i].report, parts[i].values, options).draw_on(surface, cr);
        } catch (const db::DbError& e) {
            out.parts[i].ok = false;
            out.parts[i].error = "The report's query failed: " + e.driver_message();
        }
        if (out.parts[i].ok) ++printed;
    }
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    bool ok = printed > 0 && cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    if (printed > 0 && !ok) out.error = "The report's file cannot be written.";
    cairo_surface_destroy(surface);
    if (!ok) {
        // Nothing of the file is shown: no part counts as printed.
        for (auto& part : out.parts) part.ok = false;
        std::error_code ec;
        std::filesystem::remove(pdf, ec);
        return out;
    }
    out.ok = true;
    return out;
}

}  // namespace suite
