// Runs a modal dialog that lives on the heap, so the nested event loop may delete
// its parent (a deferred delete, the list's window closing) without freeing an
// object on someone's stack. The dialog is deleted afterwards unless its parent
// took it along already. Every modal window and message box of the module runs
// through here.
#pragma once

#include <QMessageBox>

class CreatedDialog;
class QDialog;

class ModalDialog {
public:
    // Takes dialog; answers its result, QDialog::Rejected when it was deleted meanwhile.
    static int run(QDialog* dialog);
    // Takes a window whose created event has run: its modal loop unless that
    // closed it (Rejected then), deleted either way.
    static int runCreated(CreatedDialog* dialog);
    // A message box under parent (may be null); answers the button pressed,
    // QMessageBox::NoButton when it went with its parent.
    static QMessageBox::StandardButton message(QWidget* parent, QMessageBox::Icon icon,
                                               const QString& caption, const QString& text,
                                               QMessageBox::StandardButtons buttons = QMessageBox::Ok);
};
