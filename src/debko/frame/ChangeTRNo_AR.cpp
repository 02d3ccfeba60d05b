// ChangeTRNo_AR.cpp: the window that gives an AR document a new number.
// Opened by the document lists' change-number buttons on the document current in the RPTRANSHDR buffer.
// Writes the header's TrNo and, through DBA.RPChangeTRNo, every row that refers to the old number.
#include <string>

#include "appframe/errors.h"
#include "appframe/filemanager.h"
#include "appframe/windowmanager.h"
#include "db/connection.h"
#include "db/error.h"
#include "debko/dict/tables.h"
#include "debko/frame/trtypes.h"
#include "runtime/message.h"
#include "runtime/strings.h"
#include "suite/globals.h"
#include "suite/request.h"
#include "suite/sqltext.h"

namespace debko {

namespace {

constexpr const char* kNewNo = "?LOC:NewTrNo";

const rt::WindowDef kWindow{
    .label = "P1$WINDOW",
    .caption = "Change No",
    .controls = {
        rt::group("?OldGroup", "Old", {rt::prompt("TRNo", "?OldPrompt"), rt::string("?RPT:TrNo", "@s15")}),
        rt::prompt("Change with TRNo", "?NewPrompt"), rt::entry(kNewNo, "@s15"), rt::button("?OK", "OK"),
        rt::button("?Cancel", "Cancel")}};

// What the renumbering came to; the messages wait until its transaction has ended.
enum class Outcome { Changed, NotFound, Duplicate, StatementFailed, ProcedureFailed, WriteFailed };

class Manager : public af::WindowManager {
  public:
    explicit Manager(rt::Window& w) : WindowManager(w, "ChangeTRNo_AR") {
        w.bind(kNewNo, &new_no_);
        use_table(RPTRANSHDR);
        use_table(DUMMYTOTALS);
        ADDITEM(w.number_of("?Cancel"), suite::RequestCancelled);
    }

    int TAKEACCEPTED() override {
        int r = WindowManager::TAKEACCEPTED();
        if (r != af::ResultGoOn || field() != window().number_of("?OK")) return r;
        UPDATE();
        if (new_no_.trimmed().empty()) {
            window().select(kNewNo);
            return af::ResultStay;
        }
        std::string failure;
        Outcome outcome = renumber(&failure);
        switch (outcome) {
            case Outcome::Changed:
                end_window(suite::RequestCompleted);
                return af::ResultGoOn;
            case Outcome::NotFound:
                return af::ResultStay;
            case Outcome::Duplicate:
                rt::message("Duplicate number exists", "Change No", rt::Icon::Exclamation);
                return af::ResultStay;
            case Outcome::StatementFailed:
                rt::stop(failure);
                return af::ResultStay;
            case Outcome::ProcedureFailed:
                rt::message("RPChangeTRNo=" + failure);
                return af::ResultStay;
            case Outcome::WriteFailed:
                rt::message(failure, "File Error", rt::Icon::Hand);
                return af::ResultStay;
        }
        return af::ResultStay;
    }

  private:
    // The duplicate test, the renumbering of the referring rows and the
    // header's write in one transaction: all of it or nothing.
    Outcome renumber(std::string* failure) {
        std::string old_no = RPT.TrNo.str();
        std::string new_no = new_no_.str();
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
        auto taken =
            answers_one("SELECT 1 FROM DBA.RPTRANSHDR WHERE TrNo = ?", {rt::Value::from_text(new_no)});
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

    rt::CSTRING<16> new_no_;
};

}  // namespace

void ChangeTRNo_AR() {
    suite::use_suite_request_globals();
    rt::Window w(kWindow);
    Manager wm(w);
    wm.RUN();
}

}  // namespace debko
