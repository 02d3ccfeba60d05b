// login.cpp: the per-thread login context of a session (see login.h).
#include "host/login.h"

#include "runtime/thread.h"

namespace host {

namespace {
rt::ThreadSlot<std::shared_ptr<const LoginValues>> t_login;
}  // namespace

void install_on_thread(std::shared_ptr<const LoginValues> ctx) { *t_login = std::move(ctx); }

std::shared_ptr<const LoginValues> current_login() { return *t_login; }

bool offer_pdf(const std::string& path, const std::string& title) {
    auto ctx = current_login();
    if (!ctx || !ctx->offer_pdf) return false;
    ctx->offer_pdf(path, title);
    return true;
}

}  // namespace host
