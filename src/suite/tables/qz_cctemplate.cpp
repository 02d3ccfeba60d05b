// qz_cctemplate.cpp: declarations of the cost-centre templates (see
// qz_cctemplate.h).
#include "suite/tables/qz_cctemplate.h"

namespace suite {

// Builds the definitions of the cost-centre templates and their lines, each once on the first
// call, and registers both during static initialization. Both tables carry the account in their
// primary key, so the same TemplateID can exist under two accounts, and a line finds its header
// only by TemplateID and COAID together.
const af::TableDef& QZCCTPL_def() {
    using R = QZCCTPL_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("QZCCTPL", "QZC5");
        d.AF_FIELD(TemplateID)
            .AF_FIELD(Description)
            .AF_FIELD(COAID)
            .key("PK_QZCCTpl", {"TemplateID", "COAID"}, af::kPrimary)
            .key("FK_COAID", {"COAID"});
        return d;
    }();
    return def;
}

const af::TableDef& QZCCTPLDTL_def() {
    using R = QZCCTPLDTL_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("QZCCTPLDTL", "QZC6");
        // LineNo comes last in the primary key, so numbering can start again for each template and
        // account.
        d.AF_FIELD(TemplateID)
            .AF_FIELD(LineNo)
            .AF_FIELD(CC_No)
            .AF_FIELD(CC_ID)
            .AF_FIELD(Pct)
            .AF_FIELD(COAID)
            .key("PK_QZCCTplDtl", {"TemplateID", "COAID", "LineNo"}, af::kPrimary)
            // The lines of one template, read in line order.
            .key("FK_", {"TemplateID", "COAID"});
        return d;
    }();
    return def;
}

namespace {
const af::Register r_template(QZCCTPL_def());
const af::Register r_template_line(QZCCTPLDTL_def());
}  // namespace

}  // namespace suite
