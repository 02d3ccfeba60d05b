// test_report_support.h: what the report tests share: a temporary folder,
// files written into it, and the text of a PDF as pdftotext reads it.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace reporttest {

class TempDir {
  public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "debko-report-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

inline void write_file(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// The PDF's text in reading order; pages end with a form feed.
inline std::string pdf_text(const std::filesystem::path& pdf) {
    std::string cmd = "pdftotext -layout -enc UTF-8 '" + pdf.string() + "' - 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> p(popen(cmd.c_str(), "r"), pclose);
    std::string out;
    if (!p) return out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p.get())) > 0) out.append(buf, n);
    return out;
}

// Words as drawn, with their boxes in points from the page's top left.
struct PdfWord {
    std::string text;
    double x_min = 0, x_max = 0, y_min = 0;
};
inline std::vector<PdfWord> pdf_words(const std::filesystem::path& pdf) {
    std::string cmd = "pdftotext -bbox -enc UTF-8 '" + pdf.string() + "' - 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> p(popen(cmd.c_str(), "r"), pclose);
    std::vector<PdfWord> words;
    if (!p) return words;
    char line[8192];
    while (fgets(line, sizeof line, p.get())) {
        PdfWord w;
        char text[4096];
        if (sscanf(line, " <word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%*f\">%4095[^<]", &w.x_min,
                   &w.y_min, &w.x_max, text) == 4) {
            w.text = text;
            words.push_back(w);
        }
    }
    return words;
}

inline int pdf_pages(const std::string& text) {
    int pages = 0;
    for (char c : text)
        if (c == '\f') ++pages;
    return pages;
}

// The repository's own templates.
inline std::filesystem::path shipped_reports() {
    return std::filesystem::path(DEBKO_SOURCE_DIR) / "reports";
}

}  // namespace reporttest
