/*
 * Drives modal windows from a timer that keeps firing inside their own event loops. Each poll
 * compares the active modal window with the next step and queues that step's action on a match;
 * otherwise it counts towards closing whatever is on top. Steps therefore start strictly in list
 * order.
 */
#include "ModalSteps.h"

#include <QAbstractButton>
#include <QApplication>
#include <QInputMethodEvent>
#include <QTest>

namespace {
constexpr int pollMilliseconds = 15;
// 600 idle polls of 15 ms are about 9 seconds.
constexpr int giveUpAfterIdlePolls = 600;
} // namespace

ModalSteps::ModalSteps(QList<Step> steps) : steps_(std::move(steps)) {
    connect(&timer_, &QTimer::timeout, this, &ModalSteps::poll);
    timer_.start(pollMilliseconds);
}

ModalSteps::~ModalSteps() {
    timer_.stop();
}

void ModalSteps::poll() {
    QPointer<QWidget> top = QApplication::activeModalWidget();
    if (top && top->isVisible() && next_ < steps_.size() && top->windowTitle() == steps_[next_].title) {
        idlePolls_ = 0;
        // Advanced before the action runs, because polls during a further modal window must
        // already look for the next step.
        const Action action = steps_[next_++].action;
        seen_ << top->windowTitle();
        QTimer::singleShot(0, this, [top, action] {
            if (top)
                action(top);
        });
        return;
    }
    if (++idlePolls_ > giveUpAfterIdlePolls && top) {
        idlePolls_ = 0;
        top->close();
    }
}

void ModalSteps::click(QWidget* window, const char* name) {
    if (auto* button = child<QAbstractButton>(window, name))
        QTest::mouseClick(button, Qt::LeftButton);
}

void ModalSteps::type(QWidget* window, const char* name, const QString& text) {
    auto* box = child<QWidget>(window, name);
    if (!box)
        return;
    box->setFocus();
    // Letters and digits as keys; other characters as an input method commits them.
    for (const QChar c : text) {
        if (c.unicode() >= 0x20 && c.unicode() < 0x7F) {
            QTest::keyClicks(box, QString(c));
        } else {
            QInputMethodEvent commit;
            commit.setCommitString(QString(c));
            QApplication::sendEvent(box, &commit);
        }
    }
}
