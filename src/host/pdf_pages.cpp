// pdf_pages.cpp: PDF pages to PNG pictures with poppler and cairo (see
// pdf_pages.h). Used by the sessions for view-only previews.
#include "host/pdf_pages.h"

#include <cairo.h>
#include <poppler.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>

namespace host {

namespace {

// Poppler's global state is not safe to enter from several threads at once;
// pages of report previews render in a few milliseconds, so one at a time.
std::mutex g_poppler;

// A picture larger than this is refused rather than allocated (pixels).
constexpr double kMaxPixels = 40e6;

// These deleters let unique_ptr release poppler and cairo objects on every return path; poppler's
// documents and pages are both GObjects and share this one.
struct GObjectFree {
    void operator()(void* p) const {
        if (p) g_object_unref(p);
    }
};
struct SurfaceFree {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextFree {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};

using Document = std::unique_ptr<PopplerDocument, GObjectFree>;

// Returns null with error set on failure; the caller holds g_poppler. An empty file passes the
// stream check and is refused by poppler instead.
Document open_document(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream data;
    data << in.rdbuf();
    if (!in) {
        *error = "The print is no longer there.";
        return nullptr;
    }
    std::string bytes = data.str();
    // g_bytes_new copies the data and the document takes its own reference, so both bytes and b
    // may go before the document does.
    GBytes* b = g_bytes_new(bytes.data(), bytes.size());
    GError* gerror = nullptr;
    PopplerDocument* doc = poppler_document_new_from_bytes(b, nullptr, &gerror);
    g_bytes_unref(b);
    if (!doc) {
        *error = std::string("The print cannot be read: ") + (gerror ? gerror->message : "not a PDF");
        if (gerror) g_error_free(gerror);
        return nullptr;
    }
    return Document(doc);
}

// Cairo may call this many times with successive pieces, hence the append; closure is the caller's
// string.
cairo_status_t append_png(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

// A result of 0 means failure, with the reason in error.
int pdf_page_count(const std::string& path, std::string* error) {
    std::lock_guard lock(g_poppler);
    Document doc = open_document(path, error);
    if (!doc) return 0;
    int n = poppler_document_get_n_pages(doc.get());
    if (n <= 0) *error = "The print has no pages.";
    return std::max(0, n);
}

bool render_pdf_page(const std::string& path, int page, int dpi, std::string* png, std::string* error) {
    std::lock_guard lock(g_poppler);
    Document doc = open_document(path, error);
    if (!doc) return false;
    int n = poppler_document_get_n_pages(doc.get());
    if (page < 1 || page > n) {
        *error = "The print has no page " + std::to_string(page) + ".";
        return false;
    }
    // Callers count pages from 1, poppler from 0.
    std::unique_ptr<PopplerPage, GObjectFree> p(poppler_document_get_page(doc.get(), page - 1));
    if (!p) {
        *error = "Page " + std::to_string(page) + " of the print cannot be read.";
        return false;
    }
    double width = 0, height = 0;
    poppler_page_get_size(p.get(), &width, &height);
    // A PDF point is 1/72 inch. A page of 595 by 842 points at 144 dpi gets scale 2 and so 1190 by
    // 1684 pixels; a dpi of 1000 is taken as 300.
    double scale = std::clamp(dpi, 24, 300) / 72.0;
    double w = std::ceil(width * scale), h = std::ceil(height * scale);
    // Written as a negation so that a NaN size is refused too, and placed before the casts to int
    // below, which need values in range.
    if (!(w >= 1 && h >= 1) || w * h > kMaxPixels) {
        *error = "Page " + std::to_string(page) + " of the print is too large to show.";
        return false;
    }
    std::unique_ptr<cairo_surface_t, SurfaceFree> surface(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(w), static_cast<int>(h)));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        *error = "There is not enough memory to show the page.";
        return false;
    }
    {
        // The scope ends the drawing context before the surface is flushed and read.
        std::unique_ptr<cairo_t, ContextFree> cr(cairo_create(surface.get()));
        // A new surface starts out black and the page may paint no background of its own, so white
        // goes on first.
        cairo_set_source_rgb(cr.get(), 1, 1, 1);
        cairo_paint(cr.get());
        cairo_scale(cr.get(), scale, scale);
        poppler_page_render(p.get(), cr.get());
    }
    cairo_surface_flush(surface.get());
    // append_png only adds, so old content would end up in front of the picture.
    png->clear();
    if (cairo_surface_write_to_png_stream(surface.get(), append_png, png) != CAIRO_STATUS_SUCCESS) {
        *error = "The page cannot be turned into a picture.";
        return false;
    }
    return true;
}

}  // namespace host
