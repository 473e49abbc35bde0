#include "print/ReportBuilder.h"

#include "print/ExpressionEvaluator.h"
#include "print/FormulaColumnList.h"
#include "print/ReportFooters.h"
#include "print/ReportFormulaColumns.h"
#include "print/ReportLists.h"
#include "print/ReportProgressWindow.h"
#include "print/ReportTexts.h"
#include "report/ReportPreviewWindow.h"
#include "report/ReportTable.h"
#include "widgets/ReportListView.h"
#include "widgets/ScreenFit.h"

#include <QApplication>
#include <QMessageBox>
#include <QScopeGuard>
#include <QWindow>

namespace {

constexpr double listPixelsToWidth = 2.5;
constexpr int serialColumnWidth = 100;
constexpr double dataRowHeight = 1.5;
constexpr double headingRowHeight = 1.7;
constexpr double titleRowHeight = 3;
constexpr int smallFontSize = 30; // header, footers, remark
constexpr int lastRemarkRowHeight = 150;
constexpr int margin = 180;
constexpr int centringAllowance = 200;
constexpr int headingRow = 3;
constexpr int firstDataRow = 4;
constexpr int watchPeriodMs = 200;

void inform(const QString& text) {
    QMessageBox box(QMessageBox::Information, QStringLiteral("提示"), text, QMessageBox::Ok);
    box.exec();
}

void fail(const QString& text) {
    QMessageBox box(QMessageBox::Critical, QStringLiteral("错误"), text, QMessageBox::Ok);
    box.exec();
}

bool ask(const QString& text) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("询问"), text,
                    QMessageBox::Ok | QMessageBox::Cancel);
    return box.exec() == QMessageBox::Ok;
}

// One of the three points where the build lets pending window events run.
void letEventsRun() {
    QApplication::processEvents();
}

} // namespace

ReportBuilder::ReportBuilder(QObject* parent) : QObject(parent) {}

ReportBuilder::~ReportBuilder() {
    delete progressWindow_.data();
}

void ReportBuilder::buildReport(const ReportOptions& options) {
    // The event points below could start a second build from the same dialog;
    // it would rebuild the table under the first.
    if (building_)
        return;
    building_ = true;
    const auto done = qScopeGuard([this] { building_ = false; });

    emit settingsDialogHideRequested();
    ReportListView* source = options.source;
    if (!source || source->viewType() != ReportListView::ReportView) {
        inform(QStringLiteral("非报表型列表框，不能预览"));
        return;
    }
    if (!progressWindow_) {
        progressWindow_ = new ReportProgressWindow;
        connect(&progressWindow_->clock(), &QTimer::timeout, this, &ReportBuilder::watchPreview);
    }
    progressWindow_->clock().stop();
    progressWindow_->show();
    progressWindow_->raise();
    letEventsRun();
    if (!progressWindow_ || !options.source)
        return; // closed or gone while events ran

    // Chosen columns that the list really has; the dialog offers no others.
    QList<int> columns;
    for (int column : options.columns)
        if (column >= 0 && column < source->columnCount())
            columns.append(column);
    const int n = int(columns.size());
    QStringList checkedTexts;
    int rows = 0;
    if (source->hasCheckBoxes()) {
        for (int index = 0; index < source->itemCount(); ++index)
            if (source->isItemChecked(index))
                for (int column : columns)
                    checkedTexts.append(source->itemText(index, column));
        rows = n > 0 ? int(checkedTexts.size()) / n : 0;
    } else {
        rows = source->itemCount();
    }

    ReportTable& table = progressWindow_->dataSource();
    if (!table.loadTemplate(ReportTable::emptyTemplate())) {
        progressWindow_->hide();
        fail(QStringLiteral("找不到打印表格模板！"));
        emit settingsDialogCloseRequested();
        return;
    }
    ReportOptions chosen = options;
    chosen.columns = columns;
    fillTable(chosen, checkedTexts, rows);
    if (!setUpPage(chosen))
        return;

    emit settingsDialogCloseRequested();
    progressWindow_->hide();
    auto* preview = new ReportPreviewWindow(std::make_shared<const ReportTable>(table));
    // The main window runs modally: the preview takes input only as a transient of
    // the list's window. It is not the list's child, so it outlives the list.
    if (options.source && options.source->window()->windowHandle()) {
        preview->winId();
        preview->windowHandle()->setTransientParent(options.source->window()->windowHandle());
    }
    preview->setWindowTitle(QString::fromUtf8(previewTitle));
    ScreenFit::keep(preview);
    preview->show();
    emit previewOpened(preview);
    letEventsRun();
    findPreviewWindow();
    if (progressWindow_)
        progressWindow_->clock().start(watchPeriodMs);
}

void ReportBuilder::fillTable(const ReportOptions& options, const QStringList& checkedTexts, int rows) {
    ReportListView& source = *options.source;
    ReportTable& table = progressWindow_->dataSource();
    ReportProgressWindow& progress = *progressWindow_;
    const int n = int(options.columns.size());
    const int N = rows;
    const bool serial = options.serialColumn;
    const QString totalsMode = options.totals.value(0, ReportLists::noTotals());
    const bool totalsRow = totalsMode == ReportLists::countTotals() || totalsMode == ReportLists::sumTotals();
    const QStringList noFormulas;
    const QStringList& formulas = options.formulaColumns ? *options.formulaColumns : noFormulas;
    const int F = FormulaColumnList::count(formulas);
    progress.startProgress(N * (1 + F));

    // Columns and rows.
    table.insertColumns(2, serial ? n : n - 1);
    table.appendRows(totalsRow ? N + 1 : N);

    // Widths and alignment; the alignment ranges overlap to the right, so each
    // data column ends with the alignment of its own list column.
    const int offset = serial ? 1 : 0;
    if (serial)
        table.setColumnWidth(1, 1, serialColumnWidth);
    for (int j = 1; j <= n; ++j) {
        const int listColumn = options.columns[j - 1];
        table.setColumnWidth(j + offset, 1, ReportLists::pixelsToTenthMm(source.columnWidth(listColumn)));
        table.setAlignment({firstDataRow, j + offset, N, n}, source.columnAlignment(listColumn) + 4);
    }

    // Headings.
    if (serial)
        table.setText(headingRow, 1, QStringLiteral("序号"));
    for (int j = 1; j <= n; ++j)
        table.setText(headingRow, j + offset, source.columnTitle(options.columns[j - 1]));

    // Data rows.
    for (int r = 1; r <= N; ++r) {
        const int row = r + 3;
        if (serial)
            table.setText(row, 1, QString::number(r));
        for (int j = 1; j <= n; ++j)
            table.setText(row, j + offset,
                          source.hasCheckBoxes() ? checkedTexts[(r - 1) * n + (j - 1)]
                                                 : source.itemText(r - 1, options.columns[j - 1]));
        if (r % 64 == 0)
            progress.setProgress(r);
    }

    // Formula columns after the printed ones; the spare template column goes.
    if (F > 0) {
        const int D = table.columnCount() - 1;
        table.insertColumns(D + 1, F);
        for (int k = 1; k <= F; ++k)
            table.setText(headingRow, D + k, FormulaColumnList::name(formulas, k));
        table.deleteColumns(table.columnCount(), 1);
        ExpressionEvaluator& script = progress.scriptComponent();
        for (int k = 1; k <= F; ++k) {
            const QString formula = FormulaColumnList::formula(formulas, k);
            for (int r = 1; r <= N; ++r) {
                const QString expression = ReportFormulaColumns::substituteColumns(table, formula, D, r + 3);
                const double value = script.evaluateExpression(expression).toDouble();
                table.setText(
                    r + 3, D + k,
                    ReportTexts::formatNumber(value, options.formulaDecimals, options.formulaThousands));
                if (r % 64 == 0)
                    progress.setProgress(k * N + r);
            }
        }
        table.setAlignment({firstDataRow, D + 1, N, F}, 5);
    } else {
        table.deleteColumns(table.columnCount(), 1);
    }
    const int C = table.columnCount();
    if (serial)
        table.setAlignment({firstDataRow, 1, N, 1}, 5);

    // Totals row.
    const int totals = N + 4;
    if (totalsMode == ReportLists::countTotals()) {
        table.setText(totals, 1, QStringLiteral(" 合计共 ") + QString::number(N) + QStringLiteral(" 条记录"));
        table.setBold({totals, 1, 1, 2}, false);
        table.setRowHeight(totals, 1, table.getRowHeight(headingRow));
        table.merge({totals, 1, 1, C});
    } else if (totalsMode == ReportLists::sumTotals()) {
        table.setText(totals, 1, QStringLiteral("统计"));
        for (int c = 2; c <= C; ++c)
            table.setText(totals, c, QStringLiteral("-----"));
        const QStringList names = options.totals.mid(1);
        for (int c = 1; c <= C; ++c) {
            if (!names.contains(table.getText(headingRow, c)))
                continue;
            double sum = 0;
            for (int row = firstDataRow; row <= N + 3; ++row)
                sum += ReportTexts::readNumber(table.getText(row, c));
            table.setText(
                totals, c,
                ReportTexts::formatNumber(sum, options.statisticsDecimals, options.statisticsThousands));
        }
    }

    // Header.
    int T = 0;
    for (int c = 1; c <= C; ++c)
        T += table.getColumnWidth(c);
    if (!options.headerParts.isEmpty()) {
        table.merge({2, 1, 1, C});
        const ReportTexts::Fitted header = ReportTexts::fitText(options.headerParts, T);
        if (header.cut)
            inform(QStringLiteral("页眉长度超过了列宽，页眉将会打印不完全！"));
        table.setText(2, 1, header.text);
        table.setAlignment({2, 1, 1, 1}, 7);
        table.setBold({2, 1, 1, 1}, false);
        table.setFontSize({2, 1, 1, 1}, smallFontSize);
    }

    // Borders by line type.
    const ReportRange framed{headingRow, 1, table.rowCount() - 2, C};
    using B = ReportTable::Border;
    const int all = 0x3F;
    switch (options.lineType) {
    case 1:
        table.setBorders(framed, all);
        break;
    case 2:
        table.setBorders(framed, all);
        table.clearBorders({headingRow, 1, 1, C}, B::BorderInnerVertical);
        table.clearBorders({firstDataRow, 1, table.rowCount() - 3, C},
                           B::BorderInnerHorizontal | B::BorderInnerVertical);
        break;
    case 3:
        table.setBorders(framed, all);
        table.clearBorders(framed, B::BorderInnerVertical);
        break;
    case 4:
        table.setBorders(framed, all);
        table.clearBorders(framed, B::BorderInnerHorizontal);
        break;
    default:
        break;
    }

    // Colours.
    const ReportColours& colours = options.colours;
    if (colours.scheme != 0)
        table.setBackground({headingRow, 1, 1, C}, colours.c1);
    if (colours.scheme == 1) {
        table.setBackground({firstDataRow, 1, N, C}, colours.c2);
    } else if (colours.scheme == 2) {
        table.setBackground({firstDataRow, 1, N, C}, colours.c2);
        for (int r = 1; r <= N; ++r)
            table.setBackground({r + 3, 1, 1, C}, r % 2 == 1 ? colours.c2 : colours.c3);
    } else if (colours.scheme == 3) {
        table.setBackground({firstDataRow, 1, N, 1}, colours.c2);
        for (int c = 1; c <= C; ++c)
            table.setBackground({firstDataRow, c, N, 1}, c % 2 == 1 ? colours.c2 : colours.c3);
    }
    if (totalsRow && colours.scheme != 0)
        table.setBackground({totals, 1, 1, C}, colours.c1);

    // Fonts and sizes.
    const int fontSize = options.fontSize;
    table.setFontSize({headingRow, 1, (totalsRow ? N + 4 : N + 3) - 2, C}, fontSize);
    table.setAlignment({headingRow, 1, 1, C}, 5);
    table.setRowHeight(firstDataRow, N, int(dataRowHeight * fontSize));
    table.setBold({headingRow, 1, 1, C}, true);
    table.setRowHeight(headingRow, 1, int(headingRowHeight * fontSize));
    table.setHeadingRows(3);
    if (totalsRow) {
        table.setBold({totals, 1, 1, C}, false);
        table.setRowHeight(totals, 1, table.getRowHeight(headingRow));
        table.setAlignment({totals, 1, 1, C}, 5);
    }

    // Footers.
    if (!options.footerParts.isEmpty()) {
        const ReportTexts::Fitted footer = ReportTexts::fitText(options.footerParts, T);
        if (footer.cut)
            inform(QStringLiteral("页脚长度超过了列宽，页脚将会打印不完全！"));
        ReportFooters::placeFooters(table, fontSize, footer.text, options.rowsPerPage);
    }

    // Title.
    table.merge({1, 1, 1, C});
    table.setText(1, 1, options.title);
    table.setFontName({1, 1, 1, 1}, options.titleFont.name);
    table.setTextColour({1, 1, 1, 1}, options.titleFont.colour);
    table.setFontSize({1, 1, 1, 1}, int(options.titleFont.size));
    table.setAlignment({1, 1, 1, 1}, 5);
    table.setBold({1, 1, 1, C}, options.titleFont.bold);
    table.setRowHeight(1, 1, int(titleRowHeight * table.getFontSize(1, 1)));

    // Remark: three rows, the first left empty.
    if (!options.remark.isEmpty()) {
        table.appendRows(3);
        const int R = table.rowCount();
        table.setText(R - 1, 1, options.remark);
        table.setFontSize({R - 1, 1, 1, 1}, smallFontSize);
        table.setAlignment({R - 1, 1, 1, 1}, 1);
        table.merge({R - 1, 1, 3, C - 1});
        table.setRowHeight(R, 1, lastRemarkRowHeight);
    }
    progress.setProgress(N * (1 + F));
}

bool ReportBuilder::setUpPage(const ReportOptions& options) {
    ReportTable& table = progressWindow_->dataSource();
    int T = 0;
    for (int c = 1; c <= table.columnCount(); ++c)
        T += table.getColumnWidth(c);

    ReportPrintSettings record = table.getPrintSettings();
    record.paper = options.paper;
    record.orientation = options.orientation;
    record.scale = 100;
    table.setPrintSettings(record);
    const int W = table.pageWidth();

    record = table.getPrintSettings();
    const bool tooWide = T > W;
    if (tooWide) {
        progressWindow_->hide();
        if (!ask(QStringLiteral("列宽超过了设定纸张的宽度，确定将进行缩放打印，取消重新设置合适的纸张！"))) {
            emit settingsDialogReturnRequested();
            return false;
        }
        if (!progressWindow_)
            return false;
        record = table.getPrintSettings();
        record.scale = ReportPrintSettings::shrinkToWidth;
        // The same margins, rows per page and page numbers as the path without
        // scaling: the previous preview's values would be stale here.
        record.leftMargin = margin;
    } else {
        record.leftMargin = options.centre ? int((W + centringAllowance - T) / 2) : margin;
        record.scale = 100;
    }
    record.paper = options.paper;
    record.orientation = options.orientation;
    record.topMargin = margin;
    record.bottomMargin = margin;
    record.rowsPerPage = options.rowsPerPage == 0 ? 0 : options.rowsPerPage + 1;
    record.pageNumberPosition = options.pageNumberPosition;
    table.setPrintSettings(record);
    return true;
}

QWidget* ReportBuilder::findPreviewWindow() {
    previewWindow_ = nullptr;
    const QString title = QString::fromUtf8(previewTitle);
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && !window->windowTitle().isEmpty() && window->windowTitle() == title) {
            previewWindow_ = window;
            break;
        }
    }
    return previewWindow_;
}

void ReportBuilder::watchPreview() {
    if (!previewWindow_) {
        closeProgressWindow();
        return;
    }
    letEventsRun();
    findPreviewWindow();
}

void ReportBuilder::closeProgressWindow() {
    if (!progressWindow_)
        return;
    progressWindow_->clock().stop();
    progressWindow_->close();
}

ReportProgressWindow* ReportBuilder::progressWindow() const {
    return progressWindow_;
}
