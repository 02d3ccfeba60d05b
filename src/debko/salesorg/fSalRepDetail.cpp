// fSalRepDetail.cpp: the personal details of one sales representative, its
// device's IMEI, its status and the Blocked flag the pickers test.
// Opened by "Detail" of TARSalesDirector for the representative in ARS5.
// Writes ARSALESREPDTL by SQL text (insert or update), in one transaction.
#include <string>
#include <vector>

#include "appframe/errors.h"
#include "db/connection.h"
#include "debko/dict/salesorg.h"
#include "debko/salesorg/salesorg.h"
#include "runtime/date.h"
#include "runtime/message.h"
#include "runtime/strings.h"
#include "suite/form_procedure.h"
#include "suite/request.h"
#include "suite/sqltext.h"

namespace debko {

namespace {

using suite::Check;

// The controls are bound to the ARS6 buffer by their "?Loc:<field>" labels.
const rt::WindowDef kWindow{
    .label = "P1$FORMWINDOW",
    .caption = "Update the Sales Rep Detail",
    .controls = {rt::sheet("?CurrentTab", {rt::tab("Sales Rep Detail",
                                                   {rt::prompt("Sales Rep ID:"),
                                                    rt::string("?Loc:SalesRepID", "@s10"),
                                                    rt::prompt("Sales Name:"),
                                                    rt::string("?Loc:SalesName", "@s50"),
                                                    rt::prompt("Status:"),
                                                    rt::drop_list("?Loc:Status", "", "Sales|#0|Surveyor|#1"),
                                                    rt::check("?Loc:Blocked", "Blocked"),
                                                    rt::prompt("Address 1:"),
                                                    rt::entry("?Loc:Address1", "@s255"),
                                                    rt::prompt("Address 2:"),
                                                    rt::entry("?Loc:Address2", "@s255"),
                                                    rt::prompt("City:"),
                                                    rt::entry("?Loc:City", "@s50"),
                                                    rt::prompt("Phone:"),
                                                    rt::entry("?Loc:Phone", "@s30"),
                                                    rt::prompt("HP:"),
                                                    rt::entry("?Loc:HP", "@s30"),
                                                    rt::prompt("Email:"),
                                                    rt::entry("?Loc:Email", "@s50"),
                                                    rt::prompt("Latest Education:"),
                                                    rt::entry("?Loc:LatestEducation", "@s100"),
                                                    rt::prompt("Date Of Birth:"),
                                                    rt::entry("?Loc:DateOfBirth", "@d6-"),
                                                    rt::prompt("Place Of Birth:"),
                                                    rt::entry("?Loc:PlaceOfBirth", "@s50"),
                                                    rt::prompt("Hire Date:"),
                                                    rt::entry("?Loc:HireDate", "@d6-"),
                                                    rt::prompt("Bank Name:"),
                                                    rt::entry("?Loc:BankName", "@s50"),
                                                    rt::prompt("Bank Account:"),
                                                    rt::entry("?Loc:BankAccount", "@s20"),
                                                    rt::prompt("Imei:"),
                                                    rt::entry("?Loc:IMEI", "@s20")})}),
                 rt::button("?OK", "OK"), rt::button("?Cancel", "Cancel")}};

const suite::FormWindow kForm{.window = &kWindow, .tables = {&ARSALESREP, &ARSALESREPDTL, &DUMMYTOTALS}};

// The columns the form shows and writes: every declared field but the key and
// the device flag, which the device itself keeps.
std::vector<const af::FieldDef*> detail_fields() {
    std::vector<const af::FieldDef*> out;
    for (const af::FieldDef& f : ARSALESREPDTL.def().fields())
        if (f.name != "SalesRepID" && f.name != "Active_") out.push_back(&f);
    return out;
}

// The DUMMYTOTALS column a field's value comes back in.
const char* reply_of(const af::FieldDef& f) {
    if (f.is_text()) return "TextResult";
    if (f.kind == af::FieldKind::Date) return "DateResult";
    return "LongResult";
}

rt::Value id() {
    return rt::Value::from_text(ARS6.SalesRepID.str());
}

bool fail_stop() {
    rt::stop(af::FILEERROR());
    return false;
}

// The stored row of the representative into the buffer (cleared when there is
// none); false when the read failed.
bool read_stored(const std::string& rep) {
    ARSALESREPDTL.clear();
    ARS6.SalesRepID = rep;
    if (ARSALESREPDTL.fetch("KEY1")) return true;
    bool failed = af::ERRORCODE() == af::errc::kFileError;
    ARSALESREPDTL.clear();
    ARS6.SalesRepID = rep;
    return !failed;
}

// Existence test: true and `exists` set, or false when the statement failed.
bool row_exists(bool& exists) {
    suite::SqlReply q({"TextResult"});
    if (!q.send("SELECT SalesRepID FROM DBA.ARSALESREPDTL WHERE SalesRepID = ?", {id()})) return false;
    exists = q.next() && !DUM.TextResult.trimmed().empty();
    return true;
}

// Each column by a statement of its own, as the form always read them.
bool load(bool& device_in_use) {
    if (!read_stored(ARS5.SalesRepID.str())) return fail_stop();
    bool exists = false;
    if (!row_exists(exists)) return fail_stop();
    auto& fm = ARSALESREPDTL.access();
    if (exists) {
        for (const af::FieldDef* f : detail_fields()) {
            suite::SqlReply q({reply_of(*f)});
            if (!q.send("SELECT " + f->column + " FROM DBA.ARSALESREPDTL WHERE SalesRepID = ?", {id()}))
                return fail_stop();
            q.next();
            f->set(fm.buffer(), DUMMYTOTALS.get(reply_of(*f)));
        }
    } else {
        ARS6.DateOfBirth = rt::today();
        ARS6.HireDate = rt::today();
    }
    suite::SqlReply device;
    if (!device.send("SELECT Active_ FROM DBA.ARSALESREPDTL WHERE SalesRepID = ?", {id()}))
        return fail_stop();
    device.next();
    device_in_use = DUM.LongResult != 0;
    return true;
}

// The existence test and the insert or update, all or nothing; the driver's
// message when a statement failed.
std::string write() {
    auto& status = af::ErrorStatusClass::current();
    db::Transaction tx(af::connection());
    bool exists = false;
    if (!row_exists(exists)) return af::FILEERROR();
    const auto fields = detail_fields();
    std::vector<rt::Value> v;
    std::string columns, marks, set;
    for (const af::FieldDef* f : fields) {
        v.push_back(f->get(ARSALESREPDTL.access().buffer()));
        columns += ", " + f->column;
        marks += ", ?";
        set += (set.empty() ? "" : ", ") + f->column + " = ?";
    }
    suite::SqlReply q;
    bool ok;
    if (exists) {
        v.push_back(id());
        ok = q.send("NoResultCall UPDATE DBA.ARSALESREPDTL SET " + set + " WHERE SalesRepID = ?", v);
    } else {
        v.insert(v.begin(), id());
        ok = q.send(
            "NoResultCall INSERT INTO DBA.ARSALESREPDTL (SalesRepID" + columns + ") VALUES (?" + marks + ")",
            v);
    }
    if (!ok) return status.fileerror();
    tx.commit();
    return {};
}

}  // namespace

void fSalRepDetail() {
    suite::FormProcedure form(kForm, "fSalRepDetail");
    rt::Window& w = form.window();
    rt::CSTRING<51> sales_name;
    form.bind_fields(ARSALESREPDTL, "Loc");
    w.bind("?Loc:SalesName", &sales_name);
    bool device_in_use = false;

    // A read that fails closes the form, so OK cannot write blanks over the stored row.
    form.on_request([&] {
        sales_name = ARS5.Name_.str();
        return load(device_in_use) ? Check::ok() : Check::back_to({});
    });
    form.on_open([&](suite::FormProcedure&) {
        if (device_in_use) w["?Loc:IMEI"].disable();
    });
    form.on_ok([&] {
        auto& fm = ARSALESREPDTL.access();
        auto shown = fm.save_buffer();
        bool read = read_stored(ARS6.SalesRepID.str());
        std::string stored_imei = ARS6.IMEI.str();
        fm.restore_buffer(shown);
        if (!read) {
            fail_stop();
            return Check::back_to({});
        }
        if (ARS6.IMEI.trimmed().empty() || ARS6.IMEI.trimmed() == rt::clip(stored_imei)) return Check::ok();
        suite::SqlReply q;
        if (!q.send("SELECT COUNT(*) FROM DBA.ARSALESREPDTL WHERE IMEI = ? AND SalesRepID <> ?",
                    {rt::Value::from_text(ARS6.IMEI.str()), id()})) {
            fail_stop();
            return Check::back_to({});
        }
        q.next();
        if (DUM.LongResult == 0) return Check::ok();
        rt::message("Sory Duplicate IMEI", "Sales Rep Detail", rt::Icon::Hand);
        ARS6.IMEI = stored_imei;
        w.display();
        return Check::back_to("?Loc:IMEI");
    });
    form.before_write([] {
        std::string failure = write();
        if (failure.empty()) return Check::ok();
        // Nothing was written; the form stays open.
        rt::stop(failure);
        return Check::back_to({});
    });
    form.run();
}

}  // namespace debko
