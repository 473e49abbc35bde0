// schedule-host: the reference host's launcher (a Qt client, like the real host).
#include "Launcher.h"
#include "LauncherOptions.h"

#include "HostCore.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

namespace {

void complain(const QString& text) {
    const QByteArray bytes = (QStringLiteral("schedule-host: ") + text + QLatin1Char('\n')).toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
}

bool needsWindows(LauncherOptions::Command command) {
    using C = LauncherOptions::Command;
    return command == C::Open || command == C::Remind || command == C::Call;
}

// Qt wants a private runtime folder and warns on every run without one; a
// session without a login manager (a container, ssh, cron) has none.
void ensureRuntimeFolder(QTemporaryDir& folder) {
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") || !folder.isValid())
        return;
    QFile::setPermissions(folder.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder.path()));
}

bool displayAvailable() {
#if defined(Q_OS_WIN)
    // Windows always has its desktop.
    return true;
#else
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
#endif
}

} // namespace

int main(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    QString error;
    const auto options = LauncherOptions::parse(arguments, &error);
    if (!options) {
        complain(error + QStringLiteral("\n\n") + LauncherOptions::usage());
        return 2;
    }

    // Made only when none is set; removed when the program ends.
    std::unique_ptr<QTemporaryDir> runtimeFolder;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        runtimeFolder =
            std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/schedule-host-XXXXXX"));
        ensureRuntimeFolder(*runtimeFolder);
    }

    // Only the module commands show windows; the others run without a display.
    // Pictures need no screen: they are taken offscreen.
    std::unique_ptr<QCoreApplication> app;
    if (needsWindows(options->command)) {
        if (!displayAvailable()) {
            if (qEnvironmentVariable("REFHOST_HEADLESS") != QLatin1String("1") &&
                options->picturesFolder.isEmpty()) {
                complain(QStringLiteral("no display: set DISPLAY, or QT_QPA_PLATFORM=offscreen, "
                                        "or REFHOST_HEADLESS=1 for a run without windows, "
                                        "or --screenshots DIR for pictures of the windows"));
                return 1;
            }
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        refhost::prepareLocaleBeforeApplication();
        app = std::make_unique<QApplication>(argc, argv);
        refhost::useChineseTexts();
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    // The module finds the host libraries beside the launcher's own.
    const QString lib =
        QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../lib"));
    if (qEnvironmentVariableIsEmpty("SCHEDULE_HOST_DIR") && QDir(lib).exists())
        qputenv("SCHEDULE_HOST_DIR", QDir::cleanPath(lib).toLocal8Bit());
    return Launcher(*options).run();
}
