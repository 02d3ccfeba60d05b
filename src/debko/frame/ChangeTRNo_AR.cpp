// ChangeTRNo_AR.cpp: the window that gives an AR document a new number.
// Opened by the document lists' change-number buttons on the document current in the RPTRANSHDR buffer.
// Writes the header's TrNo and, through DBA.RPChangeTRNo, every row that refers to the old number.
#include <string>

#include "appframe/errors.h"
#include "appframe/filemanager.h"
#include "db/connection.h"
#include "db/error.h"
#include "debko/dict/tables.h"
#include "debko/frame/trtypes.h"
#include "runtime/message.h"
#include "runtime/strings.h"
#include "suite/form_procedure.h"
#include "suite/globals.h"
#include "suite/request.h"
#include "suite/sqltext.h"

namespace debko {

namespace {

using suite::Check;

constexpr const char* kNewNo = "?LOC:NewTrNo";

const rt::WindowDef kWindow{
    .label = "P1$WINDOW",
    .caption = "Change No",
    .controls = {
        rt::group("?OldGroup", "Old", {rt::prompt("TRNo", "?OldPrompt"), rt::string("?RPT:TrNo", "@s15")}),
        rt::prompt("Change with TRNo", "?NewPrompt"), rt::entry(kNewNo, "@s15"), rt::button("?OK", "OK"),
        rt::button("?Cancel", "Cancel")}};

const suite::FormWindow kForm{.window = &kWindow, .tables = {&RPTRANSHDR, &DUMMYTOTALS}};

// What the renumbering came to; the messages wait until its transaction has ended.
enum class Outcome { Changed, NotFound, Duplicate, StatementFailed, ProcedureFailed, WriteFailed };

// The duplicate test, the renumbering of the referring rows and the header's
// write in one transaction: all of it or nothing.
Outcome renumber(const std::string& new_no, std::string* failure) {
    std::string old_no = RPT.TrNo.str();
    auto& conn = af::connection();
    db::Transaction tx(conn);
    auto& fm = RPTRANSHDR.access();
    if (!fm.fetch("No_")) return Outcome::NotFound;
    suite::SqlReply q;
    // Another renumbering to the same number waits here for this one.
    if (!q.call("DBA.RPLockTRNo", {rt::Value::from_text(new_no)})) {
        *failure = af::FILEERROR();
        return Outcome::StatementFailed;
    }
    auto taken = answers_one("SELECT 1 FROM DBA.RPTRANSHDR WHERE TrNo = ?", {rt::Value::from_text(new_no)});
    if (!taken) {
        *failure = af::FILEERROR();
        return Outcome::StatementFailed;
    }
    if (*taken) return Outcome::Duplicate;
    if (!q.call_no_result("DBA.RPChangeTRNo", {rt::Value::from_text(old_no), rt::Value::from_text(new_no),
                                               rt::Value::from_int(RPT.TransCode),
                                               rt::Value::from_text(Glo::CurrentLogin().str())})) {
        *failure = af::FILEERROR();
        return Outcome::ProcedureFailed;
    }
    RPT.TrNo = new_no;
    if (fm.try_update() != af::Level::Benign) {
        auto& st = af::ErrorStatusClass::current();
        *failure = st.errorcode() == af::errc::kFileError ? st.fileerror() : st.error();
        RPT.TrNo = old_no;
        return Outcome::WriteFailed;
    }
    tx.commit();
    return Outcome::Changed;
}

}  // namespace

void ChangeTRNo_AR() {
    suite::FormProcedure form(kForm, "ChangeTRNo_AR");
    rt::CSTRING<16> new_no;
    form.window().bind(kNewNo, &new_no);
    // A number beginning with ":" is the provisional numbering's: as empty.
    form.on_ok([&] {
        std::string typed(new_no.trimmed());
        if (!typed.empty() && typed.front() != ':') return Check::ok();
        new_no = "";
        form.window().display();
        return Check::back_to(kNewNo);
    });
    form.before_write([&] {
        std::string failure;
        switch (renumber(new_no.str(), &failure)) {
            case Outcome::Changed:
                return Check::ok();
            case Outcome::NotFound:
                return Check::back_to({});
            case Outcome::Duplicate:
                return Check::refuse("Duplicate number exists", "Change No");
            case Outcome::StatementFailed:
                rt::stop(failure);
                break;
            case Outcome::ProcedureFailed:
                rt::message("RPChangeTRNo=" + failure);
                break;
            case Outcome::WriteFailed:
                rt::message(failure, "File Error", rt::Icon::Hand);
                break;
        }
        return Check::back_to({});
    });
    form.run();
}

}  // namespace debko
