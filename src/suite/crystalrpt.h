// crystalrpt.h: the suite's report object CRYSTALRPT and its shared instance
// CRYSTALREPORT(), one per login context so that two users' reports never
// mix. Print buttons reset it, load a template from the host's reports
// folder, connect it, give it parameters and show it through
// QZ_CRPREVIEWPRINT (or print it directly); the report is rendered to a PDF
// (suite/report_render.h) that reaches the user's browser as a document of
// the session (runtime/document.h). Used by the print scheme
// (suite/print_scheme.h) and by lists that print fixed report files.
//
// Names given to load() are resolved inside the reports folder only:
// backslashes read as separators, a ".rpt" name finds the template of the
// same name ("AR_Payment.rpt" -> "AR_Payment.report"), letters in any case.
// An absolute path, a network path or a ".." part is a failed load; the
// reason goes to the report log, never to the user. Connection values are
// kept only until the next reset and never reach a PDF, the log or a message.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/types.h"
#include "suite/report_render.h"
#include "suite/report_template.h"

namespace suite {

// Where templates are looked up: the folder set (the host's --reports),
// else the default.
void set_reports_folder(std::filesystem::path folder);
std::filesystem::path reports_folder();
// The default: a reports/ folder beside the program, else the reports/ of
// the source tree the program was built from.
std::filesystem::path default_reports_folder();
// Where report PDFs are written (created owner-only); a temporary folder
// until the host sets one.
void set_documents_folder(std::filesystem::path folder);
std::filesystem::path documents_folder();

// The report log: failed loads and renders. Standard error until set.
void set_report_log(std::function<void(std::string_view)> sink);
void report_log(std::string_view text);

// A name as the database or a procedure gives it, resolved to a template
// file inside the reports folder; nullopt and the reason otherwise.
std::optional<std::filesystem::path> resolve_report_path(std::string_view name, std::string* why = nullptr);

class CRYSTALRPT {
  public:
    CRYSTALRPT();
    ~CRYSTALRPT();
    CRYSTALRPT(const CRYSTALRPT&) = delete;
    CRYSTALRPT& operator=(const CRYSTALRPT&) = delete;

    // Clears the loaded report, its parameters and its connection.
    void reset();
    // 1 when the template was loaded; 0 (and the reason in the report log)
    // for a name outside the reports folder, a missing file or a template
    // that does not read. A failed load leaves nothing loaded.
    rt::BYTE load(std::string_view file);
    // The data source, server, user and password from the login's settings.
    // The report reads through the thread's own connection, which the host
    // opened from the same settings; the values are kept for nothing else.
    void connect(std::string_view dsn, std::string_view server, std::string_view uid, std::string_view pwd);
    void set_text_parameter(std::string_view name, std::string_view value);
    void set_date_parameter(std::string_view name, rt::DATE date);

    // Renders the loaded report and shows it for preview with the print
    // permission (0: neither print nor download). `direct` not 0 prints one
    // copy without preview. With module "AR" the document named by site and
    // sys counts one more print in its Printed (null counts as 0, never past
    // 255). False when nothing was shown (nothing loaded, or the report could
    // not be produced: the user is told why).
    bool QZ_CRPREVIEWPRINT(rt::BYTE direct, std::string_view title, std::string_view module,
                           std::string_view site, rt::LONG sys, rt::LONG permission);
    // Prints the loaded report without a preview, `copies` copies.
    bool print_directly(int copies);

    // Several reports printed as one document: keep() holds the loaded report
    // with its parameters (false when nothing is loaded; reset() leaves what
    // is kept, and while anything is kept each file is read once).
    // print_kept() prints the kept reports in order as one PDF
    // without a preview, so the user meets one print dialog, and answers per
    // kept report whether it is in it; the kept ones are dropped either way.
    bool keep(int copies = 1);
    std::vector<bool> print_kept(std::string_view title);
    size_t kept() const;

    // What is loaded (tests, the host's diagnostics).
    bool loaded() const;
    std::string report_name() const;
    ReportValues parameters() const;
    bool connected() const;

  private:
    struct State;
    bool produce(std::string title, int copies, bool direct, rt::LONG permission);

    mutable std::mutex mutex_;
    std::unique_ptr<State> state_;
    struct Kept;
    std::vector<Kept> kept_;
    struct File {
        std::shared_ptr<const ReportTemplate> report;  // null: the file did not load
        std::string name;
    };
    std::map<std::string, File> job_files_;  // files read since the last reset with nothing kept
};

// The report object of the calling thread's login context.
CRYSTALRPT& CRYSTALREPORT();

}  // namespace suite
