// The opening's floor: a window of plain Qt widgets with the same tree, geometry,
// palettes, texts, pictures and cells as an opened one, built and painted with no
// database work. What it costs, an opening must spend besides the server's time.
#pragma once

#include <QElapsedTimer>

class PaintWatch;
class QWidget;

class WindowReplica {
public:
    // Builds the copy of window off-screen, shows it and answers the time (ms)
    // from the start of building to the end of its last frame; the copy is gone
    // again on return.
    static double buildAndPaint(const QWidget* window, PaintWatch& watch, const QElapsedTimer& clock);

private:
    static QWidget* copyOf(const QWidget* source, QWidget* parent);
    static QWidget* copyOfControl(const QWidget* source, QWidget* parent, bool* ownChildren);
};
