// rptranshdr.cpp: declaration of the AR document header (see rptranshdr.h).
#include "debko/dict/rptranshdr.h"

namespace debko {

const af::TableDef& RPTRANSHDR_def() {
    using R = RPTRANSHDR_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("RPTRANSHDR", "RPT");
        d.field<&R::SiteID>("SiteID")
            .field<&R::Sys>("Sys")
            .field<&R::PeriodID>("PeriodID")
            .field<&R::EntityID>("EntityID")
            .field<&R::XRPeriod>("XRPeriod")
            .field<&R::XRPeriodTax>("XRPeriodTax")
            .field<&R::TrNo>("TrNo")
            .field<&R::TrManualRef>("TrManualRef")
            .field<&R::TrManualRef2>("TrManualRef2")
            .date<&R::TrDate>("TrDate")
            .field<&R::TrType>("TrType")
            .field<&R::TransCode>("TransCode")
            .field<&R::CustID>("CustID")
            .field<&R::CustTaxto>("CustTaxto")
            .field<&R::SuppID>("SuppID")
            .field<&R::TOP_days>("TOP_days")
            .field<&R::TaxCalc>("TaxCalc")
            .field<&R::TaxInvoiceNo>("TaxInvoiceNo")
            .date<&R::TaxInvoiceDate>("TaxInvoiceDate")
            .date<&R::TaxSubmitDate>("TaxSubmitDate")
            .field<&R::SalesRepID>("SalesRepID")
            .field<&R::CurrencyID>("CurrencyID")
            .field<&R::Taxable>("Taxable")
            .field<&R::Tax>("Tax")
            .field<&R::NetAmt>("NetAmt")
            .field<&R::Note>("Note")
            .field<&R::EntryTime>("EntryTime")
            .field<&R::Added_by>("Added_by")
            .field<&R::Changed_by>("Changed_by")
            .field<&R::Posted>("Posted")
            .field<&R::GLTrSys>("GLTrSys")
            .field<&R::Approved>("Approved")
            .field<&R::IC_>("IC_")
            .field<&R::TaxPmt>("TaxPmt")
            .field<&R::COAID>("COAID")
            .field<&R::OrderNo>("OrderNo")
            .field<&R::TOP_ID>("TOP_ID")
            .field<&R::PriceID>("PriceID")
            .field<&R::DiscPct_>("DiscPct_")
            .field<&R::DiscPct>("DiscPct")
            .field<&R::DiscPct2>("DiscPct2")
            .field<&R::DiscPct3>("DiscPct3")
            .field<&R::DiscPct4>("DiscPct4")
            .field<&R::DiscPct5>("DiscPct5")
            .field<&R::DiscAmt>("DiscAmt")
            .field<&R::CustSellTo>("CustSellTo")
            .field<&R::SourceLocked>("SourceLocked")
            .field<&R::Printed>("Printed")
            .field<&R::Void_>("Void_")
            .field<&R::ProjectID>("ProjectID")
            .date<&R::PostedDate>("PostedDate")
            .field<&R::PostedBy>("PostedBy")
            .date<&R::VoidDate>("VoidDate")
            .field<&R::VoidBy>("VoidBy")
            .field<&R::String1>("String1")
            .field<&R::String2>("String2")
            .field<&R::String3>("String3")
            .field<&R::String4>("String4")
            .field<&R::Numeric1>("Numeric1")
            .field<&R::BatchID>("BatchID")
            .field<&R::ContraListID>("ContraListID")
            .field<&R::TaxStatusRef>("TaxStatusRef")
            .field<&R::TaxCancelled>("TaxCancelled")
            .date<&R::TaxCancelDate>("TaxCancelDate")
            .field<&R::FromInvoiceNo>("FromInvoiceNo")
            .field<&R::TaxDeductionSlip>("TaxDeductionSlip")
            .date<&R::DeductionSlipDate>("DeductionSlipDate")
            .date<&R::DueDate>("DueDate")
            .field<&R::SessionID>("SessionID")
            .field<&R::Remarks>("Remarks")
            .field<&R::TaxAdjCreated>("TaxAdjCreated")
            .date<&R::CollectionDate>("CollectionDate")
            .field<&R::Revision>("Revision")
            .date<&R::Date1>("Date1")
            // Sys is the next free number within the site.
            .key("PK", {"SiteID", "Sys"}, af::kPrimary | af::kAutoNumber)
            // Not unique in the table: a form may save a header before it has its
            // number; the forms keep numbers unique themselves.
            .key("No_", {"TrNo"})
            .key("Type_", {"TrType"})
            .key("Customer_", {"CustID"})
            .key("CustTax_", {"CustTaxto"})
            .key("COAID_", {"COAID"})
            .key("KEY_OrderNo", {"OrderNo"})
            .key("Key_Project", {"ProjectID"})
            .key("XRPeriod_", {"XRPeriod"})
            .key("XRPeriod2_", {"XRPeriodTax"})
            .key("KEY_FromInvoiceNo", {"FromInvoiceNo"})
            // The lines and tax rows go with their document, however it is
            // deleted. The database does it after the header row is gone, so
            // the lines' total upkeep never changes a header being deleted.
            .trigger(
                "RPTRANSHDR_DELETE_LINES",
                "CREATE TRIGGER RPTRANSHDR_DELETE_LINES AFTER DELETE ON RPTRANSHDR BEGIN "
                "DELETE FROM RPTRANSDTL WHERE SiteID = OLD.SiteID AND Sys = OLD.Sys; "
                "DELETE FROM RPTRANSTAXDTL WHERE SiteID = OLD.SiteID AND Sys = OLD.Sys; END",
                {"CREATE OR REPLACE FUNCTION dba.rptranshdr_delete_lines() RETURNS trigger LANGUAGE plpgsql "
                 "AS $$ BEGIN "
                 "DELETE FROM dba.rptransdtl d WHERE d.siteid = OLD.siteid AND d.sys = OLD.sys; "
                 "DELETE FROM dba.rptranstaxdtl t WHERE t.siteid = OLD.siteid AND t.sys = OLD.sys; "
                 "RETURN NULL; END $$",
                 "CREATE TRIGGER RPTRANSHDR_DELETE_LINES AFTER DELETE ON DBA.RPTRANSHDR FOR EACH ROW "
                 "EXECUTE FUNCTION dba.rptranshdr_delete_lines()"});
        return d;
    }();
    return def;
}

namespace {
const af::Register r_header(RPTRANSHDR_def());
}  // namespace

}  // namespace debko
