#include "HostDialogs.h"

#include "AboutDialog.h"
#include "HelpWindow.h"
#include "HostCore.h"
#include "HostMessageBox.h"
#include "NotificationWindow.h"
#include "SchemeChooser.h"

#include <QApplication>
#include <QPointer>
#include <algorithm>

namespace refhost::dialogs {

namespace {

// True when a window may be shown: not headless and a widget application exists.
bool canShow(const char* functionName) {
    if (headless())
        return false;
    ensureApplication();
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        diagnostic(QStringLiteral("%1: no widget application, answering the default")
                       .arg(QString::fromUtf8(functionName)));
        return false;
    }
    return true;
}

QWidget* ownerWindow() {
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

// The next scripted answer as a button code: nullopt when none is scripted;
// a scripted text that is not one of the allowed codes is reported and
// answered with the fallback, so a broken script is noticed but shows nothing.
std::optional<int> scriptedCode(const char* functionName, std::initializer_list<int> allowed, int fallback) {
    const auto scripted = scriptedAnswer(functionName);
    if (!scripted)
        return std::nullopt;
    bool numeric = false;
    const int code = scripted->trimmed().toInt(&numeric);
    if (numeric && std::find(allowed.begin(), allowed.end(), code) != allowed.end())
        return code;
    diagnostic(QStringLiteral("%1: scripted answer \"%2\" is not a button code, answering %3")
                   .arg(QString::fromUtf8(functionName), *scripted)
                   .arg(fallback));
    return fallback;
}

} // namespace

int messageBox(const QString& messageId, const QString& extraText) {
    const char* fn = "外部接口_信息框";
    const auto entry = catalogueEntry(messageId);
    const int fallback = entry ? entry->defaultAnswer : 1;
    if (const auto code = scriptedCode(fn, {1, 2, 6, 7}, fallback))
        return *code;
    if (!canShow(fn))
        return fallback;
    HostMessageBox box(messageId, entry, extraText, ownerWindow());
    return box.ask();
}

int notification(const QString& title, const QString& text) {
    const char* fn = "外部接口_通知";
    if (const auto code = scriptedCode(fn, {NotificationWindow::DealtWith, NotificationWindow::RemindLater},
                                       NotificationWindow::RemindLater))
        return *code;
    if (!canShow(fn))
        return NotificationWindow::RemindLater;
    NotificationWindow window(title, text, ownerWindow());
    return window.ask();
}

QString chooseScheme(const QList<FilterScheme>& schemes) {
    const char* fn = "外部接口_筛选";
    if (const auto scripted = scriptedAnswer(fn))
        return scripted->trimmed();
    if (!canShow(fn))
        return QString();
    SchemeChooser chooser(schemes, ownerWindow());
    return chooser.choose();
}

void help(const QString& moduleNumber, const QString& menu) {
    const char* fn = "外部接口_帮助";
    if (scriptedAnswer(fn) || !canShow(fn))
        return;
    // One help window, reused and raised on every call, as a help viewer is. It
    // belongs to the caller's modal window: a window outside it would stay
    // blocked (no 关闭, no wheel, no Esc) for as long as that window is up.
    static QPointer<HelpWindow> window;
    QWidget* owner = QApplication::activeModalWidget();
    if (window && window->parentWidget() != owner)
        delete window;
    if (!window)
        window = new HelpWindow(owner);
    window->showModule(moduleNumber, menu);
}

void about(const QString& title, const QString& version) {
    const char* fn = "外部接口_关于";
    if (scriptedAnswer(fn) || !canShow(fn))
        return;
    AboutDialog dialog(title, version, ownerWindow());
    dialog.exec();
}

} // namespace refhost::dialogs
