// new_numbers.cpp: the parts of a new document number (sequence set, counter,
// composition; their core is the suite's, shared with the database's
// procedures), the counter take and the scheme the four new-number functions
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
#include "suite/doc_numbers.h"
#include "suite/tables/tables.h"

namespace debko {

// ---- the parts of a number ----------------------------------------------------------------------

std::string period_not_found(rt::LONG period) {
    return "Period record:" + std::to_string(period) + " not found";
}

SequenceSet sequence_set(std::string_view numbering, rt::LONG period) {
    std::optional<suite::PeriodMonth> month;
    if (suite::needs_period_month(numbering)) {
        QZP.PeriodID = period;
        if (QZPERIOD.fetch("KEY1")) month = suite::PeriodMonth{QZP.PeriodYear, QZP.PeriodMonth};
    }
    return suite::sequence_set(numbering, period, month);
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

db::Connection& counter_connection(bool in_callers_transaction) {
    db::Connection& own = af::connection();
    if (in_callers_transaction) return own;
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
    const char* take;
};

const CounterTable kRpCounters{RPNUMBERING, "PK", suite::kRpCounterTake};
const CounterTable kGlCounters{GLNUMBERING, "KEY1", suite::kGlCounterTake};

// The counter buffer's key fields are set by the caller; its NextNo ends as
// after a fetch and an update (or an insert) of the row.
CounterTake take(const CounterTable& t, std::string_view key, std::string_view seq_set,
                 rt::LONG& next_no_field, bool in_callers_transaction = false) {
    auto& status = af::ErrorStatusClass::current();
    status.clear();
    try {
        db::Connection& conn = counter_connection(in_callers_transaction);
        db::Transaction tx(conn);
        rt::LONG value = suite::take_counter(conn, t.take, key, seq_set);
        tx.commit();
        next_no_field = value + 1;
        return {CounterTake::Outcome::Taken, value};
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

CounterTake take_rp_counter(std::string_view type, std::string_view seq_set, bool in_callers_transaction) {
    RPN.TrType = type;
    RPN.SeqSet = seq_set;
    return take(kRpCounters, type, seq_set, RPN.NextNo, in_callers_transaction);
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

    std::string code = scheme.keep_type_blanks ? std::string(type) : std::string(rt::clip(type));
    // A number a document or journal already holds (renumbered to it, or the
    // counter set back) is passed over, as the runs' numbering does.
    for (;;) {
        CounterTake taken = gl ? take_gl_counter(type, seq.text)
                               : take_rp_counter(type, seq.text, scheme.in_callers_transaction);
        switch (taken.outcome) {
            case CounterTake::Outcome::Taken:
                break;
            case CounterTake::Outcome::UpdateRefused:
                rt::message(kSequenceUpdateFailure);
                return {};
            case CounterTake::Outcome::InsertRefused:
                return {};
        }
        std::string no = cut_number(code + seq.text + counter_text(taken.value, counter_length_of(picture)));
        try {
            if (!suite::number_held(af::connection(), gl ? "GLTRHDR" : "RPTRANSHDR", no,
                                    gl ? "JournalNo" : "TrNo"))
                return no;
        } catch (const db::DbError& e) {
            af::ErrorStatusClass::current().set(af::errc::kFileError, e.what(), e.driver_message(), e.code());
            rt::message(af::FILEERROR(), "File Error", rt::Icon::Hand);
            return {};
        }
    }
}

}  // namespace debko
