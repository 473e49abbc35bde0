/*
 * Stacks a document's pages in one tall widget and paints those that meet the exposed rectangle.
 * The paper size is read once at construction; zoom and the screen's logical resolution turn it
 * into a page size in pixels, from which page tops, the page at a position and the widget's own
 * size all follow. A new zoom resizes the widget, and painting maps the exposed rectangle back to
 * page indexes.
 */
#include "report/ReportPageView.h"

#include "report/PagedDocument.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

namespace {
constexpr int gap = 16; // pixels between pages and around them
}

ReportPageView::ReportPageView(std::shared_ptr<const PagedDocument> document, QWidget* parent)
    : QWidget(parent), document_(std::move(document)),
      paperMm_(document_->pageLayout().fullRect(QPageLayout::Millimeter).size()) {
    setObjectName(QStringLiteral("页面视图"));
    // Qt no longer clears the background, so paintEvent has to fill the whole exposed rectangle
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    updateSize();
}

QSize ReportPageView::pageSize() const {
    const double pixelsPerMm = logicalDpiX() / 25.4 * zoom_;
    return QSize(std::max(1, int(paperMm_.width() * pixelsPerMm)),
                 std::max(1, int(paperMm_.height() * pixelsPerMm)));
}

void ReportPageView::setZoom(double zoom) {
    zoom_ = std::clamp(zoom, 0.1, 8.0);
    updateSize();
    update();
}

double ReportPageView::zoomForWidth(int width) const {
    const double pixelsPerMm = logicalDpiX() / 25.4;
    return std::max(0.1, (width - 2.0 * gap) / (paperMm_.width() * pixelsPerMm));
}

int ReportPageView::pageTop(int page) const {
    return gap + page * (pageSize().height() + gap);
}

int ReportPageView::pageAt(int y) const {
    const int step = pageSize().height() + gap;
    // Taking off half a gap puts the border between two pages in the middle of their gap: with
    // pages 1000 high, y 1023 is still page 0 and 1024 is page 1.
    return std::clamp((y - gap / 2) / std::max(1, step), 0, std::max(0, document_->pageCount() - 1));
}

QSize ReportPageView::sizeHint() const {
    const QSize page = pageSize();
    return QSize(page.width() + 2 * gap, gap + document_->pageCount() * (page.height() + gap));
}

void ReportPageView::updateSize() {
    resize(sizeHint());
    setMinimumSize(sizeHint());
}

void ReportPageView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), QColor(0x80, 0x80, 0x80));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QSize page = pageSize();
    const int left = std::max(gap, (width() - page.width()) / 2);
    const int first = pageAt(event->rect().top());
    const int last = pageAt(event->rect().bottom());
    // pageAt gives 0 even for a document without pages, hence the second check.
    for (int index = first; index <= last && index < document_->pageCount(); ++index) {
        const QRect rect(left, pageTop(index), page.width(), page.height());
        if (!rect.intersects(event->rect()))
            continue;
        painter.fillRect(rect.translated(3, 3), QColor(0x50, 0x50, 0x50));
        painter.fillRect(rect, Qt::white);
        painter.save();
        painter.setClipRect(rect.intersected(event->rect()));
        document_->paintPage(painter, index, rect);
        painter.restore();
        if (index == 0 && !firstPainted_) {
            firstPainted_ = true;
            emit firstPagePainted();
        }
    }
}
