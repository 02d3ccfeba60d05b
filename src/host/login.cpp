// login.cpp: the per-thread login context of a session (see login.h).
#include "host/login.h"

#include <map>
#include <mutex>

#include "runtime/numtext.h"
#include "runtime/thread.h"
#include "suite/config.h"
#include "suite/globals.h"

namespace host {

namespace {
rt::ThreadSlot<std::shared_ptr<const LoginValues>> t_login;

// Threads that module code starts carry the suite's context, not the host's
// slot: they find their session's values through it.
std::mutex g_mutex;
std::map<const suite::LoginContext*, std::weak_ptr<const LoginValues>> g_by_context;
}  // namespace

void install_on_thread(std::shared_ptr<const LoginValues> ctx) {
    suite::install_login_context(ctx ? ctx->suite_context : nullptr);
    if (ctx && ctx->suite_context) {
        std::lock_guard lock(g_mutex);
        std::erase_if(g_by_context, [](const auto& kv) { return kv.second.expired(); });
        g_by_context[ctx->suite_context.get()] = ctx;
    }
    *t_login = std::move(ctx);
}

std::shared_ptr<suite::LoginContext> make_suite_context(const LoginValues& v) {
    auto ctx = suite::new_login_context();
    ctx->CurrentLogin = v.login;
    ctx->LOGIN = v.login;
    ctx->CurrentUserGroup = v.user_group;
    ctx->CurrentSiteID = v.site;
    ctx->CurrentEntityID = v.entity;
    ctx->CurrentPeriod = v.period;
    ctx->SiteID1 = v.site1;
    ctx->SiteID2 = v.site2;
    ctx->Entity1 = v.entity1;
    ctx->Entity2 = v.entity2;
    ctx->CCY1 = v.ccy1;
    ctx->CCY2 = v.ccy2;
    ctx->DATE = v.date;
    suite::LoginContextScope scope(ctx);
    suite::load_ar_settings(suite::ArSettingsWindow::SetDefault);
    Glo::ARMustAllocatePmt() =
        static_cast<rt::SHORT>(rt::text_to_int(suite::GETCONFIG("AR_MustAllocate", "G", "G", "0")));
    // The allocation forms test that this batch exists, whoever opens them.
    Glo::BatchID() = suite::GETCONFIG("AR_DefaultBatchID", "G", "G", "");
    return ctx;
}

std::shared_ptr<const LoginValues> current_login() {
    if (auto v = *t_login) return v;
    auto sc = suite::current_login_context();
    if (!sc) return nullptr;
    std::lock_guard lock(g_mutex);
    auto it = g_by_context.find(sc.get());
    return it == g_by_context.end() ? nullptr : it->second.lock();
}

bool offer_pdf(const std::string& path, const std::string& title) {
    auto ctx = current_login();
    if (!ctx || !ctx->offer_pdf) return false;
    ctx->offer_pdf(path, title);
    return true;
}

}  // namespace host
