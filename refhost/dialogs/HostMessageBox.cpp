#include "HostMessageBox.h"

#include "DialogStyle.h"

#include <QGridLayout>
#include <QPushButton>

namespace refhost::dialogs {

namespace {

struct IconLook {
    QMessageBox::Icon icon;
    const char* title;
};

IconLook lookOf(const QString& icon) {
    if (icon == QLatin1String("warning"))
        return {QMessageBox::Warning, "警告"};
    if (icon == QLatin1String("critical"))
        return {QMessageBox::Critical, "错误"};
    if (icon == QLatin1String("question"))
        return {QMessageBox::Question, "询问"};
    return {QMessageBox::Information, "提示"};
}

} // namespace

QString HostMessageBox::composeText(const QString& messageId, const std::optional<CatalogueEntry>& entry,
                                    const QString& extraText) {
    const QString text = entry ? entry->text : QStringLiteral("消息 %1").arg(messageId);
    if (extraText.isEmpty())
        return text;
    return text + QLatin1Char('\n') + extraText;
}

HostMessageBox::HostMessageBox(const QString& messageId, const std::optional<CatalogueEntry>& entry,
                               const QString& extraText, QWidget* parent)
    : QMessageBox(parent) {
    setObjectName(QStringLiteral("信息框_") + messageId);
    const IconLook look = lookOf(entry ? entry->icon : QString());
    setIcon(look.icon);
    setWindowTitle(QString::fromUtf8(look.title));
    setText(composeText(messageId, entry, extraText));
    setTextFormat(Qt::PlainText);
    DialogStyle::apply(this);
    // Short texts would otherwise give a cramped box. A spacer rather than a
    // minimum width on the label: a label held at a minimum width keeps it while
    // a longer text needs more, and the text is cut.
    if (auto* grid = qobject_cast<QGridLayout*>(layout()))
        grid->addItem(new QSpacerItem(MinimumTextWidth, 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());

    const QString buttons = entry ? entry->buttons : QStringLiteral("ok");
    if (buttons == QLatin1String("yesno") || buttons == QLatin1String("yesnocancel")) {
        addAnswer(QMessageBox::Yes, QStringLiteral("是(&Y)"), 6);
        addAnswer(QMessageBox::No, QStringLiteral("否(&N)"), 7);
        if (buttons == QLatin1String("yesnocancel"))
            addAnswer(QMessageBox::Cancel, QStringLiteral("取消"), 2);
    } else if (buttons == QLatin1String("keepdelete")) {
        // A yes/no question whose buttons say what they do: 6 keeps, 7 deletes.
        addAnswer(QMessageBox::Yes, QStringLiteral("保留(&K)"), 6);
        addAnswer(QMessageBox::No, QStringLiteral("删除(&D)"), 7);
    } else {
        addAnswer(QMessageBox::Ok, QStringLiteral("确定"), 1);
        if (buttons == QLatin1String("okcancel"))
            addAnswer(QMessageBox::Cancel, QStringLiteral("取消"), 2);
    }

    // Enter, Esc and the close box all give the catalogue's safe answer; when
    // the catalogue names a code these buttons lack, the last button (No or
    // Cancel where there is one) is the safe one.
    defaultAnswer_ = entry ? entry->defaultAnswer : 1;
    QAbstractButton* safe = last_;
    for (auto it = codes_.cbegin(); it != codes_.cend(); ++it)
        if (it.value() == defaultAnswer_)
            safe = it.key();
    defaultAnswer_ = codes_.value(safe);
    if (auto* push = qobject_cast<QPushButton*>(safe))
        setDefaultButton(push);
    setEscapeButton(safe);
}

void HostMessageBox::addAnswer(QMessageBox::StandardButton standard, const QString& caption, int code) {
    QPushButton* button = addButton(standard);
    button->setText(caption);
    codes_.insert(button, code);
    last_ = button;
}

int HostMessageBox::ask() {
    exec();
    QAbstractButton* chosen = clickedButton();
    return chosen ? codes_.value(chosen, defaultAnswer_) : defaultAnswer_;
}

} // namespace refhost::dialogs
