// line_extra_fields.h: the five extra fields of a document line (String1 ..
// String4, Numeric1) as the setup names them and switches them on per kind of
// document, and the check of a coded value against its value list. Shared by
// the line form and the extra-field editor.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "appframe/filemanager.h"
#include "runtime/types.h"

namespace debko::line_fields {

// The four text fields in window order (0 .. 3), then the number (4).
constexpr int kCount = 5;
constexpr int kNumber = 4;

// What the setup row says of field n.
struct Setup {
    std::string caption;
    bool listed = false;  // the value comes from a value list
};
// Reads QZSETUP row 1 into its buffer first.
Setup setup_of(int n);
// "DT1", "DT3", "DT4", "DT5", "NDT".
const char* code_of(int n);
// Whether the kind of document uses field n; a failed question shows the
// driver's message ("File Error") and counts as no.
bool applies(int n, std::string_view transcode);
// Whether any of the five has a caption in any setup row.
bool any_caption();

// The line field's text (n < 4) in the RPT4 buffer.
rt::CSTRING<81>& value_of(int n);
// The value list of field n (QZDETAIL1 .. QZDETAIL4).
const af::TableBase& list_of(int n);
// Reads the list by the field's value: its description when the value is
// listed and not blocked, nullopt otherwise.
std::optional<std::string> listed_value(int n);
// The picker of field n.
void run_picker(int n);

}  // namespace debko::line_fields
