// rights_list.cpp: rights declarations, their verdicts per control, and a
// window's rights at run time (see rights_list.h).
#include "suite/rights_list.h"

#include <algorithm>
#include <mutex>
#include <stdexcept>

#include "runtime/event.h"
#include "runtime/strings.h"
#include "runtime/window.h"
#include "suite/globals.h"
#include "suite/rights.h"

namespace suite {

namespace {

// Checks a rights declaration when it is built, then turns a mask and a level into effects on a
// window's controls. The constructor resolves item labels to numbers and collects the governed
// control keys; verdicts works from both, and apply and takes work from verdicts. WindowRights
// keeps the mask and level that read() fetched, so its tests mean nothing before that call. The
// registry is shared by the whole program and is touched under its mutex.
struct Registry {
    std::mutex mutex;
    std::vector<const RightsList*> lists;
};

Registry& registry() {
    // Built on first use, so lists at namespace scope in other files can register whatever the
    // order of initialization, and it outlives those static lists.
    static Registry r;
    return r;
}

// "?Insert", "insert" and " ?INSERT" name one control.
std::string control_key(std::string_view use) {
    while (!use.empty() && use.front() == ' ') use.remove_prefix(1);
    if (!use.empty() && use.front() == '?') use.remove_prefix(1);
    return rt::upper(rt::clip(use));
}

[[noreturn]] void bad(const std::string& name, const std::string& why) {
    throw std::invalid_argument("rights \"" + name + "\": " + why);
}

}  // namespace

RightsList::RightsList(std::string name, std::string item_list, std::vector<RightsRule> rules)
    : name_(std::move(name)), item_list_(std::move(item_list)), rules_(std::move(rules)) {
    if (rt::clip(name_).empty() || name_.size() > 40) bad(name_, "a rights name is 1 to 40 characters");
    // 32 items need exactly 31 bars. Counted before the split, because split_items fills missing
    // places and would let a short list through.
    if (std::count(item_list_.begin(), item_list_.end(), '|') != rights::kItems - 1)
        bad(name_, "an item list has 32 items joined by \"|\"");
    std::string why;
    auto items = rights::split_items(item_list_, &why);
    if (!items) bad(name_, why);
    items_ = std::move(*items);
    if (items_[0] != "Access") bad(name_, "the first item is \"Access\"");
    for (auto& rule : rules_) {
        // A rule made with a number keeps it; otherwise its label is looked up. In
        // "Access|Insert|Change|..." the label "Change" gives item 3, which is mask bit 4.
        int k = rule.number_ ? rule.number_ : item(rule.item_);
        if (k == 0) bad(name_, "no item \"" + rule.item_ + "\"");
        if (k == 1) bad(name_, "\"Access\" governs the opening only");
        if (k < 1 || k > rights::kItems) bad(name_, "an item is 2 to 32");
        rule.number_ = k;
        if (rule.item_.empty()) rule.item_ = items_[k - 1];
        for (auto& c : rule.controls_) {
            std::string key = control_key(c.use);
            if (key.empty()) bad(name_, "a control without a use label");
            // Each control is kept once even when several rules name it, so verdicts gives it a
            // single entry.
            if (std::find(governed_.begin(), governed_.end(), key) == governed_.end())
                governed_.push_back(key);
        }
    }
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    // Registered last: a constructor that throws runs no destructor, so an earlier entry would be
    // left pointing at a dead object.
    r.lists.push_back(this);
}

RightsList::~RightsList() {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    r.lists.erase(std::remove(r.lists.begin(), r.lists.end(), this), r.lists.end());
}

int RightsList::item(std::string_view label) const {
    label = rt::clip(label);
    // Without this an empty label would match the first empty place of the list.
    if (label.empty()) return 0;
    for (size_t k = 0; k < items_.size(); ++k)
        if (rt::equal_nocase(items_[k], label)) return static_cast<int>(k) + 1;
    return 0;
}

std::vector<ControlVerdict> RightsList::verdicts(uint32_t mask, int level) const {
    std::vector<ControlVerdict> out;
    out.reserve(governed_.size());
    for (auto& key : governed_) out.push_back({key});
    for (auto& rule : rules_) {
        bool held = (mask & rights::item_bit(rule.item())) != 0;
        // With mask 5 (items 1 and 3 held), without(2) takes its controls and with(3) does too,
        // while without(3) leaves them.
        bool taken = rule.when_held() ? held : !held;
        // Only level 3 exactly lifts a rule; a higher number does not.
        if (rule.lifted_by_level3() && level == rights::kPrivilegedLevel) taken = false;
        if (!taken) continue;
        for (auto& c : rule.controls()) {
            std::string key = control_key(c.use);
            auto it =
                std::find_if(out.begin(), out.end(), [&](const ControlVerdict& v) { return v.use == key; });
            // The entry is always found, since the constructor put every rule's control in
            // governed_. Flags are only ever set, so the effects of several rules add up whatever
            // their order.
            if (c.effect == RightsEffect::Disable) it->disable = true;
            if (c.effect == RightsEffect::Hide) it->hide = true;
            if (c.effect == RightsEffect::ReadOnly) it->readonly = true;
        }
    }
    return out;
}

bool RightsList::takes(std::string_view use, uint32_t mask, int level) const {
    std::string key = control_key(use);
    for (auto& v : verdicts(mask, level))
        if (v.use == key) return v.taken();
    return false;
}

namespace {

// What a control disabled by the rights tells on hover, after its own tip.
constexpr std::string_view kNoRight = "You have no right to do this (item \"";

void tell_why(rt::Control& c, const std::string& why) {
    // apply may run many times on one window; the reason is added only once.
    if (c.tip().find(kNoRight) != std::string::npos) return;
    c.set_tip(c.tip().empty() ? why : c.tip() + "\n" + why);
}

void forget_why(rt::Control& c) {
    size_t at = c.tip().find(kNoRight);
    if (at == std::string::npos) return;
    // Cuts the reason and the line break put before it, so "Add a row" plus reason becomes "Add a
    // row" again.
    c.set_tip(c.tip().substr(0, at > 0 && c.tip()[at - 1] == '\n' ? at - 1 : at));
}

}  // namespace

void RightsList::apply(rt::Window& window, uint32_t mask, int level) const {
    for (auto& v : verdicts(mask, level)) {
        if (!v.taken()) continue;
        // A governed control need not exist on this window.
        rt::Control* c = window.find(v.use);
        if (!c) continue;
        if (v.disable) {
            // The item whose lack disables it, named as the rights store names it.
            for (auto& rule : rules_) {
                bool held = (mask & rights::item_bit(rule.item())) != 0;
                bool lifted = rule.lifted_by_level3() && level == rights::kPrivilegedLevel;
                // Only a missing item is explained, not a held restricting one. The first rule
                // that disables this control supplies the text.
                if (!rule.when_held() && !held && !lifted && rule.item() >= 1 &&
                    rule.item() <= static_cast<int>(items_.size()) &&
                    std::any_of(rule.controls().begin(), rule.controls().end(), [&](const auto& rc) {
                        return rc.effect == RightsEffect::Disable && control_key(rc.use) == v.use;
                    })) {
                    tell_why(*c,
                             std::string(kNoRight) + items_[rule.item() - 1] + "\" of \"" + name_ + "\")");
                    break;
                }
            }
        }
        c->take_for_rights({v.disable, v.hide, v.readonly});
    }
}

void RightsList::reset(rt::Window& window) const {
    // Only the rights' layer: what the window's own rules took stays taken.
    for (auto& key : governed_) {
        rt::Control* c = window.find(key);
        if (!c) continue;
        forget_why(*c);
        c->clear_rights();
    }
}

std::vector<const RightsList*> declared_rights() {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    // Returns a copy made under the lock; the pointers in it hold only while their lists live.
    return r.lists;
}

// ---- a window's rights --------------------------------------------------------------------

void WindowRights::read() {
    mask_ = static_cast<uint32_t>(ds_Allowed(AppNumQueue(), list_.name(), 0));
    level_ = ds_CurrentLevel(AppNumQueue());
}

bool WindowRights::has(int item) const {
    return (mask_ & rights::item_bit(item)) != 0;
}

bool WindowRights::has(std::string_view label) const {
    int k = list_.item(label);
    return k != 0 && has(k);
}

bool WindowRights::has_or_level3(std::string_view label) const {
    int k = list_.item(label);
    if (k == 0) return false;
    // Answered before the level is looked at, so level 3 cannot stand in for "Access".
    if (k == 1) return has(1);
    return has(k) || level_ == rights::kPrivilegedLevel;
}

bool WindowRights::check_open() {
    read();
    if (has(1)) return true;
    ds_SecwinMessage("AccessRestricted");
    GLOBALRESPONSE() = RequestCancelled;
    return false;
}

void WindowRights::register_items() const {
    ds_SetAccess(AppNumQueue(), list_.name(), list_.item_list());
}

bool WindowRights::take_rights_key(rt::Window& window) const {
    // Any other event or key is left untouched for the window to handle.
    if (window.event().code != rt::event::AlertKey || window.keycode() != rt::key::CtrlF8) return false;
    register_items();
    window.set_keycode(0);
    return true;
}

void WindowRights::regain_focus(rt::Window& window) {
    read();
    // apply only takes away, so a right gained since the last read shows up only if the rights
    // layer is cleared first.
    reset(window);
    apply(window);
}

bool WindowRights::guard(std::string_view label, bool level3_counts) const {
    bool ok = level3_counts ? has_or_level3(label) : has(label);
    // The response is written only on refusal; a granted action leaves it as it was.
    if (!ok) GLOBALRESPONSE() = RequestCancelled;
    return ok;
}

}  // namespace suite
