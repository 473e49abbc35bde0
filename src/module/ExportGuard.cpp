/*
 * While a guard lives, Qt's warnings and worse go to the module's own log; the constructor
 * installs the handler and the destructor gives back the one it replaced. report writes its line
 * straight to stderr, without passing through Qt.
 */
#include "module/internal/ExportGuard.h"

#if defined(_WIN32)
#include "host/ModuleFolder.h"

#include <QFile>
#endif

#include <QByteArray>
#include <QString>
#include <cstdio>

namespace {

void toStderr(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtDebugMsg || type == QtInfoMsg)
        return;
#if defined(Q_OS_WIN)
    // A Windows host shows no console: the lines go to schedule.log beside
    // the module, in UTF-8.
    static const QByteArray logFile =
        QFile::encodeName(ModuleFolder::path() + QStringLiteral("/schedule.log"));
    // Opened and closed for each message, so no file handle stays open between messages; a message
    // is dropped when the file cannot be opened.
    if (FILE* log = std::fopen(logFile.constData(), "ab")) {
        std::fprintf(log, "schedule: Qt: %s\r\n", message.toUtf8().constData());
        std::fclose(log);
    }
#else
    std::fprintf(stderr, "schedule: Qt: %s\n", message.toLocal8Bit().constData());
    std::fflush(stderr);
#endif
}

} // namespace

ExportGuard::ExportGuard() : previous_(qInstallMessageHandler(toStderr)) {}

// Guards nest when an export is called inside another's modal loop; each puts back the handler it
// found, so they must end in reverse order.
ExportGuard::~ExportGuard() {
    qInstallMessageHandler(previous_);
}

void ExportGuard::report(const char* exportName, const char* what) noexcept {
    std::fprintf(stderr, "schedule: %s stopped: %s\n", exportName, what);
    std::fflush(stderr);
}
