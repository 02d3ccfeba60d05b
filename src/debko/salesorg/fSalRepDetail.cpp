// fSalRepDetail.cpp: the personal details of one sales representative, its
// device's IMEI, its status and the Blocked flag the pickers test.
// Opened by "Detail" of TARSalesDirector for the representative in ARS5.
// Writes ARSALESREPDTL by SQL text (insert or update), in one transaction.
#include <utility>

#include "appframe/errors.h"
#include "appframe/windowmanager.h"
#include "db/connection.h"
#include "debko/salesorg/salesorg.h"
#include "debko/dict/salesorg.h"
#include "runtime/date.h"
#include "runtime/message.h"
#include "suite/request.h"
#include "suite/sqltext.h"

namespace debko {

namespace {

struct Detail {
    rt::CSTRING<11> SalesRepID;
    rt::CSTRING<51> SalesName;
    rt::SHORT Status = 0;
    rt::SHORT Blocked = 0;
    rt::CSTRING<256> Address1;
    rt::CSTRING<256> Address2;
    rt::CSTRING<51> City;
    rt::CSTRING<31> Phone;
    rt::CSTRING<31> HP;
    rt::CSTRING<51> Email;
    rt::CSTRING<101> LatestEducation;
    rt::LONG DateOfBirth = 0;
    rt::CSTRING<51> PlaceOfBirth;
    rt::LONG HireDate = 0;
    rt::CSTRING<51> BankName;
    rt::CSTRING<21> BankAccount;
    rt::CSTRING<21> IMEI;
};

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

// A failed statement: the driver's message, once no transaction is open.
struct Failure {
    std::string text;
    bool failed() const { return !text.empty(); }
};

class Manager : public af::WindowManager {
  public:
    Manager(rt::Window& w, Detail& d) : WindowManager(w, "fSalRepDetail"), d_(d) {}

    int INIT() override {
        d_.SalesRepID = ARS5.SalesRepID.str();
        d_.SalesName = ARS5.Name_.str();
        // A read that fails closes the form, so OK cannot write blanks over the stored row.
        if (!load()) {
            response = suite::RequestCancelled;
            return af::ResultCancelOpen;
        }
        return WindowManager::INIT();
    }

    int TAKEACCEPTED() override {
        int r = WindowManager::TAKEACCEPTED();
        if (r != af::ResultGoOn || in_accept_all()) return r;
        if (field() == window().number_of("?OK")) return save();
        return r;
    }

  protected:
    void window_opened() override {
        if (device_in_use_) window()["?Loc:IMEI"].disable();
    }

  private:
    rt::Value id() const { return rt::Value::from_text(d_.SalesRepID.str()); }

    static bool fail_stop() {
        rt::stop(af::FILEERROR());
        return false;
    }

    // The stored row of the dictionary, for the IMEI test; false when the read failed.
    bool read_stored() {
        ARSALESREPDTL.clear();
        ARS6.SalesRepID = d_.SalesRepID.str();
        if (ARSALESREPDTL.fetch("KEY1")) return true;
        bool failed = af::ERRORCODE() == af::errc::kFileError;
        ARSALESREPDTL.clear();
        return !failed;
    }

    // Existence test: true and `exists` set, or false when the statement failed.
    bool row_exists(bool& exists) {
        suite::SqlReply q({"TextResult"});
        if (!q.send("SELECT SalesRepID FROM DBA.ARSALESREPDTL WHERE SalesRepID = ?", {id()})) return false;
        exists = q.next() && !DUM.TextResult.trimmed().empty();
        return true;
    }

    bool load() {
        if (!read_stored()) return fail_stop();
        bool exists = false;
        if (!row_exists(exists)) return fail_stop();
        if (exists) {
            struct Column {
                const char* name;
                rt::Binding target;
                const char* reply;
            };
            const Column columns[] = {
                {"Address1", rt::Binding(&d_.Address1), "TextResult"},
                {"Address2", rt::Binding(&d_.Address2), "TextResult"},
                {"City", rt::Binding(&d_.City), "TextResult"},
                {"Phone", rt::Binding(&d_.Phone), "TextResult"},
                {"HP", rt::Binding(&d_.HP), "TextResult"},
                {"Email", rt::Binding(&d_.Email), "TextResult"},
                {"LatestEducation", rt::Binding(&d_.LatestEducation), "TextResult"},
                {"DateOfBirth", rt::Binding(&d_.DateOfBirth), "DateResult"},
                {"PlaceOfBirth", rt::Binding(&d_.PlaceOfBirth), "TextResult"},
                {"HireDate", rt::Binding(&d_.HireDate), "DateResult"},
                {"BankName", rt::Binding(&d_.BankName), "TextResult"},
                {"BankAccount", rt::Binding(&d_.BankAccount), "TextResult"},
                {"IMEI", rt::Binding(&d_.IMEI), "TextResult"},
                {"Status", rt::Binding(&d_.Status), "LongResult"},
                {"Blocked", rt::Binding(&d_.Blocked), "LongResult"},
            };
            for (const auto& c : columns) {
                suite::SqlReply q({c.reply});
                if (!q.send(std::string("SELECT ") + c.name + " FROM DBA.ARSALESREPDTL WHERE SalesRepID = ?",
                            {id()}))
                    return fail_stop();
                q.next();
                c.target.set(DUMMYTOTALS.get(c.reply));
            }
        } else {
            d_.DateOfBirth = rt::today();
            d_.HireDate = rt::today();
        }
        suite::SqlReply device;
        if (!device.send("SELECT Active_ FROM DBA.ARSALESREPDTL WHERE SalesRepID = ?", {id()}))
            return fail_stop();
        device.next();
        device_in_use_ = DUM.LongResult != 0;
        return true;
    }

    std::vector<rt::Value> values() const {
        return {rt::Value::from_text(d_.Address1.str()),
                rt::Value::from_text(d_.Address2.str()),
                rt::Value::from_text(d_.City.str()),
                rt::Value::from_text(d_.Phone.str()),
                rt::Value::from_text(d_.HP.str()),
                rt::Value::from_text(d_.Email.str()),
                rt::Value::from_text(d_.LatestEducation.str()),
                rt::Value::from_date(d_.DateOfBirth),
                rt::Value::from_text(d_.PlaceOfBirth.str()),
                rt::Value::from_date(d_.HireDate),
                rt::Value::from_text(d_.BankName.str()),
                rt::Value::from_text(d_.BankAccount.str()),
                rt::Value::from_text(d_.IMEI.str()),
                rt::Value::from_int(d_.Status),
                rt::Value::from_int(d_.Blocked ? 1 : 0)};
    }

    // The existence test and the insert or update, all or nothing.
    Failure write() {
        auto& status = af::ErrorStatusClass::current();
        db::Transaction tx(af::connection());
        bool exists = false;
        if (!row_exists(exists)) return {af::FILEERROR()};
        std::vector<rt::Value> v = values();
        suite::SqlReply q;
        bool ok;
        if (exists) {
            v.push_back(id());
            ok = q.send(
                "NoResultCall UPDATE DBA.ARSALESREPDTL SET Address1 = ?, Address2 = ?, City = ?, Phone = ?, "
                "HP = ?, "
                "Email = ?, LatestEducation = ?, DateOfBirth = ?, PlaceOfBirth = ?, HireDate = ?, BankName = "
                "?, "
                "BankAccount = ?, IMEI = ?, Status = ?, Blocked = ? WHERE SalesRepID = ?",
                v);
        } else {
            v.insert(v.begin(), id());
            ok = q.send(
                "NoResultCall INSERT INTO DBA.ARSALESREPDTL (SALESREPID, ADDRESS1, ADDRESS2, CITY, PHONE, "
                "HP, EMAIL, "
                "LATESTEDUCATION, DATEOFBIRTH, PLACEOFBIRTH, HIREDATE, BANKNAME, BANKACCOUNT, IMEI, STATUS, "
                "BLOCKED) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                v);
        }
        if (!ok) return {status.fileerror()};
        tx.commit();
        return {};
    }

    int save() {
        UPDATE();
        if (!read_stored()) {
            fail_stop();
            return af::ResultStay;
        }
        if (!d_.IMEI.trimmed().empty() && d_.IMEI.trimmed() != ARS6.IMEI.trimmed()) {
            suite::SqlReply q;
            if (!q.send("SELECT COUNT(*) FROM DBA.ARSALESREPDTL WHERE IMEI = ? AND SalesRepID <> ?",
                        {rt::Value::from_text(d_.IMEI.str()), id()})) {
                fail_stop();
                return af::ResultStay;
            }
            q.next();
            if (DUM.LongResult > 0) {
                rt::message("Sory Duplicate IMEI", "Sales Rep Detail", rt::Icon::Hand);
                d_.IMEI = ARS6.IMEI.str();
                window().display();
                window().select("?Loc:IMEI");
                return af::ResultStay;
            }
        }
        Failure f = write();
        if (f.failed()) {
            // Nothing was written; the form stays open.
            rt::stop(f.text);
            return af::ResultStay;
        }
        end_window(suite::RequestCompleted);
        return af::ResultGoOn;
    }

    Detail& d_;
    bool device_in_use_ = false;
};

}  // namespace

void fSalRepDetail() {
    af::set_request_globals({&suite::GLOBALREQUEST, &suite::GLOBALRESPONSE});
    Detail d;
    rt::Window w(kWindow);
    for (auto [use, binding] : std::initializer_list<std::pair<const char*, rt::Binding>>{
             {"?Loc:SalesRepID", rt::Binding(&d.SalesRepID)},
             {"?Loc:SalesName", rt::Binding(&d.SalesName)},
             {"?Loc:Status", rt::Binding(&d.Status)},
             {"?Loc:Blocked", rt::Binding(&d.Blocked)},
             {"?Loc:Address1", rt::Binding(&d.Address1)},
             {"?Loc:Address2", rt::Binding(&d.Address2)},
             {"?Loc:City", rt::Binding(&d.City)},
             {"?Loc:Phone", rt::Binding(&d.Phone)},
             {"?Loc:HP", rt::Binding(&d.HP)},
             {"?Loc:Email", rt::Binding(&d.Email)},
             {"?Loc:LatestEducation", rt::Binding(&d.LatestEducation)},
             {"?Loc:DateOfBirth", rt::Binding(&d.DateOfBirth)},
             {"?Loc:PlaceOfBirth", rt::Binding(&d.PlaceOfBirth)},
             {"?Loc:HireDate", rt::Binding(&d.HireDate)},
             {"?Loc:BankName", rt::Binding(&d.BankName)},
             {"?Loc:BankAccount", rt::Binding(&d.BankAccount)},
             {"?Loc:IMEI", rt::Binding(&d.IMEI)}})
        w.bind(use, binding);
    Manager wm(w, d);
    wm.use_table(ARSALESREP);
    wm.use_table(ARSALESREPDTL);
    wm.use_table(DUMMYTOTALS);
    wm.ADDITEM(w.number_of("?Cancel"), suite::RequestCancelled);
    suite::GLOBALRESPONSE() = wm.RUN();
}

}  // namespace debko
