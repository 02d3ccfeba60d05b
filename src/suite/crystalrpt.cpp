// crystalrpt.cpp: the report object (see crystalrpt.h): template look-up in
// the reports folder, the loaded state, rendering to a session document and
// the print count of AR documents.
#include "suite/crystalrpt.h"

#include <sodium.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

#include "appframe/filemanager.h"
#include "db/error.h"
#include "runtime/date.h"
#include "runtime/document.h"
#include "runtime/message.h"
#include "runtime/strings.h"
#include "suite/globals.h"

namespace suite {

namespace {

// State shared by the whole process; each access takes mu. An empty optional means that no folder
// has been chosen or worked out yet, and an empty log sends messages to stderr.
struct Folders {
    std::mutex mu;
    std::optional<std::filesystem::path> reports, documents;
    std::function<void(std::string_view)> log;
};
// Built on first use, so it is ready even when called while other static objects are still being
// set up.
Folders& folders() {
    static Folders f;
    return f;
}

// Strips blanks and tabs only. Other control characters stay in the text, so resolve_report_path
// can still refuse them.
std::string trim_blanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return std::string(s);
}

// One part of a path inside `dir`, as written or else in any case of letters.
std::optional<std::filesystem::path> find_entry(const std::filesystem::path& dir, const std::string& part) {
    std::error_code ec;
    std::filesystem::path exact = dir / part;
    // The exact spelling wins. Only without it is the folder searched, and if several entries
    // differ just in case, the first one the directory iteration yields is taken. A folder that
    // cannot be read yields no entry instead of an exception.
    if (std::filesystem::exists(exact, ec)) return exact;
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (rt::equal_nocase(it->path().filename().string(), part)) return it->path();
    return std::nullopt;
}

// Goes down one part at a time, so each folder on the way, as well as the file, may differ in case
// from the name asked for.
std::optional<std::filesystem::path> find_file(const std::filesystem::path& root,
                                               const std::vector<std::string>& parts) {
    std::filesystem::path at = root;
    for (const auto& part : parts) {
        auto next = find_entry(at, part);
        if (!next) return std::nullopt;
        at = *next;
    }
    std::error_code ec;
    // A name that leads to a folder is not a template and counts as not found.
    if (!std::filesystem::is_regular_file(at, ec)) return std::nullopt;
    return at;
}

// Sixteen random bytes written as 32 hex digits, so documents made at the same time get different
// names in practice.
std::string random_name() {
    // sodium_init returns 0 the first time and 1 when already done, and must run before
    // randombytes_buf. The static makes it run once, even with several threads.
    static const bool ready = sodium_init() >= 0;
    (void)ready;
    unsigned char bytes[16];
    randombytes_buf(bytes, sizeof bytes);
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned char b : bytes) {
        // High half first: the byte 0xA7 gives "a", then "7".
        out.push_back(hex[b >> 4]);
        out.push_back(hex[b & 15]);
    }
    return out;
}

}  // namespace

std::filesystem::path default_reports_folder() {
    // Installed beside the program; else the templates of the tree it was built from.
    std::error_code ec;
    // On Linux this link names the running program. If it cannot be read, or there is no "reports"
    // folder beside the program, the folder fixed at build time is used.
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        std::filesystem::path beside = program.parent_path() / "reports";
        if (std::filesystem::is_directory(beside, ec)) return beside;
    }
    return DEBKO_REPORTS_DIR;
}

void set_reports_folder(std::filesystem::path folder) {
    std::lock_guard lock(folders().mu);
    folders().reports = std::move(folder);
}

// Returns a copy, since a reference would be read after the lock is released. The default is
// worked out once and kept until set_reports_folder replaces it.
std::filesystem::path reports_folder() {
    std::lock_guard lock(folders().mu);
    if (!folders().reports) folders().reports = default_reports_folder();
    return *folders().reports;
}

void set_documents_folder(std::filesystem::path folder) {
    std::lock_guard lock(folders().mu);
    folders().documents = std::move(folder);
}

// Only settles the path; produce and print_kept create the folder when they need it.
std::filesystem::path documents_folder() {
    std::lock_guard lock(folders().mu);
    if (!folders().documents)
        folders().documents = std::filesystem::temp_directory_path() / "debko-documents";
    return *folders().documents;
}

void set_report_log(std::function<void(std::string_view)> sink) {
    std::lock_guard lock(folders().mu);
    folders().log = std::move(sink);
}

void report_log(std::string_view text) {
    std::function<void(std::string_view)> sink;
    {
        std::lock_guard lock(folders().mu);
        // The sink is copied and then called without the lock, so it may itself use the folder
        // functions or set_report_log without blocking on mu.
        sink = folders().log;
    }
    if (sink)
        sink(text);
    else
        std::fprintf(stderr, "reports: %.*s\n", static_cast<int>(text.size()), text.data());
}

// Turns a caller's name into the real path of a template, or nothing with the reason in why.
// "Forms\Invoice.rpt" becomes the parts "Forms" and "Invoice.rpt"; if that file is not there,
// "Forms/Invoice.report" is tried.
std::optional<std::filesystem::path> resolve_report_path(std::string_view name, std::string* why) {
    auto fail = [&](std::string reason) -> std::optional<std::filesystem::path> {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    std::string s = trim_blanks(name);
    if (s.empty()) return fail("no report file was named");
    for (unsigned char c : s)
        if (c < 0x20) return fail("the name holds a control character");
    // Done before the path tests, so that those and the splitting below have to know only one
    // separator.
    for (char& c : s)
        if (c == '\\') c = '/';
    if (s.starts_with("//")) return fail("a network path is not in the reports folder");
    if (s.starts_with("/")) return fail("an absolute path is not in the reports folder");
    // Also refuses "C:forms", which has a drive but no slash.
    if (s.size() >= 2 && std::isalpha(static_cast<unsigned char>(s[0])) && s[1] == ':')
        return fail("a path with a drive is not in the reports folder");
    std::vector<std::string> parts;
    size_t start = 0;
    // Empty parts and "." are dropped, so "a//b/./c" gives a, b, c. The test is <= because a name
    // ending in a slash leaves start equal to the size: "a/" makes one more round with an empty
    // part and then stops.
    while (start <= s.size()) {
        size_t slash = s.find('/', start);
        std::string part = s.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part == "..") return fail("a path with \"..\" leaves the reports folder");
        if (!part.empty() && part != ".") parts.push_back(part);
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    // Reached by names such as "./", which are not empty but name nothing.
    if (parts.empty()) return fail("no report file was named");
    std::filesystem::path root = reports_folder();
    auto found = find_file(root, parts);
    std::string& last = parts.back();
    // The size test leaves out a file called just ".rpt". The new ending goes through the same
    // search, so it too is found in any case of letters.
    if (!found && last.size() > 4 && rt::equal_nocase(last.substr(last.size() - 4), ".rpt")) {
        last = last.substr(0, last.size() - 4) + ".report";
        found = find_file(root, parts);
    }
    if (!found) return fail("no such template in the reports folder");
    // A link inside the folder must not lead out of it.
    std::error_code ec;
    auto real_root = std::filesystem::canonical(root, ec);
    auto real = std::filesystem::canonical(*found, ec);
    if (ec) return fail("the template cannot be read");
    // Both paths have their links resolved by now, so comparing them as text is enough. With the
    // root /r/reports, a link to /r/other/x gives "../other/x" and is refused.
    auto rel = real.lexically_relative(real_root);
    if (rel.empty() || rel.begin()->string() == "..")
        return fail("the template lies outside the reports folder");
    // The resolved path is returned, so for a link the report name that load takes from it is that
    // of the link's target.
    return real;
}

// ---- the report object ---------------------------------------------------------------------

struct CRYSTALRPT::State {
    // Shared and constant: the same template may be held here, in job_files_, in kept_ and by a
    // running produce, and lives until the last of them lets go.
    std::shared_ptr<const ReportTemplate> report;
    std::string name;  // the template's file name in the reports folder
    ReportValues values;
    bool connected = false;
    std::string dsn, uid, pwd;  // kept only until the next reset; never shown or logged
};

// A copy of the state at the time of keep, so that later loads, resets and parameters do not
// change a document already waiting to be printed.
struct CRYSTALRPT::Kept {
    std::shared_ptr<const ReportTemplate> report;
    std::string name;
    ReportValues values;
    int copies = 1;
};

CRYSTALRPT::CRYSTALRPT() : state_(std::make_unique<State>()) {}
// Defined here because State and Kept are complete types only in this file, and destroying the
// members needs that.
CRYSTALRPT::~CRYSTALRPT() = default;

void CRYSTALRPT::reset() {
    std::lock_guard lock(mutex_);
    *state_ = State();
    // While documents wait in kept_, the templates already read stay remembered for the rest of
    // that print.
    if (kept_.empty()) job_files_.clear();
}

// Returns 1 when a template is ready and 0 when not. The file is looked up and read between the
// two locked sections, so the object is not blocked during disk access.
rt::BYTE CRYSTALRPT::load(std::string_view file) {
    const std::string key(rt::clip(file));
    {
        // While reports are kept for one print, each file is read once.
        std::lock_guard lock(mutex_);
        // Failures are remembered as well, as an entry without a report: asking again for the same
        // bad name returns 0 without reading or logging again. The key is the name as written, so
        // two spellings of one file make two entries.
        if (auto it = job_files_.find(key); it != job_files_.end()) {
            *state_ = State();
            if (!it->second.report) return 0;
            state_->report = it->second.report;
            state_->name = it->second.name;
            return 1;
        }
    }
    std::string why;
    auto path = resolve_report_path(file, &why);
    std::shared_ptr<const ReportTemplate> report;
    if (path) {
        TemplateResult t = read_report_template(*path);
        if (t.ok())
            report = std::make_shared<const ReportTemplate>(std::move(*t.report));
        else
            why = t.error;
    }
    std::lock_guard lock(mutex_);
    if (!report) {
        report_log("cannot load report \"" + trim_blanks(file) + "\": " + why);
        *state_ = State();
        job_files_[key] = {};
        return 0;
    }
    state_->report = std::move(report);
    state_->name = path->filename().string();
    // Parameters belong to one loaded report, so a caller must set them after load, not before.
    state_->values.clear();
    job_files_[key] = {state_->report, state_->name};
    return 1;
}

// Opens nothing: the reports' queries run on af::connection(). The second argument is ignored.
void CRYSTALRPT::connect(std::string_view dsn, std::string_view, std::string_view uid, std::string_view pwd) {
    std::lock_guard lock(mutex_);
    state_->connected = true;
    state_->dsn = rt::clip(dsn);
    state_->uid = rt::clip(uid);
    state_->pwd = rt::clip(pwd);
}

void CRYSTALRPT::set_text_parameter(std::string_view name, std::string_view value) {
    std::lock_guard lock(mutex_);
    // Adds to the list and does not look for an earlier value of the same name.
    state_->values.emplace_back(std::string(rt::clip(name)), rt::Value::from_text(std::string(value)));
}

void CRYSTALRPT::set_date_parameter(std::string_view name, rt::DATE date) {
    std::lock_guard lock(mutex_);
    // Kept as a date and not as text, which is how produce knows to write it in ISO form for the
    // document.
    state_->values.emplace_back(std::string(rt::clip(name)), rt::Value::from_date(date));
}

bool CRYSTALRPT::loaded() const {
    std::lock_guard lock(mutex_);
    return state_->report != nullptr;
}

std::string CRYSTALRPT::report_name() const {
    std::lock_guard lock(mutex_);
    return state_->name;
}

ReportValues CRYSTALRPT::parameters() const {
    std::lock_guard lock(mutex_);
    return state_->values;
}

bool CRYSTALRPT::connected() const {
    std::lock_guard lock(mutex_);
    return state_->connected;
}

// Renders the loaded report to a new PDF and shows it. Preview, direct print and a single report
// all come through here; batches go through print_kept. False means that nothing was shown, either
// because no report is loaded or because rendering failed.
bool CRYSTALRPT::produce(std::string title, int copies, bool direct, rt::LONG permission) {
    std::shared_ptr<const ReportTemplate> report;
    std::string name;
    ReportValues values;
    {
        // Takes copies under the lock and renders without it, so a slow query does not hold up
        // other callers, and a load in the meantime cannot change this document.
        std::lock_guard lock(mutex_);
        if (!state_->report) return false;
        report = state_->report;
        name = state_->name;
        values = state_->values;
    }
    std::filesystem::path folder = documents_folder();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // Replaces the folder's permissions so that only its owner can list or open what is in it,
    // also when the folder existed before.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace, ec);
    std::filesystem::path pdf = folder / (random_name() + ".pdf");

    RenderOptions options;
    options.title = title;
    options.report = name;
    options.copies = copies;
    RenderResult r;
    try {
        r = render_report(af::connection(), *report, values, options, pdf);
    } catch (const db::DbError& e) {
        r.error = "The report's query failed: " + e.driver_message();
    }
    if (!r.ok) {
        report_log("cannot print report \"" + name + "\": " + r.error);
        rt::message(r.error, "Print Error", rt::Icon::Hand);
        return false;
    }
    rt::DocumentState doc;
    doc.path = pdf.string();
    // Without a caller's title (a direct print) the template's, as printed.
    doc.title = !title.empty() ? title : r.title;
    doc.report = name;
    // Dates are written as ISO text, such as 2024-03-05; other values as their own text.
    for (const auto& [param, v] : values)
        doc.parameters.emplace_back(
            param, v.kind() == rt::Value::Kind::Date ? rt::iso_date(v.as_date()) : v.as_text());
    doc.permission = permission;
    doc.direct = direct;
    doc.copies = copies;
    rt::show_document(std::move(doc));
    return true;
}

// The print is counted only after the document was produced, and only for module "AR". A direct
// print always gets permission 1, whatever the caller passed.
bool CRYSTALRPT::QZ_CRPREVIEWPRINT(rt::BYTE direct, std::string_view title, std::string_view module,
                                   std::string_view site, rt::LONG sys, rt::LONG permission) {
    if (!produce(std::string(title), 1, direct != 0, direct != 0 ? 1 : permission)) return false;
    if (rt::clip(module) != "AR") return true;
    // The callers rely on "no longer 0": the count stops at 255 instead of wrapping.
    try {
        // The new count is worked out inside one statement, so two prints at once cannot both
        // start from the same old value. An empty count becomes 1, 254 becomes 255, and 255 stays.
        af::connection().execute(
            "UPDATE DBA.RPTRANSHDR SET Printed = CASE WHEN Printed IS NULL THEN 1 WHEN Printed >= 255 THEN "
            "255 "
            "ELSE Printed + 1 END WHERE SiteID = ? AND Sys = ?",
            {rt::Value::from_text(std::string(rt::clip(site))), rt::Value::from_int(sys)});
    } catch (const db::DbError& e) {
        // The document is already shown at this point, so a failed count is reported but the
        // result remains true.
        rt::message(e.driver_message(), "File Error", rt::Icon::Hand);
    }
    return true;
}

bool CRYSTALRPT::print_directly(int copies) {
    // Zero or negative copies count as one. The empty title lets the template's own title be used.
    return produce({}, std::max(1, copies), true, 1);
}

// Puts the loaded report with its present parameters at the end of the waiting list; print_kept
// prints them in this order. False when no report is loaded.
bool CRYSTALRPT::keep(int copies) {
    std::lock_guard lock(mutex_);
    if (!state_->report) return false;
    kept_.push_back({state_->report, state_->name, state_->values, std::max(1, copies)});
    return true;
}

size_t CRYSTALRPT::kept() const {
    std::lock_guard lock(mutex_);
    return kept_.size();
}

// Prints all waiting reports as one PDF. The result has one entry per kept report, in the order of
// the keep calls, and is empty when none was waiting.
std::vector<bool> CRYSTALRPT::print_kept(std::string_view title) {
    std::vector<Kept> kept;
    {
        std::lock_guard lock(mutex_);
        // The whole list is taken at once, so a report kept while this one prints belongs to the
        // next job.
        kept.swap(kept_);
        job_files_.clear();
    }
    // Starts as all false, so the early return after a failed batch needs no further work.
    std::vector<bool> printed(kept.size(), false);
    if (kept.empty()) return printed;
    std::vector<ReportPart> parts;
    parts.reserve(kept.size());
    // The parts hold bare pointers to the templates. The local list kept owns them and must live
    // until render_reports returns.
    for (const auto& k : kept) parts.push_back({k.report.get(), k.values, k.name, k.copies});

    std::filesystem::path folder = documents_folder();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace, ec);
    std::filesystem::path pdf = folder / (random_name() + ".pdf");
    BatchRenderResult r = render_reports(af::connection(), parts, std::string(rt::clip(title)), pdf);
    // One message per reason, however many documents it stopped.
    std::vector<std::string> told;
    // Logs each failure, but shows a message only for an error text not shown before: three
    // reports stopped by the same error give three log lines and one message.
    auto tell = [&](const std::string& name, const std::string& error) {
        report_log("cannot print report \"" + name + "\": " + error);
        if (std::find(told.begin(), told.end(), error) != told.end()) return;
        told.push_back(error);
        rt::message(error, "Print Error", rt::Icon::Hand);
    };
    for (size_t i = 0; i < kept.size(); ++i)
        if (!r.parts[i].ok && !r.parts[i].error.empty()) tell(kept[i].name, r.parts[i].error);
    // Without a batch document no report counts as printed, even if its own part went well.
    if (!r.ok) {
        if (!r.error.empty()) tell(kept.front().name, r.error);
        return printed;
    }
    for (size_t i = 0; i < kept.size(); ++i) printed[i] = r.parts[i].ok;
    rt::DocumentState doc;
    doc.path = pdf.string();
    doc.title = std::string(rt::clip(title));
    doc.report = kept.front().name;
    doc.permission = 1;
    doc.direct = true;
    // Each part already took its own number of copies into the rendering, so the finished PDF is
    // printed once.
    doc.copies = 1;
    rt::show_document(std::move(doc));
    return printed;
}

// ---- one object per login context ------------------------------------------------------------

CRYSTALRPT& CRYSTALREPORT() {
    // Without a login context all callers share one object for the process. Otherwise each context
    // gets its own, made at the first call.
    std::shared_ptr<LoginContext> ctx = current_login_context();
    if (!ctx) {
        static CRYSTALRPT process_report;
        return process_report;
    }
    // The weak pointer lets a context end although it is listed here; a shared one would keep
    // every login alive.
    struct Entry {
        std::weak_ptr<LoginContext> owner;
        const LoginContext* key;
        std::unique_ptr<CRYSTALRPT> report;
    };
    static std::mutex mu;
    static std::vector<Entry> entries;
    std::lock_guard lock(mu);
    // Objects of contexts that are gone (a session logged out) go with them.
    std::erase_if(entries, [](const Entry& e) { return e.owner.expired(); });
    // Expired entries must be gone before this search: a new context may lie at the address of a
    // dead one, and would then be given the old login's report object.
    for (auto& e : entries)
        if (e.key == ctx.get()) return *e.report;
    // The object is held by pointer, so references already handed out stay valid when the vector
    // grows or moves its entries.
    entries.push_back({ctx, ctx.get(), std::make_unique<CRYSTALRPT>()});
    return *entries.back().report;
}

}  // namespace suite
