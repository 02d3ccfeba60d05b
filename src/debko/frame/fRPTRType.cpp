// fRPTRType.cpp: the update form of one AR transaction type, with the logins allowed to use it.
// Opened by TRPTRType for insert, change, delete and view; opens SELECTQZAPPROVALSET and fRPTRTypeUsers.
// Writes RPTRTYPE and, in the same transaction, removes the users who lost access to the type.
#include <string>

#include "appframe/errors.h"
#include "appframe/filedrop.h"
#include "db/connection.h"
#include "debko/dict/tables.h"
#include "debko/frame/trtypes.h"
#include "runtime/message.h"
#include "runtime/numtext.h"
#include "runtime/strings.h"
#include "suite/SELECTQZAPPROVALSET.h"
#include "suite/config.h"
#include "suite/form_procedure.h"
#include "suite/globals.h"
#include "suite/request.h"
#include "suite/rights_list.h"
#include "suite/sqltext.h"
#include "suite/tables/tables.h"
#include "suite/vxmsql1.h"

namespace debko {

namespace {

using suite::Check;

// The number that ties the picker registered in the constructor to the RUN calls in
// approval_set_typed() and approval_set_lookup().
constexpr int kApprovalSetPicker = 1;

// These names are shared by the window definition, the history list and the handlers; a control
// renamed here changes in all of them at once.
constexpr const char* kType = "?RPT1:TrType";
constexpr const char* kSystem = "?RPT1:System_";
constexpr const char* kEntity = "?RPT1:EntityID";
constexpr const char* kNumbering = "?RPT1:Numbering";
constexpr const char* kCounterLength = "?RPT1:CL";
constexpr const char* kTransCode = "?RPT1:TransCode";
constexpr const char* kUseOrder = "?RPT1:UseOrder";
constexpr const char* kUseProject = "?RPT1:UseProject";
constexpr const char* kRateGroup = "?XRGroup";
constexpr const char* kRate = "?LOC:XRTypeStr";
constexpr const char* kRateTax = "?LOC:XRTypeTaxStr";
constexpr const char* kAppSet = "?RPT1:AppSetID";
constexpr const char* kAppSetLookup = "?CallLookupAppSet";
constexpr const char* kAppSetStr = "?LOC:AppSetStr";
constexpr const char* kTaxCalcPrompt = "?TaxCalcPrompt";
constexpr const char* kTaxCalc = "?RPT1:TaxCalc";
constexpr const char* kUsersTab = "?TabUsers";
constexpr const char* kUsers = "?UsersList";
constexpr const char* kClearEntity = "?ClearEntity";

// The rights named here govern the three buttons of the "Users" tab: a login without "Insert", for
// example, finds "?Insert" disabled.
const suite::RightsList kRights{
    "fRPTRType",
    "Access|Insert|Change|Delete||||||||||||||||||||||||||||",
    {suite::without("Insert").disable("?Insert"), suite::without("Change").disable("?Change"),
     suite::without("Delete").disable("?Delete")}};

const rt::WindowDef kWindow{
    .label = "P1$FORMWINDOW",
    .caption = "Update the RPTRType File",
    .controls = {
        rt::sheet(
            "?Sheet1",
            {rt::tab("General",
                     {rt::prompt("Type:", "?RPT1:TrType:Prompt"),
                      rt::entry(kType, "@s5").req(),
                      rt::check(kSystem, " System"),
                      rt::prompt("Site ID:", "?RPT1:SiteID:Prompt"),
                      rt::entry("?RPT1:SiteID", "@s10"),
                      rt::prompt("Entity ID:", "?RPT1:EntityID:Prompt"),
                      rt::drop_list(kEntity, "40L(2)|M~Entity ID~@s10@"),
                      rt::prompt("Numbering:", "?RPT1:Numbering:Prompt"),
                      rt::drop_list(kNumbering, "", "Manual|#1|Continuous|#2|Periodic|#3|YYMM|#4|YYYY|#5"),
                      rt::prompt("Counter Length:", "?RPT1:CL:Prompt"),
                      rt::entry(kCounterLength, "@n2"),
                      rt::prompt("Transaction Code:", "?RPT1:TransCode:Prompt"),
                      rt::drop_list(
                          kTransCode, "",
                          "Sales|#3|Sales Return|#4|A/R Payment|#14|A/R Debit Note|#13|A/R Credit Note|#34"),
                      rt::check(kUseOrder, "Use Order"),
                      rt::check(kUseProject, "Use Project"),
                      rt::prompt("Description:", "?RPT1:Description:Prompt"),
                      rt::entry("?RPT1:Description", "@s40"),
                      rt::prompt("Default Exc. Rate ID:", "?XRTypePrompt"),
                      rt::group(kRateGroup, "",
                                {rt::drop_list(kRate, "100L(2)|M~Description~@s25@"),
                                 rt::drop_list(kRateTax, "100L(2)|M~Description~@s25@")}),
                      rt::prompt("Default Exc. Rate Tax ID:", "?XRTypeTaxPrompt"),
                      rt::prompt("Approval Set ID:", "?RPT1:AppSetID:Prompt"),
                      rt::entry(kAppSet, "@s10"),
                      rt::button(kAppSetLookup, "..."),
                      rt::string(kAppSetStr, "@s40"),
                      rt::prompt("Tax Calculation:", kTaxCalcPrompt),
                      rt::drop_list(kTaxCalc, "", "Exclude|#E|Include|#I|No Tax Calculation|#N")},
                     "?TabGeneral"),
             rt::tab("Users",
                     {rt::list(kUsers, "48L(2)|M~Login ID~@s12@").rows(8), rt::button("?Insert", "ADD"),
                      rt::button("?Change", "Edit"), rt::button("?Delete", "Delete")},
                     kUsersTab)}),
        rt::button("?OK", "OK"), rt::button("?Cancel", "Cancel"), rt::button("?Help", "Help"),
        rt::button(kClearEntity, "Clear Entity")}};

// The extra tables are those the form reads besides its own: approval sets, entities and rate
// types for the lookups, and the users shown in the list.
const suite::FormWindow kForm{
    .window = &kWindow,
    .table = &RPTRTYPE,
    .tables = {&DUMMYTOTALS, &QZAPPROVALSET, &QZENTITY, &QZXRTYPE, &RPTRTYPEUSERS},
    .history = {kType, kSystem, "?RPT1:SiteID", kEntity, kNumbering, kCounterLength, kTransCode, kUseOrder,
                kUseProject, "?RPT1:Description", kAppSet, kTaxCalc},
    .rights = &kRights};

// The type code is in use in one of the suite's other type tables.
constexpr const char* kOtherTypeTables[] = {
    "SELECT 1 FROM DBA.QZTrType WHERE TrType = ?",
    "SELECT 1 FROM DBA.GLJournalType WHERE JournalType = ?",
    "SELECT 1 FROM DBA.PRTrType WHERE TrType = ?",
    "SELECT 1 FROM DBA.CATrType WHERE TrType = ?",
};

// Type codes are clipped before they are bound, so the form's own queries compare the code without
// the padding of its field.
rt::Value text(std::string_view s) {
    return rt::Value::from_text(std::string(rt::clip(s)));
}

class TypeForm : public suite::FormProcedure {
  public:
    TypeForm() : FormProcedure(kForm, "fRPTRType") {
        window().bind(kAppSetStr, &app_set_str_);

        entity_.INIT(number_of(kEntity), QZENTITY);
        entity_.SETORDER("KEY1");
        entity_.ADDFIELD("QZE:EntityID");
        // The list shows the entity's ID and also stores it, unlike the two rate lists below,
        // which show a description and store XRType.
        entity_.ADDUPDATEFIELD("QZE:EntityID", &RPT1.EntityID);
        ADDITEM(entity_);
        rate_.INIT(number_of(kRate), QZXRTYPE);
        rate_.SETORDER("KEY1");
        rate_.ADDFIELD("QZX2:Description");
        rate_.ADDUPDATEFIELD("QZX2:XRType", &RPT1.XRType);
        ADDITEM(rate_);
        rate_tax_.INIT(number_of(kRateTax), QZXRTYPE);
        rate_tax_.SETORDER("KEY1");
        rate_tax_.ADDFIELD("QZX2:Description");
        rate_tax_.ADDUPDATEFIELD("QZX2:XRType", &RPT1.XRTypeTax);
        ADDITEM(rate_tax_);

        users_.INIT("SQL10", "fRPTRType");
        users_.SETVIEW(RPTRTYPEUSERS);
        users_.SETLIST(number_of(kUsers));
        users_.ADDQUEUEFIELD(1, "RPU:LoginID");
        users_.ADDQUEUEFIELD(0, "RPU:TrType");
        users_.SAVEBROWSEFORMAT(0);
        // Insert and Delete get their keys as well as their buttons; the 0 leaves Change with its
        // button alone.
        users_.INITUPDATE(number_of("?Insert"), rt::key::Insert, number_of("?Change"), 0,
                          number_of("?Delete"), rt::key::Delete);
        users_.set_form(fRPTRTypeUsers);
        ADDITEM(users_);

        picker(kApprovalSetPicker, suite::SELECTQZAPPROVALSET);
        // A new type gets its defaults here, and opened() then sets up the controls from the
        // values in the buffer. Control states that depend on a default belong in opened().
        on_prime([] { prime_new_type(); });
        on_open([this](FormProcedure&) { opened(); });
        on_ok([this] { return code_unused(); });
        on_ok([this] { return entity_given(); });
        on_ok([this] { return approval_set_usable(); });
        // Registered after the checks that can refuse the save, because this one only informs and
        // then passes. The rows themselves are removed by the before_write handler.
        on_ok([this] { return announce_user_removal(); });
        before_write([this] { return remove_users(); });
        // Takes part in the accept-all pass as well, so a length that became too long through a
        // later change of numbering is still caught on OK.
        on_accepted(
            kCounterLength, [this] { return counter_length_fits(); }, af::Phase::Before, af::InPass::Yes);
        on_accepted(kSystem, [this] { return system_flag_kept(); });
        on_accepted(kEntity, [this] {
            if (!in_accept_all()) show_clear_entity();
            return Check::ok();
        });
        on_accepted(kNumbering, [this] {
            numbering_chosen();
            return Check::ok();
        });
        on_accepted(kTransCode, [this] {
            trans_code_chosen();
            return Check::ok();
        });
        on_accepted(
            kAppSet, [this] { return approval_set_typed(); }, af::Phase::After, af::InPass::Yes);
        on_accepted(kAppSetLookup, [this] { return approval_set_lookup(); });
        on_accepted(kClearEntity, [this] { return clear_entity(); });
    }

  private:
    rt::Control& c(std::string_view use) { return window()[use]; }

    static void prime_new_type() {
        RPT1.SiteID = Glo::CurrentSiteID().get();
        RPT1.EntityID = Glo::CurrentEntityID().get();
        RPT1.TaxCalc = "N";
        RPT1.UseProject = 0;
        RPT1.UseOrder = 0;
        // These defaults must agree with the follow-up handlers: code 3 goes with DC "D", RP_ 1
        // and System_ 0 as in trans_code_chosen(), and numbering "1" goes with CL 0 as in
        // numbering_chosen(). Change them together.
        RPT1.TransCode = 3;
        RPT1.DC = "D";
        RPT1.RP_ = 1;
        RPT1.System_ = 0;
        RPT1.Numbering = "1";
        RPT1.CL = 0;
    }

    void opened() {
        // Read before show_clear_entity() is called below, which depends on it. Without the
        // setting the value is 0, and an entity is then mandatory.
        use_clear_entity_ = static_cast<rt::SHORT>(
            rt::text_to_int(suite::GETCONFIG("UseClearEntityOnTRType_", "G", "G", "0")));
        // A new type starts with manual numbering, which has no counter; numbering_chosen()
        // enables the field once another kind is picked.
        if (request == suite::InsertRecord) c(kCounterLength).disable();
        show_clear_entity();
        // Kept so that announce_user_removal() can tell on OK whether the entity was changed.
        opened_entity_ = RPT1.EntityID.str();
        rt::SHORT code = RPT1.TransCode;
        // The transaction code decides which options show. Code 3 shows order, project and tax
        // calculation but no system flag; code 14 shows the flag and none of the others.
        // trans_code_chosen() applies the same choice for the codes the list offers, so keep both
        // in step.
        c(kUseOrder).hide(!(code == 1 || code == 3));
        opened_system_ = RPT1.System_;
        c(kUseProject).hide(!(code == 3 || code == 4));
        c(kSystem).hide(!(code == 13 || code == 14 || code == 34));
        if (request == suite::ChangeRecord) {
            c(kCounterLength).disable(rt::clip(RPT1.Numbering.view()) == "1");
            // User rows and document headers refer to the type by this code, so it is fixed once
            // the type is stored.
            c(kType).disable();
        }
        if (request == suite::InsertRecord) {
            // User rows carry the type's code, and a new type has no stored row yet for them to
            // belong to. Users can be added after the type has been saved and reopened.
            c(kUsersTab).disable();
        } else {
            c(kUsersTab).enable();
            c(kTransCode).disable();
        }
        c(kTaxCalcPrompt).hide(code < 1 || code > 4);
        c(kTaxCalc).hide(code < 1 || code > 4);
        if (request == suite::ChangeRecord) {
            // Once documents of the type exist, their default rates stay.
            auto used = answers_one(
                "SELECT CASE WHEN EXISTS (SELECT 1 FROM DBA.RPTransHdr WHERE TrType = ?) THEN 1 ELSE 0 END",
                {text(RPT1.TrType.view())});
            if (!used) rt::message(af::FILEERROR(), "File Error", rt::Icon::Hand);
            // When the query fails, the message above is shown and the rates stay open for change.
            c(kRateGroup).disable(used && *used);
        }
        app_set_str_ = "";
        if (find_approval_set(RPT1.AppSetID.view())) app_set_str_ = QZA.Description;
        // Limits the list to this type's users. Setting it once is enough: the code cannot be
        // edited on a change, and on an insert the tab is disabled.
        users_.SETGLOBALFILTER("RPU.\"TRTYPE\" = " + db::quote(RPT1.TrType.view()));
    }

    void show_clear_entity() {
        // The button needs the setting to be exactly 1, while entity_given() asks for an entity
        // only when it is 0. A setting of 2 would thus accept a blank entity without offering the
        // button.
        c(kClearEntity).hide(!(use_clear_entity_ == 1 && !RPT1.EntityID.trimmed().empty()));
    }

    // Overwrites the QZA buffer. Callers read QZA.Description or QZA.Active_ straight afterwards,
    // and only when the result is true.
    static bool find_approval_set(std::string_view code) {
        QZA.AppSetID = rt::clip(code);
        return QZAPPROVALSET.fetch("KEY1");
    }

    // ---- checks ----

    Check counter_length_fits() {
        // Manual numbering uses no counter, so there is no limit to hold the length against. For
        // the other kinds the limit depends on both the type code and the numbering: with a limit
        // of 6, a length of 6 passes and 7 is refused.
        if (rt::clip(RPT1.Numbering.view()) == "1") return Check::ok();
        int longest = longest_counter(RPT1.TrType.view(), RPT1.Numbering.view());
        if (RPT1.CL > longest)
            return Check::refuse("Maximum Counter Length = " + std::to_string(longest), "Warning",
                                 kCounterLength, rt::Icon::Hand);
        return Check::ok();
    }

    Check code_unused() {
        // Only a new type can bring in a new code, since the field is disabled on a change.
        if (request != suite::InsertRecord) return Check::ok();
        for (const char* sql : kOtherTypeTables) {
            auto used = answers_one(sql, {text(RPT1.TrType.view())});
            // An empty result means the query failed, which is different from a result of false,
            // meaning no match. After a failure the error is shown and the search goes on with the
            // next table.
            if (!used) {
                rt::stop(af::FILEERROR());
                continue;
            }
            if (*used)
                return Check::refuse("Please change type, type already used on other Transaction Type",
                                     "Information", kType, rt::Icon::Information);
        }
        return Check::ok();
    }

    Check entity_given() {
        if (use_clear_entity_ == 0 && RPT1.EntityID.trimmed().empty()) return Check::back_to(kEntity);
        return Check::ok();
    }

    Check approval_set_usable() {
        // Blank, unknown and inactive sets are treated alike, so a type is saved only with an
        // active approval set. The order of the tests matters: Active_ is meaningful only after
        // the lookup has filled QZA.
        if (RPT1.AppSetID.trimmed().empty() || !find_approval_set(RPT1.AppSetID.view()) || QZA.Active_ != 1) {
            RPT1.AppSetID = "";
            window().display();
            return Check::back_to(kAppSet);
        }
        return Check::ok();
    }

    // The users are checked against the type's entity and site on every change.
    bool removes_users() const {
        // A new type has no users to remove. A blank entity allowed by the setting leaves the
        // users alone, as there is no entity to check them against.
        return request == suite::ChangeRecord && (use_clear_entity_ == 0 || !RPT1.EntityID.trimmed().empty());
    }

    Check announce_user_removal() {
        // The notice appears only if the entity differs from the one at opening, although
        // remove_users() also runs when it is unchanged. The user gets no choice here; to keep the
        // users he must cancel the form or restore the entity.
        if (!removes_users() || RPT1.EntityID == opened_entity_) return Check::ok();
        auto has_users = answers_one(
            "SELECT CASE WHEN EXISTS (SELECT 1 FROM DBA.RPTRTypeUsers WHERE TrType = ?) THEN 1 ELSE 0 END",
            {text(RPT1.TrType.view())});
        if (has_users && *has_users)
            rt::message(
                "Changing entity ID will delete users who have no access to the new entity from this "
                "transaction type",
                "Information", rt::Icon::Information);
        return Check::ok();
    }

    // In the write's transaction: a save that fails leaves the users as they were.
    Check remove_users() {
        if (!removes_users()) return Check::ok();
        std::string error;
        // The error text is filled in by the call and passed on in the refusal, so the reason for
        // a failed removal reaches the user.
        if (!remove_users_without_access(RPT1.TrType.view(), RPT1.EntityID.view(), RPT1.SiteID.view(),
                                         &error))
            return Check::refuse(error, "File Error", {}, rt::Icon::Hand);
        return Check::ok();
    }

    Check system_flag_kept() {
        // Only switching off a flag that was on at opening needs the query. A new type is primed
        // with System_ 0 and so never gets that far.
        if (in_accept_all() || opened_system_ != 1 || RPT1.System_ != 0) return Check::ok();
        auto listed =
            answers_one("SELECT 1 FROM DBA.CAContraAccList WHERE AR_TypeID = ?", {text(RPT1.TrType.view())});
        if (!listed) rt::message(af::FILEERROR(), "File Error", rt::Icon::Hand);
        if (listed && *listed) {
            // The flag is put back before the refusal, so that the buffer and the screen agree
            // again. If the query itself failed, the error has been shown and the change stands.
            RPT1.System_ = 1;
            window().display();
            return Check::refuse(
                "Cannot change system flag, because Type ID has been use in Contra AccountList", "Warning",
                kSystem, rt::Icon::Hand);
        }
        return Check::ok();
    }

    // ---- follow-ups ----

    void numbering_chosen() {
        if (rt::clip(RPT1.Numbering.view()) == "1") {
            // The length is lost on a switch to manual: going from periodic with length 5 to
            // manual and back leaves 0, and the length must be entered again.
            RPT1.CL = 0;
            c(kCounterLength).disable();
        } else {
            c(kCounterLength).enable();
        }
        window().display();
    }

    void trans_code_chosen() {
        switch (RPT1.TransCode) {
            case 3:
            case 4:
                // Code 3 gives "D" and code 4 gives "C"; in the group below, 13 gives "D" while 14
                // and 34 give "C". The user sees no field for DC, so it has to be set with every
                // change of code.
                RPT1.DC = RPT1.TransCode == 3 ? "D" : "C";
                RPT1.RP_ = 1;
                // The system flag is hidden for these codes, so a value ticked earlier under code
                // 13, 14 or 34 must not linger unseen.
                RPT1.System_ = 0;
                c(kUseOrder).hide(RPT1.TransCode != 3);
                c(kTaxCalcPrompt).unhide();
                c(kTaxCalc).unhide();
                c(kUseProject).unhide();
                c(kSystem).hide();
                break;
            case 14:
            case 34:
            case 13:
                RPT1.DC = RPT1.TransCode == 13 ? "D" : "C";
                RPT1.RP_ = 1;
                c(kUseOrder).hide();
                c(kTaxCalcPrompt).hide();
                c(kTaxCalc).hide();
                c(kUseProject).hide();
                c(kSystem).unhide();
                if (RPT1.TransCode != 14) c(kSystem).enable();
                break;
            default:
                break;
        }
        window().display();
    }

    Check approval_set_typed() {
        rt::Control& entry = c(kAppSet);
        if (!in_accept_all()) {
            // When the user leaves the field, an unknown code is simply cleared. The entry is not
            // marked as required, so the blank then passes the next test without opening the
            // picker; approval_set_usable() asks for a set on OK.
            if (find_approval_set(RPT1.AppSetID.view())) {
                app_set_str_ = QZA.Description;
            } else {
                RPT1.AppSetID = "";
                app_set_str_ = "";
            }
        }
        // During the accept-all pass nothing was cleared above, so an unknown code reaches this
        // point and opens the picker. Cancelling sends the user back to the field, and a pick is
        // taken over from the QZA buffer.
        if (!(RPT1.AppSetID.trimmed().empty() && !entry.required()) &&
            !find_approval_set(RPT1.AppSetID.view())) {
            if (RUN(kApprovalSetPicker, suite::SelectRecord) != suite::RequestCompleted)
                return Check::back_to(kAppSet);
            RPT1.AppSetID = QZA.AppSetID;
            app_set_str_ = QZA.Description;
        }
        RESET(0);
        return Check::ok();
    }

    Check approval_set_lookup() {
        UPDATE();
        // The description follows the code once the pick is in.
        if (!in_accept_all()) window().post(rt::event::Accepted, number_of(kAppSet));
        QZA.AppSetID = RPT1.AppSetID;
        // A cancelled pick leaves the code as it was.
        if (RUN(kApprovalSetPicker, suite::SelectRecord) == suite::RequestCompleted)
            RPT1.AppSetID = QZA.AppSetID;
        RESET(1);
        return Check::ok();
    }

    Check clear_entity() {
        if (rt::message("Clear Entity ID?", "Question", rt::Icon::Question,
                        rt::Button::Yes | rt::Button::No) == rt::Button::Yes) {
            // A blank entity gets past entity_given() because this button shows only with a
            // setting of 1. For the same reason removes_users() is then false, and the type keeps
            // its users on saving.
            RPT1.EntityID = "";
            c(kClearEntity).hide();
            RESET(1);
        }
        return Check::ok();
    }

    af::FileDropClass entity_, rate_, rate_tax_;
    suite::VXMSQL1 users_;
    rt::SHORT use_clear_entity_ = 0;
    // State at opening, compared with the buffer later: the entity decides whether to announce the
    // removal of users, the system flag whether switching it off must be checked.
    std::string opened_entity_;
    rt::SHORT opened_system_ = 0;
    // Bound to the display control by address in the constructor; holds the 40 characters of
    // "@s40" and a terminator.
    rt::CSTRING<41> app_set_str_;
};

}  // namespace

// For anything but an insert the type to work on must already be the current RPTRTYPE record, as
// the form reads its values from the RPT1 buffer when it opens.
void fRPTRType() {
    TypeForm form;
    form.run();
}

}  // namespace debko
