// fuzzy.h: the fuzzy matcher of the application frame (FuzzyClass). The library
// keeps one (LibraryFuzzy, option 1 on, option 2 off); searches that tolerate
// typing errors rank texts by it.
#pragma once

#include <string_view>

#include "runtime/types.h"

namespace af {

class FuzzyClass {
  public:
    // Options: 1 ignores case, 2 matches the query as a whole word only.
    static constexpr rt::BYTE kIgnoreCase = 1;
    static constexpr rt::BYTE kWordOnly = 2;

    void INIT();
    void KILL();
    bool initialised() const { return initialised_; }
    void SETOPTION(rt::BYTE option, rt::BYTE value);
    rt::BYTE option(rt::BYTE option) const;

    // How well `query` matches `text`: 0 (not at all) to 100 (contained as it is).
    int MATCH(std::string_view text, std::string_view query) const;

  private:
    bool initialised_ = false;
    bool ignore_case_ = false;
    bool word_only_ = false;
};

}  // namespace af
