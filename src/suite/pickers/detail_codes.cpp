// detail_codes.cpp: declarations of the line extra-field lists 2 to 4 (see detail_codes.h).
#include "suite/pickers/detail_codes.h"

namespace suite {

namespace {
// Defines three code tables with the same record, fields and primary key on ID, differing only in
// table name, prefix and key name. Each is built once, on first use, and registered at static
// start-up.
af::TableDef detail_list(const char* name, const char* prefix, const char* key) {
    using R = QZCODE_Record;
    auto d = af::TableDef::of<R>(name, prefix);
    d.field<&R::ID>("ID")
        .field<&R::Description>("Description")
        .field<&R::Blocked>("Blocked")
        .key(key, {"ID"}, af::kPrimary);
    return d;
}
}  // namespace

const af::TableDef& QZDETAIL2_def() {
    static const af::TableDef def = detail_list("QZDETAIL2", "QZDL2", "QZDetail2");
    return def;
}
const af::TableDef& QZDETAIL3_def() {
    static const af::TableDef def = detail_list("QZDETAIL3", "QZDL3", "QZDetail3");
    return def;
}
const af::TableDef& QZDETAIL4_def() {
    static const af::TableDef def = detail_list("QZDETAIL4", "QZDL4", "QZDetail4");
    return def;
}

// A call from elsewhere makes the linker take this file from a static library, which brings in all
// three registrations below.
void declare_detail_code_tables() {
    (void)QZDETAIL2_def();
}

namespace {
const af::Register r_detail2(QZDETAIL2_def());
const af::Register r_detail3(QZDETAIL3_def());
const af::Register r_detail4(QZDETAIL4_def());
}  // namespace

}  // namespace suite
