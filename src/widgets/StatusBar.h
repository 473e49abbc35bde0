// A status bar of three panes of equal width (the bar's width divided by 3).
#pragma once

#include <QStatusBar>

class QLabel;

class StatusBar : public QStatusBar {
    Q_OBJECT
public:
    static constexpr int PaneCount = 3;

    explicit StatusBar(QWidget* parent = nullptr);

    // Out-of-range panes are ignored / answer the empty text.
    void setPaneText(int pane, const QString& text);
    QString paneText(int pane) const;
    int paneWidth(int pane) const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutPanes();

    QLabel* panes_[PaneCount] = {};
};
