// new_numbers.cpp: the parts of a new document number (sequence set, counter,
// composition), the counter take and the scheme the four new-number functions
// share. A take is one statement that creates or advances the counter row and
// answers the value taken, committed at once, so no two callers ever receive
// one value and a value taken is never given back.
#include <cstdlib>
#include <memory>

#include "appframe/errors.h"
#include "appframe/filemanager.h"
#include "db/connection.h"
#include "db/error.h"
#include "debko/dict/tables.h"
#include "debko/frame/new_numbers.h"
#include "debko/frame/trtypes.h"
#include "runtime/message.h"
#include "runtime/picture.h"
#include "runtime/strings.h"
#include "suite/tables/tables.h"

namespace debko {

// ---- the parts of a number ----------------------------------------------------------------------

std::string period_not_found(rt::LONG period) {
    return "Period record:" + std::to_string(period) + " not found";
}

SequenceSet sequence_set(std::string_view numbering, rt::LONG period) {
    std::string_view kind = rt::clip(numbering);
    if (kind == "2") return {SequenceSet::Outcome::Made, ""};
    if (kind == "3") {
        // The sequence set holds four characters; a period beyond them has none.
        if (period < 0 || period > 9999) return {SequenceSet::Outcome::OutOfRange, ""};
        return {SequenceSet::Outcome::Made, rt::format_picture(rt::Value::from_int(period), "@n04")};
    }
    if (kind == "4" || kind == "5") {
        QZP.PeriodID = period;
        if (!QZPERIOD.fetch("KEY1")) return {SequenceSet::Outcome::PeriodMissing, ""};
        std::string year = rt::format_picture(rt::Value::from_int(QZP.PeriodYear), "@n04");
        if (kind == "4")
            return {SequenceSet::Outcome::Made,
                    year.substr(2, 2) + rt::format_picture(rt::Value::from_int(QZP.PeriodMonth), "@n02")};
        return {SequenceSet::Outcome::Made, rt::format_picture(rt::Value::from_int(QZP.PeriodYear), "@n_4")};
    }
    return {SequenceSet::Outcome::NotNumbered, ""};
}

std::string counter_text(rt::LONG counter, int length) {
    // The picture shows the magnitude; a counter wider than the picture keeps
    // all its digits rather than turning into "#".
    std::string digits = std::to_string(std::llabs(static_cast<long long>(counter)));
    if (length > static_cast<int>(digits.size())) digits.insert(0, length - digits.size(), '0');
    return digits;
}

int counter_length_of(std::string_view picture) {
    if (picture.size() <= 3) return 0;
    std::string_view digits = picture.substr(3);
    int n = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return 0;
        n = n * 10 + (c - '0');
        if (n > 1000) return 1000;
    }
    return n;
}

std::string cut_number(std::string composed) {
    if (composed.size() > static_cast<size_t>(kNumberLength)) composed.resize(kNumberLength);
    return composed;
}

// ---- the counter take ---------------------------------------------------------------------------

namespace {

// The thread's second connection, for takes while its own connection is in a
// transaction that must not hold the counter row (or give the value back).
struct SideConnection {
    std::string setting;
    std::unique_ptr<db::Connection> conn;
};
thread_local SideConnection t_side;

db::Connection& counter_connection() {
    db::Connection& own = af::connection();
    // SQLite has one writer per database: a caller in a transaction already
    // holds it, so the take is atomic inside that transaction.
    if (!own.in_transaction() || own.engine() == db::Engine::SQLite) return own;
    std::string setting = af::database_setting();
    if (!t_side.conn || t_side.setting != setting) {
        t_side.conn.reset();
        t_side.conn = db::Connection::open(setting);
        t_side.setting = setting;
    }
    return *t_side.conn;
}

struct CounterTable {
    const af::TableBase& table;
    const char* key;
    const char* upsert;
};

// One statement: a new row starts at 2 (the value 1 is taken), an existing
// row is advanced; either way the value after the take comes back.
const CounterTable kRpCounters{
    RPNUMBERING, "PK",
    "INSERT INTO DBA.RPNUMBERING (TrType, SeqSet, NextNo) VALUES (?, ?, 2) "
    "ON CONFLICT (TrType, SeqSet) DO UPDATE SET NextNo = RPNUMBERING.NextNo + 1 RETURNING NextNo"};
const CounterTable kGlCounters{
    GLNUMBERING, "KEY1",
    "INSERT INTO DBA.GLNUMBERING (JournalType, SeqSet, NextNo) VALUES (?, ?, 2) "
    "ON CONFLICT (JournalType, SeqSet) DO UPDATE SET NextNo = GLNUMBERING.NextNo + 1 RETURNING NextNo"};

// The counter buffer's key fields are set by the caller; its NextNo ends as
// after a fetch and an update (or an insert) of the row.
CounterTake take(const CounterTable& t, std::string_view key, std::string_view seq_set,
                 rt::LONG& next_no_field) {
    auto& status = af::ErrorStatusClass::current();
    status.clear();
    try {
        db::Connection& conn = counter_connection();
        db::Transaction tx(conn);
        db::Statement& st = conn.cached(t.upsert);
        st.bind(1, rt::Value::from_text(std::string(rt::clip(key))));
        st.bind(2, rt::Value::from_text(std::string(rt::clip(seq_set))));
        rt::LONG after = 0;
        if (st.step()) after = static_cast<rt::LONG>(st.column(0).as_int());
        st.reset();
        tx.commit();
        next_no_field = after;
        return {CounterTake::Outcome::Taken, after - 1};
    } catch (const db::DbError& e) {
        status.set(af::errc::kFileError, e.what(), e.driver_message(), e.code());
    }
    // Which step refused: the update of a row that is there, or the insert.
    std::string error = status.error(), driver = status.fileerror(), code = status.fileerrorcode();
    bool had_row = t.table.fetch(t.key);
    status.set(af::errc::kFileError, error, driver, code);
    if (had_row) {
        ++next_no_field;
        return {CounterTake::Outcome::UpdateRefused, 0};
    }
    next_no_field = 2;
    return {CounterTake::Outcome::InsertRefused, 0};
}

}  // namespace

CounterTake take_rp_counter(std::string_view type, std::string_view seq_set) {
    RPN.TrType = type;
    RPN.SeqSet = seq_set;
    return take(kRpCounters, type, seq_set, RPN.NextNo);
}

CounterTake take_gl_counter(std::string_view journal_type, std::string_view seq_set) {
    GLN.JournalType = journal_type;
    GLN.SeqSet = seq_set;
    return take(kGlCounters, journal_type, seq_set, GLN.NextNo);
}

// ---- the scheme ---------------------------------------------------------------------------------

std::string make_new_number(std::string_view type, rt::LONG period, const NumberScheme& scheme) {
    std::string picture;
    std::string numbering;
    rt::LONG length = 0;
    bool gl = scheme.types == NumberScheme::Types::GLJournals;
    if (gl) {
        GLJ.JournalType = rt::clip(type);
        if (!GLJOURNALTYPE.fetch("KEY1")) return {};
        numbering = std::string(GLJ.Numbering.view());
        length = GLJ.CL;
    } else {
        RPT1.TrType = type;
        if (!RPTRTYPE.fetch("PK")) return {};
        numbering = std::string(RPT1.Numbering.view());
        length = RPT1.CL;
    }

    switch (scheme.picture) {
        case NumberScheme::Picture::CounterLength:
            picture = "@N0" + std::to_string(length);
            break;
        case NumberScheme::Picture::CounterLengthCut5:
            picture = ("@N0" + std::to_string(length)).substr(0, 5);
            break;
        case NumberScheme::Picture::Fixed:
            picture = rt::clip(numbering) == "2" ? "@N010" : "@N06";
            break;
    }
    if (scheme.announce_picture) rt::message(picture);

    SequenceSet seq = sequence_set(numbering, period);
    switch (seq.outcome) {
        case SequenceSet::Outcome::Made:
            break;
        case SequenceSet::Outcome::PeriodMissing:
            rt::message(period_not_found(period));
            return {};
        case SequenceSet::Outcome::NotNumbered:
        case SequenceSet::Outcome::OutOfRange:
            return {};
    }

    CounterTake taken = gl ? take_gl_counter(type, seq.text) : take_rp_counter(type, seq.text);
    switch (taken.outcome) {
        case CounterTake::Outcome::Taken:
            break;
        case CounterTake::Outcome::UpdateRefused:
            rt::message(kSequenceUpdateFailure);
            return {};
        case CounterTake::Outcome::InsertRefused:
            return {};
    }

    std::string code = scheme.keep_type_blanks ? std::string(type) : std::string(rt::clip(type));
    return cut_number(code + seq.text + counter_text(taken.value, counter_length_of(picture)));
}

}  // namespace debko
