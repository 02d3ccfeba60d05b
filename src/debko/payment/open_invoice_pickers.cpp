// open_invoice_pickers.cpp: the twelve open-invoice pickers as one table (see
// open_invoice_pickers.h): the six plain ones and their six instalment
// counterparts with principal and interest. Opened through the choosers
// (open_invoice_choosers.cpp) by the allocation windows; each leaves the
// picked schedule row in vIn3 and writes nothing.
#include <stdexcept>
#include <string_view>

#include "debko/payment/open_invoice_pickers.h"
#include "debko/payment/payment.h"
#include "runtime/strings.h"

namespace debko {

namespace {

using payment::Caption;
using payment::InvoicePicker;
using payment::PickerColumn;
using payment::Source;
using payment::WidthRule;
using Columns = std::vector<PickerColumn>;

// Pictures: nullptr takes the money picture of the setting; the instalment
// document pair always shows two places.
constexpr const char* kMoney = nullptr;
// Passed down as the picture argument of the amount helpers. A column list that wants two places
// has to hand it to every amount column itself, since each helper falls back to kMoney on its own.
constexpr const char* kTwo = "@n-25.2";

// Column values run header, vIn3 field, picture and width, then a flag that is false when left
// out, a group and a width rule. The width is a parameter because pickers differ: 40 by default,
// 30, 43 or 45 elsewhere.
PickerColumn entity(int width = 40) {
    return {"Entity ID", "vIn3:EntityID", "@s10", width};
}
PickerColumn date() {
    return {"Date", "vIn3:TRDate", "@d6-", 45};
}
PickerColumn invoice(int width = 65) {
    return {"Invoice No", "vIn3:TRNo", "@s15", width};
}
// The trailing true is the flag the number columns of this file carry; the text and date columns
// leave it at its default. The instalment lists include this column, the plain ones do not.
PickerColumn schedule_no() {
    return {"Sch. No", "vIn3:No_", "@n7", 35, true};
}
PickerColumn duedate(int width = 45) {
    return {"Duedate", "vIn3:Duedate", "@d6-", width};
}
PickerColumn manual_ref(int width = 70) {
    return {"Manual Ref.", "vIn3:TRManualRef", "@s25", width};
}
PickerColumn ccy() {
    return {"Ccy", "vIn3:CurrencyID", "@s3", 18};
}
// The nullptr stands for no group; it is spelled out because the width rule comes after it. Both
// lists with this column belong to movement pickers, and neither one's sort list has an entry for
// it.
PickerColumn remarks() {
    return {"Remarks", "vIn3:Remarks", "@s200", 80, false, nullptr, WidthRule::Remarks};
}
// A null picture is stored as it is here; this helper does not resolve it to a real picture.
PickerColumn invoice_amount(const char* picture = kMoney) {
    return {"Invoice Amount", "vIn3:NetAmt", picture, 80, true};
}
PickerColumn order_no(int width = 100) {
    return {"Order No", "vIn3:OrderNo", "@s255", width};
}
PickerColumn shipment_no() {
    return {"Shipment No", "vIn3:ShipNo", "@s255", 100};
}
PickerColumn other_ref() {
    return {"Other Ref.", "vIn3:TRManualRef2", "@s25", 70};
}

// The schedule amount, what is paid of it and what is open, under `group`.
Columns to_pay(const char* group, const char* picture = kMoney) {
    // The three columns share one group text, so they must stay next to each other in the list to
    // read as one block.
    return {{"Schedule Amount", "vIn3:Amount", picture, 80, true, group},
            {"Paid", "vIn3:AmtPaid", picture, 80, true, group},
            {"Discrepancy", "vIn3:Discrepancy", picture, 80, true, group}};
}
// The group text comes from the caller because the pickers word and capitalise it differently, for
// example "Principal Amount To Pay" and "Principal AmountToPay".
Columns principal(const char* group, const char* picture = kMoney) {
    return {{"Principal Amount", "vIn3:PrincipalAmt", picture, 80, true, group},
            {"Principal Paid", "vIn3:PrincPaid", picture, 80, true, group},
            {"Principal Discrepancy", "vIn3:PrincDiscrepancy", picture, 80, true, group}};
}
Columns interest(const char* group, const char* picture = kMoney) {
    return {{"Interest Amount", "vIn3:InterestAmt", picture, 80, true, group},
            {"Interest Paid", "vIn3:IntPaid", picture, 80, true, group},
            {"Interest Discrepancy", "vIn3:IntDiscrepancy", picture, 80, true, group}};
}

// Takes the left list by value and appends to that copy, so neither operand changes and chained
// sums keep left-to-right column order. A bare braced list cannot be an operand of +, which is why
// the callers write Columns{...} around theirs.
Columns operator+(Columns a, const Columns& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The invoice-amount columns of the plain pickers.
Columns invoice_amount_set(int entity_width = 40, int duedate_width = 45, int order_width = 100) {
    // Gives 7 + 3 + 3 = 13 columns in the same order as kSortsThirteen; a column added or moved
    // here needs the same change there. The widths are positional: to widen the order number to
    // 200, a caller must also repeat the entity and due date widths, as in (45, 45, 200).
    return Columns{entity(entity_width), date(), invoice(),       duedate(duedate_width),
                   manual_ref(),         ccy(),  invoice_amount()} +
           to_pay("Amount to Pay") + Columns{order_no(order_width), shipment_no(), other_ref()};
}

// The twenty columns of the instalment pickers with a sort list.
Columns instalment_set(const char* principal_group, const char* interest_group, int entity_width = 40,
                       int order_width = 100) {
    // Adds up to 8 + 3 + 3 + 3 + 3 = 20 columns, in the order of the sort list named twenty below.
    // Compared with the plain set it gains the schedule number and the principal and interest
    // blocks.
    return Columns{entity(entity_width), date(), invoice(),       schedule_no(), duedate(),
                   manual_ref(),         ccy(),  invoice_amount()} +
           to_pay("Amount to Pay") + principal(principal_group) + interest(interest_group) +
           Columns{order_no(order_width), shipment_no(), other_ref()};
}

using Sorts = std::vector<suite::ListSort>;

// Positions matter here: the table below cuts this list after its first ten entries and renames
// the entry at index 10, Order No. An entry inserted before that one shifts both, so the cut and
// the index must move with it.
const Sorts kSortsThirteen = {{"Entity ID", "vIn3:EntityID"},
                              {"Date", "vIn3:TRDate"},
                              {"Invoice No", "vIn3:TRNo"},
                              {"Duedate", "vIn3:Duedate"},
                              {"Manual Ref.", "vIn3:TRManualRef"},
                              {"Ccy", "vIn3:CurrencyID"},
                              {"Invoice Amount", "vIn3:NetAmt"},
                              {"Schedule Amount", "vIn3:Amount"},
                              {"Paid", "vIn3:AmtPaid"},
                              {"Discrepancy", "vIn3:Discrepancy"},
                              {"Order No", "vIn3:OrderNo"},
                              {"Shipment No", "vIn3:ShipNo"},
                              {"Other Ref.", "vIn3:TRManualRef2"}};

// Works on its own copy, so the shared list keeps its text. The index is not checked and must be
// below the size of the list.
Sorts with_text(Sorts s, size_t index, const char* text) {
    s[index].text = text;
    return s;
}

// Built on the first call and kept until the program ends, so references into it stay valid. The
// build copies kSortsThirteen, so the first call must come after this file's own statics are
// initialised. In the rows, the entity-bound flag is true for the single-entity pickers and false
// for their Entity counterparts, and the customer is copied exactly where the source is Document.
const std::vector<InvoicePicker>& pickers() {
    static const std::vector<InvoicePicker> rows = [] {
        // Follows the columns of plain: Taxable and Tax stand where kSortsThirteen has Invoice
        // Amount, which makes 14 entries instead of 13.
        Sorts fourteen = {{"Entity ID", "vIn3:EntityID"},      {"Date", "vIn3:TRDate"},
                          {"Invoice No", "vIn3:TRNo"},         {"Duedate", "vIn3:Duedate"},
                          {"Manual Ref.", "vIn3:TRManualRef"}, {"Ccy", "vIn3:CurrencyID"},
                          {"Taxable", "vIn3:Taxable"},         {"Tax", "vIn3:Tax"},
                          {"Schedule Amount", "vIn3:Amount"},  {"Paid", "vIn3:AmtPaid"},
                          {"Discrepancy", "vIn3:Discrepancy"}, {"Order No", "vIn3:OrderNo"},
                          {"Shipment No", "vIn3:ShipNo"},      {"Other Ref.", "vIn3:TRManualRef2"}};
        // The end of the range is exclusive, so this takes indexes 0 to 9, Entity ID through
        // Discrepancy.
        Sorts eleven = {kSortsThirteen.begin(), kSortsThirteen.begin() + 10};
        // Other Ref. is added back as the eleventh entry, which leaves out Order No and Shipment
        // No. The picker using this list still shows those two as columns.
        eleven.push_back({"Other Ref.", "vIn3:TRManualRef2"});
        // Shared by the four instalment pickers that have a sort list. The two instalment document
        // pickers pass an empty list and turn locator and sort off.
        Sorts twenty = {{"Entity ID", "vIn3:EntityID"},
                        {"Date", "vIn3:TRDate"},
                        {"Invoice No", "vIn3:TRNo"},
                        {"Sch. No", "vIn3:No_"},
                        {"Duedate", "vIn3:Duedate"},
                        {"Manual Ref.", "vIn3:TRManualRef"},
                        {"Ccy", "vIn3:CurrencyID"},
                        {"Invoice Amount", "vIn3:NetAmt"},
                        {"Schedule Amount", "vIn3:Amount"},
                        {"Paid", "vIn3:AmtPaid"},
                        {"Discrepancy", "vIn3:Discrepancy"},
                        {"Principal Amount", "vIn3:PrincipalAmt"},
                        {"Principal Paid", "vIn3:PrincPaid"},
                        {"Principal Discrepancy", "vIn3:PrincDiscrepancy"},
                        {"Interest Amount", "vIn3:InterestAmt"},
                        {"Interest Paid", "vIn3:IntPaid"},
                        {"Interest Discrepancy", "vIn3:IntDiscrepancy"},
                        {"Order No", "vIn3:OrderNo"},
                        {"Shipment No", "vIn3:ShipNo"},
                        {"Other Ref.", "vIn3:TRManualRef2"}};
        // Index 10 is Order No; its text becomes "OrderNo" for the two plain movement pickers,
        // while the field stays vIn3:OrderNo.
        const Sorts movement_thirteen = with_text(kSortsThirteen, 10, "OrderNo");

        // Shows Taxable and Tax separately instead of one invoice amount. Tax carries its own
        // width rule, TaxPayment, so its 90 is not the whole story of its width.
        Columns plain = Columns{entity(),
                                date(),
                                invoice(),
                                duedate(),
                                manual_ref(),
                                ccy(),
                                {"Taxable", "vIn3:Taxable", kMoney, 80, true},
                                {"Tax", "vIn3:Tax", kMoney, 90, true, nullptr, WidthRule::TaxPayment}} +
                        to_pay("Amount to Pay") + Columns{order_no(), shipment_no(), other_ref()};
        // The plain set with Remarks between the manual reference and the currency: 14 columns
        // against 13 sort entries, so the two lists cannot be matched by position.
        Columns movement = Columns{entity(),     date(),    invoice(), duedate(),
                                   manual_ref(), remarks(), ccy(),     invoice_amount()} +
                           to_pay("Amount to Pay") + Columns{order_no(), shipment_no(), other_ref()};
        // Has no entity column, and its picker is bound to one entity. The TaxMark width rule on
        // Taxable goes with the tax mark flag, which is true in this picker's row alone; change
        // the two together.
        Columns document_ls =
            Columns{date(),
                    invoice(),
                    schedule_no(),
                    duedate(),
                    manual_ref(),
                    ccy(),
                    {"Taxable", "vIn3:Taxable", kTwo, 90, true, nullptr, WidthRule::TaxMark},
                    {"Tax", "vIn3:Tax", kTwo, 80, true}} +
            to_pay("Amount to Pay", kTwo) + principal("Principal Amount To Pay", kTwo) +
            interest("Interest Amount To Pay", kTwo) + Columns{other_ref()};
        // Starts with the invoice and schedule number and places the entity fourth. It shows one
        // invoice amount rather than Taxable and Tax, and passes kTwo to each amount helper so the
        // figures agree in places.
        Columns document_entity_ls = Columns{invoice(), schedule_no(), date(), entity(45),
                                             duedate(), manual_ref(),  ccy(),  invoice_amount(kTwo)} +
                                     to_pay("Amount to Pay", kTwo) +
                                     principal("Principal Amount to Pay", kTwo) +
                                     interest("Interest Amount to Pay", kTwo) + Columns{other_ref()};
        // The instalment set plus Remarks, 21 columns against the 20 sort entries. Entity, invoice
        // and manual reference are narrower than their defaults: 30, 60 and 65 instead of 40, 65
        // and 70.
        Columns movement_ls = Columns{entity(30),     date(),    invoice(60), schedule_no(),   duedate(),
                                      manual_ref(65), remarks(), ccy(),       invoice_amount()} +
                              to_pay("Amount to Pay") + principal("Principal Amount to Pay") +
                              interest("Interest Amount to Pay") +
                              Columns{order_no(), shipment_no(), other_ref()};

        // clang-format off
        return std::vector<InvoicePicker>{
            // procedure, source, entity bound, sheet excluded, tax mark, copy customer, caption, locator and sort
            {"Select_ARInvoicetoPay", Source::Document, true, true, false, true, Caption::Code, true,
             plain, fourteen},
            {"Select_ARInvoicetoPayEntity", Source::Document, false, true, false, true, Caption::Code, true,
             invoice_amount_set(43, 46), kSortsThirteen},
            {"Select_ARInvoicetoPayMovt", Source::Movement, true, true, false, false, Caption::Code, true,
             movement, movement_thirteen},
            {"Select_ARInvoicetoPayMovtEntity", Source::Movement, false, true, false, false, Caption::Code, true,
             invoice_amount_set(45), movement_thirteen},
            {"Select_ARInvoicetoPayMovt2", Source::Document, true, false, false, true, Caption::Code, true,
             invoice_amount_set(), kSortsThirteen},
            {"Select_ARInvoicetoPayMovtEntity2", Source::Document, false, false, false, true, Caption::Code, true,
             invoice_amount_set(45, 45, 200), eleven},
            {"Select_ARInvoicetoPay_LS", Source::Document, true, false, true, true, Caption::NameOnly, false,
             document_ls, {}},
            {"Select_ARInvoicetoPayEntity_LS", Source::Document, false, false, false, true, Caption::NameOnly, false,
             document_entity_ls, {}},
            {"Select_ARInvoicetoPayMovt2_LS", Source::Document, true, false, false, true, Caption::Code, true,
             instalment_set("Principal AmountToPay", "InterestAmountToPay", 40, 200), twenty},
            {"Select_ARInvoicetoPayMovtEntity2_LS", Source::Document, false, false, false, true, Caption::Code, true,
             instalment_set("Principal AmountToPay", "Interest AmountToPay"), twenty},
            {"Select_ARInvoicetoPayMovt_LS", Source::Movement, true, false, false, false, Caption::Code, true,
             movement_ls, twenty},
            {"Select_ARInvoicetoPayMovtEntity_LS", Source::Movement, false, false, false, false, Caption::Code, true,
             instalment_set("Principal Amount to Pay", "Interest Amount to Pay", 45), twenty},
        };
        // clang-format on
    }();
    return rows;
}

// Looks the row up before the shared picker routine starts, so a name without a row throws and no
// picker runs.
void run(const char* procedure) {
    payment::run_invoice_picker(payment::invoice_picker(procedure));
}

}  // namespace

namespace payment {

// The returned reference points into the static table, so a caller may keep it but must not expect
// a copy of its own.
const InvoicePicker& invoice_picker(const char* procedure) {
    // The first match wins and case is ignored, so two rows must not have names that differ in
    // case alone.
    for (const auto& p : pickers())
        if (rt::equal_nocase(p.procedure, procedure)) return p;
    // An unknown name is a programming error and throws, unlike the chooser lookup, which returns
    // without opening anything. A misspelt name therefore shows up when that picker is opened, not
    // at compile time.
    throw std::logic_error(std::string("no open-invoice picker ") + procedure);
}

}  // namespace payment

// This and the functions below take no arguments and return nothing so that their addresses fit
// the chooser table's function pointers. The string must match the row's procedure name; renaming
// one means renaming the other.
void Select_ARInvoicetoPay() {
    run("Select_ARInvoicetoPay");
}
void Select_ARInvoicetoPayEntity() {
    run("Select_ARInvoicetoPayEntity");
}
void Select_ARInvoicetoPayMovt() {
    run("Select_ARInvoicetoPayMovt");
}
// IC_OR_NOMOVT names this as its all-entity picker but decides on nothing, so that chooser opens
// Select_ARInvoicetoPayMovt every time.
void Select_ARInvoicetoPayMovtEntity() {
    run("Select_ARInvoicetoPayMovtEntity");
}
void Select_ARInvoicetoPayMovt2() {
    run("Select_ARInvoicetoPayMovt2");
}
void Select_ARInvoicetoPayMovtEntity2() {
    run("Select_ARInvoicetoPayMovtEntity2");
}
void Select_ARInvoicetoPay_LS() {
    run("Select_ARInvoicetoPay_LS");
}
void Select_ARInvoicetoPayEntity_LS() {
    run("Select_ARInvoicetoPayEntity_LS");
}
void Select_ARInvoicetoPayMovt2_LS() {
    run("Select_ARInvoicetoPayMovt2_LS");
}
void Select_ARInvoicetoPayMovtEntity2_LS() {
    run("Select_ARInvoicetoPayMovtEntity2_LS");
}
// When IC_OR_NOMOVT_LS opens this, RPT has just been refilled with the movement's document, or
// cleared if its number was not found.
void Select_ARInvoicetoPayMovt_LS() {
    run("Select_ARInvoicetoPayMovt_LS");
}
void Select_ARInvoicetoPayMovtEntity_LS() {
    run("Select_ARInvoicetoPayMovtEntity_LS");
}

}  // namespace debko
