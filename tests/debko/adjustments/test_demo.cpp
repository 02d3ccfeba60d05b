// The debit adjustments of the demo: both tabs of the list hold documents,
// the drafts are scheduled in full, short and not at all, approved ones are
// paid by a payment and by a bank receipt, one is split over cost centres and
// one is held in euro on its account's fixed currency; a second fill adds nothing.
#include <gtest/gtest.h>

#include "debko/demo.h"
#include "support/db_fixture.h"
#include "support/module_fixture.h"

namespace debko {
// Runs each demo fill twice and looks at the database in between. Both tests load the demo rows,
// put a common query prefix before a list of conditions and ask through count that some document
// meets each of them. They then call the fill declared here once more and compare the number of
// document headers before and after. The conditions name the states a user can try out, so a demo
// row that changes state can leave a condition without a match.
void demo_adjustments(db::Connection& conn);
void demo_credit_adjustments(db::Connection& conn);
}  // namespace debko

namespace {

class AdjustmentDemo : public dbtest::ModuleTest {
  protected:
    // Gives -1 when the query returns no value or NULL, so a missing result fails the checks for
    // 0, for 1 and for more than 0 instead of passing as a zero count.
    static long count(std::string_view sql) {
        auto v = conn().query_value(sql);
        return v && !v->is_null() ? static_cast<long>(v->as_int()) : -1;
    }
};

TEST_P(AdjustmentDemo, EveryStateOfADebitAdjustmentCanBeTried) {
    load_demo_rows();
    // Ends in an open AND, so a condition is appended as it stands. It can use the aliases h for
    // the header and t for its type, and a bare OR in it would escape the TransCode filter.
    const char* kDebit =
        "SELECT COUNT(*) FROM DBA.RPTRANSHDR h JOIN DBA.RPTRTYPE t ON t.TrType = h.TrType WHERE "
        "h.TransCode = 13 AND ";
    struct Case {
        const char* what;
        const char* condition;
    };
    // One document may satisfy several conditions. A document without schedule rows does not count
    // as scheduled short: its SUM is NULL and the comparison is then not true. A net amount of 100
    // with 60 scheduled does count.
    const Case cases[] = {
        {"an ordinary draft", "t.System_ = 0 AND h.Approved = 0 AND h.Void_ = 0"},
        {"a system document", "t.System_ = 1"},
        {"an approved one", "h.Approved = 1 AND h.Posted = 0"},
        {"a posted one", "h.Posted = 1"},
        {"a void one", "h.Void_ = 1"},
        {"one without a schedule",
         "NOT EXISTS (SELECT 1 FROM DBA.RPPMTSCH s WHERE s.SiteID = h.SiteID AND s.Sys = h.Sys)"},
        {"one scheduled short",
         "h.NetAmt > (SELECT SUM(s.Amount) FROM DBA.RPPMTSCH s WHERE s.SiteID = h.SiteID AND s.Sys = h.Sys)"},
        {"one paid by a payment",
         "EXISTS (SELECT 1 FROM DBA.RPPMTALLOCATION p JOIN DBA.RPTRANSHDR x ON x.TrNo = p.TrNo AND "
         "x.TransCode = 14 "
         "WHERE p.SchSiteID = h.SiteID AND p.SchSys = h.Sys)"},
        {"one paid by a bank receipt",
         "EXISTS (SELECT 1 FROM DBA.RPPMTALLOCATION p JOIN DBA.CATRHDR c ON c.SiteID = p.SiteID AND "
         "c.CATRSys = "
         "p.CATRSys "
         "WHERE p.SchSiteID = h.SiteID AND p.SchSys = h.Sys)"},
        {"one split over cost centres",
         "EXISTS (SELECT 1 FROM DBA.RPTRCCDTL c WHERE c.SiteID = h.SiteID AND c.Sys = h.Sys)"},
        {"one on an account of a fixed currency",
         "EXISTS (SELECT 1 FROM DBA.GLCOA a WHERE a.COAID = h.COAID AND a.FixedCcy = 1 AND a.CurrencyID = "
         "h.CurrencyID)"},
    };
    for (const auto& c : cases) EXPECT_GT(count(std::string(kDebit) + c.condition), 0) << c.what;
    // A debit adjustment entered by a demo login can be approved by the demo logins alone.
    const std::string approvers =
        "SELECT COUNT(*) FROM DBA.RPTRTYPE t JOIN DBA.QZAPPROVALSETDTL d ON d.AppSetID = t.AppSetID JOIN "
        "DBA.QZAPPROVALSETUSER u ON u.DetailPK = d.PK_ WHERE t.TrType = 'DN' AND t.SiteID = 'HQ'";
    // Without this check the next one would also pass when the type DN has no approvers
    // whatsoever.
    EXPECT_GT(count(approvers), 0);
    EXPECT_EQ(count(approvers + " AND u.LoginID NOT IN ('clerk', 'accountant')"), 0);
    // Invoices open to a credit adjustment at 4 % and at 100 %.
    for (const char* pct : {"4", "100"})
        EXPECT_EQ(count(std::string("SELECT COUNT(*) FROM DBA.VAR_INVTOCREDITADJ WHERE CustID = 'C001' AND "
                                    "TRNo LIKE 'SI-OPEN-%' AND OSPctValue = ") +
                        pct),
                  1)
            << pct;
    // Taken after the first fill, so that an equal count after the second call shows that no
    // header was added.
    long before = count("SELECT COUNT(*) FROM DBA.RPTRANSHDR");
    debko::demo_adjustments(conn());
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRANSHDR"), before);
}

TEST_P(AdjustmentDemo, EveryStateOfACreditAdjustmentCanBeTried) {
    load_demo_rows();
    const char* kCredit =
        "SELECT COUNT(*) FROM DBA.RPTRANSHDR h JOIN DBA.RPTRTYPE t ON t.TrType = h.TrType WHERE "
        "h.TransCode = 34 AND ";
    struct Case {
        const char* what;
        const char* condition;
    };
    // Correlated with the outer header through h.TrNo. COALESCE turns the sum of an unallocated
    // credit into 0, so it can be compared with > 0.
    const char* kAllocated =
        "(SELECT COALESCE(SUM(p.Amount), 0) FROM DBA.RPPMTALLOCATION p WHERE p.TrNo = h.TrNo)";
    // The empty condition marks the case that is put together in the loop, because kAllocated is a
    // pointer and cannot be joined to a literal here. The two couple cases test the link from both
    // sides: the credit names the debit's number and the debit names the credit's.
    const Case cases[] = {
        {"an ordinary draft", "t.System_ = 0 AND h.Approved = 0 AND h.Void_ = 0"},
        {"a system document", "t.System_ = 1"},
        {"an approved one", "h.Approved = 1 AND h.Posted = 0"},
        {"a posted one", "h.Posted = 1"},
        {"a void one", "h.Void_ = 1"},
        {"one allocated in part", ""},
        {"one allocated from a document",
         "h.Approved = 1 AND EXISTS (SELECT 1 FROM DBA.RPPMTALLOCATION p WHERE p.TrNo = h.TrNo AND "
         "p.FromMovt = 0)"},
        {"one allocated from a statement",
         "h.Approved = 1 AND EXISTS (SELECT 1 FROM DBA.RPPMTALLOCATION p WHERE p.TrNo = h.TrNo AND "
         "p.FromMovt = 1)"},
        {"one made for an open invoice, 5 % of it allocated to it",
         "h.FromInvoiceNo = 'SI-OPEN-0060' AND h.Approved = 0 AND h.NetAmt = 12.5 AND h.ContraListID = "
         "'FREIGHT' "
         "AND (SELECT SUM(p.Amount) FROM DBA.RPPMTALLOCATION p JOIN DBA.RPTRANSHDR i ON i.SiteID = "
         "p.SchSiteID "
         "AND i.Sys = p.SchSys WHERE p.TrNo = h.TrNo AND i.TrNo = 'SI-OPEN-0060') = 12.5"},
        {"a pair with an open couple",
         "h.TrManualRef2 = 'Create Couple' AND EXISTS (SELECT 1 FROM DBA.RPTRANSHDR d WHERE d.TrNo = "
         "h.TrManualRef "
         "AND d.TrManualRef = h.TrNo AND d.TrManualRef2 = 'Couple Transaction' AND d.Posted = 0)"},
        {"a pair with a posted couple",
         "h.TrManualRef2 = 'Create Couple' AND EXISTS (SELECT 1 FROM DBA.RPTRANSHDR d WHERE d.TrNo = "
         "h.TrManualRef "
         "AND d.TrManualRef = h.TrNo AND d.TrManualRef2 = 'Couple Transaction' AND d.Posted = 1)"},
    };
    for (const auto& c : cases) {
        // An empty condition becomes "allocated > 0 and allocated < net". With a net amount of
        // 100, an allocation of 40 matches, while 0 and 100 do not.
        std::string condition = *c.condition
                                    ? std::string(c.condition)
                                    : std::string(kAllocated) + " > 0 AND " + kAllocated + " < h.NetAmt";
        EXPECT_GT(count(std::string(kCredit) + condition), 0) << c.what;
    }
    long before = count("SELECT COUNT(*) FROM DBA.RPTRANSHDR");
    debko::demo_credit_adjustments(conn());
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRANSHDR"), before);
}

DEBKO_INSTANTIATE_ENGINES(AdjustmentDemo);

}  // namespace
