// Search and filter: the search text as typed, exactly or anywhere in title,
// content and date, listed page by page by the first pager under the host's
// filter scheme.
#include "mainwindow/ScheduleController.h"

#include "data/ScheduleStatements.h"
#include "host/HostServices.h"
#include "host/MessageIds.h"
#include "host/ModuleContext.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/internal/CloseGuardScope.h"
#include "mainwindow/internal/OpenScheduleWindow.h"
#include "paging/ListPager.h"
#include "widgets/ByteLimitedLineEdit.h"

#include <QCheckBox>
#include <functional>
#include <utility>

namespace {
constexpr int enterKey = 13;
} // namespace

void ScheduleController::search() {
    host_.trace("008_1001_019");
    onWindow([this](OpenScheduleWindow& open) {
        const CloseGuardScope guarded(closeGuard, &open.window());
        // No blanks are removed: one space is a search text of its own.
        const QString typed = open.controls().searchBox->text();
        const ScheduleStatements statements(&host_, context_.connectionHandle);
        const SqlStatement query = typed.isEmpty() ? statements.allEntries(context_.staffNumber)
                                   : open.controls().fuzzyBox->isChecked()
                                       ? statements.fuzzySearch(context_.staffNumber, typed)
                                       : statements.exactSearch(context_.staffNumber, typed);
        if (ListPager* pager = firstPager()) {
            pager->load(context_.connectionHandle, filterScheme_, query.text, 1, context_.staffNumber);
            // An empty list is also what a failed count or fill leaves.
            const HostServices::CallError error = HostServices::lastError(context_.connectionHandle);
            if (error.failed())
                reportFailure(error, MessageId::connectionInvalid);
        }
        open.window().setCurrentPage(queryListPage);
    });
}

void ScheduleController::searchClicked() {
    if (!host_.hasPermission(context_.permissionText, PermissionCode::search)) {
        host_.messageBox(context_.connectionHandle, MessageId::noPermission, QString());
        return;
    }
    search();
}

void ScheduleController::movePage(void (ListPager::*move)()) {
    ListPager* pager = firstPager();
    if (!pager)
        return;
    onWindow([&](OpenScheduleWindow& open) {
        // The host empties the list before it asks the server, so what was shown
        // is kept aside to come back when the move fails.
        const QueryListView& list = open.queryList();
        QueryListView::KeptRows shown = list.copyOfRows();
        const ListPager::Position before = pager->position();
        std::invoke(move, pager);
        // A failed fill answers no pages; an error without that is an older one.
        const HostServices::CallError error = HostServices::lastError(context_.connectionHandle);
        if (!error.failed() || before.pageCount <= 0 || pager->pageCount() > 0)
            return;
        list.showAgain(std::move(shown));
        pager->restore(before);
        reportFailure(error, MessageId::connectionInvalid);
    });
}

void ScheduleController::searchKeyPressed(int keyCode) {
    host_.trace("008_1001_020");
    if (keyCode != enterKey)
        return;
    if (!hasRight(PermissionCode::search))
        return;
    onWindow([this](OpenScheduleWindow& open) {
        const CloseGuardScope guarded(closeGuard, &open.window());
        search();
    });
}

void ScheduleController::filter() {
    host_.trace("008_1001_021");
    if (!hasRight(PermissionCode::filter))
        return;
    onWindow([this](OpenScheduleWindow& open) {
        const CloseGuardScope guarded(closeGuard, &open.window());
        const ScheduleStatements statements(&host_, context_.connectionHandle);
        const QString scheme =
            host_.chooseScheme(context_.connectionHandle, ModuleCode::filterSchemeOwner, context_.staffNumber,
                               statements.allEntries(context_.staffNumber).text);
        // No choice keeps the scheme in use and searches nothing.
        if (!scheme.isEmpty()) {
            filterScheme_ = scheme;
            search();
        }
    });
}

bool ScheduleController::hasRight(PermissionCode code) {
    if (host_.hasPermission(context_.permissionText, code))
        return true;
    host_.messageBox(context_.connectionHandle, MessageId::noPermission, QString());
    return false;
}
