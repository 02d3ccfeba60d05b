// The expression evaluator over bound names: drop-list filters, report
// parameter expressions, and what it refuses.
#include <gtest/gtest.h>

#include "runtime/date.h"
#include "runtime/decimal.h"
#include "runtime/expr.h"
#include "runtime/strings.h"
#include "runtime/window.h"

namespace {

// The names a transaction-type drop list binds, with values of one row.
struct FilterNames {
    // These values satisfy the first drop-list filter as they stand. A test that changes one
    // changes what every expression naming it gives.
    rt::SHORT trans_code = 34;
    rt::CSTRING<13> login = "ADMIN";
    // STRING<12> pads "ADMIN" to 12 characters, while the CSTRING login holds only 5. The filter
    // RPU:LoginID=Glo:CurrentLogin is true only because comparisons ignore trailing blanks.
    rt::STRING<12> current_login = "ADMIN";
    rt::CSTRING<11> site = "01";
    rt::CSTRING<11> current_site = "01";
    rt::SHORT system = 0;
    rt::STRING<1> numbering = "2";
    // A blank entity sorts before "A", so this row fails the range test from entity1 to entity2.
    // It passes the first filter only through the branch that asks for Loc:ClearEntity=1.
    rt::CSTRING<11> entity = "";
    rt::CSTRING<11> entity1 = "A";
    rt::CSTRING<11> entity2 = "Z";
    rt::SHORT clear_entity = 1;
    // 125/10 gives 12.5, held with four decimals. The scale shows in results as text: Loc:Amount*2
    // reads "25.0000", not "25".
    rt::DECIMAL<15, 4> amount = rt::Decimal(125) / rt::Decimal(10);
    rt::BYTE old_new = 1;
    rt::CSTRING<21> password = "s3cret";

    // The table is given the addresses of the fields, so this struct has to outlive it. A field
    // assigned later is seen by the next evaluation without binding again.
    rt::NameTable table() {
        rt::NameTable t;
        t.bind("RPT1:TransCode", &trans_code);
        t.bind("RPU:LoginID", &login);
        t.bind("Glo:CurrentLogin", &current_login);
        t.bind("RPT1:SiteID", &site);
        t.bind("Glo:CurrentSiteID", &current_site);
        t.bind("RPT1:System_", &system);
        t.bind("RPT1:Numbering", &numbering);
        t.bind("RPT1:EntityID", &entity);
        t.bind("Glo:Entity1", &entity1);
        t.bind("Glo:Entity2", &entity2);
        t.bind("Loc:ClearEntity", &clear_entity);
        t.bind("Loc:Amount", &amount);
        t.bind("Loc:OldNew", &old_new);
        return t;
    }
};

struct Case {
    const char* expr;
    const char* want;  // the value's text
};

class ExprTest : public ::testing::Test {
  protected:
    // Reports a failed evaluation with its message, then still returns the value's text, so one
    // bad expression does not stop the rest of a case table.
    std::string eval(const char* text) {
        rt::ExprResult r = rt::evaluate(text, names);
        EXPECT_TRUE(r.ok()) << text << ": " << r.error;
        return r.value.as_text();
    }
    // Must stay declared before names: members are initialised in declaration order, and names is
    // built from vars.table().
    FilterNames vars;
    rt::NameTable names = vars.table();
};

TEST_F(ExprTest, DropListFiltersTestTheRowAgainstTheBoundGlobals) {
    const Case cases[] = {
        {"RPT1:TransCode=34 and RPU:LoginID=Glo:CurrentLogin and RPT1:SiteID=Glo:CurrentSiteID and "
         "RPT1:System_=0 "
         "and RPT1:Numbering<>1 and ((RPT1:EntityID>=Glo:Entity1 and RPT1:EntityID<=Glo:Entity2) or "
         "(Loc:ClearEntity=1 and RPT1:EntityID=''))",
         "1"},
        {"rpt1:transcode=34 AND rpu:loginid=glo:currentlogin", "1"},  // names in any case; padding ignored
        {"RPT1:Transcode=3 and RPT1:Numbering<>'1' and RPT1:System_=0", "0"},
        {"(RPT1:Transcode=3 or RPT1:Transcode=34) and RPT1:Numbering <> '1'", "1"},
        {"RPT1:EntityID>=Glo:Entity1 and RPT1:EntityID<=Glo:Entity2", "0"},  // blank sorts before "A"
        {"1 = 2", "0"},
    };
    for (const Case& c : cases) EXPECT_EQ(eval(c.expr), c.want) << c.expr;
    // With ClearEntity at 0 both sides of the "or" are false for the blank entity, so the whole
    // filter turns to 0. The table is not rebuilt in between.
    vars.clear_entity = 0;
    EXPECT_EQ(eval(cases[0].expr), "0");
}

TEST_F(ExprTest, ArithmeticIsExactAndTextsJoin) {
    // Results are compared as text, so the scale counts as well as the value. -2^2 is -4 because
    // the power is taken before the sign, and 7/2 keeps its fraction although both operands are
    // whole.
    const Case cases[] = {
        {"2+3*4", "14"},
        {"(2+3)*4", "20"},
        {"7/2", "3.5"},
        {"0.1+0.2", "0.3"},
        {"-2^2", "-4"},
        {"2^-1", "0.5"},
        {"10 % 4", "2"},
        {"Loc:Amount*2", "25.0000"},
        {"Loc:Amount - 0.5", "12.0000"},
        {"'12' + 1", "13"},
        {"'abc' + 1", "1"},  // a text that is no number counts 0
        {"'Ann' & ' ' & 'Lee'", "Ann Lee"},
        {"'No ' & 5", "No 5"},
        {"'It''s'", "It's"},
        {"Glo:CurrentLogin & '|'", "ADMIN       |"},  // a STRING keeps its padding
    };
    for (const Case& c : cases) EXPECT_EQ(eval(c.expr), c.want) << c.expr;
}

TEST_F(ExprTest, ComparisonsAndLogicFollowTheRuntimesRules) {
    // Comparisons give "1" or "0". '12.0' = 12 holds by value, while 'abc' = 0 is false because
    // 'abc' stays text, although the same text counts 0 in arithmetic. As a condition, '' and '0'
    // are false and 'x' is true.
    const Case cases[] = {
        {"'12' = 12", "1"},                          // a number text compares by value
        {"'12.0' = 12", "1"},   {"'abc' = 0", "0"},  // any other text as text
        {"'a  ' = 'a'", "1"},                        // trailing blanks do not count
        {"'A' = 'a'", "0"},                          // case does
        {"'abc' < 'abd'", "1"}, {"3 >= 3 and 2 =< 3 and 4 ~< 4 and 5 ~= 6 and 5 != 6", "1"},
        {"NOT 0", "1"},         {"~(1=1)", "0"},
        {"1 XOR 1", "0"},       {"'' or 0", "0"},
        {"'x' and 1", "1"},     {"'0' or 0", "0"},
    };
    for (const Case& c : cases) EXPECT_EQ(eval(c.expr), c.want) << c.expr;
}

TEST_F(ExprTest, RuntimeFunctions) {
    // Fixes the date at 77000, so that TODAY() + 1 is 77001 on whatever day the test runs.
    rt::Clock::set_for_test(77000, 1);
    // A negative start in SUB counts from the end: -2 in 'ABCDEF' begins at E and gives "EF".
    // Month 13 of 2010 rolls over to January 2011. INT cuts toward zero, so -7.9 gives -7. The
    // NUMERIC case joins two answers, 1 and 0, into "10".
    const Case cases[] = {
        {"CLIP('ab  ') & '|'", "ab|"},
        {"LEFT('  ab', 4) & '|'", "ab  |"},
        {"RIGHT('ab', 4)", "  ab"},
        {"SUB('ABCDEF', 2, 3)", "BCD"},
        {"SUB('ABCDEF', -2, 2)", "EF"},
        {"UPPER('abc') & LOWER('DEF')", "ABCdef"},
        {"LEN(CLIP(Glo:CurrentLogin))", "5"},
        {"INSTRING('C', 'ABCD', 1, 1)", "3"},
        {"INSTRING('X', 'ABCD')", "0"},
        {"FORMAT(77000, '@d6-')", "23-10-2011"},
        {"FORMAT(Loc:Amount, '@n-10.2')", "     12.50"},
        {"DEFORMAT('23-10-2011', '@d6-')", "77000"},
        {"ROUND(2.675, 0.01)", "2.68"},
        {"INT(-7.9)", "-7"},
        {"ABS(-3)", "3"},
        {"CHOOSE(2, 'a', 'b', 'c')", "b"},
        {"CHOOSE(Loc:OldNew = 1, 'old', 'new')", "old"},
        {"INLIST('B', 'A', 'B')", "2"},
        {"INRANGE(5, 1, 10)", "1"},
        {"TODAY() + 1", "77001"},
        {"DATE(13, 1, 2010) = DATE(1, 1, 2011)", "1"},
        {"YEAR(77000) & '-' & MONTH(77000) & '-' & DAY(77000)", "2011-10-23"},
        {"BAND(131072 + 4, 4)", "4"},
        {"NUMERIC('12.5') & NUMERIC('12x')", "10"},
    };
    for (const Case& c : cases) EXPECT_EQ(eval(c.expr), c.want) << c.expr;
    // The clock is shared by the whole process, so it is put back for later tests. EXPECT_EQ does
    // not leave the function, so a wrong case still gets here.
    rt::Clock::reset();
}

TEST_F(ExprTest, TextWidthFunctionsNeverSplitACharacter) {
    // Widths are bytes; a character that does not fit leaves blanks.
    const Case cases[] = {
        {"LEFT('a\u00fc', 2) & '|'", "a |"},      {"LEFT('a\u20ac', 3) & '|'", "a  |"},
        {"LEFT('a\u20ac', 4) & '|'", "a\u20ac|"}, {"RIGHT('\u00fca', 2)", " a"},
        {"RIGHT('x\u20aca', 3)", "  a"},          {"CENTER('a\u00fc', 2) & '|'", "a |"},
        {"ALL('\u00fc', 3) & '|'", "\u00fc |"},   {"ALL('ab', 3)", "aba"},
    };
    for (const Case& c : cases) EXPECT_EQ(eval(c.expr), c.want) << c.expr;
}

TEST_F(ExprTest, WhatCannotBeEvaluatedIsAnErrorNotACrash) {
    // Declaring the name makes the table refuse a plain bind to it. The next bind uses an
    // undeclared name and is refused because the binding itself is marked secret.
    rt::declare_secret("Glo:PWD");
    EXPECT_FALSE(names.bind("Glo:PWD", &vars.password));
    EXPECT_FALSE(names.bind("Loc:Password", rt::Binding::secret(&vars.password)));

    // Positions count from 1, and messages repeat a name as the expression spelled it. "select *
    // from RPTRANSHDR" reads as a product of two names followed by a stray third word at position
    // 15; that syntax error is reported rather than the unknown names. An empty want checks only
    // that evaluation fails.
    const Case cases[] = {
        {"Loc:Missing = 1", "unknown name Loc:Missing"},
        {"Glo:PWD", "Glo:PWD is a secret and not available to expressions"},
        {"'x' & glo:pwd", "glo:pwd is a secret and not available to expressions"},
        {"", "the expression is empty"},
        {"1 +", "the expression ends too early"},
        {"(1 + 2", "a closing parenthesis is missing"},
        {"'abc", "the text starting at position 1 has no closing quote"},
        {"1 2", "unexpected 2 at position 3"},
        {"select * from RPTRANSHDR", "unexpected RPTRANSHDR at position 15"},
        {"SYSTEM('rm -rf /')", "unknown function SYSTEM at position 1"},
        {"CLIP(1, 2)", "CLIP takes 1 argument, not 2"},
        {"1/0", "division by zero"},
        {"5 % 0", "division by zero"},
        {"a; b", "the character ';' at position 2 is not allowed"},
        {"ALL('x', 100000000)", "the text result is too long"},
        {"FORMAT(1, 'xyz')", "FORMAT: \"xyz\" is no picture"},
        {"DEFORMAT('31-02-2024', '@d6-') = 0", ""},  // the picture's own reason
    };
    for (const Case& c : cases) {
        rt::ExprResult r = rt::evaluate(c.expr, names);
        EXPECT_FALSE(r.ok()) << c.expr;
        // A failed result carries a null value, never a partly computed one.
        EXPECT_TRUE(r.value.is_null()) << c.expr;
        if (*c.want) {
            EXPECT_EQ(r.error, c.want) << c.expr;
        }
    }

    // Two ways to exceed the depth limit: 300 nested parentheses, and a flat chain of 5000
    // additions with no parentheses at all. Both must end in the same error instead of exhausting
    // the stack.
    std::string deep = std::string(300, '(') + "1" + std::string(300, ')');
    EXPECT_EQ(rt::evaluate(deep, names).error, "the expression is nested too deeply");
    std::string chain = "1";
    for (int i = 0; i < 5000; ++i) chain += "+1";
    EXPECT_EQ(rt::evaluate(chain, names).error, "the expression is nested too deeply");
    EXPECT_FALSE(rt::evaluate("99999999999999999999999999999 * 1000000", names).ok());
}

TEST_F(ExprTest, AParsedExpressionTestsRowAfterRow) {
    std::string error;
    auto e = rt::Expression::parse("RPT1:TransCode = 34 and RPT1:Numbering <> '1'", &error);
    ASSERT_TRUE(e) << error;
    // Names are listed in upper case in the order they appear. The extra parentheses keep the
    // commas inside the braces from splitting the macro's arguments.
    EXPECT_EQ(e->names(), (std::vector<std::string>{"RPT1:TRANSCODE", "RPT1:NUMBERING"}));
    EXPECT_EQ(e->test(names), true);
    // Only the row changes; the parsed expression and the table are used again, and the second
    // condition now fails.
    vars.numbering = "1";
    EXPECT_EQ(e->test(names), false);
    EXPECT_FALSE(rt::Expression::parse("RPT1:TransCode =", &error));
    EXPECT_EQ(error, "the expression ends too early");
}

const rt::WindowDef kOuter{.caption = "Invoices", .controls = {}};
const rt::WindowDef kInner{.caption = "Print", .controls = {}};

TEST(ExprScope, AnExpressionSeesTheNamesOfTheOpenWindowsTopFirst) {
    rt::CSTRING<16> trno = "INV0001";
    rt::CSTRING<11> entity = "E1", inner_entity = "E2";
    rt::Window outer(kOuter);
    outer.open();
    // RPT:TrNo is bound in this window alone, while Loc:Entity is bound in both, so the two names
    // test falling through and hiding separately.
    outer.names().bind("RPT:TrNo", &trno);
    outer.names().bind("Loc:Entity", &entity);
    EXPECT_EQ(rt::evaluate("RPT:TrNo & '/' & Loc:Entity").value.as_text(), "INV0001/E1");

    {
        rt::Window inner(kInner);
        inner.open();
        inner.names().bind("Loc:Entity", &inner_entity);
        // Loc:Entity comes from the inner window on top, and RPT:TrNo, which that window lacks,
        // from the outer one below.
        EXPECT_EQ(rt::evaluate("RPT:TrNo & '/' & Loc:Entity").value.as_text(), "INV0001/E2");
    }
    // The inner window was never closed explicitly; leaving its scope was enough to uncover the
    // outer binding.
    EXPECT_EQ(rt::evaluate("Loc:Entity").value.as_text(), "E1");
    outer.close();
    // Closing takes the names away even though the window object still exists.
    EXPECT_EQ(rt::evaluate("Loc:Entity").error, "unknown name Loc:Entity");
}

TEST(Binding, StoresWithTheFieldsAssignmentRules) {
    rt::CSTRING<4> code;
    rt::LONG n = 0;
    rt::BYTE b = 0;
    rt::DECIMAL<5, 2> d;
    std::string err;

    // CSTRING<4> has room for three characters and the terminator, so "ABCDEF" is cut to "ABC" and
    // the store still counts as successful.
    EXPECT_TRUE(rt::Binding(&code).set(rt::Value("ABCDEF")));
    EXPECT_EQ(code, "ABC");
    // A text that is not wholly a number stores 0, not its leading 12, and this too succeeds.
    EXPECT_TRUE(rt::Binding(&n).set(rt::Value("12abc")));
    EXPECT_EQ(n, 0);
    // A BYTE wraps: 300 - 256 = 44.
    EXPECT_TRUE(rt::Binding(&b).set(rt::Value(300)));
    EXPECT_EQ(b, 44);
    // The third decimal is rounded, not cut: 1.005 becomes 1.01 at two decimals.
    EXPECT_TRUE(rt::Binding(&d).set(rt::Value(*rt::Decimal::parse("1.005"))));
    EXPECT_EQ(rt::Decimal(d), *rt::Decimal::parse("1.01"));
    EXPECT_FALSE(rt::Binding(&d).set(rt::Value(1000), &err));  // needs 6 digits
    EXPECT_FALSE(err.empty());
    // The refused store must leave the earlier 1.01 in place.
    EXPECT_EQ(rt::Decimal(d), *rt::Decimal::parse("1.01"));
    // A binding to a const field can be read, but set refuses it.
    const rt::LONG fixed = 7;
    EXPECT_FALSE(rt::Binding(&fixed).set(rt::Value(8)));
    EXPECT_EQ(rt::Binding(&fixed).get().as_int(), 7);
}

}  // namespace
