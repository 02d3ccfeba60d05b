// pdf_pages.h: the pages of a PDF as PNG pictures. A print whose preview may
// be neither printed nor saved reaches the browser only this way: the session
// renders its pages here and never hands out the PDF itself.
#pragma once

#include <string>

namespace host {

// Resolution of the pictures: sharp on screen, small enough to page through.
inline constexpr int kPreviewDpi = 110;

// The number of pages; 0 and why when the file is not a PDF that can be read.
int pdf_page_count(const std::string& path, std::string* error);

// Page `page` (from 1) as a PNG at `dpi`; false and why when the file does not
// read, the page does not exist or its picture would be unreasonably large.
bool render_pdf_page(const std::string& path, int page, int dpi, std::string* png, std::string* error);

}  // namespace host
