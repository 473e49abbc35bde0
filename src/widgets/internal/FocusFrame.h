// The frame a list or grid shows while the keyboard is on it: drawn over the view
// and its fixed parts, above everything the view holds, letting the mouse through.
#pragma once

#include <QWidget>

class FocusFrame : public QWidget {
    Q_OBJECT
public:
    // Frames the view whenever it has focus; owned by the view.
    static FocusFrame* follow(QWidget* view);
    // Brings the frame back on top of children the view raised after it.
    void raiseAboveView();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    explicit FocusFrame(QWidget* view);
    void followView();
    QWidget* view_;
};
