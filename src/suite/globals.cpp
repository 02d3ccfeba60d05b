// globals.cpp: the login contexts, their installation per thread, the
// per-thread globals and the names the expression evaluator reads (see globals.h).
#include "suite/globals.h"

#include <utility>

#include "runtime/thread.h"
#include "runtime/window.h"

namespace suite {

namespace {

// Decides which login context the calling thread works in and makes the globals readable by name.
// A per-thread slot holds the installed context or null, and login_context() turns that into a
// reference, falling back to the process default. Installing a context also binds the names in the
// thread's table. Those bindings look up the context or per-thread value at each use, so a scope
// that ends can put the old pointer back without binding again.
struct ThreadGlobals {
    std::shared_ptr<LoginContext> context;  // null: the default context
    rt::DECIMAL<19, 4> discrepancy_allocation;
    rt::LONG advance_period_id = 0;
};

const rt::ThreadSlot<ThreadGlobals> t_globals;

void declare_secrets() {
    // The initialiser of a function-local static runs once even when threads arrive together. The
    // context's constructor and bind_globals both call this, so the name is declared before a
    // table is filled.
    static const bool once = [] {
        rt::declare_secret("GLO:PWD");
        return true;
    }();
    (void)once;
}

// A binding that finds the calling thread's context each time it is used, so a
// name table bound once keeps working when the thread's context changes.
template <auto Member>
rt::Binding live() {
    return rt::Binding(
        [] { return (login_context().*Member).value(); },
        [](const rt::Value& v, std::string* error) { return (login_context().*Member).set_value(v, error); });
}

template <class T, T& (*Get)()>
rt::Binding per_thread() {
    // Get is called inside the lambdas, not while the binding is made, so the value is that of the
    // thread using the name.
    return rt::Binding(
        [] { return rt::Binding::read(Get()); },
        [](const rt::Value& v, std::string* error) { return rt::Binding::write(Get(), v, error); });
}

struct Name {
    const char* name;
    rt::Binding (*binding)();
};

using C = LoginContext;
// A context value can be used by name only if it has a row here. PWD could not get one through
// live<>, since Secret has no value() or set_value().
const Name kNames[] = {
    {"Glo:CurrentLogin", &live<&C::CurrentLogin>},
    {"GLO:LOGIN", &live<&C::LOGIN>},
    {"Glo:CurrentUserGroup", &live<&C::CurrentUserGroup>},
    {"Glo:CurrentSiteID", &live<&C::CurrentSiteID>},
    {"Glo:CurrentEntityID", &live<&C::CurrentEntityID>},
    {"Glo:CurrentPeriod", &live<&C::CurrentPeriod>},
    {"Glo:SiteID1", &live<&C::SiteID1>},
    {"Glo:SiteID2", &live<&C::SiteID2>},
    {"Glo:Entity1", &live<&C::Entity1>},
    {"Glo:Entity2", &live<&C::Entity2>},
    {"GLO:CCY1", &live<&C::CCY1>},
    {"GLO:CCY2", &live<&C::CCY2>},
    {"GLO:DATE", &live<&C::DATE>},
    {"GLO:DSN", &live<&C::DSN>},
    {"GLO:UID", &live<&C::UID>},
    {"Glo:DefaultJournalType", &live<&C::DefaultJournalType>},
    {"Glo:ARPicturePrice", &live<&C::ARPicturePrice>},
    {"Glo:FromCustGroup", &live<&C::FromCustGroup>},
    {"Glo:ToCustGroup", &live<&C::ToCustGroup>},
    {"Glo:ARCACopyAllocation", &live<&C::ARCACopyAllocation>},
    {"Glo:ARSiteIDLimited", &live<&C::ARSiteIDLimited>},
    {"Glo:ARImmediateApprove", &live<&C::ARImmediateApprove>},
    {"AR:ItemTrailerUsePL", &live<&C::ItemTrailerUsePL>},
    {"Glo:ARUseFormSet", &live<&C::ARUseFormSet>},
    {"Glo:ARMaxOS", &live<&C::ARMaxOS>},
    {"Glo:ARAdjValue", &live<&C::ARAdjValue>},
    {"Glo:ARCrType", &live<&C::ARCrType>},
    {"Glo:ARCounterAcc", &live<&C::ARCounterAcc>},
    {"Glo:DefaultTaxRate", &live<&C::DefaultTaxRate>},
    {"Glo:ARMustAllocatePmt", &live<&C::ARMustAllocatePmt>},
    {"Glo:ARMustAllocateRet", &live<&C::ARMustAllocateRet>},
    {"Glo:ARMustAllocateAdj", &live<&C::ARMustAllocateAdj>},
    {"Glo:BatchID", &live<&C::BatchID>},
    {"AppNameDesc", &live<&C::AppNameDesc>},
    {"AppNumQueue", &live<&C::AppNumQueue>},
    {"VCRREQUEST", &live<&C::VCRREQUEST>},
    {"GLO:RPTRTYPE", &live<&C::RPTRTYPE>},
    {"GLO:TRANSCODE", &live<&C::TRANSCODE>},
    {"GLO:SITEID", &live<&C::SITEID>},
    {"GLO:SYS", &live<&C::SYS>},
    {"GLO:APP", &live<&C::APP>},
    {"GLO:LINENO", &live<&C::LINENO>},
    {"GLO:DEFAULTPROJECTID", &live<&C::DEFAULTPROJECTID>},
    {"GLO:ROUNDINGPROTECTIONLIMIT", &live<&C::ROUNDINGPROTECTIONLIMIT>},
    {"Glo:Range1", &live<&C::Range1>},
    {"Glo:Range2", &live<&C::Range2>},
    {"GLO:PICTUREPRICE", &live<&C::PICTUREPRICE>},
    {"GLO:CUST1", &live<&C::CUST1>},
    {"GLO:CUST2", &live<&C::CUST2>},
    {"Glo:TaxLogSession", &live<&C::TaxLogSession>},
    {"GLOBALREQUEST", &per_thread<rt::BYTE, &GLOBALREQUEST>},
    {"GLOBALRESPONSE", &per_thread<rt::BYTE, &GLOBALRESPONSE>},
    {"GLO:DISCREPANCYALLOCATION", &per_thread<rt::DECIMAL<19, 4>, &DISCREPANCYALLOCATION>},
    {"Glo:AdvancePeriodID", &per_thread<rt::LONG, &AdvancePeriodID>},
};

}  // namespace

LoginContext::LoginContext() {
    declare_secrets();
}

LoginContext& default_login_context() {
    // Built on first use, so it does not depend on the initialisation order of other static
    // objects.
    static LoginContext ctx;
    return ctx;
}

std::shared_ptr<LoginContext> new_login_context() {
    auto ctx = std::make_shared<LoginContext>();
    LoginContext& from = default_login_context();
    // Guarded's assignment copies the value out under the source's lock, then stores it under the
    // target's, so the two locks are not held together.
    ctx->AppNameDesc = from.AppNameDesc;
    ctx->AppNumQueue = from.AppNumQueue;
    return ctx;
}

void install_login_context(std::shared_ptr<LoginContext> ctx) {
    t_globals->context = std::move(ctx);
    bind_globals(rt::thread_names());
}

LoginContext& login_context() {
    auto& ctx = t_globals->context;
    // The reference does not keep the context alive: after another install on this thread it stays
    // valid only while some other owner holds the context.
    return ctx ? *ctx : default_login_context();
}

std::shared_ptr<LoginContext> current_login_context() {
    return t_globals->context;
}

// The old context must be read here, before the body replaces it.
LoginContextScope::LoginContextScope(std::shared_ptr<LoginContext> ctx) : previous_(current_login_context()) {
    install_login_context(std::move(ctx));
}

LoginContextScope::~LoginContextScope() {
    // The slot is per thread, so a scope must end on the thread that opened it, and nested scopes
    // in reverse order.
    t_globals->context = std::move(previous_);
}

std::function<void()> in_this_context(std::function<void()> body) {
    // The context is taken when the body is wrapped, on the caller's thread, and the shared
    // pointer keeps it alive as long as the closure. A null is carried too and puts the body in
    // the default context.
    return [ctx = current_login_context(), body = std::move(body)] {
        LoginContextScope scope(ctx);
        body();
    };
}

void bind_globals(rt::NameTable& names) {
    declare_secrets();
    for (const Name& n : kNames) names.bind(n.name, n.binding());
}

rt::DECIMAL<19, 4>& DISCREPANCYALLOCATION() {
    return t_globals->discrepancy_allocation;
}
rt::LONG& AdvancePeriodID() {
    return t_globals->advance_period_id;
}

}  // namespace suite
