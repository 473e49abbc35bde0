/*
 * Checks two rules for formula columns through plain function calls, with no window or database.
 * One turns a formula into an expression that can be evaluated on trial, by putting a number in
 * place of each column reference; the other tells whether a column name is already taken.
 */
#include "print/internal/FormulaRules.h"

#include <gtest/gtest.h>

TEST(FormulaRules, TestExpressionReplacesEveryReference) {
    struct Case {
        const char* formula;
        std::optional<QString> expected;
    };
    // A reference in brackets, even an empty one, becomes a space and a 5. An opening bracket
    // without its partner gives no result, a lone closing one stays as text, and an empty formula
    // gives an empty result, not a refusal.
    const Case cases[] = {
        {"[单价]*2", QStringLiteral(" 5*2")},
        {"[a]+[A]*[b]", QStringLiteral(" 5+ 5* 5")}, // letter case ignored
        {"[第一列]*12(52+13)/(14-3)-[第三列]", QStringLiteral(" 5*12(52+13)/(14-3)- 5")},
        {"12+3", QStringLiteral("12+3")},
        {"[]+1", QStringLiteral(" 5+1")},
        {"", QString()},
        {"[单价*2", std::nullopt},
        {"[a]+[b", std::nullopt},
        {"a]+1", QStringLiteral("a]+1")},
    };
    for (const Case& c : cases) {
        const std::optional<QString> got = makeTestExpression(QString::fromUtf8(c.formula));
        EXPECT_EQ(got.has_value(), c.expected.has_value()) << c.formula;
        if (got && c.expected) {
            EXPECT_EQ(*got, *c.expected) << c.formula;
        }
    }
}

TEST(FormulaRules, LongFormulaWithManyReferences) {
    QString formula = QStringLiteral("[x]");
    // Each round adds four characters to the initial three, so the loop stops at 2003 characters
    // with 501 references.
    while (formula.size() < 2000)
        formula += QStringLiteral("+[x]");
    const std::optional<QString> got = makeTestExpression(formula);
    ASSERT_TRUE(got);
    EXPECT_FALSE(got->contains(u'['));
    EXPECT_EQ(got->count(QStringLiteral(" 5")), formula.count(u'['));
}

TEST(FormulaRules, NameExistsAmongTitlesAndFormulaNames) {
    const QStringList titles{QStringLiteral("标题"), QStringLiteral("Price")};
    const QStringList formulas{QStringLiteral("金额")};
    EXPECT_TRUE(columnNameExists(QStringLiteral("标题"), titles, formulas));
    EXPECT_TRUE(columnNameExists(QStringLiteral("金额"), titles, formulas));
    EXPECT_FALSE(columnNameExists(QStringLiteral("price"), titles, formulas)); // exact comparison
    EXPECT_FALSE(columnNameExists(QStringLiteral("合计"), titles, formulas));
}
