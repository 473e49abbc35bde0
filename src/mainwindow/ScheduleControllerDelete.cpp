// Deleting the entry chosen in the date view, behind the user's confirmation
// and, for a protected entry, its view password.
#include "mainwindow/ScheduleController.h"

#include "data/EntryColumns.h"
#include "data/ScheduleEncoding.h"
#include "data/ScheduleStatements.h"
#include "host/ContextReports.h"
#include "host/HostServices.h"
#include "host/MessageIds.h"
#include "host/ModuleContext.h"
#include "host/ModuleValues.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/ScheduleDialogs.h"
#include "mainwindow/internal/CloseGuardScope.h"
#include "widgets/AdvancedGrid.h"

namespace {
// The button of the host's message box that keeps the entry.
constexpr MessageBoxAnswer keepEntry = MessageBoxAnswer::Yes;
} // namespace

void ScheduleController::deleteEntry() {
    HostServices& host = host_;
    const ModuleContext& context = context_;
    host.trace("008_1001_022");
    if (!window_)
        return;
    const ContextReports reports(host, context);

    AdvancedGrid* grid = window_->controls().dateGrid;
    const int r = grid->selectedRow();
    const int c = grid->selectedColumn();
    if (r == -1 || c <= 0 || grid->cellText(r, c).isEmpty()) {
        reports.message(MessageId::noEntryChosenToDelete);
        return;
    }
    const int id = entryIdOfPair(r);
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
        values_.passwordAccepted = false;
        values_.expectedPassword = stored;
        {
            const CloseGuardScope guarded(closeGuard, window_);
            dialogs_.askViewPassword();
        }
        if (!values_.passwordAccepted)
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
}

// The id stands in column 0 of the second row of a pair. Only a cell that is
// wholly a number names an entry: "12abc" names none.
int ScheduleController::entryIdOfPair(int row) const {
    AdvancedGrid* grid = window_->controls().dateGrid;
    std::int32_t id = 0;
    if (!ScheduleEncoding::parseInt32(grid->cellText(row % 2 == 0 ? row + 1 : row, 0), id))
        return 0;
    return id;
}
