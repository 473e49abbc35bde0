#include "module/RoomLinks.h"

#include "entry/EntryEditor.h"
#include "entry/PasswordPrompt.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/ScheduleController.h"
#include "module/ModuleState.h"
#include "print/PrintSettingsDialog.h"
#include "print/ReportBuilder.h"
#include "widgets/ReportListView.h"

void RoomLinks::openEntryDialog(EntryMode mode, int entryId) {
    if (module_.entryEditor)
        module_.entryEditor->open(mode, entryId);
}

bool RoomLinks::askViewPassword(const QString& expectedPassword) {
    return module_.passwordPrompt ? module_.passwordPrompt->ask(expectedPassword) : false;
}

void RoomLinks::openPrintSettings() {
    ReportListView* source = module_.values.printSource;
    if (!source)
        return;
    // One dialog at a time, so the build's requests reach the dialog that asked;
    // one the build left hidden comes back as it was.
    QPointer<QWidget>& open = module_.printSettingsDialog;
    // The QPointer turns null by itself when the dialog is destroyed, for instance together with
    // its parent window.
    if (open) {
        open->show();
        open->raise();
        open->activateWindow();
        return;
    }
    // The builder is made once and kept for later dialogs, so it outlives the dialog connected to
    // it below.
    if (!module_.reportBuilder)
        module_.reportBuilder = std::make_unique<ReportBuilder>();
    ReportBuilder* builder = module_.reportBuilder.get();
    // A child of the main window, so the main window's modal loop lets it take input.
    auto* dialog = new PrintSettingsDialog(source, module_.values.formulaColumns, source->window());
    // Qt drops these connections when the dialog is destroyed, so a later dialog starts with its
    // own set and the builder's signals do not pile up.
    QObject::connect(dialog, &PrintSettingsDialog::previewRequested, builder, &ReportBuilder::buildReport);
    QObject::connect(builder, &ReportBuilder::settingsDialogHideRequested, dialog, &QWidget::hide);
    QObject::connect(builder, &ReportBuilder::settingsDialogCloseRequested, dialog, &QWidget::close);
    QObject::connect(builder, &ReportBuilder::settingsDialogReturnRequested, dialog,
                     &PrintSettingsDialog::showAgainOnFirstPage);
    open = dialog;
    // Closed is gone, even before the deferred delete.
    QObject::connect(dialog, &QDialog::finished, dialog, [this] { module_.printSettingsDialog.clear(); });
    // Returns at once; the dialog's work goes on through the signals connected above.
    dialog->show();
}

void RoomLinks::showCurrentPage() {
    if (module_.controller)
        module_.controller->showCurrentPage();
}

void RoomLinks::fillFollowedList() {
    if (module_.controller)
        module_.controller->fillFollowedList();
}

void RoomLinks::emptyQueryList() {
    if (module_.controller)
        module_.controller->emptyQueryList();
}

// Gives a null date without a controller, and an invalid one when the parts form no calendar day,
// so callers should test isValid().
QDate RoomLinks::serverDate() {
    if (!module_.controller)
        return {};
    const CalendarDate& now = module_.controller->serverTime();
    return QDate(now.year(), now.month(), now.day());
}

void RoomLinks::keepWindowOpenDuring(const std::function<void()>& operation) {
    if (ScheduleController* c = module_.controller.get())
        c->keepWindowOpenDuring(operation);
    else
        operation();
}

void RoomLinks::reportFailure(const HostServices::CallError& error, MessageId messageId,
                              const QString& what) {
    if (module_.controller)
        module_.controller->reportFailure(error, messageId, what);
}
