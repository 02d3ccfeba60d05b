// rights_audit.cpp: the window counters and the open-procedure record of a
// login context (see rights_audit.h).
#include "suite/rights_audit.h"

#include <algorithm>
#include <string>

#include "runtime/strings.h"
#include "suite/globals.h"

namespace suite {

namespace {
// Counts open windows and records open procedures in the login context, each call changing the
// activity and taking its result inside one Activity.with call; the three counter calls differ
// only in the member pointer they hand over.
rt::LONG count(rt::LONG WindowActivity::*counter, rt::LONG opening) {
    return login_context().Activity.with([&](WindowActivity& a) {
        rt::LONG& n = a.*counter;
        // A value other than 1 or 0 changes nothing and just reads the counter.
        if (opening == 1)
            ++n;
        else if (opening == 0 && n > 0)
            --n;
        return n;
    });
}
}  // namespace

rt::LONG SETCOUNTWINDOW(rt::LONG opening) {
    return count(&WindowActivity::windows, opening);
}
rt::LONG SETCOUNTWINDOW3(rt::LONG opening) {
    return count(&WindowActivity::windows3, opening);
}
rt::LONG SETCOUNTPENDAPPROVAL(rt::LONG opening) {
    return count(&WindowActivity::pending_approval, opening);
}

rt::LONG MYACCESSECURITY(rt::LONG mode, std::string_view procedure) {
    std::string name(rt::clip(procedure));
    return login_context().Activity.with([&](WindowActivity& a) {
        if (mode == 1 && !name.empty()) {
            a.procedures.push_back(name);
        } else if (mode == 2) {
            // The latest opening of that procedure closes.
            auto it = std::find_if(a.procedures.rbegin(), a.procedures.rend(),
                                   [&](const std::string& p) { return rt::equal_nocase(p, name); });
            // base() points one past the reverse iterator's element, hence std::next: with A, B, A
            // recorded, closing A erases the third entry. An unrecorded name erases nothing.
            if (it != a.procedures.rend()) a.procedures.erase(std::next(it).base());
        }
        return static_cast<rt::LONG>(a.procedures.size());
    });
}

}  // namespace suite
