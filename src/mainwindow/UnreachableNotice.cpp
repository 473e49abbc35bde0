#include "mainwindow/UnreachableNotice.h"

#include "host/HostServices.h"
#include "host/MessageIds.h"
#include "mainwindow/internal/WindowPaintSuspension.h"

#include <QTimer>

namespace {
const QString unreachable = QStringLiteral("无法连接数据库服务器，请稍后再试。");
} // namespace

void UnreachableNotice::report(std::intptr_t connectionHandle) {
    show(connectionHandle, MessageId::connectionInvalid, unreachable);
}

void UnreachableNotice::reportFailure(std::intptr_t connectionHandle, const HostServices::CallError& error,
                                      MessageId messageId, const QString& what) {
    // A lost server is told under the failed operation's own id: a store or a
    // delete that did not happen is not "数据无法加载".
    QStringList lines;
    if (!what.isEmpty())
        lines << what;
    if (error.serverGone())
        lines << unreachable;
    else if (error.failed())
        lines << QStringLiteral("数据库返回的错误：%1（错误号 %2）").arg(error.text).arg(error.code);
    show(connectionHandle, messageId, lines.join(QLatin1Char('\n')));
}

void UnreachableNotice::show(std::intptr_t connectionHandle, MessageId messageId, const QString& extraText) {
    if (shown_)
        return;
    // Marked before the message box runs its own loop, so nothing nested in it
    // shows a second one.
    shown_ = true;
    host_.messageBox(connectionHandle, messageId, extraText);
    endOfAction();
}

void UnreachableNotice::endOfAction() {
    // A suspension runs events itself before it ends, which can fire this timer in mid-action; the
    // timer then starts again until painting is free. With turn_ as receiver, destroying the
    // notice cancels it.
    QTimer::singleShot(0, &turn_, [this] {
        if (WindowPaintSuspension::isSuspended(window_))
            endOfAction();
        else
            shown_ = false;
    });
}
