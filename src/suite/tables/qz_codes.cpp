// qz_codes.cpp: declarations of the extra-field value lists (see qz_codes.h).
#include "suite/tables/qz_codes.h"

namespace suite {

namespace {
// Each list's key is named after the list: "QZHeader1", "QZDetail1".
af::TableDef code_list(const char* name, const char* prefix, const char* key) {
    using R = QZCODE_Record;
    // The caller supplies only the name, prefix and primary key name. The fields below are shared,
    // so a change to them reaches all eight lists and has to fit QZCODE_Record.
    auto d = af::TableDef::of<R>(name, prefix);
    // ID alone is the primary key, so a value occurs once per list, blocked or not.
    d.AF_FIELD(ID)
        .AF_FIELD(Description)
        .AF_FIELD(Blocked)
        .key(key, {"ID"}, af::kPrimary)
        .key("KEY_Description", {"Description"});
    return d;
}
}  // namespace

// The definition is built on the first call and kept in a function-local static, so later calls
// return a reference to the same object.
const af::TableDef& QZHEADER1_def() {
    static const af::TableDef def = code_list("QZHEADER1", "QZH", "QZHeader1");
    return def;
}
const af::TableDef& QZHEADER2_def() {
    static const af::TableDef def = code_list("QZHEADER2", "QZH2", "QZHeader2");
    return def;
}
const af::TableDef& QZHEADER3_def() {
    static const af::TableDef def = code_list("QZHEADER3", "QZH3", "QZHeader3");
    return def;
}
const af::TableDef& QZHEADER4_def() {
    static const af::TableDef def = code_list("QZHEADER4", "QZH4", "QZHeader4");
    return def;
}
const af::TableDef& QZDETAIL1_def() {
    static const af::TableDef def = code_list("QZDETAIL1", "QZD1", "QZDetail1");
    return def;
}
// The prefix is repeated in the DEBKO_TABLE line of the header, so the two have to change
// together.
const af::TableDef& QZDETAIL2_def() {
    static const af::TableDef def = code_list("QZDETAIL2", "QZDL2", "QZDetail2");
    return def;
}
const af::TableDef& QZDETAIL3_def() {
    static const af::TableDef def = code_list("QZDETAIL3", "QZDL3", "QZDetail3");
    return def;
}
const af::TableDef& QZDETAIL4_def() {
    static const af::TableDef def = code_list("QZDETAIL4", "QZDL4", "QZDetail4");
    return def;
}

namespace {
// Each initializer calls its definition function first, so the table is fully described before it
// is registered.
const af::Register r_header1(QZHEADER1_def());
const af::Register r_header2(QZHEADER2_def());
const af::Register r_header3(QZHEADER3_def());
const af::Register r_header4(QZHEADER4_def());
const af::Register r_detail1(QZDETAIL1_def());
const af::Register r_detail2(QZDETAIL2_def());
const af::Register r_detail3(QZDETAIL3_def());
const af::Register r_detail4(QZDETAIL4_def());
}  // namespace

}  // namespace suite
