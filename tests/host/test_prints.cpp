// Prints through the host: a preview with print permission 0 reaches the
// browser only as pictures of its pages, one with permission as the PDF;
// both only to the session that printed them. And the page renderer on files
// that are no PDF.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "host/pdf_pages.h"
#include "host/session.h"
#include "test_windows.h"

namespace {

using hosttest::Browser;
using hosttest::Harness;
using hosttest::top_window;
using nlohmann::json;
namespace fs = std::filesystem;

std::string header(const Browser::Reply& r, const std::string& name) {
    auto it = r.headers.find(name);
    return it == r.headers.end() ? "" : it->second;
}

// Width and height from a PNG's header.
std::pair<uint32_t, uint32_t> png_size(const std::string& png) {
    auto be = [&](size_t at) {
        uint32_t v = 0;
        for (size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(png.at(at + i));
        return v;
    };
    return {be(16), be(20)};
}

class Prints : public ::testing::Test {
  protected:
    Harness host;
    Browser alice{host}, bob{host};

    void SetUp() override {
        alice.login_ready("alice");
        bob.login_ready("bob");
        auto r = alice.open("TestNote");
        ASSERT_EQ(r.status, 200) << r.raw;
        note_ = top_window(r.body)["id"];
    }
    // Presses the button and answers with the one new print.
    json print(const std::string& button) {
        auto r = alice.event({{"action", "press"}, {"window", note_}, {"control", button}});
        EXPECT_EQ(r.status, 200) << r.raw;
        EXPECT_EQ(r.body["pdfs"].size(), 1u) << r.raw;
        return r.body["pdfs"].empty() ? json::object() : r.body["pdfs"].back();
    }

    int note_ = 0;
};

TEST_F(Prints, AViewOnlyPreviewIsServedOnlyAsPagePicturesToItsSession) {
    json p = print("?ViewOnly");
    EXPECT_EQ(p["title"], "Customer Note (view only)");
    EXPECT_FALSE(p["printable"]);
    EXPECT_FALSE(p["downloadable"]);
    ASSERT_EQ(p["pages"], 2);
    std::string id = p["id"];

    // The PDF itself never leaves the host, not even asked for as a download.
    for (const std::string& path : {"/api/pdf/" + id, "/api/pdf/" + id + "?download=1"}) {
        auto pdf = alice.get(path);
        EXPECT_EQ(pdf.status, 403) << path;
        EXPECT_EQ(pdf.raw.find("%PDF"), std::string::npos) << path;
    }

    auto one = alice.get("/api/pdf/" + id + "/page/1");
    auto two = alice.get("/api/pdf/" + id + "/page/2");
    ASSERT_EQ(one.status, 200) << one.raw;
    ASSERT_EQ(two.status, 200) << two.raw;
    EXPECT_EQ(one.raw.substr(0, 8), "\x89PNG\r\n\x1a\n");
    EXPECT_EQ(header(one, "Content-Type"), "image/png");
    EXPECT_EQ(header(one, "Cache-Control"), "no-store");
    // An A4 page at the preview's resolution, each page its own text.
    EXPECT_EQ(png_size(one.raw), std::make_pair(uint32_t(910), uint32_t(1287)));
    EXPECT_NE(one.raw, two.raw);
    // Asked again, the same picture.
    EXPECT_EQ(alice.get("/api/pdf/" + id + "/page/1").raw, one.raw);

    EXPECT_EQ(alice.get("/api/pdf/" + id + "/page/3").status, 404);
    EXPECT_EQ(alice.get("/api/pdf/" + id + "/page/0").status, 404);

    // Another session, and no session at all, get neither pages nor PDF.
    EXPECT_EQ(bob.get("/api/pdf/" + id + "/page/1").status, 404);
    EXPECT_EQ(bob.get("/api/pdf/" + id).status, 404);
    Browser stranger(host);
    EXPECT_EQ(stranger.get("/api/pdf/" + id + "/page/1").status, 401);
    EXPECT_TRUE(bob.get("/api/state").body["pdfs"].empty());

    // Gone with the session.
    std::string cookie = alice.cookie;
    ASSERT_EQ(alice.post("/api/logout", json::object()).status, 200);
    alice.cookie = cookie;
    EXPECT_EQ(alice.get("/api/pdf/" + id + "/page/2").status, 401);
}

struct PrintableCase {
    const char* button;
    bool direct;
};
void PrintTo(const PrintableCase& c, std::ostream* os) {
    *os << c.button;
}

class PrintablePrints : public Prints, public ::testing::WithParamInterface<PrintableCase> {};

TEST_P(PrintablePrints, ArePdfsToViewPrintAndSaveInTheirOwnSession) {
    json p = print(GetParam().button);
    EXPECT_TRUE(p["printable"]);
    EXPECT_TRUE(p["downloadable"]);
    EXPECT_EQ(p["direct"], GetParam().direct);
    EXPECT_EQ(p["copies"], 1);
    EXPECT_FALSE(p.contains("pages"));
    std::string id = p["id"];

    auto pdf = alice.get("/api/pdf/" + id);
    ASSERT_EQ(pdf.status, 200) << pdf.raw;
    EXPECT_EQ(pdf.raw.rfind("%PDF", 0), 0u);
    EXPECT_EQ(header(pdf, "Cache-Control"), "no-store");
    EXPECT_EQ(header(pdf, "Content-Disposition").rfind("inline", 0), 0u);
    // Shown in a frame of the client's own page, and of no other site's.
    EXPECT_EQ(header(pdf, "X-Frame-Options"), "SAMEORIGIN");
    EXPECT_NE(header(pdf, "Content-Security-Policy").find("frame-ancestors 'self'"), std::string::npos);
    EXPECT_EQ(pdf.headers.count("X-Frame-Options"), 1u);
    auto saved = alice.get("/api/pdf/" + id + "?download=1");
    EXPECT_EQ(header(saved, "Content-Disposition").rfind("attachment", 0), 0u);
    EXPECT_EQ(saved.raw, pdf.raw);

    // Its pages are no pictures to ask for; and another session gets nothing.
    EXPECT_EQ(alice.get("/api/pdf/" + id + "/page/1").status, 404);
    EXPECT_EQ(bob.get("/api/pdf/" + id).status, 404);
    EXPECT_EQ(bob.get("/api/pdf/" + id + "/page/1").status, 404);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PrintablePrints,
                         ::testing::Values(PrintableCase{"?Preview", false}, PrintableCase{"?Direct", true}),
                         [](const auto& info) { return std::string(info.param.button + 1); });

TEST_F(Prints, EveryPrintOfTheSessionIsListedInEveryReply) {
    print("?Preview");
    auto r = alice.event({{"action", "press"}, {"window", note_}, {"control", "?ViewOnly"}});
    ASSERT_EQ(r.body["pdfs"].size(), 2u);
    auto st = alice.get("/api/state");
    EXPECT_EQ(st.body["pdfs"], r.body["pdfs"]) << "the same prints, oldest first, without new ones";
}

// ---- the page renderer on its own ----

class PdfPages : public ::testing::Test {
  protected:
    fs::path dir = fs::temp_directory_path() / ("debko-pages-" + host::new_token().substr(0, 12));
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }
    std::string file(const std::string& name, const std::string& content) {
        fs::path p = dir / name;
        std::ofstream(p, std::ios::binary) << content;
        return p.string();
    }
};

TEST_F(PdfPages, FilesThatAreNoReadablePdfGiveAReasonNotAPicture) {
    struct Case {
        std::string name, content;
    };
    for (const Case& c : {Case{"text.pdf", "just some text"}, Case{"empty.pdf", ""},
                          Case{"picture.pdf", "\x89PNG\r\n\x1a\n0000"}}) {
        std::string path = file(c.name, c.content), error, png;
        EXPECT_EQ(host::pdf_page_count(path, &error), 0) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
        error.clear();
        EXPECT_FALSE(host::render_pdf_page(path, 1, host::kPreviewDpi, &png, &error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
    std::string error, png;
    EXPECT_FALSE(host::render_pdf_page((dir / "missing.pdf").string(), 1, 72, &png, &error));
    EXPECT_FALSE(error.empty());
}

TEST_F(PdfPages, RendersEachPageAtTheResolutionAsked) {
    std::string path = file("two.pdf", hosttest::tiny_pdf({"first", "second"})), error, png;
    EXPECT_EQ(host::pdf_page_count(path, &error), 2) << error;
    ASSERT_TRUE(host::render_pdf_page(path, 2, 72, &png, &error)) << error;
    EXPECT_EQ(png_size(png), std::make_pair(uint32_t(595), uint32_t(842)));
    EXPECT_FALSE(host::render_pdf_page(path, 3, 72, &png, &error));
    EXPECT_NE(error.find("no page 3"), std::string::npos) << error;
}

}  // namespace
