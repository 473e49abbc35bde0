// Deleting the entry chosen in the date view, behind the user's confirmation
// and, for a protected entry, its view password.
#include "mainwindow/ScheduleController.h"

#include "data/EntryColumns.h"
#include "data/ScheduleStatements.h"
#include "host/ContextReports.h"
#include "host/HostServices.h"
#include "host/MessageIds.h"
#include "host/ModuleContext.h"
#include "host/ModuleValues.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/ScheduleDialogs.h"
#include "mainwindow/internal/CloseGuardScope.h"
#include "mainwindow/internal/OpenScheduleWindow.h"

namespace {
// The button of the host's message box that keeps the entry.
constexpr MessageBoxAnswer keepEntry = MessageBoxAnswer::Yes;
} // namespace

void ScheduleController::deleteEntry() {
    HostServices& host = host_;
    const ModuleContext& context = context_;
    host.trace("008_1001_022");
    onWindow([&](OpenScheduleWindow& open) {
        const ContextReports reports(host, context);

        const DateView::Choice choice = open.dateView().chosen();
        if (!choice.hasText) {
            reports.message(MessageId::noEntryChosenToDelete);
            return;
        }
        const int id = choice.entryId;
        if (id <= 0) {
            reports.message(MessageId::entryNotRead);
            return;
        }
        if (reports.message(MessageId::keepRecord) == keepEntry)
            return;

        const ScheduleStatements statements(&host, context.connectionHandle);
        const SqlStatement passwordQuery = statements.viewPassword(id, context.staffNumber);
        const QString stored =
            host.queryField(context.connectionHandle, passwordQuery.text, EntryColumns::password);
        // An empty answer is also what a failed read gives: only the connection
        // tells that the entry has no password, and a protected entry is never
        // deleted on a guess.
        const HostServices::CallError readError = HostServices::lastError(context.connectionHandle);
        reports.log(LogCode::queried, passwordQuery.logText);
        if (readError.failed()) {
            reportFailure(readError, MessageId::deleteFailed, QStringLiteral("未能读取这条日程的查看密码。"));
            return;
        }
        if (!stored.isEmpty()) {
            bool accepted = false;
            {
                const CloseGuardScope guarded(closeGuard, &open.window());
                accepted = dialogs_.askViewPassword(stored);
            }
            if (!accepted)
                return;
        }

        const SqlStatement removal = statements.deleteEntry(id, context.staffNumber);
        if (host.execute(context.connectionHandle, removal.text) == 0) {
            const HostServices::CallError error = HostServices::lastError(context.connectionHandle);
            reports.log(LogCode::deleteFailed, removal.logText);
            // A statement the server ran that matched no row is the host's "not done".
            if (error.failed())
                reportFailure(error, MessageId::deleteFailed);
            else
                reports.message(MessageId::deleteFailed, QStringLiteral("记录未找到！"));
            return;
        }
        reports.log(LogCode::deleted, removal.logText);
        reports.message(MessageId::deleted);
        showCurrentPage();
        fillFollowedList();
        emptyQueryList();
    });
}
