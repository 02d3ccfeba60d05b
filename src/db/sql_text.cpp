// sql_text.cpp: the SQL lexer behind rewrite_for_postgres / rewrite_for_sqlite.
// It only has to find the places where text is not SQL (literals, comments,
// quoted names, dollar quotes) and the few tokens it rewrites; everything else is
// copied through unchanged.
#include "db/sql_text.h"

#include <cctype>

namespace db {
namespace {

// A byte with the high bit set counts as a letter, so every byte of a multi-byte UTF-8 character
// stays inside its word. The cast to unsigned char is needed because std::isalpha is undefined for
// negative values.
bool is_ident_start(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_' || (c & 0x80);
}
// A `$` may continue a word but not start one. In `a$1` it therefore belongs to the name and is
// not taken for a dollar quote or a parameter.
bool is_ident_char(char c) {
    return is_ident_start(c) || std::isdigit(static_cast<unsigned char>(c)) || c == '$';
}

// Folds A to Z only, whatever the locale, so the bytes of UTF-8 characters pass through unchanged.
char lower_ascii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equal_nocase_ascii(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (lower_ascii(a[i]) != lower_ascii(b[i])) return false;
    return true;
}

// End (one past) of a quoted run starting at `i` with `q`; a doubled closing
// quote is part of the text. An unterminated run ends the input.
size_t skip_quoted(std::string_view s, size_t i, char close, bool backslash_escapes = false) {
    ++i;
    while (i < s.size()) {
        char c = s[i];
        // The escaped character is skipped together with its backslash, so the middle quote of
        // E'it\'s' does not end the literal.
        if (backslash_escapes && c == '\\' && i + 1 < s.size()) {
            i += 2;
            continue;
        }
        if (c == close) {
            // In 'it''s' the first of the two inner quotes sees its twin and both are stepped
            // over. The last quote has no twin, so the result is one past it.
            if (i + 1 < s.size() && s[i + 1] == close) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return s.size();
}

size_t skip_line_comment(std::string_view s, size_t i) {
    size_t nl = s.find('\n', i);
    return nl == std::string_view::npos ? s.size() : nl + 1;
}

size_t skip_block_comment(std::string_view s, size_t i, bool nested) {
    int depth = 0;
    while (i < s.size()) {
        if (s.compare(i, 2, "/*") == 0) {
            if (depth == 0 || nested) ++depth;
            i += 2;
        } else if (s.compare(i, 2, "*/") == 0) {
            i += 2;
            if (--depth == 0) return i;
        } else {
            ++i;
        }
    }
    return s.size();
}

// A PostgreSQL dollar quote "$tag$" at i: returns the end of the quoted body, or
// 0 when there is none here.
size_t skip_dollar_quote(std::string_view s, size_t i) {
    size_t j = i + 1;
    if (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) return 0;  // $1: a parameter
    while (j < s.size() && s[j] != '$') {
        if (!is_ident_char(s[j]) || s[j] == '$') return 0;
        ++j;
    }
    if (j >= s.size()) return 0;
    // The tag keeps both dollar signs, so `$fn$` is closed by the next `$fn$` and a plain `$$` in
    // the body is just text. With no closing tag the body runs to the end of the input.
    std::string_view tag = s.substr(i, j - i + 1);
    size_t end = s.find(tag, j + 1);
    return end == std::string_view::npos ? s.size() : end + tag.size();
}

size_t skip_blanks(std::string_view s, size_t i) {
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    return i;
}

}  // namespace

// One pass that cuts a token per round and copies it whole, so a `?` inside a literal or comment
// is neither replaced nor counted. Every branch must move `i` forward, or the loop would not end.
PostgresSql rewrite_for_postgres(std::string_view s, bool number_parameters) {
    PostgresSql out;
    out.text.reserve(s.size() + 8);
    size_t i = 0;
    while (i < s.size()) {
        char c = s[i];
        bool word_start = i == 0 || !is_ident_char(s[i - 1]);
        if (c == '\'') {
            // The E counts as an escape prefix only when it is a word of its own: E'a\'b' has
            // escapes, while in NAME'...' the M before the E rules it out.
            bool escapes =
                i > 0 && (s[i - 1] == 'E' || s[i - 1] == 'e') && (i == 1 || !is_ident_char(s[i - 2]));
            size_t end = skip_quoted(s, i, '\'', escapes);
            out.text.append(s.substr(i, end - i));
            i = end;
        } else if (c == '"') {
            size_t end = skip_quoted(s, i, '"');
            for (size_t k = i; k < end; ++k) out.text.push_back(lower_ascii(s[k]));
            i = end;
        } else if (c == '-' && i + 1 < s.size() && s[i + 1] == '-') {
            size_t end = skip_line_comment(s, i);
            out.text.append(s.substr(i, end - i));
            i = end;
        } else if (c == '/' && i + 1 < s.size() && s[i + 1] == '*') {
            size_t end = skip_block_comment(s, i, true);
            out.text.append(s.substr(i, end - i));
            i = end;
        } else if (c == '$' && word_start) {
            size_t end = skip_dollar_quote(s, i);
            // No dollar quote here: only the `$` is copied, and what follows, such as the 1 of
            // `$1`, is handled in the next round.
            if (end == 0) end = i + 1;
            out.text.append(s.substr(i, end - i));
            i = end;
        } else if (c == '?' && number_parameters) {
            out.text.push_back('$');
            // Numbers follow the order in the text: `a = ? AND b = ?` becomes `a = $1 AND b = $2`,
            // with parameter_count 2.
            out.text.append(std::to_string(++out.parameter_count));
            ++i;
        } else if (is_ident_start(c) && word_start) {
            size_t end = i;
            while (end < s.size() && is_ident_char(s[end])) ++end;
            out.text.append(s.substr(i, end - i));
            i = end;
        } else {
            out.text.push_back(c);
            ++i;
        }
    }
    return out;
}

std::string rewrite_for_sqlite(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    bool after_dot = false;  // the previous token was '.', so a name here is not an owner
    size_t i = 0;
    while (i < s.size()) {
        char c = s[i];
        // A character that no branch below claims is a token of length one, so `i` advances in
        // every round.
        size_t end = i + 1;
        std::string_view name;  // an identifier token's name, unquoted
        if (c == '\'') {
            end = skip_quoted(s, i, '\'');
        } else if (c == '"' || c == '`') {
            end = skip_quoted(s, i, c);
            // The name lies between the quotes: `"DBA"` spans 5 characters and gives a name of 3.
            name = s.substr(i + 1, end - i >= 2 ? end - i - 2 : 0);
        } else if (c == '[') {
            size_t close = s.find(']', i);
            end = close == std::string_view::npos ? s.size() : close + 1;
            name = s.substr(i + 1, end - i >= 2 ? end - i - 2 : 0);
        } else if (c == '-' && i + 1 < s.size() && s[i + 1] == '-') {
            end = skip_line_comment(s, i);
        } else if (c == '/' && i + 1 < s.size() && s[i + 1] == '*') {
            end = skip_block_comment(s, i, false);
        } else if (is_ident_start(c) && (i == 0 || !is_ident_char(s[i - 1]))) {
            while (end < s.size() && is_ident_char(s[end])) ++end;
            name = s.substr(i, end - i);
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            while (end < s.size() && (is_ident_char(s[end]) || s[end] == '.')) ++end;
        }
        // The word is an owner only if a dot follows, blanks allowed: `DBA.orders` and `"dba" .
        // orders` both become `orders`. A column named DBA stays, and so does the middle part of
        // `x.DBA.y`, since after_dot is set there.
        if (!name.empty() && !after_dot && equal_nocase_ascii(name, "DBA")) {
            size_t dot = skip_blanks(s, end);
            if (dot < s.size() && s[dot] == '.') {
                i = skip_blanks(s, dot + 1);
                continue;
            }
        }
        bool blank = std::isspace(static_cast<unsigned char>(c));
        bool comment = (c == '-' || c == '/') && end - i >= 2;
        if (!blank && !comment) after_dot = c == '.';
        out.append(s.substr(i, end - i));
        i = end;
    }
    return out;
}

// An empty text is blank too. Block comments are read as nested here, unlike in
// rewrite_for_sqlite.
bool is_blank_sql(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        char c = s[i];
        if (std::isspace(static_cast<unsigned char>(c)) || c == ';') {
            ++i;
        } else if (c == '-' && i + 1 < s.size() && s[i + 1] == '-') {
            i = skip_line_comment(s, i);
        } else if (c == '/' && i + 1 < s.size() && s[i + 1] == '*') {
            i = skip_block_comment(s, i, true);
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace db
