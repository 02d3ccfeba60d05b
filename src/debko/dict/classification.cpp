// classification.cpp: declarations of the classification tables and the read of
// the group structure (see classification.h).
#include "debko/dict/classification.h"

#include <limits>

namespace debko {

// Describes the tables that classify customers: the names table, one group table for each of the
// dimensions A to D, and five level tables per dimension, twenty in all. One template builds the
// group tables and one function the level tables, with macros giving each table its own def
// function. Deletion is guarded along the chain: customers hold their group, and groups hold their
// level values. At the end, read_group_structure loads the names row into the ART buffer.
const af::TableDef& ARTABLENAMES_def() {
    using R = ARTABLENAMES_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("ARTABLENAMES", "ART");
        d.AF_FIELD(ID)
            .AF_FIELD(NoARChecks)
            .AF_FIELD(Reserved)
            .AF_FIELD(GROUPA)
            .AF_FIELD(GROUPB)
            .AF_FIELD(GROUPC)
            .AF_FIELD(GROUPD)
            .AF_FIELD(A1)
            .AF_FIELD(A2)
            .AF_FIELD(A3)
            .AF_FIELD(A4)
            .AF_FIELD(A5)
            .AF_FIELD(B1)
            .AF_FIELD(B2)
            .AF_FIELD(B3)
            .AF_FIELD(B4)
            .AF_FIELD(B5)
            .AF_FIELD(C1)
            .AF_FIELD(C2)
            .AF_FIELD(C3)
            .AF_FIELD(C4)
            .AF_FIELD(C5)
            .AF_FIELD(D1)
            .AF_FIELD(D2)
            .AF_FIELD(D3)
            .AF_FIELD(D4)
            .AF_FIELD(D5)
            .AF_FIELD(A1CCNO)
            .AF_FIELD(A2CCNO)
            .AF_FIELD(A3CCNO)
            .AF_FIELD(A4CCNO)
            .AF_FIELD(A5CCNO)
            .AF_FIELD(B1CCNO)
            .AF_FIELD(B2CCNO)
            .AF_FIELD(B3CCNO)
            .AF_FIELD(B4CCNO)
            .AF_FIELD(B5CCNO)
            .AF_FIELD(C1CCNO)
            .AF_FIELD(C2CCNO)
            .AF_FIELD(C3CCNO)
            .AF_FIELD(C4CCNO)
            .AF_FIELD(C5CCNO)
            .AF_FIELD(D1CCNO)
            .AF_FIELD(D2CCNO)
            .AF_FIELD(D3CCNO)
            .AF_FIELD(D4CCNO)
            .AF_FIELD(D5CCNO)
            .AF_FIELD(RealizedJournalType)
            .key("KEY1", {"ID"}, af::kUnique | af::kPrimary);
        return d;
    }();
    return def;
}

namespace {

// The five segment keys carry the reference names of the dictionary, one "KEY_"
// more for each level.
template <class R, auto Number>
af::TableDef group_def(const char* table, const char* prefix, const char* number, char dim) {
    auto d = af::TableDef::of<R>(table, prefix);
    // Number is the pointer to the record's own number member and number is its name. That name is
    // also the column looked up in ARCUSTOMER, so group B is held by customers through GroupB_ID.
    // The word template is required because the type of d depends on R.
    d.template field<Number>(number)
        .template AF_FIELD(Description)
        .template AF_FIELD(Segment01)
        .template AF_FIELD(Segment02)
        .template AF_FIELD(Segment03)
        .template AF_FIELD(Segment04)
        .template AF_FIELD(Segment05)
        .key("KEY1", {number}, af::kUnique | af::kPrimary)
        .key("KEY_Description", {"Description"})
        .restrict_delete("ARCUSTOMER", {number}, {"customer is", "customers are", "in this customer group"});
    // Grows by one "KEY_" per pass. For ARCUSTOMERGROUPB, level 1 gives
    // FK_ARCUSTOMERGROUPB_REF_ARGROUPB1 on Segment01, and level 3 gives
    // KEY_KEY_FK_ARCUSTOMERGROUPB_REF_ARGROUPB3 on Segment03.
    std::string kind;
    for (int level = 1; level <= 5; ++level) {
        // The sum starts with a std::string, so every + appends text and dim goes in as a letter,
        // not as a number.
        std::string name = kind + "FK_" + table + "_REF_ARGROUP" + dim + std::to_string(level);
        d.key(name, {"Segment0" + std::to_string(level)});
        kind += "KEY_";
    }
    return d;
}

// Level value IDs are named by the groups of the dimension, in the segment of
// the level: ARGROUPB3 by ARCUSTOMERGROUPB.Segment03.
af::TableDef level_def(const char* table, const char* prefix) {
    using R = ARGROUP_Record;
    // Dimension and level are taken from the name by position: in ARGROUPB3, name[7] is B and
    // name[8] is 3. A table passed here must therefore be named ARGROUP, one letter, one digit.
    std::string name = table;
    auto d = af::TableDef::of<R>(table, prefix);
    d.AF_FIELD(ID)
        .AF_FIELD(Description)
        .AF_FIELD(CCNo)
        .AF_FIELD(CCID)
        .key("KEY1", {"ID"}, af::kUnique | af::kPrimary)
        .key("KEY_Description", {"Description"})
        .restrict_delete(std::string("ARCUSTOMERGROUP") + name[7], {std::string("Segment0") + name[8]},
                         {"customer group uses", "customer groups use", "this level value"});
    return d;
}

}  // namespace

// The letter is pasted into the record, function and prefix names, and #Dim[0] passes it on as a
// single char. The kGroupPrefix constants must be declared before the macro is used, not before it
// is defined.
#define DEBKO_GROUP_DEF(Dim)                                                         \
    const af::TableDef& ARCUSTOMERGROUP##Dim##_def() {                               \
        using R = ARCUSTOMERGROUP##Dim##_Record;                                     \
        static const af::TableDef def = group_def<R, &R::Group##Dim##_ID>(           \
            "ARCUSTOMERGROUP" #Dim, kGroupPrefix##Dim, "Group" #Dim "_ID", #Dim[0]); \
        return def;                                                                  \
    }

// The prefixes do not follow the letters: A has ARC11, while B to D have ARC8 to ARC10. They are
// therefore written out, not computed.
static constexpr const char* kGroupPrefixA = "ARC11";
static constexpr const char* kGroupPrefixB = "ARC8";
static constexpr const char* kGroupPrefixC = "ARC9";
static constexpr const char* kGroupPrefixD = "ARC10";
DEBKO_GROUP_DEF(A)
DEBKO_GROUP_DEF(B)
DEBKO_GROUP_DEF(C)
DEBKO_GROUP_DEF(D)
#undef DEBKO_GROUP_DEF

#define DEBKO_LEVEL_DEF(Table, Prefix)                              \
    const af::TableDef& Table##_def() {                             \
        static const af::TableDef def = level_def(#Table, #Prefix); \
        return def;                                                 \
    }

DEBKO_LEVEL_DEF(ARGROUPA1, ARG3)
DEBKO_LEVEL_DEF(ARGROUPA2, ARG4)
DEBKO_LEVEL_DEF(ARGROUPA3, ARG2)
DEBKO_LEVEL_DEF(ARGROUPA4, ARG5)
DEBKO_LEVEL_DEF(ARGROUPA5, ARG6)
DEBKO_LEVEL_DEF(ARGROUPB1, ARG7)
DEBKO_LEVEL_DEF(ARGROUPB2, ARG8)
DEBKO_LEVEL_DEF(ARGROUPB3, ARG9)
DEBKO_LEVEL_DEF(ARGROUPB4, ARG11)
DEBKO_LEVEL_DEF(ARGROUPB5, ARG10)
DEBKO_LEVEL_DEF(ARGROUPC1, ARG13)
DEBKO_LEVEL_DEF(ARGROUPC2, ARG12)
DEBKO_LEVEL_DEF(ARGROUPC3, ARG14)
DEBKO_LEVEL_DEF(ARGROUPC4, ARG15)
DEBKO_LEVEL_DEF(ARGROUPC5, ARG16)
DEBKO_LEVEL_DEF(ARGROUPD1, ARG17)
DEBKO_LEVEL_DEF(ARGROUPD2, ARG18)
DEBKO_LEVEL_DEF(ARGROUPD3, ARG19)
DEBKO_LEVEL_DEF(ARGROUPD4, ARG21)
DEBKO_LEVEL_DEF(ARGROUPD5, ARG20)
#undef DEBKO_LEVEL_DEF

namespace {
const af::Register r_names(ARTABLENAMES_def());
const af::Register r_group_a(ARCUSTOMERGROUPA_def());
const af::Register r_group_b(ARCUSTOMERGROUPB_def());
const af::Register r_group_c(ARCUSTOMERGROUPC_def());
const af::Register r_group_d(ARCUSTOMERGROUPD_def());
// A further level table needs both its DEBKO_LEVEL_DEF line and an entry here; without the entry
// its def function exists but this file does not register the table.
const af::Register r_levels[] = {
    af::Register(ARGROUPA1_def()), af::Register(ARGROUPA2_def()), af::Register(ARGROUPA3_def()),
    af::Register(ARGROUPA4_def()), af::Register(ARGROUPA5_def()), af::Register(ARGROUPB1_def()),
    af::Register(ARGROUPB2_def()), af::Register(ARGROUPB3_def()), af::Register(ARGROUPB4_def()),
    af::Register(ARGROUPB5_def()), af::Register(ARGROUPC1_def()), af::Register(ARGROUPC2_def()),
    af::Register(ARGROUPC3_def()), af::Register(ARGROUPC4_def()), af::Register(ARGROUPC5_def()),
    af::Register(ARGROUPD1_def()), af::Register(ARGROUPD2_def()), af::Register(ARGROUPD3_def()),
    af::Register(ARGROUPD4_def()), af::Register(ARGROUPD5_def())};
}  // namespace

}  // namespace debko

namespace debko::classification {

// Reads the names row with the lowest ID into ART. On true ART holds that row; on false the table
// gave no row, so callers should test the result before they use the names.
bool read_group_structure() {
    ARTABLENAMES.open();
    // From the start of the table: the scan starts at the lowest possible key, and
    // the buffer keeps what it held when there is no row.
    rt::LONG held = ART.ID;
    // The minimum and not 0, so that a row with a zero or negative ID is found too.
    ART.ID = std::numeric_limits<rt::LONG>::min();
    // The start position is taken from ART.ID, so the minimum has to be in the buffer at this call
    // and can be replaced right after it.
    ARTABLENAMES.set("KEY1");
    ART.ID = held;
    bool found = ARTABLENAMES.next();
    // Positioning again ends the reading, so no statement of it stays open on the
    // connection (on SQLite an open one would keep the connection's old snapshot).
    ARTABLENAMES.set("KEY1");
    // Pairs with the open at the top; there is no return between the two, so the table is closed
    // whether or not a row was found.
    ARTABLENAMES.close();
    return found;
}

}  // namespace debko::classification
