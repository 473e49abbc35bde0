/*
 * Shows a module's title and version above the Qt version, with one button that closes the window.
 * All the work is done in the constructor, and about() in HostDialogs.cpp then runs the dialog
 * modally and ignores its result. Empty texts are replaced by wording of their own, so no label is
 * left blank.
 */
#include "AboutDialog.h"

#include "DialogStyle.h"
#include "HostCore.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace refhost::dialogs {

AboutDialog::AboutDialog(const QString& title, const QString& version, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("关于窗口"));
    setWindowTitle(QStringLiteral("关于%1").arg(title.isEmpty() ? QStringLiteral("本模块") : title));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    DialogStyle::apply(this);

    auto* icon = new QLabel(this);
    const QPixmap picture(shareDirectory() + QStringLiteral("/skin/module.png"));
    // Without a readable picture file the label stays empty and the dialog still opens.
    if (!picture.isNull())
        icon->setPixmap(picture);
    icon->setAlignment(Qt::AlignTop);
    auto* caption = new QLabel(title.isEmpty() ? QStringLiteral("（未命名模块）") : title, this);
    caption->setObjectName(QStringLiteral("caption"));
    // Plain text is forced because a QLabel otherwise guesses the format, and a title such as
    // "<b>x</b>" would lose its tags.
    caption->setTextFormat(Qt::PlainText);
    auto* versionLabel = new QLabel(
        QStringLiteral("版本：%1").arg(version.isEmpty() ? QStringLiteral("未知") : version), this);
    versionLabel->setObjectName(QStringLiteral("标签_版本"));
    versionLabel->setTextFormat(Qt::PlainText);
    versionLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // qVersion() gives the Qt library loaded at run time, which can differ from the one compiled
    // against.
    auto* platform = new QLabel(
        QStringLiteral("运行于协同办公平台（参考宿主），Qt %1").arg(QString::fromLatin1(qVersion())), this);
    platform->setObjectName(QStringLiteral("hint"));

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("按钮_确定"));
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* texts = new QVBoxLayout;
    texts->addWidget(caption);
    texts->addWidget(versionLabel);
    texts->addSpacing(6);
    texts->addWidget(platform);
    texts->addStretch(1);
    auto* top = new QHBoxLayout;
    top->setSpacing(16);
    top->addWidget(icon);
    top->addLayout(texts, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 16, 18, 12);
    layout->addLayout(top, 1);
    layout->addWidget(buttons);
    setMinimumWidth(360);
}

} // namespace refhost::dialogs
