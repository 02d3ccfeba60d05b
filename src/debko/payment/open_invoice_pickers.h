// open_invoice_pickers.h: the open-invoice pickers as data. Each of the twelve
// pickers over VINVOICETOPAY is a row of open_invoice_pickers.cpp that names
// where the customer, currency and entity come from, which conditions it
// adds, its columns with their widths, pictures and group headers, its sort
// choices and its caption; run_invoice_picker is the one body they share.
#pragma once

#include <vector>

#include "suite/list_procedure.h"

namespace debko::payment {

// Where the picker takes the customer, currency and entity from.
enum class Source {
    Document,  // the paying document in RPT
    Movement,  // the statement movement in vAR5
};

// The text above the list.
enum class Caption {
    Code,      // "<code> ( <name> )", 65 characters
    NameOnly,  // the name alone, 50 characters
};

// A width that follows the document or a setting when the picker opens.
enum class WidthRule {
    Fixed,
    TaxPayment,  // 90 when RPT:TaxPmt is set, else 0
    TaxMark,     // 90 with the tax-payment mark 1, else 0
    Remarks,     // 80 when "CA_ShowRemarksINPayment" is 1, else 0
};

struct PickerColumn {
    const char* header;
    const char* field;
    // nullptr: the money picture of Glo:ARPicturePrice.
    const char* picture;
    int width;
    bool right = false;
    // Consecutive columns with the same group header stand under it.
    const char* group = nullptr;
    WidthRule rule = WidthRule::Fixed;
};

struct InvoicePicker {
    const char* procedure;
    Source source;
    bool entity_bound;    // only invoices of the source's entity
    bool sheet_excluded;  // an invoice with a line held on a collection sheet is left out
    bool tax_mark;        // only rows whose Taxpmt is the document's tax-payment mark
    bool copy_customer;   // the source's customer into ARC7:CustID before the caption's fetch
    Caption caption;
    bool locator_and_sort;
    std::vector<PickerColumn> columns;
    std::vector<suite::ListSort> sorts;
};

// Opens the picker (GLOBALREQUEST as the caller set it); GLOBALRESPONSE is its answer.
void run_invoice_picker(const InvoicePicker& picker);
// The row of a picker by its procedure name.
const InvoicePicker& invoice_picker(const char* procedure);

}  // namespace debko::payment
