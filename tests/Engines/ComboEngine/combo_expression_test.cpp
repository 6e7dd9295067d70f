// The expression checker's fault codes with positions in characters, and
// the evaluation order of and and or.

#include "Expression.h"
#include "EngineTestSupport.h"

#include <gtest/gtest.h>

using namespace combo;
using enginetest::gbk;
using MYCOMBOENGINEAPI::CompCondExpressionErrorField;

namespace {

// Position and length count characters, not bytes, and are -1 where there is no place to mark: for
// a valid text and for the empty one.
struct Case
{
    const char *text;   // UTF-8, as shown in the editor
    int conditions;
    char type;          // 0 when valid
    int position;
    int length;
};

TEST(ComboExpression, FaultsAreReportedFirstLeftToRightInCharacters)
{
    // In GBK 且 takes two bytes, so in 1且a the fault sits at byte 3 but is reported as character 2.
    // A fault between two neighbours, such as the inner brackets of (1)(2), marks both with length
    // 2.
    const Case cases[] = {
        {"1且2", 2, 0, -1, -1},
        {"(1或2)且3", 3, 0, -1, -1},
        {"1,(2.3)", 3, 0, -1, -1},          // the stored form checks too
        {"12", 12, 0, -1, -1},
        {"", 2, '9', -1, -1},
        {"1且a", 2, '1', 2, 1},
        {"1 且2", 2, '1', 1, 1},
        {"1，2", 2, '1', 1, 1},             // full-width comma is the editor's to convert
        {"1且3", 2, '2', 2, 1},
        {"12", 3, '2', 0, 2},
        {"01", 3, '2', 0, 2},
        {"(1且2", 2, '3', 0, 1},
        {"((1)", 1, '3', 0, 1},
        {"1且2)", 2, '4', 3, 1},
        {")1", 1, '4', 0, 1},
        {"1且()", 2, '5', 2, 2},
        {"1(2)", 2, '6', 0, 2},
        {"(1)2", 2, '6', 2, 2},
        {"(1)(2)", 2, '6', 2, 2},
        {"且1", 1, '7', 0, 1},
        {"(或1)", 1, '7', 1, 1},
        {"1且或2", 2, '7', 2, 1},
        {"1且", 1, '8', 1, 1},
        {"(1且)", 1, '8', 2, 1},
        {"1且2)且(", 2, '4', 3, 1},         // the first fault wins
    };
    for (const Case &c : cases) {
        CompCondExpressionErrorField error;
        const bool ok = checkExpression(gbk(c.text), conditionNumbers(c.conditions), &error);
        EXPECT_EQ(ok, c.type == 0) << c.text;
        EXPECT_EQ(error.errorType, c.type) << c.text;
        EXPECT_EQ(error.position, c.position) << c.text;
        EXPECT_EQ(error.length, c.length) << c.text;
    }
}

TEST(ComboExpression, AndBindsCloserThanOr)
{
    auto eval = [](const char *text, std::vector<bool> results) {
        // The number of results is also the number of conditions the expression may name.
        auto e = Expression::parse(gbk(text), int(results.size()));
        EXPECT_TRUE(e) << text;
        return e && e->evaluate(results);
    };
    // Reads as 1或(2且3). Taken from left to right, as (1或2)且3, it would be false for these results.
    EXPECT_TRUE(eval("1或2且3", {true, false, false}));
    EXPECT_FALSE(eval("1或2且3", {false, true, false}));
    EXPECT_FALSE(eval("(1或2)且3", {true, false, false}));
    EXPECT_TRUE(eval("(1或2)且3", {false, true, true}));
    // In the stored form the comma is and, the full stop is or: 1且(2或3).
    EXPECT_TRUE(eval("1,(2.3)", {true, false, true}));
    EXPECT_FALSE(eval("1,(2.3)", {false, true, true}));
    // An unclosed bracket and a number beyond the condition count both give null instead of an
    // expression.
    EXPECT_EQ(Expression::parse("1,(2", 2), nullptr);
    EXPECT_EQ(Expression::parse("3", 2), nullptr);
    // Condition 2 appears twice in the text but is listed once, and the numbers come in ascending
    // order.
    EXPECT_EQ(Expression::parse(gbk("2且1或2"), 2)->conditions(), (std::vector<int>{1, 2}));
}

} // namespace
