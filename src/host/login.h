// login.h: the login context a browser session sets after its user has
// chosen site, entity and period, as the host sets the suite's login globals
// (Glo:CurrentLogin, GLO:LOGIN, Glo:CurrentUserGroup, the ranges, GLO:CCY1,
// GLO:CCY2, GLO:DATE ...). One context per session, installed on each of the
// session's threads; install_on_thread is the one place that hands it to the
// suite's globals.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "runtime/types.h"

namespace suite {
class LoginContext;
}

namespace host {

struct LoginValues {
    std::string login;  // as typed at login
    std::string user_group;
    int level = 0;
    std::string site, entity;
    rt::LONG period = 0;
    std::string site1, site2, entity1, entity2;
    std::string ccy1, ccy2;
    rt::LONG date = 0;  // GLO:DATE, today when the context was chosen
    // Where prints of this session's threads go (path of a finished PDF, title).
    std::function<void(const std::string& path, const std::string& title)> offer_pdf;
    // The suite's globals of this login (Glo:CurrentLogin ...), made by make_suite_context.
    std::shared_ptr<suite::LoginContext> suite_context;
    // Who holds the rows this session's forms write as they open ("<host>:<session>").
    std::string row_holder;
};

// Makes the suite's login context for the values: the login globals set, the
// AR settings globals loaded as the AR default settings window loads them,
// Glo:ARMustAllocatePmt from "AR_MustAllocate" and Glo:BatchID from
// "AR_DefaultBatchID". Runs on the calling thread's database connection.
std::shared_ptr<suite::LoginContext> make_suite_context(const LoginValues& values);

// Makes ctx the calling thread's login context (null removes it), the
// suite's globals included.
void install_on_thread(std::shared_ptr<const LoginValues> ctx);
// The calling thread's login context, null outside a session.
std::shared_ptr<const LoginValues> current_login();

// Hands a finished PDF of the calling thread's session to its browser: the
// report engine calls it for every print and preview. False when the thread
// belongs to no session (the file is left where it is).
bool offer_pdf(const std::string& path, const std::string& title);

}  // namespace host
