// frame_rights.cpp: the frame's rights hooks over a declared rights list
// (see frame_rights.h).
#include "suite/frame_rights.h"

#include <algorithm>
#include <stdexcept>

#include "runtime/event.h"
#include "suite/request.h"

namespace suite {

FrameRights::FrameRights(const RightsList& list) : rights_(list) {
    // The conventional items guard their requests unless a rule turns them
    // into restrictions.
    const std::pair<rt::BYTE, const char*> conventional[] = {
        {InsertRecord, "Insert"}, {ChangeRecord, "Change"}, {DeleteRecord, "Delete"}};
    // Items count from 1 and 0 means the list lacks the label, hence the k - 1 below. All rules on
    // the item are put together: one that applies when the right is held makes it a restriction
    // and no guard is added, and one lifted by level 3 is enough for level 3 to count in the
    // guard.
    for (auto [request, label] : conventional) {
        int k = list.item(label);
        if (k == 0) continue;
        bool restricting = false, level3 = false;
        for (const auto& rule : list.rules()) {
            if (rule.item() != k) continue;
            restricting |= rule.when_held();
            level3 |= rule.lifted_by_level3();
        }
        if (!restricting) guards_.push_back({request, list.items()[k - 1], level3});
    }
}

FrameRights::FrameRights(af::WindowManager& wm, const RightsList& list) : FrameRights(list) {
    // The window manager keeps a plain pointer to this object, and the destructor calls back into
    // it, so it must live longer than the rights.
    wm.set_rights(this);
    installed_ = &wm;
}

FrameRights::~FrameRights() {
    // Detaches only while this object is still the one installed; rights set later by someone else
    // stay in place.
    if (installed_ && installed_->rights() == this) installed_->set_rights(nullptr);
}

namespace {
// A guard or flag on an item the list does not have could never hold.
void check_item(const RightsList& list, const std::string& item) {
    int k = list.item(item);
    if (k == 0) throw std::invalid_argument("rights \"" + list.name() + "\": no item \"" + item + "\"");
}
}  // namespace

FrameRights& FrameRights::guard(rt::BYTE request, std::string item, bool level3_counts) {
    // Checked before the old guard is removed, so a wrong name throws and leaves the guards as
    // they were.
    check_item(list(), item);
    // A request has one guard at most: a new one replaces the earlier, the conventional one
    // included.
    no_guard(request);
    guards_.push_back({request, std::move(item), level3_counts});
    return *this;
}

FrameRights& FrameRights::no_guard(rt::BYTE request) {
    std::erase_if(guards_, [&](const Guard& g) { return g.request == request; });
    return *this;
}

FrameRights& FrameRights::flag(std::string item, bool& target, bool level3_counts) {
    check_item(list(), item);
    // Only the address is kept, so the target must outlive this object. It is first written by
    // set_flags(), not here.
    flags_.push_back({std::move(item), &target, level3_counts});
    return *this;
}

FrameRights& FrameRights::on_apply(std::function<void(const suite::WindowRights&)> fn) {
    on_apply_.push_back(std::move(fn));
    return *this;
}

void FrameRights::set_flags() const {
    // The flags are set before the on_apply functions run, so those can rely on them.
    for (const auto& f : flags_) *f.target = f.level3 ? rights_.has_or_level3(f.item) : rights_.has(f.item);
    for (const auto& fn : on_apply_) fn(rights_);
}

bool FrameRights::allow_open(af::WindowManager&) {
    return rights_.check_open();
}

void FrameRights::apply(af::WindowManager& wm) {
    rights_.apply(wm.window());
    set_flags();
}

FrameRights& FrameRights::on_regain(std::function<void(rt::Window&)> fn) {
    on_regain_.push_back(std::move(fn));
    return *this;
}

int FrameRights::take_event(af::WindowManager& wm) {
    // The key is cleared and the event goes on: it has no further effect.
    rights_.take_rights_key(wm.window());
    return af::ResultGoOn;
}

void FrameRights::reread(af::WindowManager& wm) {
    rights_.read();
    // The order matters: the window is reset from the old rights, the on_regain functions put back
    // what the form itself decides, and only then are the new rights applied, so that they have
    // the last word.
    rights_.reset(wm.window());
    for (const auto& fn : on_regain_) fn(wm.window());
    rights_.apply(wm.window());
    set_flags();
}

void FrameRights::set_alerts(af::WindowManager& wm) {
    wm.window().alert(rt::key::CtrlF8);
}

bool FrameRights::allow_request(af::WindowManager&, rt::BYTE request) {
    for (const auto& g : guards_)
        if (g.request == request) return rights_.guard(g.item, g.level3);
    // A request without a guard is allowed.
    return true;
}

}  // namespace suite
