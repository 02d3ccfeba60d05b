// qz_cctemplate.cpp: declarations of the cost-centre templates (see
// qz_cctemplate.h).
#include "suite/tables/qz_cctemplate.h"

namespace suite {

const af::TableDef& QZCCTPL_def() {
    using R = QZCCTPL_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("QZCCTPL", "QZC5");
        d.field<&R::TemplateID>("TemplateID")
            .field<&R::Description>("Description")
            .field<&R::COAID>("COAID")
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
        d.field<&R::TemplateID>("TemplateID")
            .field<&R::LineNo>("LineNo")
            .field<&R::CC_No>("CC_No")
            .field<&R::CC_ID>("CC_ID")
            .field<&R::Pct>("Pct")
            .field<&R::COAID>("COAID")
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
