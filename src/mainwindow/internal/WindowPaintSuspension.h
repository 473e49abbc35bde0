// Keeps a whole window from painting while one user action runs, and leaves
// nothing behind that would paint it a second time. A month switch fills the
// calendar, the shown view (twice on some pages) and the followed list, each in
// several steps; the user sees one frame with all of it.
//
// While a suspension lasts, the window's update requests are held back. When the
// outermost one ends, the work the action's changes left to the event loop runs
// (still without painting), so nothing paints the window again after the action,
// and a request held back is made again: one frame. Inner suspensions leave all
// of that to the outermost, so every operation of an action may take one.
//
// An action that opens a modal window (a dialog, a message box) does not run
// inside one: the window behind it would not repaint while the dialog is up.
#pragma once

#include <QPointer>
#include <QWidget>

class WindowPaintSuspension {
public:
    explicit WindowPaintSuspension(QWidget* window);
    ~WindowPaintSuspension();
    WindowPaintSuspension(const WindowPaintSuspension&) = delete;
    WindowPaintSuspension& operator=(const WindowPaintSuspension&) = delete;

    // True while any suspension of the window lasts.
    static bool isSuspended(const QWidget* window);

private:
    QPointer<QWidget> window_;
    QPointer<QObject> gate_;
};
