// The print command of the tool bar: a date, week or month page is printed by its
// grid's preview; the query list goes to the print settings dialog, which
// stays open beside the main window.
#include "mainwindow/ScheduleController.h"

#include "host/HostServices.h"
#include "host/MessageIds.h"
#include "host/ModuleContext.h"
#include "host/ModuleValues.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/ScheduleDialogs.h"
#include "mainwindow/internal/CloseGuardScope.h"
#include "mainwindow/internal/OpenScheduleWindow.h"
#include "report/GridPrinter.h"
#include "widgets/AdvancedGrid.h"
#include "widgets/ImageToolBar.h"
#include "widgets/ReportListView.h"
#include "widgets/TabControl.h"

#include <QPainter>
#include <QPointer>

void ScheduleController::printCommand() {
    // Taken before the permission check, so the window is also kept from closing while the
    // no-permission message is up.
    const CloseGuardScope guarded(closeGuard, window());
    if (!host_.hasPermission(context_.permissionText, PermissionCode::print)) {
        host_.messageBox(context_.connectionHandle, MessageId::noPermission, QString());
        onWindow([](const OpenScheduleWindow& open) {
            open.controls().toolBar->addButtonState(printButtonIndex, ImageToolBar::HiddenState);
        });
        return;
    }
    onWindow([this](OpenScheduleWindow& open) {
        // The order of the grids is the order of the tab pages, since the page number is the
        // index: page 1 takes the week grid. The bound queryListPage, 3, equals the length of this
        // array.
        AdvancedGrid* const grids[] = {&open.dateView().grid(), &open.weekView().grid(),
                                       &open.monthView().grid()};
        const int page = open.controls().tabControl->currentPage();
        if (page >= 0 && page < queryListPage) {
            // The pointer turns null if the grid is destroyed, and the drawing callback then
            // paints nothing instead of using a dead grid.
            const QPointer<const AdvancedGrid> grid(grids[page]);
            GridPrinter(*grid, [grid](QPainter& painter, int firstRow, int endRow) {
                if (grid)
                    grid->renderRows(painter, firstRow, endRow);
            }).preview(grids[page]);
        } else if (page == queryListPage) {
            // Set before the settings dialog opens. It points at the live list and holds no copy
            // of its rows, so later changes to the list show through it.
            values_.printSource = &open.queryList().list();
            dialogs_.openPrintSettings();
        }
        host_.trace("008_1001_018");
    });
}
