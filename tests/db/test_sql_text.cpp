// test_sql_text.cpp: the lexer that adapts SQL text per engine must rewrite
// names and parameter marks, and never anything inside a literal or comment.
#include <gtest/gtest.h>

#include "db/sql_text.h"

namespace {

struct Case {
    const char* in;
    const char* out;
};

TEST(SqlTextPostgres, FoldsQuotedNamesAndNumbersParameters) {
    // Unquoted names keep their case, since PostgreSQL folds them itself. The harder cases are
    // about where a quoted part ends: a backslash in an E'' literal keeps the next quote inside
    // it, block comments nest, and a $tag$ body runs to the same tag, past $x$. In a$b the dollar
    // belongs to the name and opens nothing.
    const Case cases[] = {
        {R"(SELECT RPU."TRTYPE" FROM "DBA".RPTRTYPEUSERS RPU WHERE RPU.Login = ?)",
         R"(SELECT RPU."trtype" FROM "dba".RPTRTYPEUSERS RPU WHERE RPU.Login = $1)"},
        {"SELECT ? , ?,?", "SELECT $1 , $2,$3"},
        {R"(SELECT vIn1."Discrepancy1" FROM x vIn1)", R"(SELECT vIn1."discrepancy1" FROM x vIn1)"},
        {R"(SELECT "A""B" FROM t)", R"(SELECT "a""b" FROM t)"},
        // Nothing inside literals, comments or dollar quotes changes.
        {"SELECT 'What? \"X\"' FROM t WHERE a = ?", "SELECT 'What? \"X\"' FROM t WHERE a = $1"},
        {"SELECT 'it''s ?' , ?", "SELECT 'it''s ?' , $1"},
        {"SELECT E'\\' ?' , ?", "SELECT E'\\' ?' , $1"},
        {"SELECT 1 -- \"X\" ?\n, ?", "SELECT 1 -- \"X\" ?\n, $1"},
        {"SELECT /* ? /* \"N\" */ ? */ ?", "SELECT /* ? /* \"N\" */ ? */ $1"},
        {"CREATE FUNCTION f() AS $$ SELECT \"X\", '?' $$", "CREATE FUNCTION f() AS $$ SELECT \"X\", '?' $$"},
        {"SELECT $tag$ ? $x$ ? $tag$, ?", "SELECT $tag$ ? $x$ ? $tag$, $1"},
        {"SELECT a$b, ?", "SELECT a$b, $1"},
    };
    for (const Case& c : cases) EXPECT_EQ(db::rewrite_for_postgres(c.in).text, c.out) << c.in;
}

TEST(SqlTextPostgres, CountsParametersAndCanLeaveMarks) {
    // The mark inside the literal '?' is not a parameter, so three question marks count as two.
    EXPECT_EQ(db::rewrite_for_postgres("UPDATE t SET a = ?, b = '?' WHERE c = ?").parameter_count, 2);
    // With false the marks stay as they are and the count is 0, yet the quoted name is still
    // folded to lower case.
    auto script = db::rewrite_for_postgres("SELECT '?', ? FROM \"T\"", false);
    EXPECT_EQ(script.text, "SELECT '?', ? FROM \"t\"");
    EXPECT_EQ(script.parameter_count, 0);
}

TEST(SqlTextSqlite, DropsTheOwnerQualifier) {
    // The owner goes whatever its case, quoting style or blanks around the dot, and only as a
    // leading qualifier: DBA.T.TrNo becomes T.TrNo, while t.DBA stays whole. Question marks are
    // left alone here.
    const Case cases[] = {
        {"SELECT * FROM DBA.RPTRANSHDR", "SELECT * FROM RPTRANSHDR"},
        {"SELECT * FROM \"DBA\".ARCreate_ClosePeriod", "SELECT * FROM ARCreate_ClosePeriod"},
        {"SELECT dba.GetConfig('X'), DBA . QZ_AllowedToApprove(1)",
         "SELECT GetConfig('X'), QZ_AllowedToApprove(1)"},
        {"SELECT [DBA].t.a, `dba`.u.b FROM t", "SELECT t.a, u.b FROM t"},
        {"SELECT DBA.T.TrNo FROM DBA.T", "SELECT T.TrNo FROM T"},
        // Not an owner: a literal, a comment, a longer name, a column after a dot.
        {"SELECT 'DBA.X' FROM t", "SELECT 'DBA.X' FROM t"},
        {"SELECT 1 -- DBA.X\nFROM t", "SELECT 1 -- DBA.X\nFROM t"},
        {"SELECT /* DBA.X */ MYDBA.X FROM t", "SELECT /* DBA.X */ MYDBA.X FROM t"},
        {"SELECT DBAX.Y, t.DBA FROM t", "SELECT DBAX.Y, t.DBA FROM t"},
        {"SELECT 1.5, ? FROM DBA.t", "SELECT 1.5, ? FROM t"},
    };
    for (const Case& c : cases) EXPECT_EQ(db::rewrite_for_sqlite(c.in), c.out) << c.in;
}

TEST(SqlText, BlankText) {
    // Semicolons, white space and both comment styles together still count as blank; one real
    // statement after a semicolon does not.
    EXPECT_TRUE(db::is_blank_sql("  ;\n -- note\n /* x */ ;"));
    EXPECT_FALSE(db::is_blank_sql(" ; SELECT 1"));
}

}  // namespace
