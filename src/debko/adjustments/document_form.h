// document_form.h: the shared document form is declared with the dictionary
// (debko/dict/document_form.h) so that every document folder may use it;
// it is built here.
#pragma once

#include <string>
#include <vector>

#include "debko/dict/document_form.h"
#include "runtime/window.h"

namespace debko::adjustments {

// The debit and credit adjustment forms' window (document_window.cpp). The
// kinds differ in the caption, the term's controls after "Other Ref.:", the
// controls after the contra account and the button before "Cost Center".
struct AdjustmentWindow {
    std::string caption;
    std::vector<rt::ControlDef> term;
    std::vector<rt::ControlDef> after_contra;
    rt::ControlDef action;
};
rt::WindowDef adjustment_window(const AdjustmentWindow& kind);

}  // namespace debko::adjustments
