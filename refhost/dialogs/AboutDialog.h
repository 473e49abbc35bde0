// The host's about dialog for a module: its title and version.
#pragma once

#include <QDialog>

namespace refhost::dialogs {

class AboutDialog : public QDialog {
    Q_OBJECT
public:
    AboutDialog(const QString& title, const QString& version, QWidget* parent = nullptr);
};

} // namespace refhost::dialogs
