// rights_list.h: a procedure's rights as data. A procedure's file declares,
// once and at namespace scope, its rights name, its 32-item list and what each
// item governs; the frame reads the mask and applies it in a few calls:
//
//   static const suite::RightsList kRights{
//       "TRPTRType", "Access|Insert|Change|Delete|Numbering|Copy Users|Print|||||||||||||||||||||||||",
//       {suite::without("Insert").disable("?Insert"), suite::without("Change").disable("?Change"),
//        suite::without("Delete").disable("?Delete"), suite::without("Numbering").hide("?Numbering"),
//        suite::without("Print").hide("?Print").level3()}};
//
//   suite::WindowRights rights(kRights);
//   INIT:        if (!rights.check_open()) return ResultCancelOpen;   ...   rights.apply(window);
//   TAKEEVENT:   if (rights.take_rights_key(window)) ...; gate; inherited; rights.apply(window);
//   event 518:   rights.regain_focus(window);
//   INSERT:      if (!rights.guard("Insert")) return ResultStay;
//
// A rule takes its controls away (disables, hides or makes read-only) when its
// item is missing from the mask, or, for a "Restrict ..." item declared with
// with(), when it is held; level3() makes access level 3 keep the controls
// whatever the mask says. "Access" governs only the opening and is never
// lifted by level 3. Every declaration is kept so that the store can take
// each rights name and item list at start (rights::Store::register_declared).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/types.h"

namespace rt {
class Window;
}

namespace suite {

enum class RightsEffect { Disable, Hide, ReadOnly };

// One rule: an item, when it takes its controls, and which controls how.
class RightsRule {
  public:
    RightsRule(std::string item, bool when_held) : item_(std::move(item)), when_held_(when_held) {}
    RightsRule(int item, bool when_held) : number_(item), when_held_(when_held) {}

    RightsRule disable(std::string use) && {
        return std::move(*this).add(std::move(use), RightsEffect::Disable);
    }
    RightsRule hide(std::string use) && { return std::move(*this).add(std::move(use), RightsEffect::Hide); }
    RightsRule readonly(std::string use) && {
        return std::move(*this).add(std::move(use), RightsEffect::ReadOnly);
    }
    // Access level 3 keeps the controls.
    RightsRule level3() && {
        level3_ = true;
        return std::move(*this);
    }

    struct Control {
        std::string use;
        RightsEffect effect;
    };
    const std::string& item_label() const { return item_; }
    int item() const { return number_; }
    bool when_held() const { return when_held_; }
    bool lifted_by_level3() const { return level3_; }
    const std::vector<Control>& controls() const { return controls_; }

  private:
    friend class RightsList;
    RightsRule add(std::string use, RightsEffect e) && {
        controls_.push_back({std::move(use), e});
        return std::move(*this);
    }
    std::string item_;
    int number_ = 0;  // resolved from the label by RightsList
    bool when_held_ = false;
    bool level3_ = false;
    std::vector<Control> controls_;
};

// The usual rule: the controls go when the item is missing.
inline RightsRule without(std::string item) {
    return RightsRule(std::move(item), false);
}
inline RightsRule without(int item) {
    return RightsRule(item, false);
}
// A restricting item: the controls go when the item is held.
inline RightsRule with(std::string item) {
    return RightsRule(std::move(item), true);
}
inline RightsRule with(int item) {
    return RightsRule(item, true);
}

// What to do with one governed control for a mask and level.
struct ControlVerdict {
    std::string use;
    bool disable = false;
    bool hide = false;
    bool readonly = false;
    bool taken() const { return disable || hide || readonly; }
};

class RightsList {
  public:
    // Throws std::invalid_argument for a list that is not 32 items with
    // "Access" first, or a rule that names no item of it (a declaration error).
    RightsList(std::string name, std::string item_list, std::vector<RightsRule> rules = {});
    ~RightsList();
    RightsList(const RightsList&) = delete;
    RightsList& operator=(const RightsList&) = delete;

    const std::string& name() const { return name_; }
    const std::string& item_list() const { return item_list_; }
    const std::vector<std::string>& items() const { return items_; }
    const std::vector<RightsRule>& rules() const { return rules_; }
    // Item number of a label (any case), 0 if the list has none.
    int item(std::string_view label) const;

    // One verdict per governed control, in the order first named.
    std::vector<ControlVerdict> verdicts(uint32_t mask, int level) const;
    // Whether the mask and level take this control ("?Insert", any case).
    bool takes(std::string_view use, uint32_t mask, int level) const;

    // The apply routine: disables, hides or makes read-only what the mask
    // takes, in the controls' rights layer; never gives anything back.
    void apply(rt::Window& window, uint32_t mask, int level) const;
    // The reset routine: clears every governed control's rights layer, so it
    // is enabled, shown and writable again unless the window's own flags say not.
    void reset(rt::Window& window) const;

  private:
    std::string name_, item_list_;
    std::vector<std::string> items_;
    std::vector<RightsRule> rules_;
    std::vector<std::string> governed_;  // control uses, first named first
};

// Every rights list declared, in declaration order.
std::vector<const RightsList*> declared_rights();

// A window's rights while it is open: its mask and the login's level, read at
// opening and when it regains focus, never in between.
class WindowRights {
  public:
    explicit WindowRights(const RightsList& list) : list_(list) {}

    const RightsList& list() const { return list_; }
    // The mask routine: ds_Allowed under the rights name, and ds_CurrentLevel.
    void read();
    uint32_t mask() const { return mask_; }
    int level() const { return level_; }

    // Item held in the mask (by number or label); level 3 does not count.
    bool has(int item) const;
    bool has(std::string_view label) const;
    // Held, or the login is at level 3 (never for "Access").
    bool has_or_level3(std::string_view label) const;

    // Opening, before the inherited INIT: reads the mask; without "Access" shows
    // the "AccessRestricted" message, answers RequestCancelled and returns false.
    bool check_open();
    // The rights key: on the alerted key Ctrl+F8 registers the list with the
    // store and clears the key code. True when it did.
    bool take_rights_key(rt::Window& window) const;
    void register_items() const;

    void apply(rt::Window& window) const { list_.apply(window, mask_, level_); }
    void reset(rt::Window& window) const { list_.reset(window); }
    // Event 518: read, reset, apply; a missing "Access" does not close the window.
    void regain_focus(rt::Window& window);
    // Whether the current mask takes a control (the server-side check of an action).
    bool takes(std::string_view use) const { return list_.takes(use, mask_, level_); }

    // A guard of INSERT, CHANGE, DELETE or another action: true when the item
    // is held; otherwise GLOBALRESPONSE := RequestCancelled and false.
    bool guard(std::string_view label, bool level3_counts = false) const;

  private:
    const RightsList& list_;
    uint32_t mask_ = 0;
    int level_ = 0;
};

}  // namespace suite
