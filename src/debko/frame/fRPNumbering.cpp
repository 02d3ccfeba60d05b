// fRPNumbering.cpp: the form of one running counter of an AR transaction type.
// Opened by TRPNumbering for insert, change, delete and view; works on the current RPTRTYPE record.
// Writes one RPNUMBERING row.
#include <optional>
#include <string>

#include "debko/dict/tables.h"
#include "debko/frame/trtypes.h"
#include "runtime/message.h"
#include "runtime/strings.h"
#include "suite/form_procedure.h"
#include "suite/globals.h"
#include "suite/request.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {

using suite::Check;

const rt::WindowDef kWindow{
    .label = "P1$FORMWINDOW",
    .caption = "Update the RPNumbering File",
    .controls = {
        rt::sheet(
            "?Sheet1",
            {rt::tab("General",
                     {rt::prompt("TrType:", "?RPN:TrType:Prompt"), rt::entry("?RPN:TrType", "@s5"),
                      rt::prompt("SeqSet:", "?RPN:SeqSet:Prompt"), rt::entry("?RPN:SeqSet", "@s4"),
                      rt::prompt("NextNo:", "?RPN:NextNo:Prompt"), rt::entry("?RPN:NextNo", "@n-14")})}),
        rt::button("?OK", "OK"), rt::button("?Cancel", "Cancel"), rt::button("?Help", "Help")}};

const suite::FormWindow kForm{
    .window = &kWindow, .table = &RPNUMBERING, .history = {"?RPN:TrType", "?RPN:SeqSet", "?RPN:NextNo"}};

class CounterForm : public suite::FormProcedure {
  public:
    CounterForm() : FormProcedure(kForm, "fRPNumbering") {
        // A new counter needs a sequence set; a manual type or a missing
        // period has none, and the form does not open.
        on_request([this] {
            if (request != suite::InsertRecord) return Check::ok();
            rt::LONG period = Glo::CurrentPeriod();
            SequenceSet seq = sequence_set(RPT1.Numbering.view(), period);
            switch (seq.outcome) {
                case SequenceSet::Outcome::NotNumbered:
                    return Check::refuse("Manual/Numbering not defined", "", {}, rt::Icon::None);
                case SequenceSet::Outcome::PeriodMissing:
                    return Check::refuse(period_not_found(period), "", {}, rt::Icon::None);
                case SequenceSet::Outcome::OutOfRange:
                    out_of_range_ = period;
                    break;
                case SequenceSet::Outcome::Made:
                    break;
            }
            seq_set_ = seq.text;
            return Check::ok();
        });
        // Numbering reads no counter for a period beyond four digits, so
        // none is saved for it.
        on_ok([this] {
            if (request != suite::InsertRecord || !out_of_range_) return Check::ok();
            return Check::refuse("Period " + std::to_string(*out_of_range_) +
                                     " has no sequence set: a periodic sequence set holds four digits",
                                 "Warning", "?RPN:SeqSet");
        });
        on_open([this](FormProcedure&) {
            RPN.TrType = RPT1.TrType;
            if (request == suite::InsertRecord) RPN.SeqSet = seq_set_;
            window().display();
        });
    }

    // The counter's own type is always the one in the buffer.
    void RESET(rt::BYTE force) override {
        if (!in_accept_all()) {
            RPT1.TrType = RPN.TrType;
            RPTRTYPE.fetch("PK");
        }
        FormProcedure::RESET(force);
    }

  private:
    std::string seq_set_;
    std::optional<rt::LONG> out_of_range_;
};

}  // namespace

void fRPNumbering() {
    CounterForm form;
    form.run();
}

}  // namespace debko
