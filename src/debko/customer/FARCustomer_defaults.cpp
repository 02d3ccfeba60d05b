// FARCustomer_defaults.cpp: the values the customer form's "Save as Default"
// keeps for the next new customer, per login or in ".\AR.INI" as
// RVQ_UserLimited says at each write, and their clearing by the customer list.
#include <array>

#include "debko/customer/custform.h"
#include "suite/config.h"

namespace debko::custform {

namespace {

// Each key pairs two strings that usually match. For IgnoreCL, Affiliate, BlockAR, BlockSale and
// BlockShip the second one carries a trailing underscore, while ConsiderOverdueDays_ has it on
// both sides, so neither string can be derived from the other.
constexpr DefaultKey kID[] = {{"CustID", "CustID"},
                              {"CustStatus", "CustStatus"},
                              {"CurrencyID", "CurrencyID"},
                              {"CustName", "CustName"},
                              {"Address", "Address"},
                              {"City", "City"},
                              {"PostCode", "PostCode"},
                              {"State", "State"},
                              {"CountryID", "CountryID"},
                              {"Phones", "Phones"},
                              {"Telex", "Telex"},
                              {"Fax", "Fax"},
                              {"Email", "Email"},
                              {"CreditLimit", "CreditLimit"},
                              {"IgnoreCL", "IgnoreCL_"},
                              {"CreditStatus", "CreditStatus"},
                              {"Affiliate", "Affiliate_"},
                              {"BlockAR", "BlockAR_"},
                              {"BlockSale", "BlockSale_"},
                              {"BlockShip", "BlockShip_"},
                              {"ConsiderOverdueDays_", "ConsiderOverdueDays_"},
                              {"CreditDays", "CreditDays"}};
constexpr DefaultKey kGrouping[] = {{"GroupA_ID", "GroupA_ID"}, {"GroupB_ID", "GroupB_ID"},
                                    {"GroupC_ID", "GroupC_ID"}, {"GroupD_ID", "GroupD_ID"},
                                    {"PriceID", "PriceID"},     {"DeliveryMtdID", "DeliveryMtdID"},
                                    {"FormSetID", "FormSetID"}, {"GL_GroupID", "GL_GroupID"},
                                    {"ParentID", "ParentID"},   {"AreaID", "AreaID"}};
constexpr DefaultKey kTax[] = {
    {"TaxID", "TaxID"},     {"TaxDescription1", "TaxDescription1"}, {"TaxDescription2", "TaxDescription2"},
    {"TaxName", "TaxName"}, {"TaxAddress", "TaxAddress"},           {"TaxGroupID", "TaxGroupID"}};
constexpr DefaultKey kOther[] = {
    {"DispatchID", "DispatchID"},   {"ForwarderID", "ForwarderID"}, {"Contact_Sales", "Contact_Sales"},
    {"Contact_Acc", "Contact_Acc"}, {"Our_ID", "Our_ID"},           {"SalesRepID", "SalesRepID"},
    {"CollectorID", "CollectorID"}, {"DayToSubmit", "DayToSubmit"}, {"DayToCollect", "DayToCollect"}};

// The section names here are the ones store_default is given when clearing, so a value saved under
// a section or key absent from this table would survive clear_defaults.
const std::array<DefaultSection, 4> kSections{
    {{"ID", kID}, {"GROUPING", kGrouping}, {"Tax_Info", kTax}, {"Other_Info", kOther}}};

}  // namespace

std::span<const DefaultSection> default_sections() {
    return kSections;
}

// The section comes first here but second in the call below; all three parameters are string
// views, so the compiler would not notice a swap. The result of the write is passed back to the
// caller.
bool store_default(std::string_view section, std::string_view key, std::string_view value) {
    return suite::store_remembered_text(key, section, value, suite::kArIni);
}

// Clearing overwrites each key with empty text instead of removing it: 22 + 10 + 6 + 9 keys make
// 47 writes. The results are ignored, so one failed write does not stop the rest.
void clear_defaults() {
    for (const DefaultSection& s : kSections)
        for (const DefaultKey& k : s.keys) store_default(s.name, k.key, "");
}

// The codes follow the form's credit status list, where 3 is Account Closed; here 3 takes the
// default branch. The customer list copies the text into a 20-character string, which "Need Higher
// Approval" fills exactly, so a longer text would not fit.
const char* credit_status_text(rt::SHORT status) {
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

}  // namespace debko::custform
