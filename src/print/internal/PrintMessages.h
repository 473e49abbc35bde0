// The message boxes of the print path, in its three kinds, each owned on the
// heap while it is open (see ModalDialog): a parent closed meanwhile takes the
// box along instead of freeing it from under its caller.
#pragma once

#include <QString>

class QWidget;

class PrintMessages {
public:
    static void inform(QWidget* parent, const QString& text, const QString& caption = QStringLiteral("提示"));
    static void fail(QWidget* parent, const QString& text, const QString& caption = QStringLiteral("错误"));
    // 确定 answers true; 取消, or a box gone with its parent, false.
    static bool ask(QWidget* parent, const QString& text);
};
