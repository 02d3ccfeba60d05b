// Parser and writer of list FORMAT strings (see listformat.h for the syntax).
#include "runtime/listformat.h"

#include <cctype>
#include <charconv>

namespace rt {

namespace {

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// One set serves both the column's own alignment and the letter after a header, so "D" is accepted
// in either place.
bool is_align(char c) {
    return c == 'L' || c == 'R' || c == 'C' || c == 'D';
}

// A header has no decimal alignment by default: over a "D" column it starts out as "R", and the
// other letters carry over unchanged.
char default_header_align(char align) {
    return align == 'D' ? 'R' : align;
}

// Recursive descent over the text with a single cursor, pos_. Each step either consumes characters
// or calls fail(), and a non-empty error_ stops every loop, which is why the void steps are
// followed by an ok() check. A column reads in fixed order: width, alignment, modifiers, header,
// picture.
class Parser {
  public:
    explicit Parser(std::string_view text) : s_(text) {}

    std::optional<ListFormat> run(std::string* error) {
        ListFormat f;
        // Index of the group being read, -1 outside any group. It also becomes the group number of
        // each column read meanwhile.
        int open_group = -1;
        while (pos_ < s_.size() && ok()) {
            char c = s_[pos_];
            if (c == '[') {
                if (open_group >= 0) {
                    fail("groups do not nest");
                    break;
                }
                ++pos_;
                ListGroup g;
                g.first = static_cast<int>(f.columns.size());
                f.groups.push_back(g);
                open_group = static_cast<int>(f.groups.size()) - 1;
            } else if (c == ']') {
                if (open_group < 0) {
                    fail("\"]\" without \"[\"");
                    break;
                }
                ++pos_;
                ListGroup& g = f.groups[open_group];
                // Counts the columns added since "[": if two existed before it and five exist now,
                // first is 2 and count is 3.
                g.count = static_cast<int>(f.columns.size()) - g.first;
                if (g.count == 0) {
                    fail("empty column group");
                    break;
                }
                group_tail(g);
                open_group = -1;
            } else {
                ListColumn col;
                col.group = open_group;
                column(col);
                // A column that failed halfway is added too, but the whole result is dropped below
                // once error_ is set.
                f.columns.push_back(std::move(col));
            }
        }
        // Reported one past the last character: "[40L" fails at position 5.
        if (ok() && open_group >= 0) fail("\"[\" without \"]\"");
        if (!ok()) {
            if (error) *error = error_;
            return std::nullopt;
        }
        return f;
    }

  private:
    bool ok() const { return error_.empty(); }

    // Keeps only the first error, the one nearest the cause. pos_ counts from 0 and the message
    // from 1, so pos_ must stand on the offending character when this is called.
    void fail(std::string_view what) {
        if (!ok()) return;
        error_ = "List format: ";
        error_ += what;
        error_ += " at position ";
        error_ += std::to_string(pos_ + 1);
    }

    // False at the end of the text, so callers need no bounds check of their own.
    bool peek(char c) const { return pos_ < s_.size() && s_[pos_] == c; }

    // Reads a decimal int at the cursor. Without allow_sign the first character must be a digit.
    bool number(int& out, bool allow_sign) {
        size_t start = pos_;
        size_t digits = pos_;
        if (allow_sign && peek('-')) ++pos_;
        // std::from_chars accepts a leading "-" but not a "+", so the plus is stepped over and
        // left out of the converted range.
        if (allow_sign && peek('+')) digits = ++pos_;
        while (pos_ < s_.size() && is_digit(s_[pos_])) ++pos_;
        auto [ptr, ec] = std::from_chars(s_.data() + digits, s_.data() + pos_, out);
        // Catches a missing number, a lone sign and a value too large for int.
        if (digits == pos_ || ec != std::errc() || ptr != s_.data() + pos_) {
            // Back to the start of the number, so that the message points there: "40L(x)" fails at
            // position 5, the "x".
            pos_ = start;
            fail("expected a number");
            return false;
        }
        return true;
    }

    // "(n)" after an alignment letter; leaves out untouched when absent.
    void paren_number(int& out) {
        if (!peek('(')) return;
        ++pos_;
        if (!number(out, true)) return;
        if (!peek(')')) {
            fail("expected \")\"");
            return;
        }
        ++pos_;
    }

    // Text up to the closing delimiter, which is consumed.
    bool delimited(char close, std::string& out) {
        // The first closing character ends the text; there is no escape for one inside it.
        size_t end = s_.find(close, pos_);
        if (end == std::string_view::npos) {
            fail(close == '~' ? "header without its closing \"~\"" : "picture without its closing \"@\"");
            return false;
        }
        out.assign(s_.substr(pos_, end - pos_));
        pos_ = end + 1;
        return true;
    }

    // The caller fills align and indent with defaults first, and only what follows the closing "~"
    // replaces them. given records that a layout was written, even one equal to the defaults, so
    // that to_string() can write it again.
    void header(std::string& text, char& align, int& indent, bool& given) {
        ++pos_;  // opening ~
        if (!delimited('~', text)) return;
        if (pos_ < s_.size() && is_align(s_[pos_])) {
            align = s_[pos_++];
            // A letter without "(n)" means no indent, not the inherited one: "40R(2)~Qty~L" gives
            // L and 0, while "40R(2)~Qty~" keeps R and 2.
            indent = 0;
            given = true;
            paren_number(indent);
        } else if (peek('(')) {
            // "(n)" without a letter changes the indent and leaves the default alignment.
            given = true;
            indent = 0;
            paren_number(indent);
        }
    }

    void column(ListColumn& col) {
        if (pos_ >= s_.size() || !is_digit(s_[pos_])) {
            fail("expected a column width");
            return;
        }
        if (!number(col.width, false)) return;
        if (pos_ >= s_.size() || !is_align(s_[pos_])) {
            fail("expected L, R, C or D");
            return;
        }
        col.align = s_[pos_++];
        paren_number(col.indent);
        if (!ok()) return;
        // The header defaults derive from the column and must be set before header() runs.
        // "40D(12)" has column indent 12, but its header starts as R with indent 0.
        col.header_align = default_header_align(col.align);
        col.header_indent = col.align == 'D' ? 0 : col.indent;
        modifiers(col);
        if (!ok()) return;
        if (peek('~')) header(col.header, col.header_align, col.header_indent, col.header_layout_given);
        if (!ok()) return;
        if (peek('@')) {
            // Remembered so that an empty picture is reported at its opening "@" rather than after
            // the closing one.
            size_t start = pos_;
            ++pos_;
            std::string body;
            if (!delimited('@', body)) return;
            if (body.empty()) {
                pos_ = start;
                fail("empty picture");
                return;
            }
            // Stored with the leading "@" and without the closing one; write_column() puts the
            // closing one back.
            col.picture = "@" + body;
        }
    }

    // Accepts the modifiers in any order, repeats included. The one-character cases share the step
    // at the bottom of the loop; T, Z and "#" move the cursor themselves and use continue to
    // bypass it.
    void modifiers(ListColumn& col) {
        while (pos_ < s_.size() && ok()) {
            char c = s_[pos_];
            switch (c) {
                case '|':
                    col.right_border = true;
                    break;
                case 'M':
                    col.resizable = true;
                    break;
                case '_':
                    col.underline = true;
                    break;
                case '/':
                    col.last_on_line = true;
                    break;
                case 'F':
                    col.fixed = true;
                    break;
                case 'I':
                    col.icon = true;
                    break;
                case 'J':
                    col.transparent_icon = true;
                    break;
                case '*':
                    col.colored = true;
                    break;
                case 'Y':
                    col.styled = true;
                    break;
                case '?':
                    col.locator = true;
                    break;
                case 'P':
                    col.tip = true;
                    break;
                case 'T':
                    col.tree = true;
                    ++pos_;
                    // The flags are optional and kept as raw text, not interpreted here.
                    if (peek('(')) {
                        ++pos_;
                        delimited(')', col.tree_flags);
                    }
                    continue;
                case 'Z':
                    ++pos_;
                    if (!peek('(')) {
                        fail("expected \"(\" after Z");
                        return;
                    }
                    col.column_style = 0;
                    paren_number(col.column_style);
                    continue;
                case '#':
                    ++pos_;
                    if (!number(col.field, false)) return;
                    if (!peek('#')) {
                        fail("expected closing \"#\"");
                        return;
                    }
                    ++pos_;
                    continue;
                default:
                    // Not a modifier, so the character is left for the caller. An unknown letter
                    // ends the column and is then taken as the start of the next: "40LX" fails at
                    // position 4 with "expected a column width".
                    return;
            }
            ++pos_;
        }
    }

    // Reads what follows "]": width, then flags in any order, then header. "[40L20R](60)|" gives a
    // group of two columns with width 60 and a right border.
    void group_tail(ListGroup& g) {
        if (peek('(')) paren_number(g.width);
        while (pos_ < s_.size() && ok()) {
            char c = s_[pos_];
            if (c == '|')
                g.right_border = true;
            else if (c == 'M')
                g.resizable = true;
            else if (c == '_')
                g.underline = true;
            else if (c == 'F')
                g.fixed = true;
            else
                break;
            ++pos_;
        }
        if (ok() && peek('~')) header(g.header, g.header_align, g.header_indent, g.header_layout_given);
    }

    // A view, not a copy: the text must outlive the parser. The strings in the result are copies.
    std::string_view s_;
    size_t pos_ = 0;
    std::string error_;
};

void write_paren(std::string& out, int n) {
    out += '(';
    out += std::to_string(n);
    out += ')';
}

// Writes the layout only when it was given or differs from what the parser would assume. An indent
// of 0 needs no "(0)", because the alignment letter alone already resets it when read.
void write_header(std::string& out, const std::string& text, char align, int indent, bool given,
                  char default_align, int default_indent) {
    out += '~';
    out += text;
    out += '~';
    if (given || align != default_align || indent != default_indent) {
        out += align;
        if (indent != 0) write_paren(out, indent);
    }
}

// Writes the modifiers in one fixed order whatever order they were read in: "40L?|" comes back as
// "40L|?". A negative column_style or field means absent, since 0 is a valid number for both.
void write_column(std::string& out, const ListColumn& c) {
    out += std::to_string(c.width);
    out += c.align;
    if (c.indent != 0) write_paren(out, c.indent);
    if (c.right_border) out += '|';
    if (c.resizable) out += 'M';
    if (c.underline) out += '_';
    if (c.last_on_line) out += '/';
    if (c.fixed) out += 'F';
    if (c.icon) out += 'I';
    if (c.transparent_icon) out += 'J';
    if (c.tree) {
        out += 'T';
        if (!c.tree_flags.empty()) {
            out += '(';
            out += c.tree_flags;
            out += ')';
        }
    }
    if (c.colored) out += '*';
    if (c.styled) out += 'Y';
    if (c.column_style >= 0) {
        out += 'Z';
        write_paren(out, c.column_style);
    }
    if (c.locator) out += '?';
    if (c.tip) out += 'P';
    if (c.field >= 0) {
        out += '#';
        out += std::to_string(c.field);
        out += '#';
    }
    char def_align = default_header_align(c.align);
    // Must follow the same rule as Parser::column(), or a header layout left out here would read
    // back differently.
    int def_indent = c.align == 'D' ? 0 : c.indent;
    // An empty header is still written, as "~~" plus its layout, when that layout would otherwise
    // be lost.
    if (!c.header.empty() || c.header_layout_given || c.header_align != def_align ||
        c.header_indent != def_indent)
        write_header(out, c.header, c.header_align, c.header_indent, c.header_layout_given, def_align,
                     def_indent);
    if (!c.picture.empty()) {
        // Accepts a picture set with or without its leading "@".
        if (c.picture.front() != '@') out += '@';
        out += c.picture;
        out += '@';
    }
}

// Only trailing blanks are ignored; leading ones count. The views are passed by value, so trimming
// does not touch the caller's.
bool same_nocase_clipped(std::string_view a, std::string_view b) {
    while (!a.empty() && a.back() == ' ') a.remove_suffix(1);
    while (!b.empty() && b.back() == ' ') b.remove_suffix(1);
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

std::optional<ListFormat> ListFormat::parse(std::string_view text, std::string* error) {
    return Parser(text).run(error);
}

std::string ListFormat::to_string() const {
    std::string out;
    // Only a size estimate to save reallocations; longer output still grows.
    out.reserve(columns.size() * 24);
    for (size_t i = 0; i < columns.size(); ++i) {
        for (const ListGroup& g : groups)
            if (g.first == static_cast<int>(i)) out += '[';
        write_column(out, columns[i]);
        for (const ListGroup& g : groups) {
            // A group closes after its last column: first 2 and count 3 close after index 4.
            if (g.first + g.count - 1 != static_cast<int>(i) || g.count <= 0) continue;
            out += ']';
            if (g.width >= 0) write_paren(out, g.width);
            if (g.right_border) out += '|';
            if (g.resizable) out += 'M';
            if (g.underline) out += '_';
            if (g.fixed) out += 'F';
            if (!g.header.empty() || g.header_layout_given)
                write_header(out, g.header, g.header_align, g.header_indent, g.header_layout_given, 'C', 0);
        }
    }
    return out;
}

// Gives the first match from 0, or -1 if there is none. An empty or blank argument finds the first
// column without header text; group headers are not searched.
int ListFormat::find_column(std::string_view header) const {
    for (size_t i = 0; i < columns.size(); ++i)
        if (same_nocase_clipped(columns[i].header, header)) return static_cast<int>(i);
    return -1;
}

}  // namespace rt
