/*
 * Checks the functions that treat a flat QStringList as pairs, each name directly followed by its
 * formula. Rows are counted from 1 when a name or formula is read, but from 0 when a pair is
 * removed, so a row number cannot be passed from one to the other unchanged. The list itself is
 * the only state, and each test builds its own.
 */
#include "print/FormulaColumnList.h"

#include <gtest/gtest.h>

namespace {

QStringList threeColumns() {
    QStringList list;
    FormulaColumnList::append(list, QStringLiteral("金额"), QStringLiteral("[单价]*[数量]"));
    FormulaColumnList::append(list, QStringLiteral("税"), QStringLiteral("[金额]*0.17"));
    FormulaColumnList::append(list, QStringLiteral("合计"), QStringLiteral("[金额]+[税]"));
    return list;
}

} // namespace

TEST(FormulaColumnList, PairsAreCountedFromOneInCreationOrder) {
    const QStringList list = threeColumns();
    EXPECT_EQ(FormulaColumnList::count(list), 3);
    EXPECT_EQ(FormulaColumnList::name(list, 1), QStringLiteral("金额"));
    EXPECT_EQ(FormulaColumnList::formula(list, 1), QStringLiteral("[单价]*[数量]"));
    EXPECT_EQ(FormulaColumnList::name(list, 3), QStringLiteral("合计"));
    EXPECT_EQ(FormulaColumnList::formula(list, 3), QStringLiteral("[金额]+[税]"));
    for (int outside : {0, -1, 4})
        EXPECT_TRUE(FormulaColumnList::name(list, outside).isEmpty()) << outside;
    // A name left without its formula is no column.
    EXPECT_EQ(FormulaColumnList::count(QStringList{QStringLiteral("半")}), 0);
}

TEST(FormulaColumnList, ReplaceChangesTheFirstPairOfThatNameOnly) {
    QStringList list = threeColumns();
    // append accepts a name that is already there. With four pairs, replace has two candidates and
    // must change row 2 while row 4 keeps the old name.
    FormulaColumnList::append(list, QStringLiteral("税"), QStringLiteral("1"));
    ASSERT_TRUE(FormulaColumnList::replace(list, QStringLiteral("税"), QStringLiteral("增值税"),
                                           QStringLiteral("[金额]*0.13")));
    EXPECT_EQ(FormulaColumnList::name(list, 2), QStringLiteral("增值税"));
    EXPECT_EQ(FormulaColumnList::formula(list, 2), QStringLiteral("[金额]*0.13"));
    EXPECT_EQ(FormulaColumnList::name(list, 4), QStringLiteral("税"));
    EXPECT_FALSE(
        FormulaColumnList::replace(list, QStringLiteral("无"), QStringLiteral("x"), QStringLiteral("1")));
    // Four pairs make eight strings: neither the successful replace nor the one that found no
    // match changed the length.
    EXPECT_EQ(list.size(), 8);
}

TEST(FormulaColumnList, RemoveTakesOutNameAndFormulaOfTheRow) {
    QStringList list = threeColumns();
    ASSERT_TRUE(FormulaColumnList::removeAt(list, 1));
    EXPECT_EQ(list, (QStringList{QStringLiteral("金额"), QStringLiteral("[单价]*[数量]"),
                                 QStringLiteral("合计"), QStringLiteral("[金额]+[税]")}));
    // Two pairs are left, so the valid indexes are 0 and 1; index 2 is just past the end, and a
    // refused removal leaves the list as it was.
    EXPECT_FALSE(FormulaColumnList::removeAt(list, 2));
    EXPECT_FALSE(FormulaColumnList::removeAt(list, -1));
    EXPECT_EQ(FormulaColumnList::count(list), 2);
}
