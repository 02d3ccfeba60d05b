// translator.h: the translator of the application frame (TranslatorClass). The
// library keeps one (LibraryTranslator) that every window adds to itself; it
// replaces the texts it holds a translation for (captions, prompts, buttons,
// column headers) when the window opens. With no translations it leaves every
// text as it is.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace rt {
class Window;
}

namespace af {

class TranslatorClass {
  public:
    void INIT();
    void KILL();
    bool initialised() const { return initialised_; }

    void ADDTRANSLATION(std::string_view from, std::string_view to);
    // The translation of a text, or the text itself.
    std::string TRANSLATESTRING(std::string_view text) const;
    // Translates the window's caption and the texts of its controls.
    void TRANSLATEWINDOW(rt::Window& window) const;

  private:
    mutable std::mutex mutex_;
    std::map<std::string, std::string, std::less<>> texts_;
    bool initialised_ = false;
};

}  // namespace af
