// Watches the frames the application's windows paint: each update request or
// expose event a window handles by painting is one frame, and the watch knows
// when the last one ended. settle()
// lets the event loop run until nothing more is painted.
#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRegion>
#include <QWidget>

class PaintWatch : public QObject {
public:
    explicit PaintWatch(const QElapsedTimer& clock);

    // Forgets the frames counted so far.
    void reset();
    // Runs the event loop until no frame has come for the quiet time.
    void settle(int quietMs = 25);

    int frames() const { return frames_; }
    // Clock time (ns) at which the last frame since reset ended; -1 when none.
    qint64 lastFrameEnd() const { return lastFrameEnd_; }
    // The widgets that painted in those frames, each once, with the union of
    // the regions they painted (in their own coordinates).
    struct Painted {
        QPointer<QWidget> widget;
        QRegion region;
    };
    QList<Painted> painted() const { return painted_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const QElapsedTimer& clock_;
    bool delivering_ = false;
    bool paintedInFrame_ = false;
    int frames_ = 0;
    qint64 lastFrameEnd_ = -1;
    QList<Painted> painted_;
};
