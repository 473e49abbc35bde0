// Answers the next modal window from a timer, as a user would: the action runs
// once the window is up. A window that never comes, or an action that leaves
// it open, is closed after a while so a broken test fails instead of hanging.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>

class QWidget;

class ModalAnswerer : public QObject {
    Q_OBJECT
public:
    using Action = std::function<void(QWidget* window)>;
    explicit ModalAnswerer(Action action);
    ~ModalAnswerer() override;

    bool answered() const { return answered_; }
    QString windowTitle() const { return title_; }

    // Clicks the push button of the window whose text is caption; false when none.
    static bool clickButton(QWidget* window, const QString& caption);

private:
    void poll();
    Action action_;
    QTimer timer_;
    int polls_ = 0;
    bool answered_ = false;
    QString title_;
};
