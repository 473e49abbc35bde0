// Answers the modal windows that a blocking step opens, as a user would: each
// step waits for a window of its title on top and then acts on it. A step runs
// after the poll has returned, so an action may open a further modal window.
// Windows that never come, or stay open, are closed after a while: a broken
// test fails instead of hanging.
#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <functional>

class QWidget;

class ModalSteps : public QObject {
    Q_OBJECT
public:
    using Action = std::function<void(QWidget* window)>;
    struct Step {
        QString title;
        Action action;
    };

    explicit ModalSteps(QList<Step> steps);
    ~ModalSteps() override;

    bool allDone() const { return next_ == steps_.size(); }
    // Titles of the windows acted on, in order.
    const QStringList& seen() const { return seen_; }

    // The child of a window by object name.
    template <typename T> static T* child(QWidget* window, const char* name);
    static void click(QWidget* window, const char* name);
    static void type(QWidget* window, const char* name, const QString& text);

private:
    void poll();
    QList<Step> steps_;
    qsizetype next_ = 0;
    int idlePolls_ = 0;
    QStringList seen_;
    QTimer timer_;
};

#include <QWidget>

template <typename T> T* ModalSteps::child(QWidget* window, const char* name) {
    return window->findChild<T*>(QString::fromUtf8(name));
}
