// Search and filter: the search text as typed, exactly or anywhere in title,
// content and date, listed page by page by the first pager under the host's
// filter scheme.
#include "mainwindow/ScheduleController.h"

#include "data/ScheduleStatements.h"
#include "mainwindow/MainWindow.h"
#include "module/ModuleState.h"
#include "paging/ListPager.h"
#include "widgets/ByteLimitedLineEdit.h"

#include <QCheckBox>

namespace {
constexpr int enterKey = 13;
constexpr int queryListPage = 3;
} // namespace

void ScheduleController::search() {
    HostServices& host = module_.host;
    const ModuleContext& context = module_.context;
    host.trace("008_1001_019");
    if (!window_)
        return;
    closeGuard.begin(window_);
    // No blanks are removed: one space is a search text of its own.
    const QString typed = window_->searchBox()->text();
    const ScheduleStatements statements(&host);
    const SqlStatement query = typed.isEmpty() ? statements.allEntries(context.staffNumber)
                               : window_->fuzzyBox()->isChecked()
                                   ? statements.fuzzySearch(context.staffNumber, typed)
                                   : statements.exactSearch(context.staffNumber, typed);
    if (!module_.pagers.empty())
        module_.pagers.front()->load(context.connectionHandle, filterScheme, query.text, 1,
                                     context.staffNumber);
    window_->setCurrentPage(queryListPage);
    closeGuard.end(window_);
}

void ScheduleController::searchKeyPressed(int keyCode) {
    module_.host.trace("008_1001_020");
    if (keyCode != enterKey)
        return;
    if (!hasRight(QStringLiteral("05")) || !window_)
        return;
    closeGuard.begin(window_);
    search();
    closeGuard.end(window_);
}

void ScheduleController::filter() {
    HostServices& host = module_.host;
    const ModuleContext& context = module_.context;
    host.trace("008_1001_021");
    if (!hasRight(QStringLiteral("03")) || !window_)
        return;
    closeGuard.begin(window_);
    const ScheduleStatements statements(&host);
    const QString scheme =
        host.chooseScheme(context.connectionHandle, QStringLiteral("008_001"), context.staffNumber,
                          statements.allEntries(context.staffNumber).text);
    // No choice keeps the scheme in use and searches nothing.
    if (!scheme.isEmpty()) {
        filterScheme = scheme;
        search();
    }
    closeGuard.end(window_);
}

bool ScheduleController::hasRight(const QString& code) {
    const ModuleContext& context = module_.context;
    if (module_.host.hasPermission(context.permissionText, code) != 0)
        return true;
    module_.host.messageBox(context.connectionHandle, QStringLiteral("001_1000_00057"), QString());
    return false;
}
