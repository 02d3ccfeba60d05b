// ARSetFixDiscrepancy.cpp: "Set Write Off AR Rounding", the settings of the
// rounding write-off: the limits, the adjustment types, the contra account
// and the include switch, kept in the suite configuration (ARFix_*). Opened
// from the host's menu; AR_FixDiscrepancy runs with what it stores.
#include <string>

#include "appframe/errors.h"
#include "appframe/filedrop.h"
#include "debko/dict/procedures.h"
#include "debko/dict/tables.h"
#include "debko/posting/posting.h"
#include "debko/posting/write_off.h"
#include "runtime/message.h"
#include "suite/globals.h"
#include "suite/process_procedure.h"
#include "suite/request.h"
#include "suite/rights_audit.h"
#include "suite/rights_list.h"
#include "suite/sqltext.h"
#include "suite/tables/gl_ledger.h"

namespace debko {

namespace {

using suite::Check;

const suite::RightsList kRights{"AR_SetfixDiscrepency", "Access|||||||||||||||||||||||||||||||"};

// The shared write-off controls come first and the two buttons are appended, so a control added to
// write_off_controls appears here and in AR_FixDiscrepancy alike.
const rt::WindowDef kWindow = [] {
    std::vector<rt::ControlDef> c = posting::write_off_controls();
    c.push_back(rt::button("?OKBUTTON", "OK"));
    c.push_back(rt::button("?CANCELBUTTON", "Cancel"));
    return rt::WindowDef{
        .label = "P1$WINDOW", .caption = "Set Write Off AR Rounding", .controls = std::move(c)};
}();

// Holds addresses of kWindow and kRights, which therefore have to be objects that live as long as
// the program, not temporaries.
const suite::ProcessWindow kDialog{.window = &kWindow,
                                   .tables = {&DUMMYTOTALS, &RPTRTYPE, &GLCOA},
                                   .ok = "?OKBUTTON",
                                   .cancel = "?CANCELBUTTON",
                                   .rights = &kRights};

// Starts with " and " because it is appended to a Transcode test. With Loc:ClearEntity at 1 the
// types of every entity pass; at 0 only those whose EntityID equals Loc:EntityID do. Both Loc
// names are bound to the window before the filter is set.
constexpr const char* kTypeFilter =
    " and RPT1:Numbering<>'1' and RPT1:System_=0 and (Loc:ClearEntity=1 or (Loc:ClearEntity=0 and "
    "RPT1:EntityID=Loc:EntityID))";

struct Account {
    bool found = false;
    rt::LONG coaid = 0;
    std::string entity;
    int blocked = 0, system = 0;
};

// Reads the first row with this code. A failed query and an unknown code both return found =
// false, without a message, and the other fields keep their defaults.
Account account_by_code(const std::string& code) {
    Account a;
    // These fields receive the selected columns in order: COAID, EntityID, Blocked, SystemAcc_.
    // Reordering the SELECT means reordering this list and the reads below.
    suite::SqlReply q({"LongResult", "TextResult", "RealResult", "DecimalResult"});
    if (!q.send("SELECT COAID, EntityID, COALESCE(Blocked, 0), COALESCE(SystemAcc_, 0) FROM DBA.GLCOA WHERE "
                "Code = ?",
                {rt::Value::from_text(code)}) ||
        !q.next())
        return a;
    a.found = true;
    a.coaid = DUM.LongResult;
    a.entity = DUM.TextResult.str();
    a.blocked = static_cast<int>(DUM.RealResult);
    a.system = DUM.DecimalResult.is_zero() ? 0 : 1;
    return a;
}

// 1 when the code is listed for module AR in the contra-account lists; a failed
// query shows the driver's message and counts as 0.
int listed_for_ar(const std::string& code) {
    suite::SqlReply q;
    if (!q.send("SELECT COUNT(*) FROM DBA.INRP_CONTRAACCLIST WHERE Module_ LIKE '%AR%' AND Code = ?",
                {rt::Value::from_text(code)})) {
        rt::message(af::FILEERROR(), "File Error", rt::Icon::Hand);
        return 0;
    }
    return q.next() && DUM.LongResult > 0 ? 1 : 0;
}

// The picker with the code as a start; true and the account when one was chosen.
bool pick_account(const std::string& entity, const std::string& start, std::string* code, rt::LONG* coaid) {
    // The start code and the request must be in place before the picker opens, since it takes only
    // the entity as an argument. When nothing is chosen the function returns before touching code
    // or coaid, so the caller's values survive.
    GLC7.Code = start;
    suite::GLOBALREQUEST() = suite::SelectRecord;
    SelectGLCOA_AR_CurEnt(entity);
    if (suite::GLOBALRESPONSE() != suite::RequestCompleted) return false;
    *code = GLC7.Code.str();
    *coaid = GLC7.COAID;
    return true;
}

}  // namespace

void ARSetFixDiscrepancy() {
    // The controls, the drops and the handlers below all work on this one object by reference, so
    // it has to stay alive until dlg.run returns.
    posting::WriteOffSettings s = posting::load_write_off(Glo::CurrentEntityID().str());
    // The type filter reads the entity through this copy; it has room for ten characters and the
    // terminator.
    rt::CSTRING<11> entity(s.entity);
    suite::ProcessProcedure dlg(kDialog, "ARSetFixDiscrepancy");
    rt::Window& w = dlg.window();
    posting::bind_write_off(w, s);
    w.names().bind("Loc:ClearEntity", &s.clear_entity);
    w.names().bind("Loc:EntityID", &entity);

    af::FileDropClass debit_types, credit_types;
    // One pass per adjustment type: 13 fills debit_type and 34 fills credit_type. For the debit
    // drop the filter begins "RPT1:Transcode=13 and RPT1:Numbering<>'1'". The list shows the
    // description, while the chosen row's TrType is what goes into the setting.
    for (auto [drop, use, target, code] : {std::tuple{&debit_types, "?DBTYPEDESC", &s.debit_type, "13"},
                                           std::tuple{&credit_types, "?CRTYPEDESC", &s.credit_type, "34"}}) {
        drop->INIT(w.number_of(use), RPTRTYPE);
        drop->SETORDER("RPT1:PK");
        drop->ADDFIELD("RPT1:Description");
        drop->ADDUPDATEFIELD("RPT1:TrType", target);
        drop->SETFILTER(std::string("RPT1:Transcode=") + code + kTypeFilter);
        dlg.ADDITEM(*drop);
    }

    // Code and account id are cleared together, so an id from an earlier valid code can't be
    // stored beside a rejected one.
    auto reject_code = [&] {
        s.code = "";
        s.coaid = 0;
        w.display();
        return Check::back_to("?CODE_");
    };

    dlg.on_open([&](suite::ProcessProcedure&) {
        suite::SETCOUNTWINDOW(1);
        w["?USEAMOUNT"].set_text("Amount (in " + Glo::CCY1().str() + ")");
        w["?CODE_:Prompt"].set_text("Contra Account (Entity=" + s.entity + "):");
        posting::show_limits(w, s);
        w.display();
    });
    dlg.on_close([](suite::ProcessProcedure&) { suite::SETCOUNTWINDOW(0); });
    // Either switch changes which limits apply, so show_limits runs again after each change, as it
    // did on opening.
    for (const char* use : {"?USEAMOUNT", "?USEPCT"})
        dlg.on_accepted(use, [&] {
            posting::show_limits(w, s);
            return Check::ok();
        });
    // The code typed is resolved to an account id, because coaid is what the OK check tests and
    // looks up.
    dlg.on_accepted("?CODE_", [&] {
        std::string code = s.code.str();
        Account a = account_by_code(code);
        if (!a.found) return reject_code();
        // The account must be unblocked, belong to the entity of the settings, be listed for AR
        // and not be a system account. The tests stop at the first failure, so the contra-account
        // list is queried only for an unblocked account of the right entity.
        if (a.blocked == 1 || a.entity != s.entity || listed_for_ar(code) == 0 || a.system != 0)
            return reject_code();
        if (s.code.trimmed().empty()) return Check::ok();
        Account again = account_by_code(code);
        if (again.found) {
            s.coaid = again.coaid;
            return Check::ok();
        }
        std::string picked;
        rt::LONG coaid = 0;
        if (pick_account(s.entity, code, &picked, &coaid)) {
            s.code = picked;
            s.coaid = coaid;
            w.display();
            return Check::ok();
        }
        s.coaid = 0;
        return Check::back_to("?CODE_");
    });
    // The typed code serves as the starting point of the picker. Leaving it without a choice keeps
    // the present code and id.
    dlg.on_accepted("?CALLLOOKUP", [&] {
        std::string picked;
        rt::LONG coaid = 0;
        if (pick_account(s.entity, s.code.str(), &picked, &coaid)) {
            s.code = picked;
            s.coaid = coaid;
            w.display();
        }
        return Check::ok();
    });

    dlg.on_ok([&] {
        // At least one limit must be switched on. The checks below then run in order and stop at
        // the first gap, placing the user on the field concerned.
        if (s.use_amount == 0 && s.use_percent == 0)
            return Check::refuse("You must choose one or both amount limit and percentage limit to process.",
                                 "Warning", "?USEAMOUNT");
        // A limit needs a value only while its switch is on: with the amount switched on and the
        // percentage off, a zero percentage is accepted.
        if (s.use_amount != 0 && s.limit_amount.is_zero()) return Check::back_to("?LIMITAMT");
        if (s.use_percent != 0 && s.limit_percent.is_zero()) return Check::back_to("?LIMITPCT");
        if (s.debit_type.trimmed().empty()) return Check::back_to("?DBTYPEDESC");
        if (s.credit_type.trimmed().empty()) return Check::back_to("?CRTYPEDESC");
        if (s.coaid == 0) return Check::back_to("?CODE_");
        suite::SqlReply q({"TextResult"});
        // The id may come from the stored settings or from the lookup button, neither of which
        // passes the entity test of the code field, so the entity is compared here too. A failed
        // query, a missing account and a different entity all clear the account.
        if (!q.send("SELECT EntityID FROM DBA.GLCOA WHERE COAID = ?", {rt::Value::from_int(s.coaid)}) ||
            !q.next() || DUM.TextResult.str() != s.entity)
            return reject_code();
        return Check::ok();
    });
    // The handlers above change only the settings in memory; this is the one place where they are
    // stored.
    dlg.work([&] { posting::store_write_off(s); });
    dlg.run();
}

}  // namespace debko
