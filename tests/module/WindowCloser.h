// Closes the module's modal windows as soon as they are shown, so that a test
// calling an opening export returns whatever the user's permissions are.
#pragma once

#include <QStringList>
#include <QTimer>

class WindowCloser {
public:
    WindowCloser();
    WindowCloser(const WindowCloser&) = delete;
    WindowCloser& operator=(const WindowCloser&) = delete;

    // Class names of the windows closed so far, in order.
    QStringList closed() const { return closed_; }

private:
    void closeShownWindows();

    QTimer timer_;
    QStringList closed_;
};
