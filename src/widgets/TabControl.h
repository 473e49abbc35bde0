// A tab control: a row of page tabs over a page area whose
// controls are children of the tab control itself, placed in its coordinates and
// shown only while their page is current. It has a background colour (around the
// tabs), a page colour and a border colour.
#pragma once

#include <QColor>
#include <QList>
#include <QWidget>

class QTabBar;

class TabControl : public QWidget {
    Q_OBJECT
public:
    static constexpr int TabHeight = 22;

    explicit TabControl(QWidget* parent = nullptr);

    int addPage(const QString& title);
    // The controls shown on a page; they must be children of this control.
    void setPageControls(int page, const QList<QWidget*>& controls);

    int currentPage() const;
    // Changing the page raises pageChanged; setting the current page again does not.
    void setCurrentPage(int page);
    // The next (1) or previous (-1) page, round at either end; Ctrl+Tab and
    // Ctrl+PgDown, Ctrl+Shift+Tab and Ctrl+PgUp anywhere in the window do this.
    void stepPage(int step);

    QColor pageColour() const { return pageColour_; }
    void setBorderColour(const QColor& colour);
    void setBackgroundColour(const QColor& colour);

    QTabBar* tabBar() const { return bar_; }

signals:
    void pageChanged(int page);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void showPageControls(int page);

    QTabBar* bar_;
    QList<QList<QWidget*>> pageControls_;
    QColor pageColour_{250, 250, 250};
    QColor borderColour_{128, 128, 128};
};
