// A vertical bar the user drags sideways. It does not move itself: at the end of a
// drag it reports the proposed left edge in its parent's coordinates, and the window
// places everything, the bar included.
#pragma once

#include <QWidget>

class VerticalSplitter : public QWidget {
    Q_OBJECT
public:
    explicit VerticalSplitter(QWidget* parent = nullptr);

    QSize sizeHint() const override { return {5, 100}; }

signals:
    void positionChanged(int newLeft);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int grabOffset_ = -1; // x within the bar where the drag began; -1 = no drag
};
