// fWAPUser.cpp: the mobile login of a sales representative ("Update the user
// WAP file"): its names and a password kept as the text DBA.WAPEncrypt gives
// under the key setting. "&OK" adds the login, "&Override" rewrites the one
// the representative has. The password and the key are never shown, logged
// or written into statement text; they travel as bound values.
// Opened by "Create WAP User" of TARSalesDirector on the representative in ARS5.
// Writes WAPUser.
#include <string>

#include "appframe/errors.h"
#include "debko/dict/procedures.h"
#include "debko/dict/route_calls.h"
#include "debko/dict/salesorg.h"
#include "runtime/message.h"
#include "suite/config.h"
#include "suite/form_procedure.h"
#include "suite/sqltext.h"

namespace debko {

namespace {

using suite::Check;

constexpr const char* kUser = "?Loc:UserID";
constexpr const char* kFirst = "?Loc:FirstName";
constexpr const char* kLast = "?Loc:LastName";
constexpr const char* kPassword = "?Loc:Password";
constexpr const char* kConfirm = "?Loc:ConfirmPassword";
constexpr const char* kNew = "&OK";
constexpr const char* kOverride = "&Override";

const rt::WindowDef kWindow{
    .label = "P1$FORMWINDOW",
    .caption = "Update the user WAP file",
    .controls = {
        rt::sheet("?CurrentTab",
                  {rt::tab("User WAP",
                           {rt::prompt("User ID:", "?Loc:UserID:Prompt"),
                            rt::entry(kUser, "@s10").readonly().skip(),
                            rt::prompt("First Name:", "?Loc:FirstName:Prompt"), rt::entry(kFirst, "@s25"),
                            rt::prompt("Last Name:", "?Loc:LastName:Prompt"), rt::entry(kLast, "@s25"),
                            rt::prompt("Password:", "?Loc:Password:Prompt"), rt::entry(kPassword, "@s255"),
                            rt::prompt("Confirm Password:", "?Loc:ConfirmPassword:Prompt"),
                            rt::entry(kConfirm, "@s255")})}),
        rt::button("?OK", kNew), rt::button("?Cancel", "Cancel")}};

const suite::FormWindow kForm{.window = &kWindow, .tables = {&DUMMYTOTALS}, .history_key = rt::key::CtrlH};

// The key the stored passwords were made under.
std::string key_text() {
    return suite::GETCONFIG("WAP_EncryptKey", "G", "G", "kqz947");
}

void file_error() {
    rt::message(af::FILEERROR().empty() ? af::ERROR_TEXT() : af::FILEERROR(), "File Error", rt::Icon::Hand);
}

class WapUserForm : public suite::FormProcedure {
  public:
    WapUserForm() : FormProcedure(kForm, "fWAPUser") {
        window().bind(kUser, &user_);
        window().bind(kFirst, &first_);
        window().bind(kLast, &last_);
        window().bind(kPassword, rt::Binding::secret(&password_));
        window().bind(kConfirm, rt::Binding::secret(&confirm_));
        on_open([this](FormProcedure&) { opened(); });
        on_ok([this] { return filled(); });
        before_write([this] { return store(); });
    }
    ~WapUserForm() override {
        password_ = "";
        confirm_ = "";
    }

  private:
    void opened() {
        user_ = ARS5.SalesRepID.str();
        first_ = ARS5.Name_.str();
        suite::SqlReply q({"TextResult", "ShortResult"});
        // A stored login counts whatever its names hold.
        if (!q.send("SELECT FirstName, LastName, UserID FROM DBA.WAPUser WHERE UserID = ?",
                    {rt::Value::from_text(user_.str())})) {
            file_error();
        } else if (q.next()) {
            exists_ = true;
            first_ = DUM.TextResult.str();
            last_ = DUM.ShortResult.str();
        }
        window()["?OK"].set_text(exists_ ? kOverride : kNew);
        window().display();
    }

    Check filled() {
        if (user_.str().empty()) return Check::back_to(kUser);
        if (first_.str().empty()) return Check::back_to(kFirst);
        if (last_.str().empty()) return Check::back_to(kLast);
        if (password_.str().empty()) return Check::back_to(kPassword);
        // Compared and kept as typed, trailing blanks too.
        if (confirm_.view() != password_.view()) return Check::back_to(kConfirm);
        return Check::ok();
    }

    Check store() {
        suite::SqlReply enc({"TextResult"});
        if (!enc.call("DBA.WAPEncrypt", {rt::Value::from_text(std::string(password_.view())),
                                         rt::Value::from_text(key_text())}) ||
            !enc.next()) {
            file_error();
            return Check::back_to(kPassword);
        }
        std::string stored = DUM.TextResult.str();
        DUM.TextResult = "";
        suite::SqlReply w;
        bool ok =
            exists_
                ? w.send("UPDATE DBA.WAPUser SET FirstName = ?, LastName = ?, Password = ? WHERE UserID = ?",
                         {rt::Value::from_text(first_.str()), rt::Value::from_text(last_.str()),
                          rt::Value::from_text(stored), rt::Value::from_text(user_.str())})
                : w.send(
                      "INSERT INTO DBA.WAPUser (UserID, FirstName, LastName, Password, Administrator) "
                      "VALUES (?, ?, ?, ?, 0)",
                      {rt::Value::from_text(user_.str()), rt::Value::from_text(first_.str()),
                       rt::Value::from_text(last_.str()), rt::Value::from_text(stored)});
        if (!ok) {
            file_error();
            return Check::back_to(kFirst);
        }
        return Check::ok();
    }

    rt::CSTRING<11> user_;
    rt::CSTRING<26> first_, last_;
    rt::CSTRING<256> password_, confirm_;
    bool exists_ = false;
};

}  // namespace

void fWAPUser() {
    WapUserForm form;
    form.run();
}

}  // namespace debko
