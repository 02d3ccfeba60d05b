// level_form.cpp: the shape of the twenty level forms fTARGroupA1..fTARGroupD5:
// one level value's ID and description, its cost-centre name from the caller
// when it is added, and in the level-1 forms the choice of an open GL cost
// centre of that name.
#include <optional>
#include <string>

#include "appframe/filedrop.h"
#include "debko/classification/shapes.h"
#include "runtime/message.h"
#include "suite/tables/gl_ledger.h"
#include "suite/vxmsql1.h"

namespace debko::classification {

namespace {

constexpr const char* kDropUse = "?COSTCENTER";
constexpr const char* kDropText = "?STRING1";

rt::WindowDef level_form_window(const LevelForm& m) {
    std::vector<rt::ControlDef> on_tab;
    on_tab.push_back(rt::prompt("ID:", "?IDPROMPT"));
    on_tab.push_back(rt::entry(use_of(m.table, "ID"), "@s10").req(!m.id_by_field_rule));
    on_tab.push_back(rt::prompt("Description:", "?DESCRIPTIONPROMPT"));
    on_tab.push_back(rt::entry(use_of(m.table, "Description"), "@s25"));
    rt::ControlDef drop = rt::drop_list(kDropUse, m.drop_format).hidden(!m.shows_cost_centre);
    rt::ControlDef text = rt::label(m.drop_text, kDropText).hidden(!m.shows_cost_centre);
    if (m.text_first) {
        on_tab.push_back(std::move(text));
        on_tab.push_back(std::move(drop));
    } else {
        on_tab.push_back(std::move(drop));
        on_tab.push_back(std::move(text));
    }
    return one_tab_window(std::move(on_tab));
}

// The open cost centres of the record's cost-centre name, by code. The name is
// taken from the record at each refresh; the drop list never picks a row by
// itself, so CCID changes only by the user's choice.
class CostCentreDrop : public af::FileDropClass {
  public:
    explicit CostCentreDrop(const LevelTable& table) : table_(table) {}

    void RESETQUEUE(rt::BYTE force) override {
        const rt::LONG cc_no = table_.buffer().CCNo;
        if (!range_ || *range_ != cc_no) {
            range_ = cc_no;
            SETSQLFILTER(view().sql_name("GLC8:Closed") + " = 0 AND " + view().sql_name("GLC8:CC_No") +
                         " = " + suite::sql_literal(rt::Value::from_int(cc_no)));
            force = 1;
        }
        FileDropClass::RESETQUEUE(force);
    }

  private:
    const LevelTable& table_;
    std::optional<rt::LONG> range_;
};

class LevelFormManager : public suite::FormProcedure {
  public:
    LevelFormManager(const suite::FormWindow& window, const LevelForm& m)
        : FormProcedure(window, m.procedure), m_(m) {}

    // The refresh shows the row's cost centre; not during OK's pass.
    void RESET(rt::BYTE force) override {
        if (!m_.id_by_field_rule) {
            if (in_accept_all()) {
                forced_reset += force;
                return;
            }
            const ARGROUP_Record& rec = m_.table.buffer();
            GLC8.CC_No = rec.CCNo;
            GLC8.CC_ID = rec.CCID;
            GLCOSTCENTER.fetch("KEY1");
        }
        FormProcedure::RESET(force);
    }

  private:
    const LevelForm& m_;
};

}  // namespace

suite::Check level_id_rule(std::string_view id, std::string id_control) {
    if (is_blank(id))
        return suite::Check::refuse("ID may not be blank.", "Invalid Entry", std::move(id_control),
                                    rt::Icon::Hand);
    return suite::Check::ok();
}

void run_level_form(const LevelForm& m, rt::LONG cc_name) {
    const rt::WindowDef window = level_form_window(m);
    const std::string id_use = use_of(m.table, "ID");
    suite::FormWindow form{.window = &window, .table = &m.table, .tables = {&ARTABLENAMES, &GLCOSTCENTER}};
    form.history = {id_use, use_of(m.table, "Description")};
    form.first_field = id_use;
    LevelFormManager wm(form, m);

    CostCentreDrop drop(m.table);
    drop.INIT(wm.number_of(kDropUse), GLCOSTCENTER);
    drop.SETORDER("GLC8:KEY1");
    if (!m.description_only) drop.ADDFIELD("GLC8:CC_ID");
    drop.ADDFIELD("GLC8:Description");
    drop.ADDUPDATEFIELD("GLC8:CC_ID", &m.table.buffer().CCID);
    wm.ADDITEM(drop);

    wm.on_prime([&m, cc_name] { m.table.buffer().CCNo = cc_name; });
    name_tab_on_open(wm, m.level);
    if (m.id_by_field_rule)
        wm.on_accepted(
            id_use, [&m, id_use] { return level_id_rule(m.table.buffer().ID.view(), id_use); },
            af::Phase::After, af::InPass::Yes);
    wm.run();
}

}  // namespace debko::classification
