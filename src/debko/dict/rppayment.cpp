// rppayment.cpp: declarations of allocations, schedules and advance allocations,
// the database's numbering of allocations and its guard of paid schedule rows
// (see rppayment.h).
#include "debko/dict/rppayment.h"

#include <string>

#include "db/connection.h"

namespace debko {

namespace {

// An allocation inserted with No_ 0 takes the next number of the whole table.
// On PostgreSQL the number is taken under a lock held to the end of the
// inserting transaction, so two sessions never take the same one.
const char* const kAllocationNoSqlite =
    "CREATE TRIGGER RPPMTALLOCATION_NO AFTER INSERT ON RPPMTALLOCATION "
    "WHEN NEW.No_ IS NULL OR NEW.No_ = 0 BEGIN "
    "UPDATE RPPMTALLOCATION SET No_ = (SELECT COALESCE(MAX(No_), 0) + 1 FROM RPPMTALLOCATION) "
    "WHERE rowid = NEW.rowid; END";
const char* const kAllocationNoPgFunction =
    "CREATE OR REPLACE FUNCTION dba.rppmtallocation_no() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
    "IF NEW.no_ IS NULL OR NEW.no_ = 0 THEN "
    "PERFORM pg_advisory_xact_lock(hashtext('dba.rppmtallocation.no_')); "
    "SELECT coalesce(max(a.no_), 0) + 1 INTO NEW.no_ FROM dba.rppmtallocation a; "
    "END IF; RETURN NEW; END $$";
const char* const kAllocationNoPgTrigger =
    "CREATE TRIGGER RPPMTALLOCATION_NO BEFORE INSERT ON DBA.RPPMTALLOCATION FOR EACH ROW "
    "EXECUTE FUNCTION dba.rppmtallocation_no()";

// A schedule row an allocation pays stays. On PostgreSQL the allocations are
// locked against new rows first, so one being written by another session
// either is seen here or waits until the row is gone (and then fails on it).
std::string schedule_guard_sqlite() {
    return std::string(
               "CREATE TRIGGER RPPMTSCH_KEEP_PAID BEFORE DELETE ON RPPMTSCH "
               "WHEN EXISTS (SELECT 1 FROM RPPMTALLOCATION a WHERE a.SchSiteID = OLD.SiteID "
               "AND a.SchSys = OLD.Sys AND a.SchNo_ = OLD.No_) BEGIN SELECT RAISE(ABORT, '") +
           kSchedulePaid + "'); END";
}
std::string schedule_guard_pg_function() {
    return std::string(
               "CREATE OR REPLACE FUNCTION dba.rppmtsch_keep_paid() RETURNS trigger LANGUAGE plpgsql AS $$ "
               "BEGIN LOCK TABLE dba.rppmtallocation IN SHARE MODE; "
               "IF EXISTS (SELECT 1 FROM dba.rppmtallocation a WHERE a.schsiteid = OLD.siteid "
               "AND a.schsys = OLD.sys AND a.schno_ = OLD.no_) THEN RAISE EXCEPTION '") +
           kSchedulePaid + "'; END IF; RETURN OLD; END $$";
}
// The text aggregate the open-invoice view joins numbers with: group_concat(value,
// separator), as SQLite has it built in, in the order the values come.
const char* const kGroupConcatSqlite = "SELECT 1";
const char* const kGroupConcatPgStep =
    "CREATE OR REPLACE FUNCTION dba.group_concat_step(acc text, v text, sep text) RETURNS text LANGUAGE sql "
    "IMMUTABLE AS $$ SELECT CASE WHEN v IS NULL THEN acc WHEN acc IS NULL THEN v ELSE acc || sep || v END $$";
const char* const kGroupConcatPg =
    "CREATE OR REPLACE AGGREGATE dba.group_concat(text, text) (SFUNC = dba.group_concat_step, STYPE = text)";

const char* const kScheduleGuardPgTrigger =
    "CREATE TRIGGER RPPMTSCH_KEEP_PAID BEFORE DELETE ON DBA.RPPMTSCH FOR EACH ROW "
    "EXECUTE FUNCTION dba.rppmtsch_keep_paid()";

}  // namespace

const af::TableDef& RPPMTALLOCATION_def() {
    using R = RPPMTALLOCATION_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("RPPMTALLOCATION", "PMA");
        d.AF_FIELD(SiteID)
            .AF_FIELD(CATRSys)
            .AF_FIELD(CA_DetSys)
            .AF_FIELD(No_)
            .AF_FIELD(TrNo)
            .AF_DATE(TRDate)
            .AF_FIELD(SchSiteID)
            .AF_FIELD(SchSys)
            .AF_FIELD(SchNo_)
            .AF_FIELD(Amount)
            .AF_DATE(DateAllocated)
            .AF_FIELD(FromMovt)
            .AF_FIELD(GLJournalNo)
            .AF_FIELD(PrincipalAmt)
            .AF_FIELD(InterestAmt)
            .AF_FIELD(FormEntry)
            .key("RPPmtAllocation", {"SiteID", "CATRSys", "CA_DetSys", "No_"}, af::kPrimary)
            .key("FK_RPTr", {"TrNo"})
            .key("FK_Inv", {"SchSiteID", "SchSys", "SchNo_"})
            // The database's number, one row each whatever document it comes from.
            .key("KEY_No_", {"No_"}, af::kUnique)
            .trigger("RPPMTALLOCATION_NO", kAllocationNoSqlite,
                     {kAllocationNoPgFunction, kAllocationNoPgTrigger});
        return d;
    }();
    return def;
}

const af::TableDef& RPPMTSCH_def() {
    using R = RPPMTSCH_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("RPPMTSCH", "RPP");
        d.AF_FIELD(SiteID)
            .AF_FIELD(Sys)
            .AF_FIELD(No_)
            .AF_DATE(DueDate)
            .AF_FIELD(Amount)
            .AF_FIELD(Spare1)
            .AF_FIELD(Spare2)
            .AF_FIELD(PrincipalAmt)
            .AF_FIELD(InterestAmt)
            .AF_FIELD(Remarks)
            // No_ is the next free number within the document, taken when the
            // row is first written and never changed.
            .key("PK", {"SiteID", "Sys", "No_"}, af::kPrimary | af::kAutoNumber)
            .key("TOPK", {"SiteID", "Sys"})
            .trigger("RPPMTSCH_KEEP_PAID", schedule_guard_sqlite(),
                     {schedule_guard_pg_function(), kScheduleGuardPgTrigger})
            // Made with the tables, so the views over the schedule find it.
            .trigger("RPPMTSCH_GROUP_CONCAT", kGroupConcatSqlite, {kGroupConcatPgStep, kGroupConcatPg});
        return d;
    }();
    return def;
}

const af::TableDef& RPADVALLOCATION_def() {
    using R = RPADVALLOCATION_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("RPADVALLOCATION", "RPA1");
        d.AF_FIELD(SiteID)
            .AF_FIELD(Sys)
            .AF_FIELD(LineNo)
            .AF_FIELD(AdvTrNo)
            .AF_FIELD(AdvLineNo)
            .AF_FIELD(Amount)
            .AF_FIELD(JournalNo)
            .AF_DATE(DateAllocated)
            .AF_FIELD(FromMovt)
            .key("RPAdvAllocation", {"SiteID", "Sys", "LineNo", "AdvTrNo", "AdvLineNo"}, af::kPrimary)
            .key("KEY_Advance", {"AdvTrNo", "AdvLineNo"});
        return d;
    }();
    return def;
}

const af::TableDef& VRP__def() {
    using R = VRP__Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("VRP_", "vRP");
        d.AF_FIELD(No_)
            .AF_FIELD(NoPayment)
            .AF_FIELD(amt_in_ccy)
            .key("PK", {"No_"}, af::kPrimary)
            .view(
                "SELECT a.No_ AS No_, a.TrNo AS NoPayment, a.Amount AS amt_in_ccy FROM DBA.RPPMTALLOCATION a")
            .sql_name("vRP_");
        return d;
    }();
    return def;
}

bool read_back_allocation_no() {
    // The inserting transaction still holds the numbering (the write lock on
    // SQLite, the numbering lock on PostgreSQL): the highest number is its own.
    auto no = af::connection().query_value("SELECT MAX(No_) FROM DBA.RPPMTALLOCATION");
    if (!no || no->is_null()) return false;
    PMA.No_ = static_cast<rt::LONG>(no->as_int());
    return RPPMTALLOCATION.fetch("RPPmtAllocation");
}

namespace {
const af::Register r_allocation(RPPMTALLOCATION_def());
const af::Register r_schedule(RPPMTSCH_def());
const af::Register r_advance(RPADVALLOCATION_def());
const af::Register r_vrp(VRP__def());
}  // namespace

}  // namespace debko
