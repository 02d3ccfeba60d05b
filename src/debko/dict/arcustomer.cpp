// arcustomer.cpp: declaration of the customer master (see arcustomer.h).
#include "debko/dict/arcustomer.h"

namespace debko {

// Builds the description of the customer master: its fields, its sort and lookup keys, the codes
// that must exist in other tables, and the tables whose rows hold a customer back from deletion.
// It is built once, on the first call, and shared afterwards. The aliases in the header name this
// same function, so a change here reaches the buffers ARC7, ARC, ARC4 and ARC5 alike. Other tables
// are named by strings only, so none of their headers is needed. The registration object at the
// bottom makes the call during static initialization.
const af::TableDef& ARCUSTOMER_def() {
    using R = ARCUSTOMER_Record;
    // The lambda runs once, when control first gets here; the language makes concurrent first
    // callers wait until it has finished. The object is const afterwards, so the returned
    // reference can be kept.
    static const af::TableDef def = [] {
        // Other declarations cite this upper-case name in side_of and restrict_delete, so it has
        // to be spelled the same there. The server's own spelling is set apart from it, by
        // sql_name at the end of the chain.
        auto d = af::TableDef::of<R>("ARCUSTOMER", "ARC7");
        // Field order matters, because the customer form validates by field number. Counted from
        // 1, AreaID is the 25th field and SalesRepID the 30th; a field inserted above them would
        // shift both numbers. AF_DATE marks a LONG that holds a date, while a plain LONG such as
        // TOPDays takes AF_FIELD, and so does the date and time pair RegisterDate. Each
        // restrict_delete covers one column, so a table that names customers in several roles is
        // listed once per role, PSTRANSHDR four times. Its texts are singular, plural and ending:
        // "document names this customer" or "documents name this customer".
        d.AF_FIELD(CustID)
            .AF_FIELD(CustName)
            .AF_FIELD(Address)
            .AF_FIELD(PostCode)
            .AF_FIELD(Phones)
            .AF_FIELD(Telex)
            .AF_FIELD(Fax)
            .AF_FIELD(Email)
            .AF_FIELD(TaxID)
            .AF_FIELD(TaxDescription1)
            .AF_FIELD(TaxDescription2)
            .AF_FIELD(TaxName)
            .AF_FIELD(TaxAddress)
            .AF_FIELD(City)
            .AF_FIELD(State)
            .AF_FIELD(CountryID)
            .AF_FIELD(Affiliate_)
            .AF_FIELD(GL_GroupID)
            .AF_FIELD(ParentID)
            .AF_FIELD(BlockShip_)
            .AF_FIELD(BlockAR_)
            .AF_FIELD(BlockSale_)
            .AF_FIELD(DispatchID)
            .AF_FIELD(ForwarderID)
            .AF_FIELD(AreaID)
            .AF_FIELD(Contact_Sales)
            .AF_FIELD(Contact_Acc)
            .AF_FIELD(Our_ID)
            .AF_FIELD(CurrencyID)
            .AF_FIELD(SalesRepID)
            .AF_FIELD(GroupA_ID)
            .AF_FIELD(GroupB_ID)
            .AF_FIELD(GroupC_ID)
            .AF_FIELD(GroupD_ID)
            .AF_FIELD(PriceID)
            .AF_FIELD(DeliveryMtdID)
            .AF_FIELD(FormSetID)
            .AF_FIELD(CustStatus)
            .AF_FIELD(CreditStatus)
            .AF_FIELD(CollectorID)
            .AF_FIELD(CreditLimit)
            .AF_FIELD(RegisterDate)
            .AF_DATE(LastTransDate)
            .AF_FIELD(DayToSubmit)
            .AF_FIELD(DayToCollect)
            .AF_FIELD(IgnoreCL_)
            .AF_FIELD(Remarks)
            .AF_FIELD(ConsiderOverdueDays_)
            .AF_FIELD(CreditDays)
            .AF_FIELD(TaxGroupID)
            .AF_FIELD(InvTaxCode)
            .AF_FIELD(PKP_)
            .AF_FIELD(POSMember_)
            .AF_FIELD(POSMemberNo)
            .AF_FIELD(Added_by)
            .AF_FIELD(Changed_by)
            .AF_FIELD(InvoiceOption)
            .AF_FIELD(TOPType)
            .AF_FIELD(TOPDays)
            .AF_FIELD(TOPFromDate)
            .AF_DATE(DateOfBirth)
            .AF_FIELD(Gender)
            .AF_FIELD(PersonalID)
            .AF_FIELD(ExtraField1)
            .AF_FIELD(ExtraField2)
            .AF_FIELD(ExtraField3)
            .AF_FIELD(ExtraField4)
            .AF_DATE(FirstTransDate)
            .AF_DATE(LastPaymentDate)
            .AF_FIELD(Revision)
            .AF_FIELD(Barcode)
            .key("KEY1", {"CustID"}, af::kPrimary)
            .key("KEY_OurID", {"Our_ID"})
            .key("FK_PriceID", {"PriceID"})
            // The pickers' sort orders.
            .key("KEY_CustName", {"CustName"})
            .key("KEY_Address", {"Address"})
            // The customer list's "City" order.
            .key("KEY_City", {"City"})
            // The children a parent keeps.
            .key("KEY_ParentID", {"ParentID"})
            // Checked by the customer form through field validation by number (25, 30).
            .must_exist_in("AreaID", "ARAREAE", "AreaID")
            .must_exist_in("SalesRepID", "ARSALESREP", "SalesRepID")
            // The side tables declare themselves (side_of) and go with the
            // customer; documents keep it, under whichever party they name it.
            .restrict_delete("RPTRANSHDR", {"CustID"}, {"document names", "documents name", "this customer"})
            .restrict_delete("RPTRANSHDR", {"CustTaxto"},
                             {"document names", "documents name", "this customer"})
            .restrict_delete("RPTRANSHDR", {"CustSellTo"},
                             {"document names", "documents name", "this customer"})
            .restrict_delete("PSTRANSHDR", {"CustID"}, {"document names", "documents name", "this customer"})
            .restrict_delete("PSTRANSHDR", {"CustSellTo"},
                             {"document names", "documents name", "this customer"})
            .restrict_delete("PSTRANSHDR", {"CustBillTo"},
                             {"document names", "documents name", "this customer"})
            .restrict_delete("PSTRANSHDR", {"CustTaxto"},
                             {"document names", "documents name", "this customer"})
            // Calls, routes, plans, cheques, receipts, shipments, legal
            // documents and balances keep the customer as the documents do.
            .restrict_delete("ARSALESREPCALLDTL", {"CustomerID"},
                             {"sales call names", "sales calls name", "this customer"})
            .restrict_delete("ARSALESSUBROUTE", {"CustomerID"},
                             {"route stop names", "route stops name", "this customer"})
            .restrict_delete("WAPSOPLAN", {"CustID"},
                             {"order plan names", "order plans name", "this customer"})
            .restrict_delete("CACHECKDTL", {"CustomerID"}, {"cheque names", "cheques name", "this customer"})
            .restrict_delete("CACHECKS", {"CustID"}, {"cheque names", "cheques name", "this customer"})
            .restrict_delete("CATRHDR", {"CustID"},
                             {"cash receipt names", "cash receipts name", "this customer"})
            .restrict_delete("INTRANSHDR", {"CustID"}, {"shipment names", "shipments name", "this customer"})
            .restrict_delete("INTRANSHDR", {"CustTaxTo"},
                             {"shipment names", "shipments name", "this customer"})
            .restrict_delete("LS_LEGALDOCS", {"CustID"},
                             {"legal document names", "legal documents name", "this customer"})
            .restrict_delete("ARPERIODBALANCE", {"CustID"},
                             {"period balance names", "period balances name", "this customer"})
            // A parent others name stays; its new code is theirs too.
            .restrict_delete_carry_key("ARCUSTOMER", {"ParentID"},
                                       {"customer has", "customers have", "this customer as parent"})
            .sql_name("ARCustomer");
        // The calls above change d in place and the result of the chain is dropped, so d itself is
        // what has to be returned.
        return d;
    }();
    return def;
}

namespace {
// Nothing refers to this object by name; it exists for what its constructor does, so it must not
// be removed as unused.
const af::Register r_customer(ARCUSTOMER_def());
}  // namespace

}  // namespace debko
