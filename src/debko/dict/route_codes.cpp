// route_codes.cpp: declarations of the eight call code lists (see route_codes.h).
#include "debko/dict/route_codes.h"

namespace debko {

namespace {

// Builds eight code tables of one shape from a single function, so a field or key changed here
// changes in all of them. The macro below makes one accessor per table, and the registrars at the
// end call each at start-up. ID is unique within its own table; descriptions may repeat.
af::TableDef code_def(const char* table, const char* prefix) {
    using R = ARSALESREPHEADER_Record;
    auto d = af::TableDef::of<R>(table, prefix);
    d.AF_FIELD(ID)
        .AF_FIELD(Description)
        .AF_FIELD(Blocked)
        .key("KEY1", {"ID"}, af::kUnique | af::kPrimary)
        .key("KEY_Description", {"Description"});
    return d;
}

}  // namespace

// The name serves as both identifier and string: ARSALESREPHEADER1 with ARSH1 yields
// ARSALESREPHEADER1_def(), which calls code_def("ARSALESREPHEADER1", "ARSH1") and keeps the result
// in its own static.
#define DEBKO_CODE_DEF(Table, Prefix)                              \
    const af::TableDef& Table##_def() {                            \
        static const af::TableDef def = code_def(#Table, #Prefix); \
        return def;                                                \
    }

DEBKO_CODE_DEF(ARSALESREPHEADER1, ARSH1)
DEBKO_CODE_DEF(ARSALESREPHEADER2, ARSH2)
DEBKO_CODE_DEF(ARSALESREPHEADER3, ARSH3)
DEBKO_CODE_DEF(ARSALESREPHEADER4, ARSH4)
DEBKO_CODE_DEF(ARSALESREPHEADER5, ARSH5)
DEBKO_CODE_DEF(ARSALESREPHEADER6, ARSH6)
DEBKO_CODE_DEF(ARSALESREPHEADER7, ARSH7)
DEBKO_CODE_DEF(ARSALESREPHEADER8, ARSH8)
#undef DEBKO_CODE_DEF

namespace {
const af::Register r_code1(ARSALESREPHEADER1_def());
const af::Register r_code2(ARSALESREPHEADER2_def());
const af::Register r_code3(ARSALESREPHEADER3_def());
const af::Register r_code4(ARSALESREPHEADER4_def());
const af::Register r_code5(ARSALESREPHEADER5_def());
const af::Register r_code6(ARSALESREPHEADER6_def());
const af::Register r_code7(ARSALESREPHEADER7_def());
const af::Register r_code8(ARSALESREPHEADER8_def());
}  // namespace

}  // namespace debko
