#include "mainwindow/MainWindowOpener.h"

#include "mainwindow/MainWindow.h"
#include "mainwindow/internal/ChineseQtTexts.h"
#include "widgets/ChineseQtLocale.h"
#include "widgets/ModalDialog.h"

#if defined(_WIN32)
#include "host/ModuleFolder.h"
#endif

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

// Without any display the platform plugin would end the host's process; the
// window is not opened then, and the export returns as after a close.
bool displayAvailable() {
#if defined(Q_OS_LINUX) || defined(Q_OS_FREEBSD)
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
#else
    return true;
#endif
}

bool ensureApplication() {
    if (QCoreApplication::instance()) {
        if (qobject_cast<QApplication*>(QCoreApplication::instance()))
            return true;
        std::fputs("schedule: the host's Qt application has no widgets; the window cannot open\n", stderr);
        return false;
    }
    if (!displayAvailable()) {
        std::fputs("schedule: no display to open the window on\n", stderr);
        return false;
    }
#if defined(Q_OS_WIN)
    // A host program's folder holds no Qt plugins; the module's own folder
    // does (platforms\qwindows.dll), and without a platform plugin Qt would
    // end the host's process.
    QCoreApplication::addLibraryPath(ModuleFolder::path());
#endif
    ChineseQtLocale::useChineseDatesWhereCOrPosix();
    ownApplication() = std::make_unique<QApplication>(applicationArgc, applicationArgv);
    ChineseQtTexts::install(*ownApplication());
    return true;
}

} // namespace

void MainWindowOpener::open(ScheduleController& controller) {
    if (!ensureApplication())
        return;
    auto* window = new MainWindow(controller);
    window->created();
    ModalDialog::runCreated(window);
}

void MainWindowOpener::releaseApplication() {
    ownApplication().reset();
}
