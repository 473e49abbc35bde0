#include "mainwindow/UnreachableNotice.h"

#include "host/HostServices.h"
#include "host/MessageIds.h"
#include "mainwindow/WindowPaintSuspension.h"

#include <QTimer>

void UnreachableNotice::report(std::intptr_t connectionHandle) {
    if (shown_)
        return;
    // Marked before the message box runs its own loop, so nothing nested in it
    // shows a second one.
    shown_ = true;
    host_.messageBox(connectionHandle, MessageId::connectionInvalid,
                     QStringLiteral("无法连接数据库服务器，请稍后再试。"));
    endOfAction();
}

void UnreachableNotice::reportFailure(std::intptr_t connectionHandle, const HostServices::CallError& error,
                                      MessageId messageId, const QString& what) {
    if (error.serverGone()) {
        report(connectionHandle);
        return;
    }
    if (shown_)
        return;
    shown_ = true;
    QStringList lines;
    if (!what.isEmpty())
        lines << what;
    if (error.failed())
        lines << QStringLiteral("数据库服务器的回答：%1（%2）").arg(error.text).arg(error.code);
    host_.messageBox(connectionHandle, messageId, lines.join(QLatin1Char('\n')));
    endOfAction();
}

void UnreachableNotice::endOfAction() {
    QTimer::singleShot(0, &turn_, [this] {
        if (WindowPaintSuspension::isSuspended(window_))
            endOfAction();
        else
            shown_ = false;
    });
}
