/*
 * Checks the rules a print preview must pass before it opens, and the number reading for typed
 * text. The preview check takes the whole input at once and returns the first problem found, with
 * its message, icon, caption, settings page and box to focus, plus whether the settings are to be
 * saved. Most tests start from an input that passes and spoil one field; one starts with several
 * faults and mends them in turn to pin down the order of the checks.
 */
#include "print/internal/PreviewChecks.h"
#include "print/TextNumber.h"

#include <gtest/gtest.h>

namespace {

// The least these tests fill in for a check without a problem: decimals within range and one
// column to print. A new check in checkPreview may need a matching value here.
PreviewInput passing() {
    PreviewInput input;
    input.statisticsDecimals = QStringLiteral("2");
    input.formulaDecimals = QStringLiteral("2");
    input.columns = {0};
    return input;
}

} // namespace

TEST(TextNumber, LeadingNumberOrZero) {
    struct Case {
        const char* text;
        double number;
        int truncated;
    };
    // Reading skips leading blanks, stops at the first character that does not fit, and gives 0
    // when no number was found. The typographic minus counts as a minus. Truncation goes toward
    // zero, so -2.5 becomes -2, and a value too large for an int ends at 2147483647.
    const Case cases[] = {
        {"2.5", 2.5, 2},   {"-2.5", -2.5, -2}, {"−4", -4, -4},
        {"", 0, 0},        {"abc", 0, 0},      {"3", 3, 3},
        {"-3", -3, -3},    {" 12行", 12, 12},  {".5", 0.5, 0},
        {"-", 0, 0},       {"+7", 7, 7},       {"99999999999999", 99999999999999.0, 2147483647},
        {"1.2.3", 1.2, 1},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(readNumber(QString::fromUtf8(c.text)), c.number) << c.text;
        EXPECT_EQ(readTruncatedNumber(QString::fromUtf8(c.text)), c.truncated) << c.text;
    }
}

TEST(PreviewChecks, DecimalsOfBothBoxes) {
    struct Case {
        const char* text;
        bool passes;
    };
    // The limit applies to the truncated number: 2.5 counts as 2 and passes. Empty text and "abc"
    // read as 0, so they pass as well.
    const Case cases[] = {{"2.5", true}, {"−4", false}, {"-4", false},  {"", true},  {"abc", true},
                          {"3", true},   {"-3", true},  {"3.5", false}, {"4", false}};
    for (const Case& c : cases) {
        // Only one box is spoiled at a time while the other keeps its "2", so the problem reported
        // must come from the box under test.
        PreviewInput statistics = passing();
        statistics.statisticsDecimals = QString::fromUtf8(c.text);
        const PreviewVerdict s = checkPreview(statistics);
        EXPECT_EQ(!s.problem, c.passes) << c.text;
        if (!c.passes) {
            // The comparison covers message, icon, caption, page and focus together. The two boxes
            // share their range but sit on different pages, 2 here and 1 for the formula columns.
            EXPECT_EQ(*s.problem, (PreviewProblem{QStringLiteral("统计行保留位数的设置范围为-3到3之间！"),
                                                  PreviewProblem::Information, QStringLiteral("提示"), 2,
                                                  QStringLiteral("统计行保留位数")}));
            EXPECT_FALSE(s.saveSettings);
        }
        PreviewInput formula = passing();
        formula.formulaDecimals = QString::fromUtf8(c.text);
        const PreviewVerdict f = checkPreview(formula);
        EXPECT_EQ(!f.problem, c.passes) << c.text;
        if (!c.passes) {
            EXPECT_EQ(*f.problem, (PreviewProblem{QStringLiteral("新增列保留位数的设置范围为-3到3之间！"),
                                                  PreviewProblem::Information, QStringLiteral("提示"), 1,
                                                  QStringLiteral("新增列保留位数")}));
            EXPECT_FALSE(f.saveSettings);
        }
    }
}

TEST(PreviewChecks, OrderOfChecksAndWhereTheyLead) {
    PreviewInput everythingWrong;
    everythingWrong.statisticsDecimals = QStringLiteral("9");
    everythingWrong.formulaDecimals = QStringLiteral("9");
    everythingWrong.header = QStringLiteral("a|b|c|d|e");
    everythingWrong.footer = QStringLiteral("a|b|c|d|e");
    everythingWrong.statisticsTotals = true;
    struct Step {
        const char* message;
        int page;
        const char* focus;
        bool saved;
    };
    // The last two steps differ from the rest: the typed settings are in order and get saved,
    // although the missing columns still stop the preview. They name a page but no box to focus.
    const Step steps[] = {
        {"统计行保留位数的设置范围为-3到3之间！", 2, "统计行保留位数", false},
        {"新增列保留位数的设置范围为-3到3之间！", 1, "新增列保留位数", false},
        {"页眉中设置的“|”不能多于3个！", 0, "页眉", false},
        {"页脚中设置的“|”不能多于3个！", 0, "页脚", false},
        {"没有选择要进行打印的列！", 1, "", true},
        {"没有选择要进行统计的列！", 2, "", true},
    };
    // Mend one fault after the other: each time the next check speaks.
    PreviewInput input = everythingWrong;
    // Each round expects the fault at this index and then mends it, so a check moved out of order
    // fails here. The sixth fault is mended after the loop.
    for (int at = 0; at < 6; ++at) {
        const PreviewVerdict verdict = checkPreview(input);
        ASSERT_TRUE(verdict.problem) << at;
        EXPECT_EQ(verdict.problem->message, QString::fromUtf8(steps[at].message));
        EXPECT_EQ(verdict.problem->page, steps[at].page);
        EXPECT_EQ(verdict.problem->focus, QString::fromUtf8(steps[at].focus));
        EXPECT_EQ(verdict.saveSettings, steps[at].saved) << at;
        const bool errorIcon = at >= 4;
        EXPECT_EQ(verdict.problem->icon, errorIcon ? PreviewProblem::Error : PreviewProblem::Information);
        EXPECT_EQ(verdict.problem->caption, errorIcon ? QStringLiteral("错误") : QStringLiteral("提示"));
        switch (at) {
        case 0:
            // An empty box is a valid correction, because it reads as 0.
            input.statisticsDecimals.clear();
            break;
        case 1:
            // The lower bound itself is allowed.
            input.formulaDecimals = QStringLiteral("-3");
            break;
        case 2:
            // Four parts need three separators, the most allowed; the five parts before had four.
            input.header = QStringLiteral("a|b|c|d");
            break;
        case 3:
            // Separators alone are accepted: their number is limited, not the text between them.
            input.footer = QStringLiteral("|||");
            break;
        case 4:
            input.columns = {2, 0};
            break;
        }
    }
    // Totals were switched on from the start, so the statistics check is satisfied only once a
    // column is named.
    input.statisticsColumns = {QStringLiteral("金额")};
    const PreviewVerdict passed = checkPreview(input);
    EXPECT_FALSE(passed.problem);
    EXPECT_TRUE(passed.saveSettings);
}

TEST(PreviewChecks, HeaderParts) {
    // Empty text gives no parts at all, not one empty part. Otherwise empty parts are kept, also
    // after a final separator, so three separators give four parts and each text keeps its place.
    EXPECT_EQ(splitParts(QString()), QStringList());
    EXPECT_EQ(splitParts(QStringLiteral("单位")), (QStringList{"单位"}));
    EXPECT_EQ(splitParts(QStringLiteral("a||b|")), (QStringList{"a", "", "b", ""}));
}

// 字体大小 and 每页行数 are refused outside their bounds, before the settings are
// saved, with the page and the box to correct; empty means the list's size and
// automatic paging. The font size's bound is what one row fits on the paper:
// A4 upright with a 16 pt title, 748; 97 x 151 mm lying, 123.
TEST(PreviewChecks, FontSizeAndRowsPerPageWithinTheirBounds) {
    struct Case {
        const char* fontSize;
        const char* rowsPerPage;
        const char* focus; // "" when the input passes
        int paper = 0;
        int orientation = 0;
    };
    // The bounds are tested from both sides: 748 passes and 749 fails on the default paper, 123
    // and 124 on paper 8 lying. Zero is accepted for the rows per page but refused as a font size,
    // and text that is no number is refused there too.
    const Case cases[] = {
        {"", "", ""},
        {"1", "0", ""},
        {"200", "10000", ""},
        {"30", "10", ""},
        {"748", "", ""},
        {"0", "", "字体大小"},
        {"-5", "", "字体大小"},
        {"abc", "", "字体大小"},
        {"749", "", "字体大小"},
        {"123", "", "", 8, 1},
        {"124", "", "字体大小", 8, 1},
        {"1431655766", "", "字体大小"},
        {"", "-1", "行数"},
        {"", "10001", "行数"},
        {"", "2147483647", "行数"},
    };
    for (const Case& c : cases) {
        PreviewInput input = passing();
        input.fontSize = QString::fromUtf8(c.fontSize);
        input.rowsPerPage = QString::fromUtf8(c.rowsPerPage);
        input.paper = c.paper;
        input.orientation = c.orientation;
        const PreviewVerdict verdict = checkPreview(input);
        const QString focus = QString::fromUtf8(c.focus);
        // An empty focus in the table marks an input that must pass.
        EXPECT_EQ(verdict.problem.has_value(), !focus.isEmpty()) << c.fontSize << "/" << c.rowsPerPage;
        if (!verdict.problem)
            continue;
        EXPECT_FALSE(verdict.saveSettings);
        EXPECT_EQ(verdict.problem->focus, focus);
        EXPECT_EQ(verdict.problem->page, 0);
        EXPECT_EQ(verdict.problem->caption, QStringLiteral("提示"));
        if (focus == QStringLiteral("字体大小")) {
            // The message names the limit of the chosen paper, so the number in it has to change
            // with the paper.
            EXPECT_EQ(verdict.problem->message,
                      QStringLiteral("字体大小的设置范围为1到%1之间！").arg(c.paper == 8 ? 123 : 748));
        }
    }
}
