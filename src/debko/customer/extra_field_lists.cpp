// extra_field_lists.cpp: the four lists of the customers' extra-field codes as
// one table of members, each with its kind and the settings that bound its
// picking range. Opened from the menu a list keeps its codes through
// fARCustExtraFields; opened with SelectRecord it picks a code of its kind
// within the current entity's range. Writes nothing itself.
#include <array>

#include "debko/customer/codes.h"
#include "debko/customer/text_range.h"
#include "debko/dict/tables.h"
#include "suite/list_procedure.h"
#include "suite/request.h"
#include "suite/rights_list.h"

namespace debko {

namespace {

// One grant governs all four lists.
const suite::RightsList kRights{
    "ItemSize",
    "Access|Insert|Change|Delete||||||||||||||||||||||||||||",
    {suite::without("Insert").disable("?INSERT"), suite::without("Change").disable("?CHANGE"),
     suite::without("Delete").disable("?DELETE")}};

// clang-format off
constexpr codes::ExtraFieldList kMembers[4] = {
    {"CustExtra1Fields", 1, "CusExt1F", "CusExt1T", CustExtra1Fields, "Customer Extra Field 1 Codes"},
    {"CustExtra2Fields", 2, "CusExt2F", "CusExt2T", CustExtra2Fields, "Customer Extra Field 2 Codes"},
    {"CustExtra3Fields", 3, "CusExt3F", "CusExt3T", CustExtra3Fields, "Customer Extra Field 3 Codes"},
    {"CustExtra4Fields", 4, "CusExt4F", "CusExt4T", CustExtra4Fields, "Customer Extra Field 4 Codes"},
};
// clang-format on

suite::ListWindow window_of(const codes::ExtraFieldList& m) {
    rt::SHORT kind = m.kind;
    return {.procedure = m.procedure,
            .sorts = {{"ID", "ARCC1:ID"}, {"Description", "ARCC1:Description"}},
            .lists = {{.table = &ARCUSTEXTFIELDS,
                       .format = "40L(2)|M~ID~@s10@160L(2)|M~Description~@s40@",
                       .columns = {{"ARCC1:ID"}, {"ARCC1:Description"}},
                       .filter = "ARCC1.ExtFieldsType = " + std::to_string(kind)}},
            .form = [kind] { fARCustExtraFields(kind); },
            .rights = &kRights};
}

void run_member(size_t i) {
    static const std::array<suite::ListWindow, 4> windows = {window_of(kMembers[0]), window_of(kMembers[1]),
                                                             window_of(kMembers[2]), window_of(kMembers[3])};
    const codes::ExtraFieldList& m = kMembers[i];
    suite::ListProcedure list(windows[i]);
    list.on_open([&m](suite::ListProcedure& l) {
        // Picking offers only the entity's range, as it stands now; keeping
        // the codes shows them all.
        if (l.request() == suite::SelectRecord)
            l.add_filter(codes::extra_field_range(m.kind).condition("ARCC1.ID"));
    });
    list.run();
}

}  // namespace

void CustExtra1Fields() {
    run_member(0);
}
void CustExtra2Fields() {
    run_member(1);
}
void CustExtra3Fields() {
    run_member(2);
}
void CustExtra4Fields() {
    run_member(3);
}

namespace codes {

const ExtraFieldList (&extra_field_lists())[4] {
    return kMembers;
}

const ExtraFieldList* extra_field_list(rt::SHORT kind) {
    for (const auto& m : kMembers)
        if (m.kind == kind) return &m;
    return nullptr;
}

}  // namespace codes

}  // namespace debko
