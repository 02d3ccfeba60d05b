// Users deleting documents with schedule rows and saving allocations at the
// same moment, each on a connection of its own, started together round after
// round: no delete waits on another, and a schedule row an allocation pays is
// never deleted (the delete or the save is refused, never both done).
#include <gtest/gtest.h>

#include <barrier>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "db/connection.h"
#include "debko/dict/rppayment.h"
#include "debko/payment/payment_fixture.h"
#include "suite/dbproc/registry.h"
#include "support/books_check.h"
#include "support/db_fixture.h"

namespace {

using payment_test::dec;
using payment_test::Doc;

enum class Result { Done, Refused, Deadlock, Other };
void PrintTo(Result r, std::ostream* os) {
    static const char* const names[] = {"done", "refused", "deadlock", "other"};
    *os << names[static_cast<int>(r)];
}

using Job = std::function<void(db::Connection&)>;

class DeleteRaces : public payment_test::PaymentTest {
  protected:
    int rounds() const { return GetParam() == "postgresql" ? 200 : 10; }

    // Runs each job in a transaction of its own connection, all released at once.
    std::vector<Result> race(const std::vector<Job>& jobs) {
        std::vector<Result> results(jobs.size(), Result::Other);
        std::vector<std::string> texts(jobs.size());
        std::barrier start(static_cast<std::ptrdiff_t>(jobs.size()));
        std::vector<std::thread> threads;
        for (size_t i = 0; i < jobs.size(); ++i)
            threads.emplace_back([&, i] {
                auto c = db::Connection::open(setting_);
                for (const auto& f : suite::dbproc::sql_functions()) c->register_function(f);
                start.arrive_and_wait();
                try {
                    db::Transaction tx(*c);
                    jobs[i](*c);
                    tx.commit();
                    results[i] = Result::Done;
                } catch (const suite::dbproc::Refusal&) {
                    results[i] = Result::Refused;
                } catch (const db::DbError& e) {
                    std::string what = e.what();
                    if (e.code() == "40P01" || what.find("deadlock") != std::string::npos)
                        results[i] = Result::Deadlock;
                    else if (what.find(debko::kSchedulePaid) != std::string::npos ||
                             what.find(" not found.") != std::string::npos)
                        results[i] = Result::Refused;
                    texts[i] = what;
                }
            });
        for (auto& t : threads) t.join();
        for (size_t i = 0; i < jobs.size(); ++i)
            EXPECT_NE(results[i], Result::Other) << "job " << i << ": " << texts[i];
        return results;
    }

    static Job delete_document(int sys) {
        return [sys](db::Connection& c) {
            c.execute("DELETE FROM DBA.RPTRANSHDR WHERE SiteID = 'S1' AND Sys = ?", {sys});
        };
    }
    static Job delete_schedule_row(int sys, int no) {
        return [sys, no](db::Connection& c) {
            c.execute("DELETE FROM DBA.RPPMTSCH WHERE SiteID = 'S1' AND Sys = ? AND No_ = ?", {sys, no});
        };
    }
    // As the forms and runs write allocations by SQL text, unchecked.
    static Job insert_allocation(const char* payer, int sys, int no) {
        return [payer, sys, no](db::Connection& c) {
            c.execute(
                "INSERT INTO DBA.RPPMTALLOCATION (SiteID, CATRSys, CA_DetSys, No_, TrNo, SchSiteID, SchSys, "
                "SchNo_, Amount, FromMovt, PrincipalAmt, InterestAmt, FormEntry) VALUES ('', 0, 0, 0, ?, "
                "'S1', ?, ?, 10, 1, 0, 0, 1)",
                {payer, sys, no});
        };
    }
    // As the quick allocation writes one, checked against what is open.
    static Job quick_allocation(const char* payer, int sys, int no) {
        return [payer, sys, no](db::Connection& c) {
            const auto* p = suite::dbproc::find("RP_QuickAllocation");
            std::vector<rt::Value> args{0, 0, payer, "S1", sys, no, "2024-03-01", "2024-03-05", dec("10")};
            (*p)(c, args);
        };
    }

    static void clear_documents() {
        sql("DELETE FROM DBA.RPPMTALLOCATION");
        sql("DELETE FROM DBA.RPTRANSHDR");
    }
    void books_sound(int round) {
        auto findings = dbtest::check_books(conn());
        EXPECT_TRUE(findings.empty()) << "round " << round << ": " << dbtest::describe(findings);
    }
};

// Every kind of document with schedule rows: invoices, opening invoices (an
// invoice of the opening type), debit adjustments and returns.
struct Kind {
    const char* name;
    int trans;
    const char* type;
};
const Kind kKinds[] = {{"invoice", 3, "INV"},
                       {"opening invoice", 3, "OPEN"},
                       {"debit adjustment", 13, "DN"},
                       {"return", 4, "RET"}};

TEST_P(DeleteRaces, SessionsDeletingDocumentsWithScheduleRowsNeverDeadlock) {
    for (int sessions : {2, 4}) {
        SCOPED_TRACE(std::to_string(sessions) + " sessions");
        int deadlocks = 0;
        for (int round = 0; round < rounds(); ++round) {
            const Kind& kind = kKinds[round % 4];
            std::vector<Job> jobs;
            std::vector<std::string> numbers;
            for (int s = 1; s <= sessions; ++s) {
                numbers.push_back("D" + std::to_string(s));
                header({.sys = s, .trno = numbers.back().c_str(), .trans = kind.trans, .approved = 0});
                sql("UPDATE DBA.RPTRANSHDR SET TrType = ? WHERE Sys = ?", {kind.type, s});
                schedule("S1", s, 1, "600");
                schedule("S1", s, 2, "400");
                jobs.push_back(delete_document(s));
            }
            for (Result r : race(jobs))
                if (r == Result::Deadlock)
                    ++deadlocks;
                else
                    EXPECT_EQ(r, Result::Done) << kind.name << ", round " << round;
            books_sound(round);
            clear_documents();
        }
        EXPECT_EQ(deadlocks, 0) << "of " << rounds() << " rounds";
    }
}

// A document deleted while another session allocates to one of its schedule
// rows, or a schedule row deleted while an allocation is saved to it or to
// another row of its document.
TEST_P(DeleteRaces, ADeleteAndAnAllocationSavedAtOnceAreNeverBothDoneOnOneRow) {
    struct Case {
        const char* name;
        bool whole_document;  // else schedule row 1 alone
        int paid_row;
        bool checked;  // through the quick allocation, else by SQL text
    } cases[] = {
        {"document, row 1, by SQL text", true, 1, false}, {"document, row 2, checked", true, 2, true},
        {"row 1, row 1, by SQL text", false, 1, false},   {"row 1, row 1, checked", false, 1, true},
        {"row 1, row 2, by SQL text", false, 2, false},   {"row 1, row 2, checked", false, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int deadlocks = 0, both = 0;
        const bool same_row = c.whole_document || c.paid_row == 1;
        for (int round = 0; round < rounds(); ++round) {
            header({.sys = 1, .trno = "INV1", .approved = 0});
            schedule("S1", 1, 1, "600");
            schedule("S1", 1, 2, "400");
            header({.sys = 2, .trno = "PAY1", .trans = 14, .net = "500"});
            Job save = c.checked ? quick_allocation("PAY1", 1, c.paid_row)
                                 : insert_allocation("PAY1", 1, c.paid_row);
            Job remove = c.whole_document ? delete_document(1) : delete_schedule_row(1, 1);
            auto r = round % 2 ? race({remove, save}) : race({save, remove});
            Result deleted = r[round % 2 ? 0 : 1], saved = r[round % 2 ? 1 : 0];
            if (deleted == Result::Deadlock || saved == Result::Deadlock) {
                ++deadlocks;
            } else if (same_row) {
                if (deleted == Result::Done && saved == Result::Done) ++both;
                EXPECT_NE(deleted == Result::Done, saved == Result::Done) << "round " << round;
            } else {
                EXPECT_EQ(deleted, Result::Done) << "round " << round;
                EXPECT_EQ(saved, Result::Done) << "round " << round;
            }
            books_sound(round);
            clear_documents();
        }
        EXPECT_EQ(deadlocks, 0) << "of " << rounds() << " rounds";
        EXPECT_EQ(both, 0) << "of " << rounds() << " rounds";
    }
}

// Written by SQL text, as the runs and the file manager write them: an
// allocation naming a schedule row that is not there is refused, on insert
// and on a move to another row, and nothing is written.
TEST_P(DeleteRaces, AnAllocationNamingAScheduleRowThatIsNotThereIsRefused) {
    header({.sys = 1, .trno = "INV1", .approved = 0});
    schedule("S1", 1, 1, "600");
    header({.sys = 2, .trno = "PAY1", .trans = 14, .net = "500"});
    const std::string missing =
        GetParam() == "postgresql" ? "Schedule row 3 not found." : "Schedule row not found.";
    struct Case {
        const char* name;
        const char* sql;
        std::string refusal;  // empty: written
    } cases[] = {
        {"a row of a document that has none",
         "INSERT INTO DBA.RPPMTALLOCATION (SiteID, CATRSys, CA_DetSys, No_, TrNo, "
         "SchSiteID, SchSys, SchNo_, Amount) VALUES ('', 0, 0, 0, 'PAY1', 'S1', 9, 3, 10)",
         missing},
        {"a row its document lacks",
         "INSERT INTO DBA.RPPMTALLOCATION (SiteID, CATRSys, CA_DetSys, No_, TrNo, "
         "SchSiteID, SchSys, SchNo_, Amount) VALUES ('', 0, 0, 0, 'PAY1', 'S1', 1, 3, 10)",
         missing},
        {"a row that is there",
         "INSERT INTO DBA.RPPMTALLOCATION (SiteID, CATRSys, CA_DetSys, No_, TrNo, "
         "SchSiteID, SchSys, SchNo_, Amount) VALUES ('', 0, 0, 0, 'PAY1', 'S1', 1, 1, 10)",
         ""},
        {"moved to a row that is not there", "UPDATE DBA.RPPMTALLOCATION SET SchNo_ = 3 WHERE TrNo = 'PAY1'",
         missing},
        {"its amount changed", "UPDATE DBA.RPPMTALLOCATION SET Amount = 20 WHERE TrNo = 'PAY1'", ""},
    };
    long written = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string refused;
        try {
            sql(c.sql);
        } catch (const db::DbError& e) {
            refused = e.what();
        }
        if (c.refusal.empty()) {
            EXPECT_EQ(refused, "");
            if (std::string_view(c.sql).starts_with("INSERT")) ++written;
        } else {
            EXPECT_NE(refused.find(c.refusal), std::string::npos) << refused;
        }
        EXPECT_EQ(count("RPPMTALLOCATION"), written);
        EXPECT_EQ(count("RPPMTALLOCATION", "SchSys = 1 AND SchNo_ = 1"), written);
    }
    // One whose row went before the guard was there still takes changes that keep its row.
    sql("UPDATE DBA.RPPMTSCH SET No_ = 7 WHERE SiteID = 'S1' AND Sys = 1");
    EXPECT_NO_THROW(sql("UPDATE DBA.RPPMTALLOCATION SET Amount = 30, SchNo_ = 1 WHERE TrNo = 'PAY1'"));
    sql("UPDATE DBA.RPPMTSCH SET No_ = 1 WHERE SiteID = 'S1' AND Sys = 1");
    EXPECT_EQ(count("RPPMTALLOCATION", "Amount = 30"), 1);
    books_sound(0);
}

DEBKO_INSTANTIATE_ENGINES(DeleteRaces);

}  // namespace
