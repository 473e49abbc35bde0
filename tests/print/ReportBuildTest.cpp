// Reports built from a real report list view, through the real progress window,
// message boxes and preview window, and written to PDF; the PDF's text is read
// back page by page with pdftotext.
#include "print/ReportBuilder.h"
#include "print/ReportLists.h"
#include "print/ReportProgressWindow.h"
#include "report/ReportPreviewWindow.h"
#include "report/ReportRenderer.h"
#include "report/ReportTable.h"
#include "widgets/ReportListView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <iostream>

namespace {

// What a message box said, and the button the test pressed.
struct Answered {
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// Answers every message box that comes up while it lives, with the given button.
class MessageBoxAnswerer {
public:
    // A modal box blocks the code that opened it, so the answer has to come from the box's own
    // event loop: a 10 ms timer looks for the active box and presses the button there. Create it
    // before buildReport and let it go out of scope before making another, or two of them answer
    // the same boxes.
    explicit MessageBoxAnswerer(QMessageBox::StandardButton button) : button_(button) {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // A hidden box has been answered already or is not up yet; answering it would record
            // it twice or too early.
            if (!box || box->isHidden())
                return;
            // Recorded before the click, because the click ends the box and its owner may destroy
            // it at once.
            answered.push_back({box->windowTitle(), box->text(), box->icon()});
            // A box without the wanted button is dismissed, so that a test with a wrong
            // expectation fails instead of hanging.
            if (QAbstractButton* button = box->button(button_))
                button->click();
            else
                box->reject();
        });
        timer_.start();
    }
    // In the order the boxes came up. The tests check the size before they index into it.
    std::vector<Answered> answered;

private:
    QMessageBox::StandardButton button_;
    QTimer timer_;
};

// Makes a list of four columns that the caller owns. Row r holds r in its name, its quantity and
// its content, so a printed cell tells which row it came from. The day is r % 28 + 1, which stays
// within 1 to 28: row 27 gives 28, row 28 gives 1 again.
ReportListView* makeList(int rows, bool checkBoxes = false) {
    auto* list = new ReportListView;
    list->addColumn(QStringLiteral("日程名称"), 160);
    list->addColumn(QStringLiteral("日期"), 100);
    list->addColumn(QStringLiteral("数量"), 60, ReportListView::AlignRightCode);
    list->addColumn(QStringLiteral("内容"), 200);
    list->setCheckBoxes(checkBoxes);
    for (int r = 1; r <= rows; ++r)
        list->addItem({QStringLiteral("日程%1").arg(r), QStringLiteral("2026年12月%1日").arg(r % 28 + 1),
                       QString::number(r), QStringLiteral("内容第%1行").arg(r)},
                      r);
    return list;
}

// The plainest report the tests start from: A4 upright, three columns, automatic paging, no
// totals. With makeList's widths the columns print 400, 250 and 150 wide, 800 in all, so no
// scaling question comes up. The list is held by pointer and has to outlive the build.
ReportOptions basicOptions(ReportListView* list) {
    ReportOptions options;
    options.source = list;
    options.title = QStringLiteral("日程查询报表");
    options.titleFont.size = ReportLists::pointsToTenthMm(16);
    options.titleFont.bold = true;
    options.columns = {0, 1, 2};
    options.lineType = 1;
    options.paper = 2;
    options.orientation = 0;
    options.fontSize = 30;
    options.totals = {ReportLists::noTotals()};
    options.pageNumberPosition = 0;
    return options;
}

// Gives null when there is no preview, and also when the window is of another class, so callers
// check it before use.
ReportPreviewWindow* openPreview(ReportBuilder& builder) {
    return qobject_cast<ReportPreviewWindow*>(builder.previewWindow());
}

// pdftotext of one page, in reading layout.
QString pageText(const QString& pdf, int page) {
    // Setting the first and the last page to the same number picks out one page, and the closing
    // dash sends the text to standard output. A tool that is missing, fails or takes over a minute
    // gives an empty text. A check that something is absent would pass on that, so it needs a
    // check for something present beside it.
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(page),
                   QStringLiteral("-l"), QString::number(page), pdf, QStringLiteral("-")});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Takes the number after the "Pages:" label, which is six characters long. Returns -1 when no such
// line came, which is also the result when pdfinfo could not be run.
int pdfPages(const QString& pdf) {
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {pdf});
    process.waitForFinished(60000);
    for (const QString& line : QString::fromUtf8(process.readAllStandardOutput()).split('\n'))
        if (line.startsWith(QStringLiteral("Pages:")))
            return line.mid(6).trimmed().toInt();
    return -1;
}

// Pictures for a person to look at, when REPORT_PICTURES names a folder.
void keepPicture(const QString& name, const QImage& image) {
    const QString folder = qEnvironmentVariable("REPORT_PICTURES");
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        image.save(folder + '/' + name + ".png");
    }
}

void keepPdf(const QString& name, const QString& pdf) {
    const QString folder = qEnvironmentVariable("REPORT_PICTURES");
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        // QFile::copy does not overwrite, so a copy from an earlier run has to go first.
        QFile::remove(folder + '/' + name + ".pdf");
        QFile::copy(pdf, folder + '/' + name + ".pdf");
    }
}

class ReportBuild : public ::testing::Test {
protected:
    // A preview is a top-level window that a test may leave open, so it is found by its title
    // rather than through a builder. Handling the pending events here keeps them from arriving in
    // the middle of the next test.
    void TearDown() override {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->windowTitle() == QStringLiteral("打印预览"))
                window->close();
        QApplication::processEvents();
    }
    QTemporaryDir folder;
};

} // namespace

TEST_F(ReportBuild, SmallReportWithEveryOptionFillsTheTableAsLaidOut) {
    std::unique_ptr<ReportListView> list(makeList(3));
    // Names and expressions alternate: one pair makes one printed column. The options take the
    // address of this list, so it must live until the build is over.
    const QStringList formulas = {QStringLiteral("两倍"), QStringLiteral("[数量]*2"), QStringLiteral("错列"),
                                  QStringLiteral("[内容]+1")};
    ReportOptions options = basicOptions(list.get());
    options.headerParts = {QStringLiteral("左页眉"), QStringLiteral("中页眉"), QStringLiteral("右页眉")};
    options.footerParts = {QStringLiteral("制表人"), QStringLiteral("审核人")};
    options.serialColumn = true;
    // The first entry says what kind of totals, the others name the columns to add up. A formula
    // column can be named like one from the list.
    options.totals = {ReportLists::sumTotals(), QStringLiteral("数量"), QStringLiteral("两倍")};
    options.statisticsDecimals = 1;
    options.formulaDecimals = 2;
    options.formulaThousands = true;
    options.colours = {1, ReportLists::builtInHeadingColour, ReportLists::builtInRowColour, 0};
    options.remark = QStringLiteral("备注：以上为本月日程，客户门户长风飞马鱼见贝车");
    options.pageNumberPosition = 5;
    options.centre = true;
    options.formulaColumns = &formulas;

    ReportBuilder builder;
    int hidden = 0, closed = 0;
    // Both signals are counted rather than just noted, so a build that asked twice to hide or
    // close the dialog would fail as well.
    QObject::connect(&builder, &ReportBuilder::settingsDialogHideRequested, [&] { ++hidden; });
    QObject::connect(&builder, &ReportBuilder::settingsDialogCloseRequested, [&] { ++closed; });
    // No box is expected. The answerer is here so that an unexpected one is recorded and fails the
    // next check, instead of stopping the run.
    MessageBoxAnswerer answerer(QMessageBox::Ok);
    builder.buildReport(options);
    EXPECT_TRUE(answerer.answered.empty());
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(closed, 1);

    // Table rows and columns count from 1. Here row 1 is the title, 2 the header, 3 the headings,
    // 4 to 6 the data, 7 the totals, 8 the footer, and 9 to 11 belong to the remark.
    const ReportTable& table = builder.progressWindow()->dataSource();
    // Columns: 序号, three list columns, two formula columns.
    ASSERT_EQ(table.columnCount(), 6);
    const QStringList headings = {"序号", "日程名称", "日期", "数量", "两倍", "错列"};
    for (int c = 1; c <= 6; ++c)
        EXPECT_EQ(table.getText(3, c), headings[c - 1]) << c;
    // The serial column is 100 wide whatever the list holds. The next column comes from the list:
    // 160 pixels x 2.5 = 400.
    EXPECT_EQ(table.getColumnWidth(1), 100);
    EXPECT_EQ(table.getColumnWidth(2), 400);
    EXPECT_EQ(table.getText(4, 1), QStringLiteral("1"));
    EXPECT_EQ(table.getText(6, 4), QStringLiteral("3"));
    // Row 6 is the third data row, so [数量]*2 is 3 x 2, shown with the two formula decimals.
    EXPECT_EQ(table.getText(6, 5), QStringLiteral("6.00"));
    EXPECT_EQ(table.getText(5, 6), QStringLiteral("0.00")); // a text column in the formula: refused, 0
    EXPECT_EQ(table.style(4, 4).alignment, 6);              // right, as the list shows it
    EXPECT_EQ(table.style(4, 2).alignment, 4);              // left
    // Totals: 统计, dashes, and the sums of the chosen columns.
    EXPECT_EQ(table.getText(7, 1), QStringLiteral("统计"));
    EXPECT_EQ(table.getText(7, 2), QStringLiteral("-----"));
    // The totals use the statistics setting of one decimal, not the two of the formulas: 1 + 2 + 3
    // = 6.0, and in the next column 2 + 4 + 6 = 12.0.
    EXPECT_EQ(table.getText(7, 4), QStringLiteral("6.0"));
    EXPECT_EQ(table.getText(7, 5), QStringLiteral("12.0"));
    EXPECT_EQ(table.getText(7, 6), QStringLiteral("-----"));
    // Footer at the end, then the remark in the second of three rows.
    EXPECT_EQ(table.getText(8, 1).left(3), QStringLiteral("制表人"));
    EXPECT_EQ(table.rowCount(), 11);
    EXPECT_EQ(table.getText(10, 1), QStringLiteral("备注：以上为本月日程，客户门户长风飞马鱼见贝车"));
    // The range reads as first row, first column, number of rows, number of columns: the remark
    // covers rows 10 and 11 and the first five of the six columns.
    EXPECT_EQ(table.mergeAt(10, 1), (ReportRange{10, 1, 2, 5}));
    EXPECT_EQ(table.getRowHeight(11), 150);
    // Header spread edge to edge over the merged row 2.
    EXPECT_EQ(table.mergeAt(2, 6), (ReportRange{2, 1, 1, 6}));
    EXPECT_TRUE(table.getText(2, 1).startsWith(QStringLiteral("左页眉 ")));
    EXPECT_TRUE(table.getText(2, 1).endsWith(QStringLiteral(" 右页眉")));
    // Title and sizes.
    EXPECT_EQ(table.getText(1, 1), QStringLiteral("日程查询报表"));
    EXPECT_EQ(table.getFontSize(1, 1), 52);
    EXPECT_EQ(table.getRowHeight(1), 156);
    EXPECT_EQ(table.getRowHeight(3), 51);
    EXPECT_EQ(table.getRowHeight(4), 45);
    EXPECT_EQ(table.headingRows(), 3);
    EXPECT_TRUE(table.style(3, 2).bold);
    EXPECT_EQ(table.style(3, 2).background, ReportLists::builtInHeadingColour);
    EXPECT_EQ(table.style(5, 3).background, ReportLists::builtInRowColour);
    EXPECT_EQ(table.style(7, 3).background, ReportLists::builtInHeadingColour);
    // Page set-up: centred, T = 100 + 400 + 250 + 150 + 250 + 250 = 1400 on 2100.
    const ReportPrintSettings settings = table.getPrintSettings();
    // Works out to 450. The added 200 puts the table 100 to the right of the paper's exact middle,
    // where the margin would be 350; 250 remain free on the right.
    EXPECT_EQ(settings.leftMargin, (2100 + 200 - 1400) / 2);
    EXPECT_EQ(settings.topMargin, 180);
    EXPECT_EQ(settings.bottomMargin, 180);
    EXPECT_EQ(settings.rowsPerPage, 0);
    EXPECT_EQ(settings.scale, 100);
    EXPECT_EQ(settings.pageNumberPosition, 5);

    ReportPreviewWindow* preview = openPreview(builder);
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->isVisible());
    EXPECT_EQ(preview->windowTitle(), QStringLiteral("打印预览"));
    EXPECT_FALSE(builder.progressWindow()->isVisible());
    const QString pdf = folder.filePath("small.pdf");
    ASSERT_TRUE(preview->savePdf(pdf));
    keepPdf("small", pdf);
    preview->resize(900, 1100);
    // Lets the resized window lay itself out and paint before its picture is taken.
    QTest::qWait(50);
    keepPicture("preview-small", preview->grab().toImage());

    ASSERT_EQ(pdfPages(pdf), 1);
    const QString text = pageText(pdf, 1);
    for (const char* expected :
         {"日程查询报表", "左页眉", "中页眉", "右页眉", "序号", "日程名称", "两倍", "日程3", "6.00", "统计",
          "12.0", "制表人", "审核人", "备注：以上为本月日程，客户门户长风飞马鱼见贝车", "第 1 页 共 1 页"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    // The header's parts at the left edge, the middle and the right edge of one line.
    const QString headerLine = text.split('\n').filter(QStringLiteral("左页眉")).value(0);
    EXPECT_LT(headerLine.indexOf(QStringLiteral("左页眉")), headerLine.indexOf(QStringLiteral("中页眉")));
    EXPECT_LT(headerLine.indexOf(QStringLiteral("中页眉")), headerLine.indexOf(QStringLiteral("右页眉")));
    EXPECT_GT(headerLine.indexOf(QStringLiteral("右页眉")) - headerLine.indexOf(QStringLiteral("左页眉")),
              40);
}

TEST_F(ReportBuild, RowsPerPageTenWithFooterGivesThreePagesEachWithHeadingsAndFooter) {
    std::unique_ptr<ReportListView> list(makeList(25));
    ReportOptions options = basicOptions(list.get());
    options.footerParts = {QStringLiteral("第一部分"), QStringLiteral("页脚尾")};
    options.rowsPerPage = 10;
    options.pageNumberPosition = 3;
    options.totals = {ReportLists::countTotals()};
    options.colours = {2, 0xFFE0E0, 0xE0FFE0, 0xE0E0FF};
    options.lineType = 2;
    ReportBuilder builder;
    builder.buildReport(options);
    const ReportTable& table = builder.progressWindow()->dataSource();
    // One more than was asked for: the footer takes a row of every page, so ten data rows need a
    // page of eleven.
    EXPECT_EQ(table.getPrintSettings().rowsPerPage, 11);
    // Data starts at row 4, so ten rows fill 4 to 13 and the footer is row 14. The next ten fill
    // 15 to 24 with a footer at 25, the last five fill 26 to 30, and the totals follow at 31.
    EXPECT_EQ(table.getText(14, 1).left(4), QStringLiteral("第一部分"));
    EXPECT_EQ(table.getText(25, 1).left(4), QStringLiteral("第一部分"));
    EXPECT_EQ(table.getText(31, 1), QStringLiteral(" 合计共 25 条记录"));
    EXPECT_EQ(table.style(4, 2).background, 0xE0FFE0); // data row 1: odd
    EXPECT_EQ(table.style(5, 2).background, 0xE0E0FF); // data row 2: even

    ReportPreviewWindow* preview = openPreview(builder);
    ASSERT_NE(preview, nullptr);
    const QString pdf = folder.filePath("paged.pdf");
    ASSERT_TRUE(preview->savePdf(pdf));
    keepPdf("paged", pdf);
    ASSERT_EQ(pdfPages(pdf), 3);
    // The number of the last data row on each page: 10 + 10 + 5 = 25 rows.
    const int lastRowOnPage[] = {10, 20, 25};
    for (int page = 1; page <= 3; ++page) {
        const QString text = pageText(pdf, page);
        // Title and headings are looked for on every page, because the first three rows of the
        // table repeat.
        EXPECT_TRUE(text.contains(QStringLiteral("日程查询报表"))) << page;
        EXPECT_TRUE(text.contains(QStringLiteral("日程名称"))) << page;
        EXPECT_TRUE(text.contains(QStringLiteral("第一部分"))) << page;
        EXPECT_TRUE(text.contains(QStringLiteral("第 %1 页 共 3 页").arg(page))) << page;
        // The space after the number keeps a longer number from matching: without it 日程2 would be
        // found in 日程20. The check below, that the next row is absent, means something because
        // this one has shown that the page has text.
        EXPECT_TRUE(text.contains(QStringLiteral("日程%1 ").arg(lastRowOnPage[page - 1]))) << page;
        EXPECT_FALSE(text.contains(QStringLiteral("日程%1 ").arg(lastRowOnPage[page - 1] + 1))) << page;
    }
    EXPECT_TRUE(pageText(pdf, 3).contains(QStringLiteral("合计共 25 条记录")));
}

TEST_F(ReportBuild, CheckBoxesTakeOnlyCheckedRowsAndNoneGivesHeadingsOnly) {
    std::unique_ptr<ReportListView> list(makeList(6, true));
    list->setItemChecked(1, true);
    list->setItemChecked(4, true);
    ReportOptions options = basicOptions(list.get());
    // The printed order follows this list, not the list view: the quantity comes first, then the
    // name.
    options.columns = {2, 0};
    options.totals = {ReportLists::countTotals()};
    ReportBuilder builder;
    builder.buildReport(options);
    const ReportTable& table = builder.progressWindow()->dataSource();
    EXPECT_EQ(table.getText(3, 1), QStringLiteral("数量"));
    // Item indexes count from 0, so the checked items 1 and 4 are the rows numbered 2 and 5. They
    // close up into table rows 4 and 5 with no gap between them.
    EXPECT_EQ(table.getText(4, 2), QStringLiteral("日程2"));
    EXPECT_EQ(table.getText(5, 1), QStringLiteral("5"));
    EXPECT_EQ(table.getText(6, 1), QStringLiteral(" 合计共 2 条记录"));

    // With nothing checked the report is not widened to all rows. Title, header, headings and
    // totals remain, four rows in all. The table reference from the first build is read again
    // here, so it relies on the builder refilling the same table.
    list->setItemChecked(1, false);
    list->setItemChecked(4, false);
    builder.buildReport(options);
    EXPECT_EQ(table.rowCount(), 4);
    EXPECT_EQ(table.getText(3, 2), QStringLiteral("日程名称"));
    EXPECT_EQ(table.getText(4, 1), QStringLiteral(" 合计共 0 条记录"));
}

TEST_F(ReportBuild, SourceGoneOrTooLongHeaderAnswersWithTheMessages) {
    ReportBuilder builder;
    {
        MessageBoxAnswerer answerer(QMessageBox::Ok);
        ReportOptions options = basicOptions(nullptr);
        builder.buildReport(options);
        // Exactly one box: a missing list ends the build before any other question, and no preview
        // is opened.
        ASSERT_EQ(answerer.answered.size(), 1u);
        EXPECT_EQ(answerer.answered[0].text, QStringLiteral("非报表型列表框，不能预览"));
        EXPECT_EQ(answerer.answered[0].caption, QStringLiteral("提示"));
        EXPECT_EQ(answerer.answered[0].icon, QMessageBox::Information);
        EXPECT_EQ(builder.previewWindow(), nullptr);
    }
    std::unique_ptr<ReportListView> list(makeList(2));
    ReportOptions options = basicOptions(list.get());
    // Two GBK bytes a character make 600 bytes, far more than the width allows.
    options.headerParts = {QString(300, QChar(0x4E57))}; // 乗: GBK trail byte 0x5C
    options.footerParts = {QString(10000, ' ')};
    MessageBoxAnswerer answerer(QMessageBox::Ok);
    builder.buildReport(options);
    // Header first, then footer, and both are notices only: the build carries on and ends with a
    // preview.
    ASSERT_EQ(answerer.answered.size(), 2u);
    EXPECT_EQ(answerer.answered[0].text, QStringLiteral("页眉长度超过了列宽，页眉将会打印不完全！"));
    EXPECT_EQ(answerer.answered[1].text, QStringLiteral("页脚长度超过了列宽，页脚将会打印不完全！"));
    EXPECT_EQ(answerer.answered[1].icon, QMessageBox::Information);
    // T = 400 + 250 + 150 = 800: capacity 47 bytes, 23 whole characters.
    EXPECT_EQ(builder.progressWindow()->dataSource().getText(2, 1), QString(23, QChar(0x4E57)));
    EXPECT_NE(builder.previewWindow(), nullptr);
}

TEST_F(ReportBuild, TableWiderThanThePaperAsksToScale) {
    std::unique_ptr<ReportListView> list(makeList(4));
    for (int c = 0; c < 4; ++c)
        list->setColumnWidth(c, 400); // 4 x 1000 on A4 portrait
    ReportOptions options = basicOptions(list.get());
    options.columns = {0, 1, 2, 3};
    options.rowsPerPage = 2;
    options.pageNumberPosition = 6;
    ReportBuilder builder;
    int returned = 0;
    QObject::connect(&builder, &ReportBuilder::settingsDialogReturnRequested, [&] { ++returned; });
    {
        MessageBoxAnswerer answerer(QMessageBox::Cancel);
        // Cancel must lead back to the settings: the return signal comes once and no preview is
        // made. The same builder is then used again, so a cancelled build may not get in the way
        // of the next.
        builder.buildReport(options);
        ASSERT_EQ(answerer.answered.size(), 1u);
        EXPECT_EQ(answerer.answered[0].caption, QStringLiteral("询问"));
        EXPECT_EQ(answerer.answered[0].icon, QMessageBox::Question);
        EXPECT_EQ(returned, 1);
        EXPECT_EQ(builder.previewWindow(), nullptr);
    }
    MessageBoxAnswerer answerer(QMessageBox::Ok);
    builder.buildReport(options);
    ASSERT_EQ(answerer.answered.size(), 1u);
    const ReportPrintSettings settings = builder.progressWindow()->dataSource().getPrintSettings();
    // Pressing OK stores -1 instead of a percentage; the path without the question stores 100.
    EXPECT_EQ(settings.scale, -1);
    // Written as on the other path, not left from an earlier preview; no footer
    // row to count.
    EXPECT_EQ(settings.rowsPerPage, 2);
    EXPECT_EQ(settings.pageNumberPosition, 6);
    EXPECT_EQ(settings.topMargin, 180);
    ReportPreviewWindow* preview = openPreview(builder);
    ASSERT_NE(preview, nullptr);
    // Four rows at two a page make two pages. The whole width is on each of them, so the shrinking
    // adds no pages beside these.
    EXPECT_EQ(preview->renderer()->pageCount(), 2);
    // The table is 4000 wide and the paper 2100, so even without margins the factor would be
    // 0.525. It drops below a half because the margins take their share as well.
    EXPECT_LT(preview->renderer()->paging().scaleFactor(), 0.5);
}

// The question comes exactly when the table, at its left margin, would run past
// the paper's edge (widths in 0.1 mm: list pixels x 2.5, truncated).
TEST_F(ReportBuild, ScaleIsAskedExactlyWhenTheTableRunsPastThePaper) {
    struct Case {
        const char* what;
        int paper; // 2: A4, 2100 wide; 5: 1820 wide
        bool centre;
        bool serial;
        QList<int> pixels;
        bool asked;
        int leftMargin; // when not asked
    };
    // The cases stand in pairs around the edge. Centred, 760 pixels give 1900 and a margin of
    // (2100 + 200 - 1900) / 2 = 200, ending at 2100 exactly. 761 pixels give 1902 after truncation
    // and a margin of 199, ending at 2101. In the last case each column is truncated by itself:
    // 602 + 607 + 612 and the serial column's 100 make 1921, which with 180 is again 2101. Adding
    // the pixels up first would give 1822 and another answer.
    const Case cases[] = {
        {"centred 1500 on 1820", 5, true, false, {600}, false, 260},
        {"centred 1900 on 2100: ends at the edge", 2, true, false, {760}, false, 200},
        {"centred 1902 on 2100: one past the edge", 2, true, false, {761}, true, 0},
        {"at 180, 1920 on 2100: ends at the edge", 2, false, false, {768}, false, 180},
        {"at 180, 1921 on 2100: one past the edge", 2, false, true, {241, 243, 245}, true, 0},
    };
    for (const Case& c : cases) {
        auto list = std::make_unique<ReportListView>();
        QStringList texts;
        for (int i = 0; i < c.pixels.size(); ++i) {
            list->addColumn(QStringLiteral("列%1").arg(i + 1), c.pixels[i]);
            texts << QString::number(i);
        }
        list->addItem(texts);
        ReportOptions options = basicOptions(list.get());
        // The starting options name columns 0 to 2, and some of these lists have one column.
        options.columns.clear();
        for (int i = 0; i < c.pixels.size(); ++i)
            options.columns << i;
        options.paper = c.paper;
        options.centre = c.centre;
        options.serialColumn = c.serial;
        ReportBuilder builder;
        MessageBoxAnswerer answerer(QMessageBox::Ok);
        builder.buildReport(options);
        EXPECT_EQ(!answerer.answered.empty(), c.asked) << c.what;
        // The margin is compared just where no question came, as the cases give no value for the
        // other path.
        if (!c.asked) {
            EXPECT_EQ(builder.progressWindow()->dataSource().getPrintSettings().leftMargin, c.leftMargin)
                << c.what;
        }
    }
}

TEST_F(ReportBuild, LineTypesSetTheirBorders) {
    std::unique_ptr<ReportListView> list(makeList(3));
    ReportOptions options = basicOptions(list.get());
    ReportBuilder builder;
    // Three cells are enough to tell whether borders depend on position. In types 2 and 4 all
    // three values differ, in type 3 the corner stands out, and in types 1 and 0 the three are the
    // same.
    struct Case {
        int lineType;
        int heading; // borders of cell (3, 2), the middle of the heading row
        int inner;   // cell (5, 2), an inner data cell
        int corner;  // cell (6, 1), the bottom left
    };
    const Case cases[] = {
        {1, 0x0F, 0x0F, 0x0F}, {2, 0x0A, 0x00, 0x09}, {3, 0x0A, 0x0A, 0x0B},
        {4, 0x07, 0x05, 0x0D}, {0, 0x00, 0x00, 0x00},
    };
    for (const Case& c : cases) {
        // One builder makes all the tables in turn. Type 0 comes last, so borders left over from
        // the types before it would show.
        options.lineType = c.lineType;
        builder.buildReport(options);
        // With three data rows and neither totals nor footer, the table ends at row 6, which makes
        // (6, 1) its bottom left cell.
        const ReportTable& table = builder.progressWindow()->dataSource();
        EXPECT_EQ(table.style(3, 2).borders, c.heading) << c.lineType;
        EXPECT_EQ(table.style(5, 2).borders, c.inner) << c.lineType;
        EXPECT_EQ(table.style(6, 1).borders, c.corner) << c.lineType;
    }
}

TEST_F(ReportBuild, TitleFontGoesOnTheTitleCellOnly) {
    std::unique_ptr<ReportListView> list(makeList(2));
    ReportOptions options = basicOptions(list.get());
    options.titleFont = {QStringLiteral("Noto Serif CJK SC"), 0x0000FF, true, 24 * 3.3}; // red, 0x00BBGGRR
    ReportBuilder builder;
    builder.buildReport(options);
    const ReportTable& table = builder.progressWindow()->dataSource();
    const ReportCellStyle& title = table.style(1, 1);
    EXPECT_EQ(title.textColour, 0x0000FF);
    EXPECT_EQ(title.fontName, QStringLiteral("Noto Serif CJK SC"));
    EXPECT_TRUE(title.bold);
    // 24 x 3.3 is 79.2, and the table keeps whole numbers.
    EXPECT_EQ(table.getFontSize(1, 1), 79);
    EXPECT_EQ(table.getText(1, 1), QStringLiteral("日程查询报表"));
    // One heading cell and one data cell stand for the rest: the title's red must not have become
    // the colour of the whole table.
    for (const auto& [row, column] : {std::pair{3, 1}, std::pair{4, 2}})
        EXPECT_EQ(table.style(row, column).textColour, 0) << row << "," << column;
    if (ReportPreviewWindow* preview = openPreview(builder)) {
        preview->resize(900, 700);
        QTest::qWait(50);
        keepPicture("preview-red-title", preview->grab().toImage());
    }
}

TEST_F(ReportBuild, ColumnColoursBandEveryOtherColumn) {
    std::unique_ptr<ReportListView> list(makeList(2));
    ReportOptions options = basicOptions(list.get());
    // Scheme 3 colours by column: the first colour for headings and totals, the second for odd
    // columns, the third for even ones. In row 5, columns 2 and 3 differ although the row is the
    // same, which row bands could not give.
    options.colours = {3, 0x111111, 0x222222, 0x333333};
    options.totals = {ReportLists::countTotals()};
    ReportBuilder builder;
    builder.buildReport(options);
    const ReportTable& table = builder.progressWindow()->dataSource();
    EXPECT_EQ(table.style(3, 2).background, 0x111111);
    EXPECT_EQ(table.style(4, 1).background, 0x222222);
    EXPECT_EQ(table.style(5, 2).background, 0x333333);
    EXPECT_EQ(table.style(5, 3).background, 0x222222);
    EXPECT_EQ(table.style(6, 2).background, 0x111111); // totals row
}

TEST_F(ReportBuild, ProgressBarMovesWhileRowsAreWrittenAndTheWindowClosesAfterThePreview) {
    std::unique_ptr<ReportListView> list(makeList(3000));
    const QStringList formulas = {QStringLiteral("两倍"), QStringLiteral("[数量]*2")};
    ReportOptions options = basicOptions(list.get());
    options.formulaColumns = &formulas;
    ReportBuilder builder;
    QImage progressPicture;
    QList<int> values;
    // At the first event point the progress window is up: follow its bar.
    QTimer::singleShot(0, [&] {
        ASSERT_NE(builder.progressWindow(), nullptr);
        EXPECT_TRUE(builder.progressWindow()->isVisible());
        auto* bar = builder.progressWindow()->findChild<QProgressBar*>(QStringLiteral("进度条1"));
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(builder.progressWindow()->findChild<QLabel*>(QStringLiteral("标签1"))->text(),
                  QStringLiteral("正在生成预览，请稍等... ..."));
        QObject::connect(bar, &QProgressBar::valueChanged, [&](int value) {
            values.append(value);
            // Taken once, at the first value of 50 or more, while the build is still at work.
            // Grabbing at each change would replace the picture with a later one.
            if (value >= 50 && progressPicture.isNull())
                progressPicture = builder.progressWindow()->grab().toImage();
        });
    });
    builder.buildReport(options);
    // Many small steps that never go back show that the bar follows the work. A bar set to 100
    // once at the end would pass the next check but not this one.
    EXPECT_GE(values.size(), 20);
    // value() gives 0 for an index outside the list, so an empty list fails here instead of
    // crashing.
    EXPECT_EQ(values.value(values.size() - 1), 100);
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    ASSERT_FALSE(progressPicture.isNull());
    keepPicture("progress", progressPicture);
    ASSERT_NE(builder.previewWindow(), nullptr);
    // After the build a clock with a 200 ms interval keeps running in the progress window, which
    // is hidden by then.
    ASSERT_TRUE(builder.progressWindow()->clock().isActive());
    EXPECT_EQ(builder.progressWindow()->clock().interval(), 200);
    // Long enough for two ticks. With the preview still open they must leave it alone.
    QTest::qWait(450);
    EXPECT_NE(builder.previewWindow(), nullptr);
    builder.previewWindow()->close();
    QElapsedTimer waited;
    waited.start();
    // The closed preview is noticed at a later tick, not at once. Waiting in short steps with an
    // upper limit of three seconds keeps the test quick and still lets it end if the clock never
    // stops.
    while (builder.progressWindow() && builder.progressWindow()->clock().isActive() &&
           waited.elapsed() < 3000)
        QTest::qWait(20);
    EXPECT_FALSE(builder.progressWindow()->clock().isActive());
    EXPECT_FALSE(builder.progressWindow()->isVisible());
    EXPECT_EQ(builder.findPreviewWindow(), nullptr);
}

TEST_F(ReportBuild, AnOpenPreviewKeepsItsReportWhenTheNextIsBuilt) {
    std::unique_ptr<ReportListView> list(makeList(30));
    ReportBuilder builder;
    builder.buildReport(basicOptions(list.get()));
    // A QPointer turns null when its window is destroyed, so the later check tells whether the
    // second build took the first window away.
    QPointer<ReportPreviewWindow> first = openPreview(builder);
    ASSERT_NE(first, nullptr);
    const int pages = first->renderer()->pageCount();
    // The new list is made before the old one is deleted. From here on the first report's source
    // no longer exists, so its preview has to do without it.
    list.reset(makeList(1));
    builder.buildReport(basicOptions(list.get()));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->renderer()->pageCount(), pages);
    first->grab(); // paints from its own copy
    // Three rows of title, header and headings and one data row: the builder's table holds the new
    // report while the first window shows the old.
    EXPECT_EQ(builder.progressWindow()->dataSource().rowCount(), 4);
}

TEST_F(ReportBuild, HostileCellsAndFormulasGiveSoundCellsAndAPdf) {
    auto list = std::make_unique<ReportListView>();
    list->addColumn(QStringLiteral("长文"), 120);
    list->addColumn(QStringLiteral("金额"), 80, ReportListView::AlignRightCode);
    list->addColumn(QStringLiteral("Qty"), 60);
    const QString huge = QString(10000, QChar(0x4E57)); // 乗, trail byte 0x5C
    list->addItem({huge, QStringLiteral("1234.50"), QStringLiteral("2")});
    list->addItem({QStringLiteral("     "), QStringLiteral("-2,000"), QStringLiteral("0")});
    list->addItem({QStringLiteral("\\[x]\\"), QStringLiteral("12,34"), QStringLiteral("abc")});
    // Two hundred nested parentheses test the depth the evaluator can take. The name is written in
    // small letters although the column is called Qty, so names must match without regard to case.
    const QString deep = QString(200, '(') + QStringLiteral("[qty]+1") + QString(200, ')');
    // Besides the division there is an unknown column, the deep nesting, bare letters and a lone
    // bracket. None of them may stop the build or leave its cell empty.
    const QStringList formulas = {QStringLiteral("除零"), QStringLiteral("[金额]/[Qty]"),
                                  QStringLiteral("未知"), QStringLiteral("[没有]*2"),
                                  QStringLiteral("深"),   deep,
                                  QStringLiteral("字母"), QStringLiteral("abc+[qty]"),
                                  QStringLiteral("括号"), QStringLiteral("[")};
    ReportOptions options = basicOptions(list.get());
    options.columns = {0, 1, 2};
    options.formulaColumns = &formulas;
    options.formulaDecimals = 1;
    options.totals = {ReportLists::sumTotals(), QStringLiteral("金额"), QStringLiteral("除零"),
                      QStringLiteral("深")};
    options.statisticsDecimals = 2;
    options.statisticsThousands = true;
    ReportBuilder builder;
    MessageBoxAnswerer answerer(QMessageBox::Ok); // the table is wider than A4: scale
    builder.buildReport(options);
    const ReportTable& table = builder.progressWindow()->dataSource();
    // Three list columns and one for each of the five formulas; a formula that cannot be evaluated
    // still gets its column.
    ASSERT_EQ(table.columnCount(), 8);
    // Row 1: 1234.50 / 2, the tie away from zero; row 2 divides by zero; row 3's
    // "12,34" is no number. What cannot be evaluated shows 0 in the formula format.
    EXPECT_EQ(table.getText(4, 4), QStringLiteral("617.3"));
    EXPECT_EQ(table.getText(5, 4), QStringLiteral("0.0"));
    EXPECT_EQ(table.getText(6, 4), QStringLiteral("0.0"));
    for (int r = 4; r <= 6; ++r) {
        EXPECT_EQ(table.getText(r, 5), QStringLiteral("0.0")) << r; // unknown column
        EXPECT_EQ(table.getText(r, 7), QStringLiteral("0.0")) << r; // letters
        EXPECT_EQ(table.getText(r, 8), QStringLiteral("0.0")) << r; // lone "["
    }
    EXPECT_EQ(table.getText(4, 6), QStringLiteral("3.0")); // 200 parentheses deep
    EXPECT_EQ(table.getText(5, 6), QStringLiteral("1.0"));
    EXPECT_EQ(table.getText(6, 6), QStringLiteral("0.0"));
    // Grouped numbers are summed as numbers; "12,34" counts 0.
    EXPECT_EQ(table.getText(7, 2), QStringLiteral("-765.50"));
    // A formula column sums what its cells show, the refused ones as 0.
    EXPECT_EQ(table.getText(7, 4), QStringLiteral("617.30"));
    EXPECT_EQ(table.getText(7, 6), QStringLiteral("4.00"));

    ReportPreviewWindow* preview = openPreview(builder);
    ASSERT_NE(preview, nullptr);
    preview->grab();
    const QString pdf = folder.filePath("hostile.pdf");
    ASSERT_TRUE(preview->savePdf(pdf));
    keepPdf("hostile", pdf);
    // The cell of 10000 characters is too long to show whole, but its beginning has to be readable
    // and its characters unbroken.
    EXPECT_TRUE(pageText(pdf, 1).contains(QStringLiteral("乗乗乗")));
    // A missing folder is not created: the save reports failure to its caller.
    EXPECT_FALSE(preview->savePdf(folder.filePath("no/such/folder/x.pdf")));
}

TEST_F(ReportBuild, TableWiderThanA3LandscapeShrinksToOnePageWide) {
    auto list = std::make_unique<ReportListView>();
    // Forty columns of 200 pixels are 40 x 500 = 20000 wide, too much even for the largest paper
    // laid sideways.
    QList<int> columns;
    for (int c = 0; c < 40; ++c) {
        list->addColumn(QStringLiteral("列%1").arg(c + 1), 200);
        columns.append(c);
    }
    for (int r = 0; r < 30; ++r) {
        QStringList texts;
        for (int c = 0; c < 40; ++c)
            texts << QStringLiteral("%1-%2").arg(r + 1).arg(c + 1);
        list->addItem(texts);
    }
    ReportOptions options = basicOptions(list.get());
    options.columns = columns;
    options.paper = 1;
    options.orientation = 1;
    MessageBoxAnswerer answerer(QMessageBox::Ok);
    ReportBuilder builder;
    builder.buildReport(options);
    ASSERT_EQ(answerer.answered.size(), 1u);
    ReportPreviewWindow* preview = openPreview(builder);
    ASSERT_NE(preview, nullptr);
    const ReportPaging& paging = preview->renderer()->paging();
    // 40 x 500 on 4200 - 380: every column on the page, about a fifth of the size.
    EXPECT_NEAR(paging.scaleFactor(), 3820.0 / 20000, 1e-9);
    EXPECT_EQ(paging.pages().front().lastColumn, 40);
    const QString pdf = folder.filePath("wide.pdf");
    ASSERT_TRUE(preview->savePdf(pdf));
    keepPdf("wide", pdf);
    // The last row's last column is on page 1, so nothing was pushed to a page beside or after it.
    EXPECT_TRUE(pageText(pdf, 1).contains(QStringLiteral("30-40")));
}

// The dialog that asked may be deleted while the build runs (its deferred delete
// taken by one of the build's event points): the build goes on from its own copy.
TEST_F(ReportBuild, GoesOnWhenTheOptionsItWasGivenAreFreedMeanwhile) {
    std::unique_ptr<ReportListView> list(makeList(3));
    auto asked = std::make_unique<ReportOptions>(basicOptions(list.get()));
    asked->title = QStringLiteral("已关闭的窗口的报表");
    asked->footerParts = {QStringLiteral("制表人")};
    ReportBuilder builder;
    // The signal comes in the middle of buildReport and frees the very object passed to it by
    // reference. The builder must have taken its copy before it sends this signal; reading the
    // reference afterwards would be a read of freed memory.
    QObject::connect(&builder, &ReportBuilder::settingsDialogHideRequested, [&] { asked.reset(); });
    MessageBoxAnswerer answerer(QMessageBox::Ok);
    builder.buildReport(*asked);
    const ReportTable& table = builder.progressWindow()->dataSource();
    EXPECT_EQ(table.getText(1, 1), QStringLiteral("已关闭的窗口的报表"));
    // The footer is the last row and is written near the end of the build, well after the options
    // are gone. With a single part there is nothing to spread, so the whole text can be compared.
    EXPECT_EQ(table.getText(table.rowCount(), 1), QStringLiteral("制表人"));
    ASSERT_TRUE(builder.previewWindow());
    builder.previewWindow()->close();
}

namespace {

// Data rows ("日程N" in the first printed column) on each page of the preview.
QList<int> dataRowsPerPage(ReportBuilder& builder) {
    QList<int> counts;
    ReportPreviewWindow* preview = openPreview(builder);
    // Without a preview the list is empty, which matches none of the expected page lists.
    if (!preview)
        return counts;
    const ReportTable& table = builder.progressWindow()->dataSource();
    for (const ReportPage& page : preview->renderer()->paging().pages()) {
        int count = 0;
        for (int row = page.firstRow; row <= page.lastRow; ++row)
            count += table.getText(row, 1).startsWith(QStringLiteral("日程")) ? 1 : 0;
        counts << count;
    }
    preview->close();
    return counts;
}

} // namespace

// 每页行数 p gives p data rows a page, with a footer or without, and no page of
// a footer alone; sizes outside the bounds are kept within them.
TEST_F(ReportBuild, RowsPerPageGivesThatManyDataRowsOnEachPage) {
    struct Case {
        int rows, perPage;
        bool footer;
        QList<int> pages;
    };
    // The full pages come first: 20 rows at 10 a page with a footer must give two pages and not a
    // third with a footer alone. 2147483647 is the largest int, so adding the footer's row to it
    // unchecked would overflow. -4 is no usable count, and the three rows go on one page.
    const Case cases[] = {
        {20, 10, true, {10, 10}},  {25, 5, true, {5, 5, 5, 5, 5}}, {25, 10, false, {10, 10, 5}},
        {20, 10, false, {10, 10}}, {5, 2147483647, true, {5}},     {5, 2147483647, false, {5}},
        {3, -4, false, {3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.rows << " rows, " << c.perPage << (c.footer ? " with" : " without") << " a footer");
        std::unique_ptr<ReportListView> list(makeList(c.rows));
        ReportOptions options = basicOptions(list.get());
        options.rowsPerPage = c.perPage;
        if (c.footer)
            options.footerParts = {QStringLiteral("页脚")};
        ReportBuilder builder;
        MessageBoxAnswerer answerer(QMessageBox::Ok);
        builder.buildReport(options);
        EXPECT_EQ(dataRowsPerPage(builder), c.pages);
    }
}

// Automatic paging on a small paper: footers at the page ends, data on page 1,
// and the same options built twice give the same table.
TEST_F(ReportBuild, AutomaticFootersFollowTheFacilitysPagesWhateverWasBuiltBefore) {
    std::unique_ptr<ReportListView> list(makeList(60));
    ReportOptions options = basicOptions(list.get());
    options.footerParts = {QStringLiteral("页脚")};
    ReportBuilder builder;
    MessageBoxAnswerer answerer(QMessageBox::Ok); // the scaling question on the small paper
    // Each finished table is kept as bytes, so two builds can be compared as a whole rather than
    // cell by cell.
    QList<QByteArray> built;
    // The first build on paper 8 follows one on A4, the second follows one on the same paper. If
    // footers were placed by the paper of the build before, these two would differ.
    for (int paper : {2, 8, 8}) { // A4, then 97 x 151 mm twice
        options.paper = paper;
        builder.buildReport(options);
        ReportPreviewWindow* preview = openPreview(builder);
        ASSERT_NE(preview, nullptr);
        const ReportTable& table = builder.progressWindow()->dataSource();
        for (const ReportPage& page : preview->renderer()->paging().pages()) {
            // The footers are table rows placed before the preview divides the pages. Both must
            // agree on where a page ends, or a footer would land in the middle of a page or at the
            // top of the next.
            EXPECT_EQ(table.getText(page.lastRow, 1), QStringLiteral("页脚")) << paper << " " << page.lastRow;
            EXPECT_TRUE(table.getText(page.firstRow, 1).startsWith(QStringLiteral("日程"))) << paper;
        }
        built << table.saveTemplate();
        if (paper == 8 && built.size() == 3)
            keepPicture("automatic-footers-97mm", preview->grab().toImage());
        preview->close();
    }
    EXPECT_EQ(built[1], built[2]);
}

// Each printed column takes its list column's alignment.
TEST_F(ReportBuild, ColumnsPrintAlignedAsTheListShowsThem) {
    std::unique_ptr<ReportListView> list(makeList(2));
    // Three different alignments, so a column that took its neighbour's or a common default would
    // show.
    list->setColumnAlignment(0, ReportListView::AlignLeftCode);
    list->setColumnAlignment(1, ReportListView::AlignCentreCode);
    list->setColumnAlignment(2, ReportListView::AlignRightCode);
    ReportOptions options = basicOptions(list.get());
    ReportBuilder builder;
    MessageBoxAnswerer answerer(QMessageBox::Ok);
    builder.buildReport(options);
    const ReportTable& table = builder.progressWindow()->dataSource();
    // The table stores a code of its own. It is turned into Qt's flags, and the mask drops the
    // vertical part, which is not at issue here.
    const Qt::Alignment expected[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    for (int column = 1; column <= 3; ++column)
        for (int row = 4; row <= 5; ++row)
            EXPECT_EQ(ReportCellStyle::alignmentOfCode(table.style(row, column).alignment) &
                          Qt::AlignHorizontal_Mask,
                      expected[column - 1])
                << row << "," << column;
    ReportPreviewWindow* preview = openPreview(builder);
    ASSERT_NE(preview, nullptr);
    preview->resize(900, 500);
    keepPicture("alignment", preview->grab().toImage());
    preview->close();
}

// Font sizes that overflowed or drew rows 0 high are kept within 1 and the
// largest size at which a data row still fits on the page.
TEST_F(ReportBuild, FontSizesOutsideTheBoundsGiveRowsThatShow) {
    // Two sizes at or below zero and two that are far too large. A data row is one and a half
    // times the font size, 45 for 30 as in the first report; for 1431655766 that is 2147483649,
    // just past the largest int.
    for (const int size : {0, -5, 1431655766, 2147483647}) {
        std::unique_ptr<ReportListView> list(makeList(5));
        ReportOptions options = basicOptions(list.get());
        options.fontSize = size;
        options.footerParts = {QStringLiteral("页脚")};
        ReportBuilder builder;
        MessageBoxAnswerer answerer(QMessageBox::Ok);
        builder.buildReport(options);
        const ReportTable& table = builder.progressWindow()->dataSource();
        // Row 3 is the heading, and the five rows below it are checked along with it. A height of
        // 0 or less would hide the row on paper.
        for (int row = 3; row <= 8; ++row)
            EXPECT_GT(table.getRowHeight(row), 0) << size << " row " << row;
        if (size <= 0) {
            // Raised to the smallest size, all five rows fit on page 1. value(0) gives 0 when
            // there is no page at all, so a build without a preview fails here too.
            EXPECT_EQ(dataRowsPerPage(builder).value(0), 5) << size;
        } else {
            EXPECT_GE(dataRowsPerPage(builder).value(0), 1) << size;
        }
    }
}

// A table that runs past the paper from its left margin gets the scaling
// question; one that ends on the paper gets none and is paged without a band.
TEST_F(ReportBuild, ATableRunningPastThePaperAsksToScale) {
    struct Case {
        int listWidth; // pixels, for each of four columns: 2.5 tenths of a mm each
        bool asked;
    };
    // The left margin is 180 on a paper 2100 wide. 200 pixels give 4 x 500 = 2000, ending at 2180,
    // so the question comes; 176 give 4 x 440 = 1760, ending at 1940; 160 give 1600, ending at
    // 1780.
    for (const Case& c : {Case{200, true}, Case{176, false}, Case{160, false}}) {
        std::unique_ptr<ReportListView> list(makeList(2));
        for (int column = 0; column < 4; ++column)
            list->setColumnWidth(column, c.listWidth);
        ReportOptions options = basicOptions(list.get());
        options.columns = {0, 1, 2, 3};
        ReportBuilder builder;
        MessageBoxAnswerer answerer(QMessageBox::Ok);
        builder.buildReport(options);
        EXPECT_EQ(answerer.answered.size(), c.asked ? 1u : 0u) << c.listWidth;
        ReportPreviewWindow* preview = openPreview(builder);
        ASSERT_NE(preview, nullptr);
        // Where the question was answered with OK, shrinking brings all four columns onto the
        // page; in the other cases they fit as they are.
        EXPECT_EQ(preview->renderer()->pageCount(), 1) << c.listWidth; // no band of its own
        // The preview's document carries the report's title, which is not the same as the window's
        // own caption.
        EXPECT_EQ(preview->document().title(), QStringLiteral("日程查询报表"));
        preview->close();
    }
}

// Headings and a title wider than their cells: drawn smaller, and where that is
// not enough cut with a mark, never silently; the column widths stay the list's.
TEST_F(ReportBuild, TextsWiderThanTheirCellsShrinkOrShowTheirCut) {
    std::unique_ptr<ReportListView> list(new ReportListView);
    const QStringList headings = {QStringLiteral("日程名称"), QStringLiteral("申请时间"),
                                  QStringLiteral("提示时间"), QStringLiteral("开始时间"),
                                  QStringLiteral("结束时间"), QStringLiteral("当前状态"),
                                  QStringLiteral("级别")};
    // In print 80 pixels are 200 tenths of a millimetre and 70 are 175, so the seven columns take
    // 1375. The table fits on the paper and the texts have to cope with narrow cells, without the
    // whole page being shrunk.
    const QList<int> widths = {80, 80, 80, 80, 80, 80, 70};
    list->setColumns(headings, widths);
    list->addItem({QStringLiteral("年终总结会议安排与各部门汇报顺序"), QStringLiteral("2006-12-28 10:00"),
                   QStringLiteral("2006-12-28 09:00"), QStringLiteral("08:00"), QStringLiteral("09:30"),
                   QStringLiteral("未开始"), QStringLiteral("1")},
                  1);
    ReportOptions options = basicOptions(list.get());
    options.title = QStringLiteral("年终奖金分配方案（保密）");
    options.columns = {0, 1, 2, 3, 4, 5, 6};
    ReportBuilder builder;
    MessageBoxAnswerer answerer(QMessageBox::Ok);
    builder.buildReport(options);
    ReportPreviewWindow* preview = openPreview(builder);
    ASSERT_NE(preview, nullptr);
    preview->resize(900, 500);
    keepPicture("long-headings", preview->grab().toImage());
    const QString pdf = folder.filePath(QStringLiteral("long.pdf"));
    ASSERT_TRUE(preview->savePdf(pdf));
    keepPdf("long-headings", pdf);
    const QString text = pageText(pdf, 1);
    std::cout << text.toStdString();
    // Every heading is whole, or a start of it followed by the mark.
    const auto shownWholeOrMarked = [&text](const QString& whole) {
        if (text.contains(whole))
            return true;
        for (qsizetype kept = whole.size() - 1; kept >= 0; --kept)
            if (text.contains(whole.left(kept) + QStringLiteral("…")))
                return true;
        return false;
    };
    for (const QString& heading : headings + QStringList{options.title})
        EXPECT_TRUE(shownWholeOrMarked(heading)) << heading.toStdString();
    // The long name does not fit even at the smallest size: it is marked.
    EXPECT_TRUE(text.contains(QStringLiteral("…"))) << text.toStdString();
    // The whole name must be absent as well: a mark beside the full text would mean that nothing
    // was cut.
    EXPECT_FALSE(text.contains(QStringLiteral("年终总结会议安排与各部门汇报顺序")));
    preview->close();
}
