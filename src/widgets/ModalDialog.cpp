/*
 * Runs a heap dialog's modal loop and deletes the dialog once, whichever way the loop ended.
 */
#include "widgets/ModalDialog.h"

#include "widgets/CreatedDialog.h"

#include <QDialog>
#include <QPointer>

int ModalDialog::run(QDialog* dialog) {
    QPointer<QDialog> alive(dialog);
    const int result = dialog->exec();
    // The guarded pointer turns null when the dialog is destroyed during exec, so it is not
    // deleted a second time.
    if (!alive)
        return QDialog::Rejected;
    delete alive.data();
    return result;
}

int ModalDialog::runCreated(CreatedDialog* dialog) {
    // Checked before run, because exec would show the window.
    if (dialog->closedAtCreation()) {
        delete dialog;
        return QDialog::Rejected;
    }
    return run(dialog);
}

QMessageBox::StandardButton ModalDialog::message(QWidget* parent, QMessageBox::Icon icon,
                                                 const QString& caption, const QString& text,
                                                 QMessageBox::StandardButtons buttons) {
    // A box deleted with its parent answers Rejected, which is NoButton.
    return QMessageBox::StandardButton(run(new QMessageBox(icon, caption, text, buttons, parent)));
}
