// List FORMAT strings: the column layout of a list, drop list or drop combo.
// Parsed once per list into column descriptions; the window model, the list
// classes and the browser front end read the columns, and procedures that
// change a header, width or picture at run time write the text back with
// to_string().
//
// Syntax of one column:
//   <width><align>[(<indent>)][modifiers][~<header>~[<align>][(<indent>)]][@<picture>@]
//   width      dialog units; 0 hides the column
//   align      L left, R right, C centred, D on the decimal point (the indent
//              is then the offset of the decimal point from the right edge)
//   modifiers  |  right border            M  resizable
//              _  underline               /  last column on its line
//              F  fixed (does not scroll sideways)
//              I  icon                    J  transparent icon
//              T[(flags)] tree            *  colours per cell
//              Y  style per cell          Z(<n>) column style n
//              ?  locator column          P  tool tip per cell
//              #<n>#  field number of the queue field shown
//   header     text between "~"; an alignment letter and indent right after
//              the closing "~" apply to the header only. Without them the
//              header follows the column (a "D" column's header is right-aligned).
//   picture    e.g. "@s10@", "@n-25.4@", "@d6-@"; stored with its leading "@"
// Columns under one group header are enclosed in "[" and "]"; the group's
// own modifiers and "~header~" follow the "]". Groups do not nest.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

struct ListColumn {
    int width = 0;
    char align = 'L';
    int indent = 0;
    std::string header;
    char header_align = 'L';
    int header_indent = 0;
    bool header_layout_given = false;  // an alignment was written after the header
    std::string picture;               // "@s10"; empty when the column has none
    bool right_border = false;         // |
    bool resizable = false;            // M
    bool underline = false;            // _
    bool last_on_line = false;         // /
    bool fixed = false;                // F
    bool icon = false;                 // I
    bool transparent_icon = false;     // J
    bool tree = false;                 // T
    std::string tree_flags;            // text inside T(...)
    bool colored = false;              // *
    bool styled = false;               // Y
    int column_style = -1;             // Z(n)
    bool locator = false;              // ?
    bool tip = false;                  // P
    int field = -1;                    // #n#
    int group = -1;                    // index into ListFormat::groups

    bool hidden() const { return width == 0; }
};

struct ListGroup {
    int first = 0;  // index of its first column
    int count = 0;
    std::string header;
    char header_align = 'C';
    int header_indent = 0;
    bool header_layout_given = false;
    int width = -1;  // "(n)" after "]", when written
    bool right_border = false;
    bool resizable = false;
    bool underline = false;
    bool fixed = false;
};

struct ListFormat {
    std::vector<ListColumn> columns;
    std::vector<ListGroup> groups;

    // nullopt and a message naming the position for a malformed format.
    static std::optional<ListFormat> parse(std::string_view text, std::string* error = nullptr);
    // The format text again; parse(to_string()) gives the same columns.
    std::string to_string() const;
    // 0-based index of the first column with this header (trailing blanks and
    // case ignored), or -1.
    int find_column(std::string_view header) const;
};

}  // namespace rt
