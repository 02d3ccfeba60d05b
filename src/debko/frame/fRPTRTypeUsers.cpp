// fRPTRTypeUsers.cpp: the form of one login allowed to use an AR transaction type.
// Opened by the users list of fRPTRType; works on the current RPTRTYPE record.
// Writes one RPTRTYPEUSERS row of that type.
#include <string>
#include <vector>

#include "appframe/errors.h"
#include "debko/dict/tables.h"
#include "debko/frame/trtypes.h"
#include "runtime/message.h"
#include "runtime/numtext.h"
#include "runtime/strings.h"
#include "suite/config.h"
#include "suite/form_procedure.h"
#include "suite/request.h"
#include "suite/rights.h"
#include "suite/sqltext.h"

namespace debko {

namespace {

using suite::Check;

constexpr const char* kLogin = "?RPU:LoginID";
constexpr const char* kFullName = "?LOC:FullName";

const rt::WindowDef kWindow{
    .label = "P1$FORMWINDOW",
    .caption = "Update Records...",
    .controls = {rt::prompt("Login ID:", "?RPU:LoginID:Prompt"),
                 rt::drop_list(kLogin, "48L(2)|M~LoginID~@s12@").req(), rt::string(kFullName, "@s40"),
                 rt::button("?OK", "OK"), rt::button("?Cancel", "Cancel"), rt::string("?Message", "@S40")}};

const suite::FormWindow kForm{.window = &kWindow,
                              .table = &RPTRTYPEUSERS,
                              .tables = {&DUMMYTOTALS, &RPTRTYPE},
                              .history = {kLogin},
                              .message_control = "?Message",
                              .lower_case_will_be = true};

class UsersForm : public suite::FormProcedure {
  public:
    UsersForm() : FormProcedure(kForm, "fRPTRTypeUsers") {
        // The window holds the address of full_name_, so the member has to live as long as the
        // window is in use; show_full_name calls display() after writing it to bring the new text
        // to the screen.
        window().bind(kFullName, &full_name_);
        on_open([this](FormProcedure&) { opened(); });
        on_accepted(
            kLogin, [this] { return login_accepted(); }, af::Phase::After, af::InPass::Yes);
    }

  private:
    // Fills users_ before anything else, because both logins_for_type and show_full_name work from
    // that list.
    void opened() {
        // The setting falls back to "0". A value of 1 makes logins_for_type skip the entity test,
        // so that site access alone decides who is listed.
        auto clear_entity = static_cast<rt::SHORT>(
            rt::text_to_int(suite::GETCONFIG("UseClearEntityOnTRType_", "G", "G", "0")));
        users_ = suite::rights::users_ex();
        std::string error;
        auto logins = logins_for_type(users_, RPT1.SiteID.view(), RPT1.EntityID.view(), clear_entity, &error);
        // No value means a query failed, which differs from an empty list. The error is shown and
        // an empty list put in its place, so the loop below has something to read and the form
        // still opens, with no logins to choose.
        if (!logins) {
            rt::stop(error);
            logins.emplace();
        }
        std::vector<rt::Choice> choices;
        for (const auto& l : *logins) choices.push_back({l, l});
        window()[kLogin].set_choices(std::move(choices));
        // Only a change starts with a login already in the record; for other requests the name
        // waits until login_accepted runs.
        if (request == suite::ChangeRecord) show_full_name();
    }

    // Blanks the name first, so a login that matches no user shows nothing instead of the previous
    // user's name. Both sides are trimmed, so padding does not prevent a match, and the first
    // match ends the search.
    void show_full_name() {
        full_name_ = "";
        for (const auto& u : users_)
            if (u.Login.trimmed() == RPU.LoginID.trimmed()) {
                full_name_ = u.FirstName.str() + " " + u.LastName.str();
                break;
            }
        window().display();
    }

    Check login_accepted() {
        show_full_name();
        // The row always belongs to the type being edited.
        RPU.TrType = RPT1.TrType;
        return Check::ok();
    }

    // Read once at opening and reused for each name lookup. It also keeps users with Flag -1, whom
    // logins_for_type leaves out of the choices, so an existing row for such a login still shows
    // its name.
    std::vector<suite::rights::UsersExRow> users_;
    rt::CSTRING<40> full_name_;
};

}  // namespace

void fRPTRTypeUsers() {
    UsersForm form;
    form.run();
}

}  // namespace debko
