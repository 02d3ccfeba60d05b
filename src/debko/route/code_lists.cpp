// code_lists.cpp: the eight code lists of a sales call's extra text fields as
// one table: each member's list (THeader1_Call .. THeader8_Call), a picker of
// the codes that are not blocked when opened with SelectRecord and a list of
// every code otherwise, titled by its field's caption in the setup row, and
// its form (fHeader1_Call .. fHeader8_Call), which writes the code as typed.
// Opened by the host's menu and, to pick, by the sales call form.
// The forms write ARSALESREPHEADER1 .. ARSALESREPHEADER8.
#include <array>
#include <string>

#include "debko/dict/route_codes.h"
#include "debko/route/route.h"
#include "suite/form_procedure.h"
#include "suite/list_procedure.h"
#include "suite/request.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {

// ---- the rows --------------------------------------------------------------------------------

struct CodeRow {
    const char* list;  // the list procedure
    const char* form;  // the form procedure, also its caption's number
    const af::TableBase& table;
    std::string (*caption)();  // the field's caption in the setup row
    const char* format;
};

constexpr const char* kWide = "15L(10)|FI~B~L(2)@n3@117L(2)|M~ID~@s80@1020L(2)|M~Description~@s255@";
constexpr const char* kNarrowIcon = "12L(10)|FI~B~L(2)@n3@117L(2)|M~ID~@s80@1020L(2)|M~Description~@s255@";

// clang-format off
const CodeRow kRows[] = {
    {"THeader1_Call", "fHeader1_Call", ARSALESREPHEADER1, [] { return QZS.Hdr6Name.str(); },
     "15L(10)|FI~B~L(2)@n3@117L(2)|M~ID~@s80@100L(2)|M~Description~@s255@"},
    {"THeader2_Call", "fHeader2_Call", ARSALESREPHEADER2, [] { return QZS.Hdr7Name.str(); }, kWide},
    {"THeader3_Call", "fHeader3_Call", ARSALESREPHEADER3, [] { return QZS.Hdr8Name.str(); }, kNarrowIcon},
    // The one member whose ID and Description columns are fixed.
    {"THeader4_Call", "fHeader4_Call", ARSALESREPHEADER4, [] { return QZS.Hdr9Name.str(); },
     "15L(10)|FI~B~L(2)@n3@117L(2)|F~ID~@s80@1020L(2)|F~Description~@s255@"},
    // Its caption holds 24 characters, one fewer than the others.
    {"THeader5_Call", "fHeader5_Call", ARSALESREPHEADER5, [] { return QZS.Hdr10Name.str(); }, kWide},
    {"THeader6_Call", "fHeader6_Call", ARSALESREPHEADER6, [] { return QZS.Hdr11Name.str(); }, kWide},
    {"THeader7_Call", "fHeader7_Call", ARSALESREPHEADER7, [] { return QZS.Hdr12Name.str(); }, kWide},
    {"THeader8_Call", "fHeader8_Call", ARSALESREPHEADER8, [] { return QZS.Hdr13Name.str(); }, kNarrowIcon},
};
// clang-format on
constexpr size_t kMembers = std::size(kRows);

// ---- the shapes ------------------------------------------------------------------------------

void run_code_form(size_t n);

suite::ListWindow make_list(size_t n) {
    const CodeRow& r = kRows[n];
    std::string p = r.table.prefix();
    return suite::ListWindow{.procedure = r.list,
                             .sorts = {{"ID", p + ":ID"}, {"Description", p + ":Description"}},
                             .lists = {{.table = &r.table,
                                        .format = r.format,
                                        .columns = {p + ":Blocked", p + ":ID", p + ":Description"},
                                        .order = p + ":ID"}},
                             .tables = {&QZSETUP},
                             .form = [n] { run_code_form(n); }};
}

// "ARSalesRepHeader1": the form's caption, fixed.
std::string form_caption(size_t n) {
    return "ARSalesRepHeader" + std::to_string(n + 1);
}

rt::WindowDef make_form_window(size_t n) {
    std::string p = "?" + kRows[n].table.prefix() + ":";
    return rt::WindowDef{
        .label = "P1$FORMWINDOW",
        .caption = form_caption(n),
        .controls = {rt::prompt("ID:", p + "ID:Prompt"), rt::entry(p + "ID", "@s80"),
                     rt::prompt("Description:", p + "Description:Prompt"),
                     rt::entry(p + "Description", "@s255"),
                     rt::check(p + "Blocked", "Blocked").values("1", "0"), rt::button("?OK", "OK"),
                     rt::button("?Cancel", "Cancel"), rt::string("?Loc:Request", "@s30")}};
}

const std::array<suite::ListWindow, kMembers>& lists() {
    static const auto windows = [] {
        std::array<suite::ListWindow, kMembers> w;
        for (size_t n = 0; n < kMembers; ++n) w[n] = make_list(n);
        return w;
    }();
    return windows;
}

struct FormShape {
    rt::WindowDef window;
    suite::FormWindow form;
};

const std::array<FormShape, kMembers>& forms() {
    static const auto shapes = [] {
        std::array<FormShape, kMembers> s;
        for (size_t n = 0; n < kMembers; ++n) {
            s[n].window = make_form_window(n);
            std::string p = "?" + kRows[n].table.prefix() + ":";
            s[n].form = suite::FormWindow{.window = &s[n].window,
                                          .table = &kRows[n].table,
                                          .history_key = rt::key::CtrlH,
                                          .history = {p + "ID", p + "Description", p + "Blocked"},
                                          .message_control = "?Loc:Request",
                                          .lower_case_will_be = true};
        }
        return s;
    }();
    return shapes;
}

void run_code_list(size_t n) {
    const CodeRow& r = kRows[n];
    const std::string p = r.table.prefix();
    suite::ListProcedure list(lists()[n]);
    list.on_open([&r, &p, n](suite::ListProcedure& l) {
        QZSETUP.clear();
        QZS.ID = 1;
        l.window().set_caption(QZSETUP.fetch("KEY1") ? r.caption() : form_caption(n));
        // Picking offers only codes in use; a missing flag counts as in use.
        if (l.request() == suite::SelectRecord) l.add_filter("COALESCE(" + p + ".Blocked, 0) = 0");
    });
    list.on_update_queue([&r](suite::VXMSQL1& l) {
        l.set_icon(1, r.table.get("Blocked").as_int() != 0 ? "~wizcncl.ico" : "");
    });
    list.run();
}

void run_code_form(size_t n) {
    suite::FormProcedure form(forms()[n].form, kRows[n].form);
    form.run();
}

}  // namespace

void THeader1_Call() {
    run_code_list(0);
}
void THeader2_Call() {
    run_code_list(1);
}
void THeader3_Call() {
    run_code_list(2);
}
void THeader4_Call() {
    run_code_list(3);
}
void THeader5_Call() {
    run_code_list(4);
}
void THeader6_Call() {
    run_code_list(5);
}
void THeader7_Call() {
    run_code_list(6);
}
void THeader8_Call() {
    run_code_list(7);
}

void fHeader1_Call() {
    run_code_form(0);
}
void fHeader2_Call() {
    run_code_form(1);
}
void fHeader3_Call() {
    run_code_form(2);
}
void fHeader4_Call() {
    run_code_form(3);
}
void fHeader5_Call() {
    run_code_form(4);
}
void fHeader6_Call() {
    run_code_form(5);
}
void fHeader7_Call() {
    run_code_form(6);
}
void fHeader8_Call() {
    run_code_form(7);
}

}  // namespace debko
