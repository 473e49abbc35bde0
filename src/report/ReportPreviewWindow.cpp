/*
 * Wraps a paged document in a top-level window and leaves the drawing, printing and PDF writing to
 * that document. A table is first turned into a ReportRenderer, so both constructors end in the
 * same setup. Zoom choices and window resizes go through applyZoom, which scales the page view and
 * then refreshes the page label; scrolling refreshes the label alone. The page view and the output
 * calls share one document, so screen, paper and PDF come from the same pages.
 */
#include "report/ReportPreviewWindow.h"

#include "report/PagedDocument.h"
#include "report/ReportPageView.h"
#include "report/ReportRenderer.h"
#include "widgets/ModalDialog.h"
#include "widgets/ScreenFit.h"

#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {
// Indexed by the zoom box's position, so the order and count must match the items added in the
// constructor: index 4 is "150%" and gives 1.5.
const double zooms[] = {0, 0.5, 0.75, 1.0, 1.5, 2.0}; // 0: the page width
}

ReportPreviewWindow::ReportPreviewWindow(std::shared_ptr<const ReportTable> table, QWidget* parent)
    : ReportPreviewWindow(
          std::shared_ptr<const PagedDocument>(std::make_shared<const ReportRenderer>(std::move(table))),
          parent) {}

// renderer_ is declared before document_ in the class, so the cast reads the pointer before it is
// moved from. Swapping the two members would leave renderer_ null even for a report.
ReportPreviewWindow::ReportPreviewWindow(std::shared_ptr<const PagedDocument> document, QWidget* parent)
    : QWidget(parent, Qt::Window), renderer_(std::dynamic_pointer_cast<const ReportRenderer>(document)),
      document_(std::move(document)) {
    // The window deletes itself once closed, so it must be created with new, and a plain pointer
    // to it dangles afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("打印预览"));
    resize(900, 1000);
    // 900 x 1000 shows a page whole where the screen has the room, and no more.
    ScreenFit::keep(this);

    zoomBox_ = new QComboBox(this);
    zoomBox_->setObjectName(QStringLiteral("缩放"));
    zoomBox_->addItems({QStringLiteral("适合宽度"), QStringLiteral("50%"), QStringLiteral("75%"),
                        QStringLiteral("100%"), QStringLiteral("150%"), QStringLiteral("200%")});
    pageLabel_ = new QLabel(this);
    pageLabel_->setObjectName(QStringLiteral("页数"));
    auto* printButton = new QPushButton(QStringLiteral("打印"), this);
    printButton->setObjectName(QStringLiteral("打印"));
    auto* pdfButton = new QPushButton(QStringLiteral("保存为PDF"), this);
    pdfButton->setObjectName(QStringLiteral("保存PDF"));
    auto* closeButton = new QPushButton(QStringLiteral("关闭"), this);
    closeButton->setObjectName(QStringLiteral("关闭"));

    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("缩放:"), this));
    bar->addWidget(zoomBox_);
    bar->addSpacing(12);
    bar->addWidget(pageLabel_);
    bar->addStretch();
    bar->addWidget(printButton);
    bar->addWidget(pdfButton);
    bar->addWidget(closeButton);

    pageView_ = new ReportPageView(document_);
    scrollArea_ = new QScrollArea(this);
    scrollArea_->setObjectName(QStringLiteral("页面区"));
    scrollArea_->setAlignment(Qt::AlignHCenter);
    scrollArea_->setBackgroundRole(QPalette::Dark);
    // The scroll area takes ownership of the page view, which was created without a parent.
    scrollArea_->setWidget(pageView_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addLayout(bar);
    layout->addWidget(scrollArea_, 1);

    // Connected only after the items are added: the first item moves the index from -1 to 0, and
    // applyZoom would then run before the page view exists.
    connect(zoomBox_, &QComboBox::currentIndexChanged, this, &ReportPreviewWindow::applyZoom);
    connect(scrollArea_->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &ReportPreviewWindow::showPageCount);
    connect(printButton, &QPushButton::clicked, this, &ReportPreviewWindow::print);
    connect(pdfButton, &QPushButton::clicked, this, &ReportPreviewWindow::askAndSavePdf);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    applyZoom();
}

int ReportPreviewWindow::currentPage() const {
    // With the scroll bar at 1200 and a viewport 800 high, the page at y = 1600 counts as current.
    const int middle = scrollArea_->verticalScrollBar()->value() + scrollArea_->viewport()->height() / 2;
    return pageView_->pageAt(middle);
}

void ReportPreviewWindow::showPageCount() {
    pageLabel_->setText(
        QStringLiteral("第 %1 页 / 共 %2 页").arg(currentPage() + 1).arg(document_->pageCount()));
}

void ReportPreviewWindow::applyZoom() {
    // An empty selection (-1) is clamped to 0, the page width.
    const double chosen = zooms[std::clamp(zoomBox_->currentIndex(), 0, 5)];
    // From the scroll area's own width: its viewport follows only later.
    const int width = scrollArea_->width() - 2 * scrollArea_->frameWidth() -
                      scrollArea_->verticalScrollBar()->sizeHint().width();
    pageView_->setZoom(chosen > 0 ? chosen : pageView_->zoomForWidth(width));
    // A new zoom can change the middle page without moving the scroll bar, so the label is
    // refreshed here too.
    showPageCount();
}

void ReportPreviewWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (zoomBox_->currentIndex() == 0)
        applyZoom();
}

PdfSaveResult ReportPreviewWindow::savePdf(const QString& path) {
    return document_->writePdf(path);
}

void ReportPreviewWindow::askAndSavePdf() {
    const QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("保存为PDF"), QStringLiteral("报表.pdf"), QStringLiteral("PDF (*.pdf)"));
    // A cancelled dialog returns an empty path.
    if (path.isEmpty())
        return;
    if (const PdfSaveResult saved = savePdf(path); !saved)
        ModalDialog::message(this, QMessageBox::Critical, QStringLiteral("错误"), saved.messageFor(path));
}

void ReportPreviewWindow::print() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    // Set before the dialog opens, so it starts from the document's own paper and orientation.
    printer.setPageLayout(document_->pageLayout());
    // On the heap: this window may close while the dialog runs, taking it along.
    if (ModalDialog::run(new QPrintDialog(&printer, this)) != QDialog::Accepted)
        return;
    // The dialog works on this same printer and may change its settings, so full-page mode is set
    // again before painting.
    printer.setFullPage(true);
    document_->paintAll(printer);
}

// Escape closes the preview, as it closes every other window of the module.
void ReportPreviewWindow::keyPressEvent(QKeyEvent* event) {
    // Escape with a modifier, such as Shift, falls through to QWidget.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}
