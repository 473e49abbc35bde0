// What the screenshot programs share: an offscreen application, the folder
// named on the command line, and the module pointed at a fresh database with
// the demo data for staff member 1001.
#pragma once

#include "TestDatabase.h"
#include "module/ModuleState.h"

#include <QApplication>
#include <QDir>

class ScreenshotSession {
public:
    ScreenshotSession(int& argc, char** argv)
        : application_((prepareEnvironment(), argc), argv),
          folder_(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots")), db_(true),
          module_(ModuleState::instance()) {
        QDir().mkpath(folder_);
        module_.context.connectionHandle = db_.handle();
        module_.context.staffNumber = QStringLiteral("1001");
        module_.context.menuNumber = QStringLiteral("008");
    }
    ~ScreenshotSession() { module_.context.connectionHandle = 0; }

    bool ok() const { return db_.ok(); }
    QString path(const QString& name) const { return folder_ + QLatin1Char('/') + name; }
    TestDatabase& db() { return db_; }
    ModuleState& module() { return module_; }

private:
    static void prepareEnvironment() {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("REFHOST_HEADLESS", "1");
    }

    QApplication application_;
    QString folder_;
    TestDatabase db_;
    ModuleState& module_;
};
