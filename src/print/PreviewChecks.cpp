/*
 * Checks the print choices before a preview and works out the largest body font a paper can hold.
 * checkPreview stops at the first problem it meets; its verdict says separately whether the
 * settings may be stored, so a caller can store them and still refuse the preview.
 */
#include "print/internal/PreviewChecks.h"

#include "print/TextNumber.h"
#include "report/ReportTable.h"

#include <algorithm>

namespace {

constexpr int maxBars = 3;

PreviewProblem information(const QString& message, int page, const QString& focus) {
    return {.message = message,
            .icon = PreviewProblem::Information,
            .caption = QStringLiteral("提示"),
            .page = page,
            .focus = focus};
}

PreviewProblem error(const QString& message, int page) {
    return {.message = message,
            .icon = PreviewProblem::Error,
            .caption = QStringLiteral("错误"),
            .page = page,
            .focus = QString()};
}

} // namespace

// Splitting an empty text would yield one empty part, so it is answered with none. Inner gaps are
// kept: "a||b" gives three parts, the middle one empty.
QStringList splitParts(const QString& text) {
    if (text.isEmpty())
        return {};
    return text.split(u'|');
}

// Both bounds are included, and the value need not be whole.
bool decimalsInRange(const QString& text) {
    const double value = readNumber(text);
    return value >= -3 && value <= 3;
}

PreviewVerdict checkPreview(const PreviewInput& input) {
    if (!decimalsInRange(input.statisticsDecimals))
        return {.saveSettings = false,
                .problem = information(QStringLiteral("统计行保留位数的设置范围为-3到3之间！"), 2,
                                       QStringLiteral("统计行保留位数"))};
    if (!decimalsInRange(input.formulaDecimals))
        return {.saveSettings = false,
                .problem = information(QStringLiteral("新增列保留位数的设置范围为-3到3之间！"), 1,
                                       QStringLiteral("新增列保留位数"))};
    // Three bars separate at most four parts.
    if (input.header.count(u'|') > maxBars)
        return {.saveSettings = false,
                .problem =
                    information(QStringLiteral("页眉中设置的“|”不能多于3个！"), 0, QStringLiteral("页眉"))};
    if (input.footer.count(u'|') > maxBars)
        return {.saveSettings = false,
                .problem =
                    information(QStringLiteral("页脚中设置的“|”不能多于3个！"), 0, QStringLiteral("页脚"))};
    const int largest = maxFontSize(input.paper, input.orientation, input.titleFontSize);
    if (!input.fontSize.isEmpty() &&
        (readNumber(input.fontSize) < minFontSize || readNumber(input.fontSize) > largest))
        return {.saveSettings = false,
                .problem = information(QStringLiteral("字体大小的设置范围为1到%1之间！").arg(largest), 0,
                                       QStringLiteral("字体大小"))};
    if (!input.rowsPerPage.isEmpty() &&
        (readNumber(input.rowsPerPage) < 0 || readNumber(input.rowsPerPage) > maxRowsPerPage))
        return {.saveSettings = false,
                .problem = information(QStringLiteral("每页行数的设置范围为0到10000之间！"), 0,
                                       QStringLiteral("行数"))};
    // The values are within range from here on, so they are stored although there is nothing to
    // print yet.
    if (input.columns.isEmpty())
        return {.saveSettings = true, .problem = error(QStringLiteral("没有选择要进行打印的列！"), 1)};
    if (input.statisticsTotals && input.statisticsColumns.isEmpty())
        return {.saveSettings = true, .problem = error(QStringLiteral("没有选择要进行统计的列！"), 2)};
    return {.saveSettings = true, .problem = std::nullopt};
}

// Finds the largest size at which one heading row and one data row fit under the title and header
// row. The first guess is one too high at most places because each height is cut to a whole
// number: a room of 100 starts at 32 (54 + 48 = 102) and drops to 31 (52 + 46 = 98), while a room
// of 21 keeps its guess of 7 (11 + 10). Without enough room the result is still minFontSize.
int maxFontSize(int paper, int orientation, double titleFontSize) {
    const int pageHeight = ReportTable::pageHeightOf(paper, orientation);
    // Heights as the build gives them: title 3 x its size, the header row the
    // template's, headings 1.7 x and data rows 1.5 x the body size.
    const int fixedRows = 3 * int(std::max(0.0, titleFontSize)) + ReportTable::defaultRowHeight;
    const int room = pageHeight - 2 * reportPageMargin - fixedRows;
    int size = std::max(minFontSize, int(room / 3.2) + 1);
    while (size > minFontSize && int(1.7 * size) + int(1.5 * size) > room)
        --size;
    return size;
}
