#include "mainwindow/UnreachableNotice.h"

#include "host/HostServices.h"
#include "host/MessageIds.h"

#include <QTimer>

void UnreachableNotice::report(std::intptr_t connectionHandle) {
    if (shown_)
        return;
    // Marked before the message box runs its own loop, so nothing nested in it
    // shows a second one.
    shown_ = true;
    host_.messageBox(connectionHandle, MessageId::connectionInvalid,
                     QStringLiteral("无法连接数据库服务器，请稍后再试。"));
    QTimer::singleShot(0, &turn_, [this] { shown_ = false; });
}
