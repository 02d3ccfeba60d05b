// globals.h: the suite's globals, declared in one place. Module code reads them
// as the procedures name them: Glo::CurrentLogin(), Glo::ARPicturePrice(),
// AR::ItemTrailerUsePL(), suite::AppNumQueue(), suite::GLOBALREQUEST().
//
// Most globals belong to a login context: one per logged-in session, shared by
// that session's threads, so two users of one host never see each other's
// values. The host makes a context at login and installs it on each of the
// session's threads; a thread without one uses the process's default context
// (tests, start-up). Context values are read and written under the context's
// lock (each access locks; hold Glo::Lock to read several consistently).
// A few globals are kept per thread (the request globals, the allocation
// discrepancy, the advance list's period) and are plain references.
//
// Secrets (GLO:PWD) come from settings and have no binding, no text form and
// no name the expression evaluator may read.
#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <vector>

#include "runtime/binding.h"
#include "runtime/decimal.h"
#include "runtime/strings.h"
#include "runtime/types.h"
#include "runtime/value.h"
#include "suite/inimgr2.h"
#include "suite/request.h"

namespace suite {

template <class T>
class Guarded;

namespace detail {
template <class T>
struct is_guarded : std::false_type {};
template <class T>
struct is_guarded<Guarded<T>> : std::true_type {};
template <class T>
inline constexpr bool is_guarded_v = is_guarded<std::remove_cvref_t<T>>::value;
}  // namespace detail

// A value of a login context; every read and write takes the context's lock.
template <class T>
class Guarded {
  public:
    using value_type = T;

    explicit Guarded(std::recursive_mutex& mutex) : mutex_(&mutex) {}
    Guarded(const Guarded&) = delete;

    T get() const {
        std::lock_guard lock(*mutex_);
        return value_;
    }
    operator T() const { return get(); }

    template <class U>
    requires(!detail::is_guarded_v<U> && std::is_assignable_v<T&, const U&>) Guarded& operator=(const U& v) {
        std::lock_guard lock(*mutex_);
        value_ = v;
        return *this;
    }
    // Glo::RPTRTYPE() = Glo::DefaultJournalType(): a copy of the value.
    template <class U>
    requires std::is_assignable_v<T&, const U&> Guarded& operator=(const Guarded<U>& other) {
        U v = other.get();
        return *this = v;
    }
    Guarded& operator=(const Guarded& other) {
        if (&other != this) {
            T v = other.get();
            *this = v;
        }
        return *this;
    }

    // Read-modify-write in one lock: Glo::TaxLogSession().with([](auto& v) { ++v; }).
    template <class F>
    decltype(auto) with(F&& f) {
        std::lock_guard lock(*mutex_);
        return std::forward<F>(f)(value_);
    }

    // Texts without their trailing blanks.
    std::string str() const requires rt::is_rt_text_v<T> { return get().str(); }

    // As the runtime's dynamic value, and stored from one with the runtime's
    // assignment rules (false and the reason when it does not fit).
    rt::Value value() const { return rt::Binding::read(get()); }
    bool set_value(const rt::Value& v, std::string* error = nullptr) {
        std::lock_guard lock(*mutex_);
        return rt::Binding::write(value_, v, error);
    }
    // A binding for a control or a name table; it reads and writes under the lock.
    rt::Binding binding() {
        return rt::Binding([this] { return value(); },
                           [this](const rt::Value& v, std::string* error) { return set_value(v, error); });
    }

    template <class U>
    requires(!detail::is_guarded_v<U>) && requires(const T& t, const U& u) { t == u; }
    friend bool operator==(const Guarded& a, const U& b) { return a.get() == b; }
    template <class U>
    requires requires(const T& t, const U& u) { t == u; }
    friend bool operator==(const Guarded& a, const Guarded<U>& b) { return a.get() == b.get(); }
    template <class U>
    requires(!detail::is_guarded_v<U>) && requires(const T& t, const U& u) { t <=> u; }
    friend auto operator<=>(const Guarded& a, const U& b) { return a.get() <=> b; }

  private:
    std::recursive_mutex* mutex_;
    T value_{};
};

// A secret of a login context: only its value can be read, never through a
// binding, a text or a stream.
template <class T>
class Secret {
  public:
    explicit Secret(std::recursive_mutex& mutex) : mutex_(&mutex) {}
    Secret(const Secret&) = delete;
    Secret& operator=(const Secret&) = delete;

    T get() const {
        std::lock_guard lock(*mutex_);
        return value_;
    }
    template <class U>
    requires std::is_assignable_v<T&, const U&> Secret& operator=(const U& v) {
        std::lock_guard lock(*mutex_);
        value_ = v;
        return *this;
    }

  private:
    std::recursive_mutex* mutex_;
    T value_{};
};

// What SETCOUNTWINDOW, SETCOUNTWINDOW3, SETCOUNTPENDAPPROVAL and
// MYACCESSECURITY were told in this context.
struct WindowActivity {
    rt::LONG windows = 0;
    rt::LONG windows3 = 0;
    rt::LONG pending_approval = 0;
    std::vector<std::string> procedures;  // opened and not yet closed, in order
};

// The globals that the original kept once per process, here once per login.
class LoginContext {
    mutable std::recursive_mutex mutex_;  // first: the members below refer to it

  public:
    LoginContext();
    LoginContext(const LoginContext&) = delete;
    LoginContext& operator=(const LoginContext&) = delete;

    std::recursive_mutex& mutex() const { return mutex_; }

    // The login, set by the host.
    Guarded<rt::STRING<12>> CurrentLogin{mutex_};
    Guarded<rt::STRING<12>> LOGIN{mutex_};
    Guarded<rt::CSTRING<21>> CurrentUserGroup{mutex_};  // compare in upper case
    Guarded<rt::CSTRING<11>> CurrentSiteID{mutex_};
    Guarded<rt::CSTRING<11>> CurrentEntityID{mutex_};
    Guarded<rt::LONG> CurrentPeriod{mutex_};
    Guarded<rt::CSTRING<11>> SiteID1{mutex_};
    Guarded<rt::CSTRING<11>> SiteID2{mutex_};
    Guarded<rt::CSTRING<11>> Entity1{mutex_};
    Guarded<rt::CSTRING<11>> Entity2{mutex_};
    Guarded<rt::STRING<3>> CCY1{mutex_};
    Guarded<rt::STRING<3>> CCY2{mutex_};
    Guarded<rt::DATE> DATE{mutex_};
    // Report connection, from settings.
    Guarded<rt::CSTRING<41>> DSN{mutex_};
    Guarded<rt::CSTRING<21>> UID{mutex_};
    Secret<rt::CSTRING<21>> PWD{mutex_};

    // AR settings.
    Guarded<rt::STRING<5>> DefaultJournalType{mutex_};
    Guarded<rt::SHORT> ARPicturePrice{mutex_};
    Guarded<rt::LONG> FromCustGroup{mutex_};
    Guarded<rt::LONG> ToCustGroup{mutex_};
    Guarded<rt::SHORT> ARCACopyAllocation{mutex_};
    Guarded<rt::BYTE> ARSiteIDLimited{mutex_};
    Guarded<rt::SHORT> ARImmediateApprove{mutex_};
    Guarded<rt::SHORT> ItemTrailerUsePL{mutex_};  // AR:ItemTrailerUsePL
    Guarded<rt::SHORT> ARUseFormSet{mutex_};
    Guarded<rt::DECIMAL<7, 4>> ARMaxOS{mutex_};
    Guarded<rt::DECIMAL<7, 4>> ARAdjValue{mutex_};
    Guarded<rt::STRING<5>> ARCrType{mutex_};
    Guarded<rt::CSTRING<101>> ARCounterAcc{mutex_};
    Guarded<rt::DECIMAL<7, 2>> DefaultTaxRate{mutex_};
    Guarded<rt::SHORT> ARMustAllocatePmt{mutex_};
    Guarded<rt::SHORT> ARMustAllocateRet{mutex_};
    Guarded<rt::SHORT> ARMustAllocateAdj{mutex_};
    Guarded<rt::CSTRING<11>> BatchID{mutex_};

    // Application and document context.
    Guarded<rt::STRING<20>> AppNameDesc{mutex_};
    Guarded<rt::LONG> AppNumQueue{mutex_};
    Guarded<rt::LONG> VCRREQUEST{mutex_};
    Guarded<rt::STRING<5>> RPTRTYPE{mutex_};
    Guarded<rt::SHORT> TRANSCODE{mutex_};
    Guarded<rt::CSTRING<11>> SITEID{mutex_};
    Guarded<rt::LONG> SYS{mutex_};
    Guarded<rt::CSTRING<3>> APP{mutex_};
    Guarded<rt::LONG> LINENO{mutex_};
    Guarded<rt::CSTRING<11>> DEFAULTPROJECTID{mutex_};
    Guarded<rt::DECIMAL<19, 4>> ROUNDINGPROTECTIONLIMIT{mutex_};
    Guarded<rt::LONG> Range1{mutex_};
    Guarded<rt::LONG> Range2{mutex_};
    Guarded<rt::SHORT> PICTUREPRICE{mutex_};
    Guarded<rt::CSTRING<11>> CUST1{mutex_};
    Guarded<rt::CSTRING<11>> CUST2{mutex_};
    Guarded<rt::LONG> TaxLogSession{mutex_};

    // The shared INI reader: the file it reads is the last one set in this context.
    IniManager INIMGR2;
    Guarded<WindowActivity> Activity{mutex_};
};

// A fresh context; it takes the library's load-time values (AppNameDesc,
// AppNumQueue) from the default context.
std::shared_ptr<LoginContext> new_login_context();
// The process's context for threads that have none installed.
LoginContext& default_login_context();

// Makes ctx the calling thread's context (null: back to the default). Also
// binds the globals' names for the thread's expression evaluator.
void install_login_context(std::shared_ptr<LoginContext> ctx);
// The calling thread's context.
LoginContext& login_context();
std::shared_ptr<LoginContext> current_login_context();  // null for the default

// Installs a context for the life of the scope, then puts back what was there.
class LoginContextScope {
  public:
    explicit LoginContextScope(std::shared_ptr<LoginContext> ctx);
    ~LoginContextScope();
    LoginContextScope(const LoginContextScope&) = delete;
    LoginContextScope& operator=(const LoginContextScope&) = delete;

  private:
    std::shared_ptr<LoginContext> previous_;
};

// Wraps the body of a thread that a procedure starts so that it runs in the
// caller's context: rt::start_thread(suite::in_this_context([] { ... })).
std::function<void()> in_this_context(std::function<void()> body);

// Binds every global that is not a secret under its name ("Glo:CurrentLogin",
// "GLO:CCY1", "AR:ItemTrailerUsePL" ...), reading the calling thread's context
// at each use. GLO:PWD is declared a secret, so no table can bind it.
void bind_globals(rt::NameTable& names);

// Per-thread globals.
rt::DECIMAL<19, 4>& DISCREPANCYALLOCATION();
rt::LONG& AdvancePeriodID();

// Library values of the login context.
inline Guarded<rt::STRING<20>>& AppNameDesc() {
    return login_context().AppNameDesc;
}
inline Guarded<rt::LONG>& AppNumQueue() {
    return login_context().AppNumQueue;
}
inline Guarded<rt::LONG>& VCRREQUEST() {
    return login_context().VCRREQUEST;
}
inline IniManager& INIMGR2() {
    return login_context().INIMGR2;
}

}  // namespace suite

// Glo:<name> of the procedures.
namespace Glo {

// Holds the calling thread's context lock, to read several values at one moment.
class Lock {
  public:
    Lock() : lock_(suite::login_context().mutex()) {}

  private:
    std::lock_guard<std::recursive_mutex> lock_;
};

#define DEBKO_GLO(Name)                     \
    inline auto& Name() {                   \
        return suite::login_context().Name; \
    }
DEBKO_GLO(CurrentLogin)
DEBKO_GLO(LOGIN)
DEBKO_GLO(CurrentUserGroup)
DEBKO_GLO(CurrentSiteID)
DEBKO_GLO(CurrentEntityID)
DEBKO_GLO(CurrentPeriod)
DEBKO_GLO(SiteID1)
DEBKO_GLO(SiteID2)
DEBKO_GLO(Entity1)
DEBKO_GLO(Entity2)
DEBKO_GLO(CCY1)
DEBKO_GLO(CCY2)
DEBKO_GLO(DATE)
DEBKO_GLO(DSN)
DEBKO_GLO(UID)
DEBKO_GLO(PWD)
DEBKO_GLO(DefaultJournalType)
DEBKO_GLO(ARPicturePrice)
DEBKO_GLO(FromCustGroup)
DEBKO_GLO(ToCustGroup)
DEBKO_GLO(ARCACopyAllocation)
DEBKO_GLO(ARSiteIDLimited)
DEBKO_GLO(ARImmediateApprove)
DEBKO_GLO(ARUseFormSet)
DEBKO_GLO(ARMaxOS)
DEBKO_GLO(ARAdjValue)
DEBKO_GLO(ARCrType)
DEBKO_GLO(ARCounterAcc)
DEBKO_GLO(DefaultTaxRate)
DEBKO_GLO(ARMustAllocatePmt)
DEBKO_GLO(ARMustAllocateRet)
DEBKO_GLO(ARMustAllocateAdj)
DEBKO_GLO(BatchID)
DEBKO_GLO(RPTRTYPE)
DEBKO_GLO(TRANSCODE)
DEBKO_GLO(SITEID)
DEBKO_GLO(SYS)
DEBKO_GLO(APP)
DEBKO_GLO(LINENO)
DEBKO_GLO(DEFAULTPROJECTID)
DEBKO_GLO(ROUNDINGPROTECTIONLIMIT)
DEBKO_GLO(Range1)
DEBKO_GLO(Range2)
DEBKO_GLO(PICTUREPRICE)
DEBKO_GLO(CUST1)
DEBKO_GLO(CUST2)
DEBKO_GLO(TaxLogSession)
#undef DEBKO_GLO

// Kept per thread.
inline rt::DECIMAL<19, 4>& DISCREPANCYALLOCATION() {
    return suite::DISCREPANCYALLOCATION();
}
inline rt::LONG& AdvancePeriodID() {
    return suite::AdvancePeriodID();
}

}  // namespace Glo

// AR:<name> of the procedures.
namespace AR {
inline auto& ItemTrailerUsePL() {
    return suite::login_context().ItemTrailerUsePL;
}
}  // namespace AR
