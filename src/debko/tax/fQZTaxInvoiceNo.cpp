// fQZTaxInvoiceNo.cpp: the update form of one tax invoice numbering row, with
// the transaction types whose invoices draw on it. Opened by TQZTaxInvoiceNo
// for insert, change, delete and view; opens fTQZTaxInvoiceSet. Writes
// QZTAXINVOICENO.
#include "appframe/filedrop.h"
#include "db/connection.h"
#include "debko/dict/tables.h"
#include "debko/tax/tax.h"
#include "runtime/strings.h"
#include "suite/form_procedure.h"
#include "suite/globals.h"
#include "suite/request.h"
#include "suite/sqltext.h"
#include "suite/tables/tables.h"
#include "suite/vxmsql1.h"

namespace debko {

namespace {

using suite::Check;

constexpr const char* kEntity = "?QZT4:EntityID";
constexpr const char* kBranch = "?QZT4:BranchCode";
constexpr const char* kSetsTab = "?TabTrType";
constexpr const char* kSets = "?SetList";

const rt::WindowDef kWindow{
    .label = "P1$FORMWINDOW",
    .caption = "Update the QZTaxInvoiceNo File",
    .controls = {
        rt::sheet("?Sheet1",
                  {rt::tab("Tax Invoice No.",
                           {rt::prompt("Entity ID:", "?QZT4:EntityID:Prompt"),
                            rt::drop_list(kEntity, "200L(2)|M~Description~@s50@"),
                            rt::prompt("Branch Code:", "?QZT4:BranchCode:Prompt"),
                            rt::entry(kBranch, "@s3"),
                            rt::prompt("Company Name:", "?QZT4:CompanyName:Prompt"),
                            rt::entry("?QZT4:CompanyName", "@s100"),
                            rt::prompt("Company Address:", "?QZT4:CompanyAddress:Prompt"),
                            rt::entry("?QZT4:CompanyAddress", "@s100"),
                            rt::prompt("Prefix Str:", "?QZT4:PrefixStr:Prompt"),
                            rt::entry("?QZT4:PrefixStr", "@s15"),
                            rt::prompt("Last No:", "?QZT4:LastNo:Prompt"),
                            rt::entry("?QZT4:LastNo", "@n-14"),
                            rt::prompt("Simple Last No:", "?QZT4:SimpleLastNo:Prompt"),
                            rt::entry("?QZT4:SimpleLastNo", "@n-14"),
                            rt::prompt("Tax ID:", "?QZT4:TaxID:Prompt"),
                            rt::entry("?QZT4:TaxID", "@s40"),
                            rt::prompt("Tax Reg No:", "?QZT4:TaxRegNo:Prompt"),
                            rt::entry("?QZT4:TaxRegNo", "@s40"),
                            rt::prompt("Tax Reg Date:", "?QZT4:TaxRegDate:Prompt"),
                            rt::entry("?QZT4:TaxRegDate", "@d6-"),
                            rt::prompt("Author Line 1:", "?QZT4:AuthorLine1:Prompt"),
                            rt::entry("?QZT4:AuthorLine1", "@s40"),
                            rt::prompt("Author Line 2:", "?QZT4:AuthorLine2:Prompt"),
                            rt::entry("?QZT4:AuthorLine2", "@s40")},
                           "?TabGeneral"),
                   rt::tab("Tr Type",
                           {rt::list(kSets, "24L(2)|M~TrType~@s5@160L(2)|M~Description~@s40@").rows(8),
                            rt::button("?Insert", "&Insert"), rt::button("?Change", "&Change"),
                            rt::button("?Delete", "&Delete")},
                           kSetsTab)}),
        rt::button("?OK", "OK"), rt::button("?Cancel", "Cancel")}};

const suite::FormWindow kForm{
    .window = &kWindow,
    .table = &QZTAXINVOICENO,
    .tables = {&QZENTITY, &QZTAXINVOICESET, &RPTRTYPE},
    .history = {kEntity, kBranch, "?QZT4:CompanyName", "?QZT4:CompanyAddress", "?QZT4:PrefixStr",
                "?QZT4:LastNo", "?QZT4:SimpleLastNo", "?QZT4:TaxID", "?QZT4:TaxRegNo", "?QZT4:TaxRegDate",
                "?QZT4:AuthorLine1", "?QZT4:AuthorLine2"}};

class NumberingForm : public suite::FormProcedure {
  public:
    NumberingForm() : FormProcedure(kForm, "fQZTaxInvoiceNo") {
        entity_.INIT(number_of(kEntity), QZENTITY);
        entity_.SETORDER("KEY1");
        entity_.ADDFIELD("QZE:Description");
        entity_.ADDUPDATEFIELD("QZE:EntityID", &QZT4.EntityID);
        ADDITEM(entity_);

        sets_.INIT("SQL10", "fQZTaxInvoiceNo");
        sets_.SETVIEW(QZTAXINVOICESET);
        sets_.SETLIST(number_of(kSets));
        sets_.ADDRELATION(RPTRTYPE, {{"RPT1:TrType", "QZTIS:TrType"}});
        sets_.ADDQUEUEFIELD(1, "QZTIS:TrType");
        sets_.ADDQUEUEFIELD(2, "RPT1:Description");
        sets_.ADDQUEUEFIELD(0, "QZTIS:EntityID");
        sets_.ADDQUEUEFIELD(0, "QZTIS:BranchCode");
        sets_.SAVEBROWSEFORMAT(0);
        sets_.INITUPDATE(number_of("?Insert"), rt::key::Insert, number_of("?Change"), 0, number_of("?Delete"),
                         rt::key::Delete);
        sets_.set_form(fTQZTaxInvoiceSet);
        ADDITEM(sets_);

        on_open([this](FormProcedure&) { opened(); });
        on_ok([] { return branch_given(); });
    }

  private:
    suite::VXMSQL1 sets_;
    af::FileDropClass entity_;

    void opened() {
        // The row keeps the site of whoever saved it last; a view writes nothing.
        QZT4.SiteID = Glo::CurrentSiteID().get();
        // Sets belong to a saved row, as it was when the form opened.
        own_window_[kSetsTab].hide(request == suite::InsertRecord);
        sets_.SETGLOBALFILTER("QZTIS.\"ENTITYID\" = " + db::quote(QZT4.EntityID.view()) +
                              " AND QZTIS.\"BRANCHCODE\" = " + db::quote(QZT4.BranchCode.view()));
    }

    static Check branch_given() {
        if (QZT4.BranchCode.trimmed().empty()) return Check::back_to(kBranch);
        return Check::ok();
    }
};

}  // namespace

void fQZTaxInvoiceNo() {
    NumberingForm form;
    form.run();
}

}  // namespace debko
