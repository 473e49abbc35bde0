/*
 * Runs a heap dialog to its end and deletes it unless it was destroyed while running; message
 * sends a new message box down the same path.
 */
#include "report/ModalDialog.h"

#include <QDialog>
#include <QPointer>

int ModalDialog::run(QDialog* dialog) {
    QPointer<QDialog> alive(dialog);
    const int result = dialog->exec();
    // The pointer clears itself when the dialog is destroyed inside exec; deleting it again would
    // be a double free.
    if (!alive)
        return QDialog::Rejected;
    delete alive.data();
    return result;
}

QMessageBox::StandardButton ModalDialog::message(QWidget* parent, QMessageBox::Icon icon,
                                                 const QString& caption, const QString& text,
                                                 QMessageBox::StandardButtons buttons) {
    // A box deleted with its parent answers Rejected, which is NoButton.
    return QMessageBox::StandardButton(run(new QMessageBox(icon, caption, text, buttons, parent)));
}
