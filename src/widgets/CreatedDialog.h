// A window with a created event that runs before it is shown. A close asked
// for while that runs (its handling found nothing to show) means the window is
// never shown at all: the module's main window, entry dialog and password
// prompt open this way, through ModalDialog::runCreated.
#pragma once

#include <QDialog>
#include <functional>

class CreatedDialog : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;

    // Closed while being created: it is not shown at all.
    bool closedAtCreation() const { return closedAtCreation_; }

protected:
    // Runs the window's created handling; closeWindow() inside it only marks
    // the window closed.
    void whileCreating(const std::function<void()>& handling);
    // Closes the window; while it is being created it is then never shown.
    void closeWindow();

private:
    bool creating_ = false;
    bool closedAtCreation_ = false;
};
