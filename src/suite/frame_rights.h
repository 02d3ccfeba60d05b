// frame_rights.h: a window's declared rights, run by the frame. The frame calls
// its hooks at the fixed moments (the check before the inherited INIT, the
// apply after the window opened and after every event, the rights key first in
// TAKEEVENT, the re-read on event 518, the guards of the lists' Insert, Change
// and Delete), so no procedure writes that code again.
//
// The shells take a declaration (`ListWindow::rights`, `FormWindow::rights`,
// `ProcessWindow::rights`); a procedure with a window manager of its own says
//
//   Manager wm(w, "TARThing");
//   auto rights = suite::use_rights(wm, kRights);
//   GLOBALRESPONSE() = wm.RUN();
//
// Used by the list, form and process shells and by procedures deriving
// af::WindowManager.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "appframe/windowmanager.h"
#include "suite/rights_list.h"

namespace suite {

class [[nodiscard]] FrameRights final : public af::WindowRights {
  public:
    // Not installed yet: the shells install it with set_rights.
    explicit FrameRights(const RightsList& list);
    // Installed in `wm` for the life of this object.
    FrameRights(af::WindowManager& wm, const RightsList& list);
    ~FrameRights() override;
    FrameRights(const FrameRights&) = delete;
    FrameRights& operator=(const FrameRights&) = delete;

    // The guard of a list's INSERT, CHANGE or DELETE (InsertRecord,
    // ChangeRecord, DeleteRecord): without the item the request is refused
    // silently (GLOBALRESPONSE := RequestCancelled, nothing opens), whether
    // it came from the button, its key or a double-click. By default the
    // items "Insert", "Change" and "Delete" guard their requests where the
    // list has them and no rule restricts with them (level 3 counting where
    // their rule says so).
    FrameRights& guard(rt::BYTE request, std::string item, bool level3_counts = false);
    // The request goes unguarded.
    FrameRights& no_guard(rt::BYTE request);
    // A flag of the procedure, set by the apply routine from an item: held
    // (or, with level3_counts, the login at level 3).
    FrameRights& flag(std::string item, bool& target, bool level3_counts = false);
    // More of the procedure's own apply routine, after the controls were taken.
    FrameRights& on_apply(std::function<void(const suite::WindowRights&)> fn);
    // On regaining the focus: after the governed controls were enabled and
    // shown again, before the re-read items are applied.
    FrameRights& on_regain(std::function<void(rt::Window&)> fn);

    // The mask and level as read at opening or at the last event 518.
    const suite::WindowRights& window_rights() const { return rights_; }
    const RightsList& list() const { return rights_.list(); }
    bool has(std::string_view item) const { return rights_.has(item); }
    bool has_or_level3(std::string_view item) const { return rights_.has_or_level3(item); }

    // ---- the frame's hooks ----
    bool allow_open(af::WindowManager& wm) override;
    void apply(af::WindowManager& wm) override;
    int take_event(af::WindowManager& wm) override;
    void reread(af::WindowManager& wm) override;
    void set_alerts(af::WindowManager& wm) override;
    bool allow_request(af::WindowManager& wm, rt::BYTE request) override;

  private:
    struct Guard {
        rt::BYTE request;
        std::string item;
        bool level3;
    };
    struct Flag {
        std::string item;
        bool* target;
        bool level3;
    };
    void set_flags() const;

    suite::WindowRights rights_;
    af::WindowManager* installed_ = nullptr;
    std::vector<Guard> guards_;
    std::vector<Flag> flags_;
    std::vector<std::function<void(const suite::WindowRights&)>> on_apply_;
    std::vector<std::function<void(rt::Window&)>> on_regain_;
};

// Installs the declared rights in a window manager of the procedure's own;
// keep the result until the window has run.
inline FrameRights use_rights(af::WindowManager& wm, const RightsList& list) {
    return FrameRights(wm, list);
}

}  // namespace suite
