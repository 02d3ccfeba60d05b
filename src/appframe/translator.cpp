// translator.cpp: text replacement for windows as they open.
#include "appframe/translator.h"

#include "runtime/window.h"

namespace af {

// Keeps a map from texts to their replacements and rewrites a window's caption, control texts and
// column headers from it. The mutex is held for each lookup, not for a whole window, so a
// translation added meanwhile can still reach the later texts.
void TranslatorClass::INIT() {
    std::lock_guard lock(mutex_);
    initialised_ = true;
}

void TranslatorClass::KILL() {
    std::lock_guard lock(mutex_);
    texts_.clear();
    initialised_ = false;
}

void TranslatorClass::ADDTRANSLATION(std::string_view from, std::string_view to) {
    std::lock_guard lock(mutex_);
    texts_[std::string(from)] = std::string(to);
}

std::string TranslatorClass::TRANSLATESTRING(std::string_view text) const {
    std::lock_guard lock(mutex_);
    auto it = texts_.find(text);
    return it == texts_.end() ? std::string(text) : it->second;
}

void TranslatorClass::TRANSLATEWINDOW(rt::Window& window) const {
    {
        // The lock ends with this block: TRANSLATESTRING takes the same mutex, which is not
        // recursive.
        std::lock_guard lock(mutex_);
        if (texts_.empty()) return;
    }
    window.set_caption(TRANSLATESTRING(window.caption()));
    for (int n = 1; n <= window.count(); ++n) {
        auto& c = window.control(n);
        if (!c.text().empty()) c.set_text(TRANSLATESTRING(c.text()));
        const auto& format = c.format();
        for (size_t col = 0; col < format.columns.size(); ++col) {
            const std::string& header = format.columns[col].header;
            // Columns count from 0 here but from 1 in the call, so index 0 is passed as 1.
            if (!header.empty()) c.set_column_header(static_cast<int>(col) + 1, TRANSLATESTRING(header));
        }
    }
}

}  // namespace af
