// customer_pickers.cpp: the seven customer pickers as one table. Each lists the
// customers of its buffer (ARC7 or ARC) within the login's group-A range and
// user limit, with the customer's grouping, address and credit beside the list
// and the inquiry buttons on the highlighted customer.
// Opened with SelectRecord by document forms, processes, the customer form and
// route forms. Writes nothing; the pick stands in the member's buffer.
#include <string>
#include <string_view>

#include "db/connection.h"
#include "debko/customer/custform.h"
#include "debko/customer/customer.h"
#include "debko/dict/classification.h"
#include "debko/dict/salesorg.h"
#include "debko/dict/tables.h"
#include "runtime/numtext.h"
#include "suite/config.h"
#include "suite/globals.h"
#include "suite/list_procedure.h"
#include "suite/request.h"
#include "suite/rights_list.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {

// Which customers a member offers besides the common condition.
enum class Offer { NotBlockedAR, NotBlockedSales, Collectable, ChildrenOfDocument, Any };

// A row holds all that sets one picker apart. picker_window turns it into a window,
// member_condition turns `offer` into SQL, and run_picker reads the flags while the window is
// open. The rows in kPickers are filled by position, so reordering the three bools would change
// the members without a compile error.
struct PickerRow {
    const char* procedure;
    const af::TableBase& buffer;  // ARCUSTOMER (ARC7) or ARCUSTOMER2 (ARC)
    const char* caption;
    Offer offer;
    bool rights;  // follows the customer list's rights ("TARCustomer")
    bool primed;  // the search starts at RPT:CustID
    bool tax_to;  // wider name, ParentID carried, the highlighted customer loaded into ARC7
};

// clang-format off
const PickerRow kPickers[] = {
    {"SelectARCustomer",            ARCUSTOMER,  "Select Customer",      Offer::NotBlockedAR,       false, true,  false},
    {"SelectARCustomerNoBlocked",   ARCUSTOMER,  "Select Customer",      Offer::NotBlockedSales,    false, true,  false},
    {"SelectARCustomerForARColl",   ARCUSTOMER,  "Select Customer",      Offer::Collectable,        true,  false, false},
    {"SelectARCustomerForARCollCheck", ARCUSTOMER, "Select Customer",    Offer::Any,                true,  false, false},
    {"SelectARCustomer2_UnblockAR", ARCUSTOMER2, "Select Customer",      Offer::NotBlockedAR,       true,  false, false},
    {"SelectTaxToCustomer",         ARCUSTOMER2, "Select CustomerTaxTo", Offer::ChildrenOfDocument, false, false, true},
    {"SelectTaxToCustomer_Process", ARCUSTOMER2, "Select CustomerTaxTo", Offer::Any,                false, false, true},
};
// clang-format on

// The customer list's rights, of which only these items govern a picker.
const suite::RightsList kCustomerRights{
    "TARCustomer",
    custform::kCustomerListItems,
    {suite::without("Insert").disable("?Insert"), suite::without("Change").disable("?Change"),
     suite::without("Delete").disable("?Delete")}};

// The inquiry buttons: those on the customer's sales, those on its receivables.
constexpr const char* kSalesButtons[] = {"?SalesHistory", "?OutstandingOrder"};
// run_picker disables this group by BlockAR_ and the sales group by BlockSale_, each on its own.
constexpr const char* kARButtons[] = {"?CustStatement", "?Advance", "?Outstanding"};

std::string quoted(std::string_view v) {
    return db::quote(v);
}

// A switch setting read as a number: 0, 1, or -1 for anything else (which
// lists nothing rather than breaking the condition).
int switch_setting(const char* key) {
    // Blanks are cut from both ends before the numeric test, and the value is compared as a
    // number, not as text. So " 1" gives 1, while "2" is numeric but still gives -1.
    std::string v(rt::clip(suite::GETCONFIG(key, "G", "G", "0")));
    while (!v.empty() && v.front() == ' ') v.erase(v.begin());
    if (!rt::is_numeric(v)) return -1;
    rt::Decimal n = rt::text_to_decimal(v);
    if (n == rt::Decimal(0)) return 0;
    if (n == rt::Decimal(1)) return 1;
    return -1;
}

// The condition every member shares: group A within the login's range and,
// with RVQ_Customer_UserLimited 1, a GL group with accounts in an entity of the login.
std::string common_condition() {
    // Both ends of the range are included: 10 and 20 give "ARC11.GroupA_ID >= 10 AND
    // ARC11.GroupA_ID <= 20". A customer with no group A row drops out, because a comparison with
    // NULL is not true.
    std::string c = "ARC11.GroupA_ID >= " + std::to_string(Glo::FromCustGroup().get()) +
                    " AND ARC11.GroupA_ID <= " + std::to_string(Glo::ToCustGroup().get());
    switch (switch_setting("RVQ_Customer_UserLimited")) {
        case 0:
            return c;
        case 1:
            // The outer EXISTS ties to the customer's joined GL group (ARG), the inner one to the
            // login's entities. As EXISTS only tests, a group with accounts in several of those
            // entities still lists its customer once.
            return c +
                   " AND EXISTS (SELECT 1 FROM DBA.ARGLGroupDtl ARG22 WHERE ARG22.ID = ARG.ID"
                   " AND EXISTS (SELECT 1 FROM DBA.LoginEntities LGE22 WHERE LGE22.EntityID = ARG22.EntityID"
                   " AND LGE22.LoginID = " +
                   quoted(Glo::CurrentLogin().str()) + "))";
        // A condition that is valid SQL but matches no row, so callers can still join it to other
        // terms with AND.
        default:
            return "1 = 0";
    }
}

// The member's own terms (the representative clause of SelectARCustomerNoBlocked apart).
std::string member_condition(const PickerRow& row, const std::string& p) {
    // Each result is either empty, meaning no terms of its own, or a condition that can be joined
    // with AND. `p` is the table alias, so the same text serves both customer buffers.
    switch (row.offer) {
        case Offer::NotBlockedAR:
            return p + ".BlockAR_ = 0";
        case Offer::NotBlockedSales:
            // COALESCE counts a NULL flag as not blocked. The BlockAR_ test above has no such
            // step, so a NULL there leaves the customer out.
            return "COALESCE(" + p + ".BlockSale_, 0) = 0";
        case Offer::Collectable:
            // Offers customers that have at least one row in the collection view for the current
            // entity; several rows still list the customer once.
            return "EXISTS (SELECT 1 FROM DBA.vARCollectionDtlAdd vARCA WHERE vARCA.CustID = " + p +
                   ".CustID AND vARCA.EntityID = " + quoted(Glo::CurrentEntityID().str()) + ")";
        case Offer::ChildrenOfDocument:
            switch (switch_setting("AR_UseParentCustomer")) {
                // With parent customers switched off there are no terms here, and the picker
                // offers whatever common_condition allows.
                case 0:
                    return {};
                case 1:
                    // Compares with the document's customer as it stands in the RPT buffer when
                    // the picker opens.
                    return "COALESCE(" + p + ".ParentID, '') = " + quoted(RPT.CustID.trimmed());
                default:
                    return "1 = 0";
            }
        case Offer::Any:
            return {};
    }
    // Each Offer value returns inside the switch; this line only serves a value outside the
    // enumeration.
    return {};
}

// With `multi` 0 the representative must be the one on the customer's own record, and `by_term` is
// ignored. Otherwise a row linking the two is enough, looked up in ARCustTOPID when `by_term` is
// set and in ARCustSalesRep when not. The alias ARC7 is fixed, so this fits only members whose
// buffer is ARCUSTOMER.
std::string representative_condition(std::string_view rep, rt::SHORT multi, rt::SHORT by_term) {
    if (multi == 0) return "COALESCE(ARC7.SalesRepID, '') = " + quoted(rep);
    const char* table = by_term != 0 ? "DBA.ARCustTOPID" : "DBA.ARCustSalesRep";
    return std::string("EXISTS (SELECT 1 FROM ") + table + " SRX WHERE SRX.SalesRepID = " + quoted(rep) +
           " AND SRX.CustID = ARC7.CustID)";
}

// Any status other than 1, 2 and 4, such as 0 or 3, reads as closed. The longest text, "Need
// Higher Approval", has exactly the 20 characters that the bound string and its @s20 picture hold.
std::string credit_status_text(rt::SHORT status) {
    switch (status) {
        case 1:
            return "Normal";
        case 2:
            return "Doubthful";
        case 4:
            return "Need Higher Approval";
        default:
            return "Account Closed";
    }
}

suite::ListWindow picker_window(const PickerRow& row) {
    // Window fields are written "prefix:Field", while the SQL conditions use "prefix.Field".
    // Taking the prefix from the buffer lets one definition serve both tables.
    const std::string p = row.buffer.prefix();
    const auto f = [&](const char* field) { return p + ":" + field; };
    suite::ListWindow w;
    w.procedure = row.procedure;
    w.caption = row.caption;
    w.locator_focus = true;
    w.sorts = {{"ID", f("CustID")},
               {"Name", f("CustName")},
               {"Address", f("Address")},
               {"GroupA", "ARC11:Description"}};
    w.above = {
        rt::group("?Grouping", "Grouping",
                  {rt::prompt("", "?GroupAName"), rt::string("?ARC11:Description", "@s40"),
                   rt::prompt("", "?GroupBName"), rt::string("?ARC8:Description", "@s40"),
                   rt::prompt("", "?GroupCName"), rt::string("?ARC9:Description", "@s40"),
                   rt::prompt("", "?GroupDName"), rt::string("?ARC10:Description", "@s40"),
                   rt::prompt("GLGroup"), rt::string("?ARG:Description", "@s40"), rt::prompt("PriceID"),
                   rt::string("?" + f("PriceID"), "@s10"), rt::prompt("SalesRepID"),
                   rt::string("?ARS5:Name_", "@s25"), rt::prompt("AreaID"),
                   rt::string("?ARA5:Description", "@s25")}),
        rt::group(
            "?IDBox", "ID",
            {rt::prompt("CurrencyID"), rt::string("?" + f("CurrencyID"), "@s3"), rt::prompt("Address"),
             rt::string("?" + f("Address"), "@s200"), rt::prompt("City"), rt::string("?" + f("City"), "@s25"),
             rt::prompt("Province/State"), rt::string("?" + f("State"), "@s25"), rt::prompt("Country"),
             rt::string("?QZC2:Name_", "@s25"), rt::prompt("Phones"), rt::string("?" + f("Phones"), "@s25"),
             rt::prompt("Credit Limit"), rt::string("?GLO:CCY1", "@s3"),
             rt::string("?" + f("CreditLimit"), "@n-21.2"), rt::prompt("(Ignore)", "?Ignore"),
             rt::prompt("Credit Status"), rt::string("?Loc:CreditStatus", "@s20")}),
    };
    auto& list = w.first();
    list.table = &row.buffer;
    // The format's four columns must stay in the order of `columns` below. The tax-to members get
    // a name column 114 wide instead of 69.
    list.format = std::string("40L(2)|M~Cust ID~@s10@") + (row.tax_to ? "114" : "69") +
                  "L(2)|M~Cust Name~@s50@100L(2)|M~Address~@s200@160L(2)|M~Description~@s40@";
    list.columns = {{f("CustID")}, {f("CustName")}, {f("Address")}, {"ARC11:Description"}};
    // These have no column but are needed for the highlighted row: most fill the boxes beside the
    // list, and run_picker reads CreditStatus, IgnoreCL_, BlockAR_ and BlockSale_ on each
    // selection.
    list.carried = {"ARC8:Description", "ARC9:Description", "ARC10:Description", "ARS5:Name_",
                    "ARA5:Description", f("CurrencyID"),    f("City"),           f("State"),
                    "QZC2:Name_",       f("CreditLimit"),   f("IgnoreCL_"),      f("Phones"),
                    f("CreditStatus"),  f("BlockAR_"),      "ARG:Description",   f("PriceID"),
                    f("BlockSale_")};
    if (row.tax_to) list.carried.push_back(f("ParentID"));
    // The joins do more than supply descriptions: common_condition names ARC11 and ARG, so the
    // filter depends on the group A and GL group joins.
    list.joins = {{&QZCOUNTRY, {{"QZC2:CountryID", f("CountryID")}}},
                  {&ARAREAE, {{"ARA5:AreaID", f("AreaID")}}},
                  {&ARSALESREP, {{"ARS5:SalesRepID", f("SalesRepID")}}},
                  {&ARGLGROUP, {{"ARG:ID", f("GL_GroupID")}}},
                  {&ARCUSTOMERGROUPD, {{"ARC10:GroupD_ID", f("GroupD_ID")}}},
                  {&ARCUSTOMERGROUPC, {{"ARC9:GroupC_ID", f("GroupC_ID")}}},
                  {&ARCUSTOMERGROUPB, {{"ARC8:GroupB_ID", f("GroupB_ID")}}},
                  {&ARCUSTOMERGROUPA, {{"ARC11:GroupA_ID", f("GroupA_ID")}}}};
    w.buttons = {{"?CustStatement", "&Customer Statement"},
                 {"?Advance", "&Advance"},
                 {"?Outstanding", "&Outstanding"},
                 {"?SalesHistory", "Sales &History"},
                 {"?OutstandingOrder", "O&utstanding Order"}};
    // Tables used outside the list's own joins: the dimension names, ARCUSTOMER where the tax-to
    // members fetch into ARC7, and RPTRANSHDR for the document's customer.
    w.tables = {&ARTABLENAMES};
    if (row.tax_to) w.tables.push_back(&ARCUSTOMER);
    if (row.offer == Offer::ChildrenOfDocument) w.tables.push_back(&RPTRANSHDR);
    if (row.rights) w.rights = &kCustomerRights;
    return w;
}

// Returns a reference into kPickers itself, which window_of needs to work out the row's index. A
// name not in the table gives the first row, SelectARCustomer.
const PickerRow& member(std::string_view procedure) {
    for (const auto& r : kPickers)
        if (procedure == r.procedure) return r;
    return kPickers[0];
}

const suite::ListWindow& window_of(std::string_view procedure) {
    // The windows are built once, at the first call, and kept until the program ends. Anything
    // that can change between openings, such as settings, login, entity or dimension names,
    // therefore belongs in run_picker's on_open and not in picker_window.
    static const std::vector<suite::ListWindow> windows = [] {
        std::vector<suite::ListWindow> v;
        for (const auto& r : kPickers) v.push_back(picker_window(r));
        return v;
    }();
    // The vector is filled in kPickers order, so a row's distance from the start of the array is
    // its window's index: SelectTaxToCustomer, the sixth row, gives 5.
    return windows.at(static_cast<size_t>(&member(procedure) - kPickers));
}

// Opens one member's window and returns when it closes. Opening sets the names, the filters and
// the order; each selection then refreshes the credit text and the buttons. `extra` is a further
// condition known only to the calling procedure.
void run_picker(const PickerRow& row, const std::string& extra = {}) {
    const std::string p = row.buffer.prefix();
    // Bound to the window and captured by reference in the handlers, so it has to live until run()
    // returns, as it does here.
    rt::STRING<20> credit_status;
    suite::ListProcedure list(window_of(row.procedure));
    // Refreshes what depends on the current record. Fields are fetched by name through the file
    // manager because the buffer may be either customer table. "(Ignore)" shows only when
    // IgnoreCL_ is 1.
    auto show_customer = [&row, &credit_status, p](suite::ListProcedure& l) {
        const af::FileManager& fm = row.buffer.access();
        credit_status = credit_status_text(static_cast<rt::SHORT>(fm.get("CreditStatus").as_int()));
        l.hide("?Ignore", fm.get("IgnoreCL_").as_int() != 1);
    };
    list.on_open([&](suite::ListProcedure& l) {
        rt::Window& w = l.window();
        w.bind("?Loc:CreditStatus", &credit_status);
        // Starts the search at the document's customer; when that is blank the list opens without
        // a starting point.
        if (row.primed && !RPT.CustID.trimmed().empty()) l.start_at(std::string(RPT.CustID.trimmed()));
        // Dimension names; a blank one hides its label, not the description beside it.
        classification::read_group_structure();
        // Points at the ART fields that the call above has just read, so this table and the column
        // header below must stay after it.
        const std::pair<const char*, const rt::CSTRING<26>*> names[] = {{"?GroupAName", &ART.GROUPA},
                                                                        {"?GroupBName", &ART.GROUPB},
                                                                        {"?GroupCName", &ART.GROUPC},
                                                                        {"?GroupDName", &ART.GROUPD}};
        for (const auto& [use, name] : names) {
            w.control(w.number_of(use)).set_text(std::string(name->trimmed()));
            l.hide(use, name->trimmed().empty());
        }
        // Sets the credit text and "(Ignore)" for the opening display, before any selection event
        // has run.
        show_customer(l);
        // Column 4 shows the group A description, so its header takes the name of that dimension.
        w.control(w.number_of("?LIST")).set_column_header(4, std::string(ART.GROUPA.trimmed()));
        // Built at each opening, so a changed setting, login or document customer takes effect the
        // next time the picker opens.
        l.add_filter(customer_picker_condition(row.procedure));
        if (!extra.empty()) l.add_filter(extra);
        l.sort_by(p + ":CustID");
    });
    list.on_new_selection([&](suite::ListProcedure& l) {
        // Brings the highlighted row into the buffer before anything below reads it. An empty list
        // has no row to bring, so the call is skipped.
        if (l.list().records() > 0) l.list().UPDATE();
        show_customer(l);
        const af::FileManager& fm = row.buffer.access();
        if (row.tax_to && l.list().records() > 0) {
            // Setting the key and fetching loads the whole customer into ARC7, where the inquiries
            // of the tax-to members expect it. The ARC buffer is the one the list itself fills.
            ARC7.CustID = fm.get("CustID").as_text();
            ARCUSTOMER.fetch("KEY1");
        }
        // The two blocks are independent: a customer with BlockSale_ 1 and BlockAR_ 0 loses the
        // two sales buttons but keeps the three receivables buttons.
        bool sales_blocked = fm.get("BlockSale_").as_int() == 1;
        bool ar_blocked = fm.get("BlockAR_").as_int() == 1;
        for (const char* b : kSalesButtons) l.disable(b, sales_blocked);
        for (const char* b : kARButtons) l.disable(b, ar_blocked);
    });
    // Makes the handler for one button. `procedure` is captured by value because the parameter is
    // gone once this lambda returns; `row` can be a reference because it lies in the static table.
    auto inquiry = [&row](void (*procedure)()) {
        return [&row, procedure](suite::ListProcedure& l) {
            // Here ARC7 already holds the highlighted customer: it is either the list's own buffer
            // or was loaded on selection for a tax-to member. Only SelectARCustomer2_UnblockAR
            // goes on to the swap below.
            if (&row.buffer != &ARCUSTOMER2 || row.tax_to) {
                l.call(procedure);
                return;
            }
            // The caller keeps its own customer in ARC7 (the one being edited):
            // the inquiry shows the highlighted one, and ARC7 is put back.
            auto saved = ARCUSTOMER.access().save_buffer();
            // The whole ARC record is put into ARC7, which counts on both tables having the same
            // record layout. It happens inside the call, just before the inquiry reads ARC7.
            l.call([procedure] {
                ARCUSTOMER.access().restore_buffer(ARCUSTOMER2.access().save_buffer());
                procedure();
            });
            ARCUSTOMER.access().restore_buffer(saved);
        };
    };
    list.on_accepted("?CustStatement", inquiry(TCustStatement));
    list.on_accepted("?Advance", inquiry(TARAdvance));
    list.on_accepted("?Outstanding", inquiry(TAR_OutStanding));
    list.on_accepted("?SalesHistory", inquiry(Tm_SOHistory));
    list.on_accepted("?OutstandingOrder", inquiry(Tm_SOOutstanding));
    list.run();
}

}  // namespace

// Names the aliases ARC11 and ARG, so a list using this condition must join the group A and GL
// group tables under those names.
std::string customer_visibility_condition() {
    return common_condition();
}

// Puts the member's terms before the common ones, and leaves out the AND when there are none. For
// SelectARCustomer with range 1 to 99 and the user limit off the result is "ARC7.BlockAR_ = 0 AND
// ARC11.GroupA_ID >= 1 AND ARC11.GroupA_ID <= 99". The parts are joined without brackets, so a new
// term containing OR would need its own.
std::string customer_picker_condition(std::string_view procedure) {
    const PickerRow& row = member(procedure);
    std::string member_terms = member_condition(row, row.buffer.prefix());
    std::string common = common_condition();
    return member_terms.empty() ? common : member_terms + " AND " + common;
}

void SelectARCustomer() {
    run_picker(member("SelectARCustomer"));
}

// The representative clause goes in as `extra`, since it depends on arguments that
// customer_picker_condition does not receive.
void SelectARCustomerNoBlocked(std::string_view rep, rt::SHORT multi, rt::SHORT by_term) {
    // The representative as passed, blanks and all but the trailing ones.
    run_picker(member("SelectARCustomerNoBlocked"),
               representative_condition(std::string(rt::clip(rep)), multi, by_term));
}

void SelectARCustomerForARColl() {
    run_picker(member("SelectARCustomerForARColl"));
}

// The member has no terms of its own (Offer::Any), so the run's site and number, passed as
// `extra`, are what narrow the list beyond the common condition.
void SelectARCustomerForARCollCheck(std::string_view site, rt::LONG sys) {
    // The customers of the run's lines.
    run_picker(member("SelectARCustomerForARCollCheck"),
               "EXISTS (SELECT 1 FROM DBA.vARCollectionCheckCustID vACC WHERE vACC.CustID = ARC7.CustID AND "
               "vACC.SiteID = " +
                   quoted(rt::clip(site)) + " AND vACC.Sys = " + std::to_string(sys) + ")");
}

// The pick stands in ARC, and an inquiry puts ARC7 back afterwards, so the caller's own customer
// in ARC7 is kept.
void SelectARCustomer2_UnblockAR() {
    run_picker(member("SelectARCustomer2_UnblockAR"));
}

// The pick stands in ARC, but moving through the list also loads each highlighted customer into
// ARC7. A caller that needs its earlier ARC7 record has to keep it itself.
void SelectTaxToCustomer() {
    run_picker(member("SelectTaxToCustomer"));
}

// Differs from SelectTaxToCustomer only in its terms: the parent setting and the document's
// customer play no part. ARC7 follows the highlighted row here too.
void SelectTaxToCustomer_Process() {
    run_picker(member("SelectTaxToCustomer_Process"));
}

}  // namespace debko
