#include "mainwindow/MainWindowOpener.h"

#include "mainwindow/MainWindow.h"

#include <QApplication>
#include <cstdio>
#include <memory>

namespace {

std::unique_ptr<QApplication>& ownApplication() {
    static std::unique_ptr<QApplication> application;
    return application;
}

// QApplication keeps references to these for its whole life.
int applicationArgc = 1;
char applicationName[] = "schedule";
char* applicationArgv[] = {applicationName, nullptr};

bool ensureApplication() {
    if (QCoreApplication::instance())
        return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
    ownApplication() = std::make_unique<QApplication>(applicationArgc, applicationArgv);
    return true;
}

} // namespace

void MainWindowOpener::open(ModuleState& module) {
    if (!ensureApplication()) {
        std::fputs("schedule: the host's Qt application has no widgets; the window cannot open\n", stderr);
        return;
    }
    MainWindow window(module);
    window.created();
    if (!window.closedAtCreation())
        window.exec();
}

void MainWindowOpener::releaseApplication() {
    ownApplication().reset();
}

bool MainWindowOpener::ownsApplication() {
    return ownApplication() != nullptr;
}
