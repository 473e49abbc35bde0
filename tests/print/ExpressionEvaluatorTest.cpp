/*
 * Passes expression texts to the evaluator and compares the text that comes back. Accepted
 * arithmetic yields the result as decimal text, and refused input yields an empty string, so
 * emptiness is how a failure shows. The last test covers deep nesting, an unbalanced nest and an
 * overlong text.
 */
#include "print/ExpressionEvaluator.h"

#include <gtest/gtest.h>

TEST(ExpressionEvaluator, ArithmeticOfDecimalNumbers) {
    ExpressionEvaluator evaluator;
    struct Case {
        const char* expression;
        const char* expected;
    };
    // Results show plain double arithmetic, rounding included. The long row works out as
    // 5*12*65/11 = 354.54..., less 5, and its blanks before each 5 must be skipped.
    const Case cases[] = {
        {"1+2*3", "7"},
        {"(1+2)*3", "9"},
        {" 5*2", "10"},
        {"-3+1", "-2"},
        {"3--2", "5"},
        {"7/2", "3.5"},
        {"0.1+0.2", "0.30000000000000004"},
        {"-(2-5)", "3"},
        {" 5*12*(52+13)/(14-3)- 5", "349.54545454545456"},
        {"1.5", "1.5"},
        {"0*-1", "0"},
        {"10*-1.5", "-15"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(evaluator.evaluateExpression(QString::fromLatin1(c.expression)),
                  QString::fromLatin1(c.expected))
            << c.expression;
}

TEST(ExpressionEvaluator, AnythingElseIsTheEmptyText) {
    ExpressionEvaluator evaluator;
    // Besides syntax errors this holds an implied multiplication, 5(2+3), exponent notation, and a
    // product too large for a double, 1e308*10.
    const char* const refused[] = {
        "",       "   ", "1/0",  "5/(5-5)", "0/0",    "[金额]*2", "[",   "abc",
        "sin(1)", "_pi", "2^3",  "1<2",     "1?2:3",  "1e3",      "1,5", "(1+2",
        "1+",     "1 2", "1..2", "a=1",     "5(2+3)", "1e308*10", "3%2", "一",
    };
    for (const char* expression : refused)
        EXPECT_EQ(evaluator.evaluateExpression(QString::fromUtf8(expression)), QString()) << expression;
    // The evaluator keeps working after a refusal.
    EXPECT_EQ(evaluator.evaluateExpression(QStringLiteral("2*3")), QStringLiteral("6"));
}

TEST(ExpressionEvaluator, DeepNestingAndLongTextsAreBounded) {
    ExpressionEvaluator evaluator;
    const QString nested = QString(200, '(') + QStringLiteral("1+1") + QString(200, ')');
    EXPECT_EQ(evaluator.evaluateExpression(nested), QStringLiteral("2"));
    EXPECT_EQ(evaluator.evaluateExpression(QString(200, '(') + QStringLiteral("1")), QString());
    EXPECT_EQ(evaluator.evaluateExpression(QString(200000, '1')), QString()); // too long to take
}
