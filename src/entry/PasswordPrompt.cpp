#include "entry/PasswordPrompt.h"

#include "data/ViewPassword.h"
#include "entry/PasswordDialog.h"
#include "module/ModuleState.h"
#include "widgets/ByteLimitedLineEdit.h"

PasswordPrompt::PasswordPrompt(ModuleState& module) : module_(module) {
    // Made at start-up, before any staff number is known.
    module_.host.traceWithoutContext("008_1004_001");
}

PasswordPrompt::~PasswordPrompt() = default;

bool PasswordPrompt::ask() {
    PasswordDialog dialog(*this, module_.host);
    bind(&dialog);
    dialog.created();
    dialog.exec();
    bind(nullptr);
    return module_.passwordAccepted;
}

void PasswordPrompt::bind(PasswordDialog* dialog) {
    dialog_ = dialog;
}

void PasswordPrompt::check() {
    module_.host.trace("008_1004_002");
    if (!dialog_)
        return;
    const QString typed = dialog_->passwordBox()->text();
    // Empty and wrong give the same answer and leave the prompt open; tries
    // are not counted.
    if (!typed.isEmpty() && verifyViewPassword(typed, module_.expectedPassword)) {
        module_.passwordAccepted = true;
        dialog_->accept();
        return;
    }
    if (!typed.isEmpty())
        module_.passwordAccepted = false;
    module_.host.messageBox(module_.context.connectionHandle, QStringLiteral("001_008_00006"), QString());
}
