// report_template.cpp: reading report templates (see report_template.h and
// docs/reports.md). A template is checked whole when it is read, so a report
// that loads prints: unknown sections and keys, bad pictures, undeclared
// query parameters and a query that is not one SELECT are load errors.
#include "suite/report_template.h"

#include <cctype>
#include <fstream>
#include <sstream>

#include "runtime/date.h"
#include "runtime/numtext.h"
#include "runtime/picture.h"
#include "runtime/strings.h"

namespace suite {

namespace {

// Returns a view into the caller's buffer, so the string behind it must outlive the result. A
// carriage return is dropped at the end but not at the front, which lets files with CRLF line ends
// read like files with LF.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

bool is_name_start(char c) {
    // The cast matters: isalpha is undefined for negative char values, which bytes above 127 are
    // where char is signed.
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_' || c == '@';
}
bool is_name_char(char c) {
    return is_name_start(c) || std::isdigit(static_cast<unsigned char>(c));
}

// Gives at least one part, so callers may read parts[0] without a check. Empty cells keep their
// place: "a||b" gives "a", "", "b", and "a|" gives "a" and "". A bar cannot be escaped, so no cell
// can contain one.
std::vector<std::string> split_bars(std::string_view s) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t bar = s.find('|', start);
        parts.emplace_back(
            trim(s.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start)));
        if (bar == std::string_view::npos) break;
        start = bar + 1;
    }
    return parts;
}

// Text that is not numeric gives nullopt instead of 0, so a caller must test the result before it
// compares the number with its range.
std::optional<double> read_number(std::string_view s) {
    s = trim(s);
    if (!rt::is_numeric(s)) return std::nullopt;
    return rt::text_to_real(s);
}

// Turns the text after the type word into the parameter's first value. Empty text is not an error:
// it becomes an empty text here, and convert_parameter makes it date 0 or number 0 for the other
// types.
std::optional<rt::Value> read_default(ReportParamType type, std::string_view text, std::string* error) {
    if (type == ReportParamType::Text) {
        // Quotes keep blanks at either end: Name = text '  x '.
        if (text.size() >= 2 && text.front() == '\'' && text.back() == '\'')
            text = text.substr(1, text.size() - 2);
        return rt::Value::from_text(std::string(text));
    }
    // The word is resolved while the template is parsed, so the default stays that day's date for
    // as long as the parsed template is kept.
    if (type == ReportParamType::Date && rt::lower(text) == "today") return rt::Value::from_date(rt::today());
    return convert_parameter(type, rt::Value::from_text(std::string(text)), error);
}

// Reads one template line by line: line() sends text to the handler of the current section, and
// finish() makes the checks that need the whole template. The first error stops the run. An object
// serves for one run, because run() moves the template out and the state is not reset.
class Parser {
  public:
    TemplateResult run(std::string_view text) {
        size_t pos = 0;
        // The test is <= so that empty text still passes through once as one empty line. For "a\n"
        // the second pass starts at pos 2, equal to the size, reads an empty line and leaves by
        // the break.
        while (pos <= text.size()) {
            size_t nl = text.find('\n', pos);
            std::string_view raw =
                text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
            ++line_;
            if (!line(raw)) return fail();
            if (nl == std::string_view::npos) break;
            pos = nl + 1;
        }
        if (!finish()) return fail();
        TemplateResult r;
        r.report = std::move(t_);
        return r;
    }

  private:
    enum class Section {
        None,
        Report,
        Parameters,
        Query,
        Fields,
        Header,
        Footer,
        Opening,
        Closing,
        Columns,
        Group,
        Totals
    };

    ReportTemplate t_;
    Section section_ = Section::None;
    int line_ = 0;
    // Where the text of [query] and [fields] begins. finish() checks both after the last line was
    // read and needs these to report a useful line number.
    int query_line_ = 0, fields_line_ = 0;
    std::string error_;
    bool seen_query_ = false, seen_fields_ = false;

    TemplateResult fail() {
        TemplateResult r;
        r.error = error_;
        return r;
    }
    // Returns false so that a handler can record the message and give up in one statement.
    bool error(std::string what) {
        error_ = "line " + std::to_string(line_) + ": " + what;
        return false;
    }

    // The order of the tests decides what a line means. Comments and section headings are
    // recognised before the section is looked at, so they count inside [query] and [fields] too: a
    // line there that starts with # or ; is left out of the SQL, and one that starts with [ and
    // ends with ] opens a new section.
    bool line(std::string_view raw) {
        std::string_view s = trim(raw);
        if (!s.empty() && (s.front() == '#' || s.front() == ';')) return true;
        if (s.size() >= 2 && s.front() == '[' && s.back() == ']')
            return start_section(trim(s.substr(1, s.size() - 2)));
        if (section_ == Section::Query) {
            // Blank lines ahead of the SQL are skipped so that query_line_ is the line of its
            // first text. Later blank lines are kept.
            if (t_.query.empty() && s.empty()) return true;
            if (t_.query.empty()) query_line_ = line_;
            // The raw line is stored, not the trimmed one, so indentation and blanks inside a
            // literal that spans lines survive. The line feed added after it also ends a "--"
            // comment, which would otherwise swallow the next line.
            t_.query.append(raw.substr(0, raw.size() - (raw.ends_with('\r') ? 1 : 0)));
            t_.query.push_back('\n');
            return true;
        }
        if (section_ == Section::Fields) {
            if (t_.fields.empty() && s.empty()) return true;
            if (t_.fields.empty()) fields_line_ = line_;
            t_.fields.append(raw.substr(0, raw.size() - (raw.ends_with('\r') ? 1 : 0)));
            t_.fields.push_back('\n');
            return true;
        }
        if (s.empty()) return true;
        // These sections hold lines with a form of their own and must leave here, before the split
        // at "=". A column or a block line may therefore contain "=" as plain text.
        switch (section_) {
            case Section::None:
                return error("text before the first section");
            case Section::Columns:
                return column(s);
            case Section::Parameters:
                return parameter(s);
            case Section::Opening:
            case Section::Closing:
                return block_line(section_ == Section::Opening ? t_.opening : t_.closing, s);
            default:
                break;
        }
        // Only the first "=" splits, so a value may contain more of them: "title = A = B" gives
        // the value "A = B". The key is lowered for comparison while the value keeps its case.
        size_t eq = s.find('=');
        if (eq == std::string_view::npos) return error("expected key = value");
        std::string key = rt::lower(trim(s.substr(0, eq)));
        std::string_view value = trim(s.substr(eq + 1));
        switch (section_) {
            case Section::Report:
                return report_key(key, value);
            case Section::Header:
            case Section::Footer:
                return band_key(section_ == Section::Header ? t_.header : t_.footer, key, value);
            case Section::Group:
                // back() is valid here because start_section() enters this section only after it
                // has added a group. The keys apply to the latest group. The comma expression
                // stores the value and then returns true.
                if (key == "header") return t_.groups.back().header = value, true;
                if (key == "footer") return t_.groups.back().footer = value, true;
                return error("unknown key \"" + key + "\" in [group]");
            case Section::Totals:
                if (key == "caption") return t_.total_caption = value, true;
                return error("unknown key \"" + key + "\" in [totals]");
            default:
                return error("unexpected text");
        }
    }

    // A section other than [query] and [fields] may appear more than once: its keys overwrite
    // earlier ones, and its lines are added to those already read.
    bool start_section(std::string_view name) {
        std::string n = rt::lower(name);
        if (n == "report")
            section_ = Section::Report;
        else if (n == "parameters")
            section_ = Section::Parameters;
        else if (n == "query") {
            // line() appends to the stored text, so a second section would run two statements
            // together.
            if (seen_query_) return error("a second [query]");
            seen_query_ = true;
            section_ = Section::Query;
        } else if (n == "fields") {
            if (seen_fields_) return error("a second [fields]");
            seen_fields_ = true;
            section_ = Section::Fields;
        } else if (n == "opening")
            section_ = Section::Opening;
        else if (n == "closing")
            section_ = Section::Closing;
        else if (n == "header")
            section_ = Section::Header;
        else if (n == "footer")
            section_ = Section::Footer;
        else if (n == "columns")
            section_ = Section::Columns;
        else if (n == "totals") {
            section_ = Section::Totals;
            // The heading alone switches the grand totals on; the caption key is optional.
            t_.grand_total = true;
        } else if (n.starts_with("group")) {
            // The field is cut from the name as written, not from its lowered copy, so it keeps
            // its case. The blank demanded after the word turns "[groups]" away: the cut leaves
            // "s", but n[5] is 's'. For a bare "[group]" the empty field is tested first.
            std::string_view field = trim(name.substr(5));
            if (field.empty() || n[5] != ' ')
                return error("[group] needs the field it groups by: [group TransCode]");
            section_ = Section::Group;
            t_.groups.push_back({std::string(field), "", ""});
        } else
            return error("unknown section [" + std::string(name) + "]");
        return true;
    }

    // Each key checks its value before storing it, and a bad value ends the parse. The range
    // limits themselves are allowed, so size 4 and size 72 both pass.
    bool report_key(const std::string& key, std::string_view value) {
        if (key == "title") return t_.title = value, true;
        if (key == "font") return t_.font = value, true;
        if (key == "empty") return t_.empty_text = value, true;
        if (key == "size") {
            auto v = read_number(value);
            if (!v || *v < 4 || *v > 72) return error("size must be a number of points from 4 to 72");
            return t_.font_size = *v, true;
        }
        if (key == "margin") {
            auto v = read_number(value);
            if (!v || *v < 0 || *v > 50) return error("margin must be millimetres from 0 to 50");
            return t_.margin = *v, true;
        }
        if (key == "orientation") {
            std::string v = rt::lower(value);
            if (v != "portrait" && v != "landscape") return error("orientation is portrait or landscape");
            // Assignment binds looser than == and tighter than the comma: the comparison is
            // stored, then true is returned.
            return t_.landscape = v == "landscape", true;
        }
        if (key == "paper") {
            std::string v = rt::lower(value);
            // Sizes are in millimetres and upright. Landscape is kept as a separate flag, so the
            // two keys may come in either order.
            if (v == "a4")
                t_.page_width = 210, t_.page_height = 297;
            else if (v == "a5")
                t_.page_width = 148, t_.page_height = 210;
            else if (v == "letter")
                t_.page_width = 215.9, t_.page_height = 279.4;
            else
                return error("paper is A4, A5 or Letter");
            return true;
        }
        return error("unknown key \"" + key + "\" in [report]");
    }

    bool band_key(ReportBand& band, const std::string& key, std::string_view value) {
        if (key == "left") return band.left = value, true;
        if (key == "center" || key == "centre") return band.center = value, true;
        if (key == "right") return band.right = value, true;
        return error("unknown key \"" + key + "\"; a band has left, center and right");
    }

    // left | center | right, or left | right, or left alone; "|" alone is an empty line.
    bool block_line(std::vector<ReportBand>& block, std::string_view s) {
        // A blank line does not reach this point because line() drops it, which is why an empty
        // printed line has to be written as a bar.
        auto parts = split_bars(s);
        if (parts.size() > 3) return error("a line has at most left | center | right");
        ReportBand b;
        b.left = parts[0];
        if (parts.size() == 2) b.right = parts[1];
        if (parts.size() == 3) b.center = parts[1], b.right = parts[2];
        block.push_back(std::move(b));
        return true;
    }

    // Reads "Name = type default". The type ends at the first blank or tab and the rest is the
    // default: "From = date today" gives the name "From", the type date and the default "today".
    bool parameter(std::string_view s) {
        size_t eq = s.find('=');
        if (eq == std::string_view::npos) return error("expected Name = type [default]");
        std::string_view name = trim(s.substr(0, eq));
        if (name.empty() || !is_name_start(name.front())) return error("a parameter needs a name");
        for (char c : name)
            if (!is_name_char(c)) return error("\"" + std::string(name) + "\" is no parameter name");
        // The lookup ignores case, so "From" and "FROM" count as the same parameter.
        if (t_.parameter(name)) return error("parameter " + std::string(name) + " declared twice");
        std::string_view rest = trim(s.substr(eq + 1));
        size_t sp = rest.find_first_of(" \t");
        std::string type = rt::lower(rest.substr(0, sp));
        std::string_view def = sp == std::string_view::npos ? std::string_view() : trim(rest.substr(sp));
        ReportParamDef p;
        p.name = std::string(name);
        if (type == "text")
            p.type = ReportParamType::Text;
        else if (type == "date")
            p.type = ReportParamType::Date;
        else if (type == "number")
            p.type = ReportParamType::Number;
        else
            return error("parameter type is text, date or number");
        std::string why;
        // This also runs when no default was written, so default_value is filled in either case.
        // has_default tells whether the template really gave one: "X = text" leaves it false,
        // while "X = text ''" sets it to true with an empty value.
        auto v = read_default(p.type, def, &why);
        if (!v) return error("default of " + p.name + ": " + why);
        p.default_value = *v;
        p.has_default = sp != std::string_view::npos && !def.empty();
        t_.parameters.push_back(std::move(p));
        return true;
    }

    bool column(std::string_view s) {
        auto parts = split_bars(s);
        if (parts.size() > 6)
            return error("a column has at most field | caption | picture | width | align | total");
        ReportColumn c;
        c.field = parts[0];
        if (c.field.empty()) return error("a column needs its field");
        // The field name stands in only when the caption cell is absent. "Qty" gets the caption
        // "Qty", but "Qty |" has an empty second cell and so an empty caption.
        c.caption = parts.size() > 1 ? parts[1] : c.field;
        if (parts.size() > 2) c.picture = parts[2];
        if (!c.picture.empty()) {
            std::string why;
            // Parsed here only to reject a bad picture with its line number; the column keeps the
            // text.
            if (!rt::Picture::parse(c.picture, &why)) return error("picture " + c.picture + ": " + why);
        }
        // An empty cell leaves the column's own default, so later cells can be set without the
        // earlier ones: in "Amount | Amount | | | | sum" picture, width and align stay unset and
        // the total is a sum.
        if (parts.size() > 3 && !parts[3].empty()) {
            auto w = read_number(parts[3]);
            if (!w || *w <= 0 || *w > 1000) return error("width must be millimetres above 0");
            c.width = *w;
        }
        if (parts.size() > 4 && !parts[4].empty()) {
            std::string a = rt::lower(parts[4]);
            if (a == "left")
                c.align = ReportAlign::Left;
            else if (a == "center" || a == "centre")
                c.align = ReportAlign::Center;
            else if (a == "right")
                c.align = ReportAlign::Right;
            else
                return error("align is left, center or right");
        } else if (!c.picture.empty()) {
            // Numbers line up on the right unless told otherwise.
            auto pic = rt::Picture::parse(c.picture);
            // Reached only when the align cell is empty or absent, so an alignment that was
            // written out wins over the picture.
            if (pic && pic->kind() == rt::Picture::Kind::Number) c.align = ReportAlign::Right;
        }
        if (parts.size() > 5 && !parts[5].empty()) {
            std::string k = rt::lower(parts[5]);
            if (k == "sum")
                c.total = ReportTotal::Sum;
            else if (k == "count")
                c.total = ReportTotal::Count;
            else if (k != "none")
                return error("total is sum, count or none");
        }
        t_.columns.push_back(std::move(c));
        return true;
    }

    // Runs after the last line, since [parameters] may stand below the query that names them. It
    // also fills query_sql and fields_sql with their parameter lists.
    bool finish() {
        // error() puts line_ in its message, so it is set back to where the query begins. Errors
        // about a section that is absent belong to no line and write error_ directly, without the
        // prefix.
        line_ = query_line_;
        if (trim(t_.query).empty()) {
            line_ = 0;
            error_ = "the template has no [query]";
            return false;
        }
        std::string why;
        if (!bind_named_parameters(t_.query, t_.query_sql, t_.query_params, &why)) return error(why);
        for (const auto& name : t_.query_params)
            if (!t_.parameter(name))
                return error("the query names :" + name + ", which [parameters] does not declare");
        // [fields] is optional. When it has text, it obeys the same rules as the query: one
        // statement, with declared parameters.
        if (!trim(t_.fields).empty()) {
            line_ = fields_line_;
            if (!bind_named_parameters(t_.fields, t_.fields_sql, t_.fields_params, &why)) return error(why);
            for (const auto& name : t_.fields_params)
                if (!t_.parameter(name))
                    return error("[fields] names :" + name + ", which [parameters] does not declare");
        }
        if (t_.columns.empty()) {
            line_ = 0;
            error_ = "the template has no [columns]";
            return false;
        }
        return true;
    }
};

}  // namespace

// Ignores case and blanks around the name; null when nothing matches. The pointer goes into the
// parameters vector, so adding a parameter may invalidate it.
const ReportParamDef* ReportTemplate::parameter(std::string_view name) const {
    for (const auto& p : parameters)
        if (rt::equal_nocase(p.name, trim(name))) return &p;
    return nullptr;
}

TemplateResult parse_report_template(std::string_view text) {
    // Left in place, the mark would stand before the first "[" and the heading would not be
    // recognised.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // a byte-order mark from an editor
    if (text.find('\0') != std::string_view::npos) {
        TemplateResult r;
        r.error = "the file is not a text";
        return r;
    }
    return Parser().run(text);
}

TemplateResult read_report_template(const std::filesystem::path& file) {
    // Binary mode passes the bytes through unchanged; carriage returns are removed by the parser.
    std::ifstream in(file, std::ios::binary);
    TemplateResult r;
    if (!in) {
        r.error = "cannot read the file";
        return r;
    }
    std::ostringstream text;
    // An empty file puts this stream into a failed state, but str() still gives an empty text, and
    // the parser then reports the absent [query].
    text << in.rdbuf();
    return parse_report_template(text.str());
}

// Rewrites :Name markers to ? and lists the names in the order of the marks, one entry per mark.
// "d >= :From AND d <= :To" becomes "d >= ? AND d <= ?" with From and To. A name used twice is
// listed twice, so values can be bound by position. After a false return sql and names may be half
// filled and must not be used; error may be null.
bool bind_named_parameters(std::string_view q, std::string& sql, std::vector<std::string>& names,
                           std::string* error) {
    sql.clear();
    names.clear();
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    // The first word decides: reports only read.
    size_t i = 0;
    // This pass only finds the first word behind blanks and comments and copies nothing. A query
    // that opens with a parenthesis leaves the word empty and is refused.
    std::string first;
    while (i < q.size()) {
        if (std::isspace(static_cast<unsigned char>(q[i]))) {
            ++i;
        } else if (q.compare(i, 2, "--") == 0) {
            while (i < q.size() && q[i] != '\n') ++i;
        } else if (q.compare(i, 2, "/*") == 0) {
            size_t end = q.find("*/", i + 2);
            if (end == std::string_view::npos) return fail("a comment in the query is not closed");
            i = end + 2;
        } else {
            while (i < q.size() && std::isalpha(static_cast<unsigned char>(q[i]))) first.push_back(q[i++]);
            break;
        }
    }
    first = rt::lower(first);
    if (first != "select" && first != "with") return fail("the query must be one SELECT statement");

    bool ended = false;  // a ';' was seen: only blanks and comments may follow
    // Branch order matters: quotes and comments are copied whole before the tests for ; : and ?,
    // so those characters stay plain text inside them. In ':x' nothing is replaced.
    for (size_t k = 0; k < q.size();) {
        char c = q[k];
        if (c == '\'' || c == '"') {
            size_t end = k + 1;
            for (;;) {
                end = q.find(c, end);
                if (end == std::string_view::npos) return fail("a quote in the query is not closed");
                // A doubled quote is part of the literal. In 'it''s' the search stops at index 3,
                // sees the quote at 4, goes on from 5 and ends at 6.
                if (end + 1 < q.size() && q[end + 1] == c) {
                    end += 2;
                    continue;
                }
                break;
            }
            if (ended) return fail("the query must be one statement");
            sql.append(q.substr(k, end + 1 - k));
            k = end + 1;
        } else if (q.compare(k, 2, "--") == 0) {
            // The copy stops before the line feed, which the next pass copies as a blank. Without
            // it the following SQL would become part of the comment.
            size_t end = q.find('\n', k);
            if (end == std::string_view::npos) end = q.size();
            sql.append(q.substr(k, end - k));
            k = end;
        } else if (q.compare(k, 2, "/*") == 0) {
            size_t end = q.find("*/", k + 2);
            if (end == std::string_view::npos) return fail("a comment in the query is not closed");
            sql.append(q.substr(k, end + 2 - k));
            k = end + 2;
        } else if (c == ';') {
            // The semicolon itself is not copied. Further semicolons, blanks and comments may
            // follow; anything else is an error.
            ended = true;
            ++k;
        } else if (ended && !std::isspace(static_cast<unsigned char>(c))) {
            return fail("the query must be one statement");
        } else if (c == ':' && k + 1 < q.size() && q[k + 1] == ':') {
            // Taken as a pair so that a cast such as x::date is left alone. Read singly, the
            // second colon would look like the parameter :date.
            sql.append("::");
            k += 2;
        } else if (c == ':' && k + 1 < q.size() && is_name_start(q[k + 1])) {
            size_t end = k + 1;
            while (end < q.size() && is_name_char(q[end])) ++end;
            names.emplace_back(q.substr(k + 1, end - k - 1));
            sql.push_back('?');
            k = end;
        } else if (c == '?') {
            // A bare ? would add a mark without a name, and the names would no longer line up with
            // the marks.
            return fail("the query marks parameters by name (:Name), not with ?");
        } else {
            sql.push_back(c);
            ++k;
        }
    }
    return true;
}

// Brings a value to the declared type, both for template defaults and for other callers. Null and
// blank input become date 0 or number 0, not an error. On failure it returns nullopt and explains
// why if error is not null.
std::optional<rt::Value> convert_parameter(ReportParamType type, const rt::Value& v, std::string* error) {
    using K = rt::Value::Kind;
    switch (type) {
        case ReportParamType::Text:
            // Dates are written in ISO form explicitly; the other kinds use their own text form.
            if (v.kind() == K::Date) return rt::Value::from_text(rt::iso_date(v.as_date()));
            return rt::Value::from_text(v.as_text());
        case ReportParamType::Date: {
            if (v.kind() == K::Date || v.kind() == K::DateTime) return rt::Value::from_date(v.as_date());
            if (v.kind() == K::Null) return rt::Value::from_date(0);
            // A value that is neither a date nor text is taken as a day number.
            if (v.kind() != K::Text) return rt::Value::from_date(rt::to_long(v.as_int()));
            // The string needs a name of its own because s is a view into it.
            std::string text = v.as_text();
            std::string_view s = trim(text);
            if (s.empty()) return rt::Value::from_date(0);
            // The ISO form is tried first, and a plain number is then read as a day number.
            if (auto d = rt::parse_iso_date(s)) return rt::Value::from_date(*d);
            if (rt::is_numeric(s)) return rt::Value::from_date(rt::to_long(rt::text_to_int(s)));
            if (error)
                *error = "\"" + std::string(s) + "\" is not a date (write it as YYYY-MM-DD or a day number)";
            return std::nullopt;
        }
        case ReportParamType::Number: {
            if (v.kind() == K::Int || v.kind() == K::Decimal) return v;
            if (v.kind() == K::Real) return rt::Value::from_real(v.as_real());
            if (v.kind() == K::Null) return rt::Value::from_int(0);
            std::string text = v.as_text();
            std::string_view s = trim(text);
            if (s.empty()) return rt::Value::from_int(0);
            // Converted to a decimal and not to a real, so a text such as 0.1 is not rounded to a
            // binary fraction.
            if (rt::is_numeric(s)) return rt::Value::from_decimal(rt::text_to_decimal(s));
            if (error) *error = "\"" + std::string(s) + "\" is not a number";
            return std::nullopt;
        }
    }
    return std::nullopt;
}

}  // namespace suite
