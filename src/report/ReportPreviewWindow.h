// The print preview of a report table or of any paged document (a grid): its
// pages with zoom and page count, and printing or saving them as PDF. The window
// keeps its own copy of the table, so a later report cannot change what it shows.
#pragma once

#include <QWidget>
#include <memory>

class QComboBox;
class QLabel;
class QScrollArea;
class PagedDocument;
class ReportPageView;
class ReportRenderer;
class ReportTable;

class ReportPreviewWindow : public QWidget {
    Q_OBJECT
public:
    explicit ReportPreviewWindow(std::shared_ptr<const ReportTable> table, QWidget* parent = nullptr);
    explicit ReportPreviewWindow(std::shared_ptr<const PagedDocument> document, QWidget* parent = nullptr);

    const PagedDocument& document() const { return *document_; }
    // The report's renderer; null for another document.
    const ReportRenderer* renderer() const { return renderer_.get(); }
    ReportPageView* pageView() const { return pageView_; }
    int currentPage() const; // 0-based, the page in the middle of the view

    bool savePdf(const QString& path);
    void print();
    void askAndSavePdf();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void applyZoom();
    void showPageCount();

    std::shared_ptr<const ReportRenderer> renderer_;
    std::shared_ptr<const PagedDocument> document_;
    QComboBox* zoomBox_ = nullptr;
    QLabel* pageLabel_ = nullptr;
    QScrollArea* scrollArea_ = nullptr;
    ReportPageView* pageView_ = nullptr;
};
