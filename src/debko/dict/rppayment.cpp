// rppayment.cpp: declarations of allocations, schedules and advance allocations,
// the database's numbering of allocations and its guard of paid schedule rows
// (see rppayment.h).
#include "debko/dict/rppayment.h"

#include <string>

#include "appframe/schema.h"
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

// An advance allocation inserted with No_ 0 takes the next number, as allocations do.
const char* const kAdvanceNoSqlite =
    "CREATE TRIGGER RPADVALLOCATION_NO AFTER INSERT ON RPADVALLOCATION "
    "WHEN NEW.No_ IS NULL OR NEW.No_ = 0 BEGIN "
    "UPDATE RPADVALLOCATION SET No_ = (SELECT COALESCE(MAX(No_), 0) + 1 FROM RPADVALLOCATION) "
    "WHERE rowid = NEW.rowid; END";
const char* const kAdvanceNoPgFunction =
    "CREATE OR REPLACE FUNCTION dba.rpadvallocation_no() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
    "IF NEW.no_ IS NULL OR NEW.no_ = 0 THEN "
    "PERFORM pg_advisory_xact_lock(hashtext('dba.rpadvallocation.no_')); "
    "SELECT coalesce(max(a.no_), 0) + 1 INTO NEW.no_ FROM dba.rpadvallocation a; "
    "END IF; RETURN NEW; END $$";
const char* const kAdvanceNoPgTrigger =
    "CREATE TRIGGER RPADVALLOCATION_NO BEFORE INSERT ON DBA.RPADVALLOCATION FOR EACH ROW "
    "EXECUTE FUNCTION dba.rpadvallocation_no()";

// An advance allocation's unposted realised-exchange journal goes with it,
// whichever list or form deletes it; a posted one stays in the ledger. The
// rows of one line pair share one journal: it stays while another row still
// names it (the advance list books it again for what remains).
const char* const kAdvanceJournalSqlite =
    "CREATE TRIGGER RPADVALLOCATION_JOURNAL AFTER DELETE ON RPADVALLOCATION "
    "WHEN COALESCE(OLD.JournalNo, '') <> '' AND NOT EXISTS (SELECT 1 FROM RPADVALLOCATION r WHERE "
    "r.JournalNo = OLD.JournalNo) BEGIN "
    "DELETE FROM GLTRDTL WHERE Sys IN (SELECT j.Sys FROM GLTRHDR j WHERE j.JournalNo = OLD.JournalNo "
    "AND COALESCE(j.Posted, 0) = 0); "
    "DELETE FROM GLTRHDR WHERE JournalNo = OLD.JournalNo AND COALESCE(Posted, 0) = 0; END";
const char* const kAdvanceJournalPgFunction =
    "CREATE OR REPLACE FUNCTION dba.rpadvallocation_journal() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
    "IF COALESCE(OLD.journalno, '') <> '' AND NOT EXISTS (SELECT 1 FROM dba.rpadvallocation r WHERE "
    "r.journalno = OLD.journalno) THEN "
    "DELETE FROM dba.gltrdtl WHERE sys IN (SELECT j.sys FROM dba.gltrhdr j WHERE j.journalno = OLD.journalno "
    "AND COALESCE(j.posted, 0) = 0); "
    "DELETE FROM dba.gltrhdr WHERE journalno = OLD.journalno AND COALESCE(posted, 0) = 0; "
    "END IF; RETURN NULL; END $$";
const char* const kAdvanceJournalPgTrigger =
    "CREATE TRIGGER RPADVALLOCATION_JOURNAL AFTER DELETE ON DBA.RPADVALLOCATION FOR EACH ROW "
    "EXECUTE FUNCTION dba.rpadvallocation_journal()";

// An allocation whose exchange-difference journal is posted stays, and with
// it its document, however either is deleted (the ledger keeps the journal).
// On PostgreSQL the journal row is locked first and then read afresh, so a
// posting that commits meanwhile is seen here.
std::string keep_posted_sqlite(const char* name, const char* table, const char* column) {
    return std::string("CREATE TRIGGER ") + name + " BEFORE DELETE ON " + table + " WHEN COALESCE(OLD." +
           column + ", '') <> '' AND EXISTS (SELECT 1 FROM GLTRHDR j WHERE j.JournalNo = OLD." + column +
           " AND COALESCE(j.Posted, 0) <> 0) BEGIN SELECT RAISE(ABORT, '" + kExchangeJournalPosted +
           "'); END";
}
std::string keep_posted_pg_function(const char* function, const char* column) {
    const std::string old = std::string("OLD.") + column;
    return std::string("CREATE OR REPLACE FUNCTION dba.") + function +
           "() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN IF COALESCE(" + old +
           ", '') <> '' THEN PERFORM 1 FROM dba.gltrhdr j WHERE j.journalno = " + old +
           " FOR UPDATE; IF EXISTS (SELECT 1 FROM dba.gltrhdr j WHERE j.journalno = " + old +
           " AND COALESCE(j.posted, 0) <> 0) THEN RAISE EXCEPTION '" + kExchangeJournalPosted +
           "'; END IF; END IF; RETURN OLD; END $$";
}
std::string keep_posted_pg_trigger(const char* name, const char* table, const char* function) {
    return std::string("CREATE TRIGGER ") + name + " BEFORE DELETE ON DBA." + table +
           " FOR EACH ROW EXECUTE FUNCTION dba." + function + "()";
}

// A schedule row an allocation pays stays. On PostgreSQL the delete has
// locked the row before this runs, and every allocation written names its row
// under a key-share lock (below), so one being written by another session
// either is seen here or waits until the row is gone (and then fails on it).
// Only the judged row is locked, never the allocations' table: two deletes
// never wait on each other.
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
               "BEGIN IF EXISTS (SELECT 1 FROM dba.rppmtallocation a WHERE a.schsiteid = OLD.siteid "
               "AND a.schsys = OLD.sys AND a.schno_ = OLD.no_) THEN RAISE EXCEPTION '") +
           kSchedulePaid + "'; END IF; RETURN OLD; END $$";
}

// The writer's half of the guard: an allocation that comes to name a schedule
// row holds that row's document and then the row itself with a key-share
// lock (the order a delete takes them: header, then schedule rows), so a
// delete of either waits for the writer. A row that is not there, whether it
// never was or a delete the writer waited on took it, is refused. SQLite
// writers run one at a time, so there the row is only looked for.
const char* const kScheduleMissingSqlite = "Schedule row not found.";
// An update is judged only when it moves the allocation to another row.
std::string hold_schedule_sqlite(const char* name, const char* when, const char* moved = "") {
    return std::string("CREATE TRIGGER ") + name + " BEFORE " + when + " ON RPPMTALLOCATION WHEN " + moved +
           "NOT EXISTS (SELECT 1 FROM RPPMTSCH s WHERE s.SiteID = NEW.SchSiteID AND s.Sys = NEW.SchSys "
           "AND s.No_ = NEW.SchNo_) BEGIN SELECT RAISE(ABORT, '" +
           kScheduleMissingSqlite + "'); END";
}
const char* const kHoldSchedulePgFunction =
    "CREATE OR REPLACE FUNCTION dba.rppmtallocation_hold_schedule() RETURNS trigger LANGUAGE plpgsql AS $$ "
    "BEGIN IF TG_OP = 'UPDATE' AND NEW.schsiteid IS NOT DISTINCT FROM OLD.schsiteid AND NEW.schsys IS NOT "
    "DISTINCT FROM OLD.schsys AND NEW.schno_ IS NOT DISTINCT FROM OLD.schno_ THEN RETURN NEW; END IF; "
    "PERFORM 1 FROM dba.rptranshdr h WHERE h.siteid = NEW.schsiteid AND h.sys = NEW.schsys FOR KEY SHARE; "
    "PERFORM 1 FROM dba.rppmtsch s WHERE s.siteid = NEW.schsiteid AND s.sys = NEW.schsys "
    "AND s.no_ = NEW.schno_ FOR KEY SHARE; "
    "IF NOT FOUND THEN RAISE EXCEPTION 'Schedule row % not found.', NEW.schno_; END IF; "
    "RETURN NEW; END $$";
const char* const kHoldSchedulePgTrigger =
    "CREATE TRIGGER RPPMTALLOCATION_HOLD_SCHEDULE BEFORE INSERT OR UPDATE OF SchSiteID, SchSys, SchNo_ ON "
    "DBA.RPPMTALLOCATION FOR EACH ROW EXECUTE FUNCTION dba.rppmtallocation_hold_schedule()";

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
                     {kAllocationNoPgFunction, kAllocationNoPgTrigger})
            .trigger("RPPMTALLOCATION_HOLD_SCHEDULE",
                     hold_schedule_sqlite("RPPMTALLOCATION_HOLD_SCHEDULE", "INSERT"),
                     {kHoldSchedulePgFunction, kHoldSchedulePgTrigger})
            // On PostgreSQL the trigger above watches updates too.
            .trigger("RPPMTALLOCATION_HOLD_SCHEDULE_CHANGE",
                     hold_schedule_sqlite(
                         "RPPMTALLOCATION_HOLD_SCHEDULE_CHANGE", "UPDATE OF SchSiteID, SchSys, SchNo_",
                         "(NEW.SchSiteID IS NOT OLD.SchSiteID OR NEW.SchSys IS NOT OLD.SchSys "
                         "OR NEW.SchNo_ IS NOT OLD.SchNo_) AND "),
                     {})
            .trigger("RPPMTALLOCATION_KEEP_POSTED",
                     keep_posted_sqlite("RPPMTALLOCATION_KEEP_POSTED", "RPPMTALLOCATION", "GLJournalNo"),
                     {keep_posted_pg_function("rppmtallocation_keep_posted", "gljournalno"),
                      keep_posted_pg_trigger("RPPMTALLOCATION_KEEP_POSTED", "RPPMTALLOCATION",
                                             "rppmtallocation_keep_posted")});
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
            .AF_FIELD(No_)
            .key("KEY_No_", {"No_"}, af::kPrimary | af::kUnique)
            .key("RPAdvAllocation", {"SiteID", "Sys", "LineNo", "AdvTrNo", "AdvLineNo"})
            .key("KEY_Advance", {"AdvTrNo", "AdvLineNo"})
            .trigger("RPADVALLOCATION_NO", kAdvanceNoSqlite, {kAdvanceNoPgFunction, kAdvanceNoPgTrigger})
            .trigger("RPADVALLOCATION_JOURNAL", kAdvanceJournalSqlite,
                     {kAdvanceJournalPgFunction, kAdvanceJournalPgTrigger})
            .trigger("RPADVALLOCATION_KEEP_POSTED",
                     keep_posted_sqlite("RPADVALLOCATION_KEEP_POSTED", "RPADVALLOCATION", "JournalNo"),
                     {keep_posted_pg_function("rpadvallocation_keep_posted", "journalno"),
                      keep_posted_pg_trigger("RPADVALLOCATION_KEEP_POSTED", "RPADVALLOCATION",
                                             "rpadvallocation_keep_posted")});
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

// Databases made while the line pair was the advance allocations' primary key
// get the rows' own number as their key instead; on a new database the same
// steps leave the table as it was made.
void number_advance_allocations(db::Connection& conn) {
    const af::TableDef& def = RPADVALLOCATION_def();
    const std::string cols =
        "SiteID, Sys, LineNo, AdvTrNo, AdvLineNo, Amount, JournalNo, DateAllocated, FromMovt";
    if (conn.engine() == db::Engine::SQLite) {
        conn.execute("DROP TABLE IF EXISTS DBA.RPADVALLOCATION_KEPT");
        conn.execute("CREATE TABLE DBA.RPADVALLOCATION_KEPT AS SELECT " + cols + " FROM DBA.RPADVALLOCATION");
        conn.execute("DROP TABLE DBA.RPADVALLOCATION");
        for (auto& sql : af::table_ddl(def, conn)) conn.execute(sql);
        for (auto& t : def.triggers()) conn.execute(t.sqlite_sql);
        conn.execute("INSERT INTO DBA.RPADVALLOCATION (" + cols + ", No_) SELECT " + cols +
                     ", 0 FROM DBA.RPADVALLOCATION_KEPT ORDER BY rowid");
        conn.execute("DROP TABLE DBA.RPADVALLOCATION_KEPT");
        return;
    }
    conn.execute("ALTER TABLE DBA.RPADVALLOCATION DROP CONSTRAINT IF EXISTS rpadvallocation_pkey");
    conn.execute(
        "UPDATE DBA.RPADVALLOCATION a SET No_ = s.n FROM (SELECT ctid AS c, ROW_NUMBER() OVER (ORDER BY "
        "SiteID, Sys, LineNo, AdvTrNo, AdvLineNo) AS n FROM DBA.RPADVALLOCATION) s WHERE a.ctid = s.c");
    conn.execute("ALTER TABLE DBA.RPADVALLOCATION ADD PRIMARY KEY (No_)");
}

const bool advance_numbers = [] {
    af::add_migration({2026122901, "advance allocation rows numbered", number_advance_allocations});
    return true;
}();

const af::Register r_allocation(RPPMTALLOCATION_def());
const af::Register r_schedule(RPPMTSCH_def());
const af::Register r_advance(RPADVALLOCATION_def());
const af::Register r_vrp(VRP__def());
}  // namespace

}  // namespace debko
