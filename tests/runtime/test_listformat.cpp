// Tests of the list FORMAT parser: the formats the module's lists use, the
// column details read from them, groups, writing back, and malformed input.
#include "runtime/listformat.h"

#include <gtest/gtest.h>

#include "runtime/picture.h"

namespace {

using rt::ListColumn;
using rt::ListFormat;

// Every list format the module's windows carry.
const char* const kModuleFormats[] = {
    "100L(2)|M~Account Code~@s100@50D(2)|M~Account ID~L@n-14@24L(2)|M~Type~@s1@100L(2)|M~Description~@s100@",
    "100L(2)|M~Account Code~@s100@56L(2)|M~COAID~@n-14@175L(2)|M~Description~@s50@",
    "100L(2)|M~Delivery Method~@s25@",
    "100L(2)|M~Description~@s25@",
    "100L(2)|M~Name~@s25@",
    "100L|M~Description~@s25@",
    "12L(10)|FI~B~L(2)@n3@117L(2)|M~ID~@s80@1020L(2)|M~Description~@s255@",
    "12L(2)|FI~A~@n-7@38R(2)|M~Group No~L@n3@47R(2)|M~Approver No~L@n-7@48L(2)|M~Approver "
    "ID~@s12@40L(2)|M~Approved Date~@d6-@",
    "12L(2)|M~Currency ID~@s3@",
    "12L(5)|FI~B~L(2)@n-7@90L(2)|M~ID~@s80@160L(2)|M~Description~@s40@",
    "139L(2)|M~Code~@s100@400L(2)|M~Description~@s100@",
    "15L(10)|FI~B~L(2)@n3@117L(2)|F~ID~@s80@1020L(2)|F~Description~@s255@",
    "15L(10)|FI~B~L(2)@n3@117L(2)|M~ID~@s80@100L(2)|M~Description~@s255@",
    "15L(10)|FI~B~L(2)@n3@117L(2)|M~ID~@s80@1020L(2)|M~Description~@s255@",
    "160L(2)|M~Cost Center Description~@s40@",
    "160L(2)|M~Description~@s40@",
    "160L(2)|M~Description~@s40@40L(2)|M~ID~@s10@",
    "160L(2)|M~Sort Text~@s40@",
    "200L(2)|M~Description~@s50@",
    "20L(2)|M~Type~@s5@",
    "25L(2)|M~Type~@s5@99L(2)|M~Description~@s40@40R(2)|M~Transcode~L@n-7@47L(2)|M~Approval "
    "Set~@s10@28R(2)|M~System~L@n-7@40L(2)|M~Entity ID~@s10@",
    "25R(2)|M~No~L@n-14@1020L(2)|M~Remarks~@s255@",
    "40L(2)|M~Bank ID~@s10@160L(2)|M~Description~@s40@",
    "40L(2)|M~CC ID~@s10@160L(2)|M~Description~@s40@",
    "40L(2)|M~Country Mgr ID~@s10@100L(2)|M~Name~@s25@40L(2)|M~Sales Dir ID~@s10@",
    "40L(2)|M~DispatchID~@s10@100L(2)|M~Description~@s25@",
    "40L(2)|M~Entity ID~@s10@",
    "40L(2)|M~Mgr ID~@s10@100L(2)|M~Name~@s25@40L(2)|M~Country Mgr ID~@s10@",
    "40L(2)|M~Price ID~@s10@",
    "40L(2)|M~Price ID~@s10@100L(2)|M~Description~@s25@32L(2)|M~From Date~@d17@32L(2)|M~To "
    "Date~@d17@28L(2)|M~Hold~@n-7@",
    "40L(2)|M~Spv ID~@s10@100L(2)|M~Name~@s25@40L(2)|M~Mgr ID~@s10@",
    "44L|M~Forwarder "
    "ID~@s10@200L|M~Description~@s50@400L|M~Address~@s100@100L|M~Phones~@s25@100L|M~Fax~@s25@100L|M~"
    "Attention~@s25@",
    "45L(2)|M~Entity ID~@s10@200L(2)|M~Description~@s50@",
    "45L(2)|M~ID~@s10@45L(2)|M~Entity ID~@s10@75L(2)|M~Account Receivable~@s100@75L(2)|M~Temporary "
    "Account~@s100@75L(2)|M~Deferred Payment~@s100@75L(2)|M~Sales Account~@s100@75L(2)|M~Sales Temp "
    "Acc~@s100@75L(2)|M~Sales Return Acc~@s100@75L(2)|M~Sales Return Temp Acc~@s100@",
    "45L(2)|M~JournalType~@s5@98L(2)|M~Description~@s40@41L(2)|M~Numbering~@s1@40L(2)|M~App Set ID~@s10@",
    "45L(2)|M~Price ID~@s10@104L(2)|M~Description~@s25@45L(2)|M~From Date~@d6-@45L(2)|M~To "
    "Date~@d6-@28L(2)|M~Hold~@n-7@",
    "45R|M~ReasonID~L(2)@n-14@400L(2)|M~Description~@s100@",
    "48L(2)|M~Login ID~@s12@",
    "48L(2)|M~LoginID~@s12@",
    "48L(2)|M~Sales Rep ID~@s10@106L(2)|M~Name~@s25@40L(2)|M~Spv ID~@s10@",
    "49L(2)|M~Sales Rep ID~@s10@105L(2)|M~Name~@s25@40L(2)|M~Supervisor ID~@s10@",
    "49L(2)|M~Seq Set~@s4@56R(2)|M~Next No~L@n-14@",
    "50L(2)|M~ID~@s10@110L(2)|M~Description~@s25@",
    "50L(2)|M~ID~@s10@110L(2)|M~Description~@s25@120L(2)|M~Cost Center~@s40@",
    "50L(2)|M~Sales Dir ID~@s10@100L(2)|M~Name~@s25@",
    "52L(2)|M~CC ID~@s10@160L(2)|M~Description~@s40@",
    "53L(2)|M~CC ID~@s10@160L(2)|M~Description~@s40@",
    "60L(2)|M~EntityID~@s10@100L(2)|M~Description~@s50@",
    "60L(2)|M~List ID~@s10@150L(2)|M~Description~@s50@100L(2)|M~Code~@s100@",
    "60L(2)|M~SiteID~@s10@100L(2)|M~Description~@s25@",
    "61L(2)|M~Sales Rep ID~@s10@116L(2)|M~Name~@s25@40L(2)|M~Spv ID~@s10@",
    "65L(2)|M~ID~@s10@160L(2)|M~Description~@s40@",
    "65L(2)|M~Invoice No~@s15@80L(2)|M~Manual Ref~@s25@80L(2)|M~Tax Invoice "
    "No~@s25@46L(2)|M~Date~@d6-@19L(2)|M~Ccy~@s3@90D(20)|M~Net Amount~R(4)@n-25.4@56R(2)|M~Tax Exc "
    "Rate~L@n-14@",
    "68L(2)|M~ID~@s10@113L(2)|M~Description~@s25@",
    "68L(2)|M~Sales Dir ID~@s10@100L(2)|M~Name~@s25@",
    "80L(2)|M~Barcode~@s30@80L(2)|M~Item "
    "ID~@s30@80L(2)|M~Description~@s250@40D(20)|M~Qty~R(4)@n25.4@30L(2)|M~Unit "
    "ID~@s5@20L(2)|M~Ccy~@s3@40D(12)|M~Unit Price~R(4)@n21.2@",
    "80L(2)|M~Item ID~@s30@100L(2)|M~Description~@s250@",
    "80L(2)|M~Item ID~@s30@45L(2)|M~Location "
    "ID~@s10@110L(2)|M~Description~@s255@79D(20)|M~QT~L(2)@n-21.2@29L(2)|M~Unit "
    "ID~@s5@100D(20)|M~UnitPrice~L(2)@n-25.4@100D(20)|M~GrossAmt~L(2)@n-25.4@",
    "80L(2)|M~Item ID~@s30@80L(2)|M~Description~@s250@40D(20)|M~Qty~R(4)@n25.4@30L(2)|M~Unit "
    "ID~@s5@20L(2)|M~Ccy~@s3@40D(12)|M~Unit Price~R(4)@n21.2@",
    "80L(2)|M~Month ID~@s20@",
    "80L(2)|M~Week ID~@s20@",
};

TEST(ListFormatModule, EveryFormatParsesRoundTripsAndHasValidPictures) {
    // The strings serve as both input and expected output, so a format added to the table is
    // checked without further work.
    for (const char* text : kModuleFormats) {
        SCOPED_TRACE(text);
        std::string error;
        auto f = ListFormat::parse(text, &error);
        // ASSERT leaves the whole test at the first format that does not parse, because f is
        // dereferenced right after.
        ASSERT_TRUE(f) << error;
        // An empty format parses successfully with no columns, so success alone would not show
        // that anything was read.
        ASSERT_FALSE(f->columns.empty());
        // Writing back must give the same text to the character, including which indents and
        // header alignments were left out.
        EXPECT_EQ(f->to_string(), text);
        for (const ListColumn& c : f->columns) {
            EXPECT_GT(c.width, 0);
            EXPECT_FALSE(c.header.empty());
            std::string perror;
            // The picture is kept as text in the column, so it is given to the picture parser
            // separately here. That catches a picture the list parser let through but nothing
            // could format with.
            EXPECT_TRUE(rt::Picture::parse(c.picture, &perror)) << c.picture << ": " << perror;
        }
    }
}

TEST(ListFormatColumns, ReadsWidthAlignmentHeaderAndPicture) {
    // Four columns that differ in how the header is aligned: the first two say nothing, the third
    // gives R(4), the fourth gives L without an indent.
    auto f = ListFormat::parse(
        "65L(2)|M~Invoice No~@s15@46L(2)|M~Date~@d6-@90D(20)|M~Net Amount~R(4)@n-25.4@"
        "56R(2)|M~Tax Exc Rate~L@n-14@");
    ASSERT_TRUE(f);
    // The loop below indexes four columns, so a different count has to stop the test here.
    ASSERT_EQ(f->columns.size(), 4u);

    struct Expect {
        int width;
        char align;
        int indent;
        const char* header;
        char header_align;
        int header_indent;
        const char* picture;
    };
    // Without an alignment of its own, a header takes both alignment and indent from its column: L
    // and 2 for "Invoice No". Once an alignment is given, nothing is inherited, so the L of "Tax
    // Exc Rate" has indent 0 although its column has 2. The picture keeps its leading "@" but not
    // the closing one.
    const Expect expected[] = {
        {65, 'L', 2, "Invoice No", 'L', 2, "@s15"},
        {46, 'L', 2, "Date", 'L', 2, "@d6-"},
        {90, 'D', 20, "Net Amount", 'R', 4, "@n-25.4"},
        {56, 'R', 2, "Tax Exc Rate", 'L', 0, "@n-14"},
    };
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const ListColumn& c = f->columns[i];
        EXPECT_EQ(c.width, expected[i].width);
        EXPECT_EQ(c.align, expected[i].align);
        EXPECT_EQ(c.indent, expected[i].indent);
        EXPECT_EQ(c.header, expected[i].header);
        EXPECT_EQ(c.header_align, expected[i].header_align);
        EXPECT_EQ(c.header_indent, expected[i].header_indent);
        EXPECT_EQ(c.picture, expected[i].picture);
        // From here on the four columns agree: "|" sets the right border and M makes the column
        // resizable, and each has both.
        EXPECT_TRUE(c.right_border);
        EXPECT_TRUE(c.resizable);
        EXPECT_FALSE(c.fixed);
        EXPECT_FALSE(c.icon);
        // -1 marks a column that stands outside any group.
        EXPECT_EQ(c.group, -1);
    }
    // The search ignores case and returns the column's index from 0, but it compares the whole
    // header: "Amount" does not find "Net Amount".
    EXPECT_EQ(f->find_column("net amount"), 2);
    EXPECT_EQ(f->find_column("Amount"), -1);
}

TEST(ListFormatColumns, IconAndFixedColumnsAndColumnsWithoutIndent) {
    auto f = ListFormat::parse("12L(10)|FI~B~L(2)@n3@117L(2)|F~ID~@s80@100L|M~Description~@s25@");
    ASSERT_TRUE(f);
    const ListColumn& icon = f->columns[0];
    EXPECT_TRUE(icon.fixed);
    EXPECT_TRUE(icon.icon);
    // Resizing comes only from M; being fixed does not imply it.
    EXPECT_FALSE(icon.resizable);
    EXPECT_EQ(icon.indent, 10);
    // The header's own L(2) wins over the column's indent of 10.
    EXPECT_EQ(icon.header_align, 'L');
    EXPECT_EQ(icon.header_indent, 2);
    EXPECT_TRUE(f->columns[1].fixed);
    EXPECT_FALSE(f->columns[1].icon);
    // An indent that is not given reads as 0.
    EXPECT_EQ(f->columns[2].indent, 0);
    EXPECT_TRUE(f->columns[2].right_border);
}

TEST(ListFormatColumns, LessCommonModifiersRoundTrip) {
    // Packs the rarer modifiers into one column. Some carry a value: T(R), Z(3) and #4#. The
    // second column has neither modifiers nor header text.
    const char* text = "30L(2)_/JT(R)*YZ(3)?P#4#~Tree~C(1)@s20@20C~~@n3@";
    auto f = ListFormat::parse(text);
    ASSERT_TRUE(f);
    const ListColumn& c = f->columns[0];
    // All the flags are tested in one condition, so a failure shows that some flag is missing but
    // not which one.
    EXPECT_TRUE(c.underline && c.last_on_line && c.transparent_icon && c.tree && c.colored && c.styled &&
                c.locator && c.tip);
    // The format has no "|" anywhere, so the border must stay off.
    EXPECT_FALSE(c.right_border);
    // These three are the values from T(R), Z(3) and #4#.
    EXPECT_EQ(c.tree_flags, "R");
    EXPECT_EQ(c.column_style, 3);
    EXPECT_EQ(c.field, 4);
    EXPECT_EQ(c.header_align, 'C');
    EXPECT_EQ(c.header_indent, 1);
    // "~~" is a header that is present but empty, which is accepted.
    EXPECT_EQ(f->columns[1].header, "");
    // Compares the written form with itself after a second parse, not with the text above.
    // Modifiers may therefore be written in another order, as long as the result is stable.
    EXPECT_EQ(ListFormat::parse(f->to_string())->to_string(), f->to_string());
}

TEST(ListFormatGroups, ColumnsUnderAGroupHeader) {
    // A group's modifiers and header follow its closing bracket, so they are known only once all
    // its columns have been read. The first group has "|M" and a plain header, the second only a
    // header with its own L(2).
    const char* text =
        "60L(2)|M~Invoice No~@s15@[80R(2)|M~Schedule Amount~@n-25.2@80R(2)|M~Paid~@n-25.2@"
        "80R(2)|M~Discrepancy~@n-25.2@]|M~Amount to Pay~[80R(2)|M~Principal~@n-25.2@]~Principal~L(2)";
    std::string error;
    auto f = ListFormat::parse(text, &error);
    ASSERT_TRUE(f) << error;
    // Columns stay in one flat list across the groups: one before the first group, three inside it
    // and one in the second.
    ASSERT_EQ(f->columns.size(), 5u);
    ASSERT_EQ(f->groups.size(), 2u);
    EXPECT_EQ(f->columns[0].group, -1);
    // A column holds the index of its group, and the group holds its first column and a count.
    // Both directions must agree: columns 1 to 3 point to group 0, which has first 1 and count 3.
    EXPECT_EQ(f->columns[1].group, 0);
    EXPECT_EQ(f->columns[3].group, 0);
    EXPECT_EQ(f->columns[4].group, 1);
    EXPECT_EQ(f->groups[0].first, 1);
    EXPECT_EQ(f->groups[0].count, 3);
    EXPECT_EQ(f->groups[0].header, "Amount to Pay");
    EXPECT_TRUE(f->groups[0].right_border && f->groups[0].resizable);
    // Group headers take an alignment and indent in the same way as column headers.
    EXPECT_EQ(f->groups[1].header_align, 'L');
    EXPECT_EQ(f->groups[1].header_indent, 2);
    EXPECT_EQ(f->to_string(), text);
}

TEST(ListFormatChanges, ChangedWidthHeaderAndPictureAreWrittenBack) {
    auto f = ListFormat::parse("65L(2)|M~Other Ref.~@s25@90D(20)|M~Net Amount~R(4)@n-25.4@");
    ASSERT_TRUE(f);
    // Width 0 hides a column without removing it, so the indexes of the columns after it do not
    // shift and its other details stay in the written text.
    f->columns[0].width = 0;  // hidden
    f->columns[1].header = "Amount";
    f->columns[1].picture = "@n-25.2";
    // Only the changed parts differ. The R(4) of the second header stays although its text was
    // replaced.
    EXPECT_EQ(f->to_string(), "0L(2)|M~Other Ref.~@s25@90D(20)|M~Amount~R(4)@n-25.2@");
    auto again = ListFormat::parse(f->to_string());
    ASSERT_TRUE(again);
    // hidden() follows from the width, so the state survives being written and parsed again.
    EXPECT_TRUE(again->columns[0].hidden());
    EXPECT_EQ(again->columns[1].picture, "@n-25.2");

    // A header alignment changed at run time is written even though none was given.
    f->columns[0].header_align = 'C';
    // The header had inherited L and 2 from its column. With C it no longer matches the column, so
    // the alignment has to be written out, and the inherited indent goes with it as C(2). The
    // first 24 characters end just after that part, at the "@" of the picture.
    EXPECT_EQ(f->to_string().substr(0, 24), "0L(2)|M~Other Ref.~C(2)@");
}

TEST(ListFormatErrors, MalformedFormatsAreRejectedWithAPosition) {
    struct Case {
        // Only a telling part of each message is compared, so the wording around it can change
        // without breaking the test.
        const char* text;
        const char* message_part;
    };
    // Some errors show up later than the mistake. Without its closing "~", the header "Entity ID"
    // swallows the picture, and the missing "~" is what gets reported. After a complete column the
    // parser expects another one, so "junk" fails for want of a width. 99999999999 does not fit an
    // int and must be refused rather than wrapped.
    const Case cases[] = {
        {"L(2)|M~ID~@s10@", "width"},
        {"40X(2)|M~ID~@s10@", "L, R, C or D"},
        {"40L(2|M~ID~@s10@", ")"},
        {"40L(x)|M~ID~@s10@", "number"},
        {"40L(2)|M~Entity ID@s10@", "closing \"~\""},
        {"40L(2)|M~Entity ID~@s10", "closing \"@\""},
        {"40L(2)|M~Entity ID~@@", "empty picture"},
        {"40L(2)|M~ID~@s10@junk", "width"},
        {"[40L~A~@s10@", "without \"]\""},
        {"40L~A~@s10@]", "without \"[\""},
        {"[[40L~A~@s10@]]", "nest"},
        {"[]~Group~", "empty column group"},
        {"40LZ~A~@s10@", "after Z"},
        {"40L#3~A~@s10@", "closing \"#\""},
        {"99999999999L~A~@s10@", "number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Declared inside the loop, so each case starts with an empty message and must fill it
        // itself.
        std::string error;
        EXPECT_FALSE(ListFormat::parse(c.text, &error));
        EXPECT_NE(error.find(c.message_part), std::string::npos) << error;
        // Every message also has to say where in the format the problem is.
        EXPECT_NE(error.find("position"), std::string::npos) << error;
    }
}

TEST(ListFormatErrors, EmptyFormatHasNoColumns) {
    // An empty format is valid and is not an error: it parses to no columns and writes back as an
    // empty text.
    auto f = ListFormat::parse("");
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->columns.empty());
    EXPECT_EQ(f->to_string(), "");
}

}  // namespace
