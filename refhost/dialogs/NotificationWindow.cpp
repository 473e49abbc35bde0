/*
 * Shows one reminder near the lower right corner of the primary screen and waits for an answer.
 * The two buttons store their code in answer_ before they end the modal loop, and ask() returns
 * what is stored there. A window closed in another way stores nothing, so the value set by ask()
 * just before the loop stands.
 */
#include "NotificationWindow.h"

#include "DialogStyle.h"
#include "HostCore.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace refhost::dialogs {

NotificationWindow::NotificationWindow(const QString& title, const QString& text, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("通知窗口"));
    setWindowTitle(QStringLiteral("消息提醒"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    DialogStyle::apply(this);

    auto* icon = new QLabel(this);
    const QPixmap picture(shareDirectory() + QStringLiteral("/skin/reminder.png"));
    if (!picture.isNull())
        icon->setPixmap(picture);
    icon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    auto* caption = new QLabel(title.isEmpty() ? QStringLiteral("（无标题）") : title, this);
    caption->setObjectName(QStringLiteral("caption"));
    caption->setWordWrap(true);
    caption->setTextFormat(Qt::PlainText);
    auto* body = new QLabel(text, this);
    body->setObjectName(QStringLiteral("标签_通知内容"));
    body->setWordWrap(true);
    // Title and text come from the caller, so markup in them is shown as typed instead of being
    // interpreted.
    body->setTextFormat(Qt::PlainText);
    body->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* known = new QPushButton(QStringLiteral("知道了"), this);
    known->setObjectName(QStringLiteral("按钮_知道了"));
    // Enter answers DealtWith unless the other button has the focus, while Esc leaves RemindLater.
    known->setDefault(true);
    auto* later = new QPushButton(QStringLiteral("稍后提醒"), this);
    later->setObjectName(QStringLiteral("按钮_稍后提醒"));
    connect(known, &QPushButton::clicked, this, [this] {
        answer_ = DealtWith;
        accept();
    });
    connect(later, &QPushButton::clicked, this, [this] {
        answer_ = RemindLater;
        reject();
    });

    auto* texts = new QVBoxLayout;
    texts->addWidget(caption);
    texts->addWidget(body, 1);
    auto* top = new QHBoxLayout;
    top->addWidget(icon);
    top->addLayout(texts, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(known);
    buttons->addWidget(later);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 12);
    layout->setSpacing(12);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);
    setMinimumWidth(340);
    resize(360, 170);
}

int NotificationWindow::ask() {
    // Reminders appear in the corner of the screen, as a tray message would.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // The size must be settled before the move, which subtracts it. With an available area of
        // 1920 by 1040 at the origin and a window of 360 by 170, right() is 1919 and bottom()
        // 1039, so the window goes to 1535, 821.
        adjustSize();
        move(area.right() - width() - 24, area.bottom() - height() - 48);
    }
    // Reset on each call, so that a second ask() closed without a button does not return the
    // earlier answer.
    answer_ = RemindLater;
    exec();
    return answer_;
}

} // namespace refhost::dialogs
