// test_windows.cpp: the test windows and the loopback host of the host tests
// (see test_windows.h).
#include "test_windows.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "appframe/filemanager.h"
#include "db/connection.h"
#include "host/context.h"
#include "host/demo.h"
#include "host/library.h"
#include "host/login.h"
#include "host/menu.h"
#include "runtime/decimal.h"
#include "runtime/document.h"
#include "runtime/message.h"
#include "runtime/thread.h"
#include "runtime/window.h"
#include "suite/globals.h"
#include "suite/rights.h"

namespace hosttest {

namespace fs = std::filesystem;
using nlohmann::json;

// The set is built on first use and shared by the whole process. Test windows raise the counts
// while the test reads them, so the fields are atomic. Harness does not zero them, so counts carry
// over from one host to the next in the same process.
Counters& counters() {
    static Counters c;
    return c;
}

namespace {

// The form's record buffer: one per thread, as a table's buffer is.
struct NoteRecord {
    std::string name;
    rt::DECIMAL<10, 2> amount;
};
// TestNote does not clear this record when it opens. A Child form runs on its parent's thread, so
// both are bound to the same name and amount.
rt::ThreadSlot<NoteRecord> t_note;

}  // namespace

// Object numbers are fixed by position: 1 is the catalog, 2 the page tree, 3 the font, then two
// per page. Two pages give page objects 4 and 6 with contents 5 and 7, so the trailer's Size is 8,
// counting the free object 0.
std::string tiny_pdf(const std::vector<std::string>& pages) {
    const size_t n = pages.size();
    // Index k holds object k + 1. The second slot stays empty until the loop has collected the
    // page references for Kids; moving it would break the fixed "2 0 R" references.
    std::vector<std::string> objs = {"<< /Type /Catalog /Pages 2 0 R >>", "",
                                     "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"};
    std::string kids;
    for (size_t i = 0; i < n; ++i) {
        size_t page_obj = 4 + 2 * i;
        kids += std::to_string(page_obj) + " 0 R ";
        objs.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents " +
                       std::to_string(page_obj + 1) + " 0 R /Resources << /Font << /F1 3 0 R >> >> >>");
        std::string stream = "BT /F1 14 Tf 72 760 Td (" + pages[i] + ") Tj ET";
        // Length counts the stream's own bytes, without the line break added before endstream.
        objs.push_back("<< /Length " + std::to_string(stream.size()) + " >>\nstream\n" + stream +
                       "\nendstream");
    }
    objs[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(n) + " >>";
    std::string out = "%PDF-1.4\n";
    std::vector<size_t> offsets;
    for (size_t i = 0; i < objs.size(); ++i) {
        // Taken before the object is appended, so it is the byte position of its "N 0 obj" line,
        // which the cross-reference table has to give.
        offsets.push_back(out.size());
        out += std::to_string(i + 1) + " 0 obj\n" + objs[i] + "\nendobj\n";
    }
    size_t xref = out.size();
    out += "xref\n0 " + std::to_string(objs.size() + 1) + "\n0000000000 65535 f \n";
    for (size_t off : offsets) {
        char line[32];
        // A cross-reference entry must be exactly 20 bytes, which is why a space stands before the
        // line feed: 10 digits, space, 5 digits, space, n, space, line feed. An offset of 9 prints
        // as 0000000009.
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", off);
        out += line;
    }
    out += "trailer\n<< /Size " + std::to_string(objs.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    return out;
}

namespace {

std::string write_pdf(const std::vector<std::string>& pages) {
    std::string path =
        (fs::temp_directory_path() / ("note-" + host::new_token().substr(0, 12) + ".pdf")).string();
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before anyone is given the path. Binary mode keeps line feeds single; translated ones would
    // shift every offset in the table.
    std::ofstream(path, std::ios::binary) << tiny_pdf(pages);
    return path;
}

// Shows a document as the report engine does.
void show(const std::vector<std::string>& pages, const char* title, long permission, bool direct) {
    rt::DocumentState d;
    d.path = write_pdf(pages);
    d.title = title;
    d.permission = permission;
    d.direct = direct;
    rt::show_document(std::move(d));
}

// The Close button only posts CloseWindow; the procedure ends when next_event() returns false, and
// then counts its tear-down. Leaving by an exception would skip that count.
void TestNote() {
    static const rt::WindowDef kDef{
        .label = "T$FORM",
        .caption = "Customer Note",
        .controls = {rt::prompt("&Name:"), rt::entry("?Loc:Name", "@s20").tip("Who the note is for"),
                     rt::prompt("Entity:"), rt::string("?Loc:Entity", "@s10"), rt::prompt("&Amount:"),
                     rt::entry("?Loc:Amount", "@n10.2"), rt::string("?Loc:Greeting", "@s40"),
                     rt::button("?Greet", "&Greet"), rt::button("?Locked", "&Locked").disabled(),
                     rt::button("?Print", "&Print"), rt::button("?Preview", "Pre&view"),
                     rt::button("?ViewOnly", "View &only"), rt::button("?Direct", "&Direct"),
                     rt::button("?Child", "C&hild"), rt::button("?Close", "&Close")}};
    NoteRecord& rec = *t_note;
    // Primed from the login context, as the module's forms prime it.
    std::string entity = Glo::CurrentEntityID().str();
    std::string greeting;
    int reloads = 0;
    // The window is declared after the strings it is bound to, so it is destroyed before them and
    // its pointers never outlive their targets.
    rt::Window w(kDef);
    w.bind("?Loc:Name", &rec.name);
    w.bind("?Loc:Entity", &entity);
    w.bind("?Loc:Amount", &rec.amount);
    w.bind("?Loc:Greeting", &greeting);
    while (w.next_event()) {
        const rt::Event& e = w.event();
        // The count is a local, so each open form numbers its own reloads: a Child starts again at
        // "Reloaded 1" whatever its parent shows.
        if (e.code == rt::event::OutsideReload) greeting = "Reloaded " + std::to_string(++reloads);
        if (e.code != rt::event::Accepted) continue;
        if (e.control == w.number_of("?Greet")) greeting = "Hello, " + rec.name;
        if (e.control == w.number_of("?Locked")) ++counters().locked_presses;
        // The nested call runs its own event loop, and this form handles no events until it
        // returns. Closing the child and then the parent raises kills by two.
        if (e.control == w.number_of("?Child")) TestNote();
        if (e.control == w.number_of("?Print"))
            host::offer_pdf(write_pdf({"Customer Note for " + rec.name}), "Customer Note");
        if (e.control == w.number_of("?Preview"))
            show({"Customer Note for " + rec.name}, "Customer Note", 1, false);
        if (e.control == w.number_of("?ViewOnly"))
            show({"Note page one", "Note page two"}, "Customer Note (view only)", 0, false);
        if (e.control == w.number_of("?Direct")) show({"Note for the printer"}, "", 1, true);
        if (e.control == w.number_of("?Close")) w.post(rt::event::CloseWindow);
    }
    ++counters().kills;
}

void TestList() {
    static const rt::WindowDef kDef{
        .label = "T$BROWSE",
        .caption = "Numbers",
        .controls = {rt::list("?List", "40R(2)|M~No~@n6@80L(2)|M~Text~@s20@").rows(10),
                     rt::button("?Open", "&Open"), rt::button("?Close", "E&xit")}};
    rt::Window w(kDef);
    auto& list = w["?List"];
    // The rows go in before the first next_event(). There are 250 of them against 10 visible, so
    // the list has to be scrolled or paged to reach "Row 250".
    for (int i = 1; i <= 250; ++i) list.add_row({rt::Value(i), rt::Value("Row " + std::to_string(i))});
    while (w.next_event()) {
        const rt::Event& e = w.event();
        if (e.code != rt::event::Accepted) continue;
        if (e.control == w.number_of("?Open")) TestNote();
        if (e.control == w.number_of("?Close")) w.post(rt::event::CloseWindow);
    }
    ++counters().kills;
}

void TestAsk() {
    static const rt::WindowDef kDef{.label = "T$ASK",
                                    .caption = "Changes",
                                    .controls = {rt::prompt("&Text:"), rt::entry("?Loc:Text", "@s20")}};
    std::string text;
    rt::Window w(kDef);
    w.bind("?Loc:Text", &text);
    while (w.next_event()) {
        // Every other event is passed over; the question comes up only when the window is about to
        // close.
        if (w.event().code != rt::event::CloseWindow) continue;
        rt::Button b = rt::message("Save the changes?", "Changes", rt::Icon::Question,
                                   rt::Button::Yes | rt::Button::No | rt::Button::Cancel, rt::Button::Yes);
        if (b == rt::Button::Yes) ++counters().saves;
        // Cancel keeps the loop going, so the question comes again at the next close. Cancel
        // followed by Yes ends with one save and one tear-down; No closes without a save.
        if (b == rt::Button::Cancel) w.keep_open();
    }
    ++counters().kills;
}

}  // namespace

// Clears the menu first, so entries of an earlier host do not remain. Anything else for the menu
// has to be added after this call, as the Harness constructor does.
void register_test_menu() {
    host::Menu::clear();
    host::Menu::add(
        host::host_guarded({host::kGroupFrame, "Customer &Note", "TestNote", [] { TestNote(); }}));
    host::Menu::add(host::host_guarded({host::kGroupCustomer, "&Numbers", "TestList", [] { TestList(); }}));
    host::Menu::add(host::host_guarded({host::kGroupCustomer, "&Changes", "TestAsk", [] { TestAsk(); }}));
}

// ---- the loopback host ----

Harness::Harness(Options options) {
    dir_ = fs::temp_directory_path() / ("debko-host-" + host::new_token().substr(0, 12));
    fs::create_directories(dir_);
    std::string database = options.database;
    // A database is created, and later dropped with db_, only when the caller named none. With a
    // caller's database db_ stays null, so the destructor leaves it alone.
    if (database.empty()) {
        db_ = std::make_unique<dbtest::TestDatabase>("sqlite");
        database = db_->setting();
    }
    // Drops a connection left from earlier in the process before the library is started on this
    // host's database.
    af::close_connection();
    host::start_library(
        {database, dir_.string(), DEBKO_SOURCE_DIR "/reports", (dir_ / "documents").string()});
    // Cheap hashes: the tests log in often.
    suite::rights::set_password_cost(1, 8192);
    accounts_ = host::make_accounts();
    register_test_menu();
    for (const host::MenuEntry& e : options.menu) host::Menu::add(host::host_guarded(e));
    if (options.demo) host::register_menu();
    // Comes after the last menu entry is added and before the loop below grants alice and bob each
    // name that rights_names() returns.
    host::register_host_rights(*accounts_);
    // There are three cases: demo on an empty database fills it, demo on a filled one adds
    // nothing, and without demo only the reference data go in. A second demo host on the same
    // database therefore keeps what the first one left.
    if (options.demo && host::database_is_empty(af::connection())) {
        host::DemoOptions demo;
        demo.password = kPassword;
        demo.size = options.demo_size;
        host::fill_demo(af::connection(), *accounts_, demo);
        if (demo.size > 0) db::keep_statistics(af::connection(), true);
    } else if (!options.demo) {
        host::demo_reference(af::connection(), {});
    }
    // A login that already exists is kept as it is, whether it came from the demo data or from an
    // earlier host on the same database. ASSERT_EQ returns from this lambda only, so after a
    // failure the constructor still goes on to start the server.
    auto add = [&](const char* login, const char* entity, bool grants) {
        if (accounts_->user(login)) return;  // the demo's own
        host::UserInfo u;
        u.login = login;
        u.level = 1;
        u.group = "STAFF";
        u.site1 = "HQ";
        u.site2 = "SOUTH";
        u.entity1 = "DISTRIB";
        u.entity2 = "TRADING";
        u.sites = {"HQ", "NORTH"};
        u.entities = {entity};
        ASSERT_EQ(accounts_->add_user(u, kPassword), "");
        if (grants) {
            for (const host::RightsName& r : accounts_->rights_names())
                ASSERT_EQ(accounts_->grant({false, login}, r.name, 1), "");
        }
    };
    add("alice", "TRADING", true);
    add("bob", "DISTRIB", true);
    add("trainee", "TRADING", false);
    host::ServerOptions so;
    // Port 0 lets the system pick a free port, so hosts can run side by side; port() gives the
    // real one.
    so.port = 0;
    so.web_dir = DEBKO_SOURCE_DIR "/web";
    so.pdf_dir = (dir_ / "prints").string();
    so.session_timeout = options.session_timeout;
    so.sweep_interval = options.sweep_interval;
    so.busy_limit = std::chrono::seconds(5);
    so.close_limit = std::chrono::seconds(5);
    so.threads = 4;
    server_ = std::make_unique<host::HostServer>(so, *accounts_);
    std::string error;
    // Throwing ends the constructor, so no test runs against a host that did not start.
    if (!server_->start(&error)) throw std::runtime_error(error);
}

// The order matters: the server refers to accounts_ and its sessions use the database, so it stops
// first. The connection is closed before db_ drops the database under it, and the directory goes
// last.
Harness::~Harness() {
    server_->stop();
    server_.reset();
    suite::rights::reset_password_cost();
    af::close_connection();
    db_.reset();
    std::error_code ec;
    // The error code overload keeps a file that cannot be removed from throwing out of the
    // destructor.
    fs::remove_all(dir_, ec);
}

// ---- the browser ----

Browser::Browser(const Harness& h) : Browser(h.port()) {}

Browser::Browser(int port) : cli_("127.0.0.1", port), origin_("http://127.0.0.1:" + std::to_string(port)) {
    // Longer than the 5 second busy_limit and close_limit that Harness gives the server.
    cli_.set_read_timeout(std::chrono::seconds(20));
    cli_.set_connection_timeout(std::chrono::seconds(5));
}

// Without an HTTP response the reply keeps status 0 and an empty body, so a status check fails
// with no exception. The cookie changes only when the response sets one.
Browser::Reply Browser::take(const httplib::Result& r) {
    Reply out;
    if (!r) return out;
    out.status = r->status;
    out.headers = r->headers;
    out.raw = r->body;
    // Parsing without exceptions turns a reply that is not JSON, such as a PDF, into a discarded
    // value; its bytes are still in raw.
    out.body = json::parse(r->body, nullptr, false);
    if (auto it = r->headers.find("Set-Cookie"); it != r->headers.end()) {
        std::string c = it->second;
        // Keeps the name and value only: "sid=abc; Path=/" is stored as "sid=abc". A cookie sent
        // with Max-Age=0 empties the jar, and later requests then carry none.
        std::string value = c.substr(0, c.find(';'));
        cookie = c.find("Max-Age=0") != std::string::npos ? "" : value;
    }
    return out;
}

Browser::Reply Browser::get(const std::string& path) {
    httplib::Headers h;
    if (!cookie.empty()) h.emplace("Cookie", cookie);
    return take(cli_.Get(path.c_str(), h));
}

Browser::Reply Browser::post(const std::string& path, const json& body) {
    httplib::Headers h = {{"Origin", origin_}};
    if (!cookie.empty()) h.emplace("Cookie", cookie);
    return take(cli_.Post(path.c_str(), h, body.dump(), "application/json"));
}

// Adds no Origin, unlike post(), and a Cookie given by the caller wins over the jar's.
Browser::Reply Browser::post_raw(const std::string& path, const std::string& body,
                                 const httplib::Headers& headers) {
    httplib::Headers h = headers;
    if (!cookie.empty() && h.find("Cookie") == h.end()) h.emplace("Cookie", cookie);
    std::string type = "application/json";
    if (auto it = h.find("Content-Type"); it != h.end()) {
        type = it->second;
        // The type goes to Post as its own argument, so it is taken out of the headers to keep it
        // from being given twice.
        h.erase(it);
    }
    return take(cli_.Post(path.c_str(), h, body, type.c_str()));
}

// Sends the credentials only, and take() stores the session cookie. The context must still be
// posted, which login_ready() and login_offered() do.
Browser::Reply Browser::login(const std::string& login, const std::string& password) {
    return post("/api/login", {{"login", login}, {"password", password}});
}

// The offered site and entity are sent back unchanged, but the period is fixed at "13". A failed
// ASSERT ends only this helper; the calling test runs on.
void Browser::login_ready(const std::string& login) {
    auto r = this->login(login);
    ASSERT_EQ(r.status, 200) << r.raw;
    auto c = get("/api/context");
    ASSERT_EQ(c.status, 200) << c.raw;
    auto r2 =
        post("/api/context", {{"site", c.body["site"]}, {"entity", c.body["entity"]}, {"period", "13"}});
    ASSERT_EQ(r2.status, 200) << r2.raw;
}

// Differs from login_ready() only in sending back the offered period too.
void Browser::login_offered(const std::string& login) {
    auto r = this->login(login);
    ASSERT_EQ(r.status, 200) << r.raw;
    auto c = get("/api/context");
    ASSERT_EQ(c.status, 200) << c.raw;
    auto r2 = post("/api/context",
                   {{"site", c.body["site"]}, {"entity", c.body["entity"]}, {"period", c.body["period"]}});
    ASSERT_EQ(r2.status, 200) << r2.raw;
}

// The SQL must yield a value, since the result is dereferenced directly; a COUNT(*) does so even
// over no rows.
int64_t number(const std::string& sql) {
    return db::convert_for_field(*af::connection().query_value(sql), rt::Value::Kind::Int).as_int();
}

// Goes by the active id, not by position: with windows 3 and 5 and active 3, it returns 3. The
// result refers into the reply, so the reply must outlive it. The reply must hold state, windows
// and active, so check its status first.
const json& top_window(const json& reply) {
    static const json kNone = json::object();
    const json& ws = reply["state"]["windows"];
    int active = reply["state"]["active"];
    for (const json& w : ws)
        if (w["id"] == active) return w;
    return kNone;
}

// The match is exact, including case, and the first one wins. An empty object stands for no match,
// so passing on top_window()'s empty result works too.
const json& control(const json& window, const std::string& use) {
    static const json kNone = json::object();
    if (!window.contains("controls")) return kNone;
    for (const json& c : window["controls"])
        if (c.value("use", "") == use) return c;
    return kNone;
}

}  // namespace hosttest
