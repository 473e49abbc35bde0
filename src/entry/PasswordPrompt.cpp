#include "entry/PasswordPrompt.h"

#include "data/ViewPassword.h"
#include "entry/internal/PasswordDialog.h"
#include "host/HostServices.h"
#include "host/MessageIds.h"
#include "host/ModuleContext.h"
#include "host/ModuleValues.h"
#include "widgets/ByteLimitedLineEdit.h"
#include "widgets/ModalDialog.h"

#include <QApplication>

PasswordPrompt::PasswordPrompt(HostServices& host, ModuleContext& context, ModuleValues& values)
    : host_(host), context_(context), values_(values) {
    // Made at start-up, before any staff number is known.
    host_.traceWithoutContext("008_1004_001");
}

PasswordPrompt::~PasswordPrompt() = default;

bool PasswordPrompt::ask(const QString& expectedPassword) {
    values_.expectedPassword = expectedPassword;
    values_.passwordAccepted = false;
    const QPointer<PasswordDialog> outer = dialog_;
    auto* dialog = new PasswordDialog(*this, host_, QApplication::activeModalWidget());
    bind(dialog);
    dialog->created();
    ModalDialog::runCreated(dialog);
    bind(outer);
    return values_.passwordAccepted;
}

void PasswordPrompt::bind(PasswordDialog* dialog) {
    dialog_ = dialog;
}

void PasswordPrompt::check() {
    host_.trace("008_1004_002");
    if (!dialog_)
        return;
    const QString typed = dialog_->passwordBox()->text();
    // Empty and wrong give the same answer and leave the prompt open; tries
    // are not counted.
    if (!typed.isEmpty() && verifyViewPassword(typed, values_.expectedPassword)) {
        values_.passwordAccepted = true;
        dialog_->accept();
        return;
    }
    if (!typed.isEmpty())
        values_.passwordAccepted = false;
    host_.messageBox(context_.connectionHandle, MessageId::wrongViewPassword, QString());
    // The next try starts from an empty box rather than a wrong text to edit.
    if (dialog_) {
        dialog_->passwordBox()->clear();
        dialog_->passwordBox()->setFocus(Qt::OtherFocusReason);
    }
}
