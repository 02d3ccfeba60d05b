// batch_dialog.cpp: the window ARPre_BatchPost and ARPre_BatchUnPost share:
// ranges of dates, types, entities and numbers with their defaults and
// checks, the counts before and after the database run, and the report.
#include "debko/posting/batch_dialog.h"

#include <string>

#include "appframe/errors.h"
#include "appframe/filedrop.h"
#include "appframe/filemanager.h"
#include "db/error.h"
#include "debko/dict/tables.h"
#include "debko/posting/posting.h"
#include "runtime/message.h"
#include "runtime/picture.h"
#include "runtime/strings.h"
#include "suite/dbproc/gl_posting.h"
#include "suite/globals.h"
#include "suite/process_procedure.h"
#include "suite/rights_audit.h"
#include "suite/sqltext.h"
#include "suite/tables/gl_ledger.h"
#include "suite/tables/qz_login_tables.h"

namespace debko::posting {

namespace {

// Builds one dialog for both batch posting and unposting from a BatchDialog, checks the entered
// ranges and runs the named database procedure over them. The controls are bound to local
// variables of run_batch_dialog, which the drops, the checks and the work step share. Field checks
// correct a date as soon as it is entered, while the OK checks look at all the ranges together.
// The work step counts journals before and after the run and reports the difference, so its result
// comes from the counts and not from the procedure. These names tie a control's definition to its
// binding, its checks and the field a refusal returns to, so each is written once.
constexpr const char* kFromDate = "?LOC:FromDate";
constexpr const char* kToDate = "?LOC:ToDate";
constexpr const char* kFromType = "?LOC:FromType";
constexpr const char* kToType = "?LOC:ToType";
constexpr const char* kFromEntity = "?LOC:FromEntity";
constexpr const char* kToEntity = "?LOC:ToEntity";
constexpr const char* kFromNo = "?LOC:FromNo";
constexpr const char* kToNo = "?LOC:ToNo";
constexpr const char* kBatch = "?LOC:BatchID";
constexpr const char* kWait = "?WaitText";

// The names in both filters are resolved through the window's name table, so Glo:currentlogin and
// the two entities must be bound there under these spellings.
constexpr const char* kTypeFilter = "rpu:loginID=Glo:currentlogin and rpt1:rp_=1 AND RPT1:System_ = 0";
constexpr const char* kEntityFilter = "QZE:EntityID >= Glo:Entity1 and QZE:EntityID <= Glo:Entity2";

rt::WindowDef window_of(const BatchDialog& d) {
    std::vector<rt::ControlDef> c = {
        rt::label(d.intro),
        rt::prompt("Period"),
        rt::string("?LOC:Period", "@n_4"),
        rt::label("Advise other users to refrain from accessing this period's vouchers"),
        rt::prompt("From Date:"),
        rt::entry(kFromDate, "@d6-"),
        rt::prompt("To Date:"),
        rt::entry(kToDate, "@d6-"),
        rt::prompt("From Type:"),
        rt::drop_list(kFromType, "20L(2)|M~TrType~@s5@"),
        rt::prompt("To Type:"),
        rt::drop_list(kToType, "20L(2)|M~TrType~@s5@"),
        rt::prompt("From Entity:"),
        rt::drop_list(kFromEntity, "40L(2)|M~Entity ID~@s10@"),
        rt::prompt("To Entity:"),
        rt::drop_list(kToEntity, "40L(2)|M~Entity ID~@s10@"),
        rt::prompt("From No:"),
        rt::entry(kFromNo, "@s15"),
        rt::prompt("To No:"),
        rt::entry(kToNo, "@s15"),
    };
    // Only a dialog with batch set gets this control. The same flag guards its table, binding,
    // drop, required check and procedure argument, and these must stay in step.
    if (d.batch) {
        c.push_back(rt::prompt("Destination Batch ID:"));
        c.push_back(rt::drop_list(kBatch, "200L(2)|M~Description~@s50@"));
    }
    // Starts hidden; the work step reveals it just before the database run.
    c.push_back(rt::label("Backend processing.....please wait!", kWait).hidden());
    c.push_back(rt::button("?OK", "OK"));
    c.push_back(rt::button("?Cancel", "Cancel"));
    return rt::WindowDef{.label = "P1$WINDOW", .caption = d.caption, .controls = std::move(c)};
}

std::string shown(rt::LONG date) {
    return rt::format_picture(rt::Value::from_date(date), "@d6-");
}

struct Period {
    bool found = false;
    rt::LONG start = 0, end = 0;
};

// Reads the two dates in separate queries because the reply delivers one value at a time, in
// DUM.DateResult. found is set by the first query; without it the date checks of the dialog let
// any date pass.
Period current_period() {
    Period p;
    suite::SqlReply q({"DateResult"});
    rt::LONG id = Glo::CurrentPeriod();
    if (q.send("SELECT StartDate FROM DBA.QZPERIOD WHERE PeriodID = ?", {rt::Value::from_int(id)}) &&
        q.next()) {
        p.found = true;
        p.start = DUM.DateResult;
        if (q.send("SELECT EndDate FROM DBA.QZPERIOD WHERE PeriodID = ?", {rt::Value::from_int(id)}) &&
            q.next())
            p.end = DUM.DateResult;
    }
    return p;
}

// The lowest or highest type the login may use; "" after the message on failure.
std::string type_bound(const char* aggregate) {
    suite::SqlReply q({"ShortResult"});
    if (!q.send(std::string("SELECT ") + aggregate +
                    "(a.TrType) FROM DBA.RPTRTYPEUSERS a JOIN DBA.RPTRTYPE b ON a.TrType = b.TrType WHERE "
                    "a.LoginID = ? AND b.RP_ = 1 AND b.System_ = 0",
                {rt::Value::from_text(std::string(Glo::CurrentLogin().get().view()))})) {
        rt::message(af::FILEERROR(), "File Error", rt::Icon::Hand);
        return {};
    }
    return q.next() ? DUM.ShortResult.str() : std::string();
}

// A database error is shown and counted as 0, so the caller goes on to its next step.
long count_or_zero(const suite::dbproc::gl::RunRange& range, int approved, int posted) {
    try {
        return suite::dbproc::gl::count_run(af::connection(), range, approved, posted);
    } catch (const db::DbError& e) {
        rt::message(e.driver_message(), "File Error", rt::Icon::Hand);
        return 0;
    }
}

}  // namespace

void run_batch_dialog(const BatchDialog& d) {
    // Kept in a local because dialog holds only a pointer to it; it must live until dlg.run
    // returns.
    const rt::WindowDef window = window_of(d);
    std::vector<const af::TableBase*> tables{&DUMMYTOTALS, &QZENTITY, &RPTRTYPEUSERS};
    if (d.batch) tables.push_back(&GLBATCHUSERS);
    const suite::ProcessWindow dialog{.window = &window, .tables = tables, .rights = d.rights};

    Period period = current_period();
    rt::LONG period_id = Glo::CurrentPeriod();
    rt::LONG from_date = period.start, to_date = period.end;
    // Each buffer is one place larger than its control's picture: 6 for @s5, 11 for @s10, 16 for
    // @s15. A wider picture needs a larger buffer here.
    rt::CSTRING<6> from_type, to_type;
    rt::CSTRING<11> from_entity(Glo::Entity1().str()), to_entity(Glo::Entity2().str());
    // As text, the range from 0 to Z takes in numbers that begin with a digit or a capital letter
    // below Z, such as PMT-APR-0001.
    rt::CSTRING<16> from_no("0"), to_no("Z");
    rt::CSTRING<11> batch;

    suite::ProcessProcedure dlg(dialog, d.procedure);
    rt::Window& w = dlg.window();
    // The bindings hold addresses of the locals above, so an accepted entry changes the variable
    // itself, and a value changed in code needs w.display to appear.
    w.bind("?LOC:Period", &period_id);
    w.bind(kFromDate, &from_date);
    w.bind(kToDate, &to_date);
    w.bind(kFromType, &from_type);
    w.bind(kToType, &to_type);
    w.bind(kFromEntity, &from_entity);
    w.bind(kToEntity, &to_entity);
    w.bind(kFromNo, &from_no);
    w.bind(kToNo, &to_no);
    if (d.batch) w.bind(kBatch, &batch);
    rt::NameTable& names = w.names();
    names.bind("Glo:currentlogin", Glo::CurrentLogin().binding());
    names.bind("Glo:Entity1", Glo::Entity1().binding());
    names.bind("Glo:Entity2", Glo::Entity2().binding());

    auto type_drop = [&](af::FileDropClass& drop, const char* use, rt::CSTRING<6>* target) {
        drop.INIT(w.number_of(use), RPTRTYPEUSERS);
        // The relation brings in the type's own record, whose rp_ and System_ fields the filter
        // tests; RPTRTYPEUSERS supplies the login.
        drop.ADDRELATION(RPTRTYPE, {{"RPT1:TrType", "RPU:TrType"}});
        drop.SETORDER("RPU:PK");
        drop.ADDFIELD("RPU:TrType");
        drop.ADDUPDATEFIELD("RPU:TrType", target);
        drop.SETFILTER(kTypeFilter);
        dlg.ADDITEM(drop);
    };
    auto entity_drop = [&](af::FileDropClass& drop, const char* use, rt::CSTRING<11>* target) {
        drop.INIT(w.number_of(use), QZENTITY);
        drop.SETORDER("QZE:KEY1");
        drop.ADDFIELD("QZE:EntityID");
        drop.ADDUPDATEFIELD("QZE:EntityID", target);
        drop.SETFILTER(kEntityFilter);
        dlg.ADDITEM(drop);
    };
    af::FileDropClass from_types, to_types, from_entities, to_entities, batches;
    type_drop(from_types, kFromType, &from_type);
    type_drop(to_types, kToType, &to_type);
    entity_drop(from_entities, kFromEntity, &from_entity);
    entity_drop(to_entities, kToEntity, &to_entity);
    if (d.batch) {
        batches.INIT(w.number_of(kBatch), GLBATCHUSERS);
        batches.ADDRELATION(GLBATCH, {{"GLB2:BatchID", "GLBU:BatchID"}});
        batches.SETORDER("GLBU:KEY1");
        // The list shows the description from GLBATCH, but the value stored in batch is the
        // BatchID of the GLBATCHUSERS row.
        batches.ADDFIELD("GLB2:Description");
        batches.ADDUPDATEFIELD("GLBU:BatchID", &batch);
        batches.SETFILTER("GLBU:loginID=Glo:currentlogin");
        dlg.ADDITEM(batches);
    }

    dlg.on_open([&](suite::ProcessProcedure&) {
        // Set to 1 while the window is open and back to 0 by the close handler; the two calls
        // belong together.
        suite::SETCOUNTWINDOW(1);
        // The types get their defaults only on opening, so an error from type_bound appears with
        // the dialog already there. An empty result is caught later by the required check.
        from_type = type_bound("MIN");
        to_type = type_bound("MAX");
        w.display();
    });
    dlg.on_close([](suite::ProcessProcedure&) { suite::SETCOUNTWINDOW(0); });

    dlg.on_accepted(kFromDate, [&] {
        if (!period.found || (from_date >= period.start && from_date <= period.end))
            return suite::Check::ok();
        rt::message("From Date must be between " + shown(period.start) + " and " + shown(period.end),
                    "Warning", rt::Icon::Hand);
        // The wrong date is replaced before the focus returns. With a period from the 1st to the
        // 31st, an entry outside it becomes the 1st.
        from_date = period.start;
        w.display();
        return suite::Check::back_to(kFromDate);
    });
    dlg.on_accepted(kToDate, [&] {
        // The lower limit is the entered From Date, not the period's start: with From on the 10th,
        // a To on the 5th is refused and set to the period's end. Moving From later does not run
        // this check again, so the OK check compares both dates once more.
        if (!period.found || (to_date >= from_date && to_date <= period.end)) return suite::Check::ok();
        rt::message("To Date must be between " + shown(from_date) + " and " + shown(period.end), "Warning",
                    rt::Icon::Hand);
        to_date = period.end;
        w.display();
        return suite::Check::back_to(kToDate);
    });

    // Shared by two OK checks. It refuses at the first date outside the period, From before To,
    // and leaves the entry as typed.
    auto dates_in_period = [&]() -> suite::Check {
        if (!period.found) return suite::Check::ok();
        std::string text =
            "Date must be in " + shown(period.start) + " until " + shown(period.end) + " for this period";
        for (auto [date, use] : {std::pair{from_date, kFromDate}, std::pair{to_date, kToDate}})
            if (date < period.start || date > period.end)
                return suite::Check::refuse(text, "Warning", use, rt::Icon::Hand);
        return suite::Check::ok();
    };
    dlg.on_ok(dates_in_period);
    dlg.on_ok([&] {
        std::vector<std::pair<std::string_view, const char*>> required{{from_type.trimmed(), kFromType},
                                                                       {to_type.trimmed(), kToType},
                                                                       {from_no.trimmed(), kFromNo},
                                                                       {to_no.trimmed(), kToNo}};
        if (d.batch) required.push_back({batch.trimmed(), kBatch});
        // Returns to the first empty field in list order, without a message. The entities are not
        // listed, so an empty From Entity is accepted.
        for (auto [value, use] : required)
            if (value.empty()) return suite::Check::back_to(use);
        return suite::Check::ok();
    });
    dlg.on_ok([&] {
        // Compares as text, character by character: From No 9 with To No 10 is refused because 1
        // sorts before 9, while 09 with 10 passes. Equal ends are allowed and select a single
        // value.
        auto out_of_order = [](std::string_view from, std::string_view to) { return to < from; };
        if (to_date < from_date)
            return suite::Check::refuse("To Date must be later than or equal with From Date", "Warning",
                                        kToDate);
        if (out_of_order(from_type.trimmed(), to_type.trimmed()))
            return suite::Check::refuse("To Type must be greater than or equal with From Type", "Warning",
                                        kToType);
        if (out_of_order(from_entity.trimmed(), to_entity.trimmed()))
            return suite::Check::refuse("To Entity must be greater than or equal with From Entity", "Warning",
                                        kToEntity);
        if (out_of_order(from_no.trimmed(), to_no.trimmed()))
            return suite::Check::refuse("To No must be greater than or equal with From No", "Warning", kToNo);
        return suite::Check::ok();
    });
    dlg.on_ok([&] {
        // When without_journal returns true, neither the closing rate nor the second date check
        // applies. The closing rate is asked only when a destination batch is involved.
        if (without_journal()) return suite::Check::ok();
        if (d.batch && !closing_rate_ok()) return suite::Check::back_to({});
        return dates_in_period();
    });

    dlg.work([&] {
        w[kWait].unhide();
        w.display();
        // The values are positional: dates, types, numbers, entities, login. Both counts and the
        // procedure's arguments draw on this one copy, so they cover the same range.
        suite::dbproc::gl::RunRange range{
            from_date,         to_date,         from_type.str(),
            to_type.str(),     from_no.str(),   to_no.str(),
            from_entity.str(), to_entity.str(), std::string(Glo::CurrentLogin().get().view())};
        // a counts the approved and b the unapproved journals that still carry the flag from
        // before the run. Both must be taken before the procedure changes that flag.
        long a = count_or_zero(range, 1, d.posted_before);
        long b = count_or_zero(range, 0, d.posted_before);
        w.display();
        // The order is that of the procedure's parameters. With a batch there are eleven
        // arguments, the batch standing fourth; without one the later arguments move up and there
        // are ten.
        std::vector<rt::Value> args{rt::Value::from_text(range.login), rt::Value::from_date(from_date),
                                    rt::Value::from_date(to_date)};
        if (d.batch) args.push_back(rt::Value::from_text(batch.str()));
        for (const std::string* v : {&range.from_type, &range.to_type, &range.from_no, &range.to_no})
            args.push_back(rt::Value::from_text(*v));
        args.push_back(rt::Value::from_int(1));
        args.push_back(rt::Value::from_text(range.from_entity));
        args.push_back(rt::Value::from_text(range.to_entity));
        suite::SqlReply q;
        // A failed call is reported but does not end the step: the recount and the summary still
        // follow.
        if (!q.call_no_result(std::string("DBA.") + d.run, args))
            rt::message(std::string(d.run) + "=" + af::FILEERROR());
        w.display();
        // c is the approved journals the run left unchanged, so a - c were done and b + c were
        // not. With a = 10, b = 3 and c = 2 the report says 8 done and 5 failed.
        long c = count_or_zero(range, 1, d.posted_before);
        rt::message(std::to_string(a - c) + d.done_text + std::to_string(b + c) + d.failed_text, d.caption,
                    rt::Icon::Information);
    });
    dlg.run();
}

}  // namespace debko::posting
