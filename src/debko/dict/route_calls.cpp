// route_calls.cpp: declarations of the call tables and views (see
// route_calls.h). A visit's item lines go with it.
#include "debko/dict/route_calls.h"

namespace debko {

// Defines the call-day visits, their item lines, the mobile plans with their lines, the mobile
// logins and two read views, and hands each definition to af::Register at start-up. Each accessor
// builds its definition once, in a function-local static, and returns the same object on later
// calls, so a caller in another file may run before the registrars below. Deletes run from parent
// to child: a visit takes its item lines and a plan takes its plan lines. The views own no rows
// and read the visit and plan tables, so a column renamed there must be renamed in their SELECT
// text too.
const af::TableDef& ARSALESREPCALLDTL_def() {
    using R = ARSALESREPCALLDTL_Record;
    // The lambda runs at once, so the static can stay const although the definition is put
    // together step by step.
    static const af::TableDef def = [] {
        // The prefix is repeated in the DEBKO_TABLE line of route_calls.h; change both together.
        auto d = af::TableDef::of<R>("ARSALESREPCALLDTL", "ARCD");
        // A representative can visit a customer once per call day, but two representatives may
        // visit the same customer. The key on Sys and SqNo is not unique, so visits may share a
        // sequence number. The trigger is given in two dialects, SQLite first, then PostgreSQL,
        // where the function must be created before the trigger that names it. Its RETURN OLD is
        // needed: a BEFORE DELETE row trigger that returns NULL skips the delete without an error.
        // Only CreateSO_ = 1 stops a delete; 0 or NULL lets it through.
        d.AF_FIELD(Sys)
            .AF_FIELD(SalesRepID)
            .AF_FIELD(CustomerID)
            .AF_DATE(Actual_CallDate)
            .AF_TIME(Actual_CallTime)
            .AF_FIELD(CreateSO_)
            .AF_FIELD(SqNo)
            .AF_FIELD(CallStatus)
            .AF_FIELD(ReasonID)
            .AF_FIELD(ExtString1)
            .AF_FIELD(ExtString2)
            .AF_FIELD(ExtString3)
            .AF_FIELD(ExtString4)
            .AF_FIELD(ExtString5)
            .AF_FIELD(ExtString6)
            .AF_FIELD(ExtString7)
            .AF_FIELD(ExtString8)
            .AF_FIELD(ExtNumeric1)
            .AF_DATE(ExtDate1)
            .key("ARSalesRepCallDtl", {"Sys", "SalesRepID", "CustomerID"}, af::kUnique | af::kPrimary)
            .key("FK_ARSALESREPCALLDTL_REF_ARSALESREPCALLHDR", {"Sys", "SqNo"})
            .key("KEY_Customer", {"CustomerID"})
            .cascade_delete("ARSALESREPCALLDTLITEM", {"Sys", "SalesRepID", "CustomerID"})
            // A visit a sales order was made from stays, and with it its call
            // day, whoever deletes them (a cancelled new day, the list's Delete).
            .trigger(
                "ARSALESREPCALLDTL_KEEP_ORDERED",
                "CREATE TRIGGER ARSALESREPCALLDTL_KEEP_ORDERED BEFORE DELETE ON ARSALESREPCALLDTL "
                "WHEN OLD.CreateSO_ = 1 BEGIN SELECT RAISE(ABORT, 'Cannot delete: sales orders were "
                "created from this call day.'); END",
                {"CREATE OR REPLACE FUNCTION dba.arsalesrepcalldtl_keep_ordered() RETURNS trigger LANGUAGE "
                 "plpgsql AS $$ BEGIN IF OLD.createso_ = 1 THEN RAISE EXCEPTION 'Cannot delete: sales orders "
                 "were created from this call day.'; END IF; RETURN OLD; END $$",
                 "CREATE TRIGGER ARSALESREPCALLDTL_KEEP_ORDERED BEFORE DELETE ON DBA.ARSALESREPCALLDTL FOR "
                 "EACH ROW EXECUTE FUNCTION dba.arsalesrepcalldtl_keep_ordered()"});
        return d;
    }();
    return def;
}

const af::TableDef& ARSALESREPCALLDTLITEM_def() {
    using R = ARSALESREPCALLDTLITEM_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("ARSALESREPCALLDTLITEM", "ARCDI");
        d.AF_FIELD(Sys)
            .AF_FIELD(SalesRepID)
            .AF_FIELD(CustomerID)
            .AF_FIELD(LineNo)
            .AF_FIELD(TrType)
            .AF_FIELD(XRPeriod)
            .AF_FIELD(TaxCalc)
            .AF_FIELD(TOPID)
            .AF_FIELD(ItemID)
            .AF_FIELD(Description)
            .AF_FIELD(LocationID)
            .AF_FIELD(QT)
            .AF_FIELD(UnitID)
            .AF_FIELD(Qty)
            .AF_FIELD(UnitPrice)
            .AF_FIELD(InvDiscAmt)
            .AF_FIELD(UseDiscPct)
            .AF_FIELD(DiscPct)
            .AF_FIELD(DiscPct2)
            .AF_FIELD(DiscPct3)
            .AF_FIELD(DiscPct4)
            .AF_FIELD(DiscPct5)
            .AF_FIELD(GrossAmt)
            .AF_FIELD(DiscAmt)
            .AF_FIELD(Taxable)
            .AF_FIELD(TaxAmt)
            .AF_FIELD(NetAmt)
            .AF_FIELD(CustStock)
            .AF_FIELD(PriceID)
            .key("KEY1", {"Sys", "SalesRepID", "CustomerID", "LineNo"},
                 af::kUnique | af::kPrimary | af::kAutoNumber)
            .key("KEY_Item", {"ItemID"});
        return d;
    }();
    return def;
}

// Unlike the item lines' key, the primary key has no auto-number flag, so the code that inserts a
// plan has to bring its own Sys. UserID with CustID is not unique: one user may hold several plans
// for the same customer.
const af::TableDef& WAPSOPLAN_def() {
    using R = WAPSOPLAN_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("WAPSOPLAN", "WAP");
        d.AF_FIELD(Sys)
            .AF_FIELD(UserID)
            .AF_FIELD(CustID)
            .AF_FIELD(EntryTime)
            .AF_FIELD(SONumber)
            .AF_FIELD(TopID)
            .AF_FIELD(PriceID)
            .AF_FIELD(VersionNo)
            .AF_FIELD(TaxCalc)
            .AF_FIELD(CurrencyID)
            .AF_FIELD(Confirm)
            .key("WAPSOPLAN", {"Sys"}, af::kUnique | af::kPrimary)
            .key("KEY_UserCust", {"UserID", "CustID"})
            .key("KEY_Customer", {"CustID"})
            .key("KEY_SONumber", {"SONumber"})
            .sql_name("WAPSOPlan")
            .cascade_delete("WAPSOPLANDTL", {"Sys"});
        return d;
    }();
    return def;
}

const af::TableDef& WAPSOPLANDTL_def() {
    using R = WAPSOPLANDTL_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("WAPSOPLANDTL", "WAPD");
        d.AF_FIELD(DtlSys)
            .AF_FIELD(Sys)
            .AF_FIELD(LineNo)
            .AF_FIELD(ItemID)
            .AF_FIELD(QT)
            .AF_FIELD(UnitID)
            .AF_FIELD(UnitPrice)
            .AF_FIELD(Amount)
            .AF_FIELD(InvDiscAmt)
            .AF_FIELD(UseDiscPct)
            .AF_FIELD(DiscPct)
            .AF_FIELD(DiscPct2)
            .AF_FIELD(DiscPct3)
            .AF_FIELD(DiscPct4)
            .AF_FIELD(DiscPct5)
            .AF_FIELD(DiscAmt)
            .AF_FIELD(Taxable)
            .AF_FIELD(TaxAmt)
            .AF_FIELD(NetAmt)
            .key("WAPSOPlanDtl", {"DtlSys"}, af::kUnique | af::kPrimary)
            // A line number once per plan: two users adding lines at once retry.
            .key("FK_WAP_SOPlan", {"Sys", "LineNo"}, af::kUnique)
            .key("FK_INItem", {"ItemID"})
            .key("FK_INUnit", {"UnitID"})
            .sql_name("WAPSOPlanDtl");
        return d;
    }();
    return def;
}

// UserID is the whole key, so an ID has one login. No delete rule links logins to plans here:
// removing a login leaves WAPSOPLAN rows with that UserID in place.
const af::TableDef& WAPUSER_def() {
    using R = WAPUSER_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("WAPUSER", "WAPU");
        d.AF_FIELD(UserID)
            .AF_FIELD(FirstName)
            .AF_FIELD(LastName)
            .AF_FIELD(Password)
            .AF_FIELD(Administrator)
            .key("PK", {"UserID"}, af::kUnique | af::kPrimary)
            .sql_name("WAPUser");
        return d;
    }();
    return def;
}

// The left joins keep a visit whose representative or customer row is missing; its name is then
// NULL. A visit on 2024-03-05 at 09:30:00.250 gives the text "2024-03-05 09:30:00", the cut to 8
// characters dropping the fraction. Without a time, the joined blank and time become NULL and
// COALESCE leaves the date alone; without a date the text is empty even if a time is set. A status
// outside 0, 3, 4 and 5 gives an empty word, and a longer word than "Order" would need a wider
// StatusCallMgmnt.
const af::TableDef& VARSALESREPCALLDTL_def() {
    using R = VARSALESREPCALLDTL_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("VARSALESREPCALLDTL", "vARC");
        d.AF_FIELD(SYS)
            .AF_FIELD(SalesRepID)
            .AF_FIELD(SalesName)
            .AF_FIELD(CustID)
            .AF_FIELD(CustName)
            .AF_DATE(Actual_CallDate)
            .AF_TIME(Actual_CallTime)
            .AF_FIELD(TrDateTimeRelease)
            .AF_FIELD(StatusCallMgmnt)
            .key("PK", {"SYS", "SalesRepID", "CustID"}, af::kUnique | af::kPrimary)
            // The release text is the visit's date and time as the database
            // writes them; the status a short word per value.
            .view(
                "SELECT d.Sys AS SYS, d.SalesRepID AS SalesRepID, r.Name_ AS SalesName, "
                "d.CustomerID AS CustID, c.CustName AS CustName, d.Actual_CallDate AS Actual_CallDate, "
                "d.Actual_CallTime AS Actual_CallTime, "
                "CASE WHEN d.Actual_CallDate IS NULL THEN '' ELSE "
                "SUBSTR(CAST(d.Actual_CallDate AS VARCHAR(10)), 1, 10) || "
                "COALESCE(' ' || SUBSTR(CAST(d.Actual_CallTime AS VARCHAR(15)), 1, 8), '') END "
                "AS TrDateTimeRelease, "
                "CASE d.CallStatus WHEN 0 THEN 'Open' WHEN 3 THEN 'NoSC' WHEN 4 THEN 'Call' "
                "WHEN 5 THEN 'Order' ELSE '' END AS StatusCallMgmnt "
                "FROM DBA.ARSALESREPCALLDTL d "
                "LEFT JOIN DBA.ARSALESREP r ON r.SalesRepID = d.SalesRepID "
                "LEFT JOIN DBA.ARCUSTOMER c ON c.CustID = d.CustomerID");
        return d;
    }();
    return def;
}

// One row per plan, with or without an order number, as the view has no join and no filter. DATE()
// drops the time of EntryTime, so a plan entered on 2024-03-05 at 14:20 can be found by comparing
// DateWAP with the day alone.
const af::TableDef& VWAPSO_def() {
    using R = VWAPSO_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("VWAPSO", "vWAP");
        d.AF_FIELD(Sys)
            .AF_FIELD(UserID)
            .AF_FIELD(CustID)
            .AF_DATE(DateWAP)
            .AF_FIELD(TopID)
            .AF_FIELD(SONumber)
            .key("PK", {"Sys"}, af::kUnique | af::kPrimary)
            .view(
                "SELECT p.Sys AS Sys, p.UserID AS UserID, p.CustID AS CustID, DATE(p.EntryTime) AS DateWAP, "
                "p.TopID AS TopID, p.SONumber AS SONumber FROM DBA.WAPSOPlan p");
        return d;
    }();
    return def;
}

namespace {
// These constants exist for what their constructors do before main; a new table in this file needs
// a line here as well as its accessor.
const af::Register r_call_dtl(ARSALESREPCALLDTL_def());
const af::Register r_call_item(ARSALESREPCALLDTLITEM_def());
const af::Register r_plan(WAPSOPLAN_def());
const af::Register r_plan_dtl(WAPSOPLANDTL_def());
const af::Register r_wap_user(WAPUSER_def());
const af::Register r_call_view(VARSALESREPCALLDTL_def());
const af::Register r_plan_view(VWAPSO_def());
}  // namespace

}  // namespace debko
