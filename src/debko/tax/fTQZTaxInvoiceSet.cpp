// fTQZTaxInvoiceSet.cpp: the update form of one set row: a sales transaction
// type whose invoices draw on the numbering row still in the QZTAXINVOICENO
// buffer. Opened by fQZTaxInvoiceNo for insert, change, delete and view.
// Writes QZTAXINVOICESET.
#include <string>

#include "appframe/errors.h"
#include "appframe/filedrop.h"
#include "debko/dict/tables.h"
#include "debko/tax/tax.h"
#include "runtime/message.h"
#include "runtime/numtext.h"
#include "suite/config.h"
#include "suite/form_procedure.h"
#include "suite/request.h"
#include "suite/sqltext.h"

namespace debko {

namespace {

using suite::Check;

constexpr const char* kType = "?QZTIS:TrType";

const rt::WindowDef kWindow{
    .label = "P1$FORMWINDOW",
    .caption = "Update Records...",
    .controls = {rt::sheet("?Sheet1", {rt::tab("Tr Type",
                                               {rt::prompt("Transaction Type :", "?QZTIS:TrType:Prompt"),
                                                rt::drop_list(kType, "160L(2)|M~Description~@s40@")},
                                               "?TabGeneral")}),
                 rt::button("?OK", "OK"), rt::button("?Cancel", "Cancel")}};

const suite::FormWindow kForm{
    .window = &kWindow, .table = &QZTAXINVOICESET, .tables = {&DUMMYTOTALS, &RPTRTYPE}};

class SetForm : public suite::FormProcedure {
  public:
    SetForm() : FormProcedure(kForm, "fTQZTaxInvoiceSet") {
        multi_entity_ =
            static_cast<rt::SHORT>(rt::text_to_int(suite::GETCONFIG("AR_MultiEntityTax", "G", "G", "0")));
        own_window_.names().bind("Loc:MultiEntityTax", &multi_entity_);
        type_.INIT(number_of(kType), RPTRTYPE);
        type_.SETORDER("PK");
        type_.ADDFIELD("RPT1:Description");
        type_.ADDUPDATEFIELD("RPT1:TrType", &QZTIS.TrType);
        own_window_.names().bind("QZTIS:EntityID", rt::Binding::read_only([] {
                                     return rt::Value::from_text(QZTIS.EntityID.str());
                                 }));
        type_.SETFILTER(
            "RPT1:System_ = 0 and RPT1:TransCode = 3 and (Loc:MultiEntityTax=1 or (Loc:MultiEntityTax=0 and "
            "RPT1:EntityID=QZTIS:EntityID))");
        ADDITEM(type_);
        on_prime([] {
            QZTIS.EntityID = QZT4.EntityID;
            QZTIS.BranchCode = QZT4.BranchCode;
        });
        on_open([this](FormProcedure&) {
            opened_type_ = QZTIS.TrType.str();
            type_.RESETQUEUE(1);  // the filter reads the primed entity
        });
        on_ok([this] { return branch_rule(); });
    }

  private:
    af::FileDropClass type_;
    rt::SHORT multi_entity_ = 0;
    std::string opened_type_;

    // A type stands in branch "0" and at most one other branch of the entity.
    Check branch_rule() {
        if (QZTIS.TrType.trimmed().empty()) return Check::back_to(kType);
        if (QZTIS.TrType.trimmed() == opened_type_) return Check::ok();
        if (QZT4.BranchCode.trimmed() == "0") return Check::ok();
        suite::SqlReply q;
        if (!q.send("SELECT COUNT(*) FROM DBA.QZTaxInvoiceSet WHERE EntityID = ? AND TrType = ? AND "
                    "BranchCode <> '0'",
                    {rt::Value::from_text(QZT4.EntityID.str()), rt::Value::from_text(QZTIS.TrType.str())})) {
            rt::message("Count QZTaxInvoiceNo : " + af::FILEERROR(), "", rt::Icon::None);
            return Check::ok();
        }
        q.next();
        if (DUM.LongResult < 1) return Check::ok();
        QZTIS.TrType = "";
        own_window_.display();
        return Check::refuse(
            "This transaction type has been used in another branch code with the same entityid", "Warning",
            kType, rt::Icon::Exclamation);
    }
};

}  // namespace

void fTQZTaxInvoiceSet() {
    SetForm form;
    form.run();
}

}  // namespace debko
