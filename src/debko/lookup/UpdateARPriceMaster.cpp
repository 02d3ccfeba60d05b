// UpdateARPriceMaster.cpp: update form of one sales price-list master.
// Opened by ARPriceMaster (insert, change, delete) with the request in GLOBALREQUEST.
// Writes INPRICEMASTER: kind "S" always; a new master takes the next version of its price list.
#include "appframe/errors.h"
#include "debko/lookup/lookup.h"
#include "runtime/window.h"
#include "suite/form_procedure.h"
#include "suite/request.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {

const rt::WindowDef kWindow{
    .label = "P1$QUICKWINDOW",
    .caption = "Update the INPriceMaster File",
    .width = 173,
    .height = 124,
    .controls = {
        rt::sheet(
            "?Sheet",
            {rt::tab("General",
                     {rt::prompt("Price ID:"), rt::entry("?INP3:PriceID", "@s10").req().at(61, 20, 44),
                      rt::prompt("Description:"), rt::entry("?INP3:Description", "@s25").at(61, 34, 104),
                      rt::prompt("From Date:"), rt::entry("?INP3:FromDate", "@d6-").tip("Validity from"),
                      rt::prompt("To Date:"), rt::entry("?INP3:ToDate", "@d6-").tip("validity to"),
                      rt::check("?INP3:Hold_", "Hold ")
                          .values("1", "0")
                          .tip("If True=do not use this price list")})}),
        rt::button("?OK", "OK").at(75, 106, 45, 14), rt::button("?Cancel", "Cancel").at(124, 106, 45, 14),
        rt::button("?Help", "Help").hidden()}};

const suite::FormWindow kForm{.window = &kWindow, .table = &INPRICEMASTER};

// The version of a new master is drawn when it is written, once its price
// list is known, so no numbered row is written when the form opens.
class Form : public suite::FormProcedure {
  public:
    using FormProcedure::FormProcedure;

  protected:
    int PRIMEUPDATE() override {
        if (request != af::request::Insert) return FormProcedure::PRIMEUPDATE();
        update_file->clear();
        PRIMEFIELDS();
        return af::ResultGoOn;
    }
};

// The price rows of a version keep it: its master is not deleted under them.
suite::Check keeps_no_prices() {
    auto& conn = af::connection();
    auto n = conn.query_value("SELECT COUNT(*) FROM DBA.INPRICELIST WHERE PriceID = ? AND VersionNo = ?",
                              {rt::Value(std::string(INP3.PriceID.trimmed())), rt::Value(INP3.VersionNo)});
    if (n && n->as_int() > 0)
        return suite::Check::refuse("Price list " + std::string(INP3.PriceID.trimmed()) + " version " +
                                        std::to_string(INP3.VersionNo) +
                                        " still has prices.|Delete its price rows before its master.",
                                    "Delete Refused");
    return suite::Check::ok();
}

}  // namespace

void UpdateARPriceMaster() {
    Form form(kForm, "UpdateARPriceMaster");
    form.on_request([&form] {
        if (form.request == af::request::Delete) return keeps_no_prices();
        return suite::Check::ok();
    });
    form.on_open([](suite::FormProcedure&) { INP3.SP = "S"; });
    form.before_write([&form] {
        INP3.SP = "S";
        if (form.request == af::request::Insert) INPRICEMASTER.access().prime_autonumber();
        return suite::Check::ok();
    });
    form.run();
}

}  // namespace debko
