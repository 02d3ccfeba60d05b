// arcustomer.cpp: declaration of the customer master (see arcustomer.h).
#include "debko/dict/arcustomer.h"

namespace debko {

const af::TableDef& ARCUSTOMER_def() {
    using R = ARCUSTOMER_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("ARCUSTOMER", "ARC7");
        d.field<&R::CustID>("CustID")
            .field<&R::CustName>("CustName")
            .field<&R::Address>("Address")
            .field<&R::PostCode>("PostCode")
            .field<&R::Phones>("Phones")
            .field<&R::Telex>("Telex")
            .field<&R::Fax>("Fax")
            .field<&R::Email>("Email")
            .field<&R::TaxID>("TaxID")
            .field<&R::TaxDescription1>("TaxDescription1")
            .field<&R::TaxDescription2>("TaxDescription2")
            .field<&R::TaxName>("TaxName")
            .field<&R::TaxAddress>("TaxAddress")
            .field<&R::City>("City")
            .field<&R::State>("State")
            .field<&R::CountryID>("CountryID")
            .field<&R::Affiliate_>("Affiliate_")
            .field<&R::GL_GroupID>("GL_GroupID")
            .field<&R::ParentID>("ParentID")
            .field<&R::BlockShip_>("BlockShip_")
            .field<&R::BlockAR_>("BlockAR_")
            .field<&R::BlockSale_>("BlockSale_")
            .field<&R::DispatchID>("DispatchID")
            .field<&R::ForwarderID>("ForwarderID")
            .field<&R::AreaID>("AreaID")
            .field<&R::Contact_Sales>("Contact_Sales")
            .field<&R::Contact_Acc>("Contact_Acc")
            .field<&R::Our_ID>("Our_ID")
            .field<&R::CurrencyID>("CurrencyID")
            .field<&R::SalesRepID>("SalesRepID")
            .field<&R::GroupA_ID>("GroupA_ID")
            .field<&R::GroupB_ID>("GroupB_ID")
            .field<&R::GroupC_ID>("GroupC_ID")
            .field<&R::GroupD_ID>("GroupD_ID")
            .field<&R::PriceID>("PriceID")
            .field<&R::DeliveryMtdID>("DeliveryMtdID")
            .field<&R::FormSetID>("FormSetID")
            .field<&R::CustStatus>("CustStatus")
            .field<&R::CreditStatus>("CreditStatus")
            .field<&R::CollectorID>("CollectorID")
            .field<&R::CreditLimit>("CreditLimit")
            .field<&R::RegisterDate>("RegisterDate")
            .date<&R::LastTransDate>("LastTransDate")
            .field<&R::DayToSubmit>("DayToSubmit")
            .field<&R::DayToCollect>("DayToCollect")
            .field<&R::IgnoreCL_>("IgnoreCL_")
            .field<&R::Remarks>("Remarks")
            .field<&R::ConsiderOverdueDays_>("ConsiderOverdueDays_")
            .field<&R::CreditDays>("CreditDays")
            .field<&R::TaxGroupID>("TaxGroupID")
            .field<&R::InvTaxCode>("InvTaxCode")
            .field<&R::PKP_>("PKP_")
            .field<&R::POSMember_>("POSMember_")
            .field<&R::POSMemberNo>("POSMemberNo")
            .field<&R::Added_by>("Added_by")
            .field<&R::Changed_by>("Changed_by")
            .field<&R::InvoiceOption>("InvoiceOption")
            .field<&R::TOPType>("TOPType")
            .field<&R::TOPDays>("TOPDays")
            .field<&R::TOPFromDate>("TOPFromDate")
            .date<&R::DateOfBirth>("DateOfBirth")
            .field<&R::Gender>("Gender")
            .field<&R::PersonalID>("PersonalID")
            .field<&R::ExtraField1>("ExtraField1")
            .field<&R::ExtraField2>("ExtraField2")
            .field<&R::ExtraField3>("ExtraField3")
            .field<&R::ExtraField4>("ExtraField4")
            .date<&R::FirstTransDate>("FirstTransDate")
            .date<&R::LastPaymentDate>("LastPaymentDate")
            .field<&R::Revision>("Revision")
            .field<&R::Barcode>("Barcode")
            .key("KEY1", {"CustID"}, af::kPrimary)
            .key("KEY_OurID", {"Our_ID"})
            .key("FK_PriceID", {"PriceID"})
            .sql_name("ARCustomer");
        return d;
    }();
    return def;
}

namespace {
const af::Register r_customer(ARCUSTOMER_def());
}  // namespace

}  // namespace debko
