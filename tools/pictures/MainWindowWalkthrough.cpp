// Drives the real window on the demo data as a user would, offscreen, and saves
// a picture after each step: weeks stepped across the year end, a fuzzy search
// for a word, paging through its result, opening an entry from the list, and a
// filter scheme chosen in the host's own chooser.
//   mainwindow_walkthrough [output folder]   (default: ./walkthrough)
#include "NumberedPictures.h"
#include "TestDatabase.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/ScheduleController.h"
#include "module/ModuleState.h"
#include "widgets/AdvancedGrid.h"
#include "widgets/ByteLimitedLineEdit.h"
#include "widgets/ImageToolBar.h"
#include "widgets/PictureButton.h"
#include "widgets/ReportListView.h"
#include "widgets/TabControl.h"
#include "widgets/TransparentLabel.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cstdio>
#include <functional>

namespace {

NumberedPictures* pictures = nullptr;

void save(QWidget* widget, const QString& name) {
    pictures->save(widget, name);
}

void click(MainWindow& window, const char* text) {
    ImageToolBar* bar = window.controls().toolBar;
    for (int i = 0; i < bar->itemCount(); ++i)
        if (bar->buttonLongText(i) == QString::fromUtf8(text))
            QTest::mouseClick(bar->buttonWidget(i), Qt::LeftButton);
    QApplication::processEvents();
}

QString chosenDay(MainWindow& window) {
    const AdvancedGrid* grid = window.controls().calendarGrid;
    return window.controls().yearBox->text() + QStringLiteral("年") +
           QString::number(window.controls().monthBox->currentIndex() + 1) + QStringLiteral("月") +
           grid->cellText(grid->selectedRow(), grid->selectedColumn()) + QStringLiteral("日");
}

void pagerState(MainWindow& window, const char* step) {
    std::printf("%s: page %s, rows %s, first row \"%s\"\n", step,
                qPrintable(window.controls().pageLabel->text()),
                qPrintable(window.controls().rowLabel->text()),
                qPrintable(window.controls().queryList->itemText(0, 0)));
}

// The modal window that the next step opens, pictured and closed from a timer.
void pictureNextDialog(const QString& name, QWidget* mainWindow, std::function<void(QWidget*)> answer) {
    QTimer::singleShot(300, [=] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != mainWindow && w->isVisible() && qobject_cast<QDialog*>(w)) {
                std::printf("  dialog \"%s\" (%s)\n", qPrintable(w->windowTitle()),
                            qPrintable(w->objectName()));
                save(w, name);
                answer(w);
                return;
            }
        std::printf("  no dialog appeared\n");
    });
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The host's own dialogs show (the filter chooser is answered as a user would).
    qunsetenv("REFHOST_HEADLESS");
    QApplication application(argc, argv);
    NumberedPictures numbered(argc, argv, QStringLiteral("walkthrough"));
    pictures = &numbered;

    TestDatabase db(true);
    if (!db.ok())
        return 1;
    // Short pages, so that a search result spans several.
    db.exec(QStringLiteral(
        "replace into host_config (`模块编号`,`配置项`,`配置值`) values ('009','每页行数','6')"));
    ModuleState& module = ModuleState::instance();
    module.context.connectionHandle = db.handle();
    module.context.staffNumber = QStringLiteral("1001");
    module.context.menuNumber = QStringLiteral("008");

    MainWindow window(*module.controller);
    window.created();
    window.show();
    window.resize(1024, 700);
    std::printf("opened on %s\n", qPrintable(chosenDay(window)));
    save(&window, QStringLiteral("opened"));

    // Weeks across the year end: to the last week of December, on into January, back.
    const int year = module.controller->serverTime().year();
    window.setYearText(QString::number(year));
    window.selectMonth(11);
    const CalendarDate::Cell christmasEve = CalendarDate::cellOf(year, 12, 24);
    window.selectCalendarCell(christmasEve.row, christmasEve.column);
    std::printf("chosen: %s\n", qPrintable(chosenDay(window)));
    for (const char* command : {"下周", "下周", "下周", "上周"}) {
        click(window, command);
        std::printf("%s: %s, caption %s\n", command, qPrintable(chosenDay(window)),
                    qPrintable(window.controls().monthLabel->text()));
        save(&window, QStringLiteral("week"));
    }

    // A fuzzy search for a word, typed and sent with Enter.
    window.controls().fuzzyBox->setChecked(true);
    window.controls().searchBox->clear();
    // Typed through the input method, as Chinese text is.
    QInputMethodEvent typed;
    typed.setCommitString(QStringLiteral("会"));
    QApplication::sendEvent(window.controls().searchBox, &typed);
    QTest::keyClick(window.controls().searchBox, Qt::Key_Return);
    pagerState(window, "fuzzy search 会");
    save(&window, QStringLiteral("search"));
    QTest::mouseClick(window.controls().nextButton, Qt::LeftButton);
    pagerState(window, "next page");
    save(&window, QStringLiteral("search-next"));
    QTest::mouseClick(window.controls().lastButton, Qt::LeftButton);
    pagerState(window, "last page");
    save(&window, QStringLiteral("search-last"));

    // Opening the first entry of the page from the list.
    ReportListView* list = window.controls().queryList;
    list->setSelectedIndex(0);
    pictureNextDialog(QStringLiteral("entry"), &window,
                      [](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
    const QRect first = list->visualItemRect(list->topLevelItem(0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, first.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, first.center());
    QApplication::processEvents();
    std::printf("opened from the list: entry %d in mode %d\n", module.values.editedEntryId,
                int(module.values.entryMode));
    QTest::qWait(400);

    // A filter scheme, chosen in the host's chooser: the second one.
    pictureNextDialog(QStringLiteral("filter-chooser"), &window, [](QWidget* w) {
        if (auto* schemes = w->findChild<QListWidget*>(QStringLiteral("列表_筛选方案")))
            schemes->setCurrentRow(1);
        save(w, QStringLiteral("filter-chosen"));
        static_cast<QDialog*>(w)->accept();
    });
    QTest::mouseClick(window.controls().filterButton, Qt::LeftButton);
    QApplication::processEvents();
    std::printf("filter: scheme %s\n", qPrintable(module.controller->filterScheme()));
    pagerState(window, "filtered search 会");
    save(&window, QStringLiteral("filtered"));
    QTest::mouseClick(window.controls().nextButton, Qt::LeftButton);
    pagerState(window, "filtered next page");
    save(&window, QStringLiteral("filtered-next"));

    window.hide();
    module.context.connectionHandle = 0;
    return 0;
}
