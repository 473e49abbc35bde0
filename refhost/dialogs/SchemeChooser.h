// Lists a user's filter schemes and lets one be chosen.
#pragma once

#include "HostDialogs.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

namespace refhost::dialogs {

class SchemeChooser : public QDialog {
    Q_OBJECT
public:
    explicit SchemeChooser(const QList<FilterScheme>& schemes, QWidget* parent = nullptr);

    // Modal; the chosen scheme's number, the empty text when cancelled.
    QString choose();

private:
    void selectionChanged();
    QList<FilterScheme> schemes_;
    QListWidget* list_ = nullptr;
    QLabel* condition_ = nullptr;
    QPushButton* ok_ = nullptr;
};

} // namespace refhost::dialogs
