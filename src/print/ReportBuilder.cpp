#include "print/ReportBuilder.h"

#include "print/ReportLists.h"
#include "print/ReportProgressWindow.h"
#include "print/internal/PreviewChecks.h"
#include "print/internal/PrintMessages.h"
#include "print/internal/ReportFill.h"
#include "print/internal/ReportFooters.h"
#include "report/ReportPreviewWindow.h"
#include "report/ReportTable.h"
#include "widgets/ReportListView.h"

#include <QApplication>
#include <QScopeGuard>
#include <QWindow>
#include <algorithm>

namespace {

constexpr int margin = reportPageMargin;
constexpr int centringAllowance = 200;
constexpr int watchPeriodMs = 200;

// One of the three points where the build lets pending window events run.
void letEventsRun() {
    QApplication::processEvents();
}

} // namespace

ReportBuilder::ReportBuilder(QObject* parent) : QObject(parent) {}

ReportBuilder::~ReportBuilder() {
    closeWindows();
}

void ReportBuilder::closeWindows() {
    // Deleted at once, not later: the library may be unloaded before a later
    // turn of the host's event loop would run their code.
    for (const QPointer<QWidget>& preview : previews_)
        delete preview.data();
    previews_.clear();
    previewWindow_.clear();
    if (progressWindow_)
        progressWindow_->clock().stop();
    delete progressWindow_.data();
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): the build works on its own copy.
void ReportBuilder::buildReport(ReportOptions options) {
    // The event points below could start a second build from the same dialog;
    // it would rebuild the table under the first.
    if (building_)
        return;
    building_ = true;
    const auto done = qScopeGuard([this] { building_ = false; });

    emit settingsDialogHideRequested();
    ReportListView* source = options.source;
    if (!source || source->viewType() != ReportListView::ReportView) {
        PrintMessages::inform(nullptr, QStringLiteral("非报表型列表框，不能预览"));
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
    if (const TemplateLoad load = table.loadTemplate(ReportTable::emptyTemplate()); !load) {
        progressWindow_->hide();
        PrintMessages::fail(nullptr, QStringLiteral("找不到打印表格模板！\n") + load.reasonText());
        emit settingsDialogCloseRequested();
        return;
    }
    ReportOptions chosen = options;
    chosen.columns = columns;
    // Bounded here too: a size outside overflows the row heights or draws rows 0 high.
    chosen.fontSize = std::clamp(options.fontSize, minFontSize,
                                 maxFontSize(options.paper, options.orientation, options.titleFont.size));
    chosen.rowsPerPage = std::clamp(options.rowsPerPage, 0, maxRowsPerPage);
    const std::optional<ReportFill::PendingFooter> footer =
        ReportFill(*progressWindow_, chosen, checkedTexts, rows).run();
    if (!setUpPage(chosen))
        return;
    if (footer)
        ReportFooters::placeFootersByPage(table, footer->text, footer->bodyEnd);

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
    preview->show();
    std::erase_if(previews_, [](const QPointer<QWidget>& gone) { return gone.isNull(); });
    previews_.emplace_back(preview);
    emit previewOpened(preview);
    letEventsRun();
    findPreviewWindow();
    if (progressWindow_)
        progressWindow_->clock().start(watchPeriodMs);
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
    const int leftMargin = options.centre ? int((W + centringAllowance - T) / 2) : margin;
    // Asked exactly when the table, placed at its left margin, runs past the
    // paper's edge: only then does the paging cut it into bands.
    const bool tooWide = leftMargin + T > W;
    if (tooWide) {
        progressWindow_->hide();
        if (!PrintMessages::ask(
                nullptr,
                QStringLiteral("列宽超过了设定纸张的宽度，确定将进行缩放打印，取消重新设置合适的纸张！"))) {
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
        record.leftMargin = leftMargin;
        record.scale = 100;
    }
    record.paper = options.paper;
    record.orientation = options.orientation;
    record.topMargin = margin;
    record.bottomMargin = margin;
    // The facility counts the footer row among a page's rows.
    const bool footers = !options.footerParts.isEmpty();
    record.rowsPerPage = options.rowsPerPage == 0 ? 0 : options.rowsPerPage + (footers ? 1 : 0);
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
