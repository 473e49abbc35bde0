// The pages of a document (a report, a grid) one below the other at a zoom;
// paints only the pages in view, so the first page shows at once whatever the
// page count.
#pragma once

#include <QWidget>
#include <memory>

class PagedDocument;

class ReportPageView : public QWidget {
    Q_OBJECT
public:
    explicit ReportPageView(std::shared_ptr<const PagedDocument> document, QWidget* parent = nullptr);

    // Screen pixels per millimetre at 100 percent come from the screen.
    void setZoom(double zoom);
    double zoom() const { return zoom_; }
    // The zoom at which a page fills width pixels.
    double zoomForWidth(int width) const;
    // Top of page (0-based) in this widget; the page at a vertical position.
    int pageTop(int page) const;
    int pageAt(int y) const;
    QSize pageSize() const;

    QSize sizeHint() const override;

signals:
    // Once, when the first page has been painted.
    void firstPagePainted();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void updateSize();

    std::shared_ptr<const PagedDocument> document_;
    QSizeF paperMm_;
    double zoom_ = 1.0;
    bool firstPainted_ = false;
};
