// Edit_EF.cpp: "Edit Detail Extra Fields", the extra fields of the line in
// RPT4 for a kind of document (its parameter). Opened by the line form's "Edit
// Extra Fields" on an approved invoice, so the fields stay editable after
// approval; OK writes the line row.
#include <string>

#include "debko/dict/procedures.h"
#include "debko/dict/tables.h"
#include "debko/invoice/line_extra_fields.h"
#include "suite/form_procedure.h"
#include "suite/request.h"
#include "suite/sqltext.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {

namespace lf = line_fields;

// Edits five extra fields of a line, four texts and a number, and shows just those that are set up
// and apply to the document kind. These arrays run in parallel, so one index n leads to a field's
// entry, lookup button, description, caption and group. On opening, the setup of each field
// decides whether it is visible and whether its value must come from a list. Listed values are
// checked by value_rule when accepted; lookup lets the user pick one and then sends it through the
// same rule.
constexpr const char* kEntry[] = {"?RPT4:String1", "?RPT4:String2", "?RPT4:String3", "?RPT4:String4",
                                  "?RPT4:Numeric1"};
// The control numbers don't follow the index: n = 1 is String2 with LookupDT3 and Dtl3Name, while
// Dtl2Name belongs to the number at n = 4. That one has no lookup or description, so loops over
// those stop at 4.
constexpr const char* kLookup[] = {"?LookupDT1", "?LookupDT3", "?LookupDT4", "?LookupDT5", ""};
constexpr const char* kDesc[] = {"?LOC:Desc1", "?LOC:Desc3", "?LOC:Desc4", "?LOC:Desc5", ""};
constexpr const char* kCaption[] = {"?LOC:Dtl1Name", "?LOC:Dtl3Name", "?LOC:Dtl4Name", "?LOC:Dtl5Name",
                                    "?LOC:Dtl2Name"};
constexpr const char* kGroup[] = {"?Group1", "?Group2", "?Group3", "?Group4", "?Group5"};

// Meant for n from 0 to 3; the number's group is built separately in the window below.
rt::ControlDef text_group(int n) {
    return rt::group(kGroup[n], "",
                     {rt::string(kCaption[n], "@s25"), rt::entry(kEntry[n], "@s80"),
                      rt::button(kLookup[n], "..."), rt::string(kDesc[n], "@s255")});
}

const rt::WindowDef kWindow{
    .label = "P1$FORMWINDOW",
    .caption = "Edit Detail Extra Fields",
    .controls = {rt::panel("?Panel1"), text_group(0), text_group(1), text_group(2), text_group(3),
                 rt::group(kGroup[4], "", {rt::string(kCaption[4], "@s25"), rt::entry(kEntry[4], "@n-21.4")}),
                 rt::button("?OK", "OK"), rt::button("?Cancel", "Cancel")}};

// Naming RPTRANSDTL as the form's own table is what makes OK write the row.
const suite::FormWindow kForm{
    .window = &kWindow,
    .table = &RPTRANSDTL,
    .tables = {&DUMMYTOTALS, &QZDETAIL1, &QZDETAIL2, &QZDETAIL3, &QZDETAIL4, &QZSETUP},
    .history = {kEntry[0], kEntry[1], kEntry[2], kEntry[3], kEntry[4]}};

class ExtraFieldsForm : public suite::FormProcedure {
  public:
    explicit ExtraFieldsForm(std::string transcode)
        : FormProcedure(kForm, "Edit_EF"), transcode_(std::move(transcode)) {
        rt::Window& w = window();
        // kCount must not exceed the five entries of kCaption, which this loop indexes.
        for (int n = 0; n < lf::kCount; ++n) {
            w.bind(kCaption[n], &caption_[n]);
            if (n < 4) w.bind(kDesc[n], &desc_[n]);
        }
        // One title whichever request the form is opened with.
        caption_insert = caption_change = caption_view = "Edit Detail Extra Fields";
        on_open([this](FormProcedure&) { opened(); });
        for (int n = 0; n < 4; ++n) {
            // Pickers are numbered from 1, so field n is run as n + 1 in lookup.
            picker(n + 1, [n] { lf::run_picker(n); });
            on_accepted(kEntry[n], [this, n] { return value_rule(n); });
            on_accepted(kLookup[n], [this, n] { return lookup(n); });
        }
    }

  private:
    void opened() {
        rt::Window& w = window();
        // Follows the numbers in the caption controls, Dtl1Name to Dtl5Name, in which the number
        // field comes second.
        const int order[] = {0, 4, 1, 2, 3};
        for (int n : order) {
            lf::Setup s = lf::setup_of(n);
            caption_[n] = s.caption;
            listed_[n] = s.listed;
            // A field needs both a caption and a kind of document it applies to; otherwise its
            // whole group is hidden.
            bool shown = !rt::clip(s.caption).empty() && lf::applies(n, transcode_);
            w[kGroup[n]].hide(!shown);
            if (!shown || n == lf::kNumber) continue;
            // A listed field becomes required and shows its lookup button and description; an
            // unlisted one takes free text.
            w[kEntry[n]].set_required(s.listed);
            w[kLookup[n]].hide(!s.listed);
            w[kDesc[n]].hide(!s.listed);
        }
        // A value without a match only gets a blank description here; the stored text stays until
        // its entry is accepted.
        for (int n = 0; n < 4; ++n) desc_[n] = lf::listed_value(n).value_or("");
        w.display();
    }

    // Unlisted fields take any text. For a listed one, a value not found is cleared with its
    // description and the user is sent back to the entry. The accept-all pass skips this check.
    suite::Check value_rule(int n) {
        if (!listed_[n] || in_accept_all()) return suite::Check::ok();
        auto d = lf::listed_value(n);
        if (!d) {
            lf::value_of(n) = "";
            desc_[n] = "";
            window().display();
            return suite::Check::back_to(kEntry[n]);
        }
        desc_[n] = *d;
        window().display();
        return suite::Check::ok();
    }

    suite::Check lookup(int n) {
        UPDATE();
        // Posted, not called, so the entry's value_rule runs once this handler is done and sees
        // the picked ID, then refreshes the description.
        if (listed_[n] && !in_accept_all()) window().post(rt::event::Accepted, number_of(kEntry[n]));
        // The ID is copied only on a completed pick, from the buffer where the picker left the
        // chosen row; a cancelled one leaves the field unchanged.
        if (RUN(n + 1, suite::SelectRecord) == suite::RequestCompleted) {
            switch (n) {
                case 0:
                    RPT4.String1 = QZD1.ID;
                    break;
                case 1:
                    RPT4.String2 = QZDL2.ID;
                    break;
                case 2:
                    RPT4.String3 = QZDL3.ID;
                    break;
                case 3:
                    RPT4.String4 = QZDL4.ID;
                    break;
            }
        }
        window().display();
        return suite::Check::ok();
    }

    std::string transcode_;
    rt::CSTRING<26> caption_[lf::kCount];
    rt::CSTRING<256> desc_[4];
    // Filled in opened from the setup; value_rule and lookup depend on it.
    bool listed_[lf::kCount] = {};
};

}  // namespace

void Edit_EF(std::string_view transcode) {
    // The form gets its own clipped copy of the document kind, so it doesn't depend on the
    // caller's text.
    ExtraFieldsForm form{std::string(rt::clip(transcode))};
    form.run();
}

}  // namespace debko
