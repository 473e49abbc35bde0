// Opens the real window on the demo data offscreen and saves it at 800 x 600
// and 1280 x 800, each tab page once, as PNG files for a person to look at.
//   mainwindow_screenshots [output folder]   (default: ./screenshots)
#include "ScreenshotSession.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/ScheduleController.h"
#include "widgets/TabControl.h"

#include <cstdio>

int main(int argc, char** argv) {
    ScreenshotSession session(argc, argv);
    if (!session.ok())
        return 1;
    ModuleState& module = session.module();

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
            const QString path = session.path(QStringLiteral("main-%1x%2-%3.png")
                                                  .arg(size.width())
                                                  .arg(size.height())
                                                  .arg(QString::fromLatin1(pages[page])));
            if (window.grab().save(path)) {
                std::printf("%s\n", qPrintable(path));
                ++saved;
            }
        }
        window.hide();
    }
    return saved == 8 ? 0 : 1;
}
