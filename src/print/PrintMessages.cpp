/*
 * Shows the print dialogs' messages through ModalDialog; inform and fail differ in the icon.
 */
#include "print/internal/PrintMessages.h"

#include "widgets/ModalDialog.h"

void PrintMessages::inform(QWidget* parent, const QString& text, const QString& caption) {
    ModalDialog::message(parent, QMessageBox::Information, caption, text);
}

void PrintMessages::fail(QWidget* parent, const QString& text, const QString& caption) {
    ModalDialog::message(parent, QMessageBox::Critical, caption, text);
}

bool PrintMessages::ask(QWidget* parent, const QString& text) {
    // OK alone counts as yes, so Cancel or another result is a no.
    return ModalDialog::message(parent, QMessageBox::Question, QStringLiteral("询问"), text,
                                QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
}
