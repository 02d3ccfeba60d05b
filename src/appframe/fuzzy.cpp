// fuzzy.cpp: approximate matching of a query inside a text. The score is how
// few edits the best-matching stretch of the text needs to become the query.
#include "appframe/fuzzy.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace af {

namespace {

// Rates from 0 to 100 how well a query occurs in a text. MATCH folds both by the option flags and
// looks for exact containment; the costlier edit-distance table runs only when that fails and
// whole words are not asked for. INIT resets the flags, so SETOPTION has to come after it.
std::string folded(std::string_view s, bool ignore_case) {
    std::string out(s);
    if (ignore_case)
        for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool is_word_char(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

bool contains_word(const std::string& text, const std::string& word) {
    // Moving on by one after a rejected hit finds later ones: in "concat cat", "cat" fails at 3 on
    // its left neighbour and passes at 7.
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
        bool left = at == 0 || !is_word_char(text[at - 1]);
        size_t end = at + word.size();
        bool right = end >= text.size() || !is_word_char(text[end]);
        if (left && right) return true;
    }
    return false;
}

// Fewest edits that turn some stretch of `text` into `query`.
size_t best_stretch_distance(const std::string& text, const std::string& query) {
    // The zero row lets a stretch start anywhere in the text at no cost; the minimum over the last
    // row lets it end anywhere.
    std::vector<size_t> prev(text.size() + 1, 0), cur(text.size() + 1);
    for (size_t i = 1; i <= query.size(); ++i) {
        cur[0] = i;
        for (size_t j = 1; j <= text.size(); ++j) {
            size_t sub = prev[j - 1] + (query[i - 1] == text[j - 1] ? 0 : 1);
            cur[j] = std::min({sub, prev[j] + 1, cur[j - 1] + 1});
        }
        std::swap(prev, cur);
    }
    return *std::min_element(prev.begin(), prev.end());
}

}  // namespace

void FuzzyClass::INIT() {
    initialised_ = true;
    ignore_case_ = false;
    word_only_ = false;
}

void FuzzyClass::KILL() {
    initialised_ = false;
}

void FuzzyClass::SETOPTION(rt::BYTE opt, rt::BYTE value) {
    if (opt == kIgnoreCase)
        ignore_case_ = value != 0;
    else if (opt == kWordOnly)
        word_only_ = value != 0;
}

rt::BYTE FuzzyClass::option(rt::BYTE opt) const {
    if (opt == kIgnoreCase) return ignore_case_;
    if (opt == kWordOnly) return word_only_;
    return 0;
}

int FuzzyClass::MATCH(std::string_view text, std::string_view query) const {
    std::string t = folded(text, ignore_case_), q = folded(query, ignore_case_);
    while (!q.empty() && q.back() == ' ') q.pop_back();
    // A blank query matches every text, and leaving here keeps the division below from a zero
    // size.
    if (q.empty()) return 100;
    if (word_only_) return contains_word(t, q) ? 100 : 0;
    if (t.find(q) != std::string::npos) return 100;
    size_t d = best_stretch_distance(t, q);
    if (d >= q.size()) return 0;
    // Rounded down: "smith" against "smyth" has d = 1, so 100 * 4 / 5 = 80.
    return static_cast<int>(100 * (q.size() - d) / q.size());
}

}  // namespace af
