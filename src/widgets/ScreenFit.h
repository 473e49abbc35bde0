// Keeps a window on its screen: the whole window, the frame a window manager adds
// included, lies inside the screen's available area. A design size that does not
// fit (a small screen, 200 %) is cut down to it, minimum size included; a window
// placed by coordinates is moved inside. The frame is known only once the window
// manager has taken the window: the window is fitted again then, once.
#pragma once

#include <QMargins>
#include <QObject>
#include <QRect>
#include <QSize>
#include <QTimer>

class QWidget;

class ScreenFit : public QObject {
    Q_OBJECT
public:
    // The size a window of that size may take on that available area.
    static QSize fittedSize(const QSize& wanted, const QSize& available);
    // The frame moved (not resized) so it lies inside the area; a frame larger
    // than the area keeps its top-left corner in it.
    static QRect placedInside(const QRect& frame, const QRect& available);
    // A window's frame (its client area grown by the margins) cut to fit the area,
    // the margins kept, and moved inside it.
    static QRect fittedFrame(const QRect& frame, const QMargins& margins, const QRect& available);

    // Applies the rule on every showing of the window, from the screen it opens on.
    static void keep(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit ScreenFit(QWidget* window);
    // placeAlways: also a window the platform placed (after mapping).
    void fit(bool placeAlways);
    QWidget* window_;
    void checkFraming();
    static constexpr int framingCheckMs = 50;
    static constexpr int framingCheckCount = 20;
    QTimer framing_;
    int framingChecks_ = 0;
};
