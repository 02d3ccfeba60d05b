// doc_numbers.cpp: the numbering of AR documents (see doc_numbers.h).
#include "suite/doc_numbers.h"

#include <cstdlib>

#include "runtime/picture.h"
#include "runtime/strings.h"
#include "runtime/value.h"

namespace suite {

namespace {

// Builds document numbers from a type code, a sequence set and a counter. next_ar_number reads a
// type's numbering kind and counter length from RPTRTYPE and hands them to next_number, which
// loads the period's year and month if the kind needs them, makes the sequence set, and then takes
// counters until the composed number is one no document holds. Everything runs on the caller's
// connection, so a taken counter belongs to the same transaction as the document that uses it.
rt::Value text(std::string_view s) {
    return rt::Value::from_text(std::string(s));
}

std::string text_of(const rt::Value& v) {
    return v.is_null() ? std::string() : std::string(rt::clip(v.as_text()));
}

}  // namespace

// Must name the same kinds as the month branch of sequence_set: a kind left out here would arrive
// there without a month and be refused as PeriodMissing.
bool needs_period_month(std::string_view numbering) {
    std::string_view kind = rt::clip(numbering);
    return kind == "4" || kind == "5";
}

SequenceSet sequence_set(std::string_view numbering, rt::LONG period, std::optional<PeriodMonth> month) {
    std::string_view kind = rt::clip(numbering);
    // An empty set gives the type a single counter row, which runs on across periods.
    if (kind == "2") return {SequenceSet::Outcome::Made, ""};
    if (kind == "3") {
        // The sequence set holds four characters; a period beyond them has none.
        if (period < 0 || period > 9999) return {SequenceSet::Outcome::OutOfRange, ""};
        return {SequenceSet::Outcome::Made, rt::format_picture(rt::Value::from_int(period), "@n04")};
    }
    if (kind == "4" || kind == "5") {
        if (!month) return {SequenceSet::Outcome::PeriodMissing, ""};
        // Padding the year to four characters lets substr(2, 2) find its last two: March 2024
        // gives "2403" for kind 4 and "2024" for kind 5.
        std::string year = rt::format_picture(rt::Value::from_int(month->year), "@n04");
        if (kind == "4")
            return {SequenceSet::Outcome::Made,
                    year.substr(2, 2) + rt::format_picture(rt::Value::from_int(month->month), "@n02")};
        return {SequenceSet::Outcome::Made, rt::format_picture(rt::Value::from_int(month->year), "@n_4")};
    }
    return {SequenceSet::Outcome::NotNumbered, ""};
}

std::optional<PeriodMonth> period_month(db::Connection& conn, rt::LONG period) {
    db::Statement& st = conn.cached("SELECT PeriodYear, PeriodMonth FROM DBA.QZPERIOD WHERE PeriodID = ?");
    st.bind(1, rt::Value::from_int(period));
    std::optional<PeriodMonth> out;
    if (st.step())
        out = PeriodMonth{static_cast<int>(st.column_as(0, rt::Value::Kind::Int).as_int()),
                          static_cast<int>(st.column_as(1, rt::Value::Kind::Int).as_int())};
    st.reset();
    return out;
}

std::string counter_text(rt::LONG counter, int length) {
    // The picture shows the magnitude; a counter wider than the picture keeps
    // all its digits rather than turning into "#".
    std::string digits = std::to_string(std::llabs(static_cast<long long>(counter)));
    // The size is cast to int because a negative length compared with an unsigned size would turn
    // huge and pass. 42 at length 5 gains three zeros, "00042"; 123456 stays as it is.
    if (length > static_cast<int>(digits.size())) digits.insert(0, length - digits.size(), '0');
    return digits;
}

// Skips the first three characters unchecked and reads the rest as a number. Nothing after them,
// or any character that is not a digit, gives 0, which means no padding.
int counter_length_of(std::string_view picture) {
    if (picture.size() <= 3) return 0;
    std::string_view digits = picture.substr(3);
    int n = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return 0;
        n = n * 10 + (c - '0');
        // Stopping here keeps a long run of digits from overflowing n.
        if (n > 1000) return 1000;
    }
    return n;
}

std::string cut_number(std::string composed) {
    if (composed.size() > static_cast<size_t>(kNumberLength)) composed.resize(kNumberLength);
    return composed;
}

// ON CONFLICT needs a unique key over exactly these two columns. RPNUMBERING.NextNo is the stored
// value, so a row at 7 becomes 8 and the taker gets 7.
const char* const kRpCounterTake =
    "INSERT INTO DBA.RPNUMBERING (TrType, SeqSet, NextNo) VALUES (?, ?, 2) "
    "ON CONFLICT (TrType, SeqSet) DO UPDATE SET NextNo = RPNUMBERING.NextNo + 1 RETURNING NextNo";
const char* const kGlCounterTake =
    "INSERT INTO DBA.GLNUMBERING (JournalType, SeqSet, NextNo) VALUES (?, ?, 2) "
    "ON CONFLICT (JournalType, SeqSet) DO UPDATE SET NextNo = GLNUMBERING.NextNo + 1 RETURNING NextNo";

// take_sql must bind the key first and the sequence set second, and return the advanced counter as
// its first column.
rt::LONG take_counter(db::Connection& conn, const char* take_sql, std::string_view key,
                      std::string_view seq_set) {
    db::Statement& st = conn.cached(take_sql);
    st.bind(1, text(rt::clip(key)));
    st.bind(2, text(rt::clip(seq_set)));
    rt::LONG after = 0;
    if (st.step()) after = static_cast<rt::LONG>(st.column(0).as_int());
    st.reset();
    return after - 1;
}

std::optional<std::string> next_number(db::Connection& conn, std::string_view type,
                                       std::string_view numbering, int length, rt::LONG period,
                                       std::string_view documents, std::string& refusal) {
    const std::string code(rt::clip(type));
    std::optional<PeriodMonth> month;
    if (needs_period_month(numbering)) month = period_month(conn, period);
    SequenceSet seq = sequence_set(numbering, period, month);
    // Refusals leave before the loop, so a refused request uses up no counter value.
    switch (seq.outcome) {
        case SequenceSet::Outcome::Made:
            break;
        case SequenceSet::Outcome::PeriodMissing:
            refusal = "Period record:" + std::to_string(period) + " not found";
            return std::nullopt;
        case SequenceSet::Outcome::OutOfRange:
            refusal =
                "Transaction type " + code + ": period " + std::to_string(period) + " has no sequence set";
            return std::nullopt;
        case SequenceSet::Outcome::NotNumbered:
            refusal = "Transaction type " + code + " is numbered by hand";
            return std::nullopt;
    }
    // Numbers given before the counter knew of them are passed over; there are
    // finitely many, so the counter gets past them.
    for (;;) {
        rt::LONG value = take_counter(conn, kRpCounterTake, code, seq.text);
        // Type "INV", set "2403" and counter 7 at length 5 compose "INV240300007".
        std::string no = cut_number(code + seq.text + counter_text(value, length));
        if (!number_held(conn, documents, no)) return no;
    }
}

bool number_held(db::Connection& conn, std::string_view documents, std::string_view no,
                 std::string_view column) {
    // Table and column names cannot be bound as parameters, so they become part of the statement's
    // text; only the number is bound.
    db::Statement& st =
        conn.cached("SELECT 1 FROM DBA." + std::string(documents) + " WHERE " + std::string(column) + " = ?");
    st.bind(1, text(no));
    bool used = st.step();
    st.reset();
    return used;
}

std::optional<std::string> next_ar_number(db::Connection& conn, std::string_view type, rt::LONG period,
                                          std::string& refusal) {
    db::Statement& st = conn.cached("SELECT Numbering, CL FROM DBA.RPTRTYPE WHERE TrType = ?");
    st.bind(1, text(rt::clip(type)));
    bool found = st.step();
    std::string numbering;
    int length = 0;
    if (found) {
        numbering = text_of(st.column(0));
        // As the forms read it: the picture "@N0" and the counter length.
        length = counter_length_of("@N0" + std::to_string(st.column_as(1, rt::Value::Kind::Int).as_int()));
    }
    // Reset before the found check, so that the refusal path leaves the cached statement ready for
    // reuse too.
    st.reset();
    if (!found) {
        refusal = "Transaction type " + std::string(rt::clip(type)) + " not found";
        return std::nullopt;
    }
    return next_number(conn, type, numbering, length, period, "RPTRANSHDR", refusal);
}

}  // namespace suite
