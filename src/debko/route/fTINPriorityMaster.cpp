// fTINPriorityMaster.cpp: the form of one focus-item version: an entity of the
// login, a number unique within it and a range of dates that no other version
// of the entity shares.
// Opened by TINPriorityMaster for insert, change, delete and view; opens SelectAREntity.
// Writes INPRIORITYMASTER (with a delete, the version's items).
#include <string>

#include "appframe/errors.h"
#include "appframe/filemanager.h"
#include "db/connection.h"
#include "debko/dict/procedures.h"
#include "debko/dict/route_focus.h"
#include "debko/route/focus_entity.h"
#include "debko/route/route.h"
#include "runtime/date.h"
#include "runtime/message.h"
#include "suite/form_procedure.h"
#include "suite/request.h"
#include "suite/rights_list.h"
#include "suite/server_clock.h"
#include "suite/sqltext.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {

using suite::Check;

// Binds one date-range record to a form and guards it with checks at three moments: when the
// entity is accepted, when OK is pressed, and inside the save. The entity button fills
// INPM.EntityID and posts an Accepted event, so a picked code passes through the same test as a
// typed one. OK refuses blank fields, a number already taken and a reversed range. The overlap
// test waits for the write, because it depends on rows other users may be saving. INPM holds the
// record, QZE the entity row, and DUM the answer of each query.
constexpr const char* kEntity = "?INPM:EntityID";
constexpr const char* kEntityLookup = "?LookupEntity";
constexpr const char* kVersion = "?INPM:VersionNo";
constexpr const char* kFrom = "?INPM:FromDate";
constexpr const char* kTo = "?INPM:ToDate";
constexpr int kEntityPicker = 1;

const suite::RightsList kRights{"fTINPriorityMaster", "Access|||||||||||||||||||||||||||||||"};

const rt::WindowDef kWindow{
    .label = "P1$FORMWINDOW",
    .caption = "Update Focus Item  Master",
    .controls = {
        rt::sheet("?CurrentTab",
                  {rt::tab("Priority Master",
                           {rt::prompt("Entity ID:", "?INPM:EntityID:Prompt"), rt::entry(kEntity, "@s10"),
                            rt::button(kEntityLookup, "..."), rt::string("?Loc:EntityDescription", "@s50"),
                            rt::prompt("Version No:", "?INPM:VersionNo:Prompt"), rt::entry(kVersion, "@n14"),
                            rt::prompt("From Date:", "?INPM:FromDate:Prompt"),
                            rt::entry(kFrom, "@d6-").tip("Validity from"),
                            rt::prompt("To Date:", "?INPM:ToDate:Prompt"),
                            rt::entry(kTo, "@d6-").tip("validity to"), rt::prompt("Register Date:"),
                            rt::entry("?INPM:RegisterDate_DATE", "@d6-").readonly().skip(),
                            rt::entry("?INPM:RegisterDate_TIME", "@t4").readonly().skip(),
                            rt::prompt("Note:"), rt::text("?INPM:Note", "@s255")})}),
        rt::button("?OK", "OK"), rt::button("?Cancel", "Cancel")}};

// The history list names the fields whose last saved values can be recalled into a new record.
const suite::FormWindow kForm{.window = &kWindow,
                              .table = &INPRIORITYMASTER,
                              .tables = {&DUMMYTOTALS, &QZENTITY},
                              .history = {kEntity, kVersion, kFrom, kTo, "?INPM:RegisterDate_DATE",
                                          "?INPM:RegisterDate_TIME", "?INPM:Note"},
                              .rights = &kRights};

rt::Value text(const std::string& s) {
    return rt::Value::from_text(s);
}

class VersionForm : public suite::FormProcedure {
  public:
    VersionForm() : FormProcedure(kForm, "fTINPriorityMaster") {
        window().bind("?Loc:EntityDescription", &entity_description_);
        picker(kEntityPicker, SelectAREntity);
        // Registered at the database server's date and time.
        on_prime([] {
            // When the server gives no time, the user sees the driver's message and both register
            // fields are left as they were.
            auto now = suite::server_now();
            if (!now) {
                rt::message(af::FILEERROR(), "File Error", rt::Icon::Hand);
                return;
            }
            INPM.RegisterDate_DATE = now->date;
            // Rebuilt from hour, minute and second, so a finer fraction is dropped: 14:05:09.37 is
            // kept as 14:05:09.
            INPM.RegisterDate_TIME = rt::make_time(rt::time_hour(now->time), rt::time_minute(now->time),
                                                   rt::time_second(now->time));
        });
        on_open([this](FormProcedure&) {
            // Entity and number identify the version, so a change may alter its dates and note but
            // not these two. The lookup button is disabled as well, since it would otherwise be a
            // second way to replace the entity.
            if (request == suite::ChangeRecord) {
                for (const char* use : {kEntity, kEntityLookup, kVersion}) window()[use].disable();
                // QZE.EntityID is the search value for KEY1 and must be set before the fetch; an
                // entity that is not found shows a blank description.
                QZE.EntityID = INPM.EntityID.str();
                entity_description_ = QZENTITY.fetch("KEY1") ? QZE.Description.str() : "";
            }
            window().display();
        });
        on_accepted(kEntity, [this] { return entity_accepted(); });
        on_accepted(kEntityLookup, [this] { return pick_entity(); });
        on_ok([] { return INPM.EntityID.trimmed().empty() ? Check::back_to(kEntity) : Check::ok(); });
        on_ok([] { return INPM.VersionNo == 0 ? Check::back_to(kVersion) : Check::ok(); });
        on_ok([] { return INPM.FromDate == 0 ? Check::back_to(kFrom) : Check::ok(); });
        on_ok([] { return INPM.ToDate == 0 ? Check::back_to(kTo) : Check::ok(); });
        on_ok([this] { return version_unused(); });
        on_ok([] {
            // Equal dates pass, so a version may be valid for a single day.
            if (INPM.ToDate >= INPM.FromDate) return Check::ok();
            return Check::refuse("To Date must be greater than or equal with From Date", "Warning", kTo);
        });
        // With the save, so that what it tests is what is written.
        before_write([] { return range_free(); });
    }

  private:
    // Relies on focus_entity_usable leaving the entity's row in QZE, from which the description is
    // taken. A refused code is blanked together with its description, so the window never pairs
    // one entity's code with another's text.
    Check entity_accepted() {
        if (route::focus_entity_usable(INPM.EntityID.str())) {
            entity_description_ = QZE.Description.str();
            window().display();
            return Check::ok();
        }
        INPM.EntityID = "";
        entity_description_ = "";
        window().display();
        return Check::back_to(kEntity);
    }

    Check pick_entity() {
        if (request == suite::ViewRecord) return Check::ok();
        // Brings what is typed on the screen into INPM before the code is used to position the
        // picker.
        UPDATE();
        QZE.EntityID = INPM.EntityID.str();
        if (RUN(kEntityPicker, suite::SelectRecord) == suite::RequestCompleted)
            INPM.EntityID = QZE.EntityID.str();
        RESET(1);
        // The posted event leads to entity_accepted, which tests the picked code and fills in the
        // description. In accept-all mode nothing is posted, as the entity field is accepted in
        // that pass anyway.
        if (!in_accept_all()) window().post(rt::event::Accepted, number_of(kEntity));
        return Check::ok();
    }

    // Applies to an insert alone: on a change the query would find the record's own row and refuse
    // it.
    Check version_unused() {
        if (request != suite::InsertRecord) return Check::ok();
        suite::SqlReply q;
        if (!q.send("SELECT 1 FROM DBA.INPriorityMaster WHERE EntityID = ? AND VersionNo = ?",
                    {text(INPM.EntityID.str()), rt::Value::from_int(INPM.VersionNo)}))
            return Check::refuse(af::FILEERROR(), "File Error", kVersion, rt::Icon::Hand);
        // The query gives no row when the number is free, so both a row and the value 1 are needed
        // to refuse.
        if (q.next() && DUM.LongResult == 1)
            return Check::refuse("Entity ID = " + INPM.EntityID.str() + " and Version No = " +
                                     std::to_string(INPM.VersionNo) + " already exists.",
                                 "Warning", kVersion);
        return Check::ok();
    }

    // Another version conflicts unless the range lies wholly before or wholly after it.
    // The entity's versions are held for the save's transaction, so a second
    // user saving at once waits here and then sees the first one's range.
    static Check range_free() {
        rt::Value f = rt::Value::from_date(INPM.FromDate), t = rt::Value::from_date(INPM.ToDate);
        db::Connection& conn = af::connection();
        // The advisory lock lasts until the transaction ends, so it has to be taken before the
        // query below. Its key is a hash of the entity, so saves for different entities normally
        // do not wait for each other.
        if (conn.engine() == db::Engine::PostgreSQL)
            conn.execute("SELECT pg_advisory_xact_lock(hashtext(?))",
                         {text("INPriorityMaster:" + INPM.EntityID.str())});
        suite::SqlReply q;
        // With a stored version from the 10th to the 20th, a new range from the 21st to the 25th
        // has both ends after both stored dates and passes. A range from the 20th to the 25th does
        // not, since 20 > 20 is false, so a shared boundary day is a conflict. The VersionNo test
        // leaves out the record itself on a change. The values f, f, t, t are given twice, once
        // for "before" and once for "after", in the order of the question marks.
        if (!q.send("SELECT CASE WHEN EXISTS (SELECT 1 FROM DBA.INPriorityMaster WHERE EntityID = ? AND "
                    "VersionNo <> ? "
                    "AND NOT ((? < FromDate AND ? < ToDate AND ? < FromDate AND ? < ToDate) OR "
                    "(? > FromDate AND ? > ToDate AND ? > FromDate AND ? > ToDate))) THEN 1 ELSE 0 END",
                    {text(INPM.EntityID.str()), rt::Value::from_int(INPM.VersionNo), f, f, t, t, f, f, t, t}))
            return Check::refuse(af::FILEERROR(), "File Error", kFrom, rt::Icon::Hand);
        if (q.next() && DUM.LongResult == 1)
            return Check::refuse("Ranges Date for Entity ID = " + INPM.EntityID.str() +
                                     " already exist.|Cannot create overlapped Focus Item Master.",
                                 "Warning", kFrom);
        return Check::ok();
    }

    // Bound to the window by address; a change shows after the next display().
    rt::CSTRING<51> entity_description_;
};

}  // namespace

void fTINPriorityMaster() {
    VersionForm form;
    form.run();
}

}  // namespace debko
