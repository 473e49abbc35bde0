// The reference host's interactive windows. Each takes a scripted answer for its
// host function name first (REFHOST_ANSWERS), never shows anything in headless
// mode (REFHOST_HEADLESS=1) and answers its default there.
#pragma once

#include <QList>
#include <QString>

namespace refhost::dialogs {

// 外部接口_信息框: catalogue text of the id plus the extra text, the catalogue's
// icon and buttons; answers the Windows button code (1 OK, 2 Cancel, 6 Yes, 7 No).
// An unknown id shows the id and the extra text with an OK button.
int messageBox(const QString& messageId, const QString& extraText);

// 外部接口_通知: a small reminder window with the title and the text and the
// buttons "知道了" (answers 3) and "稍后提醒" (answers 1).
int notification(const QString& title, const QString& text);

struct FilterScheme {
    QString number;
    QString name;
    QString condition;
    bool isDefault = false;
};
// 外部接口_筛选: lists the user's schemes; answers the chosen scheme's number,
// the empty text when cancelled.
QString chooseScheme(const QList<FilterScheme>& schemes);

// 外部接口_帮助: a help window for the module number.
void help(const QString& moduleNumber, const QString& menu);
// 外部接口_关于: an about dialog with the title and the version.
void about(const QString& title, const QString& version);

} // namespace refhost::dialogs
