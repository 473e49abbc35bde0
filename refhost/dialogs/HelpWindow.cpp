/*
 * Shows a module's local HTML page in a window that can be filled again for another module. Each
 * showModule call asks pageOf for the file, then fills the browser, sets the title and brings the
 * window forward. pageOf answers the empty text for a malformed number as well as for an absent
 * page, so both end in the same built-in notice.
 */
#include "HelpWindow.h"

#include "DialogStyle.h"
#include "HostCore.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace refhost::dialogs {

HelpWindow::HelpWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("帮助窗口"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    DialogStyle::apply(this);
    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("帮助内容"));
    browser_->setOpenExternalLinks(false);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* close = buttons->addButton(QStringLiteral("关闭"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("按钮_关闭"));
    // Closing only hides the window, as delete-on-close is not set, so the same object can be
    // shown again.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 10);
    layout->addWidget(browser_, 1);
    layout->addWidget(buttons);
    resize(620, 480);
}

QString HelpWindow::pageOf(const QString& moduleNumber) {
    // Module numbers are names like "008_01"; anything else could walk out of the folder.
    static const QRegularExpression plain(QStringLiteral("^[0-9A-Za-z_]{1,40}$"));
    if (!plain.match(moduleNumber).hasMatch())
        return QString();
    const QString page = shareDirectory() + QStringLiteral("/help/") + moduleNumber + QStringLiteral(".html");
    return QFileInfo::exists(page) ? page : QString();
}

void HelpWindow::showModule(const QString& moduleNumber, const QString& menu) {
    const QString page = pageOf(moduleNumber);
    // The window is named after what the page helps with, the page's own title;
    // the module number only where there is no page.
    setWindowTitle(QStringLiteral("帮助 - 模块 %1").arg(moduleNumber));
    if (page.isEmpty()) {
        // Both values are escaped because they land in HTML. The two-argument arg fills both
        // places in one pass, so a "%2" inside the module number is not replaced in turn.
        browser_->setHtml(QStringLiteral("<h2>帮助</h2><p>模块 %1（菜单 %2）暂无帮助内容。</p>"
                                         "<p>请与系统管理员联系。</p>")
                              .arg(moduleNumber.toHtmlEscaped(), menu.toHtmlEscaped()));
    } else {
        // setSource loads the page before it returns, so its title can be read at once; a blank
        // title leaves the module number in the caption.
        browser_->setSource(QUrl::fromLocalFile(page));
        if (const QString name = browser_->documentTitle().trimmed(); !name.isEmpty())
            setWindowTitle(QStringLiteral("帮助 - %1").arg(name));
    }
    show();
    // show does nothing for a window already visible, hence the raise and the activation.
    raise();
    activateWindow();
}

} // namespace refhost::dialogs
