#include "mainwindow/internal/WindowPaintSuspension.h"

#include <QCoreApplication>
#include <QEvent>

namespace {

constexpr const char* gateName = "windowPaintSuspension";

// Holds back the update requests of the window it watches.
class UpdateRequestGate : public QObject {
public:
    explicit UpdateRequestGate(QWidget* window) : QObject(window) {
        setObjectName(QString::fromLatin1(gateName));
        window->installEventFilter(this);
    }
    bool heldBack() const { return heldBack_; }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::UpdateRequest)
            return false;
        heldBack_ = true;
        return true;
    }

private:
    bool heldBack_ = false;
};

// What an action leaves to the event loop: item views lay out and resize from
// timers after rows or sizes changed, and each of those would paint a frame of
// its own after the action's. Some of them start further timers, hence a few
// passes. Input waits for the action to end.
void runWhatWasPutOff() {
    for (int pass = 0; pass < 3; ++pass)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

bool WindowPaintSuspension::isSuspended(const QWidget* window) {
    return window &&
           window->findChild<QObject*>(QString::fromLatin1(gateName), Qt::FindDirectChildrenOnly) != nullptr;
}

WindowPaintSuspension::WindowPaintSuspension(QWidget* window) : window_(window) {
    if (window_ && !isSuspended(window_))
        gate_ = new UpdateRequestGate(window_);
}

WindowPaintSuspension::~WindowPaintSuspension() {
    if (!gate_ || !window_)
        return;
    runWhatWasPutOff();
    const bool heldBack = static_cast<UpdateRequestGate*>(gate_.data())->heldBack();
    delete gate_.data();
    if (heldBack)
        QCoreApplication::postEvent(window_, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
}
