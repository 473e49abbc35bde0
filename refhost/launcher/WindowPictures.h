// Pictures of the windows a module command opens, for a run without a screen:
// each modal window is saved as PNG once it is up and then closed as a user
// would close it. The schedule window is saved once per tab page.
#pragma once

#include <QDir>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QStringList>
#include <QTimer>
#include <QWidget>

class WindowPictures : public QObject {
    Q_OBJECT
public:
    // size: the schedule window is resized to it first; an empty size keeps its own.
    WindowPictures(const QString& folder, const QSize& size);

    QStringList saved() const { return saved_; }
    bool failed() const { return failed_; }

private:
    void poll();
    void picture(QWidget* window);
    void save(QWidget* window, const QString& name);
    static void closeWindow(QWidget* window);

    QDir folder_;
    QSize size_;
    QTimer timer_;
    QPointer<QWidget> last_;
    QStringList saved_;
    bool failed_ = false;
};
