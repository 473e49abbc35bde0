/*
 * Keeps a flag raised while the created handling runs, so that a close in it is only recorded.
 */
#include "widgets/CreatedDialog.h"

void CreatedDialog::whileCreating(const std::function<void()>& handling) {
    creating_ = true;
    handling();
    creating_ = false;
}

void CreatedDialog::closeWindow() {
    if (creating_ && !isVisible()) {
        closedAtCreation_ = true;
        return;
    }
    done(QDialog::Rejected);
}
