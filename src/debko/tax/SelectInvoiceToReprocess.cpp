// SelectInvoiceToReprocess.cpp: the picker of an adjusted sales invoice to add
// to a reprocess session by hand: of the current site, entity and period, in
// the ranges, not in the setup currency, not already in the session.
#include <string>

#include "db/connection.h"
#include "debko/dict/tables.h"
#include "debko/tax/tax.h"
#include "runtime/date.h"
#include "suite/globals.h"
#include "suite/list_procedure.h"
#include "suite/sqltext.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {

// Builds the filter of an invoice list from a session number, the ranges the caller passes and the
// current site, entity and period, then runs the list. An invoice counts as adjusted when a
// document of TransCode 13 or 34 names it in TrManualRef. The setup currency is read before the
// window opens, since the filter compares with it as plain text.
const suite::ListWindow kWindow{
    .procedure = "SelectInvoiceToReprocess",
    .caption = "Select Invoice To Reprocess",
    .locator_picture = "@s200",
    .sorts = {{"Date", "RPT:TrDate"},
              {"Invoice No", "RPT:TrNo"},
              {"Customer Tax To", "RPT:CustTaxto"},
              {"Currency", "RPT:CurrencyID"},
              {"Tax Amount", "RPT:Tax"},
              {"Tax InvoiceNo", "RPT:TaxInvoiceNo"},
              {"Tax Calculation", "RPT:TaxCalc"}},
    .lists = {{.table = &RPTRANSHDR,
               .format = "40L(2)|M~Date~@d6-@60L(2)|M~Invoice No~@s15@40L(2)|M~Customer Tax To~@s10@"
                         "16L(2)|M~Currency~@s3@80R(2)|M~Tax Amount~L@n-21.2@100L(2)|M~Tax Invoice No~@s25@"
                         "20L(2)|M~Tax Calculation~@s1@",
               .columns = {{"RPT:TrDate"},
                           {"RPT:TrNo"},
                           {"RPT:CustTaxto"},
                           {"RPT:CurrencyID"},
                           {"RPT:Tax"},
                           {"RPT:TaxInvoiceNo"},
                           {"RPT:TaxCalc"}},
               .carried = {"RPT:SiteID", "RPT:Sys"}}},
    .update_buttons = false,
    .tables = {&QZSETUP}};

std::string quoted(const std::string& s) {
    return db::quote(s);
}

}  // namespace

// Dates go into the filter as ISO text, and BETWEEN includes both ends of the date, type and
// customer ranges.
void SelectInvoiceToReprocess(rt::LONG session, rt::LONG date1, rt::LONG date2, std::string_view type1,
                              std::string_view type2, std::string_view cust1, std::string_view cust2) {
    std::string setup;
    {
        // DUM is a shared record that later queries fill again, so the currency is copied out of
        // it here, before the list runs.
        suite::SqlReply q({"DUM:TextResult"});
        if (q.send("SELECT CurrencyID FROM DBA.QZSETUP WHERE ID = 1") && q.next())
            setup = DUM.TextResult.str();
    }
    // Codes are stored without trailing blanks: padded bounds would leave
    // out the lowest type itself.
    auto padded = [](std::string_view t) { return std::string(rt::clip(t.substr(0, 5))); };
    suite::ListProcedure list(kWindow);
    // The lambda keeps references to the arguments; they stay valid because run returns before the
    // function does.
    list.on_open([&](suite::ListProcedure& l) {
        // Types are cut to five characters and lose their trailing blanks, so a bound of SI
        // followed by three blanks is compared as SI. The NOT EXISTS part looks under this session
        // number alone, so an invoice already added to another session is still offered.
        l.add_filter(
            "RPT.\"TransCode\" = 3 AND EXISTS (SELECT 1 FROM DBA.RPTRANSHDR adj WHERE adj.TransCode IN (13, "
            "34) "
            "AND adj.TrManualRef = RPT.\"TrNo\") AND RPT.\"TrDate\" BETWEEN " +
            quoted(rt::iso_date(date1)) + " AND " + quoted(rt::iso_date(date2)) +
            " AND RPT.\"TrType\" BETWEEN " + quoted(padded(type1)) + " AND " + quoted(padded(type2)) +
            " AND RPT.\"CustTaxto\" BETWEEN " + quoted(std::string(cust1)) + " AND " +
            quoted(std::string(cust2)) +
            " AND NOT EXISTS (SELECT 1 FROM DBA.RPInvoiceToProcess s WHERE s.SessionID = " +
            std::to_string(session) + " AND s.TrNo = RPT.\"TrNo\") AND RPT.\"CurrencyID\" <> " +
            quoted(setup) + " AND RPT.\"SiteID\" = " + quoted(Glo::CurrentSiteID().str()) +
            " AND RPT.\"EntityID\" = " + quoted(Glo::CurrentEntityID().str()) +
            " AND RPT.\"PeriodID\" = " + std::to_string(Glo::CurrentPeriod()));
    });
    list.run();
}

}  // namespace debko
