// FARCustomer_layout.cpp: the customer form's window (thirteen tabs, the
// buttons below them) and its rights list. The form's rules are in
// FARCustomer.cpp.
#include "debko/customer/FARCustomer_controls.h"

namespace debko::custform {

namespace {

using rt::button;
using rt::check;
using rt::drop_list;
using rt::entry;
using rt::group;
using rt::option;
using rt::prompt;
using rt::radio;
using rt::string;
using rt::tab;

// The text alternates what the list shows with the value behind it, marked by #: Wednesday gives
// 3. Everyday takes 0, so the weekdays count from Monday as 1. Both day lists of the Other Info
// tab share this string and therefore the same numbering.
constexpr const char* kDays =
    "Everyday|#0|Monday|#1|Tuesday|#2|Wednesday|#3|Thursday|#4|Friday|#5|Saturday|#6";

// The suffix keeps the buttons of the different lists apart: "" gives ?INSERT, ":2" gives
// ?INSERT:2. The tabs use "" for collateral, :2 for addresses, :3 for payment terms, :4 for banks,
// :5 for sales reps and :6 for tax groups. form_rights writes some of these names out in full, so
// a changed suffix must be changed there too. The texts flag picks only the captions; names and
// icons stay the same.
std::vector<rt::ControlDef> crud(const std::string& n, bool texts = true) {
    return {button("?INSERT" + n, texts ? "ADD" : "&Insert").icon("Insert.gif"),
            button("?CHANGE" + n, texts ? "Edit" : "&Change").icon("Edit.gif"),
            button("?DELETE" + n, texts ? "Delete" : "&Delete").icon("Delete.gif")};
}

// The prompts sit directly on the tab and the fields inside kGroupId, so the "ID" right can act on
// the fields by naming one group. The block and credit groups are nested in it under names of
// their own, because the "Block" and "GroupCredit" rights hide them separately. The Update GPS
// button stands outside kGroupId, and the two GPS entries are read-only and skipped, so
// coordinates are not typed in. The credit status numbers must agree with credit_status_text,
// which the customer list uses: 4 is Need Higher Approval in both.
rt::ControlDef id_tab() {
    return tab(
        "ID",
        {prompt("Customer ID:", "?PROMPT:CUSTID"), prompt("Customer Name:"), prompt("Address:"),
         prompt("City:"), prompt("Post Code:"), prompt("Province/State:"), prompt("Country:"),
         prompt("Phones:"), prompt("Telex:"), prompt("Fax:"), prompt("Email:"), prompt("Our ID:"),
         prompt("Gps Longitude:"), prompt("Gps Latitude:"), prompt("Customer Status:"),
         prompt("Currency ID:"),
         group(kGroupId, "",
               {entry(kCustID, "@s10"), rt::text(kCustName), rt::text("?ARC7:ADDRESS"),
                entry("?ARC7:CITY", "@s25"), entry("?ARC7:POSTCODE", "@s10"), entry("?ARC7:STATE", "@s25"),
                drop_list(kCountry, "100L(2)|M~Name~@s25@"), entry("?ARC7:PHONES", "@s25"),
                entry("?ARC7:TELEX", "@s25"), entry("?ARC7:FAX", "@s25"), entry("?ARC7:EMAIL", "@s40"),
                entry("?ARC7:OUR_ID", "@s25").tip("Our ID in this customer's system"),
                entry(kGpsLong, "@s50").readonly().skip(), entry(kGpsLat, "@s50").readonly().skip(),
                drop_list(kCustStatus, "", "Normal|#0|Prospect|#1"),
                drop_list(kCurrency, "12L(2)|M~Currency ID~@s3@"),
                group(kBlockedGroup, "Group 2",
                      {check("?ARC7:AFFILIATE_", "Affiliate "), check(kBlockAR, "Block A/R"),
                       check(kBlockSale, "Block Sales"), check(kBlockShip, "Block Shipment")}),
                group(kGroupCredit, "Group3",
                      {check("?ARC7:IGNORECL_", " Credit Exception"), string(kCcy1, "@s3"),
                       prompt("Credit Limit:", kCreditLimitPrompt), entry(kCreditLimit, "@N25.4"),
                       prompt("Credit Status:"),
                       drop_list(kCreditStatus, "",
                                 "Normal|#1|Doubtful|#2|Account Closed|#3|Need Higher Approval|#4"),
                       group("?CREDITCHECKOPTION", "Credit Check Option",
                             {drop_list(kConsiderOverdue, "",
                                        "Deactived|#0|Consider Overdue Days|#1|Single Unpaid SO|#2|"
                                        "Single Unpaid SO group by SalesRep|#3")}),
                       group(kCreditDaysGroup, "",
                             {prompt("Credit Days:"), entry("?ARC7:CREDITDAYS", "@n-7"),
                              rt::label("days")})})}),
         button(kUpdateGps, "Update GPS")},
        kTabID);
}

// The ?GROUPA to ?GROUPD, and ?GROUPID, groups are empty frames: the prompts are their siblings
// and the lists and entries belong to kGroupGrouping. Hiding a frame therefore does not reach what
// appears to belong to it, and form_rights has to name frame, prompt and field one by one. A field
// added here needs its own hide call under the matching right. The separate "Grouping" right
// instead disables kGroupGrouping as a whole.
rt::ControlDef grouping_tab() {
    // Shared by the four group lists and the GL group list, which each show one description
    // column. The format reads as width 160, left-aligned with an indent of 2, a right border,
    // resizable, then the heading between tildes and the picture for 40 characters.
    const char* list = "160L(2)|M~Description~@s40@";
    return tab(
        "Grouping",
        {group("?GROUPA", "", {}), prompt("Group A:", kGroupPrompt[0]), group("?GROUPB", "", {}),
         prompt("Group B:", kGroupPrompt[1]), group("?GROUPC", "", {}), prompt("Group C:", kGroupPrompt[2]),
         group("?GROUPD", "", {}), prompt("Group D:", kGroupPrompt[3]), group("?GROUPID", "", {}),
         prompt("Price ID:", "?PROMPT:PRICEID"), prompt("Delivery Method:", "?PROMPT:DLVMTD"),
         prompt("Form Set ID:", "?PROMPT:FORMSETID"), prompt("GL Group ID:", "?PROMPT:GLGROUP"),
         prompt("Parent ID:", "?PROMPT:PARENTID"), prompt("Area ID:", "?PROMPT:AREAID"),
         group(
             kGroupGrouping, "",
             {drop_list(kGroupList[0], list), drop_list(kGroupList[1], list), drop_list(kGroupList[2], list),
              drop_list(kGroupList[3], list), drop_list(kPriceList, "40L(2)|M~Price ID~@s10@"),
              drop_list(kDeliveryList, "100L(2)|M~Delivery Method~@s25@"), entry(kFormSet, "@s10"),
              button(kFormSetLookup, "..."), string("?QZFS:DESCRIPTION", "@s25"),
              drop_list(kGLGroupList, list), entry(kParent, "@s10"), button(kParentLookup, "..."),
              string(kParentName, "@s50"), entry(kArea, "@s15"), button(kAreaLookup, "..."),
              string("?ARA5:DESCRIPTION", "@s25")})},
        kTabGrouping);
}

// Two rights overlap on this tab. "Tax" disables kGroupTax, which holds all the fields, while
// "GroupTax" hides only the tax group, invoice tax code and PKP controls along with the empty
// ?GROUPTAX frame and the two named prompts. The other prompts have no control names because no
// rule refers to them.
rt::ControlDef tax_info_tab() {
    return tab(
        "Tax Info",
        {prompt("Tax ID:"), prompt("Tax Description 1:"), prompt("Tax Description 2:"), prompt("Tax Name:"),
         prompt("Tax Address:"), group("?GROUPTAX", "", {}), prompt("Tax Group ID:", "?PROMPT:TAXGROUPID"),
         prompt("Invoice Tax Code:", "?PROMPT:INVTAXCODE"),
         group(kGroupTax, "",
               {entry("?ARC7:TAXID", "@s25"), entry("?ARC7:TAXDESCRIPTION1", "@s25"),
                entry("?ARC7:TAXDESCRIPTION2", "@s25"), rt::text("?ARC7:TAXNAME"),
                rt::text("?ARC7:TAXADDRESS"), drop_list("?ARC7:TAXGROUPID", "", "A1|#A1|A2|#A2|A3|#A3"),
                entry(kInvTaxCode, "@s2"), check("?ARC7:PKP_", "PKP")})},
        kTabTaxInfo);
}

// The controls are gathered in a vector first because the three buttons come from crud and are
// appended to the fixed ones. The search entry and its clear button precede the list.
rt::ControlDef tax_group_tab() {
    std::vector<rt::ControlDef> c{
        prompt("&Search:", "?PROMPT:LOCATOR"),
        entry("?LOCATOR", "@s40").tip("Enter search data and press tab..."),
        button("?BUTTONLOCATORCLEAR", "").tip("Clear Locator").icon("CLeaR.gif"),
        rt::list(kTaxGroupList,
                 "120L(2)|M~Item ID~@s30@200L(2)|M~Description~@s250@40L(2)|M~Tax Group ID~@s10@"
                 "100L(2)|M~Description~@s25@")
            .rows(8)};
    // The vector returned by crud lives until the loop ends, so its elements can be moved out
    // rather than copied. Suffix :6 and the false flag give ?INSERT:6 with the caption &Insert,
    // and likewise for the other two.
    for (auto& b : crud(":6", false)) c.push_back(std::move(b));
    return tab("Tax Group", std::move(c), kTabTaxGroup);
}

// An extra field is spread over three arrays that share one index: kExtraPrompt[0], kExtraField[0]
// and kExtraLookup[0] belong together, up to index 3. The prompts lie outside kGroupOther and the
// entries and lookup buttons inside, so the "OtherInfo" right disables the inputs by naming that
// group. Register date and time are read-only and skipped, so they are shown but not typed here.
rt::ControlDef other_info_tab() {
    return tab("Other Info",
               {prompt("Dispatch:"), prompt("Forwarder:"), prompt("Register Date:"),
                prompt("Last Transaction Date:"), prompt("Contact, Sales:"), prompt("Contact, Accounting:"),
                prompt("Sales Rep:", kSalesRepPrompt), prompt("Collector:"), prompt("Day To Submit:"),
                prompt("Day To Collect:"), prompt("Extra Field 1:", kExtraPrompt[0]),
                prompt("Extra Field 2:", kExtraPrompt[1]), prompt("Extra Field 3:", kExtraPrompt[2]),
                prompt("Extra Field 4:", kExtraPrompt[3]), prompt("Barcode:"),
                group(kGroupOther, "",
                      {drop_list(kDispatchList, "100L(2)|M~Description~@s25@"),
                       drop_list(kForwarderList, "200L(2)|M~Description~@s50@"),
                       entry("?ARC7:REGISTERDATE_DATE", "@d6-").readonly().skip(),
                       entry("?ARC7:REGISTERDATE_TIME", "@t4").readonly().skip(),
                       entry("?ARC7:LASTTRANSDATE", "@d6-"),
                       entry("?ARC7:CONTACT_SALES", "@s40"),
                       entry("?ARC7:CONTACT_ACC", "@s40"),
                       entry(kSalesRep, "@s10"),
                       button(kSalesRepLookup, "..."),
                       string(kSalesRepName, "@s25"),
                       entry(kCollector, "@s10"),
                       button(kCollectorLookup, "..."),
                       string(kCollectorName, "@s25"),
                       drop_list("?ARC7:DAYTOSUBMIT", "", kDays),
                       drop_list("?ARC7:DAYTOCOLLECT", "", kDays),
                       entry(kExtraField[0], "@s10"),
                       button(kExtraLookup[0], "..."),
                       entry(kExtraField[1], "@s10"),
                       button(kExtraLookup[1], "..."),
                       entry(kExtraField[2], "@s10"),
                       button(kExtraLookup[2], "..."),
                       entry(kExtraField[3], "@s10"),
                       button(kExtraLookup[3], "..."),
                       entry("?ARC7:BARCODE", "@s30")})},
               kTabOtherInfo);
}

// Puts the controls in a fixed order: head, then list, then buttons. The parameters are taken by
// value so that they can be moved into the tab. The buttons may come bare from crud or wrapped in
// groups; the wrapping is the caller's choice, made according to which rights must address them.
rt::ControlDef list_tab(const char* text, const char* use, rt::ControlDef list,
                        std::vector<rt::ControlDef> head, std::vector<rt::ControlDef> buttons) {
    std::vector<rt::ControlDef> c = std::move(head);
    c.push_back(std::move(list));
    for (auto& b : buttons) c.push_back(std::move(b));
    return tab(text, std::move(c), use);
}

// The member check box stands beside kGroupPos, not in it, so the group can be switched as a unit
// while the box stays usable. The "POS" right needs no finer names, as it hides the whole tab.
rt::ControlDef pos_tab() {
    return tab("POS",
               {check(kPosMember, " POS Member"),
                group(kGroupPos, "",
                      {prompt("Membership Code:"), entry(kPosMemberNo, "@s15"), prompt("Date Of Birth:"),
                       entry("?ARC7:DATEOFBIRTH", "@d6-"), prompt("Gender:"),
                       option("?ARC7:GENDER", "", {radio("Male", "1"), radio("Female", "2")}),
                       prompt("Personal ID:"), entry("?ARC7:PERSONALID", "@s30")})},
               kTabPOS);
}

// Some radios carry control names of their own, the first TOP type and the second and third TOP
// date choices, so they can be addressed singly; the others are reached only through their option.
// Everything lies in kGroupInvoicing, which is what the "Invoicing" right disables.
rt::ControlDef invoicing_tab() {
    return tab(
        "Invoicing Process",
        {group(kGroupInvoicing, "",
               {option(kInvoiceOption, "Option",
                       {radio("1 Shipment               --> 1 Invoice", "1"),
                        radio("Many Shipment        --> 1 Invoice", "2"),
                        radio("Many Shipment        --> Many Invoice", "3")}),
                option(kTopType, "TOP Type",
                       {radio("TOP From Shipment", "1", kTopTypeRadio1), radio("TOP Days", "2"),
                        radio("Due Date", "3")}),
                rt::label("--> TOP", kTopText), entry(kTopDays, "@n-14"), rt::label("Days", kTopDaysText),
                option(kTopFromDate, "TOP Form Date",
                       {radio("Invoice Date", "1"), radio("Latest Shipment", "2", kTopFromRadio2),
                        radio("Earliest Shipment", "3", kTopFromRadio3)})})},
        kTabInvoicing);
}

// Builds a fresh definition by value; form_window keeps the single copy that is used. The order in
// the sheet's list is the order of the thirteen tabs.
rt::WindowDef make_window() {
    rt::WindowDef w;
    w.label = "P1$FORMWINDOW";
    w.caption = "Update Customer ";
    // Collateral, payment terms and bank buttons sit in two nested groups because their rights act
    // on both levels, disabling the outer group and hiding the inner one. The address and sales
    // rep buttons are added bare, since no rule names a group around them. In each list the format
    // string fixes the number and order of columns, so it has to change together with whatever
    // fills that list.
    w.controls.push_back(rt::sheet(
        kSheet,
        {id_tab(), grouping_tab(), tax_info_tab(), tax_group_tab(), other_info_tab(),
         list_tab("Sales Rep", kTabSalesRep,
                  rt::list(kSalesRepList, "40L(2)|M~SalesRepID~@s10@100L(2)|M~Name~@s25@").rows(8),
                  {rt::label("Sales Rep in Customer's Term of Payment")}, crud(":5", false)),
         list_tab("Collateral", kTabCollateral,
                  rt::list(kCollateralList,
                           "16R(2)|M~No~@n3@60L(2)|M~Type~@s15@16L(2)|M~Ccy~@s3@"
                           "84R(2)|M~Amount~@n21.2@40L(2)|M~Expired~@d6-@"
                           "100L(2)|M~Remarks~@s25@100L(2)|M~Other Remarks~@s25@")
                      .rows(8),
                  {}, {group("?GROUP_COLL", "", {group("?GROUPCRUDCOLLETERAL", "", crud(""))})}),
         list_tab("Detail Address", kTabAddress,
                  rt::list(kAddressList,
                           "30R(2)|M~No~@n-7@200L(2)|M~Address~@s100@40L(2)|M~Post Code~@s10@"
                           "100L(2)|M~City~@s25@20L(2)|M~Country ID~@s2@")
                      .rows(8),
                  {}, crud(":2")),
         list_tab("Payment Terms", kTabTerms,
                  rt::list(kTermsList,
                           "40L(2)|M~TOP ID~@s10@160L(2)|M~Description~@s40@30R(2)|M~Days~@n-7@"
                           "40L(2)|M~Sales Rep ID~@s10@30R(2)|M~Credit Limit~@n-25.4@")
                      .rows(8),
                  {rt::label("Permitted Term of Payments for this customer")},
                  {group("?GROUP_PAYMENT", "", {group("?GROUPCRUDPAYMENT", "", crud(":3"))})}),
         list_tab("Bank Info", kTabBank,
                  rt::list(kBankList,
                           "12L(2)I|M~B~@s1@30R(2)|M~No~@n-7@120L(2)|M~Bank Name~@s50@"
                           "160L(2)|M~Bank Address~@s100@16L(2)|M~Ccy~@s3@120L(2)|M~Account Holder~@s50@"
                           "120L(2)|M~Account No~@s50@120L(2)|M~Remarks~@s50@")
                      .rows(8),
                  {}, {group("?GROUPINFO", "", {group("?GROUPCRUDBANK", "", crud(":4"))})}),
         tab("Remarks", {prompt("Remarks:"), rt::text("?ARC7:REMARKS")}, "?TabRemarks"), pos_tab(),
         invoicing_tab()}));
    // These three buttons are added to the window after the sheet, not to a tab, so they belong to
    // the form whichever tab is in front.
    w.controls.push_back(button(kSaveDefault, "Save as Default"));
    w.controls.push_back(button(kOK, "OK"));
    w.controls.push_back(button(kCancel, "Cancel"));
    return w;
}

// The governed controls of one list's buttons.
suite::RightsRule buttons_rule(const char* item, const std::string& n) {
    // Covers a whole list with one item: buttons_rule("Payment", ":3") disables ?INSERT:3,
    // ?CHANGE:3 and ?DELETE:3 for a login without "Payment". The rule is returned by value so that
    // the caller can chain further calls for the surrounding groups.
    return suite::without(item).disable("?INSERT" + n).disable("?CHANGE" + n).disable("?DELETE" + n);
}

}  // namespace

// The window is built on the first call and the same object is returned afterwards, so the
// reference stays valid for the life of the program. Being const and shared by every opening, it
// must not hold anything about one customer.
const rt::WindowDef& form_window() {
    static const rt::WindowDef w = make_window();
    return w;
}

// The rights fall in three layers. An item for a single button disables that button, an item for a
// list turns off all three and hides their group, and items for a tab or group hide or disable it.
// A control may be named by several rules, as ?INSERT:3 is by "Insert (Pymnt Terms)" and
// "Payment"; lacking either one is enough to disable it.
const suite::RightsList& form_rights() {
    // The items stand in one bar-separated text, and each rule repeats its item letter for letter,
    // "Colleteral" included, so a spelling must be changed in both places. "Access" is listed but
    // has no rule here. Adjacent string pieces are joined by the compiler, which is why "Delete
    // (Pymnt " can end one piece and "Terms)|" begin the next: the space before the quote is part
    // of the name.
    static const suite::RightsList rights{
        "FARCustomer",
        "Access|Block||Insert (Collateral)|Change (Collateral)|Delete (Collateral)|Insert (Dtl Address)|"
        "Change (Dtl Address)|Delete (Dtl Address)|Insert (Pymnt Terms)|Change (Pymnt Terms)|Delete (Pymnt "
        "Terms)|"
        "Insert (Bank Info)|Change (Bank Info)|Delete (Bank "
        "Info)|GroupCredit|GroupA|GroupB|GroupC|GroupD|GroupID|"
        "GroupTax|OtherInfo|POS|ID|Grouping|Tax|Colleteral|Payment|Invoicing|BankInfo|",
        {suite::without("Block").hide(kBlockedGroup).hide(kBlockAR).hide(kBlockSale).hide(kBlockShip),
         // Each single item keeps its button off even where the list's own item is held.
         suite::without("Insert (Collateral)").disable("?INSERT"),
         suite::without("Change (Collateral)").disable("?CHANGE"),
         suite::without("Delete (Collateral)").disable("?DELETE"),
         suite::without("Insert (Dtl Address)").disable("?INSERT:2"),
         suite::without("Change (Dtl Address)").disable("?CHANGE:2"),
         suite::without("Delete (Dtl Address)").disable("?DELETE:2"),
         suite::without("Insert (Pymnt Terms)").disable("?INSERT:3"),
         suite::without("Change (Pymnt Terms)").disable("?CHANGE:3"),
         suite::without("Delete (Pymnt Terms)").disable("?DELETE:3"),
         suite::without("Insert (Bank Info)").disable("?INSERT:4"),
         suite::without("Change (Bank Info)").disable("?CHANGE:4"),
         suite::without("Delete (Bank Info)").disable("?DELETE:4"),
         suite::without("GroupCredit").hide(kGroupCredit),
         suite::without("GroupA").hide("?GROUPA").hide(kGroupPrompt[0]).hide(kGroupList[0]),
         suite::without("GroupB").hide("?GROUPB").hide(kGroupPrompt[1]).hide(kGroupList[1]),
         suite::without("GroupC").hide("?GROUPC").hide(kGroupPrompt[2]).hide(kGroupList[2]),
         suite::without("GroupD").hide("?GROUPD").hide(kGroupPrompt[3]).hide(kGroupList[3]),
         suite::without("GroupID")
             .hide("?GROUPID")
             .hide("?PROMPT:PRICEID")
             .hide(kPriceList)
             .hide("?PROMPT:DLVMTD")
             .hide(kDeliveryList)
             .hide("?PROMPT:FORMSETID")
             .hide(kFormSet)
             .hide(kFormSetLookup)
             .hide("?QZFS:DESCRIPTION")
             .hide("?PROMPT:GLGROUP")
             .hide(kGLGroupList)
             .hide("?PROMPT:PARENTID")
             .hide(kParent)
             .hide(kParentLookup)
             .hide(kParentName)
             .hide("?PROMPT:AREAID")
             .hide(kArea)
             .hide(kAreaLookup)
             .hide("?ARA5:DESCRIPTION"),
         suite::without("GroupTax")
             .hide("?GROUPTAX")
             .hide("?PROMPT:TAXGROUPID")
             .hide("?ARC7:TAXGROUPID")
             .hide("?PROMPT:INVTAXCODE")
             .hide(kInvTaxCode)
             .hide("?ARC7:PKP_"),
         suite::without("OtherInfo").disable(kGroupOther), suite::without("POS").hide(kTabPOS),
         suite::without("ID").disable(kGroupId), suite::without("Grouping").disable(kGroupGrouping),
         suite::without("Tax").disable(kGroupTax),
         buttons_rule("Colleteral", "").disable("?GROUP_COLL").hide("?GROUPCRUDCOLLETERAL"),
         buttons_rule("Payment", ":3").disable("?GROUP_PAYMENT").hide("?GROUPCRUDPAYMENT"),
         suite::without("Invoicing").disable(kGroupInvoicing),
         buttons_rule("BankInfo", ":4").disable("?GROUPINFO").hide("?GROUPCRUDBANK")}};
    return rights;
}

}  // namespace debko::custform
