// tax_numbers.h: the tax invoice number of a sales invoice, as the invoice
// form gives it. Three schemes by the tax invoice date: before 2007 a prefix
// and a seven-digit counter of the entity's branch "0"; then the old composed
// number (code, status, branch, two-digit year, eight-digit sequence counted
// by the entity and branch); from the new numbering's start a code, a status
// and a serial taken from the pool issued to the entity and branch for the
// year. The routines work on the header in the RPTRANSHDR buffer, the current
// numbering row in the QZTAXINVOICENO buffer and the parts kept here; given a
// window they also set its tax controls (without one they only compute), so
// each can run on its own. Used by fARInvoice; the tax processes keep the
// numbering tables.
#pragma once

#include <string>
#include <string_view>

#include "runtime/strings.h"
#include "runtime/types.h"

namespace rt {
class Window;
}

namespace debko {

enum class TaxScheme { FixedPrefix, Old, New };

class TaxNumbering {
  public:
    explicit TaxNumbering(rt::Window* window = nullptr) : window_(window) {}

    // UseNewTax and NewTaxStart from the settings, as the form reads them when it opens.
    void read_settings();

    // The parts of the number.
    rt::CSTRING<3> TAXTRCODE_;
    rt::CSTRING<2> TAXNUMBER_;
    rt::CSTRING<4> BRANCHCODE_;
    rt::CSTRING<3> TAXYEAR_;
    rt::CSTRING<9> TAXSEQUENCE_;
    rt::CSTRING<16> TAX2SEQUENCE_;
    // The code and status parts as last saved or split.
    rt::CSTRING<3> remembered_code;
    rt::CSTRING<2> remembered_status;
    // The number as the form last saved or read it.
    rt::CSTRING<51> saved_number;
    rt::SHORT STANDARD_ = 0;       // "Get Standard Tax InvoiceNo"
    rt::SHORT hand_built = 0;      // the user types the sequence or serial
    rt::SHORT status_changed = 0;  // a prepared number keeps the typed status
    rt::SHORT collision = 0;       // the last pool reservation failed
    bool pool_failed = false;      // ... because the pool could not be read or counted
    rt::SHORT return_link = 0;     // 1 a return refers to this invoice, 2 to one with the same number
    rt::SHORT tax_adjustment =
        0;  // 1 a tax adjustment exists for this invoice, 2 for one with the same number
    rt::LONG remembered_tax_period = 0;  // the form's remembered XRPeriodTax, cleared with the tax fields

    rt::SHORT UseNewTax = 1;
    rt::LONG NewTaxStart = 0;
    // The multi-entity values, as ChooseTaxEntity last read them.
    rt::LONG multi_entity = 0;
    std::string default_entity;
    rt::LONG multi_start = 0;

    TaxScheme scheme_of(rt::LONG tax_date) const;
    TaxScheme scheme() const;  // of the header's TaxInvoiceDate

    void TaxFieldRule();
    void TaxNumberButtonRule();
    void CheckReturnLink();
    void CheckTaxAdjustment();
    void ChooseTaxEntity();
    // True when the numbering row of the entity and branch exists.
    bool ReadTaxNumbering();
    void SplitTaxNo();
    void ComposeTaxNo();
    // False after "TaxInvoiceNo already exists".
    bool CheckTaxNoFree();
    // True when TAX2SEQUENCE_ is reserved for this invoice; false sets the collision mark.
    bool ReservePoolNumber();
    void PrepareNewTaxNo();
    void CreateOldTaxNo();
    // Counts the current numbering row on by one, in one statement, and gives
    // the number it took (LastNo before the step; with zero_is_one a LastNo of
    // 0 counts as 1); 0 when the row could not be counted.
    rt::LONG AdvanceLastNo(bool zero_is_one = false);
    void RegisterTaxNo();
    // At the save, before anything is written: false after "TaxInvoiceNo
    // already exists" for a number typed on an invoice that had none.
    bool hold_typed_number();
    // The save of a changed invoice whose code or status part differs from
    // the remembered one: the number composed again, or the saved one kept
    // when another invoice holds the new one.
    void RecomposeAtSave();

    // The branch of the type's numbering other than "0" for the current
    // numbering row's entity; "" when the type has none. false when the
    // question failed (its message shown).
    bool type_branch(std::string& branch);

  private:
    rt::Window* window_;
    void enable(std::string_view use, bool on);
    void refresh();
    void select(std::string_view use);
    void post_accepted(std::string_view use);
    void set_caption(std::string_view use, std::string_view text);
    void apply_button_rule();
    void refusal_ending();
    // True after "TaxInvoiceNo already exists" for the header's number.
    bool said_taken();
    // The other non-void invoices holding this invoice's number.
    long sharing_invoices(const char* failure_prefix, bool& failed);
};

// The parts of a number of a scheme, composed (see the scheme table).
std::string compose_tax_number(TaxScheme scheme, std::string_view code, std::string_view status,
                               std::string_view branch, std::string_view year, std::string_view sequence,
                               std::string_view serial);

}  // namespace debko
