// The help window for one module: the page share/refhost/help/<module>.html.
#pragma once

#include <QDialog>

class QTextBrowser;

namespace refhost::dialogs {

class HelpWindow : public QDialog {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);
    void showModule(const QString& moduleNumber, const QString& menu);
    // The page file of a module; empty when there is none.
    static QString pageOf(const QString& moduleNumber);

private:
    QTextBrowser* browser_ = nullptr;
};

} // namespace refhost::dialogs
