#include "ModuleLibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

bool ModuleLibrary::load(QString* error) {
    QStringList folders;
    const QString hostDir = qEnvironmentVariable("SCHEDULE_HOST_DIR");
    if (!hostDir.isEmpty())
        folders.append(hostDir);
    const QDir programDir(QCoreApplication::applicationDirPath());
#if defined(Q_OS_WIN)
    // A Windows host keeps the module beside its program.
    folders.append(programDir.absolutePath());
#endif
    folders.append(programDir.absoluteFilePath(QStringLiteral("../lib")));
    // Installed, the module lies in the system's library folder, not the host's.
    folders.append(programDir.absoluteFilePath(QStringLiteral(SCHEDULE_MODULE_DIR_FROM_PROGRAM)));
    for (const QString& folder : folders) {
        const QString base = QDir(folder).absoluteFilePath(QStringLiteral("schedule"));
        if (searched_.contains(QDir::cleanPath(folder)))
            continue;
        searched_.append(QDir::cleanPath(folder));
        // By its SONAME first (libschedule.so.2), as an installed module has no
        // libschedule.so without its development package.
        library_.setFileNameAndVersion(base, SCHEDULE_SOVERSION);
        if (library_.load())
            return true;
        library_.setFileName(base);
        if (library_.load())
            return true;
        // Present but unloadable is worth its own words.
        if (QFileInfo::exists(QDir(folder).absoluteFilePath(QStringLiteral("libschedule.so")))) {
            *error = QStringLiteral("the module library in %1 cannot be loaded: %2")
                         .arg(folder, library_.errorString());
            return false;
        }
    }
    *error = QStringLiteral("the module library (libschedule.so) was not found; looked in: %1")
                 .arg(searched_.join(QStringLiteral(", ")));
    return false;
}
