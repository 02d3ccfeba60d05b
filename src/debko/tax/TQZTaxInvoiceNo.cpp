// TQZTaxInvoiceNo.cpp: the list of the tax invoice numbering rows of the
// entities and branches, and their picker. Opened by the host's menu; opens
// fQZTaxInvoiceNo. Writes nothing itself.
#include "debko/dict/tables.h"
#include "debko/tax/tax.h"
#include "suite/list_procedure.h"
#include "suite/rights_list.h"

namespace debko {

namespace {

// Runs a browse of the numbering rows in the order of their entity, described by two constants:
// kWindow gives the table, the columns and the form, and kRights ties the user's rights to the
// three update buttons. kWindow points to kRights, so kRights has to be declared first.
const suite::RightsList kRights{
    "TQZTaxInvoiceNo",
    "Access|Insert|Change|Delete||||||||||||||||||||||||||||",
    {suite::without("Insert").disable("?INSERT"), suite::without("Change").disable("?CHANGE"),
     suite::without("Delete").disable("?DELETE")}};

// The parts of the format and the columns pair by position, eleven of each; a column added to one
// without the other would put values under the wrong headings.
const suite::ListWindow kWindow{
    .procedure = "TQZTaxInvoiceNo",
    .caption = "Browse Tax Invoice No Records...",
    .locator = false,
    .sort = false,
    .lists = {{.table = &QZTAXINVOICENO,
               .format = "44L(2)|M~Entity ID~@s10@24L(2)|M~Branch Code~@s3@160L(2)|M~Tax ID~@s40@"
                         "200L(2)|M~Company Name~@s100@200L(2)|M~Company Address~@s100@"
                         "60L(2)|M~PrefixStr~@s15@56R(2)|M~Last No~L@n-14@160L(2)|M~Tax Reg No~@s40@"
                         "40R(2)|M~Tax Reg Date~L@d6-@160L(2)|M~AuthorLine1~@s40@160L(2)|M~AuthorLine2~@s40@",
               .columns = {{"QZT4:EntityID"},
                           {"QZT4:BranchCode"},
                           {"QZT4:TaxID"},
                           {"QZT4:CompanyName"},
                           {"QZT4:CompanyAddress"},
                           {"QZT4:PrefixStr"},
                           {"QZT4:LastNo"},
                           {"QZT4:TaxRegNo"},
                           {"QZT4:TaxRegDate"},
                           {"QZT4:AuthorLine1"},
                           {"QZT4:AuthorLine2"}},
               .order = "QZT4:EntityID"}},
    .form = fQZTaxInvoiceNo,
    .rights = &kRights};

}  // namespace

// The list is built anew on each call, and the call returns when the window is closed.
void TQZTaxInvoiceNo() {
    suite::ListProcedure(kWindow).run();
}

}  // namespace debko
