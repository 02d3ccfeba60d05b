// line_extra_fields.cpp: the setup and value lists of the extra line fields (see line_extra_fields.h).
#include "debko/invoice/line_extra_fields.h"

#include "appframe/errors.h"
#include "debko/dict/procedures.h"
#include "debko/dict/tables.h"
#include "runtime/message.h"
#include "runtime/strings.h"
#include "suite/pickers/pickers.h"
#include "suite/sqltext.h"
#include "suite/tables/tables.h"

namespace debko::line_fields {

// The window order is not the column order: fields 0 to 3 take columns 1, 3, 4 and 5, and the
// number takes column 2. Field 1, for example, returns Dtl3Name and DtlLookup3.
Setup setup_of(int n) {
    QZS.ID = 1;
    // With no setup row the cleared buffer gives blank captions and no listed field, instead of
    // values left from an earlier read.
    if (!QZSETUP.fetch("KEY1")) QZSETUP.clear();
    switch (n) {
        case 0:
            return {QZS.Dtl1Name.str(), QZS.DtlLookup1 == 1};
        case 1:
            return {QZS.Dtl3Name.str(), QZS.DtlLookup3 == 1};
        case 2:
            return {QZS.Dtl4Name.str(), QZS.DtlLookup4 == 1};
        case 3:
            return {QZS.Dtl5Name.str(), QZS.DtlLookup5 == 1};
    }
    return {QZS.Dtl2Name.str(), false};
}

const char* code_of(int n) {
    static const char* const codes[] = {"DT1", "DT3", "DT4", "DT5", "NDT"};
    // There is no range check, so n must be 0 to 4.
    return codes[n];
}

bool applies(int n, std::string_view transcode) {
    suite::SqlReply q;
    if (!q.send(
            "SELECT CASE WHEN EXISTS (SELECT 1 FROM DBA.QZDETAILTRANSACTION WHERE ID = ? AND Transcode = ?) "
            "THEN 1 ELSE 0 END",
            {rt::Value(code_of(n)), rt::Value::from_text(std::string(rt::clip(transcode)))})) {
        rt::message(af::FILEERROR(), "File Error", rt::Icon::Hand);
        return false;
    }
    // The CASE yields exactly one row whether or not a match exists, so the answer is read from
    // DUM without testing for an end of rows.
    q.next();
    return DUM.LongResult == 1;
}

// NULL and empty captions both count as none. A failed query returns false without a message,
// unlike applies().
bool any_caption() {
    suite::SqlReply q;
    if (!q.send(
            "SELECT CASE WHEN EXISTS (SELECT 1 FROM DBA.QZSETUP WHERE COALESCE(Dtl1Name, '') <> '' OR "
            "COALESCE(Dtl2Name, '') <> '' OR COALESCE(Dtl3Name, '') <> '' OR COALESCE(Dtl4Name, '') <> '' "
            "OR COALESCE(Dtl5Name, '') <> '') THEN 1 ELSE 0 END"))
        return false;
    q.next();
    return DUM.LongResult == 1;
}

// The reference is into the shared RPT4 buffer, so assigning to it changes the line itself. The
// number field would fall through to String1, hence the limit to n below 4.
rt::CSTRING<81>& value_of(int n) {
    switch (n) {
        case 1:
            return RPT4.String2;
        case 2:
            return RPT4.String3;
        case 3:
            return RPT4.String4;
    }
    return RPT4.String1;
}

const af::TableBase& list_of(int n) {
    switch (n) {
        case 1:
            return QZDETAIL2;
        case 2:
            return QZDETAIL3;
        case 3:
            return QZDETAIL4;
    }
    return QZDETAIL1;
}

namespace {
// Must pair with list_of() case by case: listed_value() puts the key in this row and then fetches
// through that table.
suite::QZCODE_Record& row_of(int n) {
    switch (n) {
        case 1:
            return QZDL2;
        case 2:
            return QZDL3;
        case 3:
            return QZDL4;
    }
    return QZD1;
}
}  // namespace

std::optional<std::string> listed_value(int n) {
    suite::QZCODE_Record& r = row_of(n);
    r.ID = value_of(n);
    static const char* const keys[] = {"QZDetail1", "QZDetail2", "QZDetail3", "QZDetail4"};
    // Blocked is tested only after a successful fetch, when the row holds the value's own record.
    if (!list_of(n).fetch(keys[n]) || r.Blocked == 1) return std::nullopt;
    return r.Description.str();
}

void run_picker(int n) {
    row_of(n).ID = value_of(n);
    switch (n) {
        case 0:
            TQZDetail1_AR();
            break;
        case 1:
            suite::TQZDETAIL2P();
            break;
        case 2:
            suite::TQZDETAIL3P();
            break;
        case 3:
            suite::TQZDETAIL4P();
            break;
    }
}

}  // namespace debko::line_fields
