// RPChangeTRNo.cpp: DBA.RPChangeTRNo(old number, new number, transaction code,
// login) carries a document's new number to every row that refers to the
// document by its number; the renumbering window writes the header itself
// afterwards, in the same transaction. The columns are listed here: a table
// that refers to AR documents by number adds its line to kDocumentNumberRefs.
#include <string>

#include "db/connection.h"
#include "runtime/strings.h"
#include "suite/dbproc/objects.h"
#include "suite/dbproc/registry.h"

namespace suite::dbproc {

namespace {

// A column holding the number of an AR document, the kinds of document
// (transaction codes) whose numbers it holds, 0 for any kind, and the rows
// that hold it, when only some of them name a document.
struct DocumentNumberRef {
    const char* table;
    const char* column;
    int trans_code;
    const char* rows = nullptr;
};

constexpr DocumentNumberRef kDocumentNumberRefs[] = {
    {"RPTRANSHDR", "FromInvoiceNo", 3},   // a sales return's invoice
    {"RPTRANSDTL", "SourceTrNo", 0},      // the document a line was copied from
    {"RPPMTALLOCATION", "TrNo", 0},       // the paying document of an allocation
    {"RPADVALLOCATION", "AdvTrNo", 0},    // the advance a deduction line consumes
    {"ARCOLLECTIONDTL", "InvoiceNo", 0},  // the invoice a collection-run line collects
    {"INTRANSHDR", "InvoiceNo", 3},       // the invoice the invoicing run made of a shipment
    {"CATRDTL", "InvoiceNo", 0},          // the document a cash-receipt line pays
    // A tax adjustment's document, and the two halves of a coupled credit
    // and debit adjustment; a user's own reference stays as typed.
    {"RPTRANSHDR", "TrManualRef", 0, "TransCode IN (13, 34) AND Remarks = '*TaxAdj*'"},
    {"RPTRANSHDR", "TrManualRef", 0, "TransCode = 13 AND TrManualRef2 = 'Couple Transaction'"},
    {"RPTRANSHDR", "TrManualRef", 0, "TrManualRef2 = 'Create Couple'"},
};

constexpr int kNumberLength = 15;

std::string text_of(std::span<const rt::Value> args, size_t i) {
    const rt::Value& v = arg(args, i);
    return v.is_null() ? std::string() : std::string(rt::clip(v.as_text()));
}

Reply change_number(db::Connection& conn, std::span<const rt::Value> args) {
    std::string old_no = text_of(args, 0);
    std::string new_no = text_of(args, 1);
    int trans_code = static_cast<int>(arg(args, 2).is_null() ? 0 : arg(args, 2).as_int());
    if (old_no.empty()) throw Refusal("The document has no number to change.");
    if (new_no.empty()) throw Refusal("The new number is empty.");
    if (new_no.size() > static_cast<size_t>(kNumberLength))
        throw Refusal("The new number is longer than " + std::to_string(kNumberLength) + " characters.");
    int64_t changed = 0;
    for (const auto& ref : kDocumentNumberRefs) {
        if (ref.trans_code != 0 && ref.trans_code != trans_code) continue;
        if (!conn.table_exists(ref.table)) continue;
        std::string sql = std::string("UPDATE DBA.") + ref.table + " SET " + ref.column + " = ? WHERE " +
                          ref.column + " = ?";
        if (ref.rows) sql += std::string(" AND ") + ref.rows;
        changed += conn.execute(sql, {rt::Value::from_text(new_no), rt::Value::from_text(old_no)});
    }
    return Reply{{rt::Value::from_int(changed)}};
}

}  // namespace

void register_RPChangeTRNo() {
    define("RPChangeTRNo", change_number);
}

}  // namespace suite::dbproc
