#include "ModuleLibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

bool ModuleLibrary::load(QString* error) {
    QStringList folders;
    const QString hostDir = qEnvironmentVariable("SCHEDULE_HOST_DIR");
    if (!hostDir.isEmpty())
        folders.append(hostDir);
    folders.append(QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../lib")));
    for (const QString& folder : folders) {
        const QString base = QDir(folder).absoluteFilePath(QStringLiteral("schedule"));
        if (searched_.contains(QDir::cleanPath(folder)))
            continue;
        searched_.append(QDir::cleanPath(folder));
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
