// Opens the real window on the demo data offscreen and saves it at 800 x 600
// and 1280 x 800, each tab page once, as PNG files for a person to look at.
//   mainwindow_screenshots [output folder]   (default: ./screenshots)
#include "TestDatabase.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/ScheduleController.h"
#include "module/ModuleState.h"
#include "widgets/TabControl.h"

#include <QApplication>
#include <QDir>
#include <cstdio>

// Renders the window once per size and page and reports success only if each picture was written.
// The platform and headless settings are in place before QApplication starts, and the module's
// context receives the database handle and user before a window is built. Each size gets a new
// window, and events are processed after each resize and page change so that pending layout and
// painting are done before the grab.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("REFHOST_HEADLESS", "1");
    QApplication application(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
    QDir().mkpath(folder);

    TestDatabase db(true);
    if (!db.ok())
        return 1;
    ModuleState& module = ModuleState::instance();
    module.context.connectionHandle = db.handle();
    module.context.staffNumber = QStringLiteral("1001");
    module.context.menuNumber = QStringLiteral("008");

    const QSize sizes[] = {{800, 600}, {1280, 800}};
    const char* pages[] = {"date", "week", "month", "list"};
    int saved = 0;
    for (const QSize& size : sizes) {
        MainWindow window(*module.controller);
        window.created();
        window.show();
        window.resize(size);
        QApplication::processEvents();
        for (int page = 0; page < 4; ++page) {
            window.setCurrentPage(page);
            QApplication::processEvents();
            const QString path = QStringLiteral("%1/main-%2x%3-%4.png")
                                     .arg(folder)
                                     .arg(size.width())
                                     .arg(size.height())
                                     .arg(QString::fromLatin1(pages[page]));
            if (window.grab().save(path)) {
                std::printf("%s\n", qPrintable(path));
                ++saved;
            }
        }
        window.hide();
    }
    // Cleared while db still exists, so the module does not keep the handle beyond the database
    // object's life.
    module.context.connectionHandle = 0;
    // Two sizes times four pages make 8 pictures.
    return saved == 8 ? 0 : 1;
}
