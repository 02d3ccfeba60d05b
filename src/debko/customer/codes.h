// codes.h: the customer master's small code lists and point windows: the four
// extra-field lists (extra_field_lists.cpp holds the family as one table) and
// their form, the legal-document status and type lists with their forms, and
// the loyalty-point balances and history of a customer. The host opens the
// extra-field and legal-document lists from the menu; the customer form and
// the customer template open the extra-field lists to pick a code, and
// TBalancePoint on the customer they hold in ARC7.
#pragma once

#include <string_view>

#include "db/connection.h"
#include "runtime/types.h"

namespace debko {

// Lists of the codes of one extra field; opened with SelectRecord, the picker
// of that field (the pick in the ARCUSTEXTFIELDS buffer).
void CustExtra1Fields();
void CustExtra2Fields();
void CustExtra3Fields();
void CustExtra4Fields();
// The form of one code; `kind` is the extra field whose list calls it.
void fARCustExtraFields(rt::SHORT kind);

void TDocStatus();
void fTDocStatus();
void TLegalDocType();
void fTLegalDocType();

// The point balances of the customer in ARC7, one row per period.
void TBalancePoint();
// The movements of one customer in one period, with the period's balances.
void TPointHistory(std::string_view customer, rt::LONG period);

namespace codes {

// A member of the extra-field family: its procedure, its kind and the two
// per-entity settings that bound what its picker offers.
struct ExtraFieldList {
    const char* procedure;
    rt::SHORT kind;
    const char* low_key;   // "CusExt1F"
    const char* high_key;  // "CusExt1T"
    void (*open)();
    const char* menu;  // the menu entry's text
};
// The four members, by kind.
const ExtraFieldList (&extra_field_lists())[4];
// The member of a kind (1 .. 4); null for any other.
const ExtraFieldList* extra_field_list(rt::SHORT kind);

// Demo rows: codes of the four extra fields with their captions, document
// statuses and types, the points of the loyalty member.
void demo_codes(db::Connection& conn);

}  // namespace codes

}  // namespace debko
